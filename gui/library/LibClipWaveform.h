#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>
#include <vector>

// A clip's overview: the smallest and largest sample of every 512 per channel, read on the preview
// thread and announced through change messages as it grows.
class ClipOverview : public juce::ChangeBroadcaster, private juce::TimeSliceClient
{
public:
    static constexpr int samplesPerPoint = 512;

    explicit ClipOverview(juce::TimeSliceThread& thread);
    ~ClipOverview() override;

    // Starts reading `reader` (owned) in the background; null clears the overview.
    void setReader(std::unique_ptr<juce::AudioFormatReader> reader);
    // Seconds of the whole clip, 0 without one.
    double getTotalLength() const;
    bool isFullyLoaded() const;
    int getNumChannels() const;
    // Draws each channel in its own band of `area`, the points that fall into [start, end) seconds.
    void drawChannels(juce::Graphics& g, juce::Rectangle<int> area, double start, double end) const;

private:
    int useTimeSlice() override;

    juce::TimeSliceThread& thread;
    mutable std::mutex lock;
    std::unique_ptr<juce::AudioFormatReader> source;
    double rate = 0;
    juce::int64 length = 0;
    int channels = 0;
    juce::int64 pointsRead = 0;
    // Per channel: min and max of point i at 2i and 2i+1.
    std::vector<std::vector<float>> points;
    juce::AudioBuffer<float> scratch;
};

// The clip's waveform: scrolls and zooms over the overview, and a click moves the play position.
class DemoThumbnailComp : public juce::Component,
                          public juce::ChangeListener,
                          public juce::ChangeBroadcaster,
                          public juce::ScrollBar::Listener,
                          public juce::Timer
{
public:
    DemoThumbnailComp(juce::TimeSliceThread& thread, juce::AudioTransportSource& transport,
                      juce::Slider& zoom);
    ~DemoThumbnailComp() override;

    // Shows the clip `reader` reads (null for none) from its start, unzoomed.
    void setReader(std::unique_ptr<juce::AudioFormatReader> reader);
    void setFollowsTransport(bool follow) { followTransport = follow; }
    // Zoom slider value a: 0 the whole clip, towards 1 a hundredth of it.
    void setZoomFactor(double a);
    bool canMoveTransport() const;
    juce::Range<double> visibleRange() const { return visible; }
    float markerX() const { return marker.getX(); }
    bool markerShown() const { return markerVisible; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;
    void timerCallback() override;

    ClipOverview overview;

private:
    void setRange(juce::Range<double> range);
    void updateMarker();
    double timeAt(float x) const;
    float xAt(double t) const;

    juce::AudioTransportSource& transport;
    juce::Slider& zoomSlider;
    juce::ScrollBar scrollbar{false};
    bool followTransport = false;
    bool mouseHeld = false;
    bool markerVisible = false;
    juce::Range<double> visible;
    juce::Rectangle<float> marker;
};
