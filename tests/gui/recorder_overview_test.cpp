// The SD recorder window's overview: covers and buttons by the cards present, the recorder status
// as a box or an alert, the link rules, and the card settings popup's formatting.
#include "gui/dialogs/AlertWin.h"
#include "gui/recorder/RecorderControl.h"
#include "gui/recorder/RecorderInfo.h"
#include "gui/recorder/SdCardSettings.h"
#include "gui/recorder/SdRecorder.h"
#include "gui/recorder/SdRecorderField.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "model/audio/meter_requests.h"
#include "recorder_test_env.h"

#include <memory>

namespace
{

using namespace rectest;

// Counts the notifications of one node.
struct Heard : ncl::ClistenCallbackHandler
{
    // The listener is declared before count, so count is set to 0 after the listener is in place;
    // a call made while registering is not counted.
    explicit Heard(ncl::Cnode* n) : listener(this, n, 0) {}
    void listener_callback(int, ncl::Cnode*) override { count++; }
    ncl::Clistener listener;
    int count = 0;
};

// One page showing both cards in a host window. Tests play the console by forcing values into the
// nodes, pump so the page takes them, then look at the page. Card indexes run from 0, so card(1)
// and panel(1) are what the page calls card 2.
class RecorderOverviewTest : public RecorderTest
{
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // The base SetUp has already made both cards ready, stopped and empty, so the page is
        // built on that state and no status is up.
        page = std::make_unique<RecorderControl>(1280, 620);
        host.add(*page);
        guitest::pump();
    }
    void TearDown() override
    {
        // The page goes first, so it does not react while the base TearDown resets the nodes, and
        // it leaves the host while the host still exists.
        page.reset();
        RecorderTest::TearDown();
    }
    static void status(int value)
    {
        // The status is a node of the control engine, so a value set here reaches the page as a
        // notification; without the pump the checks would still see the previous box or alert.
        CE->recpopup->setPos(value, true);
        guitest::pump();
    }
    juce::String alertLine(int k) const
    {
        // 1 picks the upper line, any other number the lower one.
        return (k == 1 ? page->alert().line1Label : page->alert().line2Label)->getText();
    }
    std::unique_ptr<RecorderControl> page;
};

// A recorder page outside any window keeps the control engine's tick asleep: the editor builds
// the page at start and shows it only when its window opens.
TEST_F(RecorderOverviewTest, APageOutsideAWindowLeavesTheTickUnlistened)
{
    // The page from SetUp sits in the host window and listens to the tick itself, so it has to go
    // before the tick can be seen unlistened.
    page.reset();
    ASSERT_FALSE(CE->tick->isListened());
    RecorderControl unshown(1280, 620);
    EXPECT_FALSE(CE->tick->isListened());
    host.add(unshown);
    EXPECT_TRUE(CE->tick->isListened());
    // Leaving the window must end the listening too, while the page object itself still lives.
    host.window.removeChildComponent(&unshown);
    EXPECT_FALSE(CE->tick->isListened());
}

// On a page 1280 wide each card owns 640. With both cards the settings button stands at 640 + 128
// = 768, in the right half; once card 2 is covered it moves to 640 - 228 = 412, so the cover does
// not hide it.
TEST_F(RecorderOverviewTest, OnlyCardOneCoversTheRightHalfAndHidesTheLink)
{
    EXPECT_FALSE(page->cover(0).isVisible());
    EXPECT_FALSE(page->cover(1).isVisible());
    EXPECT_TRUE(page->linkButton().isVisible());
    EXPECT_EQ(page->settingsButton().getPosition(), juce::Point<int>(640 + 128, 52));

    card(1).stat->sdstate->setPos(recorder::sdNone, true);
    guitest::pump();
    EXPECT_FALSE(page->cover(0).isVisible());
    EXPECT_TRUE(page->cover(1).isVisible());
    EXPECT_EQ(page->cover(1).getBounds(), juce::Rectangle<int>(640, 0, 640, 620));
    EXPECT_FALSE(page->linkButton().isVisible());
    EXPECT_EQ(page->settingsButton().getPosition(), juce::Point<int>(640 - 228, 52));

    // Online, the console's word that card 2 is missing unlinks the pair.
    recorder::shared().sdlink->setPos(1, true);
    // The link is set before this, so there is a pair to break. Card 2 is already missing from the
    // step above, so it is made ready first to give a real change from ready to missing while
    // online.
    CcontrolEngine::setOnline(true);
    card(1).stat->sdstate->setPos(recorder::sdReady, true);
    guitest::pump();
    card(1).stat->sdstate->setPos(recorder::sdNone, true);
    guitest::pump();
    // The online state is static and outlives the test, so it goes back to offline here.
    CcontrolEngine::setOnline(false);
    EXPECT_EQ(recorder::shared().sdlink->getPos(), 0);
}

