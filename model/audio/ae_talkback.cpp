/*
 * Decides which strip carries the talkback microphone, which buses it reaches, and which strips
 * its tags open or solo. Parameter changes arrive as bits in update, and each bit picks the work
 * that depends on it. A talkback channel passes a change of its on switch to the parent, which
 * refreshes both possible microphone strips and sets mute and solo from the tags. The channel's
 * busState holds the last known state of each bus, so later changes touch only the sends
 * concerned. Work on strips needs an engine at the top of the tree.
 */
#include "core/strings.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_tagging.h"
#include "model/audio/ae_types.h"

#include <cstring>

namespace ae
{

// The index is the position that sourceStrip switches on, so a new entry needs a case there too.
const char* const Ctalkback::tbassgnstrings[3] = {"OFF", "CH40", "AUX8"};
const char* const Ctalkbackch::tbmodestrings[3] = {"AUTO", "PUSH", "LATCH"};
// The index is that of dest[]. update pairs the first busDestinations entries with sends[j] of the
// strips, so reordering them would redirect the talkback.
const char* const Ctalkbackch::tbdeststrings[Ctalkbackch::destinationCount] = {
    "B1",  "B2",  "B3",  "B4",  "B5",  "B6",  "B7",  "B8",  "B9",  "B10", "B11", "B12", "B13", "B14",
    "B15", "B16", "MX1", "MX2", "MX3", "MX4", "MX5", "MX6", "MX7", "MX8", "M1",  "M2",  "M3",  "M4"};

namespace
{
// Zero-based strip indices: CH40 is 39 and AUX8 is 40 + 7 = 47.
constexpr int talkbackChannel = 39, talkbackAux = 47;

uint32_t tagHash(const char* tag)
{
    // The result is compared with the hashes held by CparTag, so flag and seed have to match those
    // used when a strip's tags are parsed.
    return Cstrref::hashgen(tag, static_cast<int>(std::strlen(tag)), true, Cstrref::tagSeed);
}

// The strip that carries the talkback microphone; null while none is assigned.
Cchannel* sourceStrip(CaudioEngine& engine, const Ctalkback& talk)
{
    switch (talk.assign->getPos())
    {
    case 1:
        return engine.strips[talkbackChannel];
    case 2:
        return engine.strips[talkbackAux];
    default:
        return nullptr;
    }
}

void rerunSend(Cchannel* strip, int j)
{
    Cchsend* s = strip->sends[j];
    if (s != nullptr && s->on->nonZero) s->update(0);
}
} // namespace

Ctalkbackch::Ctalkbackch(ncl::Cnode* talk, int ch)
    : Cnode(talk, ch == 0 ? "A" : "B", nullptr, 0), onHash(tagHash(ch == 0 ? "TALKA.ON" : "TALKB.ON")),
      soloHash(tagHash(ch == 0 ? "TALKA.S" : "TALKB.S")), channel(ch)
{
    // The codes select the branches of update: on and indiv share 0x04, mondim has 0x08, busdim
    // 0x10 and the destinations 0x20. mode has 0 and so selects none.
    on = boolPar(this, "$on", "ON", 0x04);
    mode = enumPar(this, "mode", "MODE", 0, 3, tbmodestrings, false);
    mondim = linPar(this, "mondim", "MON DIM", ncl::U_DB | 0x08, 40.0f, 0.0f, 1.0f, "%.f", 20.0f);
    busdim = linPar(this, "busdim", "BUS DIM", ncl::U_DB | 0x10, 40.0f, 0.0f, 1.0f, "%.f", 20.0f);
    indiv = boolPar(this, "indiv", "INDIVIDUAL TB SEND LEVELS", 0x04);
    for (int d = 0; d < destinationCount; ++d) dest[d] = boolPar(this, tbdeststrings[d], nullptr, 0x20);
}

void Ctalkbackch::update(unsigned bits)
{
    auto* talk = static_cast<Ctalkback*>(parent);
    // 0x42 combines 0x02, the microphone strips, with 0x40, the tags.
    if (bits & 0x04) talk->update(0x42);
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    Cchannel* source = sourceStrip(*engine, *talk);
    if (bits & 0x24)
    {
        // Only the sends whose talkback share changes are sent again.
        for (int j = 0; j < busDestinations; ++j)
        {
            // A bus is talked to only while its own switch and the channel are both on. Flipping a
            // destination with the channel off leaves target at 0, so no input strip is rerun.
            const uint8_t target = dest[j]->nonZero && on->nonZero ? 1 : 0;
            if (target == busState[j]) continue;
            busState[j] = target;
            for (int s = 0; s < inputStrips; ++s) rerunSend(engine->strips[s], j);
        }
        // The source's sends are rerun even when no busState changed, because a change of indiv
        // does not show there.
        if (source != nullptr)
            for (Cchsend* s : source->sends)
                if (s != nullptr) s->update(0);
    }
    // The bus dim matters only where busState is 1, so the other buses are left alone, as is the
    // strip that carries the microphone.
    if (bits & 0x10)
        for (int s = 0; s < inputStrips; ++s)
        {
            if (engine->strips[s] == source) continue;
            for (int j = 0; j < busDestinations; ++j)
                if (busState[j]) rerunSend(engine->strips[s], j);
        }
    if (bits & 0x0C)
        for (Cmoncfg* m : engine->cfg->mon) queueUpdate(m, 0x02);
}

Ctalkback::Ctalkback(ncl::Cnode* cfg)
    : Cnode(cfg, "talk", "TALKBACK", 0), onHash(tagHash("TALK.ON")), soloHash(tagHash("TALK.S"))
{
    assign = enumPar(this, "assign", "ASSIGN", 0x02, 3, tbassgnstrings, false);
    lvl = levelPar(this, "lvl", "TALK LVL", 0x01);
    for (int c = 0; c < 2; ++c) ch[c] = own(new Ctalkbackch(this, c));
}

void Ctalkback::update(unsigned bits)
{
    CaudioEngine* engine = engineOf(treeTop(this));
    if (engine == nullptr) return;
    if (bits & 0x02)
    {
        // Both candidates are refreshed, not just the assigned one, so a strip that has just lost
        // the microphone is recomputed as well.
        Cchannel* both[2] = {engine->strips[talkbackChannel], engine->strips[talkbackAux]};
        for (Cchannel* s : both) s->update(0x0B);
        for (int j = 0; j < Cchannel::sendCount; ++j)
            for (Cchannel* s : both)
                if (s->sends[j] != nullptr) s->sends[j]->update(0);
    }
    if (bits & 0x40) applyTags();
    if (bits & 0x01)
        if (Cchannel* s = sourceStrip(*engine, *this)) s->update(0x01);
}

// A strip tagged for talkback is open (or soloed) exactly while a talkback channel it names is on.
void Ctalkback::applyTags()
{
    CaudioEngine* engine = engineOf(treeTop(this));
    // The general tags TALK.ON and TALK.S follow either channel; the A and B tags follow their
    // own.
    const bool anyOn = ch[0]->on->nonZero || ch[1]->on->nonZero;
    for (Cchannel* s : engine->strips)
    {
        const CparTag& t = *s->tags;
        const bool general[2] = {t.findhash(onHash), t.findhash(soloHash)};
        // matched says that a strip carries a talkback tag, active that a channel it names is on.
        // With A off and B on, TALKA.ON gives matched but not active, so the strip is muted;
        // adding TALKB.ON opens it.
        bool matched[2] = {general[0], general[1]};
        bool active[2] = {general[0] && anyOn, general[1] && anyOn};
        for (const Ctalkbackch* c : ch)
        {
            const bool own[2] = {t.findhash(c->onHash), t.findhash(c->soloHash)};
            for (int k = 0; k < 2; ++k)
            {
                matched[k] = matched[k] || own[k];
                active[k] = active[k] || (own[k] && c->on->nonZero);
            }
        }
        // A strip without a matching tag keeps its mute and solo as they are.
        if (matched[0]) s->mute->setPos(active[0] ? 0 : 1, false, 0);
        if (matched[1]) s->solo->setPos(active[1] ? 1 : 0, false, 0);
    }
}

} // namespace ae
