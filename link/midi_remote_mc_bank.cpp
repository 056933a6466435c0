// Fader banks and channel strips: which fader slots the eight strips show, and what each shows and
// works for every kind of slot.
#include "core/colors.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/fx/ae_fx.h"

namespace
{

// Destination d is engine strip 48 + d, so the 28 destinations cover strips 48..75.
constexpr int firstDestination = 48;
constexpr int destinationCount = 28;
constexpr int lastSlot = 95;
// The send mode in which showSendSlot leaves the strip's mute button and fader unbound.
constexpr int sendModeGroup = 2;
constexpr uint32_t dark = 0xFF000000;

// The LEDs of the 28 sends-on-fader destinations: buses 1..16, mains 1..4, matrices 1..8.
constexpr int sofNotes[destinationCount] = {62, 63, 64, 65, 66, 67, 68, 69, 54, 55, 56, 57, 58, 59,
                                            60, 61, 70, 71, 72, 73, 74, 75, 76, 80, 77, 78, 79, 82};

// Meter thresholds in 1/256 dB and the levels below them.
struct MeterStep
{
    // Exclusive upper bound: a value equal to it falls through to the next entry.
    int below;
    int level;
};
constexpr MeterStep meterSteps[] = {{-60 * 256, 0}, {-48 * 256, 2},  {-36 * 256, 4}, {-24 * 256, 6},
                                    {-18 * 256, 8}, {-12 * 256, 10}, {-6 * 256, 11}, {-51, 12}};

bool feedsSends(ae::Ectype kind)
{
    return kind == ae::CH || kind == ae::AUX || kind == ae::BUS;
}

int meterLevel(int v)
{
    // The first match wins, so the table must stay in ascending order. -20 dB is -5120, which is
    // not below -6144 but is below -4608, and gives level 8.
    for (const MeterStep& step : meterSteps)
        if (v < step.below) return step.level;
    return 14;
}

} // namespace

namespace tvx
{

// Finds the controls that work the source's send to destination d: 0..15 are buses, 16..19 mains
// and 20..27 matrices. Callers take a null lvl to mean there is no such send, which is the result
// for a null source, a number out of range or a kind of strip that doesn't feed that destination.
SendRoute sendRoute(ae::Cchannel* source, int d)
{
    SendRoute r;
    if (source == nullptr || d < 0 || d >= destinationCount) return r;
    if (d < 16 && feedsSends(source->kind))
    {
        if (ae::Cchsend* send = source->sends[d])
        {
            ae::Cchannel* bus = CaudioEngine::stripAt(firstDestination + d);
            // A mono bus has no use for a pan, so the V-pot gets none.
            const bool mono = bus != nullptr && tvx::on(bus->busmono);
            r = {send->on, send->lvl, mono ? nullptr : send->pan, send->mode, "B", d + 1};
        }
    }
    else if (d >= 16 && d < 20 && feedsSends(source->kind))
    {
        if (ae::Cchmain* main = source->mains[d - 16])
            r = {main->on, main->lvl, nullptr, nullptr, "M", d - 15};
    }
    else if (d >= 20 && (feedsSends(source->kind) || source->kind == ae::MAIN))
    {
        // Matrix sends follow the 16 bus sends in the same array, hence d - 4: destination 22 is
        // sends[18] and is shown as MX3.
        if (ae::Cchsend* send = source->sends[d - 4])
            r = {send->on, send->lvl, send->pan, send->mode, "MX", d - 19};
    }
    return r;
}

} // namespace tvx

int Tavix::layerIndex(int preference, int editorLayer)
{
    constexpr int layers = ce::CfaderAreas::veditLayers;
    // The editor's own fader section shows the layers it has, whatever the stored choice says.
    const int layer = preference == 0 ? juce::jlimit(0, layers - 1, editorLayer) : preference - 1;
    // A stored preference is not clamped as the editor's layer is: one beyond the last layer gives
    // -1, and faderSlot then returns null.
    return layer >= 0 && layer < layers ? layer : -1;
}

