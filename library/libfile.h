#pragma once

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cstddef>

// A parsed library file: an ordered JSON document, so member order is kept as written.
using LibJson = nlohmann::ordered_json;

// The kinds of library file, each with its fixed budgets.
enum class LibFileKind
{
    SnapshotPage,
    SnapshotDialog,
    Snippet,
    FxPreset,
    ChPreset,
    Show,
    FaderLayer
};

struct LibBudget
{
    // Largest file that is read, in bytes.
    size_t document;
    // Room for the pretty text that is written, its terminating zero included; a document whose
    // text needs more is refused. Each text budget is at most the document budget, so a written
    // file can always be read again.
    size_t text;
};

LibBudget libBudget(LibFileKind kind);

// Adds the full header: "type", "creator_fw", "creator_sn", "creator_model", "creator_version",
// "creator_name", "created".
void fill_json_header(LibJson& root, const char* type);
// Adds the short header of the dialog savers: "type", "creator", "creator_vers", "creator_model",
// "creator_name".
void fill_json_short_header(LibJson& root, const char* type);
// The clock's local date and time as "%04d-%02d-%02d %02d:%02d:%02d".
juce::String libDateText();

// Removes "cfg"."rta"."rtasrc", "rtatap", "rtadecay" and "rtadet" from an "ae_data" object.
void libRemoveRtaData(LibJson& ae_data);

// How a reader reports a file that is there but cannot be used: the alert box names the file in its
// third line, so that a user who loads several at once (a show's chain) knows which one it was.
enum class LibParseReport
{
    Snapshot,       // alert "SNAPSHOT LOAD ERROR" / "INVALID FILE"
    Preset,         // alert "PRESET LOAD ERROR" / "INVALID FILE"
    FxPreset,       // alert "FX PRESET LOAD ERROR" / "INVALID FILE"
    Show,           // alert "SHOW LOAD ERROR" / "INVALID FILE"
    SnapshotDialog, // "LIB: Error parsing the file\n" on cns, and the snapshot alert
    LayerDialog     // "Layer: Error parsing the file\n" on cns, and "FADER LAYER LOAD ERROR" / "INVALID FILE"
};

enum class LibReadResult
{
    Ok,
    Missing, // nothing there: nothing reported
    Invalid  // there, but not read (rights, an I/O error, not a regular file, larger than the budget),
             // not JSON or nested deeper than 10: reported
};

// Reads and parses a library file within the kind's budget and remembers its folder as the last
// library folder. Alerts are prepared but left hidden when `quiet`.
LibReadResult libReadFile(const juce::File& file, LibFileKind kind, LibJson& doc, LibParseReport report,
                          bool quiet);
// Whether a parsed document holds any of the sections a recall reads: "ae_data", "ce_data",
// "ae_globals" or "ce_globals" as an object, or "routing_data" for a routing file.
bool libHoldsSnapshot(const LibJson& doc, bool routing);
// Reads a snapshot, snippet or routing file as libReadFile does; a document that holds none of their
// sections (another kind of library file, any other JSON) is reported like one that does not parse.
LibReadResult libReadSnapshotFile(const juce::File& file, LibFileKind kind, LibJson& doc,
                                  LibParseReport report, bool quiet, bool routing = false);
// Parses text of a library file: false when it is not one JSON value, nests deeper than 10 or
// exceeds the budget.
bool libParseText(const char* text, size_t size, LibFileKind kind, LibJson& doc);

// Writes a document in the pretty text form. Creates the file (and missing folders) unless
// `existingOnly`. A document or text beyond the kind's budget is not written. On any failure the
// previous file stays, "FIO error \n" goes to cns, an ERROR alert "FILE WRITE ERROR" names the file
// (hidden when `quiet`) and the result is false.
bool libWriteFile(const juce::File& file, const LibJson& doc, LibFileKind kind, bool quiet,
                  bool existingOnly = false);

// The longest path, in bytes, that the library's fixed path strings (show files, scene records)
// hold; a longer one would be cut there and could name another file.
constexpr int libMaxPathBytes = 255;

// The file that a library name stands for inside `folder`. A name that is empty, "." or "..", or
// holds a path separator (so also any absolute path), or whose joined path is longer than
// libMaxPathBytes, stands for none: juce::File() then. Names from files and callers, and every name
// a user types for a library entry, resolve here; only a file the user picked in a chooser goes
// elsewhere.
juce::File libNamedFile(const juce::File& folder, const char* name);
// The file that a library path stands for: names joined by '/', relative to `folder` or absolute
// below it, each a name as above, in a folder that exists. Anything else, and a path longer than
// libMaxPathBytes, stands for none. The library actions take their paths here, so that the pages
// can act on the entries of the library's subfolders.
juce::File libPathFile(const juce::File& folder, const char* path);

// The reports of a file that cannot be used (named by `name`) and of a failed write, for callers
// that refuse a file before reading or writing it.
void libReportInvalid(LibParseReport report, const juce::String& name, bool quiet);
void libReportWriteError(const juce::String& name, bool quiet);

// Tells the library's file browser to rescan (the library-change flag of CE's local state).
void libNotifyChanged();
