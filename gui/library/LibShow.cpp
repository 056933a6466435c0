/*
 * Clicks on the page's buttons either act at once through LibAction or open a name editor, whose
 * answer comes back later as a message to handleMessage; pendingEdit, set when the editor is
 * launched, tells which request it answers. A show counts as open while the library's actshow
 * holds a path, and showChanged holds whether there are edits not yet saved; listeners on both and
 * on the media mode refresh the buttons. Questions to the user go on in their callbacks, so
 * closing, overwriting and discarding finish there.
 */
#include "gui/library/LibShow.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/library/Library.h"
#include "gui/library/LibraryParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"

#include <cstring>

using gui_modules::picture;

namespace
{
enum ShowEditorListenerId
{
    // Shared by the listeners on showChanged and on the media mode, since both need the same
    // button refresh.
    showStateId = 0,
    showActiveId = 1
};

constexpr int showNameLength = 64;
constexpr int midiTextLength = 63;
constexpr int tagTextLength = 11;

const char* const showExtension = ".show";

// Empty both without a library and with no show open, so callers need a single test for "a show is
// open".
juce::String activeShow()
{
    ce::Clibrary* lib = editorLibrary();
    return lib != nullptr ? juce::String::fromUTF8(lib->actshow->textCopy().c_str()) : juce::String();
}

juce::String text(const ncl::CparStr& p)
{
    return juce::String::fromUTF8(p.textCopy().c_str());
}

// The show file of a typed name in `base`; juce::File() unless the name alone is a plain file name,
// so that "..", "." and "a/b" stay out even with the extension added.
juce::File plainShowFile(const juce::File& base, const juce::String& name)
{
    if (libNamedFile(base, name.toRawUTF8()) == juce::File()) return {};
    return libNamedFile(base, (name + showExtension).toRawUTF8());
}
} // namespace

// The listeners are declared after the parameters, so showChanged exists when changedListener
// attaches to it, and the listeners are gone before the parameters are destroyed. `view` is
// dereferenced here and must already have its browser and scene list.
LibShow::LibShow(int w, int h, Library* view)
    : openButton(124, 48, picture("openX24Y24_png"), "OPEN", true),
      createButton(124, 48, picture("editX16Y16_png"), "CREATE", true),
      closeButton(124, 48, picture("closeX24Y24_png"), "CLOSE", true),
      saveButton(124, 48, picture("saveX24Y24_png"), "SAVE", true),
      saveAsButton(124, 48, picture("saveX24Y24_png"), "SAVE AS", true),
      addItemButton(124, 48, picture("createItemX16Y16_png"), "ADD ITEM|TO SHOW", false),
      editTagButton(96, 48, picture("edittagX24Y24_png"), "EDIT|TAG", false),
      sendMidiButton(96, 48, picture("editmidiX24Y24_png"), "SEND|MIDI", false),
      selectFolderButton(124, 48, picture("folderX20Y20_png"), "SELECT|FOLDER", true),
      showName(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, showNameLength)),
      showChanged(std::make_unique<ncl::CparBool>(nullptr, "", nullptr, 0)),
      midiText(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, midiTextLength)),
      tagText(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, tagTextLength)), library(view),
      browser(view->browser), showList(view->editorScenes),
      changedListener(this, showChanged.get(), showStateId), mediaListener(this, libraryMedia(), showStateId),
      actshowListener(this, editorLibrary() != nullptr ? editorLibrary()->actshow : nullptr, showActiveId)
{
    setName("LibShow");
    for (gui_modules::ActionButton* b :
         {&openButton, &createButton, &closeButton, &selectFolderButton, &saveButton, &saveAsButton,
          &addItemButton, &editTagButton, &sendMidiButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    // These four depend on a selection and wait for updateSelection or set_add_button;
    // refreshButtons settles the other five from the state of the show.
    openButton.setEnabled(false);
    addItemButton.setEnabled(false);
    editTagButton.setEnabled(false);
    sendMidiButton.setEnabled(false);
    refreshButtons();
    setSize(w, h);
}

LibShow::~LibShow() = default;

void LibShow::resized()
{
    // The right-hand buttons are placed back from the width to leave an 8 pixel margin: with w =
    // 538 SAVE starts at 406 and, 124 wide, ends at 530.
    const int w = getWidth();
    const auto at = [](int x, int y) { return layout::At(x, y); };
    layout::apply({
        {"OPEN", openButton, at(8, 8)},
        {"CREATE", createButton, at(140, 8)},
        {"SELECT|FOLDER", selectFolderButton, at(272, 8)},
        {"SAVE", saveButton, at(w - 132, 8)},
        {"CLOSE", closeButton, at(8, 64)},
        {"SAVE AS", saveAsButton, at(w - 132, 64)},
        {"ADD ITEM|TO SHOW", addItemButton, at(8, 124)},
        {"EDIT|TAG", editTagButton, at(w - 208, 124)},
        {"SEND|MIDI", sendMidiButton, at(w - 104, 124)},
    });
}

void LibShow::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(colours::panelGrey));
    // Two bands with a 4 pixel black gap between them: the upper holds the two rows of file
    // buttons, the lower the row for scenes and items.
    g.fillRect(0, 0, getWidth(), 120);
    g.fillRect(0, 124, getWidth(), 48);
}

