#include "gui/strips/FxInfoField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"

namespace
{

const char* const onOffTxt[] = {"FX OFF", "FX ON"};

// The "on" of the insert holding the unit, or null when the unit sits in no insert.
ncl::Cpar* insertOn(const ae::Cfxunit* u)
{
    const int c = u != nullptr ? u->a_chn->getPos() : 0;
    if (AE == nullptr || c < 1 || c > ae::Cchannel::stripCount) return nullptr;
    const ae::Cchannel* strip = AE->strips[c - 1];
    if (strip == nullptr) return nullptr;
    const ae::Cinsert* ins = u->a_pos->getPos() != 0 ? strip->postins : strip->preins;
    return ins != nullptr ? ins->on : nullptr;
}

} // namespace

FxInfoField::FxInfoField(int w, int h, bool)
    : switch2(w - 4, 48, gui_modules::MultiSwitch::Layout::stacked2, nullptr, nullptr, false),
      switch3(w - 4, 72, gui_modules::MultiSwitch::Layout::stacked3, nullptr, nullptr, false),
      fader(w - 4, 280, gui_modules::FaderStyle::besideScale, nullptr, true, true),
      onSwitch(w - 8, 48, gui_modules::MultiSwitch::Layout::stacked2, nullptr, onOffTxt, false),
      label(w, 32, 20.0f, col_greyscale[5], "", juce::Justification::centred)
{
    switch2.setColors(colours::salmon, 1, 1, 1, 1);
    switch3.setColors(colours::salmon, 1, 1, 1, 1);
    fader.leftMargin = 26;
    fader.rightMargin = 26;
    fader.backColour = col_greyscale[0];
    fader.fillColour = col_greyscale[6];
    for (juce::Component* c :
         {static_cast<juce::Component*>(&switch2), static_cast<juce::Component*>(&switch3),
          static_cast<juce::Component*>(&fader)})
        addChildComponent(c);
    onSwitch.setColors(col_greyscale[5], col_fixcol[16], 1, 1, 1);
    addAndMakeVisible(onSwitch);
    addAndMakeVisible(label);
    setSize(w, h);
}

void FxInfoField::resized()
{
    // One of the three controls shows, by the parameter's step count.
    layout::apply({
        {"two-position switch", switch2, {2, 74}},
        {"three-position switch", switch3, {2, 74}},
        {"fader", fader, {2, 74}},
        {"insert on", onSwitch, {4, 8}},
        {"unit", label, {0, getHeight() - 34}},
    });
}

void FxInfoField::setFxPar(ncl::Cpar* par, int unit, bool withInsert)
{
    label.setText("FX " + juce::String(unit + 1), juce::dontSendNotification);
    const int steps = par != nullptr ? par->steps() : 0;
    if (steps == 2)
        switch2.setParamAndText(par, nullptr);
    else if (steps == 3)
        switch3.setParamAndText(par, nullptr);
    else if (par != nullptr)
        fader.setParam(par);
    switch2.setVisible(steps == 2);
    switch3.setVisible(steps == 3);
    fader.setVisible(par != nullptr && steps != 2 && steps != 3);

    const ae::Cfxunit* u = strips::fxUnit(unit);
    ncl::Cpar* on = withInsert ? insertOn(u) : nullptr;
    if (on != nullptr) onSwitch.setParam(on);
    onSwitch.setVisible(on != nullptr);
    if (!withInsert) return;

    // The unit's own mix is a fader only for models that mix wet and dry (or the external one); a
    // fader left bound to an earlier parameter must not come back without one.
    const int mode = u != nullptr ? u->getMode() : 0;
    fader.setVisible(par != nullptr && (mode == 3 || mode == 4));
}

void FxInfoField::paint(juce::Graphics&) {}
