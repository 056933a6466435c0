/*
 * Saves, recalls and updates snapshot files from one page of buttons. updateSelection() stores the
 * selected path and decides which buttons work; a click then acts at once, asks a question first
 * or opens an editor in callOuts, whose answer comes back through handleMessage(). The scope
 * editors and the file actions share the one scopeSet, so what one step leaves there is what the
 * next step sees. Saving with a scope takes two editors in turn, the scope editor and then the
 * name editor, with saveWithScope carrying the choice across to save().
 */
#include "gui/pages/LibSnap.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/library/LibraryParts.h"
#include "gui/library/SnapshotScopeEdit.h"
#include "gui/pages/LibFileParts.h"
#include "gui/pages/LibPresetParts.h"
#include "gui/widgets/CallbackEvent.h"

using namespace libpreset;

namespace
{
constexpr int snapCaptionId = -1;
// File items and scene records number their types separately: a snapshot is 6 as a file but 0 as a
// scene.
constexpr FileItem::FType snapshotType = 6;
constexpr FileItem::FType routingType = 7;
constexpr int snapshotScene = 0;
constexpr int buttonWidth = 124;
constexpr int buttonHeight = 48;
constexpr int plainScope = 0;
constexpr int recallScope = 2;
constexpr int scopeEditorAnswers = 1;

// An empty path clears the active file, which load() relies on after a failed recall. The UPDATE
// question compares the selected path with the string set here.
void setActive(const juce::String& path)
{
    if (CE == nullptr || CE->lib == nullptr) return;
    // Offline, the console mirror's record of its loaded file is stale from now on.
    if (!CcontrolEngine::isOnline() && CCE != nullptr && CCE->lib != nullptr)
        CCE->lib->active->setString("", -1, true, 0, false);
    CE->lib->active->setString(path.toRawUTF8(), -1, true, 0, false);
}
} // namespace

LibSnap::LibSnap(int w, int h)
    : scopeSet(std::make_unique<ce::Cscopes>(nullptr, false, false)),
      nameParam(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 64)),
      saveButton(buttonWidth, buttonHeight, picture("saveX24Y24_png"), "SAVE", true),
      saveScopeButton(buttonWidth, buttonHeight, picture("savescopeX24Y24_png"), "SAVE|+SCOPE", true),
      updateButton(buttonWidth, buttonHeight, picture("updateX24Y24_png"), "UPDATE", true),
      partialUpdateButton(buttonWidth, buttonHeight, picture("updatepartX24Y24_png"), "PARTIAL|UPDATE", true),
      editScopeButton(buttonWidth, buttonHeight, picture("editscopeX24Y24_png"), "EDIT|SCOPE", true),
      loadButton(buttonWidth, buttonHeight, picture("loadX24Y24_png"), "LOAD", true),
      partialLoadButton(buttonWidth, buttonHeight, picture("loadpartX24Y24_png"), "PARTIAL|LOAD", true),
      restoreButton(buttonWidth, buttonHeight, picture("restoreX24Y24_png"), "RESTORE", true)
{
    setName("LibSnap");
    for (gui_modules::ActionButton* b : {&saveButton, &saveScopeButton, &updateButton, &partialUpdateButton,
                                         &editScopeButton, &loadButton, &partialLoadButton, &restoreButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    // With nothing selected the six buttons that need a file are disabled; SAVE and SAVE +SCOPE
    // are not touched.
    updateSelection(nullptr, nullptr, {});
    auto listen = [this](ncl::Cnode* node)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, snapCaptionId)); };
    if (editorLibrary() != nullptr) listen(editorLibrary()->actshow);
    listen(media());
    setSize(w, h);
    // Sets the first caption by hand rather than waiting for a change; the null node does no harm
    // because the handler ignores it.
    listener_callback(snapCaptionId, nullptr);
}

// Open editors hold plain pointers to this page, nameParam and scopeSet, so they must close before
// the members go. The listeners are dropped next, while the page can still take a callback.
LibSnap::~LibSnap()
{
    callOuts.closeAll();
    listeners.clear();
}

// Rows are 60 pixels apart to match the bands in paint(), and each button sits 4 pixels inside its
// 56-pixel band. The right column starts at w - 132, which is the button width of 124 plus a
// margin of 8.
void LibSnap::resized()
{
    const int w = getWidth();
    const auto at = [](int x, int y) { return layout::At(x, y); };
    layout::apply({
        {"SAVE", saveButton, at(8, 4)},
        {"SAVE|+SCOPE", saveScopeButton, at(140, 4)},
        {"UPDATE", updateButton, at(8, 64)},
        {"PARTIAL|UPDATE", partialUpdateButton, at(140, 64)},
        {"EDIT|SCOPE", editScopeButton, at(w - 132, 64)},
        {"LOAD", loadButton, at(8, 124)},
        {"PARTIAL|LOAD", partialLoadButton, at(140, 124)},
        {"RESTORE", restoreButton, at(w - 132, 124)},
    });
}

