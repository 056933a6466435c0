/*
 * Draws a lit or unlit button from one parameter while its clicks may go to another. The listener
 * follows the shown parameter, or the click parameter if there is none, and refresh turns that
 * position into the toggle state and text colours that paintButton reads. A click only writes to
 * parameters; the look changes when the followed one notifies.
 */
#include "gui/widgets/MuteSoloButton.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"

#include <framework/FrameworkButtons.h>

namespace gui_modules
{

MuteSoloButton::MuteSoloButton(int width, int height, ncl::Cpar* click, ncl::Cpar* shown, const char* text)
    : juce::Button("MuteSoloButton"), clickPar(click), shownPar(shown), litTextColor(col_greyscale[0]),
      baseColor(col_fixcol[16]), frameColor(col_greyscale[5])
{
    setButtonText(juce::String::fromUTF8(text));
    setColour(juce::TextButton::textColourOnId, juce::Colour(litTextColor));
    setColour(juce::TextButton::textColourOffId, juce::Colour(frameColor));
    // Without either parameter the button is not yet its own click listener; setParams adds that
    // once there is something to follow.
    listener.reassign(shownPar != nullptr ? shownPar : clickPar);
    if (watched() != nullptr)
    {
        refresh();
        addListener(this);
        setVisible(true);
    }
    setTriggeredOnMouseDown(true);
    setSize(width, height);
}

ncl::Cpar* MuteSoloButton::watched() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

// With no parameter to follow it returns early, leaving the lit state and visibility as they were.
// Adding the listener again on a later call is harmless, as the framework keeps a listener only
// once.
void MuteSoloButton::setParams(ncl::Cpar* click, ncl::Cpar* shown, ncl::Cpar* override, bool warn)
{
    clickPar = click;
    shownPar = shown;
    overridePar = override;
    warning = warn;
    ncl::Cpar* target = shownPar != nullptr ? shownPar : clickPar;
    listener.reassign(target);
    if (target == nullptr) return;
    refresh();
    addListener(this);
    setVisible(true);
}

void MuteSoloButton::setColor(uint32_t color, uint32_t frame)
{
    baseColor = color;
    // A frame of 0 means keep the present frame colour.
    if (frame != 0) frameColor = frame;
    if (watched() != nullptr) refresh();
}

void MuteSoloButton::listener_callback(int, ncl::Cnode*)
{
    if (watched() != nullptr) refresh();
}

// Position 1 is the channel's own state (solid); 2 and above come from elsewhere (dimmed, with the
// caption in the base colour).
void MuteSoloButton::refresh()
{
    // Callers check watched() first, since it is dereferenced here without a test.
    const int pos = watched()->getPos();
    framework_buttons::setLit(*this, pos > 0);
    litTextColor = pos == 1 ? col_greyscale[0] : baseColor;
    setColour(juce::TextButton::textColourOnId, juce::Colour(litTextColor));
    setColour(juce::TextButton::textColourOffId, juce::Colour(frameColor));
    repaint();
}

void MuteSoloButton::buttonClicked(juce::Button*)
{
    if (!clickEnabled) return;
    const bool overrideOn = CCE != nullptr && CCE->cfg != nullptr && CCE->cfg->muteovr->getPos() > 0;
    // The order of these tests decides the click. With the configuration's muteovr on and the
    // shown state at 2 or above, the override is set to 1. Otherwise an override that is already
    // on is cleared, and only when neither applies does the click parameter advance.
    if (overrideOn && shownPar != nullptr && overridePar != nullptr && shownPar->getPos() > 1)
    {
        overridePar->setPos(1, false, 0);
        return;
    }
    if (overridePar != nullptr && overridePar->getPos() > 0)
    {
        overridePar->setPos(0, false, 0);
        return;
    }
    if (clickPar != nullptr) clickPar->click();
}

void MuteSoloButton::paintButton(juce::Graphics& g, bool, bool)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto bounds = getLocalBounds().toFloat();
    const bool lit = getToggleState();
    g.fillAll(juce::Colour(col_greyscale[2]));
    if (lit)
    {
        // The text colour doubles as the mark of the state: refresh makes it equal to baseColor
        // for positions above 1, which gives the 0.25 fill, while position 1 gets the full one.
        g.setColour(juce::Colour(baseColor).withAlpha(litTextColor != baseColor ? 1.0f : 0.25f));
        g.fillRoundedRectangle(bounds, 2.0f);
        if (warning)
        {
            const juce::Colour red(colours::coral);
            g.setColour(red);
            g.drawRect(getLocalBounds(), 4);
            static const juce::Image sign = Pictures::get("exclamationSX10Y10_png");
            if (sign.isValid()) g.drawImageAt(sign, w - 21, h - 21, true);
        }
    }
    g.setColour(juce::Colour(lit ? baseColor : frameColor));
    g.drawRoundedRectangle(bounds, 2.0f, w > 24 ? 3.0f : 2.0f);
    g.setColour(findColour(lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // Half the height, up to 24: a button 30 high gets 15, and from 48 up the size stays at 24.
    g.setFont(fonts::plain(juce::jmin(static_cast<float>(h) * 0.5f, 24.0f)));
    g.drawFittedText(getButtonText(), getLocalBounds(), juce::Justification::centred, 2);
}

} // namespace gui_modules
