/*
 * Tests a tab button bound to one integer parameter: it is selected while the parameter holds its
 * own position, and a click writes a position back. Parameter writes are followed by pumping,
 * since the toggle state, and with it the two stacked caption labels, follows the parameter's
 * change message. The fixture supplies the parameter, a host for painting and a row of four tabs
 * that share the parameter like radio buttons. The tests at the end check the same behaviour on
 * the real tabs of the setup window, where the position also picks the visible page.
 */
#include "gui/base/ViewState.h"
#include "gui/setup/Setup.h"
#include "gui/widgets/TabField.h"
#include "gui_test_util.h"
#include "setup_test_env.h"

#include <memory>

using gui_modules::TabField;

namespace
{

constexpr uint32_t accent = 0xFFF0CB5C;
constexpr uint32_t litFill = 0xFF373737;
constexpr uint32_t unlitFill = 0xFF2B2B2B;

// Opaque red in the middle square only: a mask must paint it in the tab's colour, not red.
juce::Image redSquare(int size)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::red);
    g.fillRect(size / 4, size / 4, size / 2, size / 2);
    return image;
}

class TabFieldTest : public guitest::GuiTest
{
protected:
    TabFieldTest()
    {
        tab.defineInt("tab", nullptr, 0, 0, 3);
        guitest::pump();
    }

    // A row of four 140 x 40 tabs on the parameter, shown in the host.
    void makeRow()
    {
        for (int k = 0; k < 4; ++k)
        {
            row[k] = std::make_unique<TabField>(140, 40, &tab, k, "TAB", juce::Image(), accent);
            host.add(*row[k], 140 * k, 0);
        }
    }

    // Both labels lie in the same place, so exactly one may be visible at a time: onLabel on the
    // tab at the selected position, offLabel on the other three.
    void expectLit(int selected)
    {
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_EQ(row[k]->getToggleState(), k == selected);
            EXPECT_EQ(row[k]->onLabel.isVisible(), k == selected);
            EXPECT_EQ(row[k]->offLabel.isVisible(), k != selected);
        }
    }

    // Order matters: tab points at top, and members are destroyed from the bottom up, so the tabs
    // go first, then the host, and only then the parameter and its node.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar tab{&top};
    guitest::Host host;
    std::unique_ptr<TabField> row[4];
};

TEST_F(TabFieldTest, CaptionIsBoldInTheAccentOnlyWhileSelected)
{
    TabField t(140, 40, &tab, 1, "GENERAL", juce::Image(), accent);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.radioPos, 1);
    EXPECT_FALSE(t.fixedPos);
    EXPECT_EQ(t.offTextColor, 0xFF8E8E8Eu);
    for (auto* label : {&t.onLabel, &t.offLabel})
    {
        EXPECT_EQ(label->getText(), "GENERAL");
        EXPECT_EQ(label->getFont().getTypefaceName(), "Arial");
        EXPECT_FLOAT_EQ(label->getFont().getHeight(), 18.0f);
        EXPECT_EQ(label->getJustificationType(), juce::Justification::centred);
        // Preset to true, so the false below has to come from the label; a label that took clicks
        // would keep them from the tab under it.
        bool self = true, children = true;
        label->getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self);
    }
    EXPECT_TRUE(t.onLabel.getFont().isBold());
    EXPECT_FALSE(t.offLabel.getFont().isBold());
    EXPECT_EQ(t.onLabel.findColour(juce::Label::textColourId), juce::Colour(accent));
    EXPECT_EQ(t.offLabel.findColour(juce::Label::textColourId), juce::Colour(0xFF8E8E8E));

    struct Step
    {
        int pos;
        bool lit;
    };
    for (const Step s : {Step{0, false}, Step{1, true}, Step{3, false}, Step{1, true}})
    {
        SCOPED_TRACE(s.pos);
        tab.setPos(s.pos, false, 0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return t.getToggleState() == s.lit; }));
        EXPECT_EQ(t.onLabel.isVisible(), s.lit);
        EXPECT_EQ(t.offLabel.isVisible(), !s.lit);
    }
}

