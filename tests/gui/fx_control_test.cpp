// An effect unit's window: where the unit sits, its page bound to it and following its model, the
// window's title and size, and a closed window leaving nothing bound to the unit or its strip.
#include "fx_insert_page_env.h"
#include "fx_test_env.h"
#include "gui/fx/FxControl.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxPageTable.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <memory>
#include <vector>

namespace fxcontroltest
{

using fxtest::boundTo;
using fxtest::strip;
using fxtest::unit;
using fxtest::useModel;

// Strips and units are counted from zero here, but the nodes that name them hold the index plus
// one: insertUnit3 writes 3 to the insert for unit index 2 and waits for a_chn to read 5 for strip
// index 4. CE->selidx takes the plain index.
constexpr int ch5 = 4;
constexpr int ch6 = 5;
constexpr int unit3 = 2;

// The listeners on the unit's own nodes and slots, and on the strip's shown colour, name and icon
// and its inserts' switches.
std::vector<int> listenerCounts(int u, int s)
{
    // The counts go in a fixed order, so two results compare entry by entry, and a listener left
    // on one node is not hidden by one missing from another.
    std::vector<int> counts;
    ae::Cfxunit& fx = *unit(u);
    // The casts are needed because a braced list in a range-for must deduce one element type, and
    // the nodes have different ones.
    for (ncl::Cnode* n : {static_cast<ncl::Cnode*>(fx.mdl), static_cast<ncl::Cnode*>(fx.a_chn),
                          static_cast<ncl::Cnode*>(fx.a_pos)})
        counts.push_back(n->listenerCount());
    for (ncl::Cpar* p : fx.slots) counts.push_back(p->listenerCount());
    ae::Cchannel& c = *strip(s);
    for (ncl::Cnode* n : {static_cast<ncl::Cnode*>(c.actCol), static_cast<ncl::Cnode*>(c.actName),
                          static_cast<ncl::Cnode*>(c.actIcon), static_cast<ncl::Cnode*>(c.preins->on),
                          static_cast<ncl::Cnode*>(c.postins->on)})
        counts.push_back(n->listenerCount());
    return counts;
}

// A plain window for the control to live in. The tests own it, so they can destroy it while the
// control lives on.
class Window : public juce::DocumentWindow
{
public:
    Window() : DocumentWindow("FX", juce::Colours::black, closeButton, true)
    {
        // JUCE then draws the title bar inside the window's own bounds, so the heights read from
        // the window include it and do not depend on the desktop.
        setUsingNativeTitleBar(false);
        setResizable(false, false);
    }
    // JUCE's own handler only asserts, so it is overridden with nothing; the tests close the
    // window by destroying it.
    void closeButtonPressed() override {}
};

// Holds a window and a control with separate lifetimes. A test fills the insert first, then calls
// open, then pumps until the control has caught up, since model changes arrive with the message
// loop and not within the call that makes them.
class FxControlTest : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        clear();
        // Starting on CH 6 makes a selection of CH 5 show as a change, and a press that should do
        // nothing leaves ch6 behind.
        CE->selidx->setPos(ch6);
    }
    void TearDown() override
    {
        // The control goes while the window it points to still exists; only then is the rack
        // emptied, before the base class is torn down.
        control.reset();
        window.reset();
        clear();
        RunningEngineTest::TearDown();
    }
    static void clear()
    {
        fxtest::emptyRack();
        // ASSERT macros return without a value, so the helpers that use them must return void. A
        // failure here leaves the helper and is recorded in the running test.
        ASSERT_TRUE(guitest::pumpUntil(fxtest::rackIsFree));
    }
    // Unit 3 in the post insert of CH 5, running `code`.
    static void insertUnit3(int code)
    {
        // The model is chosen before the unit is inserted. The two waits that follow cover both
        // ends of the link: the unit names its strip, and the strip's insert reports status 1.
        ASSERT_TRUE(useModel(unit3, code));
        strip(ch5)->postins->ins->setPos(unit3 + 1);
        ASSERT_TRUE(guitest::pumpUntil([] { return unit(unit3)->a_chn->getPos() == ch5 + 1; }));
        ASSERT_TRUE(guitest::pumpUntil([] { return strip(ch5)->postins->stat->getPos() == 1; }));
    }
    void open()
    {
        window = std::make_unique<Window>();
        // A control that outlived its window is reused and handed the new one, which is how the
        // reopening test gets back to the same pages.
        if (control == nullptr)
            control = std::make_unique<FxControl>(unit3, nullptr, window.get());
        else
            control->setWindow(window.get());
        // Not owned, so destroying the window leaves the control alive. With false the window does
        // not take its content's size, so the sizes checked later are not this call's doing.
        window->setContentNonOwned(control.get(), false);
        window->addToDesktop();
        window->setVisible(true);
        guitest::pump();
    }
    // The page's bottom lies inside the content the window shows.
    bool pageWhole() const
    {
        FxModelBase* page = control->editor->shownPage();
        // With no page shown the answer is false, so a missing page fails the check instead of
        // passing it.
        if (page == nullptr) return false;
        // Brings the page's bounds into the control's coordinates, however many parents lie
        // between; contains then fails if an edge sticks out on any side.
        const auto inControl = control->getLocalArea(page, page->getLocalBounds());
        return control->getLocalBounds().contains(inControl);
    }

    // Declared before the control so that, by the reverse order of destruction, the control goes
    // first here as it does in TearDown.
    std::unique_ptr<Window> window;
    std::unique_ptr<FxControl> control;
};

