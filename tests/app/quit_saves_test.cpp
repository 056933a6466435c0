// Quitting when the key map and the console state cannot be saved (their folder read-only or full,
// see small_folder.h): the user is told once through the alert box, over the mix view too, and the
// quit waits for the next request, which goes through.

#include "app/ChannelSection.h"
#include "app/ExtraWindows.h"
#include "app/KeymapComponent.h"
#include "core/ncl_par.h"
#include "core/small_folder.h"
#include "gui/dialogs/AlertWin.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/control/state_storage.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{

using guitest::pump;
using guitest::pumpUntil;

// Whether the channel section is in front of the fader section's viewport.
bool sectionInFront(MainComponent& content)
{
    return content.getIndexOfChildComponent(content.getChannelSection()) >
           content.getIndexOfChildComponent(content.getViewport());
}

// Something for the state save to write.
void editTheState()
{
    static float level = 0.0f;
    static_cast<ncl::Cpar*>(AE->seek("ch.2.fdr"))->set(level -= 1.0f);
}

// The shell's alert box.
AlertWin& alertBox()
{
    return *shelltest::app().getMainWindow()->content->getChannelSection()->getAlertBox();
}

// The first lines of `count` notices, each waited for and closed with OK in turn.
std::multiset<juce::String> readAndCloseNotices(const juce::String& folder, size_t count)
{
    AlertWin* const alertwin = &alertBox();
    std::multiset<juce::String> shown;
    for (size_t i = 0; i < count && pumpUntil([alertwin] { return alertwin->isVisible(); }); ++i)
    {
        shown.insert(alertwin->line1Label->getText());
        EXPECT_EQ(alertwin->headingLabel->getText(), "ERROR");
        EXPECT_EQ(alertwin->line2Label->getText(), folder);
        EXPECT_FALSE(alertwin->cancelButton->isVisible());
        alertwin->confirmButton->triggerClick();
        guitest::settle();
    }
    return shown;
}

TEST(QuitWithFailedSaves, TellsOnceAndQuitsOnTheNextRequest)
{
    if (smallfolder::runAsChildren()) return;
    const smallfolder::Trouble trouble = *smallfolder::trouble();
    VEXOEditApplication& app = shelltest::app();
    ASSERT_NE(app.getMainWindow(), nullptr);
    MainComponent& content = *app.getMainWindow()->content;
    ASSERT_EQ(CE->pageidx->getPos(), 24);
    ASSERT_FALSE(sectionInFront(content));

    const juce::File folderFile = KeymapComponent::keyMapFile().getParentDirectory();
    const juce::String folder = folderFile.getFullPathName();
    smallfolder::Folder small(folderFile);
    ASSERT_TRUE(small.isMounted());
    ASSERT_TRUE(small.seal(trouble));

    editTheState();
    EXPECT_FALSE(app.saveBeforeQuit());
    AlertWin* const alertwin = &alertBox();
    ASSERT_TRUE(alertwin->isVisible());
    EXPECT_TRUE(sectionInFront(content));
    const std::multiset<juce::String> told{"CONSOLE STATE NOT SAVED", "KEY MAP NOT SAVED"};
    EXPECT_EQ(readAndCloseNotices(folder, told.size()), told);
    EXPECT_FALSE(alertwin->isVisible());
    EXPECT_FALSE(sectionInFront(content));

    // The second request fails the same way but tells nothing new, so the quit goes on.
    editTheState();
    EXPECT_TRUE(app.saveBeforeQuit());
    EXPECT_FALSE(alertwin->isVisible());

    // Once the saves succeed, a later failure is told again.
    ASSERT_TRUE(small.unseal(trouble));
    editTheState();
    EXPECT_TRUE(app.saveBeforeQuit());
    ASSERT_TRUE(small.seal(trouble));
    editTheState();
    EXPECT_FALSE(app.saveBeforeQuit());
    EXPECT_EQ(readAndCloseNotices(folder, told.size()), told);
    EXPECT_FALSE(alertwin->isVisible());
}

// The newest sequence number among the state file's areas.
uint32_t newestSave()
{
    uint32_t newest = 0;
    for (int n = 0; n < ce::Cstatestorage::numAreas; ++n)
        if (CE->statestorage->area(n).valid) newest = std::max(newest, CE->statestorage->area(n).seq);
    return newest;
}

// A quit saves the state once: the save at the request already holds the geometry of the windows
// still open, which shutdown stores again when it closes them.
class QuitSave : public shelltest::ShellTest
{
};

TEST_F(QuitSave, TheRequestSavesTheGeometryOfOpenWindows)
{
    content().showTavixModeWindow(true);
    ASSERT_NE(tvkcontrol, nullptr);
    tvkcontrol->setTopLeftPosition(tvkcontrol->getX() + 37, tvkcontrol->getY() + 23);
    guitest::settle();
    const juce::String geometry = tvkcontrol->getWindowStateAsString();
    editTheState();
    ASSERT_TRUE(shelltest::app().saveBeforeQuit());
    EXPECT_EQ(juce::String(CE->guiprefs->windows[windowentry::tavix]->state->getString(false)), geometry);
    // Nothing is left for a later save to write.
    const uint32_t saved = newestSave();
    EXPECT_TRUE(CE->statestorage->save_console_state());
    EXPECT_EQ(newestSave(), saved);
    tvkcontrol->closeButtonPressed();
    guitest::settle();
}

} // namespace
