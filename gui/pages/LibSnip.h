#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/TextLabel.h"
#include "model/control/ce_scopes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The SNIP page of the library view. A snippet holds only the parameters marked in the model: the
// page marks them by recording changes inside its record focus, by a scope (ADD and REMOVE ITEMS) or
// from a snippet file, shows how many are marked, saves them, and loads and updates snippet files.
// While the editor's show is edited a saved snippet joins the show after its cursor.
class LibSnip : public LibraryPage,
                public ncl::ClistenCallbackHandler,
                public juce::MessageListener,
                public juce::Button::Listener
{
public:
    // The scope editors' answers.
    enum ScopeAction
    {
        partialLoadAction = 3,
        addAction = 13,
        removeAction = 15
    };

    LibSnip(int w, int h);
    ~LibSnip() override;

    void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) override;
    void addEntry(const juce::String& path);
    // The snippet file of the typed name in the folder the page saves to; empty for a name that is no
    // plain file name there.
    juce::String targetPath() const;
    // Reads the two mark counts and sets the label and the buttons from them.
    void refresh();
    // "PARAMETER" for one mark, else "PARAMETERS".
    juce::String caption() const;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    const std::unique_ptr<ce::Cscopes> contentScope;
    const std::unique_ptr<ce::Cscopes> recordFocus;
    const std::unique_ptr<ncl::CparStr> nameParam;
    gui_modules::ActionButton saveButton;
    gui_modules::ActionButton updateButton;
    gui_modules::ActionButton loadFocusButton;
    gui_modules::ActionButton loadButton;
    gui_modules::ActionButton partialLoadButton;
    gui_modules::ActionButton recButton;
    gui_modules::ActionButton stopButton;
    gui_modules::ActionButton recFocusButton;
    gui_modules::ActionButton addItemsButton;
    gui_modules::ActionButton removeItemsButton;
    gui_modules::ActionButton clearAllButton;
    gui_modules::TextLabel countLabel;
    juce::String selectedPath;
    juce::String activeSnippetPath;
    int snippetCount = -1;
    int focusCount = -1;
    int refreshCountdown = 0;
    bool focusIsFull = true;
    CallOuts callOuts;

private:
    void save(const juce::String& path);
    void load();
    void update();
    void openScopeEditor(juce::Button& at, ce::Cscopes& scopes, const char* caption, const char* picture,
                         int code, int mode);
    void openContentEditor(juce::Button& at, const char* caption, const char* picture, int code, int mode);

    std::unique_ptr<UserUi::Question> question;
    ncl::Clistener actshowListener;
    ncl::Clistener mediaListener;
    ncl::Clistener focusListener;
    ncl::Clistener tickListener;
};
