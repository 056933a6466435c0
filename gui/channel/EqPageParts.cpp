/*
 * Building blocks for an equaliser page: analyser placement, band types and their display, reset
 * values for encoders, the reset question and the background. A type read by bandType() from a
 * gain parameter's flags uses the numbering that bandTypeText() and showType() expect.
 */
#include "gui/channel/EqPageParts.h"

#include "core/colors.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqBandTables.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"

namespace eqpage
{

// In modes 1 to 3 the second rectangle is on top and the first begins where it ends: mode 1 has 56
// + 91 = 147. Modes 4 and 5 keep the first whole and lay the second over its lower part.
AnalyserPlace analyserPlace(int display)
{
    using R = juce::Rectangle<int>;
    const R whole{4, 56, 840, 364};
    switch (display)
    {
    case 1:
        return {{4, 147, 840, 273}, {4, 56, 840, 91}, true};
    case 2:
        return {{4, 177, 840, 242}, {4, 56, 840, 121}, true};
    case 3:
        return {{4, 238, 840, 182}, {4, 56, 840, 182}, true};
    case 4:
        return {whole, {4, 283, 840, 136}, true};
    case 5:
        return {whole, {4, 147, 840, 273}, true};
    default:
        return {whole, whole, false};
    }
}

int bandType(const ae::Cequalizer& eq, int band)
{
    if (band < 0 || band > 7) return 0;
    // A negative table entry means the band has no gain slot in this usage, which reads as type 0.
    const int index = gui_modules::gainOffs[eq.usage][band];
    const ncl::Cpar* gain = index >= 0 ? eq.slots[index] : nullptr;
    // The type sits in bits 8 to 11: flags of 0x400 give 4, shown as BW12.
    return gain != nullptr ? static_cast<int>((gain->flags.load() >> 8) & 0xF) : 0;
}

const char* bandTypeText(int type)
{
    static const char* const texts[] = {"PEQ",  "SHV",  "CUT",  "BW6",  "BW12", "BS12", "LR12",
                                        "BW18", "BW24", "BS24", "LR24", "BW48", "LR48"};
    // Four bits can hold up to 15, but only 0 to 12 have a text.
    return type >= 0 && type < 13 ? texts[type] : "";
}

const char* bandLabel(int band, int count)
{
    static const char* const labels[] = {"L", "1", "2", "3", "4", "5", "6", "7", "8", "H"};
    // Tested first, so the last band is H for any count: four bands read L, 1, 2, H.
    if (band == count - 1) return "H";
    return band >= 0 && band < 10 ? labels[band] : "";
}

BandButton::BandButton(int b, int height) : RadioButton(96, height, b, "0", "BS12", Name::besideText), band(b)
{
    onColor = colours::steelBlue;
    setInterceptsMouseClicks(false, false);
}

// Type 1 is a shelf and higher types are cuts; band 0 gets the low icon, others the high one. The
// icon replaces the band label, and type 0 brings the label back.
void BandButton::showType(int type, int count)
{
    const char* iconName = nullptr;
    if (type == 1)
        iconName = band == 0 ? "lowshelfX16Y16_png" : "highshelfX16Y16_png";
    else if (type >= 2)
        iconName = band == 0 ? "locutX16Y16_png" : "hicutX16Y16_png";
    icon = iconName != nullptr ? gui_modules::Pictures::get(iconName) : juce::Image();
    textLabel.setText(iconName == nullptr ? bandLabel(band, count) : "", juce::dontSendNotification);
    nameLabel.setText(bandTypeText(type), juce::dontSendNotification);
    repaint();
}

void BandButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    RadioButton::paintButton(g, isMouseOver, isButtonDown);
    if (icon.isValid())
        g.drawImage(icon,
                    juce::Rectangle<float>(8.0f, static_cast<float>(getHeight() - 24) / 2.0f, 24.0f, 24.0f),
                    juce::RectanglePlacement::centred);
}

void returnTo(gui_modules::Encoder& e, const ncl::Cpar* reference, double fraction)
{
    if (reference == nullptr) return;
    // Rounds down to a whole step: 255 steps at 0.5 return to 127.
    e.setDoubleClickReturnValue(true, std::floor(reference->steps() * fraction));
}

namespace
{
// Takes band 1 of the first strip's EQ, whatever strip is selected.
const ncl::Cpar* firstChannelSlot(const int32_t (&offs)[5][8])
{
    ae::Cchannel* ch = CaudioEngine::stripAt(0);
    if (ch == nullptr || ch->eq == nullptr) return nullptr;
    return ch->eq->slots[offs[ch->eq->usage][1]];
}
} // namespace

const ncl::Cpar* referenceGain()
{
    return firstChannelSlot(gui_modules::gainOffs);
}

const ncl::Cpar* referenceQ()
{
    return firstChannelSlot(gui_modules::qualOffs);
}

void showOn(gui_modules::Encoder& e, ncl::Cpar* par)
{
    e.setParam(par, gui_modules::Encoder::Style::keep, false, nullptr);
}

ResetQuestion::ResetQuestion(std::function<void()> c) : confirmed(std::move(c)) {}

void ResetQuestion::ask(const char* line2)
{
    open = userUi().ask(UserUi::CONFIRM, {"RESET EQ SETTINGS?", juce::String::fromUTF8(line2)},
                        [this](UserUi::Answer answer)
                        {
                            // The question is dropped before the answer is acted on; any answer
                            // but confirmed ends here.
                            open.reset();
                            if (answer == UserUi::confirmed) confirmed();
                        });
}

void paintPage(juce::Graphics& g, int width, juce::Rectangle<int> panel)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 6, width - 2, 44);
    if (!panel.isEmpty()) g.fillRect(panel);
}

} // namespace eqpage
