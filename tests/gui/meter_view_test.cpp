// The meter page: its blocks and columns, mono or stereo meters by strip and meter point, the
// mute boxes, the settings overlay, and which meters it asks the console for.

#include "gui/routing/MeterField.h"
#include "gui/routing/MeterLadders.h"
#include "gui/routing/MeterMuteBox.h"
#include "gui/routing/MeterSetup.h"
#include "gui/routing/MeterView.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "widget_test_env.h"

#include <algorithm>
#include <cstdint>

#include <set>
#include <vector>

namespace
{

// First field of a meter request that asks for a DCA; a strip's request holds the strip's kind
// there instead, as pageMeters() builds them.
constexpr int dcaMeterGroup = 5;
// The meter point position for POST. PRE is 0, and the tests reach the opposite point with 1 -
// pointPos, so they count on there being just these two.
constexpr int post = 1;

// Takes k in the order of Point, which is also the order of the rows in the settings overlay.
ncl::Cpar* meterPoint(int k)
{
    return AE->cfg->mtr->mtrpage->all[k];
}

// The order is a rule, not a convenience: the values index the console's meter points, the
// blocksOf table and the settings rows, and loops run from IN to DCA.
enum Point
{
    IN,
    BUS,
    MAIN,
    MTX,
    DCA
};

// The page listens to parameters reached through the globals AE and CE, so a test drives it by
// setting those and pumping, then reads the blocks back. No window is needed for that; tests that
// depend on the page being visible call show() first.
class MeterViewTest : public widgettest::EngineTest
{
protected:
    // The page at the size the page table gives it.
    MeterViewTest() { view.setSize(1230, 440); }

    // Puts the switches these tests turn back to 0: PRE, unmuted, settings closed. The page is
    // still alive here, since members are destroyed after TearDown.
    void TearDown() override
    {
        for (int k = IN; k <= DCA; ++k) meterPoint(k)->setPos(0);
        for (ae::Cchannel* s : AE->strips)
        {
            // Which of the two mono switches a strip has depends on its kind, so either pointer
            // can be null. The input section itself is taken to exist on every strip.
            if (s->busmono != nullptr) s->busmono->setPos(0);
            if (s->in->mode != nullptr) s->in->mode->setPos(0);
            s->emute->setPos(0);
        }
        for (ae::Cgroup* d : AE->dcas) d->mute->setPos(0);
        CE->tool->setPos(0);
        CE->popup->setPos(0);
        // Lets the listeners of the resets above run before the base class takes down its part of
        // the environment.
        guitest::pump();
        EngineTest::TearDown();
    }

    // Sets a parameter and lets its listeners run.
    static void set(ncl::Cpar* p, int pos)
    {
        p->setPos(pos);
        guitest::pump();
    }

    // The page shown in a window, as the channel section shows it.
    void show()
    {
        view.setBounds(0, 0, 1230, 440);
        host.add(view, 96, 48);
    }