void LibShow::refreshButtons()
{
    // CREATE and SELECT FOLDER exclude an open show, CLOSE and SAVE AS need one. SAVE also needs
    // an unsaved change, while SAVE AS works on an unchanged show too.
    const bool open = activeShow().isNotEmpty();
    createButton.setEnabled(!open);
    closeButton.setEnabled(open);
    selectFolderButton.setEnabled(!open);
    saveButton.setEnabled(open && showChanged->getPos() != 0);
    saveAsButton.setEnabled(open);
}

void LibShow::listener_callback(int id, ncl::Cnode*)
{
    if (id == showStateId || id == showActiveId) refreshButtons();
}

// Takes either a browser entry or a scene; the caller passes nullptr or -1 for the other. An empty
// showFilePath stands for "no show file to open" and selectedScene -1 for "no scene", and
// buttonClicked tests both again.
void LibShow::updateSelection(const FileItem* item, int scene, const juce::String& path)
{
    if (item != nullptr && item->selected && item->type == libfolder::showType)
    {
        showName->setString(item->name.toRawUTF8());
        showFilePath = path;
    }
    else
        showFilePath.clear();
    openButton.setEnabled(showFilePath.isNotEmpty());

    ce::Clibrary* lib = editorLibrary();
    const bool valid = lib != nullptr && scene >= 0 && scene < lib->sceneCount;
    selectedScene = valid ? scene : -1;
    if (valid)
    {
        // Loaded now so that the name editors start from the scene's present text, which
        // sceneEdited later compares with the answer.
        tagText->setString(lib->records[scene].tag);
        midiText->setString(lib->records[scene].miditx);
    }
    editTagButton.setEnabled(valid);
    sendMidiButton.setEnabled(valid);
}

// Both conditions must hold: after an add Library passes (true, false), which keeps the button off
// until the next selection.
void LibShow::set_add_button(bool a, bool b)
{
    addItemButton.setEnabled(a && b);
}

void LibShow::show_changed()
{
    // Nonzero is what refreshButtons needs to enable SAVE and what makes CLOSE and OPEN ask before
    // discarding scenes.
    showChanged->setPos(1);
}

// For a showFolder of "/a/lib/" the base is /a/lib, so the name "gig" stands for gig.show in that
// folder.
juce::File LibShow::showFileFor(const juce::String& name) const
{
    ce::Clibrary* lib = editorLibrary();
    // While the show is edited it is saved beside itself, else in the folder the browser shows.
    const juce::File base = libraryMedia()->getPos() == showMedia && lib != nullptr && lib->showFolder[0] != 0
                                ? juce::File(juce::String::fromUTF8(lib->showFolder).trimCharactersAtEnd("/"))
                                : browser.getFolder();
    return plainShowFile(base, name);
}

// Closes without asking; buttonClicked has put the question where one is needed. Without a library
// only the flag and the media mode change.
void LibShow::closeShow()
{
    ce::Clibrary* lib = editorLibrary();
    showChanged->setPos(0);
    if (lib != nullptr)
    {
        // The records stay in memory: sceneCount alone says how many are valid, so it has to be
        // zero before the list parameters are updated and the list is redrawn.
        lib->sceneCount = 0;
        lib->updateListPars();
        showList.redrawlist();
        lib->actshow->setString("", -1, true);
        lib->actidx->setPos(0, true);
        lib->activeid->setPos(0);
        lib->scenenum->setPos(0);
    }
    // Back to the browser, as there is no scene list left to edit.
    libraryMedia()->setPos(editMedia);
}

