#pragma once

// Shared set-up of the set-up window tests: a quiet discovery (datagrams recorded, not sent), a
// fixed interface list, connection actions that only count, and the shell's user interface, so
// that the pages' questions open.

#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <arpa/inet.h>

#include <memory>
#include <string>
#include <vector>

namespace setuptest
{

inline ConnectPage::NetInterface ipv4(const char* address, const char* netmask)
{
    ConnectPage::NetInterface i;
    i.ipv4 = true;
    i.hasAddress = true;
    i.address = inet_addr(address);
    if (netmask != nullptr)
    {
        i.hasNetmask = true;
        i.netmask = inet_addr(netmask);
    }
    return i;
}

class SetupTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sent.clear();
        interfaces = {ipv4("127.0.0.1", "255.0.0.0"), ipv4("10.1.2.3", "255.255.255.0")};
        ConnectPage::broadcaster = [](const char* ip) { sent.emplace_back(ip); };
        ConnectPage::interfaceSource = [] { return interfaces; };
        resetState();
        alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
        alertUi = std::make_unique<AlertUi>(*alertBox);
    }

    void TearDown() override
    {
        alertUi.reset();
        alertBox.reset();
        resetState();
        EngineTest::TearDown();
    }

    static void resetState()
    {
        CE->guiprefs->ipaddr->setString("");
        CE->guiprefs->ipname->setString("");
        CE->guiprefs->autoconnect->setPos(0);
        CE->local->tryreconnect->setPos(0);
        CE->local->setup->network->status->setPos(0);
        CE->local->setup->network->connect->setPos(0);
        CcontrolEngine::setOnline(false);
    }

    // Makes the page's connection actions count instead of connecting.
    void quiet(ConnectPage& page)
    {
        connects = 0;
        offlines = 0;
        page.connectAction = [this] { ++connects; };
        page.offlineAction = [this] { ++offlines; };
    }

    static inline std::vector<std::string> sent;
    static inline std::vector<ConnectPage::NetInterface> interfaces;
    int connects = 0;
    int offlines = 0;
    std::unique_ptr<AlertWin> alertBox;
    std::unique_ptr<AlertUi> alertUi;
};

// A set-up window in a window of its own, on its first tab, with quiet connection actions.
class SetupWindowTest : public SetupTest
{
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        viewState().setup.tabidx->setPos(0);
        setup = std::make_unique<::Setup>(nullptr);
        setup->setSize(1200, 600);
        quiet(*connectPage);
        host.add(*setup);
    }
    void TearDown() override
    {
        setup.reset();
        viewState().setup.tabidx->setPos(0);
        SetupTest::TearDown();
    }

    // The pages that show, in tab order.
    std::vector<int> visiblePages() const
    {
        std::vector<int> shown;
        for (int k = 0; k < ::Setup::numTabs; ++k)
            if (setup->page(k)->isVisible()) shown.push_back(k);
        return shown;
    }

    guitest::Host host;
    std::unique_ptr<::Setup> setup;
};

// The open modal alert windows.
inline std::vector<juce::AlertWindow*> openAlerts()
{
    std::vector<juce::AlertWindow*> found;
    auto* modal = juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal->getNumModalComponents(); ++i)
        if (auto* w = dynamic_cast<juce::AlertWindow*>(modal->getModalComponent(i))) found.push_back(w);
    return found;
}

} // namespace setuptest
