#pragma once

#include "gui/models/DynModelPage.h"
#include "gui/widgets/FxShowValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ncl
{
class Cpar;
}

// A knob's value label: one shown on hover and while turning where the row asks for none.
constexpr gui_modules::FxShowValue knobValueShow(const DynWidget& row)
{
    return row.show != 0 ? row.show : 2;
}

// The widget of one table row of a model page, made with the row's picture, size and flags.
std::unique_ptr<juce::Component> makePageWidget(const DynWidget& row);

// Binds a widget that makePageWidget made (or a fader) to `p`; null leaves it unbound.
void bindPageWidget(juce::Component& widget, ncl::Cpar* p);

// The parameter a page widget is bound to, or null.
ncl::Cpar* pageWidgetParam(juce::Component& widget);
