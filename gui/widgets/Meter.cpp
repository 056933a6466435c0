/*
 * Shows levels and gains as LED ladders or bars, driven by the audio engine's meter trigger. Each
 * notification reaches listener_callback, which checks visibility, reads the value for `source`
 * and `index`, and hands it to set_ledlvl, showGain or showAutomix. These store the result in
 * `lit` and repaint only on a change, and paint draws from that state alone. `lit` has two
 * meanings: on LED types it is the index of the first lit LED, on bar types a count or signed
 * extent. setType must have set the geometry and thresholds before either is used.
 */
#include "gui/widgets/Meter.h"

#include "gui/widgets/OffScreenMeters.h"
#include "gui/widgets/PaintsAlone.h"

#include "core/colors.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gui_modules
{

namespace
{
// One ladder's geometry in pixels and its steps. `pitch` runs from the start of one LED to the
// start of the next, `yellow` is the last index drawn in the middle colour, and `steps` must hold
// count - 1 entries in falling order, because setType reads that many and set_ledlvl stops at the
// first one reached.
struct LedType
{
    int count, thickness, length, pitch, yellow;
    // dB steps of LEDs 1..count-1; LED 0 is always the -0.2 dB step.
    std::vector<int> steps;
};

// Appends from, from - by and so on down to `to`, inclusive. Taking and returning the vector by
// value lets calls nest: for type 1, -2 to -12 by 2 gives 6 steps and -16 to -60 by 4 adds 12,
// which makes the 18 that 19 LEDs need.
std::vector<int> range(std::vector<int> v, int from, int to, int by)
{
    for (int d = from; d >= to; d -= by) v.push_back(d);
    return v;
}

// `t` must be 0 to 10, which setType checks before calling. The table is static, so the returned
// reference stays valid.
const LedType& ledType(int t)
{
    static const std::vector<int> t3 = {-2, -4, -6, -12, -18, -24, -30, -36, -48, -60};
    static const LedType types[11] = {
        {37, 12, 4, 7, 15, range(range({}, -1, -12, 1), -14, -60, 2)},
        {19, 12, 6, 9, 7, range(range({}, -2, -12, 2), -16, -60, 4)},
        {32, 4, 5, 6, 13, range(range(range({}, -1, -10, 1), -12, -30, 2), -34, -74, 4)},
        {11, 7, 2, 3, 5, t3},
        {11, 7, 3, 5, 5, t3},
        {37, 10, 2, 3, 15, range(range({}, -1, -12, 1), -14, -60, 2)},
        {19, 13, 6, 9, 7, range(range({}, -2, -12, 2), -16, -60, 4)},
        {15, 6, 2, 3, 7, range({-2, -4, -6, -9, -12, -15, -18}, -24, -60, 6)},
        {9, 6, 2, 3, 4, {-3, -6, -12, -18, -24, -36, -48, -60}},
        {10, 6, 2, 2, 4, {-3, -6, -12, -18, -24, -30, -36, -48, -60}},
        {16, 12, 6, 9, 3, range({-2, -4, -6, -8, -10, -12, -16, -20, -24}, -30, -60, 6)},
    };
    return types[t];
}

ncl::Cnode* meterTrigger()
{
    return AE != nullptr ? AE->meterTrigger : nullptr;
}

bool isBarType(int t)
{
    return t >= 12 && t <= 17;
}
} // namespace

Meter::Meter(int w, int h, Type t, Source s, Orientation orientation)
    : source(static_cast<MeterSource>(s)), horizontal(orientation == Orientation::horizontal),
      onColour(col_fixcol[13]), offColour(col_greyscale[0]), backColour(col_greyscale[0]),
      listener(this, meterTrigger(), 1)
{
    setOpaque(true);
    letPaintAlone(*this);
    // The size has to come before setType, which derives the LED count of some bar types from the
    // height.
    setSize(w, h);
    setType(t);
    // These bars start at a count of 0 instead of nothingRead. Both paint the same, but a first
    // reading of 0 then needs no repaint.
    if (type >= 12 && type <= 14) lit = 0;
}

Meter::~Meter()
{
    // A meter that slept was handed to OffScreenMeters by address, so it has to be withdrawn
    // before it goes.
    OffScreenMeters::instance().forget(*this);
}

void Meter::setType(Type named)
{
    const MeterType t = static_cast<MeterType>(named);
    type = t;
    std::fill(std::begin(thresholds), std::end(thresholds), int16_t{0});
    if (t >= 0 && t <= 10)
    {
        const LedType& lt = ledType(t);
        ledCount = lt.count;
        ledThickness = lt.thickness;
        ledLength = lt.length;
        ledPitch = lt.pitch;
        yellowLimit = lt.yellow;
        // Type 10 sits closer to its steps than the others.
        const int offset = t == 10 ? 2 : 25;
        // Thresholds are in 1/256 dB. The -0.2 dB step is about -51, and taking off the offset of
        // 25 or 2 gives -76 or -53. A -6 dB step of type 0 becomes -6 * 256 - 25 = -1561.
        thresholds[0] = static_cast<int16_t>(t == 10 ? -53 : -76);
        for (int j = 1; j < ledCount; ++j)
            thresholds[j] = static_cast<int16_t>(lt.steps[static_cast<size_t>(j - 1)] * 256 - offset);
    }
    else
    {
        // The count is taken from the height at this moment, and resizing does not redo it: a
        // height of 60 gives 20 LEDs, or 12 for type 14. Call setType again after a change of
        // height.
        const int h = getHeight();
        ledThickness = 7;
        ledLength = 2;
        ledPitch = 3;
        yellowLimit = 0;
        switch (t)
        {
        case 12:
        case 13:
        case 15:
            ledCount = h / 3;
            break;
        case 14:
            ledCount = h / 5;
            ledThickness = 10;
            ledLength = 3;
            ledPitch = 5;
            break;
        case 16:
            ledCount = 5;
            break;
        case 17:
            ledCount = 10;
            break;
        default:
            ledCount = 0;
            break;
        }
    }
    repaint();
}

bool Meter::isOnScreen() const
{
    return !screenArea.of(*this).isEmpty();
}

void Meter::wake()
{
    listener.insert();
    // The callback checks visibility again, so a meter woken while still hidden goes dark and can
    // go back to sleep.
    listener_callback(1, listener.node);
}

void Meter::darken()
{
    if (lit == nothingRead) return;
    lit = nothingRead;
    repaint();
}

// Each failing path returns before writing to `level`. The clip flag can become true for sources 2
// and 3 alone. The gain sources 4, 5 and 7 are not levels and end in the default;
// listener_callback handles them itself.
bool Meter::readLevels(MeterSource source, int32_t index, bool side, int (&level)[2], bool& clipOn)
{
    clipOn = false;
    if (AE == nullptr) return false;
    // Every index is checked against its table: pages set it directly.
    switch (source)
    {
    case 0:
    case 1:
        if (index >= CaudioEngine::numStrips || AE->strips[index] == nullptr) return false;
        AE->strips[index]->getChLevels(&level[0], &level[1], source == 1);
        return true;
    case 8:
    case 9:
    {
        if (AE->fx == nullptr || index >= CaudioEngine::numFxUnits) return false;
        ae::Cfxunit* unit = AE->fx->units[index];
        if (unit == nullptr) return false;
        if (source == 8)
            unit->getInLevels(&level[0], &level[1]);
        else
            unit->getOutLevels(&level[0], &level[1]);
        return true;
    }
    case 2:
    {
        ae::Csource* src = AE->io != nullptr && index < ae::Csource::numIds ? AE->io->source(index) : nullptr;
        if (src == nullptr) return false;
        AE->io->getRouterInLevel(side ? src->rtrInR : src->rtrInL, &level[0], &clipOn, src->grp);
        // `side` has already chosen the router input, which has a single level. Copying it lets
        // the callback pick by side as it does for stereo sources.
        level[1] = level[0];
        return true;
    }
    case 3:
    {
        if (AE->io == nullptr || index >= ae::Cio::numOutputs) return false;
        auto* output = dynamic_cast<ae::Ciooutnode*>(AE->io->table[ae::Cio::tableOutputs + index]);
        if (output == nullptr) return false;
        AE->io->getRouterOutLevel(index, &level[0], &clipOn, output->outGroup);
        level[1] = level[0];
        return true;
    }
    case 12:
        if (AE->cfg == nullptr) return false;
        AE->cfg->solo->getSoloLevels(&level[0], &level[1]);
        return true;
    case 6:
        if (index >= 2 || AE->cfg == nullptr) return false;
        AE->cfg->mon[index]->getMonitorLevels(&level[0], &level[1]);
        return true;
    case 10:
    case 11:
        if (index >= 16 || AE->dcas[index] == nullptr) return false;
        AE->dcas[index]->getDcaLevels(&level[0], &level[1], source == 11);
        return true;
    default:
        return false;
    }
}

void Meter::listener_callback(int, ncl::Cnode*)
{
    if (!isOnScreen())
    {
        darken();
        // The listener is removed only once sleep() has accepted the meter; otherwise nothing
        // would be there to wake it, so it stays on the trigger.
        if (listener.registered && OffScreenMeters::instance().sleep(*this, listener.node)) listener.remove();
        return;
    }
    // The index is -1 until a page sets it. readLevels compares it with upper bounds only and
    // relies on negative values ending here.
    if (index < 0)
    {
        darken();
        return;
    }
    if (source == 4 || source == 5)
    {
        // A strip without a gate has no unit to read.
        if (AE == nullptr || index >= CaudioEngine::numStrips || AE->strips[index] == nullptr) return;
        // Source 4 maps to dynamics unit 0 and source 5 to unit 1.
        if (ae::Cdynamics* unit = AE->strips[index]->dynamics[source - 4])
            showGain(unit->on->nonZero, unit->getGain());
        return;
    }
    if (source == 7)
    {
        if (AE == nullptr || index >= CaudioEngine::numStrips || AE->strips[index] == nullptr) return;
        if (ae::Cinsert* insert = AE->strips[index]->automixInsert())
            showAutomix(static_cast<uint32_t>(insert->getAutomixGain()));
        return;
    }
    int level[2] = {};
    bool clipOn = false;
    // When nothing could be read, the LEDs keep their last state.
    if (!readLevels(source, index, side, level, clipOn)) return;
    if (type <= 10) set_ledlvl(level[side ? 1 : 0], clipOn);
}

juce::Rectangle<int> Meter::ledRect(int j) const
{
    // Horizontal ladders run from right to left: with 11 LEDs at a pitch of 3, LED 0 lies at x =
    // 30 and LED 10 at x = 0.
    if (horizontal && type <= 10) return {(ledCount - 1 - j) * ledPitch, 0, ledLength, ledThickness};
    return {0, j * ledPitch, ledThickness, ledLength};
}

// A slot is a drawing position, not an LED index: types 16 and 17 spend one slot on the marker, so
// their slots run one past the LEDs.
juce::Rectangle<int> Meter::slotRect(int slot) const
{
    return {0, slot * ledPitch, ledThickness, ledLength};
}

void Meter::set_ledlvl(int level, bool clipOn)
{
    if (type > 10) return;
    // Thresholds fall with the index, so the first one reached and all below it are lit. At -1536
    // (-6 dB) type 0 passes over LED 5 (-1305) and stops at LED 6 (-1561). If none is reached,
    // `first` stays ledCount and no LED is lit.
    int first = ledCount;
    for (int j = 0; j < ledCount; ++j)
    {
        if (thresholds[j] <= level)
        {
            first = j;
            break;
        }
    }
    if (first != lit)
    {
        // LEDs between the old and the new first lit LED change state; "nothing read" is all dark.
        const int old = std::min(lit, ledCount);
        lit = first;
        // The changed LEDs are lo to hi - 1: going from 10 to 7 repaints LEDs 7, 8 and 9. Clamping
        // the old value keeps nothingRead from producing a rectangle far outside the meter.
        const int lo = std::min(old, first);
        const int hi = std::max(old, first);
        if (hi > lo) screenArea.repaint(*this, ledRect(lo).getUnion(ledRect(hi - 1)));
    }
    if (clipOn != clip)
    {
        clip = clipOn;
        screenArea.repaint(*this, ledRect(0));
    }
}

void Meter::setLit(int n)
{
    if (n == lit) return;
    lit = n;
    screenArea.repaint(*this, getLocalBounds());
}

void Meter::showGain(bool on, float g)
{
    if (!on)
    {
        // On type 17 the resting value is 1, because 0 lights the LED above the marker.
        setLit(type == 17 ? 1 : 0);
        return;
    }
    const float n = static_cast<float>(ledCount);
    if (type == 13)
        setLit(static_cast<int>(std::floor(n * g * 3.0f + 0.5f)));
    else if (type == 17)
        setLit(g < -0.025f ? static_cast<int>(std::floor((n - 1.0f) * -g + 1.75f)) : (g <= 0.025f ? 1 : 0));
    else
        setLit(static_cast<int>(std::floor(n * g + 0.5f)));
}

// Unsigned wrap-around turns the raw word of a negative gain into a positive amount, and the 128
// rounds to the nearest dB: -768 gives 896 >> 8 = 3, and 0 gives 0.
void Meter::showAutomix(uint32_t value)
{
    // -256 x D (D dB of attenuation) lights D LEDs.
    setLit(static_cast<int>((128u - value) >> 8));
}

void Meter::paint(juce::Graphics& g)
{
    // Sets the colour rather than passing it to fillAll, which saves and restores the whole drawing
    // state (a copy of the clip) on each of the many small paints of a meter packet.
    g.setColour(juce::Colour(backColour));
    g.fillAll();
    if (type <= 10)
        paintLeds(g);
    else if (isBarType(type))
        paintBars(g);
}

void Meter::paintLeds(juce::Graphics& g)
{
    // A level update repaints a band of a few LEDs: the others are left alone. The colour is set
    // only where it changes.
    const juce::Rectangle<int> dirty = g.getClipBounds();
    // paint() has just set this colour, so an LED that shares it needs no setColour. Calling this
    // method without that fill first would break the assumption.
    uint32_t colour = backColour;
    for (int j = 0; j < ledCount; ++j)
    {
        if (!dirty.intersects(ledRect(j))) continue;
        uint32_t c;
        if (j < lit)
            c = (j == 0 && clip) ? col_fixcol[12] : col_greyscale[0];
        else if (j == 0)
            c = col_fixcol[12];
        else
            c = j <= yellowLimit ? col_fixcol[15] : col_fixcol[13];
        if (c != colour)
        {
            g.setColour(juce::Colour(c));
            colour = c;
        }
        g.fillRect(ledRect(j));
    }
}

void Meter::paintBars(juce::Graphics& g)
{
    const juce::Colour on(onColour);
    const juce::Colour off(offColour);
    const int n = ledCount;
    auto slot = [&](int s, bool isOn)
    {
        g.setColour(isOn ? on : off);
        g.fillRect(slotRect(s));
    };
    auto marker = [&](int s)
    {
        g.setColour(juce::Colour(col_greyscale[5]));
        g.fillRect(slotRect(s));
    };
    // Before anything was read every LED is dark.
    const bool none = lit == nothingRead;
    // A count of 0 is not dark on type 17, so the cases below test `none` as well.
    const int l = none ? 0 : lit;
    switch (type)
    {
    case 16:
        // Slots 0 to 4 lie above the marker in slot 5, and 6 to 10 below it. Both directions grow
        // away from the marker: 3 lights slots 2 to 4, and -3 lights slots 6 to 8.
        marker(n);
        for (int j = 0; j < n; ++j) slot(j, !none && l >= 0 && j >= n - l);
        for (int j = n; j < 2 * n; ++j) slot(j + 1, !none && l < 0 && j < n - l);
        break;
    case 17:
        marker(1);
        slot(0, !none && l == 0);
        for (int j = 1; j < n; ++j) slot(j + 1, !none && l != 0 && j < l);
        break;
    case 15:
        // Counts from the bottom: with 20 LEDs and a count of 3, slots 17 to 19 light.
        for (int j = 0; j < n; ++j) slot(j, !none && j >= n - l);
        break;
    default:
        for (int j = 0; j < n; ++j) slot(j, j < l);
        break;
    }
}

} // namespace gui_modules
