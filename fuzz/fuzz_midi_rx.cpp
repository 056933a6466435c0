// Feeds arbitrary received MIDI to the three receivers over a real model: the MIDI engine, and the
// DAW emulation read as MCU and as HUI. Byte 0 chooses the conditions: bits 0..1 the port of every
// MIDI enable (0 off, 1 DIN, 2 USB), bit 2 the DAW connection, bit 3 its emulation, bits 4..5 its
// configuration. The rest are records of five bytes: the receiver and its port or unit, then the
// event word (big-endian). Each receiver keeps its SysEx state between records, as it would
// between words of one sender.
#include "model/audio/ae.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <cstddef>
#include <cstdint>

namespace
{
bool buildModel()
{
    juce::MessageManager::getInstance();
    CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    if (AE == nullptr) return false;
    // Nothing the fuzzer changes is worth a state file.
    CE->globals->noautosave->setPos(1);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool built = buildModel();
    if (!built || size < 1) return 0;

    const int port = data[0] & 3;
    for (ncl::CparEnum* e : CE->midi->enable) e->setPos(port);
    ce::Cdawengine* daw = CE->daw;
    daw->on->setPos(1);
    daw->conn->setPos((data[0] >> 2) & 1);
    daw->emul->setPos((data[0] >> 3) & 1);
    daw->config->setPos((data[0] >> 4) & 3);
    daw->dawon->setPos(1);

    for (size_t i = 1; i + 5 <= size; i += 5)
    {
        const uint8_t target = data[i];
        const unsigned word = static_cast<unsigned>(data[i + 1]) << 24 |
                              static_cast<unsigned>(data[i + 2]) << 16 |
                              static_cast<unsigned>(data[i + 3]) << 8 | data[i + 4];
        // Out-of-range ports and units are part of what a receiver must refuse.
        const int where = static_cast<int8_t>(target) >> 2;
        switch (target & 3)
        {
        case 0:
            CE->midi->midi_rx(where, word);
            break;
        case 1:
            daw->midi_rx_mcu(where, word);
            break;
        default:
            daw->midi_rx_hui(where, word);
            break;
        }
    }
    return 0;
}
