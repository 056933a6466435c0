#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The GENERAL tab of the set-up window: the editor's own operating preferences, the console's meter
// settings and further preferences, each control bound to its parameter. It keeps no state of its
// own besides its widgets.
class SetupGeneral : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // One caption and the control beside it, with the parameter that control writes (none for the
    // headings and notes).
    struct Row
    {
        std::unique_ptr<gui_modules::TextLabel> label;
        std::unique_ptr<juce::Component> control;
        ncl::Cpar* par = nullptr;
    };

    SetupGeneral();
    ~SetupGeneral() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;

    // The rows in the order of the columns, top to bottom; the row whose control writes `par`, or
    // null.
    const std::vector<Row>& rows() const { return table; }
    const Row* rowOf(const ncl::Cpar* par) const;

    std::unique_ptr<gui_modules::TextLabel> headings[3];
    std::unique_ptr<gui_modules::IconButton> setupButton;
    gui_modules::MultiButton* sourceButton = nullptr;
    // The two notes on what a full-speed USB host restricts.
    std::unique_ptr<gui_modules::TextLabel> usbNotes[2];
    // The caption and switch of "ONLY CHANNEL STRIP", operable only while page linking is on.
    gui_modules::TextLabel* homeSyncLabel = nullptr;
    juce::Component* homeSyncSwitch = nullptr;
    gui_modules::Encoder* gammaEncoder = nullptr;

private:
    // The bar joining "ONLY CHANNEL STRIP" to the switch it belongs to.
    static constexpr int connectorX = 832;
    static constexpr int connectorY = 194;

    std::vector<Row> table;
    std::vector<juce::Rectangle<int>> labelPlaces;
    std::vector<juce::Point<int>> controlPlaces;
    ncl::Clistener usbListener;
    ncl::Clistener pageSyncListener;
    bool picturesAttached = false;
};
