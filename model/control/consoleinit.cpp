/*
 * Restores the whole console, a selected part or one fader layer from the default snapshot of the
 * chosen console model. defaultSnapshotDocument parses that snapshot on first use and keeps it.
 * initialize_console hands it to the installed loader, while initialize_faderlayer walks the
 * document itself and needs no loader. Parser and loader must be installed before these calls can
 * restore anything.
 */
#include "model/control/consoleinit.h"

#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_library.h"
#include "model/control/ce_scopes.h"
#include "model/control/locals.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <string>

nlohmann::ordered_json jdoc_full;
nlohmann::ordered_json jdoc_rack;
nlohmann::ordered_json jdoc_compact;

namespace
{

// Load options of the library's recall used here.
constexpr int loadScoped = 1;
constexpr int loadFull = 4;

// Atomic, so it can be installed and read without the lock below.
std::atomic<SnapshotDocLoader> docLoader{nullptr};

struct DefaultDocuments
{
    // Guards the parser, the flags and the filling of the three documents.
    std::mutex lock;
    DefaultSnapshotParser parser = nullptr;
    // Whether each model's text was parsed already, well or not.
    bool parsed[3] = {};
};

DefaultDocuments& defaults()
{
    static DefaultDocuments d;
    return d;
}

// A single parameter that is not fully set makes the recall a scoped one.
bool selectsEverything(ce::Cscopes& s)
{
    // The editor's own area string "VEDIT" is not part of the test.
    ncl::Cpar* const fixed[] = {s.ch, s.aux,    s.bus,   s.main,     s.mtx,      s.dca,    s.mute,
                                s.fx, s.custom, s.setup, s.contents, s.mainsend, s.bussend};
    for (ncl::Cpar* p : fixed)
        if (!p->isAllSet()) return false;
    for (ncl::Cpar* p : s.source)
        if (!p->isAllSet()) return false;
    for (ncl::Cpar* p : s.output)
        if (!p->isAllSet()) return false;
    for (int a = 0; a < ce::Cscopes::numAreas; a++)
        if (!s.area[a]->isAllSet()) return false;
    return true;
}

} // namespace

void setSnapshotDocLoader(SnapshotDocLoader loader)
{
    docLoader.store(loader);
}

void setDefaultSnapshotParser(DefaultSnapshotParser parser)
{
    DefaultDocuments& d = defaults();
    const std::lock_guard<std::mutex> held(d.lock);
    d.parser = parser;
    // The next request for each model parses again with the new parser and overwrites its
    // document, which references handed out earlier will see.
    for (bool& p : d.parsed) p = false;
}

const nlohmann::ordered_json& defaultSnapshotDocument()
{
    const int pref = CE && CE->guiprefs ? CE->guiprefs->vexoModel->getPos() : 0;
    // Any value other than 1 or 2 becomes 0, which keeps the index into parsed within range.
    const int model = pref == 2 || pref == 1 ? pref : 0;
    nlohmann::ordered_json& doc = model == 2 ? jdoc_compact : model == 1 ? jdoc_rack : jdoc_full;
    DefaultDocuments& d = defaults();
    const std::lock_guard<std::mutex> held(d.lock);
    if (d.parser != nullptr && !d.parsed[model])
    {
        // Set before parsing, so a text that fails is not tried again on each call.
        d.parsed[model] = true;
        // A document that does not parse is left empty rather than half-read, so that a console
        // is never initialised from part of one.
        if (!d.parser(model, doc)) doc = nullptr;
    }
    return doc;
}

int initialize_console(ce::Cscopes* scopes)
{
    const nlohmann::ordered_json& doc = defaultSnapshotDocument();
    const SnapshotDocLoader load = docLoader.load();
    // A scoped recall returns here, so the active names cleared below stay as they are.
    if (scopes && !selectsEverything(*scopes))
        return load ? load(doc, scopes, nullptr, loadScoped, false, false) : 0;

    const int result = load ? load(doc, nullptr, nullptr, loadFull, false, false) : 0;
    // The console's active name belongs to the console while online.
    if (CCE && !CcontrolEngine::isOnline()) CCE->lib->active->setString("", -1, true, 0);
    if (CE) CE->lib->active->setString("", -1, true, 0);
    return result;
}

void initialize_faderlayer(int area, int layer)
{
    if (area < 0 || area >= ce::CfaderAreas::areaCount || layer < 0 || !CCE) return;
    ce::CfaderArea* fa = CCE->faderareas[area];
    if (!fa || layer >= fa->layerCount) return;

    const nlohmann::ordered_json& doc = defaultSnapshotDocument();
    // The document numbers layers from 1: layer 0 is found under key "1".
    const std::string key = std::to_string(layer + 1);
    const char* path[] = {"ce_data", "layer", ce::CfaderAreas::areaidxstrings[area], key.c_str()};
    const nlohmann::ordered_json* v = &doc;
    for (const char* k : path)
    {
        // A default that did not parse is null, so the walk ends here and the layer keeps its
        // state.
        if (!v->is_object()) return;
        const auto it = v->find(k);
        if (it == v->end()) return;
        v = &*it;
    }
    fa->layer(layer)->execjson(*v, 0, false);
}
