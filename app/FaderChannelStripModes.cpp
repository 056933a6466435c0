/*
 * Switches one fader strip between its modes: empty, a strip, a send, a DCA, an effect parameter
 * or a MIDI value. Every mode setter hides all parts, stores the indices that identify its mode
 * with the unused ones at -1, then shows and binds what the mode needs. A setter whose model node
 * is missing falls back to setEmpty. The listeners, the solo binding and the meter state outlive a
 * mode, so a setter has to rebind or clear each of them, or the strip would go on reacting to what
 * it showed before.
 */
#include "app/FaderChannelStrip.h"

#include "app/FaderStripParts.h"
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/fx/ae_fx.h"

using namespace fader_strip_parts;

namespace
{

// Send slots of a strip: buses 0..15, matrices 16..23.
constexpr int firstMatrixSend = 16;
constexpr uint32_t preColour = colours::red;
constexpr uint32_t postColour = colours::green;
constexpr uint32_t groupColour = colours::azure;
constexpr uint32_t plainSendColour = colours::skyBlue;

juce::String nameOf(const ncl::Cnode* n)
{
    return n != nullptr ? n->shownName() : "?";
}

// The surface meter tap of a strip kind (0 input channels and aux, 2 buses, 3 mains, 4 matrices)
// or of the DCAs.
ncl::Cpar* meterTap(const char* which)
{
    return ae::parAt(AE, (juce::String("cfg.mtr.mtrsfc.") + which).toRawUTF8());
}

// Any kind not listed, matrices included, reads the matrix tap.
const char* tapNameOf(ae::Ectype kind)
{
    switch (kind)
    {
    case ae::CH:
    case ae::AUX:
        return "in";
    case ae::BUS:
        return "bus";
    case ae::MAIN:
        return "main";
    default:
        return "mtx";
    }
}

// Does no range check: everything from 20 up counts as a matrix, so callers test against
// targetCount first. Target 18 lies between firstMain and firstMatrix and is a main.
ae::Ectype targetKind(int target)
{
    return target < firstMain ? ae::BUS : (target < firstMatrix ? ae::MAIN : ae::MTX);
}

bool isChannelKind(ae::Ectype k)
{
    return k == ae::CH || k == ae::AUX;
}

// Level colour of a send whose look follows its PRE/POST/GRP mode, or its PRE switch, or neither.
uint32_t modeColour(const ae::Cchsend* send)
{
    // A mode parameter outranks the PRE switch, which is read only when the send has no mode.
    if (send->mode != nullptr)
    {
        switch (send->mode->getPos())
        {
        case 0:
            return preColour;
        case 1:
            return postColour;
        default:
            return groupColour;
        }
    }
    if (send->pre != nullptr) return strips::isOn(send->pre) ? preColour : postColour;
    return plainSendColour;
}

uint32_t preColourOf(const ncl::Cpar* pre)
{
    if (pre == nullptr) return plainSendColour;
    return strips::isOn(pre) ? preColour : postColour;
}

bool isGroupSend(const ae::Cchsend* send)
{
    // Callers hide the level fader of such a send but keep its on button.
    return send->mode != nullptr && send->mode->getPos() == 2;
}

} // namespace

// Changes visibility only; parameters and listeners stay bound. It has to run before a mode shows
// its parts, since it would hide them again.
void FaderChannelStrip::hideAll()
{
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &chInfo, &dcaInfo, &sendInfo, &fxPar, &fxInfo, &midiField, &midiFader, &solo, &dcaArea,
             &mgrpArea, meters[0].get(), meters[1].get(), &fader, &sofLabel, &onButton, &mute})
        c->setVisible(false);
    for (auto& d : dcaDots) d->setVisible(false);
    for (auto& d : mgrpDots) d->setVisible(false);
}

void FaderChannelStrip::clearSolo()
{
    solo.setParams(nullptr, nullptr, nullptr, false);
    solo.setVisible(false);
    soloLedListener.reassign(nullptr);
    soloTarget = nullptr;
    soloStrip = -1;
}

