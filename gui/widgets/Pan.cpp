/*
 * Draws a dial with a pointer and an arc, and turns drags of its handles into parameter changes.
 * Values come in through listener_callback, which converts them to degrees; computePoints derives
 * angles and pixel points from these, and paint draws from the results. setAngle goes the other
 * way: it writes to the parameters and leaves the dial's own angles to the callback. Whoever
 * changes the degrees has to run computePoints before initTouch or a repaint.
 */
#include "gui/widgets/Pan.h"

#include "core/colors.h"
#include "core/ncl_par.h"

#include <cmath>

namespace gui_modules
{

namespace
{
// A width of 100 becomes 90 degrees to either side of the pointer.
constexpr float degreesPerUnit = 0.9f;

// The framework measures arcs clockwise from the top, the dial from the bottom.
float arcRadians(float degrees)
{
    return juce::degreesToRadians(degrees - 180.0f);
}

juce::Line<float> line(juce::Point<int> a, juce::Point<int> b)
{
    return {a.toFloat(), b.toFloat()};
}

juce::Rectangle<float> around(juce::Point<int> p, float size)
{
    return juce::Rectangle<float>(size, size).withCentre(p.toFloat());
}
} // namespace

Pan::Pan(int w, int h, PanType type, ncl::Cpar* width, ncl::Cpar* pan)
    : panType(type), centre(w / 2, h / 2), widthListener(this, nullptr, 0), panListener(this, nullptr, 1)
{
    setSize(w, h);
    // The dial itself takes no clicks; only the handles of the large type do.
    setInterceptsMouseClicks(false, true);
    // The handles have to exist before setParams runs, as its initTouch dereferences all three.
    if (type == 0)
        for (int k = 0; k < 3; ++k)
        {
            handles[static_cast<size_t>(k)] = std::make_unique<TouchDrag>(k, *this);
            addAndMakeVisible(*handles[static_cast<size_t>(k)]);
        }
    setParams(width, pan);
}

Pan::~Pan() = default;

void Pan::setParams(ncl::Cpar* width, ncl::Cpar* pan)
{
    widthListener.reassign(width);
    panListener.reassign(pan);
    widthPar = width;
    panPar = pan;
    // Called by hand to take over the current values at once. A null parameter skips this, and the
    // angle last read for it stays.
    if (width != nullptr) listener_callback(0, width);
    if (pan != nullptr) listener_callback(1, pan);
    computePoints();
    initTouch();
    repaint();
}

juce::Point<int> Pan::pointAt(float degrees, float radius) const
{
    const float a = juce::degreesToRadians(degrees);
    // Screen y grows downwards, so the cosine is added: from a centre at (160, 160), 90 degrees
    // and radius 100 give (60, 160).
    return {static_cast<int>(static_cast<float>(centre.x) - radius * std::sin(a)),
            static_cast<int>(static_cast<float>(centre.y) + radius * std::cos(a))};
}

void Pan::computePoints()
{
    // A pan of -50 and a width of 20 give -45 and 18 degrees: the pointer stands at 135 and the
    // arc runs from 117 to 153.
    pointerAngle = 180.0f + panDegrees;
    arcStart = pointerAngle - widthDegrees;
    arcEnd = pointerAngle + widthDegrees;
    if (panType == 0)
    {
        edgeEnd[0] = pointAt(arcStart, 144.0f);
        edgeEnd[1] = pointAt(arcEnd, 144.0f);
        // Ends where the 24 pixel circle around panPoint begins: 155 - 12 = 143.
        pointerEnd = pointAt(pointerAngle, 143.0f);
        panPoint = pointAt(pointerAngle, 155.0f);
        crossEnd[0] = pointAt(pointerAngle - 90.0f, 93.0f);
        crossEnd[1] = pointAt(pointerAngle + 90.0f, 93.0f);
        widthPoint[0] = pointAt(arcStart, 155.0f);
        widthPoint[1] = pointAt(arcEnd, 155.0f);
        return;
    }
    const float r = static_cast<float>(getWidth()) / 2.0f;
    edgeEnd[0] = pointAt(arcStart, r);
    edgeEnd[1] = pointAt(arcEnd, r);
    pointerEnd = pointAt(pointerAngle, r - 1.0f);
}

void Pan::initTouch()
{
    if (panType != 0) return;
    handles[0]->place(widthPoint[0]);
    handles[1]->place(widthPoint[1]);
    handles[2]->place(panPoint);
}

void Pan::listener_callback(int id, ncl::Cnode* node)
{
    const auto* par = dynamic_cast<ncl::Cpar*>(node);
    if (par == nullptr) return;
    if (id == 0)
    {
        widthDegrees = par->value.load() * degreesPerUnit;
    }
    else
    {
        panDegrees = par->value.load() * degreesPerUnit;
        panOffCentre = par->getPos(1001) != 500;
    }
    computePoints();
    // A handle the user holds stays under the finger; it returns to its point on release.
    if (panType == 0)
    {
        // Both ends count for the width, since dragging one moves the point of the other too.
        const bool held = id == 0 ? handles[0]->pressed || handles[1]->pressed : handles[2]->pressed;
        if (!held) initTouch();
    }
    repaint();
}

void Pan::setAngle(int handle, int x, int y)
{
    float e = juce::radiansToDegrees(
        std::atan2(static_cast<float>(y - centre.y), static_cast<float>(x - centre.x)));
    // atan2 starts at the right and runs clockwise on screen; this moves zero to the bottom,
    // within 0 to 360: right, 0, becomes 270 and left, 180, becomes 90.
    e = e < 90.0f ? e + 270.0f : e - 90.0f;
    // Keep the angle on the side of the dial the pan points to.
    if (panDegrees < 0.0f && e > 315.0f) e -= 360.0f;
    // With the arc's end at 350, a drag across the bottom to 10 counts as 370, 20 degrees on. Left
    // at 10 it would be 340 away and ignored by the checks below.
    if (panDegrees > 0.0f && e < 45.0f) e += 360.0f;
    if (handle == 2)
    {
        // The upper half of the dial, 90 to 270, maps to 0 to 1; straight up gives 0.5.
        if (panPar != nullptr && std::abs(e - pointerAngle) < 90.0f) panPar->setRaw((e - 90.0f) / 180.0f);
        return;
    }
    // Measured outwards from the pointer, so an end dragged across it gives a negative width:
    // pointer 180 and handle 1 at 162 make -18 degrees, a value of -20.
    float width;
    if (handle == 1 && std::abs(e - arcEnd) < 90.0f)
        width = e - pointerAngle;
    else if (handle == 0 && std::abs(e - arcStart) < 90.0f)
        width = pointerAngle - e;
    else
        return;
    if (widthPar != nullptr) widthPar->set(width / degreesPerUnit, false, 0);
}

void Pan::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto c = centre.toFloat();
    const juce::Colour pointerColour(panOffCentre ? colours::lightGrey : colours::midGrey);
    const juce::Colour arcColour(arcEnd > arcStart ? colours::leafGreen : colours::raspberry);
    if (panType != 0)
    {
        // The stroke is centred on its outline, so an inset of half its thickness makes the ring's
        // outer edge touch the component's bounds.
        const float t = panType == 1 ? 10.0f : 4.0f;
        const float inset = panType == 1 ? 5.0f : 2.0f;
        const float size = static_cast<float>(w) - t;
        g.setColour(juce::Colour(col_greyscale[0]));
        g.drawEllipse(inset, inset, size, size, t);
        juce::Path arc;
        arc.addCentredArc(c.x, c.y, size / 2.0f, size / 2.0f, 0.0f, arcRadians(arcStart), arcRadians(arcEnd),
                          true);
        g.setColour(arcColour);
        g.strokePath(arc, juce::PathStrokeType(t));
        g.setColour(pointerColour);
        g.drawLine(line(centre, pointerEnd), panType == 1 ? 4.0f : 2.0f);
        return;
    }

