/*
 * Lets the user type one text into a string parameter. configure binds the parameter and sets the
 * type, which decides the visible buttons, the allowed characters, the layout and what Return,
 * CLOSE and focus loss do. Text comes in through listener_callback and goes out through commit;
 * after that notifyLayer or post tells the rest of the program. The flags nextUsed and escaped
 * hold back the write that a focus loss would otherwise make.
 */
#include "gui/dialogs/NameEditor.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/EntryField.h"
#include "gui/widgets/Pictures.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "model/control/consoleinit.h"

// Line feeds pass this set, and commit strips them before the text is stored. The slash passes
// too, so a file name can contain one until acceptsName turns it down.
const juce::String charbuffer("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n"
                              "1234567890,.:_-!#$%&'()*+[]=|<>/?~");
// paint prints this string and charMidiHex as the ALLOWED hint, so a change to either also shows
// on screen.
const juce::String charSceneId("1234567890. #\n");
const juce::String charMidiHex("ABCDEFU1234567890, :\n");

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;

// A file name's field holds more than the name may: a longer name pasted in arrives whole and is
// refused with a word, instead of being cut without one.
constexpr int fileNameFieldLength = 1024;

// The on and off states get the same colour, so the button looks alike in both.
void setButtonColours(IconButton& b, uint32_t colour)
{
    b.onColor = colour;
    b.offColor = colour;
    b.litTextColor = colour;
}
} // namespace

