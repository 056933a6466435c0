#pragma once

// The effects node with the effect units a measurement asks for, offline (so that a model switch
// applies its defaults), over the driver in place: the do-nothing one where there is none.

#include "model/audio/aedrv_dummy.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fx.h"

#include "core/ncl_root.h"
#include "core/online_state.h"

#include <initializer_list>
#include <memory>

struct FxBenchTree
{
    explicit FxBenchTree(std::initializer_list<int> which)
    {
        if (AEDRV == nullptr) CdummyAudioEngine::initialize();
        ncl::setOnline(false);
        root = std::make_unique<ncl::Croot>("ae");
        fx = std::make_unique<ae::Cfx>(root.get(), &analysis[0], &analysis[1], nullptr);
        for (int u : which)
        {
            procs[u] = std::make_unique<dsp::Cdsp_fxproc>(u);
            units[u] = std::make_unique<ae::Cfxunit>(fx.get(), u, procs[u].get());
        }
    }
    ~FxBenchTree()
    {
        if (!started) return;
        root->wait_idle();
        root->stop();
    }
    FxBenchTree(const FxBenchTree&) = delete;
    FxBenchTree& operator=(const FxBenchTree&) = delete;

    // Starts the update thread, for measurements that go through it.
    void start()
    {
        root->start();
        started = true;
    }

    std::unique_ptr<ncl::Croot> root;
    dsp::Cdsp_fx analysis[2] = {dsp::Cdsp_fx(0), dsp::Cdsp_fx(1)};
    std::unique_ptr<ae::Cfx> fx;
    std::unique_ptr<dsp::Cdsp_fxproc> procs[ae::fxUnitCount];
    std::unique_ptr<ae::Cfxunit> units[ae::fxUnitCount];
    bool started = false;
};
