#pragma once

#include "gui/models/PageRow.h"
#include "gui/widgets/FxShowValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ncl
{
class Cpar;
}

// A knob's value label: a row that places one (above or below) has it shown at rest, so that the
// knob reads without a pointer on it; a row that places none has one shown below on hover and while
// turning.
constexpr gui_modules::FxShowValue knobValueShow(const PageRow& row)
{
    return row.show == 0 ? 2 : row.show <= 2 ? row.show + 2 : row.show;
}

// The widget of one table row of a model page, made with the row's picture, size and flags.
std::unique_ptr<juce::Component> makePageWidget(const PageRow& row);

// Binds a value widget to `p`; null leaves it unbound. Other widgets are left as they are.
void bindPageWidget(juce::Component& widget, ncl::Cpar* p);

// The parameter a page widget is bound to, or null.
ncl::Cpar* pageWidgetParam(juce::Component& widget);
