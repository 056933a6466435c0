/*
 * Lists the consoles that answer a network search and connects to one of them, chosen by the user
 * or remembered. Broadcasts go out on a timer; replies come back through the discovery hook to
 * addIpDevice, which keeps one XML element per address, and the table, the active row and the
 * automatic connection read that list. To connect, setActiveDevice copies the row's texts and
 * connectAction hands them to ConnectLogic, so that order matters. The logic's callbacks then set
 * the buttons and the reconnection line. The shared network status steers the page: 0 empties the
 * list and searches anew, 1 follows the first row, 2 counts as online.
 */
#include "gui/setup/ConnectPage.h"

#include "core/colors.h"
#include "core/user_ui.h"
#include "core/version.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/setup/ConnectLogic.h"
#include "gui/setup/Setup.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <initializer_list>
#include <netinet/in.h>
#include <sys/socket.h>

#include <framework/FrameworkButtons.h>

namespace
{
// One listener_callback serves all four parameter listeners and switches on these ids, so they
// must stay distinct.
constexpr int statusId = 0;
constexpr int syncId = 1;
constexpr int connectId = 4;
constexpr int moduleId = 5;
const char* const syncDirTexts[] = {"MIXER -> PC", "PC -> MIXER"};
// The reason and the attempts of a reconnection series, at the foot of the SELECT CONSOLE panel.
const juce::Rectangle<int> reconnectLine{4, 232, 372, 44};

// Leaves the colour set in g, so the caller sets its own before drawing anything else.
void fillRects(juce::Graphics& g, juce::Colour colour, std::initializer_list<juce::Rectangle<int>> rects)
{
    g.setColour(colour);
    for (const auto& r : rects) g.fillRect(r);
}

// No pointer on the way is checked: the control engine and its setup parameters must exist before
// the page is built.
Csetnetwork& networkState()
{
    return *CE->local->setup->network;
}

juce::String addressText(uint32_t address)
{
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = address;
    if (inet_ntop(AF_INET, &a, text, sizeof(text)) == nullptr) return {};
    return juce::String(text);
}

// inet_pton returns 1 only for four complete decimal parts, so "10.0.0", a host name and an empty
// text are all refused, and null is caught before the call.
bool isDottedIPv4(const char* text)
{
    in_addr a{};
    return text != nullptr && inet_pton(AF_INET, text, &a) == 1;
}

// A reply field as it may be shown: valid UTF-8 (else only its printable ASCII bytes), without
// control characters, at most maxLength characters.
juce::String replyField(const char* text, int maxLength)
{
    // A reply may lack a field; it is then shown as empty.
    if (text == nullptr) return {};
    // Longer than any datagram, so a valid text is never cut inside a character here.
    const size_t bytes = strnlen(text, 8192);
    // Decoding comes first and depends on the whole text: the bytes 41 FF 42 are not valid UTF-8,
    // so they go through the byte filter and become "AB".
    juce::String field;
    if (juce::CharPointer_UTF8::isValidString(text, static_cast<int>(bytes)))
        field = juce::String::fromUTF8(text, static_cast<int>(bytes));
    else
        for (size_t i = 0; i < bytes; ++i)
            if (text[i] >= 0x20 && text[i] < 0x7F) field += juce::String::charToString(text[i]);
    // Valid UTF-8 can still hold line breaks and other control characters, so this pass covers
    // both branches. It runs before the cut, so dropped characters do not use up maxLength.
    juce::String clean;
    for (auto c : field)
        if (c >= 0x20 && c != 0x7F) clean += juce::String::charToString(c);
    return clean.substring(0, maxLength);
}

// A free function has no page of its own, so it goes through the global connectPage. A reply that
// comes while that is null is dropped; a console that answers a later round is still listed.
void onDiscoveryReply(const char* ip, const char* name, const char* model, const char* firmware)
{
    if (connectPage != nullptr) connectPage->addIpDevice(ip, name, model, firmware);
}

// The headings: their width and text, and where they stand.
struct Heading
{
    int w;
    const char* text;
    int x, y;
};
// The constructor builds headings[k] from row k and resized() places it by the same index, so a
// new row here gets its label and position without other changes. The bars behind the headings are
// separate rectangles in paint() and must be matched by hand.
constexpr Heading headingRows[] = {{320, "SELECT CONSOLE", 4, 6},
                                   {380, "MANUAL IP ADDRESS", 4, 288},
                                   {420, "CONNECT AND SYNCHRONIZE", 388, 6},
                                   {420, "CONSOLE INFORMATION", 388, 174},
                                   {260, "SYNC DIRECTION", 840, 6},
                                   {260, "THIS COMPUTER", 840, 230},
                                   {260, "VEXO MODEL", 840, 134}};

// The caller owns the label; the parent only displays it. With visible false it is added hidden
// and waits for a setVisible call.
std::unique_ptr<gui_modules::TextLabel> connectLabel(juce::Component& parent, int w, int h, float fontHeight,
                                                     juce::Colour colour, const char* text,
                                                     juce::Justification justification, bool visible = true)
{
    auto label =
        std::make_unique<gui_modules::TextLabel>(w, h, fontHeight, colour.getARGB(), text, justification);
    if (visible)
        parent.addAndMakeVisible(*label);
    else
        parent.addChildComponent(*label);
    return label;
}
} // namespace

// Both are static and can be replaced without a page. An empty interfaceSource counts as no
// interfaces, but broadcaster is called unchecked and must stay set.
ConnectPage::InterfaceSource ConnectPage::interfaceSource = &ConnectPage::hostInterfaces;
ConnectPage::Broadcaster ConnectPage::broadcaster = [](const char* ip) { ruv::broadcastDevice(ip); };