void LibSnap::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(colours::panelGrey));
    for (int y : {0, 60, 120}) g.fillRect(0, y, getWidth(), 56);
}

// Position 2 of the media switch is also the first condition of showEdited(), which decides
// whether save() adds a scene.
void LibSnap::listener_callback(int id, ncl::Cnode*)
{
    if (id == snapCaptionId) saveButton.setText(media()->getPos() == 2 ? "SAVE|+ADD" : "SAVE");
}

// A matching file wins over a scene. A routing file can be loaded or partially loaded but not
// updated or restored: type 7 gives recall true and updates false, while type 6 gives true for
// both. Any other selection disables all six buttons and leaves the last name in nameParam.
void LibSnap::updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path)
{
    routingSelected = false;
    selectedPath = path.substring(0, 255);
    bool recall = false, updates = false;
    if (file != nullptr && (file->type == snapshotType || file->type == routingType))
    {
        nameParam->setString(file->name.toRawUTF8());
        routingSelected = file->type == routingType;
        recall = true;
        updates = !routingSelected;
    }
    else if (scene != nullptr && scene->type == snapshotScene)
    {
        nameParam->setString(fixed(scene->name, sizeof scene->name).toRawUTF8());
        recall = updates = true;
    }
    loadButton.setEnabled(recall);
    partialLoadButton.setEnabled(recall);
    for (juce::Button* b :
         {static_cast<juce::Button*>(&restoreButton), static_cast<juce::Button*>(&updateButton),
          static_cast<juce::Button*>(&partialUpdateButton), static_cast<juce::Button*>(&editScopeButton)})
        b->setEnabled(updates);
}

juce::String LibSnap::targetPath() const
{
    return libfileparts::targetPath(*this, *nameParam, snapshotType);
}

// A failed save returns before the active file or the show changes. Saving over an existing file
// while a show is edited inserts one more scene, since no search is made for a scene that already
// names the file.
void LibSnap::save(const juce::String& path)
{
    if (!LibAction::save_snapshot(path.toRawUTF8(), saveWithScope ? scopeSet.get() : nullptr,
                                  LibAction::SAVE_NEW, false))
        return;
    setActive(path);
    if (showEdited()) addEntry(path);
}

// A routing file returns early, so recalling one leaves the active snapshot path as it was. For a
// snapshot the path follows the result, and a failure clears it.
void LibSnap::load(LibAction::Loadopt opt)
{
    if (routingSelected)
    {
        LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, scopeSet.get(), opt, false, true);
        return;
    }
    // A failure keeps the action's own alert on screen.
    const bool ok =
        LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, scopeSet.get(), opt, false, false);
    setActive(ok ? selectedPath : juce::String());
}

// Reading the file's own scopes first replaces whatever an earlier editor left in scopeSet, so the
// rewrite uses the scopes stored with the file. If that read fails, nothing is written.
void LibSnap::update()
{
    if (LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, scopeSet.get(),
                                 LibAction::LOAD_SCOPES_ONLY, false, false))
        LibAction::save_snapshot(selectedPath.toRawUTF8(), scopeSet.get(), LibAction::SAVE_UPDATE, false);
}

// The record must be filled between insertScene() and sceneInserted(), because the count grows
// only in the second. With 5 scenes and the cursor at 2, the new record goes to 3, the old 3 and 4
// move to 4 and 5, and the cursor ends on 3. In a full show the file stays saved but gets no
// scene.
void LibSnap::addEntry(const juce::String& path)
{
    int at = 0;
    ce::SceneRecord* r = insertScene(at);
    if (r == nullptr) return;
    copyCut(juce::File(path).getFileNameWithoutExtension(), r->name, sizeof r->name);
    copyCut(path, r->file, sizeof r->file);
    r->type = snapshotScene;
    sceneInserted(at);
    libfileparts::sceneAdded(*this);
}

void LibSnap::openNameEditor()
{
    auto editor = std::make_unique<NameEditor>(false, 64, false);
    // Static because the editor is given the image's address and stays open after this method
    // returns.
    static juce::Image actionImage;
    actionImage = picture("saveX24Y24_png");
    editor->configure(nameParam.get(), "SAVE SNAPSHOT", "SAVE", &actionImage, "CLOSE", 464, 160, this,
                      NameEditor::EditSnapshotName, 0, 0);
    callOuts.launch(std::move(editor), saveButton.getScreenBounds());
}