void LibShow::openShow()
{
    showChanged->setPos(0);
    // Nonzero means loaded. Only then does the view switch to the scene list.
    if (LibAction::load_show(showFilePath.toRawUTF8(), false) != 0)
    {
        libraryMedia()->setPos(showMedia);
        showList.redrawlist();
    }
    // Whatever a failed load left open goes.
    else if (activeShow().isNotEmpty())
        closeShow();
}

void LibShow::saveShowAs(const juce::File& file)
{
    const juce::String path = file.getFullPathName();
    // Zero means that the save failed: the show then keeps its path and its unsaved mark, so
    // nothing is taken for saved that was not.
    if (LibAction::save_show(path.toRawUTF8()) == 0) return;
    showChanged->setPos(0);
    // The show takes the new path only after the file is written, so later SAVEs go to that file.
    if (ce::Clibrary* lib = editorLibrary()) lib->actshow->setString(path.toRawUTF8(), -1, true);
}

void LibShow::wrongName()
{
    userUi().alert(UserUi::ERROR, {"FILE I/O ERROR", "WRONG FILE NAME"}, true);
}

void LibShow::askOverwrite(const juce::File& file, bool closeOnCancel)
{
    // The callback holds `file` by value because the caller's variable is gone when the answer
    // comes. `question` owns the pending question, so asking another one replaces it.
    question = userUi().ask(UserUi::CONFIRM,
                            {"SHOW EXISTS", "OVERWRITE EXISTING SHOW?", "THIS ACTION CANNOT BE UNDONE"},
                            [this, file, closeOnCancel](UserUi::Answer answer)
                            {
                                if (answer == UserUi::confirmed) saveShowAs(file);
                                // A new show left open under the old file's path would overwrite it
                                // at the next SAVE.
                                else if (closeOnCancel)
                                    closeShow();
                            });
}

// On confirmation the click on `then` is repeated. The callback refers to that button, so it must
// be one of the page's own and not a temporary.
void LibShow::askDiscard(const char* title, const char* line3, juce::Button& then)
{
    question = userUi().ask(UserUi::CONFIRM, {title, "THERE ARE UNSAVED CHANGES", line3},
                            [this, &then](UserUi::Answer answer)
                            {
                                if (answer != UserUi::confirmed) return;
                                // Cleared before the click is repeated: buttonClicked would
                                // otherwise find unsaved changes again and ask once more instead
                                // of going on.
                                showChanged->setPos(0);
                                buttonClicked(&then);
                            });
}

void LibShow::openNameEditor(juce::Button& from, ncl::CparStr& param, int maxLength, const char* title,
                             const char* action, const char* pictureName, int type, PendingEdit edit)
{
    auto editor = std::make_unique<NameEditor>(false, maxLength, false);
    // The editor is handed the address of this image, and a static keeps the address valid after
    // the return. The one image serves each call, which replaces its content.
    static juce::Image actionImage;
    actionImage = picture(pictureName);
    editor->configure(&param, title, action, &actionImage, "CLOSE", nameEditorWidth, nameEditorHeight, this,
                      static_cast<NameEditor::NameEditType>(type), 0, 0);
    // The answer carries no hint of its purpose, so this must be set for each launch; it stays as
    // it is until the next one.
    pendingEdit = edit;
    callOuts.launch(std::move(editor), from.getScreenBounds());
}

