// The SD recorder window online: a change of a card's session count on the console brings the
// editor's requests for that card's session and name lists.
#include "connect_test_env.h"
#include "gui/recorder/RecorderControl.h"
#include "model/audio/ae_cards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

class ConnectRecorder : public connecttest::ConsoleTest
{
protected:
    // Whether the console was asked for node n.
    bool asked(ncl::Cnode* n)
    {
        char hash[12];
        std::snprintf(hash, sizeof hash, " %08x", static_cast<unsigned>(n->hash));
        return console.cmd("requests").find(hash) != std::string::npos;
    }
};

TEST_F(ConnectRecorder, ASessionCountChangeAsksForTheCardsLists)
{
    RecorderControl page(1280, 620);
    guitest::Host host(1300, 640);
    host.add(page);
    ASSERT_TRUE(goOnline());
    ae::Cvexolive_stat* card1 = (*engine)->cards->status[0];
    ae::Cvexolive_stat* card2 = (*engine)->cards->status[1];
    ASSERT_EQ(console.cmd("clear"), "");
    ASSERT_EQ(console.cmd("exec cards.vlive.1.$stat.sessions=3"), "rc=0");
    ASSERT_TRUE(guitest::pumpUntil([&] { return card1->sessions->getPos() == 3; }, 20000));
    EXPECT_TRUE(
        guitest::pumpUntil([&] { return asked(card1->sessionlist) && asked(card1->snamelist); }, 20000));
    EXPECT_FALSE(asked(card2->sessionlist)) << "the other card's lists are not asked for";
}

} // namespace
