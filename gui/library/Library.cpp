/*
 * Shows one of three lists, chosen by the media mode: the file browser, the editor's scenes or the
 * mixer's scenes, with the tab pages beside the first two. Buttons mostly set a parameter, and the
 * listeners then bring the view into line: the media mode and the active show run modeRefresh, the
 * tab runs pageSwitch. A list reports its selection as one number, negative for a selected entry,
 * so that -3 stands for index 2. Scene edits change the library's records in place and go through
 * showChanged, which updates the list and marks the show as unsaved. Selection changes and editor
 * answers arrive in handleMessage.
 */
#include "gui/library/Library.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/library/LibClip.h"
#include "gui/library/LibShow.h"
#include "gui/library/LibraryParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Pictures.h"
#include "library/libaction.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

using gui_modules::picture;

namespace
{
enum LibraryListenerId
{
    mediaId = 1,
    libModeId = 3,
    actshowId = 4,
    scenesId = 5,
    syncId = 11
};

constexpr juce::uint32 showBlue = colours::brightBlue;
constexpr juce::uint32 showDark = colours::showDarkBlue;
constexpr juce::uint32 skipYellow = colours::yolk;
// The CLIP tab and the audio clip file type.
constexpr size_t clipTab = 4;
constexpr FileItem::FType clipType = 8;
// Roomier than a stored scene name; renameScene cuts the text to sceneNameChars.
constexpr int renameLength = 96;
// Scene names keep at most 63 characters.
constexpr int sceneNameChars = 63;

using gui_modules::IconButton;

struct TabRow
{
    const char* caption;
    juce::uint32 colour;
};
// Row i belongs to the tab value i + 1, since 0 stands for no tab chosen. The order must agree
// with the numbers in filterForTab, tabForScene and tabForType.
const TabRow tabRows[6] = {{"SHOW", colours::brightBlue}, {"SNAP", colours::snapOrange},
                           {"SNIP", colours::snipTan},    {"CLIP", colours::sage},
                           {"FX", colours::fxMauve},      {"CHAN", colours::chanKhaki}};

// Picks the mixer's engine for true and the editor's for false. The result is nullptr while that
// engine is not there, so callers test it.
ce::Clibrary* libraryOf(bool console)
{
    CcontrolEngine* engine = console ? CCE : CE;
    return engine != nullptr ? engine->lib : nullptr;
}

// An open show is one whose path is not empty; a show without scenes still counts as open.
bool showOpen(bool console)
{
    ce::Clibrary* lib = libraryOf(console);
    return lib != nullptr && !lib->actshow->textCopy().empty();
}

ncl::CparInt* tab()
{
    return viewState().library.modesw.get();
}

ncl::Cnode* syncNode()
{
    return CE != nullptr && CE->local != nullptr ? CE->local->setup->network->sync : nullptr;
}

ncl::Cnode* sortNode()
{
    return CE != nullptr && CE->globals != nullptr ? CE->globals->filesort : nullptr;
}

IconButton::Style below()
{
    return IconButton::Style::nameBelow;
}

// `icon` is used for both width and height, so the pictures are drawn square.
void look(IconButton& b, juce::uint32 lit, juce::uint32 unlit, juce::uint32 caption, int icon)
{
    b.onColor = lit;
    b.offColor = unlit;
    b.name.setColour(juce::Label::textColourId, juce::Colour(caption));
    b.iconWidth = icon;
    b.iconHeight = icon;
    b.iconTop = 1;
}

void captionColour(IconButton& b, juce::uint32 caption)
{
    b.name.setColour(juce::Label::textColourId, juce::Colour(caption));
    b.repaint();
}
} // namespace

