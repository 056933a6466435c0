#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/library/FileBrowser.h"
#include "gui/library/LibraryPage.h"
#include "gui/library/ShowFile.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/QuadSwitch.h"
#include "gui/widgets/TabField.h"
#include "gui/widgets/TextLabel.h"
#include "library/libfolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class LibClip;
class LibShow;

// The library view: the library folder's browser, the tabs of the library pages and the show
// playback row. The view state's library parameters choose which library it works on (mediasw: 0
// the console's show, 1 the library folder, 2 editing the editor's show) and which tab shows (modesw).
class Library : public juce::Component,
                public ncl::ClistenCallbackHandler,
                public juce::MessageListener,
                public juce::Button::Listener
{
public:
    Library();
    ~Library() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    // While editing the show, with the wheel preference on, the wheel steps the show cursor.
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // The console show's path as the title reads it: "INT: " or "USB: " for the console's drives.
    static juce::String mixerTitle(const juce::String& path);
    // The browser's type filter for a tab; `showActive` while the editor's show is open.
    static FileItem::FType filterForTab(int modesw, bool showActive);
    // The tab that owns a file type; 0 for types no tab owns.
    static int tabForType(FileItem::FType type);
    // The tab that owns a kind of scene.
    static int tabForScene(int type);

    // The SHOW page, built when first needed.
    LibShow& libShow();
    // The CLIP page, built when first needed.
    LibClip& libClip();
    // The editor's show changed its scenes: it has unsaved changes and its list shows them.
    void showChanged();

    FileList fileList;
    FileBrowser browser;
    // The text of the scene-rename editor.
    const std::unique_ptr<ncl::CparStr> renameParam;
    // The editor's own show and the console's.
    ShowFile editorScenes;
    ShowFile consoleScenes;
    gui_modules::IconButton mixerButton;
    gui_modules::IconButton editButton;
    gui_modules::IconButton showButton;
    gui_modules::TextLabel showName;
    gui_modules::IconButton removeButton;
    gui_modules::IconButton addButton;
    gui_modules::IconButton folderButton;
    gui_modules::IconButton renameButton;
    gui_modules::IconButton skipButton;
    gui_modules::IconButton linkButton;
    gui_modules::IconButton deleteButton;
    gui_modules::IconButton upButton;
    gui_modules::QuadSwitch sortSwitch;
    gui_modules::IconButton downButton;
    std::array<std::unique_ptr<gui_modules::TabField>, 6> tabs;
    gui_modules::ActionButton goPrevButton;
    gui_modules::ActionButton goNextButton;
    gui_modules::ActionButton prevButton;
    gui_modules::ActionButton nextButton;
    gui_modules::ActionButton goButton;

    bool showActive = false;
    bool editingShow = false;
    int lastSelection = -1;
    // The tab pages above the library view's layer, by tab: made on first show by makePage (null
    // for tabs it does not build).
    static inline std::function<std::unique_ptr<LibraryPage>(int tab)> makePage;
    // Fills what ADD takes from the preset pages' choices into a new effect or channel preset scene
    // of the file at `path`; set with makePage.
    static inline std::function<void(ce::SceneRecord& scene, const juce::String& path)> fillPresetScene;
    std::array<std::unique_ptr<LibraryPage>, 7> pages;

private:
    void modeRefresh();
    void pageSwitch();
    void setShowCaption();
    void setMixerTitle();
    void selectionChanged();
    void sceneSelectionChanged();
    void passSelection();
    void addScene();
    void removeScene();
    void moveScene(int by);
    void renameScene();
    void openNameEditor(juce::Button& from, ncl::CparStr& param, juce::Component* owner, int type,
                        const char* title, const char* action, const char* picture);

    ncl::Clistener mediaListener;
    ncl::Clistener modeListener;
    ncl::Clistener showListener;
    ncl::Clistener scenesListener;
    ncl::Clistener syncListener;
    // Last, so that it goes before the browser and scene list it uses.
    std::unique_ptr<LibShow> showPage;
    // Wheel movement not yet worth a whole scene.
    float wheelRest = 0;
    // The name editors, which edit the browser's name parameter or the rename parameter: they go
    // before both.
    CallOuts callOuts;
};
