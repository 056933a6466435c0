// Opening a recorder window starts it without a leftover recorder status: a refusal or a card
// error shown before the window was closed does not greet the user again.

#include "app/ExtraWindows.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/recorder/RecorderControl.h"
#include "model/control/ce.h"
#include "shell_fixture.h"

namespace
{

using RecorderWindowsTest = shelltest::ShellTest;

constexpr int rateMismatch = 5;
constexpr int unlinkRefused = 7;

TEST_F(RecorderWindowsTest, OpeningAWindowOfTheRecordersClearsTheRecorderStatus)
{
    struct Case
    {
        const char* window;
        void (MainComponent::*toggle)(bool);
        bool (*open)();
    };
    const Case cases[] = {
        {"SD recorder", &MainComponent::showSdRecorder, [] { return sdrecorder != nullptr; }},
        {"USB recorder", &MainComponent::showUsbRecorder, [] { return usbrecorder != nullptr; }},
        {"Tavix control", &MainComponent::showTavixModeWindow, [] { return tvkcontrol != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        CE->recpopup->setPos(rateMismatch);
        guitest::settle();
        ASSERT_TRUE(pRecorderControl->alert().isVisible()) << "the overview shows the refusal";

        (content().*c.toggle)(true);
        ASSERT_TRUE(c.open());
        EXPECT_EQ(CE->recpopup->getPos(), 0);
        guitest::settle();
        EXPECT_FALSE(pRecorderControl->alert().isVisible());

        // Closing is no opening: what the recorder reports then stays.
        CE->recpopup->setPos(unlinkRefused);
        (content().*c.toggle)(true);
        ASSERT_FALSE(c.open());
        EXPECT_EQ(CE->recpopup->getPos(), unlinkRefused);
    }
    CE->recpopup->setPos(0);
    guitest::settle();
}

} // namespace
