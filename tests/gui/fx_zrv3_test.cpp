// The ZRV3 page and its parameter screen: the slide between screen and presets (and its timer
// stopping when the slide ends), the preset display and list, LOAD, the tabs, the drawn controls
// and which early-reflection controls a reflection type shows.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/fx/FxZRV3Preset.h"
#include "gui/fx/FxZRV3Reverb.h"
#include "gui/fx/FxZRV3Rotary.h"
#include "gui/fx/FxZRV3Screen.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"
#include "widget_test_env.h"

#include <climits>
#include <vector>

namespace fxzrv3test
{

using fxtest::unit;
using fxtest::useModel;

constexpr int zrvUnit = 5;
// The slot of the VIEW parameter: 1 brings the parameter screen into view, 0 the presets.
constexpr int viewSlot = 31;

// Records the order in which parameters change.
struct ChangeLog : ncl::ClistenCallbackHandler
{
    // The id is the number given when the Clistener was made, so one log can watch several
    // parameters and keep the order in which their changes arrive.
    void listener_callback(int id, ncl::Cnode*) override { ids.push_back(id); }
    std::vector<int> ids;
};

// The fixture loads the model on its unit before a test binds the page, and keeps the page in a
// host window. Tests start from bindAt, which leaves the slide at rest at a known end.
class FxZRV3Test : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(useModel(zrvUnit, 26));
        host.add(page);
    }
    void TearDown() override
    {
        // The page lets go of the slots before the unit's model is set back to 0, so it is not
        // bound to them while the model changes.
        page.setParams(nullptr, nullptr);
        unit(zrvUnit)->mdl->setPos(0);
        EngineTest::TearDown();
    }

    ncl::Cpar* slot(int i) const { return unit(zrvUnit)->slots[i]; }

    // Binds the page with VIEW at `view` and waits until the frame rests.
    void bindAt(int view)
    {
        slot(viewSlot)->setPos(view);
        page.setParams(nullptr, unit(zrvUnit)->slots);
        // The frame rests at y = 0 with the screen in view and at 48 - 336 = -288 with the presets
        // in view.
        const int target = view == 1 ? 0 : 48 - 336;
        // All three must agree: the position the page reckons with, the frame's real position and
        // the stopped timer. A test that began while the timer still ran could see an extra step.
        EXPECT_TRUE(guitest::pumpUntil(
            [&]
            { return page.currentY == target && page.frame->getY() == target && !page.isTimerRunning(); }));
    }

    guitest::Host host;
    // Members are destroyed in reverse order, so the page, declared after the host, goes before
    // the window that shows it.
    FxZRV3Reverb page;
};

// The way from 0 to -288 is six steps of 48. The tab pages stay visible for the first five and are
// hidden with the sixth, so the screen does not vanish while part of it is still in view.
TEST_F(FxZRV3Test, ViewOffSlidesTheFrameUpInSixStepsThenHidesTheScreen)
{
    bindAt(1);
    FxZRV3Screen& screen = *page.frame->screen;
    EXPECT_TRUE(screen.pages[0]->isVisible());
    // No messages are pumped between here and the end of the slide. The real timer and the queued
    // change therefore cannot add steps of their own to those counted by hand.
    slot(viewSlot)->setPos(0);
    // The change's own callback makes the first step; the timer makes the rest, driven here.
    page.listener_callback(FxZRV3Reverb::viewId, nullptr);
    EXPECT_EQ(page.frame->getY(), -48);
    EXPECT_TRUE(page.isTimerRunning());
    for (int y : {-96, -144, -192, -240})
    {
        page.timerCallback();
        EXPECT_EQ(page.frame->getY(), y);
        EXPECT_TRUE(screen.pages[0]->isVisible()) << y;
    }
    page.timerCallback();
    EXPECT_EQ(page.frame->getY(), -288);
    EXPECT_FALSE(page.isTimerRunning()) << "the slide has ended";
    for (auto& p : screen.pages) EXPECT_FALSE(p->isVisible());
    // Frame and key positions are added to get places on the page. The VIEW key stands at 276 +
    // 288 = 564 in the frame here but at 283 with the screen in view: it moves inside the frame
    // and so stays in sight at both ends.
    EXPECT_EQ(page.frame->getY() + page.frame->loadButton().getY(), -5);
    EXPECT_EQ(page.frame->getY() + page.frame->scrollButton().getY(), 276);
    guitest::pump();
    EXPECT_TRUE(page.frame->dragArea->isVisible());
    // A late timer call after the end must neither move the frame past -288 nor start the timer
    // again.
    page.timerCallback();
    EXPECT_EQ(page.frame->getY(), -288);
    EXPECT_FALSE(page.isTimerRunning());
}

