// EQ mode: the eight V-pots work the selected strip's EQ, with colours and labels by its model.
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_eqbands.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/dspmath_xover.h"

namespace
{

// Strips up to and including position 75 have an EQ bank here; a higher selection makes
// selectedStrip return null.
constexpr int eqLastStrip = 75;
constexpr int eqLastInput = 39;
constexpr uint32_t eqDark = 0xFF000000;
constexpr uint32_t eqWhite = 0xFFFFFFFF;
constexpr uint32_t eqOn = 0xFFE7E600;
constexpr uint32_t switchOn = 0xFF4A90E2;

// The V-pots 2..8 of the emulated models: the slots they work (-1 none) and the colours of strips
// 1..7, by model code 1..6.
struct ModelBank
{
    // Entry 0 belongs to strip 1, since strip 0 holds the mix for every model.
    int slots[7];
    uint32_t colours[7];
};

// Indexed by model code minus 1. For code 1, strip 4 takes slots[3], which is slot 9, while strip
// 7 finds -1 and stays dark and empty.
const ModelBank modelBanks[6] = {
    {{1, 5, 2, 9, 6, 11, -1},
     {0xFFC0C0C0, 0xFF2020FF, 0xFF2020FF, 0xFF309D30, 0xFF309D30, 0xFF905CB4, eqDark}},
    {{0, 1, 5, 8, 11, 10, -1},
     {0xFF606060, 0xFF606060, 0xFF00FFFF, 0xFF00B0FF, 0xFF009D00, 0xFF009D00, eqDark}},
    {{1, 2, 3, 4, 6, 7, 0},
     {0xFFC0C0C0, 0xFF00FFFF, 0xFFC0C0C0, 0xFF00FFFF, 0xFFC0C0C0, 0xFF00FFFF, 0xFFF25056}},
    {{2, 1, 6, 5, 11, 13, 14},
     {0xFFE0E0E0, 0xFFFFFF60, 0xFFE0E0E0, 0xFFFFFF60, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFFFFF60}},
    {{10, 12, 14, 2, 1, 5, 7},
     {0xFF606060, 0xFF606060, 0xFF606060, 0xFF606060, 0xFF606060, 0xFF606060, 0xFF606060}},
    {{0, 1, 2, 3, 4, 5, 6},
     {0xFF606060, 0xFF20B0FF, 0xFF208D20, 0xFFF25056, 0xFFF86030, 0xFFFFFF80, 0xFF20B0FF}},
};
constexpr int eightBandModel = 7;

const char* const bandLabels[10] = {"L", "1", "2", "3", "4", "5", "6", "7", "8", "H"};
// Indexed by band type code. Codes 0 and 1 have a gain and only 0 a quality; from 3 up they are
// crossover slopes, which the code passes to Cxover48::getBands as the code minus 2.
const char* const bandTypeLabels[13] = {"PEQ",  "SHV",  "CUT",  "BW6",  "BW12", "BS12", "LR12",
                                        "BW18", "BW24", "BS24", "LR24", "BW48", "LR48"};

ncl::Cpar* slotOf(const ae::Cequalizer& eq, int slot)
{
    return slot >= 0 && slot < eq.slotCount ? eq.slots[slot] : nullptr;
}

// The band type code a band's gain slot carries.
int bandType(const ae::Cequalizer& eq, int band)
{
    // Limits usage to the five rows of the band tables before it indexes them.
    const int usage = juce::jlimit(0, 4, eq.usage);
    const ncl::Cpar* gain =
        band >= 0 && band < ae::bandCount[usage] ? slotOf(eq, ae::gainOffs[usage][band]) : nullptr;
    // The type sits in bits 8 to 11 of the flags: 0x500 gives 5, which is labelled BS12. A missing
    // slot reads as 0, the same as a PEQ band.
    return gain != nullptr ? static_cast<int>((gain->flags.load() >> 8) & 0xF) : 0;
}

ae::Cchannel* selectedStrip()
{
    const int idx = tvx::pos(CE->selidx);
    return idx >= 0 && idx <= eqLastStrip ? CaudioEngine::stripAt(idx) : nullptr;
}

ae::Cequalizer* selectedEq()
{
    ae::Cchannel* ch = selectedStrip();
    return ch != nullptr ? ch->eq : nullptr;
}

constexpr int gainStrip = 4;
constexpr int toolStrip = 3;
constexpr int selectorStrip = 7;
constexpr int tiltSlot = 26;
constexpr int holdTicks = 24;
constexpr uint32_t gainColour = 0xFFFAC536;
constexpr uint32_t gainHeldColour = 0xFFF25056;

} // namespace