// The editor works directly on scopeSet. `code` is the ScopeAction that handleMessage() later
// receives as the event's value.
void LibSnap::openScopeEditor(juce::Button& at, const char* caption, const char* pictureName, int code,
                              int mode)
{
    auto editor = std::make_unique<SnapshotScopeEdit>(nullptr);
    editor->set_action_btn(caption, picture(pictureName), this, code, scopeEditorAnswers);
    editor->set_cancel_btn(nullptr, 0);
    editor->configure(scopeSet.get(), mode);
    callOuts.launch(std::move(editor), at.getScreenBounds());
}

void LibSnap::buttonClicked(juce::Button* b)
{
    if (b == &saveButton)
    {
        // An earlier SAVE +SCOPE leaves this flag true, so a plain save has to reset it.
        saveWithScope = false;
        openNameEditor();
    }
    else if (b == &saveScopeButton)
    {
        // Starts from the selected file's stored scope set; nothing is recalled.
        if (updateButton.isEnabled() || routingSelected)
            LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, scopeSet.get(),
                                     LibAction::LOAD_SCOPES_ONLY, false, routingSelected);
        // With no selection the read above is skipped and the editor opens on what scopeSet
        // already holds.
        openScopeEditor(saveScopeButton, "SAVE", "saveX24Y24_png", saveScopeAction, plainScope);
    }
    else if (b == &updateButton)
    {
        UserUi::Lines lines{"UPDATE SNAPSHOT", "SELECTED (SCOPE) DATA WILL BE OVERWRITTEN"};
        if (editorLibrary() != nullptr && selectedPath != text(*editorLibrary()->active))
        {
            lines.line3 = "THE SELECTED FILE IS DIFFERENT FROM THE ACTIVE FILE";
            lines.line1Colour = colours::coral;
        }
        // update() reads selectedPath when the question is answered, not when it is asked.
        libfileparts::askThen(question, lines, [this] { update(); });
    }
    else if (b == &partialUpdateButton)
        openScopeEditor(partialUpdateButton, "UPDATE", "updatepartX24Y24_png", partialUpdateAction,
                        plainScope);
    else if (b == &editScopeButton)
    {
        // The editor opens only after a successful read, since its answer writes scopeSet back
        // into this same file.
        if (LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, scopeSet.get(),
                                     LibAction::LOAD_SCOPES_ONLY, false, false))
            openScopeEditor(editScopeButton, "UPDATE", "updateX24Y24_png", scopeEditAction, plainScope);
    }
    else if (b == &loadButton)
    {
        // Only LOAD depends on the confirmation setting; RESTORE and UPDATE ask in every case.
        if (confirmLoads())
            libfileparts::askThen(question, {"LOAD SNAPSHOT", "SELECTED SETTINGS WILL BE RESTORED"},
                                  [this] { load(LibAction::LOAD_SCOPED); });
        else
            load(LibAction::LOAD_SCOPED);
    }
    else if (b == &partialLoadButton)
        openScopeEditor(partialLoadButton, "LOAD", "loadpartX24Y24_png", partialLoadAction, recallScope);
    else if (b == &restoreButton)
        libfileparts::askThen(question, {"RESTORE CONSOLE", "ALL SETTINGS INCLUDING SAFES WILL BE RESTORED"},
                              [this] { load(LibAction::LOAD_RESTORE); });
}

// Type 4 with value 2 is the name editor's answer, and type 0 carries a ScopeAction from a scope
// editor. Other events are ignored.
void LibSnap::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr) return;
    if (e->type == 4 && e->value == 2)
    {
        libfileparts::saveTyped(
            *this, *nameParam, snapshotType, question,
            {"SNAPSHOT EXISTS", "OVERWRITE EXISTING SNAPSHOT?", "THIS ACTION CANNOT BE UNDONE"},
            [this](const juce::String& path) { save(path); });
        return;
    }
    if (e->type != 0) return;
    // Points into selectedPath's own text, so selectedPath must not change until the chosen action
    // has returned.
    const char* path = selectedPath.toRawUTF8();
    switch (e->value)
    {
    case partialLoadAction:
    {
        const auto opt =
            scopeSet->noglob->getPos() != 0 ? LibAction::LOAD_SCOPED_NOSAFES : LibAction::LOAD_SCOPED;
        // Here scopeSet is the second argument, the scope to apply, whereas load() passes it third
        // to receive the file's stored scopes. The active path is not changed by a partial load.
        LibAction::load_snapshot(path, scopeSet.get(), nullptr, opt, false, routingSelected);
        break;
    }
    case partialUpdateAction:
        LibAction::save_snapshot(path, scopeSet.get(), LibAction::SAVE_UPDATE, false);
        break;
    case scopeEditAction:
        LibAction::save_snapshot(path, scopeSet.get(), LibAction::SAVE_SCOPES, false);
        break;
    case saveScopeAction:
        // Set only once the scope editor has answered; save() reads it after the name has been
        // entered.
        saveWithScope = true;
        openNameEditor();
        break;
    default:
        break;
    }
}
