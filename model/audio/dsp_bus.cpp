/*
 * Turns mixer settings into words at fixed DSP addresses and hands them to post. Addresses are a
 * base plus strides for the strip, send or unit, and a source word names the tap that an input
 * reads. Bus-type strips share one numbering, buses 0 to 15, mains 16 to 19 and matrices from 20,
 * which the constructor sets up and the tap choices rely on. Monitor, analyser and direct-output
 * selections that match nothing fall back to nullTapBus. Apart from the monitor EQ sections, the
 * settings posted here are not kept, so values derived from the sample rate have to be posted
 * again after a clock change.
 */
#include "model/audio/dsp_bus.h"

#include "model/audio/dsp_words.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

namespace
{
constexpr unsigned delayReads = 0x10b3479;
constexpr int delayLineWords = 24960, delayLines = 78;
constexpr unsigned monitorGains = 0x10c1100, monitorLimits = 0x10e017c, monitorSwitches = 0x10e0170;
constexpr unsigned monitorSources = 0x10e13b6;
constexpr unsigned soloSources = 0x10e13ba, soloGains = 0x10c11da;
constexpr unsigned analyserSources[4] = {0x10e1432, 0x10e1434, 0x10e1436, 0x10e1438};
// Passed as own to x_source, which uses it when the strip is -1, so each analyser then reads a
// different word.
constexpr int analyserOwn[4] = {9, 10, 11, 12};
constexpr unsigned monitorBus = 0x993ce;
// Taps lie 16 apart per channel. The 40 post taps fill 640 words, which is exactly the distance
// from chPost to chPre.
constexpr unsigned chPost = 0xc22ee, chPre = 0xc256e;

unsigned u(int v)
{
    return static_cast<unsigned>(v);
}

// The two read words of delay line L for a delay of n samples; the second lies 78 words on.
void delayLine(int L, int samples)
{
    const unsigned d = u(std::clamp(samples - 16, 0, delayLineWords));
    const uint32_t w[2] = {u(delayLineWords * L) - d, u(delayLineWords * L) + 0x200000 - d};
    post(delayReads + u(L), 2, w, false, delayLines);
}

// Writes two words for the delayed path and two for the direct one, always complementary: on gives
// 1, 1, 0, 0 and off gives 0, 0, 1, 1.
void switchPair(unsigned address, bool on)
{
    const float w[4] = {on ? 1.0f : 0.0f, on ? 1.0f : 0.0f, on ? 0.0f : 1.0f, on ? 0.0f : 1.0f};
    post(address, 4, w);
}
} // namespace

const unsigned Cdsp_bus::dyn_table[dynRows][2] = {
    {0x8c7fe, 0x8c7fb}, {0x8c8c1, 0x8c7b4}, {0x8c8c1, 0x8c7b4}, {0x8c8c1, 0x8c7b6}, {0x8c8c1, 0x8c7ba},
    {0x8c8c1, 0x8c7b8}, {0x8c860, 0x8c7c0}, {0x8c87a, 0x8c7ca}, {0x8c89e, 0x8c7be}, {0x8c842, 0x8c7bc},
    {0x8c804, 0x8c7c8}, {0x8c804, 0x8c7c6}, {0x8c804, 0x8c7c2}, {0x8c804, 0x8c7c4}, {0x8c804, 0x8c7cc},
    {0x8c804, 0x8c7cc}, {0x8c804, 0x8c7ce}, {0x8c804, 0x8c7e4}, {0x8c804, 0x8c7e2}, {0x8c804, 0x8c7d0},
    {0x8c804, 0x8c7d6}, {0x8c804, 0x8c7d8}, {0x8c804, 0x8c7d2}, {0x8c804, 0x8c7da}, {0x8c804, 0x8c7dc},
    {0x8c804, 0x8c7de}, {0x8c804, 0x8c7d4}, {0x8c804, 0x8c7e0}, {0x8c804, 0x8c7e6}, {0x8c804, 0x8c7e8},
    {0x8c804, 0x8c7ea}, {0x8c804, 0x8c7ec}, {0x8c804, 0x8c7ee}, {0x8c81f, 0x8c7f0},
};

