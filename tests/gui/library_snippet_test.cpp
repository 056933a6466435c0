// The library view's SNIP page on a temporary library folder: the count of marked parameters and
// the buttons that follow it, recording inside the record focus, partial loads with and without the
// console's safes, and saved snippets joining the edited show.
#include "library_page_env.h"
#include "widget_test_env.h"

#include "core/ui_recorder.h"
#include "gui/base/ViewState.h"
#include "gui/library/Library.h"
#include "gui/pages/LibSnip.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/lib_fixture.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"

#include <functional>
#include <string>

namespace
{
using guitest::pump;
using libpagetest::answer;
using libpagetest::fillScope;
using libpagetest::select;
using libpagetest::typed;

// The pages under test work on the global AE, CE and CCE, which outlive a page. Marks, safes and
// the edited show are therefore reset both before and after each test.
class SnipPage : public widgettest::RunningEngineTest
{
protected:
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        ASSERT_TRUE(home.createDirectory());
        LibAction::setLibraryFolder(home);
        // At 0 a load asks nothing first; the last test relies on this when it checks the fader
        // directly after clicking LOAD.
        CE->globals->cf_load->setPos(0);
        clearMarks();
        fillScope(*CCE->safes, ' ');
        libpagetest::closeShow();
    }
    void TearDown() override
    {
        clearMarks();
        fillScope(*CCE->safes, ' ');
        libpagetest::closeShow();
        RunningEngineTest::TearDown();
    }
    // Settles the tree before clearing, so that changes still under way do not leave marks
    // afterwards. Both variants of clear_flags run. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    static void clearMarks()
    {
        ASSERT_TRUE(vexotest::settleTree(AE));
        AE->clear_flags(true);
        AE->clear_flags(false);
    }
    // Channels count from 1, so fader(5) looks up "ch.5.fdr". The cast is unchecked and callers
    // use the result directly, so the channel must exist.
    static ncl::Cpar* fader(int ch = 1)
    {
        return static_cast<ncl::Cpar*>(AE->seek(("ch." + std::to_string(ch) + ".fdr").c_str()));
    }
    // A snippet of channel 1's fader at `db`, written by the library's own writer.
    juce::File snippetOfFader(const char* name, float db)
    {
        // Earlier marks have to go first, because the writer saves what is marked and the file
        // must hold this one fader. The second clearing lets the test start from a count of 0.
        clearMarks();
        // The fader stays at this level on return, so a test must move it away before a load can
        // prove anything.
        fader()->set(db);
        fader()->flag(true);
        const juce::File f = home.getChildFile(name);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(LibAction::save_snippet(f.getFullPathName().toRawUTF8()));
        clearMarks();
        return f;
    }
    libtest::TempLibrary sandbox;
    // Initialised from sandbox, so it has to stay declared after it.
    const juce::File home = sandbox.file("library");
    vexotest::UiRecorder ui;
};

TEST_F(SnipPage, TheCountAndTheButtonsFollowTheMarks)
{
    LibSnip page(538, 308);
    EXPECT_FALSE(page.saveButton.isEnabled());
    EXPECT_FALSE(page.clearAllButton.isEnabled());
    EXPECT_FALSE(page.removeItemsButton.isEnabled());
    EXPECT_FALSE(page.stopButton.isEnabled());
    // The last row goes back from two marks to none, which shows that the buttons are also
    // disabled again. Only a count of 1 takes the singular caption.
    const struct
    {
        int marked;
        const char* label;
        const char* caption;
    } cases[] = {
        {0, "0", "PARAMETERS"}, {1, "1", "PARAMETER"}, {2, "2", "PARAMETERS"}, {0, "0", "PARAMETERS"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.marked);
        // Without this the last row would still find the two marks of the row before it.
        clearMarks();
        for (int ch = 1; ch <= c.marked; ++ch) fader(ch)->flag(true);
        page.refresh();
        EXPECT_EQ(page.countLabel.getText(), c.label);
        EXPECT_EQ(page.caption(), c.caption);
        for (juce::Button* b :
             {static_cast<juce::Button*>(&page.saveButton), static_cast<juce::Button*>(&page.clearAllButton),
              static_cast<juce::Button*>(&page.removeItemsButton)})
            EXPECT_EQ(b->isEnabled(), c.marked > 0);
        // Marks have no influence on REC and STOP; these follow whether a recording is running.
        EXPECT_TRUE(page.recButton.isEnabled());
        EXPECT_FALSE(page.stopButton.isEnabled());
    }
}

