/*
 * Draws a clip's waveform with a scroll bar and a position marker, and lets the mouse move and
 * start the transport. The visible range in seconds is the state that zoom, wheel, scroll bar and
 * timer all change through setRange(), which keeps bar, marker and picture in step. While playback
 * is being followed, the timer alone steers the view by scrolling, and canMoveTransport() turns
 * mouse and bar away. The file source at the top supplies the thumbnail with streams and with a
 * key for its cache.
 */
#include "gui/library/LibClipWaveform.h"

#include "core/colors.h"
#include "core/regular_file.h"
#include "gui/base/Layout.h"

#include <algorithm>

namespace
{
constexpr int scrollbarHeight = 14;
constexpr juce::uint32 background = colours::panelGrey;
constexpr juce::uint32 markerColour = colours::amber;
} // namespace

// Mixes path, size and modification time into the cache key, so a file rewritten under the same
// name does not get its old thumbnail. The unsigned type lets the multiplication wrap without
// undefined behaviour.
ClipFileSource::ClipFileSource(const juce::File& f)
    : file(f),
      hash(static_cast<juce::int64>(static_cast<juce::uint64>(f.hashCode64()) ^
                                    static_cast<juce::uint64>(f.getSize()) * 0x9E3779B97F4A7C15ull ^
                                    static_cast<juce::uint64>(f.getLastModificationTime().toMilliseconds())))
{
}

// Checks the file at each opening, since the path may have come to name something else after the
// source was made. The caller owns the stream.
juce::InputStream* ClipFileSource::createInputStream()
{
    if (!fio::isRegularFile(file)) return nullptr;
    auto stream = file.createInputStream();
    return stream != nullptr ? stream.release() : nullptr;
}

juce::InputStream* ClipFileSource::createInputStreamFor(const juce::String&)
{
    // A clip is one file: it names no other.
    return nullptr;
}

DemoThumbnailComp::DemoThumbnailComp(juce::AudioFormatManager& formats, juce::AudioTransportSource& t,
                                     juce::Slider& zoom)
    : thumbnail(samplesPerThumbnailSample, formats, thumbnailCache), transport(t), zoomSlider(zoom)
{
    thumbnail.addChangeListener(this);
    addAndMakeVisible(scrollbar);
    scrollbar.setRangeLimits(visible);
    scrollbar.setAutoHide(false);
    scrollbar.addListener(this);
    setOpaque(true);
}

DemoThumbnailComp::~DemoThumbnailComp()
{
    scrollbar.removeListener(this);
    thumbnail.removeChangeListener(this);
}

// Resets the zoom silently, as a notification would run setZoomFactor() on the former clip. The
// thumbnail takes ownership of the new source. An empty file gives the empty range 0 to 0.
void DemoThumbnailComp::setFile(const juce::File& file, double sampleRate)
{
    clipRate = sampleRate;
    zoomSlider.setValue(0, juce::dontSendNotification);
    if (file == juce::File())
        thumbnail.clear();
    else
        thumbnail.setSource(new ClipFileSource(file));
    const juce::Range<double> whole(0.0, thumbnail.getTotalLength());
    scrollbar.setRangeLimits(whole);
    setRange(whole);
}

bool DemoThumbnailComp::canMoveTransport() const
{
    return !(followTransport && transport.isPlaying());
}

// Shows the share 1 - a of the clip around the present centre: of 200 seconds, 0.75 leaves 50, or
// 25 to each side. Above 0.99 the view stays at one hundredth, and it is never shorter than a
// millisecond.
void DemoThumbnailComp::setZoomFactor(double a)
{
    const double length = thumbnail.getTotalLength();
    if (length <= 0) return;
    const double scale = a > 0.99 ? 0.01 * length : a < 0 ? length : length * (1.0 - a);
    const double half = std::max(scale, 0.001) / 2.0;
    const double centre = timeAt(static_cast<float>(getWidth()) / 2.0f);
    setRange({centre - half, centre + half});
}

void DemoThumbnailComp::setRange(juce::Range<double> range)
{
    visible = range;
    // The bar holds its range within the clip and reports a move through scrollBarMoved(), which
    // can shift a view that ran over the edge back inside. The second pass sets the same range, so
    // the exchange ends.
    scrollbar.setCurrentRange(visible);
    updateMarker();
    repaint();
}

// Width in which to draw the waveform before stretching. The tolerance lets a range that differs
// by rounding still count as whole, and the result is at least 1 because paint() divides by it.
int DemoThumbnailComp::wholeClipPixels(int width) const
{
    // The framework draws a range finer than its thumbnail from the file itself, at every showing,
    // the cache of thumbnails notwithstanding. The whole clip is drawn from the thumbnail, stretched
    // where it holds fewer samples than the view has pixels; a range zoomed into is read from the
    // file where it shows.
    const double length = thumbnail.getTotalLength();
    const bool whole = visible.getLength() >= length * (1.0 - 1e-9);
    if (!whole || clipRate <= 0.0 || length <= 0.0) return width;
    const double thumbnailSamples = length * clipRate / (samplesPerThumbnailSample + 1.0);
    return juce::jlimit(1, std::max(1, width), static_cast<int>(thumbnailSamples));
}

