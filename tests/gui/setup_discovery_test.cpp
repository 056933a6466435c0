/*
 * Checks how ConnectPage looks for consoles, lists the answers and hands a chosen one on. The
 * target tests work on plain interface lists; the list tests build a page on top of SetupTest and
 * feed it through addIpDevice, as if a reply had come in. Such a reply ends in a new or updated
 * row, a question to the user or a connect, or it is dropped. The outcome is read from the rows,
 * the network status parameter and the records sent, connects and offlines. Actions that pass
 * through the message queue need guitest::settle before they are checked.
 */
#include "setup_test_env.h"

#include "core/colors.h"
#include "gui/setup/ConnectLogic.h"
#include "gui/widgets/VexoListBox.h"
#include "link/discovery_reply.h"

#include <string>

namespace
{

using setuptest::ipv4;
using setuptest::SetupTest;

class DiscoveryTargets : public guitest::GuiTest
{
};

TEST_F(DiscoveryTargets, FixedAddressInterfaceBroadcastsLimitedBroadcast)
{
    ConnectPage::NetInterface noAddress;
    ConnectPage::NetInterface ipv6;
    ipv6.hasAddress = true;
    std::vector<ConnectPage::NetInterface> list{ipv4("127.0.0.1", "255.0.0.0"),
                                                noAddress,
                                                ipv6,
                                                ipv4("10.0.0.7", nullptr),
                                                ipv4("192.168.5.9", "255.255.255.0"),
                                                ipv4("172.16.1.1", "255.255.0.0"),
                                                ipv4("10.2.3.4", "255.0.0.0")};
    const juce::StringArray targets = ConnectPage::discoveryTargets(list);
    EXPECT_EQ(targets.joinIntoString(" "),
              "192.168.1.1 192.168.5.255 172.16.255.255 10.255.255.255 255.255.255.255");
    // The address list skips loopback but not an interface without a netmask.
    EXPECT_EQ(ConnectPage::shownAddresses(list).joinIntoString(" "),
              "10.0.0.7 192.168.5.9 172.16.1.1 10.2.3.4");
}

TEST_F(DiscoveryTargets, AtMostFiveInterfaces)
{
    std::vector<ConnectPage::NetInterface> list;
    for (int k = 1; k <= 8; ++k)
        list.push_back(ipv4(("10.0." + std::to_string(k) + ".1").c_str(), "255.255.255.0"));
    const juce::StringArray targets = ConnectPage::discoveryTargets(list);
    ASSERT_EQ(targets.size(), 7);
    EXPECT_EQ(targets[5], "10.0.5.255");
    EXPECT_EQ(targets[6], "255.255.255.255");
    EXPECT_EQ(ConnectPage::shownAddresses(list).size(), 5);
    // Without any interface only the fixed address and the limited broadcast are asked.
    EXPECT_EQ(ConnectPage::discoveryTargets({}).joinIntoString(" "), "192.168.1.1 255.255.255.255");
}

TEST(FirmwareDisplay, ShownTextAndColour)
{
    // Comes before the cases, since the first of them copies its expected colour out of
    // col_greyscale at that moment.
    color_setColors(1.0f);
    struct Case
    {
        const char* firmware;
        const char* shown;
        juce::Colour colour;
    };
    // The shown text runs up to the second dash: "3.1.0-7-rc-release" becomes "3.1.0-7". "3.1.0"
    // and "3.1-2" have too few parts, so nothing is shown and the colour is yellow, as for an
    // empty string. Of the complete ones, those ending in "dirty" are red and the "release" one is
    // grey.
    for (const Case& c :
         {Case{"3.1.0-7-rc-release", "3.1.0-7", juce::Colour(col_greyscale[6])},
          Case{"3.1.0-7-rc-dirty", "3.1.0-7", juce::Colour(0xFFE02040)},
          Case{"3.1.2-4-x-dirty", "3.1.2-4", juce::Colour(0xFFE02040)},
          Case{"3.1.0", "", juce::Colour(0xFFF2DD00)}, Case{"3.1-2", "", juce::Colour(0xFFF2DD00)},
          Case{"", "", juce::Colour(0xFFF2DD00)}})
    {
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(ConnectPage::shownFirmware(c.firmware), c.shown);
        EXPECT_EQ(ConnectPage::firmwareColour(c.firmware), c.colour);
    }
}

// Gives each test a fresh ConnectPage. The page sends its first pass while it is being built, so
// the base SetUp has to come first for sent to record it.
class DiscoveryList : public SetupTest
{
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        page = std::make_unique<ConnectPage>();
        quiet(*page);
        page->setSize(1100, 400);
    }
    void TearDown() override
    {
        page.reset();
        SetupTest::TearDown();
    }

