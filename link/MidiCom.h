#pragma once

#include "link/midi_port.h"
#include "link/surface_clock.h"
#include "model/audio/midi_surfaces.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SurfaceHost;
class Tavix;

// Every MIDI output of the editor is sent while holding it, so that messages never interleave.
extern juce::CriticalSection MidiConnectionCriticalSection;

// Holds the open inputs and hands each of their messages to the routing function, on the input's
// own thread.
class CrossPlatformMidiManager
{
public:
    using Routing = MidiPorts::InputCallback;

    ~CrossPlatformMidiManager();

    void handleIncomingMidiMessage(MidiInputPort& from, const unsigned char* data, int length);

    std::vector<std::unique_ptr<MidiInputPort>> inputs;
    Routing routing;
};

// The editor's owner of MIDI devices: two slots of one input and one output, one Tavix surface
// each. Its methods belong to the message thread; a surface's input is passed to the message thread
// and reaches the surface there.
class CMidiCom : public MidiSurfaces, public juce::Thread, private juce::AsyncUpdater
{
public:
    static constexpr int slotCount = 2;
    // Surface messages waiting for the message thread; more are dropped.
    static constexpr int inputQueueLimit = 1024;

    using ClockFactory = std::function<std::unique_ptr<SurfaceClock>()>;

    // Opens nothing and starts no thread. Without a clock factory the surfaces use the framework's
    // clock.
    CMidiCom(MidiPorts& ports, SurfaceHost* host, ClockFactory clocks = {});
    ~CMidiCom() override;

    void setMidiInputDevice(int slot, const juce::MidiDeviceInfo& info);
    void setMidiOutputDevice(int slot, const juce::MidiDeviceInfo& info);
    // The slot's input is open and its output is a Tavix.
    bool getMidiDevice(int slot);
    void removeMidiDevice(int slot);
    // Forgets both slots' devices; open inputs stay open, and their messages are dropped.
    void init();

    void sendMessage(int slot, int status, int data1, int data2);
    // A whole message that the caller has framed.
    void sendSysExMessage(int slot, const void* data, int length);

    Tavix& surface(int slot) const { return *surfaces[slot]; }
    bool hasOutput(int slot) const { return validSlot(slot) && outputs[slot] != nullptr; }

    void run() override;

private:
    struct Incoming
    {
        juce::String identifier;
        unsigned char bytes[3];
    };

    static bool validSlot(int slot) { return slot >= 0 && slot < slotCount; }
    void route(MidiInputPort& from, const unsigned char* data, int length);
    void handleAsyncUpdate() override;
    MidiInputPort* findInput(const juce::String& identifier) const;

    MidiPorts& ports;
    std::unique_ptr<Tavix> surfaces[slotCount];
    CrossPlatformMidiManager router;
    juce::String inputIdentifier[slotCount];
    juce::String outputName[slotCount];
    std::unique_ptr<MidiOutputPort> outputs[slotCount];
    std::mutex incomingLock;
    std::vector<Incoming> incoming;
};