TEST_F(FxZRV3Test, TheTimerSlidesBackToTheScreenAndStops)
{
    bindAt(0);
    EXPECT_TRUE(page.frame->dragArea->isVisible());
    slot(viewSlot)->setPos(1);
    // Here the message loop drives the real timer. The stop is awaited separately, since the frame
    // may reach 0 before the timer has ended.
    EXPECT_TRUE(guitest::pumpUntil([&] { return page.frame->getY() == 0; }));
    EXPECT_TRUE(guitest::pumpUntil([&] { return !page.isTimerRunning(); }));
    EXPECT_EQ(page.frame->scrollButton().getY(), 283);
    EXPECT_FALSE(page.frame->dragArea->isVisible());
    EXPECT_TRUE(page.frame->screen->pages[0]->isVisible());
}

TEST_F(FxZRV3Test, ATabShowsItsPageWhileTheScreenShows)
{
    bindAt(1);
    FxZRV3Screen& screen = *page.frame->screen;
    screen.tabButtons[2]->mouseDown(guitest::mouseEvent(*screen.tabButtons[2], 60, 30));
    // The press writes the tab parameter at once; the pages and the lit tabs follow after the
    // pump, when the change is delivered.
    EXPECT_EQ(page.tab->getPos(), 2);
    guitest::pump();
    for (int j = 0; j < FxZRV3Screen::tabs; ++j)
    {
        EXPECT_EQ(screen.pages[static_cast<size_t>(j)]->isVisible(), j == 2) << j;
        EXPECT_EQ(screen.tabButtons[static_cast<size_t>(j)]->lit, j == 2) << j;
    }
    page.tab->setPos(0);
    guitest::pump();
}

TEST_F(FxZRV3Test, PresetDisplayLeavesLinesPastEitherEndEmpty)
{
    struct Case
    {
        int browsed;
        std::vector<int> shown;
    };
    const Case cases[] = {{0, {3, 4, 5, 6}},         {1, {2, 3, 4, 5, 6}}, {54, {0, 1, 2, 3, 4, 5, 6}},
                          {106, {0, 1, 2, 3, 4, 5}}, {108, {0, 1, 2, 3}},  {109, {0, 1, 2}}};
    for (const Case& c : cases)
    {
        std::vector<int> shown;
        for (int line = 0; line < FxZRV3Preset::lines; ++line)
            if (const auto entry = FxZRV3Preset::lineEntry(line, c.browsed, 109))
            {
                shown.push_back(line);
                EXPECT_EQ(*entry, c.browsed + line - 3);
            }
        EXPECT_EQ(shown, c.shown) << c.browsed;
    }
}

TEST_F(FxZRV3Test, LoadWritesThePresetThenLoadAndTheRequestReturns)
{
    bindAt(0);
    FxZRV3Frame& frame = *page.frame;
    EXPECT_EQ(frame.browse->steps(), 109);
    // LOAD starts at 0, so that writing 1 is a real change the listener can report.
    slot(1)->setPos(0);
    frame.browse->setPos(17);
    // The log is declared before its two listeners, so it outlives them when they are destroyed in
    // reverse order.
    ChangeLog log;
    ncl::Clistener presetWatch(&log, slot(0), 0);
    ncl::Clistener loadWatch(&log, slot(1), 1);
    guitest::click(frame.loadButton());
    guitest::pump();
    EXPECT_EQ(slot(0)->getPos(), 17);
    EXPECT_EQ(slot(1)->getPos(), 1);
    // The request falls back to 0, so the next click can raise it again.
    EXPECT_EQ(frame.loadRequest->getPos(), 0);
    // The preset must change before LOAD does. The other order would raise LOAD while the old
    // preset was still set.
    EXPECT_EQ(log.ids, (std::vector<int>{0, 1}));
    // The model's own change of the preset moves the browser to it.
    slot(0)->setPos(40);
    guitest::pump();
    EXPECT_EQ(frame.browse->getPos(), 40);
}

