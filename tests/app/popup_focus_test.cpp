// Keys and clicks as the user gives them: real events through the X server of this test's virtual
// display (xdotool), so that the window system's focus decides where they go, as on a desktop.
#include "shell_fixture.h"

#include "app/GuiScaleSelect.h"
#include "app/MasterSection.h"
#include "app/PopupFocus.h"
#include "gui/assign/AssignColorSelect.h"
#include "gui/base/ViewState.h"
#include "gui/channel/DynSelect.h"
#include "gui/channel/DynView.h"
#include "gui/channel/EqSelect.h"
#include "gui/channel/PreTapSelect.h"
#include "gui/channel/SendOptions.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/dialogs/UserChannelSelect.h"
#include "gui/fx/FxSelect.h"
#include "gui/fx/FxZRV3Preset.h"
#include "gui/library/SnapshotScopeEdit.h"
#include "gui/routing/DirSourceGroupSelector.h"
#include "gui/routing/KeySourceAssign.h"
#include "gui/routing/SourceGroupSelector.h"
#include "gui/routing/SourceSelector.h"
#include "gui/routing/TagEditor.h"
#include "gui/setup/VMadiConfig.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"
#include "model/fx/ae_fx.h"

#include <functional>
#include <optional>
#include <vector>

using guitest::pump;
using guitest::pumpUntil;
using shelltest::app;

namespace
{
constexpr int homePage = 0, mixViewPage = 24, dynamicsPage = 3;
constexpr int waitMs = 20000; // guards against a hang only

// Runs a tool on this process's display while the editor goes on handling its events.
bool runTool(const juce::StringArray& command)
{
    juce::ChildProcess tool;
    if (!tool.start(command)) return false;
    while (tool.isRunning()) pump(5);
    pump(30);
    return tool.getExitCode() == 0;
}

bool xdo(const juce::StringArray& args)
{
    juce::StringArray command{"xdotool"};
    command.addArray(args);
    return runTool(command);
}

// Sends the editor's connection to the display an event that changes nothing: a property of its
// main window that nothing reads. Unlike a pointer move, it reaches the editor wherever the pointer
// is, also over the desktop beside the window.
bool poke()
{
    auto* main = app().getMainWindow();
    juce::ComponentPeer* peer = main != nullptr ? main->getPeer() : nullptr;
    if (peer == nullptr) return false;
    const auto id = reinterpret_cast<juce::pointer_sized_int>(peer->getNativeHandle());
    return runTool({"xprop", "-id", juce::String(static_cast<juce::int64>(id)), "-f", "_VEXO_TEST_POKE",
                    "32c", "-set", "_VEXO_TEST_POKE", "1"});
}

// Runs xdotool and waits for it without handling any of the editor's events meanwhile.
bool xdoAlone(const juce::StringArray& args)
{
    juce::StringArray command{"xdotool"};
    command.addArray(args);
    juce::ChildProcess tool;
    return tool.start(command) && tool.waitForProcessToFinish(waitMs) && tool.getExitCode() == 0;
}

// The window's own background beside the layer buttons: nothing there reacts to a click.
constexpr juce::Point<int> background{91, 700};

// The pointer to the centre of `c`, or to `offset` from its top-left corner, and then `then`.
bool pointAt(const juce::Component& c, std::optional<juce::Point<int>> offset = {},
             const juce::StringArray& then = {})
{
    const auto bounds = c.getScreenBounds();
    const auto at = (offset ? bounds.getTopLeft() + *offset : bounds.getCentre()).toFloat() *
                    juce::Desktop::getInstance().getGlobalScaleFactor();
    juce::StringArray args{"mousemove", "--sync", juce::String(juce::roundToInt(at.x)),
                           juce::String(juce::roundToInt(at.y))};
    args.addArray(then);
    return xdo(args);
}

// A real click at the centre of `c`, or at `offset` from its top-left corner.
bool clickOn(const juce::Component& c, std::optional<juce::Point<int>> offset = {})
{
    return pointAt(c, offset, {"click", "1"});
}

// Waits for `done`. The framework reads the display's events when its connection has new data; one
// that a query of its own has already fetched (its round trips to the display read every event that
// arrived before the answer) waits for the next. So the connection is sent something new
// while waiting: a pointer move of a pixel and back, and a poke, which also reaches the editor when
// the pointer is beside its windows, as after a pop-up that reached beyond the main window has
// closed under it (a fault still fails: neither does anything else).
bool waitFor(const std::function<bool()>& done)
{
    for (int waited = 0; waited < waitMs; waited += 250)
    {
        if (pumpUntil(done, 250)) return true;
        xdo({"mousemove_relative", "--sync", "1", "0", "mousemove_relative", "--sync", "--", "-1", "0"});
        poke();
    }
    return done();
}

int page()
{
    return CE->pageidx->getPos();
}

template <typename T> T* findShowing(juce::Component& root)
{
    if (auto* found = dynamic_cast<T*>(&root); found != nullptr && root.isShowing()) return found;
    for (auto* child : root.getChildren())
        if (auto* found = findShowing<T>(*child)) return found;
    return nullptr;
}

// The button labelled `text` that shows in `root`.
juce::Component* buttonNamed(juce::Component& root, const juce::String& text)
{
    if (auto* b = dynamic_cast<gui_modules::IconButton*>(&root); b != nullptr && root.isShowing())
        if (b->name.getText() == text) return b;
    for (auto* child : root.getChildren())
        if (auto* found = buttonNamed(*child, text)) return found;
    return nullptr;
}

// Records what the window paints (in screen pixels) over everything else in it.
class PaintProbe : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        painted = painted.getUnion(localAreaToGlobal(g.getClipBounds()));
    }
    juce::Rectangle<int> painted;
};

class PopupFocusTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(xdo({"version"})) << "xdotool is needed";
        ASSERT_TRUE(poke()) << "xprop is needed";
        // Events sent before the window is on the screen would reach nothing. Its title is the
        // program's name until the connection's first change of state, "VEXO Edit..." after.
        ASSERT_TRUE(xdo({"search", "--sync", "--onlyvisible", "--name", "^VEXO[- ]Edit"}));
        // Without a window manager the window's own early request for the focus may not count; the
        // display then sends keys to the window under the pointer, where a user's pointer is.
        ASSERT_TRUE(pointAt(content(), background));
        setPage(mixViewPage);
        for (ncl::Cpar* p : chosen()) kept.push_back(p->getPos());
        content().addAndMakeVisible(probe);
        probe.setBounds(content().getLocalBounds());
        probe.setInterceptsMouseClicks(false, false);
        probe.setAlwaysOnTop(true);
    }
    void TearDown() override
    {
        // A box that a failed case left open would take the next test's events.
        for (auto* box : guitest::callOuts()) box->exitModalState(0);
        pump(100);
        content().removeChildComponent(&probe);
        const std::vector<ncl::Cpar*> pars = chosen();
        for (size_t i = 0; i < pars.size() && i < kept.size(); ++i) pars[i]->setPos(kept[i]);
        pump(50);
    }

    // What the pickers choose as the cases press on them (a dynamics model, a DCA as the main
    // fader): chosen again after each test as before it, for the tests that come later in the
    // same process.
    static std::vector<ncl::Cpar*> chosen()
    {
        ae::Cdynamics* dyn = AE->strips[0]->dyn;
        return {
            dyn->mdl,       dyn->sidechain->src, AE->strips[0]->eq->mdl, AE->fx->units[0]->mdl, CE->cfg->mfdr,
            CCE->cfg->mfdr, CE->selidx};
    }

    static void setPage(int p)
    {
        CE->pageidx->setPos(p);
        pump(50);
    }

    // Opens a pop-up as the user does, with a click on its opener.
    juce::Component* openPopup(const juce::Component& opener)
    {
        if (!clickOn(opener)) return nullptr;
        return shownCallOut();
    }

    // Shows `shown` in a call-out box as its opener would.
    juce::Component* launch(std::unique_ptr<juce::Component> shown)
    {
        juce::CallOutBox::launchAsynchronously(
            std::move(shown), content().getMasterSection()->getResizeButton().getScreenBounds(), nullptr);
        return shownCallOut();
    }

    // Waits for the call-out box just opened to show, and notes what of the editor it covers.
    juce::Component* shownCallOut()
    {
        waitFor([] { return !guitest::callOuts().empty() && guitest::callOuts()[0]->isShowing(); });
        if (guitest::callOuts().empty()) return nullptr;
        juce::Component* popup = guitest::callOuts()[0];
        covered = popup->getScreenBounds().getIntersection(content().getScreenBounds());
        // The framework ignores an Escape or a click that comes within 200 ms of a box's opening
        // while the pointer is still on what opened it (a touch that opened it must not close it);
        // the pointer is there, so the box is given the age a user's next action would find.
        pump(300);
        probe.painted = {};
        return popup;
    }

    // A press on `target` (at its centre or at `offset`) that the editor handles alone; then the
    // release, which reaches the display after the press and before the editor has run anything
    // the press left queued.
    static void pressThenReleaseLate(const juce::Component& target,
                                     std::optional<juce::Point<int>> offset = {})
    {
        ASSERT_TRUE(pointAt(target, offset));
        ASSERT_TRUE(xdoAlone({"mousedown", "1"}));
        // One round of the event loop at a time until the editor has the press.
        const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(waitMs);
        while (!mouse.isDragging() && juce::Time::getMillisecondCounter() < end)
            if (!framework_messages::dispatchNext(true)) juce::Thread::sleep(1);
        ASSERT_TRUE(mouse.isDragging());
        ASSERT_TRUE(xdoAlone({"mouseup", "1", "sleep", "0.1"}));
    }

    // After the pop-up has gone: what it covered is drawn again, and a function key and then one
    // click reach the main window.
    void expectTheWindowBack()
    {
        EXPECT_TRUE(waitFor([] { return guitest::callOuts().empty(); }));
        EXPECT_TRUE(waitFor([this] { return probe.painted.contains(covered); }))
            << probe.painted.toString() << " does not hold " << covered.toString();
        setPage(mixViewPage);
        ASSERT_TRUE(xdo({"key", "F1"}));
        EXPECT_TRUE(waitFor([] { return page() == homePage; })) << "F1 did not reach the window";
        ASSERT_TRUE(clickOn(*section().getPageButton(1)));
        EXPECT_TRUE(waitFor([] { return page() == mixViewPage; })) << "the click was lost";
    }

    PaintProbe probe;
    juce::Rectangle<int> covered;
    std::vector<int> kept;
};
} // namespace