void FaderChannelStrip::bindSolo(int strip)
{
    auto* s = CaudioEngine::stripAt(strip);
    if (s == nullptr)
    {
        // Without a strip, the previous strip's solo must not stay bound to the button.
        clearSolo();
        return;
    }
    soloStrip = strip;
    solo.setParams(s->solo, s->sololed, nullptr, false);
    solo.setVisible(true);
    soloLedListener.assign(s->sololed);
    soloTarget = s->solo;
}

void FaderChannelStrip::bindMeterTaps(int strip)
{
    auto* s = CaudioEngine::stripAt(strip);
    if (s == nullptr)
    {
        tapListener.reassign(nullptr);
        monoListener.reassign(nullptr);
        return;
    }
    setMeterStrip(strip);
    tapListener.reassign(meterTap(tapNameOf(s->kind)));
    // Channels and aux follow the mode of their input, all other kinds the bus mono parameter. The
    // input is touched only for the kinds that pass the test, and the casts bring both branches to
    // one type.
    monoListener.reassign(isChannelKind(s->kind) ? static_cast<ncl::Cnode*>(s->in->mode)
                                                 : static_cast<ncl::Cnode*>(s->busmono));
}

void FaderChannelStrip::setMeterStrip(int index)
{
    // The index is a strip number, except in DCA mode, where it is the DCA's number and goes with
    // the DCA tap.
    for (auto& m : meters) m->index = index;
}

void FaderChannelStrip::setFaderLook(ncl::Cpar* level, uint32_t cap, uint32_t fill, bool shown)
{
    fader.setParam(level);
    fader.boxColour = cap;
    fader.fillColour = fill;
    fader.setVisible(shown);
    fader.repaint();
}

void FaderChannelStrip::setEmpty(int k)
{
    // k counts from 0 while both labels count from 1, so slot 0 shows "1". The fader stays visible
    // here but has no parameter.
    stripIndex = dcaIndex = sendTarget = fxUnit = -1;
    hideAll();
    clearSolo();
    tagsListener.reassign(nullptr);
    fdrListener.reassign(nullptr);
    sendOnListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    monoListener.reassign(nullptr);
    metersOn = false;
    const juce::String number(k + 1);
    routeLabel.setText(number, juce::dontSendNotification);
    numberLabel.setText(number, juce::dontSendNotification);
    setFaderLook(nullptr, grey(4), grey(0), true);
    layoutMeters();
    bindTargetColour();
    repaint();
}

void FaderChannelStrip::setChannel(int n)
{
    auto* s = CaudioEngine::stripAt(n);
    if (s == nullptr)
    {
        setEmpty(slotIndex);
        return;
    }
    stripIndex = n;
    dcaIndex = sendTarget = fxUnit = -1;
    soloOnSource = false;
    // Must precede showChannelFader, which shows either the mute and mute group parts or the
    // send's on button and label, and relies on the others being hidden already.
    hideAll();
    chInfo.setChannel(n);
    chInfo.setVisible(true);
    bindSolo(n);
    dcaArea.setVisible(true);
    for (auto& d : dcaDots) d->setVisible(true);
    showChannelFader(n);

    metersOn = true;
    setMeterStrip(n);
    tagsListener.reassign(s->tags);
    fdrListener.reassign(s->efdr);
    bindMeterTaps(n);
    // The handlers are called directly once the listeners point at the new strip, so the displays
    // start from its state instead of waiting for its next change.
    listener_callback(tagsId, nullptr);
    listener_callback(fdrId, nullptr);
    listener_callback(meterId, nullptr);
    bindTargetColour();
}

