#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ncl
{
class Cpar;
}

// What may be typed into a name, a scene tag and a MIDI transmit string.
extern const juce::String charbuffer;
extern const juce::String charSceneId;
extern const juce::String charMidiHex;

// The pop-up for typing one name into a string parameter, launched in a call-out box that owns it.
// The text reaches the parameter on Return, CLOSE and focus loss; the owner then hears of it by a
// CallbackEvent (4, 0 closed, 4, 2 action) or, for fader-layer names, by "layerid" of the local state.
class NameEditor : public juce::Component,
                   public ncl::ClistenCallbackHandler,
                   public juce::TextEditor::Listener,
                   public juce::Button::Listener
{
public:
    enum NameEditType
    {
        EditSourceName,
        EditLayerName,
        EditSessionName,
        EditControlName,
        EditBrowserEntry,
        EditLibraryEntry,
        EditSnapshotName,
        EditSnippetName,
        EditPresetName,
        EditShowName,
        EditSceneTag,
        EditMidiString
    };

    NameEditor(bool withLayerButtons, int maxLength, bool withFileButtons);
    ~NameEditor() override;

    void configure(ncl::Cpar* param, const char* title, const char* actionText, juce::Image* actionImage,
                   const char* closeText, int width, int height, juce::Component* owner, NameEditType type,
                   int areaIndex, int layerIndex);

    // Types whose names become file names.
    static bool isFileNameType(NameEditType type) { return type >= EditBrowserEntry && type <= EditShowName; }
    // Whether `text` may name a file of a file-name type: no path separators, line feeds, "." or "..".
    static bool acceptsName(NameEditType type, const juce::String& text);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

    juce::Component* owner = nullptr;
    gui_modules::TextLabel titleLabel;
    juce::TextEditor textField;
    gui_modules::IconButton closeButton;
    gui_modules::IconButton eraseButton;
    gui_modules::IconButton nextButton;
    std::unique_ptr<gui_modules::IconButton> initButton;
    std::unique_ptr<gui_modules::IconButton> clearButton;
    gui_modules::ActionButton actionButton;
    std::unique_ptr<gui_modules::TxtButton> loadButton;
    std::unique_ptr<gui_modules::TxtButton> saveButton;
    ncl::Cpar* boundParam = nullptr;
    bool nextUsed = false;
    bool escaped = false;
    int areaIndex = 0;
    int layerIndex = 0;
    const int maxLength;
    NameEditType editType = EditSourceName;

private:
    // Writes the field's text, less line feeds, into the bound parameter; false when the text is
    // too long for a file name (nothing is written then), which `tellRefusal` tells the user.
    bool commit(bool tellRefusal);
    void bind(ncl::Cpar* param);
    void notifyLayer();
    void post(int value);
    void close();
    void stepSource();
    void clearLayer();

    ncl::Clistener listener;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
