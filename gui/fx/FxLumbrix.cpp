#include "gui/fx/FxLumbrix.h"

#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::Pictures;

FxLumbrix::FxLumbrix()
    : insertLamp(std::make_unique<gui_modules::FxButton>(
          104, 104, Pictures::get("LumbrixLEDX51Y49H103_png"), gui_modules::FxButton::Frames::offThenOn,
          gui_modules::FxButton::Role::lamp, gui_modules::FxButton::Strip::sideBySide)),
      body(std::make_unique<gui_modules::FxRotary>(180, 180, Pictures::get("QJLumbrixKnob1_65X76Y76H152_png"),
                                                   65, nullptr, 1, 0)),
      background(Pictures::get("QJLumbrixRGB_png"))
{
    addAndMakeVisible(*insertLamp);
    addAndMakeVisible(*body);
    bind([this](ncl::Cpar* p) { bindPageWidget(*insertLamp, p); }, insertSlot);
    bind([this](ncl::Cpar* p) { bindPageWidget(*body, p); }, 0);
    resized();
}

FxLumbrix::~FxLumbrix() = default;

void FxLumbrix::resized()
{
    layout::apply({{"insert lamp", *insertLamp, {774, 28}}, {"body", *body, {592, 76}}});
}

void FxLumbrix::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
