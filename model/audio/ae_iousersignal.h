#pragma once

#include "model/audio/ae_nodeowner.h"

#include <atomic>

namespace ae
{
class Csource;

// "user" of a user-signal source: signals 1-24 tap a mixing channel, signals 25-56 return another
// input, whose router input they take.
class Ciousersignal : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numTaps = 24;

    static const char* const grpnamestrings[12];
    static const char* const tappointstrings[4];
    static const char* const outpointstrings[6];

    Ciousersignal(Csource* source, int index);

    // A return takes the router input of the input it names, or the off index; the owning source
    // then recomputes its router inputs.
    void update(unsigned bits) override;

    // Read by the source's mode change on any thread, written on the update thread.
    std::atomic<int> rtrIn{15};
    int index = 0;
    ncl::CparEnum* grp = nullptr;
    ncl::CparInt* in = nullptr;
    ncl::CparEnum* tap = nullptr;
    ncl::CparEnum* lr = nullptr;

private:
    Csource* const source;
};

} // namespace ae
