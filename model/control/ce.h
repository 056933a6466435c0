#pragma once

#include "model/audio/ae_nodeowner.h"

namespace ce
{

// "cfg": the console's operating preferences; the audio-engine strips read "muteovr" of the
// console-side tree when they compute their mute state.
class Cconfig : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit Cconfig(ncl::Cnode* parent);

    ncl::CparBool* muteovr;
};

// "midi": MIDI control of the mix. The audio-engine model reports changes here; there is no MIDI
// output yet, so the reports go nowhere.
class Cmidiengine : public ncl::Cnode
{
public:
    explicit Cmidiengine(ncl::Cnode* parent);

    // Strip position 0..75.
    void fader_change(int strip);
    void mute_change(int strip);
    void pan_change(int strip);
    // DCA 0..15.
    void dca_change(int dca);
    // Group index 0..23: DCAs, then mute groups.
    void group_mute_change(int group);
    // Unit 0..15; kind 0 insert state, 1 mix, 2 model, other values the generic parameters.
    void fxpar_change(int unit, int kind);
};

// "lib": the show. The console's scene list is not kept yet.
class Clibrary : public ncl::Cnode
{
public:
    explicit Clibrary(ncl::Cnode* parent);

    // Takes the scene list of a definition record (count entries of two length-prefixed texts).
    void updateSceneListPars(unsigned count, char* data);
};

} // namespace ce

// "_guiprefs": what belongs to this computer rather than to a console.
class Clocalprefs : public ncl::Cnode, private ae::Cnodeowner
{
public:
    // "FULL", "RACK", "COMPACT", then the long texts.
    static const char* const vexoModelStrings[6];

    explicit Clocalprefs(ncl::Cnode* parent);

    // The console model the editor works for; RACK and COMPACT behave alike.
    ncl::CparEnum* vexoModel;
};

// The control-engine tree "$ctl". The editor's own instance (CE) has no parent; the mirror of the
// console's (CCE) is a child of the audio-engine root.
class CcontrolEngine : public ncl::Cnode, private ae::Cnodeowner
{
public:
    explicit CcontrolEngine(ncl::Cnode* parent);

    // The program-wide online byte: set while the editor is connected to a console. It is the one
    // the parameter tree reads for its refused-write rule.
    static bool isOnline();
    static void setOnline(bool on);

    ce::Cconfig* cfg;
    ce::Cmidiengine* midi;
    ce::Clibrary* lib;
    // Only in the editor's own instance; null in the console mirror.
    Clocalprefs* guiprefs = nullptr;
};

// The editor's own control engine; null until the audio-engine root has built it.
extern CcontrolEngine* CE;
// The mirror of the console's control engine, child "$ctl" of the audio-engine root.
extern CcontrolEngine* CCE;
