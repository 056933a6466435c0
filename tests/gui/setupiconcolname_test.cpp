/*
 * Drives the SetupIconColName editor with simulated clicks, typing and key presses, then reads the
 * engine's parameters to see what was written. Tests open the editor on a strip, a DCA or a mute
 * group through the fixture, which holds the one live editor and its host window. Edits go to the
 * target's own parameters, or to those of its active source while a strip's customization link is
 * on. The engine outlives each editor, so whatever a test writes has to be set back, partly in the
 * test itself and partly in TearDown.
 */
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/dialogs/SourceIconCol.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <memory>
#include <string>

namespace
{
using Target = SetupIconColName::Target;
using guitest::clickAndWait;

// Serves both as the position of a channel's group parameters and as the index into grpoffset, so
// routed inputs and localSource refer to the same group.
constexpr int localIn = 1;
// Strips 0 to 47 are the input and aux channels, the ones that carry a customization link; strip
// 48 is the first without link controls.
constexpr int linkable = 48;

// Sources of all groups share one index space, so the group's offset is added to the zero-based
// input number.
ae::Csource* localSource(int index)
{
    return AE->io->source(ae::Csource::grpoffset[localIn] + index);
}

std::string text(ncl::Cpar* p)
{
    return p->getString(false);
}

// Owns the editor under test and puts back the links, routing, local sources and solo mode that
// the tests change. Strip, DCA and mute group names and colours are not covered here, so a test
// that writes them restores them itself.
class SetupIconColNameTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        // The editor goes first because its destruction commits a typed name; destroyed later, it
        // could write into parameters that were already reset.
        editor.reset();
        for (int s = 0; s < linkable; ++s)
        {
            ae::Cchinput& in = *AE->strips[s]->in;
            AE->strips[s]->clink->setPos(0);
            in.altsrc->setPos(0);
            // The casts give the braced list a single element type, which the loop needs to deduce
            // it.
            for (ncl::Cpar* p : {static_cast<ncl::Cpar*>(in.grp), static_cast<ncl::Cpar*>(in.in),
                                 static_cast<ncl::Cpar*>(in.altgrp), static_cast<ncl::Cpar*>(in.altin)})
                p->setPos(0);
        }
        // Four sources are enough, since the tests route channels to local inputs 0, 1 and 3 only.
        for (int k = 0; k < 4; ++k)
        {
            localSource(k)->col->setPos(0);
            localSource(k)->icon->setPos(0);
            localSource(k)->name->setString("");
        }
        AE->cfg->solo->mode->setPos(0);
        EngineTest::TearDown();
    }

    // Replaces the current editor, so a reference returned by an earlier call dangles afterwards.
    SetupIconColName& open(Target kind, int index)
    {
        // The new editor is constructed before the assignment destroys the old one, whose
        // uncommitted text is written at that moment.
        editor = std::make_unique<SetupIconColName>();
        host.add(*editor);
        if (kind == Target::strip)
            editor->setChannel(index);
        else if (kind == Target::dca)
            editor->setDca(index);
        else
            editor->setMuteGroup(index);
        return *editor;
    }

    // Feeds an input channel from local input `index` (main) or `altIndex` (alternative).
    static void route(int strip, int index, int altIndex)
    {
        // ALT INPUT itself is left alone, so the main input stays the active source until a test
        // sets altsrc.
        ae::Cchinput& in = *AE->strips[strip]->in;
        in.grp->setPos(localIn);
        in.in->setPos(index);
        in.altgrp->setPos(localIn);
        in.altin->setPos(altIndex);
    }

    // Notices of earlier writes arrive first, so that they cannot replace the typed text.
    static void typeName(SetupIconColName& e, const juce::String& typed)
    {
        guitest::pump();
        // Clearing with false sends no change message. The text is then inserted at the caret
        // because that path runs the field's input filter, which setText bypasses.
        e.nameEditor.setText({}, false);
        e.nameEditor.insertTextAtCaret(typed);
    }

    // The field hands Return and Escape to its listeners through a posted message.
    static void pressKey(SetupIconColName& e, int key)
    {
        EXPECT_TRUE(e.nameEditor.keyPressed(juce::KeyPress(key)));
        guitest::pump();
    }

    // Declared before the editor so that it is destroyed after it, as members are destroyed in
    // reverse order.
    guitest::Host host;
    std::unique_ptr<SetupIconColName> editor;
};

