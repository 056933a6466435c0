#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// The framework's look, with two repairs: a face that the widgets name but the system lacks
// (fonts::face, often, on Linux) resolves to its installed metric-compatible twin. Without it the framework
// gives a face with no metrics, which sets every line of text on the bottom edge of its box. And a
// text field's caret blinks only while the field has the keyboard focus (FocusCaret). And the
// framework's message and question boxes draw their icon whole inside the box, where the
// framework's own look lets it run past the box's top left corner.
class EditorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    juce::CaretComponent* createCaretComponent(juce::Component* keyFocusOwner) override;
    void drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                      juce::TextLayout& textLayout) override;

    // Where a box of `bounds` draws its icon: inside the column left of its text.
    static juce::Rectangle<int> alertIconArea(juce::Rectangle<int> bounds);

    // The installed face that stands for `name`: the name itself when it is installed.
    static juce::String installedFace(const juce::String& name);
};

} // namespace gui_modules
