/*
 * Shows one folder of the library in a fixed set of row components and carries out what is done to
 * its entries. The rows post CallbackEvents, handleMessage turns them into selecting, opening or
 * stepping up, and each change of folder goes through reload, which reads the folder into the
 * shared FileList and redraws. The selection lives in the list's items, so it is carried over a
 * reload by file name. Listeners on the scroll offset, sort order, active files and change signal
 * redraw, sort or reload. Renaming and deleting also keep the active file's name in step with the
 * disk.
 */
#include "gui/library/FileBrowser.h"

#include "core/colors.h"
#include "core/sdlconsole.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/FileDialog.h"
#include "gui/library/LibraryRows.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"
#include "library/libfile.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"

#include <fcntl.h>
#include <stdio.h>

namespace
{
// Ids that the listeners hand back to listener_callback. The active and actshow listeners share
// highlightId, because both affect nothing but the row colours.
enum BrowserListenerId
{
    offsetId = 1,
    highlightId = 2,
    sortId = 3,
    changedId = -1
};

constexpr int browserNameLength = 64;
constexpr int maxNameChars = 95;
constexpr juce::uint32 browserShowBlue = colours::brightBlue;
constexpr juce::uint32 browserSceneOrange = colours::snapOrange;

// Returns its argument unchanged; the call serves to turn pointers to different parameter classes
// into one node type.
ncl::Cnode* nodeOr(ncl::Cnode* node)
{
    return node;
}

// The first component of `path` below `dir`, and whether more follows it; empty when the path does
// not lie below the folder.
juce::String componentBelow(const juce::String& path, const juce::File& dir, bool& more)
{
    // For the folder "/lib", the path "/lib/a/b" gives "a" with more set, and "/lib/b" gives "b"
    // with more clear. The slash in the prefix keeps "/library/b" from counting as below "/lib".
    const juce::String prefix = dir.getFullPathName() + "/";
    more = false;
    if (dir == juce::File() || !path.startsWith(prefix)) return {};
    const juce::String rest = path.substring(prefix.length());
    const int slash = rest.indexOfChar('/');
    more = slash >= 0;
    return more ? rest.substring(0, slash) : rest;
}

juce::String libraryText(ncl::CparStr* par)
{
    return par != nullptr ? juce::String::fromUTF8(par->textCopy().c_str()) : juce::String();
}

// Whether `path` names `entry` or lies inside it.
bool pathWithin(const juce::String& path, const juce::String& entry)
{
    // The added slash keeps "/lib/ab" from counting as inside "/lib/a".
    return path == entry || path.startsWith(entry + "/");
}

// UPDATE takes the active file as the one that holds the console's state: the name follows the file
// when it or its folder is renamed, and names none once the file is deleted or another file is given
// its name (after it went by other means), so that no other file is ever taken for it.
void activeFileMoved(const juce::File& from, const juce::File& to)
{
    if (CE == nullptr || CE->lib == nullptr) return;
    const juce::String active = libraryText(CE->lib->active);
    const juce::String was = from.getFullPathName();
    const juce::String becomes = to.getFullPathName();
    juce::String now;
    if (pathWithin(active, was))
    {
        // Only the front part is exchanged: when "/lib/a" becomes "/lib/b", an active "/lib/a/x"
        // turns into "/lib/b/x". A result over the byte limit is dropped whole, since a shortened
        // path would name something else.
        now = becomes + active.substring(was.length());
        if (static_cast<int>(now.getNumBytesAsUTF8()) > libMaxPathBytes) now = {};
    }
    else if (!pathWithin(active, becomes))
        return;
    // Also reached with an empty name, when the active path lies at or below the new name but not
    // the old one.
    CE->lib->active->setString(now.toRawUTF8(), -1, true, 0, false);
}

// A delete that failed half-way may have taken the active file all the same.
void activeFileDeleted(const juce::File& deleted)
{
    if (CE == nullptr || CE->lib == nullptr) return;
    const juce::String active = libraryText(CE->lib->active);
    // Checked after the delete, so an active file that survived a half-failed one keeps its name.
    if (pathWithin(active, deleted.getFullPathName()) && !juce::File(active).exists())
        CE->lib->active->setString("", -1, true, 0, false);
}
} // namespace

