#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class CparTag;
class Cgroup;
} // namespace ae

// The characters that may be typed into a tag. No comma: one typed text is always one tag.
extern const juce::String tagcharbuffer;

// One entry of the tag list: a coloured bar with the tag's text and a remove button.
class TagEditorTag : public juce::Component
{
public:
    explicit TagEditorTag(int slot);

    void paint(juce::Graphics& g) override;
    void resized() override;

    const int slot;
    uint32_t color;
    gui_modules::TextLabel label;
    gui_modules::IconButton removeButton;
};

// The toggle of one DCA or mute group: lit while the edited list holds the group's tag. Follows
// the group's name and colour.
class TagEditorSysTag : public ncl::ClistenCallbackHandler, public juce::Button
{
public:
    explicit TagEditorSysTag(ae::Cgroup* group);
    ~TagEditorSysTag() override;

    void setSelected(bool on);
    bool isSelected() const { return selected; }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    ae::Cgroup* const group;
    uint32_t color;

private:
    void readGroup();

    std::unique_ptr<ncl::Clistener> nameListener;
    std::unique_ptr<ncl::Clistener> iconListener;
    std::unique_ptr<ncl::Clistener> colListener;
    gui_modules::TextLabel numberLabel;
    gui_modules::TextLabel nameLabel;
    bool selected = false;
};

// The toggle of one talkback tag; a click adds the tag to the edited list or removes it.
class TagEditorFixTag : public juce::Component, public juce::Button::Listener
{
public:
    TagEditorFixTag(const char* tag, const char* line1, const char* line2, uint32_t color);

    void setSelected(bool on);
    bool isSelected() const { return selected; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    const char* const tag;
    const uint32_t hash;
    const uint32_t color;
    // The list a click edits; set by the editor whenever it binds.
    ae::CparTag* target = nullptr;
    gui_modules::jButton clickArea;

private:
    gui_modules::TextLabel line1Label;
    gui_modules::TextLabel line2Label;
    bool selected = false;
};

// Edits one tag list: of the selected strip (strip mode, shown in a call-out box) or of an input
// source (source mode, embedded in the source page).
class TagEditor : public juce::Component,
                  public ncl::ClistenCallbackHandler,
                  public juce::TextEditor::Listener,
                  public juce::Button::Listener
{
public:
    static constexpr int numTags = 8;
    static constexpr int numDcas = 16;
    static constexpr int numMgrps = 8;
    static constexpr int numTalk = 6;
    static constexpr int lastStrip = 75;

    // sourceMode true: source mode; false: strip mode, bound to the strip selected in CE.
    explicit TagEditor(bool sourceMode);
    ~TagEditor() override;

    // Binds to a list (source mode) and refreshes.
    void setTag(ae::CparTag* list);
    // Binds to the "tags" of strip 0..75 and refreshes.
    void setTag(int stripIndex);

    // The colour of a tag (ARGB) by its hash; dca and mgrp (either may be null) receive the DCA
    // index 0..15 and the mute-group index 0..7 of the tag, -1 for none. With systemTagsOff DCA
    // and talkback tags count as plain tags.
    static uint32_t getTagColor(uint32_t hash, bool systemTagsOff, int* dca, int* mgrp);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    void visibilityChanged() override;

    ae::CparTag* getBoundList() const { return list; }
    int getStripIndex() const { return stripIndex; }

    // The text field, or null while the editor does not show: the framework polls the mouse for a
    // text field as long as it lives, so the one embedded in a page that is hidden is let go. A
    // pop-up editor holds it for its whole life.
    juce::TextEditor* getTextField() const { return textField.get(); }
    // Builds or lets go of the text field as the editor and the page holding it show or hide; the
    // page calls it when it shows or hides itself. A text typed before is kept.
    void followVisibility();

    const bool sourceMode;
    gui_modules::IconButton clearButton;
    gui_modules::IconButton addButton;
    gui_modules::IconButton closeButton;
    // Strip mode only, else null.
    std::unique_ptr<gui_modules::IconButton> prevButton;
    std::unique_ptr<gui_modules::IconButton> nextButton;
    std::unique_ptr<TagEditorTag> tags[numTags];
    std::unique_ptr<TagEditorSysTag> dcaToggles[numDcas];
    std::unique_ptr<TagEditorSysTag> mgrpToggles[numMgrps];
    // Strip mode only, else null.
    std::unique_ptr<TagEditorFixTag> talkToggles[numTalk];

private:
    void bind(ae::CparTag* newList);
    void step(int delta);
    void buildTextField();
    void placeTextField();

    std::unique_ptr<juce::TextEditor> textField;
    juce::String keptText;

    ae::CparTag* list = nullptr;
    std::unique_ptr<ncl::Clistener> listener;
    int stripIndex = 0;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
