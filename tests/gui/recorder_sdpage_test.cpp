// The SD card page's session NAME editor and MODE list: each works on the card the page shows,
// the name editor starts from the open session's name, and MODE takes clicks only while stopped.
#include "core/colors.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/recorder/PlayerField.h"
#include "gui/recorder/SdRecorder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/VexoListBox.h"
#include "recorder_test_env.h"

#include <memory>

namespace
{

using namespace rectest;

constexpr int secondCard = 1;

class RecorderSdPageTest : public RecorderTest
{
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Both cards hold sessions, each with its own names; the page shows card 2.
        setSessions(0, {"2026-12-12 20:31:07 +10", "2026-12-11 18:02:44 +10"}, {"", "FIRST CARD"});
        setSessions(1, {"2026-12-12 20:31:07 +10", "2026-12-11 18:02:44 +10"}, {"", "SOUNDCHECK"});
        card(0).stat->sessionpos->setInt(2, true);
        page = std::make_unique<SdRecorder>(1280, 620);
        host.add(*page);
        SdRecorder::sdCardId().setPos(secondCard);
        guitest::pump();
    }
    void TearDown() override
    {
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
        page.reset();
        SdRecorder::sdCardId().setPos(0);
        for (int slot : {0, 1}) card(slot).ctl->namesession->setString("", -1, true);
        RecorderTest::TearDown();
    }
    // The content of the one call-out box the page opened.
    template <typename T> static T* opened()
    {
        if (!guitest::pumpUntil([] { return guitest::callOuts().size() == 1; })) return nullptr;
        return dynamic_cast<T*>(guitest::callOuts()[0]->getChildComponent(0));
    }
    static void closeCallOuts()
    {
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::pumpUntil([] { return guitest::callOuts().empty(); });
    }
    std::unique_ptr<SdRecorder> page;
};

// The card tabs draw their pictures, letters and all, inside their bodies: nothing of them reaches
// the strip under the tabs. Card 2 is shown, so its tab is lit.
TEST_F(RecorderSdPageTest, TheCardTabsPicturesStayInsideTheTabs)
{
    const juce::Image drawn = page->createComponentSnapshot(page->getLocalBounds(), true, 1.0f);
    struct Case
    {
        int x;
        uint32_t colour;
    };
    const Case cases[] = {{8, colours::midGrey}, {188, colours::mustard}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        const juce::Rectangle<int> body(c.x, 12, 48, 36), strip(c.x, 48, 48, 8);
        EXPECT_GT(guitest::pixelsOf(drawn, body, juce::Colour(c.colour)), 50);
        EXPECT_EQ(guitest::pixelsOf(drawn, strip, juce::Colour(c.colour)), 0);
    }
}

TEST_F(RecorderSdPageTest, SessionNameStartsFromTheOpenSessionAndNamesItOnReturn)
{
    struct Case
    {
        const char* name;
        int sessionpos;
        const char* preset;
        const char* typed;
        // What the card's name command holds afterwards; it held "EARLIER" before.
        const char* sent;
    };
    const Case cases[] = {
        {"a named session", 2, "SOUNDCHECK", "ENCORE", "ENCORE"},
        {"an unnamed session starts empty", 1, "", "NIGHT TWO", "NIGHT TWO"},
        {"an empty name sends nothing", 2, "SOUNDCHECK", "", "EARLIER"},
    };
    const Card shown = card(secondCard);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        shown.ctl->namesession->setString("EARLIER", -1, true);
        shown.stat->sessionpos->setInt(c.sessionpos, true);
        guitest::pump();
        ASSERT_TRUE(page->sessionName().isVisible());
        guitest::clickAndWait(page->sessionName());
        NameEditor* editor = opened<NameEditor>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(guitest::pumpUntil([&] { return editor->textField.getText() == c.preset; }));
        EXPECT_STREQ(page->sessionNameText().textCopy().c_str(), c.preset);

        editor->textField.setText(c.typed);
        editor->textEditorReturnKeyPressed(editor->textField);
        EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); })) << "Return closes";
        guitest::pump();
        EXPECT_STREQ(shown.ctl->namesession->textCopy().c_str(), c.sent);
        EXPECT_STREQ(card(0).ctl->namesession->textCopy().c_str(), "");
        EXPECT_STREQ(page->sessionNameText().textCopy().c_str(), "") << "cleared for the next entry";
    }
}

TEST_F(RecorderSdPageTest, ModeListSetsTheShownCardsPlayModeOnlyWhileStopped)
{
    struct Case
    {
        int state;
        bool takesClicks;
    };
    const Case cases[] = {{recorder::stateStop, true},
                          {recorder::statePause, false},
                          {recorder::statePlay, false},
                          {recorder::stateRec, false}};
    const Card shown = card(secondCard);
    gui_modules::MultiButton& mode = page->modeButton();
    const juce::Point<int> centre = mode.getBounds().getCentre();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        shown.stat->state->setPos(c.state, true);
        guitest::pump();
        EXPECT_EQ(page->getComponentAt(centre) == &mode, c.takesClicks);
    }
    shown.stat->state->setPos(recorder::stateStop, true);
    guitest::pump();
    guitest::clickAndWait(mode);
    auto* list = opened<gui_modules::VexoListBox>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getHeight(), 3 * 40) << "one row per play mode";
    list->mouseDown(guitest::mouseEvent(*list, 74, 2 * 40 + 20));
    guitest::pump();
    EXPECT_EQ(shown.cfg->playmode->getPos(), recorder::modeLoop);
    EXPECT_EQ(card(0).cfg->playmode->getPos(), recorder::modePlay);
    EXPECT_EQ(mode.value, shown.cfg->playmode->getString(false));
    closeCallOuts();
}

// The console sends a card's lists after the number of its open session: the player's title
// follows whichever arrives last, on the card the player was moved to.
TEST_F(RecorderSdPageTest, PlayerTitleFollowsListsThatArriveAfterTheSession)
{
    struct Case
    {
        const char* name;
        const char* entry;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"a name", "2026-12-13 09:00:00 +10", "MATINEE", "MATINEE"},
        {"no name: the entry", "2026-12-13 09:00:00 +10", "", "2026-12-13 09:00:00 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        setSessions(secondCard, {""}, {""});
        PlayerField player(380, 396, 0, false);
        host.add(player);
        player.setSdSlot(secondCard);
        card(secondCard).stat->sessionpos->setInt(1, true);
        guitest::pump();
        EXPECT_EQ(player.nameText(), "");
        // The lists arrive as the console answers: texts first, then the counts.
        const Card shown = card(secondCard);
        shown.stat->sessionlist->setString(0, c.entry);
        shown.stat->snamelist->setString(0, c.title);
        shown.stat->sessionlist->setCount(1);
        shown.stat->snamelist->setCount(1);
        shown.stat->sessionlist->notify();
        shown.stat->snamelist->notify();
        guitest::pump();
        EXPECT_EQ(player.nameText(), c.shown);
        host.window.removeChildComponent(&player);
    }
}

} // namespace