    // The console of the last session, as the preferences keep it.
    static void remember(const char* address, const char* name)
    {
        CE->guiprefs->ipaddr->setString(address);
        CE->guiprefs->ipname->setString(name);
    }

    juce::String row(int r) const
    {
        juce::StringArray fields;
        for (int a = 0; a < 5; ++a) fields.add(page->rowText(r, a));
        return fields.joinIntoString("|");
    }

    std::unique_ptr<ConnectPage> page;
};

TEST_F(DiscoveryList, BuildingThePageRunsOnePassAndRepeatsIt)
{
    EXPECT_EQ(sent, (std::vector<std::string>{"192.168.1.1", "10.1.2.255", "255.255.255.255"}));
    EXPECT_TRUE(page->isTimerRunning());
    EXPECT_EQ(page->getTimerInterval(), 2000);
    EXPECT_EQ(page->interfaceLabels[0]->getText(), "10.1.2.3");
    EXPECT_TRUE(page->interfaceLabels[0]->isVisible());
    EXPECT_FALSE(page->interfaceLabels[1]->isVisible());
    sent.clear();
    page->timerCallback();
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(DiscoveryList, RepliesBecomeRowsInArrivalOrder)
{
    // Status is 0 while the list is empty and goes to 1 once a console is listed. It is no count:
    // three replies leave it at 1.
    EXPECT_EQ(CE->local->setup->network->status->getPos(), 0);
    page->addIpDevice("10.1.2.20", "FOH", "vexo-fullsize", "3.1.0-7-rc-release");
    page->addIpDevice("10.1.2.21", "MON", "kzt-full", "3.2");
    page->addIpDevice("10.1.2.22", "", "vexo-rack", "");
    ASSERT_EQ(page->getNumRows(), 3);
    EXPECT_EQ(row(0), "1|vexo-fullsize|FOH|10.1.2.20|3.1.0-7-rc-release");
    EXPECT_EQ(row(1), "2|VEXO|MON|10.1.2.21|3.2");
    EXPECT_EQ(row(2), "3|vexo-rack||10.1.2.22|");
    // The list is kept as XML with the address in the tag name. The letters IP are put in front
    // because an XML name may not start with a digit.
    EXPECT_EQ(page->devicelist.getChildElement(1)->getTagName(), "IP10.1.2.21");
    EXPECT_EQ(CE->local->setup->network->status->getPos(), 1);
    EXPECT_EQ(page->table.getNumRows(), 3);
    EXPECT_EQ(page->table.getHeader().getNumColumns(true), 5);
    EXPECT_GT(page->getColumnAutoSizeWidth(3), 40);
}

TEST_F(DiscoveryList, SecondReplyUpdatesItsRowInPlace)
{
    page->addIpDevice("10.1.2.20", "FOH", "vexo-fullsize", "3.1.0");
    page->addIpDevice("10.1.2.21", "MON", "vexo-rack", "3.1.0");
    // The address alone identifies a console: name, model and firmware all differ here, yet row 0
    // is rewritten and keeps its number.
    page->addIpDevice("10.1.2.20", "FOH 2", "vexo-compact", "3.3.1");
    ASSERT_EQ(page->getNumRows(), 2);
    EXPECT_EQ(row(0), "1|vexo-compact|FOH 2|10.1.2.20|3.3.1");
    EXPECT_EQ(row(1), "2|vexo-rack|MON|10.1.2.21|3.1.0");
}

TEST_F(DiscoveryList, MalformedAddressesAreDropped)
{
    // The whole text has to be a dotted IPv4 address. A blank at either end, a fifth number or
    // trailing markup is enough to drop the reply, which matters because the address becomes part
    // of an XML tag name.
    for (const char* ip : {static_cast<const char*>(nullptr), "", "1.2.3", "1.2.3.4 ", " 1.2.3.4",
                           "999.1.1.1", "abc", "::1", "1.2.3.4<x>", "1.2.3.4\"/>", "1.2.3.4.5"})
    {
        SCOPED_TRACE(ip == nullptr ? "null" : ip);
        page->addIpDevice(ip, "X", "vexo-rack", "3.1");
        EXPECT_EQ(page->getNumRows(), 0);
    }
    EXPECT_EQ(CE->local->setup->network->status->getPos(), 0);
}

TEST_F(DiscoveryList, OversizedAndOddFieldsAreCutAndCleaned)
{
    const std::string longText(5000, 'N');
    page->addIpDevice("10.1.2.30", longText.c_str(), longText.c_str(), longText.c_str());
    // Null model and firmware become empty cells. From the escape sequence just the \x1b byte
    // goes; its "[2J" is printable and stays.
    page->addIpDevice("10.1.2.31", "A\x01\x1b[2JB\x7f", nullptr, nullptr);
    // The name has no printable byte, so its cell ends up empty. The firmware ends in the first
    // two bytes of a three-byte UTF-8 character, which are dropped and leave "3.1".
    page->addIpDevice("10.1.2.32", "\xff\xfe\xc3", "vexo\x80rack", "3.1\xe2\x82");
    ASSERT_EQ(page->getNumRows(), 3);
    EXPECT_EQ(page->rowText(0, 2).length(), ConnectPage::maxNameLength);
    EXPECT_EQ(page->rowText(0, 1).length(), ConnectPage::maxModelLength);
    EXPECT_EQ(page->rowText(0, 4).length(), ConnectPage::maxFirmwareLength);
    // Control characters go; the printable rest stays.
    EXPECT_EQ(row(1), "2||A[2JB|10.1.2.31|");
    // Text that is not UTF-8 keeps only its printable ASCII bytes.
    EXPECT_EQ(row(2), "3|vexorack||10.1.2.32|3.1");
    // A long name in another script is cut by characters, not bytes.
    juce::String umlauts;
    for (int k = 0; k < 40; ++k) umlauts += juce::String::charToString(0x00FC);
    // Each of these letters takes two bytes in UTF-8, so 40 of them are 80 bytes. A limit counted
    // in bytes could keep fewer letters than expected here or split one in half.
    page->addIpDevice("10.1.2.33", umlauts.toRawUTF8(), "vexo-rack", "3.1");
    EXPECT_EQ(page->rowText(3, 2), umlauts.substring(0, ConnectPage::maxNameLength));
    // Painting every cell of such rows must hold.
    page->createComponentSnapshot(page->getLocalBounds());
}

TEST_F(DiscoveryList, ManyHostsStayBoundedUntilRescan)
{
    for (int k = 0; k < 300; ++k)
    {
        const std::string ip = "10." + std::to_string(k / 250) + "." + std::to_string(k % 250) + ".9";
        page->addIpDevice(ip.c_str(), "X", "vexo-rack", "3.1");
    }
    ASSERT_EQ(page->getNumRows(), ConnectPage::maxRows);
    EXPECT_EQ(page->rowText(ConnectPage::maxRows - 1, 0), juce::String(ConnectPage::maxRows));
    // A listed console still updates; a new one is not taken.
    page->addIpDevice("10.0.0.9", "FIRST", "vexo-rack", "3.1");
    page->addIpDevice("10.9.9.9", "NEW", "vexo-rack", "3.1");
    EXPECT_EQ(page->getNumRows(), ConnectPage::maxRows);
    EXPECT_EQ(page->rowText(0, 2), "FIRST");
    EXPECT_EQ(page->rowOf("10.9.9.9"), -1);

    sent.clear();
    page->rescanButton->triggerClick();
    // triggerClick only posts the click, so it takes effect while the queue is pumped here.
    guitest::settle();
    EXPECT_EQ(page->getNumRows(), 0);
    EXPECT_EQ(CE->local->setup->network->status->getPos(), 0);
    ASSERT_FALSE(sent.empty());
    // The limited broadcast closes a pass, so finding it last shows that the rescan sent a pass to
    // its end.
    EXPECT_EQ(sent.back(), "255.255.255.255");
    page->addIpDevice("10.9.9.9", "NEW", "vexo-rack", "3.1");
    EXPECT_EQ(page->rowText(0, 0), "1");
}

TEST_F(DiscoveryList, RandomRepliesStayBoundedAndPrintable)
{
    juce::Random random(13);
    for (int n = 0; n < 3000; ++n)
    {
        std::string datagram = "VEXO,";
        // About half of the datagrams get a well-formed address from 768 possible ones (3 times
        // 256), so rows are added and updated; the rest go on with random bytes at once.
        if (random.nextBool())
            datagram +=
                "10.7." + std::to_string(random.nextInt(3)) + "." + std::to_string(random.nextInt(256)) + ",";
        const int extra = random.nextInt(120);
        for (int k = 0; k < extra; ++k)
            datagram += random.nextInt(6) == 0 ? ',' : static_cast<char>(random.nextInt(256));
        const auto* bytes = reinterpret_cast<const unsigned char*>(datagram.data());
        for (const auto& d : ruv::parseDiscoveryReply(bytes, static_cast<int>(datagram.size())))
            page->addIpDevice(d.ip.c_str(), d.name.c_str(), d.model.c_str(), d.firmware.c_str());
    }
    // Without at least one row the loops below would check nothing.
    ASSERT_GT(page->getNumRows(), 0);
    EXPECT_LE(page->getNumRows(), ConnectPage::maxRows);
    for (int r = 0; r < page->getNumRows(); ++r)
        for (int a = 0; a < 5; ++a)
            for (auto ch : page->rowText(r, a)) EXPECT_GE(static_cast<int>(ch), 0x20);
    page->createComponentSnapshot(page->getLocalBounds());
}

TEST_F(DiscoveryList, PickingARowShowsTheConsole)
{
    page->addIpDevice("10.1.2.20", "FOH", "vexo-fullsize", "3.1.0-7-rc-dirty");
    page->addIpDevice("10.1.2.21", "MON", "vexo-rack", "3.2.0-1-a-release");
    EXPECT_FALSE(page->connectButton->isEnabled());
    EXPECT_FALSE(page->nameValue->isVisible());

    page->cellClicked(1, 3, guitest::mouseEvent(page->table, 10, 40));
    EXPECT_EQ(page->activeRow, 1);
    EXPECT_EQ(page->table.getSelectedRow(), 1);
    EXPECT_EQ(page->activeModel, "vexo-rack");
    EXPECT_EQ(page->activeName, "MON");
    EXPECT_EQ(page->activeAddress, "10.1.2.21");
    // The active field keeps the full firmware text; the label further down shows the shortened
    // form, 3.2.0-1.
    EXPECT_EQ(page->activeFirmware, "3.2.0-1-a-release");
    EXPECT_TRUE(page->connectButton->isEnabled());
    for (auto* label : {page->nameCaption.get(), page->addressCaption.get(), page->firmwareCaption.get(),
                        page->nameValue.get(), page->addressValue.get(), page->firmwareValue.get()})
        EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(page->nameValue->getText(), "MON");
    EXPECT_EQ(page->addressValue->getText(), "10.1.2.21");
    EXPECT_EQ(page->firmwareValue->getText(), "3.2.0-1");
    EXPECT_EQ(page->firmwareValue->findColour(juce::Label::textColourId), juce::Colour(col_greyscale[6]));

    page->setActiveDevice(0);
    EXPECT_EQ(page->firmwareValue->findColour(juce::Label::textColourId), juce::Colour(0xFFE02040));
    // Rows outside the list change nothing.
    page->setActiveDevice(7);
    page->setActiveDevice(-1);
    EXPECT_EQ(page->activeRow, 0);
    EXPECT_EQ(connects, 0);

    // This takes the active row out of the list as well: FOH goes and MON moves up from row 1 to
    // row 0.
    page->clear_actdevice();
    EXPECT_EQ(page->activeRow, -1);
    EXPECT_EQ(page->getNumRows(), 1);
    EXPECT_EQ(page->rowText(0, 2), "MON");
    EXPECT_FALSE(page->nameValue->isVisible());
}

TEST_F(DiscoveryList, EveryModelPaints)
{
    for (const char* model : {"vexo-fullsize", "vexo-rack", "vexo-compact", "VEXO", "other"})
    {
        SCOPED_TRACE(model);
        page->addIpDevice("10.1.2.20", "FOH", model, "3.1");
        page->setActiveDevice(0);
        const juce::Image shot = page->createComponentSnapshot(page->getLocalBounds());
        EXPECT_TRUE(shot.isValid());
    }
}

TEST_F(DiscoveryList, ModelButtonOpensTheModelList)
{
    guitest::Host host;
    host.add(*page);
    page->modelButton->triggerClick();
    guitest::settle();
    const auto boxes = widgettest::callOuts();
    ASSERT_EQ(boxes.size(), 1u);
    bool list = false;
    for (auto* child : boxes[0]->getChildren())
        list = list || dynamic_cast<gui_modules::VexoListBox*>(child) != nullptr;
    EXPECT_TRUE(list);
    boxes[0]->dismiss();
    guitest::settle();
}

TEST_F(DiscoveryList, DoubleClickConnectsTheRow)
{
    page->addIpDevice("10.1.2.20", "FOH", "vexo-fullsize", "3.1");
    page->cellDoubleClicked(0, 1, guitest::mouseEvent(page->table, 10, 30));
    EXPECT_EQ(page->activeRow, 0);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(offlines, 0);
}

TEST_F(DiscoveryList, RememberedConsoleConnectsByItselfOnlyWhenAddressAndNameMatch)
{
    remember("10.1.2.40", "FOH");
    CE->guiprefs->autoconnect->setPos(1);
    page->addIpDevice("10.1.2.41", "OTHER", "vexo-rack", "3.1");
    EXPECT_EQ(connects, 0);
    page->addIpDevice("10.1.2.40", "FOH", "vexo-rack", "3.1");
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(page->activeRow, 1);
    // A second reply of the same console is an update, not a new console.
    page->addIpDevice("10.1.2.40", "FOH", "vexo-rack", "3.1");
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(setuptest::openAlerts().empty());
}

TEST_F(DiscoveryList, ReconnectRequestConnectsWithoutAutoConnect)
{
    remember("10.1.2.40", "FOH");
    CE->local->tryreconnect->setPos(1);
    page->addIpDevice("10.1.2.40", "FOH", "vexo-rack", "3.1");
    EXPECT_EQ(connects, 1);
    // Online, or with a connection asked for, a known console is only listed.
    page->rescan_devices();
    // The rescan emptied the list, so the next reply counts as a new console. Had the row still
    // been there, it would be a mere update, which connects nothing in any case.
    CcontrolEngine::setOnline(true);
    page->addIpDevice("10.1.2.40", "FOH", "vexo-rack", "3.1");
    CcontrolEngine::setOnline(false);
    page->rescan_devices();
    CE->local->setup->network->connect->setPos(1);
    page->addIpDevice("10.1.2.40", "FOH", "vexo-rack", "3.1");
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(page->getNumRows(), 1);
}

TEST_F(DiscoveryList, NameAloneAsksOnceAndCancelForgets)
{
    remember("10.1.2.40", "FOH");
    CE->guiprefs->autoconnect->setPos(1);
    page->addIpDevice("10.1.2.66", "FOH", "kzt-full", "3.1");
    // The reverse of the reply before, a known address with another name, calls for a question
    // too, but one is open already and no second box may appear.
    page->addIpDevice("10.1.2.40", "OTHER", "vexo-rack", "3.1");
    guitest::settle();
    EXPECT_EQ(connects, 0);
    auto alerts = setuptest::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getName(), "Connect to VEXO");
    // Leaving with 0 is the refusal: it clears the remembered address and name, so later replies
    // have nothing to match.
    alerts[0]->exitModalState(0);
    guitest::settle();
    EXPECT_EQ(juce::String(CE->guiprefs->ipaddr->getString(false)), "");
    EXPECT_EQ(juce::String(CE->guiprefs->ipname->getString(false)), "");
    EXPECT_EQ(connects, 0);
}

