/*
 * Substitutes a missing typeface, supplies the caret of text fields and paints alert boxes for the
 * JUCE components that use this look. A font request first passes through installedFace, and the
 * base class then loads either the requested face or its twin. The alert painting takes its icon
 * square from alertIconArea and moves the text right by the same fixed column, so the two layout
 * constants below tie icon and text together.
 */
#include "gui/widgets/EditorLookAndFeel.h"

#include "gui/base/Fonts.h"
#include "gui/widgets/FocusCaret.h"

#include <algorithm>

namespace gui_modules
{

juce::String EditorLookAndFeel::installedFace(const juce::String& name)
{
    // The list is read from the system at the first call and then kept, so a face installed while
    // the program runs is not found.
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    if (installed.contains(name)) return name;
    static const std::pair<const char*, const char*> twins[] = {{fonts::face, fonts::faceTwin}};
    for (const auto& [wanted, twin] : twins)
        if (name == wanted && installed.contains(twin)) return twin;
    // With neither the face nor a twin installed the name goes back unchanged, and the caller then
    // leaves the font to the base class.
    return name;
}

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const auto face = installedFace(font.getTypefaceName());
    if (face == font.getTypefaceName()) return LookAndFeel_V4::getTypefaceForFont(font);
    // Only the name changes in the copy, so the height and style asked for carry over to the twin.
    juce::Font twin(font);
    twin.setTypefaceName(face);
    return LookAndFeel_V4::getTypefaceForFont(twin);
}

juce::CaretComponent* EditorLookAndFeel::createCaretComponent(juce::Component* keyFocusOwner)
{
    return new FocusCaret(keyFocusOwner);
}

namespace
{
// The framework's column left of a box's text, and its icon colours.
constexpr int alertIconColumn = 80;
constexpr int alertIconMargin = 10;
constexpr juce::uint32 alertWarningColour = 0x66ff2a00;
constexpr juce::uint32 alertQuestionColour = colours::teal;
} // namespace

juce::Rectangle<int> EditorLookAndFeel::alertIconArea(juce::Rectangle<int> bounds)
{
    // The side is 60 (80 less two margins of 10) unless the box is too low: a height of 50 gives
    // 30, and one of 15 gives -5, which the clamp below turns into an empty square.
    const int size =
        std::min(alertIconColumn - 2 * alertIconMargin, bounds.getHeight() - 2 * alertIconMargin);
    return {bounds.getX() + alertIconMargin, bounds.getY() + alertIconMargin, std::max(size, 0),
            std::max(size, 0)};
}

// The framework's look, with the icon moved inside the box.
void EditorLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                     juce::TextLayout& textLayout)
{
    constexpr float cornerSize = 4.0f;
    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle(alert.getLocalBounds().toFloat(), cornerSize, 2.0f);
    const auto bounds = alert.getLocalBounds().reduced(1);
    g.reduceClipRegion(bounds);
    g.setColour(alert.findColour(juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle(bounds.toFloat(), cornerSize);

    int iconSpaceUsed = 0;
    const auto type = alert.getAlertType();
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        const auto r = alertIconArea(bounds).toFloat();
        juce::Path icon;
        char character = '!';
        juce::Colour colour(alertWarningColour);
        if (type == juce::MessageBoxIconType::WarningIcon)
        {
            icon.addTriangle(r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
            icon = icon.createPathWithRoundedCorners(5.0f);
        }
        else
        {
            colour = juce::Colour(alertQuestionColour).withAlpha(0.4f);
            character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse(r);
        }
        juce::GlyphArrangement glyph;
        glyph.addFittedText(framework_text::font(r.getHeight() * 0.9f, juce::Font::bold),
                            juce::String::charToString(character), r.getX(), r.getY(), r.getWidth(),
                            r.getHeight(), juce::Justification::centred, false);
        glyph.createPath(icon);
        // The glyph was added to the same path as the shape, so the even-odd rule leaves it
        // unfilled and the box background shows through as the character.
        icon.setUsingNonZeroWinding(false);
        g.setColour(colour);
        g.fillPath(icon);
        iconSpaceUsed = alertIconColumn;
    }
    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    const juce::Rectangle<int> text(bounds.getX() + iconSpaceUsed, 30, bounds.getWidth(),
                                    bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw(g, text.toFloat());
}

} // namespace gui_modules
