/*
 * Applies snapshot and routing documents to the console model, either whole or filtered by scopes
 * and safes. The load_snapshot that takes a path reads the file and passes it to the one that
 * takes a document, which converts it to the current layout, fills the stored scopes and ends in
 * restore or in a ScopedRecall. Scopes name what may be recalled and safes what must stay, both as
 * texts with one position per item. The version is taken before the conversion and goes on to
 * decide how old scopes are read. A file chosen in the dialog is restored whole.
 */
#include "core/ncl_par.h"
#include "core/strings.h"
#include "core/thread_check.h"
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libconvert.h"
#include "library/libjson_path.h"
#include "library/scope_groups.h"
#include "library/setjson.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_stripcopy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <array>

using namespace libjson;
using scopegroups::fillAll;

namespace
{

constexpr const char* stripKinds[5] = {"ch", "aux", "bus", "main", "mtx"};
// Entry k is the first strip position of kind k and entry k + 1 the one after its last, so aux
// runs from 40 to 47. The sixth entry is only the end mark.
constexpr int kindBase[6] = {0, 40, 48, 64, 68, 76};
// The index is also the area's number in Cscopes::area and in CCE->faderareas, so the order has to
// stay in step with both.
constexpr const char* areaKeys[ce::Cscopes::numAreas] = {"L",   "C",   "R",   "CMPCT",
                                                         "RCK", "EXT", "VRT", "VEDIT"};

constexpr int numContent = 15;
// These four are positions in the setup text of the scopes and of the safes.
constexpr int setupSfc = 0;
constexpr int setupConfig = 1;
constexpr int setupPrefs = 2;
constexpr int setupSafes = 3;

bool isSet(ncl::CparStr* s, int pos)
{
    return s != nullptr && s->isSet(pos);
}

void setPositions(ncl::CparStr* s, std::initializer_list<int> positions, bool on)
{
    if (s == nullptr) return;
    for (int p : positions) s->setStrChr(p, on ? '+' : ' ', false, 0);
}

// Stored scopes of files of version 6 and older.
void applyOldScopes(const LibJson& old, ce::Cscopes* r)
{
    const auto truth = [&](const char* group, const std::string& key) {
        return truthy(at(old, {group, key}));
    };
    const std::pair<const char*, ncl::CparStr*> strips[] = {
        {"ch", r->ch}, {"aux", r->aux}, {"bus", r->bus}, {"main", r->main}, {"mtx", r->mtx}, {"fx", r->fx}};
    // The number of members for each entry of strips, in the same order. The old file names
    // members from "1", while the texts count from 0.
    const int counts[] = {40, 8, 16, 4, 8, 16};
    for (int i = 0; i < 6; i++)
        for (int n = 1; n <= counts[i]; n++)
            setPositions(strips[i].second, {n - 1}, truth(strips[i].first, num(n)));
    for (int g = 0; g < ce::Cscopes::numSources; g++)
        fillAll(r->source[g], truth("routin", num(g + 1)) ? '+' : ' ');
    for (int g = 0; g < ce::Cscopes::numOutputs; g++)
        fillAll(r->output[g], truth("routout", num(g + 1)) ? '+' : ' ');
    // Old files have one switch for both kinds of group.
    const bool groups = truth("cfg", "groups");
    fillAll(r->dca, groups ? '+' : ' ');
    fillAll(r->mute, groups ? '+' : ' ');
    setPositions(r->setup, {setupConfig}, truth("cfg", "audio"));
    setPositions(r->setup, {setupSfc, setupPrefs}, truth("cfg", "surface"));
    fillAll(r->custom, truth("cfg", "custom") ? '+' : ' ');
    for (int a = 0; a < ce::Cscopes::numAreas; a++)
        fillAll(r->area[a], truth("area", areaKeys[a]) ? '+' : ' ');
    // One old switch can stand for several positions: "3" sets 9, 10 and 11. Switches 1 to 4 and 7
    // to 9 together write all 15 content positions, while 5 and 6 go to the two send texts.
    setPositions(r->contents, {0}, truth("data", "1"));
    setPositions(r->contents, {1, 3}, truth("data", "2"));
    setPositions(r->contents, {9, 10, 11}, truth("data", "3"));
    setPositions(r->contents, {2, 4, 5, 6, 7, 8}, truth("data", "4"));
    fillAll(r->mainsend, truth("data", "5") ? '+' : ' ');
    fillAll(r->bussend, truth("data", "6") ? '+' : ' ');
    setPositions(r->contents, {14}, truth("data", "7"));
    setPositions(r->contents, {12}, truth("data", "8"));
    setPositions(r->contents, {13}, truth("data", "9"));
}

// Old routing files store one character per group: '1' selects the whole group.
void applyOldRoutingScopes(const LibJson& doc, ce::Cscopes* r)
{
    const std::string* in = text(at(doc, {"scopes", "in"}));
    const std::string* out = text(at(doc, {"scopes", "out"}));
    // A missing text selects all groups, but a text that is too short leaves out the groups past
    // its end. "101" selects the first and the third group only.
    for (int g = 0; g < ce::Cscopes::numSources; g++)
        fillAll(r->source[g],
                in == nullptr || (static_cast<size_t>(g) < in->size() && (*in)[g] == '1') ? '+' : ' ');
    for (int g = 0; g < ce::Cscopes::numOutputs; g++)
        fillAll(r->output[g],
                out == nullptr || (static_cast<size_t>(g) < out->size() && (*out)[g] == '1') ? '+' : ' ');
}

void resetLayerCounts()
{
    if (CE == nullptr || CE->local == nullptr) return;
    for (int layer = 0; layer < Clocal::numLayers; layer++) CE->local->resetLayerCount(layer);
}

// Applies each section the document holds without asking scopes or safes. The reset has to come
// first, since afterwards it could overwrite values just taken from the file.
void restore(LibJson& doc, int version)
{
    libResetNewParameters(version);
    const auto section = [&](const char* key) { return objectAt(doc, {key}); };
    if (AE != nullptr)
    {
        applyTo(AE, section("ae_data"));
        applyTo(CCE, section("ce_data"));
        applyTo(AE->globals, section("ae_globals"));
    }
    if (CCE != nullptr) applyTo(CCE->globals, section("ce_globals"));
    resetLayerCounts();
}

// Applies the selected parts of one document to the model. The constructor reads the content and
// send selections once, as they are the same for all strips, and run then goes through the parts.
// A part is applied when its position is set in the scope, or there is no scope, and it is not set
// in the safes. The document is held by reference and has to outlive the object.
class ScopedRecall
{
public:
    ScopedRecall(const LibJson& doc, ce::Cscopes* scope, bool safesCount, int version)
        : doc(doc), scope(scope), safes(safesCount && CCE != nullptr ? CCE->safes : nullptr), version(version)
    {
        for (int i = 0; i < numContent; i++) content[i] = scope == nullptr || isSet(scope->contents, i);
        for (int i = 0; i < ae::CstripCopy::numMainSends; i++)
            mainSends[i] = scope == nullptr || isSet(scope->mainsend, i);
        for (int i = 0; i < ae::CstripCopy::numSends; i++)
            busSends[i] = scope == nullptr || isSet(scope->bussend, i);
        // With everything selected, strips can apply a strip's object in one go instead of picking
        // it apart.
        allSelected = true;
        for (bool b : content) allSelected = allSelected && b;
        for (bool b : mainSends) allSelected = allSelected && b;
        for (bool b : busSends) allSelected = allSelected && b;
    }

