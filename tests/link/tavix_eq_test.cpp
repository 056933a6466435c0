// EQ mode of a Tavix surface: the V-pots work the selected strip's EQ.

#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"
#include "tavix_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using miditest::Bytes;
using miditest::has;
using miditest::hex;
using miditest::lcdLine;
using miditest::Surfaces;

constexpr int eqModeButton = 44;
constexpr int panModeButton = 42;

// The row of the EQ's model list whose model has `code`; -1 when none.
int rowOf(ae::Cequalizer& eq, int code)
{
    for (int r = 0; r < eq.mdl->steps(); r++)
        if (eq.getModelCode(r) == code) return r;
    return -1;
}

// Turns V-pot s one step right.
void turn(Surfaces& t, int s)
{
    t.feed(0, {0xB0, static_cast<unsigned char>(0x10 + s), 0x01});
}

TEST(TavixEq, StandardEqBindsMixFiltersAndTheSelectedBand)
{
    Surfaces t;
    t.connect(0);
    ae::Cchannel* ch = CaudioEngine::stripAt(2);
    ae::Cequalizer& eq = *ch->eq;
    // The first choice of the model defines its bands.
    eq.mdl->setPos(0, true);
    ASSERT_EQ(eq.getModelCode(-1), 0);
    CE->selidx->setPos(2);
    CE->bandidx->setPos(1);
    t.activate(0);
    t.press(0, eqModeButton);
    ASSERT_EQ(t.surface(0).getEncoderMode(), Tavix::modeEq);

    struct Case
    {
        int vpot;
        const char* what;
        std::function<ncl::Cpar*()> par;
    };
    const Case cases[] = {
        {0, "mix", [&] { return eq.mix; }},
        {1, "low cut", [&] { return ch->flt->lcf; }},
        {2, "high cut", [&] { return ch->flt->hcf; }},
        {4, "band 1 gain", [&] { return eq.slots[4]; }},
        {5, "band 1 Q", [&] { return eq.slots[6]; }},
        {6, "band 1 frequency", [&] { return eq.slots[5]; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ncl::Cpar* p = c.par();
        ASSERT_NE(p, nullptr);
        p->setPos(p->steps() / 2);
        t.settle();
        const int before = p->getPos();
        turn(t, c.vpot);
        EXPECT_EQ(p->getPos(), before + 1);
    }
    // Strip 7 names the band and its type; its V-pot moves the selection, which rebinds the band.
    t.sent(0);
    turn(t, 7);
    EXPECT_EQ(CE->bandidx->getPos(), 2);
    const auto shown = t.sentHex(0);
    EXPECT_TRUE(has(shown, lcdLine(7, false, "2      ")));
    EXPECT_TRUE(has(shown, lcdLine(7, true, "PEQ    ")));
    ncl::Cpar* gain2 = eq.slots[7];
    const int before = gain2->getPos();
    turn(t, 4);
    EXPECT_EQ(gain2->getPos(), before + 1);

    // A band the channel EQ does not have snaps back to its last band, "H".
    CE->bandidx->setPos(6);
    t.settle();
    t.settle();
    EXPECT_EQ(CE->bandidx->getPos(), 5);
    EXPECT_TRUE(has(t.sentHex(0), lcdLine(7, false, "H      ")));
    CE->bandidx->setPos(0);
    CE->selidx->setPos(0);
}

TEST(TavixEq, EmulatedModelsBindTheirTableSlots)
{
    Surfaces t;
    t.connect(0);
    ae::Cequalizer& eq = *CaudioEngine::stripAt(0)->eq;
    const int row = rowOf(eq, 6);
    ASSERT_GE(row, 0);
    CE->selidx->setPos(0);
    t.activate(0);
    t.press(0, eqModeButton);
    // The model change rebuilds the bank: V-pots 2..8 work slots 0..6.
    eq.mdl->setPos(row);
    t.settle();
    t.settle();
    for (int s = 1; s < 8; s++)
    {
        SCOPED_TRACE(s);
        ncl::Cpar* p = eq.slots[s - 1];
        ASSERT_NE(p, nullptr);
        p->setPos(p->steps() / 2);
        t.settle();
        const int before = p->getPos();
        turn(t, s);
        EXPECT_EQ(p->getPos(), before + 1);
    }
    eq.mdl->setPos(0);
}

// ---- Pushes, holds and turns

// The strip whose EQ a case works: an input channel (six bands, filters) or bus 1 (eight bands,
// crossover types, tilt).
struct Eq
{
    ae::Cchannel* ch = nullptr;
    ae::Cequalizer* eq = nullptr;
};

constexpr int ch = 2;
constexpr int bus = 48;

using Target = ncl::Cpar* (*)(const Eq&);

ncl::Cpar* band(const Eq&)
{
    return CE->bandidx;
}
ncl::Cpar* eqOn(const Eq& e)
{
    return e.eq->on;
}
ncl::Cpar* lowCut(const Eq& e)
{
    return e.ch->flt->lc;
}
ncl::Cpar* highCut(const Eq& e)
{
    return e.ch->flt->hc;
}
ncl::Cpar* toolFilter(const Eq& e)
{
    return e.ch->flt->tf;
}
template <int k> ncl::Cpar* slot(const Eq& e)
{
    return e.eq->slots[k];
}
// The console's own EQ: the low band's gain, frequency, Q and type; the high band's type on a
// channel and on a bus; a bus's tilt.
constexpr Target lowGain = slot<0>, lowFreq = slot<1>, lowQ = slot<2>, lowType = slot<3>;
constexpr Target chHighType = slot<19>, busHighType = slot<25>, tilt = slot<26>;

// A parameter's value before the gestures, or after them; or, with `steps`, moved by that many
// steps.
struct Value
{
    Target par;
    float value;
    int steps = 0;
};

enum Gesture
{
    push,
    hold,
    turnRight,
    turnLeft,
    turnRightFast
};

struct Act
{
    int vpot;
    Gesture gesture;
};

struct GestureCase
{
    const char* what;
    int strip;
    int model;
    int band;
    std::vector<Value> prior;
    std::vector<Act> acts;
    std::vector<Value> writes;
    // The colour strip 4 shows afterwards; 0 when the case does not look.
    uint32_t gainColour = 0;
};

void perform(Surfaces& t, const Act& a)
{
    const auto note = static_cast<unsigned char>(32 + a.vpot);
    switch (a.gesture)
    {
    case push:
    case hold:
        // The hold fires on the 24th tick of 50 ms.
        t.press(0, note);
        t.clock(0).advance(a.gesture == hold ? 24 * 50 : 23 * 50);
        t.release(0, note);
        break;
    case turnRight:
    case turnLeft:
    case turnRightFast:
    {
        const unsigned char v = a.gesture == turnLeft ? 0x41 : a.gesture == turnRightFast ? 0x03 : 0x01;
        t.feed(0, {0xB0, static_cast<unsigned char>(0x10 + a.vpot), v});
        break;
    }
    }
}

// Every parameter a V-pot of EQ mode can reach.
std::vector<ncl::Cpar*> reachable(const Eq& e)
{
    std::vector<ncl::Cpar*> all = {e.eq->on, e.eq->mix, CE->bandidx};
    for (int k = 0; k < e.eq->slotCount; k++) all.push_back(e.eq->slots[k]);
    if (ae::Cchfilter* f = e.ch->flt)
        all.insert(all.end(), {f->lc, f->hc, f->tf, f->lcf, f->hcf, f->slot[0]});
    return all;
}

// Strip 4's colour bytes in the last colour message sent.
std::string gainColourSent(const std::vector<Bytes>& sent)
{
    std::string last;
    for (const Bytes& b : sent)
        if (b.size() == mcwire::colourLength && b[5] == 0x73) last = hex({b[14], b[15]});
    return last;
}

std::string gainColourOf(uint32_t colour)
{
    const uint32_t colours[8] = {0, 0, 0, 0, colour, 0, 0, 0};
    unsigned char out[mcwire::colourLength];
    mcwire::colourMessage(out, mcwire::deviceId, colours);
    return hex({out[14], out[15]});
}

// Lets the update thread take in the changes, so that the outer bands carry their types.
void settleModel(Surfaces& t)
{
    ASSERT_TRUE(vexotest::settleTree(AE));
    t.settle();
    t.settle();
}

constexpr uint32_t lit = 0xFFFAC536;
constexpr uint32_t held = 0xFFF25056;
constexpr int own = 0, soul = 1, e84 = 3, eightBands = 7;
constexpr Target gain1 = slot<4>;

// How far a value can land from where it was set: the frequencies and Qs keep to their own steps.
float onSteps(float value)
{
    return 0.01f * std::abs(value);
}

// Band b selected: the selector counts the bands from 1.
Value sel(int b)
{
    return {band, static_cast<float>(b + 1)};
}

const GestureCase gestureCases[] = {
    // The band selector of the console's own EQ; on a bus it jumps over the bands that a
    // crossover on an outer band takes.
    {"ch: right from band 2", ch, own, 2, {}, {{7, turnRight}}, {sel(3)}},
    {"ch: fast right from band 2", ch, own, 2, {}, {{7, turnRightFast}}, {sel(3)}},
    {"ch: left from the high band", ch, own, 5, {}, {{7, turnLeft}}, {sel(4)}},
    {"bus: right from a PEQ low band", bus, own, 0, {{lowType, 0}}, {{7, turnRight}}, {sel(1)}},
    {"bus: right from a BW6 low cut", bus, own, 0, {{lowType, 3}}, {{7, turnRight}}, {sel(1)}},
    {"bus: right from an LR12 low cut", bus, own, 0, {{lowType, 6}}, {{7, turnRight}}, {sel(1)}},
    {"bus: right from a BW48 low cut", bus, own, 0, {{lowType, 11}}, {{7, turnRight}}, {sel(3)}},
    {"bus: left from a BW48 low cut", bus, own, 0, {{lowType, 11}}, {{7, turnLeft}}, {}},
    {"bus: left from an LR24 high cut", bus, own, 7, {{busHighType, 10}}, {{7, turnLeft}}, {sel(5)}},
    {"bus: left from an LR48 high cut", bus, own, 7, {{busHighType, 12}}, {{7, turnLeft}}, {sel(3)}},
    {"bus: left from a BW6 high cut", bus, own, 7, {{busHighType, 3}}, {{7, turnLeft}}, {sel(6)}},
    {"bus: left from a CUT high band", bus, own, 7, {{busHighType, 2}}, {{7, turnLeft}}, {sel(6)}},
    {"bus: left from a SHV high band", bus, own, 7, {{busHighType, 1}}, {{7, turnLeft}}, {sel(6)}},
    {"bus: right from an LR48 high cut", bus, own, 7, {{busHighType, 12}}, {{7, turnRight}}, {}},

    // Pushes and holds of the console's own EQ; V-pots 1 to 4 and 8 switch their colour source.
    {"ch: V-pot 1", ch, own, 1, {{eqOn, 1}}, {{0, push}}, {{eqOn, 0}}},
    {"ch: V-pot 2", ch, own, 1, {{lowCut, 0}}, {{1, push}}, {{lowCut, 1}}},
    {"ch: V-pot 3", ch, own, 1, {{highCut, 0}}, {{2, push}}, {{highCut, 1}}},
    {"ch: V-pot 4", ch, own, 1, {{toolFilter, 0}}, {{3, push}}, {{toolFilter, 1}}},
    {"bus: V-pot 4 resets the tilt", bus, own, 1, {{tilt, 3}}, {{3, push}}, {{tilt, 0}}},
    {"bus: V-pot 4 held", bus, own, 1, {{tilt, -2.5f}}, {{3, hold}}, {{tilt, 0}}},
    {"ch: V-pot 5 sets the gain to 0", ch, own, 1, {{gain1, 6}}, {{4, push}}, {{gain1, 0}}, held},
    {"ch: V-pot 5 twice", ch, own, 1, {{gain1, 6}}, {{4, push}, {4, push}}, {}, lit},
    {"ch: V-pot 5, turned up", ch, own, 1, {{gain1, 6}}, {{4, push}, {4, turnRight}}, {{gain1, 0.1f}}, lit},
    {"ch: V-pot 5 held", ch, own, 1, {{gain1, 6}}, {{4, hold}}, {}, lit},
    {"ch: V-pot 5, turned up, again",
     ch,
     own,
     1,
     {{gain1, 6}},
     {{4, push}, {4, turnRight}, {4, push}},
     {{gain1, 0}},
     held},
    {"bus: V-pot 5, the next band, again",
     bus,
     own,
     1,
     {{gain1, 6}},
     {{4, push}, {7, turnRight}, {4, push}},
     {{gain1, 0}, sel(2)},
     lit},
    {"ch: V-pot 5, band 2 and back, again",
     ch,
     own,
     1,
     {{gain1, 6}},
     {{4, push}, {7, turnRight}, {7, turnLeft}, {4, push}},
     {},
     lit},
    {"ch: V-pot 8 on the low band", ch, own, 0, {{lowType, 1}}, {{7, push}}, {{lowType, 0}}},
    {"ch: V-pot 8 on the high band", ch, own, 5, {{chHighType, 0}}, {{7, push}}, {{chHighType, 1}}},
    {"bus: V-pot 8 on the high band", bus, own, 7, {{busHighType, 4}}, {{7, push}}, {{busHighType, 5}}},
    {"ch: V-pot 8 on band 2", ch, own, 2, {}, {{7, push}}, {}},
    {"ch: V-pot 8 held resets the low band",
     ch,
     own,
     0,
     {{lowGain, 5}, {lowFreq, 300}, {lowQ, 4}, {lowType, 0}},
     {{7, hold}},
     {{lowGain, 0}, {lowFreq, 80}, {lowQ, 1}, {lowType, 1}}},
    {"bus: V-pot 8 held resets band 3",
     bus,
     own,
     3,
     {{slot<10>, -4}, {slot<11>, 1000}},
     {{7, hold}},
     {{slot<10>, 0}, {slot<11>, 700}}},

    // Other models: V-pot 1 switches the EQ; the eight-band model's V-pot 8 turns its page.
    {"SOUL: V-pot 1", ch, soul, 0, {{eqOn, 0}}, {{0, push}}, {{eqOn, 1}}},
    {"SOUL: V-pot 2", ch, soul, 0, {{lowCut, 0}}, {{1, push}}, {}},
    {"E84: V-pot 8 held", ch, e84, 0, {{slot<0>, 8}}, {{7, hold}}, {}},
    {"E84: V-pot 8 turned", ch, e84, 0, {{slot<0>, 0}}, {{7, turnRight}}, {{slot<0>, 0, 1}}},
    {"eight bands: V-pot 4", bus, eightBands, 0, {{slot<3>, 5}}, {{3, push}}, {}},
    {"eight bands: V-pot 8, V-pot 2", bus, eightBands, 0, {}, {{7, push}, {1, turnRight}}, {{slot<5>, 0, 1}}},
    {"eight bands: V-pot 8 twice, V-pot 2",
     bus,
     eightBands,
     0,
     {},
     {{7, push}, {7, push}, {1, turnRight}},
     {{slot<1>, 0, 1}}},
};

// Each gesture on a prepared EQ, checked against every parameter EQ mode can reach: what it must
// write has its value, nothing else moved.
TEST(TavixEq, PushesHoldsAndTurnsWriteExactlyTheirParameters)
{
    for (const GestureCase& c : gestureCases)
    {
        SCOPED_TRACE(c.what);
        Surfaces t(true);
        t.connect(0);
        const Eq e{CaudioEngine::stripAt(c.strip), CaudioEngine::stripAt(c.strip)->eq};
        ASSERT_EQ(e.eq->usage, c.strip == bus ? ae::EQU_BUS : ae::EQU_CHANNEL);
        const int row = rowOf(*e.eq, c.model);
        ASSERT_GE(row, 0);
        // The first choice of the model defines its slots.
        e.eq->mdl->setPos(row, true);
        CE->selidx->setPos(c.strip);
        CE->bandidx->setPos(c.band);
        for (const Value& v : c.prior) v.par(e)->set(v.value);
        settleModel(t);
        t.activate(0);
        t.press(0, panModeButton);
        t.press(0, eqModeButton);
        ASSERT_EQ(t.surface(0).getEncoderMode(), Tavix::modeEq);
        ASSERT_EQ(CE->bandidx->getPos(), c.band);
        for (const Value& v : c.prior)
            ASSERT_NEAR(v.par(e)->value.load(), v.value, 0.01f * std::abs(v.value));

        const std::vector<ncl::Cpar*> all = reachable(e);
        std::vector<float> before;
        std::vector<int> positions;
        for (ncl::Cpar* p : all)
        {
            before.push_back(p->value.load());
            positions.push_back(p->getPos());
        }
        t.sent(0);
        for (const Act& a : c.acts) perform(t, a);
        settleModel(t);

        for (const Value& w : c.writes)
            EXPECT_NE(std::find(all.begin(), all.end(), w.par(e)), all.end()) << w.par(e)->shownName();
        for (size_t k = 0; k < all.size(); k++)
        {
            ncl::Cpar* p = all[k];
            const auto w =
                std::find_if(c.writes.begin(), c.writes.end(), [&](const Value& x) { return x.par(e) == p; });
            if (w == c.writes.end())
                EXPECT_EQ(p->value.load(), before[k]) << p->shownName() << " moved";
            else if (w->steps != 0)
                EXPECT_EQ(p->getPos(), positions[k] + w->steps) << p->shownName();
            else
                EXPECT_NEAR(p->value.load(), w->value, onSteps(w->value)) << p->shownName();
        }
        if (c.gainColour != 0)
        {
            EXPECT_EQ(gainColourSent(t.sent(0)), gainColourOf(c.gainColour));
        }
        CE->selidx->setPos(0);
        CE->bandidx->setPos(0);
    }
}

TEST(TavixEq, OtherModesLeaveTheEqAlone)
{
    Surfaces t;
    t.connect(0);
    ae::Cequalizer& eq = *CaudioEngine::stripAt(0)->eq;
    CE->selidx->setPos(0);
    t.activate(0);
    t.press(0, 42); // PAN
    eq.mix->setPos(eq.mix->steps() / 2);
    t.settle();
    const int before = eq.mix->getPos();
    turn(t, 0);
    EXPECT_EQ(eq.mix->getPos(), before);
}

} // namespace