// Copies what the system reports without filtering; discoveryTargets and shownAddresses decide
// what is usable. An interface with several addresses appears once for each. On failure the list
// is empty.
std::vector<ConnectPage::NetInterface> ConnectPage::hostInterfaces()
{
    std::vector<NetInterface> list;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return list;
    for (const ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next)
    {
        NetInterface i;
        // getifaddrs gives a null address for an interface that has none, so the pointer is tested
        // before its family is read, and the cast to sockaddr_in follows only for AF_INET.
        i.hasAddress = entry->ifa_addr != nullptr;
        i.ipv4 = i.hasAddress && entry->ifa_addr->sa_family == AF_INET;
        if (i.ipv4) i.address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        i.hasNetmask = entry->ifa_netmask != nullptr && entry->ifa_netmask->sa_family == AF_INET;
        if (i.hasNetmask)
            i.netmask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
        list.push_back(i);
    }
    // The entries in the list are plain copies, so the system's chain can go before they are used.
    freeifaddrs(all);
    return list;
}

// The result starts with the fixed target and ends with the limited broadcast, with the subnet
// broadcasts between them. Without any usable interface those two remain, so a search still sends
// something.
juce::StringArray ConnectPage::discoveryTargets(const std::vector<NetInterface>& interfaces)
{
    juce::StringArray targets{fixedTarget};
    int broadcasts = 0;
    for (const NetInterface& i : interfaces)
    {
        // Only accepted interfaces count towards the limit, so loopback and IPv6 entries do not
        // push out a usable one that comes later.
        if (broadcasts == maxInterfaces) break;
        if (!i.hasAddress || !i.ipv4) continue;
        if (addressText(i.address).startsWith("127.0.0.1") || !i.hasNetmask) continue;
        targets.add(addressText(i.address | ~i.netmask));
        ++broadcasts;
    }
    targets.add(limitedBroadcast);
    return targets;
}

// Unlike discoveryTargets this does not ask for a netmask, so an address without one is shown
// although no subnet broadcast is sent for it.
juce::StringArray ConnectPage::shownAddresses(const std::vector<NetInterface>& interfaces)
{
    juce::StringArray shown;
    for (const NetInterface& i : interfaces)
    {
        if (shown.size() == maxInterfaces) break;
        if (!i.hasAddress || !i.ipv4) continue;
        const juce::String text = addressText(i.address);
        if (!text.startsWith("127.0.0.1")) shown.add(text);
    }
    return shown;
}

// Keeps what stands before the second hyphen: in "3.10-245-release" the hyphens are at 4 and 8,
// which leaves "3.10-245". A text with fewer than two hyphens gives an empty result.
juce::String ConnectPage::shownFirmware(const juce::String& firmware)
{
    const int first = firmware.indexOfChar('-');
    if (first < 0) return {};
    const int second = firmware.indexOfChar(first + 1, '-');
    if (second < 0) return {};
    return firmware.substring(0, second);
}

// The order decides: a text that contains "-dirty" is crimson even when it ends with "release".
// Whatever matches neither test, an empty text included, gets the colour for unreleased firmware.
juce::Colour ConnectPage::firmwareColour(const juce::String& firmware)
{
    if (firmware.contains("-dirty")) return juce::Colour(colours::crimson);
    if (firmware.endsWith("release")) return juce::Colour(col_greyscale[6]);
    return juce::Colour(colours::firmwareUnreleased);
}

// Applied before the row is stored, so the table, the question and the ConsoleChoice given to the
// logic carry the shown name and not the one from the reply.
juce::String ConnectPage::displayModel(const juce::String& model)
{
    return model == "kzt-full" ? juce::String("VEXO") : model;
}

