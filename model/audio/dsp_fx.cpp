/*
 * Turns an effect unit's number into a DSP and a slot, and posts the unit's program words, tables,
 * parameters and mixing matrix at the addresses that follow from them. Long parameter blocks go
 * out in chunks, and the read and write tables are split from pairs into separate halves. The
 * external trim and channel mode are remembered between calls, because set_exttrim and mix both
 * build the input matrix from them. A second class posts the words that depend on the sample rate
 * and the analyser's smoothing coefficients.
 */
#include "model/audio/dsp_fx.h"

#include "model/audio/dsp_words.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

namespace
{
constexpr unsigned chunkWords = 64;
constexpr unsigned maxReadPairs = 45;
constexpr unsigned writePairs = 18;
constexpr unsigned maxBypassDelay = 800;

// Effect DSP areas, relative to the DSP's base address.
constexpr unsigned mixArea = 0xc0080;
constexpr unsigned dezapArea = 0xc0110;
// Each full slot has 126 table words: 36 for the write table, then 45 for each half of the read
// table. A change to one size moves the areas after it.
constexpr unsigned writeTableArea = 0xc0ac0;
constexpr unsigned readTableFirst = 0xc0ae4;
constexpr unsigned readTableSecond = 0xc0b11;
constexpr unsigned tableStride = 126;
constexpr unsigned bypassArea = 0xc0cbe;
constexpr unsigned constArea = 0xe0000;
constexpr unsigned liteConstArea = 0xe04d8;
constexpr unsigned liteConstStride = 210;
constexpr unsigned paramStride = 310;
constexpr unsigned algoArea = 0xe0820;
constexpr unsigned sourceArea = 0xe089a;
// Second copy of the smoothed parameters: the targets the DSP glides to.
constexpr unsigned dezapTarget[2] = {0x20e0a10, 0x30e0a98};

// Sample-rate words: the 48 kHz word and what 44.1 kHz adds to it on each DSP, and DSP 1's four
// further words at each rate.
constexpr uint32_t rateWord = 0xbb55e;
constexpr uint32_t rateWord44[2] = {0x62d, 0xda};
constexpr unsigned rateRegister[2] = {0x20e08cf, 0x30e08ce};
constexpr uint32_t rateTable48[4] = {0x1e7f4, 0x74, 0x41ad8, 0x23358};
constexpr uint32_t rateTable44[4] = {0x1ee0c, 0x2e28, 0x420f0, 0x2610c};
constexpr unsigned rateTableArea = 0x30c0cba;
constexpr unsigned rtaPairs = 0x20e08fc, rtaGain = 0x20e08ce;
// Shorter time constants than this are not smoothed.
constexpr double rtaShortest = 0.01;
} // namespace

// Expects n in 0-15. Bit 2 picks the DSP, bit 3 the lite slots and the low two bits the place
// among four: unit 13 is DSP 1, slot 5, lite.
Cdsp_fxproc::Cdsp_fxproc(int n) : unit(n), dspsel((n >> 2) & 1), slot(((n >> 1) & 4) | (n & 3)), lite(n > 7)
{
}

unsigned Cdsp_fxproc::base() const
{
    return 0x2000000u + 0x1000000u * static_cast<unsigned>(dspsel);
}

void Cdsp_fxproc::set_algo(int algo)
{
    post(base() + algoArea + slot, 1, &algo, true);
}

void Cdsp_fxproc::set_bypdly(unsigned samples)
{
    // The count is capped before it is doubled, so 100 samples give 200 and 1000 give 1600.
    const unsigned word = 2 * std::min(samples, maxBypassDelay);
    post(base() + bypassArea + slot, 1, &word, false);
}

