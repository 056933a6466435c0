/*
 * Builds the send parameters of a strip and, while offline, turns each send into a level and pan
 * for the bus DSP. Cchmain only creates its parameters, while Cchsend also reacts to changes. Its
 * update finds the engine from the top of the tree, adds the talkback's effect through talkShare
 * and makes at most one DSP call, chosen by strip kind. Its update_direct keeps a linked pan in
 * step with the strip. Both rely on the send sitting two levels below its Cchannel, because
 * parent->parent is cast to that type.
 */
#include "model/audio/ae_chsend.h"

#include "core/online_state.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_types.h"
#include "model/audio/dsp_bus.h"

#include <algorithm>

namespace ae
{

namespace
{
constexpr int modeGroup = 2;

struct Ctalkshare
{
    // The talkback's level on the send, and the dim of the send's own signal.
    float level = offDb;
    float dim = 0.0f;
};

// Merges both talkback channels by taking the larger level and the larger dim, not their sum. For
// example, if A is not individual with a dim of 10, and B is individual with a dim of 20 on a send
// at +5, the result is level 5 and dim 20.
Ctalkshare talkShare(const Ctalkback& talk, const Cchsend& send)
{
    Ctalkshare t;
    if (talk.assign->getPos() == 0) return t;
    const int j = send.sendIndex;
    // A send that is switched off counts as offDb, so individual talkback is silent there.
    const float own = send.on->nonZero ? send.lvl->value.load() : offDb;
    const Ctalkbackch& a = *talk.ch[0];
    if (a.on->nonZero && a.dest[j]->nonZero)
    {
        t.level = !a.indiv->nonZero ? 0.0f : own > offDb ? own : offDb;
        t.dim = std::max(a.busdim->value.load(), 0.0f);
    }
    const Ctalkbackch& b = *talk.ch[1];
    if (b.on->nonZero && b.dest[j]->nonZero)
    {
        if (!b.indiv->nonZero)
            t.level = std::max(t.level, 0.0f);
        else if (send.on->nonZero)
            t.level = std::max(t.level, own);
        t.dim = std::max(t.dim, b.busdim->value.load());
    }
    return t;
}
} // namespace

const char* const Cchmain::lvlnames[4] = {"MAIN 1", "MAIN 2", "MAIN 3", "MAIN 4"};

const char* const Cchsend::sendnames[Cchsend::count] = {
    "1",  "2",  "3",  "4",  "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12",
    "13", "14", "15", "16", "MX1", "MX2", "MX3", "MX4", "MX5", "MX6", "MX7", "MX8"};
// Two runs of three labels for the same three positions; position 2 is the one modeGroup tests.
const char* const Cchsend::modestrings[6] = {"PRE", "POST", "GRP", "TAP", "POST", "GROUP"};

Cchmain::Cchmain(ncl::Cnode* mainNode, int bus, int main, Ectype k)
    : Cnode(mainNode, main + 1, nullptr, 0), busIndex(bus), mainIndex(main), kind(k)
{
    on = boolPar(this, "on", "ON", 0);
    lvl = levelPar(this, "lvl", lvlnames[main], 0);
    pre = boolPar(this, "pre", "PRE", 0);
}

Cchsend::Cchsend(ncl::Cnode* sendNode, int index, int send, Ectype k)
    : Cnode(sendNode, sendnames[send], nullptr, 0), kindIndex(index), sendIndex(send), kind(k)
{
    on = boolPar(this, "on", "ON", 0x1);
    lvl = levelPar(this, "lvl", "SEND LVL", 0x1);
    // Only these kinds get pon, mode, plink and pan, and their pre stays null. On the other kinds
    // it is the reverse, so code must check the kind or the pointer first.
    if (kind == CH || kind == AUX)
    {
        pon = boolPar(this, "pon", "PRE ON", 0x1);
        mode = enumPar(this, "mode", "SEND MODE", 0x2, 3, modestrings, true);
        plink = intPar(this, "plink", "PAN LINK", 0x2, 0, 2);
        pan = linPar(this, "pan", "PAN", 0x1, -100.0f, 100.0f, -1.0f, "%+.f", 0.0f);
        return;
    }
    pre = boolPar(this, "pre", "PRE", 0x1);
    // A bus does not send to itself.
    if (kind == BUS && send == index)
        for (ncl::Cpar* p :
             {static_cast<ncl::Cpar*>(on), static_cast<ncl::Cpar*>(lvl), static_cast<ncl::Cpar*>(pre)})
            p->readonly(true);
}

void Cchsend::update(unsigned)
{
    if (ncl::isOnline()) return;
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr || engine->cfg == nullptr) return;
    dsp::Cdsp_bus& bus = *engine->dspBus;
    const auto* strip = static_cast<const Cchannel*>(parent->parent);
    const float level = on->nonZero && strip->emute->getPos() == 0 ? lvl->value.load() : offDb;
    switch (kind)
    {
    case BUS:
        if (sendIndex < 16)
            bus.bus2bus(kindIndex, sendIndex, level, pre->nonZero);
        else
            bus.bus2mtx(kindIndex, sendIndex - 16, level, pre->nonZero);
        return;
    // A main feeds matrices only; its sends 0 to 15 reach no DSP call.
    case MAIN:
        if (sendIndex >= 16) bus.main2mtx(kindIndex, sendIndex - 16, level, pre->nonZero);
        return;
    case CH:
    case AUX:
        break;
    default:
        return;
    }
    const Ctalkback& talk = *engine->cfg->talk;
    const Ctalkshare t = talkShare(talk, *this);
    // The strip that carries the talkback microphone sends only the talkback.
    const int carrier = kind == CH ? 1 : 2;
    // The carrier is the last strip of its kind: input channel index 39 or aux index 7.
    if (talk.assign->getPos() == carrier && kindIndex == (kind == CH ? 39 : 7))
    {
        if (kind == CH)
            bus.ch2send(kindIndex, sendIndex, false, t.level, 0.0f);
        else
            bus.aux2send(kindIndex, sendIndex, false, t.level, 0.0f);
        return;
    }
    // Sends 0 to 15 map to the buses and 16 to 23 to the matrices, so send 18 is the strip at
    // firstMatrix + 2.
    const Cchannel* dest =
        engine->strips[sendIndex < 16 ? firstBus + sendIndex : firstMatrix + sendIndex - 16];
    // A mono destination forces the pan to centre; otherwise -50 becomes -0.5.
    const float p = dest->busmono != nullptr && dest->busmono->nonZero ? 0.0f : pan->value.load() / 100.0f;
    const int m = mode->getPos();
    float l = !on->nonZero ? offDb : m == modeGroup ? 0.0f : lvl->value.load();
    // The strip's mute silences a send in mode 0 unless pon is on. In the other modes the level is
    // passed on regardless of the mute.
    if (m == 0 && strip->emute->getPos() != 0 && !pon->nonZero) l = offDb;
    l -= t.dim;
    if (kind == CH)
        bus.ch2send(kindIndex, sendIndex, m == 0, l, p);
    else
        bus.aux2send(kindIndex, sendIndex, m == 0, l, p);
}

void Cchsend::update_direct(unsigned bits)
{
    // Position 1 copies the strip's pan and position 2 mirrors it, so a strip at +30 sets -30. The
    // base class call below runs in either case, online too.
    if ((bits & 0x2) && plink != nullptr && !ncl::isOnline())
        if (const int link = plink->getPos(); link != 0)
        {
            const auto* strip = static_cast<const Cchannel*>(parent->parent);
            pan->set(link == 1 ? strip->pan->value.load() : -strip->pan->value.load(), true, 0);
        }
    Cnode::update_direct(bits);
}

} // namespace ae