    void run(bool globals)
    {
        strips();
        effects();
        groups();
        if (recalled(&ce::Cscopes::setup, setupConfig))
        {
            applyTo(nodeAt(AE, "cfg"), data({"cfg"}));
            // These globals need both the config position and an option that asks for them.
            if (globals) applyTo(AE->globals, objectAt(doc, {"ae_globals"}));
            applyTo(nodeAt(AE, "cards"), data({"cards"}));
        }
        routing();
        if (recalled(&ce::Cscopes::setup, setupSfc))
        {
            const LibJson* cfg = objectAt(doc, {"ce_data", "cfg"});
            if (CE != nullptr) applyTo(CE->cfg, cfg);
            applyTo(CCE->cfg, cfg);
        }
        userControls();
        faderAreas();
        resetLayerCounts();
        if (recalled(&ce::Cscopes::setup, setupPrefs))
        {
            applyTo(CCE->globals, objectAt(doc, {"ce_globals"}));
            applyTo(nodeAt(CCE, "daw"), objectAt(doc, {"ce_data", "daw"}));
            applyTo(CCE->midi, objectAt(doc, {"ce_data", "midi"}));
        }
        // The safes come last because recalled reads CCE->safes directly: applied earlier, the
        // file's safes would decide over the rest of this same recall.
        if (recalled(&ce::Cscopes::setup, setupSafes))
            applyTo(CCE->safes, objectAt(doc, {"ce_data", "safes"}));
    }

private:
    using Member = ncl::CparStr* ce::Cscopes::*;

