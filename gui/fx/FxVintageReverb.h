#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>

namespace gui_modules
{
class FxFader;
} // namespace gui_modules

// The vintage reverb: two switch pairs, four faders of which three can be switched by a click on
// the page to a second parameter each, and seven LED rows showing the band each parameter is in.
class FxVintageReverb : public FxTablePage
{
public:
    static constexpr int rows = 7;
    // Row ids: DECAY, PRE DLY, LO MULT, LO CUT, HI MULT, HI CUT, MOD SPD.
    enum Row
    {
        decay,
        preDelay,
        loMult,
        loCut,
        hiMult,
        hiCut,
        modSpeed
    };
    // The faders that switch: left, middle, right.
    static constexpr int switchable = 3;
    // Rows of the table: two switch pairs, then the faders (the three that switch, MOD SPD).
    static constexpr size_t firstSwitch = 0, firstFader = 4;

    FxVintageReverb();
    ~FxVintageReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The index of the band `value` falls into in `row`: the first whose lower bound it reaches;
    // below the last bound, `previous`.
    static int bandOf(int row, float value, int previous);
    // Where LED j of a row is drawn, the LEDs a row draws, and the area a row's change repaints.
    static juce::Point<int> ledPosition(int row, int j);
    static int ledsIn(int row);
    static juce::Rectangle<int> rowArea(int row);
    // The function bar under switchable fader f, by whether its second function is chosen.
    static juce::Rectangle<int> barArea(int f, bool second);

    gui_modules::FxFader& fader(int f) const;

    // The lit LED of each row.
    std::array<int, rows> lit{};
    // Whether each switchable fader edits its second parameter.
    std::array<bool, switchable> second{};

private:
    void showFunction(int fader, bool secondFunction);

    juce::Image red, green, redKnob, greenKnob;
    std::array<ncl::Clistener, rows> rowListeners;
};
