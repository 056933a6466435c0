#include "gui/models/CompNeedlePage.h"

#include "core/colors.h"
#include "model/dynamics_eq/ae_dynamics.h"

CompNeedlePage::CompNeedlePage(const Look& l, std::span<const DynWidget> table)
    : DynModelPage(l.background, table, true), look(l)
{
}

void CompNeedlePage::meterTick(ae::Cdynamics& d)
{
    needlePos = look.law(d.getGain());
    repaint(look.meterArea);
}

void CompNeedlePage::paintMeters(juce::Graphics& g)
{
    paintPanel(g);
    drawNeedle(g, look.needle, needlePos, look.colours,
               [this](juce::Graphics& gr) { look.dim(gr, look.needle); });
}

void CompNeedlePage::amberDim(juce::Graphics& g, const gui_models::NeedleGeometry& needle)
{
    g.setColour(juce::Colour(0xFFC06A1F).withAlpha(0.5f));
    g.fillRect(needle.window);
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.5f));
    g.fillRect(needle.window);
}
