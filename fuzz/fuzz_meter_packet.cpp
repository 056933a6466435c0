// Feeds arbitrary meter packets to the meter handler over a real audio-engine tree. The first
// 12 bytes choose the conditions: byte 0 bit 0 online, bit 1 "reducemeter"; bytes 1..11 one
// wanted member per meter group (0xFF: none). The subscription is made with id 0; the rest of
// the input is the datagram, held in a buffer of exactly its size, delivered twice so that the
// second delivery meets the subscription the first one may have changed.
#include "link/meter_handler.h"
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
bool buildModel()
{
    juce::MessageManager::getInstance();
    CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    return AE != nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool built = buildModel();
    if (!built || size < 12) return 0;

    CcontrolEngine::setOnline((data[0] & 1) != 0);
    CE->guiprefs->reducemeter->setPos((data[0] & 2) != 0 ? 1 : 0);
    ruv::MeterHandler handler(nullptr);
    for (int g = 0; g < ruv::meterGroupCount; ++g)
        if (data[1 + g] != 0xFF) ruv::requestMeter(g, data[1 + g] & 63, false);
    handler.sendMeterRequest(0, true);
    if (handler.getEntryCount() < 0 || handler.getEntryCount() > ruv::MeterHandler::maxEntries)
        __builtin_trap();

    const size_t length = size - 12;
    auto datagram = std::make_unique<unsigned char[]>(length);
    if (length > 0) std::memcpy(datagram.get(), data + 12, length);
    handler.rxMeters(datagram.get(), static_cast<int>(length));
    handler.rxMeters(datagram.get(), static_cast<int>(length));
    handler.stopTimer();
    return 0;
}