// Rebuilds the whole EQ bank for the selected strip: it first collects a V-pot parameter, a push
// source and a colour per strip, then assigns and sends them in one loop. Anything left null in
// the first part comes out as a dark, blank strip, so a strip without an EQ clears the surface.
void Tavix::bindEqBank()
{
    for (auto& l : customListeners) l->reassign(nullptr);
    ae::Cchannel* ch = selectedStrip();
    ae::Cequalizer* eq = ch != nullptr ? ch->eq : nullptr;
    // Done before the early returns below, so the listener already follows the selected EQ's model
    // when the band selection has to be moved first.
    eqModelListener.reassign(eq != nullptr ? eq->mdl : nullptr);

    ncl::Cpar* vpots[stripCount] = {};
    ncl::Cpar* sources[stripCount] = {};
    uint32_t colours[stripCount] = {eqDark, eqDark, eqDark, eqDark, eqDark, eqDark, eqDark, eqDark};
    juce::String bandLine[2];
    if (eq != nullptr)
    {
        const int code = eq->getModelCode(-1);
        vpots[0] = eq->mix;
        sources[0] = eq->on;
        colours[0] = tvx::on(eq->on) ? eqOn : eqWhite;
        if (code == 0)
        {
            const int usage = juce::jlimit(0, 4, eq->usage);
            const int n = ae::bandCount[usage];
            const int b = tvx::pos(CE->bandidx);
            const bool busType = usage == ae::EQU_BUS;
            // A selection the EQ does not offer is moved; the change rebuilds the bank.
            if (b >= n)
            {
                // The last band is the nearest valid one: with 4 bands, a selection of 6 moves to
                // 3. The return leaves the strips as they were, because the rest would index this
                // EQ's tables with a band it lacks.
                CE->bandidx->setPos(n - 1, false, 0);
                return;
            }
            // Slot 3 is what a push on strip 7 clicks for the first band. Above 10 it makes bands
            // 1 and 2 unavailable on a bus EQ, so the selection falls back to band 0.
            if (busType && tvx::floatValue(slotOf(*eq, 3)) > 10.0f && (b == 1 || b == 2))
            {
                CE->bandidx->setPos(0, false, 0);
                return;
            }
            if (busType && tvx::floatValue(slotOf(*eq, 25)) > 5.0f)
            {
                // The same rule at the upper end, with the extent taken from band 7's type. If
                // getBands gives 3, bands 5 and 6 are covered and move to the last band, while
                // band 4 stays selectable.
                const int covered = Cxover48::getBands(bandType(*eq, 7) - 2);
                if (7 - covered < b && b < 7)
                {
                    CE->bandidx->setPos(n - 1, false, 0);
                    return;
                }
            }
            ae::Cchfilter* flt = ch->flt;
            if (flt != nullptr)
            {
                vpots[1] = flt->lcf;
                vpots[2] = flt->hcf;
                sources[1] = flt->lc;
                sources[2] = flt->hc;
                sources[3] = flt->tf;
                // Strip 3 works the filter's first slot only while the filter's own model is at
                // position 0; otherwise it has just the push source.
                if (tvx::pos(flt->mdl) == 0) vpots[3] = flt->slot[0];
            }
            // Must follow the filter block: on a bus EQ slot 26 takes strip 3 even if the filter
            // has just claimed it.
            if (busType) vpots[3] = slotOf(*eq, 26);
            const int band = juce::jlimit(0, 7, b);
            const int t = bandType(*eq, band);
            // Only types 0 and 1 keep a gain V-pot and only type 0 a quality one, so a CUT band
            // leaves strips 4 and 5 dark and works just its frequency.
            if (t < 2) vpots[4] = slotOf(*eq, ae::gainOffs[usage][band]);
            if (t == 0) vpots[5] = slotOf(*eq, ae::qualOffs[usage][band]);
            vpots[6] = slotOf(*eq, ae::freqOffs[usage][band]);
            vpots[7] = CE->bandidx;
            // Only the outer bands get a push source on strip 7. For the bands between, it stays
            // null and a release clicks nothing.
            if (b == 0)
                sources[7] = slotOf(*eq, 3);
            else if (b == n - 1)
                sources[7] = slotOf(*eq, busType || usage == ae::EQU_MONITOR ? 25 : 19);
            for (int s = 1; s <= 3; s++) colours[s] = tvx::on(sources[s]) ? switchOn : eqWhite;
            colours[gainStrip] = bandGainColour(vpots[gainStrip]);
            colours[5] = 0xFF1EE760;
            colours[6] = colours[7] = switchOn;
            // The last band reads H whatever its index, so band 3 of a four-band EQ shows H and
            // not 3.
            bandLine[0] = b == n - 1 ? "H" : bandLabels[juce::jlimit(0, 9, b)];
            bandLine[1] = bandTypeLabels[juce::jlimit(0, 12, t)];
        }
        else if (code >= 1 && code <= 6)
        {
            const ModelBank& bank = modelBanks[code - 1];
            for (int s = 1; s < stripCount; s++)
            {
                vpots[s] = slotOf(*eq, bank.slots[s - 1]);
                colours[s] = bank.colours[s - 1];
            }
        }
        else if (code == eightBandModel)
        {
            for (int s = 1; s <= 6; s++)
            {
                // Page offset 0 shows slots 1 to 6 and offset 4 shows slots 5 to 10, so slots 5
                // and 6 appear on both pages.
                vpots[s] = slotOf(*eq, s + eqPage);
                colours[s] = 0xFF00A5FF;
            }
            vpots[7] = slotOf(*eq, 0);
            colours[7] = 0xFF808080;
        }
    }

    // Another model defines the slots anew: a gain saved from the console's own EQ means nothing there.
    if (eq != nullptr && eq->getModelCode(-1) != 0)
    {
        savedBandGain = 0.0f;
        savedBandGainOf = nullptr;
    }
    for (int s = 0; s < stripCount; s++)
    {
        if (clock->isTimerRunning(s)) clock->stopTimer(s);
        rows[s]->eqSource.reassign(sources[s]);
        // Overrides the colour chosen above, which was set without asking whether the strip has a
        // parameter.
        if (vpots[s] == nullptr) colours[s] = eqDark;
        strips[s].colour = colours[s];
        strips[s].valueDisplay = vpots[s] != nullptr;
        strips[s].width = false;
        rows[s]->vpot.reassign(vpots[s]);
        if (vpots[s] == nullptr)
        {
            sendLines(s, {}, {});
            sendRing(s, 0);
        }
        else if (vpots[s] == CE->bandidx)
        {
            // The band's name and type go out after set_encoder, so they are the last text sent to
            // this strip.
            set_encoder(s, vpots[s]);
            sendLines(s, bandLine[0], bandLine[1]);
        }
        else
            set_encoder(s, vpots[s]);
    }
    sendColours();
    update_7seg();
}

