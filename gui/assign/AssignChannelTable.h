#pragma once

#include "core/colors.h"
#include "gui/assign/AssignList.h"

#include <array>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class TextLabel;
}

// One strip of the strip list: its colour bar, short name, icon and name.
class AssignChannel : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    AssignChannel(int width, int height, int index);
    ~AssignChannel() override;

    // A negative index shows no strip.
    void setChannel(int idx);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    ae::Cchannel* strip() const { return channel; }
    gui_modules::TextLabel& name() const { return *nameLabel; }
    gui_modules::TextLabel& shortName() const { return *shortLabel; }
    uint32_t colour() const { return barColour; }
    bool selected = false;

private:
    ncl::Clistener colourListener{this, nullptr, 0};
    ncl::Clistener nameListener{this, nullptr, 1};
    ncl::Clistener iconListener{this, nullptr, 2};
    ae::Cchannel* channel = nullptr;
    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> shortLabel;
    uint32_t barColour = colours::black;
    int icon = 0;
};

// The strip list of one value slot (column 0: slot 1, column 1: slot 2): slot step i is strip
// first + i.
class AssignChannelTable : public AssignList
{
public:
    AssignChannelTable(int width, int height, int column);
    ~AssignChannelTable() override;

    void setParam(bool scrollToValue, int count, int first);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    AssignChannel& tile(int j) const { return *tiles[static_cast<size_t>(j)]; }

private:
    const int column;
    int first = 0;
    std::array<std::unique_ptr<AssignChannel>, rows> tiles;
};
