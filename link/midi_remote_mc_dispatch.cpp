// Model changes, timers and the 50 ms tick: tap-tempo flashing, button holds and meters.
#include "core/colors.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "link/surface_host.h"
#include "model/control/ce.h"

namespace
{
}

// Routes a change by the id its listener was registered with. Negative ids are surface-wide
// settings, 0..7 the strips, 8..16 the faders, 17..20 the custom elements, and 99 the periodic
// tick. An inactive surface drops them all.
void Tavix::listener_callback(int id, ncl::Cnode* node)
{
    if (!active) return;
    Cmidinode& m = midi();
    switch (id)
    {
    case -11:
        modeDisplay = true;
        clock->startTimer(10, 1200);
        mc_encmodeswitch();
        return;
    case -10:
        if (encoderMode == modeEq) updateEncoderBank();
        return;
    case -9:
        if (!sends2fdr) updatePagebuttonLeds();
        return;
    case -8:
    case -7:
        sendLed(id == -7 ? 81 : 83, tvx::on(static_cast<ncl::Cpar*>(node)) ? 127 : 0);
        return;
    case -6:
    {
        const int flash = sfc::TapTempo::flashCountOf(tvx::pos(CE->globals->tapflash));
        // Applies a changed flash setting to all strips at once, without waiting for the next tap.
        for (Strip& st : strips) st.tap.flashCount = flash;
        return;
    }
    case -5:
        check_selidx(tvx::pos(CE->selidx));
        return;
    case -4:
        updateFaderBank();
        set_masterfader();
        return;
    case -3:
        // The cached flag is updated before the switch, because the encoder and LED code reads the
        // flag and not the parameter.
        sends2fdr = tvx::on(m.sends2fdr);
        mc_sends2fdrswitch();
        return;
    case -2:
        mc_encmodeswitch();
        return;
    case -1:
        m.effect->setInt(0);
        // EQ and custom modes fall back to the last basic mode; gain, trim and pan stay as they
        // are.
        if (encoderMode > modePan) m.encoder->setInt(savedMode);
        updateFaderBank();
        return;
    case 99:
        tick();
        return;
    default:
        break;
    }
    if (id >= 0 && id < stripCount)
        stripReaction(id, node);
    else if (id >= stripCount && id <= 16)
        faderFeedback(id - stripCount, node);
    else if (id >= 17 && id <= 20)
        customElement(id - 17);
}

void Tavix::stripReaction(int s, ncl::Cnode* node)
{
    StripListeners& r = *rows[s];
    // An unbound listener has a null parameter too, so without this test a null node would match
    // it and the handlers below would use a null pointer.
    if (node == nullptr) return;
    if (node == r.vpot.get_par())
        showVpot(s, static_cast<ncl::Cpar*>(node));
    else if (node == r.mute.get_par())
        muteReaction(s);
    else if (node == r.rec.get_par())
    {
        // One listener serves two purposes: in custom mode it follows the light state of a
        // control's button, otherwise the strip's own REC parameter.
        if (sends2fdr || encoderMode != modeCustom)
            recReaction(s);
        else
            customRec(s);
    }
    else if (node == r.colourSwitch.get_par() || node == r.colourIndex.get_par())
        colourReaction(s);
    else if (node == r.fkey.get_par())
    {
        if (!tvx::on(midi().sends2fdr)) sendLed(54 + s, tvx::on(static_cast<ncl::Cpar*>(node)) ? 127 : 0);
    }
    else if (encoderMode <= modePan)
        updateChannelStrip(s);
}

// Sends the mute LED only when the state differs from the cached muteLed. State 2 goes out as
// value 1 instead of 127, which keeps it distinct from a plain mute.
void Tavix::muteReaction(int s)
{
    Strip& st = strips[s];
    const int v = tvx::pos(static_cast<ncl::Cpar*>(rows[s]->mute.get_par()));
    if (st.invertedMute)
    {
        // A send's on switch: lit while the send is off.
        const int state = v == 0 ? 1 : 0;
        if (state == st.muteLed) return;
        st.muteLed = state;
        sendLed(16 + s, state != 0 ? 127 : 0);
        return;
    }
    if (v == st.muteLed) return;
    st.muteLed = v;
    sendLed(16 + s, v == 2 ? 1 : v != 0 ? 127 : 0);
}

