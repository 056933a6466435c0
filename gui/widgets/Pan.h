#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TouchDrag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}

namespace gui_modules
{

// A channel's stereo position as a dial: a pointer at the pan value and an arc whose span is the
// stereo width (100 % spans 180 degrees). The large type carries three touch handles, on the
// pointer and on both ends of the arc; the medium and small types only display.
//
// Angles run clockwise from straight down: 0 down, 90 left, 180 up, 270 right.
class Pan : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // 0 large with handles, 1 medium, 2 small.
    using PanType = int;
    enum class Size : int
    {
        largeWithHandles = 0,
        medium = 1,
        small = 2
    };

    Pan(int w, int h, PanType type, ncl::Cpar* width, ncl::Cpar* pan);
    Pan(int w, int h, Size size, ncl::Cpar* width, ncl::Cpar* pan)
        : Pan(w, h, static_cast<PanType>(size), width, pan)
    {
    }
    ~Pan() override;

    void setParams(ncl::Cpar* width, ncl::Cpar* pan);
    // Turns a handle's centre (dial coordinates) into a pan or width change; a point more than 90
    // degrees from the handle's current angle is ignored.
    void setAngle(int handle, int x, int y);
    // Puts the three handles back on their points.
    void initTouch();
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The point at `degrees` and `radius` from the centre, in whole pixels.
    juce::Point<int> pointAt(float degrees, float radius) const;

    ncl::Cpar* widthParam() const { return widthPar; }
    ncl::Cpar* panParam() const { return panPar; }

    const PanType panType;
    // Width and pan in degrees (value x 0.9).
    float widthDegrees = 0.0f;
    float panDegrees = 0.0f;
    bool panOffCentre = false;
    juce::Point<int> centre;
    // Pointer angle D = 180 + pan, arc ends A1 = D - width and A2 = D + width.
    float pointerAngle = 180.0f;
    float arcStart = 180.0f;
    float arcEnd = 180.0f;
    // Handles 0 and 1 at the arc's ends, 2 on the pointer; large type only.
    std::array<std::unique_ptr<TouchDrag>, 3> handles;

private:
    void computePoints();

    ncl::Cpar* widthPar = nullptr;
    ncl::Cpar* panPar = nullptr;
    ncl::Clistener widthListener;
    ncl::Clistener panListener;
    juce::Point<int> edgeEnd[2];
    juce::Point<int> pointerEnd;
    juce::Point<int> panPoint;
    juce::Point<int> crossEnd[2];
    juce::Point<int> widthPoint[2];
};

} // namespace gui_modules