// Opens the editor at a start index, presses one arrow and checks the index, the kind of target
// and the name parameter now being edited.
TEST_F(SetupIconColNameTest, ArrowsStepTheTargetAndStopAtTheEnds)
{
    struct Case
    {
        Target kind;
        int from;
        bool next;
        int to;
    };
    // Indices are zero-based, so the upper ends are strip 75, DCA 15 and mute group 7. At an end
    // the arrow leaves the index alone (75 next stays 75), elsewhere it moves by one (10 next
    // gives 11, 10 previous gives 9).
    const Case cases[] = {
        {Target::strip, 0, false, 0},     {Target::strip, 75, true, 75},    {Target::strip, 10, true, 11},
        {Target::strip, 10, false, 9},    {Target::dca, 15, true, 15},      {Target::dca, 0, false, 0},
        {Target::dca, 3, true, 4},        {Target::dca, 3, false, 2},       {Target::muteGroup, 7, true, 7},
        {Target::muteGroup, 0, false, 0}, {Target::muteGroup, 2, false, 1}, {Target::muteGroup, 6, true, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.kind) << " from " << c.from << " next " << c.next);
        CE->selidx->setPos(c.from);
        SetupIconColName& e = open(c.kind, c.from);
        clickAndWait(c.next ? e.nextButton : e.prevButton);
        EXPECT_EQ(e.targetIndex, c.to);
        EXPECT_EQ(e.target, c.kind);
        if (c.kind == Target::strip)
        {
            // For strips the arrows also move the console's channel selection, so the editor and
            // the selected channel stay in step.
            EXPECT_EQ(CE->selidx->getPos(), c.to);
            EXPECT_EQ(e.targetStrip, AE->strips[c.to]);
            EXPECT_EQ(e.nameParam, AE->strips[c.to]->namePar);
        }
        else if (c.kind == Target::dca)
            EXPECT_EQ(e.nameParam, AE->dcas[c.to]->namePar);
        else
            EXPECT_EQ(e.nameParam, AE->mgrps[c.to]->namePar);
    }
}

TEST_F(SetupIconColNameTest, SwatchesWriteTheirColourInPickerOrder)
{
    // Entry j is the colour position that swatch j writes: swatch 0 writes 12 and swatch 7 writes
    // 10. The picker's order is therefore not the numeric order of the colours.
    const int order[18] = {12, 6, 13, 1, 0, 2, 11, 10, 8, 14, 9, 7, 5, 4, 15, 3, 16, 17};
    struct Case
    {
        Target kind;
        int index;
        ncl::Cpar* colour;
    };
    const Case cases[] = {{Target::strip, 5, AE->strips[5]->col},
                          {Target::strip, 70, AE->strips[70]->col},
                          {Target::dca, 9, AE->dcas[9]->col}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " " << c.index);
        SetupIconColName& e = open(c.kind, c.index);
        for (int j = 0; j < SetupIconColName::swatchCount; ++j)
        {
            clickAndWait(*e.swatches[static_cast<size_t>(j)]);
            EXPECT_EQ(c.colour->getPos(), order[j]) << "swatch " << j;
        }
        // The clicks leave the last swatch's colour, 17, behind, and TearDown does not reset strip
        // or DCA colours.
        c.colour->setPos(0);
    }

    // A mute group has no colour to pick.
    ncl::Cpar* groupColour = AE->mgrps[1]->col;
    // A mute group's colour parameter may be null, so the value is read, and later compared, only
    // when it exists.
    const int before = groupColour != nullptr ? groupColour->getPos() : 0;
    SetupIconColName& e = open(Target::muteGroup, 1);
    clickAndWait(*e.swatches[0]);
    if (groupColour != nullptr)
    {
        EXPECT_EQ(groupColour->getPos(), before);
    }
}

// Colour position 10 belongs to swatch 7 in picker order, so exactly that swatch may show a frame.
TEST_F(SetupIconColNameTest, TheCurrentColourIsFramed)
{
    AE->strips[3]->col->setPos(10); // swatch 7
    SetupIconColName& e = open(Target::strip, 3);
    for (int j = 0; j < SetupIconColName::swatchCount; ++j)
    {
        // The pixel sampled lies two to the left of the swatch and halfway down, outside the
        // swatch's own fill, so it shows the frame and not the colour.
        const auto r = SetupIconColName::swatchBounds(j);
        const bool framed = guitest::nearColour(guitest::pixelAt(e, r.getX() - 2, r.getCentreY()),
                                                juce::Colour(col_fixcol[16]), 40);
        EXPECT_EQ(framed, j == 7) << "swatch " << j;
    }
    AE->strips[3]->col->setPos(0);
}

