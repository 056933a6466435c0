/*
 * Tests the tag editor, which shows a comma-separated tag list as up to eight entries and edits
 * that list through its buttons. In strip mode the editor takes the list of the strip selected
 * when it is built; in source mode a test binds a list with setTag. Edits go into the list's text,
 * and the entries and toggles follow by message, so tests click or write, wait with refreshed or
 * pumpUntil, and then compare. Strip lists, group names and the selected strip are engine state,
 * which the fixture clears before each test.
 */
#include "core/colors.h"
#include "core/strings.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/TagEditor.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "widget_test_env.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// The hash ignores case and blanks, as the colour table relies on: #d 1 is found as DCA 1 just
// like #D1. The seed must be the one behind the groups' tagHash, or no group would match.
uint32_t hashOf(const char* tag)
{
    return Cstrref::hashgen(tag, static_cast<int>(std::strlen(tag)), true, Cstrref::tagSeed);
}

ae::CparTag* stripTags(int s)
{
    return AE->strips[s]->tags;
}

void setText(ncl::Cpar* par, const char* text)
{
    par->setString(text, -1, false, 0, false);
}

// Returns a std::string so that EXPECT_EQ against a literal compares the characters and not two
// addresses.
std::string textOf(ncl::Cpar* par)
{
    return par->getString(false);
}

using guitest::clickAndWait;

class TagEditorTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        // Empty lists and names are the starting point the expected texts count on: a DCA with a
        // name left over would show that name instead of DCA 1.
        for (auto* strip : AE->strips) setText(strip->tags, "");
        for (auto* group : AE->groups) setText(group->namePar, "");
        CE->selidx->setPos(0, false, 0);
        setText(&sourceTags, "");
        guitest::settle();
    }

    // Opens a strip-mode editor on strip s, as the fader strip does: select, then build.
    std::unique_ptr<TagEditor> openStrip(int s)
    {
        CE->selidx->setPos(s, false, 0);
        // The strip is taken from the selection when the editor is built, so a later change of
        // selidx does not move it. The caller owns the editor; the host gets a reference and, as a
        // fixture member, outlives it.
        auto editor = std::make_unique<TagEditor>(false);
        host.add(*editor);
        return editor;
    }

    std::unique_ptr<TagEditor> openSource()
    {
        auto editor = std::make_unique<TagEditor>(true);
        editor->setTag(&sourceTags);
        host.add(*editor);
        return editor;
    }

    // Waits until the editor shows the list's current tags.
    static bool refreshed(TagEditor& e)
    {
        // Compares slot by slot whether an entry is visible with whether the list has a tag there,
        // an empty string marking a free slot. Texts are not compared: when one tag replaces
        // another in the same slot this can return before the label has changed, so wait for the
        // label itself then.
        ae::CparTag* list = e.getBoundList();
        return guitest::pumpUntil(
            [&]
            {
                for (int j = 0; j < TagEditor::numTags; ++j)
                    if (e.tags[j]->isVisible() != (list->gettagstring(j)[0] != '\0')) return false;
                return true;
            });
    }

    static juce::String label(TagEditor& e, int j) { return e.tags[j]->label.getText(); }

    ncl::Cnode sourceNode{nullptr, "src", nullptr, 0};
    ae::CparTag sourceTags{&sourceNode, 0x40};
    guitest::Host host;
};

