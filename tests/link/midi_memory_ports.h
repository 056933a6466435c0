/*
 * Ports are handed out by identifier and owned by the caller; the factory keeps raw pointers to
 * the open inputs and a list of sent messages for each output. An input leaves the list in its
 * destructor, so the factory must outlive the ports it made. feed() looks up a started input and
 * runs its callback on the calling thread, while sendNow() appends to the record that take()
 * empties. One mutex guards the input list, and the record as the methods use it, but it is not
 * held during a callback.
 */
#pragma once

// In-memory MIDI devices for the device manager: inputs that a test (or any thread) feeds, outputs
// that record every message with the thread that sent it.

#include "link/midi_port.h"

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace miditest
{

using Bytes = std::vector<unsigned char>;

struct Sent
{
    Bytes bytes;
    juce::Thread::ThreadID thread;
};

class MemoryMidiPorts : public MidiPorts
{
public:
    class Input : public MidiInputPort
    {
    public:
        Input(MemoryMidiPorts& p, const juce::String& id, InputCallback cb)
            : ports(p), identifier(id), callback(std::move(cb))
        {
        }
        ~Input() override { ports.closed(this); }

        const juce::String& getIdentifier() const override { return identifier; }
        void start() override { started = true; }
        void stop() override { started = false; }

        MemoryMidiPorts& ports;
        const juce::String identifier;
        const InputCallback callback;
        // Atomic because start() and stop() write it without the ports' lock while feed() reads
        // it.
        std::atomic<bool> started{false};
    };

    class Output : public MidiOutputPort
    {
    public:
        Output(MemoryMidiPorts& p, const juce::String& id) : ports(p), identifier(id) {}
        void sendNow(const unsigned char* data, int length) override
        {
            const std::lock_guard<std::mutex> lock(ports.lock);
            ports.sent[identifier.toStdString()].push_back(
                {Bytes(data, data + length), juce::Thread::getCurrentThreadId()});
        }

        MemoryMidiPorts& ports;
        const juce::String identifier;
    };

    std::unique_ptr<MidiInputPort> openInput(const juce::String& identifier, InputCallback callback) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Counted before the availability check, so attempts that fail are included.
        inputOpens++;
        if (unavailable.count(identifier.toStdString()) != 0) return nullptr;
        auto input = std::make_unique<Input>(*this, identifier, std::move(callback));
        // Not an owning pointer: closed() removes it when the caller destroys the input.
        inputs.push_back(input.get());
        return input;
    }

    std::unique_ptr<MidiOutputPort> openOutput(const juce::String& identifier) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (unavailable.count(identifier.toStdString()) != 0) return nullptr;
        return std::make_unique<Output>(*this, identifier);
    }

    // One message from device `identifier`, on the calling thread, as the device's input thread
    // would deliver it; nothing when the input is not open and started.
    void feed(const juce::String& identifier, Bytes bytes)
    {
        Input* target = nullptr;
        {
            const std::lock_guard<std::mutex> guard(lock);
            // With two started inputs of the same identifier, the one opened last gets the
            // message.
            for (Input* i : inputs)
                if (i->identifier == identifier && i->started) target = i;
        }
        // Called with the lock released: a callback that answers through an output enters
        // sendNow(), which takes the same non-recursive mutex and would deadlock. The input has to
        // stay open until the callback returns.
        if (target != nullptr) target->callback(*target, bytes.data(), static_cast<int>(bytes.size()));
    }

    bool isOpen(const juce::String& identifier)
    {
        const std::lock_guard<std::mutex> guard(lock);
        for (Input* i : inputs)
            if (i->identifier == identifier) return true;
        return false;
    }

    std::vector<Sent> take(const std::string& output)
    {
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<Sent> out;
        // Swapping with an empty vector both reads and clears the record, so a second take returns
        // only what was sent since. An output that never sent gives an empty result.
        out.swap(sent[output]);
        return out;
    }

    std::vector<Bytes> takeBytes(const std::string& output)
    {
        std::vector<Bytes> out;
        for (auto& s : take(output)) out.push_back(std::move(s.bytes));
        return out;
    }

    std::mutex lock;
    std::map<std::string, std::vector<Sent>> sent;
    std::vector<Input*> inputs;
    std::set<std::string> unavailable;
    int inputOpens = 0;

private:
    void closed(Input* input)
    {
        const std::lock_guard<std::mutex> guard(lock);
        inputs.erase(std::remove(inputs.begin(), inputs.end(), input), inputs.end());
    }
};

} // namespace miditest
