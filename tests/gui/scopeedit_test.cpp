/*
 * Exercises the snapshot scope editor from single dots up to its use in the setup window. Each dot
 * shows and edits one character, or a whole string, of a scope set, where '+' marks an item; the
 * editor routes presses and drags to its dots and opens a popup for a group. Dots and buttons
 * write straight into the set, while displayed states follow later through the message loop, so
 * tests pump before reading them. Modes 1 and 2 also compare the set with the console's safes, and
 * the last fixture replaces the snapshot loader to see what an initialisation would receive.
 */
#include "setup_test_env.h"

#include "gui/library/SnapshotScopeEdit.h"
#include "gui/setup/Setup.h"
#include "gui/widgets/CallbackEvent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"
#include "model/control/consoleinit.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using guitest::pumpUntil;

// Dot indexes of the editor's rows.
constexpr int chDot = 0;
// Each constant is the running total of the dots before it, so a row that grows shifts all later
// ones: 40 channel dots put AUX at 40, and its 8 put BUS at 48. The last row has 17 dots, which
// makes 153 + 17 = 170.
constexpr int auxDot = 40;
constexpr int busDot = 48;
constexpr int mainDot = 64;
constexpr int mtxDot = 68;
constexpr int srcDot = 76;
constexpr int outDot = 89;
constexpr int dcaDot = 100;
constexpr int muteDot = 116;
constexpr int fxDot = 124;
constexpr int setupDot = 140;
constexpr int safesDot = 143;
constexpr int ccDot = 144;
constexpr int areaDot = 145;
constexpr int contentsDot = 153;

juce::String captionOf(const SnapshotScopeDot& d)
{
    return d.caption->getText();
}

juce::String valueOf(const SnapshotScopeDot& d)
{
    // Icon dots have no value label at all, so the null pointer is turned into a marker that the
    // layout table can compare.
    return d.value == nullptr ? juce::String("<icon>") : d.value->getText();
}

juce::Point<int> centreOf(const juce::Component& c)
{
    return c.getBounds().getCentre();
}

void fill(ncl::Cpar* p, const char* text)
{
    p->setString(text, -1, false, 0);
}

// Owns a scope set and an editor that is not in a window; mouse handlers are called directly with
// editor coordinates. The console's safes are shared by all tests, so they are emptied around each
// one.
class ScopeEdit : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The safes exist only while the engine is set up, hence clearing comes after the base
        // SetUp here and before the base TearDown below.
        clearSafes();
    }
    void TearDown() override
    {
        clearSafes();
        EngineTest::TearDown();
    }

    static void clearSafes()
    {
        // The area, contents, mainsend and bussend strings are not reset here. No test in this
        // fixture marks them in the safes; one that does must clear them itself.
        ce::Cscopes* s = CCE->safes;
        for (ncl::Cpar* p :
             {s->ch, s->aux, s->bus, s->main, s->mtx, s->dca, s->mute, s->fx, s->custom, s->setup})
            fill(p, "");
        for (ncl::Cpar* p : s->source) fill(p, "");
        s->noglob->setPos(0);
    }

    void press(juce::Point<int> at) { edit.mouseDown(guitest::mouseEvent(edit, at.x, at.y)); }
    void dragTo(juce::Point<int> from, juce::Point<int> to)
    {
        edit.mouseDrag(widgettest::dragEvent(edit, from, to));
    }
    void releaseAt(juce::Point<int> at) { edit.mouseUp(guitest::mouseEvent(edit, at.x, at.y)); }

    bool stateBecomes(int dot, int state)
    {
        // A dot recomputes its state when the change notice is delivered, so a direct comparison
        // right after a write could still see the old state.
        return pumpUntil([&] { return edit.dot(dot)->getState() == state; });
    }

    // The set is declared before the editor so that it is destroyed after it, as the dots keep
    // pointers to its strings. The last argument gives the setup string the fourth character that
    // the SAFES dot needs.
    ce::Cscopes set{nullptr, false, true};
    SnapshotScopeEdit edit{nullptr};
};