// The layer and file buttons are created only on request, so code that touches them has to test
// their pointers first. maxLen is fixed for the life of the editor and is the limit that commit
// enforces for file names, even where the field accepts more.
NameEditor::NameEditor(bool withLayerButtons, int maxLen, bool withFileButtons)
    : titleLabel(752, 48, 24.0f, col_greyscale[8], "64", juce::Justification::centred, false),
      closeButton(96, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
                  IconButton::Style::nameLeftIconRight, colours::lightGrey,
                  gui_modules::IconButton::noBackground, colours::midGrey),
      eraseButton(48, 36, Pictures::get("clearIconX16Y16_png"), nullptr, IconButton::Style::nameLeftIconRight,
                  colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      nextButton(96, 36, Pictures::get("nextX24Y24_png"), "NEXT", IconButton::Style::nameLeftIconRight,
                 colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      actionButton(124, 44, Pictures::get("saveX24Y24_png"), "ACTION", true), maxLength(maxLen),
      listener(this, nullptr, 0)
{
    addAndMakeVisible(titleLabel);

    gui_modules::setUpEntryField(textField, maxLength, charbuffer, this);
    addAndMakeVisible(textField);

    for (IconButton* b : {&closeButton, &eraseButton, &nextButton})
    {
        setButtonColours(*b, col_greyscale[8]);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    actionButton.addListener(this);
    // Added hidden; configure shows it for the types that have an action.
    addChildComponent(actionButton);

    if (withLayerButtons)
    {
        initButton = std::make_unique<IconButton>(88, 36, Pictures::get("resetX16Y16_png"), "INIT",
                                                  IconButton::Style::nameBesideBare, colours::lightGrey,
                                                  IconButton::noBackground, colours::midGrey);
        clearButton = std::make_unique<IconButton>(104, 36, Pictures::get("deleteTrashX16Y16_png"), "CLEAR",
                                                   IconButton::Style::nameBesideBare, colours::lightGrey,
                                                   IconButton::noBackground, colours::midGrey);
        for (IconButton* b : {initButton.get(), clearButton.get()})
        {
            setButtonColours(*b, col_greyscale[0]);
            b->name.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
            b->addListener(this);
            addAndMakeVisible(*b);
        }
    }
    if (withFileButtons)
    {
        loadButton =
            std::make_unique<gui_modules::TxtButton>(64, 36, "LOAD", gui_modules::TxtButton::Fill::outlined);
        saveButton =
            std::make_unique<gui_modules::TxtButton>(64, 36, "SAVE", gui_modules::TxtButton::Fill::outlined);
        for (juce::Button* b :
             {static_cast<juce::Button*>(loadButton.get()), static_cast<juce::Button*>(saveButton.get())})
        {
            b->addListener(this);
            addAndMakeVisible(*b);
        }
    }
    setOpaque(true);
}

NameEditor::~NameEditor()
{
    // The field is a member and is destroyed after this body has run. Without this line a focus
    // loss at that point would call back into an editor that is already being taken apart.
    textField.removeListener(this);
}

// Has to run before the pop-up is used. It may run again for another name, as it clears both flags
// and sets the visibility of NEXT and the action button anew.
void NameEditor::configure(ncl::Cpar* param, const char* title, const char* actionText,
                           juce::Image* actionImage, const char* closeText, int w, int h,
                           juce::Component* ownerComp, NameEditType type, int a, int b)
{
    bind(param);
    nextUsed = false;
    escaped = false;
    titleLabel.setText(title, juce::dontSendNotification);
    // A null close text leaves the caption as it is, whereas a null action text empties the action
    // button's caption.
    if (closeText != nullptr) closeButton.name.setText(closeText, juce::dontSendNotification);
    owner = ownerComp;
    editType = type;
    areaIndex = a;
    layerIndex = b;

    if (type == EditLayerName)
    {
        nextButton.setVisible(false);
        actionButton.setVisible(false);
    }
    else
    {
        nextButton.setVisible(type == EditSourceName);
        // Relies on the order of the enum: each type from EditBrowserEntry to the end has an
        // action button, and the four before it have none. A new type must be placed with this in
        // mind, also for isFileNameType.
        actionButton.setVisible(type >= EditBrowserEntry);
        if (type >= EditBrowserEntry)
        {
            actionButton.setText(actionText != nullptr ? actionText : "");
            if (actionImage != nullptr) actionButton.icon = *actionImage;
        }
        // These replace the restrictions set in the constructor, which the remaining types keep. A
        // file-name type with a maxLength of 64 gets a field of max(64, 1024) = 1024 characters,
        // and commit then checks the 64.
        if (type == EditSceneTag)
            textField.setInputRestrictions(maxLength, charSceneId);
        else if (type == EditMidiString)
            textField.setInputRestrictions(maxLength, charMidiHex);
        else if (isFileNameType(type))
            textField.setInputRestrictions(std::max(maxLength, fileNameFieldLength), charbuffer);
    }
    setSize(w, h);
    // The places follow the type even where the size stays.
    resized();
}

void NameEditor::resized()
{
    const int w = getWidth();
    layout::apply({
        {"text", textField, {64, 64, 320, 36}},
        {"erase", eraseButton, {4, 64}},
    });
    // INIT and CLEAR take the right end of the title band here, so CLOSE moves down beside the
    // field. With w = 500, INIT starts at 296, CLEAR at 392, and CLOSE at 390 in the row below.
    if (editType == EditLayerName)
    {
        // The layer's own buttons share the title band.
        layout::apply({
            {"title", titleLabel, {0, 0, 160, 48}},
            {"close", closeButton, {w - 110, 64}},
        });
        if (initButton != nullptr) layout::apply({{"init", *initButton, {w - 204, 6}}});
        if (clearButton != nullptr) layout::apply({{"clear", *clearButton, {w - 108, 6}}});
        if (loadButton != nullptr) layout::apply({{"load", *loadButton, {160, 6}}});
        if (saveButton != nullptr) layout::apply({{"save", *saveButton, {232, 6}}});
        return;
    }
    layout::apply({
        {"title", titleLabel, {0, 0, w, 48}},
        {"close", closeButton, {w - 110, 6}},
        {"next", nextButton, {w - 110, 64}},
    });
    if (editType >= EditBrowserEntry) layout::apply({{"action", actionButton, {w - 136, 110}}});
}

bool NameEditor::acceptsName(NameEditType type, const juce::String& text)
{
    // Types that do not become file names pass with whatever text. For the others "a/b" and ".."
    // fail while "..." passes. Length is not tested here, and an empty text passes as well.
    if (!isFileNameType(type)) return true;
    return text != "." && text != ".." && !text.containsAnyOf("/\r\n");
}

// boundParam and the listener must refer to the same parameter, so both change only here. The
// pointer is set first, so that a callback during assign would already find the new parameter.
void NameEditor::bind(ncl::Cpar* param)
{
    boundParam = param;
    listener.assign(param);
}

// The length is measured on the raw field text, before line feeds are dropped. Without a bound
// parameter nothing is written but the result is still true, so the callers go on to notify and
// close.
bool NameEditor::commit(bool tellRefusal)
{
    // A name the file system cannot hold goes on to the owner, which refuses it with its own alert;
    // only one too long for the parameter is refused here, as it would be cut.
    if (isFileNameType(editType) && textField.getText().length() > maxLength)
    {
        if (tellRefusal) userUi().alert(UserUi::ERROR, {"FILE I/O ERROR", "INVALID NAME"}, true);
        return false;
    }
    const auto text = textField.getText().removeCharacters("\r\n");
    if (boundParam != nullptr) boundParam->setString(text.toRawUTF8(), -1, true, 0, false);
    return true;
}

// The name belongs to the layer, not to layerid, whose value does not change here. The explicit
// notification is what makes its listeners look at the layer again.
void NameEditor::notifyLayer()
{
    if (CE != nullptr && CE->local != nullptr) CE->local->layerid->notify();
}

// An owner that is null or no MessageListener gets nothing. postMessage takes ownership of the
// event and delivers it from the message loop, so the owner reacts only after the current handler
// has returned.
void NameEditor::post(int value)
{
    if (auto* target = dynamic_cast<juce::MessageListener*>(owner))
        target->postMessage(new CallbackEvent(4, value, this));
}

void NameEditor::close()
{
    closer.close();
}

void NameEditor::listener_callback(int, ncl::Cnode*)
{
    if (boundParam == nullptr) return;
    // The true makes the field report the change, which is harmless because textEditorTextChanged
    // is empty; nothing is written back to the parameter.
    textField.setText(juce::String::fromUTF8(boundParam->getString(false)), true);
    // JUCE wants a component to be on screen before it takes the focus, so a callback that comes
    // before the pop-up shows skips this.
    if (textField.isShowing()) textField.grabKeyboardFocus();
}

void NameEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 0, getWidth(), 48);
    if (editType == EditSceneTag || editType == EditMidiString)
    {
        g.setColour(juce::Colour(colours::lightGrey));
        g.setFont(fonts::plain(20.0f));
        g.drawText("ALLOWED:", 4, 120, 104, 24, juce::Justification::centred, true);
        g.drawText(editType == EditSceneTag ? charSceneId : charMidiHex, 108, 120, getWidth() - 220, 24,
                   juce::Justification::centredLeft, true);
    }
}

void NameEditor::textEditorReturnKeyPressed(juce::TextEditor&)
{
    if (editType >= EditBrowserEntry)
    {
        // The action commits first, so that the owner reads the typed name.
        actionButton.triggerClick();
        return;
    }
    // Only the types before EditBrowserEntry get here, and none of them is a file-name type.
    // commit therefore cannot refuse, and its result is dropped.
    commit(false);
    // Layer and session names are finished with Return. Source and control names keep the pop-up
    // open with the focus in the field, so that typing can go on.
    if (editType == EditLayerName)
    {
        notifyLayer();
        close();
    }
    else if (editType == EditSessionName)
    {
        post(0);
        close();
    }
    else
        textField.grabKeyboardFocus();
}

void NameEditor::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // Closing takes the focus from the field: that must not write the abandoned text.
    escaped = true;
    // The erase button writes at once, so the layer's name may have changed even though the typed
    // text is dropped.
    if (editType == EditLayerName) notifyLayer();
    close();
}

