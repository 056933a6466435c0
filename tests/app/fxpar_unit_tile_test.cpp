#include "app/FxParUnitTile.h"
#include "gui/widget_test_env.h"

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

} // namespace