// The steps build on each other: the widgets come first, then the logic whose callbacks touch
// them, then the discovery hook, and last the first search, which lays out the page and uses all
// of these.
ConnectPage::ConnectPage()
    : statusListener(this, CE->local->setup->network->status, statusId),
      syncListener(this, CE->local->setup->network->sync, syncId),
      connectListener(this, CE->local->setup->network->connect, connectId),
      moduleListener(this, AE->syscfg->opt_mod, moduleId)
{
    setName("ConnectPage");
    // A member because it has to outlast the address box, which is built on it and is destroyed
    // and made again as the page is hidden and shown.
    fixedIP = std::make_unique<ncl::CparStr>(nullptr, "fixedIP", nullptr, 0, 16);

    for (const Heading& h : headingRows)
        headings.push_back(connectLabel(*this, h.w, 36, 20.0f, juce::Colour(col_greyscale[6]), h.text,
                                        juce::Justification::centred));
    autoConnectLabel = connectLabel(*this, 140, 32, 16.0f, juce::Colour(col_greyscale[6]), "AUTO CONNECT",
                                    juce::Justification::centredLeft);
    autoSyncLabel = connectLabel(*this, 140, 32, 16.0f, juce::Colour(col_greyscale[6]), "AUTO SYNC",
                                 juce::Justification::centredLeft);
    addressesLabel = connectLabel(*this, 130, 20, 16.0f, juce::Colour(col_greyscale[6]),
                                  "IP ADDRESS(ES):", juce::Justification::centred);
    // These start hidden; showInterfaceAddresses reveals the ones it has an address for.
    for (int j = 0; j < maxInterfaces; ++j)
        interfaceLabels[j] = connectLabel(*this, 130, 20, 16.0f, juce::Colour(col_greyscale[6]), "0.0.0.0",
                                          juce::Justification::centredLeft, false);

    // Besides the common look, this registers the page as listener; buttonClicked tells the
    // buttons apart by their pointers.
    auto makeButton = [this](int w, int h, const char* caption)
    {
        auto button =
            std::make_unique<gui_modules::TxtButton>(w, h, caption, gui_modules::TxtButton::Fill::outlined);
        button->onColor = col_fixcol[16];
        button->offColor = colours::lightGrey;
        button->addListener(this);
        addAndMakeVisible(*button);
        return button;
    };
    rescanButton = makeButton(80, 28, "RESCAN");
    scanButton = makeButton(80, 28, "SCAN");
    connectButton = makeButton(148, 36, "CONNECT");
    // Stays disabled until setActiveDevice has a row to connect to.
    connectButton->setEnabled(false);
    syncButton = makeButton(148, 36, "SYNCHRONIZE");
    syncButton->setEnabled(false);

    // The switch works on the preference parameter itself, which considerAutoConnect reads when a
    // console appears, so the page needs no click handler for it.
    autoConnectSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, CE->guiprefs->autoconnect, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*autoConnectSwitch);
    autoSyncSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, CE->guiprefs->autosync, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*autoSyncSwitch);

    struct Column
    {
        int id;
        const char* caption;
        int width, minimum, maximum;
    };
    // A column's id less one is the index of its attribute in the row element: 2 for Model reads
    // attribute 1. The ids must therefore follow the attribute order in addIpDevice. Dragging a
    // column changes its position but not its id.
    for (const Column& c :
         {Column{1, "No", 20, 15, 30}, Column{2, "Model", 50, 30, 100}, Column{3, "Name", 110, 70, 160},
          Column{4, "IP", 110, 50, 120}, Column{5, "FW", 80, 60, 180}})
        table.getHeader().addColumn(
            juce::translate(c.caption), c.id, c.width, c.minimum, c.maximum,
            juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu);
    table.getHeader().setColour(juce::TableHeaderComponent::textColourId, juce::Colour(col_greyscale[0]));
    table.setColour(juce::ListBox::backgroundColourId, juce::Colour(col_greyscale[2]));
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(col_greyscale[4]));
    table.setColour(juce::ListBox::textColourId, juce::Colour(colours::nearWhite));
    table.setOutlineThickness(1);
    table.setHeaderHeight(24);
    table.setMultipleSelectionEnabled(false);
    addAndMakeVisible(table);

    syncDirSwitch = std::make_unique<gui_modules::MultiSwitch>(
        144, 64, gui_modules::MultiSwitch::Layout::stacked2, CE->guiprefs->syncdir, syncDirTexts, false);
    syncDirSwitch->setColors(col_fixcol[13], col_fixcol[15], 1, 1, 1);
    addAndMakeVisible(*syncDirSwitch);
    modelButton = std::make_unique<gui_modules::MultiButton>(160, 40, juce::Image(), "ACTIVE VEXO MODEL",
                                                             gui_modules::MultiButton::Strip::shown,
                                                             gui_modules::MultiButton::ValueSize::small);
    modelButton->backColor = col_greyscale[1];
    modelButton->setParam(CE->guiprefs->vexoModel, nullptr);
    modelButton->addListener(this);
    addAndMakeVisible(*modelButton);

    // The captions and values of the console details start hidden, because their texts are
    // placeholders until setActiveDevice fills them in.
    nameCaption = connectLabel(*this, 160, 20, 14.0f, juce::Colour(col_greyscale[5]), "CONSOLE NAME",
                               juce::Justification::centredLeft, false);
    addressCaption = connectLabel(*this, 160, 20, 14.0f, juce::Colour(col_greyscale[5]), "IP ADDRESS",
                                  juce::Justification::centredLeft, false);
    firmwareCaption = connectLabel(*this, 160, 20, 14.0f, juce::Colour(col_greyscale[5]), "FIRMWARE",
                                   juce::Justification::centredLeft, false);
    nameValue = connectLabel(*this, 200, 20, 18.0f, juce::Colour(col_greyscale[6]), "CONSOLENAME",
                             juce::Justification::centredLeft, false);
    addressValue = connectLabel(*this, 200, 20, 18.0f, juce::Colour(col_greyscale[6]), "IP ADDR",
                                juce::Justification::centredLeft, false);
    firmwareValue = connectLabel(*this, 212, 20, 18.0f, juce::Colour(col_greyscale[6]), "FIRMWARE",
                                 juce::Justification::centredLeft, false);

    // Its visibility is more than display: resized() tests it to decide how tall the table may be.
    reconnectState =
        connectLabel(*this, reconnectLine.getWidth(), reconnectLine.getHeight(), 14.0f,
                     juce::Colour(col_greyscale[6]), "", juce::Justification::centredLeft, false);
    reconnectState->setColour(juce::Label::backgroundColourId, juce::Colour(col_greyscale[2]));
    reconnectState->setBorderSize({2, 12, 2, 12});

    logic = std::make_unique<ConnectLogic>();
    logic->hasRows = [this] { return rowCount > 0; };
    // CONNECT is also the way to disconnect, so online it is enabled in any case, while offline it
    // needs an active row.
    logic->onPhaseChanged = [this](ConnectLogic::Phase phase)
    {
        const bool online = phase == ConnectLogic::Phase::online;
        framework_buttons::setLit(*connectButton, online);
        // An attempt in progress runs to its end.
        connectButton->setEnabled(phase != ConnectLogic::Phase::connecting && (online || activeRow >= 0));
        syncButton->setEnabled(online);
        // While online the model follows the console.
        modelButton->setEnabled(phase == ConnectLogic::Phase::offline);
        showReconnectState();
    };
    // connect_device takes no argument, so connectRow passes the kind of connection through
    // automaticConnect. The flag holds only during that call, which is why it has to be read here
    // at once.
    connectAction = [this]
    {
        logic->setActiveConsole({activeModel, activeName, activeAddress, activeFirmware});
        if (automaticConnect)
            logic->reconnect_device();
        else
            logic->connect_device();
    };
    offlineAction = [this] { logic->gooffline(); };
    logic->onReconnectAsked = [this] { reconnectListed(); };
    logic->onSeriesChanged = [this] { showReconnectState(); };

    ruv::setDiscoveryHook(&onDiscoveryReply);
    // Gives the button its CONNECT or DISCONNECT caption from the parameter's present value,
    // without waiting for a change.
    listener_callback(connectId, nullptr);

    // The page starts with an empty list and offline, then asks the network at once.
    rescan_devices();
}

