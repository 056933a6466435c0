/*
 * Records console parameters into snippet files and recalls, updates or edits them. The engine
 * root keeps two sets of flags, the recorded parameters and those in record focus; refresh() polls
 * both counts and derives the button states and the colours of the record box from them. Of the
 * two scope sets, recordFocus keeps its choice from one recording to the next, while contentScope
 * is emptied each time an editor opens on it. Clicks act directly, ask first or open an editor,
 * and the editors' answers arrive in handleMessage().
 */
#include "gui/pages/LibSnip.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/library/SnapshotScopeEdit.h"
#include "gui/pages/LibFileParts.h"
#include "gui/pages/LibPresetParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"
#include "library/scope_groups.h"
#include "library/snippet_scope.h"

using namespace libpreset;

namespace
{
enum SnipListenerId
{
    snipCaptionId = -1,
    snipFocusId = 2,
    snipTickId = 9
};

// A snippet is type 10 as a file item but type 3 as a scene record.
constexpr FileItem::FType snippetType = 10;
constexpr int snippetScene = 3;
constexpr int snipRefreshTicks = 5;
constexpr int snipEditorAnswers = 2;
constexpr int snipPlainScope = 0;
constexpr int snipRecallScope = 2;
constexpr juce::uint32 recordRed = colours::coral;
constexpr juce::uint32 recordOff = colours::nearBlack;
constexpr juce::uint32 countGrey = colours::midGrey;
constexpr juce::uint32 countLit = colours::snipTan;
constexpr juce::uint32 restrictedBlue = colours::steelBlue;
// Encloses both the count label and the caption drawn under it (224 + 14 = 238 = 198 + 40), so
// repainting this box is enough when a count changes.
const juce::Rectangle<int> recordBox(288, 198, 88, 40);

ncl::Croot* engine()
{
    return AE;
}

// Focus takes precedence, because the box behind the text is then filled with the record colour.
// Counts of 0 and 0 give grey, 3 and 0 the lit colour, and 3 and 12 black.
juce::uint32 countColour(int snippets, int focus)
{
    return focus > 0 ? colours::black : snippets > 0 ? countLit : countGrey;
}
} // namespace

