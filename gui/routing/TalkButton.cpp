/*
 * Turns mouse presses into changes of a talkback channel's `on` parameter and paints the button
 * from that parameter. A press acts at once according to the channel's mode, and the release then
 * decides whether the new state stays. The `pending` flag links the two: it is set by an AUTO
 * press and cleared by the hold time, a drag or the release.
 */
#include "gui/routing/TalkButton.h"

#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"

namespace
{
enum Mode
{
    autoMode = 0,
    pushMode = 1,
    latchMode = 2
};
} // namespace

TalkButton::TalkButton(int width, int height, int idx, juce::Image picture, juce::String text)
    : index(idx), image(std::move(picture)), label(std::move(text)), listener(this, nullptr, 0)
{
    setName(label.isEmpty() ? "TalkButton" : label);
    if (ae::Ctalkbackch* ch = channel()) listener.reassign(ch->on);
    setSize(width, height);
}

TalkButton::~TalkButton()
{
    listener.reassign(nullptr);
}

ae::Ctalkbackch* TalkButton::channel() const
{
    // Null for an index other than 0 or 1, or while there is no engine or configuration, so
    // callers check the result.
    if (AE == nullptr || AE->cfg == nullptr || index < 0 || index > 1) return nullptr;
    return AE->cfg->talk->ch[index];
}

void TalkButton::runTimer(bool on)
{
    pending = on;
    if (clock)
        clock(on);
    else if (on)
        startTimer(holdMs);
    else
        stopTimer();
}

void TalkButton::mouseDown(const juce::MouseEvent&)
{
    ae::Ctalkbackch* ch = channel();
    if (ch == nullptr) return;
    switch (ch->mode->getPos())
    {
    case autoMode:
        ch->on->click();
        runTimer(true);
        break;
    case pushMode:
        ch->on->setPos(1);
        break;
    case latchMode:
        ch->on->click();
        break;
    default:
        break;
    }
}

void TalkButton::mouseDrag(const juce::MouseEvent& e)
{
    // A distance of 5 still counts as a click; from 6 on, the release ends talk.
    if (pending && e.getDistanceFromDragStart() > dragLimit) runTimer(false);
}

void TalkButton::mouseUp(const juce::MouseEvent&)
{
    ae::Ctalkbackch* ch = channel();
    if (ch == nullptr) return;
    // Released within the hold time: the click latches what the press set.
    if (pending)
        runTimer(false);
    else if (ch->mode->getPos() <= pushMode)
        ch->on->setPos(0);
}

void TalkButton::timerCallback()
{
    // The timer would keep repeating, so the first tick stops it.
    if (pending) runTimer(false);
}

void TalkButton::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

void TalkButton::paint(juce::Graphics& g)
{
    const ae::Ctalkbackch* ch = channel();
    const bool on = ch != nullptr && ch->on->nonZero;
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(juce::Colour(on ? onColor : offColor));
    g.fillRoundedRectangle(bounds, 2.0f);
    if (!on)
    {
        g.setColour(juce::Colours::black);
        g.drawRoundedRectangle(bounds.reduced(1.0f), 2.0f, 2.0f);
    }
    if (label.isEmpty())
    {
        g.drawImageAt(image, 0, 0);
        return;
    }
    g.setColour(juce::Colour(on ? offColor : onColor));
    // The bottom 14 pixels are kept for the label: height 60 and a 30 pixel image give y = 8. The
    // last argument fills the image's alpha shape with the current colour.
    g.drawImageAt(image, (getWidth() - image.getWidth()) / 2, (getHeight() - 14 - image.getHeight()) / 2,
                  true);
    g.setFont(fonts::plain(14.0f));
    g.drawText(label, 0, getHeight() - 14, getWidth(), 12, juce::Justification::centred, false);
}