ConnectPage::~ConnectPage()
{
    stopTimer();
    // A question still open must not answer into a page that is gone.
    ++promptSerial;
    // Taken out before the logic and the widgets go, so that a late reply is no longer passed on
    // by this hook.
    ruv::setDiscoveryHook(nullptr);
    // These callbacks use the buttons, the reconnection line and the row count. They are emptied
    // before the logic is destroyed, so that its end cannot reach the page through them.
    logic->onPhaseChanged = nullptr;
    logic->onSeriesChanged = nullptr;
    logic->hasRows = nullptr;
    logic.reset();
}

// Reads by attribute position, not by name. A row past the end or an attribute out of range gives
// an empty text, so the table may ask for a row that has just gone.
juce::String ConnectPage::rowText(int row, int attribute) const
{
    const juce::XmlElement* element = devicelist.getChildElement(row);
    if (element == nullptr || attribute < 0 || attribute >= element->getNumAttributes()) return {};
    return element->getAttributeValue(attribute);
}

// The element name is the address with "IP" in front, since an XML name cannot begin with a digit.
// An address that is not listed gives -1, which connectRow ignores.
int ConnectPage::rowOf(const juce::String& ip) const
{
    for (int row = 0; row < devicelist.getNumChildElements(); ++row)
        if (devicelist.getChildElement(row)->hasTagName("IP" + ip)) return row;
    return -1;
}

// The address identifies a console. A repeated reply replaces its element in place, so the row
// index, and with it activeRow, stays valid; a new address is added at the end and may lead to an
// automatic connection.
void ConnectPage::addIpDevice(const char* ip, const char* name, const char* model, const char* firmware)
{
    // The address becomes an element name and the connection target: only a dotted IPv4 is taken.
    if (!isDottedIPv4(ip)) return;
    const juce::String address(ip);
    const juce::String shownName = replyField(name, maxNameLength);
    const juce::String shownModel = displayModel(replyField(model, maxModelLength));
    const juce::String shownFw = replyField(firmware, maxFirmwareLength);

    juce::XmlElement* old = devicelist.getChildByName("IP" + address);
    // A full list refuses new addresses only; consoles already in it are still updated.
    if (old == nullptr && rowCount >= maxRows) return;
    auto element = std::make_unique<juce::XmlElement>("IP" + address);
    // The attributes are read back by position, so their order is fixed: 0 number, 1 model, 2
    // name, 3 IP, 4 firmware. A replaced row keeps its number; the first row of an empty list gets
    // 1.
    element->setAttribute("No", old != nullptr ? old->getIntAttribute("No", rowCount + 1) : rowCount + 1);
    element->setAttribute("MODEL", shownModel);
    element->setAttribute("NAME", shownName);
    element->setAttribute("IP", address);
    element->setAttribute("FW", shownFw);
    // Worked out before the list changes, because replaceChildElement deletes the old element. In
    // both branches the list takes ownership of the new one.
    const bool appended = old == nullptr;
    if (appended)
        devicelist.addChildElement(element.release());
    else
        devicelist.replaceChildElement(old, element.release());

    rowCount = devicelist.getNumChildElements();
    // Only 0 is raised. A reply that comes in while the status is 2 must not lower it to 1.
    if (networkState().status->getPos() == 0) networkState().status->setInt(1);

    // Only a newly listed console is considered. Consoles answer each round of the search again,
    // and without this a question the user has cancelled could come back with the next reply.
    if (appended && !connectionActive() && networkState().status->getPos() <= 1 &&
        networkState().connect->getPos() == 0)
        considerAutoConnect(address, shownName, shownModel);
    refreshTable();
}

void ConnectPage::considerAutoConnect(const juce::String& ip, const juce::String& name,
                                      const juce::String& model)
{
    const juce::String rememberedIp = juce::String::fromUTF8(CE->guiprefs->ipaddr->getString(false));
    const juce::String rememberedName = juce::String::fromUTF8(CE->guiprefs->ipname->getString(false));
    // A preference that holds nothing must match nothing; otherwise a console that sends no name
    // would equal an empty remembered one.
    const bool ipMatches = rememberedIp.isNotEmpty() && ip == rememberedIp;
    const bool nameMatches = rememberedName.isNotEmpty() && name == rememberedName;
    if (!ipMatches && !nameMatches) return;

    // Any host can answer with a remembered name or address; only one that matches both is connected
    // without asking. An automatic reconnection closes a message about the loss still open, and no
    // other box; otherwise the question about the loss decides, and "Try reconnect" comes back here
    // for the consoles listed meanwhile.
    const bool automatic = CE->local->tryreconnect->getPos() != 0 ||
                           CE->guiprefs->autoconnect->getPos() != 0 || CE->local->autoconnsync->getPos() != 0;
    if (!automatic && logic != nullptr && logic->lossBoxOpen()) return;
    if (automatic && ipMatches && nameMatches)
    {
        // After losses of one cause the next attempt waits its turn, and comes back here then.
        if (logic != nullptr && !logic->reconnectDue([this] { reconnectListed(); })) return;
        connectRow(rowOf(ip), true);
        // The new serial makes a question that is still open stale, so its answer will be ignored.
        // Its callback then returns before it clears promptOpen, which is why that is done here;
        // otherwise no further question could open.
        ++promptSerial;
        promptOpen = false;
        if (logic != nullptr) logic->closeLossMessage();
        return;
    }
    askConnect(ip, name, model);
}

