#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cgroup;
}

// One member of a mute group's map: a strip, or the count of member sources.
class MuteGroupDot : public juce::Component
{
public:
    MuteGroupDot(int width, int height, int number, int slot);
    MuteGroupDot(int number, int slot);

    void set_color(unsigned colour);
    void paint(juce::Graphics& g) override;

    uint32_t colour;
    const int slot;
    gui_modules::TextLabel label;
};

// A monitor output of the map: "A" phones, "B" speakers.
class MuteGroupMonDot : public juce::Component
{
public:
    explicit MuteGroupMonDot(int monitor);

    void set_color(unsigned colour);
    void paint(juce::Graphics& g) override;

    uint32_t colour;
    const int monitor;
    gui_modules::TextLabel label;
};

// The members of one mute group: 76 strip dots, the two monitors and the count of member sources,
// tinted red while the group is muted. Membership carries no notification of its own, so the map
// polls it on the control engine's tick; only while it is active, so that a hidden page costs
// nothing.
class MuteGroupAssignField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int stripDots = 76;
    static constexpr int sourceDot = 76;
    static constexpr int dotCount = 79;
    static constexpr int refreshTicks = 5;

    MuteGroupAssignField(int width, int height, int group);

    // Starts (with a refresh at once) or stops following the group.
    void setActive(bool on);
    bool isActive() const { return active; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // Id 0: the control engine's 100 ms tick; id 1: the group node.
    void listener_callback(int id, ncl::Cnode* node) override;

    MuteGroupDot& dot(int j) const { return *dots[static_cast<size_t>(j)]; }
    MuteGroupMonDot& monDot(int m) const { return *monDots[static_cast<size_t>(m)]; }
    gui_modules::TextLabel& sectionLabel(int k) const { return *labels[static_cast<size_t>(k)]; }

    const int groupIndex;
    ae::Cgroup* const group;
    int countdown = 0;
    uint8_t muteShown = 0;

private:
    void refresh();

    bool active = false;
    std::array<std::unique_ptr<MuteGroupDot>, stripDots + 1> dots;
    std::array<std::unique_ptr<MuteGroupMonDot>, 2> monDots;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 7> labels;
    ncl::Clistener tickListener;
    ncl::Clistener groupListener;
};
