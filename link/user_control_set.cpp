/*
 * Binds the encoder and two buttons of each section to a user-control layer, to a fixed function
 * or to nothing, and rebinds them when a watched parameter changes. The listeners reach
 * listener_callback, which reads the current state afresh and passes its choice through the
 * sections to their elements. Each section remembers its block, through which the set's LED and
 * colour getters read, so they give null while none is bound. Outside DAW paging the layer
 * preference is applied last and overrides the mode.
 */
#include "link/user_control_set.h"

#include "link/user_control_targets.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/control/ce.h"
#include "model/control/ce_daw_control.h"
#include "model/control/ce_usercontrol.h"

namespace sfc
{

namespace
{

// Button modes of CE "user" "mode".
enum
{
    // In step order of the mode parameter, since listener_callback compares them with its step
    // index: modeVlive must stay 2.
    modeUser,
    mode2Trk,
    modeVlive,
    modeMgrp,
    modeShow
};

constexpr int userLayer = 1;
constexpr int vliveFallbackLayer = 3;
constexpr int vliveCard = 1;
} // namespace

Ckzt_user_element::Ckzt_user_element(int setIndex, Ckzt_user_section* s, bool encoder)
    : CsfcUserControl(setIndex, encoder), section(s)
{
}

void Ckzt_user_element::button_handler(bool down)
{
    pressed = down;
}

ncl::Cpar* Ckzt_user_element::get_wheel_par() const
{
    // Only a held button with a bound element lends the wheel its target; function 16 also needs
    // its first selector at 16 or 17.
    if (isEncoder || element == nullptr || !pressed) return nullptr;
    const int s0 = stepIndex(selectors[0]);
    return functionType == 9 || (functionType == 16 && (s0 == 16 || s0 == 17)) ? target : nullptr;
}

int Ckzt_user_element::get_wheel_daw_idx() const
{
    constexpr int firstVpot = 24;
    if (isEncoder || !pressed || functionType != 11) return -1;
    const int s0 = stepIndex(selectors[0]);
    // Selector 26 gives V-pot 2; 23 and below give -1.
    return s0 >= firstVpot ? s0 - firstVpot : -1;
}

juce::String Ckzt_user_element::getCaption()
{
    if (element == nullptr) return {};
    const juce::String name(element->name->textCopy());
    // The element's own name wins; the function name stands in only when mode is not at step 0.
    if (name.isNotEmpty()) return name;
    return stepIndex(element->mode) != 0 ? juce::String(element->fname->textCopy()) : juce::String();
}

int Ckzt_user_element::getIndexG()
{
    return stepIndex(selectors[0]);
}

int Ckzt_user_element::getIndexH()
{
    return stepIndex(selectors[1]);
}

Ckzt_user_section::Ckzt_user_section(int sectionNumber, int setIndex)
    : number(sectionNumber), encoder(std::make_unique<Ckzt_user_element>(setIndex, this, true)),
      upper(std::make_unique<Ckzt_user_element>(setIndex, this, false)),
      lower(std::make_unique<Ckzt_user_element>(setIndex, this, false))
{
    if (number >= 4 && number <= 7) header = std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, 16);
}

void Ckzt_user_section::setControls(ce::CuserControlBlock* b)
{
    block = b;
    encoder->setControl(b->elements[ce::CuserControlElement::ENC]);
    upper->setControl(b->elements[ce::CuserControlElement::BU]);
    lower->setControl(b->elements[ce::CuserControlElement::BD]);
}

void Ckzt_user_section::setOff()
{
    block = nullptr;
    encoder->setOff();
    upper->setOff();
    lower->setOff();
}

void Ckzt_user_section::setDaw()
{
    // The section's DAW display is not shown in this editor: DAW mode leaves it off.
    setOff();
}

// Section 5 binds number 1 to its upper button and 5 to its lower, so sections 4-7 cover 0-3 above
// and 4-7 below. Other sections go off. The block is cleared in either case, so that no LED or
// colour of an earlier layer is reported.
template <class Bind> void Ckzt_user_section::setFixed(Bind bind)
{
    block = nullptr;
    if (number < 4 || number > 7)
    {
        setOff();
        return;
    }
    encoder->setOff();
    bind(*upper, number - 4);
    bind(*lower, number);
}

void Ckzt_user_section::setUSBRecorder()
{
    setFixed([](CsfcUserControl& c, int a) { c.setUSBRecorder(a); });
}

void Ckzt_user_section::setSDRecorder()
{
    setFixed([](CsfcUserControl& c, int a) { c.setSDRecorder(a); });
}

