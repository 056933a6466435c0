#pragma once

// A fresh audio-engine root for one test: the driver is created when missing, and the root is
// dropped (threads and timer stopped, tree freed) at the end of the scope. The engines that were
// current before (the running editor's, in a process that started one) are current again then, so
// that tests of the editor that run later in the same process find it whole.

#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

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
    explicit ScopedEngine(bool started = false) : before{AE, CE, CCE}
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
    ~ScopedEngine()
    {
        engine.reset();
        AE = before.ae;
        CE = before.ce;
        CCE = before.cce;
    }
    ScopedEngine(const ScopedEngine&) = delete;
    ScopedEngine& operator=(const ScopedEngine&) = delete;

    CaudioEngine* operator->() const { return engine.get(); }
    CaudioEngine* get() const { return engine.get(); }

private:
    struct Engines
    {
        CaudioEngine* ae;
        CcontrolEngine* ce;
        CcontrolEngine* cce;
    };
    const Engines before;
    std::unique_ptr<CaudioEngine> engine;
};

} // namespace vexotest