// The eight input words for the stored external mode: stereo takes both inputs as they are,
// mid/side sums and differences them, mono sums them.
void Cdsp_fxproc::inputMatrix(float* w) const
{
    const float h = trim / 2.0f;
    if (chmode == 1)
    {
        const float m[8] = {trim, trim, 0.0f, 0.0f, trim, trim, 0.0f, 0.0f};
        std::copy(m, m + 8, w);
    }
    else if (chmode == 2)
    {
        const float m[8] = {h, -h, h, h, h, -h, h, h};
        std::copy(m, m + 8, w);
    }
    else
        std::fill(w, w + 8, h);
}

// Rewrites the first eight matrix words whatever mode mix last posted, so it belongs to the
// external mode; in the others it would replace the ones that mix put there. The trim is a plain
// factor, not dB, and is kept for the next mix call.
void Cdsp_fxproc::set_exttrim(float t)
{
    trim = t;
    float w[8];
    inputMatrix(w);
    post(base() + mixArea + writePairs * slot, 8, w, false);
}

// Takes 18 pairs and posts all first members, then all second members. Lite slots have no tables,
// and the address of slot 4 or above would run past the table areas.
void Cdsp_fxproc::set_write_table(const unsigned* pairs)
{
    if (lite) return;
    unsigned w[2 * writePairs];
    for (unsigned k = 0; k < writePairs; ++k)
    {
        w[k] = pairs[2 * k];
        w[writePairs + k] = pairs[2 * k + 1];
    }
    post(base() + writeTableArea + tableStride * slot, 2 * writePairs, w, true);
}

void Cdsp_fxproc::set_read_table(unsigned start, unsigned count, const unsigned* words, bool flag)
{
    if (lite) return;
    // Start and count are in words, two to a pair, so start 10 and count 6 fill pairs 5-7 in both
    // halves. The cap protects the local arrays only: the caller keeps start + count within 90, or
    // the first half runs into the second.
    const unsigned k = std::min(count / 2, maxReadPairs);
    const unsigned o = start / 2;
    unsigned first[maxReadPairs];
    unsigned second[maxReadPairs];
    for (unsigned i = 0; i < k; ++i)
    {
        first[i] = words[2 * i];
        second[i] = words[2 * i + 1];
    }
    const unsigned tables = base() + tableStride * slot + o;
    post(tables + readTableFirst, k, first, flag);
    post(tables + readTableSecond, k, second, flag);
}

void Cdsp_fxproc::set_const(unsigned offset, unsigned count, const void* words, bool flag)
{
    // Full slots are 310 words apart, and the lite slots follow them at 210 words each, counted
    // from slot 4.
    const unsigned area = lite ? base() + liteConstArea + liteConstStride * (slot - 4)
                               : base() + constArea + paramStride * slot;
    const auto* w = static_cast<const unsigned*>(words);
    // A count of 150 goes out as 64, 64 and 22 words, and a count of 0 posts nothing.
    for (unsigned done = 0; done < count;)
    {
        const unsigned n = std::min(chunkWords, count - done);
        post(area + offset + done, n, w + done, flag);
        done += n;
    }
}

void Cdsp_fxproc::set_dezap(unsigned offset, unsigned count, const void* words, bool both)
{
    const unsigned area = base() + dezapArea + paramStride * slot;
    // dezapTarget already contains the DSP's base address, so base() is not added. With both set,
    // each chunk is also written here, which keeps the values and their glide targets equal.
    const unsigned target = dezapTarget[dspsel] + paramStride * slot;
    const auto* w = static_cast<const unsigned*>(words);
    for (unsigned done = 0; done < count;)
    {
        const unsigned n = std::min(chunkWords, count - done);
        post(area + offset + done, n, w + done, both);
        if (both) post(target + offset + done, n, w + done, true);
        done += n;
    }
}

void Cdsp_fxproc::set_source(int kind)
{
    const unsigned u = static_cast<unsigned>(unit);
    // Uses the unit number, not the slot: unit 3 gives 0x96836 for kind 1 and 0x96936 for any
    // other kind but 0.
    const unsigned word = kind == 0 ? 0xbb26eu : kind == 1 ? 0x96806u + 16 * u : 0x96906u + 16 * u;
    post(base() + sourceArea + slot, 1, &word, false);
}

