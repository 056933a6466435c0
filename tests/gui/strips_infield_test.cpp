/*
 * Checks InField, the strip's input section, with brief checks of ActiveField and HomeField at the
 * end. A test points the field at a strip with setChannel(), changes that strip's parameters,
 * settles, and reads the visibility, state, text and colours of the boxes. Which boxes appear
 * depends on the kind of strip, and the same box may follow different parameters on different
 * kinds. The fixture returns the parameters used by most tests to neutral values on every strip
 * beforehand.
 */
#include "core/ncl_par.h"
#include "gui/strips/HomeField.h"
#include "gui/strips/InField.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"

namespace strips_infield_test
{

constexpr uint32_t green = 0xFF1EE760;
constexpr uint32_t orange = 0xFFC06A1F;

class InFieldTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The null checks are needed because the kinds of strip differ in their parameters: a
        // matrix has a direct input, for example, and an input channel does not.
        for (auto* s : AE->strips)
        {
            auto* in = s->in;
            in->inv->setPos(0);
            in->trim->set(0.0f);
            in->bal->set(0.0f);
            // Position 1 shows both meter bars; position 0 is mono and hides the left one.
            if (in->mode != nullptr) in->mode->setPos(1);
            if (in->dlyon != nullptr) in->dlyon->setPos(0);
            if (s->busmono != nullptr) s->busmono->setPos(0);
            if (s->flt != nullptr) s->flt->mdl->setPos(0);
            if (s->dly != nullptr) s->dly->on->setPos(0);
            if (s->dir != nullptr)
            {
                s->dir->on->setPos(0);
                s->dir->lvl->set(0.0f);
                s->dir->in->setPos(0);
            }
        }
        guitest::settle();
    }
};

TEST_F(InFieldTest, BoxesShownByStripKind)
{
    struct Case
    {
        int strip;
        bool filters, delay, mono, direct;
    };
    InField field(64, 42);
    // Hidden on purpose, so that setChannel() has to make the field visible itself.
    field.setVisible(false);
    // The strips are, in order, two channels, an aux, a bus, a main and a matrix. Going back to
    // channel 1 at the end checks that boxes hidden for the matrix return and that its direct box
    // disappears.
    for (const auto c : {Case{0, true, true, false, false}, Case{39, true, true, false, false},
                         Case{44, false, true, false, false}, Case{50, false, true, true, false},
                         Case{66, false, false, true, false}, Case{72, false, false, true, true},
                         Case{1, true, true, false, false}})
    {
        SCOPED_TRACE(c.strip);
        field.setChannel(c.strip);
        EXPECT_TRUE(field.isVisible());
        EXPECT_EQ(field.lowCut->isVisible(), c.filters);
        EXPECT_EQ(field.highCut->isVisible(), c.filters);
        EXPECT_EQ(field.toolFilter->isVisible(), c.filters);
        EXPECT_EQ(field.delay->isVisible(), c.delay);
        EXPECT_EQ(field.busMono->isVisible(), c.mono);
        EXPECT_EQ(field.direct->isVisible(), c.direct);
        EXPECT_TRUE(field.phase->isVisible());
        EXPECT_TRUE(field.trim->isVisible());
        EXPECT_FALSE(field.sourceMute->isVisible());
        // No source resolves without the source table.
        EXPECT_FALSE(field.phantom->isVisible());
        EXPECT_EQ(field.meters[0]->index, c.strip);
        EXPECT_EQ(field.meters[1]->index, c.strip);
        // Both bars read the same strip and differ only in side: bar 0 is the left, bar 1 the
        // right.
        EXPECT_FALSE(field.meters[0]->side);
        EXPECT_TRUE(field.meters[1]->side);
    }
}

TEST_F(InFieldTest, BoxesFollowTheirParameters)
{
    InField field(64, 42);
    auto* ch = AE->strips[3];
    field.setChannel(3);
    ch->flt->lc->setPos(1);
    // An input channel keeps its delay switch in the input unit, while a bus, below, has it in
    // dly->on. The same delay box has to follow both.
    ch->in->dlyon->setPos(1);
    guitest::settle();
    EXPECT_EQ(field.lowCut->state, 1);
    EXPECT_EQ(field.highCut->state, 0);
    EXPECT_EQ(field.delay->state, 1);
    // SetUp() resets the filter's model but not its low cut, so the test puts it back itself.
    ch->flt->lc->setPos(0);

    auto* bus = AE->strips[55];
    field.setChannel(55);
    bus->dly->on->setPos(1);
    bus->busmono->setPos(1);
    guitest::settle();
    EXPECT_EQ(field.delay->state, 1);
    EXPECT_EQ(field.busMono->state, 1);
}