TEST_F(DiscoveryList, AnsweringConnectConnectsTheAskedRow)
{
    CE->guiprefs->ipaddr->setString("10.1.2.40");
    page->addIpDevice("10.1.2.30", "A", "vexo-rack", "3.1");
    page->addIpDevice("10.1.2.40", "B", "vexo-rack", "3.1");
    guitest::settle();
    auto alerts = setuptest::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->exitModalState(1);
    guitest::settle();
    EXPECT_EQ(connects, 1);
    // The answer belongs to the row that was asked about, the second one, and not to the first in
    // the list. Accepting keeps the remembered address, unlike a refusal.
    EXPECT_EQ(page->activeAddress, "10.1.2.40");
    EXPECT_EQ(juce::String(CE->guiprefs->ipaddr->getString(false)), "10.1.2.40");
}

TEST_F(DiscoveryList, EmptyRememberedNameMatchesNoNamelessConsole)
{
    CE->guiprefs->autoconnect->setPos(1);
    // The name of this console equals the empty remembered one, which must not count as a match,
    // or every nameless console would raise the question.
    page->addIpDevice("10.1.2.40", "", "vexo-rack", "3.1");
    guitest::settle();
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(setuptest::openAlerts().empty());
}

TEST_F(DiscoveryList, ManualAddressIsCheckedBeforeItIsAsked)
{
    sent.clear();
    for (const char* text : {"", "10.1.2", "10.1.2.300", "..."})
    {
        SCOPED_TRACE(text);
        page->addressField().setText(text, false);
        page->scanButton->triggerClick();
        guitest::settle();
        EXPECT_TRUE(sent.empty());
    }
    page->addressField().setText("127.0.0.1", false);
    page->scanButton->triggerClick();
    guitest::settle();
    // A manual scan asks the one address and adds no broadcast. Loopback is accepted here, though
    // the interface list leaves it out.
    EXPECT_EQ(sent, std::vector<std::string>{"127.0.0.1"});
}