    // No scope at all lets everything through, but a scope without this text selects nothing, as
    // isSet answers false for null. A missing safes text holds nothing back.
    bool recalledIn(ncl::CparStr* selector, ncl::CparStr* safe, int pos) const
    {
        if (scope != nullptr && !isSet(selector, pos)) return false;
        return !isSet(safe, pos);
    }
    // Takes the same text from the scope and from the safes, so one member pointer is enough for
    // both questions.
    bool recalled(Member m, int pos) const
    {
        return recalledIn(scope != nullptr ? scope->*m : nullptr, safes != nullptr ? safes->*m : nullptr,
                          pos);
    }
    const LibJson* data(Keys keys) const
    {
        const LibJson* ae = objectAt(doc, {"ae_data"});
        return ae != nullptr ? at(*ae, keys) : nullptr;
    }

    void strips()
    {
        static constexpr Member members[5] = {&ce::Cscopes::ch, &ce::Cscopes::aux, &ce::Cscopes::bus,
                                              &ce::Cscopes::main, &ce::Cscopes::mtx};
        for (int kind = 0; kind < 5; kind++)
            for (int pos = kindBase[kind]; pos < kindBase[kind + 1]; pos++)
            {
                // Position 48 gives n = 48 - 48 + 1 = 1 in the third kind, which is "bus" "1" in
                // the file and position 0 in the scope text.
                const int n = pos - kindBase[kind] + 1;
                ae::Cchannel* strip = AE->strips[pos];
                if (strip == nullptr || !recalled(members[kind], n - 1)) continue;
                const LibJson* obj = data({stripKinds[kind], num(n)});
                // A strip the file does not hold is left as it is, its rules included.
                if (obj == nullptr || !obj->is_object()) continue;
                libStripRules(version, pos);
                // The helper gets the content and send selections and applies only those parts;
                // the direct way would ignore them.
                if (allSelected)
                    strip->execjson(*obj, 0, false);
                else
                    LibAction::channel_load_helper(strip, *obj, content.data(), mainSends.data(),
                                                   busSends.data(), nullptr);
            }
    }

    void effects()
    {
        for (int k = 1; k <= CaudioEngine::numFxUnits; k++)
            if (recalled(&ce::Cscopes::fx, k - 1)) applyTo(nodeAt(AE, "fx." + num(k)), data({"fx", num(k)}));
    }

    void groups()
    {
        for (int k = 0; k < 16; k++)
        {
            ae::Cgroup* dca = AE->dcas[k];
            const LibJson* obj = data({"dca", num(k + 1)});
            if (dca == nullptr || obj == nullptr || !recalled(&ce::Cscopes::dca, k)) continue;
            // The content positions count inside a group too: 9 for mon, 10 for name, col, icon
            // and led, 13 for fdr and 14 for mute. A selected group can thus be recalled in part.
            if (content[9]) applyText(static_cast<ncl::Cpar*>(dca->mon), field(*obj, "mon"));
            if (content[10])
            {
                applyText(dca->namePar, field(*obj, "name"));
                setJson(dca->col, field(*obj, "col"));
                setJson(dca->icon, field(*obj, "icon"));
                setJson(dca->led, field(*obj, "led"));
            }
            if (content[13]) setJson(dca->fdr, field(*obj, "fdr"));
            if (content[14]) setJson(dca->mute, field(*obj, "mute"));
        }
        for (int k = 0; k < 8; k++)
        {
            ae::Cgroup* grp = AE->mgrps[k];
            const LibJson* obj = data({"mgrp", num(k + 1)});
            if (grp == nullptr || obj == nullptr || !recalled(&ce::Cscopes::mute, k)) continue;
            // Only positions 10 and 14 matter here, as a name and a mute are all that is taken for
            // these groups.
            if (content[10]) applyText(grp->namePar, field(*obj, "name"));
            if (content[14]) setJson(grp->mute, field(*obj, "mute"));
        }
    }