void Cdsp_fxproc::mix(Efxmode mode, bool on, float mixPct, int extMode)
{
    float w[18] = {};
    // Squared curves instead of a straight crossfade: at 50 % both gains are 0.75, at 0 % they are
    // 1 and 0, and at 100 % they are 0 and 1.
    const float a = 1.0f - mixPct * mixPct / 10000.0f;
    const float b = 1.0f - (100.0f - mixPct) * (100.0f - mixPct) / 10000.0f;
    switch (mode)
    {
    case FXM_NONE:
        w[0] = w[1] = w[8] = w[9] = 1.0f;
        chmode = -1;
        break;
    case FXM_SILENT:
        chmode = -1;
        break;
    case FXM_OUT:
        w[0] = w[1] = w[10] = w[11] = 1.0f;
        chmode = -1;
        break;
    case FXM_MIX:
        w[0] = w[1] = 1.0f;
        if (on)
        {
            w[8] = w[9] = a;
            w[10] = w[11] = b;
        }
        else
            w[10] = w[11] = 1.0f;
        // Every known mode but the external one resets chmode, so a stale external mode is not
        // kept.
        chmode = -1;
        break;
    case FXM_EXT:
        // Must be stored before inputMatrix, which reads it.
        chmode = extMode;
        inputMatrix(w);
        if (on) w[8] = w[9] = a;
        if (extMode == 2)
        {
            const float g = on ? b : 1.0f;
            // Undoes the mid/side input: that matrix has already halved the signals, so a plain
            // sum and difference bring left and right back at full level.
            w[14] = g;
            w[15] = -g;
            w[16] = g;
            w[17] = g;
        }
        else
            w[14] = w[15] = on ? b : 1.0f;
        break;
    default:
        break;
    }
    post(base() + mixArea + writePairs * slot, 18, w, false);
}

// ---------------------------------------------------------------------------------------------
// Effect DSPs

Cdsp_fx::Cdsp_fx(int n) : number(n) {}

void Cdsp_fx::cfg_samplerate()
{
    // Also keeps number within the two-entry arrays used below.
    if (number != 0 && number != 1) return;
    const bool rate44 = AEDRV->fs.load() < 46000.0f;
    // At 44.1 kHz this gives 0xbbb8b on DSP 0 and 0xbb638 on DSP 1.
    const uint32_t w = rateWord + (rate44 ? rateWord44[number] : 0);
    post(rateRegister[number], 1, &w, false);
    if (number == 1) post(rateTableArea, 4, rate44 ? rateTable44 : rateTable48, false);
}

// Four time constants, each half the one before; pairs 4-9 repeat the fourth.
void Cdsp_fx::config_rta(bool mode, float time, float gain)
{
    if (number != 0) return;
    const double T = mode ? 0.333 * time : time;
    float pairs[20];
    for (int k = 0; k < 4; ++k)
    {
        const double d = T / static_cast<double>(1 << k);
        // With mode true and time 0.1 the four values are 0.0333, 0.01665, 0.0083 and 0.0042, so
        // the last two get a coefficient of 0. The test also keeps a time of 0 out of the
        // division.
        const bool smoothed = d >= rtaShortest;
        const double c = smoothed ? std::exp(-2200.0 * static_cast<double>(AEDRV->invfs.load()) / d) : 0.0;
        pairs[2 * k] = static_cast<float>(c);
        pairs[2 * k + 1] = mode ? static_cast<float>(smoothed ? 1.0 - c : 1.0) : -1.0f;
    }
    for (int k = 4; k < 10; ++k)
    {
        pairs[2 * k] = pairs[6];
        pairs[2 * k + 1] = pairs[7];
    }
    post(rtaPairs, 20, pairs, false);
    const float g = lin(gain);
    post(rtaGain, 1, &g, false);
}

} // namespace dsp
