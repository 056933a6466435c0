#pragma once

#include "gui/routing/DirSourceSelector.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}

// One strip kind of the kind pop-up: its picture and name, framed while it is the kind on show.
class DirSourceGroupItem : public juce::Component, public juce::Button::Listener
{
public:
    // value: the kind's "grp" value, 1..5.
    DirSourceGroupItem(ncl::Cpar* kind, int value, const char* text,
                       DirSourceSelector::DirSourceSelectType type);
    ~DirSourceGroupItem() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    bool isOnShow() const;

    const int value;
    gui_modules::TextLabel caption;
    gui_modules::jButton button;

private:
    ncl::Cpar* const kind;
};

// The pop-up in which the direct-source picker switches the strip kind it shows.
class DirSourceGroupSelector : public juce::Component
{
public:
    DirSourceGroupSelector(ncl::Cpar* kind, DirSourceSelector::DirSourceSelectType type);
    // Closes the call-out box after a choice in it, on the release when the choice was a press.
    void close() { closer.close(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<std::unique_ptr<DirSourceGroupItem>, DirSourceSelector::kinds> items;

private:
    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
