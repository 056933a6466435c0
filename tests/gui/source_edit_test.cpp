/*
 * Drives a source edit page from two sides, by mouse events on its widgets and by writes to engine
 * parameters, and checks that the other side follows. Many changes arrive through the message
 * loop, so a test pumps until an expected change shows, and settles before it asserts that
 * something did not happen. Sources belong to the shared engine, which is why rounds reset or
 * restore what they touch. The fixtures build on one another: the base supplies the page, the next
 * replaces the panel's hold clock with ticks made by hand, and the last also resets the user
 * signals that its tests route.
 */
#include "component_count.h"
#include "gui/base/ViewState.h"
#include "source_edit_env.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
using namespace sourcetest;

// One followed setting: how a test changes it and reads it back.
struct Setting
{
    const char* name;
    std::function<void(ae::Csource&)> change;
    // Must be false for a freshly reset source, because the test also uses it to prove that
    // unmarked sources were left alone.
    std::function<bool(ae::Csource&)> changed;
};

// Each row writes a value that differs from the reset state, so a copy can be told from an
// untouched source. Gain is read back with a threshold instead of an equality: 12 is written, and
// a magnitude above 1 counts as changed.
const Setting settings[] = {
    {"phantom", [](ae::Csource& s) { s.vph->setPos(1); },
     [](ae::Csource& s) { return s.vph->getPos() == 1; }},
    {"polarity", [](ae::Csource& s) { s.pol->setPos(1); },
     [](ae::Csource& s) { return s.pol->getPos() == 1; }},
    {"name", [](ae::Csource& s) { s.name->setString("KICK"); },
     [](ae::Csource& s) { return std::string(s.name->getString(false)) == "KICK"; }},
    {"colour", [](ae::Csource& s) { s.col->setPos(5); }, [](ae::Csource& s) { return s.col->getPos() == 5; }},
    {"tags", [](ae::Csource& s) { s.tags->setString("#M1,DRUMS"); },
     [](ae::Csource& s) { return std::string(s.tags->getString(false)) == "#M1,DRUMS"; }},
    {"mute", [](ae::Csource& s) { s.mute->setPos(1); }, [](ae::Csource& s) { return s.mute->getPos() == 1; }},
    {"gain", [](ae::Csource& s) { s.g->set(12.0f); },
     [](ae::Csource& s) { return std::abs(s.g->value.load()) > 1.0f; }},
};

// Source 0 is edited while 1 and 4 are marked, one round per setting. The copies to the marked
// sources are awaited first, then 2, 3 and 5 must still be as the reset left them.
TEST_F(SourceEditTest, ChangesOfTheEditedSourceReachTheMarkedSourcesOfItsGroup)
{
    for (const auto& c : settings)
    {
        SCOPED_TRACE(c.name);
        resetSources();
        edit(localIn, 0);
        mark({1, 4});
        c.change(*src(localIn, 0));
        EXPECT_TRUE(
            guitest::pumpUntil([&] { return c.changed(*src(localIn, 1)) && c.changed(*src(localIn, 4)); }));
        // Gives a wrong copy time to arrive; without this the checks on the unmarked sources could
        // pass too early.
        guitest::settle();
        for (int j : {2, 3, 5}) EXPECT_FALSE(c.changed(*src(localIn, j))) << "LOCAL IN " << j + 1;
    }
}

// Marks belong to the group the selector shows: while it shows another group than the edited
// source's, changes copy nothing, neither into the shown group nor into the edited one.
TEST_F(SourceEditTest, MarksInAnotherGroupCopyNothing)
{
    struct Case
    {
        const char* name;
        int editedGroup;
        int shownGroup;
    };
    // Both directions are needed, since neither the edited group nor the shown one may receive
    // copies.
    const Case cases[] = {{"LOCAL IN edited, AUX IN shown", localIn, auxIn},
                          {"AUX IN edited, LOCAL IN shown", auxIn, localIn}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetSources();
        edit(c.editedGroup, 0);
        showGroup(page->selector, c.shownGroup);
        // The marks belong to the shown group, so the switch of groups has to be worked off before
        // they are set.
        guitest::settle();
        mark({1, 4});
        // Without this proof that a mark really stands, the test would also pass when marking had
        // failed.
        ASSERT_TRUE(page->selector.is_tagged(1));
        EXPECT_TRUE(page->overlay.isVisible());
        src(c.editedGroup, 0)->name->setString("VOX");
        guitest::settle();
        // Names are empty after the reset, so a copied "VOX" would show in either group at the
        // marked positions 1 and 4.
        for (int g : {localIn, auxIn})
            for (int j : {1, 4}) EXPECT_STREQ(src(g, j)->name->getString(false), "") << g << "/" << j;
    }
}

