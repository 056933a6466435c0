#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Ciooutnode;
class Csource;
} // namespace ae

// A 56 x 56 tile of one console output and the source routed to it; a click makes that output the
// one the output page edits.
class OutputBoxSmall : public juce::Component,
                       public ncl::ClistenCallbackHandler,
                       public juce::Button::Listener
{
public:
    // boxNumber: 1-based position within the shown output group.
    explicit OutputBoxSmall(int boxNumber);
    ~OutputBoxSmall() override;

    // 0-based over all output groups.
    void setOutput(int output);
    ae::Ciooutnode* getOutput() const { return output; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    const int boxNumber;
    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel numberLabel;
    gui_modules::TextLabel connectorLabel;
    gui_modules::Meter meter;
    gui_modules::jButton button;

private:
    static constexpr int outputId = 0;
    static constexpr int sourceId = 1;

    void refresh(int id);
    ae::Csource* routed() const;

    ae::Ciooutnode* output = nullptr;
    bool available = true;
    ncl::Clistener outputListener;
    ncl::Clistener sourceListener;
};
