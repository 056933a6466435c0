/*
 * Draws how far the USB player has got in its file and turns horizontal drags into position
 * changes. Listeners on the player's state, length and position share one callback, which rereads
 * both times whatever the id and repaints. Painting and dragging read the player directly, so the
 * bar itself holds only the label texts and the last drag distance.
 */
#include "gui/recorder/UsbTimeBar.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_recorder_texts.h"
#include "model/audio/ae_sdrecorder.h"

#include <cmath>

namespace
{
enum BarPlayerState
{
    barStop,
    barPlay,
    barPause
};

// AE and its player are dereferenced unchecked, so both must exist before a bar is built.
ae::Caudioplayer& timeBarPlayer()
{
    return *AE->player;
}

juce::String secondsText(unsigned s)
{
    // Nine bytes bound what getTimeStringSeconds may write, terminator included; a longer time
    // format needs a larger buffer.
    char text[9];
    ae::getTimeStringSeconds(s, text);
    return text;
}
} // namespace

UsbTimeBar::UsbTimeBar(int width, int height)
{
    VEXO_MESSAGE_THREAD_ONLY();
    ae::Caudioplayer& p = timeBarPlayer();
    listeners[0] = std::make_unique<ncl::Clistener>(this, p.actstate, 0);
    listeners[1] = std::make_unique<ncl::Clistener>(this, p.total, 1);
    listeners[2] = std::make_unique<ncl::Clistener>(this, p.pos, 2);
    position = std::make_unique<gui_modules::TextLabel>(60, 20, 12.0f, colours::snow, "",
                                                        juce::Justification::centredLeft);
    remaining = std::make_unique<gui_modules::TextLabel>(60, 20, 12.0f, colours::snow, "",
                                                         juce::Justification::centredRight);
    layout::apply({{"position", *position, {12, 6}}, {"remaining", *remaining, {width - 72, 6}}});
    addAndMakeVisible(*position);
    addAndMakeVisible(*remaining);
    setSize(width, height);
    // Shows the current times before the first change arrives. It has to follow the creation of
    // the labels, which the callback dereferences.
    listener_callback(0, nullptr);
}

UsbTimeBar::~UsbTimeBar() = default;

void UsbTimeBar::listener_callback(int, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    ae::Caudioplayer& p = timeBarPlayer();
    const int64_t pos = p.pos->getPos();
    const int64_t total = p.total->getPos();
    position->setText(secondsText(static_cast<unsigned>(pos)), juce::dontSendNotification);
    const unsigned left = ae::timeLeft(total, pos);
    // A minus marks time still to run; with nothing left a blank takes its place.
    remaining->setText((left > 0 ? "-" : " ") + secondsText(left), juce::dontSendNotification);
    repaint();
}

void UsbTimeBar::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(colours::nearBlack));
    g.setColour(juce::Colour(colours::dimGrey));
    g.drawRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 3.0f, 2.0f);
    ae::Caudioplayer& p = timeBarPlayer();
    const float total = p.total->value.load();
    // Requiring more than one second also keeps the division below away from zero.
    if (total > 1.0f && !p.actfile->textCopy().empty())
    {
        // Scales the position to the width inside a 2 pixel border and caps it at the file's end.
        // At a width of 304, 50 of 200 seconds give 300 * 50 / 200 = 75 pixels.
        const int d =
            static_cast<int>(static_cast<float>(w - 4) * std::min(total, p.pos->value.load()) / total);
        g.setColour(juce::Colour(colours::mustard).withAlpha(0.5f));
        g.fillRect(2, 2, d, h - 4);
        g.setColour(juce::Colours::black);
        g.fillRect(2, h / 2 - 1, d, 2);
        g.setColour(juce::Colour(colours::dimGrey));
        g.fillRect(d + 2, h / 2 - 1, w - d - 4, 2);
        g.setColour(juce::Colour(colours::mustard));
        g.fillRect(d + 1, 2, 3, h - 4);
    }
    // Dark plates for the two times. The labels are child components and are drawn after this, so
    // their text lies on top.
    g.setColour(juce::Colour(colours::nearBlack));
    g.fillRoundedRectangle(8.0f, 8.0f, 60.0f, 16.0f, 3.0f);
    g.fillRoundedRectangle(static_cast<float>(w - 68), 8.0f, 60.0f, 16.0f, 3.0f);
}

void UsbTimeBar::mouseDown(const juce::MouseEvent&)
{
    // Drag distances count from the press, so each drag starts again at 0.
    lastDrag = 0;
}

void UsbTimeBar::mouseDrag(const juce::MouseEvent& e)
{
    const int c = e.getDistanceFromDragStartX();
    const int previous = lastDrag;
    // Stored before the state check, so movement made while the player runs is dropped instead of
    // adding up to a jump once it stops.
    lastDrag = c;
    ae::Caudioplayer& p = timeBarPlayer();
    const int state = p.actstate->getPos();
    const float whole = std::floor(p.total->value.load());
    if ((state != barStop && state != barPause) || p.pos->value.load() > whole || c == previous) return;
    // The inner width stands for the whole file: at a width of 304 and 200 seconds, 30 pixels are
    // 20 seconds.
    const float seconds = static_cast<float>(c - previous) * whole / static_cast<float>(getWidth() - 4);
    // The change is passed on as a share of the parameter's steps; max keeps the divisor at 1 or
    // more.
    p.pos->adjust(seconds / static_cast<float>(std::max(1, p.pos->steps() - 1)), false);
    // Holds the position at the last full second. Beyond it, the check above would refuse the next
    // drag.
    if (p.pos->value.load() >= whole) p.pos->set(whole, true);
}

void UsbTimeBar::mouseUp(const juce::MouseEvent&)
{
    repaint();
}

juce::String UsbTimeBar::positionText() const
{
    return position->getText();
}

juce::String UsbTimeBar::remainingText() const
{
    return remaining->getText();
}
