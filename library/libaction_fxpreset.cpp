/*
 * Saves one effect unit as a JSON preset, loads such a preset into a unit, and reads a preset's
 * text and source unit without loading it. Both ways of loading end in libLoadFxpreset, which
 * makes all its checks before it touches the unit, so a refused preset changes nothing there.
 * Units count from 0 in the calls and from 1 in the file's source_fx_engine.
 */
#include "core/strings.h"
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libfxunit.h"
#include "library/libjson_path.h"
#include "library/libpreset_load.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <string>

namespace
{
const char* const fxpresetType = "fxpreset.11";

bool unitIsSafe(int unit)
{
    if (CCE == nullptr || CCE->safes == nullptr) return false;
    const std::string safes = CCE->safes->fx->textCopy();
    // The text holds one character per unit. A unit past its end counts as not safe, and the cast
    // turns a negative unit into a huge number that fails the size test as well.
    return static_cast<size_t>(unit) < safes.size() && safes[static_cast<size_t>(unit)] == '+';
}

void loadFailed(const char* line2, bool quiet)
{
    userUi().alert(UserUi::ERROR, {"PRESET LOAD ERROR", line2}, !quiet);
}
} // namespace

int LibAction::save_fxpreset(const char* path, int unit)
{
    ae::Cfxunit* u = libFxUnit(unit);
    if (u == nullptr) return 0;
    BusySection busy;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File())
    {
        libReportWriteError(juce::String::fromUTF8(path != nullptr ? path : ""), false);
        return 0;
    }
    LibJson doc = LibJson::object();
    fill_json_header(doc, fxpresetType);
    // Unit 0 is written as 1, and extract_fx_data takes the 1 off again.
    doc["source_fx_engine"] = unit + 1;
    doc["info_text"] = u->mdl->getString(true);
    u->jsonobject(doc, "fx_data", false);
    const bool written = libWriteFile(file, doc, LibFileKind::FxPreset, false);
    // Sent after a failed write too; the outcome is told by the return value alone.
    libNotifyChanged();
    return written ? 1 : 0;
}

int LibAction::load_fxpreset(const char* path, int unit, bool quiet)
{
    if (libFxUnit(unit) == nullptr) return 0;
    const juce::File file = libPathFile(getLibraryFolder(), path);
    return file == juce::File() ? 0 : libLoadFxpreset(file, unit, quiet);
}

int libLoadFxpreset(const juce::File& file, int unit, bool quiet)
{
    ae::Cfxunit* u = libFxUnit(unit);
    if (u == nullptr) return 0;
    LibJson doc;
    if (libReadFile(file, LibFileKind::FxPreset, doc, LibParseReport::Preset, quiet) != LibReadResult::Ok)
        return 0;
    const LibJson* data = libjson::field(doc, "fx_data");
    // Without an effect's data the file is another kind, not a preset of a model the unit lacks.
    if (data == nullptr || !data->is_object())
    {
        libReportInvalid(LibParseReport::Preset, file.getFileName(), quiet);
        return 0;
    }
    // Asked before the safe test, so a preset the slot cannot take gives this message even when
    // the unit is safe.
    if (!libFxOffers(unit, data))
    {
        loadFailed("EFFECT CANNOT BE LOADED INTO SELECTED SLOT", quiet);
        return 0;
    }
    if (unitIsSafe(unit))
    {
        loadFailed("FX ENGINE IS SAFE", quiet);
        return 0;
    }
    u->execjson(*data, 0, false);
    return 1;
}

void LibAction::extract_fx_data(const char* path, Cstrref* info, ncl::Cpar* unit)
{
    // Cleared first, so a file that cannot be read leaves no text of an earlier one behind.
    if (info != nullptr) info->clr();
    const juce::File file = libPathFile(getLibraryFolder(), path);
    if (file == juce::File()) return;
    LibJson doc;
    if (libReadFile(file, LibFileKind::FxPreset, doc, LibParseReport::FxPreset, false) != LibReadResult::Ok)
        return;
    if (info != nullptr)
        if (const std::string* text = libjson::text(libjson::field(doc, "info_text")))
            info->append(text->c_str());
    if (!doc.is_object() || unit == nullptr) return;
    // A present "index" counts from 0 and wins over source_fx_engine. Out of range it still ends
    // the search, and unit keeps its position.
    const LibJson* index = libjson::field(doc, "index");
    if (libjson::present(index))
    {
        const int i = libjson::integer(index);
        if (i >= 0 && i < ae::fxUnitCount) unit->setPos(i);
        return;
    }
    const int source = libjson::integer(libjson::field(doc, "source_fx_engine"));
    // Position 0 stands for source 1. A value outside the range leaves unit as it is.
    if (source >= 1 && source <= ae::fxUnitCount) unit->setPos(source - 1);
}
