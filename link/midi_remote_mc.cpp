/*
 * Runs the life cycle of one Mackie Control surface, moves calls from other threads to the message
 * thread, and translates between MIDI bytes and method calls. mc_activate has to come first: it
 * binds the listeners through mc_initialize and redraws the surface, and mc_message ignores input
 * until then. A method called on a foreign thread hands itself to onMessageThread, which queues it
 * under postedLock; handleAsyncUpdate later runs it again. Deactivation clears initialised, so the
 * next activation binds afresh.
 */
#include "link/midi_remote_mc.h"

#include "core/strings.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc_model.h"
#include "link/surface_host.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"

namespace tvx
{

juce::String valueText(ncl::Cpar* p, bool withUnit)
{
    if (p == nullptr) return {};
    Cstr<32> s;
    p->getString(&s, withUnit, true, false);
    return s.c_str();
}

// Gives an empty result for an index outside 0..47, a channel without input, or an input whose
// altsrc is on, so callers need no checks of their own.
HeadAmp headAmp(int idx)
{
    ae::Cchannel* ch = idx >= 0 && idx <= 47 ? CaudioEngine::stripAt(idx) : nullptr;
    if (ch == nullptr || ch->in == nullptr || on(ch->in->altsrc)) return {};
    return {ch->in->g, ch->in->vph};
}

juce::String text(ncl::Cpar* p)
{
    return p != nullptr ? juce::String(p->textCopy()) : juce::String();
}

} // namespace tvx

// The ids tell the shared callback which control changed: s for strip controls and s + 8 (8..15)
// for faders, just below the master's 16 and the custom listeners' 17..20.
Tavix::StripListeners::StripListeners(ncl::ClistenCallbackHandler* h, int s)
    : vpot(h, nullptr, s), eqSource(h, nullptr, -10), slot(h, nullptr, s), colourSwitch(h, nullptr, s),
      colourIndex(h, nullptr, s), name(h, nullptr, s), rec(h, nullptr, s), mute(h, nullptr, s),
      fkey(h, nullptr, s), fader(h, nullptr, s + 8)
{
}

Tavix::Tavix(unsigned i, CMidiCom& c, SurfaceHost* h, std::unique_ptr<SurfaceClock> cl)
    : index(i), com(c), host(h), clock(std::move(cl))
{
    clock->setClient(this);
    for (int s = 0; s < stripCount; s++)
    {
        rows[s] = std::make_unique<StripListeners>(this, s);
        shown[s].store(noStrip);
    }
    for (int e = 0; e < 4; e++) customListeners[e] = std::make_unique<ncl::Clistener>(this, nullptr, 17 + e);
    if (host != nullptr) userControls = host->makeUserControls(4);
}

Tavix::~Tavix()
{
    // Queued calls and timers go first and the clock's client last, so nothing calls back into an
    // object being destroyed.
    cancelPendingUpdate();
    for (int id = 0; id <= 10; id++) clock->stopTimer(id);
    clock->setClient(nullptr);
}

// ---- Threads

bool Tavix::onMessageThread(std::function<void()> call, int refresh)
{
    // True means the caller may go on. False means the call was queued or dropped, so the caller
    // must return at once; the queued copy passes this test when it runs.
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm != nullptr && mm->isThisTheMessageThread()) return true;
    {
        const std::lock_guard<std::mutex> lock(postedLock);
        if (refresh != noRefresh)
            for (Posted& p : posted)
                if (p.refresh == refresh)
                {
                    // The newer call takes over the waiting one's place in the queue, whose update
                    // is already triggered.
                    p.call = std::move(call);
                    return false;
                }
        // A flood of calls costs bounded memory; the surface catches up with the next change.
        if (static_cast<int>(posted.size()) >= postedLimit) return false;
        posted.push_back({refresh, std::move(call)});
    }
    triggerAsyncUpdate();
    return false;
}

void Tavix::handleAsyncUpdate()
{
    std::vector<Posted> calls;
    {
        // Swapping under the lock and running outside it lets the calls post again without
        // deadlock, and other threads don't wait for them.
        const std::lock_guard<std::mutex> lock(postedLock);
        calls.swap(posted);
    }
    for (Posted& p : calls) p.call();
}

// ---- Wire format

void Tavix::sendLed(int note, int value)
{
    com.sendMessage(static_cast<int>(index), 0x90, note & 0x7F, value & 0x7F);
}

void Tavix::sendFader(int s, int value)
{
    // The 14-bit position goes out low seven bits first: 10000 becomes 16, then 78 (78 * 128 +
    // 16).
    com.sendMessage(static_cast<int>(index), 0xE0 + s, value & 0x7F, (value >> 7) & 0x7F);
}

void Tavix::sendRing(int s, int value)
{
    com.sendMessage(static_cast<int>(index), 0xB0, 48 + s, value & 0x7F);
}

void Tavix::sendMeter(int s, int level)
{
    // Strip and level share one byte, so the level must stay below 16: strip 3 at level 12 gives
    // 60.
    const unsigned char bytes[2] = {0xD0, static_cast<unsigned char>(s * 16 + level)};
    com.sendSysExMessage(static_cast<int>(index), bytes, 2);
}

// Digits first .. first + count - 1 (0 leftmost) from the text.
void Tavix::sendDigits(int first, const char* text, int count)
{
    for (int k = 0; k < count; k++)
        com.sendMessage(static_cast<int>(index), 0xB0, 75 - (first + k), mcwire::digitCode(text[k]));
}

void Tavix::sendLine(int s, bool bottom, const juce::String& text)
{
    unsigned char bytes[mcwire::lcdLength];
    // Each strip owns seven characters and the bottom line starts at 56, so strip 2's bottom text
    // goes to 70.
    mcwire::lcdMessage(bytes, deviceId, s * 7 + (bottom ? 56 : 0), text.toRawUTF8());
    com.sendSysExMessage(static_cast<int>(index), bytes, mcwire::lcdLength);
}