TEST_F(ScopeEdit, BuildsTheRowsWhereTheLayoutPutsThem)
{
    edit.configure(&set, 0);
    ASSERT_EQ(edit.getDotCount(), 170);
    EXPECT_EQ(edit.getWidth(), 1260);
    EXPECT_EQ(edit.getHeight(), 740);
    struct Case
    {
        int dot;
        int x;
        int y;
        const char* caption;
        const char* value;
    };
    // Dots are 52 wide on a pitch of 56, eight to a row, with 4 extra pixels after every second
    // row. CH 40 has index 39: column 7 gives x 22 + 392 = 414, row 4 gives y 44 + 224 + 8 = 276.
    const Case cases[] = {
        {chDot, 22, 44, "CH", "1"},
        {chDot + 9, 78, 100, "CH", "10"},
        {chDot + 16, 22, 160, "CH", "17"},
        {chDot + 39, 414, 276, "CH", "40"},
        {auxDot + 7, 414, 360, "AUX", "8"},
        {busDot + 8, 22, 500, "BUS", "9"},
        {mainDot + 3, 190, 584, "MAIN", "4"},
        {mtxDot, 22, 668, "MTX", "1"},
        {srcDot, 516, 44, "SRC", "LCL"},
        {srcDot + 12, 740, 100, "SRC", "OSC"},
        {outDot + 1, 572, 205, "OUT", "AUX"},
        {outDot + 10, 628, 261, "OUT", "AES"},
        {dcaDot + 15, 908, 422, "DCA", "16"},
        {muteDot + 2, 628, 506, "MUTE", "3"},
        {fxDot + 8, 516, 668, "FX", "9"},
        {setupDot, 1010, 127, "CONFIG", "<icon>"},
        {setupDot + 1, 1066, 127, "SFC", "<icon>"},
        {safesDot, 1178, 127, "SAFES", "<icon>"},
        {ccDot, 1178, 183, "CC", "<icon>"},
        {areaDot, 1010, 183, "L", "<icon>"},
        {areaDot + 6, 1178, 239, "VRT", "<icon>"},
        {areaDot + 7, 1178, 127, "VEDIT", "<icon>"},
        {contentsDot, 1010, 400, "CONN", "<icon>"},
        {contentsDot + 6, 1122, 456, "INS1", "<icon>"},
        {contentsDot + 11, 1122, 512, "MAIN", "<icon>"},
        {contentsDot + 16, 1066, 512, "PAN", "<icon>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dot);
        const SnapshotScopeDot& d = *edit.dot(c.dot);
        EXPECT_EQ(d.getBounds(), juce::Rectangle<int>(c.x, c.y, 52, 52));
        EXPECT_EQ(captionOf(d), c.caption);
        EXPECT_EQ(valueOf(d), c.value);
    }
    EXPECT_EQ(edit.noneButton->getBounds(), juce::Rectangle<int>(994, 20, 56, 56));
    EXPECT_EQ(edit.allButton->getBounds(), juce::Rectangle<int>(1054, 20, 56, 56));
    EXPECT_EQ(edit.contentsNoneButton->getBounds(), juce::Rectangle<int>(1122, 344, 52, 52));
    EXPECT_EQ(edit.contentsAllButton->getBounds(), juce::Rectangle<int>(1178, 344, 52, 52));
    EXPECT_EQ(edit.closeButton->getBounds(), juce::Rectangle<int>(1119, 30, 120, 36));
    EXPECT_EQ(edit.noGlobButton->getBounds(), juce::Rectangle<int>(1180, 660, 52, 52));
    // The popup covers the whole editor and draws a smaller box within, which lets it receive
    // presses outside that box.
    EXPECT_EQ(edit.popup->getBounds(), edit.getLocalBounds());
    EXPECT_FALSE(edit.popup->isVisible());
    EXPECT_FALSE(edit.actionButton->isVisible());
}

TEST_F(ScopeEdit, EachModeShowsItsRowsAndComparison)
{
    struct Case
    {
        int mode;
        bool safesShown;
        bool contents;
        bool noGlob;
        int actionX;
        bool compared;
    };
    // SAFES and the eighth area dot occupy the same place, so exactly one of them may be visible:
    // SAFES in mode 3, the area dot in the others. Mode 1 is the one without contents rows.
    const Case cases[] = {{0, false, true, false, 1048, false},
                          {1, false, false, false, 1048, true},
                          {2, false, true, true, 1008, true},
                          {3, true, true, false, 1048, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        edit.configure(&set, c.mode);
        EXPECT_EQ(edit.dot(safesDot)->isVisible(), c.safesShown);
        EXPECT_EQ(edit.dot(areaDot + 7)->isVisible(), !c.safesShown);
        EXPECT_EQ(edit.contentsShown(), c.contents);
        for (int i = contentsDot; i < edit.getDotCount(); ++i)
            EXPECT_EQ(edit.dot(i)->isVisible(), c.contents);
        EXPECT_EQ(edit.contentsNoneButton->isVisible(), c.contents);
        EXPECT_EQ(edit.contentsAllButton->isVisible(), c.contents);
        EXPECT_EQ(edit.noGlobButton->isVisible(), c.noGlob);
        EXPECT_EQ(edit.actionButton->getX(), c.actionX);
        EXPECT_EQ(edit.dot(chDot + 5)->getPar(), set.ch);
        EXPECT_EQ(edit.dot(chDot + 5)->getIndex(), 5);
        EXPECT_EQ(edit.dot(srcDot + 3)->getPar(), set.source[3]);
        EXPECT_TRUE(edit.dot(srcDot + 3)->isGroup());
        EXPECT_EQ(edit.dot(contentsDot + 12)->getPar(), set.bussend);
        // Dot number and string index differ in the contents rows: the dot at offset 6 edits
        // character 7. Code that maps a dot to its character must use getIndex().
        EXPECT_EQ(edit.dot(contentsDot + 6)->getIndex(), 7);
        EXPECT_TRUE(edit.dot(contentsDot + 6)->isContents());
        EXPECT_FALSE(edit.dot(ccDot)->isContents());
        EXPECT_EQ(edit.dot(chDot + 5)->getCompare(), c.compared ? CCE->safes->ch : nullptr);
        EXPECT_EQ(edit.dot(areaDot + 2)->getCompare(), c.compared ? CCE->safes->area[2] : nullptr);
        // Only a lower bound is asserted for the compared modes, as not every dot needs a
        // counterpart in the safes. In the other modes a single leftover link from an earlier
        // configure() fails the test.
        int linked = 0;
        for (int i = 0; i < edit.getDotCount(); ++i)
            if (edit.dot(i)->getCompare() != nullptr) ++linked;
        if (c.compared)
            EXPECT_GT(linked, 0);
        else
            EXPECT_EQ(linked, 0);
    }
}

TEST_F(ScopeEdit, ModeOneWritesTheConsoleSafesThemselves)
{
    // The edited set and the comparison are the same object here, so a marked dot is also a safe
    // one and goes to state 4 rather than 2.
    edit.configure(CCE->safes, 1);
    press(centreOf(*edit.dot(chDot + 2)));
    releaseAt(centreOf(*edit.dot(chDot + 2)));
    EXPECT_TRUE(CCE->safes->ch->isSet(2));
    EXPECT_TRUE(stateBecomes(chDot + 2, 4));

    // A group dot: partly safe is light red, wholly safe red.
    fill(CCE->safes->source[0], "++");
    EXPECT_TRUE(stateBecomes(srcDot, 5));
    // All 24 characters of the local input group have to be marked for state 4; two of them give
    // state 5, which occurs only when a group is compared with itself.
    fill(CCE->safes->source[0], "++++++++++++++++++++++++");
    EXPECT_TRUE(stateBecomes(srcDot, 4));
}

TEST_F(ScopeEdit, AllInModeOneLeavesTheHiddenContentsAlone)
{
    // Marks one character in a row that mode 1 hides. Both ALL and NONE must leave it as it is,
    // which shows that the buttons act on visible dots and not on the whole set.
    fill(set.contents, " + ");
    edit.configure(&set, 1);
    edit.allButton->triggerClick();
    // triggerClick() delivers the click through the message queue, so the result has to be awaited
    // before the other strings are read.
    ASSERT_TRUE(pumpUntil([&] { return set.ch->isAllSet(); }));
    EXPECT_TRUE(set.fx->isAllSet());
    EXPECT_TRUE(set.source[7]->isAllSet());
    EXPECT_EQ(juce::String(set.contents->getString(false)), " + ");
    EXPECT_TRUE(set.mainsend->isNoneSet());
    // The area-7 dot is shown outside mode 3; the fourth setup bit is not.
    EXPECT_TRUE(set.area[7]->isAllSet());
    EXPECT_FALSE(set.setup->isSet(3));

    edit.noneButton->triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return set.ch->isNoneSet(); }));
    EXPECT_EQ(juce::String(set.contents->getString(false)), " + ");
}

