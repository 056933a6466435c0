#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class FxSlotFrame;
namespace gui_modules
{
class IconButton;
class TextLabel;
} // namespace gui_modules

// "SELECT FX PROCESSOR": the 16 effect units as tiles, over the channel editor. It answers its owner
// with a CallbackEvent of type 16: value 1..3 a unit was chosen (by the zone of the tile clicked;
// readable with chosenUnit), 4 remove the effect. The owner hides it when it has the answer.
class FxSlotSelect : public juce::Component,
                     public juce::Button::Listener,
                     public juce::MessageListener,
                     public ncl::ClistenCallbackHandler
{
public:
    // Who uses it: 0 nobody (it only shows), 1 the insert page (its layout moves right), 2 the
    // effect preset page, 3 the channel preset page.
    using EditType = int;
    static constexpr EditType noAnswers = 0, insertPage = 1, channelPreset = 3;
    static constexpr int answerType = 16;
    static constexpr int removeAnswer = 4;
    static constexpr int numTiles = 16;

    FxSlotSelect();
    ~FxSlotSelect() override;

    // Prepares one use: `current` is the 1-based unit marked (any other value marks none).
    void configure(int current, EditType type, juce::Component* owner, bool hideNone);
    // Marks the unit that an insert's effect-unit parameter names, and follows it.
    void setInsert(ncl::Cpar* ins);
    // Posts the answer `kind` about 0-based `unit` to the owner, when there is one to answer.
    void answer(int kind, int unit);

    int chosenUnit() const { return chosen; }
    ncl::Cpar* getInsert() const { return insert; }
    juce::Component* getOwner() const { return owner.getComponent(); }
    FxSlotFrame& tile(int j) const { return *tiles[static_cast<size_t>(j)]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::IconButton> none;
    std::unique_ptr<gui_modules::IconButton> close;

private:
    bool answers() const;

    juce::Component::SafePointer<juce::Component> owner;
    EditType editType = noAnswers;
    ncl::Cpar* insert = nullptr;
    int chosen = 0;
    std::array<std::unique_ptr<FxSlotFrame>, numTiles> tiles;
    ncl::Clistener insertListener{this, nullptr, 0};
};

// The one picker of the main window, made by the channel section.
extern FxSlotSelect* fxslotselect;
