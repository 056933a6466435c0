/*
 * Moves a cap image along a travel measured in pixels and can show the value as text. The callback
 * stores the cap's position for painting, sets the slider's own value and refreshes the label.
 * Whether the label is seen depends on showValue and, for the modes that are not always shown, on
 * setActive.
 */
#include "gui/widgets/FxFader.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

namespace
{
// The margin is taken off both ends: a vertical fader 200 high with margin 20 travels 160 pixels.
int ownTravel(FxFaderType type, int w, int h, int margin)
{
    if (type == 0) return h - 2 * margin;
    if (type == 1) return w - 2 * margin;
    return 100;
}
} // namespace

FxFader::FxFader(int w, int h, juce::Image capImage, int capMargin, FxFaderType type, bool, FxShowValue show,
                 int yOffset)
    : Fader(w, h, FaderStyle::filmstrip, nullptr, false, true), image(std::move(capImage)), margin(capMargin),
      fxFaderType(type), travel(ownTravel(type, w, h, capMargin)), markColour(col_greyscale[8]),
      showValue(show)
{
    if (type == 1) setSliderStyle(RotaryHorizontalDrag);
    // Without a value display the label is never added as a child, and setActive and the callback
    // leave it alone.
    if (show == 0) return;
    valueAlwaysShown = show > 2;
    addChildComponent(valueLabel);
    valueLabel.setFont(fonts::plain(w > 48 ? 18.0f : 14.0f));
    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[0]));
    valueLabel.setBounds(0, (show == 1 || show == 3) ? yOffset + 2 : yOffset + h - 18, w, 16);
    valueLabel.setBorderSize(juce::BorderSize<int>(1));
    valueLabel.setInterceptsMouseClicks(false, false);
    if (valueAlwaysShown) valueLabel.setVisible(true);
}

void FxFader::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    // The parameter is read twice because the cap needs pixels of travel, while the slider takes
    // the plain position.
    capPos = static_cast<float>(param->getPos(travel));
    setValue(param->getPos(), juce::dontSendNotification);
    if (showValue != 0)
    {
        Cstr<16> s;
        param->getString(&s, getWidth() > 48, true, false);
        valueLabel.setText(s.c_str(), juce::dontSendNotification);
    }
    repaint();
}

void FxFader::setActive(bool on)
{
    if (showValue != 0 && !valueAlwaysShown) valueLabel.setVisible(on);
}

void FxFader::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (fxFaderType == 0)
    {
        // capPos counts up from the bottom, y down from the top. With height 200, margin 20 and a
        // cap 40 high, capPos 0 gives y 160 and capPos 160 gives y 0.
        const int y = static_cast<int>(static_cast<float>(h) - (static_cast<float>(image.getHeight()) / 2.0f +
                                                                capPos + static_cast<float>(margin)));
        g.drawImageAt(image, (w - image.getWidth()) / 2, y);
    }
    else if (fxFaderType == 1)
    {
        g.drawImageAt(image, static_cast<int>(capPos), 0);
    }
    if (!highlight) return;
    g.setColour(juce::Colour(markColour));
    if (showValue != 0)
        g.fillRoundedRectangle(juce::Rectangle<int>(0, showValue == 1 ? 0 : h - 20, w, 20).toFloat(), 2.0f);
    const juce::Rectangle<int> marks[] = {{0, 1, 24, 3},          {0, 1, 3, 24},         {w - 24, 1, 24, 3},
                                          {w - 3, 1, 3, 24},      {0, h - 3, 24, 3},     {0, h - 24, 3, 24},
                                          {w - 24, h - 3, 24, 3}, {w - 3, h - 24, 3, 24}};
    for (const auto& m : marks) g.fillRoundedRectangle(m.toFloat(), 2.0f);
}

} // namespace gui_modules