TEST_F(ScopeEdit, ContentsButtonsTouchOnlyTheContentsRows)
{
    edit.configure(&set, 0);
    edit.contentsAllButton->triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return set.mainsend->isAllSet(); }));
    EXPECT_TRUE(set.bussend->isAllSet());
    EXPECT_TRUE(set.contents->isAllSet());
    EXPECT_TRUE(set.ch->isNoneSet());
    // The CC dot belongs to the scope rows although it has an icon like the contents dots, so the
    // contents buttons must pass over it.
    EXPECT_TRUE(set.custom->isNoneSet());
    edit.contentsNoneButton->triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return set.contents->isNoneSet(); }));
    EXPECT_TRUE(set.bussend->isNoneSet());
}

TEST_F(ScopeEdit, NoGlobTakesTheComparisonAwayAndBringsItBack)
{
    // Channel 1 is marked in both strings and starts in state 4; channel 2 is marked only in the
    // set and starts in state 2. With noglob on, the comparison is dropped and channel 1 falls to
    // state 2 too.
    fill(CCE->safes->ch, "+");
    fill(set.ch, "++");
    edit.configure(&set, 2);
    EXPECT_EQ(edit.dot(chDot)->getState(), 4);
    EXPECT_EQ(edit.dot(chDot + 1)->getState(), 2);

    edit.noGlobButton->triggerClick();
    ASSERT_TRUE(stateBecomes(chDot, 2));
    EXPECT_EQ(set.noglob->getPos(), 1);
    EXPECT_EQ(edit.dot(chDot)->getCompare(), nullptr);
    EXPECT_TRUE(edit.noGlobButton->getToggleState());

    edit.noGlobButton->triggerClick();
    ASSERT_TRUE(stateBecomes(chDot, 4));
    EXPECT_EQ(edit.dot(chDot)->getCompare(), CCE->safes->ch);
}

TEST_F(ScopeEdit, DragSetsOrClearsEveryDotItCrosses)
{
    edit.configure(&set, 0);
    const auto first = centreOf(*edit.dot(chDot + 5));
    // The first dot decides the whole gesture: it is unset, so it and each dot crossed afterwards
    // become set, whatever they held before.
    press(first);
    dragTo(first, centreOf(*edit.dot(chDot + 6)));
    dragTo(first, centreOf(*edit.dot(chDot + 7)));
    // A group dot crossed during the drag takes its whole string.
    dragTo(first, centreOf(*edit.dot(srcDot)));
    releaseAt(centreOf(*edit.dot(srcDot)));
    EXPECT_EQ(juce::String(set.ch->getString(false)), "     +++");
    EXPECT_TRUE(set.source[0]->isAllSet());
    EXPECT_FALSE(edit.popup->isVisible());

    // Starting on a set dot clears.
    press(centreOf(*edit.dot(chDot + 7)));
    // The event still names dot 5 as the start of the drag, yet that dot keeps its mark: only the
    // current position counts. Cleared characters turn into spaces, so the string keeps its eight
    // characters.
    dragTo(first, centreOf(*edit.dot(chDot + 6)));
    releaseAt(centreOf(*edit.dot(chDot + 6)));
    EXPECT_EQ(juce::String(set.ch->getString(false)), "     +  ");

    // After the release a move changes nothing; a press between dots does nothing.
    dragTo(first, centreOf(*edit.dot(chDot)));
    // The first dot begins at x 22, so x 19 hits none. Channel 1 must stay unset after both the
    // stray drag and this press.
    press({19, 30});
    EXPECT_FALSE(set.ch->isSet(0));
}

TEST_F(ScopeEdit, HiddenDotsTakeNoClicks)
{
    edit.configure(&set, 0);
    // In mode 0 the area-7 dot, not SAFES, sits at (1178, 127).
    press(centreOf(*edit.dot(safesDot)));
    EXPECT_TRUE(edit.popup->isVisible());
    EXPECT_FALSE(set.setup->isSet(3));
    edit.popup->setVisible(false);

    edit.configure(&set, 1);
    press(centreOf(*edit.dot(contentsDot)));
    EXPECT_TRUE(set.contents->isNoneSet());
}

