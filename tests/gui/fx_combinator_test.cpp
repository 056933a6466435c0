// The combinator page: the band edges and heights of its graph, the band a press selects and the
// band controls that follow it, the covers, and what a tick repaints.
#include "fx_page_test_env.h"
#include "gui/fx/FxCombinator.h"
#include "gui/fx/FxCombinatorLaws.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/RtaGraph.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace combinatortest
{
using namespace fxpagetest;
using Slot = FxCombinator::Slot;

// Four inner edges part five bands; the outer borders at 0 and 360 are not among them. The wanted
// values are rounded to two decimals, hence the tolerance.
void expectEdges(const fxlaws::BandEdges& e, std::array<float, 4> want, const char* what)
{
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(e[k], want[k], 0.05f) << what << " edge " << k + 1;
}

TEST(CombinatorLaws, EdgesFollowTheBandsShares)
{
    // Only the ratio of the shares counts, so equal settings of whatever size give five bands of
    // 360 / 5 = 72 px.
    expectEdges(fxlaws::bandEdges({0, 0, 0, 0, 0}), {72, 144, 216, 288}, "all 0");
    expectEdges(fxlaws::bandEdges({-50, -50, -50, -50, -50}), {72, 144, 216, 288}, "all -50");
    expectEdges(fxlaws::bandEdges({50, 50, 50, 50, 50}), {72, 144, 216, 288}, "all 50");
    // Shares 3, 1/3, 1/3, 1/3, 1/3 of a total of 13/3.
    expectEdges(fxlaws::bandEdges({50, -50, -50, -50, -50}), {249.23f, 276.92f, 304.62f, 332.31f},
                "first wide");
    // Shares 1, 2, 1, 1, 1/2 of 5.5.
    expectEdges(fxlaws::bandEdges({0, 25, 0, 0, -25}), {65.45f, 196.36f, 261.82f, 327.27f}, "mixed");
    // The shares here fit 1 + v / 25 from 0 upwards and 1 / (1 - v / 25) below it: 50 gives 3, 25
    // gives 2, -25 gives 1/2 and -50 gives 1/3. An edge is the running sum of shares over their
    // total, times 360, so the second edge of the mixed case is 3 / 5.5 * 360 = 196.36.
    EXPECT_DOUBLE_EQ(fxlaws::bandShare(-25.0), 0.5);
}

TEST(CombinatorLaws, APressPicksTheFirstBandWhoseRightEdgeLiesAtOrRightOfIt)
{
    const fxlaws::BandEdges even = fxlaws::bandEdges({0, 0, 0, 0, 0});
    struct Case
    {
        int x, band;
    };
    // The graph's first column is at 85 here, and an edge belongs to the band on its left: 72 px
    // in is still band 0, 73 px in is band 1. The extreme values must neither overflow when the 85
    // is taken off nor fail to find a band; turning away presses outside the graph is left to the
    // page.
    const Case cases[] = {{85 + 72, 0},  {85 + 73, 1}, {85 + 144, 1}, {85 + 288, 3},
                          {85 + 289, 4}, {INT_MIN, 0}, {INT_MAX, 4}};
    for (const Case& c : cases) EXPECT_EQ(fxlaws::bandAt(c.x, even), c.band) << c.x;
}

TEST(CombinatorLaws, BandHeightsAreSevenPixelsPerDecibelHeldAtTwenty)
{
    struct Case
    {
        double parameter;
        int live;
        double offset;
    };
    // Negative offsets go up. A live change of 2048 counts as 6 dB, which gives 6 * 7 = 42 px. The
    // sum is what is held: 10 dB set and 5120 live, or 15 dB, make 25 dB, held at 20 dB and so 140
    // px.
    const Case cases[] = {
        {0.0, 0, 0.0},         {10.0, 0, -70.0},   {-10.0, 0, 70.0},  {10.0, 2048 * 5 / 2, -140.0},
        {-10.0, -5120, 140.0}, {0.0, 2048, -42.0}, {20.0, 0, -140.0}, {25.0, 0, -140.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fxlaws::bandOffset(fxlaws::bandGain(c.parameter, c.live)), c.offset)
            << c.parameter << " " << c.live;
    // NaN fails each comparison and can slip through a clamp, so it has to be caught and drawn at
    // the 0 dB line.
    EXPECT_EQ(fxlaws::bandOffset(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(CombinatorLaws, ANarrowBandKeepsASixPixelTopLoweredAlongItsSlope)
{
    const fxlaws::Slope s = fxlaws::slopeShape(false);
    // Edges only 18 px apart leave the second band less room than its two slopes take up, which
    // makes its width negative.
    const fxlaws::BandEdges close{100.0f, 118.0f, 216.0f, 288.0f};
    // Band 2: d = 100 + B, e = 118 - B; 18 - 2B = -0.06 px wide.
    const fxlaws::BandOutline o = fxlaws::bandOutline(1, close, 0.0, s);
    const double width = o.e - o.d;
    ASSERT_LT(width, 6.0);
    // The missing width is shared by both sides: (6 + 0.06) / 2 = 3.03 px each brings the top to 6
    // px.
    EXPECT_NEAR(o.e + o.widen - (o.d - o.widen), 6.0, 1e-9);
    EXPECT_NEAR(o.top, 71.0 + o.widen / s.c * 7.0, 1e-9);
    EXPECT_DOUBLE_EQ(o.base, 71.0 + 211.0);
    // The third band has 216 - 118 = 98 px between its edges, so nothing is widened and the gain
    // alone sets its top.
    const fxlaws::BandOutline wide = fxlaws::bandOutline(2, close, -140.0, fxlaws::slopeShape(true));
    EXPECT_EQ(wide.widen, 0.0);
    EXPECT_DOUBLE_EQ(wide.top, 71.0 - 140.0);
    // The outer bands have no neighbour on their outer side. They end at fixed places 5 px beyond
    // the 0 and 360 of the graph.
    EXPECT_DOUBLE_EQ(fxlaws::bandOutline(0, close, 0.0, s).d, -5.0);
    EXPECT_DOUBLE_EQ(fxlaws::bandOutline(4, close, 0.0, s).e, 365.0);
}

class CombinatorPage : public FxPageTest
{
protected:
    // Calls the page's handler directly, in page coordinates, so no child component lying on top
    // can take the press first.
    void press(FxCombinator& page, int x, int y) { page.mouseDown(guitest::mouseEvent(page, x, y)); }
};

TEST_F(CombinatorPage, APressInTheGraphSelectsABandAndTheBandControlsFollow)
{
    auto& page = show<FxCombinator>(47);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // Equal widths put the edges at known places, which the presses below rely on; the page's own
    // edges are checked before they are used.
    for (int j = 0; j < 5; ++j) p[Slot::bandWidth + j]->set(0.0f);
    guitest::settle();
    expectEdges(page.edges, {72, 144, 216, 288}, "page");
    struct Case
    {
        int x, y, band;
    };
    // -1: the press is outside the graph and leaves the band as it was.
    const Case cases[] = {{85 + 144, 150, 1}, {443, 150, 4}, {86, 272, 0},   {85 + 145, 62, 2},
                          {200, 61, -1},      {83, 150, -1}, {444, 150, -1}, {200, 273, -1}};
    // The cases test the borders from both sides: x 443 and y 62 and 272 still hit, while x 444
    // and y 61 and 273 miss.
    for (const Case& c : cases)
    {
        // Band 3 is what no case selects, so a press that works always changes the parameter and a
        // press that misses visibly leaves it.
        p[Slot::bandsel]->setPos(3);
        guitest::settle();
        press(page, c.x, c.y);
        guitest::settle();
        const int band = c.band >= 0 ? c.band : 3;
        EXPECT_EQ(p[Slot::bandsel]->getPos(), band) << c.x << "," << c.y;
        // There is one set of band controls for all five bands. Selecting a band binds them to
        // other parameters, each at its first slot plus the band, so the slots of one kind must
        // lie in band order.
        EXPECT_EQ(pageWidgetParam(page.widget(FxCombinator::bandThreshold)), p[Slot::bandThr + band])
            << c.x << "," << c.y;
        EXPECT_EQ(pageWidgetParam(page.widget(FxCombinator::bandGainKnob)), p[Slot::bandGain + band]);
        EXPECT_EQ(pageWidgetParam(page.widget(FxCombinator::bandBypassSwitch)), p[Slot::bandBypass + band]);
        EXPECT_EQ(pageWidgetParam(page.widget(FxCombinator::bandWidthKnob)), p[Slot::bandWidth + band]);
    }
    // Unbound, a press selects nothing.
    page.setParams(nullptr, nullptr);
    // The point lies in the graph, 115 px in, and would select band 1 if the page were still
    // bound.
    p[Slot::bandsel]->setPos(3);
    press(page, 200, 150);
    EXPECT_EQ(p[Slot::bandsel]->getPos(), 3);
}

// Each band control and each control of the top row reads by its own name: no caption crosses the
// band panel's frame, and captions side by side keep a gap a reader sees, with or without the covers.
TEST_F(CombinatorPage, CaptionsStandApartAndOffTheBandPanelsFrame)
{
    auto& page = show<FxCombinator>(47);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    const juce::Rectangle<int> frame(522, 162, 384, 113);
    for (int covers : {0, 1})
    {
        // With 1, auto release is on and SBC off, which shows both covers; with 0 both are hidden.
        p[Slot::arel]->setPos(covers);
        p[Slot::sbcon]->setPos(1 - covers);
        guitest::settle();
        const auto& captions = page.captions();
        EXPECT_TRUE(page.uncaptioned().isEmpty()) << page.uncaptioned().joinIntoString(" | ");
        for (const char* name :
             {"3-THR", "3-GAIN", "3-BYP", "SOLO", "3-WIDTH", "RELEASE", "SBC SPEED", "SBC ON"})
            EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                                    [&](const gui_models::Caption& c)
                                    { return c.text.startsWith(name) || c.text.endsWith(name); }))
                << name;
        for (size_t i = 0; i < captions.size(); ++i)
        {
            const auto& a = captions[i].box;
            // A caption must lie at least 2 px inside the frame or stay clear of it by 1 px
            // outside; whatever touches the strip between counts as crossing.
            const bool inside = frame.reduced(2).contains(a), outside = !frame.expanded(1).intersects(a);
            EXPECT_TRUE(inside || outside) << captions[i].text << " crosses the band panel's frame";
            for (size_t j = i + 1; j < captions.size(); ++j)
            {
                const auto& b = captions[j].box;
                const bool sideBySide = a.getY() < b.getBottom() && b.getY() < a.getBottom();
                // For boxes apart, one difference is the gap and the other is negative: 10 to 50
                // and 56 to 90 give 6 and -80. Overlapping boxes make both negative and fail the
                // check as well.
                const int gap = std::max(b.getX() - a.getRight(), a.getX() - b.getRight());
                if (sideBySide)
                {
                    EXPECT_GE(gap, 4) << captions[i].text << " crowds " << captions[j].text;
                }
            }
        }
    }
    page.setParams(nullptr, nullptr);
}

TEST_F(CombinatorPage, CoversGreyOutReleaseUnderAutoReleaseAndSbcSpeedWhileSbcIsOff)
{
    auto& page = show<FxCombinator>(47);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // All four combinations, because each cover has to follow its own parameter and not the
    // other's.
    for (auto [autoRel, sbcOn] : {std::pair{1, 1}, {0, 0}, {1, 0}, {0, 1}})
    {
        p[Slot::arel]->setPos(autoRel);
        p[Slot::sbcon]->setPos(sbcOn);
        guitest::settle();
        EXPECT_EQ(page.releaseCover->isVisible(), autoRel == 1) << autoRel << sbcOn;
        EXPECT_EQ(page.sbcCover->isVisible(), sbcOn == 0) << autoRel << sbcOn;
        // The cover must match its knob exactly, as a part left bare would still take presses.
        EXPECT_EQ(page.releaseCover->getBounds(), page.widget(FxCombinator::release).getBounds());
        EXPECT_EQ(page.sbcCover->getBounds(), page.widget(FxCombinator::sbcSpeed).getBounds());
        // A covered knob takes no press.
        EXPECT_EQ(page.getComponentAt(page.widget(FxCombinator::release).getBounds().getCentre()) ==
                      &page.widget(FxCombinator::release),
                  autoRel == 0);
    }
    page.setParams(nullptr, nullptr);
    EXPECT_FALSE(page.releaseCover->isVisible());
    EXPECT_FALSE(page.sbcCover->isVisible());
}

TEST_F(CombinatorPage, GainsAndLiveChangesMoveTheBandsAndRepaintTheGraph)
{
    auto& page = show<FxCombinator>(47);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    for (int j = 0; j < 5; ++j)
    {
        p[Slot::bandWidth + j]->set(0.0f);
        p[Slot::bandGain + j]->set(0.0f);
    }
    // Band 1 is selected, so band 3 is looked at below as a band that is not.
    p[Slot::bandsel]->setPos(0);
    guitest::settle();
    // The top of band 3 (x 153..207) at the 0 dB line, then -10 dB set and -15 dB live: held at
    // -20 dB, 140 px below it.
    const juce::Colour band3(FxCombinator::cols[2]);
    // Column 180 is the middle of band 3, between its edges at 144 and 216. Each call draws a new
    // snapshot, so it shows the state at that moment.
    auto topAt = [&](int y)
    { return page.curves->createComponentSnapshot(page.curves->getLocalBounds()).getPixelAt(180, y); };
    EXPECT_EQ(topAt(71), band3);
    Repaints repaints(page, {page.analyser.get()});
    // A tick with unchanged live values must repaint nothing. This is checked before the change
    // below, whose repaints would otherwise be in the same list.
    tick();
    EXPECT_TRUE(repaints.areas().empty()) << "no live change";
    p[Slot::bandGain + 2]->set(-10.0f);
    // Multiplied before it is divided, the value is exactly -5120, or -15 dB; 15 / 6 first would
    // be cut to 2. With the -10 dB set above the sum is -25 dB, held at -20 dB. Index 2 is band 3.
    rtn(2, -2048 * 15 / 6);
    tick();
    EXPECT_EQ(page.liveChanges[2], -2048 * 15 / 6);
    ASSERT_FALSE(repaints.areas().empty());
    // A change repaints the whole graph and nothing else on the page.
    for (const auto& a : repaints.areas()) EXPECT_EQ(a, juce::Rectangle<int>(84, 61, 360, 212));
    EXPECT_NE(topAt(71), band3);
    EXPECT_EQ(topAt(71 + 140), band3);
}

TEST_F(CombinatorPage, TheAnalyserFollowsTheWindowsUnit)
{
    // Unit 1 instead of the default shows that the analyser takes its index from the window.
    auto& page = show<FxCombinator>(47, 1);
    EXPECT_EQ(page.analyser->fxIndex, 1);
    EXPECT_EQ(page.analyser->getBounds(), juce::Rectangle<int>(84, 63, 360, 70));
}

// The graph's axes: the gain levels at its left by the lines the bands' tops stand at, and each
// band's number under the band's middle, in the band's colour, moving with the bands' widths.
TEST_F(CombinatorPage, TheGraphCarriesItsGainAxisAndItsBandNumbers)
{
    auto& page = show<FxCombinator>(47);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    // Share of an area, from 0 to 1, whose pixels differ from its ground. The ground is read from
    // the top left pixel, so the area must start on an empty spot.
    const auto inkShare = [](const juce::Image& picture, juce::Rectangle<int> area)
    {
        int ink = 0;
        const auto ground = picture.getPixelAt(area.getX(), area.getY());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ink += !guitest::nearColour(picture.getPixelAt(x, y), ground, 30);
        return double(ink) / double(area.getWidth() * area.getHeight());
    };
    // Band 1's number: the middle of the columns in its colour under the graph.
    const auto firstBandNumberAt = [&]
    {
        const auto picture = page.createComponentSnapshot(page.getLocalBounds(), false);
        const auto area = FxCombinator::bandNumbersArea();
        // The start values lie outside the area, so the first match replaces both; if right is
        // still -1 at the end, the colour was not found and the result is -1.
        int left = area.getRight(), right = -1;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (guitest::nearColour(picture.getPixelAt(x, y), juce::Colour(FxCombinator::cols[0]), 40))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right >= 0 ? (left + right + 1) / 2 : -1;
    };
    const auto graph = FxCombinator::graphArea();
    for (int j = 0; j < 5; ++j) p[Slot::bandWidth + j]->set(0.0f);
    guitest::settle();
    // Band 1 is 72 px wide here, so its middle is 36 px in.
    EXPECT_NEAR(firstBandNumberAt(), graph.getX() + 36, 3);
    // Band 1 at its widest, the others at their narrowest: band 1 takes most of the width.
    p[Slot::bandWidth]->set(50.0f);
    for (int j = 1; j < 5; ++j) p[Slot::bandWidth + j]->set(-50.0f);
    guitest::settle();
    // Band 1 now has 3 of 13/3 shares, about 249 px, and its number must move from 36 to about 125
    // px. A smaller edge would make the next check prove little.
    ASSERT_GT(page.edges[0], 200.0f);
    EXPECT_NEAR(firstBandNumberAt(), graph.getX() + page.edges[0] / 2.0f, 3);
    // The gain levels: +10, 0, -10 and -20 dB at the graph's left, 70 px apart from 10 dB down.
    const auto picture = page.createComponentSnapshot(page.getLocalBounds(), false);
    const auto axis = FxCombinator::gainAxisArea();
    // At 7 px per decibel, 10 dB are 70 px: 0 dB is row 71, +10 dB row 1 and -20 dB row 211. Each
    // window is 12 px high around its row.
    for (int row : {1, 71, 141, 211})
        EXPECT_GT(inkShare(picture, {axis.getX(), graph.getY() + row - 6, axis.getWidth() - 4, 12}), 0.05)
            << row;
    // Rows 100 to 111 lie between the labels of 0 and -10 dB and must be empty, which shows that
    // the ink found above belongs to labels and not to a filled background.
    EXPECT_LT(inkShare(picture, {axis.getX(), graph.getY() + 100, axis.getWidth() - 4, 12}), 0.01);
}

} // namespace combinatortest