// The offset parameter is declared before the scroll bar and the listener that use it, so it
// exists before them and outlives them. Without a CE the other listeners start on a null node. No
// folder is set yet, so the reload at the end empties the shared list until setPath is called.
FileBrowser::FileBrowser(int w, int h, FileList& fileList)
    : nameParam(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, browserNameLength)), list(fileList),
      rows(libraryRowCount(h)),
      offset(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, fileList.capacity)),
      scrollBar(32, h + 8, offset.get(), fileList.capacity, 1, rows),
      offsetListener(this, offset.get(), offsetId),
      changedListener(this, nodeOr(CE != nullptr && CE->local != nullptr ? CE->local->fileschanged : nullptr),
                      changedId),
      sortListener(this, nodeOr(CE != nullptr && CE->globals != nullptr ? CE->globals->filesort : nullptr),
                   sortId),
      activeListener(this, nodeOr(CE != nullptr && CE->lib != nullptr ? CE->lib->active : nullptr),
                     highlightId),
      showListener(this, nodeOr(CE != nullptr && CE->lib != nullptr ? CE->lib->actshow : nullptr),
                   highlightId)
{
    for (int j = 0; j < rows; ++j)
    {
        entries.push_back(std::make_unique<FileBrowserEntry>(w - 46));
        addAndMakeVisible(*entries.back());
        layout::apply({{"entry", *entries.back(), {4, FileBrowserEntry::height * j + 4}}});
    }
    layout::apply({{"scroll bar", scrollBar, {w - 38, -4}}});
    addAndMakeVisible(scrollBar);
    setSize(w, h);
    reload(false);
}

FileBrowser::~FileBrowser()
{
    // The question's answer handler holds a bare `this`, so the question goes before anything else
    // is torn down.
    question.reset();
}

juce::String FileBrowser::getExtension(FileItem::FType t, bool label)
{
    return label ? libfolder::label(t) : libfolder::extension(t);
}

juce::uint32 FileBrowser::getExtColor(FileItem::FType t)
{
    return libfolder::colour(t);
}

libfolder::Order FileBrowser::order() const
{
    const int pos = CE != nullptr && CE->globals != nullptr ? CE->globals->filesort->getPos() : 0;
    // Clamped because the position is cast to the enum: 7 becomes 3, and without globals the order
    // is 0.
    return static_cast<libfolder::Order>(juce::jlimit(0, 3, pos));
}

// Sets the top and the shown folder together, so the first row becomes the home row and stepping
// up is refused until a folder below is opened.
void FileBrowser::setPath(const juce::File& dir)
{
    home = dir;
    folder = dir;
    offset->setPos(0);
    reload(true);
}

bool FileBrowser::insideLibrary(const juce::File& dir)
{
    const juce::File library = LibAction::getLibraryFolder();
    if (library == juce::File() || dir == juce::File()) return false;
    // Each step below the library folder is checked like a typed path: no "..", nothing too long.
    return dir == library || libPathFile(library, dir.getFullPathName().toRawUTF8()).isDirectory();
}

void FileBrowser::setWorkingDir()
{
    // The answer can come after this browser is gone, so it holds a SafePointer and then does
    // nothing. An empty folder means the user cancelled, and the present one stays.
    const juce::Component::SafePointer<FileBrowser> self(this);
    auto answer = [self](const juce::File& dir)
    {
        if (self != nullptr && dir != juce::File()) self->useWorkingDir(dir);
    };
    if (chooseFolder != nullptr)
    {
        chooseFolder(home, answer);
        return;
    }
    FileDialog::launch({FileDialog::Mode::folder, "SELECT WORKING FOLDER", home, "*.*"}, answer);
}

bool FileBrowser::useWorkingDir(const juce::File& dir)
{
    if (!insideLibrary(dir))
    {
        fail("FILE I/O ERROR", "INVALID NAME");
        return false;
    }
    // Stored only once the folder has passed the check, so a refused pick leaves the preference as
    // it was.
    if (CE != nullptr && CE->guiprefs != nullptr)
        CE->guiprefs->libhomedir->setString(dir.getFullPathName().toRawUTF8());
    setPath(dir);
    return true;
}