TEST_F(TagEditorTest, TagColourByKindAndMode)
{
    struct Case
    {
        const char* tag;
        bool systemOff;
        uint32_t colour;
        int dca, mgrp;
    };
    // dca and mgrp are zero-based, or -1 for none: #d 16 gives 15, and #D17 lies past the last DCA
    // and is a plain tag. systemOff turns DCA and talkback tags into plain ones but leaves mute
    // groups alone, as #M2 in the last row shows.
    const Case cases[] = {
        {"FOO", false, 0xFFBD631A, -1, -1},      {"#D1", false, 0xFF4A90E2, 0, -1},
        {"#d 1", false, 0xFF4A90E2, 0, -1},      {"#d 16", false, 0xFF4A90E2, 15, -1},
        {"#D17", false, 0xFFBD631A, -1, -1},     {"#M2", false, 0xFFF25056, -1, 1},
        {"# m 8", false, 0xFFF25056, -1, 7},     {"TALK.S", false, 0xFFFAC536, -1, -1},
        {"talka.on", false, 0xFFFAC536, -1, -1}, {"TALKB.S", false, 0xFFFAC536, -1, -1},
        {"TALK", false, 0xFFBD631A, -1, -1},     {"#D3", true, 0xFFBD631A, -1, -1},
        {"TALK.ON", true, 0xFFBD631A, -1, -1},   {"#M2", true, 0xFFF25056, -1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.tag) + (c.systemOff ? " (system tags off)" : ""));
        // 99 is neither a group's index nor -1, so the results have to be written by the call,
        // also when there is no group to report.
        int dca = 99;
        int mgrp = 99;
        EXPECT_EQ(TagEditor::getTagColor(hashOf(c.tag), c.systemOff, &dca, &mgrp), c.colour);
        EXPECT_EQ(dca, c.dca);
        EXPECT_EQ(mgrp, c.mgrp);
        EXPECT_EQ(TagEditor::getTagColor(hashOf(c.tag), c.systemOff, nullptr, nullptr), c.colour);
    }
}

TEST_F(TagEditorTest, TagOfBothADcaAndAMuteGroupIsPurpleUnlessDcasAreOff)
{
    ae::Cgroup* mgrp = AE->mgrps[4];
    const uint32_t own = mgrp->tagHash;
    // With DCA 3's hash in mute group 5, the one tag #D3 names both. Purple needs both matches;
    // with DCAs off only the mute group is left, so its red comes back, and -1 for the DCA.
    mgrp->tagHash = AE->dcas[2]->tagHash;
    int dca = -1;
    int g = -1;
    EXPECT_EQ(TagEditor::getTagColor(hashOf("#D3"), false, &dca, &g), 0xFF9E00FFu);
    EXPECT_EQ(dca, 2);
    EXPECT_EQ(g, 4);
    EXPECT_EQ(TagEditor::getTagColor(hashOf("#D3"), true, &dca, &g), 0xFFF25056u);
    EXPECT_EQ(dca, -1);
    EXPECT_EQ(g, 4);
    mgrp->tagHash = own;
}

TEST_F(TagEditorTest, StripModeShowsGroupAndTalkbackTags)
{
    struct Case
    {
        const char* dcaName;
        const char* shown;
    };
    // An empty name gives the kind and number, DCA 1; a name is shown instead of the tag and cut
    // to 15 characters, so the P of the 16-letter name goes.
    const Case cases[] = {{"", "DCA 1"}, {"DRUMS", "DRUMS"}, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dcaName);
        setText(AE->dcas[0]->namePar, c.dcaName);
        setText(stripTags(2), "#D1,TALK.ON");
        auto e = openStrip(2);
        ASSERT_TRUE(refreshed(*e));
        EXPECT_EQ(label(*e, 0), c.shown);
        EXPECT_EQ(e->tags[0]->color, 0xFF4A90E2u);
        EXPECT_EQ(e->tags[0]->removeButton.onColor, 0xFF4A90E2u);
        EXPECT_EQ(e->tags[0]->removeButton.offColor, 0xFF4A90E2u);
        EXPECT_EQ(label(*e, 1), "TALK.ON");
        EXPECT_EQ(e->tags[1]->color, 0xFFFAC536u);
        for (int j = 2; j < TagEditor::numTags; ++j) EXPECT_FALSE(e->tags[j]->isVisible()) << j;
        for (int k = 0; k < TagEditor::numDcas; ++k) EXPECT_EQ(e->dcaToggles[k]->isSelected(), k == 0) << k;
        for (int j = 0; j < TagEditor::numMgrps; ++j) EXPECT_FALSE(e->mgrpToggles[j]->isSelected()) << j;
        for (int t = 0; t < TagEditor::numTalk; ++t)
            EXPECT_EQ(e->talkToggles[t]->isSelected(), std::string(e->talkToggles[t]->tag) == "TALK.ON") << t;
    }
}

