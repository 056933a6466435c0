/*
 * Holds a channel's low cut, high cut and tool filter, passes them to the channel's DSP block and
 * serves the resulting frequency response. A change of tool type first goes through update_direct,
 * which gives the two slots a new meaning; update then sends the settings to the DSP and marks the
 * response table as stale. The next reader refills the table from the DSP sections, so the curve
 * shows what the DSP block holds rather than the parameters.
 */
#include "model/audio/ae_chfilter.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_responsecache.h"
#include "model/audio/dsp_input.h"
#include "model/dynamics_eq/dspmath_response.h"

namespace ae
{

// The short texts come first, then the long ones for the same steps; the parameter is created with
// half the array's size.
const char* const Cchfilter::lcslopestrings[8] = {"6",        "12",        "18",        "24",
                                                  "6 dB/Oct", "12 dB/Oct", "18 dB/Oct", "24 dB/Oct"};
const char* const Cchfilter::hcslopestrings[4] = {"6", "12", "6 dB/Oct", "12 dB/Oct"};
const char* const Cchfilter::toolstrings[8] = {"TILT",    "MAX",   "AP1",   "AP2",
                                               "TILT EQ", "MAXER", "AP 90", "AP 180"};

namespace
{
// An enumeration resets to this step, not to its first text.
void setDefaultStep(ncl::Cpar* p, int step)
{
    p->setDefault(static_cast<float>(step));
}

// Slots are redefined at run time, and each definition must carry this flag again or their changes
// would no longer reach the toolkit branch of update.
constexpr unsigned toolCode = 0x2;

// Disabling is also what update_direct checks before it writes a starting value to the second
// slot.
void unusedSlot(ncl::Cpar* slot)
{
    slot->enable(false);
    slot->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
}

void frequencySlot(ncl::Cpar* slot)
{
    slot->defineLogFloat("f", "FREQ", ncl::U_HZ | toolCode, 100.0f, 10000.0f, 101, "%kf");
}
} // namespace

Cchfilter::Cchfilter(ncl::Cnode* strip, int chan) : Cnode(strip, "flt", nullptr, 0), channel(chan)
{
    lc = boolPar(this, "lc", "LOW CUT", 0x4);
    lcf = logPar(this, "lcf", "LC FREQ", ncl::U_HZ | 0x4, 20.0f, 2000.0f, 641, "%k.1f", 100.0f);
    lcs = enumPar(this, "lcs", "LC SLOPE", 0x4, 4, lcslopestrings, true);
    // Step 3 is the 24 dB slope; the high cut below starts at step 1, 12 dB.
    setDefaultStep(lcs, 3);
    hc = boolPar(this, "hc", "HIGH CUT", 0x8);
    hcf = logPar(this, "hcf", "HC FREQ", ncl::U_HZ | 0x8, 50.0f, 20000.0f, 833, "%k.1f", 10000.0f);
    hcs = enumPar(this, "hcs", "HC SLOPE", 0x8, 2, hcslopestrings, true);
    setDefaultStep(hcs, 1);
    tf = boolPar(this, "tf", "TOOL FILT", 0x2);
    mdl = enumPar(this, "mdl", "TOOL TYPE", 0x1, 4, toolstrings, true);
    for (int i = 0; i < 2; ++i)
    {
        slot[i] = own(new ncl::CparVar(this, i + 1));
        slot[i]->defineInt("n/a", nullptr, ncl::F_DISABLED, 0, 0);
    }
}

// Online and offline both redefine the slots, as their ranges depend on the type alone. The
// starting values follow only offline, and after the definitions, so that they land in the new
// range.
void Cchfilter::update_direct(unsigned bits)
{
    if ((bits & 0x1) == 0) return;
    // The starting values of each type; the console sends its own while online.
    float first = 0.0f;
    float second = 0.0f;
    switch (mdl->getPos())
    {
    case 0: // TILT
        slot[0]->defineLinFloat("tilt", "TILT", ncl::U_DB | toolCode, -6.0f, 6.0f, 0.25f, "%+.2f");
        unusedSlot(slot[1]);
        break;
    case 1: // MAX
        slot[0]->defineLinFloat("low", "LOW CONT", ncl::U_PCT | toolCode, 0.0f, 100.0f, 1.0f, "%.f");
        slot[1]->defineLinFloat("proc", "HIGH PROC", ncl::U_PCT | toolCode, 0.0f, 100.0f, 1.0f, "%.f");
        break;
    case 2: // AP1
        frequencySlot(slot[0]);
        unusedSlot(slot[1]);
        first = 1000.0f;
        break;
    default: // AP2
        frequencySlot(slot[0]);
        slot[1]->defineLinFloat("q", "Q", toolCode, 0.5f, 5.0f, 0.1f, "%.1f");
        first = 1000.0f;
        second = 2.5f;
        break;
    }
    if (ncl::isOnline()) return;
    slot[0]->set(first, false, 0);
    if (slot[1]->isEnabled()) slot[1]->set(second, false, 0);
}

void Cchfilter::update(unsigned bits)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine != nullptr && engine->dspInput != nullptr)
    {
        dsp::Cinputch* dsp = engine->dspInput->ch[channel].get();
        // Either cut's flag sends both cuts, because the DSP call takes them together.
        if (bits & 0xC)
            dsp->filter(lc->nonZero, lcf->value.load(), lcs->getPos(), hc->nonZero, hcf->value.load(),
                        hcs->getPos());
        // 0 means off, so the types move up by one: AP1, step 2, is sent as 3.
        if (bits & 0x3)
            dsp->toolkit(static_cast<dsp::Eintool>(tf->nonZero ? mdl->getPos() + 1 : 0),
                         slot[0]->value.load(), slot[1]->value.load());
    }
    // Set after the DSP calls; set earlier, a reader could refill from the old sections and clear
    // the mark.
    responseDirty = true;
}

float Cchfilter::getResponse(float f) const
{
    CaudioEngine* e = AE;
    if (e == nullptr || e->dspInput == nullptr) return 0.0f;
    return bq_ser_response(f, e->dspInput->ch[channel]->bq + dsp::Cinputch::SEC_LOWCUT, 4, BQ_LAYOUT);
}

// The lock is held for all 500 points so that the curve comes from one set of coefficients.
// Without a DSP the local lock stands in, as the guard needs some lock to hold.
void Cchfilter::updateResponseCache()
{
    CaudioEngine* e = AE;
    juce::SpinLock unused;
    const juce::SpinLock::ScopedLockType guard(
        e != nullptr && e->dspInput != nullptr ? e->dspInput->ch[channel]->sectionLock : unused);
    fillResponseCache(cache, cachePoints, [this](float f) { return getResponse(f); });
}

// The mark is cleared before the refill, so a change that arrives during it sets the mark again
// and the next read refills once more.
float Cchfilter::getResponseCached(float x)
{
    if (responseDirty.exchange(false)) updateResponseCache();
    return readResponseCache(cache, cachePoints, x);
}

} // namespace ae
