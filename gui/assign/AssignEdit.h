#pragma once

#include "core/ncl_listener.h"
#include "core/user_ui.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AssignBlock;
class AssignColorSelect;
class NameEditor;
class AssignChannelTable;
class AssignFxParamTable;
class AssignParamTable;
class AssignTargetTable;
namespace ncl
{
class CparEnum;
}
namespace gui_modules
{
class ActionButton;
class IconButton;
class MultiButton;
class RadioSwitch;
class TextLabel;
class VexoListBox;
} // namespace gui_modules

// The "CUSTOM CONTROLS" editor: picks a layer of the console's user controls, one of its blocks and
// one control of that block, and sets the control's function, values and name and the block's light
// and colour. Everything it edits lives in the console's control engine; it keeps only which layer,
// block and control it shows.
class AssignEdit : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    enum Id
    {
        layerId = 0,
        blockId = 1,
        elementId = 2,
        modeId = 3,
        slot1Id = 4,
        slot2Id = 5,
        slot3Id = 6,
        listId = 7,
        modelId = 8,
        dawId = 9
    };
    static constexpr int blocks = 4;
    static constexpr int dawLayers = 4;

    AssignEdit();
    ~AssignEdit() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    // Shows and binds the value columns of the edited control; with `scrollToValue` they scroll to
    // its values.
    void setParams(bool scrollToValue);
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;

    // The list the LAYER button opens, greyed by the console model; the caller shows it.
    std::unique_ptr<juce::Component> makeLayerList();
    // The popups of NAME (the selected control's name), COLOR (the selected block's colour and light)
    // and GPIO MODE (the selected connector's mode); the caller shows them.
    std::unique_ptr<NameEditor> makeNameEditor();
    std::unique_ptr<AssignColorSelect> makeColourSelect() const;
    std::unique_ptr<gui_modules::VexoListBox> makeGpioModeList() const;
    // Resets the four blocks of the selected layer, as a confirmed CLR ALL does.
    void clearLayer();

    AssignBlock& block(int b) const { return *blockList[static_cast<size_t>(b)]; }
    AssignTargetTable& functionList() const { return *targets; }
    AssignChannelTable& stripList(int column) const { return *strips[static_cast<size_t>(column)]; }
    AssignParamTable& valueList(int column) const { return *values[static_cast<size_t>(column)]; }
    AssignFxParamTable& fxParamList() const { return *fxParams; }
    gui_modules::TextLabel& layerLabel() const { return *layerName; }
    gui_modules::TextLabel& heading(int column) const { return *headings[static_cast<size_t>(column)]; }
    gui_modules::IconButton& leftArrow() const { return *left; }
    gui_modules::IconButton& rightArrow() const { return *right; }
    gui_modules::RadioSwitch& userSwitch() const { return *user; }
    gui_modules::RadioSwitch& gpioSwitch() const { return *gpio; }
    gui_modules::RadioSwitch& dawSwitch(int n) const { return *dawSwitches[static_cast<size_t>(n)]; }
    gui_modules::ActionButton& colourButton() const { return *colour; }
    gui_modules::ActionButton& clearButton() const { return *clear; }
    gui_modules::ActionButton& nameButton() const { return *name; }
    gui_modules::MultiButton& gpioMode() const { return *gpioModeButton; }
    ncl::CparEnum& layerList() const { return *listPar; }

private:
    void followElement();
    void showDawSwitches();
    void setLayers();

    std::unique_ptr<ncl::Clistener> layerListener, blockListener, elementListener, modeListener;
    std::array<std::unique_ptr<ncl::Clistener>, 3> slotListeners;
    std::unique_ptr<gui_modules::TextLabel> title, layerName, function, settings, control;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 2> headings;
    std::unique_ptr<gui_modules::IconButton> left, right;
    // Before the button bound to it, which lets it go first.
    std::unique_ptr<ncl::CparEnum> listPar;
    std::unique_ptr<gui_modules::MultiButton> layerButton;
    std::array<std::unique_ptr<AssignBlock>, blocks> blockList;
    std::unique_ptr<gui_modules::ActionButton> clear, colour, name;
    std::unique_ptr<gui_modules::RadioSwitch> user, gpio;
    // "DAW 1" .. "DAW 4", shown while the DAW remote is on.
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, dawLayers> dawSwitches;
    std::unique_ptr<gui_modules::MultiButton> gpioModeButton;
    std::unique_ptr<AssignTargetTable> targets;
    std::array<std::unique_ptr<AssignChannelTable>, 2> strips;
    std::array<std::unique_ptr<AssignParamTable>, 2> values;
    std::unique_ptr<AssignFxParamTable> fxParams;
    std::unique_ptr<ncl::Clistener> listListener, modelListener, dawListener;
    // The list position that shows the selected layer; -1 for a layer the list lacks.
    int shownListPosition = -1;
    // The open CLR ALL question; letting it go takes it down unanswered.
    std::unique_ptr<UserUi::Question> clearQuestion;
};
