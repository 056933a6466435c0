/*
 * Exercises a page of eight mute groups against a running engine. The tests write tags, colours,
 * mutes and names into the AE model, the engine derives member flags from the tags on its update
 * thread, and the page redraws from those flags on a tick, or at once when a group itself
 * notifies. Tests that count ticks therefore stop the engine's timer first, wait for the derived
 * flag, and only then deliver ticks by hand. The fixture empties the model before and after a
 * test, since the model outlives the page.
 */
#include "core/colors.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/SourceSelector.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

// Strips take indices 0 to 75 both in AE->strips and among a field's dots, so one index addresses
// a strip and its dot.
constexpr int muteGroupStrips = 76;
// The colour a dot has while its strip, monitor or source count is not a member of the group.
uint32_t unlit()
{
    return col_greyscale[4];
}

ae::Cgroup* mgrp(int g)
{
    return AE->mgrps[g];
}

// The cast yields null if the path does not lead to a tag list, and the callers dereference the
// result unchecked, so both paths must exist in the model. Any m other than 0 selects the second
// monitor.
ae::CparTag* monitorTagList(int m)
{
    return dynamic_cast<ae::CparTag*>(ae::parAt(AE, m == 0 ? "cfg.mon.1.tags" : "cfg.mon.2.tags"));
}

// Only the ticks a test delivers count.
struct PausedTick
{
    // Stopping in the constructor and restarting in the destructor brings the timer back even when
    // a failed ASSERT leaves the test early.
    PausedTick() { CE->stopTimer(); }
    ~PausedTick() { CE->startTimer(CcontrolEngine::tickMs); }
};

// The page on screen with a started engine: strips, sources and monitors derive their group flags
// on the update thread. Every test starts with no members, no mute and empty names.
class MuteGroupsTest : public widgettest::RunningEngineTest
{
protected:
    // The model is emptied before the page is built, so the page reads cleared groups from the
    // start. The final pump handles the messages that building and adding it posted.
    void SetUp() override
    {
        RunningEngineTest::SetUp();
        clearAll();
        page = std::make_unique<MuteGroupsView>();
        host.add(*page);
        guitest::pump();
    }
    // Open call-outs go first and are waited for, because their editors work on the page's groups.
    // The page is then destroyed before the model is cleared, so clearing no longer reaches it.
    void TearDown() override
    {
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::pumpUntil([] { return guitest::callOuts().empty(); });
        page.reset();
        clearAll();
        RunningEngineTest::TearDown();
    }

    // Puts back what these tests change, then lets the model settle so that the derived flags
    // follow the emptied tags before anything reads them.
    static void clearAll()
    {
        for (int i = 0; i < muteGroupStrips; ++i)
        {
            AE->strips[i]->tags->setString("");
            AE->strips[i]->col->setPos(0);
        }
        // Source 0 is left out, and a source whose tags are already empty is not written, which
        // spares hundreds of needless changes.
        for (int id = 1; id < ae::Cgroup::sourceCount; ++id)
            if (!AE->io->source(id)->tags->textCopy().empty()) AE->io->source(id)->tags->setString("");
        for (int m = 0; m < 2; ++m) monitorTagList(m)->setString("");
        for (int g = 0; g < ae::Cgroup::mgrpCount; ++g)
        {
            mgrp(g)->mute->setPos(0);
            mgrp(g)->namePar->setString("");
            // The flag of source 0 is reset by hand, because the loop over the sources starts at 1
            // and so clears no tags that could reset it.
            mgrp(g)->sourceMember[0] = 0;
        }
        vexotest::settleTree(AE);
        guitest::pump();
    }

    MuteGroupAssignField& field(int g) { return page->strip(g).assignField; }

    // Delivers ticks one by one through the control engine, as its timer does.
    static void tick(int n)
    {
        // Pumping after each notify lets the page handle one tick before the next arrives, so n
        // calls count as n separate ticks.
        for (int i = 0; i < n; ++i)
        {
            CE->tick->notify();
            guitest::pump();
        }
    }

