// Encoder assignment: what the eight V-pots work in each encoder mode, their rings and value display,
// turning with acceleration, pushing and holding.
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/midi_remote_mc_model.h"
#include "link/surface_host.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include "core/colors.h"

namespace
{

// Indexed by encoder mode, so the order must follow the mode numbers. The last entry is for values
// above EQ.
const char* const modeLabels[6] = {" GAIN ", " TRIM ", "  PAN ", "  CC ", "  EQ ", "  -- "};
// Used in place of the mode's label in sends-on-fader mode, whatever encoder mode is set.
const char* const panLabel = "  PAN ";

// A user-control text: '|' and '*' removed, blanks trimmed.
juce::String userText(SurfaceUserControl* c)
{
    if (c == nullptr) return {};
    return c->getCaption().removeCharacters("|*").trim();
}

} // namespace

// Turns a raw encoder movement into parameter steps. Movements are limited to 3 either way, and
// the sign is split off so the tables below need only the size.
int Tavix::acceleratedStep(int delta, int steps)
{
    delta = juce::jlimit(-3, 3, delta);
    const int sign = (delta > 0) - (delta < 0);
    const int size = delta * sign;
    // Coarse parameters move one step per event however fast the turn: with 10 steps, a delta of 3
    // gives 1.
    if (steps <= 20) return sign;
    // A slow turn keeps single steps at any resolution, so fine adjustment stays possible. With
    // 100 steps a delta of -3 gives -3.
    if (steps < 200 || size <= 1) return delta;
    // Faster turns get a fixed jump here: with 500 steps, a delta of -2 gives -6.
    if (steps < 1000) return 6 * sign;
    if (steps < 2000) return (size == 2 ? 16 : 12) * sign;
    return (size == 2 ? 30 : 15) * sign;
}

const char* Tavix::modeLabel() const
{
    return modeLabels[juce::jlimit(0, 5, encoderMode)];
}

void Tavix::updateEncoderModeLeds()
{
    // LEDs 40..44 stand for modes 0..4, and LED 45 lights together with the custom mode's LED. All
    // six are dark in sends-on-fader mode.
    for (int j = 0; j < 5; j++) sendLed(40 + j, !sends2fdr && j == encoderMode ? 127 : 0);
    sendLed(45, !sends2fdr && encoderMode == modeCustom ? 127 : 0);
}

// Binds a parameter and draws it at once. Null only unbinds and leaves the ring as it was, so
// updateEncoderBank() darkens it separately.
void Tavix::bindVpot(int s, ncl::Cnode* p)
{
    rows[s]->vpot.reassign(p);
    if (p != nullptr) showVpot(s, static_cast<ncl::Cpar*>(p));
}

// Chooses the drawing style: a plain ring outside pan mode, otherwise the width or the pan view.
void Tavix::showVpot(int s, ncl::Cpar* p)
{
    if (encoderMode != modePan && !sends2fdr)
    {
        set_encoder(s, p);
        // The band gain also drives the strip's colour, so the colour must be refreshed with each
        // change of its value.
        if (encoderMode == modeEq && p == savedBandGainOf) setColour(s, bandGainColour(p));
    }
    else if (strips[s].width)
        set_width(s, 0);
    else
        set_pan(s, p);
}

void Tavix::set_encoder(int s, ncl::Cpar* p)
{
    // Scales the position to ring values 1..11 as long as it is below steps(): position 50 of 101
    // gives 550 / 101 = 5, plus 1 is 6. A parameter without steps shows 0, which also avoids a
    // division by zero.
    sendRing(s, p->steps() > 0 ? (p->getPos() * 11 / p->steps() + 1) & 15 : 0);
    // In custom mode the text belongs to customElement(), so only the ring is drawn here.
    if (!strips[s].valueDisplay || encoderMode == modeCustom || p == CE->bandidx) return;
    const bool eq = !sends2fdr && encoderMode == modeEq;
    sendLines(s,
              sends2fdr ? juce::String(panLabel)
              : eq      ? eqLabel(s, p)
                        : juce::String(modeLabel()),
              tvx::valueText(p, false));
}

void Tavix::set_pan(int s, ncl::Cpar* p)
{
    // Spreads 201 pan positions over segments 0..10; position 100 gives 1100 / 201 = 5, the
    // centre.
    const int a = p->getPos() * 11 / 201;
    const float v = p->value.load(std::memory_order_relaxed);
    // Segment 5 covers positions 92..109, so the sign of the real value decides: only exactly zero
    // shows the middle ring value 6, while slightly left or right shows 5 or 7.
    sendRing(s, a == 5 ? (v > 0.0f ? 7 : v < 0.0f ? 5 : 6) : a + 1);
    if (strips[s].valueDisplay) sendLines(s, " PAN ", tvx::valueText(p, false));
}

