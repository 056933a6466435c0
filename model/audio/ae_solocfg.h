#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_specialsolo.h"

#include <atomic>

class CaudioEngine;

namespace ae
{
// "solo" under "cfg": the solo mode, the monitor switches, the taps and the source solo. After every
// solo change it decides which soloed items are audible: the "$sololed" of every strip and DCA, the
// console's "solo" and "sip" states, the flags the monitors take their solo level from and the
// solo mixes of the DSP layer.
class Csolocfg : public ncl::Cnode, private Cnodeowner
{
public:
    static const char* const solomodestrings[6];
    static const char* const abselstrings[3];
    static const char* const solotapstrings[4];
    static const char* const srcsolostrings[3];

    enum Emode
    {
        LIVE = 0,
        STUDIO = 1,
        SIP = 2,
    };

    explicit Csolocfg(ncl::Cnode* cfg);

    // Bits 0x10 (queued by strips, groups and this node) run a full evaluation.
    void update(unsigned bits) override;
    // Bits 0x20: the strip that carries the source solo takes it at once.
    void update_direct(unsigned bits) override;

    // Keeps the special solos exclusive: a switch turned on turns every other one off. Called by the
    // blocks that own the switches when one changes, and with null to turn them all off.
    void specialSolo(ncl::Cpar* par);
    // Every solo off: strips, DCAs, the source solo and the special solos.
    void clearall();

    void getSoloLevels(int* left, int* right);
    void setSoloLevels(int left, int right);

    int levels[2] = {-30720, -30720};
    ncl::CparEnum* mode;
    ncl::CparEnum* mon;
    ncl::CparBool* mute;
    ncl::CparBool* dim;
    ncl::CparBool* mono;
    ncl::CparBool* flip;
    ncl::CparEnum* chtap;
    ncl::CparEnum* bustap;
    ncl::CparEnum* maintap;
    ncl::CparEnum* mtxtap;
    ncl::CparEnum* srcsolo;
    ncl::CparBool* srcsoloOn;
    ncl::CparInt* srcsgrp;
    ncl::CparInt* srcsin;
    // A soloed item is heard before its fader, or a special solo is on: the monitors dim the solo.
    std::atomic<bool> pflActive{false};
    // The special solo on is an EQ band or key solo: the monitors add their band-solo trim.
    std::atomic<bool> keySoloActive{false};
    // The console's "solo" state as this node last published it.
    std::atomic<bool> soloActive{false};

private:
    struct Cspecial;
    struct Cstates;
    void evaluate(CaudioEngine& engine);
    Cspecial findSpecial(CaudioEngine& engine);
    void assignLeds(CaudioEngine& engine, const Cspecial& sp, Cstates& st);
    void publishMixes(CaudioEngine& engine, const Cspecial& sp, const Cstates& st);
    void sourceSolo(CaudioEngine& engine);
};

} // namespace ae