    static bool settled() { return vexotest::settleTree(AE); }

    // Declared before the page, so that by member order the page is destroyed first.
    guitest::Host host;
    std::unique_ptr<MuteGroupsView> page;
};

// ---- layout ----

TEST_F(MuteGroupsTest, ColumnsDotsAndLabelsStandWhereThePagePutsThem)
{
    // Columns repeat every 138 pixels: a strip is 132 wide with a gap of 6, so group 7 starts at 6
    // + 138 * 7 = 972. The button is 96 wide and starts 18 to the right of its strip, which
    // centres it, as (132 - 96) / 2 = 18. The field's 56 + 326 adds up to the strip's height of
    // 382.
    for (int g = 0; g < 8; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(page->strip(g).getBounds(), juce::Rectangle<int>(6 + 138 * g, 6, 132, 382));
        EXPECT_EQ(page->muteButton(g).getBounds(), juce::Rectangle<int>(24 + 138 * g, 396, 96, 40));
        EXPECT_EQ(page->strip(g).nameField.numberLabel.getText(), juce::String(g + 1));
        EXPECT_EQ(page->strip(g).nameField.getWidth(), 80);
        EXPECT_EQ(page->strip(g).nameField.getHeight(), 48);
        EXPECT_EQ(field(g).getBounds(), juce::Rectangle<int>(0, 56, 132, 326));
        EXPECT_EQ(field(g).group, mgrp(g));
    }
    struct Dot
    {
        int j, x, y, w;
        const char* text;
    };
    // Dots run eight to a row, 16 pixels apart: channel 40 has index 39 = 4 * 8 + 7, so x = 2 + 7
    // * 16 = 114 and y = 20 + 4 * 16 = 84. The index runs on through the sections while the
    // printed number restarts at 1 in each. The four mains start at x = 34, which centres them in
    // the row. The last entry is the wide dot that carries the source count.
    const Dot dots[] = {
        {0, 2, 20, 14, "1"},    {7, 114, 20, 14, "8"},   {8, 2, 36, 14, "9"},   {39, 114, 84, 14, "40"},
        {40, 2, 120, 14, "1"},  {47, 114, 120, 14, "8"}, {48, 2, 156, 14, "1"}, {63, 114, 172, 14, "16"},
        {64, 34, 208, 14, "1"}, {67, 82, 208, 14, "4"},  {68, 2, 244, 14, "1"}, {75, 114, 244, 14, "8"},
        {76, 34, 308, 64, "0"},
    };
    MuteGroupAssignField& f = field(3);
    for (const Dot& d : dots)
    {
        SCOPED_TRACE(d.j);
        EXPECT_EQ(f.dot(d.j).getBounds(), juce::Rectangle<int>(d.x, d.y, d.w, 14));
        EXPECT_EQ(f.dot(d.j).label.getText(), d.text);
    }
    // The monitors have their own accessor and are not part of the running dot index.
    EXPECT_EQ(f.monDot(0).getBounds(), juce::Rectangle<int>(66, 264, 20, 14));
    EXPECT_EQ(f.monDot(1).getBounds(), juce::Rectangle<int>(88, 264, 20, 14));
    EXPECT_EQ(f.monDot(0).label.getText(), "A");
    EXPECT_EQ(f.monDot(1).label.getText(), "B");
    const char* sections[] = {"CHANNEL", "AUX", "BUS", "MAIN", "MATRIX", "MONITOR", "SOURCES"};
    // The MONITOR heading (k == 5) is only 66 wide and 14 high, because its two dots stand on the
    // same line, starting at x = 66. The other headings span the full width above their dots.
    const int ys[] = {0, 100, 136, 188, 224, 264, 288};
    for (int k = 0; k < 7; ++k)
    {
        EXPECT_EQ(f.sectionLabel(k).getText(), sections[k]);
        EXPECT_EQ(f.sectionLabel(k).getBounds(),
                  juce::Rectangle<int>(0, ys[k], k == 5 ? 66 : 132, k == 5 ? 14 : 20));
    }
    // The bar above the source area.
    EXPECT_EQ(guitest::pixelAt(f, 60, 326 - 40), juce::Colour(col_greyscale[1]));
    // Row 286 already belongs to the bar while row 283 still shows the body colour, so the bar's
    // upper edge lies between the two.
    EXPECT_EQ(guitest::pixelAt(f, 60, 326 - 43), juce::Colour(col_greyscale[2]));
}