// focusListener and tickListener start without a node. The first is attached at the end of
// construction, the second only when the page becomes visible.
LibSnip::LibSnip(int w, int h)
    : contentScope(std::make_unique<ce::Cscopes>(nullptr, false, false)),
      recordFocus(std::make_unique<ce::Cscopes>(nullptr, false, false)),
      nameParam(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 64)),
      saveButton(124, 48, picture("saveX24Y24_png"), "SAVE", true),
      updateButton(124, 48, picture("updateX24Y24_png"), "UPDATE", true),
      loadFocusButton(124, 48, picture("loadscopeX24Y24_png"), "LOAD|FOCUS", true),
      loadButton(124, 48, picture("loadX24Y24_png"), "LOAD", true),
      partialLoadButton(124, 48, picture("loadpartX24Y24_png"), "PARTIAL|LOAD", true),
      recButton(124, 48, picture("recordX24Y24_png"), "REC", true),
      stopButton(124, 48, picture("stopX24Y24_png"), "STOP", true),
      recFocusButton(124, 48, picture("editscopeX24Y24_png"), "REC|FOCUS", true),
      addItemsButton(124, 48, picture("createItemX16Y16_png"), "ADD|ITEMS", false),
      removeItemsButton(124, 48, picture("removeItemX16Y16_png"), "REMOVE|ITEMS", false),
      clearAllButton(124, 48, picture("deleteTrashX16Y16_png"), "CLEAR|ALL", false),
      countLabel(80, 28, 24.0f, countGrey, "8", juce::Justification::centred, false),
      actshowListener(this, CE != nullptr && CE->lib != nullptr ? CE->lib->actshow : nullptr, snipCaptionId),
      mediaListener(this, media(), snipCaptionId), focusListener(this, nullptr, snipFocusId),
      tickListener(this, nullptr, snipTickId)
{
    setName("LibSnip");
    // Recording starts with every part of the console in focus.
    scopegroups::forRecallStrings(*recordFocus, [](ncl::CparStr* s) { scopegroups::fillAll(s, '+'); });
    for (gui_modules::ActionButton* b :
         {&saveButton, &updateButton, &loadFocusButton, &loadButton, &partialLoadButton, &recButton,
          &stopButton, &recFocusButton, &addItemsButton, &removeItemsButton, &clearAllButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    for (gui_modules::ActionButton* b : {&addItemsButton, &removeItemsButton, &clearAllButton})
    {
        b->iconX += 8;
        b->backColor = colours::panelGrey;
    }
    stopButton.setEnabled(false);
    removeItemsButton.setEnabled(false);
    clearAllButton.setEnabled(false);
    addAndMakeVisible(countLabel);
    updateSelection(nullptr, nullptr, {});
    // Attached after the focus strings were filled, so that filling them brings no callback into a
    // page still being built.
    focusListener.reassign(recordFocus.get());
    setSize(w, h);
    listener_callback(snipCaptionId, nullptr);
    // Replaces the button states set above with ones taken from the engine's real counts, which
    // need not be zero when the page is built.
    refresh();
}

// Editors still open point to this page, its name parameter and its scope sets, so they have to
// close before the members are destroyed.
LibSnip::~LibSnip()
{
    callOuts.closeAll();
}

// The first four rows sit 4 pixels inside the bands that paint() draws; the last row fills its
// 48-pixel band exactly. A change to these rows needs the same change in paint(), and moving the
// count means moving recordBox as well.
void LibSnip::resized()
{
    const int w = getWidth();
    const auto at = [](int x, int y) { return layout::At(x, y); };
    layout::apply({
        {"SAVE", saveButton, at(8, 4)},
        {"UPDATE", updateButton, at(8, 64)},
        {"LOAD|FOCUS", loadFocusButton, at(w - 132, 64)},
        {"LOAD", loadButton, at(8, 124)},
        {"PARTIAL|LOAD", partialLoadButton, at(140, 124)},
        {"REC", recButton, at(8, 192)},
        {"STOP", stopButton, at(140, 192)},
        {"count", countLabel, at(292, 198)},
        {"REC|FOCUS", recFocusButton, at(w - 132, 192)},
        {"ADD|ITEMS", addItemsButton, at(8, 248)},
        {"REMOVE|ITEMS", removeItemsButton, at(140, 248)},
        {"CLEAR|ALL", clearAllButton, at(w - 132, 248)},
    });
}

// Zero takes the plural too: 0 PARAMETERS, 1 PARAMETER, 2 PARAMETERS.
juce::String LibSnip::caption() const
{
    return snippetCount == 1 ? "PARAMETER" : "PARAMETERS";
}

// Uses the counts cached by the last refresh() and does not ask the engine, so the box, the
// caption and the label agree with each other.
void LibSnip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(colours::panelGrey));
    for (int y : {0, 60, 120, 188}) g.fillRect(0, y, getWidth(), 56);
    g.fillRect(0, 248, getWidth(), 48);
    g.setColour(juce::Colour(focusCount > 0 ? recordRed : recordOff));
    g.fillRoundedRectangle(recordBox.toFloat(), 3.0f);
    g.setColour(juce::Colour(countColour(snippetCount, focusCount)));
    g.setFont(fonts::plain(12.0f));
    g.drawText(caption(), 288, 224, 88, 14, juce::Justification::centred, true);
}

// A null node detaches the listener, so a hidden page does no polling. The refresh on showing
// catches up with changes made in the meantime.
void LibSnip::visibilityChanged()
{
    // Only a page on screen follows the counts.
    tickListener.reassign(isVisible() && CE != nullptr ? CE->tick : nullptr);
    if (isVisible()) refresh();
}

