#pragma once

#include "gui/fx/FxTablePage.h"

// The rack amp: eight knobs, and two switches (the insert and CAB SIM) each clicked in an area
// without a picture below the lamp that shows it.
class FxVexoAmp : public FxTablePage
{
public:
    // The table's rows: the insert's lamp and area, the knobs PREAMP, BUZZ, PUNCH, CRUNCH, DRIVE,
    // OUT GAIN, LOW EQ, HIGH EQ on slots 0..7, and CAB SIM's lamp and area.
    static constexpr size_t insertLamp = 0, insertArea = 1, firstKnob = 2, knobCount = 8, cabLamp = 10,
                            cabArea = 11;

    FxVexoAmp();
};
