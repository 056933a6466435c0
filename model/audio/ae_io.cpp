/*
 * Holds the console's sources and outputs in one node table and computes which router input feeds
 * each router slot. A rebuild reads the providers of channels, effect units and outputs, fills the
 * router table and refreshes the sources' usage flags; the hand-over then sends the driver the
 * slots that differ from the last ones sent. Head-amp words follow the same compare-and-send
 * scheme. The file also applies the console model to counts and router inputs, keeps the meter
 * levels with their clip holds, and makes channels follow the alternative-input switch.
 */
#include "model/audio/ae_io.h"

#include "core/ncl_root.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_srcconsumer.h"
#include "model/audio/aedrv_dummy.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

namespace ae
{

const char* Cio::outpgrpstrings[2 * numOutputGroups] = {
    "LCL",        "AUX",       "A",        "B",         "C",        "LK",          "USB",     "CRD",
    "MOD",        "REC",       "AES",      "LOCAL OUT", "AUX OUT",  "AES50 A",     "AES50 B", "AES50 C",
    "LK CONNECT", "USB AUDIO", "EXP CARD", "MODULE",    "RECORDER", "AES/EBU OUT",
};

const int Cio::outpcmax[numOutputGroups] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2};
// Starts equal to the maximum counts; setAllAvailFlags rewrites the local and aux entries for the
// console model.
int Cio::outpcreal[numOutputGroups] = {8, 8, 48, 48, 48, 32, 48, 64, 64, 4, 2};
// Running sums of outpcmax. Output 5 of the USB group, index 6, is therefore number 192 + 5 = 197;
// a changed count must be carried through all later offsets.
const int Cio::outpoffs[numOutputGroups] = {0, 8, 16, 64, 112, 160, 192, 240, 304, 368, 372};

namespace
{
// Router input of source i of each group at start, by group.
int initialRouterInput(int group, int i)
{
    static const int base[Csource::numGroups] = {15, 496, 504, 16,  64,  112, 336, 224, 272, 160,
                                                 8,  424, 432, 430, 368, 400, 408, 464, 426};
    // Local sources follow the full model, as setAllRtrIdxs(true) sets them: index 3 gives 499,
    // and from index 8 on they get 0, that model's off input.
    if (group == Csource::groupLocal) return i < 8 ? 496 + i : 0;
    return base[group] + i;
}

// Router output slot of output i of each output group.
constexpr int outputSlotBase[Cio::numOutputGroups] = {480, 488, 0, 48, 96, 320, 208, 256, 144, 503, 507};

// In 1/256 dB, so the clip mark lights from about -0.2 dB upwards.
constexpr int clipLevel = -51;
constexpr int clipHoldPackets = 62;

// The hold counts calls, not time: a level at the clip mark sets it to 62, and each later call
// below the mark, or while offline, takes one off. An index outside the table is ignored.
void storeLevel(std::vector<int>& levels, std::vector<int>& holds, int at, int level)
{
    if (at < 0 || at >= static_cast<int>(levels.size())) return;
    const bool online = CcontrolEngine::isOnline();
    levels[at] = online ? level : -30720;
    if (online && level >= clipLevel)
        holds[at] = clipHoldPackets;
    else if (holds[at] > 0)
        holds[at]--;
}

// For an index outside the table the caller's variables are left as they were. Either pointer may
// be null.
void readLevel(const std::vector<int>& levels, const std::vector<int>& holds, int at, int* level, bool* clip)
{
    if (at < 0 || at >= static_cast<int>(levels.size())) return;
    if (level != nullptr) *level = levels[at];
    if (clip != nullptr) *clip = holds[at] > 0;
}

bool isAes50Group(int group)
{
    // These are source group numbers. Output groups lack the leading off group, so their index
    // must be raised by one before it is passed in.
    return group >= 3 && group <= 5;
}

Csource* makeSource(ncl::Cnode* groupNode, int group, int i)
{
    const int id = Csource::grpoffset[group] + i;
    const int rtr = initialRouterInput(group, i);
    switch (group)
    {
    case Csource::groupLocal:
        return new Csource(id, groupNode, group, i, rtr, 3);
    case 3:
    case 4:
    case 5:
    case Csource::groupLink:
        return new Csource(id, groupNode, group, i, rtr, 1);
    case 14:
    case 15:
    case 16:
        return new Csource(id, groupNode, group, i, rtr, "", 0, 0, 1);
    case 17:
        // Two neighbouring sources share one number: i = 0 and 1 give 1, i = 4 and 5 give 3.
        return new Csource(id, groupNode, group, i, rtr, "FX SEND", i / 2 + 1, 6, 10);
    case 18:
        return i < 2 ? new Csource(id, groupNode, group, i, rtr, "PHONES", 0, 602, 6)
                     : new Csource(id, groupNode, group, i, rtr, "SPEAKERS", 0, 503, 6);
    default:
        return new Csource(id, groupNode, group, i, rtr, group == Csource::groupOsc);
    }
}
} // namespace

