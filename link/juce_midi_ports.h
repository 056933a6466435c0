#pragma once

#include "link/midi_port.h"

// The framework's MIDI devices (ALSA on Linux).
class JuceMidiPorts : public MidiPorts
{
public:
    std::unique_ptr<MidiInputPort> openInput(const juce::String& identifier, InputCallback callback) override;
    std::unique_ptr<MidiOutputPort> openOutput(const juce::String& identifier) override;
};
