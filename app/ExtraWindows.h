#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class CustomControl;
class FxControl;
class RecorderControl;
class TvkControl;
class UsbRecorder;
class VexoSurface;

// An extra window: a fixed-size window around a content that outlives it. It keeps its open mark
// and geometry in entry `entry` of the preferences' window list.
class ExtraWindow : public juce::DocumentWindow
{
public:
    ExtraWindow(const juce::String& title, juce::Colour background, int entry);
    // Stores the geometry into the window list.
    ~ExtraWindow() override;
    void storeGeometry();

    // Escape closes the window like its close button; other keys go on to the shortcut keys.
    bool keyPressed(const juce::KeyPress& key) override;

    const int entry;

protected:
    // Clears the open mark; the caller then deletes the window through its owning global.
    void clearMark();
};

class SurfaceWindow : public ExtraWindow
{
public:
    explicit SurfaceWindow(int area);
    void closeButtonPressed() override;
    const int area;
};

class CustomControlWindow : public ExtraWindow
{
public:
    explicit CustomControlWindow(int panel);
    void closeButtonPressed() override;
    const int panel;
};

class RecorderWindow : public ExtraWindow
{
public:
    explicit RecorderWindow(bool usb);
    void closeButtonPressed() override;
    const bool usb;
};

class EffectsWindow : public ExtraWindow
{
public:
    explicit EffectsWindow(int unit);
    void closeButtonPressed() override;
    const int unit;
};

class TavixWindow : public ExtraWindow
{
public:
    TavixWindow();
    void closeButtonPressed() override;
};

// Window-list entries of the extra windows.
namespace windowentry
{
constexpr int main = 0;
constexpr int surface = 1;
constexpr int sdRecorder = 8;
constexpr int usbRecorder = 9;
constexpr int customControl = 10;
constexpr int effect = 14;
constexpr int tavix = 30;
} // namespace windowentry

// The open extra windows (null while closed).
extern std::array<std::unique_ptr<SurfaceWindow>, 7> surface;
extern std::array<std::unique_ptr<CustomControlWindow>, 4> customcontrol;
extern std::unique_ptr<RecorderWindow> sdrecorder;
extern std::unique_ptr<RecorderWindow> usbrecorder;
extern std::array<std::unique_ptr<EffectsWindow>, 16> effectcontrol;
extern std::unique_ptr<TavixWindow> tvkcontrol;

// Stores the geometry of every open extra window into the window list, as closing it would.
void storeExtraWindowGeometry();

// Their contents, which live independently of the windows.
extern std::array<std::unique_ptr<VexoSurface>, 7> pSurface;
extern std::array<std::unique_ptr<CustomControl>, 4> pCustomControl;
extern std::unique_ptr<RecorderControl> pRecorderControl;
extern std::unique_ptr<UsbRecorder> pUsbRecorder;
extern std::array<std::unique_ptr<FxControl>, 16> pEffect;
extern std::unique_ptr<TvkControl> pTvkControl;