// Slot numbers count from 1, while model strips form one continuous range: channels 0..47, buses
// and other outputs 48..75, DCAs 76..91. BUS 1 becomes 48 and DCA 1 becomes 76.
int Tavix::stripOfSlot(int type, int i)
{
    switch (type)
    {
    case ce::Cfader::CH:
        return i >= 1 && i <= 48 ? i - 1 : noStrip;
    case ce::Cfader::BUS:
        return i >= 1 && i <= 28 ? i + 47 : noStrip;
    case ce::Cfader::DCA:
        return i >= 1 && i <= 16 ? i + 75 : noStrip;
    default:
        return noStrip;
    }
}

juce::String Tavix::sendCaption(const juce::String& source, const char* destination, int number)
{
    // Longer names use up the spaces so that the caption keeps its width: "1 > B4 ", "12> B4 " and
    // "Mt1>B4 " are all seven characters. A name that is empty or longer than three characters
    // gives no caption.
    static const char* const formats[3] = {"%s > %s%d ", "%s> %s%d ", "%s>%s%d "};
    const int n = source.length();
    if (n < 1 || n > 3) return {};
    Cstr<32> s(formats[n - 1], source.toRawUTF8(), destination, number);
    return juce::String(s.c_str()).substring(0, mcwire::lcdChars);
}

ce::Cfader* Tavix::faderSlot(int s) const
{
    Clocalprefs* prefs = CE->guiprefs;
    // The first surface follows its own layer preference, any other surface the second one.
    ncl::Cpar* preference = index == 0 ? prefs->fdrLayer1 : prefs->fdrLayer2;
    Csurface* editor = prefs->surface[Clocalprefs::numSurfaces];
    const int layer = layerIndex(tvx::pos(preference), tvx::pos(editor != nullptr ? editor->layer : nullptr));
    ce::CfaderArea* area = CCE->faderareas[ce::CfaderAreas::veditArea];
    if (layer < 0 || area == nullptr || layer >= area->layerCount) return nullptr;
    ce::CfaderLayer* l = area->layer(layer);
    int slot = tvx::pos(midi().channel) + s;
    // With both surfaces in use, the one chosen by midiFdrOffs (its index + 1) shows the next
    // eight slots: with channel at 16, its strip 3 works slot 27 instead of 19.
    if (tvx::on(prefs->midiTvk2act) && tvx::pos(prefs->midiFdrOffs) == static_cast<int>(index) + 1) slot += 8;
    if (l == nullptr || slot > lastSlot || slot >= l->count) return nullptr;
    return l->fader(slot);
}

int Tavix::getFaderbankChannel(int s)
{
    // Binding the slot itself, and not just what it points to, keeps the listener on it even when
    // the slot is empty. The result goes to shown, which status calls read from other threads.
    ce::Cfader* f = faderSlot(s);
    rows[s]->slot.reassign(f);
    const int idx = f != nullptr ? stripOfSlot(tvx::pos(f->type), tvx::pos(f->i)) : noStrip;
    shown[s].store(idx, std::memory_order_relaxed);
    return idx;
}

int Tavix::check_channel(int idx)
{
    // Only atomics are read here, so no posting is needed. If two strips show the same model
    // strip, the leftmost is returned.
    for (int s = 0; s < stripCount; s++)
        if (shown[s].load(std::memory_order_relaxed) == idx) return s;
    return noStrip;
}

void Tavix::check_solo(int idx, int solo)
{
    // The strip index is part of the key, so waiting updates for different strips don't replace
    // each other, while a newer one for the same strip does.
    if (!onMessageThread([this, idx, solo] { check_solo(idx, solo); }, refreshKey(refreshSolo, idx)) ||
        !active)
        return;
    const int s = check_channel(idx);
    if (s >= 0) soloLed(s, solo);
}

void Tavix::set_phantom(int idx)
{
    if (!onMessageThread([this, idx] { set_phantom(idx); }, refreshKey(refreshPhantom, idx)) || !active)
        return;
    const int s = check_channel(idx);
    // The whole strip is rebuilt, as this call carries no new state to apply.
    if (s >= 0) updateChannelStrip(s);
}

void Tavix::check_clrsolo(bool any)
{
    if (!onMessageThread([this, any] { check_clrsolo(any); }, refreshKey(refreshClearSolo)) || !active)
        return;
    sendLed(115, any ? 1 : 0);
}

