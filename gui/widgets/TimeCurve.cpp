/*
 * Draws attack, hold and release as a rising edge, a plateau and a falling edge, with a drag
 * handle for each. The listener callback turns the three parameter positions into pixel widths and
 * the corners x0 to x3, which paint() and the handles share. A drag goes the other way: it
 * computes a position from the pointer and the current corners and writes it to the parameter,
 * without moving the handle itself.
 */
#include "gui/widgets/TimeCurve.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/DynModels.h"
#include "gui/widgets/GraphHandle.h"
#include "model/dynamics_eq/ae_dynamics.h"

namespace gui_modules
{
namespace
{
int widthOf(const ncl::Cpar* p, int scale)
{
    // Adding 0.5 rounds to the nearest pixel: position 0.5 at scale 105 is 52.5 and gives 53.
    return p != nullptr ? static_cast<int>(p->position.load() * static_cast<float>(scale) + 0.5f) : 0;
}
} // namespace

TimeDrag::TimeDrag(TimeCurve& c, int i) : curve(c), index(i), colour(col_greyscale[8])
{
    setSize(size, size);
}

void TimeDrag::paint(juce::Graphics& g)
{
    paintGraphHandle(g, getWidth(), getHeight(), colour, pressed);
}

void TimeDrag::mouseDown(const juce::MouseEvent&)
{
    // The handle's centre at the press. mouseDrag() adds the whole distance since then, so its
    // result is absolute and rounding does not build up over a drag.
    dragStart = getX() + size / 2;
    pressed = true;
    repaint();
}

void TimeDrag::mouseDrag(const juce::MouseEvent& e)
{
    ncl::Cpar* p = curve.timeParam(index);
    if (p == nullptr) return;
    const float a = static_cast<float>(dragStart + e.getDistanceFromDragStartX());
    const float scale = static_cast<float>(curve.timeScale);
    float pos = 0.0f;
    // Each case inverts the layout in listener_callback(). The hold handle sits at x2, half the
    // hold right of the middle, so its distance counts double: at width 400 and scale 105, a = 240
    // gives 80 / 105 = 0.76. Attack is measured leftwards from x1, release rightwards from x2.
    if (index == 1)
        pos = (2.0f * a - static_cast<float>(curve.getWidth())) / scale;
    else if (index == 0)
        pos = (static_cast<float>(curve.x1) - a) / scale;
    else
        pos = (a - static_cast<float>(curve.x2)) / scale;
    p->setRaw(pos, false, 0);
}

void TimeDrag::mouseUp(const juce::MouseEvent&)
{
    dragStart = 0;
    pressed = false;
    repaint();
}

// timeScale is the width of a time at position 1. At width 400 it is 105, and with all three at
// full the corners run from 43 to 357, so the shape stays inside.
TimeCurve::TimeCurve(int w, int h, ncl::Cnode* node)
    : colour(col_fixcol[13]), timeScale(w / 4 + 5), top(h / 5)
{
    listener = std::make_unique<ncl::Clistener>(this, node, 0);
    for (int j = 0; j < 3; ++j)
    {
        handles[static_cast<size_t>(j)] = std::make_unique<TimeDrag>(*this, j);
        addAndMakeVisible(*handles[static_cast<size_t>(j)]);
    }
    setSize(w, h);
    unit = dynamic_cast<ae::Cdynamics*>(node);
    // Called by hand after setSize(), since the corners are computed from the current size. A null
    // node or one of another type leaves the handles unplaced.
    if (unit != nullptr) listener_callback(0, unit);
}

TimeCurve::~TimeCurve() = default;

void TimeCurve::setNode(ae::Cdynamics* u)
{
    listener->reassign(u);
    unit = u;
    listener_callback(0, u);
}

ncl::Cpar* TimeCurve::timeParam(int index) const
{
    if (unit == nullptr) return nullptr;
    // Gates keep attack, hold and release in slots 3 to 5, the other models in slots 5 to 7.
    const int first = isGateModel(unit->getModelCode(-1)) ? 3 : 5;
    // index runs from 0 to 2 and the array index is one less than the slot numbers above: a gate's
    // attack is slots[2], another model's release slots[6].
    return unit->slots[first + index - 1];
}

void TimeCurve::listener_callback(int, ncl::Cnode*)
{
    if (unit == nullptr) return;
    const ncl::Cpar* autoTiming = unit->slots[8];
    // A gate keeps the normal colour whatever slots[8] holds, as the model is tested first.
    colour = !isGateModel(unit->getModelCode(-1)) && autoTiming->getPos() != 0 ? automatic : green;
    attack = widthOf(timeParam(0), timeScale);
    hold = widthOf(timeParam(1), timeScale);
    release = widthOf(timeParam(2), timeScale);
    const int w = getWidth(), h = getHeight();
    // The plateau is centred, and attack and release grow outwards from its ends, so a change of
    // hold also moves both outer corners.
    x1 = w / 2 - hold / 2;
    x2 = w / 2 + hold / 2;
    x0 = x1 - attack;
    x3 = x2 + release;
    const int half = TimeDrag::size / 2;
    // Subtracting half the handle's size centres it on its corner. The outer two sit top pixels
    // above the bottom edge, where they stay within reach.
    handles[0]->setTopLeftPosition(x0 - half, h - top - half);
    handles[1]->setTopLeftPosition(x2 - half, top - half);
    handles[2]->setTopLeftPosition(x3 - half, h - top - half);
    repaint();
}

void TimeCurve::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float fh = static_cast<float>(h);
    g.fillAll(juce::Colour(col_greyscale[1]));

    g.setColour(juce::Colour(col_greyscale[5]));
    if (grid && h > 16 && w > 16)
        for (int y = 16; y < h; y += 32)
            for (int x = 16; x < w; x += 32)
                g.drawVerticalLine(x, static_cast<float>(y), static_cast<float>(y + 1));
    for (int x : {x0, x3})
        g.drawLine(static_cast<float>(x), static_cast<float>(h - top + 12), static_cast<float>(x), fh, 3.0f);
    for (int x : {x1, x2}) g.drawLine(static_cast<float>(x), 0.0f, static_cast<float>(x), fh, 3.0f);

    g.setColour(juce::Colour(colour).withMultipliedAlpha(0.25f));
    const float rise = static_cast<float>(h - top);
    // A zero attack has no columns to fill, and the test also keeps the slope below from dividing
    // by zero.
    if (x1 > x0)
    {
        float yy = fh + 0.5f;
        // The edge is filled one column at a time: with height 100, top 20 and 40 columns, yy
        // climbs 2 pixels per column.
        for (int x = x0; x < x1; ++x, yy -= rise / static_cast<float>(x1 - x0))
            g.fillRect(x, static_cast<int>(yy), 1, h - static_cast<int>(yy) + 1);
    }
    g.fillRect(x1, top + 2, x2 - x1, h - top - 2);
    if (x3 > x2)
    {
        float yy = static_cast<float>(top) + 0.5f;
        for (int x = x2; x < x3; ++x, yy += rise / static_cast<float>(x3 - x2))
            g.fillRect(x, static_cast<int>(yy), 1, h - static_cast<int>(yy) + 1);
    }

    g.setColour(juce::Colour(colour));
    const auto line = [&](int ax, int ay, int bx, int by)
    {
        g.drawLine(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                   static_cast<float>(by), 4.0f);
    };
    // The solid outline goes on last, over the translucent fill. The plateau line is 4 thick and
    // centred on top + 2, so its upper side lies at top.
    line(x0, h, x1, top);
    line(x1, top + 2, x2, top + 2);
    line(x2, top, x3, h);
}

} // namespace gui_modules