void NameEditor::textEditorFocusLost(juce::TextEditor&)
{
    // Layer and session names are not written on a mere loss of focus. Once NEXT has been used the
    // same holds for source names, which then need Return, CLOSE or another NEXT. A file name that
    // is too long is dropped here without an alert.
    if (!nextUsed && !escaped && editType != EditLayerName && editType != EditSessionName) commit(false);
}

void NameEditor::buttonClicked(juce::Button* b)
{
    if (loadButton != nullptr && b == loadButton.get())
        LibAction::loadFaderbank(areaIndex, layerIndex);
    else if (saveButton != nullptr && b == saveButton.get())
        LibAction::saveFaderbank(areaIndex, layerIndex);
    else if (b == &eraseButton)
    {
        // Goes straight to the parameter instead of through commit, so Escape does not bring the
        // old name back. The field is emptied separately, which also covers the case of no bound
        // parameter.
        if (boundParam != nullptr) boundParam->setString("", -1, false, 0, false);
        textField.setText({}, true);
        textField.grabKeyboardFocus();
    }
    else if (b == &nextButton)
        stepSource();
    else if (b == &closeButton)
    {
        // When the name is refused, the alert has been raised by commit; the pop-up closes without
        // a message, so the owner does not act on a name that was never stored.
        if (!commit(true))
        {
            close();
            return;
        }
        if (editType == EditLayerName) notifyLayer();
        // Browser entries are the only type that reports a plain CLOSE to the owner. A session
        // name is reported on Return, not here.
        if (editType == EditBrowserEntry) post(0);
        close();
    }
    else if (initButton != nullptr && b == initButton.get())
    {
        if (editType == EditLayerName)
        {
            // Area 7 has its own set-up routine, which needs only the layer, and a layer count in
            // the local state that must be reset with it. Areas 0 to 6 share
            // initialize_faderlayer.
            if (areaIndex > 6)
            {
                CCE->initVEditFaderLayer(layerIndex);
                CE->local->resetLayerCount(layerIndex);
            }
            else
                initialize_faderlayer(areaIndex, layerIndex);
            notifyLayer();
        }
        close();
    }
    else if (clearButton != nullptr && b == clearButton.get())
    {
        // Unlike INIT, this leaves the pop-up open.
        if (editType == EditLayerName) clearLayer();
    }
    else if (b == &actionButton)
    {
        if (!commit(true))
        {
            close();
            return;
        }
        // Comes after commit, so the owner finds the new text in the parameter when the message
        // arrives.
        post(2);
        close();
    }
}