TEST_F(TagEditorTest, SourceModeShowsDcaTagsAsPlainTags)
{
    struct Case
    {
        const char* mgrpName;
        const char* shown;
    };
    const Case cases[] = {{"", "MGRP 2"}, {"VOX", "VOX"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mgrpName);
        setText(AE->mgrps[1]->namePar, c.mgrpName);
        // Source mode colours tags as getTagColor does with systemOff set: #D3 and TALK.S keep
        // their raw text and the plain colour, while #M2 is still resolved to its group's name.
        setText(&sourceTags, "#D3,#M2,TALK.S");
        auto e = openSource();
        ASSERT_TRUE(refreshed(*e));
        EXPECT_EQ(label(*e, 0), "#D3");
        EXPECT_EQ(e->tags[0]->color, 0xFFBD631Au);
        EXPECT_EQ(label(*e, 1), c.shown);
        EXPECT_EQ(e->tags[1]->color, 0xFFF25056u);
        EXPECT_EQ(label(*e, 2), "TALK.S");
        EXPECT_EQ(e->tags[2]->color, 0xFFBD631Au);
        for (int j = 0; j < TagEditor::numMgrps; ++j) EXPECT_EQ(e->mgrpToggles[j]->isSelected(), j == 1) << j;
    }
}

TEST_F(TagEditorTest, ModesDifferInSizeAndChildren)
{
    auto strip = openStrip(0);
    auto source = openSource();
    EXPECT_EQ(strip->getBounds().getWidth(), 676);
    EXPECT_EQ(strip->getHeight(), 636);
    EXPECT_EQ(source->getWidth(), 552);
    EXPECT_EQ(source->getHeight(), 712);
    EXPECT_TRUE(strip->closeButton.isVisible());
    EXPECT_FALSE(source->closeButton.isVisible());
    ASSERT_NE(strip->prevButton, nullptr);
    ASSERT_NE(strip->nextButton, nullptr);
    // In source mode the arrows and talkback toggles are null, while the DCA toggles exist but are
    // hidden. Code shared by the modes must test the former before use.
    EXPECT_EQ(source->prevButton, nullptr);
    EXPECT_EQ(source->nextButton, nullptr);
    for (int k = 0; k < TagEditor::numDcas; ++k)
    {
        EXPECT_TRUE(strip->dcaToggles[k]->isVisible());
        EXPECT_FALSE(source->dcaToggles[k]->isVisible());
    }
    for (int j = 0; j < TagEditor::numMgrps; ++j)
    {
        EXPECT_TRUE(strip->mgrpToggles[j]->isVisible());
        EXPECT_TRUE(source->mgrpToggles[j]->isVisible());
    }
    for (int t = 0; t < TagEditor::numTalk; ++t)
    {
        ASSERT_NE(strip->talkToggles[t], nullptr);
        EXPECT_EQ(source->talkToggles[t], nullptr);
    }
}

TEST_F(TagEditorTest, LayoutPlacesChildrenByMode)
{
    auto strip = openStrip(0);
    auto source = openSource();
    struct Case
    {
        const char* what;
        juce::Component* c;
        juce::Rectangle<int> bounds;
    };
    // The strip's DCA toggles run in rows of four with a pitch of 122 x 80: number 6 is column 2,
    // row 1, so 8 + 2 * 122 = 252 and 78 + 80 = 158. In source mode the entries fill columns of
    // four, so tag 5 is column 1, row 1 at (372, 136), but the mute groups fill rows of two:
    // number 3 is column 1, row 1, with 4 + 108 = 112 and 76 + 76 = 152.
    const Case cases[] = {
        {"clear", &strip->clearButton, {16, 12, 56, 56}},
        {"text", strip->getTextField(), {80, 19, 300, 36}},
        {"add", &strip->addButton, {392, 12, 56, 56}},
        {"prev", strip->prevButton.get(), {488, 21, 32, 32}},
        {"next", strip->nextButton.get(), {560, 21, 32, 32}},
        {"close", &strip->closeButton, {612, 12, 48, 56}},
        {"tag 0", strip->tags[0].get(), {504, 90, 144, 60}},
        {"tag 7", strip->tags[7].get(), {504, 538, 144, 60}},
        {"dca 0", strip->dcaToggles[0].get(), {8, 78, 104, 72}},
        {"dca 6", strip->dcaToggles[6].get(), {252, 158, 104, 72}},
        {"dca 15", strip->dcaToggles[15].get(), {374, 318, 104, 72}},
        {"mgrp 5", strip->mgrpToggles[5].get(), {130, 484, 104, 72}},
        {"talk 0", strip->talkToggles[0].get(), {8, 572, 72, 52}},
        {"talk 5", strip->talkToggles[5].get(), {408, 572, 72, 52}},
        {"source clear", &source->clearButton, {16, 12, 56, 56}},
        {"source tag 0", source->tags[0].get(), {224, 72, 144, 60}},
        {"source tag 5", source->tags[5].get(), {372, 136, 144, 60}},
        {"source mgrp 0", source->mgrpToggles[0].get(), {4, 76, 104, 72}},
        {"source mgrp 3", source->mgrpToggles[3].get(), {112, 152, 104, 72}},
        {"source mgrp 6", source->mgrpToggles[6].get(), {4, 304, 104, 72}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.c, nullptr);
        EXPECT_EQ(c.c->getBounds(), c.bounds);
    }
}