// The inverse of xAt(): with 10 to 30 seconds shown over 400 pixels, x = 100 is 15 seconds. Each
// of the two guards its own division by zero.
double DemoThumbnailComp::timeAt(float x) const
{
    return getWidth() > 0 ? visible.getStart() + x / getWidth() * visible.getLength() : visible.getStart();
}

float DemoThumbnailComp::xAt(double t) const
{
    return visible.getLength() > 0
               ? static_cast<float>(getWidth() * (t - visible.getStart()) / visible.getLength())
               : 0.0f;
}

void DemoThumbnailComp::updateMarker()
{
    markerVisible = transport.getLengthInSeconds() > 0 || mouseHeld;
    // Half the marker's width of 1.5 is taken off to centre it on the position.
    const float x = (visible.isEmpty() ? 0.0f : xAt(transport.getCurrentPosition())) - 0.75f;
    const float height = static_cast<float>(getHeight() - scrollbar.getHeight());
    const auto moved = juce::Rectangle<float>(x, 0.0f, 1.5f, height);
    // Most timer calls need little drawing: an unmoved marker costs nothing, a moved one only its
    // old and new strips.
    if (moved == marker) return;
    repaint(marker.getSmallestIntegerContainer());
    marker = moved;
    repaint(marker.getSmallestIntegerContainer());
}

void DemoThumbnailComp::resized()
{
    layout::apply({{"scroll bar", scrollbar, getLocalBounds().removeFromBottom(scrollbarHeight).reduced(2)}});
    updateMarker();
}

void DemoThumbnailComp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    if (thumbnail.getTotalLength() > 0)
    {
        g.setColour(juce::Colours::lightblue);
        auto area = getLocalBounds();
        area.removeFromBottom(scrollbar.getHeight() + 4);
        area = area.reduced(2);
        const int pixels = wholeClipPixels(area.getWidth());
        if (pixels < area.getWidth())
        {
            const juce::Graphics::ScopedSaveState stretched(g);
            // Stretches about the left edge, which stays in place: 300 pixels drawn for an area of
            // 900 are scaled by 3. The saved state ends with this block, so the marker below is
            // not stretched.
            g.addTransform(
                juce::AffineTransform::scale(static_cast<float>(area.getWidth()) / static_cast<float>(pixels),
                                             1.0f, static_cast<float>(area.getX()), 0.0f));
            thumbnail.drawChannels(g, area.withWidth(pixels), visible.getStart(), visible.getEnd(), 1.0f);
        }
        else
        {
            thumbnail.drawChannels(g, area, visible.getStart(), visible.getEnd(), 1.0f);
        }
    }
    else
    {
        g.setColour(juce::Colours::white);
        g.setFont(14.0f);
        g.drawFittedText("(NO AUDIO FILE SELECTED)", getLocalBounds(), juce::Justification::centred, 2);
    }
    if (markerVisible)
    {
        g.setColour(juce::Colour(markerColour).withAlpha(0.85f));
        g.fillRect(marker);
    }
}

void DemoThumbnailComp::mouseDown(const juce::MouseEvent& e)
{
    mouseHeld = true;
    mouseDrag(e);
}

void DemoThumbnailComp::mouseDrag(const juce::MouseEvent& e)
{
    // A drag past the left edge gives a negative time, which is held at 0.
    if (canMoveTransport()) transport.setPosition(std::max(0.0, timeAt(static_cast<float>(e.x))));
    updateMarker();
}

// Starts playback after a click as well as a drag; the owner learns of it from the transport's
// change message.
void DemoThumbnailComp::mouseUp(const juce::MouseEvent&)
{
    mouseHeld = false;
    transport.start();
}

// Sideways movement scrolls by a tenth of the view per unit: with 20 seconds shown from 50, a
// deltaX of 0.5 moves the start to 49. The inner maximum keeps the limits in order when the view
// is longer than the clip. Vertical movement goes through the slider, so its knob and the zoom
// agree.
void DemoThumbnailComp::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const double total = thumbnail.getTotalLength();
    if (total <= 0) return;
    const double length = visible.getLength();
    const double start =
        juce::jlimit(0.0, std::max(0.0, total - length), visible.getStart() - wheel.deltaX * length / 10.0);
    if (canMoveTransport()) setRange({start, start + length});
    if (wheel.deltaY != 0.0f)
        zoomSlider.setValue(zoomSlider.getValue() - wheel.deltaY, juce::sendNotificationAsync);
    repaint();
}

// The thumbnail reports here as its data changes, so the waveform is drawn again with what it has
// by then.
void DemoThumbnailComp::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

void DemoThumbnailComp::scrollBarMoved(juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollbar && canMoveTransport()) setRange(visible.movedToStartAt(newRangeStart));
}

// Following keeps the position in the middle, even at the start: at 0 a view of 20 seconds runs
// from -10 to 10. The bar cannot pull it back, as scrollBarMoved() does nothing meanwhile.
void DemoThumbnailComp::timerCallback()
{
    if (followTransport && transport.isPlaying())
        setRange(visible.movedToStartAt(transport.getCurrentPosition() - visible.getLength() / 2.0));
    else
        updateMarker();
}
