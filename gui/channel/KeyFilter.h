#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/ScEqGraph.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
class Cdynsidechain;
} // namespace ae

// The key filter page of the gate (isGate) or the dynamics of the selected strip: the side chain's
// filter graph, optionally with the analyser, and its type, frequency, Q and solo.
class KeyFilter : public ChannelPage, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    // Listener ids.
    enum
    {
        typeId = 1,
        displayId = 9
    };

    KeyFilter(int width, int height, bool isGate);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Binds the FREQ and Q encoders to the side chain, or unbinds them where there is none.
    void setEncoders();
    // The selected strip's side chain of this page's kind, or null.
    ae::Cdynsidechain* sideChain() const;
    ae::Cdynsidechain* sideChainOf(ae::Cchannel& strip) const;

    const bool isGate;
    ncl::Clistener displayListener{this, nullptr, displayId};
    ncl::Clistener typeListener{this, nullptr, typeId};
    gui_modules::TextLabel title;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    gui_modules::TextLabel heading;
    std::unique_ptr<gui_modules::RtaGraph> analyser;
    std::unique_ptr<gui_modules::ScEqGraph> graph;
    std::unique_ptr<gui_modules::EqScale> scale;
    std::unique_ptr<gui_modules::TxtButton> keySolo;
    std::unique_ptr<gui_modules::MultiButton> filterType;
    std::unique_ptr<gui_modules::Encoder> freqEncoder;
    std::unique_ptr<gui_modules::Encoder> qEncoder;

private:
    void stripChanged(ae::Cchannel* strip) override;
    void layOut();
};