TEST_F(TagEditorTest, ClicksEditTheBoundList)
{
    enum What
    {
        Remove,
        Dca,
        Mgrp,
        Talk,
        Add
    };
    struct Case
    {
        const char* name;
        const char* before;
        What what;
        int index;
        const char* typed;
        const char* after;
    };
    // A DCA tag is put in front of the list, while talkback and typed tags go behind the plain
    // ones. A list holds eight tags: with A to H in it an addition is refused and the text stays
    // as it was, but leaving a group still works. A typed tag that differs from an entry only in
    // case or blanks counts as present, so aBC adds nothing to Abc.
    const Case cases[] = {
        {"remove middle entry", "A,B,C", Remove, 1, "", "A,C"},
        {"remove first entry", "A,B,C", Remove, 0, "", "B,C"},
        {"join DCA 3", "X", Dca, 2, "", "#D3,X"},
        {"leave DCA 3", "#D3,X", Dca, 2, "", "X"},
        {"leave DCA 3 held in other case", "#d3,X", Dca, 2, "", "X"},
        {"join mute group 1", "", Mgrp, 0, "", "#M1"},
        {"leave mute group 8", "#M8,Z", Mgrp, 7, "", "Z"},
        {"talkback on", "A", Talk, 1, "", "A,TALK.ON"},
        {"talkback off", "A,talk.on", Talk, 1, "", "A"},
        {"add tag", "A", Add, 0, "new", "A,new"},
        {"add tag differing in case", "Abc", Add, 0, "aBC", "Abc"},
        {"add tag differing in blanks", "AB", Add, 0, "A B", "AB"},
        {"add only blanks", "A", Add, 0, "   ", "A"},
        {"full list: add", "A,B,C,D,E,F,G,H", Add, 0, "Z", "A,B,C,D,E,F,G,H"},
        {"full list: join DCA", "A,B,C,D,E,F,G,H", Dca, 0, "", "A,B,C,D,E,F,G,H"},
        {"full list: join mute group", "A,B,C,D,E,F,G,H", Mgrp, 0, "", "A,B,C,D,E,F,G,H"},
        {"full list: talkback", "A,B,C,D,E,F,G,H", Talk, 0, "", "A,B,C,D,E,F,G,H"},
        {"full list: leave DCA", "#D1,B,C,D,E,F,G,H", Dca, 0, "", "B,C,D,E,F,G,H"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        setText(stripTags(4), c.before);
        auto e = openStrip(4);
        ASSERT_TRUE(refreshed(*e));
        juce::Button* b = nullptr;
        switch (c.what)
        {
        case Remove:
            b = &e->tags[c.index]->removeButton;
            break;
        case Dca:
            b = e->dcaToggles[c.index].get();
            break;
        case Mgrp:
            b = e->mgrpToggles[c.index].get();
            break;
        case Talk:
            b = &e->talkToggles[c.index]->clickArea;
            break;
        case Add:
            e->getTextField()->setText(c.typed);
            b = &e->addButton;
            break;
        }
        clickAndWait(*b);
        EXPECT_EQ(textOf(stripTags(4)), c.after);
        ASSERT_TRUE(refreshed(*e));
        // The typed text stays in the field after the click, whether the tag was added or refused.
        if (c.what == Add)
        {
            EXPECT_EQ(e->getTextField()->getText(), c.typed);
        }
        // A toggle is lit exactly while the list holds its tag, also after a refused addition.
        ae::CparTag* list = stripTags(4);
        if (c.what == Dca)
        {
            EXPECT_EQ(e->dcaToggles[c.index]->isSelected(), list->findhash(AE->dcas[c.index]->tagHash));
        }
        if (c.what == Mgrp)
        {
            EXPECT_EQ(e->mgrpToggles[c.index]->isSelected(), list->findhash(AE->mgrps[c.index]->tagHash));
        }
        if (c.what == Talk)
        {
            EXPECT_EQ(e->talkToggles[c.index]->isSelected(), list->findhash(e->talkToggles[c.index]->hash));
        }
    }
}

TEST_F(TagEditorTest, ToggleSelectionFollowsTheList)
{
    setText(stripTags(1), "#D16,#M3,TALKB.S");
    auto e = openStrip(1);
    ASSERT_TRUE(refreshed(*e));
    // The toggles are zero-based: #D16 is number 15 and #M3 number 2. TALKB.S is number 4 in the
    // talkback row.
    EXPECT_TRUE(e->dcaToggles[15]->isSelected());
    EXPECT_TRUE(e->mgrpToggles[2]->isSelected());
    EXPECT_TRUE(e->talkToggles[4]->isSelected());
    clickAndWait(*e->dcaToggles[15]);
    clickAndWait(*e->mgrpToggles[2]);
    clickAndWait(e->talkToggles[4]->clickArea);
    EXPECT_EQ(textOf(stripTags(1)), "");
    EXPECT_TRUE(guitest::pumpUntil([&] { return !e->tags[0]->isVisible(); }));
    EXPECT_FALSE(e->dcaToggles[15]->isSelected());
    EXPECT_FALSE(e->mgrpToggles[2]->isSelected());
    EXPECT_FALSE(e->talkToggles[4]->isSelected());
}

TEST_F(TagEditorTest, ChangesFromElsewhereRefreshTheEntries)
{
    auto e = openSource();
    ASSERT_TRUE(refreshed(*e));
    EXPECT_FALSE(e->tags[0]->isVisible());
    setText(&sourceTags, "#M4,A,B");
    ASSERT_TRUE(refreshed(*e));
    EXPECT_EQ(label(*e, 0), "MGRP 4");
    EXPECT_EQ(label(*e, 1), "A");
    EXPECT_EQ(label(*e, 2), "B");
    EXPECT_TRUE(e->mgrpToggles[3]->isSelected());

    // A group's new name shows at the next refresh of the list.
    setText(AE->mgrps[3]->namePar, "HORNS");
    // Sends the list's change message without altering its text, which makes the editor look the
    // group names up again.
    sourceTags.notify();
    EXPECT_TRUE(guitest::pumpUntil([&] { return label(*e, 0) == "HORNS"; }));
    setText(AE->mgrps[3]->namePar, "");
    sourceTags.notify();
    EXPECT_TRUE(guitest::pumpUntil([&] { return label(*e, 0) == "MGRP 4"; }));
}

TEST_F(TagEditorTest, GroupToggleFollowsNameAndColour)
{
    auto e = openStrip(0);
    TagEditorSysTag& dca = *e->dcaToggles[4];
    TagEditorSysTag& mgrp = *e->mgrpToggles[0];
    const int oldCol = AE->dcas[4]->col->getPos();
    EXPECT_EQ(mgrp.color, 0xFFF25056u);
    AE->dcas[4]->col->setPos(12, false, 0);
    setText(AE->dcas[4]->namePar, "BASS");
    setText(AE->mgrps[0]->namePar, "DRUMS");
    EXPECT_TRUE(guitest::pumpUntil([&] { return dca.color == cc_chcolors[12]; }));
    // Child 0 of a group toggle holds the fixed short name and child 1 the group's own name. The
    // test depends on that order, since the cast to Label is unchecked.
    EXPECT_TRUE(guitest::pumpUntil(
        [&]
        {
            return dca.getChildComponent(1) != nullptr &&
                   static_cast<juce::Label*>(dca.getChildComponent(1))->getText() == "BASS";
        }));
    EXPECT_TRUE(guitest::pumpUntil(
        [&] { return static_cast<juce::Label*>(mgrp.getChildComponent(1))->getText() == "DRUMS"; }));
    EXPECT_EQ(mgrp.color, 0xFFF25056u);
    EXPECT_EQ(static_cast<juce::Label*>(dca.getChildComponent(0))->getText(), "D5");
    EXPECT_EQ(static_cast<juce::Label*>(mgrp.getChildComponent(0))->getText(), "MGRP1");
    AE->dcas[4]->col->setPos(oldCol, false, 0);
}

TEST_F(TagEditorTest, ArrowsStepTheSelectionWithinTheStrips)
{
    struct Case
    {
        int from;
        bool next;
        int to;
    };
    // The strips run from 0 to 75 and the arrows stop at both ends instead of wrapping: next on 75
    // stays on 75, previous on 0 stays on 0.
    const Case cases[] = {{75, true, 75}, {0, false, 0}, {74, true, 75}, {10, false, 9}, {1, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << (c.next ? " next" : " previous"));
        // The marker sits on the target strip, so reading it back proves that the editor shows the
        // new strip's list.
        setText(stripTags(c.to), "MOVED");
        auto e = openStrip(c.from);
        ASSERT_EQ(e->getStripIndex(), c.from);
        clickAndWait(c.next ? *e->nextButton : *e->prevButton);
        EXPECT_EQ(e->getStripIndex(), c.to);
        EXPECT_EQ(CE->selidx->getPos(), c.to);
        EXPECT_EQ(e->getBoundList(), stripTags(c.to));
        ASSERT_TRUE(refreshed(*e));
        EXPECT_EQ(label(*e, 0), "MOVED");
        setText(stripTags(c.to), "");
    }
}

TEST_F(TagEditorTest, SelectionChangedElsewhereKeepsTheEditorOnItsStrip)
{
    setText(stripTags(3), "A,B");
    setText(stripTags(5), "X,Y");
    auto e = openStrip(3);
    ASSERT_TRUE(refreshed(*e));
    CE->selidx->setPos(5, false, 0);
    guitest::settle();
    EXPECT_EQ(e->getStripIndex(), 3);
    EXPECT_EQ(e->getBoundList(), stripTags(3));

    // Every click edits the list the editor shows, never the other strip's.
    clickAndWait(e->tags[0]->removeButton);
    clickAndWait(*e->dcaToggles[0]);
    clickAndWait(*e->mgrpToggles[0]);
    clickAndWait(e->talkToggles[0]->clickArea);
    e->getTextField()->setText("C");
    clickAndWait(e->addButton);
    // Step by step from A,B: the cross takes A out, DCA 1 goes to the front, mute group 1 behind
    // it and TALK.S to the end, giving #D1,#M1,B,TALK.S. The typed C then lands behind the plain
    // tag B but before TALK.S.
    EXPECT_EQ(textOf(stripTags(3)), "#D1,#M1,B,C,TALK.S");
    EXPECT_EQ(textOf(stripTags(5)), "X,Y");
}

TEST_F(TagEditorTest, SetTagRebindsTheSourceEditor)
{
    ncl::Cnode other{nullptr, "other", nullptr, 0};
    // Declared before the editor so that it is destroyed after it, as the editor works on the list
    // it is bound to.
    ae::CparTag otherTags{&other, 0x40};
    setText(&sourceTags, "ONE");
    setText(&otherTags, "THREE,TWO");
    auto e = openSource();
    ASSERT_TRUE(refreshed(*e));
    EXPECT_EQ(label(*e, 0), "ONE");
    e->setTag(&otherTags);
    EXPECT_EQ(label(*e, 0), "THREE");
    EXPECT_EQ(label(*e, 1), "TWO");

    // The old list no longer reaches the editor; the new one does.
    setText(&sourceTags, "A,B,C");
    setText(&otherTags, "FOUR");
    ASSERT_TRUE(refreshed(*e));
    EXPECT_EQ(label(*e, 0), "FOUR");
    // refreshed looks at the new list only. Settling gives a message from the old list's three
    // tags time to arrive, and the second entry would show it.
    guitest::settle();
    EXPECT_FALSE(e->tags[1]->isVisible());
    // Null unbinds the editor but does not clear it: the entries last shown stay, so emptying the
    // old list afterwards leaves entry 0 visible.
    e->setTag(static_cast<ae::CparTag*>(nullptr));
    setText(&otherTags, "");
    guitest::settle();
    EXPECT_TRUE(e->tags[0]->isVisible());
}

TEST_F(TagEditorTest, TextFieldTakesOneTagOfAtMostEightCharacters)
{
    struct Case
    {
        const char* typed;
        const char* kept;
    };
    // Commas, semicolons, quotes and tildes are dropped, a line feed becomes a blank, and at most
    // eight characters are kept.
    const Case cases[] = {
        {"ABCDEFGHIJ", "ABCDEFGH"}, {"A,B", "AB"}, {"x;y\"z~", "xyz"}, {"#D1", "#D1"}, {"a\nb", "a b"},
    };
    auto e = openSource();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        e->getTextField()->clear();
        // JUCE runs a text editor's input filter on text inserted at the caret, while setText puts
        // text in without it, so the limits have to be tested this way.
        e->getTextField()->insertTextAtCaret(c.typed);
        EXPECT_EQ(e->getTextField()->getText(), c.kept);
    }
    clickAndWait(e->clearButton);
    EXPECT_TRUE(e->getTextField()->isEmpty());
}

