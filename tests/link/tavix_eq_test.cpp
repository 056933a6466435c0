// EQ mode of a Tavix surface: the V-pots work the selected strip's EQ.

#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"
#include "tavix_fixture.h"

#include <algorithm>
#include <functional>

namespace
{

using miditest::Bytes;
using miditest::hex;
using miditest::Surfaces;

constexpr int eqModeButton = 44;

std::string lcdLine(int s, bool bottom, const char* seven)
{
    Bytes b = {0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, static_cast<unsigned char>(s * 7 + (bottom ? 56 : 0))};
    for (int i = 0; i < 7; i++) b.push_back(static_cast<unsigned char>(seven[i]));
    b.push_back(0xF7);
    return hex(b);
}

bool has(const std::vector<std::string>& all, const std::string& m)
{
    return std::find(all.begin(), all.end(), m) != all.end();
}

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
