#include "gui/models/PageWidgets.h"

#include "gui/widgets/Fader.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::FxButton;
using gui_modules::FxRadioButton;
using gui_modules::FxRotary;
using gui_modules::Pictures;

std::unique_ptr<juce::Component> makePageWidget(const DynWidget& w)
{
    juce::Image picture = w.picture != nullptr ? Pictures::get(w.picture) : juce::Image();
    if (w.kind == DynWidget::knob)
        return std::make_unique<FxRotary>(w.w, w.h, picture, w.frames, nullptr, knobValueShow(w), 0);
    if (w.kind == DynWidget::button)
        return std::make_unique<FxButton>(w.w, w.h, picture, w.lit, w.role, FxButton::Strip::sideBySide);
    auto radio = std::make_unique<FxRadioButton>(w.w, w.h, w.radioPos, picture, w.lit, w.role);
    radio->secondPos = w.secondPos;
    return radio;
}

namespace
{
// Binds a control element that listens to its parameter; null lets the parameter go.
template <class Element> void bindElement(Element& e, ncl::Cpar* p)
{
    if (p != nullptr)
    {
        e.setParam(p);
        return;
    }
    e.listener.reassign(nullptr);
    e.param = nullptr;
}
} // namespace

void bindPageWidget(juce::Component& widget, ncl::Cpar* p)
{
    if (auto* knob = dynamic_cast<FxRotary*>(&widget))
        bindElement(*knob, p);
    else if (auto* active = dynamic_cast<gui_modules::FxActiveButton*>(&widget))
        bindElement(*active, p);
    else if (auto* fader = dynamic_cast<gui_modules::Fader*>(&widget))
        fader->setParam(p);
    else if (auto* button = dynamic_cast<gui_modules::VexoButton*>(&widget))
        button->setParam(p);
}

ncl::Cpar* pageWidgetParam(juce::Component& widget)
{
    if (auto* knob = dynamic_cast<FxRotary*>(&widget)) return knob->param;
    if (auto* active = dynamic_cast<gui_modules::FxActiveButton*>(&widget)) return active->param;
    if (auto* fader = dynamic_cast<gui_modules::Fader*>(&widget)) return fader->param;
    if (auto* button = dynamic_cast<gui_modules::VexoButton*>(&widget)) return button->getParam();
    return nullptr;
}
