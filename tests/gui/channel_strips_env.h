#pragma once

// Strips of each kind for the channel page tests, and a fixture that selects them with a started
// engine offline and a window to show the pages in.

#include "graph_test_env.h"
#include "gui/channel/SetupMixAssignSelect.h"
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

// Clicks a page's feed area and checks that it opened the feed configuration titled `title`.
inline void expectFeedDialog(juce::Button& area, const juce::String& title)
{
    guitest::clickAndWait(area);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    auto* box = guitest::callOuts()[0];
    auto* dialog = dynamic_cast<SetupMixAssignSelect*>(box->getChildComponent(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), title);
    EXPECT_EQ(dialog->getWidth(), 880);
    box->exitModalState(0);
    guitest::settle();
}

} // namespace channeltest