void NameEditor::stepSource()
{
    if (boundParam != nullptr)
    {
        // Saves the name of the present source while it is still bound; bind below moves on to the
        // next one.
        commit(false);
        nextUsed = true;
    }
    // The tables are read at g + 1, so the group is limited to numGroups - 2 to keep that index
    // within numGroups - 1.
    const int g = juce::jlimit(0, ae::Csource::numGroups - 2, viewState().sourceEdit.srcgrp->getPos());
    const int next = viewState().sourceEdit.srcin->getPos() + 1;
    // Wraps to the first input of the same group. With 32 inputs, position 4 leads to 5, and
    // position 31 leads to 32, which becomes 0.
    const int input = next < ae::Csource::grpcmax[g + 1] ? next : 0;
    viewState().sourceEdit.srcin->setPos(input);
    // Turns the input within its group into an index over all sources: an offset of 40 and input 5
    // give 45.
    const int id = input + ae::Csource::grpoffset[g + 1];
    viewState().sourceEdit.srcidx->setPos(id);
    auto* source = AE != nullptr ? AE->io->source(id) : nullptr;
    // Binding null when there is no such source makes later commits write nothing, instead of
    // renaming the source that was left.
    bind(source != nullptr ? source->name : nullptr);
    // Reads the name table shifted by numGroups and counts inputs from 1, so input 5 is titled 6.
    titleLabel.setText(juce::String::formatted(
                           "%s  %d", ae::Csource::grpnamestrings[g + 1 + ae::Csource::numGroups], input + 1),
                       juce::dontSendNotification);
}

void NameEditor::clearLayer()
{
    // An area outside 0 to 7, or a layer at or past layerCount, leaves everything unchanged and
    // sends no notification.
    if (areaIndex < 0 || areaIndex > 7 || CCE == nullptr || CCE->faderareas[areaIndex] == nullptr) return;
    auto* area = CCE->faderareas[areaIndex];
    if (layerIndex < 0 || layerIndex >= area->layerCount) return;
    auto* layer = area->layer(layerIndex);
    // Only these settings go to zero; the layer keeps its name.
    layer->ofs->setPos(0, false, 0);
    for (int j = 0; j < layer->count; ++j)
    {
        auto* f = layer->fader(j);
        f->type->setPos(0, false, 0);
        f->i->setPos(0, false, 0);
        f->dst->setPos(0, false, 0);
    }
    // The layer count of area 7 is kept in the local state and has to be reset along with the
    // layer, as INIT does.
    if (areaIndex == 7) CE->local->resetLayerCount(layerIndex);
    notifyLayer();
}
