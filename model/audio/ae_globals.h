#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ae
{

// "$globals": the global audio settings. Its update hands clock, USB and link changes to the
// driver and, after a sample-rate change, re-notifies every parameter whose DSP words depend on it.
class Cglobals : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numClockSources = 7;
    static constexpr int numUsbConfigs = 5;
    static constexpr int numLkConfigs = 34;
    // Index of the expansion-card entry of the clock sources.
    static constexpr int clockSourceCard = 5;

    static const float clkrates[2];
    static const char* const clkratesstr[2];
    // Short texts, then long ones; the card's long text follows the fitted card.
    static const char* clksources[2 * numClockSources];
    static const char* const usbaconfigs[2 * numUsbConfigs];
    static const char* const lkconfigs[2 * numLkConfigs];
    // USB streams each way by "usbacfg" position.
    static const int usbstreams[numUsbConfigs];

    explicit Cglobals(ncl::Cnode* parent);

    void update(unsigned bits) override;

    ncl::CparFenum* clkrate;
    ncl::CparEnum* clksrc;
    ncl::CparBool* startmute;
    ncl::CparEnum* usbacfg;
    ncl::CparEnum* lkcfg;
    ncl::Cnode* harmt;
    ncl::Cnode* custsync;
    // AES50 ports A, B and C.
    ncl::CparBool* harmtPort[3];
    ncl::CparBool* custsyncPort[3];

private:
    void renotifyRateDependents();
};

} // namespace ae
