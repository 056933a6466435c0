/*
 * Checks DcaAssignField, a matrix of dots that shows and edits which strips and monitors belong to
 * one DCA, against a running engine. A click changes a tag list at once; for strips, the engine's
 * update thread then turns the tags into stripMember flags, and the field recolours its dots on a
 * counted tick, on request, when shown or when given another DCA. Tests therefore change tags,
 * wait for the flag, deliver ticks and only then read colours. The engine's strips outlive each
 * test, so the fixture clears their tags and colours first.
 */
#include "core/colors.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/monitor_tags_env.h"
#include "gui/strips/DcaAssignField.h"
#include "gui/widgets/TextLabel.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"

#include <memory>
#include <vector>

namespace
{

// Strips take dots 0 to 75 and the two monitors follow as dots 76 and 77, so a dot number minus
// this constant gives the monitor index.
constexpr int dcaMatrixStrips = 76;
const juce::ModifierKeys plainClick(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys ctrlClick(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys rightClick(juce::ModifierKeys::rightButtonModifier);

using guitest::callOuts;

// A started engine (the strips derive their group flags on the update thread), with the two
// monitor configurations' tag lists under "cfg.mon", which the model's monitor section builds.
class DcaMatrixTest : public guitest::MonitorTagsTest
{
protected:
    static void SetUpTestSuite() { startEngine(true); }

    // A tag left on a strip by an earlier test would light its dot, so everything is cleared and
    // settled before setDca(0) makes the field read the members. Each test starts on AE->dcas[0],
    // whose tag is "#D1".
    void SetUp() override
    {
        for (int i = 0; i < dcaMatrixStrips; ++i)
        {
            AE->strips[i]->tags->setString("");
            AE->strips[i]->col->setPos(0);
        }
        for (int m = 0; m < 2; ++m) monitorTags(m)->setString("");
        vexotest::settleTree(AE);
        host.add(field, 100, 100);
        field.setDca(0);
    }

    // Delivers enough ticks for one refresh, without waiting for the control engine's timer.
    void tickSixTimes()
    {
        // Six calls reach a refresh wherever the field's count stands: if two ticks were already
        // counted, the fourth call refreshes and the last two start the next count.
        for (int i = 0; i < 6; ++i) field.listener_callback(0, CE->tick);
    }

    // The strip's colour in effect follows its own colour on the update thread.
    static bool setColour(int strip, int step)
    {
        // Waits on actCol rather than col, because a write to col reaches actCol only after the
        // update thread has run. Callers assert the result, since a colour not yet in effect would
        // make the later dot checks meaningless.
        AE->strips[strip]->col->setPos(step);
        return guitest::pumpUntil([=] { return AE->strips[strip]->actCol->getPos() == step; });
    }

    // Needed between a tag edit and a refresh: the flag is written on another thread, hence the
    // atomic load, and a refresh that comes too early would still show the old membership.
    static bool waitForFlag(ae::Cgroup* g, int strip, bool member)
    {
        return guitest::pumpUntil([=] { return (g->stripMember[strip].load() != 0) == member; });
    }

    // Calls mouseDown on the dot directly, without hit testing and without a release, so the dot
    // has to act on the press itself.
    void clickDot(int j, juce::ModifierKeys mods)
    {
        DcaDot& dot = field.getDot(j);
        dot.mouseDown(guitest::mouseEvent(dot, 3, 3, mods));
    }

    // Returns the grid only if exactly one call-out is open. None, or a second one left over from
    // an earlier click, gives nullptr and fails the caller's assertion.
    static ChannelSelect* openGrid()
    {
        guitest::pumpUntil([] { return !callOuts().empty(); });
        const auto boxes = callOuts();
        if (boxes.size() != 1) return nullptr;
        for (auto* child : boxes[0]->getChildren())
            if (auto* grid = dynamic_cast<ChannelSelect*>(child)) return grid;
        return nullptr;
    }

    // Declared before the field so that it is destroyed after it; members are destroyed in reverse
    // order.
    guitest::Host host;
    DcaAssignField field{64, 432};
};

TEST_F(DcaMatrixTest, DotsAndCaptionsStandWhereTheMatrixPutsThem)
{
    struct Dot
    {
        int j;
        int x;
        int y;
        int w;
        int h;
        const char* text;
    };
    // Samples the ends of each section. Dots step by 16 pixels in four columns: dot 39 is the
    // tenth row's last, so x = 1 + 3 * 16 = 49 and y = 20 + 9 * 16 = 164. The numbering restarts
    // in each section, so dot 40 reads "1".
    const Dot dots[] = {
        {0, 1, 20, 15, 15, "1"},     {3, 49, 20, 15, 15, "4"},     {4, 1, 36, 15, 15, "5"},
        {39, 49, 164, 15, 15, "40"}, {40, 1, 200, 15, 15, "1"},    {47, 49, 216, 15, 15, "8"},
        {48, 1, 252, 15, 15, "1"},   {63, 49, 300, 15, 15, "16"},  {64, 1, 336, 15, 15, "1"},
        {67, 49, 336, 15, 15, "4"},  {68, 1, 372, 15, 15, "1"},    {75, 49, 388, 15, 15, "8"},
        {76, 8, 420, 24, 12, "PH"},  {77, 33, 420, 24, 12, "SPK"},
    };
    for (const auto& d : dots)
    {
        SCOPED_TRACE(d.j);
        DcaDot& dot = field.getDot(d.j);
        EXPECT_EQ(dot.getBounds(), juce::Rectangle<int>(d.x, d.y, d.w, d.h));
        EXPECT_EQ(dot.getLabel().getText(), d.text);
        EXPECT_EQ(dot.getLabel().getBounds(), dot.getLocalBounds());
        EXPECT_EQ(dot.getIndex(), d.j);
    }

    struct Caption
    {
        int k;
        const char* text;
        int y;
        int h;
    };
    // Each caption ends where its section's first row of dots begins, for example AUX at 180 + 20
    // = 200, the y of dot 40.
    const Caption captions[] = {{0, "CHANNEL", 0, 20}, {1, "AUX", 180, 20},    {2, "BUS", 232, 20},
                                {3, "MAIN", 316, 20},  {4, "MATRIX", 352, 20}, {5, "MONITOR", 404, 16}};
    // JUCE paints children in index order, so a higher index than the last dot's means the caption
    // is drawn over it.
    const int firstCaption = field.getIndexOfChildComponent(&field.getCaption(0));
    for (const auto& c : captions)
    {
        SCOPED_TRACE(c.text);
        auto& label = field.getCaption(c.k);
        EXPECT_EQ(label.getText(), c.text);
        EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(0, c.y, 64, c.h));
        bool self = true, children = true;
        label.getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self);
        // Captions lie above every dot.
        EXPECT_GT(firstCaption, field.getIndexOfChildComponent(&field.getDot(77)));
    }
    EXPECT_EQ(field.getBounds().getWidth(), 64);
    EXPECT_EQ(field.getHeight(), 432);
    // The first column of dots starts at x = 1, so x = 0 samples the matrix background. The next
    // line samples an unlit dot.
    EXPECT_EQ(guitest::pixelAt(field, 0, 30), juce::Colour(col_greyscale[2]));
    EXPECT_EQ(guitest::pixelAt(field.getDot(40), 1, 7), juce::Colour(col_greyscale[4]));
}

TEST_F(DcaMatrixTest, CtrlClickTogglesAChannelAndTheDotFollowsOnTheTick)
{
    ae::Cgroup* dca = AE->dcas[0];
    auto* tags = AE->strips[4]->tags;
    ASSERT_TRUE(setColour(4, 9));
    EXPECT_EQ(field.getDot(4).getColour(), col_greyscale[4]);

    // The tag is there as soon as the click returns, whereas the flag needs the update thread and
    // the colour needs a tick; the three are checked in that order.
    clickDot(4, ctrlClick);
    EXPECT_TRUE(tags->findhash(dca->tagHash));
    ASSERT_TRUE(waitForFlag(dca, 4, true));
    tickSixTimes();
    EXPECT_EQ(field.getDot(4).getColour(), cc_chcolors[9]);
    EXPECT_TRUE(guitest::pixelAt(field.getDot(4), 1, 7) == juce::Colour(cc_chcolors[9]));

    clickDot(4, ctrlClick);
    EXPECT_FALSE(tags->findhash(dca->tagHash));
    ASSERT_TRUE(waitForFlag(dca, 4, false));
    tickSixTimes();
    EXPECT_EQ(field.getDot(4).getColour(), col_greyscale[4]);
    EXPECT_TRUE(callOuts().empty());
}

TEST_F(DcaMatrixTest, TheControlEnginesTickRefreshesTheMatrix)
{
    ASSERT_TRUE(setColour(30, 2));
    // A right click toggles membership just as a ctrl click does. No tick is delivered by hand
    // here, so the colour can change only if the field is really attached to the control engine.
    clickDot(30, rightClick);
    ASSERT_TRUE(waitForFlag(AE->dcas[0], 30, true));
    EXPECT_TRUE(guitest::pumpUntil([&] { return field.getDot(30).getColour() == cc_chcolors[2]; }));
}

TEST_F(DcaMatrixTest, TheMatrixFollowsTheTickOnlyWhileItShows)
{
    EXPECT_TRUE(field.followsTick());
    field.setVisible(false);
    EXPECT_FALSE(field.followsTick());
    // Shown again, it refreshes at once rather than at the sixth tick.
    AE->strips[12]->tags->setString("#D1");
    // The flag must be set while the field is still hidden, or the refresh on showing would find
    // no new member.
    ASSERT_TRUE(waitForFlag(AE->dcas[0], 12, true));
    field.setVisible(true);
    EXPECT_TRUE(field.followsTick());
    EXPECT_EQ(field.getDot(12).getColour(), cc_chcolors[0]);
    AE->strips[12]->tags->setString("");
    ASSERT_TRUE(waitForFlag(AE->dcas[0], 12, false));
}

TEST_F(DcaMatrixTest, RefreshComesOnEverySixthTickAndAtOnceOnRequest)
{
    // Only the ticks delivered here count.
    struct PausedTick
    {
        PausedTick() { CE->stopTimer(); }
        ~PausedTick() { CE->startTimer(CcontrolEngine::tickMs); }
    } paused;
    AE->strips[10]->tags->setString("#D1");
    ASSERT_TRUE(waitForFlag(AE->dcas[0], 10, true));
    // Index 1 asks for a refresh without any tick; index 0 with CE->tick is what counts towards
    // the sixth.
    field.listener_callback(1, nullptr);
    EXPECT_EQ(field.getDot(10).getColour(), cc_chcolors[0]);

    // A colour change while a member shows after the sixth tick, not before.
    ASSERT_TRUE(setColour(10, 14));
    // Colour 14 is already in effect in the model, so only the field's own counting holds back the
    // old colour here.
    for (int t = 0; t < 5; ++t)
    {
        field.listener_callback(0, CE->tick);
        EXPECT_EQ(field.getDot(10).getColour(), cc_chcolors[0]) << t;
    }
    field.listener_callback(0, CE->tick);
    EXPECT_EQ(field.getDot(10).getColour(), cc_chcolors[14]);

    ASSERT_TRUE(setColour(10, 15));
    field.listener_callback(1, nullptr);
    EXPECT_EQ(field.getDot(10).getColour(), cc_chcolors[15]);
}

TEST_F(DcaMatrixTest, MonitorDotsToggleTheMonitorsTags)
{
    struct Case
    {
        int dot;
        juce::ModifierKeys mods;
    };
    const Case cases[] = {{76, rightClick}, {77, ctrlClick}};
    ae::Cgroup* dca = AE->dcas[0];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dot);
        // Dot 76 gives monitor 0 here and monitor 1 as the other one; dot 77 gives the reverse.
        // Below, 2 * 76 + 1 - 76 = 77 likewise finds the opposite dot.
        auto* tags = monitorTags(c.dot - dcaMatrixStrips);
        auto* other = monitorTags(dcaMatrixStrips + 1 - c.dot);
        clickDot(c.dot, c.mods);
        EXPECT_TRUE(tags->findhash(dca->tagHash));
        EXPECT_FALSE(other->findhash(dca->tagHash));
        // There is no flag to wait for: stripMember is about strips, and a monitor's dot must
        // follow its tag list by the next refresh. A lit monitor dot has one fixed colour.
        tickSixTimes();
        EXPECT_EQ(field.getDot(c.dot).getColour(), 0xFF829900u);
        EXPECT_EQ(field.getDot(2 * dcaMatrixStrips + 1 - c.dot).getColour(), col_greyscale[4]);

