#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class BandControl;
class BandMaschine;
namespace gui_modules
{
class TextLabel;
}

// The player of one card, or of the linked pair: tracks, session name and rate over the tape
// machine and its transport row, the card's size and its recording time left. The rate box turns
// red while the open session's rate is not the console's.
class PlayerField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    PlayerField(int width, int height, int slot, bool linked);
    ~PlayerField() override;

    void setSdSlot(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    juce::String tracksText() const;
    juce::String nameText() const;
    juce::String rateText() const;
    juce::String sizeText() const;
    juce::String timeLeftText() const;
    bool rateMismatch() const { return mismatch; }
    BandMaschine& machine() { return *band; }
    BandControl& transport() { return *control; }

private:
    enum Id
    {
        sessionId,
        sizeId,
        freeId,
        secondTracksId,
        secondSizeId,
        secondFreeId
    };
    void retarget();

    int slot;
    // Kept for re-binding: the card's session, size, time left, tracks, rate and tracks to record.
    std::vector<std::unique_ptr<ncl::Clistener>> kept;
    std::vector<std::unique_ptr<ncl::Clistener>> fixed;
    std::unique_ptr<gui_modules::TextLabel> tracks, name, rate, size, recTimeCaption, timeLeft;
    std::unique_ptr<BandMaschine> band;
    std::unique_ptr<BandControl> control;
    std::unique_ptr<gui_modules::TextLabel> tracks2, size2, recTimeCaption2, timeLeft2;
    bool linked;
    bool mismatch = false;
};