TEST_F(TagEditorTest, LineBreaksNeverReachTheList)
{
    auto e = openSource();
    // setText goes past the input filter and so gets the line break into the field. Adding removes
    // it, AB and CD becoming one tag, where inserting at the caret would have left a blank.
    e->getTextField()->setText("AB\r\nCD");
    clickAndWait(e->addButton);
    EXPECT_EQ(textOf(&sourceTags), "ABCD");
}

TEST_F(TagEditorTest, RefreshFocusesTheTextField)
{
    auto e = openSource();
    setText(&sourceTags, "A");
    ASSERT_TRUE(refreshed(*e));
    // A refresh hands the focus to the field, ready for the next tag; false asks for the field
    // itself, not a child of it.
    EXPECT_TRUE(guitest::pumpUntil([&] { return e->getTextField()->hasKeyboardFocus(false); }));
}

TEST_F(TagEditorTest, CloseEndsTheCallOutBox)
{
    CE->selidx->setPos(7, false, 0);
    auto e = std::make_unique<TagEditor>(false);
    // The editor goes straight into the call-out box rather than the test host. The box gets a
    // reference and the test keeps ownership.
    guitest::openCallOut(*e, {100, 100, 40, 40});
    ASSERT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().size() == 1; }));
    EXPECT_EQ(e->getStripIndex(), 7);
    // triggerClick posts the click as a message, so the box can only close once messages are
    // pumped.
    e->closeButton.triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().empty(); }));
}