    // Declared before the host and so destroyed after it: the window goes first, while the page it
    // shows still exists.
    MeterView view;
    guitest::Host host;
};

TEST_F(MeterViewTest, BlocksTitlesPlacesAndColumns)
{
    struct Case
    {
        int block;
        const char* title;
        juce::Rectangle<int> bounds;
        int columns;
        const char* firstNumber;
        const char* lastNumber;
    };
    // Neighbouring blocks sit 198 pixels apart, 192 wide plus a gap of 6: block 4 starts at 32 + 4
    // * 198 = 824. MAIN has four columns and is only 100 wide. Block numbers don't follow the
    // places: the DCA blocks come last by number but stand left of MAIN and MTX.
    const Case cases[] = {
        {0, "CH 1-8", {32, 6, 192, 212}, 8, "1", "8"},
        {4, "CH 33-40", {824, 6, 192, 212}, 8, "33", "40"},
        {5, "AUX", {1022, 6, 192, 212}, 8, "1", "8"},
        {7, "BUS 9-16", {230, 224, 192, 212}, 8, "9", "16"},
        {8, "MAIN", {916, 224, 100, 212}, 4, "1", "4"},
        {9, "MTX", {1022, 224, 192, 212}, 8, "1", "8"},
        {10, "DCA 1-8", {478, 224, 192, 212}, 8, "1", "8"},
        {11, "DCA 9-16", {676, 224, 192, 212}, 8, "9", "16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        const MeterBlock& b = view.block(c.block);
        EXPECT_STREQ(b.getTitle(), c.title);
        EXPECT_EQ(b.getBounds(), c.bounds);
        ASSERT_EQ(b.columnCount(), c.columns);
        EXPECT_EQ(b.column(0).field->getNumber(), c.firstNumber);
        EXPECT_EQ(b.column(c.columns - 1).field->getNumber(), c.lastNumber);
        // The last column's parts: field, meters and mute box, inside the block.
        const auto& last = b.column(c.columns - 1);
        // Left edge of the column's mute box: columns are 23 pixels apart from x = 7. The eighth
        // gives 7 + 161 = 168, so its 17 pixel box ends at 185, inside the block's 192; MAIN's
        // fourth gives 76 and ends at 93 of 100.
        const int e = 7 + 23 * (c.columns - 1);
        EXPECT_EQ(last.field->getBounds(), juce::Rectangle<int>(e - 1, 36, 19, 19));
        // A ladder's bounds count from the corner of the component that draws them all, so its
        // position is added to compare in block coordinates.
        const juce::Point<int> ladders = b.ladders().getPosition();
        // The wide meter spans e + 4 to e + 13 and the pair e + 1 to e + 16, so they overlap and a
        // column can show only one of the two forms.
        EXPECT_EQ(last.wide->bounds + ladders, juce::Rectangle<int>(e + 4, 68, 9, 112));
        EXPECT_EQ(last.left->bounds + ladders, juce::Rectangle<int>(e + 1, 68, 7, 112));
        EXPECT_EQ(last.right->bounds + ladders, juce::Rectangle<int>(e + 9, 68, 7, 112));
        EXPECT_TRUE(b.getLocalBounds().contains(b.ladders().getBounds()));
        EXPECT_EQ(last.mute->getBounds(), juce::Rectangle<int>(e, 186, 17, 17));
        EXPECT_TRUE(b.getLocalBounds().contains(last.mute->getBounds()));
    }
}

// The page and its blocks are opaque, so that a meter's repaint neither searches nor paints what
// lies behind them; each paints every pixel of itself.
TEST_F(MeterViewTest, ThePageAndItsBlocksPaintEveryPixel)
{
    std::vector<juce::Component*> opaque = {&view};
    for (int b = 0; b < MeterBlock::numBlocks; ++b)
    {
        opaque.push_back(&view.block(b));
        opaque.push_back(&view.block(b).ladders());
    }
    for (juce::Component* c : opaque)
    {
        SCOPED_TRACE(c->getName() + " " + juce::String(c->getWidth()) + "x" + juce::String(c->getHeight()));
        EXPECT_TRUE(c->isOpaque());
        // Starts fully transparent, so a pixel that paint() misses keeps an alpha below 255 and is
        // counted.
        juce::Image image(juce::Image::ARGB, c->getWidth(), c->getHeight(), true);
        {
            juce::Graphics g(image);
            // Calls the component's own paint() without its children, so a child covering a gap
            // can't hide it.
            c->paint(g);
        }
        int seeThrough = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y).getAlpha() != 255) ++seeThrough;
        EXPECT_EQ(seeThrough, 0);
    }
}

TEST_F(MeterViewTest, EachColumnMetersItsOwnStripOrDca)
{
    struct Case
    {
        int block, column, index;
    };
    // Strip indices run on through the strip blocks: block 3 column 5 is 3 * 8 + 5 = 29, buses
    // start at 48, MAIN at 64 and MTX at 68, because MAIN fills only four columns. DCA blocks
    // count from 0 again, so block 11 column 7 is 8 + 7 = 15.
    const Case cases[] = {{0, 0, 0},  {3, 5, 29}, {5, 7, 47}, {6, 0, 48},
                          {8, 3, 67}, {9, 7, 75}, {10, 0, 0}, {11, 7, 15}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " column " << c.column);
        const auto& col = view.block(c.block).column(c.column);
        // All three ladders carry the index, shown or not, so a column can change between mono and
        // stereo without being assigned again.
        for (const MeterLadder* m : {col.wide, col.left, col.right}) EXPECT_EQ(m->index, c.index);
        EXPECT_FALSE(col.left->side);
        EXPECT_FALSE(col.wide->side);
        EXPECT_TRUE(col.right->side);
        // A DCA column has no strip, so code that walks the columns has to check for null before
        // using it.
        EXPECT_EQ(col.strip, c.block < MeterBlock::firstDcaBlock ? AE->strips[c.index] : nullptr);
    }
}