    void routing()
    {
        // The table gives each group its own size. Members count from 1 in the node path and in
        // the file, and from 0 in the scope text, hence m - 1.
        for (int g = 0; g < ce::Cscopes::numSources; g++)
            for (int m = 1; m <= scopegroups::sources[g].size; m++)
                if (recalledIn(scope != nullptr ? scope->source[g] : nullptr,
                               safes != nullptr ? safes->source[g] : nullptr, m - 1))
                    applyTo(nodeAt(AE, std::string("io.in.") + scopegroups::sources[g].name + "." + num(m)),
                            data({"io", "in", scopegroups::sources[g].name, num(m)}));
        for (int g = 0; g < ce::Cscopes::numOutputs; g++)
            for (int m = 1; m <= scopegroups::outputs[g].size; m++)
                if (recalledIn(scope != nullptr ? scope->output[g] : nullptr,
                               safes != nullptr ? safes->output[g] : nullptr, m - 1))
                    applyTo(nodeAt(AE, std::string("io.out.") + scopegroups::outputs[g].name + "." + num(m)),
                            data({"io", "out", scopegroups::outputs[g].name, num(m)}));
    }

    void userControls()
    {
        ncl::Cnode* user = nodeAt(CCE, "user");
        const LibJson* fileUser = objectAt(doc, {"ce_data", "user"});
        if (user == nullptr || fileUser == nullptr || user->firstChild == nullptr) return;
        // The 31 user controls are the node's child nodes in order; "sel" is its parameter.
        bool selection = false;
        // Counts only enabled child nodes, so it stays in step with the custom text when
        // parameters or disabled nodes lie between them.
        int i = 0;
        // The children form a ring, so the walk ends when it is back at the first one. The check
        // above for a missing first child is needed because the body runs before the test.
        ncl::Cnode* c = user->firstChild;
        do
        {
            if (c->isNode() && c->isEnabled() && i < 31)
            {
                if (recalled(&ce::Cscopes::custom, i))
                {
                    Cstr<32> key;
                    c->getName(&key);
                    applyTo(c, field(*fileUser, key.c_str()));
                    // Only a recalled control from position 6 on brings the stored selection
                    // along; the first six leave "sel" as it is.
                    if (i >= 6) selection = true;
                }
                i++;
            }
            c = c->next;
        } while (c != user->firstChild);
        if (selection) setJson(dynamic_cast<ncl::Cpar*>(nodeAt(user, "sel")), field(*fileUser, "sel"));
    }

    void faderAreas()
    {
        for (int a = 0; a < ce::Cscopes::numAreas; a++)
        {
            ce::CfaderArea* area = CCE->faderareas[a];
            const LibJson* fileArea = objectAt(doc, {"ce_data", "layer", areaKeys[a]});
            if (area == nullptr || fileArea == nullptr) continue;
            bool any = false;
            // Layers from spillLayer on are left alone, whatever the file holds for them.
            for (int k = 0; k < area->layerCount && k < ce::CfaderAreas::spillLayer; k++)
            {
                if (!recalledIn(scope != nullptr ? scope->area[a] : nullptr,
                                safes != nullptr ? safes->area[a] : nullptr, k))
                    continue;
                applyTo(area->layer(k), field(*fileArea, num(k + 1)));
                any = true;
            }
            // The area's selection follows only when at least one of its layers was recalled, so
            // an area held back entirely keeps its own.
            if (any) setJson(area->sel, field(*fileArea, "sel"));
        }
    }

    const LibJson& doc;
    ce::Cscopes* scope;
    ce::Cscopes* safes;
    int version;
    std::array<bool, numContent> content{};
    std::array<bool, ae::CstripCopy::numMainSends> mainSends{};
    std::array<bool, ae::CstripCopy::numSends> busSends{};
    bool allSelected = true;
};

// Restores the whole file chosen in the dialog and names it the active one.
void readDialogSnapshot(const juce::File& chosen)
{
    if (chosen == juce::File()) return;
    // The extension is replaced, so choosing mix.txt opens mix.snap beside it, or gives the
    // warning when there is none.
    const juce::File file = chosen.withFileExtension("snap");
    if (!file.existsAsFile())
    {
        userUi().message(UserUi::Icon::warning, "Failed to open Snapshot file...",
                         "This wasn't a valid file...");
        return;
    }
    LibJson doc;
    if (libReadSnapshotFile(file, LibFileKind::SnapshotDialog, doc, LibParseReport::SnapshotDialog, false) !=
        LibReadResult::Ok)
        return;
    if (AE == nullptr || CE == nullptr || CCE == nullptr) return;
    if (!CcontrolEngine::isOnline()) CCE->lib->active->setString("", -1, true, 0, false);
    // The bare name goes in here, while a recalled scene puts its full path in the same place.
    CE->lib->active->setString(file.getFileNameWithoutExtension().toRawUTF8(), -1, true, 0, false);
    // Taken before the conversion, since restore needs the version the file came with.
    const int version = libFileVersion(doc);
    libConvertToCurrent(doc, version);
    if (LibJson* ae_data = field(doc, "ae_data")) libRemoveRtaData(*ae_data);
    restore(doc, version);
}

} // namespace

