// The effect page container and the page base: model code to page, placement and frame, the one
// page on show, the tap conversions, which unit a page meters, and what a rebind lets go of.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/fx/FxBlankPage.h"
#include "gui/fx/FxEqPages.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSectionPage.h"
#include "gui/widgets/FxRadioButton.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <climits>
#include <memory>
#include <vector>

namespace fxmodeltest
{

using fxtest::strip;
using fxtest::unit;
using fxtest::useModel;

// Counts by each child's own visible flag, which in JUCE ignores hidden parents, so the result
// says which pages the container has switched on, not what is on screen.
int visiblePages(const FxModel& m)
{
    int n = 0;
    for (auto* c : m.getChildren()) n += c->isVisible() ? 1 : 0;
    return n;
}

// Gives the code a blank page was made for. A null page and a page of any other type both give -1,
// since dynamic_cast passes null through, so callers need no check of their own.
int standsFor(const FxModelBase* p)
{
    const auto* blank = dynamic_cast<const FxBlankPage*>(p);
    return blank != nullptr ? blank->standsFor : -1;
}

// The engine's units and its selection outlive one container, so every test starts and ends with
// all units at list position 0 and the first unit selected. Without that, a model set by one test
// could decide what the next one shows.
class FxModelTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->fxsel->setPos(0);
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
        framed = std::make_unique<FxModel>(1206, 380, true);
        host.add(*framed);
    }
    void TearDown() override
    {
        // The container goes first, while the engine and its units still exist, so that no page is
        // left to follow the changes made below.
        framed.reset();
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
        CE->fxsel->setPos(0);
        EngineTest::TearDown();
    }

    // The framed container shows unit u (0-based), selected as the insert page selects it.
    int show(int u)
    {
        CE->fxsel->setPos(u);
        // Returns what setParams reports: the height of the page now on show, or 0 when the unit
        // has none.
        return framed->setParams(nullptr, u);
    }

    // The point lies above the 336 high pages, whose top is at y 44, so with one of those on show
    // it samples the frame and not the page. A 408 high page starts at y 0 and would cover it.
    juce::Colour framePixel() { return guitest::pixelAt(*framed, 100, 5); }

    // Declared before the container so that it is destroyed after it.
    guitest::Host host;
    std::unique_ptr<FxModel> framed;
};

