/*
 * Drives the channel send panel, its tap display, the tap chooser and the send options against the
 * running engine model. A test writes model parameters through CE and the strips, pumps the
 * message queue, and then compares what the widgets show; other tests press a widget and read the
 * model back. The selected channel and the send page are global state shared by the tests, so each
 * fixture puts back the selection it changed. Pumping between a model change and the check
 * matters, because the widgets follow the model through queued messages.
 */
#include "channel_strips_env.h"
#include "gui/channel/PreTapPos.h"
#include "gui/channel/PreTapSelect.h"
#include "gui/channel/SendOptions.h"
#include "gui/channel/SendStrip.h"
#include "gui/channel/SendView.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "widget_test_env.h"

#include <cstring>
#include <thread>

namespace send_view_test
{

using namespace channeltest;
using namespace widgettest;

// These are full ARGB values with opaque alpha, so they can be compared directly with getARGB()
// and with the fader's fillColour.
constexpr uint32_t red = 0xFFFF4343;
constexpr uint32_t yellow = 0xFFE7E600;
constexpr uint32_t green = 0xFF00BF3F;

// Finds the table index of a process order by exact, case-sensitive comparison. Four letters such
// as GEDI can be arranged in 4 x 3 x 2 x 1 = 24 ways, hence the bound. An unknown order gives -1,
// and the caller passes the result straight to setPos, so the test strings must be spelled as in
// the table.
int orderStep(const char* order)
{
    for (int k = 0; k < 24; k++)
        if (std::strcmp(ae::Cchannel::seqstrings[k], order) == 0) return k;
    return -1;
}

juce::Colour textColour(const juce::Label& l)
{
    return l.findColour(juce::Label::textColourId);
}

class SendViewTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The page and the selection are fixed before the view is built, so it starts out on the
        // bus sends of a known input channel whatever ran earlier.
        CE->sendpage->setPos(0);
        select(inputStrip);
        view = std::make_unique<SendView>(1206, 438);
        host.add(*view);
        guitest::pump();
    }
    void TearDown() override
    {
        // The view goes first, so that the resets below happen with no panel left to follow them.
        view.reset();
        CE->sendpage->setPos(0);
        ae::Cchannel* ch = strip(inputStrip);
        ch->proc->setPos(0);
        ch->ptap->setPos(4);
        for (ae::Cchsend* s : ch->sends)
        {
            s->mode->setPos(0);
            s->pon->setPos(0);
            s->on->setPos(0);
            s->plink->setPos(0);
        }
        // A bus's send to itself is set the way the console sets it, through updf, and not with
        // setPos like the sends above.
        strip(busStrip)->sends[2]->on->updf(0.0f, 0);
        select(inputStrip);
        EngineTest::TearDown();
    }
    // Pumps after the change, so that callers can check the view straight away.
    static void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }

    // Members are destroyed in reverse order, so a view that is still alive goes before the host
    // that shows it.
    guitest::Host host;
    std::unique_ptr<SendView> view;
};

TEST_F(SendViewTest, AMainOnTheBusPageMovesToItsMatrixSends)
{
    select(mainStrip);
    // Selecting the main strip is expected to switch the page by itself. The wait covers the model
    // change, and the pump after it gives the view its turn to follow.
    ASSERT_TRUE(guitest::pumpUntil([] { return CE->sendpage->getPos() == 1; }));
    guitest::pump();
    EXPECT_EQ(view->title(), "MATRIX SENDS");
    for (int j = 0; j < SendView::slots; j++)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(view->slot(j).isVisible(), j >= 8);
        if (j < 8) continue;
        EXPECT_EQ(view->slot(j).targetLabel().getText(), "MX" + juce::String(j - 7));
        // Matrix sends use the slots from 8 up and follow the 16 bus sends: slot 8 shows MX1 and
        // holds send 16, slot 9 shows MX2 and holds send 17.
        EXPECT_EQ(view->slot(j).sendIndex(), 16 + j - 8);
    }
    // Buses and input channels show their bus sends again once the page is switched back.
    CE->sendpage->setPos(0);
    select(inputStrip);
    for (int j = 0; j < SendView::slots; j++) EXPECT_TRUE(view->slot(j).isVisible()) << j;
    EXPECT_EQ(view->title(), "BUS SENDS");
}