void Tavix::recReaction(int s)
{
    const int v = tvx::pos(static_cast<ncl::Cpar*>(rows[s]->rec.get_par()));
    if (v == strips[s].recLed) return;
    strips[s].recLed = v;
    sendLed(s, v != 0 ? 127 : 0);
}

// Without a switch parameter the colour counts as lit; with the switch off the strip turns white.
// The index is limited to the 18 palette entries 0..17.
void Tavix::colourReaction(int s)
{
    StripListeners& r = *rows[s];
    auto* colourIndex = static_cast<ncl::Cpar*>(r.colourIndex.get_par());
    if (colourIndex == nullptr) return;
    auto* ledSwitch = static_cast<ncl::Cpar*>(r.colourSwitch.get_par());
    const bool lit = ledSwitch == nullptr || tvx::on(ledSwitch);
    setColour(s, lit ? cc_chcolors[juce::jlimit(0, 17, colourIndex->getPos())] : colours::white);
}

// Converts the parameter position to the surface's fader position. Several parameter steps can
// give the same position, and the cached value keeps those from being sent twice.
void Tavix::faderFeedback(int j, ncl::Cnode* node)
{
    if (node == nullptr) return;
    auto* p = static_cast<ncl::Cpar*>(node);
    const int v = mcwire::faderPosition(p->getPos(), p->steps());
    if (v == fader[j]) return;
    fader[j] = v;
    sendFader(j, v);
}

void Tavix::timerCallback(int id)
{
    // Every timer here works as a single shot. Stopping comes before the active test, so it also
    // ends on an inactive surface, and for the talkback timers 8 and 9 it is the whole effect.
    clock->stopTimer(id);
    if (!active) return;
    if (id >= 0 && id < stripCount)
    {
        if (encoderMode == modeCustom && !sends2fdr)
        {
            // Timers 4..7 belong to the second buttons, so timer 5 redraws element 1, which covers
            // strips 1 and 5.
            customElement(id % 4);
            return;
        }
        // Puts the normal strip text back after a temporary value; in pan mode the V-pot is drawn
        // again afterwards.
        updateChannelStrip(id);
        if (encoderMode == modePan && !sends2fdr)
            if (auto* p = static_cast<ncl::Cpar*>(rows[id]->vpot.get_par())) showVpot(id, p);
    }
    else if (id == 10)
    {
        modeDisplay = false;
        if (sourceDisplay || encoderMode != modeCustom)
        {
            sourceDisplay = false;
            update_7seg();
        }
    }
}

void Tavix::tick()
{
    const juce::uint32 now = clock->now();
    for (int s = 0; s < stripCount; s++)
    {
        const sfc::TapTempo::Light light = strips[s].tap.tick(now);
        // Only a change of light is sent, so a steady LED causes no traffic on each tick.
        if (light != sfc::TapTempo::Light::unchanged) sendLed(s, light == sfc::TapTempo::Light::on ? 127 : 0);
    }
    for (int s = 0; s < stripCount; s++)
    {
        Strip& st = strips[s];
        // The counter falls only while positive, so the hold fires exactly once, on the step from
        // 1 to 0. A hold that ends in custom mode does nothing, since the button has another job
        // there.
        if (st.recHold <= 0 || --st.recHold != 0 || (!sends2fdr && encoderMode == modeCustom)) continue;
        tvx::click(tvx::headAmp(getFaderbankChannel(s)).phantom);
    }
    for (int s = 0; s < stripCount; s++)
        if (strips[s].vpotHold > 0 && --strips[s].vpotHold == 0) mc_encoder_hold(s);
    set_meterleds();
}
