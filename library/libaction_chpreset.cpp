/*
 * Saves one mixer strip as a preset document, recalls such a document into a strip, and reads or
 * rewrites the scope texts and effect targets stored with it. A recall first goes through checks
 * that leave the model alone, then rewrites the inserts in the parsed document and loads the
 * effect units, and last hands the document to channel_load_helper, which applies the selected
 * parts. Scopes are texts in which '+' selects a position. Strip and effect unit numbers count
 * from 1 in files and from 0 in the model's arrays, and target 0 means no effect unit.
 */
#include "core/ncl_par.h"
#include "core/strings.h"
#include "core/user_ui.h"
#include "library/libaction.h"
#include "library/libconvert.h"
#include "library/libfxunit.h"
#include "library/libjson_path.h"
#include "library/libpreset_load.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_insert.h"
#include "model/audio/strip_contents.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <array>
#include <string>

using namespace libjson;

namespace
{
const char* const chpresetType = "chpreset.11";
constexpr int numStrips = 76;
constexpr int numFeeds = 48;
// Position 0 is blank, so a preset saved with this text does not select the first content part
// until its scope is changed.
const char* const defaultContent = " ++++++++++++++";
const char* const defaultMain = "++++";
const std::string defaultSend(24, '+');
const std::string defaultFeed(numFeeds, ' ');
// Old "scopes" character behind each content position.
constexpr std::array<int, 15> oldContent = {0, 2, 5, 5, 6, 8, 7, 9, 10, 4, 3, 16, 14, 15, 13};

const char* const insertKeys[2] = {"preins", "postins"};
const char* const dataKeys[2] = {"preins_data", "postins_data"};

ae::Cchannel* stripAt(int strip)
{
    // The unsigned cast turns a negative strip into a huge number, so one comparison rejects both
    // ends of the range.
    if (AE == nullptr || static_cast<unsigned>(strip) >= numStrips) return nullptr;
    return AE->strips[strip];
}

bool feedsOf(const ae::Cchannel* s)
{
    return s->kind == ae::BUS || s->kind == ae::MTX;
}

ae::Cinsert* insertOf(ae::Cchannel* s, int slot)
{
    return slot == 0 ? s->preins : s->postins;
}

bool stripIsSafe(const ae::Cchannel* s)
{
    if (CCE == nullptr || CCE->safes == nullptr) return false;
    ce::Cscopes* safes = CCE->safes;
    // Indexed by the strip's kind, so the order here must match the numeric order of the kinds.
    ncl::CparStr* const texts[] = {safes->ch, safes->aux, safes->bus, safes->main, safes->mtx};
    const std::string t = texts[s->kind]->textCopy();
    // A safes text too short to reach this strip counts as not safe.
    return static_cast<size_t>(s->kindIndex) < t.size() && t[static_cast<size_t>(s->kindIndex)] == '+';
}

// Flag i is set when the text holds '+' at i; positions past its end are clear.
template <size_t N> std::array<bool, N> flags(const char* text)
{
    std::array<bool, N> out{};
    for (size_t i = 0; text != nullptr && i < N && text[i] != '\0'; ++i) out[i] = text[i] == '+';
    return out;
}

// An effect target of a caller: units 1..16, anything else none.
int targetOf(const int* fxtargets, int slot)
{
    const int t = fxtargets != nullptr ? fxtargets[slot] : 0;
    return t >= 1 && t <= ae::fxUnitCount ? t : 0;
}

juce::File presetFile(const char* path)
{
    // The callers take an empty juce::File as a refused name.
    return libPathFile(LibAction::getLibraryFolder(), path);
}

// Takes effect unit t (1..16) out of the insert of another strip than `self`.
void releaseUnit(int t, const ae::Cchannel* self)
{
    ae::Cfxunit* u = libFxUnit(t - 1);
    // The owner is stored as strip number plus 1, so 5 means strips[4]; a value outside 1 to 76
    // names no strip to release.
    const int owner = static_cast<int>(u->a_chn->value.load());
    // A unit already held by the strip being loaded stays where it is, in whichever slot.
    if (owner < 1 || owner > numStrips || owner == self->stripPos + 1) return;
    ae::Cchannel* other = AE->strips[owner - 1];
    ae::Cinsert* ins = u->a_pos->value.load() != 0.0f ? other->postins : other->preins;
    if (ins != nullptr) ins->ins->setPos(0);
}

// Points the document's insert of `slot` at its target, or switches it off; false when an effect
// unit cannot take the preset's effect. Nothing changes in the model here.
bool checkInserts(const LibJson& doc, const int* fxtargets, const std::array<bool, 15>& content)
{
    for (int slot = 0; slot < 2; ++slot)
    {
        const int t = targetOf(fxtargets, slot);
        // A slot that is not selected, or has no target, loads no effect and so cannot refuse the
        // preset. One without stored effect data passes as well.
        if (!content[stripcontents::INS1 + slot] || t == 0) continue;
        const LibJson* data = objectAt(doc, {dataKeys[slot]});
        if (data != nullptr && !libFxOffers(t - 1, data)) return false;
    }
    return true;
}

// Prepares one selected insert before the strip is recalled. The insert settings are changed only
// in the document, for channel_load_helper to apply later, while the effect unit itself is loaded
// at once. Call it only after checkInserts has accepted both slots.
void recallInsert(LibJson& doc, LibJson* chData, ae::Cchannel* s, int slot, int t)
{
    const char* key = insertKeys[slot];
    if (t == 0)
    {
        // An automix post insert has no effect unit and is recalled as stored.
        const std::string* mode = chData != nullptr ? text(at(*chData, {key, "mode"})) : nullptr;
        if (slot == 1 && mode != nullptr && *mode != ae::Cinsert::modestrings[0]) return;
        if (chData == nullptr) return;
        set(*chData, {key, "on"}, false);
        set(*chData, {key, "ins"}, ae::Cinsert::insstrings[0]);
        return;
    }
    const LibJson* data = objectAt(doc, {dataKeys[slot]});
    // With no effect data in the preset, the unit keeps its settings and owner, and the insert
    // stays as the document has it.
    if (data == nullptr) return;
    // The unit leaves its former strip before it is loaded, so that two strips do not both keep it
    // selected.
    releaseUnit(t, s);
    if (chData != nullptr)
    {
        // A stored automix mode would otherwise be recalled together with the effect unit now
        // chosen for this slot.
        if (slot == 1 && s->kind == ae::CH)
        {
            set(*chData, {key, "mode"}, ae::Cinsert::modestrings[0]);
            set(*chData, {key, "w"}, 0.0);
        }
        set(*chData, {key, "ins"}, ae::Cinsert::insstrings[t]);
    }
    // Targets count from 1 and units from 0: target 3 loads unit 2.
    libFxUnit(t - 1)->execjson(*data, 0, false);
}

void setText(ncl::Cpar* par, const std::string& value)
{
    if (par != nullptr) par->setString(value.c_str(), -1, false, 0);
}
} // namespace

