/*
 * Computes a reverb made of two parts, early reflections and a tail, and sends their words to the
 * effects processor of a unit. The change routine works by update bits: a load may first copy a
 * factory row into the control slots, then each part whose bit is set recomputes its words. The
 * parts own separate ranges of cf, cd and tbl, so one can change without the other. Read pointers
 * go out with the memory bit, after two cf words have been zeroed. They count back from the write
 * table, which the start routine must have sent before.
 */
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "model/audio/dsp_fx.h"
#include "model/fx/fx_reverb_common.h"
#include "model/fx/fx_reverb_zrv3_tables.h"
#include "model/fx/fx_reverbs.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ae
{

namespace
{
// Indices into the slot array. They must stay in the order in which fx_pardef_zrv3_reverb defines
// the controls, since s[] is read by these numbers.
enum Zrv3Slot
{
    PRESET,
    LOAD,
    ERPDLY,
    ERTYPE,
    ERSIZE,
    ERPOS,
    ERBAL,
    ERLC,
    ERCOL,
    ERLVL,
    RVTYPE,
    RVWID,
    RVPDLY,
    DCY,
    DIFF,
    RVBAL,
    RVLVL,
    LDCY,
    LMDCY,
    HMDCY,
    HDCY,
    HSOFT,
    LXO,
    MXO,
    HXO,
    LSHV,
    LSDMP,
    HCUT,
    MTYPE,
    MRATE,
    MWID,
    VIEW,
    SLOT_COUNT
};

constexpr unsigned UPD_ER = 0x10;
constexpr unsigned UPD_TAIL = 0x20;
constexpr unsigned UPD_LOAD = 0x40;
constexpr unsigned UPD_MEMORY = 0x80;

const char* const erTypes[] = {"ROYAL",    "THEATRE",  "CHURCH",    "GAS",      "CONCERT",   "ROYAL2",
                               "V1-NEAR",  "V2-HARD",  "V3-SPREAD", "V4-BUILD", "V5-RANDOM", "SLAP",
                               "CAR",      "PHONEBTH", "BATHROOM",  "CONFRM9",  "CONFRM30",  "GARAGE",
                               "SWIMSTDM", "AIRPORT",  "STREET",    "ALLEY",    "PIAZA",     "FOREST"};
const char* const erSizes[] = {"SML", "MED", "LRG", "SMALL", "MEDIUM", "LARGE"};
const char* const erPositions[] = {"NEAR", "DIST", "NEAR", "DISTANT"};
const char* const rvTypes[] = {"SMOOTH", "NATURAL", "ALIVE", "FAST", "X-WIDE", "ALIVE2"};
const char* const rvWidths[] = {"NARROW", "NORMAL", "WIDE", "X-WIDE"};
const char* const modTypes[] = {"A", "B", "C", "D", "E", "F"};

// Slot of each preset column, in the order the recall sets them.
struct PresetColumn
{
    int slot;
    int column;
    // True when the stored number is already a position for setPos; false when zrv3ColumnValue has
    // to convert it first.
    bool step;
};

const PresetColumn presetColumns[] = {
    {RVTYPE, 0, true},  {RVWID, 1, true},    {RVPDLY, 19, false}, {DCY, 2, false},    {DIFF, 3, false},
    {RVBAL, 15, false}, {RVLVL, 20, false},  {LDCY, 4, false},    {LMDCY, 5, false},  {HMDCY, 6, false},
    {HDCY, 7, false},   {HSOFT, 8, false},   {LXO, 9, false},     {MXO, 10, false},   {HXO, 11, false},
    {LSHV, 12, false},  {LSDMP, 13, false},  {HCUT, 14, false},   {MTYPE, 16, true},  {MRATE, 17, false},
    {MWID, 18, false},  {ERPDLY, 28, false}, {ERTYPE, 21, true},  {ERSIZE, 22, true}, {ERPOS, 23, true},
    {ERBAL, 26, false}, {ERLC, 25, false},   {ERCOL, 24, false},  {ERLVL, 27, false},
};

// exchange lets a single caller see false, so the message comes out at most once per run, even
// with several threads.
std::atomic<bool> missingPresetLogged{false};

void recallPreset(ncl::Cpar** s)
{
    // Reset before the row is looked up, so LOAD also drops back when there is no data, and a
    // later call does not recall again.
    s[LOAD]->setPos(0, false, 0);
    const int row = s[PRESET]->getPos();
    const int32_t* data = zrv3PresetRow(row);
    if (data == nullptr)
    {
        // Only two rows of the factory library are known: the others leave the slots as they are.
        if (!missingPresetLogged.exchange(true) && cns != nullptr)
            cns->fmt("ZRV3: no data for factory preset %d, slots left unchanged\n", row);
        return;
    }
    for (const PresetColumn& c : presetColumns)
    {
        const int v = data[c.column];
        if (c.step)
            s[c.slot]->setPos(v, false, 0);
        else
            s[c.slot]->set(static_cast<float>(zrv3ColumnValue(c.column, v)), false, 0);
    }
}

int tapSet(int type, int size, int pos)
{
    int u = ZRVsizeTable[std::clamp(type, 0, zrvErTypes - 1)][std::clamp(size, 0, 2)];
    // Types 0 to 10 get their set from the size table alone, so the position has no effect on
    // them. For later types the size entry is a row of the second table, where the position picks
    // the column. The clamps keep each index inside its table.
    if (type > 10) u = ZRVsize_posTable[std::clamp(u, 0, 24)][std::clamp(pos, 0, 1)];
    return std::clamp(u, 0, zrvTapSets - 1);
}

// One colour section of the early reflections, at cd[b], cd[b + 2], ... cd[b + 8].
void colourSection(const ZRVsection& sec, double col, double fs, float* cd, int b)
{
    double F = sec.freq;
    double B = sec.gain;
    const double G = sec.gain;
    // Between -12 and 12 the table's frequency and gain are kept. At 32 the gain rises by its own
    // magnitude: -6 becomes 0 and 6 becomes 12.
    if (col > 12)
    {
        F *= std::pow(3.0, (col - 12) / 25);
        B = G + std::fabs(G) * (col - 12) / 20;
    }
    else if (col < -12)
    {
        F *= std::pow(0.3333, (12 + col) / 25);
        B = G + std::fabs(G) * (12 + col) / 20;
    }
    const double Z = sec.width;
    const double D = sec.slope;
    const double X = std::tan(F * M_PI / fs);
    const double W = 2 * fs * X;
    const double base = std::pow(10.0, std::fabs(B) / 20);
    const double E = std::pow(base, -D / 4) * W;
    const double Y = std::pow(base, std::fabs(D) - 1);
    double Gq = W * W / E;
    double H = Gq * Gq;
    double I = E * E;
    double a = 1, f = 4, e = -8;
    // D picks the shape. For a cut, 0 gives a bell at F, -1 a shelf that lowers the low end by the
    // size of B, and 1 a shelf that lowers the high end. Scaling by a moves the loss from the low
    // end to the high end.
    if (D > 0)
    {
        a = H / I;
        I *= a;
        f = 4 * a;
        e = -8 * a;
    }
    Gq /= Z;
    double J = E / (Y * Z) * a;
    double d = 4, c = -8;
    // Up to here the section is worked out as a cut. A boost swaps numerator and denominator and
    // so is the exact inverse: 6 dB up undoes 6 dB down.
    if (B > 0)
    {
        std::swap(J, Gq);
        std::swap(H, I);
        d = f;
        c = e;
        f = 4;
        e = -8;
    }
    const double fs2 = fs * fs;
    const double K = I + 2 * J * fs + f * fs2;
    // The order is the twice delayed, undelayed and once delayed input term, then the two feedback
    // terms, negated. The input terms are halved, so a section with a gain of 0 passes half the
    // level.
    cd[b] = static_cast<float>((H - 2 * Gq * fs + d * fs2) / K / 2);
    cd[b + 2] = static_cast<float>((H + 2 * Gq * fs + d * fs2) / K / 2);
    cd[b + 4] = static_cast<float>((2 * H + c * fs2) / K / 2);
    cd[b + 6] = static_cast<float>(-(I - 2 * J * fs + f * fs2) / K);
    cd[b + 8] = static_cast<float>(-(2 * I + e * fs2) / K);
}

// The one-pole term (fs tan(w T) - fs) / (fs tan(w T) + fs) of an angular frequency w.
double bilinearPole(double w, double fs, double T)
{
    // tan is 1 at w * T = pi / 4, which gives 0; as w falls the result goes toward -1. Callers
    // pass pi times a frequency in Hz, not 2 pi.
    const double t = fs * std::tan(w * T);
    return (t - fs) / (t + fs);
}

// Recomputes the tap pointers and gains, the colour sections, the band filter and the output words
// from one tap set. The arrays are filled on each call, but the pointers are sent only with
// UPD_MEMORY, as the controls they depend on all carry that bit.
void earlyReflections(dsp::Cdsp_fxproc* proc, ncl::Cpar** s, unsigned bits, float* cf, float* cd,
                      unsigned* tbl)
{
    const double fs = rvb::fs();
    const double T = rvb::period();
    const double P = s[ERPDLY]->value;
    const double col = s[ERCOL]->value;
    const int u = tapSet(s[ERTYPE]->getPos(), s[ERSIZE]->getPos(), s[ERPOS]->getPos());
    const auto& taps = ZRVtapsTable[u];

    // Pointers count back from write position 100000, rounded to the nearest word. A tap delay of
    // 480 at 48 kHz with 10 ms of pre-delay lands at 100000 - 960 = 99040.
    for (int i = 0; i < zrvTaps; ++i)
        tbl[i] =
            100000u - static_cast<unsigned>(std::floor(taps[i].delay * fs / 48000 + P * 0.001 * fs + 0.5));

    const auto gain = [](const ZRVtap& t) { return t.dB <= -98.0f ? 0.0 : std::exp(t.dB * 0.115129255); };
    int m = 1;
    for (int i = 0; i < zrvTaps - 1; ++i)
    {
        double A = std::fabs(taps[i].coef) * gain(taps[i]);
        // A negative sign marks the tap where the group number is at least two above the last
        // mark. With groups 1, 2, 3, 4, 5 in order, the first taps of 3 and 5 are marked. fabs
        // above drops the table's own signs, so a minus in cf comes from here.
        if (taps[i].group > m + 1)
        {
            m = taps[i].group;
            // A silent tap gets -1e-8, because a negative zero does not compare as below zero and
            // the mark would be lost.
            A = A <= 1e-8 ? -1e-8 : -A;
        }
        cf[i] = static_cast<float>(A);
    }
    cf[zrvTaps - 1] = static_cast<float>(std::fabs(taps[zrvTaps - 1].coef) * gain(taps[zrvTaps - 1]));

    for (int k = 0; k < 4; ++k) colourSection(ZRVgroupTable[u][k], col, fs, cd, (k % 2) + 10 * (k / 2));

    double w = ZRVhiloTable[u][0];
    if (col > 12)
        w *= std::pow(2.0, (col - 12) / 38) + 2;
    else if (col >= -12)
        w *= std::pow(2.0, col / 12);
    else
        w *= std::pow(0.5, -(12 + col) / 19) * 0.5;
    // The upper limit lies below half of 44.1 kHz, where the tangent would blow up.
    const double omega = M_PI * std::clamp(w, 20.0, 22000.0);
    const double Dh = bilinearPole(omega, fs, T);
    const double Dl = bilinearPole(s[ERLC]->value * M_PI, fs, T);
    // Low-pass and high-pass merged into one second-order section. Their zeros multiply to 1 -
    // z^-2, hence the opposite signs of the outer input words and the 0 in the middle one.
    const double E = -((1 + Dh) / 2) * ((1 - Dl) / 2);
    cd[40] = cd[41] = static_cast<float>(E);
    cd[42] = cd[43] = static_cast<float>(-E);
    cd[44] = cd[45] = 0.0f;
    cd[46] = cd[47] = static_cast<float>(-Dh * Dl);
    cd[48] = cd[49] = static_cast<float>(-Dh - Dl);

    const double b = s[ERBAL]->value / 100.0;
    // The centre keeps both sides at 1. b = 0.5 gives L = 1.207 and R = 0.5, and b = 1 gives 1.414
    // and 0.
    const double L = b <= 0 ? 1 + b : 1 + 0.414213562 * b;
    const double R = b >= 0 ? 1 - b : 1 - 0.414213562 * b;
    const double lvl = s[ERLVL]->value;
    if (lvl <= -98)
        std::fill(cd + 20, cd + 28, 0.0f);
    else
    {
        const double g = std::exp(lvl * 0.115129255);
        for (int k = 0; k < 4; ++k)
        {
            const double S = std::sin(ZRVdirTable[u][k] * M_PI / 180);
            cd[20 + 2 * k] = static_cast<float>((2 * S + 1) * g * L * 0.125);
            // k ^ 1 swaps neighbours, so the second word of direction k goes into the other slot
            // pair: k = 0 writes cd[20] and cd[23]. At 0 degrees the two factors are equal; at 30
            // degrees they are 2 and 0.
            cd[21 + 2 * (k ^ 1)] = static_cast<float>((1 - 2 * S) * g * R * 0.125);
        }
    }

    if (bits & UPD_MEMORY) proc->set_read_table(0, 56, tbl, false);
    proc->set_dezap(0, 28, cd, false);
    proc->set_dezap(40, 10, cd + 40, false);
    proc->set_const(0, 56, cf, false);
}
} // namespace

double zrv3ColumnValue(int column, int v)
{
    // 80 steps to a decade, counted from 10 Hz; an offset of 24 puts v = 0 at about 20 Hz.
    const auto freq = [v](int offset) { return std::pow(10.0, 1.0 + (v + offset) / 80.0); };
    switch (column)
    {
    case 2:
        // Hundredths up to 1.0 at v = 90, then tenths: 100 gives 2.0.
        return v > 90 ? (v - 90) * 0.1 + 1.0 : v * 0.01 + 0.1;
    case 3:
    case 8:
        return v - 50.0;
    case 4:
    case 5:
    case 6:
    case 7:
        return v * 0.01 + 0.1;
    case 9:
    case 12:
    case 14:
        return freq(24);
    case 10:
        return freq(104);
    case 11:
        return freq(160);
    case 13:
        return (v - 36) * 0.5;
    case 15:
    case 26:
        return (v - 127) * 100.0 / 128.0;
    case 17:
        return v - 100.0;
    case 20:
    case 27:
        return v - 101.0;
    case 24:
        return v - 40.0;
    case 25:
        return std::pow(2.0, v / 3.0) * 20.0;
    default:
        return v;
    }
}

void fx_pardef_zrv3_reverb(ncl::Cpar** s, int& n)
{
    using namespace ncl;
    s[n++]->defineEnum("preset", "PRESET", 0, zrv3PresetCount, ZRV3_PresetNames, false);
    s[n++]->defineInt("load", "LOAD", UPD_LOAD, 0, 1);
    s[n++]->defineLinFloat("erpdly", "ER PDLY", U_MS | 0x90, 0.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineEnum("ertype", "ER TYPE", 0x90, 24, erTypes, false);
    s[n++]->defineEnum("ersize", "ER SIZE", 0x90, 3, erSizes, true);
    s[n++]->defineEnum("erpos", "ER POS", 0x90, 2, erPositions, true);
    s[n++]->defineLinFloat("erbal", "ER BAL", 0x10, -100.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("erlc", "ER LCUT", U_HZ | 0x10, 20.0f, 400.0f, 51, "%.0f");
    s[n++]->defineLinFloat("ercol", "ER COL", 0x10, -40.0f, 40.0f, 1.0f, "%.0f");
    s[n++]->defineLevel("erlvl", "ER LVL", 0x10);
    s[n++]->defineEnum("rvtype", "REV TYPE", 0xA0, 6, rvTypes, false);
    s[n++]->defineEnum("rvwid", "REV WID", 0xA0, 4, rvWidths, false);
    s[n++]->defineLinFloat("rvpdly", "REV PDLY", U_MS | 0xA0, 0.0f, 200.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("dcy", "DECAY", U_S | 0x20, 0.1f, 20.0f, 280, "%.2f");
    s[n++]->defineLinFloat("diff", "DIFFUSE", 0x20, -50.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("rvbal", "REV BAL", 0x20, -100.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLevel("rvlvl", "REV LVL", 0x20);
    s[n++]->defineLinFloat("ldcy", "LO DCY", 0x20, 0.1f, 2.5f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("lmdcy", "LOMID DCY", 0x20, 0.1f, 2.5f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("hmdcy", "HIMID DCY", 0x20, 0.1f, 2.5f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("hdcy", "HI DCY", 0x20, 0.1f, 2.5f, 0.1f, "%.1f");
    s[n++]->defineLinFloat("hsoft", "HI SOFT", 0x20, -50.0f, 50.0f, 1.0f, "%.0f");
    s[n++]->defineLogFloat("lxo", "LO X/O", U_HZ | 0x20, 20.0f, 500.0f, 113, "%.0f");
    s[n++]->defineLogFloat("mxo", "MID X/O", U_HZ | 0x20, 200.0f, 2000.0f, 81, "%kf");
    s[n++]->defineLogFloat("hxo", "HI X/O", U_HZ | 0x20, 500.0f, 20000.0f, 105, "%kf");
    s[n++]->defineLogFloat("lshv", "LO SHV", U_HZ | 0x20, 20.0f, 200.0f, 81, "%.0f");
    s[n++]->defineLinFloat("lsdmp", "LO DAMP", U_DB | 0x20, 0.0f, -18.0f, 0.5f, "%.1f");
    s[n++]->defineLogFloat("hcut", "HI CUT", U_HZ | 0x20, 20.0f, 20000.0f, 241, "%kf");
    s[n++]->defineEnum("mtype", "MOD TYPE", 0x20, 6, modTypes, false);
    s[n++]->defineLinFloat("mrate", "MOD RATE", 0x20, -100.0f, 100.0f, 1.0f, "%.0f");
    s[n++]->defineLinFloat("mwid", "MOD WID", 0x20, 0.0f, 200.0f, 1.0f, "%.0f");
    s[n++]->defineInt("view", "VIEW", 0, 0, 1);
}

void fx_init_zrv3_reverb(ncl::Cpar**, ncl::Cnode* unit)
{
    applyReverbDefaults(26, unit);
}

void fx_alginit_zrv3_reverb(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // The DSP program's own initial words are not known: the arrays stay cleared but for the
    // pre-delay pair, and the write table places the early-reflection line and the two tail lines
    // where the read pointers of the coefficient routine expect them.
    tbl[0] = tbl[1] = 99998;
    unsigned write[36] = {100000};
    for (unsigned p = 0; p < 17; ++p)
    {
        // The two runs join without a gap, 104000 to 168000 and 172000 to 236000. write[35] stays
        // 0.
        write[1 + p] = 104000 + 4000 * p;
        write[18 + p] = 172000 + 4000 * p;
    }
    proc->set_const(0, 244, cf, true);
    proc->set_dezap(0, 72, cd, true);
    proc->set_write_table(write);
    proc->set_read_table(0, 90, tbl, true);
}

void fx_parchg_zrv3_reverb(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    // Online the console recalls and sends the slots. Left to the editor, a recall would also run on
    // the old model's "load" value read under this model's definition between a switch and the
    // console's defaults, and its writes would reach the console after its next switch.
    if ((bits & UPD_LOAD) && s[LOAD]->getPos() != 0 && !fxMirrorsConsole()) recallPreset(s);
    if (bits & UPD_MEMORY)
    {
        cf[238] = cf[239] = 0.0f;
        proc->set_const(238, 2, cf + 238, false);
    }
    if (bits & UPD_ER) earlyReflections(proc, s, bits, cf, cd, tbl);
    if (bits & UPD_TAIL)
    {
        // Filled by position, with REV WID between HIMID DCY and HI DCY. Neighbouring values are
        // often plain numbers, so a swapped pair would compile without complaint.
        const Zrv3Tail p{std::min(s[RVTYPE]->getPos(), 5),
                         s[RVPDLY]->value,
                         s[DCY]->value,
                         s[DIFF]->value,
                         s[RVBAL]->value / 100.0f,
                         s[RVLVL]->value,
                         s[LDCY]->value,
                         s[LMDCY]->value,
                         s[HMDCY]->value,
                         std::min(s[RVWID]->getPos(), 3),
                         s[HDCY]->value,
                         s[HSOFT]->value,
                         s[LXO]->value,
                         s[MXO]->value,
                         s[HXO]->value,
                         s[LSHV]->value,
                         s[LSDMP]->value,
                         s[HCUT]->value,
                         std::min(s[MTYPE]->getPos(), 5),
                         s[MRATE]->value,
                         s[MWID]->value};
        zrv3_reverb_revcalc(p, cf, cd, tbl);
        // The tail's ranges are tbl 56 to 89, cd 28 to 39 and 50 to 67, and cf 56 to 111 and 130
        // to 235. None of them overlaps those sent by earlyReflections.
        if (bits & UPD_MEMORY) proc->set_read_table(56, 34, tbl + 56, false);
        proc->set_dezap(28, 12, cd + 28, false);
        proc->set_dezap(50, 18, cd + 50, false);
        proc->set_const(56, 56, cf + 56, false);
        proc->set_const(130, 106, cf + 130, false);
    }
}

} // namespace ae
