#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// The MIDI devices behind the device manager: the framework's ports in the editor, in-memory ones in
// the tests.

// One open input; it delivers its messages once started.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;

    // The device identifier it was opened with; fixed for the port's life, so any thread may read it.
    virtual const juce::String& getIdentifier() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    // One complete message, sent at once.
    virtual void sendNow(const unsigned char* data, int length) = 0;
};

class MidiPorts
{
public:
    // Runs on the input's own thread, once per whole message.
    using InputCallback = std::function<void(MidiInputPort& from, const unsigned char* data, int length)>;

    virtual ~MidiPorts() = default;

    // Null when the device cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput(const juce::String& identifier,
                                                     InputCallback callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput(const juce::String& identifier) = 0;
};
