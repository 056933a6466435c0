#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/Textbox.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The CONNECT tab of the set-up window: finds consoles by discovery every 2000 ms, lists each one
// that answers as a row, lets the user pick one and shows it beside this computer's addresses.
class ConnectLogic;

class ConnectPage : public juce::Component,
                    public juce::TextEditor::Listener,
                    public juce::TableListBoxModel,
                    public juce::Button::Listener,
                    public ncl::ClistenCallbackHandler,
                    public juce::Timer
{
public:
    static constexpr int rescanMs = 2000;
    static constexpr int maxInterfaces = 5;
    // Replies come from the network: each field is cut to its length and the list stops growing at
    // maxRows until the next rescan.
    static constexpr int maxRows = 64;
    static constexpr int maxNameLength = 32;
    static constexpr int maxModelLength = 16;
    static constexpr int maxFirmwareLength = 32;
    static constexpr const char* fixedTarget = "192.168.1.1";
    static constexpr const char* limitedBroadcast = "255.255.255.255";

    // One entry of the host's interface list, IPv4 addresses in network order.
    struct NetInterface
    {
        bool ipv4 = false;
        bool hasAddress = false;
        uint32_t address = 0;
        bool hasNetmask = false;
        uint32_t netmask = 0;
    };
    using InterfaceSource = std::function<std::vector<NetInterface>()>;
    using Broadcaster = std::function<void(const char* ip)>;

    // Where the interface list comes from and where discovery datagrams go; the link by default.
    static InterfaceSource interfaceSource;
    static Broadcaster broadcaster;

    // The host's interfaces as the platform lists them.
    static std::vector<NetInterface> hostInterfaces();
    // The addresses one discovery pass asks, in order.
    static juce::StringArray discoveryTargets(const std::vector<NetInterface>& interfaces);
    // This computer's addresses as the page lists them.
    static juce::StringArray shownAddresses(const std::vector<NetInterface>& interfaces);
    // The firmware text as shown (up to its second "-") and its colour.
    static juce::String shownFirmware(const juce::String& firmware);
    static juce::Colour firmwareColour(const juce::String& firmware);
    static juce::String displayModel(const juce::String& model);

    ConnectPage();
    ~ConnectPage() override;

    // One console reply, on the message thread.
    void addIpDevice(const char* ip, const char* name, const char* model, const char* firmware);
    // One discovery pass; restarts the rescan timer.
    void findDevices();
    void rescan_devices();
    void setActiveDevice(int row);
    void clear_actdevice();

    // Connects to the active row, or goes offline; the connection logic does the work.
    void connect_device();
    void gooffline();
    // Online, or a connection attempt under way.
    bool connectionActive() const;

    std::unique_ptr<ConnectLogic> logic;
    // What connect_device and gooffline run; the connection logic unless replaced (tests).
    std::function<void()> connectAction;
    std::function<void()> offlineAction;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void timerCallback() override;
    void visibilityChanged() override;
    // Starts the rescan timer when it has stopped: it stops while the editor is online and the
    // page is not on screen, where a pass would change nothing that shows.
    void resumeRescan();
    // Builds the manual address field when the page and every parent are visible and lets go of it
    // otherwise: the framework has every text field poll the mouse through the desktop ten times a
    // second and blink its caret, for as long as the field exists.
    void followVisibility();
    // The manual address field, built now if it is not (as for a page never shown).
    gui_modules::Textbox& addressField();
    bool hasAddressField() const { return addressBox != nullptr; }

    int getNumRows() override;
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void sortOrderChanged(int column, bool forwards) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected,
                                             juce::Component* existing) override;
    int getColumnAutoSizeWidth(int column) override;
    void cellClicked(int row, int column, const juce::MouseEvent& e) override;
    void cellDoubleClicked(int row, int column, const juce::MouseEvent& e) override;

    void textEditorTextChanged(juce::TextEditor&) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    // The attribute (0 No, 1 MODEL, 2 NAME, 3 IP, 4 FW) of a row, empty outside the list.
    juce::String rowText(int row, int attribute) const;
    // The row of an address, or -1.
    int rowOf(const juce::String& ip) const;

    juce::XmlElement devicelist{"DEVICELIST"};
    int rowCount = 0;
    int activeRow = -1;
    juce::String activeModel;
    juce::String activeName;
    juce::String activeAddress;
    juce::String activeFirmware;
    int moduleIcon = 0;
    std::unique_ptr<ncl::CparStr> fixedIP;
    juce::Font rowFont = fonts::plain(16.0f);
    // Set while the "Connect to" question is open; two never stack.
    bool promptOpen = false;

    std::vector<std::unique_ptr<gui_modules::TextLabel>> headings;
    std::unique_ptr<gui_modules::TextLabel> autoConnectLabel;
    std::unique_ptr<gui_modules::TextLabel> autoSyncLabel;
    std::unique_ptr<gui_modules::TextLabel> addressesLabel;
    std::unique_ptr<gui_modules::TextLabel> interfaceLabels[maxInterfaces];
    std::unique_ptr<gui_modules::TxtButton> rescanButton;
    std::unique_ptr<gui_modules::TxtButton> scanButton;
    std::unique_ptr<gui_modules::TxtButton> connectButton;
    std::unique_ptr<gui_modules::TxtButton> syncButton;
    std::unique_ptr<gui_modules::OnOffSwitch> autoConnectSwitch;
    std::unique_ptr<gui_modules::OnOffSwitch> autoSyncSwitch;
    juce::TableListBox table{"device list table", this};
    std::unique_ptr<gui_modules::MultiSwitch> syncDirSwitch;
    std::unique_ptr<gui_modules::MultiButton> modelButton;
    std::unique_ptr<gui_modules::TextLabel> nameCaption;
    std::unique_ptr<gui_modules::TextLabel> addressCaption;
    std::unique_ptr<gui_modules::TextLabel> firmwareCaption;
    std::unique_ptr<gui_modules::TextLabel> nameValue;
    std::unique_ptr<gui_modules::TextLabel> addressValue;
    std::unique_ptr<gui_modules::TextLabel> firmwareValue;
    // Why the link was lost and how often it was connected again by itself; shown from the first
    // automatic reconnection until the user connects or scans by hand.
    std::unique_ptr<gui_modules::TextLabel> reconnectState;

private:
    void refreshTable();
    void goOfflineForChange();
    void deleteAllRows();
    void considerAutoConnect(const juce::String& ip, const juce::String& name, const juce::String& model);
    void askConnect(const juce::String& ip, const juce::String& name, const juce::String& model);
    // After "Try reconnect": the remembered console, when it is listed already.
    void reconnectListed();
    void connectRow(int row, bool automatic = false);
    // The user disconnects or scans: automatic reconnections start afresh.
    void userTakesOver();
    void showReconnectState();
    void setDetailsVisible(bool visible);
    void showInterfaceAddresses();
    void statusChanged();
    void openModelList();
    bool visibleWithParents() const;
    void releaseAddressField();
    void placeAddressField();
    juce::String manualAddress() const;

    ncl::Clistener statusListener;
    ncl::Clistener syncListener;
    ncl::Clistener connectListener;
    ncl::Clistener moduleListener;

    // Set while the page connects by itself (AUTO CONNECT, or a reconnection the user asked for).
    bool automaticConnect = false;
    // Each "Connect to" question has a number; an answer that is not the latest one is stale.
    int promptSerial = 0;

    std::unique_ptr<gui_modules::Textbox> addressBox;
    // What the address field held when it was let go of.
    std::optional<juce::String> keptAddress;
};