// The strip's own fader, or its send to the sends-on-fader target.
void FaderChannelStrip::showChannelFader(int n)
{
    auto* s = CaudioEngine::stripAt(n);
    // In master mode the target is forced to noTarget, which fails all the range tests below, so
    // the strip shows its own fader.
    const int b = masterMode ? noTarget : busmaster();
    const bool sends = s->kind == ae::CH || s->kind == ae::AUX || s->kind == ae::BUS;
    ae::Cchsend* busSend = nullptr;
    ae::Cchmain* mainSend = nullptr;
    ae::Cchsend* matrixSend = nullptr;
    // The target number is turned into an index of the strip's own arrays: target 5 is sends[5],
    // target 18 is mains[2] and target 22 is sends[16 + 22 - 20], which is sends[18]. Mains get
    // only the matrix case, and a matrix strip gets none.
    if (sends && b >= 0 && b < firstMain)
        busSend = s->sends[b];
    else if (sends && b >= firstMain && b < firstMatrix)
        mainSend = s->mains[b - firstMain];
    else if ((sends || s->kind == ae::MAIN) && b >= firstMatrix && b < targetCount)
        matrixSend = s->sends[firstMatrixSend + b - firstMatrix];

    ncl::Cpar* on = busSend != nullptr      ? busSend->on
                    : mainSend != nullptr   ? mainSend->on
                    : matrixSend != nullptr ? matrixSend->on
                                            : nullptr;
    // No on switch means that there is no target, that this kind has no send to it, or that the
    // send itself is absent. In each case the strip's own fader and mute are shown.
    if (on == nullptr)
    {
        setFaderLook(s->fdr, grey(7), col_fixcol[14], true);
        mute.setParams(s->mute, s->emute, s->muteovr, false);
        mute.setVisible(true);
        mgrpArea.setVisible(true);
        for (auto& d : mgrpDots) d->setVisible(true);
        sendOnListener.reassign(nullptr);
        routeLabel.setText("", juce::dontSendNotification);
        return;
    }

    const bool isOn = strips::isOn(on);
    const uint32_t cap = isOn ? grey(7) : grey(5);
    const juce::String stripName = (s->kind == ae::CH ? "Ch" : "") + nameOf(s);
    // Targets follow the first 48 strips in the strip numbering, so target 16, the first main, is
    // strip 64.
    const juce::String targetName = nameOf(CaudioEngine::stripAt(48 + b));
    if (busSend != nullptr)
    {
        // Either the send's mode or the strip's tap position can make the send count as post.
        const bool post = (busSend->mode != nullptr && busSend->mode->getPos() == 1) ||
                          (s->ptap != nullptr && s->ptap->getPos() > 5);
        // The order decides: an off send is grey whatever its mode, a send without a mode has its
        // own colour, and post is tested before pon.
        const uint32_t fill = !isOn                        ? grey(4)
                              : busSend->mode == nullptr   ? col_fixcol[1]
                              : post                       ? col_fixcol[4]
                              : strips::isOn(busSend->pon) ? col_fixcol[15]
                                                           : col_fixcol[8];
        setFaderLook(busSend->lvl, cap, fill, !isGroupSend(busSend));
        routeLabel.setText(stripName + ">" + targetName, juce::dontSendNotification);
    }
    else if (mainSend != nullptr)
    {
        setFaderLook(mainSend->lvl, cap, isOn ? col_fixcol[14] : grey(4), true);
        routeLabel.setText(stripName + " > " + targetName, juce::dontSendNotification);
    }
    else
    {
        // A group send keeps its level bound while the fader is hidden; only the on button can be
        // used.
        setFaderLook(matrixSend->lvl, cap, isOn ? modeColour(matrixSend) : grey(4), !isGroupSend(matrixSend));
        routeLabel.setText(stripName + ">" + targetName, juce::dontSendNotification);
    }
    onButton.setParams(on, on, nullptr, false);
    onButton.setVisible(true);
    sofLabel.setVisible(true);
    // Cap and fill were chosen from the switch's present position, so the strip has to hear of its
    // changes.
    sendOnListener.reassign(on);
}

