// The dynamics model page container: model code to page, the frame, pages built on first use and
// meters read only by the page on show.
#include "dyn_model_test_env.h"

#include "gui/models/CompNeedlePages.h"
#include "gui/models/DynDeqPages.h"
#include "gui/models/DynEmulationPages.h"
#include "gui/models/GatePages.h"
#include "widget_test_env.h"

#include <climits>

namespace
{
using namespace dynmodeltest;

TEST_F(DynModelTest, CodesOutsideTheTableHaveNoPage)
{
    for (int code : {INT_MIN, -1, 33, 34, 1000, INT_MAX})
        EXPECT_EQ(DynModel::pageFactory(code), nullptr) << code;
    DynModel container(1150, 400);
    container.modelCode = 40;
    EXPECT_EQ(container.page(40), nullptr);
    EXPECT_EQ(container.shownPage(), nullptr);
}

TEST_F(DynModelTest, NoNodeOrAModelWithoutPageShowsNothingAndNoFrame)
{
    DynModel container(1150, 400);
    container.setParams(nullptr);
    EXPECT_EQ(container.modelCode, 0);
    EXPECT_EQ(container.shownPage(), nullptr);
    EXPECT_EQ(container.getNumChildComponents(), 0);
    EXPECT_EQ(guitest::pixelAt(container, 100, 5).getAlpha(), 0);
    // No block offers code 32; its slot is empty all the same.
    EXPECT_EQ(DynModel::pageFactory(32), nullptr);
    for (int code : {0, 1, 13, 14})
    {
        EXPECT_EQ(DynModel::pageFactory(code), nullptr) << code;
        auto* d = code <= 1 ? gate() : dyn();
        useModel(d, code);
        container.setParams(d);
        EXPECT_EQ(container.modelCode, code);
        EXPECT_EQ(container.shownPage(), nullptr) << code;
        EXPECT_EQ(container.getNumChildComponents(), 0) << code;
        EXPECT_EQ(guitest::pixelAt(container, 100, 5).getAlpha(), 0) << code;
    }
}

TEST_F(DynModelTest, EachFamilyOfModelsShowsItsOwnPage)
{
    struct Case
    {
        int code;
        bool (*is)(DynModelBase*);
    };
    const Case cases[] = {
        {2, [](DynModelBase* p) { return dynamic_cast<GateEven88*>(p) != nullptr; }},
        {5, [](DynModelBase* p) { return dynamic_cast<DynDeq*>(p) != nullptr; }},
        {6, [](DynModelBase* p) { return dynamic_cast<DynDeq2*>(p) != nullptr; }},
        {12, [](DynModelBase* p) { return dynamic_cast<DynRider*>(p) != nullptr; }},
        {22, [](DynModelBase* p) { return dynamic_cast<Comp76LA*>(p) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        Shown shown(c.code);
        EXPECT_TRUE(c.is(shown.container.shownPage())) << c.code;
    }
}

TEST_F(DynModelTest, TheShownPageSitsInItsFrame)
{
    Shown shown(22);
    ASSERT_NE(shown.page, nullptr);
    EXPECT_EQ(shown.page->getPosition(), juce::Point<int>(24, 44));
    struct Piece
    {
        const char* picture;
        int x, y;
    };
    const Piece pieces[] = {{"fxBackgroundTRGBKEEP_png", -8, -10},
                            {"fxBackgroundLRGBKEEP_png", -8, 56},
                            {"fxBackgroundRRGBKEEP_png", 1120, 56}};
    const auto snapshot =
        shown.container.createComponentSnapshot(shown.container.getLocalBounds(), true, 1.0f);
    for (const Piece& p : pieces)
    {
        const juce::Image picture = gui_modules::Pictures::get(p.picture);
        // A point of each piece that the page does not cover.
        const juce::Point<int> at = p.y < 0 ? juce::Point<int>(100, 5) : juce::Point<int>(p.x + 12, 300);
        const juce::Colour expected = picture.getPixelAt(at.x - p.x, at.y - p.y);
        EXPECT_GT(expected.getAlpha(), 0) << p.picture;
        EXPECT_TRUE(guitest::nearColour(snapshot.getPixelAt(at.x, at.y), expected)) << p.picture;
    }
}

TEST_F(DynModelTest, AModelSwitchShowsTheNewPageNewlyBoundAndKeepsTheOld)
{
    Shown shown(22);
    DynModelBase* limiter = shown.container.page(22);
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->dyn, dyn());
    EXPECT_EQ(shown.container.getNumChildComponents(), 1);
    // The container follows the node's model choice itself.
    useModel(dyn(), 15);
    guitest::settle();
    EXPECT_EQ(shown.container.modelCode, 15);
    DynModelBase* bdx = shown.container.page(15);
    ASSERT_NE(bdx, nullptr);
    EXPECT_EQ(shown.container.shownPage(), bdx);
    EXPECT_EQ(bdx->dyn, dyn());
    EXPECT_FALSE(limiter->isVisible());
    EXPECT_EQ(limiter->dyn, dyn());
    EXPECT_EQ(shown.container.getNumChildComponents(), 2);
    // Another strip's node running the same model rebinds the page.
    useModel(dyn(1), 15);
    shown.container.setParams(dyn(1));
    EXPECT_EQ(bdx->dyn, dyn(1));
    EXPECT_EQ(shown.container.getNumChildComponents(), 2);
    // Back to a model without a page: nothing shown, the frame goes.
    useModel(dyn(1), 13);
    guitest::settle();
    EXPECT_EQ(shown.container.shownPage(), nullptr);
    EXPECT_FALSE(bdx->isVisible());
    EXPECT_EQ(guitest::pixelAt(shown.container, 100, 5).getAlpha(), 0);
}

TEST_F(DynModelTest, PagesAreBuiltOnFirstUseOnly)
{
    DynModel container(1150, 400);
    for (int code = 0; code < DynModel::numCodes; ++code) EXPECT_EQ(container.page(code), nullptr) << code;
    const auto before = gui_modules::Pictures::decodeCount("Limiting_AmpRGB_png");
    useModel(dyn(), 22);
    container.setParams(dyn());
    container.setParams(dyn());
    EXPECT_EQ(container.getNumChildComponents(), 1);
    for (int code = 0; code < DynModel::numCodes; ++code)
        EXPECT_EQ(container.page(code) != nullptr, code == 22) << code;
    // The picture cache decodes a background once however often its page is built.
    DynModel other(1150, 400);
    other.setParams(dyn());
    EXPECT_LE(gui_modules::Pictures::decodeCount("Limiting_AmpRGB_png") - before, 1);
}

// Besides the page on show the container keeps the page shown last (keptHidden) and releases the
// others; a kept page comes back as it was.
TEST_F(DynModelTest, HiddenPagesBeyondTheKeptOnesAreReleased)
{
    static_assert(ModelPageKeeper<DynModelBase, DynModel::numCodes>::keptHidden == 1);
    DynModel container(1150, 400);
    for (int code : {15, 16, 17, 18})
    {
        useModel(dyn(), code);
        container.setParams(dyn());
    }
    for (int code : {15, 16}) EXPECT_EQ(container.page(code), nullptr) << code;
    for (int code : {17, 18}) EXPECT_NE(container.page(code), nullptr) << code;
    EXPECT_EQ(container.getNumChildComponents(), 2);

    // Showing the kept page again makes it the latest; the other one goes next.
    DynModelBase* kept = container.page(17);
    useModel(dyn(), 17);
    container.setParams(dyn());
    EXPECT_EQ(container.page(17), kept);
    EXPECT_EQ(container.shownPage(), kept);
    useModel(dyn(), 19);
    container.setParams(dyn());
    EXPECT_EQ(container.page(18), nullptr);
    for (int code : {17, 19}) EXPECT_NE(container.page(code), nullptr) << code;

    // A model without a page hides both and releases neither.
    useModel(dyn(), 13);
    container.setParams(dyn());
    EXPECT_EQ(container.shownPage(), nullptr);
    for (int code : {17, 19}) EXPECT_NE(container.page(code), nullptr) << code;
}

TEST_F(DynModelTest, OnlyTheShownPageReadsMeters)
{
    widgettest::MeterRequests requests;
    Shown shown(22);
    useModel(dyn(1), 15);
    auto* limiter = dynamic_cast<DynModelPage*>(shown.container.page(22));
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->meterSource(), AE->meterTrigger);
    shown.container.setParams(dyn(1));
    auto* bdx = dynamic_cast<DynModelPage*>(shown.container.page(15));
    ASSERT_NE(bdx, nullptr);
    // The hidden page lets go of the trigger, so the subscription keeps only the shown strip.
    EXPECT_EQ(limiter->meterSource(), nullptr);
    EXPECT_EQ(bdx->meterSource(), AE->meterTrigger);
    requests.clear();
    tick();
    const auto wanted = requests.distinct();
    EXPECT_TRUE(wanted.count({0, dyn(1)->dspIndex, true}) == 1);
    EXPECT_TRUE(wanted.count({0, dyn(0)->dspIndex, true}) == 0);
    // Shown again, it reads its node's meters again.
    shown.container.setParams(dyn(0));
    EXPECT_EQ(limiter->meterSource(), AE->meterTrigger);
    EXPECT_EQ(bdx->meterSource(), nullptr);
}

TEST_F(DynModelTest, APageNeverShownIgnoresTheTick)
{
    useModel(dyn(), 22);
    Comp76LA page;
    page.setParams(dyn());
    meters(dyn(), 0.0f);
    tick();
    page.listener_callback(3, nullptr);
    EXPECT_EQ(page.needlePos, 0);
    EXPECT_EQ(page.meterSource(), nullptr);
}

} // namespace
