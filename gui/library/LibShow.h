#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Library;
class FileBrowser;
class ShowFile;
struct FileItem;

// The SHOW page of the library view: creates, opens, saves and closes the editor's own show, keeps
// whether it has unsaved changes, and edits the tag and MIDI text of the selected scene. Show files
// are read and written only inside the library folder.
class LibShow : public juce::Component,
                public ncl::ClistenCallbackHandler,
                public juce::MessageListener,
                public juce::Button::Listener
{
public:
    // What the next name editor's answer is for.
    enum PendingEdit
    {
        noEdit = 0,
        createEdit = 5,
        saveAsEdit = 7,
        tagEdit = 9,
        midiEdit = 10
    };

    LibShow(int w, int h, Library* library);
    ~LibShow() override;

    // The view's selection: a browser entry (with its full path) or a scene of the editor's show.
    void updateSelection(const FileItem* item, int scene, const juce::String& path);
    void set_add_button(bool a, bool b);
    // The open show's scene list was changed elsewhere.
    void show_changed();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;

    gui_modules::ActionButton openButton;
    gui_modules::ActionButton createButton;
    gui_modules::ActionButton closeButton;
    gui_modules::ActionButton saveButton;
    gui_modules::ActionButton saveAsButton;
    gui_modules::ActionButton addItemButton;
    gui_modules::ActionButton editTagButton;
    gui_modules::ActionButton sendMidiButton;
    gui_modules::ActionButton selectFolderButton;

    const std::unique_ptr<ncl::CparStr> showName;
    const std::unique_ptr<ncl::CparBool> showChanged;
    const std::unique_ptr<ncl::CparStr> midiText;
    const std::unique_ptr<ncl::CparStr> tagText;
    juce::String showFilePath;
    int pendingEdit = noEdit;
    int selectedScene = -1;

private:
    // The show file for a typed name in the folder the page saves to; juce::File() for a name that
    // is no plain file name there.
    juce::File showFileFor(const juce::String& name) const;
    void closeShow();
    void openShow();
    void saveShowAs(const juce::File& file);
    void wrongName();
    void askOverwrite(const juce::File& file, bool closeOnCancel);
    void askDiscard(const char* title, const char* line3, juce::Button& then);
    void openNameEditor(juce::Button& from, ncl::CparStr& param, int maxLength, const char* title,
                        const char* action, const char* picture, int type, PendingEdit edit);
    void refreshButtons();
    void sceneEdited(char* field, size_t size, const ncl::CparStr& param);

    Library* const library;
    FileBrowser& browser;
    ShowFile& showList;
    ncl::Clistener changedListener;
    ncl::Clistener mediaListener;
    ncl::Clistener actshowListener;
    std::unique_ptr<UserUi::Question> question;
    // The name editors, which edit the page's parameters: they go first.
    CallOuts callOuts;
};
