/*
 * Exercises the assignable controls of the editor: what a button event writes to the parameter
 * tree, which LED state and blink period a control shows, which layer a set of controls is bound
 * to, and how tap tempo averages presses. Most cases follow one path: build an engine, write mode
 * and slots into a control element, bind a control to it, send events, then compare positions read
 * back from the tree. Table tests build a new engine for each row, so no row sees what an earlier
 * one wrote. The tests make themselves the message thread before an engine exists, and call a
 * listener directly or pump messages where a change has to arrive. The tap tempo tests at the end
 * need neither engine nor tree, only a time that they step themselves.
 */
#include "core/capture_stream.h"
#include "core/ncl_test_util.h"
#include "core/textstream.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/tap_tempo.h"
#include "link/user_control.h"
#include "link/user_control_set.h"
#include "midi_memory_ports.h"
#include "model/ae_instance.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_library.h"
#include "model/control/ce_usercontrol.h"
#include "model/control/locals.h"
#include "surface_test_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using sfc::CsfcUserControl;

namespace
{

// Index of the upper button within a block; the lower button, used by the surface test, is index
// 2.
constexpr int BU = 1;

// Gives "name=position" as text, so a failed comparison prints which parameter differs and by how
// much.
std::string at(const char* name, const ncl::Cpar* p)
{
    return std::string(name) + "=" + std::to_string(p->getPos());
}

// The space goes in only once something is in the string, so the result has no leading blank and
// can be compared exactly with a row's expected text.
std::string join(std::initializer_list<std::string> parts)
{
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

// The upper button of block 1 of the editor's layer "1", with its mode and slots.
ce::CuserControlElement* button(int mode, int s0, int s1, int s2)
{
    // Layer "1" sits at index 6 of the layers, the indices below it being taken by others such as
    // "daw2" at 3. The layer tests further down count from the same 6.
    ce::CuserControlElement* e = CE->user->element(6, 0, BU);
    e->mode->setPos(mode);
    e->slot[0]->setPos(s0);
    e->slot[1]->setPos(s1);
    e->slot[2]->setPos(s2);
    return e;
}

// Tables build a fresh engine per case.
class UserControlTables : public ::testing::Test
{
protected:
    // A base constructor runs before the members of a derived fixture, so the thread is already
    // the message thread when UserControlLogic creates its engine.
    UserControlTables() { ncltest::becomeMessageThread(); }
};

// For tests that need a single engine throughout; it is created after the base constructor and
// destroyed with the fixture.
class UserControlLogic : public UserControlTables
{
protected:
    vexotest::ScopedEngine engine;
};

// One event sequence on one bound button, from a prior state, against what it wrote.
TEST_F(UserControlTables, ButtonEventsWriteWhatTheirFunctionAsks)
{
    // The strip is looked up at each call, not once: no engine exists yet at this point, and each
    // row replaces the engine, so a stored pointer would be left dangling.
    const auto strip4 = [] { return CaudioEngine::stripAt(4); };
    // The MIDI rows are checked through the third slot, where the value of the last event is
    // found: 127 after a press, 0 after a release.
    const auto value = [] { return at("value", CE->user->element(6, 0, BU)->slot[2]); };
    const auto pages = [] { return join({at("page", CE->pageidx), at("sel", CE->selidx)}); };
    const auto mute = [strip4] {
        return join({at("muteovr", strip4()->muteovr), at("mute", strip4()->mute)});
    };
    // One row: mode and slots of the element, a prior state of the tree, the events in order, and
    // the text that observe must give. Event 1 is a press, 0 a release, -1 forces off and -3
    // toggles.
    struct Case
    {
        const char* name;
        int mode, s0, s1, s2;
        std::function<void()> prior;
        std::vector<int> events;
        std::function<std::string()> observe;
        const char* expected;
    };
    // Example of the first two rows: slots 10 and 1 ask for channel 10 and page 1. From page 5 and
    // channel 3 the first press gives "page=1 sel=10", and the second goes back to "page=5 sel=3".
    // If the page to return to is the one already shown, the result is page 0 instead. Forced off
    // with no press before it, the control goes to page 0 and channel 0.
    const Case cases[] = {
        {"CHPAGE first press saves and jumps",
         12,
         10,
         1,
         0,
         [] { CE->pageidx->setPos(5), CE->selidx->setPos(3); },
         {1},
         pages,
         "page=1 sel=10"},
        {"CHPAGE second press restores channel and page",
         12,
         10,
         1,
         0,
         [] { CE->pageidx->setPos(5), CE->selidx->setPos(3); },
         {1, 1},
         pages,
         "page=5 sel=3"},
        {"CHPAGE restore to the page shown goes to page 0",
         12,
         10,
         1,
         0,
         [] { CE->pageidx->setPos(1), CE->selidx->setPos(3); },
         {1, 1},
         pages,
         "page=0 sel=3"},
        {"CHPAGE GATE refused on a bus",
         12,
         50,
         3,
         0,
         [] { CE->pageidx->setPos(5), CE->selidx->setPos(3); },
         {1},
         pages,
         "page=5 sel=3"},
        {"CHPAGE force off restores",
         12,
         50,
         3,
         0,
         [] { CE->pageidx->setPos(5), CE->selidx->setPos(3); },
         {-1},
         pages,
         "page=0 sel=0"},
        {"PAGE EFFECTS jumps", 13, 0, 0, 0, [] { CE->pageidx->setPos(5); }, {1}, pages, "page=14 sel=0"},
        {"PAGE EFFECTS twice returns",
         13,
         0,
         0,
         0,
         [] { CE->pageidx->setPos(5); },
         {1, 1},
         pages,
         "page=5 sel=0"},
        {"PAGE USB PLAY/REC does nothing",
         13,
         9,
         0,
         0,
         [] { CE->pageidx->setPos(5); },
         {1},
         pages,
         "page=5 sel=0"},
        {"PAGE VEXO LIVE does nothing",
         13,
         10,
         0,
         0,
         [] { CE->pageidx->setPos(5); },
         {1},
         pages,
         "page=5 sel=0"},
        {"PAGE FADER VIEW does nothing",
         13,
         12,
         0,
         0,
         [] { CE->pageidx->setPos(5); },
         {1},
         pages,
         "page=5 sel=0"},
        {"PAGE SENDS VIEW does nothing",
         13,
         13,
         0,
         0,
         [] { CE->pageidx->setPos(5); },
         {-2},
         pages,
         "page=5 sel=0"},
        {"SOF on", 7, 3, 0, 0, [] {}, {1}, [] { return at("sof", CE->sof); }, "sof=5"},
        {"SOF on then off", 7, 3, 0, 0, [] {}, {1, 1}, [] { return at("sof", CE->sof); }, "sof=1"},
        {"SOF force off",
         7,
         3,
         0,
         0,
         [] { CE->sof->setPos(5); },
         {-1},
         [] { return at("sof", CE->sof); },
         "sof=1"},
        {"MUTE toggles the mute", 1, 4, 0, 0, [] {}, {1}, mute, "muteovr=0 mute=1"},
        {"MUTE of a group-muted strip overrides",
         1,
         4,
         0,
         0,
         [strip4]
         {
             // The setting in cfg permits the override, and emute at 2 makes the strip count as
             // muted by a group. Only with both does a press set muteovr; the row without the
             // setting shows the same press toggling the strip's own mute.
             CE->cfg->muteovr->setPos(1);
             strip4()->emute->setPos(2);
         },
         {1},
         mute,
         "muteovr=1 mute=0"},
        {"MUTE with the override on clears it",
         1,
         4,
         0,
         0,
         [strip4]
         {
             // Starts with the override already on, so the press has to take it back and leave the
             // strip's own mute at 0.
             CE->cfg->muteovr->setPos(1);
             strip4()->muteovr->setPos(1);
         },
         {1},
         mute,
         "muteovr=0 mute=0"},
        {"MUTE without the override setting toggles",
         1,
         4,
         0,
         0,
         [strip4] { strip4()->emute->setPos(2); },
         {1},
         mute,
         "muteovr=0 mute=1"},
        {"MIDI CC push press", 22, 0, 7, 0, [] {}, {1}, value, "value=127"},
        {"MIDI CC push release", 22, 0, 7, 0, [] {}, {1, 0}, value, "value=0"},
        {"MIDI CC push ignores toggle", 22, 0, 7, 0, [] {}, {-3}, value, "value=0"},
        {"MIDI note push press", 24, 0, 60, 0, [] {}, {1}, value, "value=127"},
        {"MIDI CC toggle twice", 21, 0, 7, 0, [] {}, {1, 1}, value, "value=0"},
        {"SD marker 0 locates to the start",
         29,
         0,
         0,
         0,
         [] { AE->cards->ctl[0]->stime->set(12.0f); },
         {1},
         []
         {
             // The time is compared as text, and std::to_string writes a float with six decimals,
             // hence "0.000000" in the expected string.
             ae::Cvexolive_ctl* c = AE->cards->ctl[0];
             return join(
                 {"stime=" + std::to_string(c->stime->state().value), at("gotomarker", c->gotomarker)});
         },
         "stime=0.000000 gotomarker=101"},
        {"SD marker refused while recording",
         29,
         0,
         0,
         0,
         [] { AE->cards->status[0]->state->setPos(3), AE->cards->ctl[0]->gotomarker->setPos(7); },
         {1},
         [] { return at("gotomarker", AE->cards->ctl[0]->gotomarker); },
         "gotomarker=7"},
        {"SCENES on the console's library",
         20,
         4,
         0,
         0,
         [] { ce::Clibrary::mediaswitch()->setPos(0); },
         {1},
         [] {
             // The index written is one above the slot: slot 4 gives actionidx 5. Both parameters
             // are read because the action alone does not say which scene it is for.
             return join({at("actionidx", CCE->lib->actionidx), at("action", CCE->lib->action)});
         },
         "actionidx=5 action=6"},
        {"GPIO delay switch toggles",
         17,
         10,
         0,
         0,
         [] {},
         {1},
         [] { return at("delay10", AE->gpiodelay[2]); },
         "delay10=1"},
        {"GPIO push flag on while held",
         17,
         5,
         0,
         0,
         [] {},
         {1},
         [] { return at("gpstate", CE->gpiocfg[1]->gpstate); },
         "gpstate=1"},
        {"GPIO push flag off on release",
         17,
         5,
         0,
         0,
         [] {},
         {1, 0},
         [] { return at("gpstate", CE->gpiocfg[1]->gpstate); },
         "gpstate=0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the control, so it is destroyed after it: the control lets go of its
        // element while the tree still exists.
        vexotest::ScopedEngine fresh;
        // Mode, slots and prior state are all in place before setControl, so the control binds to
        // a finished assignment.
        ce::CuserControlElement* e = button(c.mode, c.s0, c.s1, c.s2);
        c.prior();
        CsfcUserControl control(0, false);
        control.setControl(e);
        // All events of a row go to the same control, since a second press depends on what the
        // first one left behind.
        for (int event : c.events) control.button_pressed(event);
        EXPECT_EQ(c.observe(), c.expected);
    }
}

TEST_F(UserControlLogic, EncodersAndUnboundControlsTakeNoEvents)
{
    // The same assignment as the "SOF on" row, where a press moves sof to 5. A position still at 1
    // therefore proves that the event was ignored.
    ce::CuserControlElement* e = button(7, 3, 0, 0);
    CsfcUserControl encoder(0, true);
    encoder.setControl(e);
    encoder.button_pressed(1);
    EXPECT_EQ(CE->sof->getPos(), 1);
    CsfcUserControl unbound(0, false);
    // Pressed twice without a binding: before setControl was ever called, and again after setOff
    // has removed the binding. Neither press may reach the element's function.
    unbound.button_pressed(1);
    unbound.setControl(e);
    unbound.setOff();
    unbound.button_pressed(1);
    EXPECT_EQ(CE->sof->getPos(), 1);
    // A control that is switched off shows LED state 0, not the 1 of a bound function that is
    // merely inactive.
    EXPECT_EQ(unbound.ledState->getPos(), 0);
}

// Scene recall on the console's library: the tag must be in place when the action arrives.
TEST(UserControlScenes, SceneTagIsWrittenBeforeTheAction)
{
    ncltest::becomeMessageThread();
    vexotest::ScopedEngine engine(true);
    // The callback is a lambda without captures, so it can reach only static data. The lock covers
    // the list in the callback and in the checks at the end.
    static std::mutex lock;
    static std::vector<std::string> writes;
    // Static data outlives the test, so a repeated run in the same process would otherwise start
    // with the writes of the run before.
    writes.clear();
    ce::Clibrary::mediaswitch()->setPos(0);
    ce::CuserControlElement* e = CE->user->element(6, 0, BU);
    e->mode->setPos(20);
    e->slot[0]->setPos(2);
    CsfcUserControl control(0, false);
    control.setControl(e);
    // Lets the changes made by the setup drain before the callback is installed; otherwise they
    // could be counted among the writes of the button.
    vexotest::settleTree(engine.get());
    engine->set_chg_callback(5, nullptr,
                             [](void*, ncl::Cpar* p)
                             {
                                 if (static_cast<ncl::Cnode*>(p) == AE) return;
                                 // Other parameters may change too; only the order of these two
                                 // matters here.
                                 if (p != CCE->lib->action && p != CCE->lib->actionidx) return;
                                 std::lock_guard<std::mutex> g(lock);
                                 writes.push_back(at(p->name.load(), p));
                             });
    control.button_pressed(1);
    // The callback stays installed until the tree has settled, so that writes still under way
    // after button_pressed returns are recorded as well.
    vexotest::settleTree(engine.get());
    engine->set_chg_callback(5, nullptr, nullptr);
    std::lock_guard<std::mutex> g(lock);
    // Fatal on a wrong count, because the next checks index the list.
    ASSERT_EQ(writes.size(), 2u);
    // Slot 2 gives index 3, one above the slot as in the button table. If the action came first,
    // it would meet the index of an earlier scene.
    EXPECT_EQ(writes[0], "$actionidx=3");
    // rfind from position 0 tests for a prefix. The "=" in it keeps "$actionidx" from matching,
    // and the value of the action is left open.
    EXPECT_EQ(writes[1].rfind("$action=", 0), 0u);
}

// Tap tempo on effect parameters of either unit, and the blink period they show.
TEST_F(UserControlLogic, TapTempoWritesTheUnitsValueAndItsBlinkPeriod)
{
    // One row: the parameter's name, unit and range, the tapped interval in ms, whether the tap is
    // taken, the value afterwards and the blink period shown for it.
    struct Case
    {
        const char* name;
        const char* par;
        unsigned unit;
        float min, max;
        unsigned tap;
        bool taken;
        float written;
        unsigned period;
    };
    // A tap of 500 ms becomes 1000 / 500 = 2 Hz for a rate and stays 500 for a time, and both
    // blink every 500 ms. Blinking starts at 150 ms. A refused tap leaves the parameter at its
    // minimum.
    const Case cases[] = {
        {"speed in Hz", "spd", ncl::U_HZ, 0.05f, 5.0f, 500, true, 2.0f, 500},
        {"time in ms", "time", ncl::U_MS, 1.0f, 3000.0f, 500, true, 500.0f, 500},
        {"149 ms blinks not", "time", ncl::U_MS, 1.0f, 3000.0f, 149, true, 149.0f, 0},
        {"150 ms blinks", "time", ncl::U_MS, 1.0f, 3000.0f, 150, true, 150.0f, 150},
        {"other names take no tap", "fb", ncl::U_MS, 1.0f, 3000.0f, 500, false, 1.0f, 0},
        {"no tap of 0 ms", "time", ncl::U_MS, 1.0f, 3000.0f, 0, false, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ncl::CparLinFloat p(nullptr);
        p.defineLinFloat(c.par, nullptr, c.unit, c.min, c.max, 0.01f, "%.2f");
        // A known start value: when the tap is refused, the row expects exactly this minimum to be
        // still there.
        p.set(c.min);
        CsfcUserControl control(0, false);
        // Function and target are set by hand, so the tap is tested without an element or an
        // effect behind it.
        control.functionType = 9;
        control.target = &p;
        EXPECT_EQ(control.button_tap(c.tap), c.taken);
        EXPECT_FLOAT_EQ(p.state().value, c.written);
        // 99 is no row's result, so the check fails if ledStateOf leaves the period unwritten
        // instead of setting it to 0.
        unsigned period = 99;
        CsfcUserControl::ledStateOf(9, &p, control.selectors, 0, period);
        EXPECT_EQ(period, c.period);
    }
}

TEST_F(UserControlLogic, ZeroHertzGivesNoBlinkPeriod)
{
    // The range has to begin at 0 here, otherwise 0 Hz could not be set. A period of 1000 / 0 ms
    // does not exist, so the answer must be 0, no blinking, while the LED state stays 1.
    ncl::CparLinFloat p(nullptr);
    p.defineLinFloat("spd", nullptr, ncl::U_HZ, 0.0f, 5.0f, 0.05f, "%.2f");
    p.set(0.0f);
    ncl::Cpar* none[3] = {};
    unsigned period = 99;
    EXPECT_EQ(CsfcUserControl::ledStateOf(9, &p, none, 0, period), 1);
    EXPECT_EQ(period, 0u);
}

// The LED state of every rule, from its target's and selectors' positions.
TEST_F(UserControlTables, LedStateOfEveryRule)
{
    // Free-standing parameters take the place of real targets and slots. Their range of 0 to 127
    // holds every position used in the table, so none is clipped.
    ncl::CparInt t(nullptr, "t", nullptr, 0, 0, 127);
    ncl::CparInt s0(nullptr, "s0", nullptr, 0, 0, 127);
    ncl::CparInt s1(nullptr, "s1", nullptr, 0, 0, 127);
    // An effect parameter with two positions lights like a switch: at 1 it gives state 2, while
    // the integer parameter at 40 gives 1.
    ncl::CparBool two(nullptr, "two", nullptr, 0);
    ncl::Cpar* sel[3] = {&s0, &s1, nullptr};
    // The fields t, s0 and s1 are positions to set on the parameters of the same names; prior
    // prepares the state of the tree that some rules compare them with.
    struct Case
    {
        const char* name;
        int type;
        ncl::Cpar* target;
        int t, s0, s1;
        std::function<void()> prior;
        int led;
    };
    const auto none = [] {};
    // Rules that look at the tree compare it with the selectors. For "OTHER layer shown", selector
    // 3 means layer index 6 + 3 = 9, so a preference of 9 gives 2 and one of 8 gives 1. For "scene
    // current", selector 4 matches activeid 5. A missing target or a selector out of range mostly
    // ends in 0, as the rows show.
    const Case cases[] = {
        {"off", 0, &t, 1, 0, 0, none, 0},
        {"USB fixed", 991, &t, 1, 0, 0, none, 0},
        {"SD fixed", 992, &t, 1, 0, 0, none, 0},
        {"mute group fixed on", 993, &t, 1, 0, 0, none, 4},
        {"mute group fixed off", 993, &t, 0, 0, 0, none, 1},
        {"mute group without target", 993, nullptr, 0, 0, 0, none, 0},
        {"show control fixed", 994, nullptr, 0, 0, 0, none, 1},
        {"mute on", 1, &t, 1, 0, 0, none, 4},
        {"DCA mute off", 6, &t, 0, 0, 0, none, 1},
        {"solo on", 2, &t, 1, 0, 0, none, 3},
        {"solo off", 2, &t, 0, 0, 0, none, 1},
        {"insert on", 3, &t, 1, 0, 0, none, 2},
        {"insert without target", 4, nullptr, 0, 0, 0, none, 0},
        {"SOF", 7, &t, 3, 0, 0, none, 10},
        {"spill", 8, &t, 0, 0, 0, none, 10},
        {"fader page", 14, &t, 0, 0, 0, none, 10},
        {"view page", 15, &t, 0, 0, 0, none, 10},
        {"DAW button flashing", 10, &t, 2, 0, 0, none, 3},
        {"DAW V-pot", 11, &t, 0, 0, 0, none, 1},
        {"FX switch on", 9, &two, 1, 0, 0, none, 2},
        {"FX value", 9, &t, 40, 0, 0, none, 1},
        {"FX without target", 9, nullptr, 0, 0, 0, none, 0},
        {"CHPAGE shown", 12, &t, 0, 10, 1, [] { CE->pageidx->setPos(1), CE->selidx->setPos(10); }, 2},
        {"CHPAGE other channel", 12, &t, 0, 10, 1, [] { CE->pageidx->setPos(1), CE->selidx->setPos(9); }, 1},
        {"CHPAGE page out of range", 12, &t, 0, 10, 11, none, 0},
        {"PAGE shown", 13, &t, 0, 0, 0, [] { CE->pageidx->setPos(14); }, 2},
        {"PAGE not shown", 13, &t, 0, 0, 0, [] { CE->pageidx->setPos(15); }, 1},
        {"PAGE FADER VIEW", 13, &t, 0, 12, 0, none, 10},
        {"PAGE VEXO LIVE", 13, &t, 0, 10, 0, none, 10},
        {"PAGE USB PLAY/REC", 13, &t, 0, 9, 0, none, 10},
        {"PAGE SENDS VIEW", 13, &t, 0, 13, 0, none, 10},
        {"PAGE out of range", 13, &t, 0, 16, 0, none, 0},
        {"OTHER monitor chosen", 16, &t, 1, 5, 0, none, 2},
        {"OTHER monitor other", 16, &t, 2, 5, 0, none, 1},
        {"OTHER fixed fader", 16, &t, 0, 12, 0, none, 10},
        {"OTHER channel next", 16, &t, 0, 17, 0, none, 1},
        {"OTHER layer shown", 16, &t, 0, 27, 3, [] { CE->guiprefs->customcontrol[0]->setPos(9); }, 2},
        {"OTHER layer other", 16, &t, 0, 27, 3, [] { CE->guiprefs->customcontrol[0]->setPos(8); }, 1},
        {"OTHER layer step", 16, &t, 0, 27, 16, none, 1},
        {"OTHER switch on", 16, &t, 1, 7, 0, none, 2},
        {"show control running", 19, &t, 0, 0, 0,
         [] { ce::Clibrary::mediaswitch()->setPos(1), CE->lib->actshow->setString("show"); }, 1},
        {"show control idle", 19, &t, 0, 0, 0, [] { ce::Clibrary::mediaswitch()->setPos(0); }, 0},
        {"scene current", 20, &t, 0, 4, 0,
         [] { ce::Clibrary::mediaswitch()->setPos(0), CCE->lib->activeid->setPos(5); }, 2},
        {"scene other", 20, &t, 0, 3, 0,
         [] { ce::Clibrary::mediaswitch()->setPos(0), CCE->lib->activeid->setPos(5); }, 1},
        {"USB stop key stopped", 26, &t, 0, 0, 0, none, 2},
        {"USB stop key error", 26, &t, 3, 7, 0, none, 4},
        {"USB play key playing", 26, &t, 1, 1, 0, none, 5},
        {"USB play key paused", 26, &t, 2, 4, 0, none, 3},
        {"USB record key recording", 26, &t, 1, 8, 0, none, 4},
        {"USB next key", 26, &t, 1, 5, 0, none, 1},
        {"SD stop stopped", 27, &t, 0, 0, 0, none, 2},
        {"SD play playing", 30, &t, 2, 1, 0, none, 5},
        {"SD rec recording", 27, &t, 3, 2, 0, none, 4},
        {"SD pause paused", 27, &t, 1, 3, 0, none, 3},
        {"SD play-pause playing", 27, &t, 2, 5, 0, none, 5},
        {"SD add marker", 27, &t, 0, 6, 0, none, 1},
        {"SD out of range", 27, &t, 0, 14, 0, none, 0},
        {"SD session", 28, &t, 0, 0, 0, none, 1},
        {"SD marker", 32, &t, 0, 0, 0, none, 1},
        {"MIDI CC on", 21, &t, 127, 0, 0, none, 2},
        {"fader start off", 18, &t, 0, 0, 0, none, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Renews the tree only. The parameters t, s0, s1 and two live outside it and keep their
        // positions from row to row, which is why they are set again below.
        vexotest::ScopedEngine fresh;
        c.prior();
        // Some rows pass no target on purpose, to test the rule's answer to null.
        if (c.target != nullptr) c.target->setPos(c.t);
        s0.setPos(c.s0);
        s1.setPos(c.s1);
        unsigned period = 0;
        EXPECT_EQ(CsfcUserControl::ledStateOf(c.type, c.target, sel, 0, period), c.led);
    }
}

// A bound control shows its state in "ledstate" and follows its target.
TEST_F(UserControlLogic, BoundControlFollowsItsTarget)
{
    ce::CuserControlElement* e = button(1, 4, 0, 0);
    CsfcUserControl control(0, false);
    control.setControl(e);
    EXPECT_EQ(control.ledState->getPos(), 1);
    CaudioEngine::stripAt(4)->emute->setPos(1);
    // Calls the listener directly instead of waiting for the change to be delivered, so the LED
    // state can be checked at once.
    control.listener_callback(0, nullptr);
    EXPECT_EQ(control.ledState->getPos(), 4);
    e->slot[0]->setPos(5);
    // This callback makes the control read its slots again. Strip 4 is still muted, so the fall
    // from 4 to 1 shows that the LED now follows strip 5.
    control.listener_callback(9, nullptr);
    EXPECT_EQ(control.ledState->getPos(), 1);
}

// Adds what the tests of whole sets share: the layer preference of a window and the element that a
// section's upper button is bound to.
class UserControlSets : public UserControlLogic
{
protected:
    static ncl::Cpar* preference(int w) { return CE->guiprefs->customcontrol[w]; }
    static ce::CuserControlElement* shownUpper(sfc::CuserControlSet& set, int j)
    {
        // Returns the element itself, so the tests compare pointers: equal contents in another
        // layer would not pass.
        return set.section(j)->upper->element;
    }
};

TEST_F(UserControlSets, LayerChangeOfOneWindowRebindsItsSetOnly)
{
    // Both windows start on the same layer, so a set that listened to the wrong window's
    // preference would show up below.
    preference(1)->setPos(6);
    preference(2)->setPos(6);
    sfc::CuserControlSet one(1), two(2);
    preference(2)->setPos(9);
    // The change reaches the sets through the message loop; without pumping, set two would still
    // show its old layer.
    ncltest::pump();
    for (int j = 0; j < 4; j++)
    {
        EXPECT_EQ(shownUpper(two, j), CCE->user->element(9, j, BU));
        EXPECT_EQ(shownUpper(one, j), CCE->user->element(6, j, BU));
    }
}

TEST_F(UserControlSets, DawButtonPageShowsItsDawLayer)
{
    // Preference, DAW number and button page are in place before the set is built, so its first
    // binding must already take the DAW page into account.
    preference(0)->setPos(7);
    CE->user->daw->setPos(1);
    CE->daw->bpage->setPos(2);
    sfc::CuserControlSet set(0);
    EXPECT_EQ(shownUpper(set, 0), CCE->user->element(3, 0, BU));
    EXPECT_STREQ(CCE->user->layer(3)->name.load(), "daw2");
    // While the button page is 2, a new preference must not change what is shown: the set stays on
    // layer 3.
    preference(0)->setPos(8);
    set.listener_callback(2, nullptr);
    EXPECT_EQ(shownUpper(set, 0), CCE->user->element(3, 0, BU));
    // With the button page back at 0 the preference counts again, and the set shows layer 8, which
    // was chosen in the meantime.
    CE->daw->bpage->setPos(0);
    set.listener_callback(1, nullptr);
    EXPECT_EQ(shownUpper(set, 0), CCE->user->element(8, 0, BU));
}

// The sets rebind on every layer change; the control engine must not grow with them.
TEST_F(UserControlSets, ThousandLayerSwitchesLeaveTheControlEngineUnchanged)
{
    const auto count = [](ncl::Cnode* top)
    {
        int n = 0;
        // A std::function because the lambda calls itself, which a plain auto lambda cannot do by
        // its own name.
        std::function<void(ncl::Cnode*)> walk = [&](ncl::Cnode* node)
        {
            n++;
            if (ncl::Cnode* first = node->firstChild)
            {
                ncl::Cnode* c = first;
                // Siblings form a ring that leads back to the first child, not a list ending in
                // null. The loop therefore tests after each step and stops on meeting the first
                // child again.
                do
                {
                    walk(c);
                    c = c->next;
                } while (c != first);
            }
        };
        walk(top);
        return n;
    };
    const auto text = [](ncl::Cnode* top)
    {
        CaptureStream s;
        top->dump(&s, true);
        return s.text;
    };
    // Built before the baseline is taken, so whatever the set itself adds is in both counts and
    // only growth through switching is seen.
    sfc::CuserControlSet set(3);
    const int nodes = count(CCE);
    const std::string dump = text(CCE);
    for (int k = 0; k < 1000; k++)
    {
        // Runs through the indices 6 to 30, each 40 times in 1000 steps, and no two steps in a row
        // pick the same layer, so each one is a real change.
        preference(3)->setPos(6 + k % 25);
        set.listener_callback(2, nullptr);
    }
    EXPECT_EQ(count(CCE), nodes);
    // The count finds added nodes; the dump also finds a changed value or name where the number of
    // nodes stayed the same.
    EXPECT_EQ(text(CCE), dump);
}

// A host that hands the surface a real control set, as the application does.
class SetHost : public SurfaceHost
{
public:
    // The presses tested here are judged by the tree alone, so commands of the surface may be
    // dropped.
    void invokeCommand(int) override {}
    std::unique_ptr<SurfaceUserControls> makeUserControls(int index) override
    {
        return std::make_unique<sfc::CuserControlSet>(index);
    }
};

// The strip REC buttons of a surface in custom mode press the set's buttons: upper buttons for
// strips 1-4, lower buttons for strips 5-8, the same as in a custom-control window.
TEST_F(UserControlSets, SurfaceButtonDoesWhatTheWindowButtonDoes)
{
    // The strip counts from 1 and the element is 1 for upper or 2 for lower; result reads the one
    // position that the press should change.
    struct Case
    {
        const char* name;
        int strip;
        int element;
        int mode, s0;
        std::function<int()> result;
        int expected;
    };
    // Strip 6 maps to block (6 - 1) % 4 = 1 and takes the lower button there, so the second row
    // covers both the wrap after four strips and the lower row.
    const Case cases[] = {
        {"SOF on an upper button", 1, BU, 7, 3, [] { return CE->sof->getPos(); }, 5},
        {"mute on a lower button", 6, 2, 1, 9, [] { return CaudioEngine::stripAt(9)->mute->getPos(); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The window first, then the surface, each from the same start.
        for (bool surface : {false, true})
        {
            vexotest::ScopedEngine fresh;
            fresh->stopTimer();
            // Window and surface are put on the same layer, so both passes press the very element
            // configured below. Here the value is set, not the position: value 1 is layer "1", at
            // index 6.
            preference(4)->set(1.0f);
            preference(0)->set(1.0f);
            ce::CuserControlElement* e = CCE->user->element(6, (c.strip - 1) % 4, c.element);
            e->mode->setPos(c.mode);
            e->slot[0]->setPos(c.s0);
            if (!surface)
            {
                sfc::CuserControlSet window(0);
                window.getControl((c.strip - 1) % 4, c.element)->button_pressed(1);
                window.getControl((c.strip - 1) % 4, c.element)->button_pressed(0);
            }
            else
            {
                // Ports and host are handed to the CMidiCom by reference or pointer, so they are
                // declared first and outlive it.
                miditest::MemoryMidiPorts ports;
                SetHost host;
                auto com = std::make_unique<CMidiCom>(
                    ports, &host, [] { return std::make_unique<miditest::ManualClock>(); });
                com->setMidiInputDevice(0, juce::MidiDeviceInfo("Tavix", "in0"));
                com->setMidiOutputDevice(0, juce::MidiDeviceInfo("Tavix", "out0"));
                com->surface(0).mc_activate(1, 0);
                ncltest::pump();
                // Sends a note-on on the first MIDI channel, where velocity 0 counts as the
                // release. Pumping after each one lets the message thread handle it before the
                // next arrives.
                const auto note = [&](int n, int v)
                {
                    ports.feed("in0", {0x90, static_cast<unsigned char>(n), static_cast<unsigned char>(v)});
                    ncltest::pump();
                };
                note(43, 0x7F);
                note(43, 0);
                // Fatal if the mode was not reached: outside custom mode the strip buttons would
                // not press the set's controls, and the check at the end would mislead.
                ASSERT_EQ(com->surface(0).getEncoderMode(), Tavix::modeCustom);
                // The note number is the strip counted from 0, so strip 6 sends note 5.
                note(c.strip - 1, 0x7F);
                note(c.strip - 1, 0);
                // Taken down before the result is read, and the pump then handles messages still
                // waiting while ports, host and engine exist.
                com.reset();
                ncltest::pump();
            }
            EXPECT_EQ(c.result(), c.expected) << (surface ? "surface" : "window");
        }
    }
}

// Tap intervals against what each press taps: averaged, restarted when off by about 10 % or longer
// than 4 s, and never outside 100 ms .. 4 s.
TEST(TapTempo, PressesAverageTheirIntervals)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned> intervals;
        std::vector<unsigned> taps;
    };
    // The first interval only moves the clock: a first press has nothing to measure from and taps
    // 0. Then 500, 505 and 498 give 500, 1005 / 2 = 502 and 1503 / 3 = 501, rounded down. A press
    // that restarts also taps 0 and becomes the new start: after 500, an interval of 560 is 12 %
    // longer, and the next 560 taps as it is.
    const Case cases[] = {
        {"steady taps average", {5000, 500, 505, 498}, {0, 500, 502, 501}},
        {"equal intervals keep their value", {9000, 750, 750, 750}, {0, 750, 750, 750}},
        {"equal odd intervals keep their value", {9000, 1001, 1001, 1001}, {0, 1001, 1001, 1001}},
        {"more than 10 % shorter restarts", {5000, 500, 505, 450, 450}, {0, 500, 502, 0, 450}},
        {"more than 10 % longer restarts", {5000, 500, 560, 560}, {0, 500, 0, 560}},
        {"within 10 % keeps averaging", {5000, 500, 545}, {0, 500, 522}},
        {"over 4 s restarts", {5000, 500, 4001, 500}, {0, 500, 0, 500}},
        {"4 s itself taps", {5000, 4000}, {0, 4000}},
        {"below 100 ms taps nothing", {5000, 99, 99}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each row, because presses carry over: the average and the time of the
        // last press would leak into the next row.
        sfc::TapTempo tap;
        uint32_t now = 100000;
        std::vector<unsigned> taps;
        for (unsigned d : c.intervals) taps.push_back(tap.press(now += d));
        EXPECT_EQ(taps, c.taps);
    }
}

// Flashes on a stepped 50 ms tick after a tap of 500 ms: three ticks lit at each period.
TEST(TapTempo, FlashCountFollowsTapFlash)
{
    struct Case
    {
        int tapflash;
        int flashes;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {2, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tapflash);
        sfc::TapTempo tap;
        // Period and count are set directly, so the flashing is tested without the averaging of
        // presses.
        tap.period = 500;
        tap.flashCount = sfc::TapTempo::flashCountOf(c.tapflash);
        int flashes = 0;
        int litTicks = 0;
        bool was = false;
        // 200 ticks of 50 ms make 10 s, just enough for the longest row: 20 flashes of 500 ms
        // each.
        for (uint32_t now = 1000; now < 1000 + 50 * 200; now += 50)
        {
            const sfc::TapTempo::Light light = tap.tick(now);
            // A tick may answer that nothing changed, so the light's state has to be carried over
            // from the tick before.
            const bool lit =
                light == sfc::TapTempo::Light::on || (light == sfc::TapTempo::Light::unchanged && was);
            // Counts only the step from dark to lit, so a light that stays on for several ticks is
            // one flash.
            flashes += lit && !was ? 1 : 0;
            litTicks += lit ? 1 : 0;
            was = lit;
        }
        EXPECT_EQ(flashes, c.flashes);
        // Three ticks of 50 ms make each flash 150 ms long; a wrong total means that some flash
        // was cut short or held too long.
        EXPECT_EQ(litTicks, 3 * c.flashes);
    }
}

} // namespace