// The message is posted, not delivered directly, so the parent reacts after the current handler
// has finished. A parent that is no MessageListener gets nothing.
void FileBrowser::tellParent(int type, int value)
{
    if (auto* parent = dynamic_cast<juce::MessageListener*>(getParentComponent()))
        parent->postMessage(new CallbackEvent(type, value, this));
}

// Keeps the first selected entry across the new read by its file name; with resetScroll the
// selection is dropped, as it belonged to another folder or view. The parent hears of it only when
// a selection was lost, so openEntry and the step up send their own message for the change of
// folder.
void FileBrowser::reload(bool resetScroll)
{
    juce::String remembered;
    for (FileItem& item : list.items)
    {
        if (item.selected && remembered.isEmpty()) remembered = item.filename;
        item.selected = false;
    }
    {
        // The inner block ends the busy section before the table is drawn and the parent is told.
        BusySection busy;
        if (folder == juce::File())
            list.items.clear();
        else
            libfolder::read(folder, list, order());
    }
    // A list that has become shorter than the offset would show nothing but blank rows, so it
    // starts again at the top.
    if (list.count() < offsetIndex() || resetScroll) offset->setPos(0);
    bool reselected = false;
    if (remembered.isNotEmpty() && !resetScroll)
        for (FileItem& item : list.items)
            if (item.filename == remembered) item.selected = reselected = true;
    showFileTable();
    if (remembered.isNotEmpty() && !reselected) tellParent(11, 0);
}

bool FileBrowser::hasNavigationRow() const
{
    return folder != juce::File();
}

int FileBrowser::offsetIndex() const
{
    return offset->getPos();
}

// A folder matches only when the path goes on below it. With "/lib" shown and "/lib/a/b" active,
// the entry "a" is coloured if it is a folder. Blue is tested first and so wins when both paths
// fall on the same entry.
juce::uint32 FileBrowser::highlightFor(const FileItem& item) const
{
    const bool isFolder = item.type == libfolder::folder;
    const auto matches = [&](ncl::CparStr* par)
    {
        bool more = false;
        const juce::String first = componentBelow(libraryText(par), folder, more);
        return first.isNotEmpty() && first == item.filename && (!isFolder || more);
    };
    if (CE == nullptr || CE->lib == nullptr) return 0;
    if (matches(CE->lib->actshow)) return browserShowBlue;
    if (matches(CE->lib->active)) return browserSceneOrange;
    return 0;
}

void FileBrowser::showFileTable()
{
    const bool nav = hasNavigationRow();
    const int first = offsetIndex();
    for (int j = 0; j < rows; ++j)
    {
        FileBrowserEntry& r = row(j);
        if (nav && j == 0)
        {
            // The up row turns blue when the actshow file lies directly in the shown folder; the
            // home row never does.
            const bool atHome = folder == home;
            juce::uint32 colour = 0;
            if (!atHome && CE != nullptr && CE->lib != nullptr)
            {
                const juce::File show(libraryText(CE->lib->actshow));
                if (libraryText(CE->lib->actshow).startsWith("/") && show.getParentDirectory() == folder)
                    colour = browserShowBlue;
            }
            r.setEntry(&list, atHome ? FileBrowserEntry::homeRow : FileBrowserEntry::upRow, colour, filter,
                       folder.getFullPathName());
            continue;
        }
        // The navigation row stays in row 0 and does not scroll, so the entries move down by one:
        // at offset 3, row 1 shows entry 3. Rows past the end get the list's capacity as index,
        // which setEntry draws as a blank row.
        const int index = first + j - (nav ? 1 : 0);
        const juce::uint32 colour =
            index >= 0 && index < list.count() ? highlightFor(list.items[static_cast<size_t>(index)]) : 0;
        r.setEntry(&list, index < list.count() ? index : list.capacity, colour, filter, {});
    }
    const int total = list.count() + (nav ? 1 : 0);
    // The second value is how many rows remain below the view. With 20 entries, the navigation
    // row, 8 rows and offset 3 it is 21 - 3 - 8 = 10. It is negative when the list is shorter than
    // the view.
    scrollBar.setBarPosition(total, total - first - rows);
}

// The filter removes no entries; the rows merely dim those that do not fit, so indices and
// selection stay valid.
void FileBrowser::setFileTypeFilter(FileItem::FType f)
{
    if (f == filter) return;
    filter = f;
    showFileTable();
}

