#include "gui/widgets/FxRotary.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/CornerMarks.h"

#include <algorithm>
#include <cmath>

namespace gui_modules
{

FxRotary::FxRotary(int w, int h, juce::Image strip, int frameCount, ncl::Cpar* par, FxShowValue show,
                   int yOffset)
    : ControlElement(w, h, par, 2, show != 0), image(std::move(strip)), showValue(show), frames(frameCount),
      travel(frameCount == 0 ? 160 : 0), markColour(col_greyscale[8]), labelOffset(yOffset)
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

void FxRotary::placeLabel()
{
    if (showValue == 0) return;
    const auto band = valueBand();
    if (valueAlwaysShown || valueOnCap)
        valueLabel.setBounds(band);
    else
        // In its box, moved by the label offset.
        valueLabel.setBounds(band.getX(), band.getY() + 2 + labelOffset, band.getWidth(), 16);
}

// The slider runs one step past the parameter's last: a drag to the very end still reaches the
// maximum, which the parameter clamps.
void FxRotary::setParam(ncl::Cpar* p)
{
    listener.reassign(p);
    param = p;
    if (p == nullptr) return;
    setRange(0.0, p->steps(), 1.0);
    valueWidth = showValue != 0 ? widestValue() : 0;
    placeLabel();
    listener_callback(0, p);
}

int FxRotary::widestValue() const
{
    const juce::Font font = valueLabel.getFont();
    float widest = 0.0f;
    const auto measure = [&](const char* text)
    { widest = std::max(widest, framework_text::width(font, juce::String::fromUTF8(text))); };
    if (param->textTable() != nullptr || param->longTable() != nullptr)
        for (int i = 0; i < param->steps(); ++i) measure(param->getEnum(i, false));
    for (const bool max : {false, true})
    {
        Cstr<32> text;
        param->getMinMaxString(&text, max, true);
        measure(text.c_str());
        if (const char* end = max ? param->lastText() : param->firstText()) measure(end);
    }
    // A digit more than the ends show, for values in between written longer.
    return static_cast<int>(std::ceil(widest + framework_text::width(font, "0")));
}

void FxRotary::showValueOnCap()
{
    valueOnCap = true;
    // The cap holds the small size.
    if (showValue != 0) valueLabel.setFont(fonts::plain(14.0f));
    placeLabel();
}

void FxRotary::setValuePlace(bool top, int inset)
{
    if (showValue == 0) return;
    showValue = valueAlwaysShown ? (top ? 3 : 4) : (top ? 1 : 2);
    valueInset = inset;
    valueOnCap = false;
    valueLabel.setFont(fonts::plain(valueAlwaysShown ? 14.0f : 20.0f));
    if (valueAlwaysShown) valueLabel.setTopLeftPosition(valueLabel.getX(), valuePlace(top, inset).getY());
    placeLabel();
    repaint();
}

juce::Rectangle<int> FxRotary::valuePlace(bool top, int inset) const
{
    const int w = getWidth(), h = getHeight();
    const int width = valueWidth > 0 ? std::min(w, valueWidth + 8) : w;
    // A label always shown is 16 pixels high, two in from the edge and moved by the label offset;
    // the hover box 20 at the edge.
    if (valueAlwaysShown)
        return {(w - width) / 2, labelOffset + (top ? 2 + inset : h - 18 - inset), width, 16};
    return {(w - width) / 2, top ? inset : h - 20 - inset, width, 20};
}

juce::Rectangle<int> FxRotary::frameArea() const
{
    if (frames <= 0 || !image.isValid()) return getLocalBounds();
    const int fw = image.getWidth() / frames;
    const int fh = image.getHeight();
    return {(getWidth() - fw) / 2, (getHeight() - fh) / 2, fw, fh};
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

juce::Rectangle<int> FxRotary::valueBand() const
{
    if (showValue == 0) return {};
    const int w = getWidth();
    // On the cap: a box over the middle of the picture, clear of the scale round it.
    if (valueOnCap)
    {
        const int fw = frames > 0 && image.isValid() ? image.getWidth() / frames : w;
        return juce::Rectangle<int>(std::min(w, fw * 6 / 10), 18).withCentre(getLocalBounds().getCentre());
    }
    // As wide as the widest value and a margin; a label always shown where it stands.
    const int width = valueWidth > 0 ? std::min(w, valueWidth + 8) : w;
    if (valueAlwaysShown) return {(w - width) / 2, valueLabel.getY(), width, valueLabel.getHeight()};
    return valuePlace(showValue == 1, valueInset);
}

juce::Rectangle<int> FxRotary::pictureArea() const
{
    const auto bounds = getLocalBounds();
    if (!image.isValid()) return bounds;
    // A single image: all that it sweeps along its travel.
    if (frames <= 0)
        return juce::Rectangle<int>((getWidth() - image.getWidth()) / 2,
                                    (getHeight() - travel - image.getHeight()) / 2, image.getWidth(),
                                    travel + image.getHeight())
            .getIntersection(bounds);
    const auto centred = frameArea();
    const int fw = centred.getWidth(), fh = centred.getHeight();
    const auto band = valueBand();
    if (band.isEmpty() || valueOnCap || !centred.intersects(band)) return centred;
    const bool top = band.getCentreY() < bounds.getCentreY();
    const auto free = top ? bounds.withTop(band.getBottom()) : bounds.withBottom(band.getY());
    // Moved no further than the band asks.
    if (free.getWidth() >= fw && free.getHeight() >= fh) return centred.constrainedWithin(free);
    const float scale = std::min(float(free.getWidth()) / float(fw), float(free.getHeight()) / float(fh));
    const int sw = int(float(fw) * scale), sh = int(float(fh) * scale);
    return juce::Rectangle<int>(sw, sh).withCentre(free.getCentre());
}

void FxRotary::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int fw = frames > 0 ? image.getWidth() / frames : image.getWidth();
    const int fh = image.getHeight();
    const int x = (w - fw) / 2;
    if (frames > 0)
    {
        const auto area = pictureArea();
        if (area.getWidth() != fw) g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        g.drawImage(image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), frame * fw, 0, fw,
                    fh);
    }
    else
        // The image's centre rises from the bottom of a travel centred in the knob.
        g.drawImageAt(image, x, (h - travel) / 2 + travel - offset - fh / 2);
    if (!highlight) return;
    g.setColour(juce::Colour(markColour));
    if (showValue != 0 && !valueAlwaysShown) g.fillRoundedRectangle(valueBand().toFloat(), 2.0f);
    paintCornerMarks(g, w, h, 24);
}

} // namespace gui_modules