// moneq_update posts this in place of a monitor's own sections while its EQ is off, so those
// sections survive being switched off.
const Cbiquad Cdsp_bus::eq_bypass[10] = {
    {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}},
    {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}, {{0, 1, 0, 0, 0}}};

Cdsp_bus::Cdsp_bus()
{
    for (int a = 0; a < numAux; ++a) aux[a] = std::make_unique<Cauxch>(a);
    for (int g = 0; g < numStrips; ++g)
    {
        // The second constructor argument is the number within the type, the third the shared
        // strip number: g = 21 is matrix 1, g = 17 is main 1.
        const Ebustype type = g < 16 ? BUSTYPE_BUS : (g < 20 ? BUSTYPE_MAIN : BUSTYPE_MATRIX);
        bus[g] = std::make_unique<Cbus>(type,
                                        g - (type == BUSTYPE_BUS    ? 0
                                             : type == BUSTYPE_MAIN ? 16
                                                                    : 20),
                                        g);
    }
    // Starts every monitor section in bypass, so switching an EQ on before a filter is set posts
    // defined coefficients.
    for (auto& m : moneq)
        for (Cbiquad& s : m) s.byp(BQ_LAYOUT);
}

// ---------------------------------------------------------------------------------------------
// Delays: lines 1-40 input channels, 41-48 aux, 49-76 bus-type strips, 77-78 monitors

void Cdsp_bus::ch_delay(int ch, bool on, int samples)
{
    // Channels count from 0 and delay lines from 1, hence the + 1.
    delayLine(ch + 1, samples);
    // The direct word comes first here, the reverse of switchPair, and there is one word for each
    // path, so switchPair cannot be used.
    const float w[2] = {on ? 0.0f : 1.0f, on ? 1.0f : 0.0f};
    post(0x10c0080 + 2 * u(ch), 2, w);
}

void Cauxch::delay(bool on, int samples)
{
    delayLine(41 + index, samples);
    switchPair(0x10c00d8 + 16 * u(index), on);
}

void Cdsp_bus::busdelay(int g, bool on, int samples)
{
    // Checked before bus[g] is used; a strip outside the range posts nothing.
    if (g < 0 || g >= numStrips) return;
    delayLine(49 + g, samples);
    switchPair(bus[g]->switchblock() + 8, on);
}

void Cdsp_bus::monitor_delay(int m, bool on, float ms)
{
    // Converts at the current rate and truncates: 10 ms at 48000 Hz is 480 samples. The result is
    // fixed when posted, so a new rate needs another call.
    delayLine(77 + m, static_cast<int>(ms * AEDRV->fs.load() / 1000.0f));
    switchPair(monitorSwitches + 4 * u(m), on);
}

// ---------------------------------------------------------------------------------------------
// Cross-points: the gain pair, then the source word

void Cdsp_bus::crosspoint(unsigned gains, unsigned source, float left, float right, uint32_t word)
{
    // Both gains go out even when they are equal, because each cross-point owns two gain words but
    // just one source word.
    const float w[2] = {left, right};
    post(gains, 2, w);
    post(source, 1, &word);
}

void Cdsp_bus::ch2send(int ch, int send, bool pre, float level, float pan)
{
    // Strips are stored in pairs: p is the pair, q the side within it. Channel 5 to send 3 has p =
    // 2 and q = 1, so the gains lie at base + 128 + 2 + 12 and the source at base + 64 + 1 + 6.
    const unsigned p = u(ch >> 1), q = u(ch & 1);
    const float g = lin(level);
    const uint32_t word = (pre ? chPre : chPost) + 16 * u(ch);
    // Sends from 16 up live in a second table with 8 sends per pair, so its strides are half as
    // large and the send number restarts at 0.
    if (send < 16)
        crosspoint(0x10c0150 + 64 * p + 2 * q + 4 * u(send), 0x10e0c4e + 32 * p + q + 2 * u(send),
                   g * PL(pan), g * PR(pan), word);
    else
        crosspoint(0x10c0c60 + 32 * p + 2 * q + 4 * u(send - 16), 0x10e1186 + 16 * p + q + 2 * u(send - 16),
                   g * PL(pan), g * PR(pan), word);
}

