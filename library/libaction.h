#pragma once

#include "library/libfile.h"

#include <juce_core/juce_core.h>

class Cstrref;
namespace ae
{
class Cchannel;
}
namespace ncl
{
class Cpar;
}
namespace ce
{
class Cscopes;
}

// The library's operations on files; static only. Message thread.
class LibAction
{
public:
    // Fixed underlying types, so that any mode number is a valid value: an unknown save mode writes
    // nothing, an unknown load mode recalls as LOAD_SCOPED.
    enum Saveopt : int
    {
        SAVE_NEW = 0,
        SAVE_SCOPES = 1,
        SAVE_UPDATE = 2
    };

    enum Loadopt : int
    {
        LOAD_SCOPED = 0,
        LOAD_SCOPED_NOSAFES = 1,
        LOAD_SCOPED_GLOBALS = 2,
        LOAD_SCOPED_GLOBALS_NOSAFES = 3,
        LOAD_RESTORE = 4,
        LOAD_SCOPES_ONLY = 5
    };

    LibAction() = delete;

    // Snapshot writing: a new file, the stored scopes of an existing file, or a scoped refresh. `path`
    // is a name in the library folder; any other is refused with "FILE WRITE ERROR".
    static bool save_snapshot(const char* path, ce::Cscopes* scopes, Saveopt opt, bool quiet);
    // "Save Snapshot file...": asks for a path and writes a new file with the short header.
    static void saveSnapshot(bool);

    // Recalls a document of the snapshot layout (changed in place: upgrades, RTA removal, routing).
    static bool load_snapshot(LibJson& doc, ce::Cscopes* recallScope, ce::Cscopes* storedScopes, Loadopt opt,
                              bool quiet, bool routing);
    // Reads and parses the file named `path` in the library folder, then recalls it as above; any
    // other name is refused as an invalid file.
    static bool load_snapshot(const char* path, ce::Cscopes* recallScope, ce::Cscopes* storedScopes,
                              Loadopt opt, bool quiet, bool routing);
    // "Please select Snapshot file...": restores a whole file chosen by the user.
    static void loadSnapshot(bool);

    // Snippets: the flagged parameters of the whole state. The path is a name in the library folder.
    static bool save_snippet(const char* path);
    // Replaces the flag marks by the parameters that the snippet holds; no value changes.
    static bool load_snippet_recscope(const char* path);
    // The snippet's "num_pars", -1 when it has none; *numPars is left when the file is unreadable.
    static void extract_snippet_data(const char* path, int* numPars);

    // Effect presets of unit 0..15; the path is a name in the library folder. 1 on success.
    static int save_fxpreset(const char* path, int unit);
    static int load_fxpreset(const char* path, int unit, bool quiet);
    // The preset's "info_text" into `info` and its source unit into `unit`; null outputs are skipped.
    static void extract_fx_data(const char* path, Cstrref* info, ncl::Cpar* unit);

    // Channel presets of strip 0..75 (kind 0 channel .. 4 matrix); the path is a name in the library
    // folder. The scope texts select with '+'; fxtargets names the effect units (1..16, else none)
    // that the pre and post inserts' effects go to.
    static int save_channel(const char* path, int strip);
    static int load_channel(const char* path, int kind, int strip, const char* content, const char* mainsend,
                            const char* bussend, const char* feed, int* fxtargets, bool quiet);
    // Fills the channel library page's parameters from a preset; null outputs are skipped.
    static void extract_channel_data(const char* path, ncl::Cpar* sourcechannel, Cstrref* info,
                                     ncl::Cpar* content, ncl::Cpar* mainsend, ncl::Cpar* bussend,
                                     ncl::Cpar* feed, ncl::Cpar** fxtargets, ncl::Cpar** fxmodels);
    // Rewrites the stored scopes and effect targets of an existing preset; 1 when written.
    static int update_channel_scope(const char* path, const char* content, const char* mainsend,
                                    const char* bussend, const char* feed, int* fxtargets);

    // Shows: the editor's scene list to and from a show file named in the library folder. Scene
    // files below the show's folder are stored relative to it. 1 on success.
    static int save_show(const char* path);
    static int load_show(const char* path, bool quiet);

    // Show playback. The navigation options; 1 and 6 are not used.
    enum Goopt : int
    {
        GO = 0,
        PREV = 2,
        NEXT = 3,
        GOPREV = 4,
        GONEXT = 5
    };
    // The editor's show: recalls along chains and moves the cursor.
    static void scene_go(Goopt opt, bool quiet);
    static void scene_go_tag(int tag, bool quiet);
    static void scene_go_internal(int index, bool recall, bool linked, bool quiet);
    // The console's show: moves CCE's cursor and asks the console to recall.
    static void sceneGoMixer(Goopt opt);
    static void sceneGoExternal(int index, bool setcursor);

    // Fader-layer files, anywhere the user picks: layer `layer` of fader area `area`.
    static void saveFaderbank(int area, int layer);
    static void loadFaderbank(int area, int layer);

    // Applies the parts of one strip's object selected by the flags: content 15, main sends 4,
    // bus sends 24, feeds 48 (null: none).
    static void channel_load_helper(ae::Cchannel* strip, const LibJson& obj, const bool* content,
                                    const bool* mainSends, const bool* busSends, const bool* feeds);

    // Replaces the file's contents so that a crash or a full disk leaves the previous file; false
    // on any failure.
    static bool overwriteFileContents(const juce::File& file, const void* data, size_t length);

    // "<documents>/VexoEdit/Library", or the folder set for tests.
    static juce::File getLibraryFolder();
    static void setLibraryFolder(const juce::File& folder);
    // Folder of the last library file read (the choosers start there); the library folder before.
    static juce::File getLastFolder();
    static void setLastFolder(const juce::File& folder);

    // Receives the stored scopes of recalled show scenes; made on first use, kept to the end.
    static ce::Cscopes* loadscopes;
};

// Held by show playback around the recall of one scene.
extern juce::CriticalSection sceneiolock;
