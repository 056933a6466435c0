/*
 * Checks how notices reach the user: once per key, on the message thread, and through the console
 * stream while no user interface is registered. The fixture registers a UiRecorder, and tests take
 * it away or put it back with setUserUi to switch between the two routes. What is told on another
 * thread, or held until an interface comes, arrives only when messages are pumped, so tests look
 * at the recorder both before and after pumping.
 */
#include "core/user_notice.h"

#include "capture_stream.h"
#include "core/ui_recorder.h"
#include "ncl_test_util.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

class UserNotice : public ::testing::Test
{
protected:
    UserNotice() { ncltest::becomeMessageThread(); }
    vexotest::UiRecorder sink;
};

TEST_F(UserNotice, AKeyIsToldOnceUntilCleared)
{
    EXPECT_TRUE(notice::tellOnce("save", notice::Kind::Error, "STATE NOT SAVED", "/home/x"));
    EXPECT_FALSE(notice::tellOnce("save", notice::Kind::Error, "STATE NOT SAVED", "/home/x"));
    EXPECT_TRUE(notice::tellOnce("keys", notice::Kind::Warning, "KEY MAP", "SET ASIDE"));
    notice::clear("save");
    EXPECT_TRUE(notice::tellOnce("save", notice::Kind::Error, "STATE NOT SAVED", "/home/y"));
    // The repeated call left no entry, so the entries are the first "save", then "keys", then
    // "save" again after its key was cleared.
    ASSERT_EQ(sink.shown.size(), 3u);
    EXPECT_EQ(sink.shown[0].line1, "STATE NOT SAVED");
    EXPECT_EQ(sink.shown[1].kind, notice::Kind::Warning);
    EXPECT_EQ(sink.shown[2].line2, "/home/y");
}

TEST_F(UserNotice, NoticesFromOtherThreadsAreShownOnTheMessageThread)
{
    std::thread other(
        []
        {
            notice::tellOnce("loss", notice::Kind::Error, "CONNECTION LOST", "NO ANSWER");
            notice::tellOnce("loss", notice::Kind::Error, "CONNECTION LOST", "NO ANSWER");
        });
    other.join();
    // The thread has ended, yet nothing shows until this thread pumps its messages.
    EXPECT_TRUE(sink.shown.empty());
    ncltest::pumpUntil([&] { return !sink.shown.empty(); });
    // The first wait stops at one notice; pumping again gives a wrongly repeated second one the
    // chance to arrive before the count.
    ncltest::pump();
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_TRUE(sink.shown[0].onMessageThread);
}

TEST_F(UserNotice, WithoutASinkTheNoticeGoesToTheConsoleStream)
{
    setUserUi(nullptr);
    CnsCapture capture;
    notice::tell(notice::Kind::Error, "FILE WRITE ERROR", "prefs.txt");
    // The kind, both lines and a line end make up one console entry.
    EXPECT_EQ(capture.text(), "ERROR: FILE WRITE ERROR prefs.txt\n");
}

// A notice told while the window cannot show it yet (a file set aside while the model starts) is
// held and shown once a user interface is registered: once, in order, and no more than 16 of them.
TEST_F(UserNotice, NoticesToldBeforeASinkAreShownByTheFirstOne)
{
    setUserUi(nullptr);
    {
        CnsCapture capture;
        notice::tell(notice::Kind::Warning, "SETTINGS FILE DAMAGED, DEFAULTS IN USE", "KEPT AS p.bad");
        for (int i = 0; i < 20; i++) notice::tell(notice::Kind::Error, "N", juce::String(i));
        // A search backwards from position 0 can match only at the start, so this tests that the
        // text begins with the warning.
        EXPECT_EQ(capture.text().rfind("WARNING: SETTINGS FILE DAMAGED, DEFAULTS IN USE KEPT AS p.bad\n", 0),
                  0u);
    }
    setUserUi(&sink);
    EXPECT_TRUE(sink.shown.empty()) << "not from inside the registration";
    ncltest::pump();
    // 21 notices were told. The first 16 are kept, the warning and the numbers 0 to 14, so the
    // last entry is "14" and 15 to 19 are dropped.
    ASSERT_EQ(sink.shown.size(), 16u);
    EXPECT_EQ(sink.shown[0].line1, "SETTINGS FILE DAMAGED, DEFAULTS IN USE");
    EXPECT_EQ(sink.shown[0].kind, notice::Kind::Warning);
    EXPECT_EQ(sink.shown[15].line2, "14");

    // Registers itself in place of the sink; what the sink has already shown must not come again.
    vexotest::UiRecorder next;
    ncltest::pump();
    EXPECT_TRUE(next.shown.empty());

    // Forgotten when the keys are.
    setUserUi(nullptr);
    notice::tell(notice::Kind::Error, "LOST", "");
    notice::clearAll();
    setUserUi(&next);
    ncltest::pump();
    EXPECT_TRUE(next.shown.empty());
}

} // namespace
