/*
 * Plays one clip through a chain from file reader to transport to source player to audio device,
 * with a background thread reading ahead. load() replaces the reader and hands the same file to
 * the waveform, which watches the transport for its marker. Changes in the transport arrive as
 * messages and are passed to the owner through onTransportChange. The transport and the waveform
 * refer to other members without owning them, so the order of detaching matters in load() and in
 * the destructor.
 */
#include "gui/library/LibClipPlayer.h"

#include "core/regular_file.h"
#include "gui/base/Layout.h"

#include <framework/FrameworkText.h>

namespace
{
// Samples buffered ahead of playback, about 0.68 seconds at 48000 Hz.
constexpr int readAhead = 32768;
} // namespace

AudioPlayer::AudioPlayer() : thumbnail(formatManager, transport, zoomSlider)
{
    formatManager.registerBasicFormats();
    thread.startThread(juce::Thread::Priority::normal);
    // Without an output the player still works as a display; the result is not needed.
    if (openDevice) deviceManager.initialise(0, 2, nullptr, true, {}, nullptr);
    deviceManager.addAudioCallback(&sourcePlayer);
    sourcePlayer.setSource(&transport);
    transport.addChangeListener(this);

    zoomLabel.setFont(framework_text::font(15.0f));
    zoomLabel.setJustificationType(juce::Justification::centredRight);
    zoomLabel.setEditable(false);
    zoomSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    zoomSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
    zoomSlider.setRange(0.0, 1.0);
    // The skew gives the upper end more travel, where zooming is finest: the middle of the slider
    // stands for about 0.71, not 0.5.
    zoomSlider.setSkewFactor(2.0);
    zoomSlider.onValueChange = [this] { thumbnail.setZoomFactor(zoomSlider.getValue()); };
    followButton.onClick = [this] { thumbnail.setFollowsTransport(followButton.getToggleState()); };
    addAndMakeVisible(zoomLabel);
    addAndMakeVisible(zoomSlider);
    addAndMakeVisible(followButton);
    addAndMakeVisible(thumbnail);
    setOpaque(true);
}

// Takes the chain apart while all its members still exist. readerSource is declared after the
// transport and so destroyed before it; without the first line the transport would be left
// pointing at a dead source.
AudioPlayer::~AudioPlayer()
{
    transport.setSource(nullptr);
    sourcePlayer.setSource(nullptr);
    deviceManager.removeAudioCallback(&sourcePlayer);
    transport.removeChangeListener(this);
}

std::unique_ptr<juce::AudioFormatReader> AudioPlayer::readerFor(const juce::String& path)
{
    // Only regular files of this computer: never a network source, and never a FIFO, whose opening
    // would wait for a writer on the message thread.
    if (!juce::File::isAbsolutePath(path)) return nullptr;
    const juce::File file(path);
    if (!fio::isRegularFile(file)) return nullptr;
    return std::unique_ptr<juce::AudioFormatReader>(formatManager.createReaderFor(file));
}

void AudioPlayer::stop()
{
    if (!transport.isPlaying()) return;
    if (deviceManager.getCurrentAudioDevice() != nullptr)
    {
        transport.stop();
        return;
    }
    // The transport waits up to a second for a device to pull its faded last block; with none, the
    // source is chosen anew, which stops it at once, and the place is kept.
    const double at = transport.getCurrentPosition();
    transport.setSource(readerSource.get(), readAhead, &thread, sampleRate, 2);
    transport.setPosition(at);
    // Tells the listeners of the stop on this path too, so the owner's state can follow.
    transport.sendChangeMessage();
}

// The transport holds a bare pointer to the reader source, so it must let go before the source is
// reset. A file with no samples or no rate counts as unreadable and leaves the format fields at 0.
bool AudioPlayer::load(const juce::String& path)
{
    stop();
    transport.setSource(nullptr);
    readerSource.reset();
    auto reader = readerFor(path);
    if (reader == nullptr || reader->sampleRate <= 0 || reader->lengthInSamples <= 0)
    {
        sampleRate = numChannels = bitsPerSample = 0;
        thumbnail.setFile({});
        return false;
    }
    sampleRate = static_cast<int>(reader->sampleRate);
    numChannels = static_cast<int>(reader->numChannels);
    bitsPerSample = static_cast<int>(reader->bitsPerSample);
    // The `true` makes the source own the reader, hence the release().
    readerSource = std::make_unique<juce::AudioFormatReaderSource>(reader.release(), true);
    // Given the clip's rate, the transport resamples to that of the device.
    transport.setSource(readerSource.get(), readAhead, &thread, sampleRate, 2);
    thumbnail.setFile(juce::File(path), sampleRate);
    return true;
}

void AudioPlayer::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

// The lower 20 pixels hold the controls. At 600 by 124 the caption takes 50 pixels, the slider the
// next 350, and the waveform is 100 high. The minimums keep sizes from going negative in a tiny
// component.
void AudioPlayer::resized()
{
    const auto r = getLocalBounds();
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const int s = std::min(h, 20);
    const int left = w - w / 3;
    const int labelWidth = std::min(50, left);
    layout::apply({
        {"zoom caption", zoomLabel, {x, y + h - s, labelWidth, s}},
        {"zoom", zoomSlider, {x + labelWidth, y + h - s, left - labelWidth, s}},
        {"follow", followButton, {2 * w / 3 + 4, y + h - s, w / 3, s}},
        {"thumbnail", thumbnail, {x, y, w, (h - s) - std::min(h - s, 4)}},
    });
}

// The message is delivered later, so this reports whether the transport plays now; a quick stop
// and start may arrive as one call.
void AudioPlayer::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &transport && onTransportChange != nullptr) onTransportChange(transport.isPlaying());
}
