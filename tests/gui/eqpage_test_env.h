#pragma once

// Shared set-up of the EQ-side channel page tests: an offline engine whose update thread designs the
// EQs (so band types follow their lists), the analyser off, no tool, and a page on screen that
// follows the control engine's selected strip.

#include "channel_strips_env.h"
#include "graph_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce_config.h"

#include <memory>
#include <type_traits>

namespace eqpagetest
{

// Strip positions of one strip of each kind, the channel page tests' own.
using channeltest::auxStrip;
using channeltest::busStrip;
using channeltest::inputStrip;
using channeltest::mainStrip;

inline ae::Cequalizer* eqOf(int strip)
{
    return CaudioEngine::stripAt(strip)->eq;
}

template <typename View> class PageTest : public graphtest::GraphTest
{
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        CE->pageidx->setPos(page);
        CE->tool->setPos(0);
        CE->cfg->rta->eqdisp->setPos(0);
        for (int s : {inputStrip, auxStrip, busStrip, mainStrip})
        {
            eqOf(s)->init();
            eqOf(s)->solo->setPos(0);
        }
        CE->selidx->setPos(inputStrip);
        CE->bandidx->setPos(0);
        settle();
        view = makeView();
        host.add(*view);
        settle();
    }
    void TearDown() override
    {
        view.reset();
        GraphTest::TearDown();
    }
    // Channel pages get the home area's page size; the monitor EQ page sizes itself.
    static std::unique_ptr<View> makeView()
    {
        if constexpr (std::is_constructible_v<View, int, int>)
            return std::make_unique<View>(1206, 438);
        else
            return std::make_unique<View>();
    }

    void select(int strip)
    {
        CE->selidx->setPos(strip);
        settle();
    }

    int page = 4;
    guitest::Host host;
    std::unique_ptr<View> view;
};

} // namespace eqpagetest