TEST_F(TabFieldTest, CaptionMovesRightOfThePicture)
{
    struct Case
    {
        bool withPicture;
        int w, h;
        juce::Rectangle<int> bounds;
    };
    // Without a picture the caption is the tab's width less 2 and its height less 12: 200 x 56
    // gives 198 x 44. A picture moves the left edge to 48 and keeps the right one, so 138 - 48
    // leaves 90 and 198 - 48 leaves 150.
    const Case cases[] = {
        {false, 140, 40, {0, 4, 138, 28}},
        {true, 140, 40, {48, 4, 90, 28}},
        {false, 200, 56, {0, 4, 198, 44}},
        {true, 200, 56, {48, 4, 150, 44}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + (c.withPicture ? " picture" : " plain"));
        TabField t(140, 40, &tab, 0, "X", c.withPicture ? redSquare(40) : juce::Image(), accent);
        // The bounds follow a later resize too.
        t.setSize(c.w, c.h);
        EXPECT_EQ(t.onLabel.getBounds(), c.bounds);
        EXPECT_EQ(t.offLabel.getBounds(), c.bounds);
    }
}

TEST_F(TabFieldTest, PaintsBodyBarAndStripByState)
{
    // Pixels away from the caption: body, top bar, the gap above the strip, the strip, and the
    // two columns right of the body that only the strip covers.
    struct Pixel
    {
        int x, y;
        uint32_t lit, unlit;
    };
    // A 0 marks a pixel that must be transparent. While unlit the bar has the same colour as the
    // body, and the strip keeps unlitFill in both states.
    const Pixel pixels[] = {
        {5, 20, litFill, unlitFill},
        {135, 25, litFill, unlitFill},
        {5, 2, accent, unlitFill},
        {130, 1, accent, unlitFill},
        {5, 36, unlitFill, unlitFill},
        {139, 37, unlitFill, unlitFill},
        {5, 33, 0, 0},
        {139, 20, 0, 0},
        {138, 2, 0, 0},
    };
    TabField t(140, 40, &tab, 2, "AUDIO", juce::Image(), accent);
    host.add(t);
    for (const bool lit : {true, false})
    {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        tab.setPos(lit ? 2 : 0, false, 0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return t.getToggleState() == lit; }));
        for (const auto& p : pixels)
        {
            SCOPED_TRACE(juce::String(p.x) + "," + juce::String(p.y));
            const uint32_t expected = lit ? p.lit : p.unlit;
            const auto actual = guitest::pixelAt(t, p.x, p.y);
            // A transparent pixel's colour channels carry no meaning, so only alpha is compared.
            if (expected == 0)
                EXPECT_EQ(actual.getAlpha(), 0);
            else
                EXPECT_EQ(actual, juce::Colour(expected));
        }
    }
}

TEST_F(TabFieldTest, PictureIsAMaskInTheAccentOrTheUnlitTextColour)
{
    // The accent differs from the one in the other tests, so a colour fixed inside the tab would
    // show up.
    TabField t(140, 40, &tab, 1, "LIB", redSquare(40), 0xFF4175C8);
    host.add(t);
    for (const bool lit : {true, false})
    {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        tab.setPos(lit ? 1 : 3, false, 0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return t.getToggleState() == lit; }));
        // The picture sits at (4, 0): its opaque square covers (14..33, 10..29).
        EXPECT_EQ(guitest::pixelAt(t, 14, 10), juce::Colour(lit ? 0xFF4175C8 : 0xFF8E8E8E));
        EXPECT_EQ(guitest::pixelAt(t, 33, 29), juce::Colour(lit ? 0xFF4175C8 : 0xFF8E8E8E));
        // Transparent parts of the picture leave the body and the bar as they are.
        EXPECT_EQ(guitest::pixelAt(t, 13, 20), juce::Colour(lit ? litFill : unlitFill));
        EXPECT_EQ(guitest::pixelAt(t, 34, 20), juce::Colour(lit ? litFill : unlitFill));
        EXPECT_EQ(guitest::pixelAt(t, 20, 2), juce::Colour(lit ? 0xFF4175C8 : unlitFill));
    }
}

TEST_F(TabFieldTest, ClickSelectsAndAClickOnTheSelectedTabWritesAltPos)
{
    makeRow();
    struct Click
    {
        int tab;
        int expected;
    };
    // Tab 2 selects 2; clicked again it writes altPos (0), so tab 0 is selected; tab 3 then
    // selects 3; with altPos 1 a click on the selected tab 3 writes 1.
    const Click clicks[] = {{2, 2}, {2, 0}, {3, 3}, {3, 1}};
    // Set before the first click without disturbing it: altPos counts only when the clicked tab is
    // already selected, which for tab 3 is the last click.
    row[3]->altPos = 1;
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.tab) + " -> " + juce::String(c.expected));
        guitest::click(*row[c.tab]);
        EXPECT_EQ(tab.getPos(), c.expected);
        // The clicked tab follows at once, its neighbours with the parameter's change message.
        EXPECT_EQ(row[c.tab]->getToggleState(), c.tab == c.expected);
        // Waits for all four tabs together, as the clicked tab can be lit before the one selected
        // earlier goes dark.
        ASSERT_TRUE(guitest::pumpUntil(
            [&]
            {
                for (int k = 0; k < 4; ++k)
                    if (row[k]->getToggleState() != (k == c.expected)) return false;
                return true;
            },
            1000));
        expectLit(c.expected);
    }
}