// The media, mode, show and scenes listeners start without a node and are attached in the body;
// only syncListener has its node from the start.
Library::Library()
    : browser(548, 372, fileList),
      renameParam(std::make_unique<ncl::CparStr>(nullptr, "", nullptr, 0, renameLength)),
      editorScenes(548, 372, libraryOf(false), false), consoleScenes(548, 372, libraryOf(true), true),
      mixerButton(52, 48, picture("consoleX24Y24_png"), "MIXER", below(), colours::lightGrey,
                  gui_modules::IconButton::noBackground, colours::midGrey),
      editButton(52, 48, picture("specialPC_png"), "EDIT", below(), colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      showButton(52, 48, picture("showX24Y24_png"), "SHOW", below(), colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      showName(400, 48, 18, colours::lightGrey, "SHOWNAME", juce::Justification::centred),
      removeButton(64, 48, picture("clearIconSX16Y16_png"), "REMOVE", below(), colours::lightGrey,
                   gui_modules::IconButton::noBackground, colours::midGrey),
      addButton(48, 48, picture("createItemX16Y16_png"), "ADD", below(), colours::lightGrey,
                gui_modules::IconButton::noBackground, colours::midGrey),
      folderButton(56, 48, picture("addFolderX24Y24_png"), "FOLDER", below(), colours::lightGrey,
                   gui_modules::IconButton::noBackground, colours::midGrey),
      renameButton(64, 48, picture("editX16Y16_png"), "RENAME", below(), colours::lightGrey,
                   gui_modules::IconButton::noBackground, colours::midGrey),
      skipButton(48, 48, picture("skipX16Y16_png"), "SKIP", below(), colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      linkButton(48, 48, picture("joinX16Y16_png"), "LINK", below(), colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      deleteButton(56, 48, picture("deleteTrashX16Y16_png"), "DELETE", below(), colours::lightGrey,
                   gui_modules::IconButton::noBackground, colours::midGrey),
      upButton(48, 48, picture("upX16Y16_png"), "UP", below(), colours::lightGrey,
               gui_modules::IconButton::noBackground, colours::midGrey),
      sortSwitch(96, 48, picture("sortNameX24Y24_png"), picture("sortTypeX24Y24_png"),
                 picture("sortDateUpX24Y24_png"), picture("sortDateDownX24Y24_png")),
      downButton(48, 48, picture("downX16Y16_png"), "DOWN", below(), colours::lightGrey,
                 gui_modules::IconButton::noBackground, colours::midGrey),
      goPrevButton(104, 48, picture("goprevX24Y24_png"), "  GO|PREV", false),
      goNextButton(104, 48, picture("gonextX24Y24_png"), "  GO|NEXT", false),
      prevButton(96, 48, picture("prevX24Y24_png"), "PREV", false),
      nextButton(96, 48, picture("nextX24Y24_png"), "NEXT", false),
      goButton(88, 48, picture("goX24Y24_png"), "GO", false), mediaListener(this, nullptr, mediaId),
      modeListener(this, nullptr, libModeId), showListener(this, nullptr, actshowId),
      scenesListener(this, nullptr, scenesId), syncListener(this, syncNode(), syncId)
{
    setName("Library");
    addAndMakeVisible(browser);
    addChildComponent(editorScenes);
    addChildComponent(consoleScenes);

    // The library folder; made when missing, and an empty list when that fails.
    const juce::File home = LibAction::getLibraryFolder();
    if (home != juce::File()) (void)home.createDirectory();
    // The working folder picked last, while it is still inside the library folder.
    const juce::String picked = CE != nullptr && CE->guiprefs != nullptr
                                    ? juce::String::fromUTF8(CE->guiprefs->libhomedir->textCopy().c_str())
                                    : juce::String();
    // juce::File wants an absolute path, so the leading slash is tested before one is made from
    // the stored text. An empty or relative text thus falls back to the library folder.
    const bool usable = picked.startsWithChar('/') && FileBrowser::insideLibrary(juce::File(picked));
    browser.setPath(usable ? juce::File(picked) : home);

    look(mixerButton, colours::mustard, colours::dimGrey, colours::dimGrey, 32);
    // Off until the sync state reads 1; the call with syncId at the end of this constructor
    // applies the present state.
    mixerButton.setEnabled(false);
    look(editButton, colours::mustard, colours::dimGrey, colours::dimGrey, 32);
    look(showButton, showBlue, showBlue, showDark, 32);
    look(removeButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 32);
    look(addButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 24);
    look(folderButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 32);
    look(renameButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 28);
    look(skipButton, skipYellow, skipYellow, skipYellow, 28);
    look(linkButton, colours::green, colours::green, colours::green, 28);
    look(deleteButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 24);
    look(upButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 28);
    look(downButton, colours::lightGrey, colours::lightGrey, colours::lightGrey, 28);
    sortSwitch.onColor = sortSwitch.offColor = colours::steelBlue;
    sortSwitch.stepping = true;
    sortSwitch.setParam(static_cast<ncl::Cpar*>(sortNode()));
    for (IconButton* b : {&mixerButton, &editButton, &showButton, &removeButton, &addButton, &folderButton,
                          &renameButton, &skipButton, &linkButton, &deleteButton, &upButton, &downButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    addChildComponent(showName);
    addAndMakeVisible(sortSwitch);
    mediaListener.reassign(libraryMedia());
    for (gui_modules::ActionButton* b : {&goPrevButton, &goNextButton, &prevButton, &nextButton, &goButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
    }
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        // The tab is given the value it stands for, one above its index.
        tabs[i] = std::make_unique<gui_modules::TabField>(
            88, 56, tab(), static_cast<int>(i) + 1, tabRows[i].caption, juce::Image(), tabRows[i].colour);
        addAndMakeVisible(*tabs[i]);
    }
    modeListener.reassign(tab());
    showListener.reassign(CE != nullptr ? CE->lib->actshow : nullptr);
    scenesListener.reassign(CE != nullptr ? CE->lib->scenes : nullptr);
    // Nothing has changed yet to trigger the listeners, so the view is brought to the present
    // state by hand. This has to follow the making of the tabs, because modeRefresh and resized
    // use them without a null test.
    listener_callback(mediaId, nullptr);
    listener_callback(actshowId, nullptr);
    listener_callback(syncId, nullptr);
    // The view is built when first shown: a tab chosen before (by a key command) stays.
    if (tab()->getPos() == 0) tab()->setPos(2);
    setSize(1230, 440);
}

Library::~Library() = default;

// Several parts share a place because modeRefresh shows only the set that fits the mode; the
// overlap groups mark these. RENAME moves with editingShow, to x 256 where FOLDER is hidden and to
// 320 beside it otherwise, so a change of that flag needs a new layout.
void Library::resized()
{
    const auto at = [](int x, int y) { return layout::At(x, y); };
    layout::apply({
        {"browser", browser, at(8, 64), layout::Overlap::group1},
        {"scenes", editorScenes, at(8, 64), layout::Overlap::group1},
        {"console scenes", consoleScenes, at(8, 64), layout::Overlap::group1},
        {"MIXER", mixerButton, at(12, 8)},
        {"EDIT", editButton, at(64, 8)},
        {"SHOW", showButton, at(124, 8)},
        {"show name", showName, at(124, 8), layout::Overlap::group1},
        {"REMOVE", removeButton, at(182, 8), layout::Overlap::group2},
        {"ADD", addButton, at(200, 8), layout::Overlap::group2},
        {"FOLDER", folderButton, at(256, 8), layout::Overlap::group3},
        {"RENAME", renameButton, editingShow ? at(256, 8) : at(320, 8), layout::Overlap::group3},
        {"SKIP", skipButton, at(332, 8), layout::Overlap::group3},
        {"LINK", linkButton, at(384, 8), layout::Overlap::group2},
        {"DELETE", deleteButton, at(392, 8), layout::Overlap::group2},
        {"UP", upButton, at(444, 8), layout::Overlap::group1},
        {"sort order", sortSwitch, at(456, 8), layout::Overlap::group1},
        {"DOWN", downButton, at(496, 8), layout::Overlap::group1},
        {"SHOW tab", *tabs[0], at(564, 4)},
        {"SNAP tab", *tabs[1], at(652, 4)},
        {"SNIP tab", *tabs[2], at(740, 4)},
        {"CLIP tab", *tabs[3], at(828, 4)},
        {"FX tab", *tabs[4], at(916, 4)},
        {"CHAN tab", *tabs[5], at(1004, 4)},
        {"GO|PREV", goPrevButton, at(572, 380)},
        {"GO|NEXT", goNextButton, at(684, 380)},
        {"PREV", prevButton, at(796, 380)},
        {"NEXT", nextButton, at(900, 380)},
        {"GO", goButton, at(1004, 380)},
    });
}

void Library::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    // In mixer mode the SHOW button and the tabs are hidden, so the recess and the strip that go
    // with them are left black.
    const bool local = libraryMedia()->getPos() != mixerMedia;
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(8, 4, 548, 56);
    if (local) g.fillRect(1092, 4, 10, 56);
    g.fillRect(564, 372, 538, 64);
    g.setColour(juce::Colour(colours::black));
    g.fillRect(12, 8, 52, 48);
    g.fillRect(64, 8, 52, 48);
    if (local) g.fillRect(124, 8, 52, 48);
}

// Makes a short title from a show path on the mixer: "I:/shows/gig" gives "INT: /shows/gig", and
// "U:/gig" gives "USB: gig".
juce::String Library::mixerTitle(const juce::String& p)
{
    const int t = p.lastIndexOfChar('/');
    // Covers a path without any slash, where the index is -1, as well as a slash in the first two
    // places.
    if (t <= 1) return {};
    if (p.length() > 1 && p[1] == ':')
    {
        const juce::String drive = p[0] == 'I' ? "INT: " : p[0] == 'U' ? "USB: " : "";
        // The slash after the colon is dropped only when it is the last one, that is for a file
        // directly in the root. Another drive letter is cut off too, but gets no prefix.
        return drive + p.substring(p.length() > 2 && p[2] == '/' && t == 2 ? 3 : 2);
    }
    return p;
}

// Gives the file type that the browser is to list for a tab. It is the counterpart of tabForType:
// tab 4 gives 8, and type 8 leads back to tab 4.
FileItem::FType Library::filterForTab(int modesw, bool active)
{
    switch (modesw)
    {
    case 1:
        // With a show open the SHOW tab no longer limits the browser to show files, so that items
        // to add can be picked there; 0 is also the answer when no tab is chosen.
        return active ? 0 : libfolder::showType;
    case 2:
        return 6;
    case 3:
        return 10;
    case 4:
        return 8;
    case 5:
        return 9;
    case 6:
        return 11;
    default:
        return 0;
    }
}

int Library::tabForScene(int type)
{
    // Indexed by scene type: 1 gives tab 4 (CLIP), 3 gives tab 3 (SNIP) and 4 to 8 all give tab 6
    // (CHAN). A type outside the table gives 0, on which the caller leaves the tab alone.
    static const int tabs[ce::Clibrary::numTypes] = {2, 4, 5, 3, 6, 6, 6, 6, 6};
    return type >= 0 && type < ce::Clibrary::numTypes ? tabs[type] : 0;
}

// Several types can share a tab: 6 and 7 belong to SNAP, 11 to 15 to CHAN. The result 0 means that
// no tab owns the type, and selectionChanged then keeps the present one.
int Library::tabForType(FileItem::FType type)
{
    switch (type)
    {
    case 5:
        return 1;
    case 6:
    case 7:
        return 2;
    case 8:
        return 4;
    case 9:
        return 5;
    case 10:
        return 3;
    default:
        return type >= 11 && type <= 15 ? 6 : 0;
    }
}

// Relies on showActive as modeRefresh last set it, so it has to run after that. With twelve scenes
// in an open show the caption reads "12 SCNS".
void Library::setShowCaption()
{
    ce::Clibrary* lib = libraryOf(false);
    if (showActive && lib != nullptr)
    {
        showButton.name.setText(juce::String(lib->sceneCount) + " SCNS", juce::dontSendNotification);
        showButton.onColor = showButton.offColor = showBlue;
    }
    else
    {
        showButton.name.setText("SHOW", juce::dontSendNotification);
        showButton.onColor = showButton.offColor = showDark;
    }
    showButton.repaint();
    // The mixer's title lies over this button and must go when the editor's caption is shown.
    showName.setVisible(false);
}

void Library::setMixerTitle()
{
    ce::Clibrary* lib = libraryOf(true);
    // No scenes counts as no show here, whatever path the mixer's library holds.
    if (lib == nullptr || lib->sceneCount == 0)
    {
        showName.setText("PLEASE OPEN SHOWFILE ON CONNECTED MIXER", juce::dontSendNotification);
        showName.setColour(juce::Label::textColourId, juce::Colour(colours::lightGrey));
    }
    else
    {
        showName.setText(mixerTitle(juce::String::fromUTF8(lib->actshow->textCopy().c_str())),
                         juce::dontSendNotification);
        showName.setColour(juce::Label::textColourId, juce::Colour(showBlue));
    }
    showName.setVisible(true);
}

// Builds the page on first use. Code that only wants to update an existing page tests showPage
// instead, so that it does not build one.
LibShow& Library::libShow()
{
    if (showPage == nullptr)
    {
        showPage = std::make_unique<LibShow>(538, 308, this);
        layout::apply({{"show page", *showPage, {564, 64}}});
        // Added hidden; pageSwitch decides when the page is seen.
        addChildComponent(*showPage);
    }
    return *showPage;
}

LibClip& Library::libClip()
{
    auto& page = pages[clipTab];
    if (page == nullptr)
    {
        page = std::make_unique<LibClip>(538, 308, &browser);
        addChildComponent(*page);
        layout::apply({{"clip page", *page, {564, 64}}});
        // A page built late has missed the selection made before it, so it is passed on now. The
        // page is already in its slot, where passSelection finds it.
        passSelection();
    }
    // The cast holds as long as this slot is filled here and not by makePage, which is why
    // pageSwitch calls libClip before it looks at the slot.
    return static_cast<LibClip&>(*page);
}

void Library::pageSwitch()
{
    // The filter depends on showActive as well as on the tab, so modeRefresh has to set that flag
    // before it calls this.
    browser.setFileTypeFilter(filterForTab(tab()->getPos(), showActive));
    const int shown = tab()->getPos();
    const bool mixer = libraryMedia()->getPos() == mixerMedia;
    const bool showTab = shown == 1 && !mixer;
    if (showTab)
        libShow().setVisible(true);
    else if (showPage != nullptr)
        showPage->setVisible(false);
    if (shown == static_cast<int>(clipTab)) libClip();
    // The tab value is clamped so that it cannot index beyond the array.
    auto& page = pages[static_cast<size_t>(juce::jlimit(0, static_cast<int>(pages.size()) - 1, shown))];
    // Pages are made when their tab is first shown. makePage may be unset or return nullptr; the
    // tab then has no page, and the next switch to it tries again.
    if (page == nullptr && makePage != nullptr && (page = makePage(shown)) != nullptr)
    {
        addChildComponent(*page);
        layout::apply({{"tab page", *page, {564, 64}}});
        passSelection();
    }
    // Hides the old page and shows the new one in one pass; in mixer mode they are all hidden.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] != nullptr) pages[i]->setVisible(!mixer && static_cast<int>(i) == shown);
}

// Hands the pages either a browser item or a scene record, with its path. With nothing selected
// both pointers are nullptr, so that the pages can drop what they showed.
void Library::passSelection()
{
    ce::Clibrary* lib = libraryOf(false);
    const FileItem* item = nullptr;
    ce::SceneRecord* scene = nullptr;
    juce::String path;
    if (editingShow)
    {
        const int sel = editorScenes.getNumSelectedOrIdx();
        const int index = sel < 0 ? -sel - 1 : -1;
        // The index is tested against sceneCount because records beyond it may hold leftovers.
        scene = lib != nullptr && index >= 0 && index < lib->sceneCount ? &lib->records[index] : nullptr;
        if (scene != nullptr) path = juce::String::fromUTF8(scene->file);
    }
    else if (const int sel = browser.getNumSelectedOrIdx(); sel < 0)
        item = browser.getFileItem(-sel - 1, &path);
    for (auto& page : pages)
        if (page != nullptr) page->updateSelection(item, scene, path);
}

// Brings the whole view into line with the media mode and the open show. It works from the present
// state alone, so it can be run again at any time.
void Library::modeRefresh()
{
    const int m = libraryMedia()->getPos();
    const bool mixer = m == mixerMedia;
    showActive = showOpen(mixer);
    for (juce::Button* b : {static_cast<juce::Button*>(&goButton), static_cast<juce::Button*>(&goPrevButton),
                            static_cast<juce::Button*>(&goNextButton),
                            static_cast<juce::Button*>(&prevButton), static_cast<juce::Button*>(&nextButton)})
        b->setEnabled(showActive);
    framework_buttons::setLit(mixerButton, mixer);
    framework_buttons::setLit(editButton, m == editMedia);
    ce::Clibrary* lib = libraryOf(mixer);
    // The listeners follow the library on screen, so a change of scenes is reported by the mixer's
    // library in mixer mode and by the editor's otherwise.
    showListener.reassign(lib != nullptr ? lib->actshow : nullptr);
    scenesListener.reassign(lib != nullptr ? lib->scenes : nullptr);
    if (mixer)
    {
        // The mixer's scenes are for viewing and going to only, so the editing state is dropped
        // along with its tools.
        editingShow = false;
        for (juce::Component* c :
             {static_cast<juce::Component*>(&showButton), static_cast<juce::Component*>(&browser),
              static_cast<juce::Component*>(&folderButton), static_cast<juce::Component*>(&sortSwitch),
              static_cast<juce::Component*>(&deleteButton), static_cast<juce::Component*>(&addButton),
              static_cast<juce::Component*>(&renameButton), static_cast<juce::Component*>(&linkButton),
              static_cast<juce::Component*>(&skipButton), static_cast<juce::Component*>(&upButton),
              static_cast<juce::Component*>(&downButton), static_cast<juce::Component*>(&removeButton)})
            c->setVisible(false);
        for (auto& t : tabs) t->setVisible(false);
        if (showPage != nullptr) showPage->setVisible(false);
        for (auto& page : pages)
            if (page != nullptr) page->setVisible(false);
        editorScenes.setVisible(false);
        consoleScenes.setVisible(true);
        // Asked once on entering: the reply's own notification must not ask again.
        if (lib != nullptr) ruv::requestNode(lib->scenes);
        repaint();
        setMixerTitle();
        return;
    }
    // Both are needed: when the show is closed while the mode is still showMedia, the browser
    // comes back instead of an empty scene list.
    editingShow = m == showMedia && showActive;
    framework_buttons::setLit(showButton, editingShow);
    captionColour(showButton, editingShow ? colours::black : showActive ? showBlue : showDark);
    showButton.setVisible(true);
    for (juce::Component* c :
         {static_cast<juce::Component*>(&browser), static_cast<juce::Component*>(&folderButton),
          static_cast<juce::Component*>(&sortSwitch), static_cast<juce::Component*>(&deleteButton),
          static_cast<juce::Component*>(&addButton)})
        c->setVisible(!editingShow);
    // Undoes the disarming that addScene does after an add.
    addButton.clickEnabled = true;
    addButton.setInterceptsMouseClicks(true, true);
    addButton.onColor = colours::lightGrey;
    renameButton.setVisible(true);
    consoleScenes.setVisible(false);
    editorScenes.setVisible(editingShow);
    // These tools act on scenes and take the places of the browser's tools, which were switched
    // the opposite way above.
    for (juce::Component* c :
         {static_cast<juce::Component*>(&linkButton), static_cast<juce::Component*>(&skipButton),
          static_cast<juce::Component*>(&upButton), static_cast<juce::Component*>(&downButton),
          static_cast<juce::Component*>(&removeButton)})
        c->setVisible(editingShow);
    for (auto& t : tabs) t->setVisible(true);
    pageSwitch();
    if (showPage != nullptr) showPage->set_add_button(!editingShow, true);
    // RENAME's place depends on editingShow, which may just have changed.
    resized();
    // The list now on screen has a selection of its own. The message makes handleMessage run
    // selectionChanged once this refresh is over, not in the middle of it.
    postMessage(new CallbackEvent(11, 0, this));
    repaint();
    setShowCaption();
}

void Library::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case mediaId:
    case actshowId:
        modeRefresh();
        break;
    case libModeId:
        // In mixer mode no page may appear; modeRefresh runs pageSwitch on the way back, so a tab
        // chosen meanwhile is not lost.
        if (libraryMedia()->getPos() != mixerMedia) pageSwitch();
        break;
    case scenesId:
        // The scene count appears in a different place in each mode: in the title for the mixer,
        // on the SHOW button for the editor.
        if (libraryMedia()->getPos() == mixerMedia)
            setMixerTitle();
        else
            setShowCaption();
        break;
    case syncId:
    {
        auto* sync = static_cast<ncl::Cpar*>(syncNode());
        // The mixer's list can be entered only while the sync state reads 1.
        mixerButton.setEnabled(sync != nullptr && sync->getPos() == 1);
        break;
    }
    default:
        break;
    }
}

// `owner` is the component that gets the editor's answer: the browser for files and folders, this
// view for scene names.
void Library::openNameEditor(juce::Button& from, ncl::CparStr& param, juce::Component* owner, int type,
                             const char* title, const char* action, const char* pictureName)
{
    auto editor = std::make_unique<NameEditor>(false, 64, false);
    // Static because the editor is given its address, which must stay valid after this returns.
    static juce::Image actionImage;
    actionImage = picture(pictureName);
    editor->configure(&param, title, action, &actionImage, "CLOSE", nameEditorWidth, nameEditorHeight, owner,
                      static_cast<NameEditor::NameEditType>(type), 0, 0);
    callOuts.launch(std::move(editor), from.getScreenBounds());
}

void Library::buttonClicked(juce::Button* b)
{
    const bool mixer = libraryMedia()->getPos() == mixerMedia;
    if (b == &mixerButton)
        libraryMedia()->setPos(mixerMedia);
    else if (b == &editButton)
        libraryMedia()->setPos(editMedia);
    else if (b == &showButton)
    {
        // Without an open show there is no scene list to switch to.
        if (showActive) libraryMedia()->setPos(showMedia);
    }
    else if (b == &folderButton)
    {
        browser.nameParam->setString("");
        // The browser handles the answer itself and goes by this action, so it is set before the
        // editor opens.
        browser.pendingAction = FileBrowser::createFolderAction;
        openNameEditor(folderButton, *browser.nameParam, &browser, NameEditor::EditBrowserEntry,
                       "CREATE FOLDER", "CREATE", "saveX24Y24_png");
    }
    else if (b == &renameButton && !editingShow)
    {
        const int sel = browser.getNumSelectedOrIdx();
        // Zero or above means that no entry is selected, so there is nothing to rename.
        if (sel >= 0) return;
        const FileItem* item = browser.getFileItem(-sel - 1, nullptr);
        browser.nameParam->setString(item->name.toRawUTF8());
        browser.pendingAction = FileBrowser::renameAction;
        openNameEditor(renameButton, *browser.nameParam, &browser, NameEditor::EditBrowserEntry,
                       "RENAME ENTRY", "DONE", "doneButtonX16Y16_png");
    }
    else if (b == &renameButton)
    {
        const ce::SceneRecord* r = editorScenes.getListItem(-editorScenes.getNumSelectedOrIdx() - 1, nullptr);
        if (r == nullptr) return;
        // The editor works on a copy; the record changes only when renameScene takes the answer.
        renameParam->setString(r->name);
        openNameEditor(renameButton, *renameParam, this, NameEditor::EditLibraryEntry, "RENAME ENTRY", "DONE",
                       "doneButtonX16Y16_png");
    }
    else if (b == &deleteButton)
        browser.deleteFile(false);
    else if (b == &addButton)
    {
        // Disarmed after an add until the next selection.
        if (addButton.isVisible() && addButton.clickEnabled) addScene();
    }
    else if (b == &removeButton)
        removeScene();
    else if (b == &upButton)
        moveScene(-1);
    else if (b == &downButton)
        moveScene(1);
    else if (b == &skipButton || b == &linkButton)
    {
        const int sel = editorScenes.getNumSelectedOrIdx();
        ce::Clibrary* lib = libraryOf(false);
        if (sel >= 0 || lib == nullptr) return;
        ce::SceneRecord& r = lib->records[-sel - 1];
        // Both buttons share this code, as they differ only in the flag that they turn over.
        uint8_t& flag = b == &skipButton ? r.skip : r.link;
        flag = flag != 0 ? 0 : 1;
        framework_buttons::setLit(*b, flag != 0);
        showChanged();
    }
    else
    {
        // The remaining buttons differ only in the option they pass on. The mode decides whether
        // the mixer's show or the editor's moves.
        const std::pair<juce::Button*, LibAction::Goopt> goRow[] = {{&goButton, LibAction::GO},
                                                                    {&goPrevButton, LibAction::GOPREV},
                                                                    {&goNextButton, LibAction::GONEXT},
                                                                    {&prevButton, LibAction::PREV},
                                                                    {&nextButton, LibAction::NEXT}};
        for (const auto& [button, opt] : goRow)
            if (b == button)
            {
                if (mixer)
                    LibAction::sceneGoMixer(opt);
                else
                    LibAction::scene_go(opt, false);
            }
    }
}

// To be called after any edit of the scene records. The unsaved mark lives in the SHOW page, so
// this builds the page if it has not been shown yet.
void Library::showChanged()
{
    if (ce::Clibrary* lib = libraryOf(false)) lib->updateListPars();
    editorScenes.redrawlist();
    libShow().show_changed();
}

void Library::addScene()
{
    ce::Clibrary* lib = libraryOf(false);
    juce::String path;
    const int sel = browser.getNumSelectedOrIdx();
    const FileItem* item = sel < 0 ? browser.getFileItem(-sel - 1, &path) : nullptr;
    // Folders and show files cannot become scenes. The path must be shorter than the field, as
    // getNumBytesAsUTF8 does not count the closing null; a cut path would name another file.
    if (lib == nullptr || item == nullptr || item->type <= libfolder::showType || !showOpen(false) ||
        lib->sceneCount >= ce::Clibrary::capacity ||
        path.getNumBytesAsUTF8() >= sizeof(ce::SceneRecord::file))
        return;
    // The scene goes in after the current one: with 5 scenes and the current one at 2 it gets
    // index 3, with the current one at 4 it is appended at 5. An empty show starts at 0.
    const int at = lib->sceneCount == 0 ? 0 : juce::jlimit(0, lib->sceneCount, lib->scenenum->getPos() + 1);
    // Moved from the end downwards so that no record is overwritten before it has been copied. The
    // capacity test above leaves room for the last one.
    for (int i = lib->sceneCount; i > at; --i) lib->records[i] = lib->records[i - 1];
    ce::SceneRecord& r = lib->records[at];
    // Still holds the old record, which was copied and not taken away; without the reset its tag,
    // MIDI text and flags would pass to the new scene.
    r = ce::SceneRecord{};
    item->name.substring(0, 63).copyToUTF8(r.name, sizeof r.name);
    path.copyToUTF8(r.file, sizeof r.file);
    // Turns a file type into a scene type: 8 gives 1, 10 gives 3 and 11 gives 4. Together with
    // tabForScene it must lead to the same tab as tabForType does for the file.
    static const int sceneKinds[libfolder::numTypes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    r.type = sceneKinds[item->type];
    if (r.type == 3)
    {
        // Stays at -1 unless the snippet yields a count, and the info text is then left empty
        // instead of showing a wrong number.
        int pars = -1;
        LibAction::extract_snippet_data(path.toRawUTF8(), &pars);
        if (pars >= 0) juce::String(juce::String(pars) + " PARS").copyToUTF8(r.info, sizeof r.info);
    }
    else if (r.type == fxScene || r.type >= firstChannelScene)
    {
        // The hook is optional; without it the scene is added with its name, file and type only.
        if (fillPresetScene != nullptr) fillPresetScene(r, path);
    }
    lib->sceneCount++;
    // Comes before the disarming below, since the refresh that follows a change of mode arms ADD
    // again.
    libraryMedia()->setPos(showMedia);
    showChanged();
    // Set only after sceneCount has grown, so that the new index lies within the list. The next
    // add therefore goes in behind this scene.
    lib->scenenum->setPos(at);
    editorScenes.redrawlist();
    // Armed again by the next selection.
    addButton.clickEnabled = false;
    addButton.setInterceptsMouseClicks(false, false);
    addButton.onColor = colours::midGrey;
    libShow().set_add_button(true, false);
}

void Library::removeScene()
{
    ce::Clibrary* lib = libraryOf(false);
    const int sel = editorScenes.getNumSelectedOrIdx();
    if (lib == nullptr || sel >= 0) return;
    const int i = -sel - 1;
    if (i >= lib->sceneCount) return;
    // Closes the gap from the front: removing index 1 of 4 copies 2 to 1 and 3 to 2. The bound
    // keeps the loop from reading past the last scene.
    for (int k = i; k + 1 < lib->sceneCount; ++k) lib->records[k] = lib->records[k + 1];
    lib->sceneCount--;
    // Never before the first scene, also when none remains.
    if (lib->scenenum->getPos() >= lib->sceneCount) lib->scenenum->setPos(std::max(0, lib->sceneCount - 1));
    // Told explicitly, because the number may be the same as before while another scene now stands
    // at it.
    lib->scenenum->notify();
    showChanged();
}

void Library::moveScene(int by)
{
    ce::Clibrary* lib = libraryOf(false);
    const int sel = editorScenes.getNumSelectedOrIdx();
    if (lib == nullptr || sel >= 0) return;
    const int i = -sel - 1;
    const int j = i + by;
    // The first scene cannot go up nor the last one down; the click then changes nothing.
    if (j < 0 || j >= lib->sceneCount) return;
    std::swap(lib->records[i], lib->records[j]);
    // The current scene follows the one that was moved, so repeated clicks can carry it further.
    lib->scenenum->setPos(j);
    showChanged();
}

void Library::renameScene()
{
    ce::Clibrary* lib = libraryOf(false);
    const int sel = editorScenes.getNumSelectedOrIdx();
    // The selection is tested again because the editor was open in between and the list may have
    // changed.
    if (lib == nullptr || sel >= 0 || -sel - 1 >= lib->sceneCount) return;
    ce::SceneRecord& r = lib->records[-sel - 1];
    const juce::String name =
        juce::String::fromUTF8(renameParam->textCopy().c_str()).substring(0, sceneNameChars);
    // Closing the editor unchanged is no change to the show.
    if (name == juce::String::fromUTF8(r.name)) return;
    // Clears the whole field, so that nothing of a longer old name remains behind the new one.
    std::fill(std::begin(r.name), std::end(r.name), '\0');
    name.copyToUTF8(r.name, sizeof r.name);
    showChanged();
}

void Library::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    ce::Clibrary* lib = libraryOf(false);
    if (!gui_modules::prefMouseWheel() || lib == nullptr || libraryMedia()->getPos() != showMedia ||
        !showOpen(false))
    {
        // Fractions collected earlier must not count when the wheel is used on the show again.
        wheelRest = 0;
        return;
    }
    // Smooth wheels send fractions: they add up until a whole scene is reached.
    if ((wheelRest > 0 && wheel.deltaY < 0) || (wheelRest < 0 && wheel.deltaY > 0)) wheelRest = 0;
    // Three moves of 0.4 add up to 1.2, which gives one step and leaves 0.2 for the next move. A
    // change of direction has just dropped the rest, so turning back does not first have to undo
    // it.
    wheelRest += wheel.deltaY;
    // The cast rounds towards zero, so it works alike in both directions: -1.2 gives -1 step and
    // leaves -0.2.
    const int steps = static_cast<int>(wheelRest);
    wheelRest -= static_cast<float>(steps);
    if (steps != 0) lib->scenenum->step(steps);
}

void Library::sceneSelectionChanged()
{
    const int sel = editorScenes.getNumSelectedOrIdx();
    // Becomes -1 when no scene is selected, which the list answers with nullptr and the code below
    // treats as "none".
    const int index = sel < 0 ? -sel - 1 : -1;
    const ce::SceneRecord* r = editorScenes.getListItem(index, nullptr);
    if (showPage != nullptr) showPage->updateSelection(nullptr, r != nullptr ? index : -1, {});
    framework_buttons::setLit(skipButton, r != nullptr && r->skip != 0);
    framework_buttons::setLit(linkButton, r != nullptr && r->link != 0);
    if (r == nullptr)
    {
        // Forgotten, so that selecting the same scene afterwards counts as a new selection.
        lastSelection = -1;
        return;
    }
    // Done before the tab is considered, so the clip is loaded even when the tab stays as it is.
    if (r->type == clipScene) libClip().loadAudiofile();
    const int m = tab()->getPos();
    // On the SHOW tab, or with none chosen, the first report of a scene keeps the tab so that one
    // can go through the list there. A second report of the same index goes on and opens the tab
    // of the scene's type.
    if ((m == 0 || m == 1) && index != lastSelection)
    {
        lastSelection = index;
        return;
    }
    if (const int owner = tabForScene(r->type); owner != 0) tab()->setPos(owner);
    lastSelection = index;
}

void Library::selectionChanged()
{
    // Done before the mode is looked at, so the pages are kept up to date in mixer mode too.
    passSelection();
    if (libraryMedia()->getPos() == mixerMedia) return;
    if (editingShow)
    {
        sceneSelectionChanged();
        return;
    }
    const int sel = browser.getNumSelectedOrIdx();
    const int index = sel < 0 ? -sel - 1 : -1;
    juce::String path;
    const FileItem* item = browser.getFileItem(index, &path);
    if (showPage != nullptr)
    {
        showPage->updateSelection(item, -1, path);
        showPage->set_add_button(item != nullptr && item->type > libfolder::showType && showOpen(false),
                                 true);
    }
    // Skip and link are properties of scenes; a file has neither.
    framework_buttons::setLit(skipButton, false);
    framework_buttons::setLit(linkButton, false);
    const bool sceneFile = item != nullptr && item->type > libfolder::showType;
    // ADD shows only for a file that addScene would accept by its type, and only with a show open
    // to take it.
    addButton.setVisible(sceneFile && showOpen(false));
    addButton.clickEnabled = true;
    // A new selection arms the button again after an add.
    addButton.setInterceptsMouseClicks(true, true);
    if (item == nullptr)
    {
        lastSelection = -1;
        return;
    }
    if (item->type == clipType) libClip().loadAudiofile();
    const int m = tab()->getPos();
    // The same two steps as for scenes, but only while a show is open, when files are picked here
    // for adding. Without an open show the first selection already switches to the file's tab.
    if (showOpen(false) && (m == 0 || m == 1) && index != lastSelection)
    {
        lastSelection = index;
        return;
    }
    if (const int owner = tabForType(item->type); owner != 0) tab()->setPos(owner);
    lastSelection = index;
}

void Library::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    // The cast gives nullptr for a message of another kind, which is ignored.
    if (e == nullptr) return;
    // Posted by modeRefresh when the list on screen may have changed.
    if (e->type == 11 && e->value == 0) selectionChanged();
    // The scene-rename editor's answer.
    if (e->type == 4 && editingShow) renameScene();
    // The SHOW page's second way to ADD.
    if (e->type == 9 && e->value == 42 && addButton.isVisible()) buttonClicked(&addButton);
}
