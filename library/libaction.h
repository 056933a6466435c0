#pragma once

#include "library/libfile.h"

#include <juce_core/juce_core.h>

namespace ae
{
class Cchannel;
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
