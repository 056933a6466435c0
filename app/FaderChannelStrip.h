#pragma once

#include "core/ncl_listener.h"
#include "gui/strips/ChInfoField.h"
#include "gui/strips/DcaInfoField.h"
#include "gui/strips/FxInfoField.h"
#include "gui/strips/FxParField.h"
#include "gui/strips/MidiFdrField.h"
#include "gui/strips/MidiField.h"
#include "gui/strips/S2BusField.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/SquaredButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ncl
{
class Cpar;
}
namespace ce
{
class Cfader;
}

// The lower half of a console column: name plate, SOLO, DCA and mute-group dots, the long fader
// with its two meters, and MUTE. It resolves what a fader slot names (a channel, a DCA, a send, an
// effect parameter, a MIDI controller or nothing) and shows the matching widgets; a channel strip
// puts its send to the editor's sends-on-fader target on the fader. Built once, then re-targeted.
class FaderChannelStrip : public juce::Component,
                          public ncl::ClistenCallbackHandler,
                          public juce::Button::Listener
{
public:
    FaderChannelStrip(int width, int height, int slotIndex, bool masterMode);
    ~FaderChannelStrip() override;

    // A null slot changes nothing. Every caller passes bus -1.
    void setNode(ncl::Cnode* slot, int bus, int slotIndex);

    void setEmpty(int slotIndex);
    void setChannel(int stripIndex);
    // source is 1-based; busLayer is false on every path.
    void setSend(int source, int target, bool busLayer, bool targetSide);
    void setDca(int dca);
    void setFx(int parameter, int unit);
    void setMidiCC(ce::Cfader* slot);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    int getStripIndex() const { return stripIndex; }
    int getDcaIndex() const { return dcaIndex; }
    int getSendTarget() const { return sendTarget; }
    int getFxUnit() const { return fxUnit; }
    bool getMetersOn() const { return metersOn; }
    // Grey 2 or 3 by the column's group of four.
    uint32_t getBackground() const;
    // The parameter that SOLO switches outside the strip and DCA rules, or null.
    ncl::Cpar* getSoloTarget() const { return soloTarget; }

    // The children, in the order they are built (so later ones lie over earlier ones).
    gui_modules::TextLabel numberLabel;
    gui_modules::TextLabel emptyLabel;
    ChInfoField chInfo;
    DcaInfoField dcaInfo;
    S2BusField sendInfo;
    FxParField fxPar;
    FxInfoField fxInfo;
    MidiField midiField;
    MidiFdrField midiFader;
    gui_modules::MuteSoloButton solo;
    gui_modules::jButton dcaArea;
    std::array<std::unique_ptr<gui_modules::SquaredButton>, 16> dcaDots;
    gui_modules::jButton mgrpArea;
    std::array<std::unique_ptr<gui_modules::Meter>, 2> meters;
    gui_modules::Fader fader;
    juce::Label sofLabel;
    juce::Label routeLabel;
    gui_modules::MuteSoloButton onButton;
    std::array<std::unique_ptr<gui_modules::SquaredButton>, 8> mgrpDots;
    gui_modules::MuteSoloButton mute;

private:
    enum ListenerId
    {
        slotId = -1,
        tagsId = 0,
        fdrId = 1,
        resolveId = 2,
        colourId = 3,
        meterId = 4,
        selectionId = 5,
        fineId = 6,
        dcaColourId = 10
    };

    void resolve();
    void bindTargetColour();
    void hideAll();
    void clearSolo();
    void bindSolo(int strip);
    void bindMeterTaps(int strip);
    void setMeterStrip(int index);
    void setMeterSource(int source);
    void layoutMeters();
    void refreshDots();
    void setFaderLook(ncl::Cpar* level, uint32_t cap, uint32_t fill, bool shown);
    void showChannelFader(int n);
    void clickSolo();
    void clickSoloOfStrip(int strip);
    void openTagEditor(juce::Component& at);
    bool showsChannelWithTags() const;
    bool followsSelection() const;
    bool framed() const;

    int stripIndex = -1;
    int dcaIndex = -1;
    int sendTarget = -1;
    int fxUnit = -1;
    // The strip whose solo and meters show (the send's source or target in send mode).
    int soloStrip = -1;
    bool soloOnSource = false;
    bool metersOn = false;
    int slotIndex;
    const bool masterMode;
    ncl::Cpar* soloTarget = nullptr;
    ce::Cfader* slot = nullptr;

    ncl::Clistener slotListener;
    ncl::Clistener tagsListener;
    ncl::Clistener fdrListener;
    ncl::Clistener sendOnListener;
    ncl::Clistener busmasterListener;
    ncl::Clistener targetColourListener;
    ncl::Clistener soloLedListener;
    ncl::Clistener tapListener;
    ncl::Clistener monoListener;
    ncl::Clistener selectionListener;
    ncl::Clistener fineListener;
    std::array<std::unique_ptr<ncl::Clistener>, 16> dcaColourListeners;
};