TEST_F(DiscoveryList, StatusDrivesTheButtons)
{
    auto* net = CE->local->setup->network;
    page->addIpDevice("10.1.2.20", "FOH", "vexo-rack", "3.1");
    page->setActiveDevice(0);
    struct Case
    {
        int status;
        bool sync, rescan, connectLit;
    };
    // The listed console has put the status at 1 already, so 2 comes first and both cases are real
    // changes. With 2 the rescan is locked and sync is open; with 1 it is the other way round.
    for (const Case& c : {Case{2, true, false, true}, Case{1, false, true, false}})
    {
        SCOPED_TRACE(c.status);
        net->status->setPos(c.status);
        guitest::settle();
        EXPECT_EQ(page->syncButton->isEnabled(), c.sync);
        EXPECT_EQ(page->rescanButton->isEnabled(), c.rescan);
        EXPECT_EQ(page->connectButton->getToggleState(), c.connectLit);
        EXPECT_TRUE(page->connectButton->isEnabled());
    }
    net->connect->setPos(1);
    guitest::settle();
    EXPECT_EQ(page->connectButton->caption, "DISCONNECT");
    net->connect->setPos(0);
    guitest::settle();
    EXPECT_EQ(page->connectButton->caption, "CONNECT");

    // Status 0 means no console is listed: the list starts again.
    sent.clear();
    net->status->setPos(0);
    guitest::settle();
    EXPECT_EQ(page->getNumRows(), 0);
    EXPECT_EQ(page->activeRow, -1);
    EXPECT_FALSE(page->connectButton->isEnabled());
    EXPECT_FALSE(sent.empty());
}