TEST_F(ScopeEdit, SafesDotOnAThreeCharacterSetupStringStaysOut)
{
    // With false as the last argument the setup string has three characters, so index 3 lies past
    // its end. The click must neither lengthen the string nor light the dot.
    ce::Cscopes shortSet(nullptr, false, false);
    SnapshotScopeEdit shortEdit(nullptr);
    shortEdit.configure(&shortSet, 3);
    const auto at = centreOf(*shortEdit.dot(safesDot));
    shortEdit.mouseDown(guitest::mouseEvent(shortEdit, at.x, at.y));
    shortEdit.mouseUp(guitest::mouseEvent(shortEdit, at.x, at.y));
    EXPECT_EQ(juce::String(shortSet.setup->getString(false)), "");
    EXPECT_EQ(shortEdit.dot(safesDot)->getState(), 0);
}

TEST_F(ScopeEdit, CustomPopupLaysOutItsFiveRows)
{
    edit.configure(&set, 2);
    press(centreOf(*edit.dot(ccDot)));
    SnapshotScopeSubSelect& p = *edit.popup;
    ASSERT_TRUE(p.isVisible());
    // (1178 - 36) + 464 passes 1244, so the box moves left.
    EXPECT_EQ(p.box(), juce::Rectangle<int>(780, 183, 464, 326));
    EXPECT_EQ(juce::String(p.getTitle()), "CUSTOM CONTROLS");
    EXPECT_EQ(p.noneButton->getPosition(), juce::Point<int>(788, 187));
    EXPECT_EQ(p.allButton->getPosition(), juce::Point<int>(844, 187));
    EXPECT_EQ(p.closeButton->getPosition(), juce::Point<int>(1112, 197));
    struct Case
    {
        int j;
        int x;
        int y;
        const char* caption;
        const char* value;
    };
    // The first row holds only six dots, so columns do not follow from j % 8: dot 6 already starts
    // the second row. The rest fill rows of eight and leave dot 30 alone in the fifth, 31 dots in
    // all.
    const Case cases[] = {
        {0, 790, 279, "GPIO", "A-D"},   {1, 846, 279, "USER", "-"},    {5, 1070, 279, "DAW", "4"},
        {6, 790, 339, "CC", "1"},       {13, 1182, 339, "CC", "8"},    {14, 790, 395, "CC", "9"},
        {21, 1182, 395, "CC", "16"},    {22, 790, 455, "CMPCT", "U1"}, {26, 1014, 455, "CMPCT", "M/M"},
        {29, 1182, 455, "CMPCT", "D3"}, {30, 790, 511, "CMPCT", "D4"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.j);
        const SnapshotScopeDot& d = *p.dots[c.j];
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.getPosition(), juce::Point<int>(c.x, c.y));
        EXPECT_EQ(captionOf(d), c.caption);
        EXPECT_EQ(valueOf(d), c.value);
        EXPECT_EQ(d.getPar(), set.custom);
        EXPECT_EQ(d.getCompare(), CCE->safes->custom);
        EXPECT_FALSE(d.isContents());
    }
    // Dots are reused between groups; those beyond the length of the current string are hidden
    // instead of removed.
    EXPECT_FALSE(p.dots[31]->isVisible());

    // Clicks and drags in the popup edit the group's string; ALL fills it; the box stays open.
    const auto at = centreOf(*p.dots[2]);
    p.mouseDown(guitest::mouseEvent(p, at.x, at.y));
    p.mouseDrag(widgettest::dragEvent(p, at, centreOf(*p.dots[3])));
    p.mouseUp(guitest::mouseEvent(p, at.x, at.y));
    EXPECT_EQ(juce::String(set.custom->getString(false)), "  ++");
    p.allButton->triggerClick();
    ASSERT_TRUE(pumpUntil([&] { return set.custom->isAllSet(); }));
    EXPECT_TRUE(p.isVisible());
    // The editor's own CC dot listens to the same string, so filling it in the popup also turns
    // the group dot to state 2, wholly set without safes.
    ASSERT_TRUE(stateBecomes(ccDot, 2));

    // A press outside the box hides the popup of the editor.
    p.mouseDown(guitest::mouseEvent(p, 100, 100));
    EXPECT_FALSE(p.isVisible());
}

TEST_F(ScopeEdit, GroupPopupsNearTheEdgesShiftIntoTheEditor)
{
    edit.configure(&set, 0);
    struct Case
    {
        int dot;
        juce::Rectangle<int> box;
        const char* title;
        int visible;
    };
    // Height is 94 plus 56 for each further row and 4 for each completed pair of rows. The 64
    // outputs take eight rows: 94 + 392 + 12 = 498, so the top moves up to 632 - 498 = 134. Seven
    // layers narrow the box to 7 * 56 + 16 = 408, and its left edge becomes 1244 - 408 = 836.
    const Case cases[] = {
        // Output group CRD (64 outputs) opens at y 205 but would end below 632.
        {outDot + 7, {780, 134, 464, 498}, "EXP CARD", 64},
        {srcDot, {480, 44, 464, 210}, "LOCAL IN", 24},
        // Fader areas: one row, the area's long name as title.
        {areaDot, {836, 183, 408, 94}, "LEFT", 7},
        {areaDot + 7, {780, 127, 464, 150}, "VEXOEDIT", 11},
        {contentsDot + 11, {780, 512, 464, 94}, "MAIN SEND", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dot);
        // The popup is hidden first so that the visibility check proves this press opened it, not
        // the one for the previous case.
        edit.popup->setVisible(false);
        press(centreOf(*edit.dot(c.dot)));
        SnapshotScopeSubSelect& p = *edit.popup;
        ASSERT_TRUE(p.isVisible());
        EXPECT_EQ(p.box(), c.box);
        EXPECT_LE(p.box().getRight(), 1244);
        EXPECT_EQ(juce::String(p.getTitle()), c.title);
        int shown = 0;
        for (const auto& d : p.dots)
            if (d->isVisible()) ++shown;
        EXPECT_EQ(shown, c.visible);
    }
}

