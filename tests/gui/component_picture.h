#pragma once

#include "gui/gui_test_util.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace guitest
{

// Writes what `c` shows, once the message loop has run for `settleMs`, to NAME.png in `folder`:
// the picture sets that tell whether a change altered what a user sees.
inline void writePicture(juce::Component& c, const juce::File& folder, const juce::String& name, int settleMs)
{
    pump(settleMs);
    const juce::Image image = c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    const juce::File file = folder.getChildFile(name + ".png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(out.openedOk()) << file.getFullPathName();
    juce::PNGImageFormat png;
    ASSERT_TRUE(png.writeImageToStream(image, out)) << file.getFullPathName();
}

} // namespace guitest