const FileItem* FileBrowser::getFileItem(int index, juce::String* path) const
{
    // The pointer goes into the list's own storage, so it must not be kept across a reload.
    const FileItem* item =
        index >= 0 && index < list.count() ? &list.items[static_cast<size_t>(index)] : nullptr;
    if (path != nullptr) *path = item != nullptr ? getBasePath() + item->filename : juce::String();
    return item;
}

juce::String FileBrowser::getBasePath() const
{
    const juce::String dir = folder.getFullPathName();
    // The root folder already ends in a slash. With no folder set the result is "/".
    return dir.endsWith("/") ? dir : dir + "/";
}

int FileBrowser::getNumSelectedOrIdx() const
{
    int n = 0;
    int last = 0;
    for (int i = 0; i < list.count(); ++i)
        if (list.items[static_cast<size_t>(i)].selected)
        {
            ++n;
            last = i;
        }
    // With only entry 4 selected this is -5, with none 0 and with two 2. The added 1 lets entry 0
    // be told from an empty selection.
    return n == 1 ? -(last + 1) : n;
}

void FileBrowser::fail(const juce::String& line1, const juce::String& line2, const juce::String& line3)
{
    userUi().alert(UserUi::ERROR, {line1, line2, line3}, true);
}

bool FileBrowser::createFolder(const juce::String& name)
{
    BusySection busy;
    const juce::File made = libNamedFile(folder, name.toRawUTF8());
    if (made == juce::File())
    {
        fail("FILE I/O ERROR", "INVALID NAME");
        return false;
    }
    // JUCE reports success for a folder that already exists, so such a name just leads to a
    // reload.
    const juce::Result result = made.createDirectory();
    if (result.failed())
    {
        if (cns != nullptr) cns->fmt("FIO createDirectory error: %s\n", result.getErrorMessage().toRawUTF8());
        fail("FILE I/O ERROR", result.getErrorMessage());
        return false;
    }
    reload(false);
    return true;
}

bool FileBrowser::rename(const juce::String& from, const juce::String& to)
{
    // An empty or unchanged name counts as done, without an alert or any work on the disk.
    if (to.isEmpty() || to == from) return true;
    BusySection busy;
    const juce::File source = libNamedFile(folder, from.toRawUTF8());
    const juce::File target = libNamedFile(folder, to.toRawUTF8());
    if (source == juce::File() || target == juce::File())
    {
        fail("RENAME ERROR", "INVALID NAME");
        return false;
    }
    if (target.exists())
    {
        fail("RENAME ERROR", "FILE NAME EXISTS");
        return false;
    }
    // Never over an entry that appeared since the check.
    if (::renameat2(AT_FDCWD, source.getFullPathName().toRawUTF8(), AT_FDCWD,
                    target.getFullPathName().toRawUTF8(), RENAME_NOREPLACE) != 0)
    {
        if (cns != nullptr) cns->fmt("FIO error: ERROR RENAMING\n");
        fail("FILE I/O ERROR", "RENAMING ERROR");
        return false;
    }
    activeFileMoved(source, target);
    // The renamed entry stays selected.
    for (FileItem& item : list.items)
        if (item.filename == from) item.filename = to;
    reload(false);
    return true;
}

bool FileBrowser::deleteFile(bool confirmed)
{
    const int sel = getNumSelectedOrIdx();
    if (sel >= 0) return true;
    // Undoes the coding of getNumSelectedOrIdx: -5 gives entry 4. No selection or several entries
    // have already returned true above, with nothing deleted.
    const FileItem item = list.items[static_cast<size_t>(-sel - 1)];
    const bool isFolder = item.type == libfolder::folder;
    if (!confirmed)
    {
        question = userUi().ask(
            UserUi::CONFIRM,
            {isFolder ? "DELETE FOLDER" : "DELETE FILE", item.name,
             isFolder ? "ALL FILES AND FOLDERS INSIDE WILL BE DELETED!" : "THIS ACTION CANNOT BE UNDONE",
             colours::coral},
            [this](UserUi::Answer answer)
            {
                if (answer == UserUi::confirmed) deleteFile(true);
            });
        return false;
    }
    BusySection busy;
    if (item.locked)
    {
        fail("FILE LOCKED", item.name, "PLEASE UNLOCK BEFORE DELETING");
        return false;
    }
    const juce::File target = libNamedFile(folder, item.filename.toRawUTF8());
    // False means that links are not followed: a link to a folder is removed itself, and the
    // folder it points to keeps its contents.
    const bool deleted = target != juce::File() && target.deleteRecursively(false);
    if (target != juce::File()) activeFileDeleted(target);
    if (!deleted)
    {
        if (cns != nullptr) cns->fmt("FIO deleteFile error \n");
        fail("FILE I/O ERROR", "CAN'T DELETE FILE");
        return false;
    }
    reload(false);
    return true;
}