// The key that opens the preset list is one a user finds: on the presets' part of the page, drawn
// as a key over a good part of its area rather than a small glyph, named PRESETS beside it like
// LOAD and VIEW, and a click on it opens the list of the unit's presets.
TEST_F(FxZRV3Test, ThePresetListKeyShowsWithItsNameAndOpensTheList)
{
    bindAt(0);
    FxZRV3Frame& frame = *page.frame;
    gui_modules::FxButton& key = frame.listButton();
    ASSERT_TRUE(key.isShowing());
    // The key's bounds are relative to the frame, which stands at y = -288 here. Adding the
    // frame's position turns them into page coordinates, so a key that had slid off the page would
    // fail.
    const juce::Rectangle<int> onPage = key.getBounds() + frame.getPosition();
    EXPECT_TRUE(page.getLocalBounds().contains(onPage)) << onPage.toString();

    // The snapshot is taken at scale 1 and cut to the key's area, so its pixels pair one to one
    // with the same area of the background picture.
    const juce::Image drawn = frame.createComponentSnapshot(key.getBounds(), true, 1.0f);
    const juce::Image ground = gui_modules::Pictures::get("ZRV3RGB_png").getClippedImage(key.getBounds());
    int changed = 0;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (!guitest::nearColour(drawn.getPixelAt(x, y), ground.getPixelAt(x, y), 16)) ++changed;
    // More than a 20 x 20 patch of the page changes under it.
    EXPECT_GE(changed, 400) << "the key hardly shows on the page";

    const std::pair<const char*, gui_modules::FxButton*> keys[] = {
        {"PRESETS", &key}, {"LOAD", &frame.loadButton()}, {"VIEW", &frame.scrollButton()}};
    const auto& captions = frame.pageCaptions().captions();
    for (const auto& entry : keys)
    {
        const char* name = entry.first;
        // The caption has to come within 28 pixels of its own key; its text must match exactly and
        // be bold.
        const juce::Rectangle<int> near = entry.second->getBounds().expanded(28);
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                                [&](const gui_models::Caption& c)
                                { return c.text == name && c.bold && c.box.intersects(near); }))
            << name;
    }

    guitest::click(key);
    // The list opens through the message loop, so the test waits for its box before looking
    // inside.
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    juce::CallOutBox* box = guitest::callOuts()[0];
    auto* list = dynamic_cast<PresetListBox*>(box->getChildComponent(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->labels.size(), 109u);
    // The box is dismissed and the messages are run until things settle, so that the open list
    // does not outlast the page it came from.
    box->exitModalState(0);
    guitest::settle();
}

TEST_F(FxZRV3Test, PresetListHoldsFourColumnsAndAClickLoads)
{
    ncl::Cpar* preset = slot(0);
    ncl::Cpar* load = slot(1);
    load->setPos(0);
    preset->setPos(3);
    PresetListBox list(180, 22, preset, load);
    // 109 names in four columns need 28 rows, as 109 / 4 is rounded up. The width is 4 * 180 plus
    // a margin of 4, and the height 28 * 22. The last column holds the remaining 109 - 3 * 28 = 25
    // names.
    EXPECT_EQ(list.rows, 28);
    EXPECT_EQ(list.getWidth(), 724);
    EXPECT_EQ(list.getHeight(), 616);
    std::vector<int> perColumn(4, 0);
    for (auto& l : list.labels) ++perColumn[static_cast<size_t>((l->getX() - 4) / 180)];
    EXPECT_EQ(perColumn, (std::vector<int>{28, 28, 28, 25}));
    EXPECT_EQ(list.labels[108]->getText(), "Long Swimmingpool");

    // Below the last name of the fourth column: nothing loads.
    list.mouseDown(guitest::mouseEvent(list, 4 + 3 * 180 + 20, 26 * 22 + 5));
    // Column 3, row 26 would be entry 3 * 28 + 26 = 110, past the last entry, 108. Neither the
    // preset nor LOAD may change.
    EXPECT_EQ(preset->getPos(), 3);
    EXPECT_EQ(load->getPos(), 0);
    // x = 3 falls in the 4-pixel left margin and belongs to no column, though y = 5 would match
    // the first row.
    list.mouseDown(guitest::mouseEvent(list, 3, 5));
    EXPECT_EQ(preset->getPos(), 3);
    list.mouseDown(guitest::mouseEvent(list, 4 + 3 * 180 + 20, 24 * 22 + 5));
    // Row 24 of the last column is 3 * 28 + 24 = 108, the last name. It is chosen and LOAD is
    // raised by the same click.
    EXPECT_EQ(preset->getPos(), 108);
    EXPECT_EQ(load->getPos(), 1);
}

