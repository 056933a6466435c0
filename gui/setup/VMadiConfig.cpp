#include "gui/setup/VMadiConfig.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"

namespace
{
constexpr uint32_t textColour = 0xFFCBCBCB;
constexpr uint32_t panelColour = 0xFF2B2B2B;
constexpr uint32_t clockLitColour = 0xFFF0CB5C;

std::unique_ptr<gui_modules::TextLabel> label(int w, int h, float font, const juce::String& text)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, font, textColour, text,
                                                    juce::Justification::centredLeft, false);
}
} // namespace

VMadiConfig::VMadiConfig()
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("VMadiConfig");
    setSize(400, 176);
    const int w = getWidth();
    ae::Cvexomadi* madi = AE->cards->vmadi;

    heading = label(w - 100, 48, 24.0f, "MADI CONFIGURATION");
    heading->setTopLeftPosition(16, 4);
    addAndMakeVisible(*heading);

    const uint32_t light = col_greyscale[8];
    closeButton = std::make_unique<gui_modules::IconButton>(
        96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE", 5, light, 1, light);
    closeButton->setTopLeftPosition(w - 112, 10);
    closeButton->addListener(this);
    addAndMakeVisible(*closeButton);

    modeButton = std::make_unique<gui_modules::MultiButton>(
        160, 40, gui_modules::Pictures::get("listboxX4Y16_png"), "MODE", false, 0);
    modeButton->backColor = col_greyscale[1];
    modeButton->setParam(madi->mode, nullptr);
    modeButton->setTopLeftPosition(w - 180, 68);
    modeButton->addListener(this);
    addAndMakeVisible(*modeButton);

    modeLabel = label(224, 40, 18.0f, "MADI MODE");
    modeLabel->setTopLeftPosition(16, 72);
    addAndMakeVisible(*modeLabel);

    clockLabel = label(288, 36, 18.0f, juce::String::fromUTF8(madi->rxclock->shownName()));
    clockLabel->setTopLeftPosition(16, 124);
    addAndMakeVisible(*clockLabel);

    clockSwitch = std::make_unique<gui_modules::OnOffSwitch>(44, 36, madi->rxclock, false, clockLitColour);
    clockSwitch->setTopLeftPosition(w - 64, 124);
    addAndMakeVisible(*clockSwitch);
}

VMadiConfig::~VMadiConfig() = default;

void VMadiConfig::buttonClicked(juce::Button* button)
{
    if (button == modeButton.get())
    {
        auto list = std::make_unique<gui_modules::VexoListBox>(196, 40, 0, AE->cards->vmadi->mode, 0);
        juce::CallOutBox::launchAsynchronously(std::move(list), modeButton->getScreenBounds(), nullptr);
    }
    else if (button == closeButton.get())
    {
        // The box around the popup owns it: ending the box's modal state closes both.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>()) box->exitModalState(0);
    }
}

void VMadiConfig::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(0xFF000000));
    g.setColour(juce::Colour(panelColour));
    g.fillRect(4, 4, w - 8, 48);
    g.fillRect(4, 60, w - 8, getHeight() - 64);
}