void Ckzt_user_section::setMuteGroups()
{
    setFixed([](CsfcUserControl& c, int a) { c.setMuteGroup(a); });
}

void Ckzt_user_section::setShowControl()
{
    setFixed([](CsfcUserControl& c, int a) { c.setShowControl(a); });
}

void Ckzt_user_section::set_header(const char* text)
{
    if (header != nullptr) header->setString(text);
}

CuserControlSet::CuserControlSet(int setIndex) : index(setIndex)
{
    // A change of one of these calls back with id 1, which chooses the source again; the layer
    // preference has id 2, which skips that choice.
    ncl::Cnode* const rebinders[] = {CE->user->mode, CE->user->daw,   CE->daw->bpage, CE->daw->userpage,
                                     CE->daw->on,    AE->cards->type, CE->user->sdIdx};
    for (ncl::Cnode* node : rebinders) listeners.push_back(std::make_unique<ncl::Clistener>(this, node, 1));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, layerPreference(index), 2));
    for (int j = 0; j < sections; j++)
        sectionList[static_cast<size_t>(j)] = std::make_unique<Ckzt_user_section>(j, index);
    // Binds the initial state. The sections must exist by now, because binding dereferences each
    // of them.
    listener_callback(1, nullptr);
    listener_callback(2, nullptr);
}

CuserControlSet::~CuserControlSet() = default;

void CuserControlSet::bindLayer(int layer)
{
    // A layer out of range leaves the sections as they were; a caller that wants them off clears
    // them first.
    if (layer < 0 || layer >= ce::CuserControls::layers) return;
    for (int j = 0; j < sections; j++) section(j)->setControls(CCE->user->layer(layer)->block(j));
}

void CuserControlSet::listener_callback(int id, ncl::Cnode*)
{
    if (id != 1 && id != 2) return;
    const bool dawActive = stepIndex(CE->user->daw) == 1 && stepIndex(CE->daw->bpage) > 0;
    if (id == 1)
    {
        if (stepIndex(CE->user->daw) != 0)
        {
            // Cleared first, so that a page beyond the last layer leaves the sections off. Page 1
            // binds layer 2.
            if (dawActive)
                for (auto& s : sectionList) s->setDaw();
            bindLayer(stepIndex(CE->daw->bpage) + 1);
        }
        else
            switch (stepIndex(CE->user->mode))
            {
            case modeUser:
                bindLayer(userLayer);
                break;
            case mode2Trk:
                for (auto& s : sectionList) s->setUSBRecorder();
                break;
            case modeVlive:
                if (stepIndex(AE->cards->type) == vliveCard)
                    for (auto& s : sectionList) s->setSDRecorder();
                else
                    bindLayer(vliveFallbackLayer);
                break;
            case modeMgrp:
                for (auto& s : sectionList) s->setMuteGroups();
                break;
            case modeShow:
                for (auto& s : sectionList) s->setShowControl();
                break;
            default:
                for (auto& s : sectionList) s->setOff();
                break;
            }
    }
    // Runs for both ids, so the preferred layer replaces what was bound above; a preference out of
    // range leaves that standing. A null preference reads as step 0 and binds layer 0.
    if (!dawActive) bindLayer(stepIndex(static_cast<ncl::Cpar*>(layerPreference(index))));
}

void CuserControlSet::selectSet(int)
{
    listener_callback(2, nullptr);
}

ncl::Cnode* CuserControlSet::getElement(int j)
{
    return j >= 0 && j < sections ? section(j)->block : nullptr;
}

ncl::Cpar* CuserControlSet::getElementLed(int j)
{
    // getElement returns a section's block or null, so the downcast holds and null passes through.
    ce::CuserControlBlock* b = static_cast<ce::CuserControlBlock*>(getElement(j));
    return b != nullptr ? b->led : nullptr;
}

ncl::Cpar* CuserControlSet::getElementColour(int j)
{
    ce::CuserControlBlock* b = static_cast<ce::CuserControlBlock*>(getElement(j));
    return b != nullptr ? b->col : nullptr;
}

SurfaceUserControl* CuserControlSet::getControl(int j, int control)
{
    // The section keeps ownership of the control returned.
    if (j < 0 || j >= sections) return nullptr;
    Ckzt_user_section* s = section(j);
    switch (control)
    {
    case 0:
        return s->encoder.get();
    case 1:
        return s->upper.get();
    case 2:
        return s->lower.get();
    default:
        return nullptr;
    }
}

} // namespace sfc
