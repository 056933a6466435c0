#include "gui/widgets/FxRotary.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/CornerMarks.h"

namespace gui_modules
{

FxRotary::FxRotary(int w, int h, juce::Image strip, int frameCount, ncl::Cpar* par, FxShowValue show,
                   int yOffset)
    : ControlElement(w, h, par, 2, show != 0), image(std::move(strip)), showValue(show), frames(frameCount),
      travel(frameCount == 0 ? 160 : 0), markColour(col_greyscale[8])
{
    if (show == 0) return;
    valueAlwaysShown = show > 2;
    addChildComponent(valueLabel);
    valueLabel.setFont(fonts::plain(valueAlwaysShown ? 14.0f : 20.0f));
    valueLabel.setJustificationType(juce::Justification::centred);
    valueLabel.setColour(juce::Label::textColourId,
                         juce::Colour(show >= 3 ? col_greyscale[6] : col_greyscale[0]));
    valueLabel.setInterceptsMouseClicks(false, false);
    valueLabel.setBounds(0, (show == 1 || show == 3) ? yOffset + 2 : yOffset + h - 18, w, 16);
    if (valueAlwaysShown) valueLabel.setVisible(true);
}

// The slider runs one step past the parameter's last: a drag to the very end still reaches the
// maximum, which the parameter clamps.
void FxRotary::setParam(ncl::Cpar* p)
{
    listener.reassign(p);
    param = p;
    if (p == nullptr) return;
    setRange(0.0, p->steps(), 1.0);
    listener_callback(0, p);
}

void FxRotary::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    if (frames > 0)
        frame = param->getPos(frames);
    else
        offset = param->getPos(travel);
    setValue(param->getPos(), juce::dontSendNotification);
    if (showValue != 0)
    {
        Cstr<16> text;
        param->getString(&text, true, true, false);
        valueLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
    repaint();
}

void FxRotary::setActive(bool on)
{
    if (showValue != 0 && !valueAlwaysShown) valueLabel.setVisible(on);
}

void FxRotary::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int fw = frames > 0 ? image.getWidth() / frames : image.getWidth();
    const int fh = image.getHeight();
    const int x = (w - fw) / 2;
    if (frames > 0)
        g.drawImage(image, x, (h - fh) / 2, fw, fh, frame * fw, 0, fw, fh);
    else
        // The image's centre rises from the bottom of a travel centred in the knob.
        g.drawImageAt(image, x, (h - travel) / 2 + travel - offset - fh / 2);
    if (!highlight) return;
    g.setColour(juce::Colour(markColour));
    if (showValue != 0 && !valueAlwaysShown)
        g.fillRoundedRectangle(juce::Rectangle<int>(0, showValue == 1 ? 0 : h - 20, w, 20).toFloat(), 2.0f);
    paintCornerMarks(g, w, h, 24);
}

} // namespace gui_modules
