/*
 * Plays scenes of a show and checks what goes out and what state is left behind. A recording
 * driver collects the MIDI words, which the tests decode to learn which scenes were played and in
 * what order. Scene indexes and the cursor scenenum count from 0, while actidx and actionidx count
 * from 1, with 0 in actidx standing for a show not yet started. CE holds the list that is played
 * here, and CCE holds a second list with its own cursor, which sceneGoMixer steps through.
 */
#include "core/ncl_par.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

class ShowPlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int e : {5, 6, 7}) CE->midi->enable[e]->setPos(1);
        // With an empty show name a go recalls nothing, so each test needs one. Its folder is also
        // the base for relative scene files, as the clip test shows.
        CE->lib->actshow->setString("/shows/live.show", -1, true, 0);
    }
    // A show of n snapshot scenes whose files are missing, with links on the given scenes.
    static void show(ce::Clibrary* lib, int n, std::initializer_list<int> links)
    {
        // The list is passed in because tests fill both CE's and CCE's. The count and records are
        // written directly, so updateListPars has to run last to bring the list's parameters into
        // line with them.
        lib->sceneCount = n;
        for (int i = 0; i < n; ++i)
        {
            // This wipes tags, flags and file names, so a test must set its own after calling
            // show.
            lib->records[i] = ce::SceneRecord{};
            std::strcpy(lib->records[i].file, "/nonexistent/a.snap");
        }
        for (int k : links) lib->records[k].link = 1;
        lib->updateListPars();
    }
    // The scenes whose change went out, from the program changes on channel 7.
    std::vector<int> recalled()
    {
        std::vector<int> out;
        // A word carries the status in bits 16 to 23, the first data byte in bits 8 to 15 and the
        // second in bits 0 to 7. For example 0xC60300 is a program change on channel 7 with value
        // 3, which means scene 3. Taking the words also empties the driver, so each call reports
        // just what was sent since the last one.
        for (unsigned w : driver->takeMidi())
            if ((w >> 16 & 0xffu) == 0xC6u) out.push_back(static_cast<int>(w >> 8 & 0x7fu));
        return out;
    }
    void go(LibAction::Goopt opt, int cursor)
    {
        CE->lib->scenenum->setPos(cursor);
        LibAction::scene_go(opt, true);
    }

    vexotest::ScopedEngine engine;
    vexotest::ScopedRecordingDriver driver;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

