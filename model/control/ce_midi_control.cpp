/*
 * Turns changes of strips, groups and effect units into MIDI messages and links custom controls
 * and faders that share a controller. A change method checks its switch and index, scales the
 * current value to MIDI range and, for most values, compares it with the atomic memory of values
 * last sent, so repeats stay off the wire. The switch position also selects the port, as a cable
 * number put into each word. Finished words go to the audio driver through sendMidiWord.
 * Controllers and notes from custom controls are also mirrored locally, which works with the port
 * switched off.
 */
#include "model/control/ce_midi_control.h"

#include "core/strings.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/midi_words.h"
#include "model/fx/ae_fx.h"

#include <algorithm>
#include <cmath>

namespace ce
{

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

namespace
{
// A program number has 7 bits, so larger scene numbers are split into a bank and a program.
constexpr int scenesPerBank = 128;
// 128 banks of 128 scenes, the most that a 7-bit bank value can address.
constexpr int maxSceneId = 16384;

int clamp7(int v)
{
    return v < 0 ? 0 : (v > 127 ? 127 : v);
}

// Every element of the console tree's custom controls, in layer, block and element order.
template <class F> void forEachElement(F&& f)
{
    // The visitor returns true to end the walk, which lets a search stop at its first match;
    // without a console tree it is not called at all.
    if (CCE == nullptr || CCE->user == nullptr) return;
    for (int l = 0; l < CuserControls::layers; l++)
        for (int b = 0; b < CuserControlLayer::blocks; b++)
            for (int e = 0; e < 3; e++)
                if (f(CCE->user->element(l, b, e))) return;
}
} // namespace

Cmidiengine::Cmidiengine(ncl::Cnode* parent)
    : Cnode(parent, "midi", "MIDI CONTROL", 0), sysexText(std::make_unique<Cstr<sysexCapacity>>())
{
    for (int e = 0; e < numEnables; e++)
        enable[e] = enumPar(this, ensw_shorttext[e], ensw_longtext[e], 0, 3, ensw_devicetext, false);
    // 255 lies outside the 7-bit range, so the first value of each strip differs from the memory
    // and is sent.
    for (auto& m : sentFader) m = 255;
    for (auto& m : sentPan) m = 255;
    for (auto& m : sentMute) m = 255;
    for (auto& unit : sentFx)
        for (auto& m : unit) m = 255;
}

// Defined here because the header only declares Cstr, and the unique_ptr needs the complete type
// to delete it.
Cmidiengine::~Cmidiengine() = default;

// Controllers 0..11, 32..43, 64..69, 96..101 and 120..127 carry no strip index.
int Cmidiengine::plan(int index)
{
    // Each offset adds the controllers skipped so far: index 19 gives 31, 20 gives 44, 40 gives
    // 70, 66 gives 102 and 83 gives 119. planIndex reverses these runs, so both must change
    // together.
    if (index < 0 || index > 83) return -1;
    if (index < 20) return index + 12;
    if (index < 40) return index + 24;
    if (index < 66) return index + 30;
    return index + 36;
}

int Cmidiengine::planIndex(int controller)
{
    if (controller >= 12 && controller <= 31) return controller - 12;
    if (controller >= 44 && controller <= 63) return controller - 24;
    if (controller >= 70 && controller <= 95) return controller - 30;
    if (controller >= 102 && controller <= 119) return controller - 36;
    return -1;
}

int Cmidiengine::cable(Eenable e) const
{
    const int pos = enable[e]->getPos();
    return pos <= 0 ? -1 : (pos == 1 ? 0 : 4);
}

bool Cmidiengine::accepts(Eenable e, int port) const
{
    const int pos = enable[e]->getPos();
    // Switch position 1 is DIN, port 0, and position 2 is USB, port 1; the first test keeps an off
    // switch from matching.
    return pos > 0 && port == pos - 1;
}

void Cmidiengine::sendCC(Eenable e, unsigned status, int controller, int value)
{
    const int c = cable(e);
    if (c < 0) return;
    sendMidiWord(withCable(static_cast<unsigned>(c), midiWord(0xb, status, static_cast<unsigned>(controller),
                                                              static_cast<unsigned>(clamp7(value)))));
}

void Cmidiengine::sendChanged(std::atomic<uint8_t>& memory, Eenable e, unsigned status, int controller,
                              int value)
{
    const auto v = static_cast<uint8_t>(value);
    // The exchange stores and compares in one atomic step, so two threads reporting the same value
    // send it once. Callers test the switch beforehand: a value stored while it is off would count
    // as sent and be held back after it is turned on.
    if (memory.exchange(v) == v) return;
    sendCC(e, status, controller, value);
}

int Cmidiengine::faderValue(int strip) const
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    // Adding 4 rounds to the nearest step of 8: position 11 gives 1 and 12 gives 2. Position 1023
    // gives 128, which sendCC limits to 127. A strip that does not exist reads as 0.
    return s != nullptr && s->fdr != nullptr ? (s->fdr->getPos() + 4) / 8 : 0;
}