// ---- membership ----

struct MemberCase
{
    const char* what;
    int strip;   // -1: a monitor
    int monitor; // with strip -1
    int colour;  // the strip's colour step
};

// Follows a member of each kind through joining and leaving. The map must keep its old picture for
// five ticks after the flag has changed and show the new one on the sixth.
TEST_F(MuteGroupsTest, AMembershipChangeShowsOnTheSixthTick)
{
    PausedTick paused;
    const MemberCase cases[] = {
        {"channel 1", 0, 0, 3}, {"channel 40", 39, 0, 17}, {"aux 8", 47, 0, 5},  {"bus 16", 63, 0, 9},
        {"main 4", 67, 0, 12},  {"matrix 1", 68, 0, 0},    {"phones", -1, 0, 0}, {"speakers", -1, 1, 0},
    };
    // Groups count from 0 in the model but from 1 in tags, so group 2 is joined with "#M3".
    const int g = 2;
    ae::Cgroup* group = mgrp(g);
    for (const MemberCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool monitor = c.strip < 0;
        // A member strip lights in its own colour, whereas a monitor, which has no colour step
        // here, lights in a fixed one.
        const uint32_t lit = monitor ? col_fixcol[5] : cc_chcolors[c.colour];
        auto shown = [&]
        { return monitor ? field(g).monDot(c.monitor).colour : field(g).dot(c.strip).colour; };
        auto flag = [&] {
            return (monitor ? group->monitorMember[c.monitor].load() : group->stripMember[c.strip].load()) !=
                   0;
        };
        if (!monitor)
        {
            // The field shows the active colour, which the strip's update derives from its colour.
            AE->strips[c.strip]->col->setPos(c.colour);
            // Without this wait the refresh could still read the previous active colour, and the
            // check after the sixth tick would fail by chance.
            ASSERT_TRUE(
                guitest::pumpUntil([&] { return AE->strips[c.strip]->actCol->getPos() == c.colour; }));
        }
        ae::CparTag* tags = monitor ? monitorTagList(c.monitor) : AE->strips[c.strip]->tags;
        // The order matters: leaving starts from the lit dot that joining left behind, which is
        // why the expected old picture is the opposite of the new one.
        for (const bool join : {true, false})
        {
            SCOPED_TRACE(join ? "joins" : "leaves");
            // A refresh now: the next one comes on the sixth tick from here.
            group->notify();
            guitest::pump();
            ASSERT_EQ(shown(), join ? unlit() : lit);
            tags->setString(join ? "#M3" : "");
            // The flag changes on the update thread at its own pace. Waiting here uses up no tick,
            // since the timer is stopped, so the count below starts from the refresh above.
            ASSERT_TRUE(guitest::pumpUntil([&] { return flag() == join; }));
            tick(5);
            EXPECT_EQ(shown(), join ? unlit() : lit);
            tick(1);
            EXPECT_EQ(shown(), join ? lit : unlit());
        }
    }
}

