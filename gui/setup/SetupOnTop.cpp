/*
 * Lists window groups with a switch each for their always-on-top preferences. A row for one window
 * binds its switch directly to that window's flag. A row for several has an unbound toggle, whose
 * click reaches buttonClicked() and is written to each flag of the group. Construction and clicks
 * both take a row's windows from windowsOf(), so they agree on what a group contains.
 */
#include "gui/setup/SetupOnTop.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

#include <framework/FrameworkButtons.h>

namespace
{
struct OnTopRow
{
    const char* caption;
    int y;
    // Windows first .. last of the local window list.
    int first, last;
};

const OnTopRow onTopRows[SetupOnTop::numRows] = {
    {"LEFT SURFACE", 56, 1, 1},          {"CENTER SURFACE", 96, 2, 2}, {"RIGHT SURFACE", 136, 3, 3},
    {"COMPACT SURFACE", 176, 4, 4},      {"RACK SURFACE", 216, 5, 5},  {"EXTERN SURFACE", 256, 6, 6},
    {"VIRTUAL SURFACE", 296, 7, 7},      {"SD RECORDER", 344, 8, 8},   {"USB RECORDER", 384, 9, 9},
    {"CUSTOM CONTROL 1-4", 432, 10, 13}, {"FX 1-16", 472, 14, 29},     {"TAVIX CONTROL", 520, 30, 30},
};

// The preference of window index k; flag k + 1 belongs to it.
ncl::Cpar* flagOf(int window)
{
    return CE->guiprefs->winontop[window + 1];
}

// Tops of the 4-pixel bars between groups of rows. The bar at 336 sits between the switch ending
// at 296 + 36 = 332 and the row at 344.
constexpr int separators[] = {336, 424, 512};
} // namespace

juce::Range<int> SetupOnTop::windowsOf(int row)
{
    // juce::Range excludes its end, hence the + 1: windows 10 to 13 become {10, 14}, of length 4.
    return {onTopRows[row].first, onTopRows[row].last + 1};
}

SetupOnTop::SetupOnTop(int width, int height)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("SetupOnTop");
    const uint32_t grey6 = col_greyscale[6];
    heading = std::make_unique<gui_modules::TextLabel>(width - 48, 36, 20.0f, grey6, "SET ALWAYS ON TOP",
                                                       juce::Justification::centredLeft);
    for (int k = 0; k < numRows; ++k)
    {
        const juce::Range<int> windows = windowsOf(k);
        labels[k] = std::make_unique<gui_modules::TextLabel>(280, 32, 18.0f, grey6, onTopRows[k].caption,
                                                             juce::Justification::centredLeft);
        const bool group = windows.getLength() > 1;
        switches[k] = std::make_unique<gui_modules::OnOffSwitch>(
            44, 36, group ? nullptr : flagOf(windows.getStart()), gui_modules::OnOffSwitch::Off::atZero,
            colours::mustard);
        if (group)
        {
            switches[k]->text = "ALL";
            switches[k]->setClickingTogglesState(true);
            // The group is lit only if each flag is set; 15 of the 16 effect windows leave it
            // unlit.
            bool all = true;
            for (int w = windows.getStart(); w < windows.getEnd(); ++w) all = all && flagOf(w)->getPos() != 0;
            framework_buttons::setLit(*switches[k], all);
            // Attached after the initial state is set, so that setting it cannot write to the
            // flags.
            switches[k]->addListener(this);
        }
    }
    addAndMakeVisible(*heading);
    for (int k = 0; k < numRows; ++k)
    {
        // The label goes in first because it is 280 wide and reaches under the switch, which has
        // to stay in front.
        addAndMakeVisible(*labels[k]);
        addAndMakeVisible(*switches[k]);
    }
    // Comes last, as it triggers resized(), which uses the heading and all labels and switches.
    setSize(width, height);
}

SetupOnTop::~SetupOnTop()
{
    for (int k = numRows - 1; k >= 0; --k) switches[k].reset();
    for (int k = numRows - 1; k >= 0; --k) labels[k].reset();
}

void SetupOnTop::buttonClicked(juce::Button* button)
{
    for (int k : {customRow, effectsRow})
    {
        if (button != switches[k].get()) continue;
        // JUCE flips the toggle before calling this, so the state read is already the new one.
        const float on = button->getToggleState() ? 1.0f : 0.0f;
        const juce::Range<int> windows = windowsOf(k);
        for (int w = windows.getStart(); w < windows.getEnd(); ++w) flagOf(w)->set(on);
    }
}

void SetupOnTop::resized()
{
    // At a width of 264 this is 208, leaving 12 pixels to the right of the 44-pixel switch.
    const int switchX = getWidth() - 56;
    layout::apply({{"heading", *heading, {12, 6}}});
    for (int k = 0; k < numRows; ++k)
        layout::apply({
            {onTopRows[k].caption, *labels[k], {12, onTopRows[k].y}},
            {onTopRows[k].caption, *switches[k], {switchX, onTopRows[k].y}},
        });
}

void SetupOnTop::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(6, 6, w - 12, 36);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(6, 48, w - 12, getHeight() - 54);
    const juce::Image pin = gui_modules::Pictures::get("pin32_32_png");
    g.setColour(juce::Colour(col_fixcol[15]));
    // The last argument fills the picture's alpha channel with the current colour, so the pin
    // takes the colour set just before.
    g.drawImageAt(pin, w - 48, 6, true);
    g.setColour(juce::Colour(col_greyscale[0]));
    for (int y : separators) g.fillRect(6, y, w - 12, 4);
}
