#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SDMeterBox;
class Time7seg;
class VirtuellMTR;

// The tape machine of one card or of the linked pair: the turning reels or the meters, the state
// and battery icons and the position in digits.
class BandMaschine : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    BandMaschine(int width, int height, int slot, bool linked);
    ~BandMaschine() override;

    void setSdSlot(int slot);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    Time7seg& time() { return *digits; }
    VirtuellMTR& reels() { return *mtr; }
    SDMeterBox& meterBox(int k) { return k == 0 ? *boxA : *boxB; }

private:
    enum Id
    {
        stateId,
        etimeId,
        metersId,
        batteryId
    };

    std::unique_ptr<ncl::Clistener> stateListener, etimeListener, metersListener, batteryListener;
    std::unique_ptr<VirtuellMTR> mtr;
    std::unique_ptr<SDMeterBox> boxA, boxB;
    std::unique_ptr<Time7seg> digits;
    int slot;
    bool linked;
    int x0;
};