// A colour change alone, with the membership unchanged, must also reach the map. Six ticks span a
// whole refresh period, so one refresh is certain wherever the count stood.
TEST_F(MuteGroupsTest, AMembersColourChangeShowsAtTheNextRefresh)
{
    PausedTick paused;
    AE->strips[20]->col->setPos(4);
    AE->strips[20]->tags->setString("#M1");
    ASSERT_TRUE(guitest::pumpUntil([] { return mgrp(0)->stripMember[20].load() != 0; }));
    ASSERT_TRUE(guitest::pumpUntil([] { return AE->strips[20]->actCol->getPos() == 4; }));
    tick(6);
    ASSERT_EQ(field(0).dot(20).colour, cc_chcolors[4]);
    AE->strips[20]->col->setPos(11);
    ASSERT_TRUE(guitest::pumpUntil([] { return AE->strips[20]->actCol->getPos() == 11; }));
    tick(6);
    EXPECT_EQ(field(0).dot(20).colour, cc_chcolors[11]);
    // Reads a painted pixel near the dot's top edge, so that the drawing is checked as well as the
    // stored colour.
    EXPECT_TRUE(guitest::pixelAt(field(0).dot(20), 7, 1) == juce::Colour(cc_chcolors[11]));
    // The other groups' maps show nothing of it.
    EXPECT_EQ(field(1).dot(20).colour, unlit());
}

struct SourceCase
{
    const char* what;
    std::vector<int> sources;
    // Sets the member flag of source 0 directly, without a tag, to show that the count leaves it
    // out.
    bool sourceZeroFlagged;
    const char* count;
};

// The source dot shows a number instead of single members. With sources 7 and 300 tagged and
// source 0 flagged as well, three flags are set but the text must read "2".
TEST_F(MuteGroupsTest, SourceMembersAreCountedWithoutSourceZero)
{
    PausedTick paused;
    const SourceCase cases[] = {
        {"none", {}, false, "0"},
        {"one", {1}, false, "1"},
        {"first and last", {1, 448}, false, "2"},
        {"three", {5, 6, 200}, false, "3"},
        {"source 0 flagged alone", {}, true, "0"},
        {"source 0 flagged with two others", {7, 300}, true, "2"},
    };
    ae::Cgroup* group = mgrp(5);
    for (const SourceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int id : c.sources) AE->io->source(id)->tags->setString("#M6");
        group->sourceMember[0] = c.sourceZeroFlagged ? 1 : 0;
        // All listed flags must be up before the ticks start, or a refresh might count only some
        // of them. An empty list passes at once.
        ASSERT_TRUE(guitest::pumpUntil(
            [&]
            {
                for (int id : c.sources)
                    if (group->sourceMember[id].load() == 0) return false;
                return true;
            }));
        tick(6);
        const MuteGroupDot& count = field(5).dot(MuteGroupAssignField::sourceDot);
        EXPECT_EQ(count.label.getText(), c.count);
        // The dot lights only for a count above zero, so source 0 on its own leaves it grey. The
        // text colour is the same in both states.
        const bool any = std::string(c.count) != "0";
        EXPECT_EQ(count.colour, any ? col_fixcol[16] : unlit());
        EXPECT_EQ(count.label.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[0]));
        // Only sources: every strip and monitor dot stays grey.
        for (int i = 0; i < muteGroupStrips; ++i) ASSERT_EQ(field(5).dot(i).colour, unlit()) << i;
        for (int m = 0; m < 2; ++m) EXPECT_EQ(field(5).monDot(m).colour, unlit());
        for (int id : c.sources) AE->io->source(id)->tags->setString("");
        group->sourceMember[0] = 0;
        // The flags have to fall before the next case, or its count would include sources of this
        // one.
        ASSERT_TRUE(guitest::pumpUntil(
            [&]
            {
                for (int id : c.sources)
                    if (group->sourceMember[id].load() != 0) return false;
                return true;
            }));
    }
}

// ---- mute and names ----

