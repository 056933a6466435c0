#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/DynSelect.h"
#include "gui/models/DynModel.h"
#include "gui/widgets/DynGraph.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/KeptPicker.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TimeCurve.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
class Cdynamics;
} // namespace ae

// The gate page (isGate) or the dynamics page of the selected strip. The block is looked up afresh
// on every call, so a strip change, a model change or a closed picker only rebinds the same widgets.
class DynView : public ChannelPage, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    // Listener ids.
    enum
    {
        pickerId,
        modelId,
        autoEnvId,
        keySourceId,
        onId
    };
    static constexpr int numEncoders = 6;

    DynView(int width, int height, bool isGate);

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The home area shows the page on every channel change; without a block it stays hidden.
    void visibilityChanged() override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // Binds the six body encoders to the current model's slots, unless a picker overlay is open.
    void setEncoders();
    // The gate or dynamics block of the selected strip, or null.
    ae::Cdynamics* block() const;

    const bool isGate;
    // The gate or the dynamics of a strip.
    const stripbind::StripBlock<ae::Cdynamics> blockPart;
    ncl::Clistener listeners[5];
    std::unique_ptr<gui_modules::OnOffSwitch> onSwitch;
    std::unique_ptr<gui_modules::MultiButton> modelButton;
    std::unique_ptr<gui_modules::MultiButton> keySource;
    std::unique_ptr<gui_modules::MultiButton> keyTap;
    std::unique_ptr<gui_modules::Encoder> gainEncoder;
    std::unique_ptr<gui_modules::Encoder> accentEncoder;
    std::unique_ptr<gui_modules::Encoder> mixEncoder;
    std::unique_ptr<gui_modules::MultiButton> keyFilter;
    std::unique_ptr<gui_modules::TxtButton> keySolo;
    std::unique_ptr<gui_modules::MultiButton> xoverMode;
    std::unique_ptr<gui_modules::TxtButton> xoverSolo;
    std::unique_ptr<gui_modules::TextLabel> detectorLabel;
    std::unique_ptr<gui_modules::TextLabel> envelopeLabel;
    std::unique_ptr<gui_modules::TextLabel> autoLabel;
    std::unique_ptr<gui_modules::DynScale> scale;
    std::unique_ptr<gui_modules::MultiSwitch> detectorSwitch;
    std::unique_ptr<gui_modules::MultiSwitch> envelopeSwitch;
    std::unique_ptr<gui_modules::MultiSwitch> autoSwitch;
    std::unique_ptr<gui_modules::DynGraph> transferGraph;
    gui_modules::KeptPicker<DynSelect> modelPicker;
    std::unique_ptr<gui_modules::TimeCurve> envelopeGraph;
    std::unique_ptr<DynModel> modelPage;
    std::array<std::unique_ptr<gui_modules::Encoder>, numEncoders> encoders;

private:
    void stripChanged(ae::Cchannel* strip) override;
    void rebind(ae::Cdynamics* d, int code);
    // Lets go of every model-dependent widget: the strip has no such block.
    void release();
    void showEnvelopeSwitch(ae::Cdynamics* d, int code);
    void showKeyTap(ae::Cdynamics* d);
    std::unique_ptr<gui_modules::MultiButton> imageButton(int w, const char* image, const char* caption);
};
