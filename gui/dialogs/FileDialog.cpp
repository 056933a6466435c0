/*
 * Runs a modal window in which the user names a file or folder, and hands the result to a
 * callback. launch builds the window and returns at once; the answer arrives later, when the modal
 * state ends. Inside the dialog, OK, Return and a double-clicked file go through confirm, which
 * applies the rules of the mode, while Cancel and Escape go through cancel. Both end in choose,
 * which reports at most once. The folder shown is held by the contents list, and setFolder is the
 * way to change it.
 */
#include "gui/dialogs/FileDialog.h"

#include "core/thread_check.h"
#include "core/user_ui.h"
#include "gui/base/Layout.h"
#include "library/libaction.h"

#include <memory>

namespace
{
constexpr int dialogWidth = 600;
constexpr int dialogHeight = 500;
constexpr int margin = 8;
constexpr int rowHeight = 28;
constexpr int buttonWidth = 100;
constexpr int captionWidth = 48;

// The dialog constructed last, until it is destroyed.
FileDialog* shown = nullptr;

// The dialog's window: its close button and Escape cancel.
class FileDialogWindow : public juce::DocumentWindow
{
public:
    explicit FileDialogWindow(const juce::String& title)
        : DocumentWindow(title,
                         juce::LookAndFeel::getDefaultLookAndFeel().findColour(
                             juce::ResizableWindow::backgroundColourId),
                         DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar(true);
        setResizable(true, false);
        // The focus goes on to the dialog's name field (keys it leaves come back up to the dialog).
        setWantsKeyboardFocus(false);
        setResizeLimits(360, 300, 4000, 4000);
    }

    // Bypasses the dialog's finish function: result 0 alone makes the modal callback in launch
    // report an empty file.
    void closeButtonPressed() override { exitModalState(0); }
};

// The folder a request starts in, whatever it names.
juce::File startFolder(const FileDialog::Request& r)
{
    if (r.start.isDirectory()) return r.start;
    // A proposed file that does not exist yet still starts the dialog in its folder, provided that
    // folder exists.
    if (r.start.getParentDirectory().isDirectory()) return r.start.getParentDirectory();
    return juce::File::getCurrentWorkingDirectory();
}
} // namespace

void FileDialog::launch(const Request& request, std::function<void(const juce::File&)> done)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // The modal result is only an int, so the file travels beside it: the dialog's callback writes
    // this shared value and the modal callback reads it.
    auto chosen = std::make_shared<juce::File>();
    auto* window = new FileDialogWindow(request.title);
    const juce::Component::SafePointer<FileDialogWindow> owner(window);
    auto* dialog = new FileDialog(request,
                                  [owner, chosen](const juce::File& file)
                                  {
                                      *chosen = file;
                                      if (owner != nullptr)
                                          owner->exitModalState(file == juce::File() ? 0 : 1);
                                  });
    // The window takes ownership of the dialog and sizes itself to fit it.
    window->setContentOwned(dialog, true);
    window->centreWithSize(window->getWidth(), window->getHeight());
    window->setVisible(true);
    // The final true has the framework delete the window after it is dismissed, and the dialog
    // goes with it. Nothing else here owns either of them.
    window->enterModalState(true,
                            juce::ModalCallbackFunction::create(
                                [chosen, done = std::move(done)](int result)
                                {
                                    if (done) done(result != 0 ? *chosen : juce::File());
                                }),
                            true);
    // Typing goes to the name at once, and Return and Escape answer.
    dialog->name.grabKeyboardFocus();
}

FileDialog* FileDialog::showing()
{
    return shown;
}

// contents uses filter and thread, and list uses contents, so the class must go on declaring them
// in that order. Folder mode passes no file wildcards, as it lists no files.
FileDialog::FileDialog(const Request& request, std::function<void(const juce::File&)> f)
    : filter(request.mode == Mode::folder ? juce::String() : request.pattern.wildcards(), "*", request.title),
      contents(&filter, thread), upButton(getLookAndFeel().createFileBrowserGoUpButton()), list(contents),
      nameCaption({}, request.mode == Mode::folder ? "folder:" : "file:"),
      okButton(request.mode == Mode::save     ? "Save"
               : request.mode == Mode::folder ? "Select"
                                              : "Open"),
      cancelButton("Cancel"), asked(request), finish(std::move(f))
{
    // The folder is scanned on this thread, so the list stays empty until it runs.
    thread.startThread(juce::Thread::Priority::low);
    list.addListener(this);
    list.setOutlineThickness(1);
    upButton->onClick = [this] { setFolder(folder().getParentDirectory()); };
    placesBox.onChange = [this]
    {
        // The index is -1 while the box shows a folder that is not one of the places.
        const int index = placesBox.getSelectedItemIndex();
        if (index >= 0 && index < static_cast<int>(places.size()))
            setFolder(places[static_cast<size_t>(index)]);
    };
    nameCaption.setJustificationType(juce::Justification::centredRight);
    name.setMultiLine(false);
    name.setSelectAllWhenFocused(true);
    name.onReturnKey = [this] { confirm(); };
    name.onEscapeKey = [this] { cancel(); };
    if (request.mode == Mode::save && !request.start.isDirectory())
        name.setText(request.start.getFileName(), false);
    okButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };
    for (juce::Component* c :
         {static_cast<juce::Component*>(&placesBox), static_cast<juce::Component*>(upButton.get()),
          static_cast<juce::Component*>(&list), static_cast<juce::Component*>(&nameCaption),
          static_cast<juce::Component*>(&name), static_cast<juce::Component*>(&okButton),
          static_cast<juce::Component*>(&cancelButton)})
        addAndMakeVisible(c);

    const juce::File start = startFolder(request);
    // Must be filled before setFolder, because that call rebuilds the places box from it.
    places = {start, LibAction::getLibraryFolder(),
              juce::File::getSpecialLocation(juce::File::userHomeDirectory), juce::File("/")};
    setFolder(start);
    name.setExplicitFocusOrder(1);
    setSize(dialogWidth, dialogHeight);
    shown = this;
}