TEST_F(SendViewTest, ABusShowsItsOwnSendWithoutControls)
{
    select(busStrip);
    EXPECT_EQ(view->title(), "BUS -> BUS SENDS");
    EXPECT_TRUE(view->isVisible());
    for (int j = 0; j < SendView::slots; j++)
    {
        SCOPED_TRACE(j);
        const SendStrip& s = view->slot(j);
        EXPECT_TRUE(s.isVisible());
        // The selected bus is number 2 counted from zero, so slot 2 is its send to itself and
        // loses the controls that the other slots keep.
        EXPECT_EQ(s.fader().isVisible(), j != 2);
        EXPECT_EQ(s.onButton().isVisible(), j != 2);
        EXPECT_EQ(s.preButton().isVisible(), j != 2);
        EXPECT_FALSE(s.panDial().isVisible());
        EXPECT_FALSE(s.tapLabel().isVisible());
    }
    EXPECT_FALSE(view->slot(2).warning().isVisible());
    // The send to itself is read-only: only the console sets it.
    strip(busStrip)->sends[2]->on->updf(1.0f, 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->slot(2).warning().isVisible(); }));
    // Buses have no tap point, tap width or tap EQ.
    EXPECT_FALSE(view->tapDisplay().isVisible());
    EXPECT_FALSE(view->tapWidth().isVisible());
    EXPECT_FALSE(view->tapEq().isVisible());

    // A matrix strip hides the whole panel, not just its slots.
    select(matrixStrip);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(SendViewTest, TapSendColoursFollowTapPointAndIgnoreMute)
{
    ae::Cchannel* ch = strip(inputStrip);
    ae::Cchsend* send = ch->sends[4];
    // The level colour depends on the tap only while the send is on; the last check of this test
    // switches it off and expects grey.
    send->on->setPos(1);
    struct Case
    {
        int mode, tap, pon;
        uint32_t label, level;
    };
    // In mode 0, tap 7 gives green whatever pon is, while tap 2 gives red, or yellow once pon is
    // 1. Tap 5 is still ahead of the fader and stays red. Mode 1 ignores the tap: its label is
    // grey and its level green even with tap 2 and pon 1.
    const Case cases[] = {
        {0, 7, 0, green, green},   {0, 7, 1, green, green},      {0, 2, 0, red, red},
        {0, 2, 1, yellow, yellow}, {1, 2, 1, 0xFF5F5F5F, green}, {0, 5, 0, red, red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.tap << " " << c.pon);
        send->mode->setPos(c.mode);
        ch->ptap->setPos(c.tap);
        send->pon->setPos(c.pon);
        guitest::pump();
        const SendStrip& slot = view->slot(4);
        EXPECT_EQ(textColour(slot.tapLabel()).getARGB(), c.label);
        EXPECT_EQ(slot.fader().fillColour, c.level);
    }
    send->on->setPos(0);
    guitest::pump();
    EXPECT_EQ(view->slot(4).fader().fillColour, 0xFF8E8E8E);
}

