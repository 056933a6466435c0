/*
 * Checks a strip's input view against a running engine: which controls a strip kind shows, the
 * delay readouts, the preamp controls, the source overlay and the feed dots. A test writes engine
 * parameters or clicks, lets the change travel through the engine and the message queue, then
 * reads the widgets back. CE->selidx picks the strip, and CE->popup2 the overlay: 0 closed, 1 main
 * input, 2 alternative input. A source connection reaches the view only after the engine has
 * resolved it into an id, so the tests that change one wait for that before they check.
 */
#include "channel_strips_env.h"
#include "gui/channel/InputSourceSelect.h"
#include "gui/channel/InputView.h"
#include "gui/channel/MtxDirectSource.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupViewSendDot.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/SourceBoxSmall.h"
#include "gui/routing/SourceSelector.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TrimBalance.h"
#include "gui/widgets/TxtButton.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_source.h"
#include "strip_positions.h"
#include "widget_test_env.h"

#include <array>
#include <vector>

namespace
{

// Builds the view on channel 1 with the source overlay closed, and closes the overlay again
// afterwards whatever a test did. The derived fixtures call this SetUp first and this TearDown
// last, so the view exists while they prepare or restore their own parameters.
class InputViewTest : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        // The strip and the overlay state are written and delivered before the view exists, so it
        // is built against known values.
        CE->selidx->setPos(ch1);
        CE->popup2->setPos(0);
        guitest::pump();
        view = std::make_unique<InputView>(1206, 438);
        view->setVisible(true);
        guitest::pump();
    }
    void TearDown() override
    {
        // The view goes before the base fixture is torn down, since its faders point at parameters
        // of the engine.
        view.reset();
        CE->popup2->setPos(0);
        RunningEngineTest::TearDown();
    }
    // The pump delivers the change of strip, so the view has followed by the time this returns.
    void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }
    // The readouts follow five other labels, so cells 0 to 3 are labels 5 to 8: metres, feet,
    // milliseconds and samples.
    juce::String auxText(int cell) const { return view->delayUnit->labels[cell + 5]->getText(); }

    std::unique_ptr<InputView> view;
};

TEST_F(InputViewTest, WhatEachStripKindShows)
{
    struct Case
    {
        int pos;
        const char* delayTitle; // null: no delay
        bool sources, filter, direct, mono;
    };
    // Channel 1 comes again after the matrix, so a control that the strips between have hidden has
    // to come back.
    const Case cases[] = {
        {ch1, "DELAY (POST)", true, true, false, false},   {aux1, "DELAY (PRE)", true, false, false, false},
        {bus3, "DELAY (POST)", false, false, false, true}, {main1, nullptr, false, false, false, true},
        {mtx3, nullptr, false, false, true, true},         {ch1, "DELAY (POST)", true, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pos);
        select(c.pos);
        EXPECT_EQ(view->delayTitle->isVisible(), c.delayTitle != nullptr);
        for (auto& l : view->delayScale) EXPECT_EQ(l->isVisible(), c.delayTitle != nullptr);
        if (c.delayTitle != nullptr)
        {
            EXPECT_EQ(view->delayTitle->getText(), c.delayTitle);
            const ae::Cchannel* s = strip(c.pos);
            // A bus keeps its delay in its own dly part, the channel and the aux in their input
            // part; the fader has to be bound to the right one. Strips without a delay skip this
            // check.
            EXPECT_EQ(view->delayFader->param, s->kind == ae::BUS ? s->dly->dly : s->in->dly);
        }
        EXPECT_EQ(view->mainAlt->isVisible(), c.sources);
        EXPECT_EQ(view->mainArea->isVisible(), c.sources);
        EXPECT_EQ(view->inputTitle->isVisible(), c.sources);
        EXPECT_EQ(view->filter->isVisible(), c.filter);
        EXPECT_EQ(view->tool->isVisible(), c.filter);
        EXPECT_EQ(view->directFader->isVisible(), c.direct);
        EXPECT_EQ(view->tiles[0]->isVisible(), c.direct);
        EXPECT_EQ(view->mono->isVisible(), c.mono);
        EXPECT_TRUE(view->trim->isVisible());
        EXPECT_EQ(view->meterL->index, c.pos);
    }
}