TEST_F(ScopeEdit, PopupCaptionsFollowTheGroupsAndAreas)
{
    edit.configure(&set, 0);
    // The local inputs: 8 real of 24.
    press(centreOf(*edit.dot(srcDot)));
    // A missing input keeps its dot and its number and only its caption changes, so numbering
    // stays aligned with the string. Dot 17, for example, lies at x 490 + 56 = 546 and y 140 + 112
    // + 4 = 256.
    for (int j = 0; j < 24; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(captionOf(*edit.popup->dots[j]), j < 8 ? "LCL" : "N/A");
        EXPECT_EQ(valueOf(*edit.popup->dots[j]), juce::String(j + 1));
        EXPECT_EQ(edit.popup->dots[j]->getPosition(),
                  juce::Point<int>(480 + 10 + 56 * (j % 8), 44 + 96 + 56 * (j / 8) + 4 * (j / 16)));
    }
    // The aux outputs: all eight exist.
    edit.popup->setVisible(false);
    press(centreOf(*edit.dot(outDot + 1)));
    for (int j = 0; j < 8; ++j) EXPECT_EQ(captionOf(*edit.popup->dots[j]), "AUX");

    // A fader area shows the console's layer names in one row.
    edit.popup->setVisible(false);
    press(centreOf(*edit.dot(areaDot)));
    // Layer names come from the console and can differ in number, so the loop goes by layerCount
    // and compares with the live names.
    const ce::CfaderArea* left = CCE->faderareas[0];
    const int x = edit.popup->box().getX();
    for (int j = 0; j < left->layerCount; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(captionOf(*edit.popup->dots[j]), juce::String(left->layer(j)->name->getString(false)));
        EXPECT_EQ(edit.popup->dots[j]->getPosition(), juce::Point<int>(x + 10 + 56 * j, 183 + 96));
    }
    // Bus and matrix sends: content colours.
    edit.popup->setVisible(false);
    press(centreOf(*edit.dot(contentsDot + 12)));
    EXPECT_EQ(captionOf(*edit.popup->dots[15]), "BUS");
    // One string holds both kinds of send: characters 0 to 15 are buses, and from 16 on the matrix
    // numbers start again at 1.
    EXPECT_EQ(captionOf(*edit.popup->dots[16]), "MATRIX");
    EXPECT_EQ(valueOf(*edit.popup->dots[16]), "1");
    EXPECT_TRUE(edit.popup->dots[16]->isContents());
}

// The popups name the inputs and outputs the console model has: the full-size console's 8 local
// inputs, 8 aux inputs and 8 aux outputs; the smaller consoles' 24 local inputs, no aux inputs and
// their last 2 aux outputs.
TEST_F(ScopeEdit, PopupsFollowTheConsoleModelsRealCounts)
{
    const struct Case
    {
        bool full;
        int local, aux, auxOutputs;
    } cases[] = {{true, 8, 8, 8}, {false, 24, 0, 2}};
    edit.configure(&set, 0);
    // Opens a group's popup and returns one character per dot, '-' for N/A and '+' otherwise, so a
    // mismatch shows the whole pattern at once.
    auto present = [&](int dot, int n)
    {
        edit.popup->setVisible(false);
        press(centreOf(*edit.dot(dot)));
        std::string marks;
        for (int j = 0; j < n; ++j) marks += captionOf(*edit.popup->dots[j]) == "N/A" ? '-' : '+';
        return marks;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.full ? "full size" : "rack");
        // The flags must change before present() presses the dot, because the captions are filled
        // in when the popup opens.
        AE->io->setAllAvailFlags(c.full);
        EXPECT_EQ(present(srcDot, 24), std::string(c.local, '+') + std::string(24 - c.local, '-'));
        EXPECT_EQ(present(srcDot + 1, 8), std::string(c.aux, '+') + std::string(8 - c.aux, '-'));
        // The missing outputs come first here, unlike the inputs: with 2 of 8 the expected pattern
        // is "------++".
        EXPECT_EQ(present(outDot + 1, 8),
                  std::string(8 - c.auxOutputs, '-') + std::string(c.auxOutputs, '+'));
    }
    // Restores the engine for later tests. The checks in the loop are EXPECTs, which let this line
    // run after a failure; an ASSERT there would return before it.
    AE->io->setAllAvailFlags(true);
}

