// The editor as a desktop application: the version it shows is the build's, and its window shows
// the icon that its desktop entry names (cmake --install is checked by tests/install).

#include "app/AppIcon.h"
#include "core/version.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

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

// The picture is drawn at the size asked: the rounded corners stay clear, the body and the fader
// caps are drawn in their colours.
TEST_F(Desktop, TheIconIsDrawnFromTheDesktopPicture)
{
    const juce::Image icon = appIcon(128);
    ASSERT_TRUE(icon.isValid());
    EXPECT_EQ(icon.getWidth(), 128);
    EXPECT_EQ(icon.getHeight(), 128);
    EXPECT_EQ(icon.getPixelAt(1, 1).getAlpha(), 0);
    EXPECT_EQ(icon.getPixelAt(64, 15).getARGB(), 0xFF23272Eu);
    // The three caps: yellow, green, red.
    EXPECT_EQ(icon.getPixelAt(34, 69).getARGB(), 0xFFE7E600u);
    EXPECT_EQ(icon.getPixelAt(64, 43).getARGB(), 0xFF00BF3Fu);
    EXPECT_EQ(icon.getPixelAt(94, 85).getARGB(), 0xFFFF4343u);
    EXPECT_FALSE(appIcon(0).isValid());
}

} // namespace
