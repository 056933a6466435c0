#include "gui/widgets/EditorLookAndFeel.h"

#include "gui/base/Fonts.h"
#include "gui/widgets/FocusCaret.h"

namespace gui_modules
{

juce::String EditorLookAndFeel::installedFace(const juce::String& name)
{
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    if (installed.contains(name)) return name;
    static const std::pair<const char*, const char*> twins[] = {{fonts::face, fonts::faceTwin}};
    for (const auto& [wanted, twin] : twins)
        if (name == wanted && installed.contains(twin)) return twin;
    return name;
}

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const auto face = installedFace(font.getTypefaceName());
    if (face == font.getTypefaceName()) return LookAndFeel_V4::getTypefaceForFont(font);
    juce::Font twin(font);
    twin.setTypefaceName(face);
    return LookAndFeel_V4::getTypefaceForFont(twin);
}

juce::CaretComponent* EditorLookAndFeel::createCaretComponent(juce::Component* keyFocusOwner)
{
    return new FocusCaret(keyFocusOwner);
}

} // namespace gui_modules
