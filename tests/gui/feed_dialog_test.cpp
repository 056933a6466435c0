/*
 * Runs the feed dialog on the real channel model: the selected strip is the target, tiles stand
 * for the strips feeding it, and APPLY writes the chosen actions to the sends of the selected
 * tiles. A case selects a target, marks tiles, sets action parameters in viewState().feedPanel,
 * pumps so that the dialog sees them, and applies. The model and the selection outlive a test, so
 * the fixture resets the sends, main assignments and mutes, and cases that change faders, pan or
 * tap points put those back themselves.
 */
#include "channel_strips_env.h"
#include "gui/base/ViewState.h"
#include "gui/channel/SetupMixAssignDot.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupView.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "widget_test_env.h"

namespace
{

// Strip positions count from 0: channels 0 to 47, buses 48 to 63, mains 64 to 67, matrices 68 to
// 75. Bus n is thus at 47 + n and matrix n at 67 + n.
constexpr int bus1Strip = 48;
constexpr int bus3Strip = 50;
constexpr int main2Strip = 65;
constexpr int matrix1Strip = 68;
constexpr int matrix8Strip = 75;

using channeltest::strip;

class FeedDialogTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The target is selected before the dialog exists, so init has to pick it up from the
        // current selection. Bus 3 is the starting point of every case here.
        select(bus3Strip);
        dialog = std::make_unique<SetupMixAssignSelect>();
        dialog->setSize(880, 630);
        dialog->init();
        host.add(*dialog);
        guitest::pump();
    }
    void TearDown() override
    {
        // The dialog goes first, so that it does not follow the resets below.
        dialog.reset();
        // Back to the model's defaults for what the cases touch.
        for (int i = 0; i < 68; i++)
        {
            ae::Cchannel* c = strip(i);
            for (ae::Cchsend* s : c->sends)
                if (s != nullptr && !(c->kind == ae::BUS && s->sendIndex == c->kindIndex))
                {
                    s->on->setPos(0);
                    s->lvl->setPos(0);
                    if (s->mode != nullptr) s->mode->setPos(0);
                    if (s->pre != nullptr) s->pre->setPos(0);
                    if (s->plink != nullptr) s->plink->setPos(0);
                }
            for (ae::Cchmain* m : c->mains)
                if (m != nullptr)
                {
                    m->pre->setPos(0);
                    m->on->setPos(0);
                }
            if (c->mute != nullptr) c->mute->setPos(0);
        }
        select(0);
        EngineTest::TearDown();
    }
    static void select(int pos)
    {
        CE->selidx->setPos(pos);
        // Without pumping, the dialog would still show the previous target when the caller looks
        // at it.
        guitest::pump();
    }
    int visibleTiles() const
    {
        int n = 0;
        for (int i = 0; i < SetupMixAssignSelect::tileCount; i++) n += dialog->tile(i).isVisible() ? 1 : 0;
        return n;
    }
    void press(int i)
    {
        // The events go to the dialog and not to the tile, because the dialog finds the tile from
        // the position. Five pixels in from the corner is inside the tile.
        dialog->mouseDown(
            guitest::mouseEvent(*dialog, dialog->tile(i).getX() + 5, dialog->tile(i).getY() + 5));
        dialog->mouseUp(guitest::mouseEvent(*dialog, 0, 0));
    }
    void apply()
    {
        // An action must have been chosen and pumped beforehand, as APPLY is disabled without one.
        // A failure here leaves this helper only, not the calling test.
        ASSERT_TRUE(dialog->applyButton().isEnabled());
        guitest::clickAndWait(dialog->applyButton());
        guitest::pump();
    }

    guitest::Host host;
    std::unique_ptr<SetupMixAssignSelect> dialog;
};

TEST_F(FeedDialogTest, TitleAndTilesByTarget)
{
    struct Case
    {
        int strip;
        const char* title;
        int tiles;
    };
    // 48 channels and 16 buses feed a main, 64 in all; a bus leaves itself out, 63; a matrix also
    // takes the 4 mains, 68.
    const Case cases[] = {{bus3Strip, "BUS 3 FEED CONFIGURATION", 63},
                          {main2Strip, "MAIN 2 FEED CONFIGURATION", 64},
                          {matrix1Strip, "MATRIX 1 FEED CONFIGURATION", 68}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        select(c.strip);
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(visibleTiles(), c.tiles);
    }
    select(bus3Strip);
    EXPECT_FALSE(dialog->tile(bus3Strip).isVisible());
    // A strip's sends are indexed by target, buses from 0 and matrices from 16, so bus 3 is
    // sends[2].
    EXPECT_EQ(dialog->tile(4).getSend(), strip(4)->sends[2]);
}