// The overlay is tied to the difference between the edited group and the shown one. Choosing a
// source in the shown group makes that group the edited one, and the overlay goes away again.
TEST_F(SourceEditTest, OverlayDimsWhileAnotherGroupIsShown)
{
    edit(localIn, 0);
    EXPECT_FALSE(page->overlay.isVisible());
    showGroup(page->selector, aes50B);
    EXPECT_TRUE(guitest::pumpUntil([&] { return page->overlay.isVisible(); }));
    page->selector.select(2);
    EXPECT_TRUE(guitest::pumpUntil([&] { return !page->overlay.isVisible(); }));
    // The position is a flat index over all groups: the offset of the group plus the place within
    // it, here 2 for the third source.
    EXPECT_EQ(viewState().sourceEdit.srcidx->getPos(), ae::Csource::grpoffset[aes50B] + 2);
    EXPECT_EQ(page->control->getSrc(), src(aes50B, 2));
}

TEST_F(SourceEditTest, PageFollowsTheSelectedChannelToItsActiveSource)
{
    // Says which input of the strip gets the case's group and index. Off writes neither, so the
    // strip stays as unrouteAll left it and the case's group and index are unused.
    enum Route
    {
        Main,
        Alt,
        Off
    };
    struct Case
    {
        const char* name;
        int strip;
        Route route;
        int group;
        int index;
        bool follows;
    };
    // Strips count from 0: channel 7 is 6, aux 2 is 41 and bus 1 is 48. The last row does have a
    // route, yet its group 14 is not one the page can follow, so it must behave like the rows
    // without a route.
    const Case cases[] = {
        {"channel 7 on ALT with AES50 B 12", 6, Alt, aes50B, 11, true},
        {"aux 2 on LOCAL IN 3", 41, Main, localIn, 2, true},
        {"channel 3 on OFF", 2, Off, 0, 0, false},
        {"bus 1", 48, Off, 0, 0, false},
        {"channel 5 on a bus", 4, Main, 14, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        unrouteAll();
        edit(localIn, 7);
        // No case uses strip 50, so selecting the case's strip further down is a real change of
        // the selection. Together with LOCAL IN 8 as the edited source this gives each round the
        // same starting point.
        CE->selidx->setPos(50);
        guitest::settle();
        // Strips from 48 on, such as bus 1, are kept away from input(), which is used here for
        // channels and auxes only.
        if (c.strip < 48 && c.route != Off)
        {
            ae::Cchinput& in = input(c.strip);
            in.altsrc->setPos(c.route == Alt ? 1 : 0);
            (c.route == Alt ? in.altgrp : in.grp)->setPos(c.group);
            (c.route == Alt ? in.altin : in.in)->setPos(c.index);
            // The main input stays elsewhere, so that only the active one can lead the page there.
            if (c.route == Alt) in.grp->setPos(localIn);
        }
        // The selection moves after the route is complete, so the page can look up the final
        // source at once.
        CE->selidx->setPos(c.strip);
        if (c.follows)
        {
            const int id = ae::Csource::grpoffset[c.group] + c.index;
            EXPECT_TRUE(guitest::pumpUntil([&] { return page->control->getSrc() == AE->io->source(id); }));
            EXPECT_EQ(viewState().sourceEdit.srcidx->getPos(), id);
            // Two countings meet here: srcgrp holds the group minus one, while the selector's
            // shownGroup() returns the group itself. Only srcidx carries the offset of the group.
            EXPECT_EQ(viewState().sourceEdit.srcgrp->getPos(), c.group - 1);
            EXPECT_EQ(viewState().sourceEdit.srcin->getPos(), c.index);
            EXPECT_TRUE(guitest::pumpUntil([&] { return page->selector.shownGroup() == c.group; }));
            EXPECT_FALSE(page->overlay.isVisible());
        }
        else
        {
            // Nothing is expected to change, so there is no condition to pump for; after settling
            // the page must still hold LOCAL IN 8.
            guitest::settle();
            EXPECT_EQ(viewState().sourceEdit.srcidx->getPos(), ae::Csource::grpoffset[localIn] + 7);
            EXPECT_EQ(page->control->getSrc(), src(localIn, 7));
        }
    }
}

TEST_F(SourceEditTest, TabsShowOnePanelEach)
{
    edit(localIn, 2);
    // Tab 0 comes last, so that the return to the settings panel is covered as well as leaving it.
    for (int tab : {1, 2, 0})
    {
        SCOPED_TRACE(tab);
        // triggerClick() only posts the click, hence the pumping before the tab index is read.
        page->tabs[static_cast<size_t>(tab)]->triggerClick();
        ASSERT_TRUE(guitest::pumpUntil([&] { return viewState().sourceEdit.tabidx->getPos() == tab; }));
        EXPECT_TRUE(guitest::pumpUntil([&] { return page->control->isVisible() == (tab == 0); }));
        EXPECT_EQ(page->iconCol->isVisible(), tab == 1);
        EXPECT_EQ(page->tagEditor->isVisible(), tab == 2);
        // The icon and tag panels are bound to the edited source on each tab, also while they are
        // hidden.
        EXPECT_EQ(page->iconCol->getSrc(), src(localIn, 2));
        EXPECT_EQ(page->tagEditor->getBoundList(), src(localIn, 2)->tags);
    }
}

// The framework polls the mouse for a text field as long as it lives: the tag editor holds its field
// only while its tab and the page show, and the text typed into it waits for the user's return.
TEST_F(SourceEditTest, TheTagFieldLivesOnlyWhileItsTabAndThePageShow)
{
    struct Case
    {
        int tab;
        bool pageShown;
        bool field;
    };
    // The order matters, as the rows build on one another: the second row creates an empty field,
    // the third hides the page and the fifth changes the tab. The fourth and sixth rows must then
    // find the text typed earlier in a new field.
    const Case cases[] = {{0, true, false}, {2, true, true},  {2, false, false},
                          {2, true, true},  {1, true, false}, {2, true, true}};
    bool typed = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.tab) + (c.pageShown ? " shown" : " hidden"));
        page->tabs[static_cast<size_t>(c.tab)]->triggerClick();
        page->setVisible(c.pageShown);
        // isVisible() reports the editor's own flag, not whether its parents show. In the third
        // row the page is hidden while this flag stays true, so the wait depends on the tab alone.
        ASSERT_TRUE(guitest::pumpUntil([&] { return page->tagEditor->isVisible() == (c.tab == 2); }));
        juce::TextEditor* field = page->tagEditor->getTextField();
        ASSERT_EQ(field != nullptr, c.field);
        // Counts the text fields below the whole page, so a field left behind by an earlier round
        // would be noticed even if the editor no longer returned it.
        EXPECT_EQ(guitest::countOf<juce::TextEditor>(*page), c.field ? 1 : 0);
        if (field == nullptr) continue;
        EXPECT_EQ(field->getBounds(), juce::Rectangle<int>(80, 19, 300, 36));
        EXPECT_EQ(field->getText(), typed ? "KEPT" : "");
        field->setText("KEPT");
        typed = true;
    }
}

