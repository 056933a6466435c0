#pragma once

// Reads what the display shows of a window, as a second client of the display does (a screen
// grabber): what it reads is what the display shows, and reading sends nothing on the window's own
// connection, so a paint that the window left unsent is never seen. A file that includes it sees
// the display's headers: include it after the test framework, and compile that file alone.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_gui_basics/juce_gui_basics.h>

namespace guitest
{

struct OtherClient
{
    OtherClient() : display(juce::X11Symbols::getInstance()->xOpenDisplay(nullptr)) {}
    ~OtherClient()
    {
        if (display != nullptr) juce::X11Symbols::getInstance()->xCloseDisplay(display);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // The colour shown at `at` in the window, as hex RGB.
    juce::String shownAt(juce::ComponentPeer& peer, juce::Point<int> at) const
    {
        auto* image = juce::X11Symbols::getInstance()->xGetImage(display, (::Drawable)peer.getNativeHandle(),
                                                                 at.x, at.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return "unreadable";
        const auto pixel = static_cast<juce::uint32>(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return juce::String::toHexString(static_cast<int>(pixel & 0xffffffu));
    }

    // Waits, handling no message, until `expected` shows at `at` (or a generous deadline passes);
    // returns what shows.
    juce::String waitUntilShown(juce::ComponentPeer& peer, juce::Point<int> at,
                                const juce::String& expected) const
    {
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        auto shown = shownAt(peer, at);
        while (shown != expected && juce::Time::getMillisecondCounter() < end)
        {
            juce::Thread::sleep(1);
            shown = shownAt(peer, at);
        }
        return shown;
    }

    // What the window shows in its top-left `width` x `height` pixels; a null image if unreadable.
    juce::Image shownImage(juce::ComponentPeer& peer, int width, int height) const
    {
        auto* x =
            juce::X11Symbols::getInstance()->xGetImage(display, (::Drawable)peer.getNativeHandle(), 0, 0,
                                                       (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
        if (x == nullptr) return {};
        juce::Image image(juce::Image::RGB, width, height, false);
        for (int y = 0; y < height; ++y)
            for (int xx = 0; xx < width; ++xx)
                image.setPixelAt(
                    xx, y,
                    juce::Colour(0xff000000u | (static_cast<juce::uint32>(XGetPixel(x, xx, y)) & 0xffffffu)));
        XDestroyImage(x);
        return image;
    }

    ::Display* display;
};

} // namespace guitest