Cio::Cio() : Cnode(nullptr, "io", "I/O", 0)
{
    // Both switches carry bit 1, which is updAltSwitch, so a change of either one makes the
    // channels follow again.
    altsw = boolPar(this, "altsw", "ALT INPUT", 1);
    autoaltovr = boolPar(this, "autoaltovr", "GLOBAL INPUT SELECT OVERRIDE", 1);
    offSource = own(new Csource());
    offSource->io = this;
    // Id 0 is the off source. It has no group node, and the loops over the groups start at 1.
    table[0] = offSource;

    in = own(new ncl::Cnode(this, "in", "INPUT", 0));
    int aes50 = 0;
    for (int group = 1; group < Csource::numGroups; group++)
    {
        auto* groupNode = own(new ncl::Cnode(in, Csource::grpnamestrings_path[group],
                                             Csource::grpnamestrings[Csource::numGroups + group], 0));
        for (int i = 0; i < Csource::grpcmax[group]; i++)
        {
            Csource* s = own(makeSource(groupNode, group, i));
            s->io = this;
            s->available = i < Csource::grpcreal[group];
            table[s->id] = s;
            // AES50 sources get a second entry behind the last id, numbered through across the
            // three groups; source() does not reach these.
            if (isAes50Group(group)) table[Csource::numIds + aes50++] = s;
        }
    }

    out = own(new ncl::Cnode(this, "out", "OUTPUT", 0));
    aes50 = 0;
    for (int group = 0; group < numOutputGroups; group++)
    {
        auto* groupNode =
            own(new ncl::Cnode(out, outpgrpstrings[group], outpgrpstrings[numOutputGroups + group], 0));
        for (int i = 0; i < outpcmax[group]; i++)
        {
            auto* o = own(new Ciooutnode(groupNode, group, i, outputSlotBase[group] + i));
            // Aux outputs are counted from the end: with a real count of 2, indices 6 and 7 are
            // available. The other groups count from the start.
            o->available = group == outputGroupAux ? i >= 8 - outpcreal[group] : i < outpcreal[group];
            table[tableOutputs + outpoffs[group] + i] = o;
            if (isAes50Group(group + 1)) table[tableOutputs + numOutputs + aes50++] = o;
        }
    }
}

Csource* Cio::source(int id) const
{
    return id >= 0 && id < Csource::numIds ? static_cast<Csource*>(table[id]) : nullptr;
}

Ciooutnode* Cio::output(int number) const
{
    return number >= 0 && number < numOutputs ? static_cast<Ciooutnode*>(table[tableOutputs + number])
                                              : nullptr;
}

int Cio::offIndex() const
{
    return fullModel ? 0 : 15;
}

void Cio::setAllAvailFlags(bool full)
{
    Csource::grpcreal[Csource::groupLocal] = full ? 8 : 24;
    Csource::grpcreal[Csource::groupAux] = full ? 8 : 0;
    outpcreal[0] = 8;
    outpcreal[outputGroupAux] = full ? 8 : 2;
    const int usb = usbStreams.load();
    for (int id = 1; id < Csource::numIds; id++)
    {
        Csource* s = source(id);
        // The stream count can only narrow the model's USB count: 32 streams against 48 real
        // sources leave indices 0..31 available.
        const int real = s->grp == Csource::groupUsb ? std::min(usb, Csource::grpcreal[s->grp])
                                                     : Csource::grpcreal[s->grp];
        s->available = s->grpIndex < real;
    }
    for (int n = 0; n < numOutputs; n++)
    {
        Ciooutnode* o = output(n);
        const int real =
            o->outGroup == outputGroupUsb ? std::min(usb, outpcreal[o->outGroup]) : outpcreal[o->outGroup];
        o->available =
            o->outGroup == outputGroupAux ? o->grpIndex >= outpcmax[o->outGroup] - real : o->grpIndex < real;
    }
}

void Cio::setUsbStreams(int n)
{
    // Stored first, because setAllAvailFlags reads it again when the console model changes.
    usbStreams = n;
    for (int i = 0; i < Csource::grpcmax[Csource::groupUsb]; i++)
        source(Csource::grpoffset[Csource::groupUsb] + i)->available = i < n;
    for (int i = 0; i < outpcmax[outputGroupUsb]; i++)
        output(outpoffs[outputGroupUsb] + i)->available = i < n;
}