// Writes the strip's whole state whatever the scopes say; the scope texts stored here are only
// defaults that select parts at recall. Returns 1 when the file was written, otherwise 0.
int LibAction::save_channel(const char* path, int strip)
{
    ae::Cchannel* s = stripAt(strip);
    if (s == nullptr) return 0;
    BusySection busy;
    const juce::File file = presetFile(path);
    if (file == juce::File())
    {
        libReportWriteError(juce::String::fromUTF8(path != nullptr ? path : ""), false);
        return 0;
    }
    LibJson doc = LibJson::object();
    fill_json_header(doc, chpresetType);
    // Counting from 1 keeps the first strip from being stored as 0, which matters because
    // update_channel_scope requires a truthy source_channel.
    doc["source_channel"] = strip + 1;
    doc["info_text"] = s->actName->textCopy();
    doc["scopes_content"] = defaultContent;
    doc["scopes_main"] = defaultMain;
    doc["scopes_send"] = defaultSend;
    if (feedsOf(s)) doc["scopes_feed"] = defaultFeed;
    doc["target_fx"] = LibJson::array();
    s->jsonobject(doc, "ch_data", false);
    LibJson& chData = doc["ch_data"];
    if ((s->kind == ae::CH || s->kind == ae::AUX) && s->in != nullptr)
    {
        set(chData, {"in", "set", "$g"}, static_cast<double>(s->in->g->value.load()));
        set(chData, {"in", "set", "$vph"}, static_cast<double>(s->in->vph->value.load()));
    }
    for (int slot = 0; slot < 2; ++slot)
    {
        ae::Cinsert* ins = insertOf(s, slot);
        const int t = ins != nullptr ? ins->ins->getPos() : 0;
        ae::Cfxunit* u = t >= 1 ? libFxUnit(t - 1) : nullptr;
        if (u != nullptr) u->jsonobject(doc, dataKeys[slot], false);
        // Both slots add an entry, so the array index stays the slot number. A pre insert on unit
        // 3 and an empty post insert give [3, 0], with preins_data alone stored.
        doc["target_fx"].push_back(u != nullptr ? t : 0);
    }
    if (feedsOf(s))
    {
        // The feeds belong to the source strips, not to this bus: each of the first 48 strips is
        // asked for its send into this bus's slot. Keys run from 1 to 48, and a strip without that
        // send leaves no key.
        LibJson& feed = chData["bus_feed"] = LibJson::object();
        for (int k = 1; k <= numFeeds; ++k)
            if (ae::Cchsend* send = AE->strips[k - 1]->sends[s->sendSlot])
                send->jsonobject(feed, num(k).c_str(), false);
    }
    const bool written = libWriteFile(file, doc, LibFileKind::ChPreset, false);
    libNotifyChanged();
    return written ? 1 : 0;
}