TEST_F(TabFieldTest, FixedPositionKeepsTheSelectedTab)
{
    makeRow();
    row[2]->fixedPos = true;
    row[2]->fixedPosValue = 2;
    // The first click selects the tab; the second is the real check, since without fixedPos it
    // would write altPos and move the parameter to 0.
    for (int n = 0; n < 2; ++n)
    {
        guitest::click(*row[2]);
        EXPECT_EQ(tab.getPos(), 2);
    }
    guitest::settle();
    expectLit(2);
}

TEST_F(TabFieldTest, UnboundTabShowsTheUnlitCaptionAndWritesNothing)
{
    TabField t(140, 40, nullptr, 0, "X", juce::Image(), accent);
    EXPECT_FALSE(t.isVisible());
    EXPECT_FALSE(t.onLabel.isVisible());
    EXPECT_TRUE(t.offLabel.isVisible());
    host.add(t);
    // Position 3 differs from the tab's radioPos, 0, so a position written by the click would be
    // noticed.
    tab.setPos(3, false, 0);
    guitest::click(t);
    EXPECT_EQ(tab.getPos(), 3);
    EXPECT_FALSE(t.getToggleState());

    // radioPos has to be in place before setParam, which compares it with the parameter at once:
    // no messages are pumped before the checks. Left at 0, the tab would stay unlit with the
    // parameter at 3.
    t.radioPos = 3;
    t.setParam(&tab);
    EXPECT_TRUE(t.getToggleState());
    EXPECT_TRUE(t.onLabel.isVisible());
}

using SetupTabs = setuptest::SetupWindowTest;

TEST_F(SetupTabs, FourPlainTabsOnTheTabParameter)
{
    const char* captions[] = {"CONNECT", "GENERAL", "AUDIO", "REMOTE"};
    for (int k = 0; k < ::Setup::numTabs; ++k)
    {
        SCOPED_TRACE(k);
        const auto& t = *setup->tabs[k];
        EXPECT_EQ(t.getParam(), viewState().setup.tabidx.get());
        EXPECT_EQ(t.radioPos, k);
        EXPECT_FALSE(t.fixedPos);
        EXPECT_EQ(t.accentColor, 0xFFF0CB5Cu);
        EXPECT_FALSE(t.picture.isValid());
        EXPECT_EQ(t.onLabel.getText(), captions[k]);
        EXPECT_EQ(t.onLabel.getBounds(), juce::Rectangle<int>(0, 4, 138, 28));
        EXPECT_TRUE(t.isShowing());
    }
}

TEST_F(SetupTabs, MouseOnTheTabsSwitchesPages)
{
    // A click on the shown tab goes back to the first page, as the tabs are plain radio buttons.
    struct Click
    {
        int tab;
        int page;
    };
    // The fourth click hits the tab already selected and writes altPos, 0, so page 0 shows. The
    // fifth hits tab 0 while it is selected, where altPos equals its own position and nothing
    // changes.
    const Click clicks[] = {{1, 1}, {3, 3}, {2, 2}, {2, 0}, {0, 0}};
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.tab) + " -> " + juce::String(c.page));
        guitest::click(*setup->tabs[c.tab]);
        EXPECT_EQ(viewState().setup.tabidx->getPos(), c.page);
        // Compares the whole list, so a page left visible beside the right one fails too.
        ASSERT_TRUE(guitest::pumpUntil([&] { return visiblePages() == std::vector<int>{c.page}; }));
        for (int k = 0; k < ::Setup::numTabs; ++k)
            EXPECT_EQ(setup->tabs[k]->onLabel.isVisible(), k == c.page) << k;
    }
    EXPECT_EQ(guitest::pixelAt(*setup->tabs[0], 5, 2), juce::Colour(0xFFF0CB5C));
    EXPECT_EQ(guitest::pixelAt(*setup->tabs[1], 5, 2), juce::Colour(0xFF2B2B2B));
}

} // namespace