TEST_F(ShowPlayback, TagsSendSceneIds)
{
    struct Case
    {
        // A tag is "#" and a number, or numbers joined by dots of which the last two count. "#2.3"
        // and "#1.2.3" both give (2 - 1) * 128 + 3 = 131. The highest id is 16384, so "#129.1",
        // which works out to 16385, sends nothing, yet activeid still takes its last part.
        const char* tag;
        int sent; // 0: nothing
        int activeid;
    } cases[] = {{"#5", 5, 5},         {"#200", 200, 0}, {"#2.3", 131, 3}, {"#1.2.3", 131, 3}, {"#0", 0, 0},
                 {"#", 0, 0},          {"#5.", 0, 0},    {"#x1", 0, 0},    {"#0.4", 0, 4},     {"5", 0, 0},
                 {"#16384", 16384, 0}, {"#16385", 0, 0}, {"#129.1", 0, 1}};
    show(CE->lib, 1, {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        std::strcpy(CE->lib->records[0].tag, c.tag);
        // No case expects 77, so a match below proves that activeid was written, even when the tag
        // is invalid.
        CE->lib->activeid->setPos(77);
        driver->takeMidi();
        LibAction::scene_go_internal(0, true, true, true);
        int sent = 0;
        for (unsigned w : driver->takeMidi())
        {
            // The id arrives as a bank in a control change and a program number from 0, both on
            // channel 8. Id 200 is sent as bank 1 and program 71: 1 * 128 + 71 + 1 = 200. The sum
            // stays 0 if nothing was sent.
            if ((w >> 16 & 0xffu) == 0xB7u) sent += static_cast<int>(w & 0x7fu) * 128;
            if ((w >> 16 & 0xffu) == 0xC7u) sent += static_cast<int>(w >> 8 & 0x7fu) + 1;
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(CE->lib->activeid->getPos(), c.activeid);
    }
}

TEST_F(ShowPlayback, PerSceneTheChangeThenTheIdThenTheText)
{
    show(CE->lib, 1, {});
    std::strcpy(CE->lib->records[0].tag, "#5");
    std::strcpy(CE->lib->records[0].miditx, "90 40 7F");
    LibAction::scene_go_internal(0, true, true, true);
    const std::vector<unsigned> words = driver->takeMidi();
    std::vector<unsigned> status;
    for (unsigned w : words) status.push_back(w >> 16 & 0xffu);
    // The scene's file is missing, which marks the error, yet all its messages still go out and
    // actidx moves to 1, the first scene.
    EXPECT_EQ(status, (std::vector<unsigned>{0xC6, 0xB7, 0xC7, 0x90}));
    EXPECT_EQ(CE->lib->actidx->getPos(), 1);
    EXPECT_EQ(CE->lib->records[0].error, 1);
}

// A scene whose snapshot could not be recalled never becomes the active file, which UPDATE would
// take for the console's state: the last one recalled stays active, and the console mirror's is left.
TEST_F(ShowPlayback, ASceneThatCouldNotBeRecalledIsNeverTheActiveFile)
{
    // A real snapshot is needed first, so that there is a last good file that must stay active
    // through each failure.
    ASSERT_TRUE(LibAction::save_snapshot("good.snap", nullptr, LibAction::SAVE_NEW, true));
    const std::string good = lib.file("good.snap").getFullPathName().toStdString();
    struct Case
    {
        const char* what;
        std::function<bool(const juce::File&)> make;
    };
    const Case cases[] = {
        {"missing", [](const juce::File&) { return true; }},
        {"a folder", [](const juce::File& f) { return f.createDirectory().wasOk(); }},
        {"not JSON", [](const juce::File& f) { return f.replaceWithText("{\"type\": 12"); }},
        {"an effect preset", [](const juce::File& f)
         { return f.replaceWithText(R"({"type":"fxpreset.11","fx_data":{"mdl":"HALL"}})"); }},
        {"too old for a scene",
         [](const juce::File& f) { return f.replaceWithText(R"({"type":"snapshot.1","ae_data":{}})"); }},
    };
    // The show is placed in the temporary folder so that the relative names good.snap and bad.snap
    // resolve there.
    CE->lib->actshow->setString((lib.folder.getFullPathName() + "/live.show").toRawUTF8(), -1, true, 0);
    show(CE->lib, 2, {});
    std::strcpy(CE->lib->records[0].file, "good.snap");
    std::strcpy(CE->lib->records[1].file, "bad.snap");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(lib.file("bad.snap")));
        CCE->lib->active->setString("console.snap", -1, true, 0);
        go(LibAction::GO, 0);
        ASSERT_EQ(CE->lib->active->textCopy(), good);
        EXPECT_EQ(CCE->lib->active->textCopy(), "");
        // A successful recall has just emptied this name, so it is set again to show that the
        // failed one leaves it alone.
        CCE->lib->active->setString("console.snap", -1, true, 0);
        go(LibAction::GO, 1);
        EXPECT_EQ(CE->lib->records[1].error, 1);
        // A failed scene still counts as played: index 1 gives 2.
        EXPECT_EQ(CE->lib->actidx->getPos(), 2);
        EXPECT_EQ(CE->lib->active->textCopy(), good);
        EXPECT_EQ(CCE->lib->active->textCopy(), "console.snap");
        // One case makes bad.snap a folder, which would block the next case from writing a file
        // there, so it is removed with its contents.
        lib.file("bad.snap").deleteRecursively();
    }
}

