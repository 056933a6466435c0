#include "model/control/ce_midi_control.h"

#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

namespace ce
{

namespace
{

constexpr int enMidiCC = 4;
constexpr int enScenes = 5;
constexpr int enSceneTx = 7;
constexpr int maxMidiText = 63;

// The driver's word of a USB MIDI event: cable 0 is the DIN port, cable 4 the USB port.
void sendEvent(int port, unsigned codeIndex, unsigned b0, unsigned b1, unsigned b2)
{
    if (port <= 0 || AEDRV == nullptr) return;
    const unsigned cable = port == 1 ? 0u : 4u;
    AEDRV->send_midi(cable << 28 | codeIndex << 24 | (b0 & 0xffu) << 16 | (b1 & 0xffu) << 8 | (b2 & 0xffu));
}

void sendProgram(int port, unsigned channel, int number, bool bank)
{
    if (bank) sendEvent(port, 0xB, 0xB0u + channel, 0, static_cast<unsigned>(number >> 7) & 0x7fu);
    sendEvent(port, 0xC, 0xC0u + channel, static_cast<unsigned>(number) & 0x7fu, 0);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

void Cmidiengine::send_scene_change(int index)
{
    const int count = CE != nullptr ? CE->lib->sceneCount : 0;
    if (index < 0 || index >= count) return;
    sendProgram(enable[enScenes]->getPos(), 6, index, count > 128);
}

void Cmidiengine::send_scene_id(int id)
{
    if (id < 1 || id > 16384) return;
    sendProgram(enable[enSceneTx]->getPos(), 7, id - 1, true);
}

void Cmidiengine::send_midi_string(const char* text)
{
    const int port = enable[enSceneTx]->getPos();
    for (int i = 0; text != nullptr && i < maxMidiText; i++)
    {
        if (text[i] == ' ') continue;
        const int hi = hexDigit(text[i]);
        const int lo = hi < 0 || i + 1 >= maxMidiText ? -1 : hexDigit(text[i + 1]);
        if (lo < 0) return;
        // One byte per event: the text may split messages anywhere.
        sendEvent(port, 0xF, static_cast<unsigned>(hi << 4 | lo), 0, 0);
        i++;
    }
}

int Cmidiengine::find_cc_fdr(int area, int layer, int slot, int ch, int cc)
{
    return findMidiFader(CCE, area, layer, slot, ch, cc);
}

} // namespace ce
