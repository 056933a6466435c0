#include "app/FxParUnitTile.h"
#include "core/online_state.h"
#include "gui/assign/FaderAssign.h"
#include "gui/base/Page.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/Meter.h"
#include "model/audio/ae.h"
#include "model/fx/ae_fx.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class FxParUnitTileTest : public widgettest::EngineTest
{
};

// The main window's tile is the effect pages' slot tile with its controls, on the picker's unit.
TEST_F(FxParUnitTileTest, ShowsThePickersUnitWithItsControls)
{
    const auto kept = FxParSelect::makeUnitTile;
    FxParSelect::makeUnitTile = [] { return std::make_unique<FxParUnitTile>(); };
    FxParSelect picker(1400, 440, nullptr);
    FxParSelect::makeUnitTile = kept;
    auto* tile = dynamic_cast<FxParUnitTile*>(&picker.unitTile());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->frame.getBounds(), juce::Rectangle<int>(0, 0, 282, 96));
    EXPECT_NE(tile->frame.favourite, nullptr);
    for (int unit : {3, 15, 0})
    {
        picker.setFxIdx(unit);
        EXPECT_EQ(tile->frame.fxSlot, unit);
    }
}

class FxParTileMeters : public shelltest::ShellTest
{
protected:
    void TearDown() override
    {
        packet(0, -30000, -30000);
        ncl::setOnline(false);
        pages::open(Page::mixView);
        guitest::settle();
        ShellTest::TearDown();
    }

    // A meter packet that gives unit `u` these output levels (1/256 dB), and its tick.
    static void packet(int u, int left, int right)
    {
        ncl::setOnline(true);
        AE->fx->units[u]->setOutLevels(left, right);
        AE->meterTrigger->notify();
        guitest::settle();
    }
};

// The fader-layer page's tile of the effect parameters' unit shows the unit's output levels as the
// rack's tile does, packet by packet, and follows the unit the page chooses.
TEST_F(FxParTileMeters, TheTileOnTheFaderLayerPageShowsItsUnitsLevels)
{
    pages::open(Page::faderAssign);
    guitest::settle();
    auto* editor = dynamic_cast<FaderAssign*>(section().viewForPage(pages::number(Page::faderAssign)));
    ASSERT_NE(editor, nullptr);
    editor->fdrtypidx->setPos(FaderAssign::fxPars);
    guitest::settle();
    auto* picker = dynamic_cast<FxParSelect*>(editor->picker(FaderAssign::fxPars));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isShowing());
    auto* tile = dynamic_cast<FxParUnitTile*>(&picker->unitTile());
    ASSERT_NE(tile, nullptr);

    const struct
    {
        int unit;
        int left, right;
    } packets[] = {
        {2, -20 * 256, -6 * 256}, {2, 0, -40 * 256}, {2, -30000, -30000}, {9, -3 * 256, -12 * 256}};
    for (const auto& p : packets)
    {
        SCOPED_TRACE(juce::String(p.unit) + ": " + juce::String(p.left) + ", " + juce::String(p.right));
        editor->fdrfxidx->setPos(p.unit);
        guitest::settle();
        ASSERT_EQ(tile->frame.fxSlot, p.unit);
        packet(p.unit, p.left, p.right);
        for (size_t side = 0; side < 2; ++side)
        {
            gui_modules::Meter& shown = *tile->frame.meters[side];
            // The LEDs a meter of the same type lights for the level.
            gui_modules::Meter expected(8, 48, gui_modules::Meter::Type::leds11Spaced,
                                        gui_modules::Meter::Source::effectOutput,
                                        gui_modules::Meter::Orientation::vertical);
            expected.set_ledlvl(side == 0 ? p.left : p.right, false);
            EXPECT_EQ(shown.index, p.unit);
            EXPECT_EQ(shown.lit, expected.lit) << side;
        }
    }
}

} // namespace
