#pragma once

#include "model/audio/ae_nodeowner.h"
#include "model/audio/ae_specialsolo.h"
#include "model/audio/ae_types.h"

#include <memory>

class CaudioEngine;

namespace ae
{
class Cchinput;
class Cchfilter;
class Cinsert;
class Cchmain;
class Cchsend;
class Coutdly;
class Cmtxdirect;
class CparTag;
class Cequalizer;
class Cdynamics;
class Cdynsidechain;
class Csource;
class Ccompxover;

// One channel strip: an input channel, aux, bus, main or matrix. The kind decides which blocks and
// parameters it carries; what a kind lacks stays null.
class Cchannel : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int stripCount = 76;
    static constexpr int sendCount = 24;

    static const char* const seqstrings[24];
    static const char* const tapstrings[16];
    static const char* const monbusstrings[3];

    // `index`: 0-based number within the kind. Built without a parent; the root adds it.
    Cchannel(int index, Ectype kind, const char* longName);

    void update(unsigned bits) override;
    void update_direct(unsigned bits) override;

    // Shown colour, name and icon: the connected source's while "clink" is on, else the strip's own.
    void setActCust();
    // The source of the active input (main or alternative), or null where the strip has none.
    Csource* activeSource() const;
    // Buses, mains and matrices: their two internal sources take the strip's name, icon, colour
    // and mono or stereo mode.
    void nameInternalSources(ncl::Cnode* top);
    void getChLevels(int* left, int* right, bool second);
    void setChLevels(int left, int right, bool second);
    // The insert that holds the strip's automix gain: the post insert, which alone can automix,
    // where the strip has one, else the pre insert.
    Cinsert* automixInsert() const { return postins != nullptr ? postins : preins; }

    // Meter pairs in 1/256 dB.
    int levels[2][2] = {{-32768, -32768}, {-32768, -32768}};
    Cchinput* in = nullptr;
    Cchfilter* flt = nullptr;
    ncl::CparInt* col = nullptr;
    ncl::CparStr* namePar = nullptr;
    ncl::CparInt* icon = nullptr;
    ncl::CparInt* actCol = nullptr;
    ncl::CparStr* actName = nullptr;
    ncl::CparInt* actIcon = nullptr;
    ncl::CparBool* led = nullptr;
    ncl::CparBool* clink = nullptr;
    ncl::CparBool* busmono = nullptr;
    ncl::CparBool* mute = nullptr;
    ncl::CparLevel* fdr = nullptr;
    ncl::CparLinFloat* pan = nullptr;
    ncl::CparLinFloat* wid = nullptr;
    ncl::CparBool* solo = nullptr;
    ncl::CparInt* sololed = nullptr;
    ncl::CparBool* solosafe = nullptr;
    ncl::CparEnum* mon = nullptr;
    ncl::CparEnum* proc = nullptr;
    ncl::CparEnum* ptap = nullptr;
    ncl::CparBool* presolo = nullptr;
    // Null where the kind has no such block.
    Cequalizer* peq = nullptr;
    Cdynamics* gate = nullptr;
    Cdynsidechain* gatesc = nullptr;
    Cequalizer* eq = nullptr;
    Cdynamics* dyn = nullptr;
    Ccompxover* dynxo = nullptr;
    Cdynsidechain* dynsc = nullptr;
    // Both dynamics stages by index: {gate, dyn} and {gatesc, dynsc}.
    Cdynamics* dynamics[2] = {};
    Cdynsidechain* sidechains[2] = {};
    // The special solos of those blocks by kind (EQ band, dynamics key, crossover, gate key); each
    // block enters itself. Null where the strip has no such block.
    CspecialSolo* specialSolos[numSpecialSolos] = {};
    Cinsert* preins = nullptr;
    Cchmain* mains[4] = {};
    ncl::CparLinFloat* tapwid = nullptr;
    // By send index 0..23; null where the kind has no such send.
    Cchsend* sends[sendCount] = {};
    ncl::Cnode* mainNode = nullptr;
    ncl::Cnode* sendNode = nullptr;
    Cmtxdirect* dir = nullptr;
    Cinsert* postins = nullptr;
    Coutdly* dly = nullptr;
    CparTag* tags = nullptr;
    // Effective fader level and mute, and the user's override of a group or solo-in-place mute.
    ncl::CparLevel* efdr = nullptr;
    ncl::CparInt* emute = nullptr;
    ncl::CparBool* muteovr = nullptr;
    int kindIndex = 0;
    // Block of the strip in the DSP bus layer: buses 0-15, mains 16-19, matrices 20-27; the kind
    // index on channels and aux.
    int busIndex = 0;
    // Strip index minus 1: channels 0-39, aux 40-47, buses 48-63, mains 64-67, matrices 68-75.
    int stripPos = 0;
    // Which of the 24 channel and aux sends feeds this strip (buses and matrices).
    int sendSlot = 0;
    Ectype kind = CH;

private:
    struct Cenv;
    float effectiveFader(const Cenv& env);
    int effectiveMute(const Cenv& env);
    void queueLinkedMains(const Cenv& env);
    void postFader(CaudioEngine& engine, const Cenv& env);
    void postProcessOrder(CaudioEngine& engine);

    std::unique_ptr<char[]> longNameText;
};

} // namespace ae
