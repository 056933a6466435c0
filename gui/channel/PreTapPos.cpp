/*
 * Draws a tap position as a piece of signal line: the block before it, a numbered dot and the
 * block after it. refresh() limits the parameter's position to 0 to 7, stores it in current, looks
 * up both names and asks for a repaint; paint() then works from current alone. The order of the
 * four movable blocks is read from the selected strip's proc string.
 */
#include "gui/channel/PreTapPos.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Selection.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

#include <cstring>

namespace
{
// Indexes into processTxt, by which paint() finds the blocks to tint green.
constexpr int faderBlock = 5;
constexpr int widthBlock = 7;

gui_modules::TextLabel tapPosLabel(int w, const char* text)
{
    // Returned straight into the member: a juce Component cannot be copied, so this relies on
    // guaranteed copy elision.
    return gui_modules::TextLabel(w, 40, 18.0f, colours::lightGrey, text, juce::Justification::centred);
}
} // namespace

// Entries 1 to 4 give the names for the order letters and also serve as the fallback order.
const char* const PreTapPos::processTxt[8] = {"FILT",  "GATE",  "COMP",  "EQ",
                                              "INS 1", "FADER", "INS 2", "WIDTH"};

const char* PreTapPos::blockName(char letter)
{
    switch (letter)
    {
    case 'G':
        return processTxt[1];
    case 'D':
        return processTxt[2];
    case 'E':
        return processTxt[3];
    case 'I':
        return processTxt[4];
    default:
        // Null for an unknown letter makes blockText() fall back to the fixed name.
        return nullptr;
    }
}

const char* PreTapPos::blockText(int b, const char* order)
{
    // Letter b - 1 decides for positions 1 to 4: with the order "EGDI", position 1 gives EQ and
    // position 2 gives GATE. A missing or short string is caught before the letter is read.
    if (b >= 1 && b <= 4 && order != nullptr && std::strlen(order) >= 4)
        if (const char* name = blockName(order[b - 1])) return name;
    return processTxt[b];
}

PreTapPos::PreTapPos(int width, int height, ncl::Cpar* ptap)
    : listener(this, ptap, 0), left(tapPosLabel(60, "COMP")), number(tapPosLabel(40, "2")),
      right(tapPosLabel(60, "GATE"))
{
    setName("PreTapPos");
    for (auto* l : {&left, &number, &right}) addAndMakeVisible(*l);
    setSize(width, height);
    // Without a parameter, the labels keep the texts given above.
    if (ptap != nullptr) refresh(ptap);
}

PreTapPos::~PreTapPos()
{
    listener.reassign(nullptr);
}

// Null detaches the listener but leaves the last position on display.
void PreTapPos::setParam(ncl::Cpar* ptap)
{
    listener.reassign(ptap);
    if (ptap != nullptr) refresh(ptap);
}

void PreTapPos::listener_callback(int, ncl::Cnode*)
{
    refresh(static_cast<ncl::Cpar*>(listener.get_par()));
}

void PreTapPos::refresh(ncl::Cpar* ptap)
{
    current = ptap != nullptr ? juce::jlimit(0, 7, ptap->getPos()) : 0;
    const ae::Cchannel* s = selection::strip();
    const char* order = s != nullptr && s->proc != nullptr ? s->proc->getString(false) : nullptr;
    // Position 0 has nothing before it and shows number 1 with FILT after it; position 6 shows
    // FADER, 7 and INS 2.
    left.setText(current > 0 ? blockText(current - 1, order) : "", juce::dontSendNotification);
    number.setText(juce::String(current + 1), juce::dontSendNotification);
    right.setText(blockText(current, order), juce::dontSendNotification);
    repaint();
}

void PreTapPos::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    layout::apply({
        {"block before", left, {5, h / 2 - 20, 60, 40}},
        {"number", number, {w / 2 - 20, h / 2 - 20, 40, 40}},
        {"block after", right, {w - 65, h / 2 - 20, 60, 40}},
    });
}

void PreTapPos::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float mid = h / 2.0f;
    auto block = [&](float x, bool fader)
    {
        const juce::Rectangle<float> box(x, mid - 11.0f, 54.0f, 22.0f);
        g.setColour(juce::Colours::black);
        g.fillRoundedRectangle(box, 3.0f);
        if (fader)
        {
            g.setColour(juce::Colour(colours::green).withAlpha(0.5f));
            g.fillRoundedRectangle(box, 3.0f);
        }
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawRoundedRectangle(box, 3.0f, 1.0f);
    };
    g.setColour(juce::Colour(colours::lightGrey));
    if (current > 0)
    {
        g.fillRect(0.0f, mid - 1.0f, w / 2.0f, 2.0f);
        // The left box is block current - 1, so it is the fader when current is 6.
        block(8.0f, current == faderBlock + 1);
    }
    else
    {
        // With no block before the tap, the line starts at the right edge of a small circle, at x
        // 14.
        g.fillRect(14.0f, mid - 1.0f, w / 2.0f - 14.0f, 2.0f);
        g.drawEllipse(6.0f, mid - 4.0f, 8.0f, 8.0f, 1.5f);
    }
    g.setColour(juce::Colour(colours::lightGrey));
    g.fillRect(w / 2.0f, mid - 1.0f, w / 2.0f, 2.0f);
    block(w - 62.0f, current == faderBlock || current == widthBlock);
    // The dot is drawn last to cover the line; the number label is a child and so appears on top
    // of it.
    g.setColour(juce::Colour(current < firstPostTap ? colours::red : colours::green));
    g.fillEllipse(w / 2.0f - 12.0f, mid - 12.0f, 24.0f, 24.0f);
}
