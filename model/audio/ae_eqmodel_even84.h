#pragma once

// The measured shapes EVEN 84 reads. Only their layout and a few entries of the original are
// known; the rest is a stand-in derived from analogue shelf and bell prototypes (README).
namespace ae
{

struct Ce84tables
{
    // By combination 4 x LF step + (3 - HF step) and gain step: a two-Q shelf (f, gain, qa, qb)
    // and a bell (f, gain, Q). Gains are the cut shapes.
    float LoShvTab[20][7][7];
    float HiShvTab[20][7][7];
    // By 2 x MID step + MID Q and gain step: a two-Q shelf (f, gain, qa, qb).
    float Para[16][7][4];
};

// Built once, on first use, from any thread.
const Ce84tables& e84tables();

} // namespace ae