void FaderChannelStrip::setSend(int source, int target, bool, bool targetSide)
{
    // source counts from 1 and stripAt from 0, so source 5 is strip 4. A source out of range
    // becomes the first strip, whereas a target out of range empties the slot.
    if (source < 1 || source > ae::Cchannel::stripCount) source = 1;
    auto* src = CaudioEngine::stripAt(source - 1);
    if (src == nullptr || target < 0 || target >= targetCount)
    {
        setEmpty(slotIndex);
        return;
    }
    fdrListener.reassign(nullptr);
    sendOnListener.reassign(nullptr);
    tagsListener.reassign(nullptr);
    sendTarget = target;
    fxUnit = dcaIndex = -1;
    // Decides whether solo and meters follow the sending strip or the target.
    soloOnSource = !targetSide;
    routeLabel.setText(" ", juce::dontSendNotification);
    hideAll();
    sendInfo.setChannel(source - 1);
    sendInfo.setSend2Bus(target, targetSide);
    sendInfo.setVisible(true);
    stripIndex = source - 1;

    const ae::Ectype from = src->kind;
    const ae::Ectype to = targetKind(target);
    // Matrix targets start at send slot 16, so target 22 uses slot 18; bus targets use their own
    // number. Main targets do not use this value but index mains.
    const int sendSlot = to == ae::MTX ? firstMatrixSend + target - firstMatrix : target;
    ncl::Cpar* level = nullptr;
    ncl::Cpar* on = nullptr;
    uint32_t fill = plainSendColour;
    bool faderShown = true;
    // Channels and aux take their colour from the send's mode when the target is a bus or matrix.
    // Sends to mains, and sends from buses and mains, have only the PRE switch to go by.
    if (isChannelKind(from) && to != ae::MAIN)
    {
        if (auto* send = src->sends[sendSlot])
        {
            level = send->lvl;
            on = send->on;
            fill = modeColour(send);
            faderShown = !isGroupSend(send);
        }
    }
    else if ((isChannelKind(from) || from == ae::BUS) && to == ae::MAIN)
    {
        if (auto* send = src->mains[target - firstMain])
        {
            level = send->lvl;
            on = send->on;
            fill = preColourOf(send->pre);
        }
    }
    else if ((from == ae::BUS && to == ae::BUS && src->kindIndex != target) ||
             ((from == ae::BUS || from == ae::MAIN) && to == ae::MTX))
    {
        // A bus does not send to itself: that combination has no send to show.
        if (auto* send = src->sends[sendSlot])
        {
            level = send->lvl;
            on = send->on;
            fill = preColourOf(send->pre);
        }
    }

    // Both parameters are needed. Pairs without a send, such as a main to a bus, leave them null
    // and take the other branch.
    if (level != nullptr && on != nullptr)
    {
        setFaderLook(level, grey(7), fill, faderShown);
        onButton.setParams(on, on, nullptr, false);
        onButton.setVisible(true);
        metersOn = true;
        // With source 5 and target 17 this is strip 4 on the source side and strip 65 on the
        // target side. Solo, meter index and meter taps must all use the same strip.
        const int shown = soloOnSource ? source - 1 : 48 + target;
        bindSolo(shown);
        setMeterStrip(shown);
        bindMeterTaps(shown);
    }
    else
    {
        // Unlike setEmpty, this keeps the send information and sendTarget, so the slot still names
        // the pair although there is nothing to move.
        setFaderLook(nullptr, grey(7), fill, false);
        metersOn = false;
        clearSolo();
        tapListener.reassign(nullptr);
        monoListener.reassign(nullptr);
    }
    // Runs after both branches because each of them sets metersOn.
    listener_callback(meterId, nullptr);
    bindTargetColour();
}

