// Key map files as users edit and copy them: checked within the key map's bounds, parsed, and
// restored over the default keys of the editor's command table. Needs a display.
#include "app/KeymapComponent.h"
#include "app/command_table_target.h"
#include "core/bounded_xml.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct Fixture
{
    Fixture()
    {
        juce::MessageManager::getInstance();
        manager.registerAllCommandsForTarget(&commands);
    }
    CommandTableTarget commands;
    juce::ApplicationCommandManager manager;
};

Fixture& fixture()
{
    static Fixture* f = new Fixture();
    return *f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& f = fixture();
    juce::KeyPressMappingSet& keys = *f.manager.getKeyMappings();
    keys.resetToDefaultMappings();
    const auto xml =
        parseBoundedXml(reinterpret_cast<const char*>(data), size, KeymapComponent::keyMapBounds);
    if (xml != nullptr) KeymapComponent::applyKeyMap(keys, *xml);
    return 0;
}
