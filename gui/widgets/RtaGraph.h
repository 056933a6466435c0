#pragma once

#include "core/ncl_listener.h"
#include "gui/base/Page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ncl
{
class Cpar;
}

namespace gui_modules
{

// The console's analyser as a row of bars behind a response graph. While on screen it keeps the
// analyser meter subscribed and, where the page shows the analyser, points the console's analyser
// at the page's channel and tap; it says so when the console analyses something else.
class RtaGraph : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int bands = 120;
    static constexpr int tapFxIn = 13;

    // Channel pages: display mode and colour come from the editor's analyser settings.
    RtaGraph(int w, int h, ncl::Cpar* display, ncl::Cpar* colour);
    // Effect pages: a fixed colour (RGB) and alpha.
    RtaGraph(int w, int h, int colour, int alpha, bool textAtBottom);
    ~RtaGraph() override;

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The warning for the current state, or empty.
    juce::String statusText() const;
    // Bar height of band j (0..height).
    int barHeight(int j) const;
    // The tallest band above a quarter of the height (the lowest among equals), or -1.
    int peakBand() const;
    // Bar width and offset for this width, {0, 0} where none is laid out.
    juce::Point<int> barLayout() const;

    ncl::Cpar* const display = nullptr;
    ncl::Cpar* const colour = nullptr;
    const int32_t fixedColour = -1;
    const uint8_t fixedAlpha = 255;
    const bool textAtBottom = false;
    // Set by an effect page bound to effect unit 0..15.
    int32_t fxIndex = -1;
    int32_t wantedSource = 0;
    int32_t wantedTap = 0;

private:
    void init();
    bool displayOn() const;
    // What the shown page has the analyser measure.
    pages::Analyser analyser() const;
    bool onInsertPage() const;
    void sourcePart(int id);
    void tapPart();
    void setFxRta();
    bool fxOnSelectedChannel() const;
    uint32_t barColour() const;
    void paintKeyboard(juce::Graphics& g, int peak) const;

    ncl::Clistener meterListener;
    ncl::Clistener selListener;
    ncl::Clistener pageListener;
    ncl::Clistener tapListener;
    ncl::Clistener displayListener;
    // A page shows its analyser in its own reaction to the selection, page or display change that
    // points it, or builds it on that change: the graph hears of the change while still off screen
    // (which listener of a change runs first differs between framework versions) or not at all, so
    // coming on screen points it too.
    class ShowWatcher;
    std::unique_ptr<ShowWatcher> showWatcher;
};

} // namespace gui_modules
