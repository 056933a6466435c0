/*
 * Builds the settings of one monitor output and works out the levels the mixing DSP gets from
 * them. The update bits divide the work: 0x04 refreshes the group memberships, 0x02 or 0x04
 * recomputes the level, and 0x08 passes on the direct input. applyLevel() relies on the
 * memberships that updateMemberships() stored on the groups. Meter values take a path of their
 * own, stored by setMonitorLevels() and read by getMonitorLevels().
 */
#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"
#include "model/audio/dsp_bus.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <algorithm>

namespace ae
{

const char* const Cmoncfg::srcstrings[37] = {
    "OFF",   "MAIN.1", "MAIN.2", "MAIN.3", "MAIN.4", "MTX.1",  "MTX.2",  "MTX.3",  "MTX.4",  "MTX.5",
    "MTX.6", "MTX.7",  "MTX.8",  "BUS.1",  "BUS.2",  "BUS.3",  "BUS.4",  "BUS.5",  "BUS.6",  "BUS.7",
    "BUS.8", "BUS.9",  "BUS.10", "BUS.11", "BUS.12", "BUS.13", "BUS.14", "BUS.15", "BUS.16", "AUX.1",
    "AUX.2", "AUX.3",  "AUX.4",  "AUX.5",  "AUX.6",  "AUX.7",  "AUX.8"};
// OFF, then the 76 strips in the order stripAt() counts them, so position p names strip p - 1. The
// position goes to the DSP layer as it is, so the order must not change.
const char* const Cmoncfg::directstrings[77] = {
    "OFF",    "CH.1",   "CH.2",   "CH.3",   "CH.4",   "CH.5",   "CH.6",   "CH.7",   "CH.8",   "CH.9",
    "CH.10",  "CH.11",  "CH.12",  "CH.13",  "CH.14",  "CH.15",  "CH.16",  "CH.17",  "CH.18",  "CH.19",
    "CH.20",  "CH.21",  "CH.22",  "CH.23",  "CH.24",  "CH.25",  "CH.26",  "CH.27",  "CH.28",  "CH.29",
    "CH.30",  "CH.31",  "CH.32",  "CH.33",  "CH.34",  "CH.35",  "CH.36",  "CH.37",  "CH.38",  "CH.39",
    "CH.40",  "AUX.1",  "AUX.2",  "AUX.3",  "AUX.4",  "AUX.5",  "AUX.6",  "AUX.7",  "AUX.8",  "BUS.1",
    "BUS.2",  "BUS.3",  "BUS.4",  "BUS.5",  "BUS.6",  "BUS.7",  "BUS.8",  "BUS.9",  "BUS.10", "BUS.11",
    "BUS.12", "BUS.13", "BUS.14", "BUS.15", "BUS.16", "MAIN.1", "MAIN.2", "MAIN.3", "MAIN.4", "MTX.1",
    "MTX.2",  "MTX.3",  "MTX.4",  "MTX.5",  "MTX.6",  "MTX.7",  "MTX.8"};

namespace
{
// Indexed by the monitor's number, which therefore has to be 0 or 1.
const char* const levelNames[2] = {"PHONES", "SPEAKERS"};
} // namespace

Cmoncfg::Cmoncfg(ncl::Cnode* monNode, int index) : Cnode(monNode, index + 1, nullptr, 0), monitorIndex(index)
{
    lvlmeter = levelPar(this, "$lvl", "LEVEL", 0x02);
    lvl = levelPar(this, "lvl", levelNames[index], 0x02);
    inv = boolPar(this, "inv", "PHASE INV", 0x02);
    pan = linPar(this, "pan", "PAN", 0x02, -100.0f, 100.0f, -1.0f, "%+.f", 0.0f);
    wid = linPar(this, "wid", "WIDTH", ncl::U_PCT | 0x02, -150.0f, 150.0f, 5.0f, "%.f", 100.0f);
    eq = own(new Cequalizer(this, EQU_MONITOR, index));
    lim = linPar(this, "lim", "LIMITER", ncl::U_DB | 0x02, -40.0f, 0.0f, 1.0f, "%.f", 0.0f);
    dly = own(new Cmondly(this, index));
    // The range runs from 40 down to 0, and applyLevel() subtracts the value, so a larger number
    // is quieter.
    dim = linPar(this, "dim", "DIM", ncl::U_DB | 0x02, 40.0f, 0.0f, 1.0f, "%.f", 20.0f);
    pfldim = linPar(this, "pfldim", "PFL DIM", ncl::U_DB | 0x02, 40.0f, 0.0f, 1.0f, "%.f", 20.0f);
    eqbdtrim = linPar(this, "eqbdtrim", "BAND SOLO", ncl::U_DB | 0x02, 0.0f, 24.0f, 1.0f, "%.f", 0.0f);
    srclvl = levelPar(this, "srclvl", "SRC LEVEL", 0x02);
    srcmix = levelPar(this, "srcmix", "SRC MIX", 0x02);
    src = enumPar(this, "src", "SOURCE", 0x02, 37, srcstrings, false);
    dirin = enumPar(this, "dirin", "DIRECT INPUT", 0x08, 77, directstrings, false);
    lvlact = levelPar(this, "$lvlact", nullptr, 0);
    tags = own(new CparTag(this, 0x04));
}

void Cmoncfg::update(unsigned bits)
{
    // Must run before applyLevel(), which reads the memberships in the same pass.
    if (bits & 0x04) updateMemberships();
    if (!ncl::isOnline() && (bits & 0x06)) applyLevel();
    if (bits & 0x08)
        if (CaudioEngine* engine = engineOf(treeTop(this)))
            engine->dspBus->monitorDirect(monitorIndex, dirin->getPos());
}

void Cmoncfg::updateMemberships()
{
    ncl::Cnode* top = treeTop(this);
    // A monitor with an empty tag text belongs to no group, whatever findhash() would answer.
    const bool listed = !tags->textCopy().empty();
    for (int i = 0; i < Cgroup::groupCount; ++i)
        if (Cgroup* g = groupAt(top, i))
            g->monitorMember[monitorIndex].store(listed && tags->findhash(g->tagHash) ? 1 : 0,
                                                 std::memory_order_relaxed);
}

void Cmoncfg::applyLevel()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr || engine->cfg == nullptr) return;
    const Csolocfg& solo = *engine->cfg->solo;
    const bool soloActive = engine->stat->solo->nonZero;

    float L = solo.mute->nonZero ? offDb : lvl->value.load();
    // A width of 100 % becomes 1.0 and mono forces 0; flip then only changes the sign, so it has
    // no effect in mono.
    float W = solo.mono->nonZero ? 0.0f : wid->value.load() / 100.0f;
    if (solo.flip->nonZero) W = -W;
    float talkDim = 0.0f;
    // Open talkbacks do not add up, the largest dim wins: with 10 and 20 dB the monitor drops by
    // 20 dB.
    for (const Ctalkbackch* t : engine->cfg->talk->ch)
        if (t->on->nonZero) talkDim = std::max(talkDim, t->mondim->value.load());
    if (solo.dim->nonZero) L -= dim->value.load();
    L -= talkDim;

    // S is the level of the solo signal, off without a solo. With a solo, a PFL dim of 20 and a
    // band solo trim of 6, it is 0 - 20 + 6 = -14 dB.
    float S = soloActive ? 0.0f : offDb;
    if (solo.pflActive) S -= pfldim->value.load();
    if (solo.keySoloActive) S += eqbdtrim->value.load();

    // Outside LIVE the monitor not chosen for solo stays silent even without a solo.
    const int bus = solo.mon->getPos();
    // Position 2 selects both monitors, 0 or 1 the one with that index.
    const bool chosen = bus == 2 || bus == monitorIndex;
    if (!chosen && (soloActive || solo.mode->getPos() != Csolocfg::LIVE)) L = offDb;
    const float Ls = soloActive ? srcmix->value.load() : srclvl->value.load();

    // Not clamped: a DCA after a muted one still adds its level.
    for (Cgroup* g : engine->groups)
    {
        if (g->monitorMember[monitorIndex].load(std::memory_order_relaxed) == 0) continue;
        if (g->mute->nonZero)
            L = offDb;
        else if (g->fdr != nullptr)
            L += g->fdr->value.load();
    }
    // Holds the same L the DSP is given, with mute, dims and groups already counted in.
    lvlact->set(L, true, 0);
    engine->dspBus->monitorSource(monitorIndex, src->getPos());
    // Pan is scaled from -100..100 to -1..1.
    engine->dspBus->monitor_config(monitorIndex, L, S, Ls, pan->value.load() / 100.0f, W, inv->nonZero,
                                   lim->value.load());
}

void Cmoncfg::getMonitorLevels(int* left, int* right)
{
    // Either pointer may be null if the caller wants one side only.
    if (left != nullptr) *left = levels[0];
    if (right != nullptr) *right = levels[1];
    // The values were read before this request, so its answer can show only in a later call.
    ruv::requestMeter(meterTypeMonitor, 0, false);
}

void Cmoncfg::setMonitorLevels(int left, int right)
{
    // Without a connected console both sides fall back to offLevel, so that no old reading stays
    // on the meter.
    const bool online = CE != nullptr && CE->isOnline();
    levels[0] = online ? left : offLevel;
    levels[1] = online ? right : offLevel;
}

} // namespace ae