// ---------------------------------------------------------------------------------------------
// The settings panel.

class SourceControlTest : public SourceEditTest
{
protected:
    // The base must run first, because the panel is reached through the page it supplies. From
    // then on the hold logic only reports through clockRunning whether it wants a clock, and time
    // passes solely by tick().
    void SetUp() override
    {
        SourceEditTest::SetUp();
        panel().hold.clock = [this](bool on) { clockRunning = on; };
    }

    SourceControl& panel() { return *page->control; }

    // Sends the event to the panel and not to the child, at the centre of the child's bounds.
    // These are relative to the child's parent, so c has to be a direct child of the panel. With
    // release false the button stays down, ready for ticks.
    void pressAt(juce::Component& c, bool release)
    {
        const auto p = c.getBounds().getCentre();
        panel().mouseDown(guitest::mouseEvent(panel(), p.x, p.y));
        if (release) panel().mouseUp(guitest::mouseEvent(panel(), p.x, p.y));
    }

    // Ten ticks stand for one second of holding.
    void tick(int n)
    {
        for (int i = 0; i < n; ++i) panel().hold.tick();
    }

    bool clockRunning = false;
};

TEST_F(SourceControlTest, HoldingARemoteButtonOffersToApplyItToTheGroup)
{
    enum Answer
    {
        Yes,
        No,
        None
    };
    struct Case
    {
        const char* name;
        int ticks;
        Answer answer;
        bool all;
    };
    // The tenth tick raises the question. The third row releases after eight ticks, and the ninth
    // then falls on a hold that has ended.
    const Case cases[] = {
        {"one second, YES", 10, Yes, true},
        {"one second, NO", 10, No, false},
        {"nine ticks, released", 9, None, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetSources();
        edit(localIn, 4);
        ASSERT_TRUE(panel().remotes[1]->isVisible());
        pressAt(*panel().remotes[1], false);
        EXPECT_TRUE(clockRunning);
        EXPECT_TRUE(guitest::pumpUntil([] { return src(localIn, 4)->rmt->getPos() == 1; }))
            << "the press clicks";
        // Stops one tick short, so that the question is seen to come with the last tick and not
        // before it.
        tick(c.ticks - 1);
        EXPECT_FALSE(alertBox->isVisible());
        if (c.answer == None)
        {
            // The release happens at the panel's corner, away from the button: a hold must end
            // wherever the mouse is let go.
            panel().mouseUp(guitest::mouseEvent(panel(), 0, 0));
            EXPECT_FALSE(clockRunning);
            tick(1);
        }
        else
        {
            tick(1);
            ASSERT_TRUE(alertBox->isVisible());
            EXPECT_EQ(alertBox->line1Label->getText(), "APPLY TO ALL");
            EXPECT_EQ(alertBox->line2Label->getText(), "ARE YOU SURE?");
            guitest::clickAndWait(c.answer == Yes ? *alertBox->confirmButton : *alertBox->cancelButton);
            EXPECT_FALSE(alertBox->isVisible());
            panel().mouseUp(guitest::mouseEvent(panel(), 0, 0));
        }
        EXPECT_FALSE(alertBox->isVisible());
        // Source 4 was changed by the press itself and keeps the new value whatever the answer;
        // the others have it only after YES.
        for (int j = 0; j < ae::Csource::grpcmax[localIn]; ++j)
            EXPECT_EQ(src(localIn, j)->rmt->getPos(), j == 4 || c.all ? 1 : 0) << "LOCAL IN " << j + 1;
    }
}

// Source 2 is edited, 3 is marked and 5 is neither. All get the same settings and 3 and 5 get
// users, so the reset and the disconnection can be told apart from what must survive.
TEST_F(SourceControlTest, InitializeResetsAndDisconnectsTheMarkedSources)
{
    edit(localIn, 2);
    for (int j : {2, 3, 5})
    {
        ae::Csource& s = *src(localIn, j);
        s.name->setString("SRC");
        s.col->setPos(4);
        s.icon->setPos(3);
        s.tags->setString("#M1");
        s.g->set(20.0f);
        s.vph->setPos(1);
    }
    // Channel 12 takes LOCAL IN 4 as its main input, aux 1 as its alternative; LOCAL OUT 2 is
    // routed to it; channel 13 uses LOCAL IN 6, which is not marked.
    input(11).grp->setPos(localIn);
    input(11).in->setPos(3);
    input(40).altgrp->setPos(localIn);
    input(40).altin->setPos(3);
    input(12).grp->setPos(localIn);
    input(12).in->setPos(5);
    AE->io->output(1)->grp->setPos(localIn);
    AE->io->output(1)->in->setPos(3);
    guitest::settle();
    // The output works out its source from group and index. Unless that has happened, the later
    // check would not show an existing connection being cut.
    ASSERT_EQ(AE->io->output(1)->sourceId->getPos(), src(localIn, 3)->id);
    // Marked only after the settings are written, since writes to the edited source would
    // otherwise be copied to source 3 while it is being prepared.
    mark({3});

    panel().initialize->triggerClick();
    ASSERT_TRUE(guitest::pumpUntil([&] { return alertBox->isVisible(); }));
    EXPECT_EQ(alertBox->line1Label->getText(), "INITIALIZE SOURCE");
    EXPECT_EQ(alertBox->line2Label->getText(), "ARE YOU SURE?");
    EXPECT_EQ(alertBox->line3Label->getText(), "(SOURCE WILL BE DISCONNECTED)");
    guitest::clickAndWait(*alertBox->confirmButton);
    EXPECT_FALSE(alertBox->isVisible());
    guitest::settle();

    for (int j : {2, 3})
    {
        SCOPED_TRACE(j);
        ae::Csource& s = *src(localIn, j);
        EXPECT_STREQ(s.name->getString(false), "");
        EXPECT_EQ(s.col->getPos(), 0);
        EXPECT_EQ(s.icon->getPos(), 0);
        EXPECT_STREQ(s.tags->getString(false), "");
        EXPECT_EQ(s.g->value.load(), 0.0f);
        EXPECT_EQ(s.vph->getPos(), 0);
    }
    EXPECT_STREQ(src(localIn, 5)->name->getString(false), "SRC");
    EXPECT_EQ(src(localIn, 5)->vph->getPos(), 1);
    // Disconnecting means group 0, and it covers main inputs, alternative inputs and outputs
    // alike.
    EXPECT_EQ(input(11).grp->getPos(), 0);
    EXPECT_EQ(input(40).altgrp->getPos(), 0);
    EXPECT_EQ(AE->io->output(1)->grp->getPos(), 0);
    EXPECT_EQ(input(12).grp->getPos(), localIn) << "LOCAL IN 6 was not marked";
}

TEST_F(SourceControlTest, InitializeAnsweredNoChangesNothing)
{
    edit(localIn, 2);
    src(localIn, 2)->name->setString("KEEP");
    panel().initialize->triggerClick();
    ASSERT_TRUE(guitest::pumpUntil([&] { return alertBox->isVisible(); }));
    guitest::clickAndWait(*alertBox->cancelButton);
    EXPECT_FALSE(alertBox->isVisible());
    EXPECT_STREQ(src(localIn, 2)->name->getString(false), "KEEP");
}

TEST_F(SourceControlTest, PressOnAModeRowSetsTheMode)
{
    struct Case
    {
        int x, y;
        int mode;
    };
    // The rows probe the edges: y 385 still belongs to the row of mode 2 while 386 is below it,
    // and x 162 is too far right. An expected 0 cannot tell a press beside the rows from one that
    // chose mode 0.
    const Case cases[] = {{100, 300, 1}, {100, 240, 0}, {100, 250, 0}, {100, 385, 2},
                          {100, 386, 0}, {162, 300, 0}, {8, 338, 2}};
    edit(localIn, 4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Back to 0 before each press, or a press that hits nothing would seem to have set the
        // mode of the round before.
        src(localIn, 4)->mode->setPos(0);
        panel().mouseDown(guitest::mouseEvent(panel(), c.x, c.y));
        panel().mouseUp(guitest::mouseEvent(panel(), c.x, c.y));
        EXPECT_EQ(src(localIn, 4)->mode->getPos(), c.mode);
    }
}

TEST_F(SourceControlTest, NumbersFollowTheMode)
{
    struct Case
    {
        int index;
        int mode;
        const char* left;
        const char* middle;
        const char* right;
    };
    // Sources pair up from an even index, so 4 and 5 both show "5" on the left and "6" on the
    // right. Without a mode the source shows its own number in the middle.
    const Case cases[] = {{4, 1, "5", "", "6"}, {4, 0, "", "5", ""}, {5, 2, "5", "", "6"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << " mode " << c.mode);
        edit(localIn, c.index);
        src(localIn, c.index)->mode->setPos(c.mode);
        EXPECT_TRUE(guitest::pumpUntil([&] { return panel().numbers[1]->getText() == c.middle; }));
        EXPECT_EQ(panel().numbers[0]->getText(), c.left);
        EXPECT_EQ(panel().numbers[2]->getText(), c.right);
        EXPECT_EQ(panel().meters[1]->isVisible(), c.mode > 0);
        // The next round may edit the partner of this source, which should not start out with the
        // mode still set.
        src(localIn, c.index)->mode->setPos(0);
    }
}
} // namespace

