#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>

namespace ae
{

// Filter block "flt" of an input channel: low cut, high cut and the tool filter, whose two numbered
// slots the tool type redefines.
class Cchfilter : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const lcslopestrings[8];
    static const char* const hcslopestrings[4];
    static const char* const toolstrings[8];

    static constexpr int cachePoints = 500;

    Cchfilter(ncl::Cnode* strip, int channel);

    // A tool type change redefines the two tool slots and, offline, sets their starting values.
    void update_direct(unsigned bits) override;
    void update(unsigned bits) override;

    // The response of the channel's filter sections at the log-frequency position x (0 = 20 Hz,
    // 1 = 20 kHz), from a table refilled by the first reader after a change.
    float getResponseCached(float x);
    float getTiltOffset(float) const { return 0.0f; }
    float getResponse(float f) const;
    void updateResponseCache();

    ncl::CparBool* lc = nullptr;
    ncl::CparBool* hc = nullptr;
    ncl::CparLogFloat* lcf = nullptr;
    ncl::CparLogFloat* hcf = nullptr;
    ncl::CparEnum* lcs = nullptr;
    ncl::CparEnum* hcs = nullptr;
    ncl::CparBool* tf = nullptr;
    ncl::CparEnum* mdl = nullptr;
    ncl::CparVar* slot[2] = {};
    int channel = 0;
    float cache[cachePoints] = {};
    std::atomic<bool> responseDirty{true};
};

} // namespace ae