TEST_F(FeedDialogTest, SetOnActsOnSelectedVisibleTilesOnly)
{
    // Bus 3's own tile keeps its matrix binding when hidden; selected, it is still never written.
    select(matrix1Strip);
    select(bus3Strip);
    dialog->tile(bus3Strip).set_state(true);
    // Strip 64 is a main, hidden for a bus target. Selected by code, it must be skipped by APPLY
    // as well.
    dialog->tile(64).set_state(true);
    for (int i : {0, 7, 41, 55}) press(i);
    EXPECT_TRUE(dialog->tile(7).is_on());
    // Selecting tiles is not enough to enable APPLY; an action is needed too.
    EXPECT_FALSE(dialog->applyButton().isEnabled());
    viewState().feedPanel.acton->setPos(2);
    guitest::pump();
    apply();
    for (int i = 0; i < 64; i++)
    {
        if (i == bus3Strip) continue;
        const bool chosen = i == 0 || i == 7 || i == 41 || i == 55;
        EXPECT_EQ(strip(i)->sends[2]->on->getPos(), chosen ? 1 : 0) << i;
    }
    EXPECT_EQ(strip(bus3Strip)->sends[16]->on->getPos(), 0);
    EXPECT_EQ(strip(64)->sends[16]->on->getPos(), 0);
    // After APPLY every action keeps and APPLY is disabled.
    for (int k = 0; k < 5; k++) EXPECT_EQ(dialog->actionSwitch(k).current, 0) << k;
    EXPECT_EQ(viewState().feedPanel.acton->getPos(), 0);
    EXPECT_FALSE(dialog->applyButton().isEnabled());
    EXPECT_EQ(dialog->tile(7).sendOn(), true);
}

TEST_F(FeedDialogTest, GroupModeOnlyReachesSendsThatHaveModes)
{
    // Feeds to a main have a pre switch but no mode. Strip 3 starts with pre 1 and strip 4 with 0,
    // so a write of either value would be noticed.
    select(main2Strip);
    guitest::clickAndWait(dialog->allButton());
    for (int i = 0; i < 64; i++) dialog->tile(i).set_state(true);
    strip(3)->mains[1]->pre->setPos(1);
    viewState().feedPanel.actmode->setPos(3);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(3)->mains[1]->pre->getPos(), 1);
    EXPECT_EQ(strip(4)->mains[1]->pre->getPos(), 0);

    select(matrix1Strip);
    for (int i = 0; i < 68; i++) dialog->tile(i).set_state(true);
    // The bus and the main start with opposite pre values for the same reason, while the channels'
    // sends do take mode 2.
    strip(bus1Strip)->sends[16]->pre->setPos(1);
    strip(main2Strip)->sends[16]->pre->setPos(0);
    viewState().feedPanel.actmode->setPos(3);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(5)->sends[16]->mode->getPos(), 2);
    EXPECT_EQ(strip(44)->sends[16]->mode->getPos(), 2);
    EXPECT_EQ(strip(bus1Strip)->sends[16]->pre->getPos(), 1);
    EXPECT_EQ(strip(main2Strip)->sends[16]->pre->getPos(), 0);

    // TAP/PRE sets a bus's "pre" and a channel's mode.
    viewState().feedPanel.actmode->setPos(1);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(5)->sends[16]->mode->getPos(), 0);
    EXPECT_EQ(strip(main2Strip)->sends[16]->pre->getPos(), 1);
}

TEST_F(FeedDialogTest, LevelsFromTheChannelFaderIncludingMinusInfinity)
{
    ae::Cchannel* a = strip(1);
    ae::Cchannel* b = strip(2);
    // The fixture does not reset faders, so their positions are kept here and put back at the end.
    const int fdrA = a->fdr->getPos();
    const int fdrB = b->fdr->getPos();
    a->fdr->setPos(a->fdr->steps() / 2);
    b->fdr->setPos(0);
    // Starts the send at half way, so that reaching position 0 proves the bottom fader position
    // was copied.
    strip(2)->sends[2]->lvl->setPos(strip(2)->sends[2]->lvl->steps() / 2);
    press(1);
    press(2);
    viewState().feedPanel.actlvl->setPos(4);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(1)->sends[2]->lvl->value.load(), a->fdr->value.load());
    EXPECT_EQ(strip(2)->sends[2]->lvl->getPos(), 0);

    // The fixed levels; -10 dB and 0 dB by value.
    const std::pair<int, float> levels[] = {{2, -10.0f}, {3, 0.0f}};
    for (auto [action, db] : levels)
    {
        viewState().feedPanel.actlvl->setPos(action);
        guitest::pump();
        apply();
        EXPECT_FLOAT_EQ(strip(1)->sends[2]->lvl->value.load(), db) << action;
    }
    // The loop left this send at 0 dB, so ending at position 0 is a real change.
    viewState().feedPanel.actlvl->setPos(1);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(1)->sends[2]->lvl->getPos(), 0);
    a->fdr->setPos(fdrA);
    b->fdr->setPos(fdrB);
}