TEST_F(DiscoveryList, AnotherRowWhileOnlineAsksFirst)
{
    page->addIpDevice("10.1.2.20", "FOH", "vexo-rack", "3.1");
    page->addIpDevice("10.1.2.21", "MON", "vexo-rack", "3.1");
    page->setActiveDevice(0);
    CcontrolEngine::setOnline(true);
    // The order matters: 0 leaves row 0 active, so the second round starts from the same state.
    // The answer doubles as the expected value, with 1 meaning one offline call and row 1 active.
    for (int answer : {0, 1})
    {
        SCOPED_TRACE(answer);
        page->cellClicked(1, 1, guitest::mouseEvent(page->table, 10, 40));
        guitest::settle();
        // While the question is open the table shows the old row again, so the selection does not
        // run ahead of the active console.
        EXPECT_EQ(page->table.getSelectedRow(), 0);
        auto alerts = setuptest::openAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->getName(), "Select new device");
        alerts[0]->exitModalState(answer);
        guitest::settle();
        EXPECT_EQ(offlines, answer);
        EXPECT_EQ(page->activeRow, answer);
        EXPECT_EQ(page->table.getSelectedRow(), answer);
    }
    EXPECT_EQ(connects, 0);
}

TEST_F(DiscoveryList, WidgetsSitWhereTheLayoutPutsThem)
{
    // These positions belong to the 1100 by 400 page of SetUp. The last interface label ends at
    // its right edge, 970 + 130 = 1100.
    EXPECT_EQ(page->table.getBounds(), juce::Rectangle<int>(4, 52, 372, 224));
    EXPECT_EQ(page->rescanButton->getBounds(), juce::Rectangle<int>(280, 10, 80, 28));
    EXPECT_EQ(page->connectButton->getBounds(), juce::Rectangle<int>(420, 64, 148, 36));
    EXPECT_EQ(page->addressField().getBounds(), juce::Rectangle<int>(20, 346, 240, 28));
    EXPECT_EQ(page->interfaceLabels[4]->getBounds(), juce::Rectangle<int>(970, 352, 130, 20));
    EXPECT_EQ(page->getColumnAutoSizeWidth(3), 40);
}

} // namespace

namespace
{

// The page hands the chosen row to the connection logic.
class DiscoveryToLogic : public setuptest::SetupTest
{
};

TEST_F(DiscoveryToLogic, DoubleClickGivesTheRowToTheLogic)
{
    // Unlike in DiscoveryList, quiet isn't called on this page, and the double click reaches its
    // own ConnectLogic.
    ConnectPage page;
    page.addIpDevice("127.0.0.1", "OLD", "vexo-rack", "2.9");
    page.cellDoubleClicked(0, 1, guitest::mouseEvent(page.table, 10, 30));
    guitest::settle();
    EXPECT_EQ(juce::String(CE->local->setup->network->ipaddr->getString(false)), "127.0.0.1");
    EXPECT_EQ(juce::String(CE->local->setup->network->version->getString(false)), "2.9");
    // The firmware is refused, so the editor stays offline.
    EXPECT_EQ(page.logic->phase(), ConnectLogic::Phase::offline);
    EXPECT_FALSE(CcontrolEngine::isOnline());
    // Dialogs still open are cancelled and pumped away while the page exists, so none is left for
    // the next test.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    guitest::settle();
}

} // namespace
