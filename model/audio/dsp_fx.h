#pragma once

#include <cstdint>

namespace dsp
{

// Mode of an effect slot's mixing matrix: the model's channel mode, or silent.
enum Efxmode : int
{
    FXM_NONE = 0,   // no model: input straight to the output
    FXM_SILENT = 1, // all words zero, while a DSP program is being changed
    FXM_OUT = 2,    // the model's output as it is
    FXM_MIX = 3,    // wet and dry mixed by the unit's mix
    FXM_EXT = 4,    // external insert: input matrix from the trim and the external mode
};

// The DSP-side handle of one effect unit: places what the effect models compute at the unit's
// addresses on its effect DSP and posts it through the driver. Keeps only the external trim and the
// external channel mode, which the input matrix is made of.
class Cdsp_fxproc
{
public:
    explicit Cdsp_fxproc(int n);

    void set_algo(int algo);
    void set_bypdly(unsigned samples);
    void set_exttrim(float t);
    void set_write_table(const unsigned* pairs);
    void set_read_table(unsigned start, unsigned count, const unsigned* words, bool flag);
    void set_const(unsigned offset, unsigned count, const void* words, bool flag);
    void set_dezap(unsigned offset, unsigned count, const void* words, bool both);
    void set_source(int kind);
    void mix(Efxmode mode, bool on, float mix, int chmode);

    const int unit;
    const int dspsel; // effect DSP 0 or 1
    const int slot;   // 0..3 full slots, 4..7 lite slots
    float trim = 1.0f;
    int chmode = -1;
    const bool lite;

private:
    unsigned base() const;
    void inputMatrix(float* w) const;
};

// One of the two effect DSPs: its sample-rate words and, on DSP 0, the analyser's coefficients.
class Cdsp_fx
{
public:
    explicit Cdsp_fx(int n);

    // Posts the words that follow the driver's sample rate.
    void cfg_samplerate();
    // Analyser time constants (mode true: faster, smoothed pairs) and gain in dB; DSP 0 only.
    void config_rta(bool mode, float time, float gain);

    const int number;
    // Destination of this DSP's meter batch.
    uint32_t meters[106] = {};

    // What the console's analysis reports: block 0 keeps the analyser's band words, block 1 the
    // vector-scope samples, correlation, true peaks, loudness and sound-pressure level.
    int16_t rtaWords[120] = {};
    uint8_t scope[240] = {};
    float correlation = 0.0f;
    float truePeak[2] = {};
    float loudness[2] = {};
    float spl = 0.0f;
};

} // namespace dsp