// REC arms the full focus: a channel change is counted at the fifth tick after it (the page reads the
// counts every 500 ms); STOP disarms. An empty focus arms nothing and says so.
TEST_F(SnipPage, RecordingCountsChangesInsideTheFocus)
{
    LibSnip page(538, 308);
    page.refresh();
    page.buttonClicked(&page.recButton);
    EXPECT_GT(page.focusCount, 0);
    EXPECT_FALSE(page.recButton.isEnabled());
    EXPECT_FALSE(page.recFocusButton.isEnabled());
    EXPECT_TRUE(page.stopButton.isEnabled());
    EXPECT_TRUE(ui.alerts.empty());

    // The fader is not flagged by hand here: the armed focus has to turn the change into a mark.
    fader(5)->set(-7.0f, true);
    ASSERT_TRUE(vexotest::settleTree(AE));
    // Ticks are delivered by hand. Five of them make up the 500 ms, so after four the label must
    // still show the old count.
    for (int tick = 1; tick < 5; ++tick) page.listener_callback(9, nullptr);
    EXPECT_EQ(page.countLabel.getText(), "0");
    page.listener_callback(9, nullptr);
    EXPECT_EQ(page.countLabel.getText(), "1");
    EXPECT_TRUE(page.saveButton.isEnabled());

    page.buttonClicked(&page.stopButton);
    EXPECT_EQ(page.focusCount, 0);
    EXPECT_TRUE(page.recButton.isEnabled());
    EXPECT_FALSE(page.stopButton.isEnabled());

    // A blank deselects a position and '+' selects it, so this empties the whole focus.
    fillScope(*page.recordFocus, ' ');
    page.buttonClicked(&page.recButton);
    EXPECT_EQ(page.focusCount, 0);
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].type, UserUi::INFO);
    EXPECT_EQ(ui.alerts[0].line1, "NO ACTIVE RECORD FOCUS");
}

TEST_F(SnipPage, ARestrictedFocusShowsBlueExceptForTheSendStrings)
{
    LibSnip page(538, 308);
    // Each call starts from a full focus and blanks the first position of one string, so the
    // result depends on that string alone. The string is looked up through a function, after the
    // refill.
    const auto restrict = [&](std::function<ncl::CparStr*()> which, bool blue)
    {
        fillScope(*page.recordFocus, '+');
        which()->setStrChr(0, ' ', false, 0);
        // The page learns of the edit through this notification, and settling lets it arrive
        // before the checks.
        page.recordFocus->notify();
        guitest::settle();
        EXPECT_EQ(page.focusIsFull, !blue);
        EXPECT_EQ(page.recFocusButton.backColor, blue ? 0xFF4175C8u : colours::panelGrey);
    };
    ce::Cscopes& f = *page.recordFocus;
    restrict([&] { return f.ch; }, true);
    restrict([&] { return f.source[12]; }, true);
    restrict([&] { return f.area[7]; }, true);
    restrict([&] { return f.contents; }, true);
    // These three strings are left out of the decision: with a gap in them the focus still counts
    // as full. Note that area[7] matters while area[8] does not.
    restrict([&] { return f.mainsend; }, false);
    restrict([&] { return f.bussend; }, false);
    restrict([&] { return f.area[8]; }, false);
}

// The console's safes hold channel 1: a partial load keeps its fader unless NO GLOB is on.
TEST_F(SnipPage, APartialLoadHonoursTheSafesUnlessNoGlobIsOn)
{
    const juce::File snip = snippetOfFader("fader.snip", -12.0f);
    // String positions count from 0, so position 0 is the channel that fader(1) returns.
    CCE->safes->ch->setStrChr(0, '+', false, 0);
    LibSnip page(538, 308);
    select(page, snip, 10);
    for (const auto& [noglob, recalled] : {std::pair{0, false}, std::pair{1, true}})
    {
        SCOPED_TRACE(noglob);
        // Moved off the stored -12 before each load; otherwise a kept fader could not be told from
        // a recalled one.
        fader()->set(0.0f);
        // With everything selected in the content scope, only the safes can hold the fader back.
        fillScope(*page.contentScope, '+');
        page.contentScope->noglob->setPos(noglob);
        page.handleMessage(CallbackEvent(0, LibSnip::partialLoadAction, nullptr));
        EXPECT_FLOAT_EQ(fader()->value, recalled ? -12.0f : 0.0f);
    }
    // A partial load makes the file the active snippet. Selecting it is not enough, as the
    // question in the update test shows.
    EXPECT_EQ(page.activeSnippetPath, snip.getFullPathName());
}

