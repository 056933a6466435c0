/*
 * Draws the members of one mute group as a grid of small numbered dots and keeps it current. The
 * constructor builds the dots and captions, sizes the component so that they are placed, then
 * activates it. While active, a countdown on the engine tick and notifications from the group both
 * lead to one refresh, which reads the group's member flags and recolours the dots. A dot repaints
 * only when its colour changes, and the field itself only when the mute state flips. Nothing here
 * takes mouse clicks, so presses reach the parent.
 */
#include "gui/routing/MuteGroupAssignField.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/RoutingParts.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"

namespace
{
constexpr int dotSize = 14;

// Strip blocks of the map: first strip, count, top row, first column.
struct Block
{
    // The blocks run on without gaps from strip 0 to 75, so the constructor fills each strip's
    // entry in dots once. A gap would leave a null pointer for resized and refresh to dereference.
    int first;
    int count;
    int y;
    int x;
};
constexpr Block blocks[] = {
    {0, 40, 20, 2}, {40, 8, 120, 2}, {48, 16, 156, 2}, {64, 4, 208, 34}, {68, 8, 244, 2}};

struct Section
{
    const char* text;
    int y;
};
constexpr Section sections[] = {{"CHANNEL", 0},  {"AUX", 100},     {"BUS", 136},    {"MAIN", 188},
                                {"MATRIX", 224}, {"MONITOR", 264}, {"SOURCES", 288}};

uint32_t labelColourFor(uint32_t colour)
{
    return colour == col_greyscale[1] ? col_greyscale[4] : col_greyscale[0];
}

void paintDot(juce::Component& c, juce::Graphics& g, uint32_t colour)
{
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(c.getLocalBounds().toFloat(), 2.0f);
}

// Stores a new colour with its label colour and repaints; nothing when unchanged.
template <typename Dot> void recolour(Dot& dot, uint32_t colour)
{
    // A refresh passes through here for each dot, so this return keeps a poll that finds no change
    // from causing repaints.
    if (colour == dot.colour) return;
    dot.colour = colour;
    dot.label.setColour(juce::Label::textColourId, juce::Colour(labelColourFor(colour)));
    dot.repaint();
}
} // namespace

// The number is zero-based and shown plus one, so strip 40, the first of its block, reads "1". The
// source count passes -1 and starts at "0".
MuteGroupDot::MuteGroupDot(int width, int height, int number, int slotIndex)
    : colour(col_greyscale[4]), slot(slotIndex),
      label(width, height, 12.0f, col_greyscale[0], juce::String(number + 1), juce::Justification::centred,
            false)
{
    // A border would take room from the text, and the dot is only 14 pixels high.
    label.setBorderSize(juce::BorderSize<int>(0));
    addAndMakeVisible(label);
    setInterceptsMouseClicks(false, false);
    setSize(width, height);
}

MuteGroupDot::MuteGroupDot(int number, int slotIndex) : MuteGroupDot(dotSize, dotSize, number, slotIndex) {}

void MuteGroupDot::set_color(unsigned c)
{
    recolour(*this, c);
}

void MuteGroupDot::paint(juce::Graphics& g)
{
    paintDot(*this, g, colour);
}

MuteGroupMonDot::MuteGroupMonDot(int monitorIndex)
    : colour(col_greyscale[4]), monitor(monitorIndex),
      label(20, dotSize, 12.0f, col_greyscale[0], monitorIndex == 0 ? "A" : "B", juce::Justification::centred,
            false)
{
    label.setBorderSize(juce::BorderSize<int>(0));
    addAndMakeVisible(label);
    setInterceptsMouseClicks(false, false);
    setSize(20, dotSize);
}

void MuteGroupMonDot::set_color(unsigned c)
{
    recolour(*this, c);
}

void MuteGroupMonDot::paint(juce::Graphics& g)
{
    paintDot(*this, g, colour);
}