void Cdsp_bus::aux2send(int a, int send, bool pre, float level, float pan)
{
    // The aux tables continue the channel tables: 20 channel pairs of 64 gain words take 0x500,
    // which leads from 0x10c0150 to the 0x10c0650 used below.
    const unsigned p = u(a >> 1), q = u(a & 1);
    const float g = lin(level);
    const uint32_t word = tapA(a, pre ? 3 : 4);
    if (send < 16)
        crosspoint(0x10c0650 + 64 * p + 2 * q + 4 * u(send), 0x10e0ece + 32 * p + q + 2 * u(send),
                   g * PL(pan), g * PR(pan), word);
    else
        crosspoint(0x10c0ee0 + 32 * p + 2 * q + 4 * u(send - 16), 0x10e12c6 + 16 * p + q + 2 * u(send - 16),
                   g * PL(pan), g * PR(pan), word);
}

void Cdsp_bus::bus2bus(int b, int dst, float level, bool pre)
{
    const unsigned p = u(b >> 1), q = u(b & 1);
    // Both gain words get the same level, as there is no pan. The strip is read at point 3 before
    // and 7 after the fader.
    crosspoint(0x10c0750 + 64 * p + 2 * q + 4 * u(dst), 0x10e0f4e + 32 * p + q + 2 * u(dst), lin(level),
               lin(level), stripPoint(b, pre ? 3 : 7));
}

void Cdsp_bus::bus2mtx(int b, int mtx, float level, bool pre)
{
    const unsigned p = u(b >> 1), q = u(b & 1);
    // Continues the table that ch2send and aux2send use for sends from 16 up, so mtx counts from 0
    // here.
    crosspoint(0x10c0f60 + 32 * p + 2 * q + 4 * u(mtx), 0x10e1306 + 16 * p + q + 2 * u(mtx), lin(level),
               lin(level), stripPoint(b, pre ? 3 : 7));
}

void Cdsp_bus::main2mtx(int main, int mtx, float level, bool pre)
{
    const unsigned p = u(main >> 1), q = u(main & 1);
    // Mains start at strip 16, and the later tap is point 6, not the 7 used for buses.
    crosspoint(0x10c1060 + 32 * p + 2 * q + 4 * u(mtx), 0x10e1386 + 16 * p + q + 2 * u(mtx), lin(level),
               lin(level), stripPoint(16 + main, pre ? 3 : 6));
}

void Cdsp_bus::ch2main(int ch, int main, float level, float pan, bool pre)
{
    const unsigned p = u(ch >> 1), q = u(ch & 1);
    const float g = lin(level);
    // A pair takes 16 gain words and 8 source words, because there are only four mains to address.
    crosspoint(0x10c0a10 + 16 * p + 2 * q + 4 * u(main), 0x10e106e + 8 * p + q + 2 * u(main), g * PL(pan),
               g * PR(pan), (pre ? chPre : chPost) + 16 * u(ch));
}

void Cdsp_bus::aux2main(int a, int main, float level, float pan, bool pre)
{
    const unsigned p = u(a >> 1), q = u(a & 1);
    const float g = lin(level);
    crosspoint(0x10c0b50 + 16 * p + 2 * q + 4 * u(main), 0x10e110e + 8 * p + q + 2 * u(main), g * PL(pan),
               g * PR(pan), tapA(a, pre ? 3 : 4));
}

void Cdsp_bus::bus2main(int b, int main, float level, bool pre)
{
    const unsigned p = u(b >> 1), q = u(b & 1);
    crosspoint(0x10c0b90 + 16 * p + 2 * q + 4 * u(main), 0x10e112e + 8 * p + q + 2 * u(main), lin(level),
               lin(level), stripPoint(b, pre ? 3 : 7));
}

