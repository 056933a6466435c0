#pragma once

#include "core/ncl_listener.h"
#include "gui/routing/MuteGroupStrip.h"
#include "gui/widgets/MuteSoloButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}

// The page of the eight mute groups: a column per group with its member map, and its mute button.
// The maps follow their groups only while the page is visible.
class MuteGroupsView : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    MuteGroupsView();

    // Id g: group g's name, the caption of its mute button.
    void listener_callback(int id, ncl::Cnode* node) override;
    void visibilityChanged() override;
    void resized() override;

    MuteGroupStrip& strip(int g) const { return *strips[static_cast<size_t>(g)]; }
    gui_modules::MuteSoloButton& muteButton(int g) const { return *buttons[static_cast<size_t>(g)]; }

private:
    static constexpr int groups = 8;

    std::array<std::unique_ptr<MuteGroupStrip>, groups> strips;
    std::array<std::unique_ptr<gui_modules::MuteSoloButton>, groups> buttons;
    std::array<std::unique_ptr<ncl::Clistener>, groups> nameListeners;
};