TEST_F(MeterViewTest, AStripsColourRecoloursItsFieldAtOnce)
{
    // Strip 50 is 48 + 2, the third bus, hence column 2 of block 6. In the same way DCA index 9 is
    // column 1 of block 11.
    ae::Cchannel* bus = AE->strips[50];
    const MeterField& field = *view.block(6).column(2).field;
    const MeterField& dcaField = *view.block(11).column(1).field;
    for (int c : {4, 11, 0})
    {
        SCOPED_TRACE(c);
        set(bus->actCol, c);
        EXPECT_EQ(field.getFill(), cc_chcolors[c]);
        set(AE->dcas[9]->col, c);
        EXPECT_EQ(dcaField.getFill(), cc_chcolors[c]);
    }
    // The strip's own colour is not what the field shows: the active one is.
    set(bus->actCol, 6);
    set(bus->col, 2);
    EXPECT_EQ(field.getFill(), cc_chcolors[6]);
}

TEST_F(MeterViewTest, MonoOrStereoByStripKindSwitchAndMeterPoint)
{
    struct Case
    {
        const char* name;
        int block, column;
        Point point;
        int pointPos;
        // "$mode" (0 M, 1 ST, 2 M/S) of channels and aux, "busmono" of the others.
        int mono;
        bool oneMeter;
    };
    // A channel or aux shows one meter only when it is mono and metered PRE; at POST even a mono
    // one shows a pair, and M/S counts as stereo. Buses, mains and matrices go by their mono
    // switch alone, whatever the point. The two switches run opposite ways: mode 0 is mono, but
    // busmono 1 is mono.
    const Case cases[] = {
        {"mono channel, PRE", 0, 0, IN, 0, 0, true},     {"mono channel, POST", 0, 0, IN, post, 0, false},
        {"stereo channel, PRE", 1, 3, IN, 0, 1, false},  {"M/S channel, PRE", 2, 7, IN, 0, 2, false},
        {"mono aux, PRE", 5, 2, IN, 0, 0, true},         {"mono aux, POST", 5, 2, IN, post, 0, false},
        {"mono bus, PRE", 6, 1, BUS, 0, 1, true},        {"mono bus, POST", 7, 7, BUS, post, 1, true},
        {"stereo bus, PRE", 6, 1, BUS, 0, 0, false},     {"stereo bus, POST", 7, 7, BUS, post, 0, false},
        {"mono main, POST", 8, 3, MAIN, post, 1, true},  {"stereo main, PRE", 8, 0, MAIN, 0, 0, false},
        {"mono matrix, POST", 9, 5, MTX, post, 1, true},
    };
    // Traced for the M/S channel: mode goes to 0, the point to POST and back to PRE, which leaves
    // one meter showing; then mode 2 has to turn that into a pair. Without the detour a case could
    // pass on a display left from before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeterBlock& b = view.block(c.block);
        const auto& col = b.column(c.column);
        ncl::Cpar* mono = col.strip->busmono;
        // Channels and aux have no bus mono switch; their input mode decides instead.
        if (mono == nullptr) mono = col.strip->in->mode;
        // From the other display, so that the change is the one that shows.
        set(mono, c.mono == 0 ? 1 : 0);
        set(meterPoint(c.point), 1 - c.pointPos);
        set(meterPoint(c.point), c.pointPos);
        set(mono, c.mono);
        EXPECT_EQ(b.isPost(), c.pointPos == post);
        EXPECT_EQ(col.wide->shown, c.oneMeter);
        EXPECT_EQ(col.left->shown, !c.oneMeter);
        EXPECT_EQ(col.right->shown, !c.oneMeter);
        // The source has to change on the hidden ladders too, or a later switch between one meter
        // and a pair would show the wrong point.
        for (const MeterLadder* m : {col.wide, col.left, col.right})
            EXPECT_EQ(m->source, c.pointPos == post ? 1 : 0);
    }
}

TEST_F(MeterViewTest, EachMeterPointResourcesOnlyItsBlocks)
{
    // Indexed by Point: the channel blocks and AUX share the input point, and the two DCA blocks
    // share theirs.
    const std::set<int> blocksOf[] = {{0, 1, 2, 3, 4, 5}, {6, 7}, {8}, {9}, {10, 11}};
    for (int k = IN; k <= DCA; ++k)
    {
        SCOPED_TRACE(k);
        set(meterPoint(k), post);
        // Checks the other blocks as well, so a point that reached too far would fail here. Each
        // round ends by setting its point back to PRE, which keeps the rounds independent.
        for (int b = 0; b < MeterBlock::numBlocks; ++b)
        {
            const bool isPost = blocksOf[k].count(b) == 1;
            const bool dca = b >= MeterBlock::firstDcaBlock;
            EXPECT_EQ(view.block(b).isPost(), isPost) << b;
            const auto& col = view.block(b).column(view.block(b).columnCount() - 1);
            // Strips read source 0 for PRE and 1 for POST, DCAs 10 and 11. The last column's right
            // ladder stands for its block.
            EXPECT_EQ(col.right->source, dca ? (isPost ? 11 : 10) : (isPost ? 1 : 0)) << b;
        }
        set(meterPoint(k), 0);
    }
}