void Tavix::check_selidx(int idx)
{
    if (!onMessageThread([this, idx] { check_selidx(idx); }) || !active) return;
    // EQ mode works on the selected strip, so a new selection needs its V-pots bound again.
    if (encoderMode == modeEq) updateEncoderBank();
    // These two LEDs tell whether there is a strip before and after the selected one.
    sendLed(48, idx > 0 ? 127 : 0);
    sendLed(49, idx < tvx::lastStrip ? 127 : 0);
    const int s = check_channel(idx);
    if (s >= 0 && s == lastSelect) return;
    // The old select LED goes off before the new one goes on. When the selection is outside the
    // shown bank, s is negative and none stays lit.
    if (lastSelect >= 0) sendLed(24 + lastSelect, 0);
    if (s >= 0) sendLed(24 + s, 127);
    lastSelect = s;
}

void Tavix::soloLed(int s, int solo)
{
    // Only position 1 lights the LED; any other solo state counts as off.
    const int v = solo == 1 ? 127 : 0;
    if (strips[s].soloLed == v) return;
    strips[s].soloLed = v;
    sendLed(8 + s, v);
}

void Tavix::clearAllSolos()
{
    for (int idx = 0; idx <= tvx::lastStrip; idx++)
        if (ae::Cchannel* ch = CaudioEngine::stripAt(idx)) tvx::setPos(ch->solo, 0);
    for (int n = 0; n < ae::Cgroup::dcaCount; n++)
        if (ae::Cgroup* dca = CaudioEngine::dcaAt(n)) tvx::setPos(dca->solo, 0);
}

void Tavix::updateSofLeds()
{
    // lastSof remembers the destination whose LED is lit, or -1 outside the mode, so unchanged
    // destinations cause no traffic.
    const int d = tvx::pos(midi().sofmaster);
    if (sends2fdr)
    {
        if (d == lastSof) return;
        lastSof = d;
        for (int j = 0; j < destinationCount; j++) sendLed(sofNotes[j], j == d ? 127 : 0);
        // 28 is "none": there is no destination to solo.
        if (tvx::on(CE->cfg->sof2solo) && d >= 0 && d < destinationCount)
        {
            // Other solos are cleared first so that the destination is the only one soloed.
            clearAllSolos();
            if (ae::Cchannel* destination = CaudioEngine::stripAt(firstDestination + d))
                tvx::setPos(destination->solo, 1);
        }
    }
    else if (d == lastSof)
    {
        // Forgetting the destination makes the next entry into the mode light its LED again, even
        // when it is the same one.
        lastSof = -1;
        for (int note : sofNotes) sendLed(note, 0);
    }
}

void Tavix::updateFaderBank()
{
    update_7seg();
    updateSofLeds();
    // The strips are rebuilt in one go: nothing waits on the message thread.
    for (int s = 0; s < stripCount; s++)
    {
        // Tap tempo belongs to what the strip showed before, so its measurement starts over with
        // the new bank.
        strips[s].tap.period = 0;
        updateChannelStrip(s);
    }
    // Has to follow the loop, because it looks up the selected strip in the shown values the loop
    // has just set.
    check_selidx(tvx::pos(CE->selidx));

    Clocalprefs* prefs = CE->guiprefs;
    const bool linked =
        tvx::on(prefs->midiEnabled) && tvx::on(prefs->midiTvk2act) && tvx::on(prefs->midiFdrLink);
    // Two linked surfaces cover 16 slots together, so a bank step must skip both halves; otherwise
    // it is 8.
    bankStep = linked && activationMode == 2 && tvx::pos(prefs->midiFdrOffs) != 0 ? 16 : 8;

    const int offset = tvx::pos(midi().channel);
    nextBank = false;
    ce::Cfader* first = faderSlot(0);
    if (first != nullptr)
    {
        ce::CfaderLayer* l = CCE->faderareas[ce::CfaderAreas::veditArea]->layer(first->layer);
        // Any slot in use from the next bank to the end of the layer counts, not just the next
        // eight. With channel at 8 and a step of 8, the search starts at slot 16.
        for (int slot = offset + bankStep; l != nullptr && slot < l->count && !nextBank; slot++)
            nextBank = tvx::pos(l->fader(slot)->type) != ce::Cfader::OFF;
    }
    sendLed(46, offset != 0 ? 127 : 0);
    sendLed(47, nextBank ? 127 : 0);
}

