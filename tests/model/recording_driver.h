#pragma once

// A do-nothing driver that records what the model posts to the DSPs, to the MIDI output and into
// the MIDI receive path, so that tests check coefficient routines and MIDI by their words.

#include "model/audio/aedrv_dummy.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace vexotest
{

// One post to a DSP: `count` words, `step` apart in DSP memory from `address` on.
struct DspWrite
{
    unsigned address;
    int count;
    int step;
    bool flag;
    std::vector<uint32_t> words;

    float f(int i) const
    {
        float v;
        std::memcpy(&v, &words.at(static_cast<size_t>(i)), sizeof v);
        return v;
    }

    std::vector<float> floats() const
    {
        std::vector<float> v;
        for (int i = 0; i < count; ++i) v.push_back(f(i));
        return v;
    }
};

// One head-amp word handed over, split as the driver receives it.
struct HeadAmpWrite
{
    int input;
    int gain;
    bool phantom;
    int type;
    bool operator==(const HeadAmpWrite&) const = default;
};

class RecordingDriver : public CdummyAudioEngine
{
public:
    void dsp_async_update(unsigned address, int count, int step, const void* words, bool flag) override
    {
        DspWrite w{address, count, step, flag, {}};
        if (count > 0)
        {
            w.words.resize(static_cast<size_t>(count));
            std::memcpy(w.words.data(), words, static_cast<size_t>(count) * sizeof(uint32_t));
        }
        const std::lock_guard<std::mutex> guard(lock);
        dspWrites.push_back(std::move(w));
    }

    void router_config(int slot, int entry) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        routes.emplace_back(slot, entry);
    }

    void set_ha_pars(int input, int gain, bool phantom, int type) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        headAmps.push_back({input, gain, phantom, type});
    }

    void send_midi(unsigned message) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        midiOut.push_back(message);
    }

    void inject_midi_rx(unsigned message) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        midiIn.push_back(message);
    }

    // Returns what was recorded since the last call and forgets it.
    std::vector<DspWrite> takeDsp()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(dspWrites, {});
    }

    std::vector<unsigned> takeMidi()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(midiOut, {});
    }

    // Router slots and entries handed over.
    std::vector<std::pair<int, int>> takeRoutes()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(routes, {});
    }

    std::vector<HeadAmpWrite> takeHeadAmps()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(headAmps, {});
    }

    // Words put into the receive path.
    std::vector<unsigned> takeInjected()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(midiIn, {});
    }

private:
    std::mutex lock;
    std::vector<DspWrite> dspWrites;
    std::vector<unsigned> midiOut;
    std::vector<unsigned> midiIn;
    std::vector<std::pair<int, int>> routes;
    std::vector<HeadAmpWrite> headAmps;
};

// Makes a recording driver AEDRV for the scope and puts the previous driver back afterwards.
class ScopedRecordingDriver
{
public:
    ScopedRecordingDriver() : previous(AEDRV) { AEDRV = &driver; }
    ~ScopedRecordingDriver() { AEDRV = previous; }
    ScopedRecordingDriver(const ScopedRecordingDriver&) = delete;
    ScopedRecordingDriver& operator=(const ScopedRecordingDriver&) = delete;

    RecordingDriver* operator->() { return &driver; }
    RecordingDriver& operator*() { return driver; }

private:
    RecordingDriver driver;
    CdummyAudioEngine* previous;
};

} // namespace vexotest
