/*
 * Paints a strip's fader and effective level as two overlaid bars, tinted while muted. A change in
 * any of the three watched parameters repaints the field, and paint() reads the values afresh.
 */
#include "gui/strips/FaderField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

namespace
{
// The bars span 61 steps, 0..60 pixels.
constexpr int barSteps = 61;
} // namespace

FaderField::FaderField(int w, int h)
    : strip(CaudioEngine::stripAt(0)), fdrListener(this, strip ? strip->fdr : nullptr, 0),
      efdrListener(this, strip ? strip->efdr : nullptr, 1),
      muteListener(this, strip ? strip->emute : nullptr, 2)
{
    // paint() fills the whole field.
    setOpaque(true);
    setSize(w, h);
}

void FaderField::setChannel(int s)
{
    if (auto* next = CaudioEngine::stripAt(s))
    {
        // An index with no strip leaves the previous strip and its listeners in place.
        strip = next;
        fdrListener.reassign(strip->fdr);
        efdrListener.reassign(strip->efdr);
        muteListener.reassign(strip->emute);
    }
    repaint();
}

void FaderField::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

void FaderField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
    g.setColour(juce::Colour(strips::grey(4)));
    g.fillRect(2, 4, 60, 2);
    if (strip != nullptr)
    {
        const int f = strip->fdr->getPos(barSteps);
        const int e = strip->efdr->getPos(barSteps);
        if (f > 0)
        {
            g.setColour(juce::Colour(strips::grey(5)));
            g.fillRect(2, 2, f, 6);
        }
        // Drawn over the fader bar, so a lower level leaves a grey tail: with f 45 and e 30, x 2
        // to 31 is coloured and 32 to 46 stays grey.
        if (e > 0)
        {
            g.setColour(juce::Colour(col_fixcol[14]));
            g.fillRect(2, 2, e, 6);
        }
    }
    g.setColour(juce::Colour(strips::grey(4)));
    // Marks position 45 (2 + 45), after the bars so that they cannot cover it.
    g.fillRect(47, 3, 1, 4);
    // Comes last so that the half-transparent tint covers everything.
    if (strip != nullptr && strips::isOn(strip->emute))
        g.fillAll(juce::Colour(col_fixcol[12]).withAlpha(0.5f));
}
