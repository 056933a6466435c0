#include "model/control/ce_midi_control.h"

#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

namespace ce
{

namespace
{

constexpr int enMidiCC = 4;

} // namespace

const char* const Cmidiengine::ensw_devicetext[3] = {"OFF", "DIN", "USB"};
const char* const Cmidiengine::ensw_shorttext[numEnables] = {
    "enchctl", "enfxctl", "encustctl", "ensysex", "enmidicc", "enscenes", "enshowctl", "enscenetx"};
const char* const Cmidiengine::ensw_longtext[numEnables] = {"CH CONTROL (FDR/MUTE/PAN)",
                                                            "FX PARAMETER CONTROL",
                                                            "CUSTOM CONTROLS (RX ONLY)",
                                                            "SYSEX CONTROL",
                                                            "EXTERNAL MIDI CONTROL",
                                                            "SCENE CHANGE",
                                                            "SHOW CONTROL",
                                                            "SCENE MIDI TX"};

Cmidiengine::Cmidiengine(ncl::Cnode* parent) : Cnode(parent, "midi", "MIDI CONTROL", 0)
{
    for (int e = 0; e < numEnables; e++)
        enable[e] = enumPar(this, ensw_shorttext[e], ensw_longtext[e], 0, 3, ensw_devicetext, false);
}

void Cmidiengine::fader_change(int) {}

void Cmidiengine::mute_change(int) {}

void Cmidiengine::pan_change(int) {}

void Cmidiengine::dca_change(int) {}

void Cmidiengine::group_mute_change(int) {}

void Cmidiengine::fxpar_change(int, int) {}

void Cmidiengine::send_cc(int ch, int cc, int v)
{
    const int port = enable[enMidiCC]->getPos();
    if (port > 0 && AEDRV != nullptr)
    {
        // Cable 0 is the DIN port, cable 4 the USB port; the code index of a control change is B.
        const unsigned cable = port == 1 ? 0u : 4u;
        AEDRV->send_midi(cable << 28 | 0xBu << 24 | (0xB0u + (ch & 0xf)) << 16 | (cc & 0x7fu) << 8 |
                         (v & 0x7fu));
    }
    mirrorMidiFaders(CCE, ch, cc, v);
}

int Cmidiengine::find_cc_fdr(int area, int layer, int slot, int ch, int cc)
{
    return findMidiFader(CCE, area, layer, slot, ch, cc);
}

} // namespace ce
