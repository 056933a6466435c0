// Buttons, transport, jog wheel and the timed behaviour of a Tavix surface, on the test clock.

#include "core/capture_stream.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_stat.h"
#include "tavix_fixture.h"

#include <algorithm>

namespace
{

using miditest::aeAt;
using miditest::Surfaces;
using Messages = std::vector<std::string>;

// Feeds button presses and jog wheel messages to a surface on the test clock, then checks three
// outputs: the model's parameters, the MIDI sent back and the commands passed to the host. A bench
// sets the surface up and discards its start-up output. Reading the sent messages also empties
// them, so a later read covers just what followed the previous one. Timed behaviour runs in 50 ms
// ticks, which is why hold and display times here are multiples of 50. The table-driven tests
// build a new bench per row, but the model is reached through globals, so a row sets the
// parameters it depends on.
int count(const Messages& all, const std::string& m)
{
    return static_cast<int>(std::count(all.begin(), all.end(), m));
}

// A surface on layer 0 showing inputs 1..8.
struct Bench
{
    // The final read throws away what connecting and activating sent, so a test's first read
    // starts at its own actions. With firstInput 33 the eight strips show inputs 33..40.
    explicit Bench(int firstInput = 1)
    {
        t.connect(0);
        t.fill(0, 8, ce::Cfader::CH, firstInput);
        t.showLayer(0);
        t.activate(0);
        t.sent(0);
    }
    // The online state is set by a static call and is not part of the bench, so it must be
    // switched off here or it would carry over into the next case.
    ~Bench() { CcontrolEngine::setOnline(false); }

