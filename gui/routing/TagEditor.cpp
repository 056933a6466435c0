/*
 * Shows the tags of one channel strip or one source and lets the user add, remove and toggle them.
 * The layout is fixed at construction: channel mode steps through the strips and offers DCA,
 * mute-group and talkback toggles, while source mode offers mute-group toggles only. bind() points
 * the editor at a tag list, and clicks on tags write to that list rather than to the display. The
 * listener callback rereads the slots and sets the entries and toggle marks from them, so the list
 * is the record of what is selected. Tags are matched to groups by hash.
 */
#include "gui/routing/TagEditor.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/EntryField.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"

#include <algorithm>
#include <array>
#include <cstring>

const juce::String tagcharbuffer("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n"
                                 "1234567890.:_-!#$%&'()*+[]=|<>/?");

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;

constexpr int maxLabelChars = 15;
// The corner mark of an entry; the remove button sits inside the entry and below the mark.
const juce::Rectangle<int> cornerMark{118, 0, 16, 16};
constexpr int removeX = 112;
constexpr int removeY = 18;
constexpr float veilAlpha = 0.4f;

struct TalkTag
{
    const char* tag;
    const char* line1;
    const char* line2;
};

const TalkTag talkTags[TagEditor::numTalk] = {{"TALK.S", "TALK", "SOLO"},    {"TALK.ON", "TALK", "ON"},
                                              {"TALKA.S", "TALK A", "SOLO"}, {"TALKA.ON", "TALK A", "ON"},
                                              {"TALKB.S", "TALK B", "SOLO"}, {"TALKB.ON", "TALK B", "ON"}};

uint32_t tagHashOf(const char* text)
{
    const int n = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    return n > 0 ? Cstrref::hashgen(text, n, true, Cstrref::tagSeed) : 0;
}

// The talkback tags have fixed texts, so their hashes follow from the texts alone.
bool isTalkHash(uint32_t hash)
{
    static const auto hashes = []
    {
        std::array<uint32_t, TagEditor::numTalk> h{};
        for (int t = 0; t < TagEditor::numTalk; ++t) h[static_cast<size_t>(t)] = tagHashOf(talkTags[t].tag);
        return h;
    }();
    return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

ae::Cgroup* mgrpGroup(int j)
{
    return AE != nullptr && j >= 0 && j < ae::Cgroup::mgrpCount ? AE->mgrps[j] : nullptr;
}

// At most the first `max` characters on one line; the source text is always terminated. Console
// texts may carry line breaks, which an entry's one line cannot show.
juce::String cut(const char* text, int max)
{
    // Line breaks go before the cut so that they don't use up characters: a text of AB, break, CD
    // cut to 3 gives ABC. The length counts decoded characters, not UTF-8 bytes.
    return juce::String(juce::CharPointer_UTF8(text != nullptr ? text : ""))
        .removeCharacters("\r\n")
        .substring(0, max);
}

juce::String groupNameText(ae::Cgroup* g)
{
    return g != nullptr && g->namePar != nullptr ? juce::String::fromUTF8(g->namePar->getString(false))
                                                 : juce::String();
}

// The band, body and selection shared by the group and talkback toggles.
void paintToggle(juce::Graphics& g, int w, int h, uint32_t color)
{
    g.setColour(juce::Colour(color));
    g.fillRoundedRectangle(4.0f, 4.0f, static_cast<float>(w - 8), 22.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[0]));
    // In a 72-pixel-high toggle the body runs from 26 to 68 and leaves the same 4-pixel rim as the
    // band above.
    g.fillRect(4, 26, w - 8, h - 30);
}

void paintSelection(juce::Graphics& g, int w, int h, bool selected)
{
    if (selected)
    {
        g.setColour(juce::Colour(col_fixcol[16]));
        g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(w - 2), static_cast<float>(h - 2), 4.0f, 4.0f);
    }
    else
    {
        g.setColour(juce::Colour(col_greyscale[0]).withAlpha(veilAlpha));
        g.fillRect(0, 0, w, h);
    }
}

void setIconColors(IconButton& b, uint32_t color)
{
    b.onColor = color;
    b.offColor = color;
}
} // namespace

