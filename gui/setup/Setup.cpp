/*
 * Builds the set-up window and switches its four pages. The tabs share one position in the view
 * state; a listener on it calls showTab(), which shows the page of that index and hides the
 * others. Initialising the console takes two passes through buttonClicked(): the first opens a
 * scope editor on `scopes`, and the editor's click on the hidden trigger makes the second, which
 * runs the initialisation with the marks chosen. The constructor publishes its connection page in
 * connectPage and the destructor withdraws it.
 */
#include "gui/setup/Setup.h"

#include "core/colors.h"
#include "core/user_ui.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/SetupAudio.h"
#include "gui/setup/SetupGeneral.h"
#include "gui/setup/SetupRemote.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce_scopes.h"
#include "model/control/consoleinit.h"

// Does not own the page: the Setup that set it holds the page.
ConnectPage* connectPage = nullptr;

juce::ApplicationCommandManager* Setup::commandManager = nullptr;

namespace
{
constexpr int setupTabListenerId = 0;
const char* const setupTabCaptions[Setup::numTabs] = {"CONNECT", "GENERAL", "AUDIO", "REMOTE"};

// The icon is attached on the window's first showing.
std::unique_ptr<gui_modules::IconButton> makeToolButton(int w, const char* caption)
{
    auto button = std::make_unique<gui_modules::IconButton>(
        w, 32, juce::Image(), caption, gui_modules::IconButton::Style::nameBesideBare, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    button->backColor = colours::unlitGrey;
    button->outline = true;
    return button;
}
} // namespace

// tabListener is the last member declared, so it is destroyed before the pages that its callback
// touches.
Setup::Setup(MainComponent* main) : tabListener(this, viewState().setup.tabidx.get(), setupTabListenerId)
{
    setName("Setup");
    for (int k = 0; k < numTabs; ++k)
    {
        tabs[k] = std::make_unique<gui_modules::TabField>(
            140, 40, viewState().setup.tabidx.get(), k, setupTabCaptions[k], juce::Image(), colours::mustard);
        addAndMakeVisible(*tabs[k]);
    }

    connect = std::make_unique<ConnectPage>();
    connectPage = connect.get();
    // Pages are added hidden, which leaves showTab() alone to decide what is seen.
    addChildComponent(*connect);
    general = std::make_unique<SetupGeneral>();
    addChildComponent(*general);
    audio = std::make_unique<SetupAudio>();
    addChildComponent(*audio);
    remote = std::make_unique<SetupRemote>(main);
    addChildComponent(*remote);

    scopes = std::make_unique<ce::Cscopes>(nullptr, false, true);

    initConsole = makeToolButton(180, "INIT CONSOLE");
    initConsole->addListener(this);
    addAndMakeVisible(*initConsole);
    trigger.addListener(this);
    shortcutKeys = makeToolButton(180, "SHORTCUT KEYS");
    shortcutKeys->addListener(this);
    addAndMakeVisible(*shortcutKeys);
    initKeys = makeToolButton(120, "INIT KEYS");
    initKeys->addListener(this);
    addAndMakeVisible(*initKeys);

    // Must follow the assignment of connectPage, since discovery replies reach the page through
    // that pointer.
    connectPage->findDevices();
    // Shows the tab already selected in the view state without waiting for a change of it.
    showTab();
}

Setup::~Setup()
{
    // The scope set goes with this window: an editor still open lets go of it first.
    if (scopeEditor != nullptr)
    {
        scopeEditor->configure(nullptr, 3);
        // The parent is the call-out box. It is deleted later, from the message loop, so the
        // editor can outlive `scopes`; that is why it was detached above.
        if (auto* box = scopeEditor->getParentComponent()) box->exitModalState(0);
    }
    // Cleared only while it still points to this window's page, so that another window's page
    // stays reachable.
    if (connectPage == connect.get()) connectPage = nullptr;
}

// The order must match setupTabCaptions, because tab k shows page k.
juce::Component* Setup::page(int k) const
{
    switch (k)
    {
    case 0:
        return connect.get();
    case 1:
        return general.get();
    case 2:
        return audio.get();
    case 3:
        return remote.get();
    default:
        return nullptr;
    }
}

void Setup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    // The strip behind the tool buttons starts where the fourth tab ends: 4 + 4 * 140 = 564.
    g.fillRect(564, 4, 540, 40);
}