MuteGroupAssignField::MuteGroupAssignField(int w, int h, int g)
    : groupIndex(g), group(routingparts::muteGroupAt(g)), tickListener(this, nullptr, 0),
      groupListener(this, nullptr, 1)
{
    for (const Block& b : blocks)
        for (int k = 0; k < b.count; ++k)
        {
            auto& dot = dots[static_cast<size_t>(b.first + k)];
            dot = std::make_unique<MuteGroupDot>(k, b.first + k);
            addAndMakeVisible(*dot);
        }
    for (int m = 0; m < 2; ++m)
    {
        auto& dot = monDots[static_cast<size_t>(m)];
        dot = std::make_unique<MuteGroupMonDot>(m);
        addAndMakeVisible(*dot);
    }
    auto& count = dots[sourceDot];
    // The count sits in the slot after the last strip, index 76, and is wider than a strip dot: 64
    // pixels, four columns' worth.
    count = std::make_unique<MuteGroupDot>(64, dotSize, -1, sourceDot);
    addAndMakeVisible(*count);
    for (size_t k = 0; k < labels.size(); ++k)
    {
        // The MONITOR caption takes only the left half of its row, because the two monitor dots
        // share that row from the middle rightwards.
        const bool monitor = k == 5;
        labels[k] = std::make_unique<gui_modules::TextLabel>(monitor ? w / 2 : w, monitor ? 14 : 20, 12.0f,
                                                             col_greyscale[6], sections[k].text,
                                                             juce::Justification::centred);
        addAndMakeVisible(*labels[k]);
    }
    setInterceptsMouseClicks(false, false);
    // Sizing calls resized, which dereferences the dots and captions, so they must all exist by
    // now.
    setSize(w, h);
    setActive(true);
}

void MuteGroupAssignField::resized()
{
    for (const Block& b : blocks)
        for (int k = 0; k < b.count; ++k)
            layout::apply(
                {{"dot", *dots[static_cast<size_t>(b.first + k)], {b.x + 16 * (k % 8), b.y + 16 * (k / 8)}}});
    for (int m = 0; m < 2; ++m)
        layout::apply({{"monitor dot", *monDots[static_cast<size_t>(m)], {getWidth() / 2 + 22 * m, 264}}});
    layout::apply({{"source count", *dots[sourceDot], {34, 308}}});
    for (size_t k = 0; k < labels.size(); ++k) layout::apply({{"caption", *labels[k], {0, sections[k].y}}});
}

void MuteGroupAssignField::setActive(bool on)
{
    active = on;
    // Passing nullptr drops the subscription, so an inactive field gets neither ticks nor group
    // changes.
    tickListener.reassign(on && CE != nullptr ? CE->tick : nullptr);
    groupListener.reassign(on ? group : nullptr);
    if (on) refresh();
}

void MuteGroupAssignField::listener_callback(int id, ncl::Cnode*)
{
    if (!active) return;
    // With refreshTicks at 5, five ticks count down from 4 to 0 and return; the sixth reaches -1
    // and refreshes. A group notification skips the countdown.
    if (id == 0 && --countdown >= 0) return;
    if (id == 0 || id == 1) refresh();
}

void MuteGroupAssignField::refresh()
{
    // Restarted on each refresh, whatever caused it, so a poll never follows closely on a group
    // notification.
    countdown = refreshTicks;
    if (group == nullptr) return;
    for (int i = 0; i < stripDots; ++i)
    {
        uint32_t c = col_greyscale[4];
        // Relaxed loads are enough: each flag is read on its own, and a value missed now is picked
        // up by the next poll. A member takes its strip's own colour; a non-member, or an index
        // without a strip, stays grey.
        if (group->stripMember[i].load(std::memory_order_relaxed) != 0)
            if (ae::Cchannel* s = CaudioEngine::stripAt(i)) c = chColor(s->actCol->getPos());
        dots[static_cast<size_t>(i)]->set_color(c);
    }
    for (int m = 0; m < 2; ++m)
        monDots[static_cast<size_t>(m)]->set_color(
            group->monitorMember[m].load(std::memory_order_relaxed) != 0 ? col_fixcol[5] : col_greyscale[4]);
    // Source 0 is OFF, never a member.
    int sources = 0;
    for (int id = 1; id < ae::Cgroup::sourceCount; ++id)
        if (group->sourceMember[id].load(std::memory_order_relaxed) != 0) ++sources;
    MuteGroupDot& count = *dots[sourceDot];
    // Set apart from the colour, which stays the same when the count goes from 3 to 4 and would
    // then update nothing.
    count.label.setText(juce::String(sources), juce::dontSendNotification);
    count.set_color(sources > 0 ? col_fixcol[16] : col_greyscale[4]);
    const uint8_t muted = group->mute->getPos() != 0 ? 1 : 0;
    if (muted == muteShown) return;
    muteShown = muted;
    repaint();
}

void MuteGroupAssignField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[2]));
    // The tint lies over the background but under the dots and captions, since child components
    // paint after their parent.
    if (muteShown != 0) g.fillAll(juce::Colour(col_fixcol[12]).withAlpha(0.3f));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(0, getHeight() - 42, getWidth(), 4);
}