// ---------------------------------------------------------------------------------------------

TagEditorTag::TagEditorTag(int slotIndex)
    : slot(slotIndex), color(col_greyscale[5]),
      label(102, 60, 18.0f, col_greyscale[1], {}, juce::Justification::centredLeft),
      removeButton(32, 32, Pictures::get("clearIconX16Y16_png"), nullptr, IconButton::Style::nameBelow,
                   col_greyscale[6], gui_modules::IconButton::noBackground, col_greyscale[6])
{
    addAndMakeVisible(label);
    removeButton.iconWidth = 20;
    removeButton.iconHeight = 20;
    removeButton.iconTop = 1;
    // Added after the label because their areas overlap (the label ends at x 132, the button
    // starts at 112), and the later child lies in front and takes the click.
    addAndMakeVisible(removeButton);
    setSize(144, 60);
}

void TagEditorTag::resized()
{
    layout::apply({{"text", label, {30, 0}}, {"remove", removeButton, {removeX, removeY}}});
}

void TagEditorTag::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
    g.setColour(juce::Colour(color));
    g.fillRect(31, 14, 103, 32);
    const auto arrow = Pictures::get("arrowTagL_png");
    g.drawImage(arrow, 7, 14, arrow.getWidth(), arrow.getHeight(), 0, 0, arrow.getWidth(), arrow.getHeight(),
                true);
    g.setColour(juce::Colour(col_greyscale[0]));
    const auto clear = Pictures::get("tagClearIconSX16Y16_png");
    g.drawImage(clear, cornerMark.getX(), cornerMark.getY(), cornerMark.getWidth(), cornerMark.getHeight(), 0,
                0, clear.getWidth(), clear.getHeight(), true);
}

// ---------------------------------------------------------------------------------------------

TagEditorSysTag::TagEditorSysTag(ae::Cgroup* g)
    : juce::Button({}), group(g), color(col_fixcol[12]),
      numberLabel(g != nullptr && g->muteGroup ? 88 : 50, 32, 24.0f, col_greyscale[5], {},
                  g != nullptr && g->muteGroup ? juce::Justification::centred
                                               : juce::Justification::centredLeft),
      nameLabel(92, 20, 16.0f, col_greyscale[0], {}, juce::Justification::centred)
{
    setSize(104, 72);
    if (group != nullptr)
    {
        // Group indexes run through the DCAs first and then the mute groups, so the DCA count is
        // taken off: index dcaCount gives MGRP1, and DCA index 0 gives D1.
        const int number =
            group->muteGroup ? group->groupIndex - ae::Cgroup::dcaCount + 1 : group->groupIndex + 1;
        numberLabel.setText((group->muteGroup ? "MGRP" : "D") + juce::String(number),
                            juce::dontSendNotification);
    }
    numberLabel.setInterceptsMouseClicks(false, false);
    nameLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(nameLabel);
    // The three listeners share one callback that ignores the id and rereads the group. A missing
    // group or parameter leaves its listener without a node.
    nameListener = std::make_unique<ncl::Clistener>(this, group != nullptr ? group->namePar : nullptr, 0);
    iconListener = std::make_unique<ncl::Clistener>(this, group != nullptr ? group->icon : nullptr, 0);
    colListener = std::make_unique<ncl::Clistener>(this, group != nullptr ? group->col : nullptr, 0);
    readGroup();
    resized();
}

TagEditorSysTag::~TagEditorSysTag() = default;

// Display only; the editor calls it after looking up the group's hash in the list, so a click does
// not mark the toggle by itself.
void TagEditorSysTag::setSelected(bool on)
{
    selected = on;
    repaint();
}

void TagEditorSysTag::readGroup()
{
    nameLabel.setText(groupNameText(group), juce::dontSendNotification);
    color = group != nullptr && group->col != nullptr ? chColor(group->col->getPos()) : col_fixcol[12];
}

void TagEditorSysTag::listener_callback(int, ncl::Cnode*)
{
    readGroup();
}

void TagEditorSysTag::resized()
{
    layout::apply({{"number", numberLabel, {8, 32}}, {"name", nameLabel, {6, 4}}});
}