void Cio::setAllRtrIdxs(bool full)
{
    // Must be set before offIndex is called on the next line, which chooses 0 or 15 by it.
    fullModel = full;
    offSource->setRouterInputs(offIndex(), offIndex(), offIndex());
    for (int id = 1; id <= 32; id++)
    {
        Csource* s = source(id);
        int rtr = 0;
        if (s->grp == Csource::groupLocal)
        {
            const int i = s->grpIndex;
            // On the smaller model, local indices 0..7 map to 496..503, 8..15 to 504..511 and
            // 16..23 to 0..7. Inputs 504..511 belong to the aux sources on the full model, so
            // there the local sources from 8 on go to 0.
            rtr = i < 8 ? 496 + i : full ? 0 : i < 16 ? 504 + i - 8 : i - 16;
        }
        else
            rtr = full ? 504 + s->grpIndex : 15;
        s->setRouterInputs(rtr, rtr, rtr);
        s->mode->notify();
    }
}

void Cio::setRouterInLevel(int input, int level)
{
    storeLevel(inLevels, inClipHold, input, level);
}

void Cio::setRouterOutLevel(int output, int level)
{
    storeLevel(outLevels, outClipHold, output, level);
}

void Cio::getRouterInLevel(int input, int* level, bool* clip, int meterGroup)
{
    // Input meter groups count from 1 and 0 asks for nothing; output meter groups below count from
    // 0, so there a negative number asks for nothing.
    if (meterGroup > 0) ruv::requestMeter(7, meterGroup - 1, false);
    readLevel(inLevels, inClipHold, input, level, clip);
}

void Cio::getRouterOutLevel(int output, int* level, bool* clip, int meterGroup)
{
    if (meterGroup >= 0) ruv::requestMeter(8, meterGroup, false);
    readLevel(outLevels, outClipHold, output, level, clip);
}

} // namespace ae

namespace ae
{

juce::CriticalSection& Cio::consumerLock()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    return engine != nullptr ? engine->consumerLock : spareLock;
}

void Cio::updateIORouter()
{
    queueUpdate(this, updRouter);
}

void Cio::updateGains()
{
    queueUpdate(this, updGains);
}

void Cio::setHAWord(int input, uint32_t word)
{
    // Merely stores the word; nothing is sent until an updateGains pass compares it with the last
    // one handed over.
    if (input >= 0 && input < routerSize) haWords[static_cast<size_t>(input)] = word;
}

void Cio::update(unsigned bits)
{
    if (bits & updRouter)
    {
        rebuildRouter();
        // The rebuild's own hand-over: merged into this pass rather than queued for the next.
        bits |= updRouterOut | updGains;
    }
    if (bits & updRouterOut) handOverRouter();
    if (bits & updGains) handOverGains();
    // The flag is tested as well as the bit, since a console change was already followed in
    // update_direct and must not be repeated here as a local one.
    if ((bits & updAltSwitch) && altSwitchQueued.exchange(false)) switchAltInputs(0);
}

void Cio::update_direct(unsigned bits)
{
    if ((bits & updAltSwitch) == 0) return;
    const int source = ncl::Cpar::reactionSource();
    // Source 0 stands for a local change. Any other source clears a waiting local change before
    // the inputs are switched at once.
    altSwitchQueued = source == 0;
    if (source != 0) switchAltInputs(source);
}

void Cio::routeConsumer(const Csrcconsumer* consumer, int off)
{
    const size_t slot = static_cast<size_t>(consumer->rtrSlot);
    const Csource* s = consumer->provider.load();
    // A consumer without a provider, or with a muted one, gets the off input on both of its slots.
    if (s == nullptr || s->muteState() != 0)
    {
        router[slot] = router[slot + 1] = off;
        return;
    }
    const Csource* left = s;
    const Csource* right = s;
    if (s->isStereo())
    {
        // In a stereo source, the side that does not use the source's own input belongs to the
        // neighbouring id: left is id - 1, right is id + 1. The neighbour is looked up because its
        // own polarity applies to that side.
        if (s->rtrIn != s->rtrInL) left = source(s->id - 1);
        if (s->rtrIn != s->rtrInR) right = source(s->id + 1);
    }
    const auto pol = [](const Csource* x) { return x != nullptr && x->polarity() ? polarityBit : 0u; };
    // Router inputs stay below 512, so bit 0x8000 is free to carry the polarity: input 500
    // inverted is sent as 33268.
    router[slot] = s->rtrInL | static_cast<int>(pol(left));
    router[slot + 1] = s->rtrInR | static_cast<int>(pol(right));
}