// Each call restarts the countdown, so a refresh caused by a click or a focus change also puts off
// the next polled one. Without an engine both counts are 0.
void LibSnip::refresh()
{
    refreshCountdown = snipRefreshTicks;
    // The counts change on the change thread: the root reads them under its lock.
    const int snippets = engine() != nullptr ? static_cast<int>(engine()->get_flagcount(false)) : 0;
    const int focus = engine() != nullptr ? static_cast<int>(engine()->get_flagcount(true)) : 0;
    // Only the label and the record box depend on a changed count. The button states below are set
    // on every call, because the first call and a change of focusIsFull need them even with equal
    // counts.
    if (snippets != snippetCount || focus != focusCount)
    {
        if (snippets != snippetCount) countLabel.setText(juce::String(snippets), juce::dontSendNotification);
        snippetCount = snippets;
        focusCount = focus;
        countLabel.setColour(juce::Label::textColourId, juce::Colour(countColour(snippetCount, focusCount)));
        repaint(recordBox);
    }
    saveButton.setEnabled(snippetCount > 0);
    clearAllButton.setEnabled(snippetCount > 0);
    removeItemsButton.setEnabled(snippetCount > 0);
    // REC and REC FOCUS are available only while nothing is in focus, and STOP only while
    // something is, so the focus editor cannot be opened from here during a recording. SAVE
    // depends on the recorded count alone and can be used while recording.
    recButton.setEnabled(focusCount == 0);
    recFocusButton.setEnabled(focusCount == 0);
    stopButton.setEnabled(focusCount > 0);
    // A restricted focus shows blue.
    recFocusButton.backColor = focusIsFull ? colours::panelGrey : restrictedBlue;
    recFocusButton.repaint();
}

void LibSnip::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case snipCaptionId:
        saveButton.setText(media()->getPos() == 2 ? "SAVE|+ADD" : "SAVE");
        break;
    case snipFocusId:
    {
        // The send strings do not count.
        bool full = true;
        // One unset place in any of the other strings is enough to make the focus count as
        // restricted.
        scopegroups::forRecallStrings(*recordFocus,
                                      [&](ncl::CparStr* s)
                                      {
                                          if (s != recordFocus->mainsend && s != recordFocus->bussend)
                                              full = full && s->isAllSet();
                                      });
        focusIsFull = full;
        refresh();
        break;
    }
    case snipTickId:
        // With a start value of 5, four ticks bring the countdown to 1 and the fifth reaches 0 and
        // refreshes.
        if (--refreshCountdown <= 0) refresh();
        break;
    default:
        break;
    }
}

// A matching file wins over a scene, and its name is offered in the name editor. SAVE is left out
// here because it needs recorded parameters, not a selection.
void LibSnip::updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path)
{
    selectedPath = path.substring(0, 255);
    bool snippet = false;
    if (file != nullptr && file->type == snippetType)
    {
        nameParam->setString(file->name.toRawUTF8());
        snippet = true;
    }
    else if (scene != nullptr && scene->type == snippetScene)
    {
        nameParam->setString(fixed(scene->name, sizeof scene->name).toRawUTF8());
        snippet = true;
    }
    for (juce::Button* b :
         {static_cast<juce::Button*>(&loadButton), static_cast<juce::Button*>(&partialLoadButton),
          static_cast<juce::Button*>(&updateButton), static_cast<juce::Button*>(&loadFocusButton)})
        b->setEnabled(snippet);
}

juce::String LibSnip::targetPath() const
{
    return libfileparts::targetPath(*this, *nameParam, snippetType);
}

// No parameter list is passed, as the action works from the recorded flags. If it fails, the
// active path and the show stay as they are.
void LibSnip::save(const juce::String& path)
{
    if (!LibAction::save_snippet(path.toRawUTF8())) return;
    activeSnippetPath = path;
    if (showEdited()) addEntry(path);
}

// Both scope arguments are null, so no choice of the user's limits the load. After a failure the
// previous active path is kept.
void LibSnip::load()
{
    // A failure keeps the action's own alert on screen.
    if (LibAction::load_snapshot(selectedPath.toRawUTF8(), nullptr, nullptr, LibAction::LOAD_SCOPED_GLOBALS,
                                 false, false))
        activeSnippetPath = selectedPath;
}