TEST_F(ShowPlayback, ChainsAndTheCursor)
{
    // A link on a scene also plays the one after it, so links on 1 and 2 join scenes 1, 2 and 3
    // into one chain. The cursor stays on the scene it started from.
    show(CE->lib, 5, {1, 2});
    go(LibAction::GO, 1);
    EXPECT_EQ(recalled(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CE->lib->scenenum->getPos(), 1);
    go(LibAction::GO, 3);
    EXPECT_EQ(recalled(), (std::vector<int>{3}));
    // A skipped scene sends nothing but does not break the chain, so 1 still leads to 3.
    CE->lib->records[2].skip = 1;
    go(LibAction::GO, 1);
    EXPECT_EQ(recalled(), (std::vector<int>{1, 3}));
    CE->lib->records[2].skip = 0;

    struct Move
    {
        LibAction::Goopt opt;
        int from, to;
    } moves[] = {
        {LibAction::NEXT, 1, 4}, {LibAction::PREV, 3, 0}, {LibAction::PREV, 0, 0}, {LibAction::NEXT, 4, 4}};
    for (const Move& m : moves)
    {
        go(m.opt, m.from);
        EXPECT_EQ(CE->lib->scenenum->getPos(), m.to) << m.from;
        EXPECT_TRUE(recalled().empty());
    }

    // GO NEXT on a fresh show plays the first chain, then moves on.
    CE->lib->actidx->setPos(0);
    go(LibAction::GONEXT, 0);
    EXPECT_EQ(recalled(), (std::vector<int>{0}));
    // This calls scene_go directly, since go would reset the cursor and hide how GO NEXT moves it.
    LibAction::scene_go(LibAction::GONEXT, true);
    EXPECT_EQ(recalled(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CE->lib->scenenum->getPos(), 1);
    LibAction::scene_go(LibAction::GONEXT, true);
    EXPECT_EQ(recalled(), (std::vector<int>{4}));
    LibAction::scene_go(LibAction::GONEXT, true);
    EXPECT_TRUE(recalled().empty());
    EXPECT_EQ(CE->lib->scenenum->getPos(), 4);
}

TEST_F(ShowPlayback, AClipEndsTheChain)
{
    show(CE->lib, 8, {5, 6});
    // Without the clip the links on 5 and 6 would carry the chain on to scene 7. Type 1 at scene 6
    // ends it there, though its own change still goes out.
    CE->lib->records[6].type = 1;
    std::strcpy(CE->lib->records[6].file, "clips/a.wav");
    go(LibAction::GO, 5);
    EXPECT_EQ(recalled(), (std::vector<int>{5, 6}));
    EXPECT_EQ(AE->libnext->getPos(), 1);
    EXPECT_EQ(AE->playaction->getPos(), 2);
    EXPECT_EQ(AE->playfile->textCopy(), "/shows/clips/a.wav");
}

TEST_F(ShowPlayback, TagsFindScenesAndTheConsoleFollowsItsOwnShow)
{
    show(CE->lib, 4, {});
    // "#131" and "#2.3" mean the same id, and the scene that comes first in the list wins.
    std::strcpy(CE->lib->records[2].tag, "#131");
    std::strcpy(CE->lib->records[3].tag, "#2.3");
    LibAction::scene_go_tag(131, true);
    EXPECT_EQ(CE->lib->scenenum->getPos(), 2);
    EXPECT_EQ(recalled(), (std::vector<int>{2}));
    LibAction::scene_go_tag(99, true);
    EXPECT_TRUE(recalled().empty());

    // An empty show recalls nothing.
    CE->lib->actshow->setString("", -1, true, 0);
    go(LibAction::GO, 0);
    EXPECT_TRUE(recalled().empty());

    show(CCE->lib, 6, {0, 1});
    CCE->lib->records[4].skip = 1;
    CCE->lib->scenenum->setPos(0);
    // A nonzero actidx means the show has started, so GO NEXT leaves the chain 0 to 2 and lands on
    // 3. The next step passes over the skipped scene 4 to 5, and GO PREV passes over it again on
    // the way back.
    CCE->lib->actidx->setPos(5);
    LibAction::sceneGoMixer(LibAction::GONEXT);
    EXPECT_EQ(CCE->lib->scenenum->getPos(), 3);
    EXPECT_EQ(CCE->lib->actionidx->getPos(), 4);
    EXPECT_STREQ(CCE->lib->action->getString(false), "GO");
    LibAction::sceneGoMixer(LibAction::GONEXT);
    EXPECT_EQ(CCE->lib->scenenum->getPos(), 5);
    EXPECT_EQ(CCE->lib->actionidx->getPos(), 6);
    LibAction::sceneGoMixer(LibAction::GOPREV);
    EXPECT_EQ(CCE->lib->scenenum->getPos(), 3);
    EXPECT_EQ(CCE->lib->actionidx->getPos(), 4);
}

// A scene whose snapshot is there is recalled: the values come back, the scene is the active one and
// is not marked as failed.
TEST_F(ShowPlayback, ASceneWithItsFileIsRecalled)
{
    auto* fader = static_cast<ncl::Cpar*>(AE->strips[0]->seek("fdr"));
    // The fader is saved at 40 and then moved to 3, so reading 40 later can come only from the
    // recall.
    fader->setPos(40);
    ASSERT_TRUE(LibAction::save_snapshot("a.snap", nullptr, LibAction::SAVE_NEW, true));
    fader->setPos(3);
    const std::string showPath = (lib.folder.getFullPathName() + "/live.show").toStdString();
    CE->lib->actshow->setString(showPath.c_str(), -1, true, 0);
    show(CE->lib, 2, {});
    std::strcpy(CE->lib->records[1].file, "a.snap");
    // The error mark is set beforehand to prove that a successful recall clears it.
    CE->lib->records[1].error = 1;
    go(LibAction::GO, 1);
    EXPECT_EQ(fader->getPos(), 40);
    EXPECT_EQ(CE->lib->records[1].error, 0);
    EXPECT_EQ(CE->lib->actidx->getPos(), 2);
    EXPECT_EQ(CE->lib->active->textCopy(), lib.file("a.snap").getFullPathName().toStdString());
    EXPECT_EQ(recalled(), (std::vector<int>{1}));
    EXPECT_TRUE(ui.alerts.empty());
}

} // namespace