TEST_F(SetupIconColNameTest, HeaderColourIsDimmedForAChannelWithoutSource)
{
    struct Case
    {
        Target kind;
        int index;
        bool routed;
        bool dimmed;
    };
    // The unrouted case for strip 2 has to come before the routed one, because the routing stays
    // in place until TearDown. Strip 50 and the DCA keep the full colour although the test routes
    // nothing to them.
    const Case cases[] = {{Target::strip, 2, false, true},
                          {Target::strip, 2, true, false},
                          {Target::strip, 50, false, false},
                          {Target::dca, 4, false, false}};
    constexpr int step = 4;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.kind) << " " << c.index << " routed " << c.routed);
        if (c.routed) route(c.index, 0, 0);
        // Strips are set through actCol, while a DCA has its col written directly.
        ncl::Cpar* colour = c.kind == Target::strip ? AE->strips[c.index]->actCol : AE->dcas[c.index]->col;
        colour->setPos(step, true);
        SetupIconColName& e = open(c.kind, c.index);
        const juce::Colour full(cc_chcolors[step]);
        // Dimming halves each colour channel. The shift pushes a channel's lowest bit into its
        // neighbour, the mask removes it, and the alpha is set back to opaque: 0xFFC08040 shifts
        // to 0x7FE04020, masks to 0x604020 and ends as 0xFF604020.
        const juce::Colour expected =
            c.dimmed ? juce::Colour(((cc_chcolors[step] >> 1) & 0x7F7F7F) | 0xFF000000u) : full;
        EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(e, 16, 48), expected))
            << guitest::pixelAt(e, 16, 48).toDisplayString(true).toStdString();
        colour->setPos(0, true);
    }
}

// Follows one strip through link off, link on, ALT INPUT on and link off again, checking at each
// stage which object the swatches or the name field work on.
TEST_F(SetupIconColNameTest, TurningTheLinkOnRetargetsToTheActiveSource)
{
    route(2, 1, 3);
    // Checks that the routing has reached the strip's main source id; otherwise the later checks
    // on source 1 would fail for an unrelated reason.
    ASSERT_EQ(AE->strips[2]->in->id[0]->getPos(), localSource(1)->id);
    SetupIconColName& e = open(Target::strip, 2);
    EXPECT_FALSE(e.linkNote.isVisible());
    clickAndWait(*e.swatches[0]);
    EXPECT_EQ(AE->strips[2]->col->getPos(), 12);

    AE->strips[2]->clink->setPos(1);
    // The open editor picks up the link change through the message loop, so the test pumps until
    // the note appears before it looks at the new target.
    ASSERT_TRUE(guitest::pumpUntil([&] { return e.linkNote.isVisible(); }));
    EXPECT_EQ(e.nameParam, localSource(1)->name);
    clickAndWait(*e.swatches[1]);
    EXPECT_EQ(localSource(1)->col->getPos(), 6);
    EXPECT_EQ(AE->strips[2]->col->getPos(), 12) << "the strip's own colour stays";
    // Icon numbers are the group times 100 plus the cell, so group 2 and cell 4 give 204.
    viewState().iconSelector.areapar->setPos(2);
    clickAndWait(*e.iconPicker.cellButtons[4]);
    EXPECT_EQ(localSource(1)->icon->getPos(), 204);
    EXPECT_EQ(AE->strips[2]->icon->getPos(), 0);

    // With ALT INPUT on, the alternative source is the one edited.
    AE->strips[2]->in->altsrc->setPos(1);
    // The strip is set again after ALT INPUT changes, which makes the editor resolve the active
    // source anew: local input 3 instead of 1.
    e.setChannel(2);
    EXPECT_EQ(e.nameParam, localSource(3)->name);
    clickAndWait(*e.swatches[2]);
    EXPECT_EQ(localSource(3)->col->getPos(), 13);

    AE->strips[2]->clink->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !e.linkNote.isVisible(); }));
    EXPECT_EQ(e.nameParam, AE->strips[2]->namePar);
    AE->strips[2]->col->setPos(0);
}

