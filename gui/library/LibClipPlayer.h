#pragma once

#include "gui/library/LibClipWaveform.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The clip page's local preview: plays an audio file on this computer's default output and shows
// its waveform. Without an output device it still loads, moves and shows; nothing is heard.
class AudioPlayer : public juce::Component, public juce::ChangeListener
{
public:
    // Tests turn the device off, so that nothing but themselves pulls audio from the transport.
    static inline bool openDevice = true;

    AudioPlayer();
    ~AudioPlayer() override;

    // Loads the absolute local file at `path`; false (and no source) when no format reads it.
    bool load(const juce::String& path);
    // Stops the transport where it stands, at once also without an output device.
    void stop();
    // Told when the transport starts or stops by itself (the clip ended, or a click started it).
    std::function<void(bool playing)> onTransportChange;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    int sampleRate = 0;
    int numChannels = 0;
    int bitsPerSample = 0;

    juce::AudioDeviceManager deviceManager;
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread thread{"audio file preview"};
    juce::AudioSourcePlayer sourcePlayer;
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::Label zoomLabel{{}, "ZOOM:"};
    juce::Slider zoomSlider;
    juce::ToggleButton followButton{"FOLLOW TRANSPORT"};
    DemoThumbnailComp thumbnail;

private:
    // A reader of the file, or null for anything but an absolute regular local file a format reads.
    std::unique_ptr<juce::AudioFormatReader> readerFor(const juce::String& path);
};
