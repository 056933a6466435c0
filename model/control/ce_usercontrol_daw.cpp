/*
 * Turns a DAW button number into the code for the emulation in use, the mcu column of the button
 * table for 0 and the hui column for 1. Ordinary codes are transmitted as button messages, while
 * special codes work the DAW engine's own switches.
 */
#include "model/control/ce.h"
#include "model/control/ce_daw_control.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/ce_usercontrol_tables.h"

namespace ce
{

namespace
{
constexpr int mcuTouch = 128;
constexpr int mcuVpot = 129;
constexpr int mcuRecrdy = 130;

Cdawengine* dawEngine()
{
    return CE != nullptr ? CE->daw : nullptr;
}

void sendHui(Cdawengine* daw, int code, bool pressed)
{
    if (code == 0) return;
    if (code < huiSpecial)
    {
        // The code holds two numbers, hundreds and remainder: 305 splits into 3 and 5 and is sent
        // as 5 * 8 + 3 = 43.
        daw->tx_hui_button((code % 100) * 8 + code / 100, pressed);
        return;
    }
    if (code == huiSpecial)
    {
        if (pressed) daw->btntouch->click();
        return;
    }
    if (code == huiSpecial + 1)
    {
        if (pressed) daw->btnvpot->click();
        return;
    }
    ncl::CparBool* const held[4] = {daw->btnrecrdy, daw->btnauto, daw->btnvsel, daw->btninsert};
    // Unlike the two clicks above, these four follow both press and release; codes beyond them do
    // nothing.
    if (code <= huiSpecial + 5) held[code - huiSpecial - 2]->setPos(pressed ? 1 : 0);
}
} // namespace

void CuserControls::send_daw_button(int button, bool pressed)
{
    Cdawengine* daw = dawEngine();
    if (daw == nullptr || button < 0 || button >= dawButtons) return;
    const CdawButton& b = usertexts::dawbuttons[button];
    const int emulation = daw->emul->getPos();
    if (emulation == 0)
    {
        if (b.mcu > 0 && b.mcu < mcuTouch)
            daw->tx_mcu_button(b.mcu, pressed);
        else if (b.mcu == mcuTouch && pressed)
            daw->btntouch->click();
        else if (b.mcu == mcuVpot && pressed)
            daw->btnvpot->click();
        else if (b.mcu == mcuRecrdy)
            daw->btnrecrdy->setPos(pressed ? 1 : 0);
        // The emulation is read again: if it has become 1 since the first read, the button also
        // goes out in its HUI form.
        if (daw->emul->getPos() != 1) return;
    }
    else if (emulation != 1)
        return;
    sendHui(daw, b.hui, pressed);
}

bool CuserControls::is_daw_button(int button)
{
    Cdawengine* daw = dawEngine();
    if (daw == nullptr || !daw->on->nonZero.load() || button < 0 || button >= dawButtons) return false;
    const CdawButton& b = usertexts::dawbuttons[button];
    switch (daw->emul->getPos())
    {
    case 0:
        return b.mcu > 0;
    case 1:
        return b.hui > 0;
    default:
        return false;
    }
}

} // namespace ce
