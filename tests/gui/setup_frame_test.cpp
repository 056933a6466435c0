/*
 * Tests the Setup window around its four pages. The shown page follows viewState().setup.tabidx:
 * the tab buttons write that parameter, and page visibility and the lit tab are read back after
 * guitest::settle. The pages exist from the start, so the connect page searches and lists consoles
 * while another tab is shown. SetupKeys adds a command manager, which the window reaches through
 * the static pointer Setup::commandManager, for the two shortcut buttons.
 */
#include "gui/base/ViewState.h"
#include "setup_test_env.h"

#include "gui/setup/Setup.h"
#include "gui/setup/SetupAudio.h"
#include "gui/setup/SetupGeneral.h"
#include "gui/setup/SetupRemote.h"
#include "model/control/ce_scopes.h"

namespace
{

using SetupFrame = setuptest::SetupWindowTest;

TEST_F(SetupFrame, BuildsItsPagesAndStartsDiscovery)
{
    ASSERT_NE(connectPage, nullptr);
    EXPECT_EQ(connectPage, setup->connect.get());
    EXPECT_EQ(setup->page(1)->getName(), "SetupGeneral");
    EXPECT_EQ(setup->page(2)->getName(), "SetupAudio");
    EXPECT_EQ(setup->page(3)->getName(), "SetupRemote");
    EXPECT_EQ(visiblePages(), std::vector<int>{0});
    // The page's own pass and the window's: discovery runs before the tab is ever shown.
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_TRUE(connectPage->isTimerRunning());
    // The page goes with its window, and connectPage must read as null afterwards instead of
    // pointing at it.
    setup.reset();
    EXPECT_EQ(connectPage, nullptr);
}

TEST_F(SetupFrame, TabParameterSelectsThePage)
{
    // Page 0 is shown at the start, so this order makes each step a real change, the return to 0
    // included.
    for (int k : {2, 3, 1, 0})
    {
        SCOPED_TRACE(k);
        viewState().setup.tabidx->setPos(k);
        guitest::settle();
        EXPECT_EQ(visiblePages(), std::vector<int>{k});
        for (int t = 0; t < ::Setup::numTabs; ++t) EXPECT_EQ(setup->tabs[t]->getToggleState(), t == k);
    }
}

TEST_F(SetupFrame, ClickingATabSelectsItAndAClickOnTheLitTabGoesToTheFirst)
{
    setup->tabs[2]->triggerClick();
    guitest::settle();
    EXPECT_EQ(viewState().setup.tabidx->getPos(), 2);
    EXPECT_EQ(visiblePages(), std::vector<int>{2});
    // The tabs are plain radio buttons: the lit one writes its altPos, the first tab.
    setup->tabs[2]->triggerClick();
    guitest::settle();
    EXPECT_EQ(viewState().setup.tabidx->getPos(), 0);
    EXPECT_EQ(visiblePages(), std::vector<int>{0});
}

TEST_F(SetupFrame, RepliesFillTheListWhileAnotherTabIsShown)
{
    viewState().setup.tabidx->setPos(1);
    guitest::settle();
    connectPage->addIpDevice("10.1.2.20", "FOH", "vexo-rack", "3.1");
    EXPECT_EQ(connectPage->getNumRows(), 1);
    EXPECT_FALSE(connectPage->isVisible());
}

TEST_F(SetupFrame, Layout)
{
    for (int k = 0; k < ::Setup::numTabs; ++k)
    {
        // The tabs stand side by side, tab 2 for example at 4 + 2 * 140 = 284, while the pages
        // share one rectangle.
        EXPECT_EQ(setup->tabs[k]->getBounds(), juce::Rectangle<int>(4 + 140 * k, 4, 140, 40));
        EXPECT_EQ(setup->page(k)->getBounds(), juce::Rectangle<int>(4, 44, 1184, 556));
    }
    EXPECT_EQ(setup->initConsole->getBounds(), juce::Rectangle<int>(920, 8, 180, 32));
    EXPECT_EQ(setup->shortcutKeys->getBounds(), juce::Rectangle<int>(580, 8, 180, 32));
    EXPECT_EQ(setup->initKeys->getBounds(), juce::Rectangle<int>(772, 8, 120, 32));
    EXPECT_FALSE(setup->trigger.isShowing());
}

TEST_F(SetupFrame, InitConsoleStartsFromTheDefaultMarks)
{
    const juce::String defaults = setup->scopes->ch->getString(false);
    setup->scopes->ch->setString("+  +");
    // Makes sure the new marks took hold, or the final comparison would pass without any reset.
    ASSERT_NE(juce::String(setup->scopes->ch->getString(false)), defaults);
    setup->initConsole->triggerClick();
    guitest::settle();
    EXPECT_EQ(juce::String(setup->scopes->ch->getString(false)), defaults);
}

class SetupKeys : public SetupFrame
{
protected:
    void SetUp() override
    {
        SetupFrame::SetUp();
        juce::ApplicationCommandInfo info(1);
        info.setInfo("Test", "test command", "General", 0);
        info.addDefaultKeypress('t', juce::ModifierKeys::ctrlModifier);
        commands.registerCommand(info);
        ::Setup::commandManager = &commands;
    }
    // The static pointer is cleared while commands still exists; left set, it would point at a
    // destroyed manager after the test.
    void TearDown() override
    {
        ::Setup::commandManager = nullptr;
        SetupFrame::TearDown();
    }

    juce::ApplicationCommandManager commands;
};

TEST_F(SetupKeys, InitKeysResetsOnlyWhenConfirmed)
{
    auto* keys = commands.getKeyMappings();
    // With the keys cleared, a refusal leaves 0 key presses and a confirmed reset brings back the
    // one default, Ctrl+T. The count thus equals the answer, and 0 has to be tried first.
    keys->clearAllKeyPresses(1);
    for (int answer : {0, 1})
    {
        SCOPED_TRACE(answer);
        setup->initKeys->triggerClick();
        guitest::settle();
        auto alerts = setuptest::openAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->getName(), "Reset to defaults");
        alerts[0]->exitModalState(answer);
        guitest::settle();
        EXPECT_EQ(keys->getKeyPressesAssignedToCommand(1).size(), answer);
    }
}

TEST_F(SetupKeys, ShortcutKeysOpensTheEditorInACallOut)
{
    setup->shortcutKeys->triggerClick();
    guitest::settle();
    const auto boxes = widgettest::callOuts();
    ASSERT_EQ(boxes.size(), 1u);
    KeymapEditor* editor = nullptr;
    for (auto* child : boxes[0]->getChildren())
        if (auto* e = dynamic_cast<KeymapEditor*>(child)) editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 600);
    // The 600 wide editor leaves a margin of 4 on both sides: 600 - 8 = 592.
    EXPECT_EQ(editor->editor.getBounds(), juce::Rectangle<int>(4, 4, 592, 792));
    boxes[0]->dismiss();
    guitest::settle();
}

} // namespace