TEST(ScopeSubSelect, AvailabilityMarksSendsAsMissing)
{
    guitest::startGui();
    // The 68 characters are 40 channels, 8 aux, 16 buses and 4 mains. The availability text is
    // counted from the first bus, so its leading spaces mark dot 48 and not dot 0.
    ncl::CparStr sends(nullptr, "s", nullptr, 0, 68);
    ncl::CparStr busSends(nullptr, "bussend", "BUS/MATRIX SEND", 0, 24);
    SnapshotScopeSubSelect p(true);
    p.setSize(472, 454);
    p.configure(4, 4, &sends, nullptr, 4, "                ++++++++");
    EXPECT_EQ(captionOf(*p.dots[39]), "CH");
    EXPECT_EQ(valueOf(*p.dots[40]), "1");
    EXPECT_EQ(captionOf(*p.dots[48]), "N/A");
    EXPECT_EQ(valueOf(*p.dots[48]), "1");
    EXPECT_EQ(captionOf(*p.dots[64]), "MAIN");
    // Without a long name the title falls back to the parameter's short name.
    EXPECT_EQ(juce::String(p.getTitle()), "s");

    // A short availability text leaves the rest available.
    p.configure(4, 4, &busSends, nullptr, 3, "  ");
    EXPECT_EQ(captionOf(*p.dots[1]), "N/A");
    EXPECT_EQ(captionOf(*p.dots[2]), "BUS");
    EXPECT_EQ(captionOf(*p.dots[23]), "MATRIX");
    // An N/A dot still toggles its character.
    p.mouseDown(guitest::mouseEvent(p, centreOf(*p.dots[1]).x, centreOf(*p.dots[1]).y));
    // Availability affects the caption only, so a scope can be marked for an item that the present
    // console lacks.
    EXPECT_TRUE(busSends.isSet(1));
}

TEST(ScopeDot, StatesOfSingleAndGroupDots)
{
    guitest::startGui();
    ncl::CparStr main(nullptr, "m", nullptr, 0, 4);
    ncl::CparStr cmp(nullptr, "c", nullptr, 0, 4);
    struct Case
    {
        const char* main;
        const char* cmp;
        bool compared;
        int index;
        int state;
    };
    // A single dot gives 0 unset, 2 set and 4 set and safe. A group gives 0, 1 or 2 for none, some
    // or all set while nothing is safe. Once anything is safe, it gives 4 if each set character is
    // also safe, else 3: "+ " against " +" is 3 although the two share no position. Index 7 in a
    // four-character string counts as unset.
    const Case cases[] = {
        {"", "", false, 1, 0},       {" +", "", false, 1, 2},     {" +", " +", true, 1, 4},
        {" +", "+ ", true, 1, 2},    {"++++", "", false, 7, 0},   {"", "", false, -1, 0},
        {" +", "", false, -1, 1},    {"++++", "", false, -1, 2},  {" +", "    ", true, -1, 1},
        {"++++", "++", true, -1, 3}, {" +", "++++", true, -1, 4}, {"+ ", " +", true, -1, 3},
        {" +", "++", true, -1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "'" << c.main << "' / '" << c.cmp << "' " << c.index);
        SnapshotScopeDot d("CH", 0, false);
        fill(&main, c.main);
        fill(&cmp, c.cmp);
        d.configure(&main, c.compared ? &cmp : nullptr, c.index, false);
        EXPECT_EQ(d.getState(), c.state);
    }
    // Bound to the same string as main and comparison: partly safe.
    SnapshotScopeDot d("CH", 0, false);
    fill(&main, "++");
    d.configure(&main, &main, -1, false);
    EXPECT_EQ(d.getState(), 5);
    fill(&main, "++++");
    // Calling the listener directly refreshes the state at once, so this test needs no pumping
    // after the string has changed.
    d.listener_callback(0, nullptr);
    EXPECT_EQ(d.getState(), 4);
    // A dot may be unbound: with no string it reports state 0.
    d.configure(nullptr, nullptr, 0, false);
    EXPECT_EQ(d.getState(), 0);
}

TEST(ScopeDot, ConfigureSetsTextsAndSetStateWritesTheString)
{
    guitest::startGui();
    ncl::CparStr s(nullptr, "s", nullptr, 0, 6);
    SnapshotScopeDot d("x", 4, true);
    // The label shows the index plus one, so index 4 reads "5". The third constructor argument
    // makes it a group until configure() is given an index.
    EXPECT_EQ(valueOf(d), "5");
    EXPECT_EQ(d.getState(), 0);
    EXPECT_TRUE(d.isGroup());
    d.configure("BUS", &s, nullptr, 2, true);
    EXPECT_EQ(captionOf(d), "BUS");
    EXPECT_EQ(valueOf(d), "3");
    EXPECT_FALSE(d.isGroup());
    EXPECT_TRUE(d.isContents());
    d.set_state(true);
    EXPECT_EQ(juce::String(s.getString(false)), "  +");
    EXPECT_TRUE(d.is_on());
    // The string and is_on() change at once, but getState() follows only after the notification
    // has been delivered.
    ASSERT_TRUE(pumpUntil([&] { return d.getState() == 2; }));

    d.configure("AES", &s, nullptr, false);
    EXPECT_EQ(valueOf(d), "AES");
    EXPECT_TRUE(d.isGroup());
    // A group is on only when its whole string is set. One mark in six leaves it off, which
    // decides whether a press on a partly marked group sets or clears.
    EXPECT_FALSE(d.is_on());
    d.set_state(true);
    EXPECT_TRUE(s.isAllSet());
    d.set_state(false);
    // Clearing a group writes a space for each of the six characters and does not shorten the
    // string to empty.
    EXPECT_EQ(juce::String(s.getString(false)), "      ");

    d.configure("MTX", "M", &s, nullptr, 9, false);
    EXPECT_EQ(valueOf(d), "M");
    // Beyond the defined length nothing is written.
    d.set_state(true);
    EXPECT_EQ(juce::String(s.getString(false)), "      ");
    EXPECT_FALSE(d.is_on());

    SnapshotScopeDot icon(40, "CC", juce::Image(), false);
    EXPECT_EQ(icon.getWidth(), 40);
    EXPECT_EQ(icon.caption->getBounds(), juce::Rectangle<int>(0, 22, 40, 16));
    EXPECT_EQ(icon.value, nullptr);
    // Both flags start as true, so the checks below pass only if the dot really turns them off.
    // Dots ignore the mouse so that the editor receives the events and can follow a drag across
    // several of them.
    bool self = true;
    bool children = true;
    icon.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);
}

