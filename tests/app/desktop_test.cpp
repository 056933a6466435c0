// The editor as a desktop application: the version it shows is the build's, and its window shows
// the icon that its desktop entry names, as the display holds it (cmake --install is checked by
// tests/install).

#include <gtest/gtest.h>

// The display's own headers, to read the window's properties, after the test framework, whose
// names its macros would take: this file is compiled alone.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "app/AppIcon.h"
#include "core/version.h"
#include "shell_fixture.h"

#include <vector>

namespace
{

class Desktop : public shelltest::ShellTest
{
};

TEST_F(Desktop, TheVersionShownIsTheBuilds)
{
    EXPECT_STREQ(editorVersion, VEXO_PROJECT_VERSION);
    EXPECT_EQ(shelltest::app().getApplicationVersion(), VEXO_PROJECT_VERSION);
}

// The icon as the desktop's task bar and window switcher read it: the main window's _NET_WM_ICON
// on the display, one picture of width, height and ARGB pixels.
std::vector<unsigned long> shownIcon(const juce::Component& window)
{
    std::vector<unsigned long> icon;
    auto* x = juce::X11Symbols::getInstance();
    ::Display* display = x->xOpenDisplay(nullptr);
    if (display == nullptr) return icon;
    const Atom property = x->xInternAtom(display, "_NET_WM_ICON", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const auto handle = reinterpret_cast<::Window>(window.getWindowHandle());
    if (property != None &&
        x->xGetWindowProperty(display, handle, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                              &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32)
    {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        icon.assign(values, values + count);
    }
    if (data != nullptr) x->xFree(data);
    x->xCloseDisplay(display);
    return icon;
}

// The window shows the desktop picture at 128 pixels: the rounded corners stay clear, the body and
// the three fader caps (yellow, green, red) are drawn in their colours.
TEST_F(Desktop, TheWindowShowsTheDesktopPictureAsItsIcon)
{
    const std::vector<unsigned long> icon = shownIcon(window());
    ASSERT_GE(icon.size(), 2u) << "the window has no _NET_WM_ICON";
    ASSERT_EQ(icon[0], 128u);
    ASSERT_EQ(icon[1], 128u);
    ASSERT_EQ(icon.size(), 2u + 128u * 128u);
    const auto pixel = [&icon](int x, int y) { return static_cast<juce::uint32>(icon[2u + 128u * y + x]); };
    EXPECT_EQ(pixel(1, 1) >> 24, 0u);
    EXPECT_EQ(pixel(64, 15), 0xFF23272Eu);
    EXPECT_EQ(pixel(34, 69), 0xFFE7E600u);
    EXPECT_EQ(pixel(64, 43), 0xFF00BF3Fu);
    EXPECT_EQ(pixel(94, 85), 0xFFFF4343u);
    EXPECT_FALSE(appIcon(0).isValid());
}

} // namespace
