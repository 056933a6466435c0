/*
 * Turns an entry number of a value list into the text and greyed state of its row. valueRow
 * chooses the wording by control kind, function type and value slot, and hands fader areas, banks
 * and spill targets to helpers that read names from the console model. fxParamRow does the same
 * for an effect unit's parameters. Nothing is cached, so a changed name shows when the list next
 * asks for its rows.
 */
#include "gui/assign/AssignRowText.h"
#include "gui/assign/UserLayers.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_faderlayer.h"
#include "model/fx/ae_fx.h"

#include <cstdio>

namespace assignRows
{

namespace
{
// The texts are built in a buffer of this size, as the console's own screens have them.
constexpr size_t rowChars = 24;
constexpr int areaEntries = 8;
constexpr int bankEntries = 9;
constexpr int firstSpillFx = 16;
constexpr int firstSpillStrip = 32;
constexpr int firstMain = 48;
constexpr int firstMatrix = 52;
constexpr int autoX = 60;
constexpr int selectedSends = 62;
constexpr int physicalAreas = 3;

template <typename... Args> juce::String format(const char* f, Args... args)
{
    char buffer[rowChars];
    // Longer text is cut to 23 bytes plus the closing zero.
    std::snprintf(buffer, sizeof buffer, f, args...);
    return juce::String::fromUTF8(buffer);
}

juce::String slotText(ncl::Cpar* slot, int k)
{
    const char* t = k < slot->steps() ? slot->getEnum(k, false) : nullptr;
    return t != nullptr ? juce::String::fromUTF8(t) : juce::String();
}

std::string modelName(int unit)
{
    if (AE == nullptr || AE->fx == nullptr || unit < 0 || unit >= CaudioEngine::numFxUnits) return {};
    const char* t = AE->fx->units[unit]->mdl->getString(true);
    return t != nullptr ? t : "";
}

std::string stripName(int strip)
{
    ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return s != nullptr ? s->namePar->textCopy() : std::string();
}

Row areaRow(int k)
{
    if (k >= areaEntries) return {};
    bool physical = false;
    // An area is greyed unless one of the three real areas points at it at this moment.
    for (int i = 0; i < physicalAreas; ++i)
        physical =
            physical || (CE->realfaderareas[i] != nullptr && CE->realfaderareas[i] == CE->faderareas[k]);
    // These texts start eight entries into the table, so area 2 reads index 10.
    return {ce::CfaderAreas::areaidxstrings[areaEntries + k], !physical};
}

Row bankRow(int area, int k)
{
    ce::CfaderArea* a = CCE->faderareas[area >= areaEntries ? 0 : area];
    const char* name = k < ce::CfaderAreas::layerSlots && a->layernames[k] != nullptr ? a->layernames[k] : "";
    // With a layerCount of 4, banks 1 to 4 are normal and 5 to 9 greyed.
    if (k < bankEntries) return {format("BANK %d:   %s", k + 1, name), k >= a->layerCount};
    return {format("FIXED:   %s", name), false};
}

// Entries 0 to 15 are DCAs, 16 to 31 effects, 32 to 47 buses, 48 to 51 mains and 52 to 59
// matrices. The tests rely on running upwards through these limits.
Row spillRow(int k)
{
    if (k < firstSpillFx)
    {
        const char* name = ae::Cgroup::groupnames[k] != nullptr ? ae::Cgroup::groupnames[k] : "";
        return {format("DCA %d:  %s", k + 1, name)};
    }
    if (k < firstSpillStrip) return {format("FX %d:  %s", k - 15, modelName(k - firstSpillFx).c_str())};
    if (k < autoX)
    {
        const char* kind = k < firstMain ? "BUS" : k < firstMatrix ? "MAIN" : "MATRIX";
        const int number = k < firstMain     ? k - firstSpillStrip + 1
                           : k < firstMatrix ? k - firstMain + 1
                                             : k - firstMatrix + 1;
        // Buses, mains and matrices are consecutive strips: entry 50 reads MAIN 3 and takes its
        // name from strip firstSendStrip + 18.
        return {format("%s %d:  %s", kind, number,
                       stripName(userLayers::firstSendStrip + k - firstSpillStrip).c_str())};
    }
    if (k < selectedSends)
    {
        ae::Cchannel* ch = CaudioEngine::stripAt(0);
        ncl::Cpar* mode = ch != nullptr && ch->preins != nullptr ? ch->preins->mode : nullptr;
        // Entries 60 and 61 borrow the texts of steps 1 and 2 of strip 0's preins mode; step 0 is
        // not offered.
        return {mode != nullptr ? slotText(mode, k - autoX + 1) : juce::String()};
    }
    return {k == selectedSends ? "SELECTED CH SENDS" : ""};
}

} // namespace

int valueCount(ncl::Cpar* slot)
{
    const int steps = slot->steps();
    // Only the last step is tested, and the check on steps keeps its index from becoming -1.
    return steps > 0 && slotText(slot, steps - 1) == "VEXOEDIT" ? steps - 1 : steps;
}

Row valueRow(ncl::Cpar* slot, int type, bool encoder, bool second, int k)
{
    const int n = k + 1;
    // Encoder types are numbered apart from button types: 6 names an effect model here but uses
    // the slot's text below. Each encoder case returns, so the second switch serves buttons only.
    if (encoder) switch (type)
        {
        case 3:
            return {format("%d  %s", n, slotText(slot, k).toRawUTF8())};
        case 6:
            return {format("%d  %s", n, modelName(k).c_str())};
        case 10:
            return {second ? format("CC %d", k) : format("CH %d", n)};
        default:
            return {slotText(slot, k)};
        }
    switch (type)
    {
    case 5:
    case 6:
        return {format("%d:  %s", n, slotText(slot, k).toRawUTF8())};
    case 8:
        return second ? spillRow(k) : areaRow(k);
    case 9:
        return {format("%d:  %s", n, modelName(k).c_str())};
    case 10:
        return {slotText(slot, k), !ce::CuserControls::is_daw_button(k)};
    case 14:
    case 15:
        if (!second) return areaRow(k);
        {
            // The banks offered depend on the area chosen in slot 1 of the same element, reached
            // through the slot's parent, which must be a CuserControlElement.
            ce::CuserControlElement* e = static_cast<ce::CuserControlElement*>(slot->parent);
            return bankRow(e != nullptr ? e->slot[0]->getPos() : 0, k);
        }
    case 20:
        return {format("SCENE  #%d", n)};
    case 21:
    case 22:
        return {second ? format("CC  %d", k) : format("CH %d", n)};
    case 23:
    case 24:
        return {second ? format("NOTE  #%d", k) : format("CH %d", n)};
    case 25:
        return {second ? format("PGM  %d", n) : format("CH %d", n)};
    default:
        return {slotText(slot, k)};
    }
}

Row fxParamRow(int unit, bool encoder, int k, bool& keepColour)
{
    keepColour = false;
    ae::Cfxunit* u = AE->fx->units[std::clamp(unit, 0, CaudioEngine::numFxUnits - 1)];
    if (k < ae::fxSlotCount)
    {
        ncl::Cpar* p = u->slots[k];
        // A parameter with one step or none has nothing to choose, so its row is blank and greyed.
        if (p->steps() <= 1) return {"", true};
        juce::String text = juce::String::fromUTF8(p->shownName());
        if (!encoder && p->steps() == 2) text << " (SW)";
        return {text};
    }
    const int mode = u->getMode();
    // One extra row follows the slots in modes 3 and 4; other rows past the slots come back blank
    // with their colour kept.
    if (k == ae::fxSlotCount && (mode == 3 || mode == 4)) return {"MIX (DRY/WET)"};
    keepColour = true;
    return {};
}

} // namespace assignRows
