#include "gui/channel/ExtFxSourceSelect.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxExternalHost.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxsourcepicker_parts
{
ExtFxSourceSelect* pickerOf(juce::Component* host)
{
    auto* insert = dynamic_cast<InsertView*>(host);
    return insert != nullptr ? insert->extSource.get() : nullptr;
}
} // namespace fxsourcepicker_parts

namespace fxexternal
{
void bindSourcePicker(juce::Component* host, ncl::Cpar* group, ncl::Cpar* index)
{
    if (ExtFxSourceSelect* picker = fxsourcepicker_parts::pickerOf(host)) picker->setParams(group, index);
}

void openSourcePicker(juce::Component* host)
{
    if (ExtFxSourceSelect* picker = fxsourcepicker_parts::pickerOf(host)) picker->setVisible(true);
}
} // namespace fxexternal