// JUCE calls this only for the component whose own flag changed, so the connection page has to be
// told from here when the window shows or hides. That comes before the early return, which skips
// only the pictures.
void Setup::visibilityChanged()
{
    if (isVisible()) connect->resumeRescan();
    connect->followVisibility();
    if (!isVisible() || picturesAttached) return;
    picturesAttached = true;
    initConsole->icon = initKeys->icon = gui_modules::Pictures::get("resetX24Y24_png");
    shortcutKeys->icon = gui_modules::Pictures::get("keyboardX24Y24_png");
    connect->modelButton->icon = gui_modules::Pictures::get("listboxX4Y16_png");
    repaint();
}

void Setup::resized()
{
    layout::apply({
        {"shortcut keys", *shortcutKeys, {580, 8}},
        {"init keys", *initKeys, {772, 8}},
        {"init console", *initConsole, {920, 8}},
    });
    // The tabs' pages share one place: one of them shows at a time.
    for (int k = 0; k < numTabs; ++k)
        layout::apply({
            {setupTabCaptions[k], *tabs[k], {4 + 140 * k, 4}},
            {"tab page", *page(k), {4, 44, getWidth() - 16, getHeight() - 44}, layout::Overlap::group1},
        });
}

void Setup::listener_callback(int id, ncl::Cnode*)
{
    if (id == setupTabListenerId) showTab();
}

void Setup::showTab()
{
    const int selected = viewState().setup.tabidx->getPos();
    // An index outside 0 to 3 would hide every page.
    for (int k = 0; k < numTabs; ++k) page(k)->setVisible(k == selected);
}

void Setup::buttonClicked(juce::Button* button)
{
    if (button == initConsole.get())
    {
        constexpr int initCode = 9999;
        constexpr int initMode = 3;
        // Every opening starts from the default marks, not from the last choice.
        scopes->exec("@");
        auto editor = std::make_unique<SnapshotScopeEdit>(&trigger);
        editor->set_action_btn("INIT", gui_modules::Pictures::get("consoleX24Y24_png"), this, initCode, 0);
        editor->set_cancel_btn(nullptr, 0);
        editor->configure(scopes.get(), initMode);
        // Taken before the move, as the call-out then owns the editor; the safe pointer becomes
        // null when the editor is deleted.
        scopeEditor = editor.get();
        juce::CallOutBox::launchAsynchronously(std::move(editor), initConsole->getScreenBounds(), nullptr);
    }
    else if (button == &trigger)
        initialize_console(scopes.get());
    else if (button == shortcutKeys.get())
        openKeymapEditor();
    else if (button == initKeys.get())
        askResetKeys();
}

void Setup::openKeymapEditor()
{
    if (commandManager == nullptr) return;
    auto editor = std::make_unique<KeymapEditor>(*commandManager->getKeyMappings());
    juce::CallOutBox::launchAsynchronously(std::move(editor), shortcutKeys->getScreenBounds(), nullptr);
}

void Setup::askResetKeys()
{
    if (commandManager == nullptr) return;
    // The answer comes after this method has returned, when the window may be gone.
    juce::Component::SafePointer<Setup> self(this);
    userUi().askBox(
        UserUi::Icon::question, juce::translate("Reset to defaults"),
        juce::translate("Are you sure you want to reset all the key-mappings to their default state?"),
        {juce::translate("Reset"), juce::translate("Cancel")},
        [self](int result)
        {
            // 1 is the first button, Reset; other results leave the mappings alone.
            if (result == 1 && self != nullptr && commandManager != nullptr)
                commandManager->getKeyMappings()->resetToDefaultMappings();
        });
}

// `false` leaves out the JUCE editor's own reset button; INIT KEYS does that job.
KeymapEditor::KeymapEditor(juce::KeyPressMappingSet& mappings) : editor(mappings, false)
{
    // An opaque component must cover its whole area, which the fill in paint() does.
    setOpaque(true);
    editor.setColours(juce::Colour(colours::panelGrey), juce::Colour(colours::lightGrey));
    addAndMakeVisible(editor);
    // Comes last, as it triggers resized(), which places the editor; the call-out box takes its
    // size from it.
    setSize(600, 800);
}

void KeymapEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::dimGrey));
}

void KeymapEditor::resized()
{
    layout::apply({{"key mappings", editor, getLocalBounds().reduced(4)}});
}
