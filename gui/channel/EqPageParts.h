#pragma once

#include "core/user_ui.h"
#include "gui/widgets/EqBandHold.h"
#include "gui/widgets/RadioButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ae
{
class Cequalizer;
class Cchannel;
} // namespace ae
namespace ncl
{
class Cpar;
}
namespace gui_modules
{
class Encoder;
}

// What the EQ pages (channel EQ, pre-EQ, monitor EQ, filter and crossover) share: where graph and
// analyser go, the band types and the band buttons' look.
namespace eqpage
{

// The graph and the analyser by the analyser display mode (0 OFF .. 5 "OVL").
struct AnalyserPlace
{
    juce::Rectangle<int> graph;
    juce::Rectangle<int> analyser;
    bool analyserShown;
};
AnalyserPlace analyserPlace(int display);
// The analyser strip above an emulation model's own page.
inline const juce::Rectangle<int> modelAnalyser{68, 54, 960, 44};

// 0 PEQ, 1 SHV, 2 CUT, 3..12 the crossover slopes, from the flags of the band's gain parameter.
int bandType(const ae::Cequalizer& eq, int band);
const char* bandTypeText(int type);
// "L", "1" .. "8", and "H" for the last band of an EQ of `count` bands.
const char* bandLabel(int band, int count);

// A band selector that shows an icon instead of its label for shelves and cuts.
class BandButton : public gui_modules::RadioButton
{
public:
    BandButton(int band, int height);

    // The look of band `band` of `count` with band type `type`.
    void showType(int type, int count);

    const int band;
    juce::Image icon;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
};

// The first visible button whose bounds (in the page) contain `at`, or -1.
template <typename Buttons> int hitBand(const Buttons& buttons, juce::Point<int> at)
{
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k)
        if (buttons[static_cast<size_t>(k)]->isVisible() &&
            buttons[static_cast<size_t>(k)]->getBounds().contains(at))
            return k;
    return -1;
}

// A press on the page over a band button: clicks the button (which selects its band) and starts the
// touch-and-hold reset of that band; the band, or -1 where no visible button was hit.
template <typename Buttons> int pressBand(const Buttons& buttons, const juce::MouseEvent& e, EqBandHold& hold)
{
    const int k = hitBand(buttons, e.getPosition());
    if (k < 0) return k;
    buttons[static_cast<size_t>(k)]->triggerClick();
    hold.start(buttons[static_cast<size_t>(k)].get());
    return k;
}

// Double-click returns the encoder to `fraction` of the step count of `reference`.
void returnTo(gui_modules::Encoder& e, const ncl::Cpar* reference, double fraction);
// The second band's gain and Q of the first input channel's EQ: the reference of the gain and Q
// encoders' return to the middle.
const ncl::Cpar* referenceGain();
const ncl::Cpar* referenceQ();

// Binds `e` to `par` keeping its type and shows it, or hides it when `par` is null.
void showOn(gui_modules::Encoder& e, ncl::Cpar* par);

// The confirmation of an EQ reset in the shared alert box; `confirmed` runs on its CONFIRM.
class ResetQuestion
{
public:
    explicit ResetQuestion(std::function<void()> confirmed);

    void ask(const char* line2);

private:
    std::function<void()> confirmed;
    std::unique_ptr<UserUi::Question> open;
};

// The page background: grey 0, the title bar and the right-hand panel in grey 2.
void paintPage(juce::Graphics& g, int width, juce::Rectangle<int> panel);

} // namespace eqpage
