#pragma once

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_lookup.h"

#include <juce_core/juce_core.h>

// How the surface driver reads the model: every parameter may be missing (a node that the model
// does not build yet reads as off, step 0).
namespace ae
{
class Cchannel;
}

namespace tvx
{

// The surface's numbering of what its faders show: input strips 0..47, every strip up to 75, then
// the DCAs.
constexpr int lastInput = 47;
constexpr int lastStrip = 75;
constexpr int firstDca = 76;
constexpr int lastDca = 91;

inline int pos(const ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// An integer parameter's value.
inline int intValue(const ncl::Cpar* p)
{
    return p != nullptr ? juce::roundToInt(p->value.load(std::memory_order_relaxed)) : 0;
}

// A parameter's value.
inline float floatValue(const ncl::Cpar* p)
{
    return p != nullptr ? p->value.load(std::memory_order_relaxed) : 0.0f;
}

inline bool on(const ncl::Cpar* p)
{
    return pos(p) > 0;
}

// A parameter of the audio-engine tree by its path.
inline ncl::Cpar* aePar(const juce::String& path)
{
    return ae::parAt(AE, path.toRawUTF8());
}

// The head amp of an input strip's current source: its gain and phantom power as the channel input
// mirrors them for its main source. None for other strips and while the alternative source is in
// use.
struct HeadAmp
{
    ncl::Cpar* gain = nullptr;
    ncl::Cpar* phantom = nullptr;
};
HeadAmp headAmp(int idx);

// The send from a strip to sends-on-fader destination d (0..27: buses, mains, matrices), with the
// destination's text and number for the LCD; all null where there is none.
struct SendRoute
{
    ncl::Cpar* on = nullptr;
    ncl::Cpar* lvl = nullptr;
    ncl::Cpar* pan = nullptr;
    ncl::Cpar* mode = nullptr;
    const char* text = "";
    int number = 0;
};
SendRoute sendRoute(ae::Cchannel* source, int d);

// The value as the editor shows it, with or without its unit.
juce::String valueText(ncl::Cpar* p, bool withUnit);
// A string parameter's text.
juce::String text(ncl::Cpar* p);

inline void setPos(ncl::Cpar* p, int index)
{
    if (p != nullptr) p->setPos(index, false, 0);
}

inline void click(ncl::Cpar* p)
{
    if (p != nullptr) p->click();
}

} // namespace tvx
