/*
 * Reads, checks and writes the library's JSON documents, and resolves names from outside to files
 * inside a library folder. A read passes the size budget and then a depth-limited parser; a
 * snapshot read also asks whether the document holds a section to recall. A write renders and
 * measures the text before it touches the disk. The engine and console globals may be null here,
 * so the code tests them before use.
 */
#include "library/libfile.h"
#include "core/console_identity.h"

#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/regular_file.h"
#include "core/sdlconsole.h"
#include "core/user_ui.h"
#include "core/version.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

namespace
{
constexpr size_t kib64 = 65536;
constexpr size_t mib2 = 2097152;
constexpr size_t mib3 = 3145728;

const std::string creatorFirmware = std::string("VEXO-EDIT-") + editorVersion + "-R1";
const char* const creatorVersion = editorVersion;

std::string consoleName()
{
    if (AE == nullptr || AE->syscfg == nullptr || AE->syscfg->consolename == nullptr) return {};
    return AE->syscfg->consolename->getString(false);
}

} // namespace

// The two dialog reports print their console line even when quiet is set, since quiet reaches only
// the alert, as the inverted last argument.
void libReportInvalid(LibParseReport report, const juce::String& name, bool quiet)
{
    const auto invalid = [&](const char* heading) {
        userUi().alert(UserUi::ERROR, {heading, "INVALID FILE", name}, !quiet);
    };
    switch (report)
    {
    case LibParseReport::Snapshot:
        invalid("SNAPSHOT LOAD ERROR");
        break;
    case LibParseReport::Preset:
        invalid("PRESET LOAD ERROR");
        break;
    case LibParseReport::FxPreset:
        invalid("FX PRESET LOAD ERROR");
        break;
    case LibParseReport::Show:
        invalid("SHOW LOAD ERROR");
        break;
    case LibParseReport::SnapshotDialog:
        if (cns != nullptr) cns->fmt("LIB: Error parsing the file\n");
        invalid("SNAPSHOT LOAD ERROR");
        break;
    case LibParseReport::LayerDialog:
        if (cns != nullptr) cns->fmt("Layer: Error parsing the file\n");
        invalid("FADER LAYER LOAD ERROR");
        break;
    }
}

void libReportWriteError(const juce::String& name, bool quiet)
{
    if (cns != nullptr) cns->fmt("FIO error \n");
    userUi().alert(UserUi::ERROR, {"FILE WRITE ERROR", name}, !quiet);
}

// Each refusal gives the default juce::File, which callers test for. The length counts UTF-8 bytes
// after joining: a folder path of 250 bytes and a name of 4 make 250 + 1 + 4 = 255 and pass, one
// byte more is refused.
juce::File libNamedFile(const juce::File& folder, const char* name)
{
    if (name == nullptr || folder == juce::File()) return {};
    const juce::String text = juce::String::fromUTF8(name);
    if (text.isEmpty() || text == "." || text == ".." || text.containsAnyOf("/\\")) return {};
    // Joined by hand: the framework would take a leading '~' as the home folder.
    const juce::String path = folder.getFullPathName() + "/" + text;
    if (static_cast<int>(path.getNumBytesAsUTF8()) > libMaxPathBytes) return {};
    return juce::File(path);
}

// Walks the path name by name, so each part meets libNamedFile's rules and a ".." in the middle
// ends the walk. With the folder /lib, the path /lib/a/x.snap is cut to a/x.snap; a becomes the
// current folder, and x.snap, the last name, is returned whether or not it exists.
juce::File libPathFile(const juce::File& folder, const char* path)
{
    if (path == nullptr || folder == juce::File()) return {};
    juce::String rest = juce::String::fromUTF8(path);
    // The closing slash keeps a sibling such as /library from matching the folder /lib.
    const juce::String base = folder.getFullPathName() + "/";
    if (rest.startsWithChar('/'))
    {
        if (!rest.startsWith(base)) return {};
        rest = rest.substring(base.length());
    }
    juce::File file = folder;
    for (;;)
    {
        const int slash = rest.indexOfChar('/');
        // An empty name ("a//b", "a/") is refused here like any other bad one.
        file = libNamedFile(file, rest.substring(0, slash < 0 ? rest.length() : slash).toRawUTF8());
        if (file == juce::File() || slash < 0) return file;
        // Folders are never made on the way: a save lands only in a folder the library has.
        if (!file.isDirectory()) return {};
        rest = rest.substring(slash + 1);
    }
}

// A document of exactly the limit is still read, while a text must stay below its limit to leave a
// byte for the closing zero. For a preset, 65536 bytes can be read but at most 65535 are written.
LibBudget libBudget(LibFileKind kind)
{
    switch (kind)
    {
    case LibFileKind::SnapshotPage:
    case LibFileKind::Snippet:
    case LibFileKind::FaderLayer:
        return {mib3, mib2};
    case LibFileKind::SnapshotDialog:
        return {mib3, mib3};
    case LibFileKind::Show:
        // Room for a full show of 1000 scenes.
        return {mib3, mib3};
    case LibFileKind::FxPreset:
    case LibFileKind::ChPreset:
        return {kib64, kib64};
    }
    return {kib64, kib64};
}