FileDialog::~FileDialog()
{
    // A newer dialog may have taken over the pointer, and its entry must stay.
    if (shown == this) shown = nullptr;
    list.removeListener(this);
    // Clearing stops the scan before its thread is asked to end; the wait for the thread is
    // limited to 2000 ms.
    contents.clear();
    thread.stopThread(2000);
}

juce::File FileDialog::folder() const
{
    return contents.getDirectory();
}

void FileDialog::setFolder(const juce::File& f)
{
    if (!f.isDirectory()) return;
    contents.setDirectory(f, true, asked.mode != Mode::folder);
    // A root folder is its own parent, so the button is disabled there.
    upButton->setEnabled(f.getParentDirectory() != f);
    showPlaces();
}

void FileDialog::showPlaces()
{
    // Notifications are off here and below, since onChange would call setFolder, which leads back
    // to this method.
    placesBox.clear(juce::dontSendNotification);
    int id = 1;
    // Item ids start at 1 because the combo box reserves 0 for no selection.
    for (const juce::File& place : places) placesBox.addItem(place.getFullPathName(), id++);
    placesBox.setText(folder().getFullPathName(), juce::dontSendNotification);
}

juce::File FileDialog::named() const
{
    const juce::String typed = name.getText().trim();
    // Typed text wins over the selection. With /home listed, "mix" gives /home/mix, while
    // "/tmp/mix" is taken as it stands. With neither text nor selection the result is an empty
    // file.
    if (typed.isNotEmpty())
        return juce::File::isAbsolutePath(typed) ? juce::File(typed) : folder().getChildFile(typed);
    return list.getSelectedFile(0);
}

void FileDialog::confirm()
{
    const juce::File target = named();
    if (asked.mode == Mode::folder)
    {
        // A name that is not an existing folder falls back to the folder listed, so OK always
        // yields an answer in this mode.
        choose(target.isDirectory() ? target : folder());
        return;
    }
    if (target == juce::File()) return;
    if (target.isDirectory())
    {
        // Left in place, a typed "songs" would be looked up again inside songs at the next OK.
        name.clear();
        setFolder(target);
        return;
    }
    if (asked.mode == Mode::open)
    {
        // A name with no file behind it is ignored and the dialog stays open.
        if (target.existsAsFile()) choose(target);
        return;
    }
    // The pattern may alter the name, so the existence check and the question below use the
    // settled file, not the typed one.
    const juce::File file = asked.pattern.savedAs(target);
    if (!file.exists())
    {
        choose(file);
        return;
    }
    // The answer comes through a callback, by which time the dialog may be gone. Answer 0 leaves
    // it open with the name unchanged.
    const juce::Component::SafePointer<FileDialog> self(this);
    userUi().askBox(UserUi::Icon::warning, "File already exists",
                    "There's already a file called: " + file.getFullPathName() +
                        "\n\nAre you sure you want to overwrite it?",
                    {"Overwrite", "Cancel"},
                    [self, file](int answer)
                    {
                        if (self != nullptr && answer != 0) self->choose(file);
                    });
}

void FileDialog::cancel()
{
    choose({});
}

void FileDialog::choose(const juce::File& file)
{
    if (!finish) return;
    // Moved out and cleared before the call, so a second confirm or cancel finds nothing to run,
    // and the function stays alive in the local while it executes.
    const auto done = std::move(finish);
    finish = nullptr;
    done(file);
}

void FileDialog::selectionChanged()
{
    const juce::File selected = list.getSelectedFile(0);
    // Selecting a folder leaves the name field alone, so a name proposed for a save survives
    // browsing.
    if (selected != juce::File() && !selected.isDirectory()) name.setText(selected.getFileName(), false);
}

void FileDialog::fileDoubleClicked(const juce::File& file)
{
    if (file.isDirectory())
    {
        setFolder(file);
        return;
    }
    // Going through the name field and confirm gives a double click the same checks as OK,
    // including the overwrite question.
    name.setText(file.getFileName(), false);
    confirm();
}

bool FileDialog::keyPressed(const juce::KeyPress& key)
{
    // Reached by keys the focused child did not use; the name field answers these two itself.
    if (key == juce::KeyPress::escapeKey)
    {
        cancel();
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        confirm();
        return true;
    }
    return false;
}

void FileDialog::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
}

void FileDialog::resized()
{
    // Rows are cut from the edges inwards and the list gets what remains, so the order of the cuts
    // sets the layout. At 600 by 500 the list is 584 wide and 376 high.
    auto area = getLocalBounds().reduced(margin);
    auto top = area.removeFromTop(rowHeight);
    const auto up = top.removeFromRight(rowHeight);
    top.removeFromRight(margin);
    auto buttons = area.removeFromBottom(rowHeight);
    const auto cancelArea = buttons.removeFromRight(buttonWidth);
    buttons.removeFromRight(margin);
    area.removeFromBottom(margin);
    auto nameRow = area.removeFromBottom(rowHeight);
    const auto captionArea = nameRow.removeFromLeft(captionWidth);
    nameRow.removeFromLeft(margin / 2);
    area.removeFromBottom(margin);
    area.removeFromTop(margin);
    layout::apply({
        {"places", placesBox, top},
        {"up", *upButton, up},
        {"list", list, area},
        {"name caption", nameCaption, captionArea},
        {"name", name, nameRow},
        {"cancel", cancelButton, cancelArea},
        {"ok", okButton, buttons.removeFromRight(buttonWidth)},
    });
}
