// Text that the widgets set in "Arial" lands inside the boxes drawn for it.
#include "gui/base/Fonts.h"
#include "gui/widgets/EditorLookAndFeel.h"
#include "gui_test_util.h"

namespace
{

using gui_modules::EditorLookAndFeel;

class TextPlacement : public guitest::GuiTest
{
};

// The ink of a text placed as Graphics::drawText places it, centred in `area`.
juce::Rectangle<float> drawnInk(const juce::String& text, float height, juce::Rectangle<float> area)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(fonts::plain(height), text, 0.0f, 0.0f);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(),
                         area.getHeight(), juce::Justification::centred);
    juce::Path outline;
    glyphs.createPath(outline);
    return outline.getBounds();
}

TEST_F(TextPlacement, ArialTextSitsInTheMiddleOfItsBox)
{
    struct Case
    {
        const char* where;
        const char* text;
        float height;
        juce::Rectangle<float> area; // where the text is centred
        juce::Rectangle<float> box;  // the filled box it must stay in
    };
    const juce::Rectangle<float> statusBox(0.0f, 0.0f, 20.0f, 10.0f);
    const Case cases[] = {
        {"strip status box", "INV", 10.0f, statusBox, statusBox},
        {"strip status box", "TILT", 10.0f, statusBox, statusBox},
        {"strip status box", "DLY", 10.0f, statusBox, statusBox},
        {"strip status box", "48V", 10.0f, statusBox, statusBox},
        {"channel number", "40", 18.0f, {0.0f, 0.0f, 36.0f, 32.0f}, {6.0f, 8.0f, 24.0f, 16.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.where << " " << c.text);
        const auto ink = drawnInk(c.text, c.height, c.area);
        EXPECT_TRUE(c.box.contains(ink)) << ink.toString() << " in " << c.box.toString();
        // Capitals and digits centred, not set on the bottom edge.
        EXPECT_NEAR(ink.getCentreY(), c.box.getCentreY(), 1.0f);
    }
}

TEST_F(TextPlacement, MissingFacesResolveToTheirInstalledTwin)
{
    const bool arialInstalled = juce::Font::findAllTypefaceNames().contains("Arial");
    struct Case
    {
        const char* asked;
        const char* used;
    };
    const Case cases[] = {{"Arial", arialInstalled ? "Arial" : "Liberation Sans"},
                          {"Liberation Sans", "Liberation Sans"},
                          {"No Such Face", "No Such Face"}};
    for (const auto& c : cases) EXPECT_EQ(EditorLookAndFeel::installedFace(c.asked), c.used) << c.asked;
    const juce::Font arial = fonts::plain(10.0f);
    EXPECT_EQ(arial.getTypefacePtr()->getName(), arialInstalled ? "Arial" : "Liberation Sans");
    EXPECT_LT(arial.getAscent(), arial.getHeight());
}

} // namespace
