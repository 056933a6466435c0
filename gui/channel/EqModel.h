#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cequalizer;
}

// Stand-in for the container of the EQ emulation pages, which are not built yet: the EQ page
// places and shows it where an emulation model replaces the band controls, and it remembers the
// EQ it was last set to.
class EqModel : public juce::Component
{
public:
    EqModel(int w, int h)
    {
        setName("EqModel");
        setSize(w, h);
        setInterceptsMouseClicks(false, false);
    }

    // Would show the page of the selected strip's EQ model, bound to that EQ.
    void setParams(ae::Cequalizer* eq) { shownEq = eq; }
    ae::Cequalizer* boundEq() const { return shownEq; }

private:
    ae::Cequalizer* shownEq = nullptr;
};