void TagEditorSysTag::paintButton(juce::Graphics& g, bool, bool)
{
    const int w = getWidth();
    const int h = getHeight();
    paintToggle(g, w, h, color);
    if (group != nullptr && group->icon != nullptr)
        drawChnIconS_W(g, w - 36, 32, group->icon->getPos(), col_greyscale[6]);
}

// The veil and the outline lie over the labels too.
void TagEditorSysTag::paintOverChildren(juce::Graphics& g)
{
    paintSelection(g, getWidth(), getHeight(), selected);
}

// ---------------------------------------------------------------------------------------------

TagEditorFixTag::TagEditorFixTag(const char* tagText, const char* line1, const char* line2, uint32_t argb)
    : tag(tagText), hash(tagHashOf(tagText)), color(argb),
      line1Label(68, 20, 16.0f, col_greyscale[0], line1, juce::Justification::centred),
      line2Label(68, 20, 16.0f, col_greyscale[5], line2, juce::Justification::centred)
{
    setSize(72, 52);
    addAndMakeVisible(line1Label);
    addAndMakeVisible(line2Label);
    clickArea.addListener(this);
    // Added last so that it lies in front of both labels and gets the clicks over the whole tile.
    addAndMakeVisible(clickArea);
    resized();
}

void TagEditorFixTag::setSelected(bool on)
{
    selected = on;
    repaint();
}

void TagEditorFixTag::resized()
{
    layout::apply({
        {"first line", line1Label, {2, 4}},
        {"second line", line2Label, {2, 26}},
        {"click area", clickArea, getLocalBounds()},
    });
}

void TagEditorFixTag::paint(juce::Graphics& g)
{
    paintToggle(g, getWidth(), getHeight(), color);
}

void TagEditorFixTag::paintOverChildren(juce::Graphics& g)
{
    paintSelection(g, getWidth(), getHeight(), selected);
}

void TagEditorFixTag::buttonClicked(juce::Button*)
{
    // The click goes to the list directly, without passing through the editor's buttonClicked().
    // bind() sets the target, which is null when there is no list.
    if (target != nullptr) target->toggle(tag);
}

// ---------------------------------------------------------------------------------------------

