#pragma once

// A drawn effect page with read-outs that follow the control made active: a click makes a control
// active, and no control stays active after a test.
#include "fx_drawn_page_env.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Fx13Segment.h"

#include <string>

namespace fxdrawntest
{

class FxReadoutPageTest : public FxDrawnPageTest
{
protected:
    void TearDown() override
    {
        gui_modules::setActiveControl(nullptr);
        FxDrawnPageTest::TearDown();
    }

    // Makes `c` the active control as a click on it does.
    static void activate(juce::Component& c)
    {
        guitest::click(c);
        guitest::pump();
    }

    static std::string textOf(const gui_modules::Fx13Segment& d) { return d.text.c_str(); }
    // The unit text a parameter shows ("ms", "Hz").
    static std::string unitOf(ncl::Cpar* p)
    {
        Cstr<16> unit;
        p->getUnitString(&unit);
        return unit.c_str();
    }
};

} // namespace fxdrawntest
