#pragma once

#include "model/audio/aedrv.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

// The editor's driver: there is no hardware, so every write is dropped and every read answered
// with a fixed or locally computed value. What the model keeps from it is the sample rate.
class CdummyAudioEngine : public CaudioEngineDriver
{
public:
    static constexpr unsigned playerBufferSize = 0x30000;

    // Creates the one driver and stores it in AEDRV; called once at start, before the model.
    static void initialize();

    void set_system_clock(float rate, Eaudiosync source) override;
    void dsp_async_update(unsigned address, int count, int step, const void* words, bool flag) override;
    void register_meter_batch(unsigned mask, bool flag, unsigned address, unsigned count, unsigned width,
                              void* destination, ncl::CparTrigger* trigger) override;
    void router_config(int slot, int entry) override;
    void set_ha_pars(int input, int gain, bool phantom, int type) override;
    void set_usb_mode(int config) override;
    void a2b_bus_reset() override;
    bool get_gpio_state(int gpio) override;
    bool get_gpio_tap_state(int gpio) override;
    float get_gpio_tap_time(int gpio) override;
    void set_gpio_state(int gpio, bool state) override;
    bool get_cold_boot_flag() override;
    void send_midi(unsigned message) override;
    unsigned receive_midi(unsigned port) override;
    void inject_midi_rx(unsigned message) override;
    bool player_playing() override;
    unsigned player_free() override;
    void player_stop() override;
    void player_fill(unsigned* samples, unsigned count, int channels, bool flag) override;
    unsigned player_fill_level() override;
    unsigned recorder_fill_level() override;
    void recorder_clear() override;
    void recorder_skip(unsigned count) override;
    void recorder_read(unsigned* destination, unsigned count, int channels, bool flag) override;
    void get_rtc_timedate(unsigned char* hours, unsigned char* minutes, unsigned char* seconds,
                          unsigned char* day, unsigned char* month, unsigned char* year) override;
    void fpga_write_intern(int a, int b, int c, const void* data) override;
    void fpga_write_alt(int a, int b, int c, const void* data) override;
    void dsp_read_intern(int a, unsigned address, int count, void* destination) override;
    void dsp_write_intern(int a, unsigned address, int count, int b, void* words) override;

    int get_module_type() const { return 1; }

    // Splits a local time into the clock's fields; null pointers are skipped.
    static void split_timedate(const juce::Time& time, unsigned char* hours, unsigned char* minutes,
                               unsigned char* seconds, unsigned char* day, unsigned char* month,
                               unsigned char* year);

    // Read by filter designs, delays and response curves at every call, from any thread; a reader
    // racing a clock change sees the old or the new value of each field. The period starts at
    // 1/48000 like the rate, so that nothing computes with a zero period before a clock is set.
    std::atomic<float> fs{48000.0f};
    std::atomic<float> invfs{1.0f / 48000.0f};
    std::atomic<float> pifs{static_cast<float>(3.141592654 / 48000.0)};

private:
    std::atomic<uint32_t> playerFree{0};
    std::atomic<uint32_t> recorderFill{0};
};

// The one driver, for the life of the process.
extern CdummyAudioEngine* AEDRV;
