#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/dialogs/ToolBoxDestField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ChannelSelBox;
class SnapshotScopeDot;
struct ToolBoxSelection;
namespace ce
{
class Cscopes;
}
namespace gui_modules
{
class ActionButton;
class IconButton;
class RadioSwitch;
class TextLabel;
} // namespace gui_modules

// The channel copy and initialise tool, shown over the channel pages: category dots, the kind of
// the destination strips and their tiles, and COPY (from the source strip) or INIT.
class ToolBox : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    static constexpr int numDots = 18;
    static constexpr int numDestinations = 40;
    // The dots that stand for a whole string and open its item-by-item selection.
    static constexpr int mainDot = 11;
    static constexpr int sendDot = 12;
    static constexpr int feedDot = 17;

    ToolBox();
    ~ToolBox() override;

    // Opens the tool for page `page`, to copy (`copy`) or initialise.
    void preSelect(int page, bool copy);
    // Drops the tool's warning and takes down whatever the alert box shows.
    void initAlertwin();

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void execute_paste();
    void execute_init();

    int getPage() const { return page; }
    bool isCopy() const { return copyMode; }
    // What the actions are handed: the strings, the dots shown, the kind and the tiles selected.
    ToolBoxSelection selection() const;

    // The selection strings, '+' = selected: categories, main sends, bus and matrix sends, and
    // the strips that feed the destination.
    const std::unique_ptr<ncl::CparStr> contentsMask;
    const std::unique_ptr<ncl::CparStr> mainMask;
    const std::unique_ptr<ncl::CparStr> sendMask;
    const std::unique_ptr<ncl::CparStr> feedMask;
    const std::unique_ptr<ce::Cscopes> scopes;
    // 0 CHAN, 1 AUX, 2 BUS, 3 MAIN, 4 MATRIX.
    const std::unique_ptr<ncl::CparInt> destKind;

    std::unique_ptr<gui_modules::ActionButton> copyButton;
    std::unique_ptr<gui_modules::IconButton> noneButton;
    std::unique_ptr<gui_modules::IconButton> allButton;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    std::unique_ptr<ChannelSelBox> sourceTile;
    std::unique_ptr<gui_modules::TextLabel> titleLabel;
    std::unique_ptr<gui_modules::TextLabel> destinationLabel;
    std::array<std::unique_ptr<gui_modules::RadioSwitch>, 5> kindSwitches;
    std::array<std::unique_ptr<SnapshotScopeDot>, numDots> categoryDots;
    bool dragValue = false;
    bool draggingDots = false;
    std::unique_ptr<gui_modules::ActionButton> initButton;
    std::array<std::unique_ptr<ToolBoxDestField>, numDestinations> destFields;
    std::array<bool, numDestinations> destSelected{};
    int destCount = 0;
    bool draggingDests = false;
    bool copyMode = false;

private:
    void refresh();
    void setSource();
    void openSubSelect(int dot);
    void warnNoTarget(const char* title);
    int sourceKind() const;

    int page = -1;
    // The warning of an action without a target, while it is open.
    std::unique_ptr<UserUi::Question> warning;
    // Last, so that they go before what they would call.
    ncl::Clistener kindListener{this, nullptr, 1};
    ncl::Clistener sourceListener{this, nullptr, 3};
};
