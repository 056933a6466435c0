/*
 * Runs the press, tick and release cycle of a band button's hold, on its own timer or on the clock
 * callback.
 */
#include "gui/widgets/EqBandHold.h"

#include "gui/widgets/VexoButton.h"

EqBandHold::EqBandHold(std::function<void()> r) : reset(std::move(r)) {}

EqBandHold::~EqBandHold()
{
    stopTimer();
}

void EqBandHold::run(bool on)
{
    if (clock)
        clock(on);
    else if (on)
        startTimer(tickMs);
    else
        stopTimer();
}

void EqBandHold::start(gui_modules::VexoButton* button)
{
    if (held != nullptr) held->setHoldFrame(false, 0);
    held = button;
    counter = 0;
    run(true);
}

void EqBandHold::end()
{
    run(false);
    counter = 0;
    if (held != nullptr) held->setHoldFrame(false, 0);
    held = nullptr;
}

void EqBandHold::release()
{
    if (held != nullptr) end();
}

void EqBandHold::tick()
{
    if (held == nullptr) return;
    if (counter < frames)
    {
        ++counter;
        held->setHoldFrame(true, counter);
        return;
    }
    // Ticks 1 to 9 only draw; the tenth arrives here. The hold ends first, so the callback already
    // finds holding() false and the frame cleared.
    end();
    reset();
}