// Each branch tests the state again instead of relying on the button being disabled. ADD ITEM does
// no work here: it posts type 9 with value 42 to Library, which treats it as a click on its own
// ADD button.
void LibShow::buttonClicked(juce::Button* b)
{
    ce::Clibrary* lib = editorLibrary();
    const juce::String active = activeShow();
    const bool open = active.isNotEmpty();
    const bool scenes = lib != nullptr && lib->sceneCount > 0;
    if (b == &createButton && !open)
    {
        showName->setString("");
        openNameEditor(createButton, *showName, showNameLength, "CREATE SHOW", "CREATE", "editX16Y16_png",
                       NameEditor::EditShowName, createEdit);
    }
    else if (b == &selectFolderButton && !open)
        browser.setWorkingDir();
    else if (b == &closeButton && open)
    {
        // A show without scenes has nothing to lose, so it closes without a question even when
        // marked as changed.
        if (showChanged->getPos() != 0 && scenes)
            askDiscard("CLOSE SHOW", "", closeButton);
        else
            closeShow();
    }
    else if (b == &saveAsButton && open)
    {
        // The editor starts from the bare name: "/lib/gig.show" becomes "gig.show" and then "gig",
        // the 5 being the length of ".show". handleMessage adds the extension again.
        juce::String name = active.fromLastOccurrenceOf("/", false, false);
        if (name.endsWith(showExtension)) name = name.dropLastCharacters(5);
        showName->setString(name.toRawUTF8());
        openNameEditor(saveAsButton, *showName, showNameLength, "SAVE SHOW", "SAVE", "saveX24Y24_png",
                       NameEditor::EditShowName, saveAsEdit);
    }
    else if (b == &saveButton && open && !active.endsWith(juce::String("/") + showExtension))
    {
        // A path ending in "/.show" has no name before its extension and is not written. A failed
        // save returns zero and leaves the mark, so SAVE stays enabled.
        if (LibAction::save_show(active.toRawUTF8()) != 0) showChanged->setPos(0);
    }
    else if (b == &openButton && showFilePath.isNotEmpty())
    {
        if (showChanged->getPos() != 0 && open && scenes)
            askDiscard("OPEN SHOW", "THESE WILL BE LOST WHEN YOU OPEN A SHOW NOW", openButton);
        else
            openShow();
    }
    else if (b == &addItemButton)
        library->postMessage(new CallbackEvent(9, 42, nullptr));
    else if (b == &editTagButton && selectedScene >= 0)
        openNameEditor(editTagButton, *tagText, tagTextLength, "EDIT SCENE TAG", "OK", "doneButtonX16Y16_png",
                       NameEditor::EditSceneTag, tagEdit);
    else if (b == &sendMidiButton && selectedScene >= 0)
        openNameEditor(sendMidiButton, *midiText, midiTextLength, "EDIT MIDI TX STRING", "OK",
                       "doneButtonX16Y16_png", NameEditor::EditMidiString, midiEdit);
}

void LibShow::sceneEdited(char* field, size_t size, const ncl::CparStr& param)
{
    const juce::String edited = text(param);
    // Confirming the text unchanged must not mark the show as unsaved.
    if (edited == juce::String::fromUTF8(field)) return;
    // The field's size bounds the copy in bytes, with the closing null included, so text too long
    // for it is cut.
    edited.copyToUTF8(field, size);
    showChanged->setPos(1);
    showList.redrawlist();
}

void LibShow::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    // Type 4 with value 2 is the one answer acted on here; other messages fall through without
    // effect.
    if (e == nullptr || e->type != 4 || e->value != 2) return;
    ce::Clibrary* lib = editorLibrary();
    if (lib == nullptr) return;
    if (pendingEdit == createEdit)
    {
        juce::String name = text(*showName);
        if (name.isEmpty()) name = "NEW SHOW";
        // Checked before anything changes: a wrong name opens no show.
        const juce::File file = plainShowFile(browser.getFolder(), name);
        if (file == juce::File())
        {
            wrongName();
            return;
        }
        // The new show starts with no scenes, and showFolder remembers where it was made so that
        // showFileFor can save beside it later.
        lib->sceneCount = 0;
        lib->updateListPars();
        browser.getBasePath().copyToUTF8(lib->showFolder, sizeof lib->showFolder);
        showChanged->setPos(0);
        // The show is open under this path before its file is written, which is why a refused
        // overwrite has to close it again.
        lib->actshow->setString(file.getFullPathName().toRawUTF8(), -1, true);
        lib->actidx->setPos(0, true);
        lib->activeid->setPos(0);
        lib->scenenum->setPos(0);
        if (file.exists())
            askOverwrite(file, true);
        else
            saveShowAs(file);
        libraryMedia()->setPos(showMedia);
        showList.redrawlist();
    }
    else if (pendingEdit == saveAsEdit)
    {
        const juce::String name = text(*showName);
        // Unlike CREATE, which falls back to "NEW SHOW", saving under an empty name does nothing.
        if (name.isEmpty()) return;
        const juce::File file = showFileFor(name);
        if (file == juce::File())
            wrongName();
        else if (file.exists())
            askOverwrite(file, false);
        else
            saveShowAs(file);
    }
    else if ((pendingEdit == tagEdit || pendingEdit == midiEdit) && selectedScene >= 0 &&
             selectedScene < lib->sceneCount)
    {
        // The index was tested against sceneCount once more, as the list may have become shorter
        // while the editor was open.
        ce::SceneRecord& r = lib->records[selectedScene];
        if (pendingEdit == tagEdit)
            sceneEdited(r.tag, sizeof r.tag, *tagText);
        else
            sceneEdited(r.miditx, sizeof r.miditx, *midiText);
    }
}