int Cmidiengine::muteValue(int strip) const
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return s != nullptr && s->mute != nullptr && s->mute->nonZero.load() ? 127 : 0;
}

int Cmidiengine::panValue(int strip) const
{
    const ae::Cchannel* s = CaudioEngine::stripAt(strip);
    if (s == nullptr || s->pan == nullptr) return 64;
    // Maps a pan of -100 to 1, 0 to 64 and 100 to 127: for 100, 6350 / 100 + 64 is 127.5,
    // truncated to 127. A strip without pan reports the centre, 64.
    const double v = std::trunc((static_cast<double>(s->pan->value.load()) * 63.0 + 50.0) / 100.0 + 64.0);
    return v < 0.0 ? 0 : static_cast<int>(v);
}

int Cmidiengine::dcaValue(int dca) const
{
    const ae::Cgroup* g = CaudioEngine::dcaAt(dca);
    return g != nullptr && g->fdr != nullptr ? (g->fdr->getPos() + 4) / 8 : 0;
}

int Cmidiengine::groupMuteValue(int group) const
{
    const ae::Cgroup* g = AE != nullptr && group >= 0 && group < groups ? AE->groups[group] : nullptr;
    return g != nullptr && g->mute != nullptr && g->mute->nonZero.load() ? 127 : 0;
}

void Cmidiengine::fader_change(int strip)
{
    // The index limit protects the memory array and also keeps plan from returning -1, since its
    // range reaches beyond the last strip.
    if (cable(ENCHCTL) < 0 || strip < 0 || strip >= strips) return;
    sendChanged(sentFader[strip], ENCHCTL, 0xb0, plan(strip), faderValue(strip));
}

void Cmidiengine::mute_change(int strip)
{
    if (cable(ENCHCTL) < 0 || strip < 0 || strip >= strips) return;
    sendChanged(sentMute[strip], ENCHCTL, 0xb1, plan(strip), muteValue(strip));
}

void Cmidiengine::pan_change(int strip)
{
    if (cable(ENCHCTL) < 0 || strip < 0 || strip >= strips) return;
    sendChanged(sentPan[strip], ENCHCTL, 0xb2, plan(strip), panValue(strip));
}

void Cmidiengine::dca_change(int dca)
{
    if (cable(ENCHCTL) < 0 || dca < 0 || dca >= dcas) return;
    // DCA values are remembered behind those of the strips, DCA 0 at element 76, and use
    // controllers 12..27.
    sendChanged(sentFader[strips + dca], ENCHCTL, 0xb3, 12 + dca, dcaValue(dca));
}

void Cmidiengine::group_mute_change(int group)
{
    if (cable(ENCHCTL) < 0 || group < 0 || group >= groups) return;
    // Follows the first two runs of plan: group 19 uses controller 31, group 20 uses 44 and group
    // 23 uses 47. The mute memory again starts behind the strips.
    sendChanged(sentMute[strips + group], ENCHCTL, 0xb4, group < 20 ? group + 12 : group + 24,
                groupMuteValue(group));
}

ae::Cinsert* Cmidiengine::insertOf(int unit)
{
    if (AE == nullptr || AE->fx == nullptr || unit < 0 || unit >= fxUnits) return nullptr;
    const ae::Cfxunit* u = AE->fx->units[unit];
    // The unit stores its channel counted from 1, with 0 for none, hence the subtraction before
    // the strip lookup.
    const int chn = u->a_chn->getPos();
    const ae::Cchannel* s = chn > 0 ? CaudioEngine::stripAt(chn - 1) : nullptr;
    if (s == nullptr) return nullptr;
    return u->a_pos->getPos() == 0 ? s->preins : s->postins;
}

// 127 when the unit's insert is on, 0 when off, -1 when the unit is in none.
int Cmidiengine::fxInsertValue(int unit) const
{
    const ae::Cinsert* ins = insertOf(unit);
    if (ins == nullptr) return -1;
    return ins->on->nonZero.load() ? 127 : 0;
}

int Cmidiengine::fxMixValue(int unit)
{
    const ncl::Cpar* mix = AE->fx->units[unit]->fxmix;
    // Only position 0 sends 0; any mix above it sends at least 1, so a small amount is not
    // mistaken for none. A value of 50 gives 64 and 100 gives 127. The caller must have checked
    // that AE and its effects exist.
    if (mix->getPos() == 0) return 0;
    return static_cast<int>(std::trunc((mix->value.load() * 126.0 + 50.0) / 100.0 + 1.0));
}

