/*
 * Holds the extra windows and their contents in two parallel sets of owning globals, so that a
 * window can be destroyed while its content stays. A window is open exactly while its pointer is
 * non-null. The close button and Escape take the same path: clear the open mark in the window
 * list, then reset the owning pointer, whose destructor writes the geometry to the same list
 * entry. CE and its preferences must therefore still exist whenever a window is destroyed.
 */
#include "app/ExtraWindows.h"

#include "app/ShellWidgets.h"
#include "core/colors.h"
#include "gui/assign/CustomControl.h"
#include "gui/assign/TvkControl.h"
#include "gui/assign/VexoSurface.h"
#include "gui/fx/FxControl.h"
#include "gui/recorder/RecorderControl.h"
#include "gui/recorder/UsbRecorder.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

std::array<std::unique_ptr<SurfaceWindow>, 7> surface;
std::array<std::unique_ptr<CustomControlWindow>, 4> customcontrol;
std::unique_ptr<RecorderWindow> sdrecorder;
std::unique_ptr<RecorderWindow> usbrecorder;
std::array<std::unique_ptr<EffectsWindow>, 16> effectcontrol;
std::unique_ptr<TavixWindow> tvkcontrol;

std::array<std::unique_ptr<VexoSurface>, 7> pSurface;
std::array<std::unique_ptr<CustomControl>, 4> pCustomControl;
std::unique_ptr<RecorderControl> pRecorderControl;
std::unique_ptr<UsbRecorder> pUsbRecorder;
std::array<std::unique_ptr<FxControl>, 16> pEffect;
std::unique_ptr<TvkControl> pTvkControl;

namespace
{
// Indexed by area, in step with the window-list entries: area 2 is RIGHT and uses entry 1 + 2 = 3.
const char* const surfaceTitles[7] = {"LEFT", "CENTER", "RIGHT", "COMPACT", "RACK", "EXTERN", "VIRTUAL"};

} // namespace

ExtraWindow::ExtraWindow(const juce::String& title, juce::Colour background, int entry)
    : DocumentWindow(title, background, minimiseButton | closeButton, true), entry(entry)
{
}

ExtraWindow::~ExtraWindow()
{
    // The DocumentWindow base is still whole here, so its position can be read. The open mark is
    // left alone, so a window deleted without closeButtonPressed() stays marked as open.
    storeGeometry();
}

void ExtraWindow::storeGeometry()
{
    CE->guiprefs->windows[entry]->state->setString(getWindowStateAsString().toRawUTF8());
}

void storeExtraWindowGeometry()
{
    // A generic lambda, because each pointer holds a different window class. Closed windows are
    // skipped and keep the geometry stored when they were destroyed.
    auto store = [](auto& w)
    {
        if (w != nullptr) w->storeGeometry();
    };
    for (auto& w : surface) store(w);
    for (auto& w : customcontrol) store(w);
    for (auto& w : effectcontrol) store(w);
    store(sdrecorder);
    store(usbrecorder);
    store(tvkcontrol);
}

bool ExtraWindow::keyPressed(const juce::KeyPress& key)
{
    // Matches Escape only without modifier keys.
    if (key != juce::KeyPress::escapeKey) return false;
    closeButtonPressed();
    // The window has been deleted by now, so nothing after the close call may touch a member.
    return true;
}

void ExtraWindow::clearMark()
{
    CE->guiprefs->windows[entry]->actpage->setPos(0);
}

SurfaceWindow::SurfaceWindow(int area)
    : ExtraWindow(juce::String(surfaceTitles[area]) + " SURFACE", shell::grey(1),
                  windowentry::surface + area),
      area(area)
{
}

void SurfaceWindow::closeButtonPressed()
{
    clearMark();
    // Deletes this window, so it must stay the last statement.
    surface[static_cast<size_t>(area)].reset();
}

CustomControlWindow::CustomControlWindow(int panel)
    : ExtraWindow("CUSTOM CONTROLS " + juce::String(panel + 1), shell::grey(1),
                  windowentry::customControl + panel),
      panel(panel)
{
}

void CustomControlWindow::closeButtonPressed()
{
    clearMark();
    customcontrol[static_cast<size_t>(panel)].reset();
}

RecorderWindow::RecorderWindow(bool usb)
    : ExtraWindow(usb ? "USB RECORDER" : "SD RECORDER", shell::grey(0),
                  usb ? windowentry::usbRecorder : windowentry::sdRecorder),
      usb(usb)
{
}

void RecorderWindow::closeButtonPressed()
{
    clearMark();
    (usb ? usbrecorder : sdrecorder).reset();
}

// Unit 15 is titled FX16 and uses entry 14 + 15 = 29, the last one before tavix.
EffectsWindow::EffectsWindow(int unit)
    : ExtraWindow("FX" + juce::String(unit + 1), shell::grey(1), windowentry::effect + unit), unit(unit)
{
}

void EffectsWindow::closeButtonPressed()
{
    clearMark();
    effectcontrol[static_cast<size_t>(unit)].reset();
}

TavixWindow::TavixWindow() : ExtraWindow("TAVIX CONTROL", shell::grey(0), windowentry::tavix) {}

void TavixWindow::closeButtonPressed()
{
    clearMark();
    tvkcontrol.reset();
}