TEST_F(SendViewTest, SendLevelsShowTheirValueAndOpenTheEntryOnlyWhenAsked)
{
    ae::Cchsend* send = strip(inputStrip)->sends[3];
    send->on->setPos(1);
    gui_modules::Fader& fader = view->slot(3).fader();
    struct Case
    {
        float db;
        const char* text;
    };
    // The lowest level is written as minus infinity instead of as a number; the others have one
    // decimal.
    const Case cases[] = {{-144.0f, "-oo dB"}, {-20.0f, "-20.0 dB"}, {0.0f, "0.0 dB"}, {10.0f, "10.0 dB"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // As the console's changes arrive: from the link's reader thread.
        std::thread reader([&] { send->lvl->set(c.db, false, 1); });
        // The write is complete after the join, but the fader's text changes only when the message
        // thread gets to it, so the check has to wait.
        reader.join();
        ASSERT_TRUE(guitest::pumpUntil([&] { return fader.popupText == c.text; }));
        guitest::settle();
        EXPECT_TRUE(callOuts().empty());
        // The text sits in the cap, which follows the level.
        const int capTop = fader.getHeight() - static_cast<int>(fader.capPos) - 25;
        // capPos counts up from the bottom and pixels count down from the top, hence the
        // subtraction. With a height of 200 and a capPos of 50, the cap starts at 125 and row 127
        // is sampled.
        EXPECT_EQ(guitest::pixelAt(fader, fader.getWidth() / 2, capTop + 2), juce::Colour(colours::white));
    }
    // The hover bubble shows the same text beside the fader.
    fader.mouseEnter(guitest::mouseEvent(fader, 20, 100));
    EXPECT_TRUE(fader.popup->isVisible());
    // The loop ended on its last case, so the bubble must show 10 dB.
    EXPECT_EQ(fader.popup->text, "10.0 dB");
    fader.mouseExit(guitest::mouseEvent(fader, 20, 100));

    // The typed entry opens when the user asks, with a right click.
    guitest::press(fader, rightClick);
    guitest::release(fader, rightClick);
    ASSERT_TRUE(guitest::pumpUntil([] { return valueEntry() != nullptr; }));
    EXPECT_EQ(valueEntry()->getText(), "10.0 dB");
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    guitest::settle();
    // The level is put back here because TearDown does not reset it.
    send->lvl->setPos(0);
}

TEST_F(SendViewTest, SlotControlsWriteTheSelectedChannelsSend)
{
    select(inputStrip + 3);
    ae::Cchsend* send = strip(inputStrip + 3)->sends[6];
    const int before = send->on->getPos();
    guitest::clickAndWait(view->slot(6).onButton());
    EXPECT_NE(send->on->getPos(), before);
    // The same send of the first input strip must stay off, which shows that the slot follows the
    // selection.
    EXPECT_EQ(strip(inputStrip)->sends[6]->on->getPos(), 0);
    send->on->setPos(0);

    // A group-mode send has no fader; a mono target shows "MONO" instead of the pan.
    send->mode->setPos(2);
    // Since busStrip is bus 2 counted from zero, busStrip + 4 is bus 6, the target of slot 6.
    strip(busStrip + 4)->busmono->setPos(1);
    guitest::pump();
    EXPECT_FALSE(view->slot(6).fader().isVisible());
    EXPECT_TRUE(view->slot(6).groupLabel().isVisible());
    EXPECT_TRUE(view->slot(6).monoLabel().isVisible());
    EXPECT_FALSE(view->slot(6).panDial().isVisible());
    strip(busStrip + 4)->busmono->setPos(0);
    send->mode->setPos(0);
    guitest::pump();
    EXPECT_TRUE(view->slot(6).panDial().isVisible());
    select(inputStrip);
}

TEST_F(SendViewTest, UpperSlotPressOpensOptionsOnlyForChannelsAndAux)
{
    struct Case
    {
        int strip, y;
        bool opens;
    };
    // On an input strip the press at y 60 opens the options and the one at y 128 does not. A bus
    // stays closed even at y 60.
    const Case cases[] = {
        {inputStrip, 60, true}, {auxStrip, 10, true}, {inputStrip, 128, false}, {busStrip, 60, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.strip << " " << c.y);
        select(c.strip);
        view->slot(5).mouseDown(guitest::mouseEvent(view->slot(5), 30, c.y));
        guitest::settle();
        const auto boxes = guitest::callOuts();
        EXPECT_EQ(boxes.size(), c.opens ? 1u : 0u);
        for (auto* box : boxes)
        {
            EXPECT_NE(dynamic_cast<SendOptions*>(box->getChildComponent(0)), nullptr);
            // Each popup is closed before the next case, which counts the open ones again.
            box->exitModalState(0);
        }
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }
}

TEST_F(SendViewTest, TapDisplayFollowsProcessOrderAndTap)
{
    ae::Cchannel* ch = strip(inputStrip);
    struct Case
    {
        const char* order;
        int tap;
        const char *left, *number, *right;
    };
    // The blocks run FILT, the four movable ones in the given order, FADER, INS 2, WIDTH. Tap t
    // sits between blocks t - 1 and t and is shown as t + 1: for EDIG, tap 2 lies between EQ and
    // COMP and reads 3. Tap 0 has nothing on its left.
    const Case cases[] = {
        {"GDEI", 2, "GATE", "3", "COMP"},   {"EDIG", 2, "EQ", "3", "COMP"},    {"GEDI", 0, "", "1", "FILT"},
        {"GEDI", 7, "INS 2", "8", "WIDTH"}, {"IGED", 1, "FILT", "2", "INS 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.order << " " << c.tap);
        ch->proc->setPos(orderStep(c.order));
        ch->ptap->setPos(c.tap);
        guitest::pump();
        const PreTapPos& pos = view->tapDisplay();
        EXPECT_EQ(pos.leftLabel().getText(), c.left);
        EXPECT_EQ(pos.numberLabel().getText(), c.number);
        EXPECT_EQ(pos.rightLabel().getText(), c.right);
    }
    // Tap 7's right block is the width stage, drawn green; the tap dot is green behind the fader.
    ch->ptap->setPos(7);
    guitest::pump();
    PreTapPos& pos = view->tapDisplay();
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(pos, pos.getWidth() / 2 - 9, 20), juce::Colour(green)));
    // Tap 3 lies ahead of the fader, so the same pixel must turn red.
    ch->ptap->setPos(3);
    guitest::pump();
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(pos, pos.getWidth() / 2 - 9, 20), juce::Colour(red)));
}