TEST_F(InFieldTest, PhaseAndTrimOfAnInputChannel)
{
    struct Case
    {
        const char* name;
        float trim, bal;
        bool inv;
        int state;
        const char* text;
        uint32_t lit;
        int trimState;
    };
    // The phase box lights for an inversion or for any trim or balance. A balance of 3 alone gives
    // "TRM" in orange; with the inversion added, the text becomes "I/TR" and the colour green,
    // because the inversion decides the colour. The trim box ignores the inversion.
    const Case cases[] = {
        {"neutral", 0.0f, 0.0f, false, 0, "INV", green, 0},
        {"balance only", 0.0f, 3.0f, false, 1, "TRM", orange, 1},
        {"trim only", -6.0f, 0.0f, false, 1, "TRM", orange, 1},
        {"inverted", 0.0f, 0.0f, true, 1, "INV", green, 0},
        {"inverted and trimmed", 0.0f, 3.0f, true, 1, "I/TR", green, 1},
    };
    InField field(64, 42);
    field.setChannel(8);
    auto* in = AE->strips[8]->in;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case writes all three parameters, so nothing carries over from the one before.
        in->trim->set(c.trim);
        in->bal->set(c.bal);
        in->inv->setPos(c.inv ? 1 : 0);
        guitest::settle();
        EXPECT_EQ(field.phase->state, c.state);
        EXPECT_EQ(field.phase->text, c.text);
        EXPECT_EQ(field.phase->colors[1], c.lit);
        EXPECT_EQ(field.trim->state, c.trimState);
    }
}

TEST_F(InFieldTest, PhaseOfOtherKindsShowsOnlyTheInversion)
{
    InField field(64, 42);
    // One aux, bus, main and matrix. On these a balance lights only the trim box, and the phase
    // box keeps its "INV" text.
    for (int strip : {42, 60, 65, 74})
    {
        SCOPED_TRACE(strip);
        auto* in = AE->strips[strip]->in;
        field.setChannel(strip);
        in->bal->set(3.0f);
        guitest::settle();
        EXPECT_EQ(field.phase->state, 0);
        EXPECT_EQ(field.phase->text, "INV");
        EXPECT_EQ(field.trim->state, 1);
        in->inv->setPos(1);
        guitest::settle();
        EXPECT_EQ(field.phase->state, 1);
        EXPECT_EQ(field.phase->colors[1], green);
    }
}

TEST_F(InFieldTest, ToolFilterColourAndText)
{
    struct Case
    {
        int model;
        uint32_t lit;
    };
    InField field(64, 42);
    field.setChannel(12);
    auto* mdl = AE->strips[12]->flt->mdl;
    // Only the lit colour, colors[1], changes with the model, and models 2 and 3 share one. The
    // unlit colour stays grey.
    for (const auto c :
         {Case{0, col_fixcol[17]}, Case{1, col_fixcol[16]}, Case{2, col_fixcol[15]}, Case{3, col_fixcol[15]}})
    {
        SCOPED_TRACE(c.model);
        mdl->setPos(c.model);
        guitest::settle();
        EXPECT_EQ(field.toolFilter->colors[1], c.lit);
        EXPECT_EQ(field.toolFilter->colors[0], col_greyscale[5]);
        EXPECT_EQ(field.toolFilter->text, mdl->getString(false));
    }
}

TEST_F(InFieldTest, DirectInputNeedsAllThree)
{
    InField field(64, 42);
    field.setChannel(69);
    auto* dir = AE->strips[69]->dir;
    struct Case
    {
        bool on;
        float lvl;
        int in;
        int state;
    };
    // The first case has all three conditions met; each of the others breaks just one: the switch,
    // the level at -144, or the input at position 0.
    for (const auto c :
         {Case{true, 0.0f, 1, 1}, Case{false, 0.0f, 1, 0}, Case{true, -144.0f, 1, 0}, Case{true, 0.0f, 0, 0}})
    {
        SCOPED_TRACE(c.on * 100 + c.in);
        dir->on->setPos(c.on ? 1 : 0);
        dir->lvl->set(c.lvl);
        dir->in->setPos(c.in);
        guitest::settle();
        EXPECT_EQ(field.direct->state, c.state);
    }
}

TEST_F(InFieldTest, MonoInputShowsOnlyTheRightBar)
{
    InField field(64, 42);
    field.setChannel(15);
    EXPECT_TRUE(field.meters[0]->isVisible());
    AE->strips[15]->in->mode->setPos(0);
    guitest::settle();
    EXPECT_FALSE(field.meters[0]->isVisible());
    EXPECT_TRUE(field.meters[1]->isVisible());

    // A bus set to mono keeps both bars, unlike an input channel in mono mode.
    field.setChannel(58);
    EXPECT_TRUE(field.meters[0]->isVisible());
    AE->strips[58]->busmono->setPos(1);
    guitest::settle();
    EXPECT_TRUE(field.meters[0]->isVisible());
}

TEST_F(InFieldTest, ActiveFieldTintsAndFrames)
{
    ActiveField field(64, 42);
    const auto inside = guitest::pixelAt(field, 32, 20);
    // The tint is about a quarter opaque, 64 of 255, and the frame nearly solid; the tolerances
    // allow for rounding when the colour is blended into the image.
    EXPECT_NEAR(inside.getAlpha(), 64, 2);
    const auto edge = guitest::pixelAt(field, 0, 20);
    EXPECT_GE(edge.getAlpha(), 250);
    EXPECT_NEAR(edge.getRed(), juce::Colour(col_fixcol[16]).getRed(), 2);
    EXPECT_NEAR(edge.getGreen(), juce::Colour(col_fixcol[16]).getGreen(), 2);
    HomeField home(64, 26);
    EXPECT_EQ(home.caption.getText(), "HOME");
    // The caption is 24 pixels high in a field of 26, leaving the bottom two rows free.
    EXPECT_EQ(home.caption.getBounds(), juce::Rectangle<int>(0, 0, 64, 24));
}

} // namespace strips_infield_test
