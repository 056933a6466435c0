#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A local clip as the thumbnail reads it: only a regular file is opened (a FIFO would keep the
// reader waiting for a writer for good). Its hash names the file as it is now, so that a clip
// shown again comes from the cache while a file written anew under the same name is read again.
class ClipFileSource : public juce::InputSource
{
public:
    explicit ClipFileSource(const juce::File& file);

    juce::InputStream* createInputStream() override;
    juce::InputStream* createInputStreamFor(const juce::String& relatedItemPath) override;
    juce::int64 hashCode() const override { return hash; }

private:
    const juce::File file;
    const juce::int64 hash;
};

// The clip's waveform: scrolls and zooms over the framework's thumbnail of the clip, and a click
// moves the play position.
class DemoThumbnailComp : public juce::Component,
                          public juce::ChangeListener,
                          public juce::ChangeBroadcaster,
                          public juce::ScrollBar::Listener,
                          public juce::Timer
{
public:
    // The thumbnails of the clips shown last are kept, so that going back to one reads nothing.
    static constexpr int cachedThumbnails = 5;
    static constexpr int samplesPerThumbnailSample = 512;

    DemoThumbnailComp(juce::AudioFormatManager& formats, juce::AudioTransportSource& transport,
                      juce::Slider& zoom);
    ~DemoThumbnailComp() override;

    // Shows the local clip `file` (none for juce::File()), of `sampleRate` samples a second, from its
    // start, unzoomed.
    void setFile(const juce::File& file, double sampleRate = 0.0);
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

    juce::AudioThumbnailCache thumbnailCache{cachedThumbnails};
    juce::AudioThumbnail thumbnail;

private:
    void setRange(juce::Range<double> range);
    // Pixels across that the whole clip is drawn on, at most `width`: no more than the thumbnail holds.
    int wholeClipPixels(int width) const;
    void updateMarker();
    double timeAt(float x) const;
    float xAt(double t) const;

    juce::AudioTransportSource& transport;
    juce::Slider& zoomSlider;
    juce::ScrollBar scrollbar{false};
    double clipRate = 0.0;
    bool followTransport = false;
    bool mouseHeld = false;
    bool markerVisible = false;
    juce::Range<double> visible;
    juce::Rectangle<float> marker;
};
