#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class IconButton;
class TextLabel;
} // namespace gui_modules

class AssignColorSelect;

// One colour swatch of the block colour popup; a click chooses its colour.
class AssignColorframe : public juce::Component
{
public:
    AssignColorframe(int width, int height, int colourIndex, AssignColorSelect* owner);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    const int colourIndex;

private:
    AssignColorSelect* const owner;
};

// The colour and light of one block of the custom controls, in a call-out box.
class AssignColorSelect : public juce::Component,
                          public juce::Button::Listener,
                          public ncl::ClistenCallbackHandler
{
public:
    static constexpr int swatches = 18;
    // Swatch j shows colour index swatchColour[j].
    static const int swatchColour[swatches];

    AssignColorSelect(int arrowX, ncl::Cpar* colour, ncl::Cpar* light);
    ~AssignColorSelect() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;

    ncl::Cpar* colour() const;
    AssignColorframe& swatch(int j) const { return *frames[static_cast<size_t>(j)]; }

private:
    ncl::Clistener listener{this, nullptr, 0};
    const int arrowX;
    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::IconButton> close;
    std::unique_ptr<gui_modules::IconButton> light;
    std::array<std::unique_ptr<AssignColorframe>, swatches> frames;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
