// The editor's MIDI surfaces: the main component publishes two, and what a surface asks of the
// window happens after the press, on the message thread.

#include "app/ExtraWindows.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "model/control/ce.h"
#include "shell_fixture.h"

namespace
{

using TavixAppTest = shelltest::ShellTest;

TEST_F(TavixAppTest, RecorderButtonTogglesTheWindowAfterThePress)
{
    auto* com = dynamic_cast<CMidiCom*>(midiCom.load());
    ASSERT_NE(com, nullptr);
    ASSERT_EQ(com->tavix[0], &com->surface(0));
    ASSERT_EQ(com->tavix[1], &com->surface(1));
    Tavix& surface = com->surface(0);
    surface.mc_activate(1, 0);
    CcontrolEngine::setOnline(true);
    guitest::pump(20);
    ASSERT_EQ(usbrecorder, nullptr);

    surface.mc_button_push(87);
    EXPECT_EQ(usbrecorder, nullptr) << "the window does not open inside the press";
    EXPECT_TRUE(guitest::pumpUntil([] { return usbrecorder != nullptr; }, 2000));
    surface.mc_button_push(87);
    EXPECT_TRUE(guitest::pumpUntil([] { return usbrecorder == nullptr; }, 2000));

    surface.mc_activate(0, 0);
    CcontrolEngine::setOnline(false);
    guitest::pump(20);
}

} // namespace