TEST_F(MeterViewTest, DcaPostFromTheSettingsResourcesBothDcaBlocksAndKeepsTheirPairs)
{
    show();
    set(CE->tool, 1);
    ASSERT_TRUE(view.settings().isVisible());
    // Row 4 is the DCA point. The switch is 120 wide with two cells, so the press at x = 90 falls
    // in the right one.
    gui_modules::MultiSwitch& dcaSwitch = view.settings().pointSwitch(4);
    // A press on the right cell: POST.
    dcaSwitch.mouseDown(guitest::mouseEvent(dcaSwitch, 90, 18));
    guitest::pump();
    ASSERT_EQ(meterPoint(DCA)->getPos(), post);
    // Goes through every column of both blocks, because one switch has to reach all 16 DCAs, and a
    // DCA shows a pair at either point.
    for (int b : {10, 11})
        for (int j = 0; j < 8; ++j)
        {
            const auto& col = view.block(b).column(j);
            for (const MeterLadder* m : {col.wide, col.left, col.right})
                EXPECT_EQ(m->source, 11) << b << "/" << j;
            EXPECT_FALSE(col.wide->shown);
            EXPECT_TRUE(col.left->shown);
        }
    // Strip blocks keep their point.
    EXPECT_EQ(view.block(0).column(0).left->source, 0);
    set(meterPoint(DCA), 0);
    EXPECT_EQ(view.block(11).column(7).left->source, 10);
}

TEST_F(MeterViewTest, MuteBoxLooksByState)
{
    const juce::Colour red(MeterMuteBox::red);
    struct Case
    {
        int state;
        bool redM;
        // Inside the box, clear of the "M", and on its edge.
        juce::Colour inside, edge;
        float insideAlpha;
    };
    // State 2 is a red "M" on quarter-opaque red with a solid red edge, state 1 a dark "M" on
    // solid red, and state 0 a dark "M" on solid grey. The edge is opaque in all three, so only
    // the inside tells 2 from 1.
    const Case cases[] = {
        {2, true, red, red, 0.25f},
        {1, false, red, red, 1.0f},
        {0, false, juce::Colour(0xFF2B2B2Bu), juce::Colour(0xFF2B2B2Bu), 1.0f},
    };
    ae::Cchannel* ch = AE->strips[3];
    MeterMuteBox& box = *view.block(0).column(3).mute;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        set(ch->emute, c.state);
        EXPECT_EQ(box.getState(), c.state);
        EXPECT_EQ(box.redLabel().isVisible(), c.redM);
        EXPECT_EQ(box.darkLabel().isVisible(), !c.redM);
        // The box is 17 by 17, so this point lies low in the middle, where the letter doesn't
        // reach.
        const juce::Colour inside = guitest::pixelAt(box, 8, 14);
        // A quarter-opaque pixel loses a few steps to premultiplication.
        EXPECT_TRUE(guitest::nearColour(inside, c.inside, 4)) << inside.toDisplayString(true);
        EXPECT_NEAR(inside.getFloatAlpha(), c.insideAlpha, 0.02f);
        const juce::Colour edge = guitest::pixelAt(box, 1, 8);
        EXPECT_TRUE(guitest::nearColour(edge, c.edge)) << edge.toDisplayString(true);
        EXPECT_EQ(edge.getAlpha(), 255);
    }
    // A DCA's box follows the DCA's mute.
    MeterMuteBox& dcaBox = *view.block(10).column(5).mute;
    set(AE->dcas[5]->mute, 1);
    EXPECT_EQ(dcaBox.getState(), 1);
    set(AE->dcas[5]->mute, 0);
    EXPECT_EQ(dcaBox.getState(), 0);
}