TEST_F(FxZRV3Test, ErTypesShowSizeAndPositionOnlyWhereTheyApply)
{
    struct Case
    {
        int type;
        bool size, position;
    };
    // The table goes beyond the ordinary types on purpose: 32, 63 and INT_MAX hide both controls,
    // while -1 behaves like type 0 and shows the size alone.
    const Case cases[] = {{11, true, true},   {2, true, false},   {12, false, true},       {13, false, false},
                          {0, true, false},   {5, true, false},   {6, false, false},       {16, true, true},
                          {22, false, false}, {23, true, true},   {24, false, false},      {31, false, false},
                          {32, false, false}, {63, false, false}, {INT_MAX, false, false}, {-1, true, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(!FxZRV3Page::sizeHidden(c.type), c.size) << c.type;
        EXPECT_EQ(!FxZRV3Page::positionHidden(c.type), c.position) << c.type;
    }
    bindAt(1);
    FxZRV3Page& er = *page.frame->screen->pages[FxZRV3Page::erTab];
    ncl::Cpar* erType = slot(3);
    // The first four cases cover the four combinations of shown and hidden, so on the live page
    // both controls are seen to appear as well as disappear.
    for (const Case& c : {cases[0], cases[1], cases[2], cases[3]})
    {
        erType->setPos(c.type);
        guitest::pump();
        EXPECT_EQ(er.rotaries[1]->isVisible(), c.size) << c.type;
        EXPECT_EQ(er.rotaries[2]->isVisible(), c.position) << c.type;
    }
}

TEST_F(FxZRV3Test, ControlsDrawTheirArcsAndSteppersStepByTheArrowPressed)
{
    struct Case
    {
        int type, pos;
        std::pair<int, int> angles;
    };
    // A position maps to the angle 30 + pos, so 150 stands at 180 degrees. A centred arc reaches 2
    // degrees past the centre on its other side: position 100 gives 130 to 182. The pointer is a
    // band of 10 degrees either way, 120 to 140 at position 100.
    const Case cases[] = {
        {FxZRV3Rotary::fromMinimum, 0, {30, 30}},    {FxZRV3Rotary::fromMinimum, 299, {30, 329}},
        {FxZRV3Rotary::fromCentre, 150, {178, 182}}, {FxZRV3Rotary::fromCentre, 100, {130, 182}},
        {FxZRV3Rotary::fromCentre, 200, {178, 230}}, {FxZRV3Rotary::pointer, 100, {120, 140}},
        {FxZRV3Rotary::stepper, 100, {1, 2}}};
    // The last argument is the pair of angles held so far. A stepper draws no arc by position, so
    // it hands back {1, 2} unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(FxZRV3Rotary::arcAngles(c.type, c.pos, {1, 2}), c.angles) << c.type << " " << c.pos;

    bindAt(1);
    FxZRV3Page& er = *page.frame->screen->pages[FxZRV3Page::erTab];
    FxZRV3Rotary& erType = *er.rotaries[0];
    EXPECT_EQ(erType.param, slot(3));
    EXPECT_EQ(erType.nameLabel.getText(), "ER TYPE");
    EXPECT_EQ(erType.valueLabel.getY(), 60);
    slot(3)->setPos(5);
    // The height of the press picks the arrow: y = 40 is the upper one and steps down, from 5 to
    // 4.
    erType.mouseDown(guitest::mouseEvent(erType, 52, 40));
    EXPECT_EQ(slot(3)->getPos(), 4);
    erType.mouseDown(guitest::mouseEvent(erType, 52, 100));
    erType.mouseDown(guitest::mouseEvent(erType, 52, 100));
    // Two presses on the lower arrow make two steps, 4 to 6, though no release was sent between
    // them.
    EXPECT_EQ(slot(3)->getPos(), 6);
    erType.mouseUp(guitest::mouseEvent(erType, 52, 100));

    // A centred control at its centre shows only the short mark.
    FxZRV3Rotary& hiSoft = *page.frame->screen->pages[0]->rotaries[11];
    // This guards the hand-written index 11: the check below makes sense for a centred control,
    // which slot 21 is bound to.
    ASSERT_EQ(hiSoft.param, slot(21));
    slot(21)->set(0.0f);
    guitest::pump();
    EXPECT_EQ(std::make_pair(hiSoft.startAngle, hiSoft.endAngle), std::make_pair(178, 182));
}

} // namespace fxzrv3test