// Changes and draws the width of the strip's channel. A delta of 0 only redraws, and 100 sets full
// width; a turn cannot be mistaken for that, because acceleratedStep() returns at most 30.
void Tavix::set_width(int s, int delta)
{
    const int idx = shownStrip(s);
    ae::Cchannel* ch = idx >= 0 && idx <= tvx::lastStrip ? CaudioEngine::stripAt(idx) : nullptr;
    ncl::Cpar* w = ch != nullptr ? ch->wid : nullptr;
    // Strips without a channel or a width parameter are left alone.
    if (w == nullptr) return;
    if (delta == 100)
        w->set(100.0f, false, 0);
    else if (delta != 0)
        w->step(delta);
    sendRing(s, w->steps() > 0 ? (w->getPos() * 11 / w->steps() + 1) & 15 : 0);
    if (strips[s].valueDisplay) sendLines(s, "WIDTH", tvx::valueText(w, false));
}

// With bottomOnly the top line keeps its name, as EQ and custom modes need.
void Tavix::showValue(int s, ncl::Cpar* p, const char* label, bool bottomOnly)
{
    if (bottomOnly)
        sendLine(s, true, tvx::valueText(p, false));
    else
        sendLines(s, label, tvx::valueText(p, false));
}

// Rebuilds the V-pots after a mode change: old bindings go first, then strip texts return if
// needed, and the new bindings come last.
void Tavix::mc_encmodeswitch()
{
    if (!active) return;
    const int old = encoderMode;
    encoderMode = tvx::pos(midi().encoder);
    // True for leaving EQ as well as custom, since both replace the strip texts. A change of set
    // within custom mode does not count.
    const bool leavingCustom = old > modePan && encoderMode != modeCustom;
    updateEncoderModeLeds();
    for (int s = 0; s < stripCount; s++)
    {
        // A running timer means a temporary value of the old mode is still shown. It is stopped
        // and the normal text restored now, so it cannot fire into the new mode.
        if (clock->isTimerRunning(s))
        {
            clock->stopTimer(s);
            if (encoderMode != modeCustom) updateChannelStrip(s);
        }
        rows[s]->vpot.reassign(nullptr);
        if (leavingCustom)
        {
            rows[s]->eqSource.reassign(nullptr);
            sendLines(s, {}, {});
        }
        sendRing(s, 0);
    }
    // Must come before updateEncoderBank(), so the new mode draws over the restored strips and not
    // the other way round.
    if (leavingCustom) updateFaderBank();
    updateEncoderBank();
    // With linked surfaces the first passes its mode to the second. Only gain, trim and pan are
    // passed on, and never from the second back.
    if (tvx::on(CE->guiprefs->midiFdrLink) && index == 0 && encoderMode <= modePan)
        CE->local->midi[1]->encoder->setInt(encoderMode);
}

void Tavix::updateEncoderBank()
{
    if (!sends2fdr && encoderMode == modeCustom)
    {
        bindCustomControls();
        return;
    }
    if (!sends2fdr && encoderMode == modeEq)
    {
        bindEqBank();
        return;
    }
    // Releases the EQ and custom listeners, which would otherwise go on reacting to parameters no
    // longer shown.
    eqModelListener.reassign(nullptr);
    for (auto& l : customListeners) l->reassign(nullptr);
    for (int s = 0; s < stripCount; s++)
    {
        updateEncoder(s, shownStrip(s));
        if (rows[s]->vpot.get_par() == nullptr) sendRing(s, 0);
    }
    update_7seg();
}

// Binds one strip's V-pot and REC for gain, trim or pan. Custom and EQ modes do their own binding,
// so they leave early.
void Tavix::updateEncoder(int s, int idx)
{
    if (!sends2fdr && (encoderMode == modeCustom || encoderMode == modeEq)) return;
    const tvx::HeadAmp ha = tvx::headAmp(idx);
    // A strip showing a send keeps its present V-pot binding; its REC is still bound to phantom
    // power below.
    if (!(sends2fdr && strips[s].sendView))
    {
        ae::Cchannel* ch = idx >= 0 && idx <= tvx::lastStrip ? CaudioEngine::stripAt(idx) : nullptr;
        ncl::Cnode* vpot = nullptr;
        if (ch != nullptr && encoderMode == modePan && !sends2fdr)
            vpot = ch->pan;
        else if (encoderMode == modeGain)
            vpot = ha.gain;
        else if (ch != nullptr && encoderMode == modeTrim && idx <= tvx::lastInput)
            vpot = ch->in->trim;
        bindVpot(s, vpot);
    }
    bindRec(s, ha.phantom);
}