TEST_F(MeterViewTest, SettingsFollowTheToolAndAPressOutsideThePanelCloses)
{
    show();
    MeterSetup& setup = view.settings();
    EXPECT_FALSE(setup.isVisible());
    set(CE->tool, 1);
    ASSERT_TRUE(setup.isVisible());
    EXPECT_EQ(setup.getBounds(), view.getLocalBounds());
    // Covers x 448 to 747 and y 80 to 379. The cases below press on the last pixel inside and the
    // first one outside: 747 stays open, 748 closes.
    EXPECT_EQ(setup.panel(), juce::Rectangle<int>(448, 80, 300, 300));
    set(CE->tool, 2);
    // Only tool position 1 shows the overlay; another nonzero position hides it just as 0 does.
    EXPECT_FALSE(setup.isVisible());

    struct Case
    {
        const char* name;
        juce::Point<int> at;
        bool closes;
    };
    const Case cases[] = {
        {"inside the panel, clear of its controls", {460, 372}, false},
        {"the panel's top left corner", {448, 80}, false},
        {"the panel's bottom right corner", {747, 379}, false},
        {"just left of the panel", {447, 200}, true},
        {"just below the panel", {600, 380}, true},
        {"just right of the panel", {748, 200}, true},
        {"far off over the blocks", {40, 420}, true},
    };
    // Tool and popup are set again for each case, since a closing press clears both. The nonzero
    // popup shows that an inside press leaves it alone.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        set(CE->tool, 1);
        set(CE->popup, 7);
        // Goes straight to the overlay's own handler, so no control under the point can take the
        // press first.
        setup.mouseDown(guitest::mouseEvent(setup, c.at.x, c.at.y));
        guitest::pump();
        EXPECT_EQ(CE->tool->getPos(), c.closes ? 0 : 1);
        EXPECT_EQ(CE->popup->getPos(), c.closes ? 0 : 7);
        EXPECT_EQ(setup.isVisible(), !c.closes);
    }
    // "CLOSE" clears both selectors too.
    set(CE->tool, 1);
    set(CE->popup, 7);
    guitest::clickAndWait(setup.closeButton());
    guitest::pump();
    EXPECT_EQ(CE->tool->getPos(), 0);
    EXPECT_EQ(CE->popup->getPos(), 0);
    EXPECT_FALSE(setup.isVisible());
}

TEST_F(MeterViewTest, SettingsRowsSwitchTheirMeterPoints)
{
    // The page is never shown in this test: the switches work on the parameters even while the
    // overlay is hidden.
    const MeterSetup& setup = view.settings();
    for (int r = 0; r < MeterSetup::numRows; ++r)
    {
        SCOPED_TRACE(r);
        gui_modules::MultiSwitch& s = setup.pointSwitch(r);
        // Rows are 44 apart, so the fifth starts at 148 + 176 = 324 and ends at 360, inside the
        // panel, whose bottom edge is 380.
        EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(608, 148 + 44 * r, 120, 36));
        EXPECT_EQ(s.labels[0]->getText(), "PRE");
        EXPECT_EQ(s.labels[1]->getText(), "POST");
        s.mouseDown(guitest::mouseEvent(s, 90, 18));
        guitest::pump();
        // Earlier rows stay at POST: after row 2 the first three points are 1 and the last two
        // still 0. A row that moved another row's point would show up.
        for (int k = IN; k <= DCA; ++k) EXPECT_EQ(meterPoint(k)->getPos(), k <= r ? post : 0) << k;
    }
}

// Adds a record of the meter requests, so tests can compare what the page asks for with what its
// ladders follow. These two counts differ: both ladders of a pair are followed, but they ask for
// the same strip.
class MeterViewRequestsTest : public MeterViewTest
{
protected:
    using Requests = std::set<widgettest::MeterRequests::Request>;

    // One meter packet as the link announces it; what the meters ask for in return is what the
    // next subscription holds.
    Requests packet()
    {
        // Cleared first, so the result holds only what this one packet brought about.
        requests.clear();
        AE->meterTrigger->notify();
        // The requests come from listeners that run in the pump, so reading them before it would
        // miss them.
        guitest::pump();
        return requests.distinct();
    }

    static Requests pageMeters()
    {
        // One entry per strip and per DCA, whether it shows one meter or a pair.
        Requests r;
        for (const ae::Cchannel* s : AE->strips) r.insert({s->kind, s->kindIndex, false});
        for (int d = 0; d < ae::Cgroup::dcaCount; ++d) r.insert({dcaMeterGroup, d, false});
        return r;
    }

    // The page's meters that follow the meter trigger: the shown ladders of the blocks that do.
    int following() const
    {
        // Counts ladders, not columns: a mono column adds 1 and a pair adds 2. A block that isn't
        // following adds nothing, even though its ladders are still marked as shown.
        int n = 0;
        for (int b = 0; b < MeterBlock::numBlocks; ++b)
        {
            if (!view.block(b).ladders().isFollowing()) continue;
            for (int j = 0; j < view.block(b).columnCount(); ++j)
            {
                const auto& col = view.block(b).column(j);
                for (const MeterLadder* m : {col.wide, col.left, col.right}) n += m->shown ? 1 : 0;
            }
        }
        return n;
    }

    widgettest::MeterRequests requests;
};