// Builds its widgets inside the tests and restores only the tap and the selection; whatever else a
// test changes it has to put back itself.
class TapPickerTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        strip(inputStrip)->ptap->setPos(4);
        CE->selidx->setPos(inputStrip);
        EngineTest::TearDown();
    }
};

TEST_F(TapPickerTest, APressOnATapSetsItAndClosesBetweenZonesNothing)
{
    CE->selidx->setPos(inputStrip);
    ae::Cchannel* ch = strip(inputStrip);
    struct Case
    {
        int x, y, tap;
    };
    // The first two points are opposite corners of zone 0, which takes in x 46 to 109 and y 28 to
    // 159. One pixel further left, above or below is a miss, and so is x 120 between two zones.
    const Case cases[] = {{46, 28, 0},   {109, 159, 0}, {120, 60, -1},  {45, 60, -1},
                          {1000, 60, 7}, {430, 27, -1}, {430, 160, -1}, {430, 100, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PreTapSelect::tapAt(c.x, c.y), c.tap);
        // Starting from 4, which no case expects as a hit, makes a miss visible as an unchanged
        // tap.
        ch->ptap->setPos(4);
        PreTapSelect chooser;
        auto& box = guitest::openCallOut(chooser, {200, 200, 20, 20});
        chooser.mouseDown(guitest::mouseEvent(chooser, c.x, c.y));
        EXPECT_EQ(ch->ptap->getPos(), c.tap < 0 ? 4 : c.tap);
        EXPECT_EQ(box.isCurrentlyModal(), c.tap < 0);
        // The popup holds a chooser that is local to this pass, so it is closed and settled before
        // the chooser is destroyed.
        box.exitModalState(0);
        guitest::settle();
    }
    // The movable blocks are named by the opener from the process order.
    PreTapSelect chooser;
    chooser.setBlockLabels("EDIG");
    const char* expected[] = {"FILT", "EQ", "COMP", "INS 1", "GATE", "FADER", "INS 2", "WIDTH"};
    for (int j = 0; j < 8; j++) EXPECT_EQ(chooser.blockLabel(j).getText(), expected[j]) << j;
}

TEST_F(TapPickerTest, OptionsGreyIgnoreMuteAndFollowLinkAndMono)
{
    ae::Cchannel* ch = strip(inputStrip);
    // Matrix sends start at 16, so send 17 feeds the second matrix.
    ae::Cchsend* send = ch->sends[17];
    ae::Cchannel* matrix2 = strip(matrixStrip - 1);
    SendOptions options(368, 228, send, 17);
    struct Case
    {
        int mode, link, mono;
        bool greyed, panEnabled, panShown;
    };
    // Modes 1 and 2 grey the label, a non-zero link disables the pan, and a mono target hides the
    // pan without disabling it.
    const Case cases[] = {
        {0, 0, 0, false, true, true},  {1, 0, 0, true, true, true},   {2, 1, 0, true, false, true},
        {0, 2, 0, false, false, true}, {0, 0, 1, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << c.link << c.mono);
        send->mode->setPos(c.mode);
        send->plink->setPos(c.link);
        matrix2->busmono->setPos(c.mono);
        guitest::pump();
        EXPECT_EQ(textColour(options.ignoreMuteLabel()).getARGB(), c.greyed ? 0xFF5F5F5Fu : 0xFFCBCBCBu);
        EXPECT_EQ(options.panEncoder().isEnabled(), c.panEnabled);
        EXPECT_EQ(options.panEncoder().isVisible(), c.panShown);
    }
    // Greyed, the switch still writes.
    send->mode->setPos(1);
    guitest::pump();
    send->pon->setPos(0);
    guitest::clickAndWait(options.ignoreMuteSwitch());
    EXPECT_EQ(send->pon->getPos(), 1);
    guitest::clickAndWait(options.modeSwitch(2));
    EXPECT_EQ(send->mode->getPos(), 2);

    send->mode->setPos(0);
    send->plink->setPos(0);
    send->pon->setPos(0);
    matrix2->busmono->setPos(0);
    guitest::pump();
}

} // namespace send_view_test
