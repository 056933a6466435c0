/*
 * Turns the state of one send into the fill and text colour of a numbered dot. Each set() overload
 * picks a pair of colours from where the send is tapped, then passes it to show() with the on
 * state and whether the level is up. show() settles on the off, bright or dim colour and repaints
 * only when the fill changes.
 */
#include "gui/channel/SetupViewSendDot.h"
#include "gui/strips/StripModel.h"

#include "core/colors.h"
#include "gui/channel/SendModel.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

namespace
{
// Two shades of one colour: bright for a send that is heard, dim for one that is on with its level
// at -oo.
struct Pair
{
    uint32_t bright, dim;
};
constexpr Pair ignoresMute{colours::lemon, colours::dimDotYellow};
constexpr Pair beforeFader{colours::red, colours::dimDotRed};
constexpr Pair groupLook{colours::azure, colours::dimDotBlue};
constexpr Pair afterFader{colours::green, colours::dimDotGreen};

// A level above -oo: its first step is -oo.
bool sounds(const ncl::Cpar* lvl)
{
    // Position 0 gives false and position 1 true; a missing level counts as silent.
    return lvl != nullptr && lvl->getPos() > 0;
}
} // namespace

SetupViewSendDot::SetupViewSendDot(int number)
    : label(16, 16, 12.0f, colours::black, juce::String(number), juce::Justification::centred),
      fillColour(col_greyscale[0])
{
    // Neither the dot nor its label takes the mouse, so clicks reach whatever lies beneath.
    setInterceptsMouseClicks(false, false);
    label.setBorderSize({});
    addAndMakeVisible(label);
    setSize(16, 16);
}

uint32_t SetupViewSendDot::textColour() const
{
    return label.findColour(juce::Label::textColourId).getARGB();
}

void SetupViewSendDot::show(bool on, bool bright, uint32_t brightFill, uint32_t dimFill)
{
    const uint32_t f = !on ? offFill : bright ? brightFill : dimFill;
    // Set before the early return, so that the text colour is right even when the fill already has
    // the wanted value, as it may on the first call.
    label.setColour(juce::Label::textColourId, juce::Colour(f == offFill ? offText : colours::black));
    if (f == fillColour) return;
    fillColour = f;
    repaint();
}

void SetupViewSendDot::set(ae::Cchsend* send, ae::Cchannel* owner)
{
    if (send == nullptr)
    {
        show(false, false, 0, 0);
        return;
    }
    const bool on = strips::isOn(send->on);
    Pair pair = strips::isOn(send->pre) ? beforeFader : afterFader;
    // -1 stands for a send without a mode, which leaves the choice to its pre switch alone.
    const int mode = send->mode != nullptr ? send->mode->getPos() : -1;
    if (mode == sendmodel::groupMode)
        pair = groupLook;
    else if (mode == sendmodel::tapMode)
    {
        // A missing owner or tap point counts as pre-fader. A tap after lastPreTap keeps the pair
        // chosen from the pre switch.
        const bool preFader =
            owner == nullptr || owner->ptap == nullptr || owner->ptap->getPos() <= sendmodel::lastPreTap;
        if (preFader) pair = strips::isOn(send->pon) ? ignoresMute : beforeFader;
    }
    // A group send is shown bright whatever its level.
    show(on, sounds(send->lvl) || mode == sendmodel::groupMode, pair.bright, pair.dim);
}

void SetupViewSendDot::set(ae::Cchmain* main)
{
    if (main == nullptr)
    {
        show(false, false, 0, 0);
        return;
    }
    const Pair pair = strips::isOn(main->pre) ? beforeFader : afterFader;
    show(strips::isOn(main->on), sounds(main->lvl), pair.bright, pair.dim);
}

void SetupViewSendDot::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(fillColour));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
}
