/*
 * Drives the shell's warning frame through the audio and control engines' parameter nodes and
 * checks what it then reports and paints. A test describes a situation as a FrameState, apply()
 * writes it to the nodes and lets the interface settle, and the frame is then asked for its look,
 * its scene label or a snapshot of its pixels. The nodes belong to engines reached through
 * globals, so values outlast a test unless the fixture's teardown puts them back. Scene names are
 * set directly on the library nodes of CE and CCE instead of through apply().
 */
#include "app/MainSoFFrame.h"
#include "app/TopView.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"
#include "shell_fixture.h"

#include <cstring>
#include <string>

namespace
{
using guitest::pump;
using shelltest::ShellTest;

// The nodes the frame's warnings follow, as one row of a case table.
struct FrameState
{
    bool sofframe = false;
    // The resting value is 28, MAIN LR, which raises no warning even with sofframe on; 3 and 27
    // do.
    int busmaster = 28;
    // Counted from zero, so 39 is CH 40 and 47 is AUX 8.
    int strip = 0;
    int page = 0;
    // 0 leaves the talkback unassigned; in the cases 1 goes with CH 40 and 2 with AUX 8.
    int assign = 0;
    int srcsolo = 0;
    bool talkA = false;
    bool talkB = false;
    // Destination index of talkback A set, -1 none.
    int destA = -1;
    bool showscene = false;
};

// Writes every field, including those a caller left at their defaults, so no case inherits a value
// from the one before. The look may be read only after the settle at the end.
void apply(const FrameState& s)
{
    ae::Ctalkback* talk = AE->cfg->talk;
    // Destinations are cleared on all talkbacks first, as destA sets just one and an earlier one
    // would otherwise stay on.
    for (auto* ch : talk->ch)
        for (auto* d : ch->dest) d->setPos(0);
    if (s.destA >= 0) talk->ch[0]->dest[s.destA]->setPos(1);
    CE->cfg->sofframe->setPos(s.sofframe);
    CE->local->busmaster->setPos(s.busmaster);
    CE->selidx->setPos(s.strip);
    CE->pageidx->setPos(s.page);
    talk->assign->setPos(s.assign);
    AE->cfg->solo->srcsolo->setPos(s.srcsolo);
    talk->ch[0]->on->setPos(s.talkA);
    talk->ch[1]->on->setPos(s.talkB);
    CE->globals->showscene->setPos(s.showscene);
    guitest::settle();
}

class SoFFrameTest : public ShellTest
{
protected:
    // Returns nodes and names to rest for the next test, or does nothing when there is no main
    // window.
    void TearDown() override
    {
        if (shelltest::app().getMainWindow() == nullptr) return;
        apply({});
        // Both engines hold an active name that the scene label can show, so both are emptied.
        for (CcontrolEngine* e : {CE, CCE})
        {
            e->lib->active->setString("", -1, true);
            e->lib->actshow->setString("", -1, true);
        }
        guitest::settle();
    }

    static MainSoFFrame& frame() { return section().getTopView()->getSoFFrame(); }
};

constexpr uint32_t red = MainSoFFrame::red;
constexpr uint32_t amber = MainSoFFrame::amber;
constexpr uint32_t yellow = MainSoFFrame::yellow;
} // namespace

