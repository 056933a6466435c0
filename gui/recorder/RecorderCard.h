#pragma once

#include "model/audio/ae_cards.h"

#include <cstdint>

// The nodes of one SD card slot (0 or 1) of the recorder card, and the card's times read and
// written by their step index, which is exact however long a session runs (the value is a float).
namespace recorder
{

enum State
{
    stateStop,
    statePause,
    statePlay,
    stateRec
};

enum SdState
{
    sdNone,
    sdReady,
    sdProtect,
    sdErase,
    sdError
};

enum PlayMode
{
    modePlay,
    modeAtoB,
    modeLoop
};

// What the overview shows: the values of the control engine's recorder status.
enum Status
{
    statusNone = 0,
    statusStarting = 3,
    statusFinalizing = 4,
    statusRateMismatch = 5,
    statusCannotLink = 6,
    statusCannotUnlink = 7,
    statusErasing = 8,
    statusDeleting = 9,
    statusCardError = 10
};

// The control engine's popup value of the card settings.
inline constexpr int settingsPopupIndex = 11;

struct Card
{
    ae::Cvexolive_ctl* ctl;
    ae::Cvexolive_cfg* cfg;
    ae::Cvexolive_stat* stat;
};

// Slot 0 or 1; any other slot gives slot 0.
Card card(int slot);
ae::Cvexolive_common& shared();

// A time parameter's value in whole milliseconds.
int64_t ms(const ncl::Cpar* p);
// Writes a time: the step at or below `value` (the parameters' steps are 10 ms, so the last step
// before a session's end lies below it).
void setMs(ncl::Cpar* p, int64_t value, bool force);

// The console runs at 48 kHz: the recorder pages count 46000 Hz or more as 48 kHz.
bool consoleAt48k();

} // namespace recorder
