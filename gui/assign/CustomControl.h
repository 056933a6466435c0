#pragma once

#include "core/ncl_listener.h"
#include "gui/assign/Ckzt_user.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class CCBlock;
namespace ncl
{
class CparEnum;
}
namespace gui_modules
{
class IconButton;
class MultiButton;
class RadioSwitch;
class TextLabel;
class VexoListBox;
} // namespace gui_modules

// The body of custom-control window w (0-3): which user-control layer the window follows, a choice
// of it, the pin, and four blocks whose buttons press and tap the controls of the window's set.
class CustomControl : public juce::Component,
                      public juce::Button::Listener,
                      public ncl::ClistenCallbackHandler
{
public:
    enum Id
    {
        layerId = 0,
        modeId = 3,
        slot1Id = 4,
        slot2Id = 5,
        slot3Id = 6,
        choiceId = 7,
        modelId = 8,
        pinId = 9
    };
    static constexpr int blocks = 4;

    CustomControl(int w, sfc::Ckzt_user* set);
    ~CustomControl() override;

    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The list the "LAYER" button opens, greyed by the console model; the caller shows it.
    std::unique_ptr<juce::Component> makeLayerList();

    ncl::Cpar* layerPreference() const;
    CCBlock& block(int k) const { return *blockList[static_cast<size_t>(k)]; }
    gui_modules::TextLabel& title() const { return *titleLabel; }
    gui_modules::IconButton& leftArrow() const { return *left; }
    gui_modules::IconButton& rightArrow() const { return *right; }
    gui_modules::RadioSwitch& userSwitch() const { return *user; }
    gui_modules::MultiButton& layerButton() const { return *layer; }
    ncl::CparEnum& layerChoice() const { return *choice; }

private:
    const int window;
    sfc::Ckzt_user* const set;
    std::array<std::unique_ptr<CCBlock>, blocks> blockList;
    std::unique_ptr<ncl::Clistener> layerListener, modeListener;
    std::array<std::unique_ptr<ncl::Clistener>, 3> slotListeners;
    std::unique_ptr<gui_modules::TextLabel> titleLabel;
    std::unique_ptr<gui_modules::IconButton> pin, left, right;
    std::unique_ptr<gui_modules::RadioSwitch> user;
    // Before the button bound to it, which lets it go first.
    std::unique_ptr<ncl::CparEnum> choice;
    std::unique_ptr<gui_modules::MultiButton> layer;
    std::unique_ptr<ncl::Clistener> choiceListener, modelListener, pinListener;
    // The choice that shows the followed layer; -1 for a layer the list lacks.
    int shownChoice = -1;
};