void Tavix::sendLines(int s, const juce::String& top, const juce::String& bottom)
{
    sendLine(s, false, top);
    sendLine(s, true, bottom);
}

void Tavix::sendColours()
{
    // One message carries the colours of all strips, so a change to one resends them all.
    uint32_t colours[stripCount];
    for (int s = 0; s < stripCount; s++) colours[s] = strips[s].colour;
    unsigned char bytes[mcwire::colourLength];
    mcwire::colourMessage(bytes, deviceId, colours);
    com.sendSysExMessage(static_cast<int>(index), bytes, mcwire::colourLength);
}

void Tavix::setColour(int s, uint32_t colour)
{
    if (strips[s].colour == colour) return;
    strips[s].colour = colour;
    sendColours();
}

// ---- Activation

Cmidinode& Tavix::midi() const
{
    return *CE->local->midi[index];
}

void Tavix::unbindAll()
{
    for (ncl::Clistener* l :
         {&channelListener, &encoderListener, &sends2fdrListener, &sofmasterListener, &mfdrListener,
          &offsetListener, &selListener, &tapflashListener, &talkAListener, &talkBListener, &pageListener,
          &bandListener, &tickListener, &customSetListener, &masterListener})
        l->reassign(nullptr);
    for (auto& l : customListeners) l->reassign(nullptr);
    for (auto& r : rows)
        for (ncl::Clistener* l : {&r->vpot, &r->eqSource, &r->slot, &r->colourSwitch, &r->colourIndex,
                                  &r->name, &r->rec, &r->mute, &r->fkey, &r->fader})
            l->reassign(nullptr);
    // With no strip shown, check_channel finds no match for a model strip.
    for (auto& s : shown) s.store(noStrip);
}

void Tavix::mc_activate(int mode, unsigned type)
{
    if (!onMessageThread([this, mode, type] { mc_activate(mode, type); })) return;
    activationMode = mode;
    active = mode > 0;
    deviceId = type == 2 ? mcwire::extenderId : mcwire::deviceId;
    if (mode <= 0)
    {
        unbindAll();
        initialised = false;
        return;
    }
    if (!initialised) mc_initialize();

    Cmidinode& m = midi();
    m.channel->setInt(0);
    m.effect->setInt(0);
    m.encoder->setInt(modePan);
    m.sends2fdr->setInt(0);
    for (int s = 0; s < stripCount; s++) sendLed(24 + s, 0);
    sends2fdr = tvx::on(m.sends2fdr);
    mc_sends2fdrswitch();
    mc_recorderswitch();
    set_transportleds();
    sendColours();
    CCE->cfg->mfdr->notify();
}

void Tavix::mc_initialize()
{
    Cmidinode& m = midi();
    m.encoder->setInt(modePan);
    Clocalprefs* prefs = CE->guiprefs;
    channelListener.reassign(m.channel);
    encoderListener.reassign(m.encoder);
    sends2fdrListener.reassign(m.sends2fdr);
    sofmasterListener.reassign(m.sofmaster);
    mfdrListener.reassign(CCE->cfg->mfdr);
    offsetListener.reassign(prefs->midiFdrOffs);
    selListener.reassign(CE->selidx);
    tapflashListener.reassign(CE->globals->tapflash);
    talkAListener.reassign(tvx::aePar("cfg.talk.A.$on"));
    talkBListener.reassign(tvx::aePar("cfg.talk.B.$on"));
    tickListener.reassign(clock->tickNode());
    pageListener.reassign(CE->pageidx);
    bandListener.reassign(CE->bandidx);
    customSetListener.reassign(prefs->customcontrol[4 + index]);
    for (int s = 0; s < stripCount; s++)
    {
        Strip& st = strips[s];
        // -1 equals neither LED value, so the first update after binding is sent.
        st.muteLed = -1;
        st.recLed = -1;
        st.soloLed = -1;
        st.valueDisplay = false;
        st.width = false;
        fader[s] = 0;
        ae::Cgroup* group = AE->mgrps[s];
        rows[s]->fkey.reassign(group != nullptr ? group->mute : nullptr);
    }
    fader[masterFader] = 0;
    lastSelect = -1;
    initialised = true;
}

void Tavix::mc_message(const unsigned char* data, int length)
{
    if (length != 3) return;
    const unsigned char b0 = data[0], b1 = data[1], b2 = data[2];
    // The bytes are captured by value because the caller's buffer may be gone when the queued call
    // runs.
    if (!onMessageThread(
            [this, b0, b1, b2]
            {
                const unsigned char bytes[3] = {b0, b1, b2};
                mc_message(bytes, 3);
            }))
        return;
    if (!active) return;
    // Bit 6 is the direction and the low four bits the amount: 0x03 gives 3, 0x43 gives -3.
    const int delta = (b2 & 0x40) ? -(b2 & 15) : (b2 & 15);
    // Order matters below: controller 60 must be tested before the general case, where 60 & 7
    // would make the jog wheel turn V-pot 4. A note with any velocity but 127 counts as a release.
    if (b0 >= 0xE0 && b0 <= 0xE8)
        mc_movefader(b0 - 0xE0, b2 * 128 + b1);
    else if (b0 == 0x90 && b2 == 127)
        mc_button_push(b1);
    else if (b0 == 0x90)
        mc_button_release(b1);
    else if (b0 == 0xB0 && b1 == 60)
        mc_jogweel(delta);
    else if (b0 == 0xB0)
        mc_encoder(b1 & 7, delta);
}
