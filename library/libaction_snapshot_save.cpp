/*
 * Saves snapshots along two routes: to a library path given by the caller, where the file is
 * created or refreshed, and to a file picked in a dialog. Every route fills a JSON document and
 * ends in the same write step, which also signals the library change. A refresh first reads the
 * stored file and gives up before writing if that fails or the file is too old. The dialog route
 * finishes later in a callback, which also updates the active names in the CE and CCE trees.
 */
#include "core/thread_check.h"
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/snapshot_writer.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/control/ce.h"

namespace
{
const char* const snapshotType = "snapshot.11";
// A name chosen in the dialog with another extension keeps it and gains the snapshot's.
const FilePattern dialogSnapshots = FilePattern::saving(".snap", FilePattern::Other::kept);
// Older files lack parts that a scoped refresh expects to find in place.
constexpr int oldestUpdatableVersion = 7;

bool writeSnapshot(const juce::File& file, const LibJson& doc, LibFileKind kind, bool quiet)
{
    // The result is kept across the change signal, which goes out after a failed write too, so
    // callers learn of a failure only from the returned flag.
    const bool written = libWriteFile(file, doc, kind, quiet);
    libNotifyChanged();
    return written;
}

bool saveNew(const juce::File& file, ce::Cscopes* scopes, bool quiet)
{
    LibJson doc = LibJson::object();
    fill_json_header(doc, snapshotType);
    addSnapshotBody(doc, true, scopes);
    return writeSnapshot(file, doc, LibFileKind::SnapshotPage, quiet);
}

bool saveInto(const juce::File& file, ce::Cscopes* scopes, LibAction::Saveopt opt, bool quiet)
{
    // Without a scope set there are no scopes to store.
    if (opt == LibAction::SAVE_SCOPES && scopes == nullptr) return false;

    LibJson doc;
    // Only a snapshot is refreshed: any other file is left as it is.
    if (libReadSnapshotFile(file, LibFileKind::SnapshotPage, doc, LibParseReport::Snapshot, quiet) !=
        LibReadResult::Ok)
        return false;
    // Version 7 is still refreshed; 6 and below stop here, before the document is changed, so the
    // stored file stays as it was.
    if (snapshotWriterVersion(doc) < oldestUpdatableVersion)
    {
        userUi().alert(UserUi::ERROR, {"SNAPSHOT ERROR", "FILE TOO OLD", "PLEASE SAVE/OVERWRITE FILE FIRST"},
                       !quiet);
        return false;
    }
    if (opt == LibAction::SAVE_SCOPES)
        scopes->jsonobject(doc, "scopes", false);
    else
    {
        // The RTA data is stripped after the update, so that what the update itself put into
        // ae_data goes as well.
        updateSnapshotParts(doc, scopes);
        const auto ae = doc.find("ae_data");
        if (ae != doc.end() && ae->is_object()) libRemoveRtaData(*ae);
    }
    return writeSnapshot(file, doc, LibFileKind::SnapshotPage, quiet);
}

void writeDialogSnapshot(const juce::File& chosen)
{
    const juce::File file = dialogSnapshots.savedAs(chosen);
    // An empty result ends the callback before anything is written or renamed.
    if (file == juce::File()) return;
    if (file.existsAsFile()) LibAction::setLastFolder(file.getParentDirectory());

    LibJson doc = LibJson::object();
    fill_json_short_header(doc, snapshotType);
    addSnapshotBody(doc, false, nullptr);
    if (writeSnapshot(file, doc, LibFileKind::SnapshotDialog, false))
    {
        // While online the console's active name belongs to the console.
        if (CCE != nullptr && !CcontrolEngine::isOnline()) CCE->lib->active->setString("", -1, true, 0);
        if (CE != nullptr)
            CE->lib->active->setString(file.getFileNameWithoutExtension().toRawUTF8(), -1, true, 0);
    }
}
} // namespace

bool LibAction::save_snapshot(const char* path, ce::Cscopes* scopes, Saveopt opt, bool quiet)
{
    BusySection busy;
    if (path == nullptr) return false;
    // An option outside these three counts as done: true is returned and no file is touched.
    if (opt != SAVE_NEW && opt != SAVE_SCOPES && opt != SAVE_UPDATE) return true;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File())
    {
        libReportWriteError(juce::String::fromUTF8(path), quiet);
        return false;
    }
    return opt == SAVE_NEW ? saveNew(file, scopes, quiet) : saveInto(file, scopes, opt, quiet);
}

void LibAction::saveSnapshot(bool)
{
    VEXO_MESSAGE_THREAD_ONLY();
    juce::File folder = getLastFolder();
    // If the remembered path is not an existing folder, for example because it names a file, the
    // dialog starts in its parent.
    if (!folder.isDirectory()) folder = folder.getParentDirectory();
    UserUi::FileRequest request;
    request.save = true;
    request.title = "Save Snapshot file...";
    request.start = folder.getChildFile("Snapshot.snap");
    request.pattern = dialogSnapshots;
    userUi().chooseFile(request, writeDialogSnapshot);
}
