/*
 * Shows a small popup with the MADI mode and the receive clock switch of the vmadi card. Both
 * controls are bound to the card's parameters, so the popup holds no copy of the settings and has
 * nothing to apply on closing. A click on the mode button opens a list that works on the same
 * parameter.
 */
#include "gui/setup/VMadiConfig.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"

namespace
{
std::unique_ptr<gui_modules::TextLabel> madiLabel(int w, int h, float font, const juce::String& text)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, font, colours::lightGrey, text,
                                                    juce::Justification::centredLeft);
}
} // namespace

// AE and its vmadi card must exist before this runs, as their parameters are bound here.
VMadiConfig::VMadiConfig()
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("VMadiConfig");
    constexpr int w = 400;
    ae::Cvexomadi* madi = AE->cards->vmadi;

    heading = madiLabel(w - 100, 48, 24.0f, "MADI CONFIGURATION");
    addAndMakeVisible(*heading);

    const uint32_t light = col_greyscale[8];
    closeButton =
        std::make_unique<gui_modules::IconButton>(96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"),
                                                  "CLOSE", gui_modules::IconButton::Style::nameLeftIconRight,
                                                  light, gui_modules::IconButton::noBackground, light);
    closeButton->addListener(this);
    addAndMakeVisible(*closeButton);

    modeButton = std::make_unique<gui_modules::MultiButton>(
        160, 40, gui_modules::Pictures::get("listboxX4Y16_png"), "MODE",
        gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::small);
    modeButton->backColor = col_greyscale[1];
    // Bound to the parameter that the list in buttonClicked changes, so button and list share one
    // value.
    modeButton->setParam(madi->mode, nullptr);
    modeButton->addListener(this);
    addAndMakeVisible(*modeButton);

    modeLabel = madiLabel(224, 40, 18.0f, "MADI MODE");
    addAndMakeVisible(*modeLabel);

    clockLabel = madiLabel(288, 36, 18.0f, juce::String::fromUTF8(madi->rxclock->shownName()));
    addAndMakeVisible(*clockLabel);

    clockSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, madi->rxclock, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*clockSwitch);
    // Comes last because setSize calls resized at once, and that places controls which must
    // already exist.
    setSize(w, 176);
}

// The right-hand controls are placed from the right edge: at width 400 the mode button starts at
// 220 and the clock switch at 336, and both end at 380.
void VMadiConfig::resized()
{
    const int w = getWidth();
    layout::apply({
        {"heading", *heading, {16, 4}},
        {"close", *closeButton, {w - 112, 10}},
        {"mode", *modeButton, {w - 180, 68}},
        {"mode caption", *modeLabel, {16, 72}},
        {"clock caption", *clockLabel, {16, 124}},
        {"clock", *clockSwitch, {w - 64, 124}},
    });
}

VMadiConfig::~VMadiConfig() = default;

void VMadiConfig::buttonClicked(juce::Button* button)
{
    if (button == modeButton.get())
    {
        auto list = std::make_unique<gui_modules::VexoListBox>(196, 40, 0, AE->cards->vmadi->mode, 0);
        // The call-out box takes over the list and shows it after this method has returned.
        juce::CallOutBox::launchAsynchronously(std::move(list), modeButton->getScreenBounds(), nullptr);
    }
    else if (button == closeButton.get())
    {
        // The box around the popup owns it: ending the box's modal state closes both.
        closer.close();
    }
}

// Two grey panels on black leave a border of 4 and a gap of 8 between them. At height 176 the
// lower one is 112 high and ends at 172.
void VMadiConfig::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(4, 4, w - 8, 48);
    g.fillRect(4, 60, w - 8, getHeight() - 64);
}
