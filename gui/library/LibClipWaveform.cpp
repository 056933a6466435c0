#include "gui/library/LibClipWaveform.h"

#include "core/colors.h"
#include "gui/base/Layout.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int pointsPerSlice = 256;
constexpr int scrollbarHeight = 14;
constexpr juce::uint32 background = colours::panelGrey;
constexpr juce::uint32 markerColour = colours::amber;
} // namespace

ClipOverview::ClipOverview(juce::TimeSliceThread& t) : thread(t) {}

ClipOverview::~ClipOverview()
{
    thread.removeTimeSliceClient(this);
}

void ClipOverview::setReader(std::unique_ptr<juce::AudioFormatReader> reader)
{
    // Waits for a slice in progress, so that the old reader is never read again.
    thread.removeTimeSliceClient(this);
    {
        const std::lock_guard<std::mutex> held(lock);
        source = std::move(reader);
        rate = source != nullptr ? source->sampleRate : 0.0;
        length = source != nullptr && rate > 0 ? source->lengthInSamples : 0;
        channels = source != nullptr && rate > 0 ? static_cast<int>(source->numChannels) : 0;
        pointsRead = 0;
        points.assign(static_cast<size_t>(channels), {});
        for (auto& p : points) p.reserve(static_cast<size_t>(2 * (length / samplesPerPoint + 1)));
    }
    sendChangeMessage();
    if (length > 0) thread.addTimeSliceClient(this);
}

double ClipOverview::getTotalLength() const
{
    const std::lock_guard<std::mutex> held(lock);
    return rate > 0 ? static_cast<double>(length) / rate : 0.0;
}

bool ClipOverview::isFullyLoaded() const
{
    const std::lock_guard<std::mutex> held(lock);
    return pointsRead * samplesPerPoint >= length;
}

int ClipOverview::getNumChannels() const
{
    const std::lock_guard<std::mutex> held(lock);
    return channels;
}

int ClipOverview::useTimeSlice()
{
    // Only this thread reads the source and changes the counts while it is a client; setReader
    // takes it off first.
    const juce::int64 start = pointsRead * samplesPerPoint;
    const int count =
        static_cast<int>(std::min<juce::int64>(length - start, pointsPerSlice * samplesPerPoint));
    if (count <= 0) return -1;
    scratch.setSize(channels, count, false, false, true);
    source->read(&scratch, 0, count, start, true, true);
    const int newPoints = (count + samplesPerPoint - 1) / samplesPerPoint;
    std::vector<std::vector<float>> found(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c)
    {
        const float* data = scratch.getReadPointer(c);
        for (int p = 0; p < newPoints; ++p)
        {
            const int from = p * samplesPerPoint;
            const auto range = juce::FloatVectorOperations::findMinAndMax(
                data + from, std::min(samplesPerPoint, count - from));
            found[static_cast<size_t>(c)].push_back(range.getStart());
            found[static_cast<size_t>(c)].push_back(range.getEnd());
        }
    }
    bool done = false;
    {
        const std::lock_guard<std::mutex> held(lock);
        for (int c = 0; c < channels; ++c)
            points[static_cast<size_t>(c)].insert(points[static_cast<size_t>(c)].end(),
                                                  found[static_cast<size_t>(c)].begin(),
                                                  found[static_cast<size_t>(c)].end());
        pointsRead += newPoints;
        done = pointsRead * samplesPerPoint >= length;
    }
    sendChangeMessage();
    return done ? -1 : 0;
}

void ClipOverview::drawChannels(juce::Graphics& g, juce::Rectangle<int> area, double start, double end) const
{
    const std::lock_guard<std::mutex> held(lock);
    if (channels == 0 || area.isEmpty() || end <= start) return;
    const double pointsPerSecond = rate / samplesPerPoint;
    const int bandHeight = area.getHeight() / channels;
    for (int c = 0; c < channels; ++c)
    {
        const auto& p = points[static_cast<size_t>(c)];
        const auto available = static_cast<juce::int64>(p.size() / 2);
        const float mid =
            static_cast<float>(area.getY() + c * bandHeight) + static_cast<float>(bandHeight) / 2.0f;
        const float half = static_cast<float>(bandHeight) / 2.0f;
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const double t0 = start + (end - start) * x / area.getWidth();
            const double t1 = start + (end - start) * (x + 1) / area.getWidth();
            auto from = static_cast<juce::int64>(std::floor(t0 * pointsPerSecond));
            auto to = std::max(from + 1, static_cast<juce::int64>(std::ceil(t1 * pointsPerSecond)));
            from = std::max<juce::int64>(from, 0);
            to = std::min(to, available);
            if (from >= to) continue;
            float lo = p[static_cast<size_t>(2 * from)], hi = p[static_cast<size_t>(2 * from + 1)];
            for (auto i = from + 1; i < to; ++i)
            {
                lo = std::min(lo, p[static_cast<size_t>(2 * i)]);
                hi = std::max(hi, p[static_cast<size_t>(2 * i + 1)]);
            }
            g.drawVerticalLine(area.getX() + x, mid - juce::jlimit(-1.0f, 1.0f, hi) * half,
                               mid - juce::jlimit(-1.0f, 1.0f, lo) * half + 1.0f);
        }
    }
}

