/*
 * Translates a layer entry into the kind of tile content and the numbers it needs, replacing each
 * number that lies outside its table.
 */
#include "gui/assign/SlotContent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"

namespace
{
// v when it lies in first..last, else fallback.
int within(int v, int first, int last, int fallback)
{
    return v >= first && v <= last ? v : fallback;
}

constexpr int busTargets = 28;
constexpr int sendDestinations = 28;
constexpr int fxSlots = 40;
constexpr int midiChannels = 16;
constexpr int controllers = 128;
} // namespace

SlotContent slotContent(const ce::CfaderEntry& e)
{
    switch (e.type)
    {
    case ce::Cfader::CH:
        // Entry 1 is strip 0; anything out of range becomes 0 and so -1.
        return {SlotContent::channel, within(e.i, 1, ae::Cchannel::stripCount, 0) - 1};
    case ce::Cfader::BUS:
    {
        // BUS 1 is strip 48 and BUS 28 is strip 75. Zero is caught separately, because adding 47
        // would turn it into a channel strip.
        const int i = within(e.i, 1, busTargets, 0);
        return {SlotContent::channel, i == 0 ? -1 : i + 47};
    }
    case ce::Cfader::DCA:
        // A DCA has no "none" value, so a bad index falls back to the first DCA.
        return {SlotContent::dca, within(e.i, 1, ae::Cgroup::dcaCount, 1) - 1};
    case ce::Cfader::MIDI:
        return {SlotContent::midi, within(e.i, 0, controllers - 1, 0), within(e.dst, 0, midiChannels - 1, 0)};
    case ce::Cfader::SEND:
    case ce::Cfader::SENDS:
        return {SlotContent::send, within(e.i, 1, ae::Cchannel::stripCount, 0) - 1,
                within(e.dst, 0, sendDestinations - 1, 0), e.type == ce::Cfader::SEND};
    case ce::Cfader::FX:
        return {SlotContent::fx, within(e.i, 0, fxSlots, 0),
                within(e.dst, 0, CaudioEngine::numFxUnits - 1, 0)};
    // Types without a case keep the default content, kind number.
    default:
        return {};
    }
}