TEST_F(FxControlTest, TheWindowShowsTheUnitsPageBoundToItAndFollowsItsModel)
{
    insertUnit3(2);
    open();
    FxModel& editor = *control->editor;
    ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == 2; }));
    EXPECT_EQ(control->numberLabel->getText(), "CH 5");
    EXPECT_EQ(control->holder(), strip(ch5));
    EXPECT_EQ(control->onSwitch->getParam(), strip(ch5)->postins->on);
    EXPECT_TRUE(control->onSwitch->isVisible());
    EXPECT_TRUE(control->position->isVisible());
    // Position 1 is the post insert and 0 the pre insert, as the move at the end of this test
    // shows.
    EXPECT_EQ(unit(unit3)->a_pos->getPos(), 1);

    struct Case
    {
        int code;
        // The order of cases makes the window grow to 444, shrink to 372, grow and shrink again;
        // the last step, 1 to 55, changes the page at an unchanged height.
        int windowHeight;
    };
    // A change of model in the tree, as the console sends it, changes the page; the channel
    // emulations' tall pages grow the window so that they show whole.
    for (const Case& c : {Case{60, 444}, Case{37, 372}, Case{64, 444}, Case{1, 372}, Case{55, 372}})
    {
        ASSERT_TRUE(useModel(unit3, c.code));
        // The page follows the model with a delay, so the checks below hold only once the shown
        // code has arrived. ASSERT stops the test here, since they would otherwise read the
        // previous page.
        ASSERT_TRUE(guitest::pumpUntil([&] { return editor.shownCode() == c.code; })) << c.code;
        EXPECT_TRUE(editor.isVisible()) << c.code;
        FxModelBase* page = editor.shownPage();
        EXPECT_TRUE(boundTo(*page, unit3)) << c.code;
        EXPECT_EQ(page->unitIndex(), unit3) << c.code;
        EXPECT_EQ(page->bound(FxModelBase::insertSlot), strip(ch5)->postins->on) << c.code;
        EXPECT_EQ(page->getHeight(), fxpages::height(c.code)) << c.code;
        EXPECT_EQ(window->getWidth(), FxControl::width) << c.code;
        EXPECT_EQ(window->getHeight(), c.windowHeight) << c.code;
        // Compares the height the control works out with the one the window really has, so neither
        // can drift alone.
        EXPECT_EQ(control->windowHeight(), c.windowHeight) << c.code;
        EXPECT_TRUE(pageWhole()) << c.code;
        EXPECT_EQ(window->getName(), "FX3: " + juce::String(unit(unit3)->mdl->getString(true))) << c.code;
    }

    // The console moving the unit to the strip's other insert moves the switch with it.
    unit(unit3)->a_pos->setPos(0);
    // Waiting for the unit first and the control second tells a late unit apart from a control
    // that did not follow.
    EXPECT_TRUE(guitest::pumpUntil([] { return unit(unit3)->a_pos->getPos() == 0; }));
    EXPECT_TRUE(guitest::pumpUntil([&] { return control->insertInUse() == strip(ch5)->preins; }));
    EXPECT_EQ(control->onSwitch->getParam(), strip(ch5)->preins->on);
}

TEST_F(FxControlTest, AUnitInNoInsertShowsNoneAndNoPage)
{
    insertUnit3(60);
    open();
    ASSERT_TRUE(guitest::pumpUntil([&] { return control->editor->shownCode() == 60; }));
    // Starts from a tall page, so the return to FxControl::height below is a real shrink from 444.
    ASSERT_EQ(window->getHeight(), 444);

    strip(ch5)->postins->ins->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return control->holder() == nullptr; }));
    EXPECT_EQ(control->nameLabel->getText(), "NONE");
    EXPECT_EQ(control->numberLabel->getText(), "");
    EXPECT_FALSE(control->onSwitch->isVisible());
    EXPECT_FALSE(control->position->isVisible());
    EXPECT_EQ(control->onSwitch->getParam(), nullptr);
    EXPECT_FALSE(control->editor->isVisible());
    EXPECT_EQ(control->editor->shownPage(), nullptr);
    EXPECT_EQ(window->getHeight(), FxControl::height);
    // Goes through the pages by code and not just the last one shown, because a hidden page could
    // still be listening. Codes without a page give null and are skipped.
    for (int code = 0; code < fxpages::numCodes; ++code)
        if (FxModelBase* p = control->editor->page(code))
        {
            EXPECT_FALSE(boundTo(*p, unit3)) << code;
        }

    // The pressed channel area selects nothing without a strip.
    control->mouseDown(guitest::mouseEvent(*control, 30, 70));
    // The point (30, 70) lies in the area that would select the channel if the unit had a strip,
    // so an unchanged ch6 shows that the missing strip decides.
    EXPECT_EQ(CE->selidx->getPos(), ch6);
}