TEST_F(InputViewTest, TheDelayShowsInAllFourUnits)
{
    ae::Cchinput* in = strip(ch1)->in;
    struct Case
    {
        int unit;
        float d;
        const char* texts[4];
        const char* lowest;
    };
    // The delay is given in the unit of the case: 0.1 is metres, 48 is samples. 48 samples last
    // 1.00 ms, which is a rate of 48 kHz, and sound travels about 0.34 m in that time.
    const Case cases[] = {{0, 0.1f, {"0.1 m", "0.3 ft", "0.3 ms", "16"}, "0.1 m"},
                          {3, 48.0f, {"0.34 m", "1.13 ft", "1.00 ms", "48"}, "16"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        in->dlymode->setPos(c.unit);
        // The new label on the scale shows that the unit has reached the view. Only then is the
        // delay written, so that the number is not mixed up with the unit of the case before.
        ASSERT_TRUE(guitest::pumpUntil([&] { return view->delayScale[5]->getText() == c.lowest; }));
        in->dly->set(c.d);
        ASSERT_TRUE(guitest::pumpUntil([&] { return auxText(0) == c.texts[0]; }));
        for (int j = 0; j < 4; j++) EXPECT_EQ(auxText(j), c.texts[j]) << j;
    }
    in->dlymode->setPos(0);
    in->dly->set(0.0f);
    guitest::pump();
}

TEST_F(InputViewTest, GainAndPhantomOnlyForASourceWithAPreamp)
{
    ae::Cchinput* in = strip(ch1)->in;
    // The arguments are the group and the index within it, both as used by the input's grp and in
    // parameters.
    ae::Csource* local = source(1, 0);
    ae::Csource* internal = source(14, 0);
    ASSERT_TRUE(internal->internal);
    struct Case
    {
        const char* what;
        int id;
        int ha;
        bool shown;
    };
    // Two of the cases leave the local preamp at 2 while another source or none is connected, so a
    // view that looked at the preamp alone, and not at the connection, would fail them.
    const Case cases[] = {{"no source", 0, 2, false},
                          {"no preamp", local->id, 0, false},
                          {"a preamp", local->id, 2, true},
                          {"an internal source", internal->id, 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        local->ha->setPos(c.ha, true, 0);
        in->id[0]->setPos(c.id, true, 0);
        // The view can already look right before it has heard of the writes (it hid the gain for
        // the case before): the checks wait until the engine and the message queue have run dry.
        ASSERT_TRUE(vexotest::settleTree(AE)) << "the engine's update thread did not settle";
        guitest::pump();
        // The result is not checked here: after a timeout the expectations below report which
        // control is wrong.
        guitest::pumpUntil([&] { return view->gain->isVisible() == c.shown; });
        EXPECT_EQ(view->gain->isVisible(), c.shown);
        EXPECT_EQ(view->phantom->isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(view->gain->param, in->g);
        }
        EXPECT_FALSE(view->remote->isVisible());
    }
    local->ha->setPos(0, true, 0);
}

// A source and its preamp changed together, in either order, before the view has heard of either:
// the view reads the new source's preamp once it listens to that source, so it never keeps the
// state of the source it left.
TEST_F(InputViewTest, ANewSourceShowsItsPreampWhicheverChangeCameFirst)
{
    ae::Cchinput* in = strip(ch1)->in;
    ae::Csource* local = source(1, 0);
    ae::Csource* internal = source(14, 0);
    // Both values are kept so that the end of the test can put back the connection and the preamp
    // it found.
    const int startSource = in->id[0]->getPos();
    const int startPreamp = local->ha->getPos();
    struct Case
    {
        const char* what;
        bool sourceFirst;
        int ha;
    };
    const Case cases[] = {{"the source, then its preamp on", true, 2},
                          {"its preamp on, then the source", false, 2},
                          {"the source, then its preamp off", true, 0},
                          {"its preamp off, then the source", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Start from an internal source, whose page hides the gain, with the local preamp the other
        // way round.
        local->ha->setPos(c.ha == 0 ? 2 : 0, true, 0);
        in->id[0]->setPos(internal->id, true, 0);
        ASSERT_TRUE(vexotest::settleTree(AE)) << "the engine's update thread did not settle";
        guitest::pump();
        // With the gain hidden at the start, only the pair of writes below can bring it up.
        ASSERT_FALSE(view->gain->isVisible());

        // Nothing is pumped between the two writes, so the message queue is not run until both are
        // made. With the preamp going from 2 to 0, a view that kept the earlier value would
        // wrongly show the gain.
        if (c.sourceFirst)
        {
            in->id[0]->setPos(local->id, true, 0);
            local->ha->setPos(c.ha, true, 0);
        }
        else
        {
            local->ha->setPos(c.ha, true, 0);
            in->id[0]->setPos(local->id, true, 0);
        }
        ASSERT_TRUE(vexotest::settleTree(AE)) << "the engine's update thread did not settle";
        guitest::pump();
        const bool shown = c.ha > 0;
        EXPECT_EQ(view->gain->isVisible(), shown);
        EXPECT_EQ(view->phantom->isVisible(), shown);
    }
    local->ha->setPos(startPreamp, true, 0);
    in->id[0]->setPos(startSource, true, 0);
    guitest::pump();
}

// The click on the alternative input sets popup2 to 2. A matrix has no main or alternative input,
// so selecting one has to reset the parameter to 0 as well as hide the overlay; otherwise the
// parameter would still claim an open overlay.
TEST_F(InputViewTest, ChoosingAMatrixClosesTheSourceOverlay)
{
    guitest::clickAndWait(*view->altArea);
    EXPECT_EQ(CE->popup2->getPos(), 2);
    guitest::pump();
    ASSERT_TRUE(view->overlay->isVisible());
    EXPECT_TRUE(view->overlay->isAlternative());
    EXPECT_EQ(view->overlay->title->getText(), "SELECT ALT INPUT");

    select(mtx3);
    EXPECT_EQ(CE->popup2->getPos(), 0);
    guitest::pump();
    EXPECT_FALSE(view->overlay->isVisible());
}

TEST_F(InputViewTest, DirectInputTilesFollowTheMatrix)
{
    ae::Cmtxdirect* dir = strip(mtx3)->dir;
    select(mtx3);
    struct Case
    {
        bool on;
        int in;
        int selected; // tile 1..4, 0 none
    };
    // The input number is remembered while direct input is off, but no tile is lit then: off with
    // input 2 lights none, on with input 2 lights the second.
    const Case cases[] = {{false, 2, 0}, {true, 2, 2}, {true, 0, 0}, {true, 4, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.in);
        dir->on->setPos(c.on ? 1 : 0);
        dir->in->setPos(c.in);
        guitest::pump();
        for (int k = 0; k < InputView::tileCount; k++)
            EXPECT_EQ(view->tiles[static_cast<size_t>(k)]->isSelected(), k + 1 == c.selected) << k;
    }
    // Tiles count from 0 and the parameter from 1, with 0 for none, so the tile at index 2 writes
    // 3.
    guitest::click(*view->tiles[2]);
    EXPECT_EQ(dir->in->getPos(), 3);
    dir->on->setPos(0);
    dir->in->setPos(0);
}

// The click replaces page 1 by page 13 in the same parameter, so the page being left has to be
// stored in oldpage before it is overwritten.
TEST_F(InputViewTest, FilterRemembersThePageItLeaves)
{
    CE->pageidx->setPos(1);
    guitest::clickAndWait(*view->filter);
    EXPECT_EQ(CE->local->oldpage->getPos(), 1);
    EXPECT_EQ(CE->pageidx->getPos(), 13);
    CE->pageidx->setPos(24);
}

// Connects a source of group 1 to the main input of channel 1 and points the overlay at that
// input, so that a drop copies the name, colour and icon between ch and src.
class InputSourceSelectTest : public InputViewTest
{
protected:
    void SetUp() override
    {
        InputViewTest::SetUp();
        ch = strip(ch1);
        src = source(1, 2);
        ch->in->id[0]->setPos(src->id, true, 0);
        // False stands for the main input, the one whose id was written just above.
        overlay().setSource(false);
        guitest::pump();
    }
    void TearDown() override
    {
        src->name->setString("");
        src->mode->setPos(0);
        ch->namePar->setString("");
        InputViewTest::TearDown();
    }
    InputSourceSelect& overlay() { return *view->overlay; }
    // Gives both sides different looks and returns once the channel's shown values agree with
    // those written. Without the wait, a drop could meet values left from the case before.
    void setLooks(int chCol, int chIcon, const char* chName, int srcCol, int srcIcon, const char* srcName)
    {
        ch->col->setPos(chCol);
        ch->icon->setPos(chIcon);
        ch->namePar->setString(chName);
        src->col->setPos(srcCol);
        src->icon->setPos(srcIcon);
        src->name->setString(srcName);
        // The shown looks follow on the update thread, one value at a time.
        ASSERT_TRUE(guitest::pumpUntil(
            [&]
            {
                return juce::String(ch->actName->textCopy().c_str()) == chName &&
                       ch->actCol->getPos() == chCol && ch->actIcon->getPos() == chIcon;
            }));
    }

    ae::Cchannel* ch = nullptr;
    ae::Csource* src = nullptr;
};

TEST_F(InputSourceSelectTest, ADropCopiesOnlyPastItsThreshold)
{
    struct Case
    {
        bool sourceDrag;
        int position;
        bool toChannel, toSource;
    };
    // The source tile is dragged to the left, so it copies at 87 or less; the channel is dragged
    // to the right and copies at 192 or more. The values 88 and 191 lie one step short on either
    // side.
    const Case cases[] = {
        {true, 87, true, false},   {true, 88, false, false},   {true, 200, false, false},
        {false, 192, false, true}, {false, 191, false, false}, {false, 40, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sourceDrag << " " << c.position);
        // A drop that copies overwrites one side, so both are set afresh for each case.
        setLooks(3, 11, "KICK", 7, 22, "SNARE");
        overlay().drop(c.sourceDrag, c.position);
        EXPECT_STREQ(ch->namePar->textCopy().c_str(), c.toChannel ? "SNARE" : "KICK");
        EXPECT_EQ(ch->col->getPos(), c.toChannel ? 7 : 3);
        EXPECT_EQ(ch->icon->getPos(), c.toChannel ? 22 : 11);
        EXPECT_STREQ(src->name->textCopy().c_str(), c.toSource ? "KICK" : "SNARE");
        EXPECT_EQ(src->col->getPos(), c.toSource ? 3 : 7);
        EXPECT_EQ(src->icon->getPos(), c.toSource ? 11 : 22);
    }
}

TEST_F(InputSourceSelectTest, AnUnnamedSourceNamesTheChannelAfterItsGroupAndNumber)
{
    for (const int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        setLooks(0, 0, "KICK", 0, 0, "");
        src->mode->setPos(mode);
        guitest::pump();
        // 40 is well within the range that copies. The source has index 2 in its group, so its
        // number is 3; in mode 1 it is named as the pair 3/4.
        overlay().drop(true, 40);
        EXPECT_STREQ(ch->namePar->textCopy().c_str(), mode == 0 ? "LCL 3" : "LCL 3/4");
    }
}

TEST_F(InputSourceSelectTest, NothingIsCopiedOntoAnInternalSource)
{
    ae::Csource* internal = source(14, 0);
    const juce::String before = juce::String::fromUTF8(internal->name->textCopy().c_str());
    // This replaces the connection made in SetUp, so src, which setLooks still writes, is no
    // longer the source of the channel.
    ch->in->id[0]->setPos(internal->id, true, 0);
    setLooks(3, 11, "KICK", 7, 22, "SNARE");
    // 250 is beyond the 192 at which a channel drag copies, so only the kind of source can be what
    // prevents it here.
    overlay().drop(false, 250);
    EXPECT_EQ(juce::String::fromUTF8(internal->name->textCopy().c_str()), before);
}

TEST_F(InputSourceSelectTest, DraggingTheSourceTileOntoTheChannelCopiesAndSnapsBack)
{
    setLooks(3, 11, "KICK", 7, 22, "SNARE");
    InputSourceSelect& o = overlay();
    // The point lies inside the source tile, which rests at (212, 348). Dragging it 200 to the
    // left puts the tile at 212 - 200 = 12, below the copy limit of 87; the copy itself is checked
    // after the button is released.
    const juce::Point<int> from(250, 380);
    o.mouseDown(widgettest::dragEvent(o, from, from));
    o.mouseDrag(widgettest::dragEvent(o, from, from - juce::Point<int>(200, 0)));
    EXPECT_EQ(o.sourceTile->getX(), 12);
    o.mouseUp(widgettest::dragEvent(o, from, from - juce::Point<int>(200, 0)));
    EXPECT_STREQ(ch->namePar->textCopy().c_str(), "SNARE");
    EXPECT_EQ(o.sourceTile->getPosition(), juce::Point<int>(212, 348));
}

} // namespace

namespace
{

// Saves the main and alternative connections of the two strips its tests rewire, and restores them
// before the view goes. The tests write a group and an index, as a user's pick does, and let the
// engine work out the id.
class InputSourcePickTest : public InputViewTest
{
protected:
    void SetUp() override
    {
        InputViewTest::SetUp();
        for (const int pos : {ch1, aux1})
        {
            ae::Cchinput& in = *strip(pos)->in;
            saved.push_back({in.grp->getPos(), in.in->getPos(), in.altgrp->getPos(), in.altin->getPos()});
        }
    }
    void TearDown() override
    {
        int k = 0;
        // The strips must come in the same order as in SetUp, because the saved values are matched
        // by position alone.
        for (const int pos : {ch1, aux1})
        {
            ae::Cchinput& in = *strip(pos)->in;
            const std::array<int, 4>& v = saved[static_cast<size_t>(k++)];
            in.grp->setPos(v[0]);
            in.in->setPos(v[1]);
            in.altgrp->setPos(v[2]);
            in.altin->setPos(v[3]);
        }
        InputViewTest::TearDown();
    }
    InputSourceSelect& overlay() { return *view->overlay; }
    // Waits for the engine to resolve the connection into the source id.
    static bool resolves(ncl::CparInt* id, int group, int index)
    {
        // Ids run on across the groups: a group's offset plus the index within it gives the id
        // that the engine should arrive at.
        const int want = ae::Csource::grpoffset[group] + index;
        return guitest::pumpUntil([&] { return id->getPos() == want; });
    }

    std::vector<std::array<int, 4>> saved;
};

TEST_F(InputSourcePickTest, TheBoxesShowTheStripsSourcesAndFollowAChange)
{
    ae::Cchinput& in = *strip(ch1)->in;
    in.grp->setPos(1);
    in.in->setPos(2);
    in.altgrp->setPos(1);
    in.altin->setPos(5);
    ASSERT_TRUE(resolves(in.id[0], 1, 2));
    ASSERT_TRUE(resolves(in.id[1], 1, 5));
    // The ids are right by now, but the view hears of them through the message queue, so it is
    // pumped before the boxes are read.
    guitest::pump();
    EXPECT_EQ(view->mainBox->getSource(), source(1, 2));
    EXPECT_EQ(view->altBox->getSource(), source(1, 5));
    // The click areas are components of their own and have to cover the boxes exactly, or a click
    // on a box would miss.
    EXPECT_EQ(view->mainArea->getBounds(), view->mainBox->getBounds());
    EXPECT_EQ(view->altArea->getBounds(), view->altBox->getBounds());

    in.in->setPos(7);
    ASSERT_TRUE(resolves(in.id[0], 1, 7));
    guitest::pump();
    EXPECT_EQ(view->mainBox->getSource(), source(1, 7));

    // A bus has no selectable sources, so both boxes go; coming back to the channel has to show
    // them again.
    select(bus3);
    EXPECT_FALSE(view->mainBox->isVisible());
    EXPECT_FALSE(view->altBox->isVisible());
    select(ch1);
    EXPECT_TRUE(view->mainBox->isVisible());
}

TEST_F(InputSourcePickTest, TheOpenedSelectorWritesThePickIntoTheChosenInput)
{
    struct Case
    {
        int strip;
        bool alternative;
    };
    // The alternative input is tried on a channel and the main one on an aux, so both pairs of
    // parameters and both strip kinds that have sources are used.
    for (const Case c : {Case{ch1, true}, Case{aux1, false}})
    {
        SCOPED_TRACE(testing::Message() << c.strip << " " << c.alternative);
        ae::Cchinput& in = *strip(c.strip)->in;
        ncl::Cpar* group = c.alternative ? in.altgrp : in.grp;
        ncl::Cpar* index = c.alternative ? in.altin : in.in;
        // Starting at index 0 of group 2 makes the pick of 4 a real change of the index, while the
        // group should stay as it is.
        group->setPos(2);
        index->setPos(0);
        select(c.strip);
        // The overlay has to be closed first, because a click on an input's area while it is open
        // closes it instead.
        CE->popup2->setPos(0);
        guitest::pump();
        guitest::clickAndWait(c.alternative ? *view->altArea : *view->mainArea);
        EXPECT_EQ(CE->popup2->getPos(), c.alternative ? 2 : 1);
        ASSERT_TRUE(overlay().isVisible());
        EXPECT_EQ(overlay().isAlternative(), c.alternative);
        EXPECT_EQ(overlay().title->getText(), c.alternative ? "SELECT ALT INPUT" : "SELECT MAIN INPUT");
        // The selector opens on the group of the chosen input.
        EXPECT_EQ(overlay().selector->shownGroup(), 2);

        overlay().selector->select(4);
        EXPECT_EQ(group->getPos(), 2);
        EXPECT_EQ(index->getPos(), 4);
        ASSERT_TRUE(resolves(in.id[c.alternative ? 1 : 0], 2, 4));
        guitest::pump();
        // The pick has to show in three places: the overlay's box for that input, its source tile
        // and the matching box of the view itself.
        SourceBox& box = c.alternative ? *overlay().altBox : *overlay().mainBox;
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.getSource(), source(2, 4));
        EXPECT_EQ(overlay().sourceTile->getSource(), source(2, 4));
        EXPECT_EQ((c.alternative ? view->altBox : view->mainBox)->getSource(), source(2, 4));

        // Either click area closes the overlay.
        guitest::clickAndWait(c.alternative ? *overlay().altArea : *overlay().mainArea);
        EXPECT_EQ(CE->popup2->getPos(), 0);
        EXPECT_FALSE(overlay().isVisible());
    }
}

} // namespace

namespace
{

// Counts the dots by their own visibility flag, so the view need not be on screen.
int visibleDots(const InputView& v)
{
    int n = 0;
    for (const auto& d : v.dots) n += d->isVisible() ? 1 : 0;
    return n;
}

TEST_F(InputViewTest, FeedDotsByKindInTheirGrid)
{
    struct Case
    {
        int strip, dots;
        bool titles[4];
    };
    // A bus or a main takes 40 channels, 8 auxes and 16 buses, which makes 64 dots; a matrix adds
    // the 4 mains for 68, and with them the fourth title.
    const Case cases[] = {
        {ch1, 0, {false, false, false, false}}, {aux1, 0, {false, false, false, false}},
        {bus3, 64, {true, true, true, false}},  {main1, 64, {true, true, true, false}},
        {mtx3, 68, {true, true, true, true}},   {ch1, 0, {false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        select(c.strip);
        EXPECT_EQ(visibleDots(*view), c.dots);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(view->feedTitles[static_cast<size_t>(k)]->isVisible(), c.titles[k]) << k;
        EXPECT_EQ(view->feedArea->isVisible(), c.dots > 0);
    }
    struct Place
    {
        int dot, x, y;
    };
    // First and last of each group: channels 1 and 40, aux 1 and 8, buses 1 and 16, mains 1 and 4.
    const Place places[] = {{0, 100, 72},   {39, 226, 144}, {40, 100, 184}, {47, 226, 184},
                            {48, 100, 224}, {63, 226, 242}, {64, 100, 282}, {67, 154, 282}};
    // Dots stand 18 apart, eight to a row: dot 39 is in column 7 of row 4 of its group, so it lies
    // at 100 + 7 * 18 = 226 and 72 + 4 * 18 = 144. Channel 1 is selected again by now, so the
    // places are read while the dots are hidden.
    for (const Place& p : places)
        EXPECT_EQ(view->dots[static_cast<size_t>(p.dot)]->getPosition(), juce::Point<int>(p.x, p.y)) << p.dot;
    EXPECT_EQ(view->feedTitles[3]->getBounds(), juce::Rectangle<int>(64, 264, 144, 16));
    EXPECT_EQ(view->feedArea->getBounds(), juce::Rectangle<int>(64, 48, 214, 264));
}

TEST_F(InputViewTest, FeedDotsFollowTheSendsWithinFiveTicks)
{
    select(bus3);
    // The sends of a strip are indexed by the target's number within its kind. This one belongs to
    // the sixth channel, which is dot 5.
    ae::Cchsend* send = strip(ch1 + 5)->sends[strip(bus3)->kindIndex];
    send->mode->setPos(1);
    send->on->setPos(1);
    send->lvl->setPos(0);
    // A channel change reads the sends at once.
    select(mtx3);
    // Bus 3 was selected already, so the way through the matrix is what makes this a change of
    // strip. At level 0 the dot then has the fill expected below, and at half level the other one.
    select(bus3);
    EXPECT_EQ(view->dots[5]->fill(), 0xFE0D6C2Cu);
    // Ticks of the running engine may already have counted part of the period: tick until the
    // dots refresh, which starts a whole period.
    send->lvl->setPos(send->lvl->steps() / 2);
    for (int tick = 0; tick < InputView::feedRefreshTicks && view->dots[5]->fill() != 0xFF00BF3Fu; tick++)
        view->listener_callback(InputView::tickId, nullptr);
    ASSERT_EQ(view->dots[5]->fill(), 0xFF00BF3Fu);
    // The strip stays selected, so from here only the ticks can bring the new level to the dot.
    send->lvl->setPos(0);
    // One tick short of a whole period the old fill has to remain. With the five ticks of the
    // test's name, ticks 1 to 4 change nothing and the fifth, after the loop, refreshes the dot.
    for (int tick = 1; tick < InputView::feedRefreshTicks; tick++)
    {
        view->listener_callback(InputView::tickId, nullptr);
        EXPECT_EQ(view->dots[5]->fill(), 0xFF00BF3Fu) << tick;
    }
    view->listener_callback(InputView::tickId, nullptr);
    EXPECT_EQ(view->dots[5]->fill(), 0xFE0D6C2Cu);
    send->on->setPos(0);
    send->mode->setPos(0);
    send->lvl->setPos(0);

    // A matrix's main dots show the mains' sends to it.
    ae::Cchsend* fromMain = strip(main1 + 1)->sends[16 + strip(mtx3)->kindIndex];
    // The sends of a main to the matrices start at index 16 of its list, hence the offset added to
    // the matrix's number.
    fromMain->on->setPos(1);
    fromMain->lvl->setPos(fromMain->lvl->steps() / 2);
    fromMain->pre->setPos(1);
    select(mtx3);
    // The mains begin at dot 64, so the second main is dot 65. Its send has pre set, which gives
    // another fill than the bus send above at half level.
    EXPECT_EQ(view->dots[65]->fill(), 0xFFFF4343u);
    fromMain->on->setPos(0);
    fromMain->pre->setPos(0);
    fromMain->lvl->setPos(0);
}

TEST_F(InputViewTest, TheFeedAreaOpensTheFeedDialogForTheStrip)
{
    select(bus3);
    // The host is local to the test, so it is gone before TearDown frees the view that was added
    // to it.
    guitest::Host host;
    host.add(*view);
    guitest::pump();
    channeltest::expectFeedDialog(*view->feedArea, "BUS 3 FEED CONFIGURATION");
}

} // namespace