TEST_F(PopupFocusTest, FunctionKeysWorkFromTheFirstMoment)
{
    // Nothing has been clicked since the window showed.
    ASSERT_TRUE(xdo({"key", "F1"}));
    EXPECT_TRUE(waitFor([] { return page() == homePage; }));
    ASSERT_TRUE(xdo({"key", "F2"}));
    EXPECT_TRUE(waitFor([] { return page() == mixViewPage; }));
}

// Every way a pop-up closes gives the window back.
TEST_F(PopupFocusTest, KeysAndClicksReachTheWindowAfterAPopupCloses)
{
    struct Case
    {
        const char* how;
        std::function<bool(juce::Component& popup)> close;
    };
    const Case cases[] = {
        {"a click outside", [](juce::Component&) { return clickOn(content(), background); }},
        {"Escape",
         [](juce::Component&) {
             return xdo({"key", "Escape"});
         }},
        // "Standard" at the standard scale: the window stays as it is.
        {"a button in it",
         [](juce::Component& popup) { return clickOn(findShowing<GuiScaleSelect>(popup)->getButton(1)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        juce::Component* popup = openPopup(content().getMasterSection()->getResizeButton());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(c.close(*popup));
        expectTheWindowBack();
    }
}

// A button in a pop-up chooses on the press. The release that follows may reach the display only
// after the editor has handled the press and before it has run anything the press left queued; the
// release must still count, or the editor takes the next click for it.
TEST_F(PopupFocusTest, AClickCountsAfterAPopupsButtonWasReleasedLate)
{
    juce::Component* popup = openPopup(content().getMasterSection()->getResizeButton());
    ASSERT_NE(popup, nullptr);
    pressThenReleaseLate(findShowing<GuiScaleSelect>(*popup)->getButton(1));
    if (HasFatalFailure()) return;
    expectTheWindowBack();
}

// Every pop-up that a press closes: a choice on the press, or a button that fires on the press.
TEST_F(PopupFocusTest, AClickCountsAfterAnyPopupClosedByAPressWasReleasedLate)
{
    // Parameters of the pickers that edit no console value here; they outlive every box.
    static ncl::CparInt kind(nullptr, "kind", nullptr, 0, 0, DirSourceSelector::kinds - 1);
    static ncl::CparInt preset(nullptr, "preset", nullptr, 0, 0, 3);
    static ncl::CparInt load(nullptr, "load", nullptr, 0, 0, 1);
    static ncl::CparStr mask(nullptr, "mask", nullptr, 0, 4);
    using Make = std::function<std::unique_ptr<juce::Component>()>;
    using Target = std::function<juce::Component*(juce::Component & popup)>;
    const auto closeButton = [](juce::Component& popup) { return buttonNamed(popup, "CLOSE"); };
    struct Case
    {
        const char* popup;
        Make make;
        Target target;
        std::optional<juce::Point<int>> offset = {};
    };
    const Case cases[] = {
        {"a list's row",
         [] { return std::make_unique<gui_modules::VexoListBox>(196, 40, 0, AE->cards->vmadi->mode, 0); },
         [](juce::Component& popup) { return findShowing<gui_modules::VexoListBox>(popup); },
         juce::Point<int>{20, 20}},
        {"an EQ model",
         []
         {
             auto picker = std::make_unique<EqSelect>();
             picker->setChannel(0);
             return picker;
         },
         [](juce::Component& popup) { return findShowing<EqFrame>(popup); }},
        {"a dynamics model",
         []
         {
             auto picker = std::make_unique<DynSelect>();
             picker->configure(AE->strips[0]->dyn);
             return picker;
         },
         [](juce::Component& popup) { return findShowing<DynFrame>(popup); }},
        {"an effect model", [] { return std::make_unique<FxSelect>(viewState().fxWindow.category.get(), 0); },
         [](juce::Component& popup) { return findShowing<FxFrame>(popup); }},
        {"a send's tap", [] { return std::make_unique<PreTapSelect>(); },
         [](juce::Component& popup) { return findShowing<PreTapSelect>(popup); }, juce::Point<int>{70, 80}},
        {"a channel", [] { return std::make_unique<ChannelSelect>(nullptr, 1); },
         [](juce::Component& popup) { return findShowing<ChannelSelBox>(popup); }},
        {"a DCA", [] { return std::make_unique<ChannelSelect>(nullptr, 2); },
         [](juce::Component& popup) { return findShowing<DcaSelBox>(popup); }},
        {"a key source",
         []
         {
             auto picker = std::make_unique<KeySourceAssign>(876, 440, false);
             picker->setParam(AE->strips[0]->dyn->sidechain->src);
             return picker;
         },
         [](juce::Component& popup) { return findShowing<KeySource>(popup); }},
        {"an output group",
         []
         {
             return std::make_unique<SourceGroupSelector>(viewState().outputEdit.outgroup.get(),
                                                          SourceGroupSelector::outputGroups);
         },
         [](juce::Component& popup) { return findShowing<SourceGroupItem>(popup); }},
        {"a direct source kind", [] { return std::make_unique<DirSourceGroupSelector>(&kind, 0); },
         [](juce::Component& popup) { return findShowing<DirSourceGroupItem>(popup); }},
        {"a reverb preset", [] { return std::make_unique<PresetListBox>(160, 32, &preset, &load); },
         [](juce::Component& popup) { return findShowing<PresetListBox>(popup); }, juce::Point<int>{20, 10}},
        {"the send options' CLOSE",
         [] { return std::make_unique<SendOptions>(368, 228, AE->strips[0]->sends[0], 0U); }, closeButton},
        {"the tag editor's CLOSE", [] { return std::make_unique<TagEditor>(false); }, closeButton},
        {"the key source's CLOSE",
         []
         {
             auto picker = std::make_unique<KeySourceAssign>(876, 440, false);
             picker->setParam(AE->strips[0]->dyn->sidechain->src);
             return picker;
         },
         closeButton},
        {"the channel picker's CLOSE", [] { return std::make_unique<ChannelSelect>(nullptr, 1); },
         closeButton},
        {"the name editor's CLOSE",
         []
         {
             auto editor = std::make_unique<NameEditor>(false, 16, false);
             editor->configure(nullptr, "NAME", nullptr, nullptr, nullptr, 520, 112, nullptr,
                               NameEditor::EditControlName, 0, 0);
             return editor;
         },
         closeButton},
        {"the colour picker's CLOSE", [] { return std::make_unique<AssignColorSelect>(0, nullptr, nullptr); },
         closeButton},
        {"the name and icon editor's CLOSE", [] { return std::make_unique<SetupIconColName>(); },
         closeButton},
        {"the mix assignment's CLOSE",
         []
         {
             auto dialog = std::make_unique<SetupMixAssignSelect>();
             dialog->setSize(880, 630);
             dialog->init();
             return dialog;
         },
         closeButton},
        {"the MADI setup's CLOSE", [] { return std::make_unique<VMadiConfig>(); }, closeButton},
        {"the scope editor's CLOSE", [] { return std::make_unique<SnapshotScopeEdit>(nullptr); },
         closeButton},
        {"the tool box's scope part's CLOSE",
         []
         {
             auto popup = std::make_unique<SnapshotScopeSubSelect>(true);
             popup->setSize(472, 166);
             popup->configure(4, 4, &mask, nullptr, 2, nullptr);
             return popup;
         },
         closeButton},
        {"the mute group's sources' CLOSE",
         [] { return std::make_unique<SourceSelector>(SourceSelector::MuteGroup, AE->mgrps[0], false); },
         closeButton},
        // Its box reaches above the main window: the pointer is left over the desktop.
        {"the user layer editor's CLOSE", [] { return std::make_unique<UserChannelSelect>(&content(), 0); },
         closeButton},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.popup);
        juce::Component* popup = launch(c.make());
        ASSERT_NE(popup, nullptr);
        juce::Component* target = c.target(*popup);
        ASSERT_NE(target, nullptr);
        pressThenReleaseLate(*target, c.offset);
        if (HasFatalFailure()) return;
        expectTheWindowBack();
    }
}

// The model tiles choose on the press; the picker closes on the release.
TEST_F(PopupFocusTest, KeysAndClicksReachTheWindowAfterADynamicsModelPick)
{
    ae::Cdynamics* dyn = AE->strips[0]->dyn;
    dyn->mdl->setPos(0);
    setPage(dynamicsPage);
    auto* view = findShowing<DynView>(content());
    ASSERT_NE(view, nullptr);
    juce::Component* popup = openPopup(*view->modelButton);
    ASSERT_NE(popup, nullptr);
    auto* picker = findShowing<DynSelect>(*popup);
    ASSERT_NE(picker, nullptr);
    // The tiles move to their models' cells once the picker has heard from the block.
    waitFor([&] { return picker->frames[2]->getPosition() == DynSelect::cellOf(dyn->getModelCode(2)); });
    // A press held as long as a user holds it: long enough for a picker closed on the press to go.
    ASSERT_TRUE(pointAt(*picker->frames[2], {}, {"mousedown", "1"}));
    EXPECT_TRUE(waitFor([&] { return dyn->mdl->getPos() == 2; }));
    pump(300);
    ASSERT_TRUE(xdo({"mouseup", "1"}));
    expectTheWindowBack();
}

// Pop-ups are the top-level components that are not windows.
TEST_F(PopupFocusTest, PopupsAreTheTopLevelComponentsThatAreNotWindows)
{
    EXPECT_FALSE(PopupFocus::isPopup(window()));
    juce::Component plain;
    EXPECT_FALSE(PopupFocus::isPopup(plain)); // not on the desktop
    juce::Component* popup = openPopup(content().getMasterSection()->getResizeButton());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopupFocus::isPopup(*popup));
    ASSERT_TRUE(xdo({"key", "Escape"}));
    EXPECT_TRUE(waitFor([] { return guitest::callOuts().empty(); }));
}