// Records the events that the editor posts to its owner.
class ScopeOwner : public juce::Component, public juce::MessageListener
{
public:
    // Copies the fields out because the message is not kept after delivery. Messages of another
    // type are ignored.
    void handleMessage(const juce::Message& m) override
    {
        if (const auto* e = dynamic_cast<const CallbackEvent*>(&m))
            events.push_back({e->type, e->value, e->sender});
    }
    struct Event
    {
        int type;
        int value;
        juce::Component* sender;
    };
    std::vector<Event> events;
};

// Counts clicks that reach the opener button, which is how the tests tell an action from a plain
// close.
class ClickCounter : public juce::Button::Listener
{
public:
    void buttonClicked(juce::Button*) override { ++clicks; }
    int clicks = 0;
};

TEST_F(ScopeEdit, ActionAndCloseButtons)
{
    edit.set_action_btn(nullptr, juce::Image(), nullptr, 1, 1);
    EXPECT_FALSE(edit.actionButton->isVisible());
    ScopeOwner owner;
    // The bar splits the caption into the button's two lines.
    edit.set_action_btn("LOAD|SCOPE", juce::Image(), &owner, 4, 1);
    EXPECT_TRUE(edit.actionButton->isVisible());
    EXPECT_EQ(edit.actionButton->line1->getText(), "LOAD");
    EXPECT_EQ(edit.actionButton->line2->getText(), "SCOPE");
    edit.set_action_btn(nullptr, juce::Image(), nullptr, 1, 1);
    EXPECT_FALSE(edit.actionButton->isVisible());
    // A null caption hides the button but keeps its old text, so visibility and not the label
    // tells whether an action is set.
    EXPECT_EQ(edit.actionButton->line1->getText(), "LOAD");

    edit.set_cancel_btn(&owner, 3);
    EXPECT_EQ(edit.closeButton->name.getText(), "CANCEL");
    edit.set_close_btn(nullptr, 0);
    EXPECT_EQ(edit.closeButton->name.getText(), "CLOSE");
}

TEST_F(ScopeEdit, ActionClicksTheOpenerAndPostsOnlyForTypesOneAndTwo)
{
    struct Case
    {
        int type;
        bool withOpener;
        bool withOwner;
        size_t posts;
    };
    // Type 0 posts nothing even with an owner, and type 2 posts nothing without one. The opener is
    // clicked for each type as long as there is one.
    const Case cases[] = {{0, true, true, 0}, {1, true, true, 1}, {2, false, true, 1}, {2, true, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        gui_modules::jButton opener;
        ClickCounter counter;
        opener.addListener(&counter);
        ScopeOwner owner;
        // The editor is created last and so destroyed first, before the opener and the owner that
        // it points to.
        auto e = std::make_unique<SnapshotScopeEdit>(c.withOpener ? &opener : nullptr);
        e->set_action_btn("GO", juce::Image(), c.withOwner ? &owner : nullptr, 12, c.type);
        e->set_close_btn(nullptr, 0);
        e->configure(&set, 0);
        guitest::openCallOut(*e, {100, 100, 10, 10});
        ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().size() == 1; }));
        e->actionButton->triggerClick();
        const int clicks = c.withOpener ? 1 : 0;
        EXPECT_TRUE(pumpUntil(
            [&] {
                return widgettest::callOuts().empty() && counter.clicks == clicks &&
                       owner.events.size() == c.posts;
            }));
        // Lets any surplus click or message arrive before the counts are checked again; the wait
        // above ends as soon as they match and would miss a duplicate.
        guitest::settle();
        EXPECT_EQ(counter.clicks, clicks);
        ASSERT_EQ(owner.events.size(), c.posts);
        if (c.posts == 1)
        {
            EXPECT_EQ(owner.events[0].type, 0);
            EXPECT_EQ(owner.events[0].value, 12);
            EXPECT_EQ(owner.events[0].sender, e.get());
        }
        // The counter is destroyed before the button, so it must be unregistered while both still
        // exist.
        opener.removeListener(&counter);
    }
}

TEST_F(ScopeEdit, CloseEndsTheCallOutAndKeepsTheEdits)
{
    gui_modules::jButton opener;
    ClickCounter counter;
    opener.addListener(&counter);
    ScopeOwner owner;
    auto e = std::make_unique<SnapshotScopeEdit>(&opener);
    e->set_action_btn("SAVE", juce::Image(), &owner, 12, 1);
    e->set_cancel_btn(&owner, 5);
    e->configure(&set, 0);
    guitest::openCallOut(*e, {100, 100, 10, 10});
    ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().size() == 1; }));
    // Written directly to the set and not held back until the editor is confirmed, so closing
    // cannot undo it. Closing also clicks no opener and posts no event, although the cancel button
    // was given an owner.
    e->dot(chDot)->set_state(true);
    e->closeButton->triggerClick();
    ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().empty(); }));
    guitest::settle();
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_TRUE(owner.events.empty());
    EXPECT_TRUE(set.ch->isSet(0));
    opener.removeListener(&counter);
}

