#pragma once

#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "link/vexo_connector.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace linktest
{

using Bytes = std::vector<unsigned char>;

inline Bytes concat(const std::vector<Bytes>& frames)
{
    Bytes all;
    for (const auto& f : frames) all.insert(all.end(), f.begin(), f.end());
    return all;
}

using Clock = std::chrono::steady_clock;

// Records a connector's socket writes instead of sending them, with when each began and ended.
// A write can be made to take time (writeMs), or to wait until the test lets it go (hold()), as a
// console that stops reading does. The most derived class calls stopSending() in its destructor,
// before the sender thread could see it half destroyed.
template <class Connector> class WriteRecorder : public Connector
{
public:
    using Connector::Connector;

    struct Timing
    {
        Clock::time_point start;
        Clock::time_point end;
    };

    void hold()
    {
        const std::lock_guard<std::mutex> g(gate);
        held = true;
    }
    void release()
    {
        {
            const std::lock_guard<std::mutex> g(gate);
            held = false;
        }
        opened.notify_all();
    }
    std::vector<Timing> timings()
    {
        const juce::ScopedLock sl(lock);
        return times;
    }
    // Waits until a write has begun (and is held, when hold() was called); false after 30 s, a guard
    // against a hang only.
    bool waitForWriteToStart()
    {
        std::unique_lock<std::mutex> g(gate);
        return opened.wait_for(g, std::chrono::seconds(30), [this] { return started > 0; });
    }

    std::atomic<int> writeMs{0};

protected:
    int writeSocket(const void* data, int size) override
    {
        const auto start = Clock::now();
        {
            std::unique_lock<std::mutex> g(gate);
            ++started;
            opened.notify_all();
            opened.wait(g, [this] { return !held; });
        }
        if (writeMs > 0) juce::Thread::sleep(writeMs);
        const auto* p = static_cast<const unsigned char*>(data);
        const juce::ScopedLock sl(lock);
        frames.emplace_back(p, p + size);
        times.push_back({start, Clock::now()});
        return size;
    }

    juce::CriticalSection lock;
    std::vector<Bytes> frames;
    std::vector<Timing> times;

private:
    std::mutex gate;
    std::condition_variable opened;
    bool held = false;
    int started = 0;
};

// A connector whose socket writes are recorded instead of sent, and whose received data bytes
// are kept with their channel.
class RecordingConnector : public WriteRecorder<ruv::VexoConnector>
{
public:
    ~RecordingConnector() override
    {
        release();
        stopSending();
    }

    using VexoConnector::abortWaits;

    void data_rx(int channel, unsigned char byte) override { received.emplace_back(channel, byte); }

    // The socket writes so far, once `count` of them have happened (or after 30 s, a guard against a
    // hang only).
    std::vector<Bytes> writes(size_t count = 0)
    {
        for (int i = 0; i < 30000; i++)
        {
            {
                const juce::ScopedLock sl(lock);
                if (frames.size() >= count) return frames;
            }
            juce::Thread::sleep(1);
        }
        const juce::ScopedLock sl(lock);
        return frames;
    }

    // The bytes written so far, once there are at least `count` of them (or after 30 s).
    Bytes bytes(size_t count)
    {
        for (int i = 0; i < 30000; i++)
        {
            {
                const juce::ScopedLock sl(lock);
                size_t n = 0;
                for (const auto& f : frames) n += f.size();
                if (n >= count) break;
            }
            juce::Thread::sleep(1);
        }
        const juce::ScopedLock sl(lock);
        return concat(frames);
    }

    std::vector<std::pair<int, unsigned char>> received;
};

// Points cns at a stream that any thread may write while the test reads it.
class LockedCapture : public Ctextstream
{
public:
    LockedCapture() : saved(cns) { cns = this; }
    ~LockedCapture() override { cns = saved; }
    LockedCapture(const LockedCapture&) = delete;
    LockedCapture& operator=(const LockedCapture&) = delete;

    void putchr(char c) override
    {
        const juce::ScopedLock sl(lock);
        text += c;
    }
    std::string get()
    {
        const juce::ScopedLock sl(lock);
        return text;
    }

private:
    juce::CriticalSection lock;
    std::string text;
    Ctextstream* saved;
};

} // namespace linktest