void Tavix::bindFader(int s, ncl::Cnode* p)
{
    rows[s]->fader.reassign(p);
    if (p != nullptr)
    {
        // Binding alone moves nothing, so the current value is fed back at once to bring the motor
        // fader into place.
        faderFeedback(s, p);
        return;
    }
    // A fader left without a parameter goes to the bottom, unless it was last sent there already.
    if (fader[s] == 0) return;
    fader[s] = 0;
    sendFader(s, 0);
}

void Tavix::bindMute(int s, ncl::Cnode* p, bool inverted)
{
    // Inverted marks a node that is an "on" switch, as sends and inserts have, rather than a mute.
    // It is set, and the cached LED state dropped, before muteReaction runs for the new node.
    strips[s].invertedMute = inverted;
    strips[s].muteLed = -1;
    rows[s]->mute.reassign(p);
    if (p != nullptr) muteReaction(s);
}

void Tavix::bindRec(int s, ncl::Cnode* p)
{
    strips[s].recLed = -1;
    rows[s]->rec.reassign(p);
    if (p != nullptr) recReaction(s);
}

void Tavix::bindColour(int s, ncl::Cpar* ledSwitch, ncl::Cpar* colourIndex, ncl::Cpar* name)
{
    StripListeners& r = *rows[s];
    r.colourSwitch.reassign(ledSwitch);
    r.colourIndex.reassign(colourIndex);
    r.name.reassign(name);
    colourReaction(s);
}

void Tavix::updateChannelStrip(int s)
{
    // The slot is bound first because the rest depends on it. The per-strip flags are then reset,
    // since they describe the previous content, and the matching show method sets up the controls.
    const int idx = getFaderbankChannel(s);
    auto* f = static_cast<ce::Cfader*>(rows[s]->slot.get_par());
    strips[s].width = false;
    strips[s].valueDisplay = false;
    strips[s].sendView = false;
    const int type = f != nullptr ? tvx::pos(f->type) : ce::Cfader::OFF;
    if (idx >= 0 && idx <= tvx::lastStrip)
        showChannel(s, idx);
    else if (idx >= tvx::firstDca && idx <= tvx::lastDca)
        showDca(s, idx);
    else if (type == ce::Cfader::MIDI)
        showMidiSlot(s, f);
    else if (type == ce::Cfader::SEND || type == ce::Cfader::SENDS)
        showSendSlot(s, f, type == ce::Cfader::SENDS);
    else if (type == ce::Cfader::FX)
        showFxSlot(s, f);
    else
        clearStrip(s);
    // Only engine strips and DCAs follow the encoder mode here; the other kinds of slot choose
    // their V-pot themselves.
    if (idx >= 0) updateEncoder(s, idx);

    StripListeners& r = *rows[s];
    // Controls that ended up unbound have no reaction to set their lights, so they are put out
    // here and the cached LED states set to match.
    if (r.vpot.get_par() == nullptr) sendRing(s, 15);
    if (r.rec.get_par() == nullptr)
    {
        strips[s].recLed = 0;
        sendLed(s, 0);
    }
    if (r.mute.get_par() == nullptr)
    {
        strips[s].muteLed = 0;
        sendLed(16 + s, 0);
    }
}

// A strip of the audio engine: as itself, or in sends-on-fader mode as its send to the destination.
void Tavix::showChannel(int s, int idx)
{
    ae::Cchannel* ch = CaudioEngine::stripAt(idx);
    soloLed(s, tvx::pos(ch->solo));
    const juce::String name = ch->shownName();
    // Outside sends-on-fader mode, or when the strip has no send to the destination, the route
    // stays empty and the strip shows its own mute and fader.
    const tvx::SendRoute route =
        sends2fdr ? tvx::sendRoute(ch, tvx::pos(midi().sofmaster)) : tvx::SendRoute{};
    strips[s].sendView = route.lvl != nullptr;
    if (route.lvl != nullptr)
    {
        bindVpot(s, route.pan);
        bindMute(s, route.on, true);
        bindFader(s, route.lvl);
        sendLines(s, sendCaption(name, route.text, route.number), tvx::text(ch->actName));
    }
    else
    {
        bindMute(s, ch->emute, false);
        bindFader(s, ch->fdr);
        // While the strip's timer runs, its lower line holds a value shown for a moment, as by
        // mc_movefader; only the top line is written so that the value stays readable.
        if (clock->isTimerRunning(s))
            sendLine(s, false, name);
        else
            sendLines(s, name, tvx::text(ch->actName));
    }
    bindColour(s, ch->led, ch->actCol, ch->actName);
}

