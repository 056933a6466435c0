// Window geometry as the state file brings it back (it may come from another machine and another
// screen): the main window is placed from it on a display of the size the first two bytes give.
// Needs a display.
#include "app/WindowGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
juce::DocumentWindow& window()
{
    static juce::DocumentWindow* w = []
    {
        juce::MessageManager::getInstance();
        auto* made =
            new juce::DocumentWindow("fuzz", juce::Colours::black, juce::DocumentWindow::allButtons, false);
        made->setSize(1400, 1000);
        return made;
    }();
    return *w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const juce::Rectangle<int> area(0, 0, 320 + data[0] * 16, 240 + data[1] * 16);
    // A stored scale anywhere in its parameter's range, 0.3 to 3.
    const float storedScale = 0.3f + 2.7f * static_cast<float>(data[2]) / 255.0f;
    juce::DocumentWindow& w = window();
    w.setFullScreen(false);
    w.setBounds(0, 0, 1400, 1000);
    // As the editor passes it: the stored parameter's text, which may hold any byte but NUL.
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    placeMainWindow(w, juce::String(text.c_str()), storedScale, area);
    return 0;
}