// Turns one V-pot. An unbound one is ignored, and in pan mode a strip in width view changes its
// width instead of its pan.
void Tavix::mc_encoder(int s, int delta)
{
    if (s >= stripCount) return;
    auto* p = static_cast<ncl::Cpar*>(rows[s]->vpot.get_par());
    if (p == nullptr) return;
    // The band selector gets the raw delta first; only if eqBandTurn() declines does it step like
    // an ordinary parameter.
    if (!sends2fdr && encoderMode == modeEq && p == CE->bandidx && eqBandTurn(delta)) return;
    const int step = acceleratedStep(delta, p->steps());
    if (encoderMode == modePan && !sends2fdr && strips[s].width)
        set_width(s, step);
    else
    {
        p->step(step);
        if (sends2fdr)
            showValue(s, p, panLabel, false);
        else
            showValue(s, p, modeLabel(), encoderMode >= modeCustom);
    }
    // Each turn restarts the timer, so the value stays until 2.4 seconds after the last one. EQ
    // mode starts no timer here.
    if (sends2fdr || encoderMode <= modeCustom) clock->startTimer(s, 2400);
}

// Called by tick() when a push has lasted long enough. It resets the parameter to 0, or the width
// to 100, while EQ has its own action and custom mode has none.
void Tavix::mc_encoder_hold(int s)
{
    if (!sends2fdr && encoderMode == modeEq)
    {
        eqHold(s);
        return;
    }
    if (!sends2fdr && encoderMode == modeCustom) return;
    auto* p = static_cast<ncl::Cpar*>(rows[s]->vpot.get_par());
    if (encoderMode == modePan && !sends2fdr && strips[s].width)
        set_width(s, 100);
    else if (p != nullptr)
    {
        p->set(0.0f, false, 0);
        showValue(s, p, sends2fdr ? panLabel : modeLabel(), false);
        clock->startTimer(s, 2400);
    }
}

void Tavix::vpotPush(int s)
{
    if (sends2fdr || encoderMode <= modePan)
    {
        // An unbound V-pot arms no hold, so neither the long nor the short push action follows.
        if (rows[s]->vpot.get_par() != nullptr) strips[s].vpotHold = 24;
    }
    else if (encoderMode == modeCustom && s < 4)
    {
        // Notifying the element makes its listener redraw it through customElement(). The V-pots
        // of strips 4..7 have no function in custom mode.
        if (ncl::Cnode* element = customListeners[s]->get_par()) element->notify();
    }
    else if (encoderMode == modeEq)
        eqPush(s);
}

void Tavix::vpotRelease(int s)
{
    Strip& st = strips[s];
    // A counter still above zero means tick() has not yet run the hold action. It must be read
    // before the reset, or every push would look long.
    const bool shortPush = st.vpotHold > 0;
    st.vpotHold = 0;
    if (!sends2fdr && encoderMode == modeEq)
    {
        eqRelease(s, shortPush);
        return;
    }
    if (!shortPush) return;
    if (sends2fdr || encoderMode == modeGain || encoderMode == modeTrim)
    {
        // Ends a value display early by running its timer's action now.
        if (clock->isTimerRunning(s)) timerCallback(s);
    }
    else if (encoderMode == modePan)
    {
        // A short push in pan mode swaps the V-pot between pan and width and shows the new value
        // for 4.8 seconds.
        st.width = !st.width;
        st.valueDisplay = true;
        if (auto* p = static_cast<ncl::Cpar*>(rows[s]->vpot.get_par())) showVpot(s, p);
        clock->startTimer(s, 4800);
    }
}

// ---- Custom controls

void Tavix::bindCustomControls()
{
    // Each surface has its own set number at 4 + index. The set must be selected before its
    // elements and controls are fetched below.
    if (userControls != nullptr)
        userControls->selectSet(tvx::intValue(CE->guiprefs->customcontrol[4 + index]));
    for (int e = 0; e < 4; e++)
    {
        customListeners[e]->reassign(userControls != nullptr ? userControls->getElement(e) : nullptr);
        SurfaceUserControl* first = userControls != nullptr ? userControls->getControl(e, 1) : nullptr;
        SurfaceUserControl* second = userControls != nullptr ? userControls->getControl(e, 2) : nullptr;
        rows[e]->rec.reassign(first != nullptr ? first->getLedState() : nullptr);
        rows[e + 4]->rec.reassign(second != nullptr ? second->getLedState() : nullptr);
        // No LED value equals -1, so customRec() sends the LED state afresh whatever the previous
        // mode had cached.
        strips[e].recLed = strips[e + 4].recLed = -1;
        customRec(e);
        customRec(e + 4);
        // Only the first four V-pots are used in custom mode; the others are unbound and darkened.
        rows[e + 4]->vpot.reassign(nullptr);
        sendRing(e + 4, 0);
        customElement(e);
    }
    update_7seg();
}