TEST_F(TagEditorTest, SelectedTogglesAreOutlined)
{
    setText(stripTags(0), "#D2,TALK.S");
    auto e = openStrip(0);
    ASSERT_TRUE(refreshed(*e));
    const juce::Colour frame(0xFFFAC536);
    EXPECT_EQ(guitest::pixelAt(*e->dcaToggles[1], 1, 40), frame);
    EXPECT_NE(guitest::pixelAt(*e->dcaToggles[0], 1, 40), frame);
    EXPECT_EQ(guitest::pixelAt(*e->talkToggles[0], 1, 30), frame);
    EXPECT_NE(guitest::pixelAt(*e->talkToggles[1], 1, 30), frame);
    // Unselected toggles lie under a dark veil.
    EXPECT_EQ(guitest::pixelAt(*e->dcaToggles[1], 50, 15), juce::Colour(e->dcaToggles[1]->color));
    EXPECT_EQ(guitest::pixelAt(*e->dcaToggles[0], 50, 15),
              juce::Colour(e->dcaToggles[0]->color).interpolatedWith(juce::Colour(col_greyscale[0]), 0.4f));
    // The entry's bar shows the entry colour.
    EXPECT_EQ(guitest::pixelAt(*e->tags[0], 125, 44), juce::Colour(0xFF4A90E2));
}

} // namespace

