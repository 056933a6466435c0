#include "gui/widgets/Pan.h"

#include "core/colors.h"
#include "core/ncl_par.h"

#include <cmath>

namespace gui_modules
{

namespace
{
// The dial sweeps 270 degrees, centre at the top.
constexpr float sweep = 0.75f * juce::MathConstants<float>::twoPi;

float positionOf(const ncl::Cpar* p)
{
    return p != nullptr ? p->position.load() : 0.5f;
}
} // namespace

Pan::Pan(int w, int h, PanType type, ncl::Cpar* width, ncl::Cpar* pan)
    : panType(type), widthListener(this, nullptr, 0), panListener(this, nullptr, 1)
{
    setSize(w, h);
    setInterceptsMouseClicks(false, false);
    setParams(width, pan);
}

void Pan::setParams(ncl::Cpar* width, ncl::Cpar* pan)
{
    widthPar = width;
    panPar = pan;
    widthListener.reassign(width);
    panListener.reassign(pan);
    repaint();
}

void Pan::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

void Pan::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(2.0f);
    const auto centre = area.getCentre();
    const float radius = std::min(area.getWidth(), area.getHeight()) / 2.0f;
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillEllipse(area.withSizeKeepingCentre(2.0f * radius, 2.0f * radius));

    const float angle = (positionOf(panPar) - 0.5f) * sweep;
    const float spread = (widthPar != nullptr ? positionOf(widthPar) : 0.0f) * sweep / 2.0f;
    if (spread > 0.0f)
    {
        juce::Path arc;
        arc.addCentredArc(centre.x, centre.y, radius - 1.0f, radius - 1.0f, 0.0f, angle - spread / 2.0f,
                          angle + spread / 2.0f, true);
        g.setColour(juce::Colour(col_fixcol[14]));
        g.strokePath(arc, juce::PathStrokeType(2.0f));
    }
    g.setColour(juce::Colour(col_greyscale[8]));
    g.drawLine(centre.x, centre.y, centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle),
               2.0f);
}

} // namespace gui_modules