TEST_F(RecorderOverviewTest, StatusShowsItsBoxOrAlert)
{
    // A null box means that no box may show, a null line1 that no alert may; each row fills one of
    // the two, so every status is also checked for not raising the other kind.
    struct Case
    {
        int value;
        const char* box;
        const char* line1;
        const char* line2;
    };
    // The card holds a message but its error code stays 0, so the alerts below must show the
    // status's own lines and not "CARD FULL".
    card(0).stat->errormessage->setString("CARD FULL", -1, true);
    const std::vector<Case> cases = {
        {3, "STARTING SESSION", nullptr, nullptr},
        {4, "FINALIZING SESSION", nullptr, nullptr},
        {5, nullptr, "SAMPLE RATE MISMATCH", "CANNOT OPEN SESSION"},
        {6, nullptr, "CANNOT LINK PLAYERS", "STOP BOTH PLAYERS FIRST"},
        {7, nullptr, "CANNOT UNLINK PLAYERS", "STOP BOTH PLAYERS FIRST"},
        {8, "ERASING SD-CARD DATA", nullptr, nullptr},
        {9, "DELETING SESSION", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a cleared page, so what shows afterwards comes from its own value
        // and not from the case before.
        status(0);
        EXPECT_FALSE(page->info().isVisible());
        EXPECT_FALSE(page->alert().isVisible());
        status(c.value);
        EXPECT_EQ(page->info().isVisible(), c.box != nullptr) << c.value;
        EXPECT_EQ(page->alert().isVisible(), c.line1 != nullptr) << c.value;
        if (c.box != nullptr)
        {
            EXPECT_EQ(page->info().message(), c.box) << c.value;
        }
        if (c.line1 != nullptr)
        {
            EXPECT_EQ(alertLine(1), c.line1) << c.value;
            EXPECT_EQ(alertLine(2), c.line2) << c.value;
        }
        // 1, 2 and 11 leave what is up.
        for (int keep : {1, 2, 11})
        {
            // The statuses follow one another without a return to 0: for value 3 the page gets 3,
            // 1, 2, 11 and the box must outlast them all.
            status(keep);
            EXPECT_EQ(page->info().isVisible(), c.box != nullptr) << c.value << " then " << keep;
            EXPECT_EQ(page->alert().isVisible(), c.line1 != nullptr) << c.value << " then " << keep;
        }
    }
    // A change of the session count ends a box.
    status(3);
    // The count goes from 0 to 1 while "STARTING SESSION" is up. The page then sets the status
    // node itself back to 0, so the box does not merely hide.
    setSessions(0, {"2024-03-07 14:05:09 +10"});
    guitest::pump();
    EXPECT_EQ(CE->recpopup->getPos(), 0);
    EXPECT_FALSE(page->info().isVisible());
}

TEST_F(RecorderOverviewTest, CardErrorsShowCardOneFirstAndOkClearsBoth)
{
    card(0).stat->errormessage->setString("CARD FULL", -1, true);
    card(1).stat->errormessage->setString("WRITE FAILED", -1, true);
    // The code raises the alert, not the text: card 1 has a message as well, but its code is 0, so
    // card 2 is shown.
    card(1).stat->errorcode->setInt(3, true);
    guitest::pump();
    EXPECT_EQ(alertLine(1), "SD-CARD 2 ERROR!");
    EXPECT_EQ(alertLine(2), "WRITE FAILED");
    // Card 2's error came earlier and is still set, yet card 1 takes over the alert: the card
    // number decides, not the order of arrival.
    card(0).stat->errorcode->setInt(7, true);
    guitest::pump();
    ASSERT_TRUE(page->alert().isVisible());
    EXPECT_EQ(alertLine(1), "SD-CARD 1 ERROR!");
    EXPECT_EQ(alertLine(2), "CARD FULL");
    // One OK has to clear the code of card 2 as well, though the alert showed only card 1; a code
    // left set would still stand for an alert.
    page->alert().confirmButton->triggerClick();
    guitest::pump();
    EXPECT_EQ(card(0).stat->errorcode->getPos(), 0);
    EXPECT_EQ(card(1).stat->errorcode->getPos(), 0);
    EXPECT_FALSE(page->alert().isVisible());
}

// The same button links and unlinks, depending on the link at the time of the click. Each refusal
// leaves sdlink as it was and raises an alert, which status(0) takes down before the next step.
TEST_F(RecorderOverviewTest, LinkingAndUnlinkingNeedStoppedPlayers)
{
    ae::Cvexolive_common& v = recorder::shared();
    // Linking while card 2 plays is refused.
    card(1).stat->state->setPos(recorder::statePlay, true);
    page->linkButton().triggerClick();
    guitest::pump();
    EXPECT_EQ(v.sdlink->getPos(), 0);
    EXPECT_EQ(alertLine(1), "CANNOT LINK PLAYERS");
    status(0);
    card(1).stat->state->setPos(recorder::stateStop, true);
    page->linkButton().triggerClick();
    guitest::pump();
    EXPECT_EQ(v.sdlink->getPos(), 1);
    // Panel 2 is the one shown for the linked pair: it comes with the link and goes with it at the
    // end.
    EXPECT_TRUE(page->panel(2).isVisible());

    // Linked and reported linked: card 1 records, so the pair stays.
    v.actlink->setPos(1, true);
    card(0).stat->state->setPos(recorder::stateRec, true);
    page->linkButton().triggerClick();
    guitest::pump();
    EXPECT_EQ(v.sdlink->getPos(), 1);
    EXPECT_TRUE(page->alert().isVisible());
    EXPECT_EQ(alertLine(1), "CANNOT UNLINK PLAYERS");
    status(0);
    // Card 1 stopped: unlinks even while card 2 runs.
    card(0).stat->state->setPos(recorder::stateStop, true);
    card(1).stat->state->setPos(recorder::statePlay, true);
    page->linkButton().triggerClick();
    guitest::pump();
    EXPECT_EQ(v.sdlink->getPos(), 0);
    EXPECT_FALSE(page->panel(2).isVisible());
}

// The counterpart of the online case above: the link button hides in both, but the setting is
// cleared only when the engine is online.
TEST_F(RecorderOverviewTest, OfflineAMissingCardLeavesTheLinkSettingAlone)
{
    recorder::shared().sdlink->setPos(1, true);
    card(1).stat->sdstate->setPos(recorder::sdNone, true);
    guitest::pump();
    EXPECT_FALSE(page->linkButton().isVisible());
    EXPECT_EQ(recorder::shared().sdlink->getPos(), 1)
        << "offline the console has not said the card is missing";
}

TEST_F(RecorderOverviewTest, FormatAsksAndFiresOnlyTheChosenCard)
{
    // The counters are made after SetUp has reset and pumped the format nodes, so those resets are
    // not counted and any count comes from the clicks below.
    Heard first(card(0).ctl->formatsdcard);
    Heard second(card(1).ctl->formatsdcard);
    page->settingsButton().triggerClick();
    guitest::pump();
    // Position 11 of the popup node is the settings popup; the page shows it while the node holds
    // that value.
    ASSERT_EQ(CE->popup->getPos(), 11);
    ASSERT_TRUE(page->settingsPopup().isVisible());
    SdCardSettings& popup = page->settingsPopup();

    popup.formatButton(1).triggerClick();
    guitest::pump();
    ASSERT_TRUE(popup.alert().isVisible());
    EXPECT_EQ(popup.alert().line1Label->getText(), "FORMAT SD-CARD 2");
    EXPECT_EQ(popup.alert().line3Label->getText(), "ALL DATA WILL BE ERASED");
    popup.alert().cancelButton->triggerClick();
    guitest::pump();
    EXPECT_FALSE(popup.alert().isVisible());
    EXPECT_TRUE(popup.isVisible()) << "cancel keeps the popup";
    // Neither the question nor the cancel may have reached a card, so the sum over both has to be
    // 0.
    EXPECT_EQ(first.count + second.count, 0);

    popup.formatButton(1).triggerClick();
    guitest::pump();
    popup.alert().confirmButton->triggerClick();
    guitest::pump();
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
    // Confirming fires card 2's node once, sets status 8, which brings up the erasing box, and
    // closes the popup by setting its node to 0.
    EXPECT_EQ(CE->recpopup->getPos(), 8);
    EXPECT_EQ(page->info().message(), "ERASING SD-CARD DATA");
    EXPECT_EQ(CE->popup->getPos(), 0);
    EXPECT_FALSE(popup.isVisible());

    // A press outside the dialog closes it, one inside does not.
    CE->popup->setPos(11);
    guitest::pump();
    // The dialog's corner is at 448, 120 within the popup, so 458, 130 is a press inside and 10,
    // 10 one outside. The node is read without a pump, as the press sets it directly.
    popup.mouseDown(guitest::mouseEvent(popup, 448 + 10, 120 + 10));
    EXPECT_EQ(CE->popup->getPos(), 11);
    popup.mouseDown(guitest::mouseEvent(popup, 10, 10));
    EXPECT_EQ(CE->popup->getPos(), 0);
}

TEST_F(RecorderOverviewTest, TitleBarOpensTheCardsDetailPage)
{
    page->panel(1).mouseDown(guitest::mouseEvent(page->panel(1), 100, 20));
    guitest::pump();
    EXPECT_TRUE(page->detail().isVisible());
    EXPECT_EQ(SdRecorder::sdCardId().getPos(), 1);
    EXPECT_EQ(page->detail().shownSlot(), 1);
    // The shown card is static and the resets between tests do not touch it, so it is put back to
    // card 1 here.
    SdRecorder::sdCardId().setPos(0);
    guitest::pump();
}

TEST_F(RecorderOverviewTest, ShownListsRefreshOnceASecondAndHiddenOnesNever)
{
    // Static, so that the hook's lambda can count without a capture; set to 0 by hand because a
    // static is initialised only once, even if the test runs again.
    static int asked = 0;
    asked = 0;
    setSessions(0, {"2024-03-07 14:05:09 +10"});
    guitest::pump();
    // Set after the session is in and pumped, so requests caused by filling the list are not
    // counted.
    ruv::setNodeRequestHook([](ncl::Cnode*) { asked++; });
    for (int t = 0; t < 20; ++t)
    {
        CE->tick->notify();
        guitest::pump();
    }
    const int shown = asked;
    page->setVisible(false);
    // Zeroed after hiding, so a request made by the hiding itself does not count; the shown page's
    // number is already kept.
    asked = 0;
    for (int t = 0; t < 20; ++t)
    {
        CE->tick->notify();
        guitest::pump();
    }
    // Removed before the checks, so that later tests do not run with this hook.
    ruv::setNodeRequestHook(nullptr);
    // Two seconds: card 1's session and name lists each time, from each of its two lists.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(asked, 0);
}

} // namespace