int Cmidiengine::fxSlotValue(const ncl::Cpar* slot)
{
    // Position 0.5 gives 64; full scale gives 128 and is cut to 127.
    return std::min(static_cast<int>(slot->position.load() * 128.0f), 127);
}

void Cmidiengine::midi_idx_cc(int e, int ch, int index, int value)
{
    // Here e is a switch position, 1 for DIN and above that USB, not a member of Eenable. The
    // sent-value memory is left alone, so a caller that wants repeats dropped compares first.
    const int controller = plan(index);
    if (e < 1 || ch < 0 || ch > 15 || controller < 0) return;
    sendMidiWord(withCable(e == 1 ? 0u : 4u,
                           midiWord(0xb, 0xb0 + static_cast<unsigned>(ch), static_cast<unsigned>(controller),
                                    static_cast<unsigned>(clamp7(value)))));
}

void Cmidiengine::fxpar_change(int unit, int kind)
{
    const int e = enable[ENFXCTL]->getPos();
    if (e < 1 || unit < 0 || unit >= fxUnits || kind < 0 || kind > 39 || AE == nullptr || AE->fx == nullptr)
        return;
    const ae::Cfxunit* u = AE->fx->units[unit];
    // Units eight apart share a channel and are told apart by the index offset: units 1 and 9 both
    // use channel 9, with their mix at index 1, controller 13, and index 41, controller 71.
    const int ch = firstFxChannel + unit % 8;
    const int offset = unit < 8 ? 0 : 40;
    const auto changed = [&](int slot, int v)
    {
        const auto b = static_cast<uint8_t>(v);
        return sentFx[unit][slot].exchange(b) != b;
    };
    if (kind == 0)
    {
        // The insert state bypasses the memory and goes out on every call, unless the unit is in
        // no insert.
        const int v = fxInsertValue(unit);
        if (v >= 0) midi_idx_cc(e, ch, offset, v);
    }
    else if (kind == 1)
    {
        const int mix = fxMixValue(unit);
        if (changed(1, mix)) midi_idx_cc(e, ch, offset + 1, mix);
    }
    else if (kind == 2)
    {
        const int model = u->mdl->getPos();
        if (changed(2, model)) midi_idx_cc(e, ch, offset + 2, model);
    }
    else
        for (int s = 0; s < ae::fxSlotCount; s++)
        {
            // Any slot kind checks all slots, not just the one named; the memory lets through only
            // those whose 7-bit value moved.
            const int v = fxSlotValue(u->slots[s]);
            if (changed(3 + s, v)) midi_idx_cc(e, ch, offset + 3 + s, v);
        }
}

void Cmidiengine::send_cc(int ch, int cc, int v)
{
    sendExternal(0xb, 0xb0, ch, cc, v);
}

void Cmidiengine::send_note(int ch, int note, int v)
{
    sendExternal(9, 0x90, ch, note, v);
}

// A controller or note of the custom controls: sent when enabled, mirrored always.
void Cmidiengine::sendExternal(unsigned cin, unsigned status, int ch, int number, int v)
{
    // A channel out of range ends the call before the mirroring as well as the sending.
    if (ch < 0 || ch > 15) return;
    const int c = cable(ENMIDICC);
    if (c >= 0)
        sendMidiWord(withCable(static_cast<unsigned>(c), midiWord(cin, status + static_cast<unsigned>(ch),
                                                                  static_cast<unsigned>(number & 0x7f),
                                                                  static_cast<unsigned>(v & 0x7f))));
    // Outside the switch test on purpose: controls bound to the same number stay in step even when
    // nothing is sent.
    scan_ccnote(static_cast<int>(status), ch, number, v);
}

void Cmidiengine::send_pgmchg(int ch, int program)
{
    const int c = cable(ENMIDICC);
    if (ch < 0 || ch > 15 || c < 0) return;
    sendMidiWord(withCable(static_cast<unsigned>(c), midiWord(0xc, 0xc0 + static_cast<unsigned>(ch),
                                                              static_cast<unsigned>(program & 0x7f))));
}

void Cmidiengine::scan_ccnote(int status, int ch, int number, int value)
{
    // Expects the status without its channel bits, because the channel is passed separately; 0xb1
    // would be ignored.
    const bool controller = status == 0xb0;
    if (!controller && status != 0x90) return;
    forEachElement(
        [&](CuserControlElement* e)
        {
            e->mirrorMidi(controller, ch, number, value);
            // Returning false continues the walk, since several elements may be bound to the same
            // number.
            return false;
        });
    if (controller) mirrorMidiFaders(CCE, ch, number, value);
}