void Cdsp_bus::insert_config(int n, int s, bool isAux, int postIns)
{
    // For a bus-type strip, postIns 0 selects point 2 and 1 selects point 5. An aux has one fixed
    // point, so postIns has no effect there.
    const uint32_t w = isAux ? tapA(s, 2) : stripPoint(s, 3 * postIns + 2);
    post(0x10e143a + u(n), 1, &w);
}

// ---------------------------------------------------------------------------------------------
// Monitors

// Sources: "OFF", "MAIN.1".."MAIN.4", "MTX.1".."MTX.8", "BUS.1".."BUS.16", "AUX.1".."AUX.8"; a
// negative value is the monitor bus.
void Cdsp_bus::monitorSource(int m, int src)
{
    // Stays in place for 0, "OFF", and for values above 36.
    uint32_t w = nullTapBus;
    if (src < 0)
        w = monitorBus;
    else if (src >= 1 && src <= 4)
        w = stripPoint(16 + src - 1, 6);
    else if (src >= 5 && src <= 12)
        w = stripPoint(20 + src - 5, 6);
    else if (src >= 13 && src <= 28)
        w = stripPoint(src - 13, 6);
    else if (src >= 29 && src <= 36)
        w = tapA(src - 29, 4);
    // Each monitor owns two source words: this first one, and the next one written by
    // monitorDirect. Neither call disturbs the other.
    post(monitorSources + 2 * u(m), 1, &w);
}

// Direct inputs: "OFF", "CH.1".."CH.40", "AUX.1".."AUX.8", "BUS.1".."BUS.16", "MAIN.1".."MAIN.4",
// "MTX.1".."MTX.8". Every matrix is taken after its fader, MTX.5 to MTX.8 as well as the others.
void Cdsp_bus::monitorDirect(int m, int dir)
{
    // The numbering is that of the strip index space, with mains before matrices and buses ahead
    // of both, unlike monitorSource. Position 66 is MAIN.2 and reads strip 17.
    uint32_t w = nullTapBus;
    if (dir >= 1 && dir <= 40)
        w = chPost + 16 * u(dir - 1);
    else if (dir >= 41 && dir <= 48)
        w = tapA(dir - 41, 4);
    else if (dir >= 49 && dir <= 64)
        w = stripPoint(dir - 49, 7);
    else if (dir >= 65 && dir <= 68)
        w = stripPoint(16 + dir - 65, 7);
    else if (dir >= 69 && dir <= 76)
        w = stripPoint(20 + dir - 69, 7);
    post(monitorSources + 2 * u(m) + 1, 1, &w);
}

void Cdsp_bus::monitor_config(int m, float level, float solo, float srclevel, float pan, float width,
                              bool inv, float limit)
{
    // w feeds the own side and v the opposite one, and they add up to 1. Width 1 gives 1 and 0,
    // width 0 gives 0.5 and 0.5, and width -1 swaps the sides.
    const float w = (1.0f + width) / 2.0f, v = (1.0f - width) / 2.0f;
    // Inversion only flips the sign of the main level; the solo and source levels keep theirs.
    const float G = inv ? -lin(level) : lin(level);
    const float words[10] = {G,           G,         PL(pan) * w, PR(pan) * w,   PL(pan) * v,
                             PR(pan) * v, lin(solo), lin(solo),   lin(srclevel), lin(srclevel)};
    post(monitorGains + 10 * u(m), 10, words);
    // The second limit word is always an eighth of the first, so the two have to be posted
    // together.
    const float lim[2] = {lin(limit), 0.125f * lin(limit)};
    post(monitorLimits + 6 * u(m), 2, lim);
}

void Cdsp_bus::mute_monitors()
{
    const float zeros[10] = {};
    for (unsigned m = 0; m < 2; ++m)
    {
        // Clears the same ten words that monitor_config writes, so the next monitor_config call
        // brings these gains back.
        post(monitorGains + 10 * m, 10, zeros);
        post(0x10e24dc + 10 * m, 10, zeros);
    }
}