// Each row sets up one or more competing conditions and names the winner. Strip and destination
// numbers differ: strip 50 matches destination 2, strip 64 destination 24 and strip 69 destination
// 17. Talking to a destination other than the selected strip sets talking but draws no frame.
TEST_F(SoFFrameTest, WarningsFollowTheirPrecedence)
{
    struct Case
    {
        const char* what;
        FrameState state;
        uint32_t frame;
        const char* badge;
        bool talking;
    };
    const Case cases[] = {
        {"nothing", {}, 0, "", false},
        {"sends on faders", {.sofframe = true, .busmaster = 3}, amber, "SOF", false},
        {"sends on faders to the last matrix", {.sofframe = true, .busmaster = 27}, amber, "SOF", false},
        {"sends on faders on MAIN LR", {.sofframe = true, .busmaster = 28}, 0, "", false},
        {"bus master without the frame preference", {.busmaster = 3}, 0, "", false},
        {"talkback channel CH 40", {.strip = 39, .assign = 1}, red, "TALKBACK", false},
        {"talkback channel AUX 8", {.strip = 47, .assign = 2}, red, "TALKBACK", false},
        {"CH 40 without the talkback on it", {.strip = 39, .assign = 2}, 0, "", false},
        {"talkback channel under sends on faders",
         {.sofframe = true, .busmaster = 5, .strip = 39, .assign = 1},
         amber,
         "SOF",
         false},
        {"talkback channel on the input page", {.strip = 39, .page = 16, .assign = 1}, 0, "", false},
        {"source solo CH 39", {.strip = 38, .srcsolo = 1}, yellow, "SRCSOLO", false},
        {"source solo AUX 7 on the library page", {.strip = 46, .page = 20, .srcsolo = 2}, 0, "", false},
        {"talkback channel before source solo",
         {.strip = 39, .assign = 1, .srcsolo = 1},
         red,
         "TALKBACK",
         false},
        {"talking to the selected bus beats sends on faders",
         {.sofframe = true, .busmaster = 2, .strip = 50, .assign = 1, .talkA = true, .destA = 2},
         red,
         "SOF",
         true},
        {"talking to the selected main",
         {.strip = 64, .assign = 1, .talkA = true, .destA = 24},
         red,
         "",
         true},
        {"talking to the selected matrix",
         {.strip = 69, .assign = 2, .talkA = true, .destA = 17},
         red,
         "",
         true},
        {"talking to another bus", {.strip = 51, .assign = 1, .talkA = true, .destA = 2}, 0, "", true},
        {"talkback unassigned", {.strip = 50, .talkA = true, .destA = 2}, 0, "", false},
        {"talking on the library page", {.page = 20, .assign = 2, .talkB = true}, 0, "", true},
        {"talking to a bus on the mute page",
         {.strip = 50, .page = 26, .assign = 1, .talkA = true, .destA = 2},
         0,
         "",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        apply(c.state);
        const MainSoFFrame::Look look = frame().look();
        EXPECT_EQ(look.frame, c.frame);
        EXPECT_STREQ(look.badge, c.badge);
        if (look.badge[0] != 0)
        {
            // The badge has its own colour: when talking to the selected bus beats sends on
            // faders, the frame is red while the SOF badge stays amber. Other badges share the
            // frame's colour.
            EXPECT_EQ(look.badgeColour, std::strcmp(c.badge, "SOF") == 0 ? amber : c.frame);
        }
        EXPECT_EQ(look.talking, c.talking);
    }
}

TEST_F(SoFFrameTest, OutlineIsDrawnInTheFrameColour)
{
    apply({.sofframe = true, .busmaster = 3});
    const juce::Image shot = frame().createComponentSnapshot(frame().getLocalBounds());
    // Pixel (20, 1) lies on the top edge, a little in from the corner, where the outline runs.
    EXPECT_TRUE(guitest::nearColour(shot.getPixelAt(20, 1), juce::Colour(amber)));
    apply({.strip = 38, .srcsolo = 1});
    const juce::Image solo = frame().createComponentSnapshot(frame().getLocalBounds());
    EXPECT_TRUE(guitest::nearColour(solo.getPixelAt(20, 1), juce::Colour(yellow)));
    apply({});
    const juce::Image none = frame().createComponentSnapshot(frame().getLocalBounds());
    // Zero alpha shows that nothing at all is painted there at rest, not merely another colour.
    EXPECT_EQ(none.getPixelAt(20, 1).getAlpha(), 0);
}

TEST_F(SoFFrameTest, SceneBoxNeverOnTheLibraryPage)
{
    // Page 19 sits beside library page 20 and shows that only the latter suppresses the box.
    const struct
    {
        int page;
        bool showscene;
        bool shown;
    } cases[] = {{0, true, true}, {20, true, false}, {19, true, true}, {0, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        apply({.page = c.page, .showscene = c.showscene});
        EXPECT_EQ(frame().look().sceneBox, c.shown);
        EXPECT_EQ(frame().sceneLabel().isVisible(), c.shown);
    }
}

TEST_F(SoFFrameTest, SceneLabelNamesTheActiveScene)
{
    auto text = [] { return frame().sceneLabel().getText().toStdString(); };
    guitest::settle();
    EXPECT_EQ(text(), "NO SNAPSHOT LOADED");

    // Folder, extension and the "~3" suffix are all dropped, leaving "name".
    CE->lib->active->setString("I:/SHOWS/SUB/name~3.snap", -1, true);
    guitest::settle();
    EXPECT_EQ(text(), "name");

    // A scene the console loads clears the editor's own.
    CCE->lib->active->setString("I:/CONSOLE/mixer.snap", -1, true);
    guitest::settle();
    EXPECT_STREQ(CE->lib->active->getString(false), "");
    EXPECT_EQ(text(), "mixer");

    // A tilde that starts the name is no suffix; cutting there would leave an empty label.
    CCE->lib->active->setString("I:/dir/~", -1, true);
    guitest::settle();
    EXPECT_EQ(text(), "~");

    // The editor's show names the scene it last recalled, by its index; index 0 reads as none.
    const char scenes[] = "\x05"
                          "first\x04SNAP\x06"
                          "second\x04SNAP";
    // Each string is preceded by its length: 5 for "first", 4 for "SNAP", 6 for "second". The
    // literal is split after \x05 because the f of "first" would otherwise be read as another hex
    // digit. The size leaves out the closing null.
    CE->lib->updateSceneListPars(2, scenes, sizeof scenes - 1);
    // The index counts from one, so 2 picks "second".
    CE->lib->loaded->setInt(2, true);
    CE->lib->actshow->setString("I:/SHOWS/show.shw", -1, true);
    guitest::settle();
    EXPECT_EQ(text(), "second");
    CE->lib->loaded->setInt(0, true);
    guitest::settle();
    EXPECT_EQ(text(), "NO SCENE LOADED");
    // Teardown does not touch the scene list, so it is emptied here.
    CE->lib->updateSceneListPars(0, "", 0);
}
