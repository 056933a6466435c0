#pragma once

// Strips of each kind for the channel page tests, and a fixture that selects them with a started
// engine offline and a window to show the pages in.

#include "graph_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

namespace channeltest
{

// Strip positions (selidx step indices) of one strip of each kind.
constexpr int inputStrip = 0;
constexpr int secondInput = 1;
constexpr int auxStrip = 40;
constexpr int busStrip = 50;
constexpr int mainStrip = 64;
constexpr int matrixStrip = 70;

inline ae::Cchannel* strip(int pos)
{
    return CaudioEngine::stripAt(pos);
}

class ChannelPageTest : public graphtest::GraphTest
{
protected:
    static void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }

    guitest::Host host;
};

} // namespace channeltest