void Cdsp_bus::moneq_update(int m, bool on)
{
    if (m < 0 || m > 1) return;
    // Code that changes moneq has to hold moneqLock too, otherwise post could be handed a set of
    // sections that is only half changed.
    const juce::SpinLock::ScopedLockType guard(moneqLock);
    post(0x10e2d76 + 40 * u(m), 40, on ? moneq[m] : eq_bypass);
}

// ---------------------------------------------------------------------------------------------
// Solo mix

void Cdsp_bus::set_solo_mix(const unsigned* entries, const float* pans)
{
    // Both input arrays need 32 elements; an unused slot still takes part, with nullTapBus as its
    // source.
    uint32_t sources[32];
    float gains[64];
    for (int j = 0; j < 32; ++j)
    {
        const unsigned e = entries[j];
        // An entry holds the kind from bit 12 up, the tap choice in bits 8 to 11 and the index in
        // the low byte. 0x2103 is kind 2, index 3, after the fader, so it reads stripPoint(3, 6);
        // 0x2003 reads point 3 instead.
        const unsigned kind = e >> 12, index = e & 0xff;
        const bool pre = ((e >> 8) & 15) == 0;
        const int i = static_cast<int>(index);
        uint32_t w = nullTapBus;
        if (kind == 1 && index < 8)
            w = tapA(i, pre ? 3 : 4);
        else if (kind == 2 && index < 16)
            w = stripPoint(i, pre ? 3 : 6);
        else if (kind == 3 && index < 4)
            w = stripPoint(16 + i, pre ? 3 : 6);
        else if (kind == 4 && index < 8)
            w = stripPoint(20 + i, pre ? 3 : 6);
        else if (kind == 5)
            w = 0xc286e;
        else if (kind == 6 && index == 0)
            w = 0xc29ee;
        else if (kind == 7)
            w = chPost + 16 * index;
        sources[j] = w;
        // Gains are stored as left and right pairs, so slot j owns words 2j and 2j + 1.
        gains[2 * j] = PL(pans[j]);
        gains[2 * j + 1] = PR(pans[j]);
    }
    post(soloSources, 32, sources);
    post(soloGains, 64, gains);
}

// ---------------------------------------------------------------------------------------------
// Analyser sources

unsigned Cdsp_bus::x_source(int strip, int pt, bool flag, int own) const
{
    // Tested before the range check, which would otherwise turn -1 into nullTapBus.
    if (strip == -1) return 0xc27ee + 16 * u(own);
    // Strips count differently here: aux first, then the bus-type strips, whose own number is
    // strip minus numAux.
    if (strip < 0 || strip >= numAux + numStrips) return nullTapBus;
    // Points 10 to 12 do not depend on the strip, though a strip outside the range has already
    // been refused.
    if (pt == 10) return monitorBus;
    if (pt == 11 || pt == 12) return 0xc220a + 16 * u(pt);
    if (strip < numAux)
    {
        const int a = strip;
        switch (pt)
        {
        case 0:
        case 2:
        case 6:
        case 8:
            return tapA(a, 0);
        case 1:
            return tapA(a, 4);
        case 3:
            return tapA(a, 1);
        case 4:
            return tapA(a, 2);
        case 5:
        case 9:
            return tapA(a, 3);
        case 7:
            // The key points of the 28 bus-type strips come first, so aux 0 has number 28.
            return keyPoint(28 + a);
        case 13:
            // With the flag set, an aux has no tap for points 13 and 14, whereas a bus-type strip
            // switches to a later point.
            return flag ? nullTapBus : tapA(a, 2);
        case 14:
            return flag ? nullTapBus : tapA(a, 3);
        default:
            return nullTapBus;
        }
    }
    const int g = strip - numAux;
    switch (pt)
    {
    case 0:
    case 2:
    case 6:
    case 8:
        return stripPoint(g, 0);
    case 1:
        return stripPoint(g, 6);
    case 3:
        return stripPoint(g, 4);
    case 4:
        return stripPoint(g, 5);
    case 5:
    case 9:
        return stripPoint(g, 3);
    case 7:
        return keyPoint(g);
    case 13:
        return stripPoint(g, flag ? 5 : 2);
    case 14:
        return stripPoint(g, flag ? 6 : 3);
    default:
        return nullTapBus;
    }
}