// Only strip 0 carries the channel's name after the parameter's. A parameter shown as "mix" on an
// input strip shown as "05" gives "mix C05"; the cut keeps seven characters.
juce::String Tavix::eqLabel(int s, ncl::Cpar* p) const
{
    juce::String label = juce::String::fromUTF8(p->shownName());
    if (s != 0) return label;
    const ae::Cchannel* ch = selectedStrip();
    label << (tvx::pos(CE->selidx) <= eqLastInput ? " C" : " ");
    if (ch != nullptr) label << juce::String::fromUTF8(ch->shownName());
    return label.substring(0, 7);
}

void Tavix::eqPush(int s)
{
    ae::Cequalizer* eq = selectedEq();
    if (eq == nullptr) return;
    const int code = eq->getModelCode(-1);
    if (code == 0)
    {
        if (s == toolStrip && eq->usage == ae::EQU_BUS)
            if (ncl::Cpar* tilt = slotOf(*eq, tiltSlot)) tilt->set(0.0f, false, 0);
        // These two strips act on release or hold, not on the push itself, so only the hold count
        // is set here.
        if (s == gainStrip || s == selectorStrip) strips[s].vpotHold = holdTicks;
    }
    else if (code == eightBandModel && s == selectorStrip)
    {
        // The offset that bindEqBank adds to the slot numbers: strip 1 moves between slot 1 and
        // slot 5.
        eqPage = eqPage == 0 ? 4 : 0;
        midi().encoder->notify();
    }
}