TEST_F(MeterViewRequestsTest, HidingThePageDropsItsMetersFromTheNextSubscription)
{
    const Requests mine = pageMeters();
    // Counts only requests for the page's own meters, so anything else that asks during the packet
    // doesn't disturb the result.
    auto countMine = [&](const Requests& got)
    {
        size_t n = 0;
        for (const auto& r : got) n += mine.count(r);
        return n;
    };
    // Built hidden, as the channel section builds it: nothing asked, nothing followed.
    EXPECT_EQ(countMine(packet()), 0u);
    EXPECT_EQ(following(), 0);

    struct Case
    {
        const char* name;
        bool shown;
        size_t asked;
        int followed;
    };
    // Channels and aux start mono: 48 wide meters, 28 strip pairs and 16 DCA pairs follow the
    // trigger while the page shows.
    constexpr int shownMeters = 48 + 2 * 28 + 2 * 16;
    // The followed count is 48 + 56 + 32 = 136 ladders, while the requests number one per column,
    // 48 + 28 + 16 = 92, because a pair asks once.
    const Case cases[] = {
        {"shown", true, mine.size(), shownMeters},
        {"hidden", false, 0, 0},
        {"shown again", true, mine.size(), shownMeters},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both shown cases take the first branch, as the page isn't showing before either of them;
        // setVisible() here only ever hides.
        if (c.shown && !view.isShowing())
            show();
        else
            view.setVisible(c.shown);
        EXPECT_EQ(following(), c.followed);
        EXPECT_EQ(countMine(packet()), c.asked);
    }

    // A stereo channel follows with its pair instead, and still asks for its strip.
    set(AE->strips[0]->in->mode, 1);
    // Strip 0 swaps its one wide meter for two narrow ones, so 136 becomes 137, while the number
    // of strips asked for stays the same.
    EXPECT_EQ(following(), shownMeters + 1);
    EXPECT_EQ(countMine(packet()), mine.size());
    EXPECT_FALSE(view.block(0).column(0).wide->shown);
    // Hidden while it changes, it follows nothing when shown again until its meters show.
    view.setVisible(false);
    set(AE->strips[0]->in->mode, 0);
    // A mode change on a hidden page rearranges the ladders but must not start them following.
    EXPECT_EQ(following(), 0);
    view.setVisible(true);
    // Back at 136 and not 137: the change to mono made while hidden has been taken in.
    EXPECT_EQ(following(), shownMeters);
}

TEST_F(MeterViewRequestsTest, AHiddenPageDarkensItsMeters)
{
    show();
    CE->setOnline(true);
    // Levels are in 1/256 dB, so this is -3 dB on both sides.
    AE->strips[0]->setChLevels(-3 * 256, -3 * 256, false);
    packet();
    const MeterLadder& wide = *view.block(0).column(0).wide;
    // lit is the index of the first lit LED, counted from the loud end, so a smaller value means a
    // higher level. nothingRead lies above what a real reading gives.
    EXPECT_LT(wide.lit, MeterLadder::nothingRead);
    view.setVisible(false);
    // Hiding is enough to darken the meter; no further packet is needed, and the old level can't
    // flash up when the page returns.
    EXPECT_EQ(wide.lit, MeterLadder::nothingRead);
    CE->setOnline(false);
}

// For each ladder of a block whose lit LEDs differ between two readings, the band from the first to
// the last LED that changed.
std::vector<juce::Rectangle<int>> changedBands(const MeterLadders& ladders, const std::vector<int>& before)
{
    std::vector<juce::Rectangle<int>> bands;
    for (int i = 0; i < ladders.ladderCount(); ++i)
    {
        const MeterLadder& l = ladders.ladder(i);
        // Values past the last LED all mean that none is lit, so they are clamped to maxLeds; a
        // move between two of them changes no pixel and gives no band.
        const int was = std::min(before[static_cast<size_t>(i)], gui_modules::Meter::maxLeds);
        const int now = std::min(l.lit, gui_modules::Meter::maxLeds);
        // LEDs from lit downwards are on, so the changed ones run from the smaller index up to one
        // before the larger: from 20 to 12, LEDs 12 to 19 have changed.
        if (was != now)
            bands.push_back(
                ladders.ledRect(l, std::min(was, now)).getUnion(ladders.ledRect(l, std::max(was, now) - 1)));
    }
    return bands;
}

// A snapshot in ladder order, which changedBands() relies on to match its entries by index.
std::vector<int> litOf(const MeterLadders& ladders)
{
    std::vector<int> lit;
    for (int i = 0; i < ladders.ladderCount(); ++i) lit.push_back(ladders.ladder(i).lit);
    return lit;
}

int64_t areaOf(juce::Rectangle<int> r)
{
    // Widened before multiplying, so that the product is worked out in 64 bits.
    return static_cast<int64_t>(r.getWidth()) * r.getHeight();
}

