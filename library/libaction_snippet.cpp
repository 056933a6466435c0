/*
 * Stores the state of four parameter trees as a snippet file and plays such a file back into them.
 * Saving and loading walk the same section table, so a key belongs to the same tree both ways.
 * Saving also records a flag count taken from AE, which can be read back alone without touching
 * the trees.
 */
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libjson_path.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/control/ce.h"

#include <array>

namespace
{
const char* const snippetType = "snippet.11";

// The four sections of a snippet, in their written order, with the nodes they come from.
struct Section
{
    const char* key;
    ncl::Cnode* node;
};

// AE must not be null here because its globals are read; both callers test it first. CCE may be
// null: its two entries then carry a null node, which the callers skip.
std::array<Section, 4> sections()
{
    return {{{"ae_data", AE},
             {"ce_data", CCE},
             {"ae_globals", AE->globals},
             {"ce_globals", CCE != nullptr ? CCE->globals : nullptr}}};
}

// Reads a snippet by its library name; Invalid was reported with `report`.
LibReadResult readSnippet(const char* path, LibJson& doc, LibParseReport report)
{
    const juce::File file = libPathFile(LibAction::getLibraryFolder(), path);
    if (file == juce::File()) return LibReadResult::Missing;
    return libReadFile(file, LibFileKind::Snippet, doc, report, false);
}
} // namespace

bool LibAction::save_snippet(const char* path)
{
    BusySection busy;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    bool written = false;
    if (file != juce::File() && AE != nullptr)
    {
        LibJson doc = LibJson::object();
        fill_json_header(doc, snippetType);
        doc["num_pars"] = static_cast<int>(AE->get_flagcount(false));
        for (const Section& s : sections())
        {
            // The empty object comes first, so a section whose tree is missing still appears in
            // the file.
            doc[s.key] = LibJson::object();
            if (s.node != nullptr) s.node->jsonobject(doc, s.key, true);
        }
        libRemoveRtaData(doc["ae_data"]);
        written = libWriteFile(file, doc, LibFileKind::Snippet, true);
    }
    // A bad path, a missing AE and a failed write all end in this one alert, which is why the
    // write above runs quiet.
    if (!written)
    {
        const juce::String name =
            file != juce::File() ? file.getFileName() : juce::String::fromUTF8(path != nullptr ? path : "");
        userUi().alert(UserUi::ERROR, {"FILE WRITE ERROR", "DURING SNIPPET SAVE", name}, true);
        return false;
    }
    libNotifyChanged();
    return true;
}

bool LibAction::load_snippet_recscope(const char* path)
{
    LibJson doc;
    if (readSnippet(path, doc, LibParseReport::Snapshot) != LibReadResult::Ok || AE == nullptr) return false;
    // Flags are cleared only after a successful read, so a missing or unreadable file leaves them
    // as they were.
    AE->clear_flags(false);
    if (!doc.is_object()) return true;
    for (const Section& s : sections())
    {
        auto it = doc.find(s.key);
        if (it == doc.end() || !it->is_object() || s.node == nullptr) continue;
        if (s.node == AE) libRemoveRtaData(*it);
        s.node->execjson(*it, 0, true);
    }
    return true;
}

void LibAction::extract_snippet_data(const char* path, int* numPars)
{
    LibJson doc;
    if (readSnippet(path, doc, LibParseReport::Preset) != LibReadResult::Ok || numPars == nullptr) return;
    // A file without a count gives -1, while a failed read leaves the caller's number unchanged.
    const LibJson* n = libjson::field(doc, "num_pars");
    *numPars = libjson::present(n) ? libjson::integer(n) : -1;
}
