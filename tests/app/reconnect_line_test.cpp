// The line that tells why the editor reconnects and how often stands where the user sees it on the
// CONNECT tab: inside the part of the page that the window shows, not under the channel strips, at
// the standard size and at the smallest scale.
#include "app/GuiScale.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/pages/PageTable.h"
#include "gui/setup/ConnectLogic.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

namespace
{

class ReconnectLine : public shelltest::ShellTest
{
protected:
    void TearDown() override
    {
        if (shelltest::app().getMainWindow() == nullptr) return;
        restoreScale();
        CE->guiprefs->autoconnect->setPos(0);
        CE->guiprefs->ipaddr->setString("");
        CE->guiprefs->ipname->setString("");
        if (connectPage != nullptr)
        {
            connectPage->logic->endReconnectSeries();
            connectPage->rescan_devices();
        }
        AlertUi::closeMessage("No connection");
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
    }
};

TEST_F(ReconnectLine, StandsInThePartOfThePageTheWindowShows)
{
    ASSERT_NE(connectPage, nullptr);
    ConnectPage& page = *connectPage;
    CE->pageidx->setPos(pages::number(Page::setup));
    viewState().setup.tabidx->setPos(0);
    // AUTO CONNECT to the remembered console, which answers discovery but takes no connection
    // (nothing listens at its address): the refused attempt starts a series.
    CE->guiprefs->autoconnect->setPos(1);
    CE->guiprefs->ipaddr->setString("127.0.0.2");
    CE->guiprefs->ipname->setString("STARTING DESK");
    page.addIpDevice("127.0.0.2", "STARTING DESK", "vexo-rack", "3.3.1-12-release");
    ASSERT_TRUE(guitest::pumpUntil([&] { return page.reconnectState->isVisible(); }, 30000));
    juce::Label& line = *page.reconnectState;
    EXPECT_TRUE(line.getText().contains("127.0.0.2")) << line.getText();
    EXPECT_TRUE(line.getText().contains("1 attempt")) << line.getText();

    for (const float scale : {1.0f, guiscale::minScale})
    {
        SCOPED_TRACE(scale);
        CE->guiprefs->guiscale->set(scale);
        guitest::settle();
        ASSERT_TRUE(line.isShowing());
        // What the window shows at the line's middle and near each of its corners is the line, or
        // the page behind it where the line takes no clicks: nothing else covers it.
        auto& top = *line.getTopLevelComponent();
        const juce::Rectangle<int> inner = line.getLocalBounds().reduced(2);
        for (const juce::Point<int> at : {inner.getCentre(), inner.getTopLeft(), inner.getTopRight(),
                                          inner.getBottomLeft(), inner.getBottomRight()})
        {
            juce::Component* hit = top.getComponentAt(top.getLocalPoint(&line, at));
            EXPECT_TRUE(hit == &line || hit == &page)
                << "at " << at.toString()
                << " of the line: " << (hit != nullptr ? hit->getName() : juce::String("nothing"));
        }
    }
}

} // namespace
