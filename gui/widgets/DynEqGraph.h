#pragma once

#include "core/colors.h"
#include "model/dynamics_eq/dspmath_biquad.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ae
{
class Cdynamics;
}
namespace ncl
{
class Cpar;
}

namespace gui_modules
{

// A dynamic equaliser twice: the response its parameters define and, over it, the response the
// console applies now, rebuilt from the gain reduction it reports. The graph designs its own
// sections, from a dynamics unit running a dynamic-EQ model, the 3-band dynamic-EQ effect or the
// speaker processor effect.
class DynEqGraph : public juce::Component
{
public:
    static constexpr int maxSections = 10;
    static constexpr uint32_t liveColour = colours::sand;
    static constexpr uint32_t staticColour = colours::skyBlue;

    DynEqGraph(int w, int h);

    void setDynDeq(ae::Cdynamics* unit);
    void setDynDeq2(ae::Cdynamics* unit, int band);
    void set3DEQFx(ncl::Cpar** params, int unit, int band);
    void setSpkPro(ncl::Cpar** params, int unit);
    // The live sections from the console's latest gain reduction; then a repaint.
    void updateCurve();

    void paint(juce::Graphics& g) override;

    int sectionCount() const;
    bool enabled() const;
    // The curve's row at column i (the static curve, or the live one).
    float curveRow(int i, bool live) const;
    // The marker's frequency (Hz), negative for none.
    float markerFrequency() const;

    ae::Cdynamics* deq = nullptr;
    ae::Cdynamics* deq2 = nullptr;
    ncl::Cpar** deq3 = nullptr;
    ncl::Cpar** spkpro = nullptr;
    int32_t fxUnit = 0;
    int32_t band = 0;
    Cbiquad base[maxSections];
    Cbiquad live[maxSections];
    bool grid = false;
    int32_t span = 30;
    const uint32_t gridColour;

private:
    float liveFxGain(int rtn) const;
};

} // namespace gui_modules