TagEditor::TagEditor(bool sourceModeFlag)
    : sourceMode(sourceModeFlag),
      clearButton(56, 56, Pictures::get("clearIconX16Y16_png"), "CLEAR", IconButton::Style::nameBelow,
                  colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      addButton(56, 56, Pictures::get("addIconX24Y24_png"), "ADD TAG", IconButton::Style::nameBelow,
                colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      closeButton(48, 56, Pictures::get("doneButtonX16Y16_png"), "CLOSE", IconButton::Style::nameBelow,
                  colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey)
{
    listener = std::make_unique<ncl::Clistener>(this, nullptr, 0);
    setOpaque(true);

    if (!sourceMode) buildTextField();

    for (IconButton* b : {&clearButton, &addButton, &closeButton})
    {
        setIconColors(*b, col_greyscale[6]);
        b->name.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        b->iconWidth = b == &addButton ? 36 : 32;
        b->iconHeight = b->iconWidth;
        b->iconTop = 1;
        b->addListener(this);
    }
    addAndMakeVisible(clearButton);
    addAndMakeVisible(addButton);
    addChildComponent(closeButton);
    closeButton.setVisible(!sourceMode);

    if (!sourceMode)
    {
        prevButton = std::make_unique<IconButton>(32, 32, Pictures::get("arrowLeftX10Y14_png"), nullptr,
                                                  IconButton::Style::iconOnly, col_greyscale[8],
                                                  IconButton::noBackground, col_greyscale[6]);
        nextButton = std::make_unique<IconButton>(32, 32, Pictures::get("arrowRightX10Y14_png"), nullptr,
                                                  IconButton::Style::iconOnly, col_greyscale[8],
                                                  IconButton::noBackground, col_greyscale[6]);
        prevButton->iconWidth = prevButton->icon.getWidth();
        prevButton->iconHeight = prevButton->icon.getHeight();
        nextButton->iconWidth = 20;
        nextButton->iconHeight = 28;
        nextButton->iconTop = 1;
        for (IconButton* b : {prevButton.get(), nextButton.get()})
        {
            b->addListener(this);
            addAndMakeVisible(b);
        }
    }

    for (int j = 0; j < numTags; ++j)
    {
        tags[j] = std::make_unique<TagEditorTag>(j);
        tags[j]->removeButton.addListener(this);
        addChildComponent(*tags[j]);
    }
    // Built in both modes and only hidden for a source, because resized() places each one without
    // a null check.
    for (int k = 0; k < numDcas; ++k)
    {
        dcaToggles[k] = std::make_unique<TagEditorSysTag>(CaudioEngine::dcaAt(k));
        dcaToggles[k]->addListener(this);
        addChildComponent(*dcaToggles[k]);
        dcaToggles[k]->setVisible(!sourceMode);
    }
    for (int j = 0; j < numMgrps; ++j)
    {
        mgrpToggles[j] = std::make_unique<TagEditorSysTag>(mgrpGroup(j));
        mgrpToggles[j]->addListener(this);
        addAndMakeVisible(*mgrpToggles[j]);
    }
    // Channel mode only; in source mode the pointers stay null, so each loop over them tests for
    // null.
    if (!sourceMode)
        for (int t = 0; t < numTalk; ++t)
        {
            talkToggles[t] = std::make_unique<TagEditorFixTag>(talkTags[t].tag, talkTags[t].line1,
                                                               talkTags[t].line2, col_fixcol[16]);
            addAndMakeVisible(*talkToggles[t]);
        }

    // setSize() runs resized(), which uses the arrows, entries and toggles built above, so it has
    // to come after them.
    if (sourceMode)
        setSize(552, 712);
    else
        setSize(676, 636);

    // Opens on the selected strip, or on strip 0 without CE. This reaches the listener, the
    // entries and the toggles, so it has to stay last.
    setTag(CE != nullptr ? CE->selidx->getPos() : 0);
}

TagEditor::~TagEditor() = default;

// Both ways of setting a list end here. The talkback toggles hold their own pointer to the list,
// so they have to move to the new one together with the listener; the direct callback then shows
// the new list without waiting for a change in it.
void TagEditor::bind(ae::CparTag* newList)
{
    list = newList;
    listener->reassign(list);
    for (auto& t : talkToggles)
        if (t != nullptr) t->target = list;
    listener_callback(0, list);
}

void TagEditor::setTag(ae::CparTag* newList)
{
    bind(newList);
}

// The index is kept for the title and for the limits of the arrow buttons. An index without a
// strip binds null, after which adding, removing and toggling do nothing.
void TagEditor::setTag(int index)
{
    stripIndex = index;
    ae::Cchannel* strip = CaudioEngine::stripAt(index);
    bind(strip != nullptr ? strip->tags : nullptr);
}

// Finds what a tag stands for by its hash. The default colour is col_fixcol[7]; a DCA match gives
// entry 14, a mute-group match 12, both together 11, and a talkback hash overrides them with 16.
// The index outputs may be null; otherwise they are set to -1 first and stay so without a match.
// With systemTagsOff the DCA and talkback tests are skipped, so only a mute group can change the
// default.
uint32_t TagEditor::getTagColor(uint32_t hash, bool systemTagsOff, int* dca, int* mgrp)
{
    uint32_t c = col_fixcol[7];
    if (dca != nullptr) *dca = -1;
    if (mgrp != nullptr) *mgrp = -1;
    if (!systemTagsOff)
        for (int k = 0; k < numDcas; ++k)
            if (const ae::Cgroup* g = CaudioEngine::dcaAt(k); g != nullptr && g->tagHash == hash)
            {
                c = col_fixcol[14];
                if (dca != nullptr) *dca = k;
                break;
            }
    for (int j = 0; j < numMgrps; ++j)
        if (const ae::Cgroup* g = mgrpGroup(j); g != nullptr && g->tagHash == hash)
        {
            if (mgrp != nullptr) *mgrp = j;
            // The colour so far doubles as the sign that a DCA matched, so the test works without
            // a dca output; it relies on col_fixcol[14] differing from the default colour.
            c = c == col_fixcol[14] ? col_fixcol[11] : col_fixcol[12];
            break;
        }
    if (systemTagsOff) return c;
    return isTalkHash(hash) ? col_fixcol[16] : c;
}

// Rereads the whole list on a change instead of tracking which slot changed. bind() also calls it
// directly, and with no list bound only the focus part runs.
void TagEditor::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0 && list != nullptr)
    {
        for (int j = 0; j < numTags; ++j)
        {
            TagEditorTag& entry = *tags[j];
            // Entry j stands for slot j. An empty slot hides its entry and the others keep their
            // places, so the index of a remove button is also the slot to remove.
            const char* text = list->gettagstring(j);
            if (text[0] == '\0')
            {
                entry.setVisible(false);
                continue;
            }
            int d = -1;
            int g = -1;
            const uint32_t colour = getTagColor(list->gethash(j), sourceMode, &d, &g);
            juce::String name;
            // A tag shared by a DCA and a mute group takes the DCA's name, while its colour still
            // shows both. An unnamed group falls back to its number, so index 2 reads DCA 3.
            if (d >= 0)
            {
                name = groupNameText(CaudioEngine::dcaAt(d));
                if (name.isEmpty()) name = "DCA " + juce::String(d + 1);
            }
            else if (g >= 0)
            {
                name = groupNameText(mgrpGroup(g));
                if (name.isEmpty()) name = "MGRP " + juce::String(g + 1);
            }
            else
                name = juce::String::fromUTF8(text);
            entry.label.setText(cut(name.toRawUTF8(), maxLabelChars), juce::dontSendNotification);
            entry.color = colour;
            setIconColors(entry.removeButton, colour);
            entry.repaint();
            entry.removeButton.repaint();
            entry.setVisible(true);
        }
        if (!sourceMode)
            for (int k = 0; k < numDcas; ++k)
            {
                const ae::Cgroup* g = dcaToggles[k]->group;
                dcaToggles[k]->setSelected(g != nullptr && list->findhash(g->tagHash));
            }
        for (int j = 0; j < numMgrps; ++j)
        {
            const ae::Cgroup* g = mgrpToggles[j]->group;
            mgrpToggles[j]->setSelected(g != nullptr && list->findhash(g->tagHash));
        }
        for (auto& t : talkToggles)
            if (t != nullptr) t->setSelected(list->findhash(t->hash));
        repaint();
    }
    // Focus returns to the field after a refresh, so typing can go on after a click on a toggle.
    // JUCE asserts when a component takes focus while neither showing nor on the desktop, hence
    // the test.
    if (textField != nullptr && (textField->isShowing() || textField->isOnDesktop()))
        textField->grabKeyboardFocus();
}