// The marks must be loaded before saving, because save_snippet() is given only a path and writes
// what is marked at that moment. This replaces whatever was recorded before, and a failed read
// leaves the file untouched.
void LibSnip::update()
{
    // The file keeps exactly its own parameters, with their values now; they become the marks.
    if (!LibAction::load_snippet_recscope(selectedPath.toRawUTF8())) return;
    LibAction::save_snippet(selectedPath.toRawUTF8());
    activeSnippetPath = selectedPath;
}

void LibSnip::addEntry(const juce::String& path)
{
    // The count goes into the scene's info text and may be several ticks old, so it is read again
    // first.
    refresh();
    int at = 0;
    ce::SceneRecord* r = insertScene(at);
    // The show is full: the snippet file remains, but no scene is added.
    if (r == nullptr) return;
    copyCut(juce::File(path).getFileNameWithoutExtension(), r->name, sizeof r->name);
    copyCut(path, r->file, sizeof r->file);
    r->type = snippetScene;
    // Twelve recorded parameters give "12 PARS", cut if needed to fit the fixed field.
    copyCut(juce::String(snippetCount) + " PARS", r->info, sizeof r->info);
    sceneInserted(at);
    libfileparts::sceneAdded(*this);
}

// Without a caption the editor has a close button and no action: edits go straight into `scopes`,
// and for the record focus the page learns of them through focusListener. With a caption nothing
// happens until the action button sends `code` to handleMessage().
void LibSnip::openScopeEditor(juce::Button& at, ce::Cscopes& scopes, const char* caption,
                              const char* pictureName, int code, int mode)
{
    auto editor = std::make_unique<SnapshotScopeEdit>(nullptr);
    if (caption != nullptr)
    {
        editor->set_action_btn(caption, picture(pictureName), this, code, snipEditorAnswers);
        editor->set_cancel_btn(nullptr, 0);
    }
    else
    {
        editor->set_close_btn(nullptr, 0);
        editor->set_action_btn(nullptr, {}, nullptr, 0, 0);
    }
    editor->configure(&scopes, mode);
    callOuts.launch(std::move(editor), at.getScreenBounds());
}

// Adding, removing and partial loading share contentScope, so without the clearing a choice made
// for one would carry over to the next. The record focus skips this step and opens
// openScopeEditor() directly, which keeps its choice.
void LibSnip::openContentEditor(juce::Button& at, const char* caption, const char* pictureName, int code,
                                int mode)
{
    // Every editor on the content scope starts from nothing; the NO GLOB switch keeps its place.
    scopegroups::forRecallStrings(*contentScope, [](ncl::CparStr* s) { scopegroups::fillAll(s, ' '); });
    openScopeEditor(at, *contentScope, caption, pictureName, code, mode);
}

