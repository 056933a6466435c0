#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"
#include "library/libaction.h"
#include "model/control/ce_scopes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The SNAP page of the library view: saves the console state as a snapshot (with or without a
// stored scope set), loads, partially loads or restores the selected snapshot, and updates it in
// place; while the editor's show is edited a saved snapshot joins the show after its cursor. Files
// are read and written only inside the library folder, through the library actions.
class LibSnap : public LibraryPage,
                public ncl::ClistenCallbackHandler,
                public juce::MessageListener,
                public juce::Button::Listener
{
public:
    // The scope editors' answers.
    enum ScopeAction
    {
        partialLoadAction = 4,
        partialUpdateAction = 7,
        scopeEditAction = 9,
        saveScopeAction = 12
    };

    LibSnap(int w, int h);
    ~LibSnap() override;

    void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) override;
    // Adds a saved snapshot as a scene after the show's cursor (first in an empty show).
    void addEntry(const juce::String& path);
    // The snapshot file of the typed name in the folder the page saves to; empty for a name that is
    // no plain file name there.
    juce::String targetPath() const;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    const std::unique_ptr<ce::Cscopes> scopeSet;
    const std::unique_ptr<ncl::CparStr> nameParam;
    gui_modules::ActionButton saveButton;
    gui_modules::ActionButton saveScopeButton;
    gui_modules::ActionButton updateButton;
    gui_modules::ActionButton partialUpdateButton;
    gui_modules::ActionButton editScopeButton;
    gui_modules::ActionButton loadButton;
    gui_modules::ActionButton partialLoadButton;
    gui_modules::ActionButton restoreButton;
    juce::String selectedPath;
    bool saveWithScope = false;
    bool routingSelected = false;
    CallOuts callOuts;

private:
    void save(const juce::String& path);
    void load(LibAction::Loadopt opt);
    void update();
    void openNameEditor();
    void openScopeEditor(juce::Button& at, const char* caption, const char* picture, int code, int mode);

    std::unique_ptr<UserUi::Question> question;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
};