TEST_F(TagEditorTest, EscapeInTheTextFieldClosesTheCallOutBox)
{
    CE->selidx->setPos(3, false, 0);
    auto e = std::make_unique<TagEditor>(false);
    guitest::openCallOut(*e, {100, 100, 40, 40});
    ASSERT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().size() == 1; }));
    // With text in the field Escape must still close the box instead of being used up there.
    e->getTextField()->setText("AB");
    // As the window passes a key on: from the focused field up through its parents until one
    // takes it.
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    // The loop stops at the first component that takes the key and follows no parent pointer after
    // that, when the box may already be closing.
    for (juce::Component* c = e->getTextField(); c != nullptr; c = c->getParentComponent())
        if (c->keyPressed(escape)) break;
    EXPECT_TRUE(guitest::pumpUntil([] { return widgettest::callOuts().empty(); }));
}

// The remove cross lies inside its entry and clear of the entry's corner mark, in both modes.
TEST_F(TagEditorTest, RemoveCrossStaysInsideItsEntry)
{
    const juce::Rectangle<int> cornerMark{118, 0, 16, 16};
    for (bool source : {false, true})
    {
        SCOPED_TRACE(source ? "source mode" : "strip mode");
        auto e = source ? openSource() : openStrip(0);
        for (const auto& entry : e->tags)
        {
            const auto button = entry->removeButton.getBounds();
            EXPECT_TRUE(entry->getLocalBounds().contains(button)) << button.toString();
            // iconBounds counts from the button's corner; adding the button's position gives entry
            // coordinates, the ones cornerMark and the local bounds use.
            const auto cross = entry->removeButton.iconBounds() + button.getPosition();
            EXPECT_FALSE(cross.intersects(cornerMark)) << cross.toString();
            EXPECT_TRUE(entry->getLocalBounds().contains(cross));
        }
    }
}

