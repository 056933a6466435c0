#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ncl
{
class Cpar;
}

// The thumb of a VexoScrollBar. Its track is the bar's height - 82; the thumb's top never lies
// above 5.
class DragBar : public juce::Component
{
public:
    DragBar(int w, int h, ncl::Cpar* offset, int total, int unit, int visible);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // Sizes the thumb for the stored total; while the list does not fit, places it with `top`
    // (given the travel) and returns 1, unless a drag is in progress (then 0, the thumb stays).
    int sizeThumb(const std::function<int(float travel)>& top);
    void recomputeMaxOffset();

    ncl::Cpar* offset;
    float travel = 0.0f;
    int track;
    int maxOffset = 0;
    int total;
    int unit;
    int visible;
    int thumbLength = 0;
    int thumbTop = 5;
    int dragStart = 5;
    bool dragging = false;
};

// A vertical scroll bar for lists that scroll by whole rows: the first row shown lives in an
// offset parameter, which the arrows, the wheel and the thumb write; the page redraws its rows from
// it and tells the bar where the list stands.
class VexoScrollBar : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int arrowHeight = 36;

    VexoScrollBar(int w, int h, ncl::Cpar* offset, int total, int unit, int visible);

    void setMaxPosition(int total);
    int getMaxOffset() const;
    // For pages that know how much lies below the visible part.
    void setBarPosition(int total, int remaining);
    // For pages that know the current offset.
    void setBarPosition(int offset);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    // Pulls an offset set beyond the maximum back.
    void listener_callback(int id, ncl::Cnode* node) override;

    DragBar thumb;
    // Arrows drawn visible.
    bool enabled = false;
    ncl::Clistener listener;

private:
    int offsetIndex() const;

    juce::Image arrowUp;
    juce::Image arrowDown;
};