void FileBrowser::selectOnly(int index)
{
    // One pass sets the new entry and clears the others, which keeps the selection single; an
    // index outside the list clears them all.
    for (int i = 0; i < list.count(); ++i) list.items[static_cast<size_t>(i)].selected = i == index;
}

void FileBrowser::openEntry(int index)
{
    if (index < 0 || index >= list.count()) return;
    // The shown folder changes only if the entry's name gives a usable path; otherwise the browser
    // stays where it is.
    const juce::File next = libNamedFile(folder, list.items[static_cast<size_t>(index)].filename.toRawUTF8());
    if (next == juce::File()) return;
    folder = next;
    reload(true);
    tellParent(11, 0);
}

void FileBrowser::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr) return;
    // Type 8 comes from the rows: n + 1 selects entry n, -(n + 1) opens it and -9999 steps up. The
    // step up has to be tested before the other negative values, or it would be taken as opening
    // entry 9998.
    if (e->type == 8 && e->value == -9999)
    {
        // Never above the top of the browsing.
        if (folder == home || !folder.isAChildOf(home)) return;
        folder = folder.getParentDirectory();
        reload(true);
        tellParent(11, 0);
    }
    else if (e->type == 8 && e->value < 0)
        openEntry(-e->value - 1);
    else if (e->type == 8 && e->value > 0)
    {
        // The list may have been reloaded since the row posted its message, so the index is
        // checked again.
        const int index = e->value - 1;
        if (index >= list.count()) return;
        const FileItem& item = list.items[static_cast<size_t>(index)];
        // A click on a folder that is already selected opens it, wherever on the row it falls.
        if (item.type == libfolder::folder && item.selected)
        {
            openEntry(index);
            return;
        }
        selectOnly(index);
        showFileTable();
        tellParent(11, 0);
    }
    else if (e->type == 4 && e->value == 2)
    {
        // Type 4 with value 2 is the name editor's answer; pendingAction tells which of the two
        // actions it was opened for.
        const juce::String text = juce::String::fromUTF8(nameParam->textCopy().c_str());
        if (pendingAction == createFolderAction && text.isNotEmpty())
            createFolder(text);
        else if (pendingAction == renameAction && getNumSelectedOrIdx() < 0 && text.isNotEmpty())
        {
            const FileItem& item = list.items[static_cast<size_t>(-getNumSelectedOrIdx() - 1)];
            // The text holds the name without its extension, so the extension of the entry's type
            // is put back and a rename cannot change the type. The name is cut first, so the cut
            // never reaches the extension.
            const juce::String ext =
                item.type == libfolder::folder ? juce::String() : libfolder::extension(item.type);
            if (rename(item.filename, text.substring(0, maxNameChars) + ext)) tellParent(11, 0);
        }
    }
}

void FileBrowser::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case offsetId:
        // An offset beyond the last full view is pulled back. That branch draws nothing itself and
        // relies on the new value calling back here.
        if (offsetIndex() > scrollBar.getMaxOffset())
            offset->setPos(scrollBar.getMaxOffset());
        else
            showFileTable();
        break;
    case highlightId:
        showFileTable();
        break;
    case sortId:
        // Sorts the items in memory without reading the folder again.
        libfolder::sort(list, order());
        showFileTable();
        break;
    case changedId:
        // A disabled browser skips the change and keeps its old list until another reload.
        if (isEnabled()) reload(false);
        break;
    default:
        break;
    }
}

void FileBrowser::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
}

void FileBrowser::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    scrollBar.mouseWheelMove(e.getEventRelativeTo(&scrollBar), wheel);
}
