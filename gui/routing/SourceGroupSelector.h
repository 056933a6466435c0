#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// One group of the group picker: its icon and name, framed while it is the chosen one.
class SourceGroupItem : public juce::Component,
                        public ncl::ClistenCallbackHandler,
                        public juce::Button::Listener
{
public:
    SourceGroupItem(ncl::Cpar* par, int group, bool output, const char* name);
    ~SourceGroupItem() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    bool isUnavailable() const { return unavailable; }

    const int group;
    const bool output;
    gui_modules::TextLabel caption;
    gui_modules::jButton button;

private:
    void evaluate();

    ncl::Cpar* const par;
    const juce::String name;
    bool unavailable = false;
    ncl::Clistener cardListener;
    ncl::Clistener parListener;
};

// The picker of the shown source group (or, type 7, of the output group), in a call-out box.
class SourceGroupSelector : public juce::Component
{
public:
    static constexpr int outputGroups = 7;

    SourceGroupSelector(ncl::Cpar* par, int type);
    // Closes the call-out box after a choice in it, on the release when the choice was a press.
    void close() { closer.close(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Items by group - 1; null for groups the type does not offer.
    std::array<std::unique_ptr<SourceGroupItem>, 18> items;

private:
    int panelHeight = 0;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
