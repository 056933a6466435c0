/*
 * Turns one table row into the widget of its kind, and binds or reads back a parameter through the
 * BoundValue interface, so that callers can hold plain components without knowing their types.
 */
#include "gui/models/PageWidgets.h"

#include "core/colors.h"
#include "gui/widgets/BoundValue.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

using gui_modules::FxButton;
using gui_modules::FxRadioButton;
using gui_modules::FxRotary;
using gui_modules::Pictures;

std::unique_ptr<juce::Component> makePageWidget(const PageRow& w)
{
    // A row without a picture passes on a null image.
    juce::Image picture = w.picture != nullptr ? Pictures::get(w.picture) : juce::Image();
    if (w.kind == PageRow::active) return std::make_unique<gui_modules::FxActiveButton>(w.w, w.h, picture);
    if (w.kind == PageRow::knob)
    {
        auto knob = std::make_unique<FxRotary>(w.w, w.h, picture, w.frames, nullptr, knobValueShow(w), 0);
        // A travel of zero or less keeps the knob's own default.
        if (w.travel > 0) knob->travel = w.travel;
        return knob;
    }
    if (w.kind == PageRow::label)
        return std::make_unique<gui_modules::TextLabel>(w.w, w.h, 18.0f, col_greyscale[0], "TEXT",
                                                        juce::Justification::centred, false);
    if (w.kind == PageRow::button)
        return std::make_unique<FxButton>(w.w, w.h, picture, w.lit, w.role, FxButton::Strip::sideBySide);
    // Reached by every kind not handled above, so a new kind needs its own branch before this line
    // or it becomes a radio button.
    auto radio = std::make_unique<FxRadioButton>(w.w, w.h, w.radioPos, picture, w.lit, w.role);
    radio->secondPos = w.secondPos;
    return radio;
}

void bindPageWidget(juce::Component& widget, ncl::Cpar* p)
{
    if (auto* value = dynamic_cast<gui_modules::BoundValue*>(&widget)) value->bindParam(p);
}

ncl::Cpar* pageWidgetParam(juce::Component& widget)
{
    // The cast gives null for widgets that hold no value.
    auto* value = dynamic_cast<gui_modules::BoundValue*>(&widget);
    return value != nullptr ? value->boundParam() : nullptr;
}
