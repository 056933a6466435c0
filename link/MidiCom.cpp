#include "link/MidiCom.h"

#include "link/midi_remote_mc.h"

juce::CriticalSection MidiConnectionCriticalSection;

CrossPlatformMidiManager::~CrossPlatformMidiManager()
{
    for (auto& input : inputs) input->stop();
    routing = nullptr;
    inputs.clear();
}

void CrossPlatformMidiManager::handleIncomingMidiMessage(MidiInputPort& from, const unsigned char* data,
                                                         int length)
{
    if (routing) routing(from, data, length);
}

CMidiCom::CMidiCom(MidiPorts& p, SurfaceHost* host, ClockFactory clocks) : juce::Thread("MidiCom"), ports(p)
{
    if (!clocks) clocks = [] { return SurfaceClock::makeFrameworkClock(); };
    for (int slot = 0; slot < slotCount; slot++)
    {
        surfaces[slot] = std::make_unique<Tavix>(static_cast<unsigned>(slot), *this, host, clocks());
        tavix[slot] = surfaces[slot].get();
    }
    router.routing = [this](MidiInputPort& from, const unsigned char* data, int length)
    { route(from, data, length); };
}

CMidiCom::~CMidiCom()
{
    // The thread only waits to be told to end, so it ends as soon as it is scheduled: the bound is
    // generous so that a busy machine never has it killed by force.
    stopThread(5000);
    for (int slot = 0; slot < slotCount; slot++)
        if (inputIdentifier[slot].isNotEmpty()) removeMidiDevice(slot);
    // Inputs still open stop before the surfaces go, so that nothing more is queued for them.
    for (auto& input : router.inputs) input->stop();
    cancelPendingUpdate();
    for (auto& s : surfaces) s.reset();
    for (auto& o : outputs) o.reset();
}

MidiInputPort* CMidiCom::findInput(const juce::String& identifier) const
{
    for (const auto& input : router.inputs)
        if (input->getIdentifier() == identifier) return input.get();
    return nullptr;
}

void CMidiCom::setMidiInputDevice(int slot, const juce::MidiDeviceInfo& info)
{
    if (!validSlot(slot) || inputIdentifier[slot] == info.identifier) return;
    removeMidiDevice(slot);
    inputIdentifier[slot] = info.identifier;
    if (findInput(info.identifier) != nullptr) return;
    auto input =
        ports.openInput(info.identifier, [this](MidiInputPort& from, const unsigned char* data, int length)
                        { router.handleIncomingMidiMessage(from, data, length); });
    if (input == nullptr) return;
    input->start();
    router.inputs.push_back(std::move(input));
}

void CMidiCom::setMidiOutputDevice(int slot, const juce::MidiDeviceInfo& info)
{
    if (!validSlot(slot)) return;
    auto output = ports.openOutput(info.identifier);
    {
        const juce::ScopedLock sl(MidiConnectionCriticalSection);
        outputs[slot] = std::move(output);
    }
    outputName[slot] = info.name;
    if (slot == 0) startThread();
}

bool CMidiCom::getMidiDevice(int slot)
{
    if (!validSlot(slot) || inputIdentifier[slot].isEmpty()) return false;
    if (findInput(inputIdentifier[slot]) == nullptr) return false;
    return outputName[slot].containsIgnoreCase("Tavix");
}

void CMidiCom::removeMidiDevice(int slot)
{
    if (!validSlot(slot)) return;
    auto& inputs = router.inputs;
    for (size_t i = inputs.size(); i-- > 0;)
    {
        if (inputs[i]->getIdentifier() != inputIdentifier[slot]) continue;
        inputs[i]->stop();
        inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The slot is given up even when its input never opened, so nothing is sent to its old output.
    inputIdentifier[slot].clear();
    outputName[slot].clear();
    {
        const juce::ScopedLock sl(MidiConnectionCriticalSection);
        outputs[slot].reset();
    }
    if (slot == 0) stopThread(5000);
}

void CMidiCom::init()
{
    const juce::ScopedLock sl(MidiConnectionCriticalSection);
    for (int slot = 0; slot < slotCount; slot++)
    {
        outputs[slot].reset();
        inputIdentifier[slot].clear();
        outputName[slot].clear();
    }
}

void CMidiCom::sendMessage(int slot, int status, int data1, int data2)
{
    if (!hasOutput(slot)) return;
    const unsigned char bytes[3] = {static_cast<unsigned char>(status), static_cast<unsigned char>(data1),
                                    static_cast<unsigned char>(data2)};
    const juce::ScopedLock sl(MidiConnectionCriticalSection);
    outputs[slot]->sendNow(bytes, 3);
}

void CMidiCom::sendSysExMessage(int slot, const void* data, int length)
{
    if (!hasOutput(slot) || length <= 0) return;
    const juce::ScopedLock sl(MidiConnectionCriticalSection);
    outputs[slot]->sendNow(static_cast<const unsigned char*>(data), length);
}

// Nothing queues messages for the thread: the surfaces send their own at once. It waits until it is
// stopped.
void CMidiCom::run()
{
    while (!threadShouldExit()) wait(-1);
}

// On an input's thread: only a surface's three-byte messages are kept, and only so many wait.
void CMidiCom::route(MidiInputPort& from, const unsigned char* data, int length)
{
    if (length != 3) return;
    {
        const std::lock_guard<std::mutex> lock(incomingLock);
        if (static_cast<int>(incoming.size()) >= inputQueueLimit) return;
        incoming.push_back({from.getIdentifier(), {data[0], data[1], data[2]}});
    }
    triggerAsyncUpdate();
}

void CMidiCom::handleAsyncUpdate()
{
    std::vector<Incoming> batch;
    {
        const std::lock_guard<std::mutex> lock(incomingLock);
        batch.swap(incoming);
    }
    for (auto& m : batch)
    {
        // An input that belongs to neither slot drives no surface.
        for (int slot = 0; slot < slotCount; slot++)
            if (inputIdentifier[slot].isNotEmpty() && m.identifier == inputIdentifier[slot])
            {
                surfaces[slot]->mc_message(m.bytes, 3);
                break;
            }
    }
}