namespace
{
void postSource(const Cdsp_bus& b, int which, int strip, int pt, bool flag)
{
    const uint32_t w = b.x_source(strip, pt, flag, analyserOwn[which]);
    // The same word goes to both inputs of the analyser's pair.
    const uint32_t words[2] = {w, w};
    post(analyserSources[which], 2, words);
}
} // namespace

void Cdsp_bus::rta_source(int strip, int pt, bool flag)
{
    postSource(*this, 0, strip, pt, flag);
}

void Cdsp_bus::meters_source(int strip, int pt, bool flag)
{
    postSource(*this, 1, strip, pt, flag);
}

void Cdsp_bus::spl_source(int strip, int pt, bool flag)
{
    postSource(*this, 2, strip, pt, flag);
}

void Cdsp_bus::scope_source(int strip, int pt, bool flag)
{
    postSource(*this, 3, strip, pt, flag);
}

// ---------------------------------------------------------------------------------------------
// Direct outputs and oscillators

// Outputs 2j and 2j + 1 share four gain words: first of 2j, first of 2j + 1, second of 2j, second
// of 2j + 1.
void Cdsp_bus::configure_direct_out(int out, int group, int index, bool postFader, int mode)
{
    // Number of strips for each group, channels, aux, buses, mains and matrices; the leading 0
    // only lets group numbers from 1 index the table.
    static const int sizes[6] = {0, 40, 8, 16, 4, 8};
    uint32_t w = nullTapBus;
    float gains[2] = {0.0f, 0.0f};
    // A group or index outside the table leaves the null source and zero gains, and both are still
    // posted, so an earlier connection is cleared.
    if (group >= 1 && group <= 5 && index >= 0 && index < sizes[group])
    {
        if (group == 1)
            w = (postFader ? chPost : chPre) + 16 * u(index);
        else if (group == 2)
            w = tapA(index, postFader ? 4 : 3);
        else
            w = stripPoint(index + (group == 3 ? 0 : group == 4 ? 16 : 20), postFader ? 7 : 3);
        // Mode 0 splits the signal evenly at 0.5 each, modes 1 and 2 use one gain alone, and any
        // other mode leaves both at zero.
        if (mode == 0)
            gains[0] = gains[1] = 0.5f;
        else if (mode == 1)
            gains[0] = 1.0f;
        else if (mode == 2)
            gains[1] = 1.0f;
    }
    post(0x10e141a + u(out), 1, &w);
    // The step of 2 interleaves neighbours: output 4 writes offsets 8 and 10, output 5 writes 9
    // and 11.
    post(0x10c1194 + 2 * u(out) - u(out & 1), 2, gains, false, 2);
}

void Cdsp_bus::configure_oscillator(int o, bool on, float level, int mode, float freq)
{
    // Switching off only zeroes the gains; mode and frequency are still posted.
    const float g = on ? lin(level) : 0.0f;
    const float gains[2] = {g, g};
    post(0x10c11d6 + 2 * u(o), 2, gains);
    const uint32_t noise = mode != 0 ? 1 : 0;
    post(0x10e0a84 + 23 * u(o), 1, &noise);
    // Mode 1 selects the second word and all other modes the first. The frequency is scaled by 4
    // over the sample rate, so 1000 Hz at 48000 Hz gives about 0.0833.
    const float words[3] = {mode != 1 ? 1.0f : 0.0f, mode == 1 ? 1.0f : 0.0f,
                            freq * 4.0f * AEDRV->invfs.load()};
    post(0x10e0a94 + 23 * u(o), 3, words);
}

} // namespace dsp
