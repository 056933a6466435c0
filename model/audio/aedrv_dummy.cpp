/*
 * Stands in for the hardware by computing the few values the model needs and ignoring the rest.
 * set_system_clock keeps the sample rate and two values derived from it, which other code reads
 * directly. The player and recorder are reduced to counters without audio: fills lower the
 * player's free space until player_stop restores it, and recorder reads return silence. initialize
 * has to run before anything uses AEDRV, and a2b_bus_reset does nothing until the model it writes
 * to exists.
 */
#include "model/audio/aedrv_dummy.h"

#include "core/logging.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_stat.h"

#include <algorithm>
#include <cstring>

// Null until initialize has run; code such as the delay and oscillator setup dereferences it
// without a check.
CdummyAudioEngine* AEDRV = nullptr;

namespace
{
// Tests the console pointer as well as the flag, so each use of cns in this file has to stay
// behind this call.
bool logging()
{
    return clog_flags[CLOG_AECFG] != 0 && cns != nullptr;
}
} // namespace

void CdummyAudioEngine::initialize()
{
    AEDRV = new CdummyAudioEngine();
}

void CdummyAudioEngine::set_system_clock(float rate, Eaudiosync source)
{
    // The rate is held to 40000..48500 Hz, which also keeps the divisions below away from zero. A
    // request for 96000 is stored as 48500.
    const float r = rate < 40000.0f ? 40000.0f : (rate > 48500.0f ? 48500.0f : rate);
    if (logging()) cns->fmt("AE clock set to %.1f Hz, sync source #%d\n", static_cast<double>(r), source);
    // All three fields come from the clamped r, not from the requested rate, so they agree once
    // the call has finished.
    fs = r;
    invfs = 1.0f / r;
    pifs = static_cast<float>(3.141592654 / static_cast<double>(r));
}

void CdummyAudioEngine::dsp_async_update(unsigned, int, int, const void*, bool) {}

// The destination is never written and the trigger never fired, so a caller gets no meter data
// from here.
void CdummyAudioEngine::register_meter_batch(unsigned, bool, unsigned, unsigned, unsigned, void*,
                                             ncl::CparTrigger*)
{
}

void CdummyAudioEngine::router_config(int slot, int entry)
{
    if (logging()) cns->fmt("AE router stream #%d connected to source #%d\n", slot, entry);
}

void CdummyAudioEngine::set_ha_pars(int input, int gain, bool phantom, int type)
{
    // Inputs are printed in groups of 16, so input 37 appears as 2.5.
    if (logging())
        cns->fmt("AE source #%d.%d HA %d: %d %s\n", input / 16, input % 16, type, gain,
                 phantom ? "on" : "off");
}

void CdummyAudioEngine::set_usb_mode(int) {}

// The link's split: position 0 is automatic (32 each way), position k = 1..33 gives k - 1
// downstreams and 33 - k upstreams. The available flags of the link's sources stay as they are.
void CdummyAudioEngine::a2b_bus_reset()
{
    // The driver is created before the model, so a reset can come while these objects do not exist
    // yet.
    if (AE == nullptr || AE->globals == nullptr || AE->stat == nullptr) return;
    const int k = AE->globals->lkcfg->getPos();
    // Every position from 1 to 33 shares out 32 streams: position 20 gives 13 up and 19 down,
    // position 1 gives 32 up and none down.
    AE->stat->lk_upcnt->set(static_cast<float>(k == 0 ? 32 : 33 - k), true, 0);
    AE->stat->lk_dncnt->set(static_cast<float>(k == 0 ? 32 : k - 1), true, 0);
}

bool CdummyAudioEngine::get_gpio_state(int)
{
    return true;
}

bool CdummyAudioEngine::get_gpio_tap_state(int)
{
    return false;
}

float CdummyAudioEngine::get_gpio_tap_time(int)
{
    return 0.0f;
}

void CdummyAudioEngine::set_gpio_state(int, bool) {}

bool CdummyAudioEngine::get_cold_boot_flag()
{
    return false;
}

