/*
 * Checks the arithmetic that turns a window size into a GUI scale, then clicks the scale buttons
 * in the real shell and compares the window with that arithmetic. Three values have to agree after
 * a click: the stored preference, the desktop's global scale factor and the remembered base scale.
 * Component sizes are logical, so the tests multiply them by the global scale to get the size on
 * screen. All three outlive a single click, so each step starts from what the one before it left.
 */
#include "app/GuiScale.h"
#include "app/GuiScaleSelect.h"
#include "app/MasterSection.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

namespace
{
using guitest::pump;

class GuiScaleTest : public shelltest::ShellTest
{
protected:
    void TearDown() override
    {
        if (shelltest::app().getMainWindow() == nullptr) return;
        restoreScale();
    }

    static float stored() { return CE->guiprefs->guiscale->value.load(); }
    static float global() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }
};

// The order matters: the values are passed to getButton, and the fixed sizes also index
// GuiScaleSelect::scaling.
enum Button
{
    small,
    standard,
    large,
    xl,
    fitWidth,
    fitHeight
};
} // namespace

TEST(GuiScaleFit, FitsTheWindowWithinTheStoredRange)
{
    struct Case
    {
        bool width;
        int size;
        float global;
        float scale;
    };
    // The size times the global scale is divided by 1400 for a width or 1000 for a height, then
    // clamped. Width 1000 at 0.5 is 500 on screen, and 500 / 1400 = 0.357 is raised to 0.5; height
    // 400 at 2.0 is 800, giving 0.8.
    const Case cases[] = {
        {true, 1000, 0.5f, 0.5f},
        {true, 1000, 1.0f, 1000.0f / 1400.0f},
        {true, 700, 1.0f, 0.5f},
        {true, 701, 1.0f, 701.0f / 1400.0f},
        {false, 1200, 1.0f, 1.2f},
        {false, 500, 1.0f, 0.5f},
        {false, 400, 2.0f, 0.8f},
        {true, 8000, 1.0f, guiscale::maxScale},
        {false, 5000, 1.0f, guiscale::maxScale},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width ? "width " : "height ") + juce::String(c.size) + " at " +
                     juce::String(c.global));
        const float s =
            c.width ? guiscale::fitWidth(c.size, c.global) : guiscale::fitHeight(c.size, c.global);
        EXPECT_NEAR(s, c.scale, 1e-5f);
    }
    // The width grows by new scale over base, the height is 1000 times the new scale: 1000 * 0.75
    // / 0.5 = 1500 and 1000 * 0.75 = 750.
    EXPECT_EQ(guiscale::appliedSize(1400, 1.0f, 1.25f), juce::Point<int>(1750, 1250));
    EXPECT_EQ(guiscale::appliedSize(1000, 0.5f, 0.75f), juce::Point<int>(1500, 750));
    // The remembered base never leaves the range either.
    guiscale::setScaleOld(10.0f);
    EXPECT_EQ(guiscale::getScaleOld(), guiscale::maxScale);
    guiscale::setScaleOld(0.01f);
    EXPECT_EQ(guiscale::getScaleOld(), guiscale::minScale);
    // The base is shared state that outlives this test, so it goes back to 1.0.
    guiscale::setScaleOld(1.0f);
}

TEST_F(GuiScaleTest, StandardAtTheSameScaleStillResetsTheWindow)
{
    ASSERT_EQ(stored(), 1.0f);
    content().setSize(1200, 900);
    GuiScaleSelect select(&content());
    // triggerClick only posts the click, so the checks have to wait for settle to deliver it.
    select.getButton(standard).triggerClick();
    guitest::settle();
    EXPECT_EQ(stored(), 1.0f);
    EXPECT_EQ(content().getWidth(), 1400);
    EXPECT_EQ(content().getHeight(), 1000);
    EXPECT_FALSE(content().getMasterSection()->getResizeButton().getToggleState());
}

// The window keeps its physical size when the framework's scale changes, so the formula's size,
// applied at scale 1.0, is what the screen shows: the logical width stays, the height is 1000.
TEST_F(GuiScaleTest, AnySequenceKeepsTheScaleInRangeAndTheSizeOnItsFormula)
{
    GuiScaleSelect select(&content());
    const Button sequence[] = {large, fitWidth, fitHeight, small,    fitHeight,
                               xl,    fitWidth, standard,  fitHeight};
    for (Button b : sequence)
    {
        SCOPED_TRACE(b);
        const bool fit = b == fitWidth || b == fitHeight;
        // Taken before the click, while the old global scale still matches the old logical width.
        const float physicalWidth = static_cast<float>(content().getWidth()) * global();
        select.getButton(b).triggerClick();
        guitest::settle();
        const float s = stored();
        EXPECT_GE(s, guiscale::minScale);
        EXPECT_LE(s, guiscale::maxScale);
        EXPECT_EQ(guiscale::getScaleOld(), s);
        EXPECT_NEAR(global(), s, 1e-6f);
        if (!fit)
        {
            EXPECT_EQ(s, GuiScaleSelect::scaling[static_cast<size_t>(b)]);
        }
        // A fit sets the base before the scale, so the width on screen stays as it was; a fixed
        // size starts from the standard width.
        const juce::Point<int> expected = guiscale::appliedSize(
            fit ? juce::roundToInt(physicalWidth) : guiscale::baseWidth, fit ? s : 1.0f, s);
        // For a fit, base and new scale are equal, so a screen width of 1750 at scale 1.25 expects
        // 1750 by 1250, which is 1400 by 1000 logical. The tolerance covers rounding to whole
        // logical pixels, which the scale then magnifies.
        EXPECT_NEAR(static_cast<float>(content().getWidth()) * s, static_cast<float>(expected.x), 2.0f);
        EXPECT_NEAR(static_cast<float>(content().getHeight()) * s, static_cast<float>(expected.y), 2.0f);
        EXPECT_NEAR(content().getHeight(), guiscale::baseHeight, 1);
        EXPECT_EQ(content().getMasterSection()->getResizeButton().getToggleState(), s != 1.0f);
    }
}

// A fixed size gives the standard window at its scale whatever the window was before: full screen,
// or a width that a fit or the user left.
TEST_F(GuiScaleTest, FixedSizesGiveTheStandardWindowAtTheirScale)
{
    GuiScaleSelect select(&content());
    struct Case
    {
        Button size;
        bool fullScreen;
        int width;
    };
    const Case cases[] = {
        {small, true, 1400}, {xl, false, 900}, {large, true, 1400}, {standard, false, 1500}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        // This width is logical at the scale the previous row left, so the rows also cover going
        // from one fixed size straight to another.
        content().setSize(c.width, 1000);
        window().setFullScreen(c.fullScreen);
        guitest::settle();
        select.getButton(c.size).triggerClick();
        guitest::settle();
        const float s = GuiScaleSelect::scaling[static_cast<size_t>(c.size)];
        EXPECT_EQ(stored(), s);
        EXPECT_FALSE(window().isFullScreen());
        EXPECT_NEAR(content().getWidth() * global(), 1400 * s, 1.0f);
        EXPECT_NEAR(content().getHeight() * global(), 1000 * s, 1.0f);
    }
}
