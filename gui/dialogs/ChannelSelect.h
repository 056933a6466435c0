#pragma once

#include "core/ncl_listener.h"
#include "gui/dialogs/DcaSelBox.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class AlertWin;
namespace ae
{
class Cchannel;
class Cgroup;
class CparTag;
} // namespace ae
namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class ActionButton;
class IconButton;
class TxtButton;
} // namespace gui_modules

// Main-fader numbering: 0 off, 1..4 mains, 5..12 matrices, 13..28 DCAs (strip indexes 76..91
// beyond the strips), 29..68 input channels, 69..76 aux, 77..92 buses.
int mainfdr2chnidx(int number);
int chnidx2mainfdr(int stripIndex);

// Tag list of monitor output 0 (phones) or 1 (speakers); null while the model has no monitor
// configuration.
ae::CparTag* monitorTags(int monitor);

class ChannelSelBox;
class GAspecialElement;

// The pop-up grid of all 76 strips. With a group it edits the group's members and stays open;
// without one it picks a strip into a parameter in the numbering of its mode, then closes.
class ChannelSelect : public juce::Component,
                      public ncl::ClistenCallbackHandler,
                      public juce::Button::Listener
{
public:
    // 0 the selected strip (or the bound parameter), 1 the tool box's copy source, 2 the main fader,
    // 3 a monitor's direct input.
    using OpMode = int32_t;

    static constexpr int width = 840;

    ChannelSelect(ae::Cgroup* group, OpMode mode);
    ~ChannelSelect() override;

    void setParam(ncl::Cpar* par);
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The parameter a pick writes (OpMode 1 writes the tool box's copy source instead).
    ncl::Cpar* boundParam() const;
    // The strip index whose tile is outlined as the current value; below 0 none, 76..91 a DCA.
    int currentIndex() const;
    // Ends the call-out box around the grid.
    void close();

    std::unique_ptr<ncl::Clistener> paramListener;
    std::unique_ptr<ncl::Clistener> tickListener;
    std::unique_ptr<GAspecialElement> phonesElement;
    std::unique_ptr<GAspecialElement> speakersElement;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    ae::Cgroup* group;
    std::unique_ptr<gui_modules::ActionButton> unassignButton;
    std::unique_ptr<gui_modules::TxtButton> offButton;
    std::unique_ptr<AlertWin> confirmBox;
    int32_t tickCount = 0;
    OpMode opMode;
    std::array<std::unique_ptr<ChannelSelBox>, 76> tiles;
    std::array<std::unique_ptr<DcaSelBox>, 16> dcaTiles;

private:
    void unassignAll();

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};

// The tile of one strip: colour bar, name, icon, long name and, standing alone, two level meters.
class ChannelSelBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int tileWidth = 96;
    static constexpr int tileHeight = 56;

    ChannelSelBox(int stripIndex, ae::Cgroup* group, ChannelSelect::OpMode mode, SelectBoxOwner* owner);
    ~ChannelSelBox() override;

    void setChannel(int stripIndex);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

    // The strip's main input has a source id parameter, and it reads 0 (no source).
    bool sourceMissing() const;

    SelectBoxOwner* owner;
    ae::Cgroup* group;
    ae::Cchannel* strip = nullptr;
    uint32_t colour;
    int icon = 0;
    bool hasAltSwitch = false;
    bool altOn = false;
    ChannelSelect::OpMode opMode;
    bool selected = false;
    int stripIndex = 0;
    std::array<std::unique_ptr<ncl::Clistener>, 5> listeners;
    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> longNameLabel;
    std::unique_ptr<gui_modules::Meter> meterLeft;
    std::unique_ptr<gui_modules::Meter> meterRight;

private:
    void readAltState();
};

// The membership tile of a monitor output in a group grid.
class GAspecialElement : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    GAspecialElement(const char* name, const char* subText, unsigned colour, ae::CparTag* tags);
    ~GAspecialElement() override;

    void setGroup(ae::Cgroup* g);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    ae::CparTag* tags;
    std::unique_ptr<ncl::Clistener> tagListener;
    const char* name;
    const char* subText;
    uint32_t colour;
    ae::Cgroup* group = nullptr;
    bool member = false;

private:
    void readMember();
};