// Tag lists and group names from the console: every entry shows one line of at most 15
// characters, and unknown tags show as plain tags.
TEST_F(TagEditorTest, ConsoleTextsShowCutToTheirSlots)
{
    struct Case
    {
        const char* name;
        const char* list;
        const char* dcaName;
        std::vector<const char*> shown;
    };
    // Line breaks are taken out before the cut: ABCDEFGHIJ and KLMNOPQRSTUVWXYZ join up and the
    // first 15 letters remain. #D1 shows the DCA's name, cut likewise. In the second case the DCA
    // and mute group numbers are out of range and TALKC is no talkback, so all four tags show as
    // written.
    const Case cases[] = {
        {"80 characters with line feeds",
         "ABCDEFGHIJ\nKLMNOPQRSTUVWXYZ,0123456789012345678901234567890,X\nY,#D1,Z\r\n",
         "ABCDEFGHIJKLMNOP",
         {"ABCDEFGHIJKLMNO", "012345678901234", "XY", "ABCDEFGHIJKLMNO", "Z"}},
        {"unknown and odd tags", "??,#D99,#M0,TALKC.S", "", {"??", "#D99", "#M0", "TALKC.S"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        setText(AE->dcas[0]->namePar, c.dcaName);
        setText(stripTags(6), c.list);
        auto e = openStrip(6);
        ASSERT_TRUE(refreshed(*e));
        for (size_t j = 0; j < c.shown.size(); ++j)
        {
            EXPECT_EQ(label(*e, static_cast<int>(j)), c.shown[j]) << j;
            EXPECT_LE(label(*e, static_cast<int>(j)).length(), 15);
            EXPECT_FALSE(label(*e, static_cast<int>(j)).containsAnyOf("\r\n"));
        }
    }
}

// The six talkback toggles write the tags the engine's talkback reads: its own hashes are the ones
// the editor marks as talkback tags.
TEST_F(TagEditorTest, TalkbackTagsAreTheEnginesOwn)
{
    const ae::Ctalkback* talk = AE->cfg->talk;
    // Three pairs of on and solo hashes, one from the talkback itself and one from each of the
    // channels 0 and 1, to match the six toggles.
    const uint32_t hashes[] = {talk->onHash,          talk->soloHash,      talk->ch[0]->onHash,
                               talk->ch[0]->soloHash, talk->ch[1]->onHash, talk->ch[1]->soloHash};
    for (uint32_t h : hashes)
    {
        SCOPED_TRACE(h);
        // 0 would be a valid group index, so the -1 below has to come from the call.
        int dca = 0, mgrp = 0;
        EXPECT_EQ(TagEditor::getTagColor(h, false, &dca, &mgrp), 0xFFFAC536u);
        EXPECT_EQ(dca, -1);
        EXPECT_EQ(mgrp, -1);
    }
}