TEST_F(MeterViewRequestsTest, APacketRepaintsOnlyTheLedsThatChanged)
{
    show();
    CE->setOnline(true);
    // Channel 6 stereo, the others of the first block mono, all at -40 dB.
    set(AE->strips[5]->in->mode, 1);
    for (int s = 0; s < 8; ++s) AE->strips[s]->setChLevels(-40 * 256, -40 * 256, false);
    // Makes the ladders read the starting levels, so that the first picture and the first case
    // begin from -40 dB.
    packet();
    MeterLadders& ladders = view.block(0).ladders();
    // What the window shows of the ladders: painted whole once, then only where they ask.
    juce::Image shown(juce::Image::RGB, ladders.getWidth(), ladders.getHeight(), true);
    auto paintInto = [&](juce::Image& image, const juce::RectangleList<int>& region)
    {
        juce::Graphics g(image);
        // The clip keeps pixels outside the region as they were, the way a window keeps what it
        // wasn't asked to repaint.
        g.reduceClipRegion(region);
        ladders.paintEntireComponent(g, false);
    };
    paintInto(shown, juce::RectangleList<int>(ladders.getLocalBounds()));
    // The component takes ownership of the recorder, so this plain pointer is good only until the
    // cached image is replaced at the end of the test.
    auto* recorder = new guitest::RepaintRecorder;
    ladders.setCachedComponentImage(recorder);

    struct Level
    {
        int strip, left, right;
    };
    struct Case
    {
        const char* name;
        std::vector<Level> levels;
        // Whether the LEDs that change are one band of one ladder, repainted as it is.
        bool oneBand;
    };
    // The cases build on each other, each starting from the levels the last one left: strip 2 goes
    // from -40 to -6 and then to -20 dB. Strip 5 is the stereo one; first only its right side
    // moves, which gives one band, then both sides, which gives two. Reordering the cases changes
    // what they test.
    const Case cases[] = {
        {"nothing changes", {}, false},
        {"the same levels again", {{2, -40 * 256, -40 * 256}}, false},
        {"a level within the lit LED's step", {{2, -40 * 256 - 10, -40 * 256 - 10}}, false},
        {"one ladder up", {{2, -6 * 256, -6 * 256}}, true},
        {"the same ladder down", {{2, -20 * 256, -20 * 256}}, true},
        {"the right of a pair", {{5, -40 * 256, -3 * 256}}, true},
        {"both of the pair", {{5, -10 * 256, -12 * 256}}, false},
        {"neighbours apart", {{0, -1 * 256, -1 * 256}, {1, -50 * 256, -50 * 256}}, false},
        {"every ladder",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}},
         false},
        {"every ladder by a step",
         {{0, -1 * 256, 0}, {1, -1 * 256, 0}, {3, -1 * 256, 0}, {7, -1 * 256, 0}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must be taken before the packet, which overwrites the ladders' readings.
        const std::vector<int> before = litOf(ladders);
        for (const Level& l : c.levels) AE->strips[l.strip]->setChLevels(l.left, l.right, false);
        // Drops repaints recorded earlier, so that only those the packet causes are judged.
        recorder->areas.clear();
        packet();
        const std::vector<juce::Rectangle<int>> bands = changedBands(ladders, before);
        const std::vector<juce::Rectangle<int>>& areas = recorder->areas;
        // Painting only the areas asked for leaves the picture a whole paint gives.
        juce::RectangleList<int> asked;
        for (const juce::Rectangle<int>& a : areas) asked.add(a);
        if (!asked.isEmpty()) paintInto(shown, asked);
        juce::Image whole(juce::Image::RGB, ladders.getWidth(), ladders.getHeight(), true);
        paintInto(whole, juce::RectangleList<int>(ladders.getLocalBounds()));
        // A pixel that differs belongs to something that changed without being asked to repaint,
        // or that draws differently under a clip.
        int stale = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                if (shown.getPixelAt(x, y) != whole.getPixelAt(x, y)) ++stale;
        EXPECT_EQ(stale, 0);
        // With no LED changed there must be no repaint at all, not even an empty one; the checks
        // on bands don't apply.
        if (bands.empty())
        {
            EXPECT_TRUE(areas.empty());
            continue;
        }
        // Every band that changed is repainted ...
        for (const juce::Rectangle<int>& band : bands)
            EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](auto a) { return a.contains(band); }))
                << band.toString();
        // ... and little else: the areas hold at most the join's slack times the bands.
        int64_t repainted = 0;
        // Overlapping areas count twice on purpose of the bound below: they are painted twice, so
        // they add to the cost.
        int64_t changed = 0;
        for (const juce::Rectangle<int>& a : areas) repainted += areaOf(a);
        for (const juce::Rectangle<int>& b : bands) changed += areaOf(b);
        // Neighbouring bands may be joined into one area, but not at any price: bands far apart in
        // height would make a joined area mostly unchanged pixels and break this limit.
        EXPECT_LE(repainted, MeterLadders::joinSlack * changed);
        if (c.oneBand)
        {
            // A single band has nothing to join with, so the area must match it exactly and come
            // only once.
            EXPECT_EQ(areas, bands);
        }
    }
    // Deletes the recorder and returns the ladders to plain painting before the page is taken
    // down.
    ladders.setCachedComponentImage(nullptr);
    CE->setOnline(false);
}

