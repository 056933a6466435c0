#pragma once

#include <juce_core/juce_core.h>

namespace ncl
{
class Cpar;
}

// The row texts of the custom-controls editor's value lists.
namespace assignRows
{

struct Row
{
    juce::String text;
    bool greyed = false;
};

// Entry k of `slot` (the value slot the list edits) for a control of `functionType`; `secondColumn`
// says the slot is value slot 2. Built within 24 characters.
Row valueRow(ncl::Cpar* slot, int functionType, bool encoder, bool secondColumn, int k);
// Parameter k (0..40) of effect unit `unit` as the effect-parameter list shows it; `keepColour`
// leaves the row's colour as it was.
Row fxParamRow(int unit, bool encoder, int k, bool& keepColour);
// Entries the value list offers of `slot`: its steps, without the editor's own fader area.
int valueCount(ncl::Cpar* slot);

} // namespace assignRows