void FaderChannelStrip::setDca(int d)
{
    // A number past the sixteenth DCA shows the first one.
    if (d > 15) d = 0;
    auto* dca = CaudioEngine::dcaAt(d);
    if (dca == nullptr)
    {
        setEmpty(slotIndex);
        return;
    }
    dcaIndex = d;
    stripIndex = sendTarget = fxUnit = -1;
    fdrListener.reassign(nullptr);
    sendOnListener.reassign(nullptr);
    tagsListener.reassign(nullptr);
    routeLabel.setText("DCA " + juce::String(d + 1), juce::dontSendNotification);
    hideAll();
    // The solo belongs to a DCA, so no strip number may remain from the previous mode; soloTarget
    // holds the parameter instead.
    soloStrip = -1;
    solo.setParams(dca->solo, dca->sololed, nullptr, false);
    solo.setVisible(true);
    dcaInfo.setDca(d);
    dcaInfo.setVisible(true);
    metersOn = true;
    setMeterStrip(d);
    setFaderLook(dca->fdr, grey(7), col_fixcol[14], true);
    // A DCA's own mute also serves as its shown state, where a strip passes emute.
    mute.setParams(dca->mute, dca->mute, nullptr, false);
    mute.setVisible(true);
    soloLedListener.assign(dca->sololed);
    soloTarget = dca->solo;
    tapListener.reassign(meterTap("dca"));
    monoListener.reassign(nullptr);
    listener_callback(meterId, nullptr);
    bindTargetColour();
}

void FaderChannelStrip::setFx(int p, int u)
{
    ae::Cfxunit* unit =
        AE != nullptr && AE->fx != nullptr && u >= 0 && u < ae::fxUnitCount ? AE->fx->units[u] : nullptr;
    ncl::Cpar* par = nullptr;
    // Parameter 0 is the unit's mix and 1 to fxSlotCount are its slots, so p = 3 reads slots[2]. A
    // larger p gives null and empties the strip.
    if (unit != nullptr) par = p == 0 ? unit->fxmix : (p <= ae::fxSlotCount ? unit->slots[p - 1] : nullptr);
    if (par == nullptr)
    {
        setEmpty(slotIndex);
        return;
    }
    // par can only be set when unit is, so unit needs no test here. In this mode the send listener
    // watches the unit's a_chn instead of a send's switch.
    sendOnListener.reassign(unit->a_chn);
    fdrListener.reassign(nullptr);
    tagsListener.reassign(nullptr);
    fxUnit = u;
    stripIndex = dcaIndex = sendTarget = -1;
    routeLabel.setText(" ", juce::dontSendNotification);
    hideAll();
    fxPar.setFxPar(par, u);
    fxPar.setVisible(true);
    fxInfo.setFxPar(par, u, p == 0);
    fxInfo.setVisible(true);
    // hideAll has only hidden the fader, so its old parameter is released here.
    fader.setParam(nullptr);
    metersOn = false;
    clearSolo();
    tapListener.reassign(nullptr);
    monoListener.reassign(nullptr);
    layoutMeters();
    bindTargetColour();
}

void FaderChannelStrip::setMidiCC(ce::Cfader* midiSlot)
{
    if (midiSlot == nullptr)
    {
        setEmpty(slotIndex);
        return;
    }
    fdrListener.reassign(nullptr);
    sendOnListener.reassign(nullptr);
    tagsListener.reassign(nullptr);
    stripIndex = dcaIndex = sendTarget = fxUnit = -1;
    routeLabel.setText(" ", juce::dontSendNotification);
    hideAll();
    midiField.setIdx(midiSlot->dst->getPos(), midiSlot->i->getPos());
    midiField.setVisible(true);
    // The MIDI value has a fader of its own; the normal one stays hidden and is unbound below.
    midiFader.setParam(midiSlot->value);
    midiFader.setVisible(true);
    fader.setParam(nullptr);
    metersOn = false;
    clearSolo();
    tapListener.reassign(nullptr);
    monoListener.reassign(nullptr);
    layoutMeters();
    bindTargetColour();
}