// Runs when the user asks to try again after a loss and when the wait between automatic attempts
// is over. Both need it because addIpDevice considers a console only when it is first listed.
void ConnectPage::reconnectListed()
{
    // Status 0: the list is about to be emptied, and each console found again is considered then.
    if (networkState().status->getPos() != 1) return;
    // The loop ends as soon as one console is being connected, so a second match cannot start
    // another attempt. Columns 3, 2 and 1 are the IP, the name and the model.
    for (int row = 0; row < rowCount && !connectionActive(); ++row)
        considerAutoConnect(rowText(row, 3), rowText(row, 2), rowText(row, 1));
}

// One question at a time; a request made while one is open is dropped. The answer comes later, so
// the callback holds a SafePointer in case the page has gone, the serial in case the question is
// stale, and the address instead of a row, which may have moved.
void ConnectPage::askConnect(const juce::String& ip, const juce::String& name, const juce::String& model)
{
    if (promptOpen) return;
    promptOpen = true;
    const int serial = ++promptSerial;
    juce::Component::SafePointer<ConnectPage> self(this);
    userUi().askBox(UserUi::Icon::question, "Connect to " + model,
                    "NAME: " + name + juce::translate(", IP: ") + ip, {"Connect", "Cancel"},
                    [self, serial, ip](int result)
                    {
                        if (self == nullptr || serial != self->promptSerial) return;
                        self->promptOpen = false;
                        if (result == 1)
                        {
                            // A connection may have been made while the question was open, and it
                            // has to end before the other console is connected. If the address is
                            // no longer listed, rowOf gives -1 and connectRow does nothing.
                            if (self->connectionActive()) self->goOfflineForChange();
                            self->connectRow(self->rowOf(ip));
                        }
                        else
                        {
                            CE->guiprefs->ipaddr->setString("");
                            CE->guiprefs->ipname->setString("");
                        }
                    });
}

// RESCAN, CONNECT and a confirmed change of console call this before they act, so the automatic
// series has ended by the time the connection changes.
void ConnectPage::userTakesOver()
{
    if (logic != nullptr) logic->endReconnectSeries();
}

void ConnectPage::showReconnectState()
{
    const ReconnectSeries& series = logic->reconnectSeries();
    // The table gives up height to this line, so a new layout is needed, but only when the line
    // appears or goes and not at each change of its text.
    if (reconnectState->isVisible() != series.active())
    {
        reconnectState->setVisible(series.active());
        resized();
    }
    if (!series.active()) return;
    const juce::String cause = series.cause().isNotEmpty()
                                   ? series.cause()
                                   : juce::translate("The connection to the console was lost.");
    juce::String attempts = juce::translate("Automatic reconnection: ") + juce::String(series.attempts()) +
                            " " + juce::translate(series.attempts() == 1 ? "attempt" : "attempts");
    // The wait is shown only while the latest loss has had no attempt yet, that is, when losses
    // outnumber attempts. With 3 losses, 2 attempts and a wait of 8000 ms the line ends in "2
    // attempts, next after 8 s". Parts of a second are cut off: 2500 ms reads 2 s.
    if (logic->phase() == ConnectLogic::Phase::online)
        attempts += juce::translate(", connected");
    else if (series.waitMs() > 0 && series.lossCount() > series.attempts())
        attempts += juce::translate(", next after ") + juce::String(series.waitMs() / 1000) + " s";
    reconnectState->setText(cause + "\n" + attempts, juce::dontSendNotification);
}

// The flag is set just around connect_device, so a later click on CONNECT counts as the user's own
// connection. A negative row, as rowOf gives for an unknown address, is ignored.
void ConnectPage::connectRow(int row, bool automatic)
{
    if (row < 0) return;
    setActiveDevice(row);
    automaticConnect = automatic;
    connect_device();
    automaticConnect = false;
}

// The engine is not online yet while an attempt runs, so the logic's phase is asked too; a
// connection in progress counts as active.
bool ConnectPage::connectionActive() const
{
    return CcontrolEngine::isOnline() || (logic != nullptr && logic->phase() != ConnectLogic::Phase::offline);
}

void ConnectPage::connect_device()
{
    if (connectAction) connectAction();
}

void ConnectPage::gooffline()
{
    if (offlineAction) offlineAction();
}

// Starting the timer again also resets it, so after a manual rescan the next round comes a full
// rescanMs later.
void ConnectPage::findDevices()
{
    for (const juce::String& target :
         discoveryTargets(interfaceSource ? interfaceSource() : std::vector<NetInterface>{}))
        broadcaster(target.toRawUTF8());
    startTimer(rescanMs);
}

// The search stops by itself only when online with the page out of sight; visibilityChanged starts
// it again. Offline it goes on behind other pages, so a remembered console can still be found and
// connected.
void ConnectPage::timerCallback()
{
    if (CcontrolEngine::isOnline() && !isShowing())
    {
        stopTimer();
        return;
    }
    findDevices();
}

void ConnectPage::visibilityChanged()
{
    if (isVisible()) resumeRescan();
    followVisibility();
}

// A running timer is left alone, because starting it again would put off the round that is already
// due. After a pause the first broadcast follows rescanMs later, not at once.
void ConnectPage::resumeRescan()
{
    if (!isTimerRunning()) startTimer(rescanMs);
}

// Looks only at the visible flags up to the top component. isShowing() would also require a window
// on the desktop that is not minimised.
bool ConnectPage::visibleWithParents() const
{
    for (const juce::Component* c = this; c != nullptr; c = c->getParentComponent())
        if (!c->isVisible()) return false;
    return true;
}

