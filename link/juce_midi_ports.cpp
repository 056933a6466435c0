/*
 * Wraps the framework's MIDI devices as ports. Opening either kind yields a port only when the
 * device opened, so the port methods use their device without a null check. Incoming messages go
 * from the framework's callback straight to the function given at opening, along with the port
 * they came from.
 */
#include "link/juce_midi_ports.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{

class JuceInput : public MidiInputPort, private juce::MidiInputCallback
{
public:
    JuceInput(const juce::String& id, MidiPorts::InputCallback cb) : identifier(id), callback(std::move(cb))
    {
    }

    // Separate from the constructor so that a failure can be returned; until this succeeds, start
    // and stop have no device to act on.
    bool open()
    {
        device = juce::MidiInput::openDevice(identifier, this);
        return device != nullptr;
    }

    const juce::String& getIdentifier() const override { return identifier; }
    void start() override { device->start(); }
    void stop() override { device->stop(); }

private:
    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& message) override
    {
        // The bytes belong to the message, so the callback must copy what it wants to keep.
        callback(*this, message.getRawData(), message.getRawDataSize());
    }

    const juce::String identifier;
    const MidiPorts::InputCallback callback;
    // Declared last and so destroyed first, while the callback and identifier its thread may use
    // still exist.
    std::unique_ptr<juce::MidiInput> device;
};

class JuceOutput : public MidiOutputPort
{
public:
    explicit JuceOutput(std::unique_ptr<juce::MidiOutput> d) : device(std::move(d)) {}

    void sendNow(const unsigned char* data, int length) override
    {
        device->sendMessageNow(juce::MidiMessage(data, length));
    }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

} // namespace

std::unique_ptr<MidiInputPort> JuceMidiPorts::openInput(const juce::String& identifier,
                                                        InputCallback callback)
{
    auto input = std::make_unique<JuceInput>(identifier, std::move(callback));
    if (!input->open()) return nullptr;
    return input;
}

std::unique_ptr<MidiOutputPort> JuceMidiPorts::openOutput(const juce::String& identifier)
{
    auto device = juce::MidiOutput::openDevice(identifier);
    if (device == nullptr) return nullptr;
    return std::make_unique<JuceOutput>(std::move(device));
}