// The cases sit on both sides of the boundaries: 39 and 40 are the last input and first aux
// channel, 47 is the last strip with a link and 48 the first without. Where the controls are
// hidden, the button has no parameter attached either.
TEST_F(SetupIconColNameTest, LinkControlsOnlyOnInputAndAuxChannels)
{
    struct Case
    {
        int strip;
        bool link;
    };
    const Case cases[] = {{0, true},   {39, true},  {40, true}, {47, true},
                          {48, false}, {64, false}, {75, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        SetupIconColName& e = open(Target::strip, c.strip);
        EXPECT_EQ(e.linkButton.isVisible(), c.link);
        EXPECT_EQ(e.allButton.isVisible(), c.link);
        EXPECT_EQ(e.noneButton.isVisible(), c.link);
        EXPECT_EQ(e.linkButton.getParam(), c.link ? AE->strips[c.strip]->clink : nullptr);
    }
}

TEST_F(SetupIconColNameTest, AllAndNoneAskThenSetEveryLink)
{
    struct Case
    {
        bool all;
        bool confirm;
        const char* line1;
        const char* line3;
        int before, after;
    };
    // Before and after differ only in the confirmed cases; cancelling must leave all the links as
    // they were. The third line is blank when disabling, since nothing is copied then.
    const Case cases[] = {
        {true, true, "ENABLE CUSTOMIZATION LINK", "CUSTOMIZATION WILL BE COPIED FROM ACTIVE SOURCE", 0, 1},
        {false, true, "DISABLE CUSTOMIZATION LINK", "", 1, 0},
        {true, false, "ENABLE CUSTOMIZATION LINK", "CUSTOMIZATION WILL BE COPIED FROM ACTIVE SOURCE", 0, 0},
        {false, false, "DISABLE CUSTOMIZATION LINK", "", 1, 1},
    };
    // Strip 60 is outside the linkable range, so the result cannot come from the edited strip's
    // own link.
    SetupIconColName& e = open(Target::strip, 60);
    AlertWin& box = *e.confirmBox;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "all " << c.all << " confirm " << c.confirm);
        for (int s = 0; s < linkable; ++s) AE->strips[s]->clink->setPos(c.before);
        clickAndWait(c.all ? e.allButton : e.noneButton);
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.line1Label->getText(), c.line1);
        EXPECT_EQ(box.line2Label->getText(), "FOR ALL INPUT AND AUX CHANNELS");
        EXPECT_EQ(box.line3Label->getText(), c.line3);
        // The code records which question is pending, 1 for enabling and 2 for disabling, and
        // returns to 0 once the box is answered.
        EXPECT_EQ(box.alertCode, c.all ? 1 : 2);
        clickAndWait(c.confirm ? *box.confirmButton : *box.cancelButton);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.alertCode, 0);
        for (int s = 0; s < linkable; ++s)
            EXPECT_EQ(AE->strips[s]->clink->getPos(), c.after) << "strip " << s;
    }
}

// Runs one editor through the ways a typed name reaches the parameter, with Escape as the
// counterexample. The steps build on each other: the text that Escape leaves in the field is what
// Return then commits.
TEST_F(SetupIconColNameTest, TypedNamesAreCommittedOnReturnFocusLossAndArrows)
{
    ncl::Cpar* name4 = AE->strips[4]->namePar;
    ncl::Cpar* name5 = AE->strips[5]->namePar;
    name4->setString("OLD");
    name5->setString("FIVE");
    CE->selidx->setPos(4);
    SetupIconColName& e = open(Target::strip, 4);
    EXPECT_EQ(e.nameEditor.getText(), "OLD");

    typeName(e, "ESC");
    pressKey(e, juce::KeyPress::escapeKey);
    EXPECT_EQ(text(name4), "OLD") << "Escape writes nothing";
    EXPECT_EQ(e.nameEditor.getText(), "ESC") << "and keeps the text";

    pressKey(e, juce::KeyPress::returnKey);
    EXPECT_EQ(text(name4), "ESC");

    typeName(e, "LEFT");
    // Calls the listener callback directly, so the test does not depend on the window really
    // holding keyboard focus.
    e.textEditorFocusLost(e.nameEditor);
    EXPECT_EQ(text(name4), "LEFT");

    typeName(e, "MOVED");
    clickAndWait(e.nextButton);
    EXPECT_EQ(text(name4), "MOVED") << "committed before moving";
    EXPECT_EQ(text(name5), "FIVE");
    EXPECT_EQ(e.nameEditor.getText(), "FIVE");

    // The editor is on strip 5 by now, so clearing empties that strip's name and leaves strip 4
    // for the last line to reset.
    clickAndWait(e.clearButton);
    EXPECT_EQ(text(name5), "");
    EXPECT_EQ(e.nameEditor.getText(), "");
    name4->setString("");
}