TEST_F(FxModelTest, EveryCodeButNoneHasAPageOfItsSize)
{
    struct Case
    {
        int code, height;
    };
    // The ends of the int range and the codes next to 1 and 64 check that a lookup outside the
    // table gives height 0 and no factory instead of reading past it.
    const Case cases[] = {{INT_MIN, 0}, {-1, 0},   {0, 0},    {1, 336},  {2, 336},  {7, 336}, {37, 336},
                          {52, 336},    {53, 336}, {59, 336}, {60, 408}, {64, 408}, {65, 0},  {INT_MAX, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(fxpages::height(c.code), c.height) << c.code;
        EXPECT_EQ(fxpages::factory(c.code) != nullptr, c.height > 0) << c.code;
    }
    for (int code = 1; code < fxpages::numCodes; ++code)
    {
        const std::unique_ptr<FxModelBase> p = fxpages::factory(code)(true);
        EXPECT_EQ(p->getWidth(), 1096) << code;
        EXPECT_EQ(p->getHeight(), fxpages::height(code)) << code;
        // A page fresh from its factory belongs to no unit; -1 makes it follow the selection until
        // a container gives it an index.
        EXPECT_EQ(p->fxIndex, -1) << code;
    }
    EXPECT_EQ(fxpages::displayName(2), "HALL REVERB");
    EXPECT_EQ(fxpages::displayName(64), "MASTERING");
}

TEST_F(FxModelTest, AUnitShowsThePageOfItsModelCodeFramedInItsPlace)
{
    // The y of a page depends on its height: a 336 page sits at 44 and so ends at the container's
    // bottom edge, 44 + 336 = 380, while a 408 page starts at the top.
    struct Case
    {
        int unit, code, height, y;
    };
    // Unit 12 (index 11) offers the reduced list, where GRAPHIC EQ is position 2.
    const Case cases[] = {{2, 2, 336, 44}, {2, 7, 336, 44}, {11, 37, 336, 44}, {2, 60, 408, 0},
                          {2, 64, 408, 0}, {4, 1, 336, 44}, {11, 1, 336, 44}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(useModel(c.unit, c.code));
        EXPECT_EQ(show(c.unit), c.height) << c.code;
        FxModelBase* shown = framed->shownPage();
        ASSERT_NE(shown, nullptr) << c.code;
        // The tall codes have their own pages; the others here stand blank.
        if (c.height == 336)
        {
            EXPECT_EQ(standsFor(shown), c.code);
        }
        EXPECT_EQ(framed->shownCode(), c.code);
        EXPECT_EQ(shown->getBounds(), juce::Rectangle<int>(24, c.y, 1096, c.height)) << c.code;
        EXPECT_EQ(visiblePages(*framed), 1) << c.code;
        EXPECT_EQ(shown->fxIndex, -1) << "a framed page follows the selection";
    }
    // The last case left this unit on code 1. Its model parameter holds a position in the unit's
    // own list, so code 1 reads back as 1 but code 37 as 2; useModel does the conversion.
    EXPECT_EQ(unit(11)->mdl->getPos(), 1);
    ASSERT_TRUE(useModel(11, 37));
    EXPECT_EQ(unit(11)->mdl->getPos(), 2);
}

TEST_F(FxModelTest, NoneShowsNothingAndDrawsNoFrame)
{
    ASSERT_TRUE(useModel(2, 2));
    show(2);
    guitest::pump();
    EXPECT_GT(framePixel().getAlpha(), 0);
    // Held across the switch to no model and used again below, which relies on the container
    // hiding the page and keeping it alive.
    FxModelBase* hall = framed->shownPage();

    ASSERT_TRUE(useModel(2, 0));
    // The frame follows the selected unit's model before the next setParams.
    EXPECT_EQ(framePixel().getAlpha(), 0);
    EXPECT_EQ(show(2), 0);
    EXPECT_EQ(framed->shownPage(), nullptr);
    EXPECT_EQ(visiblePages(*framed), 0);
    EXPECT_FALSE(hall->isVisible());
    EXPECT_EQ(framed->tap, nullptr);
}

TEST_F(FxModelTest, AWindowsContainerPlacesAtTheOriginAndTellsThePageItsUnit)
{
    FxModel window(1184, 416, false);
    // Placed below the framed container, which is 380 high, so the two do not overlap.
    host.add(window, 0, 420);
    ASSERT_TRUE(useModel(5, 60));
    // The selection differs from the unit shown, so a page that followed the selection would
    // report 2 here and fail.
    CE->fxsel->setPos(2);
    EXPECT_EQ(window.setParams(nullptr, 5), 408);
    ASSERT_NE(window.shownPage(), nullptr);
    EXPECT_EQ(window.shownPage()->getPosition(), juce::Point<int>(0, 0));
    EXPECT_EQ(window.shownPage()->fxIndex, 5);
    EXPECT_EQ(window.shownPage()->unitIndex(), 5);
}

TEST_F(FxModelTest, PagesAreBuiltOnFirstShowAndKeptFewAndUnbound)
{
    ASSERT_TRUE(useModel(0, 15));
    show(0);
    ASSERT_TRUE(useModel(0, 16));
    show(0);
    EXPECT_NE(framed->page(15), nullptr);
    // Asking for a page by code only looks it up; it must not build one, or this check would
    // change what it tests.
    EXPECT_EQ(framed->page(17), nullptr) << "a page never shown is never built";
    // The page kept for a quick return is bound to nothing.
    EXPECT_EQ(framed->page(15)->bound(0), nullptr);
    EXPECT_EQ(framed->page(16)->bound(0), unit(0)->slots[0]);
    ASSERT_TRUE(useModel(0, 17));
    show(0);
    ASSERT_TRUE(useModel(0, 18));
    show(0);
    // Two more models have been shown since code 16, and that is enough to push out 15. Whether it
    // went at 17 or at 18 is left open.
    EXPECT_EQ(framed->page(15), nullptr) << "pages beyond the kept ones are released";
}

TEST_F(FxModelTest, TheEqEmulationsShowTheStripEqsPagesOnTheUnitsSlots)
{
    ASSERT_TRUE(useModel(3, 55));
    show(3);
    // The effect page is a wrapper whose inner page is the strip's own EQ, and that inner page has
    // to fill the wrapper.
    auto* page = dynamic_cast<FxEqPage<EqEven84>*>(framed->shownPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->page.getBounds(), juce::Rectangle<int>(0, 0, 1096, 336));
    EXPECT_TRUE(page->page.isVisible());
    ASSERT_TRUE(useModel(3, 57));
    show(3);
    EXPECT_NE(dynamic_cast<FxEqPage<EqPulsar>*>(framed->shownPage()), nullptr);
    ASSERT_TRUE(useModel(3, 59));
    show(3);
    EXPECT_NE(dynamic_cast<FxEqPage<EqPia560>*>(framed->shownPage()), nullptr);
}

TEST_F(FxModelTest, TheTapParameterIsTheFirstEnabledTimeOrSpeedInMsOrHz)
{
    struct Case
    {
        int code;
        bool tap;
    };
    // STEREO DELAY's time is in ms; OILCAN DELAY's time has no unit; HALL REVERB has none.
    const Case cases[] = {{18, true}, {21, false}, {2, false}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(useModel(1, c.code));
        show(1);
        // Compared by pointer: the tap must be the unit's own slot 0 parameter, or null where the
        // model has nothing to tap.
        EXPECT_EQ(framed->tap, c.tap ? unit(1)->slots[0] : nullptr) << c.code;
    }
}

TEST(FxTapInterval, TimesAndSpeedsInMsAboveTheFloor)
{
    struct Case
    {
        unsigned unit;
        float value;
        unsigned ms;
    };
    // The value is rounded to whole ms before it meets the floor of 150: 149.6 becomes 150 and
    // passes, 149.4 becomes 149 and gives 0. A speed is turned into a period first, so 4 Hz gives
    // 1000 / 4 = 250, and 10 Hz gives 100, which is under the floor. A speed of 0 has no period
    // and gives 0.
    const Case cases[] = {{ncl::U_MS, 149.4f, 0}, {ncl::U_MS, 149.6f, 150}, {ncl::U_MS, 2000.0f, 2000},
                          {ncl::U_HZ, 4.0f, 250}, {ncl::U_HZ, 0.0f, 0},     {ncl::U_HZ, 10.0f, 0},
                          {ncl::U_DB, 500.0f, 0}, {ncl::U_NONE, 500.0f, 0}};
    for (const Case& c : cases)
    {
        ncl::Cpar p(nullptr);
        // The step of 0.1 keeps 149.4 and 149.6 apart; a coarser one would merge the two cases at
        // the floor.
        p.defineLinFloat("time", "TIME", c.unit, 0.0f, 5000.0f, 0.1f, "%.1f");
        p.set(c.value, false, 0);
        EXPECT_EQ(FxModel::getTapInterval(&p), c.ms) << c.value;
    }
    EXPECT_EQ(FxModel::getTapInterval(nullptr), 0u);
}

TEST(FxTapInterval, ATapSetsATimeOrASpeed)
{
    struct Case
    {
        unsigned unit;
        unsigned ms;
        float value;
    };
    // A speed takes 1000 / ms, so 250 ms sets 4 Hz. An interval of 0 and a unit that is neither
    // time nor speed leave the starting value of 100 in place.
    const Case cases[] = {
        {ncl::U_MS, 300, 300.0f}, {ncl::U_HZ, 250, 4.0f}, {ncl::U_MS, 0, 100.0f}, {ncl::U_DB, 300, 100.0f}};
    for (const Case& c : cases)
    {
        ncl::Cpar p(nullptr);
        p.defineLinFloat("time", "TIME", c.unit, 0.0f, 5000.0f, 0.01f, "%.2f");
        p.set(100.0f, false, 0);
        FxModel::setTapInterval(&p, c.ms);
        EXPECT_NEAR(p.value.load(), c.value, 0.01f) << c.ms;
    }
    // Without a tap parameter the call has to do nothing; returning at all is the test.
    FxModel::setTapInterval(nullptr, 300);
}

// A page that meters its unit's outputs and binds one widget to slot 0 and one listener to
// slot 1, as the effect pages do.
class ProbePage : public FxModelBase
{
public:
    ProbePage() : FxModelBase(pageHeight, true)
    {
        // The three bindings cover each way a page can follow a parameter: a callback on a slot, a
        // listener on a slot, and a callback on the insert's parameter, which setParams receives
        // separately from the slots.
        bind([this](ncl::Cpar* p) { widgetParam = p; }, 0);
        bind(slotListener, 1);
        bind([this](ncl::Cpar* p) { insertParam = p; }, insertSlot);
    }
    // Takes the listener off its parameter before the page it reports to is destroyed.
    ~ProbePage() override { slotListener.reassign(nullptr); }

    void meterTick(ae::Cfxunit& u) override
    {
        // Records which unit the base handed over, then reads its levels as a real page would, so
        // a tick also produces the meter requests that the hidden page test counts.
        metered.push_back(u.unitIndex);
        int l = 0, r = 0;
        u.getOutLevels(&l, &r);
    }

    std::vector<int> metered;
    // Both pointers hold whatever the last rebind passed, so null means the page was told to let
    // go.
    ncl::Cpar* widgetParam = nullptr;
    ncl::Cpar* insertParam = nullptr;
    ncl::Clistener slotListener{this, nullptr, 1};
};

class FxPageBaseTest : public FxModelTest
{
protected:
    void SetUp() override
    {
        FxModelTest::SetUp();
        host.add(page);
    }
    void tick()
    {
        // Cleared first so that the list holds this tick alone; the pump then lets the
        // notification reach the page before the test looks.
        page.metered.clear();
        AE->meterTrigger->notify();
        guitest::pump();
    }
    ProbePage page;
};

TEST_F(FxPageBaseTest, APageMetersItsOwnUnitElseTheSelectedOneAtEveryTick)
{
    struct Case
    {
        int fxIndex, selected, metered;
    };
    // The page is bound to the slots of unit 0 in every case, yet meters unit 4, 9 or 3, so the
    // metered unit comes from the index or the selection and not from the bound parameters. The
    // selection changes after the binding, so it has to be read at each tick.
    const Case cases[] = {{-1, 4, 4}, {-1, 9, 9}, {3, 9, 3}, {3, 0, 3}};
    for (const Case& c : cases)
    {
        page.setFxIndex(c.fxIndex);
        page.setParams(nullptr, unit(0)->slots);
        CE->fxsel->setPos(c.selected);
        tick();
        // Comparing the whole list also proves that one trigger gives exactly one meter tick.
        EXPECT_EQ(page.metered, std::vector<int>{c.metered}) << c.fxIndex << " " << c.selected;
    }
}

TEST_F(FxPageBaseTest, AHiddenPageReadsNoMetersAndAsksForNone)
{
    page.setParams(nullptr, unit(0)->slots);
    widgettest::MeterRequests requests;
    tick();
    EXPECT_EQ(page.metered.size(), 1u);
    EXPECT_GT(requests.count(), 0u);

    page.setVisible(false);
    EXPECT_EQ(page.meterSource(), nullptr);
    requests.clear();
    tick();
    EXPECT_TRUE(page.metered.empty());
    EXPECT_EQ(requests.count(), 0u);

    // Inside a hidden host the page is visible but not on screen.
    page.setVisible(true);
    // The page's own visible flag stays set here, so checking that flag alone would not stop the
    // metering.
    host.window.setVisible(false);
    tick();
    EXPECT_TRUE(page.metered.empty());
    EXPECT_EQ(requests.count(), 0u);
    host.window.setVisible(true);
}

TEST(FxReturnLevel, SilenceIsTheFloorAndGainsAreDecibels)
{
    struct Case
    {
        int raw;
        bool floor;
        double dB;
    };
    // 2048 is a gain of 1; 5e-7 of 2048 is about 0.001.
    const Case cases[] = {{0, true, 0.0},     {-2048, true, 0.0},  {1, false, -66.2},
                          {2048, false, 0.0}, {4096, false, 6.02}, {205, false, -20.0}};
    // The level is 20 * log10(raw / 2048): 4096 gives 20 * log10(2) = 6.02, and 205 is close to a
    // tenth, about -20. Zero and negative values have no level at all, while 1, the smallest
    // positive value, still has one at -66.2. The dB of the floor cases is not looked at.
    for (const Case& c : cases)
    {
        const auto level = FxModelBase::returnLevel(c.raw);
        EXPECT_EQ(!level.has_value(), c.floor) << c.raw;
        if (level)
        {
            EXPECT_NEAR(*level, c.dB, 0.05) << c.raw;
        }
    }
}

TEST_F(FxPageBaseTest, ARebindLeavesNothingOnTheOldUnit)
{
    // Slot 5 merely plays the part of an insert parameter; any parameter the page does not bind as
    // a slot would do.
    page.setParams(unit(0)->slots[5], unit(0)->slots);
    EXPECT_EQ(page.widgetParam, unit(0)->slots[0]);
    EXPECT_EQ(page.slotListener.get_par(), unit(0)->slots[1]);
    EXPECT_EQ(page.insertParam, unit(0)->slots[5]);

    page.setParams(nullptr, unit(1)->slots);
    EXPECT_EQ(page.widgetParam, unit(1)->slots[0]);
    EXPECT_EQ(page.slotListener.get_par(), unit(1)->slots[1]);
    EXPECT_EQ(page.insertParam, nullptr);

    // An insert is passed but no slots, and the insert binding must still end up null: without
    // slots the page follows nothing.
    page.setParams(unit(1)->slots[5], nullptr);
    EXPECT_EQ(page.widgetParam, nullptr);
    EXPECT_EQ(page.slotListener.get_par(), nullptr);
    EXPECT_EQ(page.insertParam, nullptr);
}

// A tall page of three sections with one widget in each.
class SectionProbe : public FxSectionPage
{
public:
    SectionProbe()
        : FxSectionPage({"STRIP_GATEX33Y19H72_png", "STRIP_EQX33Y19H72_png", "STRIP_DYNX33Y19H72_png"}, false)
    {
        for (int s = 0; s < 3; ++s)
        {
            // addChildComponent leaves the part invisible, so whatever the test sees shown was
            // made visible by the section page.
            addChildComponent(parts[s]);
            inSection(parts[s], s);
        }
    }
    juce::Component parts[3];
};

TEST_F(FxModelTest, ASectionPageStartsOnItsSecondSectionAndKeepsItsSection)
{
    SectionProbe page;
    EXPECT_EQ(page.getHeight(), 408);
    EXPECT_EQ(page.section(), 1);
    EXPECT_EQ(page.tabCount(), 3);
    // Tabs are 76 wide and stand side by side from the left edge, so the third starts at 2 * 76 =
    // 152.
    EXPECT_EQ(page.tab(2).getBounds(), juce::Rectangle<int>(152, 0, 76, 48));
    const auto shown = [&]
    {
        return std::vector<bool>{page.parts[0].isVisible(), page.parts[1].isVisible(),
                                 page.parts[2].isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    guitest::click(page.tab(2));
    guitest::pump();
    EXPECT_EQ(page.section(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Two rebinds to different units must not send the page back to its starting section.
    page.setParams(nullptr, unit(1)->slots);
    page.setParams(nullptr, unit(2)->slots);
    EXPECT_EQ(page.section(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

} // namespace fxmodeltest