namespace
{
using namespace sourcetest;

TEST_F(SourceControlTest, HoldingRcvCustForHalfASecondTogglesOnlyTheEditedSource)
{
    edit(localIn, 3);
    ASSERT_TRUE(panel().rcvCust->isVisible());
    pressAt(*panel().rcvCust, false);
    EXPECT_TRUE(guitest::pumpUntil([] { return src(localIn, 3)->rcvc->getPos() == 1; }));
    // Five ticks are half of what the question needs. The ten ticks after the release would bring
    // it up if the hold were still counting.
    tick(5);
    panel().mouseUp(guitest::mouseEvent(panel(), 0, 0));
    tick(10);
    guitest::settle();
    EXPECT_FALSE(alertBox->isVisible());
    for (int j = 0; j < ae::Csource::grpcmax[localIn]; ++j)
        EXPECT_EQ(src(localIn, j)->rcvc->getPos(), j == 3 ? 1 : 0) << "LOCAL IN " << j + 1;

    // Held for a second and answered YES, the new state reaches the whole group.
    pressAt(*panel().rcvCust, false);
    EXPECT_TRUE(guitest::pumpUntil([] { return src(localIn, 3)->rcvc->getPos() == 0; }));
    // The press has just set the new state to 0, which the other sources hold already. With source
    // 7 at 1 there is something for the copy to change, so the final loop can fail if nothing is
    // applied.
    src(localIn, 7)->rcvc->setPos(1);
    tick(10);
    ASSERT_TRUE(alertBox->isVisible());
    guitest::clickAndWait(*alertBox->confirmButton);
    panel().mouseUp(guitest::mouseEvent(panel(), 0, 0));
    for (int j = 0; j < ae::Csource::grpcmax[localIn]; ++j)
        EXPECT_EQ(src(localIn, j)->rcvc->getPos(), 0) << "LOCAL IN " << j + 1;
}

TEST_F(SourceControlTest, OscillatorControlsFollowTheOscillatorType)
{
    constexpr int osc = ae::Csource::groupOsc;
    ae::Cosccfg& o = *src(osc, 0)->osc;
    edit(osc, 0);
    struct Case
    {
        int type;
        bool frequencyShown;
    };
    // Only type 0 has a frequency. The types alternate, so the control has to appear and disappear
    // more than once.
    const Case cases[] = {{1, false}, {0, true}, {2, false}, {0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        o.mode->setPos(c.type);
        EXPECT_TRUE(guitest::pumpUntil([&] { return panel().frequency->isVisible() == c.frequencyShown; }));
        EXPECT_TRUE(panel().level->isVisible());
        EXPECT_TRUE(panel().oscType->isVisible());
    }
    // Leaving the oscillator group must also hide the level and the type, which stayed visible for
    // each oscillator type.
    edit(localIn, 0);
    EXPECT_FALSE(panel().level->isVisible());
    EXPECT_FALSE(panel().frequency->isVisible());
    EXPECT_FALSE(panel().oscType->isVisible());
    o.mode->setPos(0);
}
} // namespace

namespace
{
using namespace sourcetest;

TEST_F(SourceControlTest, RcvCustLightsWhileItsPortSyncsCustomization)
{
    struct Case
    {
        const char* name;
        int group;
        int remote;
        int port;
    };
    // A remote setting decides the port before the group does, and its number is the port plus
    // one: 3 leads to port 2. With remote 0 the AES50 B source falls back to its group's port 1,
    // while remote 1 takes the same source to port 0.
    const Case cases[] = {{"AES50 B by its group", aes50B, 0, 1},
                          {"LOCAL IN remote on AES C", localIn, 3, 2},
                          {"AES50 B remote on AES A", aes50B, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        edit(c.group, 0);
        src(c.group, 0)->rmt->setPos(c.remote);
        for (int p = 0; p < 3; ++p) AE->globals->custsyncPort[p]->setPos(0);
        guitest::settle();
        EXPECT_EQ(panel().rcvCust->onColor, 0xFF78652Eu);
        // With the two other ports on, the button must stay unlit; this rules out that just any
        // syncing port lights it.
        for (int p = 0; p < 3; ++p)
            if (p != c.port) AE->globals->custsyncPort[p]->setPos(1);
        guitest::settle();
        EXPECT_EQ(panel().rcvCust->onColor, 0xFF78652Eu) << "other ports";
        AE->globals->custsyncPort[c.port]->setPos(1);
        EXPECT_TRUE(guitest::pumpUntil([&] { return panel().rcvCust->onColor == 0xFFF0CB5Cu; }));
        for (int p = 0; p < 3; ++p) AE->globals->custsyncPort[p]->setPos(0);
        src(c.group, 0)->rmt->setPos(0);
    }
}

TEST_F(SourceControlTest, RemoteSourceLineNamesTheControllerAndItsSource)
{
    struct Case
    {
        const char* name;
        int group;
        const char* status;
        const char* rdest;
        bool shown;
    };
    // The line needs all three: a controller on the port, a remote source name and a source of the
    // AES50 group. Each of the last three rows takes one of them away.
    const Case cases[] = {
        {"AES50 B with both", aes50B, "DL32 B", "IN 3", true},
        {"no status", aes50B, "", "IN 3", false},
        {"no remote source", aes50B, "DL32 B", "", false},
        {"LOCAL IN", localIn, "DL32 B", "IN 3", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AE->stat->rmt_b->setString(c.status);
        src(c.group, 1)->rdest->setString(c.rdest);
        edit(c.group, 1);
        // Three rows use the same source, so edit() alone need not bring the new strings in.
        // Binding the panel directly lets the checks follow without pumping.
        panel().setSrc(src(c.group, 1));
        EXPECT_EQ(panel().srcCaption->isVisible(), c.shown);
        EXPECT_EQ(panel().controllerLabel->isVisible(), c.shown);
        EXPECT_EQ(panel().remoteSourceLabel->isVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(panel().controllerLabel->getText(), c.status);
            EXPECT_EQ(panel().remoteSourceLabel->getText(), c.rdest);
        }
        src(c.group, 1)->rdest->setString("");
        AE->stat->rmt_b->setString("");
    }
}
} // namespace

namespace
{
using namespace sourcetest;

constexpr int userGroup = ae::Csource::groupUser;

class UserSignalTest : public SourceControlTest
{
protected:
    // Resets the two user signals that the tests route, 6 and 29, and closes the picker before the
    // base takes its turn. A test that routes another signal has to add it here.
    void TearDown() override
    {
        for (int n : {6, 29}) src(userGroup, n)->user->init();
        CE->popup->setPos(0);
        SourceControlTest::TearDown();
    }
};

TEST_F(UserSignalTest, TappingSignalShowsItsStripTapAndSide)
{
    struct Case
    {
        const char* name;
        int kind;
        int index;
        int strip;
        const char* tapText;
    };
    // The strip is the first strip of the kind plus the index: bus 2 is 48 + 1 = 49 and matrix 8
    // is 68 + 7 = 75. Channels name their first tap "TAP", buses and matrices "PRE". Kind 0 means
    // no strip, given as -1.
    const Case cases[] = {{"BUS 2", 3, 1, 49, "PRE"},
                          {"CH 5", 1, 4, 4, "TAP"},
                          {"MTX 8", 5, 7, 75, "PRE"},
                          {"OFF", 0, 0, -1, ""}};
    ae::Ciousersignal& u = *src(userGroup, 6)->user;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        u.grp->setPos(c.kind);
        u.in->setPos(c.index);
        edit(userGroup, 6);
        panel().setSrc(src(userGroup, 6));
        EXPECT_EQ(panel().channelField->isVisible(), c.strip >= 0);
        EXPECT_EQ(panel().tapSwitch->isVisible(), c.strip >= 0);
        for (auto& side : panel().sideSwitches) EXPECT_EQ(side->isVisible(), c.strip >= 0);
        EXPECT_FALSE(panel().routedSource->isVisible());
        if (c.strip < 0) continue;
        EXPECT_EQ(panel().channelField->getStripIndex(), c.strip);
        EXPECT_EQ(panel().tapSwitch->labels[0]->getText(), c.tapText);
        EXPECT_EQ(panel().tapSwitch->labels[1]->getText(), "POST");

        // A press on the strip asks for the picker.
        CE->popup->setPos(0);
        const auto p = panel().channelField->getBounds().getCentre();
        panel().mouseDown(guitest::mouseEvent(panel(), p.x, p.y));
        EXPECT_EQ(CE->popup->getPos(), 1);
    }
}

// Here the group field holds a source group, whereas for a tapping signal it holds the kind of
// strip. The gain fader is bound to the routed source's own parameter, so moving it would change
// the head amp of AES50 B 3.
TEST_F(UserSignalTest, ReturningSignalShowsTheHeadAmpOfItsSource)
{
    ae::Ciousersignal& u = *src(userGroup, 29)->user;
    u.grp->setPos(aes50B);
    u.in->setPos(2);
    edit(userGroup, 29);
    panel().setSrc(src(userGroup, 29));
    EXPECT_TRUE(panel().routedSource->isVisible());
    EXPECT_EQ(panel().routedSource->getSource(), src(aes50B, 2));
    EXPECT_FALSE(panel().channelField->isVisible());
    ASSERT_TRUE(panel().gain->isVisible());
    EXPECT_EQ(panel().gain->param, src(aes50B, 2)->g);
    EXPECT_EQ(panel().gain->getBounds(), juce::Rectangle<int>(348, 220, 64, 160));
    for (auto& r : panel().remotes) EXPECT_FALSE(r->isVisible());

    u.grp->setPos(0);
    EXPECT_TRUE(guitest::pumpUntil([&] { return !panel().gain->isVisible(); }));
    EXPECT_FALSE(panel().routedSource->isVisible());
    CE->popup->setPos(0);
    // A hidden component keeps its bounds, and the panel itself receives the press, so the place
    // of the tile can still be hit.
    const auto p = panel().routedSource->getBounds().getCentre();
    panel().mouseDown(guitest::mouseEvent(panel(), p.x, p.y));
    EXPECT_EQ(CE->popup->getPos(), 1) << "the hidden tile still asks for the picker";
}
} // namespace

namespace
{
using namespace sourcetest;

TEST_F(UserSignalTest, PopUpSelectorOpensThePickerOfTheUserSignal)
{
    ae::Ciousersignal& u = *src(userGroup, 29)->user;
    u.grp->setPos(localIn);
    u.in->setPos(0);
    edit(userGroup, 29);
    CE->popup->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return page->patchPicker.isVisible(); }));
    SourceSelector& picker = page->patchPicker.selector;
    // The picker writes group and index of the signal straight away, but the panel's tile follows
    // later and has to be awaited.
    showGroup(picker, aes50B);
    picker.select(4);
    EXPECT_EQ(u.grp->getPos(), aes50B);
    EXPECT_EQ(u.in->getPos(), 4);
    EXPECT_TRUE(guitest::pumpUntil([&] { return panel().routedSource->getSource() == src(aes50B, 4); }));
    CE->popup->setPos(0);
    EXPECT_TRUE(guitest::pumpUntil([&] { return !page->patchPicker.isVisible(); }));