TEST_F(SetupIconColNameTest, ClosingTheBoxKeepsATypedName)
{
    ncl::Cpar* name = AE->strips[6]->namePar;
    name->setString("OLD");
    SetupIconColName& e = open(Target::strip, 6);
    typeName(e, "TYPED");
    EXPECT_EQ(text(name), "OLD");
    // Destroying the editor is what commits the text. The reference e is dead from here on, while
    // name belongs to the engine and can still be read.
    editor.reset();
    EXPECT_EQ(text(name), "TYPED");
    name->setString("");
}

TEST_F(SetupIconColNameTest, NamesKeepToTheirLengthAndNeverCarryLineFeeds)
{
    struct Case
    {
        Target kind;
        int index;
        const char* typed;
        const char* shown;
        const char* committed;
    };
    // Mute group names stop at 8 characters, so 11 typed letters end at H; strip names stop at 16,
    // so 19 end at P. A typed line feed becomes a space, and semicolons and double quotes are
    // dropped.
    const Case cases[] = {
        {Target::muteGroup, 2, "ABCDEFGHIJK", "ABCDEFGH", "ABCDEFGH"},
        {Target::strip, 7, "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {Target::dca, 1, "AB\nCD", "AB CD", "AB CD"},
        {Target::strip, 7, "Vox;\"1\"", "Vox1", "Vox1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        SetupIconColName& e = open(c.kind, c.index);
        typeName(e, c.typed);
        EXPECT_EQ(e.nameEditor.getText(), c.shown);
        pressKey(e, juce::KeyPress::returnKey);
        EXPECT_EQ(text(e.nameParam), c.committed);
        e.nameParam->setString("");
    }

    // A name that arrives with a line feed loses it when written back.
    ncl::Cpar* name = AE->strips[8]->namePar;
    // Set directly on the parameter, the name bypasses the typing path: its line feed is removed
    // without leaving a space, giving KICKIN and not KICK IN.
    name->setString("KICK\nIN");
    SetupIconColName& e = open(Target::strip, 8);
    pressKey(e, juce::KeyPress::returnKey);
    EXPECT_EQ(text(name), "KICKIN");
    name->setString("");
}

// Outside LIVE mode the switch is hidden and also detached from the DCA's mon parameter. The link
// button stays hidden throughout, as the target is a DCA.
TEST_F(SetupIconColNameTest, MonitorSwitchOnlyInLiveSolo)
{
    struct Case
    {
        int mode;
        bool shown;
    };
    const Case cases[] = {
        {ae::Csolocfg::LIVE, true}, {ae::Csolocfg::STUDIO, false}, {ae::Csolocfg::SIP, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        AE->cfg->solo->mode->setPos(c.mode);
        SetupIconColName& e = open(Target::dca, 6);
        EXPECT_EQ(e.monSwitch.isVisible(), c.shown);
        EXPECT_EQ(e.soloLabel.isVisible(), c.shown);
        EXPECT_EQ(e.busLabel.isVisible(), c.shown);
        EXPECT_EQ(e.monSwitch.getParam(), c.shown ? AE->dcas[6]->mon : nullptr);
        EXPECT_FALSE(e.linkButton.isVisible());
    }
}

// A mute group gets a window 72 pixels high, with the icon, light and link controls hidden. The
// label counts from one, so index 3 reads MGRP 4.
TEST_F(SetupIconColNameTest, MuteGroupEditorShowsTheTopBandOnly)
{
    SetupIconColName& e = open(Target::muteGroup, 3);
    EXPECT_EQ(e.getWidth(), 676);
    EXPECT_EQ(e.getHeight(), 72);
    EXPECT_EQ(e.numberLabel.getText(), "MGRP 4");
    // The element type is spelled out because pointers to different widget classes would not
    // deduce to one list type.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &e.iconPicker, &e.lightButton, &e.linkButton, &e.allButton, &e.noneButton, &e.linkNote})
        EXPECT_FALSE(c->isVisible());
}
} // namespace