// The address box exists only while the page and its parents are visible. Repeated calls do no
// harm, since both branches leave a box that is already present or already gone as it is.
void ConnectPage::followVisibility()
{
    if (visibleWithParents())
        addressField();
    else
        releaseAddressField();
}

// Creates the box on first use and returns the same one until releaseAddressField destroys it, so
// a reference must not be kept past that.
gui_modules::Textbox& ConnectPage::addressField()
{
    if (addressBox != nullptr) return *addressBox;
    addressBox = std::make_unique<gui_modules::Textbox>(240, 28, fixedIP.get());
    addressBox->setTooltip("\"xxx.xxx.xxx.xxx\"");
    addressBox->setFont(fonts::plain(20.0f));
    addressBox->setInputRestrictions(15, "0123456789.");
    addressBox->setSelectAllWhenFocused(true);
    // The text typed earlier returns before the page listens to the box, so restoring it is not
    // taken for typing.
    if (keptAddress) addressBox->setText(*keptAddress, false);
    addressBox->addListener(this);
    addAndMakeVisible(*addressBox);
    placeAddressField();
    return *addressBox;
}

// Separate from the other positions because the box may be created after resized() has run. It
// must exist when this is called.
void ConnectPage::placeAddressField()
{
    layout::apply({{"address", *addressBox, {20, 346}}});
}

// The text is saved before the box is destroyed, for addressField to restore and for manualAddress
// to read meanwhile.
void ConnectPage::releaseAddressField()
{
    if (addressBox == nullptr) return;
    keptAddress = addressBox->getText();
    addressBox.reset();
}

juce::String ConnectPage::manualAddress() const
{
    return addressBox != nullptr ? addressBox->getText() : keptAddress.value_or(juce::String());
}

// Copies the row's texts into members, which is what connecting uses; a later reply that replaces
// the row does not change them. An index out of range, -1 included, changes nothing.
void ConnectPage::setActiveDevice(int row)
{
    if (row < 0 || row >= rowCount) return;
    activeRow = row;
    table.selectRow(row, false, true);
    activeModel = rowText(row, 1);
    activeName = rowText(row, 2);
    activeAddress = rowText(row, 3);
    activeFirmware = rowText(row, 4);
    ruv::findDevice(activeAddress.toRawUTF8());
    connectButton->setEnabled(true);

    // The colour comes from the full text and the label shows the shortened one:
    // "3.10-245-release" appears as "3.10-245" in the release colour.
    firmwareValue->setColour(juce::Label::textColourId, firmwareColour(activeFirmware));
    firmwareValue->setText(shownFirmware(activeFirmware), juce::dontSendNotification);
    nameValue->setText(activeName, juce::dontSendNotification);
    addressValue->setText(activeAddress, juce::dontSendNotification);
    setDetailsVisible(true);
    repaint();
}

// Takes the active row out of the list as well, so the rows after it move up by one. The copied
// texts stay as they were; activeRow at -1 is what says that no console is chosen.
void ConnectPage::clear_actdevice()
{
    if (activeRow >= 0)
    {
        devicelist.removeChildElement(devicelist.getChildElement(activeRow), true);
        rowCount = devicelist.getNumChildElements();
        refreshTable();
    }
    activeRow = -1;
    setDetailsVisible(false);
    repaint();
}

void ConnectPage::setDetailsVisible(bool visible)
{
    for (auto* label : {nameCaption.get(), addressCaption.get(), firmwareCaption.get(), nameValue.get(),
                        addressValue.get(), firmwareValue.get()})
        label->setVisible(visible);
}

void ConnectPage::deleteAllRows()
{
    devicelist.deleteAllChildElements();
    rowCount = 0;
    refreshTable();
}

void ConnectPage::goOfflineForChange()
{
    gooffline();
    framework_buttons::setLit(*connectButton, false);
    refreshTable();
}

// The list has to be empty before the search starts: then each console that answers counts as new
// and is considered for an automatic connection again. It also ends a connection that is active.
void ConnectPage::rescan_devices()
{
    networkState().status->setInt(0);
    resized();
    if (connectionActive()) goOfflineForChange();
    clear_actdevice();
    deleteAllRows();
    connectButton->setEnabled(false);
    // Set a second time because the rows were still listed when going offline, and the offline
    // status depends on whether there are rows.
    networkState().status->setInt(0);
    findDevices();
}

void ConnectPage::refreshTable()
{
    table.updateContent();
    table.repaint();
}

void ConnectPage::buttonClicked(juce::Button* button)
{
    if (button == rescanButton.get())
    {
        userTakesOver();
        rescan_devices();
    }
    else if (button == scanButton.get())
    {
        // Sends to the one address typed in, and a reply arrives through the same hook as any
        // other. The list and a running series of reconnections are left as they are; an
        // incomplete address sends nothing.
        const juce::String text = manualAddress();
        if (isDottedIPv4(text.toRawUTF8())) broadcaster(text.toRawUTF8());
    }
    else if (button == connectButton.get())
    {
        userTakesOver();
        if (connectionActive())
        {
            gooffline();
            framework_buttons::setLit(*connectButton, false);
            refreshTable();
        }
        else
        {
            // Reads the row again, because a reply since the selection may have replaced its
            // texts. With no active row this does nothing.
            setActiveDevice(activeRow);
            connect_device();
        }
    }
    else if (button == syncButton.get())
        logic->synchronize();
    else if (button == modelButton.get())
        openModelList();
}

