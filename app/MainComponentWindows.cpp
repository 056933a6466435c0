/*
 * Opens, toggles and closes the extra windows and carries their open marks and geometry from one
 * run to the next. The show methods work on a slot per window: a filled slot is closed, an empty
 * one gets a new window, which goes through open() together with its content. Contents are held
 * apart from the windows and handed over as non-owned, so a window can go while its content stays
 * for the next opening. What lasts is kept in CE->guiprefs->windows: actpage marks a window as
 * open, state holds its geometry. showSomeWindows reads the marks at start-up, and
 * saveWindowsStates makes sure both are stored.
 */
#include "app/ExtraWindows.h"
#include "app/KeymapComponent.h"
#include "app/MainComponent.h"
#include "app/VEXOEditApplication.h"
#include "app/WindowGeometry.h"
#include "core/colors.h"
#include "gui/assign/CustomControl.h"
#include "gui/assign/TvkControl.h"
#include "gui/assign/VexoSurface.h"
#include "gui/fx/FxControl.h"
#include "gui/recorder/RecorderControl.h"
#include "gui/recorder/UsbRecorder.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

namespace
{
// Selects the steps in open() that differ between windows: size limits, focus, opacity and staying
// on top.
enum class Kind
{
    surface,
    customControl,
    recorder,
    effect,
    tavix
};

// Indexed by the same k as the surface slots, so area 2 opens 382 wide.
constexpr int surfaceWidths[7] = {966, 674, 382, 966, 382, 674, 674};
constexpr int surfaceHeight = 536;
// The fader areas whose surfaces stand left and right of the centre one.
constexpr int leftSurfaceArea = 0;
constexpr int rightSurfaceArea = 2;

// No range check: callers pass a windowentry index or the entry number a window was built with.
Cwindowstate* entryOf(int entry)
{
    return CE->guiprefs->windows[entry];
}

// Steps shared by every extra window once it is created and its content exists; it opens inside the
// display of `main`.
void open(ExtraWindow& w, Kind kind, juce::Component* content, int width, int height,
          const juce::Component& main, OpenSide side = OpenSide::centre)
{
    w.setColour(juce::DocumentWindow::textColourId, juce::Colour(col_greyscale[6]));
    if (kind != Kind::recorder) w.setOpaque(true);
    // Focus is off only while the window is being set up; it is switched on again just before the
    // window shows.
    if (kind == Kind::customControl) w.setWantsKeyboardFocus(false);

    // The window neither owns the content nor takes its size from it, which is why the size is set
    // explicitly further down.
    w.setContentNonOwned(content, false);
    w.setUsingNativeTitleBar(false);
    w.setResizable(false, false);
    if (kind == Kind::recorder || kind == Kind::tavix) w.setResizeLimits(width, height, width, height);

    Cwindowstate* entry = entryOf(w.entry);
    // Sets the open mark that isOpen() reads when the next start decides which windows to bring
    // back.
    entry->actpage->setPos(1);
    if (kind == Kind::recorder || kind == Kind::tavix) CE->recpopup->setPos(0);

    const juce::String state = entry->state->getString(false);
    // A stored string counts only if it is longer than 10 characters and isWindowState accepts it.
    // Otherwise placeExtraWindow is told that there is no earlier position to keep.
    const bool stored = state.length() > 10 && isWindowState(state);
    if (stored)
    {
        // Brings back position and size, but the size is overwritten below, so a state saved at
        // another size still opens at the current one.
        w.restoreWindowStateFromString(state);
        if (kind == Kind::surface || kind == Kind::customControl || kind == Kind::effect)
        {
            w.setResizeLimits(width, height, width, height);
            w.setAlwaysOnTop(true);
        }
        else if (kind == Kind::tavix)
        {
            w.setAlwaysOnTop(true);
        }
    }

    // The cast holds because showFxWindow, which passes an FxControl, is the one caller that uses
    // Kind::effect.
    if (kind == Kind::effect) static_cast<FxControl*>(content)->listener_callback(1, nullptr);
    w.setSize(width, height);
    // Placed at its final size: a window centred before it grows runs off the display.
    w.setBounds(placeExtraWindow(w.getBounds(), stored, displayAreaOf(main), side));

    // Has the last word over the setAlwaysOnTop calls above. The preference list is shifted by one
    // against the entries: entry 3 reads winontop[4].
    w.setAlwaysOnTop(CE->guiprefs->winontop[w.entry + 1]->getPos() > 0);
    if (kind == Kind::surface || kind == Kind::customControl || kind == Kind::effect)
        w.setWantsKeyboardFocus(true);
    w.setVisible(true);
    w.toFront(true);
    // Lets the application's shortcuts work while this window has the keyboard focus.
    w.addKeyListener(getGlobalCommandManager()->getKeyMappings());
}

// Reads the stored mark, not the window slot, so it can be asked before any window has been built.
bool isOpen(int entry)
{
    return entryOf(entry)->actpage->getPos() > 0;
}
} // namespace

