/*
 * Acts on the MIDI words that reach the console: midi_rx sorts each word by its kind and by the
 * uses accepted on its port, then hands it to the channel, effect or sysex handlers. Controller
 * changes move strip, DCA, mute group and effect parameters, while controller 9 asks for the
 * present values back. Sysex bytes gather in sysexText across calls, with inSysex marking an open
 * message. Once one is complete, sysexCommand runs it and builds its answer in the same buffer,
 * which sysexReply frames and sends.
 */
#include "core/console_identity.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce_midi_control.h"
#include "model/control/midi_words.h"
#include "model/fx/ae_fx.h"

#include <string>

namespace ce
{

// A maker's identifier of our own choosing, the same for requests and replies.
const unsigned char Cmidiengine::sysexPrefix[4] = {0x00, 0x7e, 0x56, 0x45};

namespace
{
constexpr int dumpRequest = 9;
constexpr int insertKind = 0;
constexpr int mixKind = 1;
constexpr int modelKind = 2;
constexpr int firstSlotKind = 3;
constexpr int replyError = 0x07;
constexpr int longestReply = 32766;
constexpr int valueTextCapacity = 25;

} // namespace

// Each use is tested by itself against the port, so one word can serve several of them; only an
// effect dump or a custom control ends the function early.
void Cmidiengine::midi_rx(int port, unsigned word)
{
    unsigned cin = wordCin(word);
    unsigned status = wordStatus(word);
    const int d1 = static_cast<int>(wordData1(word) & 0x7f);
    int d2 = static_cast<int>(wordData2(word) & 0x7f);
    // A note-off is a note-on with velocity 0 from here on.
    if (cin == 8 && (status & 0xf0) == 0x80)
    {
        // All three values change together because the tests below compare cin with the status:
        // status 0x83 with velocity 64 becomes 0x93 with velocity 0.
        cin = 9;
        status = 0x90 | (status & 0x0f);
        d2 = 0;
    }
    const bool controlChange = cin == 0xb && (status & 0xf0) == 0xb0;
    const bool noteOn = cin == 9 && (status & 0xf0) == 0x90;
    if (accepts(ENMIDICC, port) && (controlChange || noteOn))
        scan_ccnote(noteOn ? 0x90 : 0xb0, static_cast<int>(status & 0x0f), d1, d2);
    if (accepts(ENCHCTL, port) && controlChange && status <= 0xb4) receiveChannel(status, d1, d2);
    if (accepts(ENFXCTL, port) && controlChange && status >= 0xb8)
    {
        // Dump requests for all sixteen units come on status 0xb8, with the unit number as the
        // value. dumpFxUnit indexes the units without a check of its own and relies on this bound.
        if (status == 0xb8 && d1 == dumpRequest && d2 <= 15)
        {
            dumpFxUnit(d2);
            return;
        }
        receiveEffect(status, d1, d2);
    }
    // The custom controls of MIDI channel 6 are addressed here and left as they are.
    if (accepts(ENCUSTCTL, port) && ((controlChange && status == 0xb5) || (noteOn && status == 0x95))) return;
    if (accepts(ENSYSEX, port) && sysexBytes(cin) > 0) receiveSysex(word);
}

void Cmidiengine::receiveChannel(unsigned status, int d1, int d2)
{
    if (d1 == dumpRequest)
    {
        dumpRow(status);
        return;
    }
    const int i = planIndex(d1);
    if (i < 0) return;
    const bool on = d2 > 63;
    switch (status)
    {
    case 0xb0:
        if (ae::Cchannel* s = i < strips ? CaudioEngine::stripAt(i) : nullptr)
        {
            // Noted before the fader moves, so that code reading sentFader in response to the move
            // already finds the received value. The cases below keep the same order.
            sentFader[i] = static_cast<uint8_t>(d2);
            // The 7-bit value is spread in steps of 8: 64 gives 512 and 127 gives 1016.
            s->fdr->setPos(8 * d2);
        }
        break;
    case 0xb1:
        if (ae::Cchannel* s = i < strips ? CaudioEngine::stripAt(i) : nullptr)
        {
            sentMute[i] = on ? 127 : 0;
            s->mute->setPos(on ? 1 : 0);
        }
        break;
    case 0xb2:
        if (ae::Cchannel* s = i < strips ? CaudioEngine::stripAt(i) : nullptr)
        {
            sentPan[i] = static_cast<uint8_t>(d2);
            // Value 64 is the centre: 1 gives -100, 64 gives 0 and 127 gives 100.
            s->pan->set(static_cast<float>(d2 - 64) * 100.0f / 63.0f);
        }
        break;
    case 0xb3:
        if (ae::Cgroup* g = CaudioEngine::dcaAt(i))
        {
            // DCA entries follow those of the strips, so DCA 0 sits at index strips; the mute
            // groups use sentMute in the same way.
            sentFader[strips + i] = static_cast<uint8_t>(d2);
            g->fdr->setPos(8 * d2);
        }
        break;
    case 0xb4:
        if (AE != nullptr && i < groups && AE->groups[i] != nullptr)
        {
            sentMute[strips + i] = on ? 127 : 0;
            AE->groups[i]->mute->setPos(on ? 1 : 0);
        }
        break;
    default:
        break;
    }
}

// The whole row of a status, through the formulas of the change functions.
void Cmidiengine::dumpRow(unsigned status)
{
    switch (status)
    {
    case 0xb0:
        for (int s = 0; s < strips; s++) sendCC(ENCHCTL, status, plan(s), faderValue(s));
        break;
    case 0xb1:
        for (int s = 0; s < strips; s++) sendCC(ENCHCTL, status, plan(s), muteValue(s));
        break;
    case 0xb2:
        for (int s = 0; s < strips; s++) sendCC(ENCHCTL, status, plan(s), panValue(s));
        break;
    case 0xb3:
        for (int d = 0; d < dcas; d++) sendCC(ENCHCTL, status, 12 + d, dcaValue(d));
        break;
    default:
        // receiveChannel gets nothing above 0xb4, so this is the mute group row. The controller
        // numbers skip 32..43: group 19 goes out on 31, group 20 on 44.
        for (int g = 0; g < groups; g++) sendCC(ENCHCTL, status, g < 20 ? g + 12 : g + 24, groupMuteValue(g));
        break;
    }
}

void Cmidiengine::receiveEffect(unsigned status, int d1, int d2)
{
    int i = planIndex(d1);
    if (i < 0 || i > 79 || AE == nullptr || AE->fx == nullptr) return;
    int unit = static_cast<int>(status - 0xb8);
    // Each status carries two units, told apart by the index: status 0xb9 with index 41 means unit
    // 1 + 8 = 9 and kind 41 - 40 = 1, the mix.
    if (i >= 40)
    {
        unit += 8;
        i -= 40;
    }
    ae::Cfxunit* u = AE->fx->units[unit];
    if (i == insertKind)
    {
        if (ae::Cinsert* ins = insertOf(unit)) ins->on->setPos(d2 > 63 ? 1 : 0);
        return;
    }
    sentFx[unit][i] = static_cast<uint8_t>(d2);
    // The mix runs from 1 for 0 percent through 64 for 50 to 127 for 100. Slots divide by 128
    // instead, so their 127 gives about 0.992.
    if (i == mixKind)
        u->fxmix->set(static_cast<float>(d2 - 1) * 100.0f / 126.0f);
    else if (i == modelKind)
        u->mdl->setPos(d2);
    else
        u->slots[i - firstSlotKind]->setRaw(static_cast<float>(d2) / 128.0f);
}

// Mirrors the layout that receiveEffect reads: unit 10 goes out on the third effect channel with
// 40 added to its indices, which puts its mix at 41. A negative insert value is left out, as are
// disabled slots.
void Cmidiengine::dumpFxUnit(int unit)
{
    const int e = enable[ENFXCTL]->getPos();
    if (AE == nullptr || AE->fx == nullptr) return;
    const ae::Cfxunit* u = AE->fx->units[unit];
    const int ch = firstFxChannel + unit % 8;
    const int offset = unit < 8 ? 0 : 40;
    const int insert = fxInsertValue(unit);
    if (insert >= 0) midi_idx_cc(e, ch, offset + insertKind, insert);
    midi_idx_cc(e, ch, offset + mixKind, fxMixValue(unit));
    midi_idx_cc(e, ch, offset + modelKind, u->mdl->getPos());
    for (int s = 0; s < ae::fxSlotCount; s++)
        if (u->slots[s]->isEnabled())
            midi_idx_cc(e, ch, offset + firstSlotKind + s, fxSlotValue(u->slots[s]));
}

// A message may span many words, so its state outlives the call. A start byte discards whatever
// was gathered before it, and bytes outside a message are skipped.
void Cmidiengine::receiveSysex(unsigned word)
{
    const CmidiEvent e(word);
    Cstrref& text = *sysexText;
    for (int i = 0; i < e.sysexCount(); i++)
    {
        const unsigned char b = e.byte(i);
        if (b == sysexStart)
        {
            inSysex = true;
            text.clr();
            continue;
        }
        if (!inSysex) continue;
        if (b < 0x80)
        {
            text.append(static_cast<char>(b));
            continue;
        }
        // Four prefix bytes and a command byte are the least a message needs; this keeps the
        // prefix check and text[4] within the text.
        if (text.len() <= 4)
        {
            inSysex = false;
            continue;
        }
        // A message for someone else stays open until the next start byte.
        for (int k = 0; k < 4; k++)
            if (static_cast<unsigned char>(text[k]) != sysexPrefix[k]) return;
        sysexCommand();
        inSysex = false;
    }
}

void Cmidiengine::sysexCommand()
{
    Cstrref& text = *sysexText;
    const int command = text[4];
    // Copied out before anything is written, because replies are built in the buffer that still
    // holds the request.
    const std::string argument(text.c_str() + 5, static_cast<size_t>(text.len() - 5));
    const auto notFound = [&]
    {
        text.set(ncl::Cnodeexec::errorString(1));
        sysexReply(replyError);
    };
    switch (command)
    {
    case 0x00:
    {
        const std::string name = AE != nullptr ? AE->syscfg->consolename->textCopy() : std::string();
        int ip[4] = {};
        for (int k = 0; k < 4 && AE != nullptr; k++) ip[k] = AE->syscfg->spare[k]->getPos();
        text.clr();
        text.fmt("VEXO,%d.%d.%d.%d,%s,%s,%s,%s", ip[0], ip[1], ip[2], ip[3], name.c_str(), console_model,
                 console_serial_number, git_tag.fullText != nullptr ? git_tag.fullText : "");
        sysexReply(0x01);
        break;
    }
    case 0x02:
    {
        if (AE == nullptr) return;
        const int r = AE->exec(argument.c_str(), static_cast<int>(argument.size()), 0, nullptr);
        // Success is silent; only a nonzero result is answered, with its error text.
        if (r == 0) return;
        text.set(ncl::Cnodeexec::errorString(r));
        sysexReply(replyError);
        break;
    }
    case 0x03:
    case 0x05:
    {
        ncl::Cnode* n = AE != nullptr ? AE->seek(argument.c_str()) : nullptr;
        if (n == nullptr)
        {
            notFound();
            return;
        }
        text.clr();
        if (command == 0x05)
            n->describe(&text, true);
        else if (n->isNode())
            n->dump(&text, false);
        else
        {
            Cstr<valueTextCapacity> value;
            // Whatever isNode() rejects is taken to be a parameter, which the cast relies on.
            static_cast<ncl::Cpar*>(n)->getString(&value, false, false, false);
            text.set(value.c_str());
        }
        // The reply code is the request plus one: 0x03 is answered by 0x04 and 0x05 by 0x06.
        sysexReply(command + 1);
        break;
    }
    default:
        break;
    }
}

// Sends what sysexText holds, so callers fill it first. A text over the limit is replaced by an
// error message rather than cut, and nothing goes out when there is no cable for sysex.
void Cmidiengine::sysexReply(int code)
{
    Cstrref& text = *sysexText;
    if (text.len() > longestReply)
    {
        text.set("BUFFER OVERFLOW");
        code = replyError;
    }
    const int c = cable(ENSYSEX);
    if (c < 0) return;
    CmidiAssembler out(sendMidiWord, static_cast<unsigned>(c));
    out.byte(sysexStart);
    for (const unsigned char b : sysexPrefix) out.byte(b);
    out.byte(static_cast<unsigned char>(code));
    // Replies are 7-bit: a character outside that range goes as '?'.
    for (int i = 0; i < text.len(); i++)
    {
        const auto b = static_cast<unsigned char>(text[i]);
        out.byte(b < 0x80 ? b : '?');
    }
    out.byte(sysexEnd);
}

} // namespace ce
