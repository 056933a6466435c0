// The editor's MIDI surfaces: the main component publishes two, and what a surface asks of the
// window happens after the press, on the message thread.

#include "app/ExtraWindows.h"
#include "gui/base/ViewState.h"
#include "gui/pages/PageTable.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "gui/setup/SetupRemote.h"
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
    guitest::settle();
    ASSERT_EQ(usbrecorder, nullptr);

    surface.mc_button_push(87);
    EXPECT_EQ(usbrecorder, nullptr) << "the window does not open inside the press";
    EXPECT_TRUE(guitest::pumpUntil([] { return usbrecorder != nullptr; }));
    surface.mc_button_push(87);
    EXPECT_TRUE(guitest::pumpUntil([] { return usbrecorder == nullptr; }));

    surface.mc_activate(0, 0);
    CcontrolEngine::setOnline(false);
    guitest::settle();
}

// The encoder-assign button of the set-up window's REMOTE tab opens the Tavix window and closes it
// again, and stays lit exactly while the window is open.
TEST_F(TavixAppTest, EncoderAssignOpensAndClosesTheTavixWindow)
{
    CE->pageidx->setPos(pages::number(Page::setup));
    viewState().setup.tabidx->setPos(3);
    guitest::settle();
    auto* setup = dynamic_cast<::Setup*>(connectPage->getParentComponent());
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(setup->remote, nullptr);
    ASSERT_TRUE(setup->remote->isShowing());
    ASSERT_EQ(tvkcontrol, nullptr);
    gui_modules::IconButton& assign = *setup->remote->encoderAssign;

    for (const bool open : {true, false})
    {
        SCOPED_TRACE(open ? "open" : "close");
        guitest::clickAndWait(assign);
        EXPECT_TRUE(guitest::pumpUntil([open] { return (tvkcontrol != nullptr) == open; }));
        guitest::settle();
        EXPECT_EQ(assign.getToggleState(), open);
        EXPECT_EQ(CE->guiprefs->windows[windowentry::tavix]->actpage->getPos(), open ? 1 : 0);
    }
    viewState().setup.tabidx->setPos(0);
    CE->pageidx->setPos(pages::number(Page::mixView));
    guitest::settle();
}

} // namespace
