/*
 * Draws a signal path with eight numbered taps and turns a press on one of them into a new tap
 * position for the selected strip. The constructor builds the labels and then sizes the component,
 * and resized places them over the shapes that paint draws. The choice itself is not stored here:
 * paint and mouseDown both ask selectedTap for the parameter, so they follow the selection. The
 * tap names are read once, while the chooser is built.
 */
#include "gui/channel/PreTapSelect.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Selection.h"
#include "gui/channel/PreTapPos.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

namespace
{
constexpr int pitch = 128;

// Null both when no strip is selected and when the selected strip has no tap parameter, so callers
// must check.
ncl::CparEnum* selectedTap()
{
    const ae::Cchannel* s = selection::strip();
    return s != nullptr ? s->ptap : nullptr;
}

std::unique_ptr<gui_modules::TextLabel> tapLabel(int w, int h, float font, const char* text)
{
    auto l = std::make_unique<gui_modules::TextLabel>(w, h, font, colours::lightGrey, text,
                                                      juce::Justification::centred);
    // The labels lie over the press zones; without this a press on a number would go to its label
    // and not to mouseDown.
    l->setInterceptsMouseClicks(false, false);
    return l;
}

const char* tapName(int j)
{
    // The names come from the first input channel: every channel has the same taps.
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    if (first == nullptr || first->ptap == nullptr) return "";
    const char* text = first->ptap->getEnum(j, false);
    return text != nullptr ? text : "";
}
} // namespace

PreTapSelect::PreTapSelect()
    : postLabel(140, 32, 16.0f, colours::lightGrey, "[POST]", juce::Justification::centred)
{
    setName("PreTapSelect");
    for (int j = 0; j < taps; j++)
    {
        const auto i = static_cast<size_t>(j);
        // The temporary string lives until the end of this statement, so the raw pointer holds
        // good only while tapLabel runs.
        numbers[i] = tapLabel(40, 40, 20.0f, juce::String(j + 1).toRawUTF8());
        names[i] = tapLabel(140, 32, 16.0f, tapName(j));
        blocks[i] = tapLabel(60, 40, 14.0f, PreTapPos::processTxt[j]);
        for (auto* l : {numbers[i].get(), names[i].get(), blocks[i].get()}) addAndMakeVisible(*l);
    }
    postLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(postLabel);
    // Must stay last: setSize calls resized, which dereferences the labels made above.
    setSize(1140, 144);
}

// Blocks 0 and 5 to 7 keep the texts that the constructor took from processTxt.
void PreTapSelect::setBlockLabels(const char* order)
{
    for (int b = 1; b <= 4; b++)
        blocks[static_cast<size_t>(b)]->setText(PreTapPos::blockText(b, order), juce::dontSendNotification);
}

// Zone j runs from x = 46 + 128j to 109 + 128j: tap 0 takes 46..109 and tap 1 takes 174..237. A
// press at x = 120, on the first block, matches no zone and gives -1.
int PreTapSelect::tapAt(int x, int y)
{
    if (y <= 27 || y > 159) return -1;
    for (int j = 0; j < taps; j++)
        if (45 + pitch * j < x && x <= 109 + pitch * j) return j;
    return -1;
}

void PreTapSelect::mouseDown(const juce::MouseEvent& e)
{
    const int j = tapAt(e.x, e.y);
    if (j < 0) return;
    // Without a tap parameter nothing is set, yet the chooser still closes; a press between the
    // zones has returned before this and leaves it open.
    if (auto* ptap = selectedTap()) ptap->setPos(j, false, 0);
    closer.close();
}

void PreTapSelect::resized()
{
    for (int j = 0; j < taps; j++)
    {
        const auto i = static_cast<size_t>(j);
        // Left edge of the number. The name starts 50 further left but is 100 wider, so both share
        // a centre: for j = 2, c is 314 and both centre on x = 334.
        const int c = 58 + pitch * j;
        layout::apply({
            {"number", *numbers[i], {c, 28, 40, 40}},
            {"name", *names[i], {c - 50, 108, 140, 32}},
            {"block", *blocks[i], {c + 54, 28, 60, 40}},
        });
    }
    layout::apply({{"post", postLabel, {1024, 108, 140, 32}}});
}

void PreTapSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
    g.setColour(juce::Colour(colours::lightGrey));
    g.fillRect(38, 46, 1054, 4);
    g.fillRect(1092, 38, 4, 20);
    g.drawEllipse(34.0f, 44.0f, 8.0f, 8.0f, 1.5f);
    for (int j = 0; j < taps; j++)
    {
        // One pixel inside the block label on each side: for j = 0 the box covers 113..170 and the
        // label 112..171. Drawn after the signal line, it hides the line behind the block.
        const juce::Rectangle<float> box(static_cast<float>(113 + pitch * j), 29.0f, 58.0f, 38.0f);
        g.setColour(juce::Colours::black);
        g.fillRoundedRectangle(box, 3.0f);
        if (j == 5 || j == 7)
        {
            g.setColour(juce::Colour(colours::green).withAlpha(0.5f));
            g.fillRoundedRectangle(box, 3.0f);
        }
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawRoundedRectangle(box, 3.0f, 1.0f);
    }
    const ncl::CparEnum* ptap = selectedTap();
    // With no parameter, -1 equals no k below, so no tap is marked.
    const int current = ptap != nullptr ? ptap->getPos() : -1;
    for (int k = 0; k < taps; k++)
    {
        const int x = 62 + pitch * k;
        const bool chosen = k == current;
        g.setColour(juce::Colour(chosen ? colours::lightGrey : colours::dimGrey));
        g.fillRect(x + 14, 48, 4, 48);
        g.fillEllipse(static_cast<float>(x + 12), 92.0f, 8.0f, 8.0f);
        // Painted after the stem, whose upper end it covers.
        const juce::Rectangle<float> marker(static_cast<float>(x), 28.0f, 32.0f, 40.0f);
        if (chosen)
        {
            g.setColour(juce::Colour(k < PreTapPos::firstPostTap ? colours::red : colours::green));
            g.fillRoundedRectangle(marker, 4.0f);
        }
        else
        {
            g.setColour(juce::Colours::black);
            g.fillRoundedRectangle(marker, 4.0f);
            g.setColour(juce::Colour(colours::lightGrey));
            g.drawRoundedRectangle(marker, 4.0f, 1.0f);
        }
        // JUCE paints children after their parent, so the number appears on top of the marker;
        // black keeps it readable on the red or green fill.
        numbers[static_cast<size_t>(k)]->setColour(
            juce::Label::textColourId, juce::Colour(chosen ? colours::black : colours::lightGrey));
    }
}