TEST_F(SnipPage, AddAndRemoveItemsMarkWhatTheScopeSelects)
{
    LibSnip page(538, 308);
    fillScope(*page.contentScope, ' ');
    page.contentScope->ch->setStrChr(0, '+', false, 0);
    // Channel 1 and content position 13 together pick out exactly one parameter, so the count goes
    // to 1 and the same scope takes it back to 0.
    page.contentScope->contents->setStrChr(13, '+', false, 0);
    page.handleMessage(CallbackEvent(0, LibSnip::addAction, nullptr));
    page.refresh();
    EXPECT_EQ(page.countLabel.getText(), "1");
    page.handleMessage(CallbackEvent(0, LibSnip::removeAction, nullptr));
    page.refresh();
    EXPECT_EQ(page.countLabel.getText(), "0");
}

TEST_F(SnipPage, ASaveInShowEditingAddsASceneWithTheParameterCount)
{
    // Swaps the page factory for one that builds only tab 3, and keeps the old one to put back at
    // the end.
    const auto previous = std::exchange(Library::makePage,
                                        [](int tab) -> std::unique_ptr<LibraryPage>
                                        {
                                            if (tab == 3) return std::make_unique<LibSnip>(538, 308);
                                            return nullptr;
                                        });
    {
        // The inner block destroys the view before the factory is restored.
        Library view;
        viewState().library.modesw->setPos(3);
        guitest::settle();
        auto* page = dynamic_cast<LibSnip*>(view.pages[3].get());
        ASSERT_NE(page, nullptr);
        const juce::File show = home.getChildFile("gig.show");
        std::snprintf(CE->lib->showFolder, sizeof CE->lib->showFolder, "%s/",
                      home.getFullPathName().toRawUTF8());
        CE->lib->actshow->setString(show.getFullPathName().toRawUTF8(), -1, true, 0);
        // With a show set and this switch at 2, a save writes the file and also adds a scene
        // record to CE->lib.
        viewState().library.mediasw->setPos(2);
        guitest::settle();
        fader(1)->flag(true);
        fader(2)->flag(true);
        fader(3)->flag(true);
        // The extension is added to the typed name: "three" becomes three.snip, while the scene
        // record keeps the bare name.
        typed(*page, "three");
        EXPECT_TRUE(home.getChildFile("three.snip").existsAsFile());
        ASSERT_EQ(CE->lib->sceneCount, 1);
        EXPECT_STREQ(CE->lib->records[0].name, "three");
        EXPECT_EQ(CE->lib->records[0].type, 3);
        EXPECT_STREQ(CE->lib->records[0].info, "3 PARS");

        // An existing name asks first; refused names write nothing.
        typed(*page, "three");
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].lines.line1, "SNIPPET EXISTS");
        answer(ui, UserUi::cancelled);
        for (const char* name : {"X:", "..", "a/b"})
        {
            // Emptied for each name, so that the size check sees just the alert this name caused.
            ui.alerts.clear();
            typed(*page, name);
            ASSERT_EQ(ui.alerts.size(), 1u);
            EXPECT_EQ(ui.alerts[0].line2, "WRONG FILE NAME");
        }
        // One cancelled overwrite and three refused names have added no scene.
        EXPECT_EQ(CE->lib->sceneCount, 1);
    }
    Library::makePage = previous;
}

// UPDATE rewrites the file with exactly its own parameters, which become the marks, and says when
// the file is not the active snippet; LOAD recalls it and makes it the active one.
TEST_F(SnipPage, UpdateKeepsTheFilesParametersAndLoadRecallsThem)
{
    const juce::File snip = snippetOfFader("fader.snip", -12.0f);
    LibSnip page(538, 308);
    select(page, snip, 10);
    // This mark is not in the file, so the update must drop it: the count ends at 1, not 2.
    fader(2)->flag(true);
    fader()->set(-3.0f);
    page.buttonClicked(&page.updateButton);
    ASSERT_EQ(ui.asked.size(), 1u);
    // The third line carries the remark that the file is not the active snippet; it is selected
    // but has not been loaded yet.
    EXPECT_FALSE(ui.asked[0].lines.line3.isEmpty());
    answer(ui, UserUi::confirmed);
    page.refresh();
    EXPECT_EQ(page.countLabel.getText(), "1");
    EXPECT_EQ(page.activeSnippetPath, snip.getFullPathName());

    // Moved away again, so that the recalled -3 proves the file was rewritten; the old contents
    // would give -12.
    fader()->set(0.0f);
    page.buttonClicked(&page.loadButton);
    EXPECT_FLOAT_EQ(fader()->value, -3.0f);
    page.buttonClicked(&page.updateButton);
    // Still one question: the answered one is gone and the load asked none.
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_TRUE(ui.asked[0].lines.line3.isEmpty());
    answer(ui, UserUi::cancelled);
}
} // namespace