int LibAction::load_channel(const char* path, int kind, int strip, const char* content, const char* mainsend,
                            const char* bussend, const char* feed, int* fxtargets, bool quiet)
{
    // A refused name arrives as an empty file and ends in a plain 0, though a safe strip is still
    // reported first.
    return libLoadChannel(presetFile(path), kind, strip, content, mainsend, bussend, feed, fxtargets, quiet);
}

int libLoadChannel(const juce::File& file, int kind, int strip, const char* content, const char* mainsend,
                   const char* bussend, const char* feed, const int* fxtargets, bool quiet)
{
    ae::Cchannel* s = stripAt(strip);
    if (s == nullptr) return 0;
    // Checked before the file is read, so a safe strip is reported even when the file is missing
    // or damaged.
    if (stripIsSafe(s))
    {
        userUi().alert(UserUi::ERROR, {"PRESET LOAD ERROR", "CHANNEL IS SAFE"}, !quiet);
        return 0;
    }
    if (file == juce::File()) return 0;
    LibJson doc;
    if (libReadFile(file, LibFileKind::ChPreset, doc, LibParseReport::Preset, quiet) != LibReadResult::Ok)
        return 0;
    // A document with nothing of a strip is another kind of file, not an empty preset.
    if (objectAt(doc, {"ch_data"}) == nullptr && objectAt(doc, {"preins_data"}) == nullptr &&
        objectAt(doc, {"postins_data"}) == nullptr)
    {
        libReportInvalid(LibParseReport::Preset, file.getFileName(), quiet);
        return 0;
    }
    // The kind comes from the caller, not from the document, and must match the strip being
    // loaded.
    if (kind != s->kind)
    {
        userUi().alert(UserUi::ERROR, {"PRESET LOAD FAILED", "CHANNEL TYPE DOES NOT MATCH"}, !quiet);
        return 0;
    }
    const int version = libFileVersion(doc);
    // A null text gives all flags clear, so that part of the strip is left out of the recall.
    const auto contentFlags = flags<15>(content);
    const auto mainFlags = flags<4>(mainsend);
    const auto sendFlags = flags<24>(bussend);
    const auto feedFlags = flags<numFeeds>(feed);
    LibJson* chData = objectAt(doc, {"ch_data"});
    // Older layouts are converted in place, so the steps below deal with one layout only.
    if (chData != nullptr) libConvertChannelPreset(*chData, version, s->kind, s->stripPos);

    // Both inserts are checked before either changes anything, so a refused preset leaves the
    // console as it was.
    if (!checkInserts(doc, fxtargets, contentFlags))
    {
        userUi().alert(UserUi::ERROR, {"PRESET LOAD ERROR", "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
                       !quiet);
        return 0;
    }
    // This must come before channel_load_helper, which recalls the inserts from the document as
    // rewritten here.
    for (int slot = 0; slot < 2; ++slot)
        if (contentFlags[stripcontents::INS1 + slot])
            recallInsert(doc, chData, s, slot, targetOf(fxtargets, slot));

    // A preset may hold effect data alone; the empty object then gives the helper nothing to
    // recall from.
    const LibJson empty = LibJson::object();
    LibAction::channel_load_helper(s, chData != nullptr ? *chData : empty, contentFlags.data(),
                                   mainFlags.data(), sendFlags.data(),
                                   feedsOf(s) ? feedFlags.data() : nullptr);
    return 1;
}

void LibAction::extract_channel_data(const char* path, ncl::Cpar* sourcechannel, Cstrref* info,
                                     ncl::Cpar* content, ncl::Cpar* mainsend, ncl::Cpar* bussend,
                                     ncl::Cpar* feed, ncl::Cpar** fxtargets, ncl::Cpar** fxmodels)
{
    // Cleared before the file is looked at, so a failed read does not leave the text of the preset
    // shown before.
    if (info != nullptr) info->clr();
    const juce::File file = presetFile(path);
    if (file == juce::File()) return;
    LibJson doc;
    if (libReadFile(file, LibFileKind::ChPreset, doc, LibParseReport::Preset, false) != LibReadResult::Ok)
        return;

    const int source = integer(field(doc, "source_channel"));
    // Source 1 becomes position 0. A number outside 1 to 76 leaves the parameter as it was.
    if (source >= 1 && source <= numStrips && sourcechannel != nullptr) sourcechannel->setPos(source - 1);
    if (info != nullptr)
        if (const std::string* t = text(field(doc, "info_text"))) info->append(t->c_str());

    const LibJson* targetFx = field(doc, "target_fx");
    for (int slot = 0; fxtargets != nullptr && slot < 2; ++slot)
    {
        ncl::Cpar* target = fxtargets[slot];
        ncl::Cpar* model = fxmodels != nullptr ? fxmodels[slot] : nullptr;
        if (target == nullptr) continue;
        // Target and model are reset first, so a slot the file says nothing about shows none.
        target->setPos(0);
        if (model != nullptr) model->setPos(0);
        bool withModel = false;
        if (present(targetFx))
        {
            // A value that is no array, or an array too short for this slot, counts as target 0.
            target->setPos(targetFx->is_array() && targetFx->size() > static_cast<size_t>(slot)
                               ? integer(&(*targetFx)[static_cast<size_t>(slot)])
                               : 0);
            withModel = true;
        }
        else
        {
            // Without target_fx the target is found from the stored insert name: a match with
            // insstrings[4] gives target 4. Entry 0 is skipped because it stands for no insert.
            const std::string* ins = text(at(doc, {"ch_data", insertKeys[slot], "ins"}));
            for (int t = 1; ins != nullptr && t <= ae::fxUnitCount && !withModel; ++t)
                if (*ins == ae::Cinsert::insstrings[t])
                {
                    target->setPos(t);
                    withModel = true;
                }
            const std::string* mode = text(at(doc, {"ch_data", "postins", "mode"}));
            // An automix post insert names no effect unit, so its target stays 0 while the stored
            // model is still shown.
            if (!withModel && slot == 1 && mode != nullptr && *mode != ae::Cinsert::modestrings[0])
                withModel = true;
        }
        const std::string* mdl = text(at(doc, {dataKeys[slot], "mdl"}));
        if (!withModel || model == nullptr || mdl == nullptr || !objectAt(doc, {dataKeys[slot]})) continue;
        // Positions are one above the table index, because 0 means no model: a match at index 4
        // sets position 5.
        for (int k = 0; k < ae::Cfxunit::nummodels_full; ++k)
            if (*mdl == ae::Cfxunit::mdlstrings_full[k]) model->setPos(k + 1);
    }

    // The old form is one text with '1' for a selected part. Each new content position looks up
    // its old character through oldContent, so old character 5 sets both positions 2 and 3.
    // Characters 11 and 12 each switch a whole group, the main sends or the bus sends, and there
    // was none for feeds.
    if (const std::string* old = text(field(doc, "scopes")))
    {
        const auto oldFlag = [old](size_t i) { return i < old->size() && (*old)[i] == '1'; };
        std::string converted(15, ' ');
        for (size_t i = 0; i < converted.size(); ++i)
            if (oldFlag(static_cast<size_t>(oldContent[i]))) converted[i] = '+';
        setText(content, converted);
        setText(mainsend, oldFlag(11) ? defaultMain : "    ");
        setText(bussend, oldFlag(12) ? defaultSend : std::string(24, ' '));
        setText(feed, "");
    }
    const std::pair<ncl::Cpar*, const char*> scopes[] = {{content, "scopes_content"},
                                                         {mainsend, "scopes_main"},
                                                         {bussend, "scopes_send"},
                                                         {feed, "scopes_feed"}};
    // Runs after the old form, so a newer key overrides the converted text. An absent key leaves
    // its parameter untouched, and a value that is no string sets an empty text.
    for (const auto& [par, key] : scopes)
    {
        const LibJson* v = field(doc, key);
        if (par != nullptr && truthy(v)) setText(par, v->is_string() ? v->get<std::string>() : std::string());
    }
    // Writes the same targets as the first pass again, so they are the last values set, after the
    // scope texts.
    if (fxtargets != nullptr && truthy(targetFx))
        for (int slot = 0; slot < 2; ++slot)
            if (fxtargets[slot] != nullptr)
                fxtargets[slot]->setPos(targetFx->is_array() && targetFx->size() > static_cast<size_t>(slot)
                                            ? integer(&(*targetFx)[static_cast<size_t>(slot)])
                                            : 0);
}

// Changes only the scope texts and effect targets; the rest of the document is written back as it
// was read. The strip itself is not touched.
int LibAction::update_channel_scope(const char* path, const char* content, const char* mainsend,
                                    const char* bussend, const char* feed, int* fxtargets)
{
    const juce::File file = presetFile(path);
    if (file == juce::File()) return 0;
    LibJson doc;
    if (libReadFile(file, LibFileKind::ChPreset, doc, LibParseReport::Preset, false) != LibReadResult::Ok)
        return 0;
    if (!doc.is_object() || !truthy(field(doc, "source_channel")))
    {
        // No preset of a strip: the user is told and the file is left as it is.
        libReportInvalid(LibParseReport::Preset, file.getFileName(), false);
        return 0;
    }
    // A null text is stored as an empty one, which selects nothing when turned into flags.
    doc["scopes_content"] = content != nullptr ? content : "";
    doc["scopes_main"] = mainsend != nullptr ? mainsend : "";
    doc["scopes_send"] = bussend != nullptr ? bussend : "";
    doc["scopes_feed"] = feed != nullptr ? feed : "";
    // When given, fxtargets must hold two entries, one for each insert slot.
    doc["target_fx"] =
        LibJson::array({fxtargets != nullptr ? fxtargets[0] : 0, fxtargets != nullptr ? fxtargets[1] : 0});
    // The file may have gone while it was read: it is not made again.
    const bool written = libWriteFile(file, doc, LibFileKind::ChPreset, false, true);
    if (written) libNotifyChanged();
    return written ? 1 : 0;
}