TEST(ScopeSubSelect, ModalPopupEndsItsParent)
{
    guitest::startGui();
    ncl::CparStr s(nullptr, "mainsend", "MAIN SEND", 0, 4);
    // Two ways out are tried on a modal popup: its close button, and a press at (2, 2), which
    // misses the box starting at (4, 4). Either must end the surrounding call-out, not just hide
    // the popup.
    for (bool useClose : {true, false})
    {
        SCOPED_TRACE(useClose);
        auto p = std::make_unique<SnapshotScopeSubSelect>(true);
        p->setSize(472, 166);
        p->configure(4, 4, &s, nullptr, 2, nullptr);
        guitest::openCallOut(*p, {100, 100, 10, 10});
        ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().size() == 1; }));
        EXPECT_EQ(p->box(), juce::Rectangle<int>(4, 4, 464, 94));
        if (useClose)
            p->closeButton->triggerClick();
        else
            p->mouseDown(guitest::mouseEvent(*p, 2, 2));
        ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().empty(); }));
    }
}

// ---------------------------------------------------------------------------------------------

struct LoaderCall
{
    int calls = 0;
    ce::Cscopes* scopes = nullptr;
    int loadopt = -1;
    // The two marks start as the opposite of what the test expects, so a loader that never ran
    // cannot pass by accident.
    bool firstCh = false;
    bool secondCh = true;
};
LoaderCall loaderCall;

// Stands in for the snapshot loader and changes nothing on the console. The channel marks are read
// during the call, as later edits to the set would otherwise alter what is seen.
int recordScopeLoad(const nlohmann::ordered_json&, ce::Cscopes* scopes, ce::Cscopes*, int loadopt, bool, bool)
{
    ++loaderCall.calls;
    loaderCall.scopes = scopes;
    loaderCall.loadopt = loadopt;
    if (scopes != nullptr)
    {
        loaderCall.firstCh = scopes->ch->isSet(0);
        loaderCall.secondCh = scopes->ch->isSet(1);
    }
    return 1;
}

// Runs the setup window with the recording loader in place. It is installed before the window
// exists and removed after the window is gone, so an initialisation during either step is still
// recorded.
class SetupInit : public setuptest::SetupWindowTest
{
protected:
    void SetUp() override
    {
        loaderCall = {};
        setSnapshotDocLoader(&recordScopeLoad);
        SetupWindowTest::SetUp();
    }
    void TearDown() override
    {
        SetupWindowTest::TearDown();
        setSnapshotDocLoader(nullptr);
    }

    // Clicks the button and looks for the editor among the children of the single call-out. It
    // returns null on failure because a fatal assertion cannot be used in a function that returns
    // a value; callers must check the result.
    SnapshotScopeEdit* openEditor()
    {
        setup->initConsole->triggerClick();
        if (!pumpUntil([] { return widgettest::callOuts().size() == 1; })) return nullptr;
        for (auto* child : widgettest::callOuts()[0]->getChildren())
            if (auto* e = dynamic_cast<SnapshotScopeEdit*>(child)) return e;
        return nullptr;
    }
};

TEST_F(SetupInit, InitConsoleOpensTheEditorInInitialisationMode)
{
    SnapshotScopeEdit* e = openEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getMode(), 3);
    // The editor works on the window's own scope set, not on a copy. Mode 3 makes no comparison
    // with the safes, which the loop at the end confirms for each dot.
    EXPECT_EQ(e->dot(chDot)->getPar(), setup->scopes->ch);
    EXPECT_TRUE(e->dot(safesDot)->isVisible());
    EXPECT_EQ(e->dot(safesDot)->getPar(), setup->scopes->setup);
    EXPECT_FALSE(e->noGlobButton->isVisible());
    EXPECT_TRUE(e->contentsShown());
    EXPECT_TRUE(e->actionButton->isVisible());
    EXPECT_EQ(e->actionButton->line1->getText(), "INIT");
    EXPECT_TRUE(e->actionButton->icon.isValid());
    EXPECT_EQ(e->closeButton->name.getText(), "CANCEL");
    for (int i = 0; i < e->getDotCount(); ++i) EXPECT_EQ(e->dot(i)->getCompare(), nullptr);
}

TEST_F(SetupInit, InitInitialisesTheConsoleUnderTheMarkedScopes)
{
    SnapshotScopeEdit* e = openEditor();
    ASSERT_NE(e, nullptr);
    // Calls the handler directly so that the set is empty before the next line marks channel 1. A
    // queued click could run later and erase that mark.
    e->buttonClicked(e->noneButton.get());
    e->dot(chDot)->set_state(true);
    e->actionButton->triggerClick();
    ASSERT_TRUE(pumpUntil([] { return loaderCall.calls == 1; }));
    EXPECT_EQ(loaderCall.scopes, setup->scopes.get());
    EXPECT_EQ(loaderCall.loadopt, 1);
    EXPECT_TRUE(loaderCall.firstCh);
    EXPECT_FALSE(loaderCall.secondCh);
    EXPECT_TRUE(pumpUntil([] { return widgettest::callOuts().empty(); }));
}

TEST_F(SetupInit, CancelInitialisesNothing)
{
    SnapshotScopeEdit* e = openEditor();
    ASSERT_NE(e, nullptr);
    e->closeButton->triggerClick();
    ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().empty(); }));
    // Gives a wrongly queued initialisation time to run before the call count is checked.
    guitest::settle();
    EXPECT_EQ(loaderCall.calls, 0);
}

TEST_F(SetupInit, ClosingTheWindowWithTheEditorOpenReleasesTheScopeSet)
{
    SnapshotScopeEdit* e = openEditor();
    ASSERT_NE(e, nullptr);
    // The window owns the scope set that the open dots point to, so destroying it must also bring
    // the call-out down. The editor pointer must not be used from here on.
    setup.reset();
    ASSERT_TRUE(pumpUntil([] { return widgettest::callOuts().empty(); }));
    EXPECT_EQ(loaderCall.calls, 0);
}

} // namespace
