/*
 * Binds a control to an element or to a fixed function and derives its light from what it is bound
 * to. Three kinds of listener callback drive it: 9 resolves the binding again and relights, 0 only
 * relights, and 1 passes a change of a related node on to the element's mode. The binding calls
 * store their pointers first and then run the same callback by hand, so the light is right before
 * any node has changed. The light itself comes from ledStateOf, which keeps no state and takes
 * what it needs as arguments.
 */
#include "link/user_control.h"

#include "link/user_control_targets.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <cstring>

namespace sfc
{

namespace
{
constexpr int ledNone = 0;
constexpr int ledIdle = 1;
constexpr int ledActive = 2;
constexpr int ledSecond = 3;
constexpr int ledAlert = 4;
constexpr int ledPlaying = 5;
constexpr int ledNavigation = 10;
constexpr unsigned shortestBlink = 149;

// A missing target is dark, while a present one at position 0 still shows the idle light.
int onOrIdle(const ncl::Cpar* t, int lit)
{
    if (t == nullptr) return ledNone;
    return t->getPos() != 0 ? lit : ledIdle;
}

ncl::Cpar* fxModel(int unit)
{
    if (AE == nullptr || AE->fx == nullptr || unit < 0 || unit >= ae::fxUnitCount) return nullptr;
    return AE->fx->units[unit]->mdl;
}

// The group index is not checked here, so callers have to limit it first.
ncl::Cpar* groupName(int group)
{
    return AE != nullptr && AE->groups[group] != nullptr ? AE->groups[group]->namePar : nullptr;
}

// s is the key and c the transport position: key 3 is ledPlaying at 1, ledSecond at 2, ledAlert at
// 3 and idle otherwise.
int usbLed(int s, int c)
{
    if (s == 0 || s == 7) return c == 3 ? ledAlert : c == 0 ? ledActive : ledIdle;
    if (s >= 1 && s <= 4) return c == 1 ? ledPlaying : c == 2 ? ledSecond : c == 3 ? ledAlert : ledIdle;
    if (s == 8 || s == 9) return c == 1 ? ledAlert : c == 2 ? ledSecond : ledIdle;
    return ledIdle;
}

// c counts 0 stop, 1 pause, 2 play, 3 record, so a key lights in the state it leads to; the
// toggles 5 and 9 show both pause and play.
int sdLed(int slot, int s, int c)
{
    switch (s)
    {
    case 0:
        return c == 0 ? ledActive : ledIdle;
    case 1:
    case 4:
        return c == 2 ? ledPlaying : ledIdle;
    case 2:
        return c == 3 ? ledAlert : ledIdle;
    case 3:
        return c == 1 ? ledSecond : ledIdle;
    case 5:
    case 9:
        return c == 1 ? ledSecond : c == 2 ? ledPlaying : ledIdle;
    case 6:
        // Marker setting at position 0 gives 1 (idle), at position 1 gives 2 (active).
        return AE != nullptr ? stepIndex(AE->cards->ctl[slot]->setmarker) + 1 : ledIdle;
    default:
        return s > 13 ? ledNone : ledIdle;
    }
}

} // namespace

// ledState copies the raw pointer of ledStatePar, which works because ledStatePar is declared
// first in the class and so is built first. Element and media switch share id 9, as either can
// change what the control resolves to.
CsfcUserControl::CsfcUserControl(int index, bool encoder)
    : ledStatePar(std::make_unique<ncl::CparInt>(nullptr, "ledstate", "LEDCOLOR", 0, 0, 10)),
      controlIndex(index), isEncoder(encoder), ledState(ledStatePar.get()),
      elementListener(std::make_unique<ncl::Clistener>(this, nullptr, 9)),
      targetListener(std::make_unique<ncl::Clistener>(this, nullptr, 0)),
      auxListener(std::make_unique<ncl::Clistener>(this, nullptr, 1)),
      mediaListener(std::make_unique<ncl::Clistener>(this, ce::Clibrary::mediaswitch(), 9))
{
}

CsfcUserControl::~CsfcUserControl() = default;

void CsfcUserControl::setControl(ce::CuserControlElement* e)
{
    element = e;
    elementListener->reassign(e);
    listener_callback(9, nullptr);
}

// The element is dropped before the new binding is stored, so a later change of it cannot resolve
// over the fixed function.
void CsfcUserControl::bindFixed(int type, ncl::Cpar* t, ncl::Cnode* watched, ncl::Cnode* aux)
{
    elementListener->reassign(nullptr);
    element = nullptr;
    functionType = type;
    target = t;
    targetListener->reassign(watched);
    auxListener->reassign(aux);
    listener_callback(0, nullptr);
}

void CsfcUserControl::setUSBRecorder(int flags)
{
    // Bit 1 of flags picks the recorder; otherwise the player is bound, with its selected song as
    // the related node.
    if ((flags & 2) != 0)
        bindFixed(usbRecorder, AE->recorder->actstate, AE->recorder, nullptr);
    else
        bindFixed(usbRecorder, AE->player->actstate, AE->player, AE->player->selected);
}

void CsfcUserControl::setSDRecorder(int)
{
    const int slot = juce::jlimit(0, 1, stepIndex(CE->user->sdIdx));
    bindFixed(sdRecorder, AE->cards->ctl[slot]->control, AE->cards->status[slot], nullptr);
}

void CsfcUserControl::setMuteGroup(int m)
{
    // Mute groups follow the DCA groups in one array, so group m sits at dcaCount + m. An index
    // out of range gives a null target, which shows as dark.
    ae::Cgroup* g = m >= 0 && m < ae::Cgroup::mgrpCount ? AE->groups[ae::Cgroup::dcaCount + m] : nullptr;
    ncl::Cpar* mute = g != nullptr ? g->mute : nullptr;
    bindFixed(muteGroup, mute, mute, g);
}

void CsfcUserControl::setShowControl(int)
{
    bindFixed(showControl, CE->lib->actidx, CE->lib, CE->lib->updated);
}

void CsfcUserControl::setOff()
{
    elementListener->reassign(nullptr);
    targetListener->reassign(nullptr);
    auxListener->reassign(nullptr);
    element = nullptr;
    target = nullptr;
    functionType = 0;
    listener_callback(0, nullptr);
}

void CsfcUserControl::listener_callback(int id, ncl::Cnode*)
{
    if (id == 9)
    {
        // The media switch reaches every control, bound or not; a fixed function does not follow it.
        if (element == nullptr && functionType >= usbRecorder) return;
        // Resolving comes first, because the light is computed from the target and selectors it
        // fills in.
        resolve();
        showLedState();
    }
    else if (id == 0)
        showLedState();
    else if (id == 1 && element != nullptr)
        element->mode->notify();
}

// setControlData fills in target, function type and selectors; the target listener must then move
// along, or the light would follow the previous parameter.
void CsfcUserControl::resolve()
{
    ncl::Cpar* slots[3] = {};
    ce::CuserControlElement::setControlData(element, target, functionType, slots);
    for (int k = 0; k < 3; k++) selectors[k] = slots[k];
    targetListener->reassign(target);

    // Picks a node besides the target whose change concerns the control, such as the name of the
    // group it works. It stays null for other functions, which detaches the previous one.
    ncl::Cnode* aux = nullptr;
    const int s0 = stepIndex(selectors[0]);
    if (element != nullptr)
    {
        if (isEncoder)
        {
            // Function numbers mean different things on encoders and buttons: 6 is an effect unit
            // here but a group in the button branch.
            if (functionType == 3 && s0 <= 15)
                aux = groupName(s0);
            else if (functionType == 4)
                aux = CE->selidx;
            else if (functionType == 6 && s0 <= 15)
                aux = fxModel(s0);
        }
        else
        {
            if (functionType == 5 && s0 <= 7)
                aux = groupName(ae::Cgroup::dcaCount + s0);
            else if (functionType == 6 && s0 <= 15)
                aux = groupName(s0);
            else if (functionType == 9)
                aux = fxModel(s0);
            else if (functionType == 12)
                aux = CE->selidx;
            else if (functionType == 14 || functionType == 15)
                aux = CE->layernode;
        }
    }
    auxListener->reassign(aux);
}

void CsfcUserControl::showLedState()
{
    const unsigned before = tapPeriod;
    unsigned period = 0;
    const int state = ledStateOf(functionType, target, selectors, controlIndex, period);
    ledState->setPos(state);
    // A new tempo can leave the light state as it was, so the period gets its own notification. It
    // is stored first, so that listeners read the new value.
    if (period != before)
    {
        tapPeriod = period;
        ledState->notify();
    }
}

// Cleared at the start so that each early return leaves no blink period; only the tap-tempo branch
// of case 9 sets one.
int CsfcUserControl::ledStateOf(int type, ncl::Cpar* t, ncl::Cpar* const* sel, int controlIndex,
                                unsigned& period)
{
    period = 0;
    const int s0 = stepIndex(sel[0]);
    const int s1 = stepIndex(sel[1]);
    const int idx = stepIndex(t);
    if (type <= 0 || type == usbRecorder || type == sdRecorder) return ledNone;
    switch (type)
    {
    case showControl:
        return ledIdle;
    case 1:
    case 5:
    case 6:
    case muteGroup:
        return onOrIdle(t, ledAlert);
    case 2:
        return t != nullptr && idx != 0 ? ledSecond : ledIdle;
    case 7:
    case 8:
    case 14:
    case 15:
        return ledNavigation;
    case 10:
    case 11:
        // Position 0 becomes 1 (idle) and position 1 becomes 2 (active).
        return idx + 1;
    case 9:
    {
        if (t == nullptr) return ledNone;
        const int state = t->steps() == 2 ? (idx != 0 ? ledActive : ledIdle) : ledIdle;
        if (t->isEnabled() && isTapParameter(t))
        {
            // Both units end in rounded milliseconds: 2.5 Hz gives 400. A rate of 8 Hz gives 125,
            // which is at or below shortestBlink and so turns blinking off; 150 is the shortest
            // period kept.
            const float v = t->state().value;
            if (t->getUnit() == ncl::U_MS)
                period = static_cast<unsigned>(v + 0.5f);
            else if (t->getUnit() == ncl::U_HZ && v > 0.0f)
                period = static_cast<unsigned>(1000.0f / v + 0.5f);
            if (period <= shortestBlink) period = 0;
        }
        return state;
    }
    case 12:
    {
        if (s1 > 10) return ledNone;
        // Lit only while both the page and the selected strip match, as the key jumps to the two
        // together.
        return stepIndex(CE->pageidx) == channelPageJump(s1) && stepIndex(CE->selidx) == s0 ? ledActive
                                                                                            : ledIdle;
    }
    case 13:
    {
        if (s0 > 15) return ledNone;
        const int page = globalPageJump(s0);
        if (!pageJumpHandled(page)) return ledNavigation;
        return stepIndex(CE->pageidx) == page ? ledActive : ledIdle;
    }
    case 16:
        // Keys 4, 5 and 6 stand for positions 0, 1 and 2 of one target, so at most one of them is
        // lit.
        if (s0 >= 4 && s0 <= 6) return idx == s0 - 4 ? ledActive : ledIdle;
        if (s0 >= 11 && s0 <= 13) return ledNavigation;
        if (s0 == 16 || s0 == 17) return ledIdle;
        if (s0 == 27)
        {
            if (s1 > 15) return ledIdle;
            // Layers start at position 6 of the preference: s1 = 0 matches 6 and s1 = 15 matches
            // 21.
            return stepIndex(layerPreference(controlIndex)) == s1 + 6 ? ledActive : ledIdle;
        }
        return onOrIdle(t, ledActive);
    case 19:
    {
        ce::Clibrary* lib = shownLibrary();
        return lib != nullptr && lib->actshow->textCopy()[0] != '\0' ? 1 : 0;
    }
    case 20:
    {
        if (t == nullptr) return ledNone;
        ce::Clibrary* lib = shownLibrary();
        // Scene ids count from 1 and s0 from 0, so s0 = 4 lights for active id 5.
        return lib != nullptr && stepIndex(lib->activeid) == s0 + 1 ? ledActive : ledIdle;
    }
    case 26:
        return usbLed(s0, idx);
    case 27:
    case 30:
        return sdLed(type == 27 ? 0 : 1, s0, idx);
    case 28:
    case 29:
    case 31:
    case 32:
        return ledIdle;
    default:
        return t == nullptr ? ledNone : (idx != 0 ? 2 : 1);
    }
}

} // namespace sfc
