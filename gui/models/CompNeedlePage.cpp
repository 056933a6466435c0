/*
 * Draws a compressor's gain reduction as a needle over a scale worked out from the model's own
 * law. The constructor chooses once which scale marks fit the window; each tick turns the gain
 * into a needle position, and painting lays down the face, the derived page's panel and then the
 * needle. Marks and needle go through the same law, so changing a law moves both.
 */
#include "gui/models/CompNeedlePage.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <algorithm>
#include <cmath>

namespace
{
// Labels are centred here, in needle lengths, below the strokes that run from 0.86 to 0.98.
constexpr float markRadius = 0.74f;

// The angle is measured from straight up, and y is subtracted because it grows downwards on
// screen. With the pivot at 100, 200 and a length of 100, angle 0 and r 0.74 give 100, 126.
juce::Point<float> atRadius(const gui_models::NeedleGeometry& n, double angle, float r)
{
    return {float(n.pivot.x + r * n.length * std::sin(angle)),
            float(n.pivot.y - r * n.length * std::cos(angle))};
}

// Shared by the constructor's overlap test and paintFace, so the space tested is the space the
// text is drawn in.
juce::Rectangle<float> labelBox(const gui_models::NeedleGeometry& n, double angle)
{
    return juce::Rectangle<float>(28.0f, 13.0f).withCentre(atRadius(n, angle, markRadius));
}
} // namespace

// The page keeps a reference to the Look, not a copy, so the Look must outlive it.
CompNeedlePage::CompNeedlePage(const Look& l, std::span<const PageRow> table)
    : DynModelPage(l.background, table, true), look(l)
{
    addMeterLegend({l.meterArea, "GAIN REDUCTION", {}, {}});
    // Candidate values in dB of the law's input (20 x gain), kept where the needle stands inside
    // the window for them and where their labels do not run into each other.
    const auto inner = l.needle.window.toFloat().reduced(3.0f);
    std::vector<juce::Rectangle<float>> used;
    // The order is the priority: when two labels collide, the value listed first stays. Values to
    // which the law gives the same position have the same box, so just the first of them is kept.
    for (float db : {0.0f, -20.0f, 20.0f, -10.0f, 10.0f, -5.0f, 5.0f, -3.0f, 3.0f, -15.0f, 15.0f, -7.0f,
                     -1.0f, 1.0f, -2.0f, 2.0f, 30.0f, -30.0f})
    {
        // The law takes a gain and not dB: the mark for -10 is asked for as -0.5.
        const double angle = gui_models::needleAngle(l.needle, l.law(db / 20.0f));
        const auto box = labelBox(l.needle, angle);
        if (!inner.contains(atRadius(l.needle, angle, 0.98f)) || !inner.contains(box)) continue;
        if (std::any_of(used.begin(), used.end(), [&](const auto& u) { return u.intersects(box); })) continue;
        used.push_back(box);
        faceMarks.push_back({db, angle});
    }
}

void CompNeedlePage::paintFace(juce::Graphics& g) const
{
    // Restores the clip on return. Otherwise paintPanel, which may draw outside the window, would
    // be cut off.
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(look.needle.window);
    g.setColour(juce::Colour(faceColour));
    g.fillRect(look.needle.window);
    g.setColour(juce::Colour(colours::needleMarks));
    g.setFont(fonts::plain(11.0f));
    for (const Mark& m : faceMarks)
    {
        const auto from = atRadius(look.needle, m.angle, 0.86f), to = atRadius(look.needle, m.angle, 0.98f);
        g.drawLine({from, to}, 1.5f);
        // The candidates are whole numbers, so the cast loses nothing. Zero gets no sign, and
        // negative values bring their own.
        const juce::String text = m.db > 0.0f ? "+" + juce::String(int(m.db)) : juce::String(int(m.db));
        g.drawText(text, labelBox(look.needle, m.angle), juce::Justification::centred, false);
    }
    g.drawText("dB", look.needle.window.withTrimmedTop(look.needle.window.getHeight() - 16),
               juce::Justification::centred, false);
}

void CompNeedlePage::meterTick(ae::Cdynamics& d)
{
    // The needle dims while the compressor is off.
    const bool moved = store(needlePos, look.law(d.getGain()));
    // The position was stored beforehand, so both values are updated on each tick; joining the two
    // store calls with || could skip the second.
    if (store(needleOn, isOn()) || moved) repaint(look.meterArea);
}

// The order matters: the face fills the whole window and would cover a panel or needle drawn
// before it.
void CompNeedlePage::paintMeters(juce::Graphics& g)
{
    paintFace(g);
    paintPanel(g);
    drawNeedle(g, look.needle, needlePos, look.colours,
               [this](juce::Graphics& gr) { look.dim(gr, look.needle); });
}

// After both layers the face keeps a quarter of its strength, the amber has a quarter and the last
// colour half. It is static so that a Look can hold it as a plain function pointer.
void CompNeedlePage::amberDim(juce::Graphics& g, const gui_models::NeedleGeometry& needle)
{
    g.setColour(juce::Colour(colours::needleAmber).withAlpha(0.5f));
    g.fillRect(needle.window);
    g.setColour(juce::Colour(col_greyscale[0]).withAlpha(0.5f));
    g.fillRect(needle.window);
}