int Cmidiengine::find_cc_cc(int layer, int block, int element, int ch, int cc)
{
    int found = -1;
    forEachElement(
        [&](CuserControlElement* e)
        {
            // Skips the asking control, which would otherwise find its own value.
            if (e->layer == layer && e->block == block && e->kind == element) return false;
            if (!e->isControlChange() || !e->matches(ch, cc)) return false;
            found = e->slot[2]->getPos();
            return true;
        });
    // Custom controls take precedence over fader slots. The three -1 stand where find_cc_fdr
    // passes the position of the asking slot, as the asker here is not a fader.
    return found >= 0 ? found : findMidiFader(CCE, -1, -1, -1, ch, cc);
}

int Cmidiengine::find_cc_fdr(int area, int layer, int slot, int ch, int cc)
{
    int found = -1;
    forEachElement(
        [&](CuserControlElement* e)
        {
            // No element is skipped, because the asker is a fader slot; its own position goes to
            // findMidiFader instead.
            if (!e->isControlChange() || !e->matches(ch, cc)) return false;
            found = e->slot[2]->getPos();
            return true;
        });
    return found >= 0 ? found : findMidiFader(CCE, area, layer, slot, ch, cc);
}

void Cmidiengine::send_scene_change(int scene)
{
    const auto* engine = dynamic_cast<CcontrolEngine*>(parent);
    // Without a control engine as parent, or without its library, the count is 0 and the range
    // test below rejects every scene.
    const int count = engine != nullptr && engine->lib != nullptr ? engine->lib->sceneCount : 0;
    const int c = cable(ENSCENES);
    if (scene < 0 || scene >= count || c < 0) return;
    const auto cb = static_cast<unsigned>(c);
    // The bank goes first because the program change is what triggers the selection. Scene 130 of
    // 200 sends bank 1, then program 2; a show of 128 scenes or fewer needs only the program.
    if (count > scenesPerBank)
        sendMidiWord(
            withCable(cb, midiWord(0xb, 0xb6, 0, static_cast<unsigned>(scene / scenesPerBank) & 0x7f)));
    sendMidiWord(withCable(cb, midiWord(0xc, 0xc6, static_cast<unsigned>(scene) & 0x7f)));
}

void Cmidiengine::send_scene_id(int id)
{
    const int c = cable(ENSHOWCTL);
    if (id < 1 || id > maxSceneId || c < 0) return;
    const auto cb = static_cast<unsigned>(c);
    // Ids count from 1 and the bank is sent whatever the show's size: id 129 gives bank 1, program
    // 0, and id 16384 gives bank 127, program 127.
    sendMidiWord(withCable(cb, midiWord(0xb, 0xb7, 0, static_cast<unsigned>((id - 1) / scenesPerBank))));
    sendMidiWord(withCable(cb, midiWord(0xc, 0xc7, static_cast<unsigned>(id - 1) & 0x7f)));
}

void Cmidiengine::send_midi_string(const char* text)
{
    const int c = cable(ENSCENETX);
    if (text == nullptr || c < 0) return;
    // Output starts on the port chosen by the switch; a prefix in the text can change it for the
    // bytes that follow.
    CmidiAssembler assembler(sendMidiWord, static_cast<unsigned>(c));
    int digits = 0;
    unsigned value = 0;
    const auto flush = [&]
    {
        // A lone digit counts as a whole byte, so "B0 7 7F" sends B0, 07 and 7F.
        if (digits == 1) assembler.byte(static_cast<unsigned char>(value));
        digits = 0;
        value = 0;
    };
    for (const char* p = text; *p != '\0'; ++p)
    {
        const int h = Ctextstream::hexValue(*p);
        // Tested before the digit is used because D is itself hexadecimal. It applies only at the
        // start of a byte: in "9D:" the D completes byte 9D. Looking at p[1] is valid, as it is at
        // worst the terminator.
        if (h >= 0 && digits == 0 && p[1] == ':')
        {
            // "D:" picks the DIN port; another single digit before a colon is dropped.
            if (*p == 'D' || *p == 'd') assembler.setCable(0);
            // Steps over the colon; the loop's own increment then moves past it.
            ++p;
            continue;
        }
        if (h >= 0)
        {
            value = value * 16 + static_cast<unsigned>(h);
            if (++digits == 2)
            {
                assembler.byte(static_cast<unsigned char>(value));
                digits = 0;
                value = 0;
            }
            continue;
        }
        // Any character that is not a hexadecimal digit separates bytes, so a pending digit is
        // sent before a "U:" switches the port.
        flush();
        if ((*p == 'U' || *p == 'u') && p[1] == ':')
        {
            assembler.setCable(4);
            ++p;
        }
    }
    // Sends a single digit left at the end of the text.
    flush();
}

void sendMidiWord(unsigned word)
{
    // Without a driver the word is dropped silently.
    if (AEDRV != nullptr) AEDRV->send_midi(word);
}

} // namespace ce
