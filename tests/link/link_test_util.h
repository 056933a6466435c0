#pragma once

#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "link/vexo_connector.h"

#include <juce_core/juce_core.h>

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

// Records a connector's socket writes instead of sending them. The most derived class calls
// stopSending() in its destructor, before the sender thread could see it half destroyed.
template <class Connector> class WriteRecorder : public Connector
{
public:
    using Connector::Connector;

protected:
    int writeSocket(const void* data, int size) override
    {
        const auto* p = static_cast<const unsigned char*>(data);
        const juce::ScopedLock sl(lock);
        frames.emplace_back(p, p + size);
        return size;
    }

    juce::CriticalSection lock;
    std::vector<Bytes> frames;
};

// A connector whose socket writes are recorded instead of sent, and whose received data bytes
// are kept with their channel.
class RecordingConnector : public WriteRecorder<ruv::VexoConnector>
{
public:
    ~RecordingConnector() override { stopSending(); }

    void data_rx(int channel, unsigned char byte) override { received.emplace_back(channel, byte); }

    // The socket writes so far, once `count` of them have happened (or after a second).
    std::vector<Bytes> writes(size_t count = 0)
    {
        for (int i = 0; i < 1000; i++)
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

    // The bytes written so far, once there are at least `count` of them (or after a second).
    Bytes bytes(size_t count)
    {
        for (int i = 0; i < 1000; i++)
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
