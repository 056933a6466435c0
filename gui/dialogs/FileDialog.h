#pragma once

#include "core/file_pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The editor's file dialog: one folder's files and folders in the framework's list, the places the
// editor found itself (the folder it starts in, the library folder, the home folder and the root),
// a name field, and OK and CANCEL. The framework's own chooser is not used: on this system it looks
// the user's folders up in the user-dirs file under ~/.config and reads that file whole, whatever
// it is, each time it opens and moves, so a FIFO there stops the editor for good and a link to a
// device fills its memory.
class FileDialog : public juce::Component, private juce::FileBrowserListener
{
public:
    enum class Mode
    {
        open,
        save,
        folder
    };

    struct Request
    {
        Mode mode = Mode::open;
        juce::String title;
        // The folder to start in; for a save, the file proposed.
        juce::File start;
        // The files listed (folders are always listed) and, for a save, the file a name chosen stands
        // for.
        FilePattern pattern;
    };

    // Shows the dialog in a window of its own, modal over the editor's windows. `done` gets the file
    // (or, choosing a folder, the folder) chosen, or juce::File() when the dialog was cancelled or
    // closed.
    static void launch(const Request& request, std::function<void(const juce::File&)> done);

    // The dialog that shows now, or null.
    static FileDialog* showing();

    // `finish` gets what the user chose, once; juce::File() for a cancel.
    FileDialog(const Request& request, std::function<void(const juce::File&)> finish);
    ~FileDialog() override;

    const Request& request() const { return asked; }
    // The folder listed; a folder that is not there leaves the list where it is.
    void setFolder(const juce::File& folder);
    juce::File folder() const;
    // The folders the places list offers, in its order.
    const std::vector<juce::File>& placeFolders() const { return places; }

    // OK: a folder named or selected is opened (choosing a folder, the one named, selected or listed
    // is chosen); a file is chosen, a save choosing the file its pattern settles the name to and
    // first asking before that file, if it exists, is replaced.
    void confirm();
    void cancel();

    void resized() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;

    juce::TimeSliceThread thread{"file dialog"};
    juce::WildcardFileFilter filter;
    juce::DirectoryContentsList contents;
    juce::ComboBox placesBox;
    std::unique_ptr<juce::Button> upButton;
    juce::FileListComponent list;
    juce::Label nameCaption;
    juce::TextEditor name;
    juce::TextButton okButton;
    juce::TextButton cancelButton;

private:
    void selectionChanged() override;
    void fileClicked(const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked(const juce::File& file) override;
    void browserRootChanged(const juce::File&) override {}

    // The file or folder the name field or the selection names.
    juce::File named() const;
    void choose(const juce::File& file);
    void showPlaces();

    const Request asked;
    std::function<void(const juce::File&)> finish;
    std::vector<juce::File> places;
};
