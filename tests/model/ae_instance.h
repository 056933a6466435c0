#pragma once

// A fresh audio-engine root for one test: the driver is created when missing, and the root is
// dropped (threads and timer stopped, tree freed) at the end of the scope.

#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace vexotest
{

// One wait for the worker threads gives up after about a second, which the whole tree's first
// update or a change that moves every strip can outlast on a loaded machine or under the
// sanitizers: waits again, a bounded number of times. False when they never settled.
inline bool settleTree(ncl::Croot* root)
{
    for (int tries = 0; tries < 30; ++tries)
        if (root->wait_idle()) return true;
    return false;
}

class ScopedEngine
{
public:
    explicit ScopedEngine(bool started = false)
    {
        // The framework's timer thread is started through the message queue, which must exist
        // before the first timer does.
        juce::MessageManager::getInstance();
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        CaudioEngine::initialize();
        engine.reset(AE);
        if (started)
        {
            engine->start();
            settleTree(engine.get());
        }
    }
    ScopedEngine(const ScopedEngine&) = delete;
    ScopedEngine& operator=(const ScopedEngine&) = delete;

    CaudioEngine* operator->() const { return engine.get(); }
    CaudioEngine* get() const { return engine.get(); }

private:
    std::unique_ptr<CaudioEngine> engine;
};

} // namespace vexotest