TEST_F(MuteGroupsTest, MutingTintsTheMapAndLightsTheButton)
{
    const juce::Colour body(col_greyscale[2]);
    // The tint lies 30 percent of the way from the body colour to the mute colour. Blending
    // rounds, so the painted pixel is later compared with a tolerance.
    const juce::Colour tinted = body.interpolatedWith(juce::Colour(col_fixcol[12]), 0.3f);
    MuteGroupAssignField& f = field(4);
    // The last column of dots ends at 114 + 14 = 128, so x = 130 hits the bare body of the field.
    EXPECT_EQ(guitest::pixelAt(f, 130, 60), body);
    EXPECT_FALSE(page->muteButton(4).getToggleState());

    // The group's change refreshes at once, without a tick.
    {
        // With the timer stopped, the new state can only have come from the group's own
        // notification.
        PausedTick paused;
        mgrp(4)->mute->setPos(1);
        ASSERT_TRUE(guitest::pumpUntil([&] { return f.muteShown == 1; }));
    }
    EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(f, 130, 60), tinted));
    EXPECT_TRUE(page->muteButton(4).getToggleState());
    // The neighbouring group keeps its plain body, so the tint is bound to one group.
    EXPECT_EQ(guitest::pixelAt(field(3), 130, 60), body);

    // The button toggles the group's mute.
    guitest::clickAndWait(page->muteButton(4));
    EXPECT_EQ(mgrp(4)->mute->getPos(), 0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.muteShown == 0; }));
    EXPECT_EQ(guitest::pixelAt(f, 130, 60), body);
    EXPECT_FALSE(page->muteButton(4).getToggleState());
    // A second click mutes again, which shows that the button inverts the current state and does
    // not just clear it.
    guitest::clickAndWait(page->muteButton(4));
    EXPECT_EQ(mgrp(4)->mute->getPos(), 1);
}

// Button and field show the name exactly as stored: an empty one stays empty with no default text
// in its place, and all 16 characters of the longest one appear.
TEST_F(MuteGroupsTest, NamesFollowRenamesAndTheNumberStays)
{
    const struct
    {
        int g;
        const char* name;
    } cases[] = {{0, ""}, {0, "DRUMS"}, {7, "0123456789ABCDEF"}, {7, ""}};
    for (int g = 0; g < 8; ++g)
    {
        EXPECT_EQ(page->muteButton(g).getButtonText(), "");
        EXPECT_EQ(page->strip(g).nameField.nameLabel.getText(), "");
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mgrp(c.g)->namePar->setString(c.name);
        guitest::pump();
        EXPECT_EQ(page->muteButton(c.g).getButtonText(), c.name);
        EXPECT_EQ(page->strip(c.g).nameField.nameLabel.getText(), c.name);
        EXPECT_EQ(page->strip(c.g).nameField.numberLabel.getText(), juce::String(c.g + 1));
    }
}

// ---- editors ----