void Tavix::showDca(int s, int idx)
{
    ae::Cgroup* dca = CaudioEngine::dcaAt(idx - tvx::firstDca);
    bindMute(s, dca->mute, false);
    bindFader(s, dca->fdr);
    // DCAs start at strip index 76, so index 76 reads DCA1.
    sendLines(s, juce::String("DCA") + juce::String(idx - 75), tvx::text(dca->namePar));
    bindColour(s, dca->led, dca->col, dca->namePar);
}

void Tavix::showMidiSlot(int s, ce::Cfader* f)
{
    bindVpot(s, nullptr);
    bindColour(s, nullptr, nullptr, nullptr);
    // Comes after bindColour, which runs colourReaction, so that white is what remains.
    setColour(s, colours::white);
    bindMute(s, nullptr, false);
    bindRec(s, nullptr);
    bindFader(s, f->value);
    const int c = tvx::pos(f->dst) + 1;
    const int k = tvx::pos(f->i);
    // The formats keep the text at seven characters: "CH5  64", "CH12 64" and "C12 100".
    Cstr<16> bottom(c <= 9 ? "CH%d %3d" : k < 100 ? "CH%d %2d" : "C%d %3d", c, k);
    if (clock->isTimerRunning(s))
        sendLine(s, false, "MIDI CC");
    else
        sendLines(s, "MIDI CC", bottom.c_str());
}

// A SEND slot shows the destination with the source's send to it, a SENDS slot the source.
void Tavix::showSendSlot(int s, ce::Cfader* f, bool sends)
{
    // Source 0 stands for the selected strip; others count from 1, so 5 means strip 4.
    const int i = tvx::pos(f->i);
    const int source = i == 0 ? tvx::pos(CE->selidx) : i - 1;
    const int d = tvx::pos(f->dst);
    ae::Cchannel* from = source >= 0 && source <= tvx::lastStrip ? CaudioEngine::stripAt(source) : nullptr;
    ae::Cchannel* to = d >= 0 && d < destinationCount ? CaudioEngine::stripAt(firstDestination + d) : nullptr;
    if (from == nullptr || to == nullptr)
    {
        clearStrip(s);
        return;
    }
    ae::Cchannel* strip = sends ? from : to;
    // The pan is that of the strip on show, not of the send, and is bound only in pan mode.
    bindVpot(s, encoderMode == modePan ? strip->pan : nullptr);
    bindRec(s, nullptr);
    bindColour(s, strip->led, strip->actCol, strip->actName);
    // A strip can't send to itself: it keeps its name and colour, with dashes and no mute or
    // fader. This is tested before the route is looked up, which would otherwise clear the strip.
    if (from == to)
    {
        bindMute(s, nullptr, false);
        bindFader(s, nullptr);
        sendLines(s, "-------", tvx::text(strip->actName));
        return;
    }
    const tvx::SendRoute route = tvx::sendRoute(from, d);
    if (route.lvl == nullptr)
    {
        clearStrip(s);
        return;
    }
    // In this mode the caption still shows the send, but its switch and level can't be worked from
    // the strip. Main sends have no mode and are never grouped.
    const bool grouped = route.mode != nullptr && tvx::pos(route.mode) == sendModeGroup;
    bindMute(s, grouped ? nullptr : route.on, true);
    bindFader(s, grouped ? nullptr : route.lvl);
    sendLines(s, sendCaption(from->shownName(), route.text, route.number), tvx::text(strip->actName));
}

