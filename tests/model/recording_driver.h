#pragma once

// A do-nothing driver that records what the model posts to the DSPs and to the MIDI output, so that
// tests check coefficient routines by their words.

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

    void send_midi(unsigned message) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        midiOut.push_back(message);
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

private:
    std::mutex lock;
    std::vector<DspWrite> dspWrites;
    std::vector<unsigned> midiOut;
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