void CdummyAudioEngine::send_midi(unsigned) {}

unsigned CdummyAudioEngine::receive_midi(unsigned)
{
    // Zero is returned whichever port is asked for.
    return 0;
}

void CdummyAudioEngine::inject_midi_rx(unsigned) {}

bool CdummyAudioEngine::player_playing()
{
    // Derived from the free space alone: anything short of a completely free buffer counts as
    // playing. No time passes here, so the state holds until player_stop.
    return playerFree.load() < playerBufferSize;
}

unsigned CdummyAudioEngine::player_free()
{
    return playerFree.load();
}

void CdummyAudioEngine::player_stop()
{
    playerFree = playerBufferSize;
}

void CdummyAudioEngine::player_fill(unsigned*, unsigned count, int, bool)
{
    // The samples are not read, only counted. Taking the smaller value stops the unsigned
    // subtraction from wrapping: with 100 free, a fill of 150 leaves 0.
    const uint32_t free = playerFree.load();
    playerFree = free - std::min(count, free);
}

unsigned CdummyAudioEngine::player_fill_level()
{
    return playerBufferSize - playerFree.load();
}

unsigned CdummyAudioEngine::recorder_fill_level()
{
    return recorderFill.load();
}

void CdummyAudioEngine::recorder_clear()
{
    recorderFill = 0;
}

void CdummyAudioEngine::recorder_skip(unsigned count)
{
    const uint32_t fill = recorderFill.load();
    // Skipping more than is held empties the counter instead of wrapping it. Nothing in the class
    // raises recorderFill above its initial zero.
    recorderFill = fill - std::min(count, fill);
}

// Samples are 2 bytes, or 3 with the flag; the destination gets silence for the whole request.
void CdummyAudioEngine::recorder_read(unsigned* destination, unsigned count, int channels, bool flag)
{
    // The counter drops by what is held at most, yet the silence below covers the whole request,
    // so the caller's buffer has to hold count times channels samples.
    recorder_skip(std::min(count, recorderFill.load()));
    // With 256 samples, 2 channels and the flag set, 256 * 2 * 3 = 1536 bytes are cleared. Zero or
    // negative channels write nothing, which also keeps the cast to size_t from producing a huge
    // length.
    if (destination != nullptr && channels > 0)
        std::memset(destination, 0,
                    static_cast<size_t>(count) * static_cast<size_t>(channels) * (flag ? 3u : 2u));
}

void CdummyAudioEngine::get_rtc_timedate(unsigned char* hours, unsigned char* minutes, unsigned char* seconds,
                                         unsigned char* day, unsigned char* month, unsigned char* year)
{
    split_timedate(juce::Time::getCurrentTime(), hours, minutes, seconds, day, month, year);
}

void CdummyAudioEngine::split_timedate(const juce::Time& time, unsigned char* hours, unsigned char* minutes,
                                       unsigned char* seconds, unsigned char* day, unsigned char* month,
                                       unsigned char* year)
{
    if (hours != nullptr) *hours = static_cast<unsigned char>(time.getHours());
    if (minutes != nullptr) *minutes = static_cast<unsigned char>(time.getMinutes());
    if (seconds != nullptr) *seconds = static_cast<unsigned char>(time.getSeconds());
    if (day != nullptr) *day = static_cast<unsigned char>(time.getDayOfMonth());
    // JUCE counts months from 0, so January becomes 1.
    if (month != nullptr) *month = static_cast<unsigned char>(time.getMonth() + 1);
    // Only the last two digits are kept, so 2031 gives 31.
    if (year != nullptr) *year = static_cast<unsigned char>(time.getYear() % 100);
}

void CdummyAudioEngine::fpga_write_intern(int, int, int, const void*) {}

void CdummyAudioEngine::fpga_write_alt(int, int, int, const void*) {}

// The destination stays untouched, so a caller must not rely on it being filled.
void CdummyAudioEngine::dsp_read_intern(int, unsigned, int, void*) {}

void CdummyAudioEngine::dsp_write_intern(int, unsigned, int, int, void*) {}
