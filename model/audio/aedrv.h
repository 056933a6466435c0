/*
 * Declares the calls through which the model drives clock, DSP and FPGA memory, meters, routing,
 * inputs, GPIO, MIDI, player, recorder and time of day. Each method is pure virtual, so a driver
 * has to implement the whole set before it can be created.
 */
#pragma once

namespace ncl
{
// A forward declaration is enough, since the trigger is only passed by pointer.
class CparTrigger;
}

// Clock sources, in the order of the sync-source enumeration of "$globals".
enum Eaudiosync : int
{
    // The later values count up from this zero, so AESYNC_MODULE is 6; inserting an entry shifts
    // those after it and breaks the match with the enumeration.
    AESYNC_INT = 0,
    AESYNC_AES50A,
    AESYNC_AES50B,
    AESYNC_AES50C,
    AESYNC_AES,
    AESYNC_CARD,
    AESYNC_MODULE,
};

// The boundary between the audio-engine model and the hardware that would run it. The model
// reaches it only through AEDRV (aedrv_dummy.h). Never deleted through this type.
class CaudioEngineDriver
{
public:
    virtual void set_system_clock(float rate, Eaudiosync source) = 0;
    virtual void dsp_async_update(unsigned address, int count, int step, const void* words, bool flag) = 0;
    virtual void register_meter_batch(unsigned mask, bool flag, unsigned address, unsigned count,
                                      unsigned width, void* destination, ncl::CparTrigger* trigger) = 0;
    virtual void router_config(int slot, int entry) = 0;
    virtual void set_ha_pars(int input, int gain, bool phantom, int type) = 0;
    virtual void set_usb_mode(int config) = 0;
    virtual void a2b_bus_reset() = 0;
    virtual bool get_gpio_state(int gpio) = 0;
    virtual bool get_gpio_tap_state(int gpio) = 0;
    virtual float get_gpio_tap_time(int gpio) = 0;
    virtual void set_gpio_state(int gpio, bool state) = 0;
    virtual bool get_cold_boot_flag() = 0;
    virtual void send_midi(unsigned message) = 0;
    virtual unsigned receive_midi(unsigned port) = 0;
    virtual void inject_midi_rx(unsigned message) = 0;
    virtual bool player_playing() = 0;
    virtual unsigned player_free() = 0;
    virtual void player_stop() = 0;
    // The player counts unsigned free space and fill level, while channels is signed, so
    // implementations have to handle a channel count of zero or less themselves.
    virtual void player_fill(unsigned* samples, unsigned count, int channels, bool flag) = 0;
    virtual unsigned player_fill_level() = 0;
    virtual unsigned recorder_fill_level() = 0;
    virtual void recorder_clear() = 0;
    virtual void recorder_skip(unsigned count) = 0;
    virtual void recorder_read(unsigned* destination, unsigned count, int channels, bool flag) = 0;
    virtual void get_rtc_timedate(unsigned char* hours, unsigned char* minutes, unsigned char* seconds,
                                  unsigned char* day, unsigned char* month, unsigned char* year) = 0;
    virtual void fpga_write_intern(int a, int b, int c, const void* data) = 0;
    virtual void fpga_write_alt(int a, int b, int c, const void* data) = 0;
    virtual void dsp_read_intern(int a, unsigned address, int count, void* destination) = 0;
    // Unlike dsp_async_update, this takes a non-const pointer, so a caller cannot pass constant
    // data directly.
    virtual void dsp_write_intern(int a, unsigned address, int count, int b, void* words) = 0;

protected:
    // Being protected and non-virtual, it makes a delete through the base pointer a compile error.
    ~CaudioEngineDriver() = default;
};