bool LibAction::load_snapshot(LibJson& doc, ce::Cscopes* recallScope, ce::Cscopes* storedScopes, Loadopt opt,
                              bool, bool routing)
{
    // Anything but an object becomes an empty one, so the lookups below find no sections.
    if (!doc.is_object()) doc = LibJson::object();
    if (routing)
    {
        // A routing file keeps its data under a key of its own. It is moved to ae_data/io, where a
        // snapshot has it, and replaces any other ae_data, so the code below can treat both kinds
        // alike.
        LibJson io = objectAt(doc, {"routing_data"}) != nullptr ? doc["routing_data"] : LibJson();
        remove(doc, "ae_data");
        doc["ae_data"] = LibJson::object();
        doc["ae_data"]["io"] = std::move(io);
    }
    const int version = libFileVersion(doc);
    libConvertToCurrent(doc, version);
    if (LibJson* ae_data = field(doc, "ae_data")) libRemoveRtaData(*ae_data);

    if (storedScopes != nullptr)
    {
        // The starting value for positions the file does not mention: selected for a snapshot, not
        // selected for routing. It has to be set before the file's own scopes are laid over it.
        scopegroups::forRecallStrings(*storedScopes,
                                      [&](ncl::CparStr* s) { scopegroups::fillAll(s, routing ? ' ' : '+'); });
        // Newer files store the scopes in the form Cscopes reads itself; files up to version 6
        // have to be translated.
        if (version > 6)
        {
            if (const LibJson* scopes = field(doc, "scopes")) storedScopes->execjson(*scopes, 0, false);
        }
        else if (routing)
            applyOldRoutingScopes(doc, storedScopes);
        else if (const LibJson* old = objectAt(doc, {"scopes"}))
            applyOldScopes(*old, storedScopes);
    }
    // The caller's scope wins over the one stored in the file. With neither, everything counts as
    // selected.
    ce::Cscopes* scope = recallScope != nullptr ? recallScope : storedScopes;
    // Comes before the model check, so the scopes of a file can be read without AE or CCE.
    if (opt == LOAD_SCOPES_ONLY) return true;
    if (AE == nullptr || CCE == nullptr) return false;
    // A restore ignores the scopes and safes, and it is the only way to load a file of version 1.
    if (opt == LOAD_RESTORE)
    {
        restore(doc, version);
        return true;
    }
    if (version == 1)
    {
        userUi().alert(UserUi::ERROR, {"SNAPSHOT ERROR", "FILE TOO OLD", "PLEASE USE RESTORE TO LOAD"}, true);
        return false;
    }
    // One option carries two switches: whether safes hold parts back, and whether ae_globals goes
    // along with the config. LOAD_SCOPED counts the safes and leaves ae_globals out.
    const bool safesCount = opt != LOAD_SCOPED_NOSAFES && opt != LOAD_SCOPED_GLOBALS_NOSAFES;
    const bool globals = opt == LOAD_SCOPED_GLOBALS || opt == LOAD_SCOPED_GLOBALS_NOSAFES;
    ScopedRecall(doc, scope, safesCount, version).run(globals);
    return true;
}

bool LibAction::load_snapshot(const char* path, ce::Cscopes* recallScope, ce::Cscopes* storedScopes,
                              Loadopt opt, bool quiet, bool routing)
{
    // No path is a quiet failure, while a path that gives no file is reported below under the part
    // after its last '/'.
    if (path == nullptr || *path == '\0') return false;
    LibJson doc;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File())
    {
        libReportInvalid(LibParseReport::Snapshot,
                         juce::String::fromUTF8(path).fromLastOccurrenceOf("/", false, false), quiet);
        return false;
    }
    if (libReadSnapshotFile(file, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, quiet, routing) !=
        LibReadResult::Ok)
        return false;
    return load_snapshot(doc, recallScope, storedScopes, opt, quiet, routing);
}

// Only opens the dialog. The load happens in readDialogSnapshot, which is handed the chosen file,
// so nothing has been restored yet on account of this call alone.
void LibAction::loadSnapshot(bool)
{
    VEXO_MESSAGE_THREAD_ONLY();
    UserUi::FileRequest request;
    request.title = "Please select Snapshot file...";
    request.start = getLastFolder();
    request.pattern = "*.snap";
    userUi().chooseFile(request, readDialogSnapshot);
}