    if (h > 9 && w > 5)
    {
        g.setColour(juce::Colour(colours::midGrey));
        for (int y = 11; y < h; y += 24)
            for (int x = 7; x < w; x += 24) g.fillRect(x, y, 1, 1);
    }
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(0, centre.y - 2, w, 4);
    g.setColour(juce::Colour(colours::unlitGrey));
    g.drawEllipse(around(centre, 212.0f), 28.0f);

    g.setColour(juce::Colour(colours::black));
    // Drawn between the grey ring and the arc, so that these marks cut the bare ring but the arc
    // covers them.
    g.drawLine(line(centre, centre + juce::Point<int>(120, 120)), 4.0f);
    g.drawLine(line(centre, centre + juce::Point<int>(-120, 120)), 4.0f);
    g.drawLine(line(centre + juce::Point<int>(0, 92), centre + juce::Point<int>(0, 120)), 4.0f);

    g.setColour(juce::Colour(colours::unlitGrey));
    g.drawLine(line(crossEnd[0], crossEnd[1]), 4.0f);

    juce::Path arc;
    arc.addCentredArc(c.x, c.y, 106.0f, 106.0f, 0.0f, arcRadians(arcStart), arcRadians(arcEnd), true);
    g.setColour(arcColour);
    g.strokePath(arc, juce::PathStrokeType(28.0f));

    g.setColour(juce::Colour(colours::midGrey));
    g.drawLine(line(centre, edgeEnd[0]), 4.0f);
    g.drawLine(line(centre, edgeEnd[1]), 4.0f);

    g.setColour(pointerColour);
    g.drawLine(line(centre, pointerEnd), 5.0f);
    g.drawEllipse(around(panPoint, 24.0f), 5.0f);

    g.setColour(juce::Colour(colours::unlitGrey));
    g.fillEllipse(around(pointAt(pointerAngle + 180.0f, 155.0f), 30.0f));

    // At zero width both end circles would fall on the pan circle and paint over its colour.
    if (widthDegrees == 0.0f) return;
    g.setColour(juce::Colour(colours::midGrey));
    g.drawEllipse(around(widthPoint[0], 24.0f), 5.0f);
    g.drawEllipse(around(widthPoint[1], 24.0f), 5.0f);
}

} // namespace gui_modules