// JUCE calls this for the editor's own visibility only; a change in a parent has to reach
// followVisibility() by another call.
void TagEditor::visibilityChanged()
{
    followVisibility();
}

// In source mode the text field exists only while the editor and its parents are visible. Hiding
// saves the typed text in keptText before the field is destroyed, and buildTextField() puts it
// back. Channel mode keeps the field it got in the constructor.
void TagEditor::followVisibility()
{
    if (!sourceMode) return;
    bool shown = true;
    for (const juce::Component* c = this; c != nullptr && shown; c = c->getParentComponent())
        shown = c->isVisible();
    if (shown)
        buildTextField();
    else if (textField != nullptr)
    {
        keptText = textField->getText();
        textField.reset();
    }
}

void TagEditor::buildTextField()
{
    if (textField != nullptr) return;
    textField = std::make_unique<juce::TextEditor>();
    gui_modules::setUpEntryField(*textField, 8, tagcharbuffer, this);
    // Escape goes on to the call-out box, which closes.
    textField->setEscapeAndReturnKeysConsumed(false);
    textField->setText(keptText, false);
    addAndMakeVisible(*textField);
    // Placed here as well as in resized(), because a field made later would otherwise stay without
    // bounds until the next size change.
    placeTextField();
}

void TagEditor::placeTextField()
{
    if (textField != nullptr) layout::apply({{"text", *textField, {80, 19, 300, 36}}});
}