        clickDot(c.dot, c.mods);
        EXPECT_FALSE(tags->findhash(dca->tagHash));
        tickSixTimes();
        EXPECT_EQ(field.getDot(c.dot).getColour(), col_greyscale[4]);
    }
}

TEST_F(DcaMatrixTest, PlainClicksOpenTheChannelGridForTheDca)
{
    field.setDca(6);
    const auto pressAt = [&](juce::Component& c, int x, int y)
    { c.mouseDown(guitest::mouseEvent(c, x, y, plainClick)); };
    struct Case
    {
        const char* where;
        std::function<void()> press;
    };
    // The background point uses the one-pixel gap between the monitor dots: 76 covers x 8 to 31
    // and 77 starts at 33, so x = 32 hits neither.
    const Case cases[] = {
        {"dot", [&] { pressAt(field.getDot(12), 5, 5); }},
        {"monitor dot", [&] { pressAt(field.getDot(76), 5, 5); }},
        {"background", [&] { pressAt(field, 32, 430); }},
        // A caption takes no clicks: the press at its place reaches the matrix.
        {"caption", [&] { pressAt(*field.getComponentAt(30, 190), 30, 190); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        c.press();
        ChannelSelect* grid = openGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->group, AE->dcas[6]);
        EXPECT_EQ(grid->opMode, 0);
        // openGrid() accepts only a single call-out, so each one must be gone before the next
        // press.
        for (auto* box : callOuts()) box->dismiss();
        ASSERT_TRUE(guitest::pumpUntil([] { return callOuts().empty(); }));
    }
    // A plain click only opens the grid and must leave every strip's tags empty.
    for (int i = 0; i < dcaMatrixStrips; ++i) ASSERT_EQ(AE->strips[i]->tags->getString(false)[0], '\0') << i;
}

TEST_F(DcaMatrixTest, SetDcaShowsTheNewMembersAtOnce)
{
    ASSERT_TRUE(setColour(20, 6));
    AE->strips[20]->tags->setString("#D3");
    AE->strips[64]->tags->setString("#D1,#D3");
    monitorTags(1)->setString("#D3");
    // setDca() reads the flags at once, so both must be in place before it is called.
    ASSERT_TRUE(waitForFlag(AE->dcas[2], 20, true));
    ASSERT_TRUE(waitForFlag(AE->dcas[2], 64, true));

    field.setDca(2);
    EXPECT_EQ(field.getGroup(), AE->dcas[2]);
    EXPECT_EQ(field.getDot(20).getColour(), cc_chcolors[6]);
    EXPECT_EQ(field.getDot(64).getColour(), cc_chcolors[0]);
    EXPECT_EQ(field.getDot(77).getColour(), 0xFF829900u);
    EXPECT_EQ(field.getDot(76).getColour(), col_greyscale[4]);

    // The dots now edit the new DCA.
    clickDot(21, ctrlClick);
    EXPECT_STREQ(AE->strips[21]->tags->getString(false), "#D3");

    field.setDca(0);
    EXPECT_EQ(field.getDot(20).getColour(), col_greyscale[4]);
    // Strip 64 carries both tags and stays lit across the change, while strip 20 has only "#D3"
    // and goes dark.
    EXPECT_EQ(field.getDot(64).getColour(), cc_chcolors[0]);
    EXPECT_EQ(field.getDot(77).getColour(), col_greyscale[4]);

    // Outside 0..15 the matrix keeps its DCA.
    field.setDca(16);
    EXPECT_EQ(field.getGroup(), AE->dcas[0]);
}

TEST_F(DcaMatrixTest, FullTagListKeepsTheChannelOut)
{
    auto* tags = AE->strips[4]->tags;
    // Eight tags fill the list. The click must neither add a ninth nor push one out.
    tags->setString("a,b,c,d,e,f,g,h");
    clickDot(4, ctrlClick);
    EXPECT_STREQ(tags->getString(false), "a,b,c,d,e,f,g,h");
    // No flag is expected to change, so there is nothing specific to wait for; settling the whole
    // tree ensures that a grey dot is not merely a late update.
    vexotest::settleTree(AE);
    tickSixTimes();
    EXPECT_EQ(field.getDot(4).getColour(), col_greyscale[4]);
}

} // namespace