juce::String libDateText()
{
    // The year is counted from 2000, so 24 prints as 2024. The start values already form a valid
    // date, 2000-01-01.
    unsigned char hours = 0, minutes = 0, seconds = 0, day = 1, month = 1, year = 0;
    if (AEDRV != nullptr)
        AEDRV->get_rtc_timedate(&hours, &minutes, &seconds, &day, &month, &year);
    else
        CdummyAudioEngine::split_timedate(juce::Time::getCurrentTime(), &hours, &minutes, &seconds, &day,
                                          &month, &year);
    return juce::String::formatted("%04d-%02d-%02d %02d:%02d:%02d", 2000 + year, month, day, hours, minutes,
                                   seconds);
}

void fill_json_header(LibJson& root, const char* type)
{
    // A root of another kind is replaced and loses what it held. Member order is kept, so the
    // header stands at the top of the file only when it is filled in before the other members.
    if (!root.is_object()) root = LibJson::object();
    root["type"] = type != nullptr ? type : "";
    root["creator_fw"] = creatorFirmware;
    root["creator_sn"] = "NO_SERIAL";
    root["creator_model"] = "VEXO-EDIT";
    root["creator_version"] = creatorVersion;
    root["creator_name"] = consoleName();
    root["created"] = libDateText().toStdString();
}

void fill_json_short_header(LibJson& root, const char* type)
{
    if (!root.is_object()) root = LibJson::object();
    root["type"] = type != nullptr ? type : "";
    root["creator"] = "VEXO Edit";
    root["creator_vers"] = creatorVersion;
    root["creator_model"] = console_model;
    root["creator_name"] = consoleName();
}

void libRemoveRtaData(LibJson& ae_data)
{
    if (!ae_data.is_object()) return;
    auto cfg = ae_data.find("cfg");
    if (cfg == ae_data.end() || !cfg->is_object()) return;
    auto rta = cfg->find("rta");
    if (rta == cfg->end() || !rta->is_object()) return;
    for (const char* key : {"rtasrc", "rtatap", "rtadecay", "rtadet"})
    {
        auto it = rta->find(key);
        if (it != rta->end()) rta->erase(it);
    }
}

bool libParseText(const char* text, size_t size, LibFileKind kind, LibJson& doc)
{
    if (size > libBudget(kind).document) return false;
    return jsonParse(text, size, doc, 10);
}

LibReadResult libReadFile(const juce::File& file, LibFileKind kind, LibJson& doc, LibParseReport report,
                          bool quiet)
{
    // Cleared first, so a missing file leaves a null document and not the data of an earlier read.
    doc = nullptr;
    juce::MemoryBlock bytes;
    const fio::ReadStatus status = fio::readRegularFile(file, libBudget(kind).document, bytes);
    if (status == fio::ReadStatus::Missing) return LibReadResult::Missing;
    // Remembered before the content is judged: an invalid file still moves the last folder, a
    // missing one does not.
    LibAction::setLastFolder(file.getParentDirectory());
    // A device, a FIFO or a socket is no library file, however it is named; one that is there but
    // cannot be read is told like one that does not parse, since the user chose it.
    if (status != fio::ReadStatus::Ok ||
        !libParseText(static_cast<const char*>(bytes.getData()), bytes.getSize(), kind, doc))
    {
        doc = nullptr;
        libReportInvalid(report, file.getFileName(), quiet);
        return LibReadResult::Invalid;
    }
    return LibReadResult::Ok;
}

// An empty object counts as a section; a null, a number or an array under the same key does not.
bool libHoldsSnapshot(const LibJson& doc, bool routing)
{
    if (!doc.is_object()) return false;
    const auto holds = [&doc](const char* key)
    {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_object();
    };
    if (routing) return holds("routing_data");
    return holds("ae_data") || holds("ce_data") || holds("ae_globals") || holds("ce_globals");
}

LibReadResult libReadSnapshotFile(const juce::File& file, LibFileKind kind, LibJson& doc,
                                  LibParseReport report, bool quiet, bool routing)
{
    const LibReadResult read = libReadFile(file, kind, doc, report, quiet);
    // A failed read has been reported already, so it returns here and does not raise a second
    // alert.
    if (read != LibReadResult::Ok || libHoldsSnapshot(doc, routing)) return read;
    doc = nullptr;
    libReportInvalid(report, file.getFileName(), quiet);
    return LibReadResult::Invalid;
}

bool libWriteFile(const juce::File& file, const LibJson& doc, LibFileKind kind, bool quiet, bool existingOnly)
{
    const std::string text = jsonText(doc);
    bool ok = text.size() < libBudget(kind).text;
    // A new file appears only by the rename of the finished write: a failure leaves nothing.
    if (ok && !file.existsAsFile()) ok = !existingOnly && file.getParentDirectory().createDirectory().wasOk();
    if (ok) ok = LibAction::overwriteFileContents(file, text.data(), text.size());
    // This one report covers a text that is too long, a folder that cannot be made, a missing file
    // under existingOnly and a failed write.
    if (!ok) libReportWriteError(file.getFileName(), quiet);
    return ok;
}

void libNotifyChanged()
{
    if (CE != nullptr && CE->local != nullptr) CE->local->fileschanged->notify();
}