TEST_F(FeedDialogTest, PanLinkAndEnableFromMute)
{
    press(6);
    // Strip 49 is bus 2. It is not muted, so taking the enable from the mute turns its send on,
    // while the muted strip 6 ends up off.
    press(50 - 1);
    strip(6)->mute->setPos(1);
    viewState().feedPanel.actpan->setPos(4);
    viewState().feedPanel.acton->setPos(3);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(6)->sends[2]->plink->getPos(), 2);
    EXPECT_EQ(strip(6)->sends[2]->on->getPos(), 0);
    // A bus's send has no pan: only its enable changes.
    EXPECT_EQ(strip(49)->sends[2]->on->getPos(), 1);

    // The first APPLY put the enable action back to keep, so this one changes the pan alone: it
    // clears the link left at 2 and copies the channel's pan of 30.
    viewState().feedPanel.actpan->setPos(2);
    strip(6)->pan->set(30.0f);
    guitest::pump();
    apply();
    EXPECT_EQ(strip(6)->sends[2]->plink->getPos(), 0);
    EXPECT_FLOAT_EQ(strip(6)->sends[2]->pan->value.load(), 30.0f);
    strip(6)->pan->set(0.0f);
}

TEST_F(FeedDialogTest, SelectionByClickDragAndButtons)
{
    // A press on no tile changes nothing.
    dialog->mouseDown(guitest::mouseEvent(*dialog, 600, 300));
    for (int i = 0; i < SetupMixAssignSelect::tileCount; i++) EXPECT_FALSE(dialog->tile(i).is_on());

    // A drag from an unselected tile selects what it passes; from a selected one it deselects.
    auto at = [&](int i)
    { return guitest::mouseEvent(*dialog, dialog->tile(i).getX() + 5, dialog->tile(i).getY() + 5); };
    dialog->mouseDown(at(0));
    for (int i : {1, 2, 3}) dialog->mouseDrag(at(i));
    dialog->mouseUp(at(3));
    for (int i = 0; i < 5; i++) EXPECT_EQ(dialog->tile(i).is_on(), i <= 3) << i;
    // Tile 2 is selected at this point, so the drag clears tiles 2 and 3 and leaves 0 and 1.
    dialog->mouseDown(at(2));
    dialog->mouseDrag(at(3));
    dialog->mouseUp(at(3));
    for (int i = 0; i < 5; i++) EXPECT_EQ(dialog->tile(i).is_on(), i <= 1) << i;

    select(matrix1Strip);
    guitest::clickAndWait(dialog->allButton());
    // ALL takes the 48 channels only, although 68 tiles are visible for a matrix.
    for (int i = 0; i < SetupMixAssignSelect::tileCount; i++) EXPECT_EQ(dialog->tile(i).is_on(), i < 48) << i;
    guitest::clickAndWait(dialog->noneButton());
    for (int i = 0; i < SetupMixAssignSelect::tileCount; i++) EXPECT_FALSE(dialog->tile(i).is_on()) << i;
}

TEST_F(FeedDialogTest, ArrowsStopAtBusOneAndMatrixEight)
{
    select(bus1Strip);
    // Bus 1 is the first target the arrows reach, so the selection must not step back to channel
    // strip 47.
    guitest::clickAndWait(dialog->leftButton());
    EXPECT_EQ(CE->selidx->getPos(), bus1Strip);
    guitest::clickAndWait(dialog->rightButton());
    EXPECT_EQ(CE->selidx->getPos(), bus1Strip + 1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return dialog->title() == "BUS 2 FEED CONFIGURATION"; }));
    select(matrix8Strip);
    guitest::clickAndWait(dialog->rightButton());
    EXPECT_EQ(CE->selidx->getPos(), matrix8Strip);
}

TEST_F(FeedDialogTest, TileModeCodes)
{
    ae::Cchannel* ch = strip(9);
    ae::Cchsend* s = ch->sends[2];
    struct Case
    {
        int mode, tap, pon, code;
    };
    // With mode 0 the code depends on the channel's tap and the send's pon: tap 4 gives 0 or 1 by
    // pon, tap 6 with pon 1 gives 2. Modes 1 and 2 give 3 and 4.
    const Case cases[] = {{0, 4, 1, 0}, {0, 4, 0, 1}, {0, 6, 1, 2}, {1, 4, 1, 3}, {2, 4, 0, 4}};
    for (const Case& c : cases)
    {
        s->mode->setPos(c.mode);
        ch->ptap->setPos(c.tap);
        s->pon->setPos(c.pon);
        guitest::pump();
        EXPECT_EQ(dialog->tile(9).modeCode(), c.code) << c.mode << c.tap << c.pon;
    }
    // The fixture resets the mode but not ptap or pon, so both are put back here.
    ch->ptap->setPos(4);
    s->pon->setPos(0);
    s->mode->setPos(0);
}

} // namespace