// Draws element e, which spans two strips: the encoder's text and the first button's on strip e,
// the second button's on strip e + 4.
void Tavix::customElement(int e)
{
    SurfaceUserControl* controls[3] = {};
    for (int k = 0; k < 3; k++)
        controls[k] = userControls != nullptr ? userControls->getControl(e, k) : nullptr;
    const juce::String top = userText(controls[0]);
    // A running timer means a value is on the bottom line, so only the top line is redrawn.
    if (clock->isTimerRunning(e))
        sendLine(e, false, top);
    else
        sendLines(e, top, userText(controls[1]));
    sendLines(e + 4, " ----- ", userText(controls[2]));

    ncl::Cpar* led = userControls != nullptr ? userControls->getElementLed(e) : nullptr;
    ncl::Cpar* col = userControls != nullptr ? userControls->getElementColour(e) : nullptr;
    // No colour parameter gives black, and a colour switched off gives white. Without a switch the
    // colour counts as on.
    const uint32_t colour = col == nullptr ? 0xFF000000
                            : (led == nullptr || tvx::on(led))
                                ? cc_chcolors[juce::jlimit(0, 17, col->getPos())]
                                : 0xFFFFFFFF;
    strips[e].colour = strips[e + 4].colour = colour;
    if (e == 3) sendColours();

    ncl::Cpar* vpot = customVpot(controls[0]);
    rows[e]->vpot.reassign(vpot);
    if (vpot != nullptr)
        set_encoder(e, vpot);
    else
        sendRing(e, 0);
}

// Finds the parameter behind a custom encoder by its mode. The two indexes mean different things
// in each mode, so each case checks its own range; null leaves the V-pot unbound and its ring
// dark.
ncl::Cpar* Tavix::customVpot(SurfaceUserControl* encoder)
{
    if (encoder == nullptr) return nullptr;
    const int g = encoder->getIndexG();
    const int h = encoder->getIndexH();
    ae::Cchannel* strip = g >= 0 && g <= tvx::lastStrip ? CaudioEngine::stripAt(g) : nullptr;
    switch (encoder->getMode())
    {
    case 1:
        return strip != nullptr ? strip->fdr : nullptr;
    case 2:
        return strip != nullptr ? strip->pan : nullptr;
    case 3:
        return g >= 0 && g <= 15 && CaudioEngine::dcaAt(g) != nullptr ? CaudioEngine::dcaAt(g)->fdr : nullptr;
    case 4:
        // This mode follows the selected strip and uses g as the send, while mode 5 takes a fixed
        // strip g and its send h.
        return tvx::sendRoute(CaudioEngine::stripAt(tvx::pos(CE->selidx)), g).lvl;
    case 5:
        return strip != nullptr ? tvx::sendRoute(strip, h).lvl : nullptr;
    case 6:
    {
        ae::Cfxunit* unit = g >= 0 && g < ae::fxUnitCount && AE->fx != nullptr ? AE->fx->units[g] : nullptr;
        if (unit == nullptr) return nullptr;
        // Slots come first, and the index just after the last one stands for the unit's mix
        // parameter.
        if (h >= 0 && h < ae::fxSlotCount) return unit->slots[h];
        return h == ae::fxSlotCount ? unit->fxmix : nullptr;
    }
    case 10:
        return g >= 0 && g <= 15 && h >= 0 && h <= 127 ? encoder->getValue() : nullptr;
    default:
        return nullptr;
    }
}

// REC LED of a custom-control button: lit for light states 2..5, or left to the tap flasher.
void Tavix::customRec(int s)
{
    SurfaceUserControl* c =
        userControls != nullptr ? userControls->getControl(s & 3, s < 4 ? 1 : 2) : nullptr;
    Strip& st = strips[s];
    // A nonzero tap period hands the LED to the flasher in tick(), so the light state below is not
    // used.
    st.tap.period = c != nullptr ? c->getTapPeriod() : 0;
    if (st.tap.period != 0)
    {
        if (ncl::Cpar* target = c->getTarget())
        {
            sendLine(s, false, tvx::valueText(target, true));
            // After 1.2 seconds timerCallback() redraws the element, replacing the tempo value
            // with its text.
            clock->startTimer(s, 1200);
        }
        return;
    }
    const int v = c != nullptr ? tvx::pos(c->getLedState()) : 0;
    const int led = v >= 2 && v <= 5 ? 127 : 0;
    // The cache holds the sent value 0 or 127 here, while recReaction() stores the parameter
    // position in the same field.
    if (st.recLed == led) return;
    st.recLed = led;
    sendLed(s, led);
}