// The ladders draw what the page's old meter widgets drew: the fine 37-LED meter at each shown
// ladder's place on the block's colour, for mono and stereo strips, DCA pairs, the top LED, levels
// below the last LED and a block that read nothing.
TEST_F(MeterViewRequestsTest, TheLaddersDrawAsTheMeterWidget)
{
    show();
    CE->setOnline(true);
    set(AE->strips[9]->in->mode, 1);
    set(AE->strips[50]->busmono, 1);
    struct Level
    {
        int strip, left, right;
    };
    // Strips 2 and 4 are mono with sides that differ: their wide meter reads the left side only,
    // so strip 4 must stay dark at -90 dB although its right is at 0. Strips 9 and 64 show pairs,
    // so both of their sides count.
    const Level strips[] = {
        {0, 0, 0},         {1, -1 * 256, -1 * 256},  {2, -12 * 256, -3 * 256}, {3, -14 * 256, -14 * 256},
        {4, -90 * 256, 0}, {9, -2 * 256, -30 * 256}, {50, -5 * 256, -5 * 256}, {64, -24 * 256, -60 * 256},
    };
    for (const Level& l : strips) AE->strips[l.strip]->setChLevels(l.left, l.right, false);
    AE->dcas[0]->setDcaLevels(-8 * 256, -16 * 256, false);
    AE->dcas[9]->setDcaLevels(-61 * 256, -59 * 256, false);
    packet();
    // The DCA blocks dark, as a block that stopped reading.
    for (int b : {10, 11}) view.block(b).setMetering(false);

    for (int b = 0; b < MeterBlock::numBlocks; ++b)
    {
        SCOPED_TRACE(b);
        MeterLadders& ladders = view.block(b).ladders();
        juce::Image drawn(juce::Image::RGB, ladders.getWidth(), ladders.getHeight(), true);
        {
            juce::Graphics g(drawn);
            ladders.paintEntireComponent(g, false);
        }
        juce::Image widgets(juce::Image::RGB, ladders.getWidth(), ladders.getHeight(), true);
        {
            juce::Graphics g(widgets);
            // The widgets cover only their own bounds, so the block's colour has to fill the gaps
            // between them.
            g.fillAll(juce::Colour(colours::nearBlack));
            for (int i = 0; i < ladders.ladderCount(); ++i)
            {
                const MeterLadder& l = ladders.ladder(i);
                // A hidden ladder shares its place with the shown form, so drawing it too would
                // spoil the reference.
                if (!l.shown) continue;
                gui_modules::Meter m(
                    l.bounds.getWidth(), l.bounds.getHeight(), gui_modules::Meter::Type::leds37Fine,
                    gui_modules::Meter::Source::stripInput, gui_modules::Meter::Orientation::vertical);
                m.backColour = colours::nearBlack;
                // A block that isn't following gets widgets that were never given a level, which
                // stand for dark meters.
                if (ladders.isFollowing())
                {
                    int levels[2] = {};
                    // The same index means a DCA in the last two blocks and a strip in the others.
                    if (b >= MeterBlock::firstDcaBlock)
                        AE->dcas[l.index]->getDcaLevels(&levels[0], &levels[1], false);
                    else
                        AE->strips[l.index]->getChLevels(&levels[0], &levels[1], false);
                    m.set_ledlvl(levels[l.side ? 1 : 0], false);
                }
                // As the window paints a child: within its bounds, from its corner.
                juce::Graphics::ScopedSaveState state(g);
                g.reduceClipRegion(l.bounds);
                g.setOrigin(l.bounds.getPosition());
                m.paintEntireComponent(g, false);
            }
        }
        // The comparison is exact, with no tolerance: one pixel off in place, colour or LED height
        // fails the block.
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                if (drawn.getPixelAt(x, y) != widgets.getPixelAt(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
    // TearDown() doesn't touch the online state, so a test that sets it has to put it back itself.
    CE->setOnline(false);
}

} // namespace