void MainComponent::showSurfaceWindow(int k, bool show)
{
    if (k < 0 || k >= 7) return;
    auto& slot = surface[static_cast<size_t>(k)];
    // With a window in the slot, show is not looked at: showSurfaceWindow(2, true) closes surface
    // 2 if it is open.
    if (slot != nullptr)
    {
        slot->closeButtonPressed();
        return;
    }
    if (!show) return;
    slot = std::make_unique<SurfaceWindow>(k);
    const OpenSide side = k == leftSurfaceArea    ? OpenSide::left
                          : k == rightSurfaceArea ? OpenSide::right
                                                  : OpenSide::centre;
    // The content is not made here, so pSurface[k] has to be filled before the window opens.
    open(*slot, Kind::surface, pSurface[static_cast<size_t>(k)].get(), surfaceWidths[k], surfaceHeight,
         *getTopLevelComponent(), side);
}

void MainComponent::showCustomControlWindow(int k, bool show)
{
    if (k < 0 || k >= 4) return;
    auto& slot = customcontrol[static_cast<size_t>(k)];
    if (slot != nullptr)
    {
        slot->closeButtonPressed();
        return;
    }
    if (!show) return;
    slot = std::make_unique<CustomControlWindow>(k);
    open(*slot, Kind::customControl, pCustomControl[static_cast<size_t>(k)].get(), 648, 284,
         *getTopLevelComponent());
}

void MainComponent::showSdRecorder(bool show)
{
    if (sdrecorder != nullptr)
    {
        sdrecorder->closeButtonPressed();
        return;
    }
    if (!show) return;
    sdrecorder = std::make_unique<RecorderWindow>(false);
    open(*sdrecorder, Kind::recorder, pRecorderControl.get(), 1280, 660, *getTopLevelComponent());
}

void MainComponent::showUsbRecorder(bool show)
{
    if (usbrecorder != nullptr)
    {
        usbrecorder->closeButtonPressed();
        return;
    }
    if (!show) return;
    usbrecorder = std::make_unique<RecorderWindow>(true);
    open(*usbrecorder, Kind::recorder, pUsbRecorder.get(), 1094, 626, *getTopLevelComponent());
}

void MainComponent::showFxWindow(int k, bool show)
{
    if (k < 0 || k >= 16) return;
    auto& slot = effectcontrol[static_cast<size_t>(k)];
    if (slot != nullptr)
    {
        slot->closeButtonPressed();
        return;
    }
    if (!show) return;
    slot = std::make_unique<EffectsWindow>(k);
    auto& content = pEffect[static_cast<size_t>(k)];
    // The content outlives its window, so on a second opening it must be told about the new one.
    // It has to exist before open() because the window's height comes from it.
    if (content != nullptr)
        content->setWindow(slot.get());
    else
        content = std::make_unique<FxControl>(k, this, slot.get());
    open(*slot, Kind::effect, content.get(), FxControl::width, content->windowHeight(),
         *getTopLevelComponent());
}

void MainComponent::showTavixModeWindow(bool show)
{
    if (tvkcontrol != nullptr)
    {
        tvkcontrol->closeButtonPressed();
        return;
    }
    if (!show) return;
    tvkcontrol = std::make_unique<TavixWindow>();
    if (pTvkControl == nullptr) pTvkControl = std::make_unique<TvkControl>(this, tvkcontrol.get());
    open(*tvkcontrol, Kind::tavix, pTvkControl.get(), 456, 168, *getTopLevelComponent());
}

// Reopens the marked windows, or, with the restore preference off, clears their marks. Both
// recorders are left out on either path: they are not reopened and their marks stay as they are.
void MainComponent::showSomeWindows()
{
    if (CE->guiprefs->winrestore->getPos() > 0)
    {
        // Relies on empty slots. With windows already open, these calls would close them instead.
        for (int k = 0; k < 7; k++) showSurfaceWindow(k, isOpen(windowentry::surface + k));
        for (int k = 0; k < 4; k++) showCustomControlWindow(k, isOpen(windowentry::customControl + k));
        for (int k = 0; k < 16; k++) showFxWindow(k, isOpen(windowentry::effect + k));
        showTavixModeWindow(isOpen(windowentry::tavix));
        return;
    }
    for (int entry = 1; entry <= windowentry::tavix; entry++)
        if (entry != windowentry::sdRecorder && entry != windowentry::usbRecorder)
            entryOf(entry)->actpage->setPos(0);
}

// Goes through the windows' own close handler, as the show methods do, whereas saveWindowsStates
// deletes the windows directly.
void MainComponent::closeSomeWindows()
{
    for (auto& w : surface)
        if (w != nullptr) w->closeButtonPressed();
    for (auto& w : customcontrol)
        if (w != nullptr) w->closeButtonPressed();
    for (auto& w : effectcontrol)
        if (w != nullptr) w->closeButtonPressed();
    if (sdrecorder != nullptr) sdrecorder->closeButtonPressed();
    if (usbrecorder != nullptr) usbrecorder->closeButtonPressed();
    if (tvkcontrol != nullptr) tvkcontrol->closeButtonPressed();
}

void MainComponent::saveWindowsStates(bool clear)
{
    // Deleting stores each window's geometry and keeps its open mark, so it reopens next time.
    for (auto& w : surface) w.reset();
    for (auto& w : customcontrol) w.reset();
    for (auto& w : effectcontrol) w.reset();
    // Has to follow the deletions, since those write the geometry that is wiped here.
    if (clear)
    {
        for (Cwindowstate* entry : CE->guiprefs->windows)
        {
            entry->actpage->setPos(0);
            entry->state->setString("");
        }
    }
    // The key mappings are written whether or not the window states are cleared.
    KeymapComponent::writeKeyMap();
}