// The position is read back after the step, so the editor follows the value the parameter really
// took.
void TagEditor::step(int delta)
{
    if (CE == nullptr) return;
    CE->selidx->step(delta);
    setTag(CE->selidx->getPos());
}

void TagEditor::buttonClicked(juce::Button* b)
{
    if (b == &clearButton)
    {
        if (textField != nullptr) textField->clear();
        return;
    }
    if (b == &addButton)
    {
        if (list == nullptr || textField == nullptr) return;
        // A single-line field never holds a line break, but a text set from elsewhere could.
        const juce::String text = textField->getText().removeCharacters("\r\n");
        list->addtags(text.toRawUTF8(), -1);
        return;
    }
    if (b == nextButton.get())
    {
        // The arrows stop at both ends and do not wrap around: at lastStrip, or at 0 for the other
        // arrow, the click does nothing.
        if (stripIndex < lastStrip) step(1);
        return;
    }
    if (b == prevButton.get())
    {
        if (stripIndex > 0) step(-1);
        return;
    }
    if (b == &closeButton)
    {
        closer.close();
        return;
    }
    // What follows edits the list; the buttons above either need no list or test for it
    // themselves.
    if (list == nullptr) return;
    for (int j = 0; j < numTags; ++j)
        if (b == &tags[j]->removeButton)
        {
            list->removetag(j);
            return;
        }
    for (auto& t : dcaToggles)
        if (b == t.get())
        {
            list->toggle(t->group, true, true);
            return;
        }
    for (auto& t : mgrpToggles)
        if (b == t.get())
        {
            list->toggle(t->group, true, true);
            return;
        }
}

void TagEditor::resized()
{
    layout::apply({
        {"clear", clearButton, {16, 12}},
        {"add", addButton, {392, 12}},
    });
    placeTextField();
    // The arrows are null in source mode, so they may be placed only in this branch. At the
    // channel width of 676 the close button lands at x 612.
    if (!sourceMode)
        layout::apply({
            {"previous channel", *prevButton, {488, 21}},
            {"next channel", *nextButton, {560, 21}},
            {"close", closeButton, {getWidth() - 64, 12}},
        });
    // A source's tags stand in a grid of four rows, a channel's in one column.
    for (int j = 0; j < numTags; ++j)
        layout::apply({{"tag", *tags[j],
                        sourceMode ? layout::At(224 + 148 * (j / 4), 72 + 64 * (j % 4))
                                   : layout::At(504, 90 + 64 * j)}});
    for (int k = 0; k < numDcas; ++k)
        layout::apply({{"dca", *dcaToggles[k], {8 + 122 * (k % 4), 78 + 80 * (k / 4)}}});
    // Two columns for a source, four for a channel: toggle 3 lands at x 112, y 152 in the first
    // layout and at x 374, y 404 in the second.
    for (int j = 0; j < numMgrps; ++j)
        layout::apply({{"mute group", *mgrpToggles[j],
                        sourceMode ? layout::At(j % 2 == 0 ? 4 : 112, 76 * (j / 2 + 1))
                                   : layout::At(8 + 122 * (j % 4), 404 + 80 * (j / 4))}});
    for (int t = 0; t < numTalk; ++t)
        if (talkToggles[t] != nullptr) layout::apply({{"talkback", *talkToggles[t], {8 + 80 * t, 572}}});
}

void TagEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(sourceMode ? 0 : 4, 4, 668, 64);
    g.setColour(juce::Colour(col_greyscale[2]));
    if (sourceMode)
    {
        g.fillRect(0, 72, 220, 308);
        return;
    }
    g.fillRect(4, 74, 478, 320);
    g.fillRect(4, 400, 478, 160);
    g.fillRect(4, 568, 478, 60);
    // The strip is looked up at each paint, so the title uses its current name; a missing strip
    // shows a question mark.
    const ae::Cchannel* strip = CaudioEngine::stripAt(stripIndex);
    const juce::String title = juce::String::fromUTF8(strip != nullptr ? strip->shownName() : "?");
    g.setColour(juce::Colour(col_greyscale[6]));
    g.setFont(fonts::plain(22.0f));
    g.drawText(title, 512, 22, 44, 24, juce::Justification::centred, false);
}