// The call-out box takes ownership of the list. The list works on the same preference parameter as
// the button, so no result has to be handed back. Without a parent component the box stands on the
// desktop, hence the screen bounds.
void ConnectPage::openModelList()
{
    auto list = std::make_unique<gui_modules::VexoListBox>(196, 40, 0, CE->guiprefs->vexoModel, 0);
    juce::CallOutBox::launchAsynchronously(std::move(list), modelButton->getScreenBounds(), nullptr);
}

void ConnectPage::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case statusId:
        statusChanged();
        break;
    case syncId:
        framework_buttons::setLit(*syncButton, networkState().sync->getPos() > 0);
        break;
    case connectId:
        connectButton->setText(networkState().connect->getPos() != 0 ? "DISCONNECT" : "CONNECT", 4);
        break;
    case moduleId:
        moduleIcon = AE->syscfg->opt_mod->getPos();
        // The area takes in both places, x 740 and x 780, where paint() puts a module picture, so
        // a change from one to the other also redraws the old spot.
        repaint(740, 334, 84, 36);
        break;
    default:
        break;
    }
}

// Setting the status to 0 anywhere therefore restarts the search and empties the list. For other
// values the buttons follow from the number: SYNCHRONIZE needs exactly 2, RESCAN at most 1.
void ConnectPage::statusChanged()
{
    const int s = networkState().status->getPos();
    if (s == 0)
    {
        networkState().version->setString("-");
        networkState().console->setString("-");
        rescan_devices();
        connectButton->setEnabled(false);
    }
    else
    {
        refreshTable();
        connectButton->setEnabled(activeRow >= 0 && logic->phase() != ConnectLogic::Phase::connecting);
    }
    syncButton->setEnabled(s == 2);
    rescanButton->setEnabled(s <= 1);
    framework_buttons::setLit(*connectButton, s == 2);
    // Has the sync listener bring the light of the SYNCHRONIZE button up to date after the status
    // change.
    networkState().sync->notify();
    repaint();
}

// Also runs without a change of size: rescan_devices calls it to read the computer's addresses
// again, and showReconnectState to make or take back room for its line.
void ConnectPage::resized()
{
    for (size_t k = 0; k < headings.size(); ++k)
        layout::apply({{headingRows[k].text, *headings[k], {headingRows[k].x, headingRows[k].y}}});
    for (int j = 0; j < maxInterfaces; ++j)
        layout::apply({{"interface address", *interfaceLabels[j], {970, 280 + 18 * j}}});
    // While a series of reconnections runs, its line takes the foot of the list's panel, where the
    // page is never under the strips.
    juce::Rectangle<int> consoles{4, 52, 372, 224};
    // The table's top stays at 52 and its bottom moves from 276 to 228, four pixels above the line
    // at 232, so its height falls from 224 to 176.
    if (reconnectState->isVisible()) consoles.setBottom(reconnectLine.getY() - 4);
    layout::apply({
        {"consoles", table, consoles},
        {"rescan", *rescanButton, {280, 10}},
        {"scan", *scanButton, {280, 346}},
        {"connect", *connectButton, {420, 64}},
        {"synchronize", *syncButton, {420, 112}},
        {"auto connect caption", *autoConnectLabel, {620, 64}},
        {"auto sync caption", *autoSyncLabel, {620, 112}},
        {"auto connect", *autoConnectSwitch, {780, 62}},
        {"auto sync", *autoSyncSwitch, {780, 110}},
        {"name caption", *nameCaption, {620, 228}},
        {"name", *nameValue, {620, 248}},
        {"address caption", *addressCaption, {620, 278}},
        {"console address", *addressValue, {620, 298}},
        {"firmware caption", *firmwareCaption, {620, 328}},
        {"firmware", *firmwareValue, {620, 348}},
        {"reconnection", *reconnectState, reconnectLine},
        {"sync direction", *syncDirSwitch, {900, 56}},
        {"model", *modelButton, {892, 180}},
        {"addresses caption", *addressesLabel, {840, 280}},
    });
    if (addressBox != nullptr) placeAddressField();
    showInterfaceAddresses();
}

void ConnectPage::showInterfaceAddresses()
{
    const juce::StringArray shown =
        shownAddresses(interfaceSource ? interfaceSource() : std::vector<NetInterface>{});
    for (int j = 0; j < shown.size(); ++j)
    {
        interfaceLabels[j]->setText(shown[j], juce::dontSendNotification);
        interfaceLabels[j]->setVisible(true);
    }
}

void ConnectPage::paint(juce::Graphics& g)
{
    // The heading bars come first, then the panels below them. These coordinates are independent
    // of headingRows and resized(), so moving a section means changing them in each place.
    fillRects(g, juce::Colour(col_greyscale[1]),
              {{0, 6, 380, 36},
               {0, 288, 380, 36},
               {388, 6, 444, 36},
               {388, 174, 444, 36},
               {840, 6, 260, 36},
               {840, 134, 260, 36},
               {840, 230, 260, 36}});
    fillRects(g, juce::Colour(col_greyscale[2]),
              {{0, 48, 380, 232},
               {0, 330, 380, 62},
               {388, 48, 444, 120},
               {388, 216, 444, 176},
               {840, 48, 260, 80},
               {840, 176, 260, 48},
               {840, 272, 260, 120}});
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(604, 64, 2, 84);

    g.setColour(juce::Colour(colours::midGrey));
    g.setFont(fonts::plain(18.0f));
    g.drawText(juce::String("Version ") + editorVersion, 840, 370, 252, 20,
               juce::Justification::centredRight);

    if (networkState().status->getPos() == 0)
    {
        networkState().version->setString("-");
        networkState().console->setString("-");
    }

    if (activeRow >= 0)
    {
        g.setColour(juce::Colour(col_greyscale[4]));
        g.drawRoundedRectangle(400.0f, 228.0f, 208.0f, 148.0f, 4.0f, 1.0f);
        // A model that matches none of the names gets the frame without a picture. The black
        // variant needs a connection, as it is told by the model text in the engine's settings and
        // not by the discovery reply.
        const char* picture = nullptr;
        if (activeModel == "vexo-fullsize")
            picture =
                CcontrolEngine::isOnline() && juce::String(AE->syscfg->cnsmdl->getString(false)) == "vexo-bk"
                    ? "vexoblack_png"
                    : "vexomixer_png";
        else if (activeModel == "vexo-rack")
            picture = "vexorack_png";
        else if (activeModel == "vexo-compact")
            picture = "vexocompact_png";
        // Takes the 400 by 280 section that starts 40 pixels from the left and draws it at half
        // size, 200 by 140, which keeps its proportions.
        if (picture != nullptr)
            g.drawImage(gui_modules::Pictures::get(picture), 404, 232, 200, 140, 40, 0, 400, 280);
    }

    // Values other than 1 and 2 draw no module picture.
    if (moduleIcon == 1)
        g.drawImageAt(gui_modules::Pictures::get("dante36X15Y18_png"), 780, 334);
    else if (moduleIcon == 2)
        g.drawImageAt(gui_modules::Pictures::get("wsg36X42Y18_png"), 740, 334);
}