TEST_F(FxControlTest, ClosingLeavesNothingBoundAndReopeningBindsAgain)
{
    // Taken before the unit is inserted and before a control exists, so it is the count without
    // any window.
    const std::vector<int> before = listenerCounts(unit3, ch5);
    insertUnit3(55);
    open();
    ASSERT_TRUE(guitest::pumpUntil([&] { return control->editor->shownCode() == 55; }));
    // Proves that an open window adds listeners to the counted nodes; without this the equal
    // counts after closing would say nothing.
    ASSERT_NE(listenerCounts(unit3, ch5), before);

    // Only the window is destroyed. The control has to notice by itself and let go at once, as
    // nothing is pumped before the checks.
    window.reset();
    EXPECT_FALSE(control->isFollowing());
    EXPECT_EQ(listenerCounts(unit3, ch5), before);
    for (int code = 0; code < fxpages::numCodes; ++code)
        if (FxModelBase* p = control->editor->page(code))
        {
            EXPECT_FALSE(boundTo(*p, unit3)) << code;
        }
    // Model changes while closed reach no window.
    ASSERT_TRUE(useModel(unit3, 60));
    // Gives a leftover listener time to react before the page is checked.
    guitest::settle();
    EXPECT_EQ(control->editor->shownPage(), nullptr);

    open();
    // Code 60 was set while closed, so the control must read the current model on reopening and
    // not return to 55; the height of 444 instead of 372 confirms it.
    ASSERT_TRUE(guitest::pumpUntil([&] { return control->editor->shownCode() == 60; }));
    EXPECT_TRUE(boundTo(*control->editor->shownPage(), unit3));
    EXPECT_EQ(window->getHeight(), 444);
    EXPECT_TRUE(pageWhole());
}

TEST_F(FxControlTest, TheLeftColumnSelectsItsChannelAndFramesItWhenSelected)
{
    insertUnit3(2);
    open();
    ASSERT_TRUE(guitest::pumpUntil([&] { return control->holder() == strip(ch5); }));
    const auto frameColour = [&]
    {
        // Renders the control off screen and samples one pixel of the frame at the left edge of
        // the channel area, at a height inside its rows 40 to 103.
        const juce::Image shot = control->createComponentSnapshot(control->getLocalBounds());
        return shot.getPixelAt(4, 80).getARGB();
    };
    struct Case
    {
        // The presses test the edges: x 70, y 39 and y 104 are one pixel outside, while (69, 103)
        // and (0, 40) are opposite corners still inside.
        juce::Point<int> press;
        int selected;
    };
    // Only the channel area (x up to 69, y 40 to 103) selects CH 5.
    for (const Case& c : {Case{{70, 70}, ch6}, Case{{30, 39}, ch6}, Case{{30, 104}, ch6},
                          Case{{69, 103}, ch5}, Case{{0, 40}, ch5}})
    {
        // An earlier case may have selected CH 5, so the selection is put back and the frame
        // checked to be gone before the press.
        CE->selidx->setPos(ch6);
        guitest::pump();
        EXPECT_NE(frameColour(), 0xFFF0CB5Cu);
        control->mouseDown(guitest::mouseEvent(*control, c.press.x, c.press.y));
        EXPECT_EQ(CE->selidx->getPos(), c.selected) << c.press.toString();
        guitest::pump();
        EXPECT_EQ(frameColour() == 0xFFF0CB5Cu, c.selected == ch5) << c.press.toString();
    }
}

TEST_F(FxControlTest, ThePinTogglesTheWindowsAlwaysOnTopFlag)
{
    ncl::Cpar* flag = CE->guiprefs->winontop[15 + unit3];
    // Cleared before opening, so the first click must turn the flag on whatever the preferences
    // held.
    flag->setPos(0);
    open();
    for (bool on : {true, false})
    {
        control->pin->triggerClick();
        // triggerClick only posts the click, so the window's state has to be waited for.
        ASSERT_TRUE(guitest::pumpUntil([&] { return window->isAlwaysOnTop() == on; })) << on;
        EXPECT_EQ(flag->getPos(), on ? 1 : 0);
    }
}

} // namespace fxcontroltest
