/*
 * Makes and updates source tiles for callers that see them as plain components; other component
 * types are left alone.
 */
#include "gui/fx/FxExternalHost.h"
#include "gui/routing/SourceBox.h"

namespace fxexternal
{
std::unique_ptr<juce::Component> makeReturnTile(int kind, bool framed)
{
    return std::make_unique<SourceBox>(kind, framed);
}

void showReturnSource(juce::Component& tile, int source)
{
    if (auto* box = dynamic_cast<SourceBox*>(&tile)) box->setSource(source, nullptr);
}
} // namespace fxexternal