    // A tapping signal opens the strip picker; DONE closes it.
    ae::Ciousersignal& tapping = *src(userGroup, 6)->user;
    edit(userGroup, 6);
    CE->popup->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return page->tapPicker.isVisible(); }));
    EXPECT_FALSE(page->patchPicker.isVisible());
    DirSourceSelector& strips = page->tapPicker;
    // Position 2 lists the buses. There are 16 of them, so tile 15 is the last one shown and tile
    // 16 has to go.
    strips.kind()->setPos(2);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !strips.tiles[16]->isVisible(); }));
    EXPECT_TRUE(strips.tiles[15]->isVisible());
    guitest::clickAndWait(*strips.cells[1]);
    // The signal stores the picker's kind plus one, so 2 becomes 3. With index 1 that is bus 2,
    // strip 49 in the panel.
    EXPECT_EQ(tapping.grp->getPos(), 3);
    EXPECT_EQ(tapping.in->getPos(), 1);
    EXPECT_TRUE(guitest::pumpUntil([&] { return panel().channelField->getStripIndex() == 49; }));
    guitest::clickAndWait(strips.doneButton);
    EXPECT_EQ(CE->popup->getPos(), 0);
    EXPECT_TRUE(guitest::pumpUntil([&] { return !page->tapPicker.isVisible(); }));

    // A source without a user signal opens nothing.
    edit(localIn, 0);
    CE->popup->setPos(1);
    guitest::settle();
    EXPECT_FALSE(page->patchPicker.isVisible());
    EXPECT_FALSE(page->tapPicker.isVisible());
}
} // namespace
