/*
 * Shows one session entry as a row, in a narrow or a wide form chosen by the row's width.
 * setSession splits the entry into date, time, link, rate and channels, puts the texts into child
 * labels and keeps the rest for paint and checkSampleRate. Rows are reused: the owning list calls
 * select and setSession again as it scrolls, so nothing from an earlier session may be left
 * behind.
 */
#include "gui/recorder/SessionField.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_recorder_texts.h"

namespace
{
// From this width on the name gets its own column beside the date; below it the two share one
// place. A list 240 wide makes rows of 184, which are narrow.
constexpr int wideRow = 240;
const char* const channelTexts[] = {"32-CH", "16-CH", "8-CH"};
} // namespace

SessionField::SessionField(int width, int height, int s, int r) : slot(s), row(r)
{
    using J = juce::Justification;
    number = std::make_unique<gui_modules::TextLabel>(44, height, 20.0f, col_greyscale[6], "", J::centred,
                                                      gui_modules::TextLabel::Weight::bold);
    date =
        std::make_unique<gui_modules::TextLabel>(width - 58, 24, 18.0f, col_greyscale[8], "", J::centredLeft);
    time = std::make_unique<gui_modules::TextLabel>(120, 24, 18.0f, col_greyscale[6], "", J::centredLeft);
    // Wide rows put the name at x 168, narrow ones at 52, right over the date.
    name = std::make_unique<gui_modules::TextLabel>(width >= wideRow ? width - 170 : width - 58, 24, 18.0f,
                                                    col_greyscale[8], "", J::centredLeft);
    layout::apply({
        {"number", *number, {0, 0}},
        {"date", *date, {52, 8}},
        {"time", *time, {52, 32}},
        {"name", *name, {width < wideRow ? 52 : 168, 8}},
    });
    for (auto* l : {number.get(), date.get(), time.get()}) addAndMakeVisible(*l);
    addChildComponent(*name);
    // Lets presses fall through to the list behind, which works out the entry from the y position.
    setInterceptsMouseClicks(false, false);
    setSize(width, height);
}

SessionField::~SessionField() = default;

void SessionField::setSession(int s, int index, int count, const std::string& sessionEntry,
                              const std::string& nameEntry)
{
    slot = s;
    row = index;
    // Numbers run backwards: of 7 sessions, index 0 shows 7 and index 6 shows 1.
    number->setText(juce::String(count - index), juce::dontSendNotification);
    if (!nameEntry.empty())
    {
        name->setText(juce::String(nameEntry), juce::dontSendNotification);
        name->setVisible(true);
        // In a narrow row a name takes the date's place; a wide row shows both. Without a name the
        // date is shown at either width, which also undoes what a named session left in this row.
        date->setVisible(getWidth() >= wideRow);
    }
    else
    {
        date->setVisible(true);
        name->setVisible(false);
    }
    const ae::SessionEntry e = ae::parseSessionEntry(sessionEntry.c_str(), sessionEntry.size());
    date->setText(juce::String(e.date), juce::dontSendNotification);
    time->setText(juce::String(e.time), juce::dontSendNotification);
    link = e.link;
    rate = e.rate;
    channels = e.channels;
    // Must follow the assignment of rate, which it compares with the console's.
    checkSampleRate();
    repaint();
}

void SessionField::checkSampleRate()
{
    // Rate code 1 stands for 48k and 0 for the console's other rate. The initial -1 equals
    // neither, so a row without a session counts as not matching. The console side is asked anew
    // on each call, so the list repeats the call when the clock rate changes.
    const bool matches = rate == (recorder::consoleAt48k() ? 1 : 0);
    date->setColour(juce::Label::textColourId, juce::Colour(matches ? col_greyscale[8] : col_greyscale[5]));
    name->setColour(juce::Label::textColourId, juce::Colour(matches ? col_greyscale[8] : col_greyscale[5]));
    time->setColour(juce::Label::textColourId, juce::Colour(matches ? col_greyscale[6] : col_greyscale[5]));
}

juce::String SessionField::channelText() const
{
    // Channels is an index into channelTexts, so 1 gives "16-CH". A negative value or a narrow row
    // gives an empty text, and paint then draws nothing.
    return getWidth() >= wideRow && channels >= 0 ? channelTexts[channels] : "";
}

void SessionField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[1]));
    if (const juce::String ch = channelText(); ch.isNotEmpty())
    {
        g.setFont(fonts::plain(14.0f));
        g.setColour(juce::Colour(col_greyscale[6]));
        g.drawText(ch, 168, 32, 80, 24, juce::Justification::centredLeft);
    }
    // The initial -2 draws no symbol; -1 draws it in one colour, 0 and above in the other.
    if (link >= -1)
    {
        g.setColour(juce::Colour(link == -1 ? col_fixcol[12] : col_fixcol[13]));
        g.drawImageAt(gui_modules::Pictures::get("sdLinkX24Y24_png"), w - 56, 20, true);
    }
    if (selected)
    {
        g.setColour(juce::Colour(col_fixcol[16]));
        // Lies behind the number, since JUCE paints children after their parent; select turns the
        // number black to stand out on it.
        g.fillRect(2, 2, 42, h - 4);
        g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(w - 2), static_cast<float>(h - 2), 3.0f, 2.0f);
    }
    // The divider between the date and name columns, needed only where there are two.
    if (w >= wideRow)
    {
        g.setColour(juce::Colour(selected ? col_fixcol[16] : col_greyscale[5]).withAlpha(0.75f));
        g.fillRect(156, 10, 3, 44);
    }
}

juce::String SessionField::numberText() const
{
    return number->getText();
}
juce::String SessionField::dateText() const
{
    return date->getText();
}
juce::String SessionField::timeText() const
{
    return time->getText();
}
juce::String SessionField::nameText() const
{
    return name->getText();
}
bool SessionField::nameShown() const
{
    return name->isVisible();
}
bool SessionField::dateShown() const
{
    return date->isVisible();
}
juce::Colour SessionField::dateColour() const
{
    return date->findColour(juce::Label::textColourId);
}

// Recolours the number at once, but the frame and block appear only with the next paint, which the
// list requests after calling this.
void SessionField::select(bool on)
{
    selected = on;
    number->setColour(juce::Label::textColourId, juce::Colour(on ? colours::black : col_greyscale[6]));
}