void LibSnip::buttonClicked(juce::Button* b)
{
    if (b == &stopButton)
    {
        // Passing true clears only the focus flags, so stopping keeps the parameters recorded so
        // far.
        if (engine() != nullptr) engine()->clear_flags(true);
        refresh();
    }
    else if (b == &recButton)
    {
        // The old focus is dropped first, so that the new one consists of just what recordFocus
        // selects.
        if (engine() != nullptr) engine()->clear_flags(true);
        snippetscope::scope_helper(recordFocus.get(), snippetscope::recordFocus);
        // Has to run before the test below, since it is what brings focusCount up to date. A count
        // still at 0 means the scope selected no parameter, so recording has not started and the
        // user is told.
        refresh();
        if (focusCount == 0)
            userUi().alert(UserUi::INFO,
                           {"NO ACTIVE RECORD FOCUS", "PLEASE EDIT RECORD FOCUS TO ENABLE RECORDING"}, true);
    }
    else if (b == &clearAllButton)
        libfileparts::askThen(question, {"CLEAR SNIPPET DATA", "ALL RECORDED PARAMETERS WILL BE REMOVED"},
                              []
                              {
                                  // False clears the recorded parameters and leaves the focus
                                  // alone, so a running recording goes on. The display follows at
                                  // the next polled refresh.
                                  if (engine() != nullptr) engine()->clear_flags(false);
                              });
    else if (b == &recFocusButton)
        openScopeEditor(recFocusButton, *recordFocus, nullptr, nullptr, 0, snipPlainScope);
    else if (b == &addItemsButton)
        openContentEditor(addItemsButton, "ADD", "createItemX16Y16_png", addAction, snipPlainScope);
    else if (b == &removeItemsButton)
        openContentEditor(removeItemsButton, "REMOVE", "removeItemX16Y16_png", removeAction, snipPlainScope);
    else if (b == &partialLoadButton)
        openContentEditor(partialLoadButton, "LOAD", "loadpartX24Y24_png", partialLoadAction,
                          snipRecallScope);
    else if (b == &loadButton)
    {
        if (confirmLoads())
            libfileparts::askThen(question, {"LOAD SNIPPET", "SELECTED SETTINGS WILL BE RESTORED"},
                                  [this] { load(); });
        else
            load();
    }
    else if (b == &updateButton)
    {
        UserUi::Lines lines{"UPDATE SNIPPET", "DATA WILL BE OVERWRITTEN"};
        // activeSnippetPath is set on this page by a save, a full or partial load and an update. A
        // mismatch only adds a warning to the question; the update can still go ahead.
        if (selectedPath != activeSnippetPath)
        {
            lines.line3 = "THE SELECTED SNIPPET IS DIFFERENT FROM THE ACTIVE SNIPPET";
            lines.line1Colour = colours::coral;
        }
        libfileparts::askThen(question, lines, [this] { update(); });
    }
    else if (b == &loadFocusButton)
        LibAction::load_snippet_recscope(selectedPath.toRawUTF8());
    else if (b == &saveButton)
    {
        auto editor = std::make_unique<NameEditor>(false, 64, false);
        // The editor keeps this image's address beyond the end of the click handler, so it cannot
        // be a plain local.
        static juce::Image actionImage;
        actionImage = picture("saveX24Y24_png");
        editor->configure(nameParam.get(), "SAVE SNIPPET", "SAVE", &actionImage, "CLOSE", 464, 160, this,
                          NameEditor::EditSnippetName, 0, 0);
        callOuts.launch(std::move(editor), saveButton.getScreenBounds());
    }
}

void LibSnip::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr) return;
    if (e->type == 4 && e->value == 2)
    {
        // Passed as a callback because the helper may first have to ask about overwriting a file
        // of the same name.
        libfileparts::saveTyped(
            *this, *nameParam, snippetType, question,
            {"SNIPPET EXISTS", "OVERWRITE EXISTING SNIPPET?", "THIS ACTION CANNOT BE UNDONE"},
            [this](const juce::String& path) { save(path); });
        return;
    }
    if (e->type != 0) return;
    if (e->value == addAction)
        snippetscope::scope_helper(contentScope.get(), snippetscope::addItems);
    else if (e->value == removeAction)
        snippetscope::scope_helper(contentScope.get(), snippetscope::removeItems);
    else if (e->value == partialLoadAction)
    {
        // NO GLOB is not reset when the editor opens, so its setting carries over from one partial
        // load to the next.
        const auto opt = contentScope->noglob->getPos() != 0 ? LibAction::LOAD_SCOPED_GLOBALS_NOSAFES
                                                             : LibAction::LOAD_SCOPED_GLOBALS;
        // contentScope limits what is recalled, where load() passes null. A successful partial
        // load also makes the snippet the active one, so a later UPDATE of it brings no warning.
        if (LibAction::load_snapshot(selectedPath.toRawUTF8(), contentScope.get(), nullptr, opt, false,
                                     false))
            activeSnippetPath = selectedPath;
    }
}
