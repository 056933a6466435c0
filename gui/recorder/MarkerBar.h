#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class TextLabel;
}

// One numbered marker of the marker bar; the active one is drawn lit and lies in front.
class MarkerTag : public juce::Component
{
public:
    MarkerTag(int width, int height, int index);
    ~MarkerTag() override;
    void setActive(bool on);
    bool isActive() const { return active; }
    void paint(juce::Graphics& g) override;

private:
    std::unique_ptr<gui_modules::TextLabel> number;
    int index;
    bool active = false;
};

// The markers of an SD card's open session, each tag at its time on the scale of the time bar
// above it.
class MarkerBar : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int maxTags = 100;

    // slot 0 or 1 stays on that card; below 0 the bar follows setSdSlot, starting at card 1.
    MarkerBar(int width, int height, int slot, int margin);
    ~MarkerBar() override;

    void setSdSlot(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    MarkerTag& tag(int j) { return *tags[static_cast<size_t>(j)]; }

private:
    enum Id
    {
        listId,
        lengthId,
        currentId
    };
    void placeTags(bool clearActive);

    std::array<std::unique_ptr<ncl::Clistener>, 3> listeners;
    std::array<std::unique_ptr<MarkerTag>, maxTags> tags;
    int slot = 0;
    int margin;
    int markerCount = 0;
    int64_t length = 0;
    bool fixed = false;
};
