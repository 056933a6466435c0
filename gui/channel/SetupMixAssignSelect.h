#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/channel/ChannelPage.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SetupMixAssignDot;
namespace gui_modules
{
class ActionButton;
class IconButton;
class MultiSwitch;
class TextLabel;
} // namespace gui_modules

// The feed configuration dialog of a bus, main or matrix: one tile per strip that can feed it;
// the actions chosen are written into the sends of every selected tile at once.
class SetupMixAssignSelect : public ChannelPage,
                             public ncl::ClistenCallbackHandler,
                             public juce::Button::Listener
{
public:
    static constexpr int tileCount = 68;
    enum ListenerId
    {
        actionId = 1
    };

    SetupMixAssignSelect();
    ~SetupMixAssignSelect() override;

    // Clears the actions and the chosen feeds and follows the selected strip.
    void init();

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    SetupMixAssignDot& tile(int i) const { return *tiles[static_cast<size_t>(i)]; }
    juce::String title() const;
    gui_modules::ActionButton& applyButton() const { return *apply; }
    gui_modules::IconButton& noneButton() const { return *none; }
    gui_modules::IconButton& allButton() const { return *all; }
    gui_modules::IconButton& leftButton() const { return *left; }
    gui_modules::IconButton& rightButton() const { return *right; }
    gui_modules::MultiSwitch& actionSwitch(int k) const { return *switches[static_cast<size_t>(k)]; }

private:
    void stripChanged(ae::Cchannel* strip) override;
    void applyActions();
    void updateApply();
    SetupMixAssignDot* tileAt(juce::Point<int> p) const;

    std::unique_ptr<gui_modules::TextLabel> titleLabel;
    std::unique_ptr<gui_modules::IconButton> none;
    std::unique_ptr<gui_modules::IconButton> all;
    std::unique_ptr<gui_modules::IconButton> left;
    std::unique_ptr<gui_modules::IconButton> right;
    std::unique_ptr<gui_modules::IconButton> close;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 5> captions;
    std::array<std::unique_ptr<gui_modules::MultiSwitch>, 5> switches;
    std::unique_ptr<gui_modules::ActionButton> apply;
    std::array<std::unique_ptr<SetupMixAssignDot>, tileCount> tiles;
    bool dragging = false;
    bool dragValue = false;
    std::array<std::unique_ptr<ncl::Clistener>, 5> actionListeners;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
