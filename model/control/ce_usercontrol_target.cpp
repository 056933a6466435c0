/*
 * Finds the parameter a user control acts on, or null when it has none. Control enters at
 * setControlData, which reads the element's mode and first two slots and passes them to
 * encoderTarget or buttonTarget. These switch on the mode, and the larger groups of buttons go on
 * to helpers for the DAW, the other functions and the SD recorders. Nothing is written to a
 * parameter here. Some results depend on the selected strip, the DAW emulation or the library
 * shown, so they hold only for the moment of the call.
 */
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_lookup.h"
#include "model/control/ce.h"
#include "model/control/ce_daw_control.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/ce_usercontrol_tables.h"
#include "model/fx/ae_fx.h"

#include <string>

namespace ce
{

namespace
{
constexpr int firstMatrixTarget = 20;
// Codes 128 to 130 stand for three parameters outside the DAW state table; dawButtonTarget tests
// for them first.
constexpr int mcuSpecial = 128;
// Mode 11 gives entries 24 to 47 a DAW channel each, so entry 24 is channel 0 and entry 47 is
// channel 23.
constexpr int turnEntries = 24;

ncl::Cpar* aePar(const char* path)
{
    return ae::parAt(AE, path);
}

// An index outside 0..75 falls back to strip 0 instead of giving null: both -1 and 76 become 0.
// Callers still test for null, since the strip itself may not exist.
ae::Cchannel* strip(int c)
{
    return CaudioEngine::stripAt(c < 0 || c > 75 ? 0 : c);
}

// Has no fallback, unlike strip: null without an engine or outside the range.
ae::Cgroup* group(int g)
{
    return AE != nullptr && g >= 0 && g < ae::Cgroup::groupCount ? AE->groups[g] : nullptr;
}

// Out-of-range values become 0, not the nearest end, so 16 gives 0 and not 15.
int unit16(int c)
{
    return c < 0 || c > 15 ? 0 : c;
}

// Target c of a send selector on strip s: buses 0..15, mains 16..19, matrices 20..27. The strip's
// kind limits them: mains send only to the matrices, matrices send nowhere.
ncl::Cpar* sendLevel(ae::Cchannel* s, int c)
{
    if (s == nullptr || c < 0 || c > 27) return nullptr;
    if (c < 16) return s->sends[c] != nullptr ? s->sends[c]->lvl : nullptr;
    if (c < firstMatrixTarget) return s->mains[c - 16] != nullptr ? s->mains[c - 16]->lvl : nullptr;
    // The matrices follow the 16 buses directly in the sends array, while the mains have an array
    // of their own. Taking off 4 closes that gap: target 20 is sends[16] and target 27 is
    // sends[23].
    ae::Cchsend* send = s->sends[c - 4];
    return send != nullptr ? send->lvl : nullptr;
}

// The first slot picks the effect unit and the second its parameter. Every b from fxSlotCount up
// means the unit's mix; a negative b gives null.
ncl::Cpar* effectPar(int c, int b)
{
    if (AE == nullptr || AE->fx == nullptr) return nullptr;
    ae::Cfxunit* u = AE->fx->units[unit16(c)];
    if (b >= 0 && b < ae::fxSlotCount) return u->slots[b];
    return b >= ae::fxSlotCount ? u->fxmix : nullptr;
}

// The meaning of c and b changes with the mode, and functionText reads them by the same mode
// numbers. Mode 7 has a text but no parameter, so it ends in the default like mode 0.
ncl::Cpar* encoderTarget(CuserControlElement* e, int m, int c, int b)
{
    switch (m)
    {
    case 1:
        return strip(c) != nullptr ? strip(c)->fdr : nullptr;
    case 2:
        return strip(c) != nullptr ? strip(c)->pan : nullptr;
    case 3:
        return group(unit16(c)) != nullptr ? group(unit16(c))->fdr : nullptr;
    case 4:
        // The strip is the one selected now and c is the send target. The pointer keeps to that
        // strip, so it has to be looked up again after the selection changes.
        return CE != nullptr ? sendLevel(CaudioEngine::stripAt(CE->selidx->getPos()), c) : nullptr;
    case 5:
        return sendLevel(strip(c), b);
    case 6:
        return effectPar(c, b);
    case 8:
    {
        static const char* const paths[3] = {"cfg.mon.1.lvl", "cfg.mon.2.lvl", "cfg.talk.lvl"};
        return c >= 0 && c < 3 ? aePar(paths[c]) : nullptr;
    }
    case 9:
    {
        if (CE == nullptr || c < 0 || c > 2) return nullptr;
        Clights* l = CE->cfg->lights;
        ncl::Cpar* const lights[3] = {l->lamp, l->glow, l->patch};
        return lights[c];
    }
    case 10:
        // The control's own third slot is the target, while the first two say what is addressed: c
        // 0 with b 7 is shown as CC 1:7.
        return e->slot[2];
    case 11:
    case 12:
    {
        // Mode 11 gives card index 0 and mode 12 gives 1, which also picks the entry in the
        // owner's position arrays.
        const int r = m - 11;
        if (c == 0) return aePar(r == 0 ? "cards.vlive.1.$stat.etime" : "cards.vlive.2.$stat.etime");
        if (c == 1) return e->owner->markerpos[r];
        if (c == 2) return e->owner->sessionpos[r];
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// Each table row holds one code for each emulation, and the emulation active now decides which is
// used. The same button can therefore have a target in one and null in the other.
ncl::Cpar* dawButtonTarget(int c)
{
    if (CE == nullptr || CE->daw == nullptr || c < 0 || c >= CuserControls::dawButtons) return nullptr;
    Cdawengine* daw = CE->daw;
    const CdawButton& btn = usertexts::dawbuttons[c];
    if (!daw->isHui())
    {
        if (btn.mcu >= mcuSpecial && btn.mcu <= mcuSpecial + 2)
        {
            ncl::Cpar* const special[3] = {daw->btntouch, daw->btnvpot, daw->btnrecrdy};
            return special[btn.mcu - mcuSpecial];
        }
        const int entry = btn.mcu - firstMcuEntry;
        // Code 0 means that the button does not exist in this emulation. It is tested by itself,
        // so that it can never be taken for a state entry.
        return btn.mcu != 0 && entry >= 0 && entry < Cdawengine::buttonStates ? daw->buttons[entry] : nullptr;
    }
    // HUI has six such codes, the three of the other emulation and three more. They must be caught
    // before the split into port and zone below.
    if (btn.hui >= huiSpecial && btn.hui <= huiSpecial + 5)
    {
        ncl::Cpar* const special[6] = {daw->btntouch, daw->btnvpot, daw->btnrecrdy,
                                       daw->btnauto,  daw->btnvsel, daw->btninsert};
        return special[btn.hui - huiSpecial];
    }
    if (btn.hui == 0) return nullptr;
    // The foot switches lie in a zone beyond the state table, so they drive nothing.
    const int entry = (btn.hui % 100) * 8 + btn.hui / 100 - firstHuiId;
    // The zone counts eight entries and the port is added: code 305 is port 3, zone 5, which gives
    // 5 * 8 + 3 = 43, less firstHuiId.
    return entry >= 0 && entry < Cdawengine::buttonStates ? daw->buttons[entry] : nullptr;
}

// The null entries of the path table are exactly the cases that the switch handles with objects
// instead of paths. A new entry needs either a path or a case.
ncl::Cpar* otherTarget(CuserControlElement* e, int c)
{
    static const char* const aePaths[28] = {"cfg.talk.A.$on",
                                            "cfg.talk.B.$on",
                                            "io.altsw",
                                            nullptr,
                                            "cfg.solo.mon",
                                            "cfg.solo.mon",
                                            "cfg.solo.mon",
                                            "cfg.solo.$dim",
                                            "cfg.solo.$mono",
                                            "cfg.solo.$flip",
                                            "cfg.solo.mute",
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            "cfg.amix.x",
                                            "cfg.amix.y",
                                            nullptr,
                                            nullptr,
                                            "cfg.solo.chtap",
                                            "cfg.solo.bustap",
                                            "cfg.solo.maintap",
                                            "cfg.solo.mtxtap",
                                            "cfg.mtr.mtrsfc.in",
                                            "cfg.mtr.mtrsfc.bus",
                                            "cfg.mtr.mtrsfc.main",
                                            "cfg.mtr.mtrsfc.mtx",
                                            "cfg.mtr.mtrsfc.dca",
                                            nullptr};
    if (c < 0 || c >= 28) return nullptr;
    switch (c)
    {
    case 3:
        return CE != nullptr ? CE->daw->dawon : nullptr;
    case 11:
    case 12:
    case 13:
        return e->owner->fixfader;
    case 16:
    case 17:
        return CE != nullptr ? CE->selidx : nullptr;
    case 27:
        return e->owner->sel;
    default:
        return aePar(aePaths[c]);
    }
}

// The library the library page shows.
Clibrary* shownLibrary()
{
    // Position 0 shows the library of CCE, any other position that of CE.
    CcontrolEngine* engine = Clibrary::mediaswitch()->getPos() != 0 ? CE : CCE;
    return engine != nullptr ? engine->lib : nullptr;
}

ncl::Cpar* sdButtonTarget(CuserControlElement* e, int m, int c)
{
    const int r = m >= 30 ? 1 : 0;
    // Reduces the mode to a kind of 0, 1 or 2 within its card: modes 27 and 30 give 0, modes 28
    // and 31 give 1, modes 29 and 32 give 2.
    const int kind = m - (r == 0 ? 27 : 30);
    const char* const stat = r == 0 ? "cards.vlive.1.$stat." : "cards.vlive.2.$stat.";
    const auto statPar = [&](const char* key) { return aePar((std::string(stat) + key).c_str()); };
    if (kind == 1) return statPar("sessionpos");
    if (kind == 2) return statPar("markerpos");
    // Only kind 0 gets here, where c is the recorder action. Several actions share one parameter,
    // so the target alone does not tell which action is meant.
    if (c >= 0 && c <= 5) return statPar("state");
    if (c >= 6 && c <= 8) return statPar("markerpos");
    if (c == 9 || c == 10) return e->owner->markerpos[r];
    if (c == 11) return e->owner->sessionpos[r];
    if (c == 12 || c == 13) return statPar("sessionpos");
    return nullptr;
}

// The strip is looked up once for modes 1 to 4 and 18; the other modes read c in their own way and
// ignore it.
ncl::Cpar* buttonTarget(CuserControlElement* e, int m, int c, int b)
{
    ae::Cchannel* s = strip(c);
    switch (m)
    {
    case 1:
        return s != nullptr ? s->emute : nullptr;
    case 2:
        return s != nullptr ? s->sololed : nullptr;
    case 3:
        return s != nullptr && s->preins != nullptr ? s->preins->on : nullptr;
    case 4:
        return s != nullptr && s->postins != nullptr ? s->postins->on : nullptr;
    case 5:
        // The mute groups lie behind the first 16 groups in the same array, so mute group 0 is
        // groups[16].
        return c >= 0 && c < ae::Cgroup::mgrpCount && group(16 + c) != nullptr ? group(16 + c)->mute
                                                                               : nullptr;
    case 6:
        return c >= 0 && c < ae::Cgroup::dcaCount && group(c) != nullptr ? group(c)->mute : nullptr;
    case 7:
        return CE != nullptr ? CE->sof : nullptr;
    case 8:
        return CE != nullptr ? CE->faderareas[c < 0 || c > 7 ? 0 : c]->spidx : nullptr;
    case 9:
        return effectPar(c, b);
    case 10:
        return dawButtonTarget(c);
    case 11:
        if (CE == nullptr) return nullptr;
        if (c >= turnEntries && c < 2 * turnEntries) return CE->daw->channels[c - turnEntries]->ringdot;
        return CE->daw->freeint2;
    case 12:
    case 13:
    case 14:
    case 15:
        return CE != nullptr ? CE->pageidx : nullptr;
    case 16:
        return otherTarget(e, c);
    case 17:
        // Entries 0..3 and 4..7 reach the same four ports: 1 and 5 both give port 1. Only the text
        // tells them apart, as GPIO B and GPIO *B.
        if (CE != nullptr && c >= 0 && c < 8) return CE->gpiocfg[c % 4]->gpstate;
        return AE != nullptr && c >= 8 && c < 8 + CaudioEngine::gpioDelays ? AE->gpiodelay[c - 8] : nullptr;
    case 18:
        return s != nullptr ? s->efdr : nullptr;
    case 19:
    case 20:
    {
        Clibrary* lib = shownLibrary();
        if (lib == nullptr) return nullptr;
        // The cast gives both arms of the conditional the same pointer type.
        return m == 19 ? static_cast<ncl::Cpar*>(lib->actshow) : lib->activeid;
    }
    case 21:
    case 22:
    case 23:
    case 24:
        return e->slot[2];
    case 25:
        return e->owner->pgm;
    case 26:
        if (c >= 0 && c <= 6) return aePar("play.$actstate");
        return c >= 7 && c <= 10 ? aePar("rec.$actstate") : nullptr;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
        return sdButtonTarget(e, m, c);
    default:
        return nullptr;
    }
}
} // namespace

// A null element leaves target null, mode 0 and the slots untouched. Otherwise slots must have
// room for three pointers, and all three are filled even when no target is found.
void CuserControlElement::setControlData(CuserControlElement* element, ncl::Cpar*& target, int& mode,
                                         ncl::Cpar** slots)
{
    target = nullptr;
    mode = 0;
    if (element == nullptr) return;
    mode = element->mode->getPos();
    for (int i = 0; i < 3; i++) slots[i] = element->slot[i];
    const int c = element->slot[0]->getPos();
    const int b = element->slot[1]->getPos();
    target = element->encoder ? encoderTarget(element, mode, c, b) : buttonTarget(element, mode, c, b);
}

} // namespace ce