void Tavix::showFxSlot(int s, ce::Cfader* f)
{
    const int u = tvx::pos(f->dst);
    // 0 selects the unit's mix, and 1 up to fxSlotCount its parameters, stored from 0: 3 is
    // slots[2].
    const int p = tvx::pos(f->i);
    ae::Cfxunit* unit = u >= 0 && u < ae::fxUnitCount && AE->fx != nullptr ? AE->fx->units[u] : nullptr;
    if (unit == nullptr || p > ae::fxSlotCount)
    {
        clearStrip(s);
        return;
    }
    bindVpot(s, nullptr);
    bindRec(s, nullptr);
    const int channel = tvx::pos(unit->a_chn);
    // The unit's channel counts from 1, and 0 means it is on no channel; then there is no insert
    // to switch and the strip is white.
    ae::Cchannel* host = channel > 0 ? CaudioEngine::stripAt(channel - 1) : nullptr;
    bindColour(s, nullptr, host != nullptr ? host->actCol : nullptr, nullptr);
    if (host == nullptr) setColour(s, colours::white);

    ncl::Cpar* shownPar = nullptr;
    if (p == 0)
    {
        // The mute button works the insert that holds the unit, after or before the fader
        // depending on a_pos.
        ae::Cinsert* insert = host == nullptr ? nullptr : tvx::on(unit->a_pos) ? host->postins : host->preins;
        bindMute(s, insert != nullptr ? insert->on : nullptr, true);
        const int mode = unit->getMode();
        // Only modes 3 and 4 put the mix on the fader; in other modes its name is still shown but
        // the fader is unbound.
        bindFader(s, mode == 3 || mode == 4 ? unit->fxmix : nullptr);
        shownPar = unit->fxmix;
    }
    else
    {
        shownPar = unit->slots[p - 1];
        bindMute(s, nullptr, false);
        // A parameter with one or two steps is a switch, so it goes on the rec button and the
        // fader stays unbound.
        if (shownPar->steps() < 3)
        {
            bindRec(s, shownPar);
            bindFader(s, nullptr);
        }
        else
            bindFader(s, shownPar);
    }
    const juce::String model =
        unit->getModelCode() != 0 ? unit->mdl->getEnum(unit->mdl->getPos(), true) : "-";
    sendLines(s, model, shownPar->shownName());
}

// Blanks a strip that has nothing to show. The slot listener stays bound, as it is the link to the
// fader slot that may later be given a new content.
void Tavix::clearStrip(int s)
{
    StripListeners& r = *rows[s];
    for (ncl::Clistener* l :
         {&r.vpot, &r.eqSource, &r.colourSwitch, &r.colourIndex, &r.name, &r.rec, &r.mute, &r.fader})
        l->reassign(nullptr);
    Strip& st = strips[s];
    st.invertedMute = false;
    sendLines(s, {}, {});
    setColour(s, dark);
    sendRing(s, 15);
    // The cached states match the LEDs put out below, so a later update that asks for off sends
    // nothing again.
    st.recLed = st.muteLed = st.soloLed = 0;
    sendLed(s, 0);
    sendLed(16 + s, 0);
    sendLed(8 + s, 0);
    fader[s] = 0;
    sendFader(s, 0);
}

void Tavix::set_masterfader()
{
    Cmidinode& m = midi();
    ncl::Cnode* p = nullptr;
    if (sends2fdr)
    {
        const int d = tvx::pos(m.sofmaster);
        ae::Cchannel* destination =
            d < destinationCount ? CaudioEngine::stripAt(firstDestination + d) : nullptr;
        p = destination != nullptr ? destination->fdr : nullptr;
        // The first surface passes its destination on, so both surfaces show sends to the same
        // one.
        if (index == 0 && tvx::on(CE->guiprefs->midiTvk2act)) CE->local->midi[1]->sofmaster->setInt(d);
    }
    else
    {
        // Maps the preference to a fader: 0 and 1 both give strip 64, 2..12 strips 65..75, 13..28
        // DCAs 0..15, and 29..92 strips 0..63. So 30 is strip 1 and 14 is DCA 1.
        const int choice = tvx::pos(CCE->cfg->mfdr);
        ae::Cchannel* strip = nullptr;
        ae::Cgroup* dca = nullptr;
        if (choice == 0)
            strip = CaudioEngine::stripAt(64);
        else if (choice <= 12)
            strip = CaudioEngine::stripAt(choice + 63);
        else if (choice <= 28)
            dca = CaudioEngine::dcaAt(choice - 13);
        else if (choice <= 92)
            strip = CaudioEngine::stripAt(choice - 29);
        // When the choice leads to no strip or DCA, the present binding is kept.
        p = strip != nullptr ? static_cast<ncl::Cnode*>(strip->fdr)
            : dca != nullptr ? static_cast<ncl::Cnode*>(dca->fdr)
                             : masterListener.get_par();
    }
    masterListener.reassign(p);
    if (p != nullptr) faderFeedback(masterFader, p);
    // destinationCount, one past the last destination, tells the editor that none is chosen.
    if (index == 0 && tvx::pos(CE->guiprefs->fdrLayer1) == 0)
        CE->local->busmaster->setInt(sends2fdr ? tvx::pos(m.sofmaster) : destinationCount);
}

