#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/library/FileBrowserEntry.h"
#include "gui/widgets/VexoScrollBar.h"
#include "library/libfolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The library folder as a list of rows: folders first, then the library files by the chosen order;
// one entry selected at a time. Creates folders and renames and deletes entries of the folder shown,
// never anything outside it. Tells its parent of every change of the selection or folder with
// CallbackEvent {11, 0}.
class FileBrowser : public juce::Component, public juce::MessageListener, public ncl::ClistenCallbackHandler
{
public:
    // What the name editor's answer is for.
    enum PendingAction
    {
        noAction = 0,
        createFolderAction = 2,
        renameAction = 3
    };

    FileBrowser(int w, int h, FileList& list);
    ~FileBrowser() override;

    // A non-empty folder becomes the top of the browsing and the folder shown; an empty one empties
    // the list.
    void setPath(const juce::File& folder);
    // "SELECT WORKING FOLDER": asks for the folder that becomes the top of the browsing.
    void setWorkingDir();
    // A picked folder: taken as the top of the browsing and kept in "libhomedir" when it is the
    // library folder or a folder inside it; anything else is refused with an alert.
    bool useWorkingDir(const juce::File& dir);
    // Whether `dir` is the library folder or an existing folder inside it.
    static bool insideLibrary(const juce::File& dir);
    // Asks the user for a folder, starting at `start`, and answers once (juce::File() on cancel).
    // Unset, the file dialog asks; tests answer in its place.
    static inline std::function<void(const juce::File& start, std::function<void(const juce::File&)> answer)>
        chooseFolder;
    void reload(bool resetScroll);
    void showFileTable();
    void setFileTypeFilter(FileItem::FType filter);

    // Entry `index`, or null outside the list; `path` gets its full path (cleared without an entry).
    const FileItem* getFileItem(int index, juce::String* path) const;
    // The folder shown with a trailing '/'.
    juce::String getBasePath() const;
    juce::File getFolder() const { return folder; }
    juce::File getHome() const { return home; }
    // -(i+1) when exactly entry i is selected, else the number of selected entries.
    int getNumSelectedOrIdx() const;

    // Unconfirmed: asks "DELETE FILE" (or "DELETE FOLDER") and returns false, deleting on the answer;
    // confirmed: deletes the selected entry. True when there was nothing to delete or it went.
    bool deleteFile(bool confirmed);
    bool createFolder(const juce::String& name);
    bool rename(const juce::String& from, const juce::String& to);

    static juce::String getExtension(FileItem::FType t, bool label);
    static juce::uint32 getExtColor(FileItem::FType t);

    void handleMessage(const juce::Message& message) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    int rowCount() const { return rows; }
    const FileBrowserEntry& row(int j) const { return *entries[static_cast<size_t>(j)]; }
    FileBrowserEntry& row(int j) { return *entries[static_cast<size_t>(j)]; }

    // The text of the create-folder and rename editors.
    const std::unique_ptr<ncl::CparStr> nameParam;
    int pendingAction = noAction;

private:
    void tellParent(int type, int value);
    libfolder::Order order() const;
    bool hasNavigationRow() const;
    int offsetIndex() const;
    void openEntry(int index);
    juce::uint32 highlightFor(const FileItem& item) const;
    void selectOnly(int index);
    void fail(const juce::String& line1, const juce::String& line2, const juce::String& line3 = {});

    FileList& list;
    juce::File home;
    juce::File folder;
    FileItem::FType filter = 0;
    const int rows;
    std::vector<std::unique_ptr<FileBrowserEntry>> entries;
    const std::unique_ptr<ncl::CparInt> offset;
    VexoScrollBar scrollBar;
    ncl::Clistener offsetListener;
    ncl::Clistener changedListener;
    ncl::Clistener sortListener;
    ncl::Clistener activeListener;
    ncl::Clistener showListener;
    std::unique_ptr<UserUi::Question> question;
};