DemoThumbnailComp::DemoThumbnailComp(juce::TimeSliceThread& thread, juce::AudioTransportSource& t,
                                     juce::Slider& zoom)
    : overview(thread), transport(t), zoomSlider(zoom)
{
    overview.addChangeListener(this);
    addAndMakeVisible(scrollbar);
    scrollbar.setRangeLimits(visible);
    scrollbar.setAutoHide(false);
    scrollbar.addListener(this);
    setOpaque(true);
}

DemoThumbnailComp::~DemoThumbnailComp()
{
    scrollbar.removeListener(this);
    overview.removeChangeListener(this);
}

void DemoThumbnailComp::setReader(std::unique_ptr<juce::AudioFormatReader> reader)
{
    zoomSlider.setValue(0, juce::dontSendNotification);
    overview.setReader(std::move(reader));
    const juce::Range<double> whole(0.0, overview.getTotalLength());
    scrollbar.setRangeLimits(whole);
    setRange(whole);
}

bool DemoThumbnailComp::canMoveTransport() const
{
    return !(followTransport && transport.isPlaying());
}

void DemoThumbnailComp::setZoomFactor(double a)
{
    const double length = overview.getTotalLength();
    if (length <= 0) return;
    const double scale = a > 0.99 ? 0.01 * length : a < 0 ? length : length * (1.0 - a);
    const double half = std::max(scale, 0.001) / 2.0;
    const double centre = timeAt(static_cast<float>(getWidth()) / 2.0f);
    setRange({centre - half, centre + half});
}

void DemoThumbnailComp::setRange(juce::Range<double> range)
{
    visible = range;
    scrollbar.setCurrentRange(visible);
    updateMarker();
    repaint();
}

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
    const float x = (visible.isEmpty() ? 0.0f : xAt(transport.getCurrentPosition())) - 0.75f;
    const float height = static_cast<float>(getHeight() - scrollbar.getHeight());
    const auto moved = juce::Rectangle<float>(x, 0.0f, 1.5f, height);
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
    if (overview.getTotalLength() > 0)
    {
        g.setColour(juce::Colours::lightblue);
        auto area = getLocalBounds();
        area.removeFromBottom(scrollbar.getHeight() + 4);
        overview.drawChannels(g, area.reduced(2), visible.getStart(), visible.getEnd());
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
    if (canMoveTransport()) transport.setPosition(std::max(0.0, timeAt(static_cast<float>(e.x))));
    updateMarker();
}

void DemoThumbnailComp::mouseUp(const juce::MouseEvent&)
{
    mouseHeld = false;
    transport.start();
}

void DemoThumbnailComp::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const double total = overview.getTotalLength();
    if (total <= 0) return;
    const double length = visible.getLength();
    const double start =
        juce::jlimit(0.0, std::max(0.0, total - length), visible.getStart() - wheel.deltaX * length / 10.0);
    if (canMoveTransport()) setRange({start, start + length});
    if (wheel.deltaY != 0.0f)
        zoomSlider.setValue(zoomSlider.getValue() - wheel.deltaY, juce::sendNotificationAsync);
    repaint();
}

void DemoThumbnailComp::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

void DemoThumbnailComp::scrollBarMoved(juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollbar && canMoveTransport()) setRange(visible.movedToStartAt(newRangeStart));
}

void DemoThumbnailComp::timerCallback()
{
    if (followTransport && transport.isPlaying())
        setRange(visible.movedToStartAt(transport.getCurrentPosition() - visible.getLength() / 2.0));
    else
        updateMarker();
}