    Surfaces t;
};

// The model as text, to see that nothing in it changed.
std::string modelText()
{
    // Joins four dumps into one string, so a single comparison covers the engine, the control
    // engine, its local settings and its preferences.
    CaptureStream s;
    AE->dump(&s, false);
    CE->dump(&s, false);
    CE->local->dump(&s, false);
    CE->guiprefs->dump(&s, false);
    return s.text;
}

TEST(TavixButtons, RecHeldFor24TicksTogglesPhantomPowerOnce)
{
    struct Case
    {
        const char* name;
        juce::uint32 heldMs;
        int phantom;
    };
    // At 50 ms a tick, 1150 ms is 23 ticks and 1200 ms is 24. The 5000 ms row guards against
    // repeating: 100 ticks hold four runs of 24, and four toggles would end at 0 instead of 1.
    const Case cases[] = {
        {"released after 23 ticks", 1150, 0}, {"held 24 ticks", 1200, 1}, {"held much longer", 5000, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bench b;
        ncl::Cpar* vph = CaudioEngine::stripAt(2)->in->vph;
        b.t.press(0, 2);
        b.t.clock(0).advance(c.heldMs);
        b.t.release(0, 2);
        // Time runs on after the release, so a hold count that was not stopped at 23 ticks would
        // still reach 24 and fail the first row.
        b.t.clock(0).advance(2000);
        EXPECT_EQ(vph->getPos(), c.phantom);
    }
}

TEST(TavixButtons, MuteOverridesAGroupMuteAndTheNextPressClearsTheOverride)
{
    struct Case
    {
        const char* name;
        bool overrideAllowed;
        int shownMute;
        int overrideBefore;
        int mute;
        int overrideAfter;
    };
    // The model lifts a group mute while it is overridden, so the strip then shows 0.
    const Case cases[] = {
        {"group-muted: the press overrides", true, 2, 0, 0, 1},
        {"overridden: the next press clears it", true, 0, 1, 0, 0},
        {"not group-muted: the press mutes", true, 0, 0, 1, 0},
        {"no override allowed: the press mutes", false, 2, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bench b;
        // The first and last rows both show a group mute of 2, and this setting alone decides
        // between override and plain mute. The second row shows 0 just like the third, so there
        // the override flag makes the press clear it instead of muting.
        CCE->cfg->muteovr->setInt(c.overrideAllowed ? 1 : 0);
        ae::Cchannel* ch = CaudioEngine::stripAt(0);
        ch->emute->setInt(c.shownMute);
        ch->muteovr->setInt(c.overrideBefore);
        b.t.press(0, 16);
        EXPECT_EQ(ch->mute->getPos(), c.mute);
        EXPECT_EQ(ch->muteovr->getPos(), c.overrideAfter);
    }
}

TEST(TavixButtons, CustomControlSetsWrapAround)
{
    struct Case
    {
        int from;
        int note;
        int to;
    };
    const Case cases[] = {{1, 43, 16}, {16, 45, 1}, {5, 43, 4}, {5, 45, 6}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        Bench b;
        ncl::Cpar* set = CE->guiprefs->customcontrol[4];
        // This press gets the surface into custom mode, where 43 steps the set down and 45 steps
        // it up. The starting set is written afterwards, so it holds whatever the set was on
        // entry.
        b.t.press(0, 43);
        ASSERT_EQ(b.t.surface(0).getEncoderMode(), Tavix::modeCustom);
        set->set(static_cast<float>(c.from));
        b.t.settle();
        b.t.press(0, c.note);
        EXPECT_EQ(juce::roundToInt(set->value.load()), c.to);
        EXPECT_EQ(b.t.host.made[0]->set, c.to) << "the surface's user controls follow the set";
    }
}

TEST(TavixButtons, TapTempoAveragesTapsWithinTolerance)
{
    Bench b;
    miditest::FakeUserControl& button = b.t.host.made[0]->controls[0][1];
    button.mode = 1;
    b.t.press(0, 43);
    // Four taps 500 ms apart: the first starts the count, each later one passes the average on.
    for (int i = 0; i < 4; i++)
    {
        b.t.press(0, 0);
        b.t.release(0, 0);
        b.t.clock(0).advance(500);
    }
    // Four taps give three intervals, so the first tap adds no entry here, although it still
    // counts as a press below.
    EXPECT_EQ(button.taps, (std::vector<unsigned>{500, 500, 500}));
    // The average is kept in hundredths of a millisecond: 500 ms reads as 50000.
    EXPECT_EQ(b.t.surface(0).getTapAverage(0), 50000u);
    EXPECT_EQ(button.presses, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    // 600 ms after a 500 ms average is out of tolerance: the count starts again.
    b.t.clock(0).advance(100);
    // The fourth tap came at 1500 ms and the loop ended at 2000 ms, so this tap at 2100 ms is 600
    // ms after it. It clears the average and passes nothing to the control, hence still three
    // entries.
    b.t.press(0, 0);
    EXPECT_EQ(b.t.surface(0).getTapAverage(0), 0u);
    EXPECT_EQ(button.taps.size(), 3u);
    // Two taps at 480 ms after that form a new average.
    b.t.clock(0).advance(480);
    // The tap that restarted the count serves as the first of the new one, so a single further tap
    // 480 ms later is enough for an average.
    b.t.press(0, 0);
    EXPECT_EQ(b.t.surface(0).getTapAverage(0), 48000u);
    EXPECT_EQ(button.taps.back(), 480u);
}

TEST(TavixButtons, TapFlashEightTimesFlashesTheRecLedEightPeriods)
{
    Bench b;
    miditest::FakeUserControl& button = b.t.host.made[0]->controls[0][1];
    button.mode = 1;
    button.tapPeriod = 400;
    CE->globals->tapflash->setPos(1);
    b.t.press(0, 43);
    b.t.clock(0).advance(5000);
    b.t.press(0, 0);
    b.t.clock(0).advance(400);
    b.t.press(0, 0);
    // Drops what the mode change and the two taps sent, so the pattern holds nothing but what the
    // ticks below produce.
    b.t.sent(0);
    // The REC LED tick by tick: 1 lit, 0 dark, - unchanged.
    std::string pattern;
    for (int tick = 0; tick < 80; tick++)
    {
        b.t.clock(0).advance(50);
        const Messages m = b.t.sentHex(0);
        // One character per tick; if a tick sent both states, lit wins.
        pattern += count(m, "90 00 7F") > 0 ? '1' : count(m, "90 00 00") > 0 ? '0' : '-';
    }
    // Lit for three ticks (150 ms) every 400 ms (eight ticks), eight times; then dark on every tick.
    std::string expected;
    for (int n = 0; n < 7; n++) expected += "1--0----";
    // The eighth flash has no unchanged tail, because from its dark tick on the LED is sent dark
    // each tick. That makes 7 * 8 + 4 = 60 characters, and 20 zeros fill the 80.
    expected += "1--0";
    expected += std::string(80 - expected.size(), '0');
    // The first lit tick depends on where the flash falls against the tick loop, so both strings
    // are aligned there. If it is at index 2, 78 characters are compared.
    EXPECT_EQ(pattern.substr(pattern.find('1')), expected.substr(0, 80 - pattern.find('1')));
}

TEST(TavixButtons, UnusedNotesDoNothing)
{
    Bench b;
    // Being online matters: the recorder window test shows that an offline press sends the host no
    // command, so the empty command list below would prove little offline.
    CcontrolEngine::setOnline(true);
    // Lets timed work from going online finish before the snapshot, so that a later difference
    // comes from the notes.
    b.t.clock(0).advance(2000);
    b.t.sent(0);
    const std::string before = modelText();
    for (int note = 98; note < 128; note++)
    {
        // Note 100 is left out, so this test says nothing about it; the other 29 notes from 98 to
        // 127 are pressed and released.
        if (note == 100) continue;
        b.t.press(0, note);
        b.t.release(0, note);
    }
    b.t.clock(0).advance(2000);
    for (const std::string& m : b.t.sentHex(0)) EXPECT_EQ(m.substr(0, 2), "D0") << "only meters: " << m;
    EXPECT_EQ(modelText(), before);
    EXPECT_TRUE(b.t.host.commands.empty());
}

// Widens an integer parameter of the tree to 0..5000 for the scope.
class Widened
{
public:
    // The old upper bound is worked out from the step count: a range of 0..100 has 101 steps, and
    // 0 + 101 - 1 gives 100. It must be read before the constructor body redefines the range.
    explicit Widened(const char* path)
        : par(aeAt(path)), max(static_cast<int>(par->minValue()) + par->steps() - 1)
    {
        par->defineInt(par->name.load(), par->longName.load(), par->flags.load(), 0, 5000);
    }
    // A copy would restore the range a second time, possibly while the other object still needs it
    // wide.
    Widened(const Widened&) = delete;
    Widened& operator=(const Widened&) = delete;
    // Puts the old maximum back with a lower bound of 0, so this suits parameters whose range
    // starts at 0.
    ~Widened() { par->defineInt(par->name.load(), par->longName.load(), par->flags.load(), 0, max); }

private:
    // Not owned. It must stay declared before max, whose initialiser reads the range through it.
    ncl::Cpar* par;
    const int max;
};

TEST(TavixButtons, TransportNumberStaysWithinThreeDigits)
{
    struct Case
    {
        int sessions;
        int position;
        Messages digits;
    };
    // The newest session is number 1: position p of n shows n - p + 1.
    const Case cases[] = {
        {3, 1, {"B0 4B 20", "B0 4A 33", "B0 49 20"}},    {150, 1, {"B0 4B 31", "B0 4A 35", "B0 49 30"}},
        {1500, 1, {"B0 4B 39", "B0 4A 39", "B0 49 39"}}, {1500, 600, {"B0 4B 39", "B0 4A 30", "B0 49 31"}},
        {5, 0, {"B0 4B 2D", "B0 4A 2D", "B0 49 20"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sessions);
        Bench b;
        // The console's counts stay below 101; the surface's own limit of three digits is reached
        // through a wider range.
        const Widened sessions("cards.vlive.1.$stat.sessions"), position("cards.vlive.1.$stat.sessionpos");
        CcontrolEngine::setOnline(true);
        aeAt("cards.vlive.1.$stat.sdstate")->setPos(1);
        aeAt("cards.vlive.1.$stat.sessions")->setInt(c.sessions);
        aeAt("cards.vlive.1.$stat.sessionpos")->setInt(c.position);
        b.t.press(0, 53);
        ASSERT_EQ(b.t.surface(0).getTransportSource(), 1);
        const Messages shown = b.t.sentHex(0);
        // The source name comes first, in the same three digits that later carry the number; the
        // controllers run 4B, 4A, 49 from left to right.
        EXPECT_EQ(count(shown, "B0 4B 13") + count(shown, "B0 4A 04") + count(shown, "B0 49 31"), 3) << "SD1";
        // After 25 ticks the name gives way to the number. For 1500 sessions, position 600 gives
        // 1500 - 600 + 1 = 901, while position 1 gives 1500 and is held at 999.
        b.t.clock(0).advance(1250);
        Messages first3;
        for (const std::string& m : b.t.sentHex(0))
            if (m.substr(0, 5) == "B0 4B" || m.substr(0, 5) == "B0 4A" || m.substr(0, 5) == "B0 49")
                first3.push_back(m);
        // Comparing the whole list also requires exactly one message per digit, in left-to-right
        // order.
        EXPECT_EQ(first3, c.digits);
    }
}

TEST(TavixButtons, TalkbackModes)
{
    struct Case
    {
        const char* name;
        int mode;
        juce::uint32 heldMs;
        int on;
    };
    const Case cases[] = {{"AUTO, short press latches", 0, 300, 1},
                          {"AUTO, held is push to talk", 0, 800, 0},
                          {"PUSH", 1, 300, 0},
                          {"LATCH", 2, 800, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bench b;
        aeAt("cfg.talk.B.mode")->setPos(c.mode);
        b.t.press(0, 83);
        // Talkback comes on at the press in each mode; the modes differ in what the release does.
        // In AUTO the hold time decides: 300 ms stays on, 800 ms goes off.
        EXPECT_EQ(aeAt("cfg.talk.B.$on")->getPos(), 1);
        b.t.clock(0).advance(c.heldMs);
        b.t.release(0, 83);
        EXPECT_EQ(aeAt("cfg.talk.B.$on")->getPos(), c.on);
        EXPECT_EQ(aeAt("cfg.talk.A.$on")->getPos(), 0);
    }
}

TEST(TavixButtons, SoloOnTheTalkbackStripOnlyEverSwitchesItOff)
{
    // Inputs 33..40 put input 40 on the last strip, so note 15 is its solo and note 14 is that of
    // input 39.
    Bench b(33);
    aeAt("cfg.talk.assign")->setPos(1);
    ae::Cchannel* ch40 = CaudioEngine::stripAt(39);
    ae::Cchannel* ch39 = CaudioEngine::stripAt(38);
    for (int i = 0; i < 2; i++)
    {
        b.t.press(0, 15);
        EXPECT_EQ(ch40->solo->getPos(), 0);
        b.t.press(0, 14);
        EXPECT_EQ(ch39->solo->getPos(), i == 0 ? 1 : 0) << "other strips toggle";
    }
    // Set in the model because the button cannot switch it on; the press that follows must still
    // clear it.
    ch40->solo->setInt(1);
    b.t.press(0, 15);
    EXPECT_EQ(ch40->solo->getPos(), 0);
}

TEST(TavixButtons, RecorderWindowCommandGoesToTheHostOnlyOnline)
{
    Bench b;
    b.t.press(0, 87);
    EXPECT_TRUE(b.t.host.commands.empty());
    CcontrolEngine::setOnline(true);
    b.t.press(0, 87);
    // With card 2 ready, note 53 moves the transport to source 2, and the same window button then
    // sends 0x2022 instead of 0x2021.
    aeAt("cards.vlive.2.$stat.sdstate")->setPos(1);
    b.t.press(0, 53);
    ASSERT_EQ(b.t.surface(0).getTransportSource(), 2);
    b.t.press(0, 87);
    EXPECT_EQ(b.t.host.commands, (std::vector<std::pair<int, bool>>{{0x2021, true}, {0x2022, true}}));
}

TEST(TavixButtons, PageButtonsToggleChannelPagesWithTheMixView)
{
    Bench b;
    // (note, page after the press), in order from page 24
    const std::pair<int, int> steps[] = {{62, 1},  {62, 24}, {65, 3},  {51, 0},
                                         {70, 14}, {70, 14}, {51, 24}, {80, 19}};
    // Each step starts from the page the previous one left, so the order of the table matters. A
    // second 62 goes back to 24, a second 70 stays on 14, and 51 leads to 0 from page 3 but to 24
    // from page 14.
    CE->pageidx->setInt(24);
    for (const auto& [note, page] : steps)
    {
        b.t.press(0, note);
        EXPECT_EQ(CE->pageidx->getPos(), page) << note;
    }
}

TEST(TavixButtons, JogWheelStopsAtTheEnd)
{
    Bench b;
    CcontrolEngine::setOnline(true);
    AE->stat->usbstate->setPos(2);
    ncl::Cpar* pos = aeAt("play.$pos");
    pos->set(10.0f);
    aeAt("play.$total")->set(12.0f);
    // The low bits count detents and 0x40 marks a left turn. Five to the right would take 10 to
    // 15, so it stops at 12; 0x42 is two to the left, back to 10.
    b.t.feed(0, {0xB0, 60, 0x05});
    EXPECT_EQ(pos->value.load(), 12.0f) << "the player stops at the title's length";
    b.t.feed(0, {0xB0, 60, 0x42});
    EXPECT_EQ(pos->value.load(), 10.0f);

    aeAt("cards.vlive.1.$stat.sdstate")->setPos(1);
    // Moves the transport from the USB player to card 1, so the wheel now works the card's elapsed
    // time.
    b.t.press(0, 53);
    aeAt("cards.vlive.1.$stat.sessionpos")->setInt(1);
    aeAt("cards.vlive.1.$stat.sessionlen")->set(1500.0f);
    ncl::Cpar* etime = aeAt("cards.vlive.1.$stat.etime");
    etime->set(1000.0f);
    b.t.feed(0, {0xB0, 60, 0x03});
    EXPECT_EQ(etime->value.load(), 1300.0f) << "100 ms a detent";
    // The session's length less 1 ms, which the position's 10 ms grid takes to the length.
    b.t.feed(0, {0xB0, 60, 0x05});
    EXPECT_EQ(etime->value.load(), 1500.0f) << "stops at the session's length";
    etime->set(1200.0f);
    aeAt("cards.vlive.1.$stat.state")->setPos(2);
    // Five detents left would give 700 if the wheel were not ignored in this state.
    b.t.feed(0, {0xB0, 60, 0x45});
    EXPECT_EQ(etime->value.load(), 1200.0f) << "not while playing";
}

TEST(TavixButtons, UsbTransportFollowsPlayerAndRecorderStates)
{
    struct Case
    {
        const char* name;
        int note;
        int player;
        int recorder;
        int playerAction;
        int recorderAction;
    };
    // States: player STOP, PLAY, PAUSE, ERROR; recorder STOP, REC, PAUSE. Actions: player IDLE, STOP,
    // PLAY, PAUSE, NEXT, PREV; recorder IDLE, STOP, REC, PAUSE.
    const Case cases[] = {
        {"FF", 92, 1, 0, 4, 0},
        {"REW in error", 91, 3, 0, 0, 0},
        {"STOP recording", 93, 1, 1, 0, 1},
        {"STOP playing", 93, 1, 0, 1, 0},
        {"REC", 95, 0, 0, 0, 2},
        {"REC while recording", 95, 0, 1, 0, 3},
        {"REC paused", 95, 0, 2, 0, 2},
        {"PLAY playing", 94, 1, 0, 3, 0},
        {"PLAY paused", 94, 2, 0, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bench b;
        CcontrolEngine::setOnline(true);
        AE->stat->usbstate->setPos(2);
        aeAt("play.$actstate")->setPos(c.player);
        aeAt("rec.$actstate")->setPos(c.recorder);
        b.t.press(0, c.note);
        // Both actions are checked, so a press must also leave the other device idle: STOP with
        // player and recorder both running stops the recorder alone.
        EXPECT_EQ(aeAt("play.$action")->getPos(), c.playerAction);
        EXPECT_EQ(aeAt("rec.$action")->getPos(), c.recorderAction);
    }
}

TEST(TavixButtons, TransportLedsUseTwoForOnAndOneForFlashing)
{
    Bench b;
    CcontrolEngine::setOnline(true);
    AE->stat->usbstate->setPos(2);
    aeAt("play.$actstate")->setPos(2);
    aeAt("rec.$actstate")->setPos(1);
    aeAt("play.repeat")->setInt(1);
    // Automix X on, Y off.
    AE->cfg->amix->x->setPos(1);
    AE->cfg->amix->y->setPos(0);
    b.t.surface(0).check_playerleds(0);
    b.t.surface(0).set_transportleds();
    // The LED notes match the buttons: 0x5E is 94, PLAY, flashing for pause, and 0x5F is 95, REC,
    // lit while recording. The exact list also fixes the order and rules out further messages.
    EXPECT_EQ(b.t.sentHex(0), (Messages{"90 5B 00", "90 5C 00", "90 5D 00", "90 5E 01", "90 5F 02",
                                        "90 58 02", "90 59 02", "90 5A 00"}));
}

TEST(TavixButtons, ModeDisplayShowsForTheTimeAndTheSetNumberStays)
{
    Bench b;
    b.t.press(0, 41);
    Messages m = b.t.sentHex(0);
    EXPECT_EQ(count(m, "B0 4B 14") + count(m, "B0 4A 12"), 2) << "TR";
    b.t.clock(0).advance(1250);
    m = b.t.sentHex(0);
    EXPECT_EQ(count(m, "B0 4B 2D"), 1) << "back to the transport number";

    // Set before the button is pressed: entering custom mode shows the current set without
    // stepping it, so 12 appears as C12.
    CE->guiprefs->customcontrol[4]->set(12.0f);
    b.t.press(0, 43);
    b.t.clock(0).advance(1250);
    m = b.t.sentHex(0);
    EXPECT_EQ(count(m, "B0 4B 03") + count(m, "B0 4A 31") + count(m, "B0 49 32"), 3) << "C12";
    // The earlier mode name gave way to the transport number after the same 1250 ms, so the
    // missing dash shows that C12 was not replaced.
    EXPECT_EQ(count(m, "B0 4B 2D"), 0) << "the set number stays";
}

} // namespace