void Cio::rebuildRouter()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    const int off = offIndex();
    const bool shut = engine->shutdown->getPos() != 0;
    std::fill(used.begin(), used.end(), 0);
    // Marks router inputs rather than sources, and takes muted providers too: usage means that
    // something is patched, not that signal flows.
    const auto markProvider = [this](const Csrcconsumer* c)
    {
        const Csource* p = c->provider.load();
        if (p == nullptr) return;
        used[static_cast<size_t>(p->rtrInL.load())] = 1;
        used[static_cast<size_t>(p->rtrInR.load())] = 1;
    };
    {
        // Held while the providers are followed, so that the consumer lists do not change under
        // the loop.
        const juce::ScopedLock guard(consumerLock());
        for (int s = 0; s < 48; s++)
        {
            // The 48 inputs are 40 channels followed by 8 aux strips; index 43 is aux 3.
            Cchinput* input = s < 40 ? engine->strips[s]->in : engine->aux[s - 40]->in;
            // Just the selected link is routed, but both the main and the alternative source count
            // as used.
            routeConsumer(input->link[input->altsrc->nonZero ? 1 : 0].get(), off);
            markProvider(input->link[0].get());
            markProvider(input->link[1].get());
        }
        for (Cfxunit* unit : engine->fx->units)
            if (unit != nullptr)
            {
                routeConsumer(unit->consumer.get(), off);
                markProvider(unit->consumer.get());
            }
    }
    for (int n = 0; n < numOutputs; n++)
    {
        const Ciooutnode* o = output(n);
        const Csource* s = source(o->sourceId->getPos());
        const size_t slot = static_cast<size_t>(o->rtrSlot);
        // Any nonzero shutdown state silences the outputs. The last slot is excluded because it is
        // kept on the off input below.
        const bool live = s != nullptr && !shut && o->rtrSlot != routerSize - 1 && s->muteState() == 0;
        router[slot] = live ? s->rtrIn | static_cast<int>(s->polarity() ? polarityBit : 0u) : off;
        if (s != nullptr && s->id > 0) used[static_cast<size_t>(s->rtrIn.load())] = 1;
    }
    router[routerSize - 1] = off;
    // Sources parked on the off input would otherwise all show as used.
    used[static_cast<size_t>(off)] = 0;
    for (int id = 1; id < Csource::numRoutableIds; id++)
    {
        Csource* s = source(id);
        const bool flag = used[static_cast<size_t>(s->rtrIn.load())] != 0;
        // Writing and notifying only on a change keeps a rebuild from touching every source.
        if (s->usage->nonZero == flag) continue;
        s->usage->setPos(flag ? 1 : 0, false, 0);
        s->notify();
    }
}

void Cio::handOverRouter()
{
    for (int slot = 0; slot < routerSize; slot++)
    {
        const size_t i = static_cast<size_t>(slot);
        if (router[i] == routerSent[i]) continue;
        routerSent[i] = router[i];
        AEDRV->router_config(slot, router[i]);
    }
}

void Cio::handOverGains()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    // Gains go to zero only from shutdown state 2 on, whereas the outputs already close at 1. The
    // stored words are kept, so they are sent again once the state drops.
    const bool off = engine != nullptr && engine->shutdown->getPos() > 1;
    for (int input = 0; input < routerSize; input++)
    {
        const size_t i = static_cast<size_t>(input);
        const uint32_t word = off ? 0u : haWords[i];
        if (word == haSent[i]) continue;
        haSent[i] = word;
        // The word packs three values: the low byte, a flag in bit 8 and a number in the upper 16
        // bits. 0x00120105 is handed over as 5, true and 18.
        AEDRV->set_ha_pars(input, static_cast<int>(word & 0xff), ((word >> 8) & 1) != 0,
                           static_cast<int>(word >> 16));
    }
}

void Cio::switchAltInputs(int source)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    for (int s = 0; s < 48; s++)
    {
        Cchinput* input = s < 40 ? engine->strips[s]->in : engine->aux[s - 40]->in;
        // Inputs that do not follow the global switch keep their own selection.
        if (!input->srcauto->nonZero) continue;
        // While the override is off, a following input cannot be switched by hand. The write below
        // passes on the source of the original change, so that it keeps its origin.
        input->altsrc->readonly(!autoaltovr->nonZero);
        input->altsrc->setPos(altsw->getPos(), true, source);
    }
}

} // namespace ae