void Tavix::mc_movefader(int s, int value14)
{
    if (s > masterFader) return;
    ncl::Clistener& l = s == masterFader ? masterListener : rows[s]->fader;
    auto* p = static_cast<ncl::Cpar*>(l.get_par());
    // Scales the 14-bit position to the parameter's steps. With 1024 steps, 8192 gives 512 and the
    // top value 16383 gives 1023, so the result stays below the number of steps.
    if (p != nullptr) p->setPos(value14 * p->steps() / 16384, false, 0);
    // The value takes the lower line only in the gain, trim and pan modes, as later modes use the
    // strip's text themselves, and not while the strip already shows a value.
    if (p == nullptr || s == masterFader || !tvx::on(CE->guiprefs->midiFdrValue) || encoderMode > modePan ||
        strips[s].valueDisplay)
        return;
    sendLine(s, true, tvx::valueText(p, false));
    // Each further move starts the timer again, so the value stays up while the fader is in
    // motion.
    clock->startTimer(s, 1200);
}

void Tavix::set_meterleds()
{
    // A level goes out for every strip, 0 for empty ones, so a meter doesn't stay up after its
    // strip loses its channel. Stereo strips show the louder side.
    for (int s = 0; s < stripCount; s++)
    {
        const int idx = shownStrip(s);
        int level = 0;
        int left = 0, right = 0;
        if (idx >= 0 && idx <= tvx::lastStrip)
        {
            CaudioEngine::stripAt(idx)->getChLevels(&left, &right, false);
            level = meterLevel(std::max(left, right));
        }
        else if (idx >= tvx::firstDca && idx <= tvx::lastDca)
        {
            CaudioEngine::dcaAt(idx - tvx::firstDca)->getDcaLevels(&left, &right, false);
            level = meterLevel(std::max(left, right));
        }
        sendMeter(s, level);
    }
}

void Tavix::mc_sends2fdrswitch()
{
    if (!active) return;
    updateEncoderModeLeds();
    sendLed(50, sends2fdr ? 127 : 0);
    // The custom listeners are released before the strips are rebuilt, so they don't react while
    // sends are on the faders.
    if (sends2fdr && encoderMode == modeCustom)
        for (auto& l : customListeners) l->reassign(nullptr);
    set_masterfader();
    updateFaderBank();
    if (!sends2fdr)
    {
        if (encoderMode > modePan) updateEncoderBank();
        // These LEDs are shared with the send destinations and updateFaderBank may have put them
        // out, so the mute groups are drawn after it.
        for (int g = 0; g < ae::Cgroup::mgrpCount; g++)
            sendLed(54 + g, AE->mgrps[g] != nullptr && tvx::on(AE->mgrps[g]->mute) ? 127 : 0);
        updatePagebuttonLeds();
        if (tvx::on(CE->cfg->sof2solo))
        {
            // Entering the mode soloed the destination, so leaving it clears the solos; the LED is
            // then set from the engine's own solo state.
            clearAllSolos();
            sendLed(115, tvx::on(AE->stat->solo) || tvx::on(AE->stat->sip) ? 1 : 0);
        }
    }
    // Only the first surface copies the mode to the second, so the two don't set each other in a
    // loop.
    if (tvx::on(CE->guiprefs->midiFdrLink) && index == 0)
        CE->local->midi[1]->sends2fdr->setInt(sends2fdr ? 1 : 0);
}