void Tavix::eqRelease(int s, bool shortPush)
{
    ae::Cequalizer* eq = selectedEq();
    // For models other than code 0 only strip 0 has a push source, the EQ's on switch.
    if (eq == nullptr || (eq->getModelCode(-1) != 0 && s != 0)) return;
    if (s == gainStrip && shortPush) toggleBandGain();
    // A hold reset the band: its type stays as the reset left it.
    if (s == selectorStrip && !shortPush) return;
    // For the gain strip the source is null in bindEqBank, so after toggleBandGain this click has
    // no effect.
    tvx::click(static_cast<ncl::Cpar*>(rows[s]->eqSource.get_par()));
}

void Tavix::eqHold(int s)
{
    ae::Cequalizer* eq = selectedEq();
    if (eq == nullptr || eq->getModelCode(-1) != 0) return;
    if (s == gainStrip)
        updateEncoderBank();
    else if (s == selectorStrip)
    {
        const int b = tvx::pos(CE->bandidx);
        // The selection can still lie beyond the bands of this EQ, for which there is nothing to
        // reset.
        if (b < ae::bandCount[juce::jlimit(0, 4, eq->usage)]) eq->init_band(b);
    }
}

// Returns false when the console's own EQ is not in use, leaving the turn unhandled; otherwise it
// moves the band selection and returns true.
bool Tavix::eqBandTurn(int delta)
{
    ae::Cequalizer* eq = selectedEq();
    if (eq == nullptr || eq->getModelCode(-1) != 0) return false;
    ncl::Cpar* band = CE->bandidx;
    const int b = tvx::pos(band);
    const int t = bandType(*eq, b);
    const int c = t - 2;
    // A crossover on an outer band takes the places of the bands next to it: the selection jumps
    // over them.
    if (b != 0 || t < 3)
    {
        // If getBands gives 2, a turn down from band 7 lands on 5, the first band that bindEqBank
        // does not treat as covered.
        if (b == 7 && delta < 0 && c > 0)
            band->step(-Cxover48::getBands(c));
        else
            band->step(delta < 1 ? -1 : 1);
    }
    else if (delta > 0)
    {
        // The two steps add up to getBands(c) - 1: a result of 4 asks for 2 steps and then 1, from
        // band 0 to band 3.
        band->step(Cxover48::getBands(c) - 2);
        band->step(1);
    }
    else
        band->step(-1);
    return true;
}

// Switches the band's gain between 0 and its saved value. A gain of 4.5 is saved and set to 0 by
// one push, and the next push restores 4.5.
void Tavix::toggleBandGain()
{
    auto* gain = static_cast<ncl::Cpar*>(rows[gainStrip]->vpot.get_par());
    if (gain == nullptr) return;
    if (bandGainColour(gain) == gainHeldColour)
    {
        gain->set(savedBandGain, false, 0);
        // Clearing the value ends the held state, even if the gain is later turned to 0 by hand.
        savedBandGain = 0.0f;
    }
    else
    {
        // The value has to be read before the gain is set to 0. If it is 0 already, nothing counts
        // as held and the colour stays normal.
        savedBandGain = tvx::floatValue(gain);
        savedBandGainOf = gain;
        gain->set(0.0f, false, 0);
    }
    setColour(gainStrip, bandGainColour(gain));
}

uint32_t Tavix::bandGainColour(const ncl::Cpar* gain) const
{
    // The held state is derived, not stored: turning the gain away from 0 ends it, and the next
    // push then saves the new value. Another band's gain does not match savedBandGainOf and shows
    // the normal colour.
    const bool held =
        gain != nullptr && gain == savedBandGainOf && savedBandGain != 0.0f && tvx::floatValue(gain) == 0.0f;
    return held ? gainHeldColour : gainColour;
}