TEST_F(MuteGroupsTest, APressOpensTheEditorOfItsArea)
{
    enum Editor
    {
        name,
        channels,
        sources
    };
    // The cases sit on both sides of the borders. The name area reaches down to y = 57, a little
    // past the 48 pixel high name field, and the source area starts at 342, which is row 342 - 56
    // = 286 of the assign field, inside the bar.
    const struct
    {
        int y;
        Editor editor;
    } cases[] = {{0, name},       {57, name},     {58, channels}, {200, channels},
                 {341, channels}, {342, sources}, {381, sources}};
    const int g = 6;
    MuteGroupStrip& strip = page->strip(g);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.y);
        // The press goes straight to the strip, which picks the editor from y alone.
        strip.mouseDown(guitest::mouseEvent(strip, 30, c.y));
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
        juce::CallOutBox* box = guitest::callOuts()[0];
        juce::Component* content = box->getChildComponent(0);
        const juce::Rectangle<int> anchor =
            c.editor == name ? strip.nameField.getScreenBounds() : strip.assignField.getScreenBounds();
        // The box stands beside its field and need not overlap it, hence the margin of 40 pixels.
        EXPECT_TRUE(anchor.intersects(box->getScreenBounds().expanded(40))) << "anchored near its field";
        switch (c.editor)
        {
        case name:
        {
            auto* editor = dynamic_cast<SetupIconColName*>(content);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->target, SetupIconColName::Target::muteGroup);
            EXPECT_EQ(editor->targetIndex, g);
            break;
        }
        case channels:
        {
            auto* picker = dynamic_cast<ChannelSelect*>(content);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->group, mgrp(g));
            break;
        }
        case sources:
        {
            auto* picker = dynamic_cast<SourceSelector*>(content);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->type, SourceSelector::MuteGroup);
            EXPECT_EQ(picker->muteGroup, mgrp(g));
            break;
        }
        }
        // The box must be gone before the next case, which waits for exactly one open call-out.
        box->dismiss();
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    }
    // The fields take no clicks of their own.
    for (juce::Component* c :
         {static_cast<juce::Component*>(&strip.nameField), static_cast<juce::Component*>(&strip.assignField)})
    {
        // Both start as true, so the checks below pass only if the call really reports false. The
        // fields must let presses through, because the strip decides by position.
        bool self = true, children = true;
        c->getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self);
        EXPECT_FALSE(children);
    }
}

// ---- hidden page ----

TEST_F(MuteGroupsTest, AHiddenPageIgnoresTheTickAndCatchesUpWhenShown)
{
    // Both a membership and a mute change are made while hidden. Twelve ticks are two full refresh
    // periods, and even the mute, which refreshes a visible page at once, must not show.
    PausedTick paused;
    page->setVisible(false);
    for (int g = 0; g < 8; ++g) EXPECT_FALSE(field(g).isActive());
    AE->strips[9]->tags->setString("#M2");
    ASSERT_TRUE(guitest::pumpUntil([] { return mgrp(1)->stripMember[9].load() != 0; }));
    mgrp(1)->mute->setPos(1);
    tick(12);
    EXPECT_EQ(field(1).dot(9).colour, unlit());
    EXPECT_EQ(field(1).muteShown, 0);

    // Showing the page refreshes it within the call: the checks that follow neither pump nor tick.
    // The dot takes colour 0, to which the fixture reset the strips.
    page->setVisible(true);
    for (int g = 0; g < 8; ++g) EXPECT_TRUE(field(g).isActive());
    EXPECT_EQ(field(1).dot(9).colour, cc_chcolors[0]);
    EXPECT_EQ(field(1).muteShown, 1);
    // Shown again, it follows the tick.
    AE->strips[9]->tags->setString("");
    ASSERT_TRUE(guitest::pumpUntil([] { return mgrp(1)->stripMember[9].load() == 0; }));
    tick(6);
    EXPECT_EQ(field(1).dot(9).colour, unlit());
}

TEST_F(MuteGroupsTest, DotsRepaintOnlyWhenTheirColourChanges)
{
    MuteGroupDot& dot = field(0).dot(12);
    // The component takes ownership of the recorder, so it is not deleted here. Installing it
    // causes a repaint of its own, which is why the recorded areas are cleared before the first
    // check.
    auto* recorder = new guitest::RepaintRecorder;
    dot.setCachedComponentImage(recorder);
    recorder->areas.clear();
    dot.set_color(dot.colour);
    EXPECT_TRUE(recorder->areas.empty());
    dot.set_color(col_greyscale[1]);
    EXPECT_FALSE(recorder->areas.empty());
    // On the darkest dot the number dims.
    EXPECT_EQ(dot.label.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[4]));
    dot.set_color(cc_chcolors[2]);
    EXPECT_EQ(dot.label.findColour(juce::Label::textColourId), juce::Colour(col_greyscale[0]));
    // Deletes the recorder, which must not be touched after this line.
    dot.setCachedComponentImage(nullptr);
}

} // namespace
