/*
 * Shows the state of a switch parameter and clicks it once a press has been held long enough. One
 * listener follows the parameter; the other is attached to the engine's tick only during a hold.
 * mouseDown starts the hold, each tick advances progress, and either the click or mouseUp ends it.
 */
#include "gui/widgets/PhantomButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

namespace gui_modules
{

PhantomButton::PhantomButton(int width, int height)
    : listener(this, nullptr, 0), tickListener(this, nullptr, 9)
{
    setSize(width, height);
}

void PhantomButton::setParam(ncl::Cpar* par)
{
    listener.assign(par);
    // Ends a running hold, so that a press begun on the old parameter cannot click the new one.
    arm(false);
    progress = 0;
    repaint();
}

void PhantomButton::arm(bool on)
{
    armed = on;
    // The hold counts the control engine's ticks, which run only while something listens.
    tickListener.reassign(on && CE != nullptr ? CE->tick : nullptr);
}

void PhantomButton::listener_callback(int id, ncl::Cnode*)
{
    auto* par = static_cast<ncl::Cpar*>(listener.get_par());
    if (id == 0)
    {
        isOn = par != nullptr && par->getPos() > 0;
        repaint();
        return;
    }
    if (id != 9 || !armed) return;
    // The tenth tick reaches 360 and shows a full pie; only the eleventh, at 396, passes the test
    // and clicks.
    progress += 36;
    if (progress > 360)
    {
        // Disarmed before the click, so one press clicks once however long it lasts.
        arm(false);
        if (par != nullptr) par->click();
    }
    repaint();
}

// Integer pixels, so the right and bottom edges of the hit area are outside.
void PhantomButton::mouseDown(const juce::MouseEvent& e)
{
    if (!hitArea.toNearestInt().contains(e.getPosition())) return;
    progress = 0;
    arm(true);
    repaint();
}

void PhantomButton::mouseUp(const juce::MouseEvent&)
{
    progress = 0;
    arm(false);
    repaint();
}

void PhantomButton::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const juce::Colour signal(col_fixcol[12]);
    if (armed)
    {
        g.setColour(juce::Colour(col_greyscale[0]));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), h > 11 ? 2.0f : 1.0f);
    }
    if (isOn)
    {
        g.setColour(juce::Colour(available ? col_fixcol[12] : col_fixcol[18]));
        g.fillRoundedRectangle(indicatorArea, 2.0f);
    }
    else
    {
        g.setColour(juce::Colour(available ? col_greyscale[5] : col_greyscale[4]));
        g.drawRoundedRectangle(indicatorArea, 2.0f, 2.0f);
    }
    // Loaded once and shared by all buttons. It is drawn as a mask filled with the current colour,
    // so setColour has to come first.
    static const juce::Image sign = Pictures::get("phantomX15Y15_png");
    if (sign.isValid())
    {
        g.setColour(
            juce::Colour(isOn ? col_greyscale[0] : (available ? col_greyscale[5] : col_greyscale[4])));
        g.drawImageAt(sign, static_cast<int>(indicatorArea.getX()) + 5,
                      static_cast<int>(indicatorArea.getY()) + 5, true);
    }
    uint32_t textColour = col_greyscale[4];
    if (isOn && available)
        textColour = col_greyscale[8];
    else if (isOn || available)
        textColour = col_greyscale[5];
    g.setColour(juce::Colour(textColour));
    g.setFont(fonts::plain(18.0f));
    g.drawText("48V", getLocalBounds(), juce::Justification::centredBottom, true);
    if (!armed) return;
    const uint32_t dim = colours::halfBright(col_fixcol[12]);
    const float cx = static_cast<float>(w / 2);
    g.setColour(juce::Colour(dim));
    g.drawEllipse(cx - 12.0f, 2.0f, 24.0f, 24.0f, 2.0f);
    juce::Path pie;
    // A 12 pixel stroke on a radius of 6 covers everything from the centre to 12, which makes the
    // arc a solid sector: progress 90 fills the top right quarter of the circle.
    pie.addCentredArc(cx, 14.0f, 6.0f, 6.0f, 0.0f, 0.0f, juce::degreesToRadians(static_cast<float>(progress)),
                      true);
    g.setColour(signal);
    g.strokePath(pie, juce::PathStrokeType(12.0f));
}

} // namespace gui_modules