int ConnectPage::getNumRows()
{
    return rowCount;
}

// Marks the active console and ignores the table's own selection, so the highlight stays with the
// console that CONNECT refers to.
void ConnectPage::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool)
{
    if (row != activeRow) return;
    g.fillAll(juce::Colour(col_greyscale[3]));
    g.setColour(juce::Colour(col_fixcol[17]));
    g.drawHorizontalLine(1, 0.0f, static_cast<float>(width));
    g.drawHorizontalLine(height - 1, 0.0f, static_cast<float>(width));
}

// Column ids begin at 1 and attributes at 0, hence the subtraction here and in
// getColumnAutoSizeWidth.
void ConnectPage::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    g.setColour(selected ? juce::Colour(col_fixcol[17]) : juce::Colour(col_greyscale[6]));
    g.setFont(rowFont);
    g.drawText(rowText(row, column - 1), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawVerticalLine(width, 0.0f, static_cast<float>(height));
    g.drawHorizontalLine(height, 0.0f, static_cast<float>(width));
}

void ConnectPage::sortOrderChanged(int column, bool)
{
    if (column != 0) refreshTable();
}

// paintCell draws the cells, so the table needs no component for them.
juce::Component* ConnectPage::refreshComponentForCell(int, int, bool, juce::Component*)
{
    return nullptr;
}

// The widest text plus 8 pixels, with 32 as the least text width: a widest text of 90 gives 98,
// short ones give 40, the same as an empty list.
int ConnectPage::getColumnAutoSizeWidth(int column)
{
    if (rowCount == 0) return 40;
    int widest = 32;
    for (int row = 0; row < rowCount; ++row)
        widest = juce::jmax(widest, framework_text::widthInt(rowFont, rowText(row, column - 1)));
    return widest + 8;
}

// A click on the active row only restores its highlight, and offline a click just makes the row
// active without connecting. With a connection active the user is asked first.
void ConnectPage::cellClicked(int row, int, const juce::MouseEvent&)
{
    if (row == activeRow)
        table.selectRow(activeRow, false, true);
    else if (!connectionActive())
        setActiveDevice(row);
    else
    {
        juce::Component::SafePointer<ConnectPage> self(this);
        // The address is kept instead of the row, because the list can change while the question
        // is open; the answer looks the row up again.
        const juce::String ip = rowText(row, 3);
        userUi().askBox(UserUi::Icon::question, juce::translate("Select new device"),
                        juce::translate("Disconnect active device?"),
                        {juce::translate("Disconnect"), juce::translate("Cancel")},
                        [self, ip](int result)
                        {
                            if (self == nullptr) return;
                            const int chosen = self->rowOf(ip);
                            // Disconnecting only makes the new console active; connecting to it is
                            // left to the user. If the answer is no, or the console has left the
                            // list, the highlight returns to the active row.
                            if (result == 1 && chosen >= 0)
                            {
                                self->userTakesOver();
                                self->goOfflineForChange();
                                self->setActiveDevice(chosen);
                            }
                            else if (self->activeRow >= 0)
                                self->table.selectRow(self->activeRow, false, true);
                            networkState().status->notify();
                        });
        // Until the answer the highlighted row stays the connected one.
        if (activeRow >= 0) table.selectRow(activeRow, false, true);
        // The status is not notified here, since the callback does that once the user has
        // answered.
        return;
    }
    networkState().status->notify();
}

void ConnectPage::cellDoubleClicked(int row, int, const juce::MouseEvent& e)
{
    // A press that turned into a drag must not connect.
    if (!e.mouseWasClicked()) return;
    if (connectionActive()) goOfflineForChange();
    // Without the second argument this counts as the user's own connection, not as part of an
    // automatic series.
    connectRow(row);
    networkState().status->notify();
}

void ConnectPage::textEditorTextChanged(juce::TextEditor&) {}

// Return passes the address to ruv::findDevice, while SCAN sends through broadcaster. With an
// incomplete address such as "10.0.0" nothing is asked, but the text is selected in either case,
// ready to be typed over.
void ConnectPage::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    const juce::String text = editor.getText();
    if (&editor == addressBox.get() && isDottedIPv4(text.toRawUTF8())) ruv::findDevice(text.toRawUTF8());
    editor.selectAll();
}

void ConnectPage::textEditorEscapeKeyPressed(juce::TextEditor&) {}

void ConnectPage::textEditorFocusLost(juce::TextEditor& editor)
{
    // Drops the selection that focus and Return make, and shows the address from its start.
    editor.setCaretPosition(0);
}
