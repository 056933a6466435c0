/*
 * Loads DSP program 36 for the reverbs built on it and derives some of their coefficients. Both
 * load functions end in post, which copies the read table, lays the run lists over cd and sends
 * cf, cd and the two pointer tables to the unit's processor. The hall variant first writes cf
 * 30-45 and puts its own cd runs ahead of the caller's. Later parameter changes use beginPointers
 * and the small arithmetic helpers.
 */
#include "model/fx/fx_reverb_alg36.h"

namespace ae
{

const unsigned alg36WriteTable[36] = {1000,   2000,   4000,   6000,   8000,   10000,  11000,  12000,
                                      13000,  14000,  70000,  120000, 224400, 228800, 248800, 268800,
                                      280800, 292800, 312800, 332800, 344800, 356800, 376800, 396800};

const unsigned alg36ReadTable[66] = {
    69040,  119040, 65200,  115200, 65200,  115200, 292470, 332050, 330870, 327730, 326540,
    355160, 396070, 394110, 391760, 390630, 223830, 246880, 245400, 244500, 243750, 280280,
    312660, 310810, 308920, 307080, 304940, 227400, 226390, 268030, 266370, 0,      0,
    0,      0,      0,      119040, 68420,  59520,  113285, 550,    1620,   3260,   5110,
    8000,   10000,  11000,  12000,  13000,  14000,  390580, 376800, 65866,  117353, 54405,
    107434, 222550, 228800, 243370, 268800, 278120, 292800, 312800, 332800, 344800, 356800};

} // namespace ae

#include "model/audio/dsp_fx.h"
#include "model/fx/ae_fxmodels.h"
#include "model/fx/fx_reverb_common.h"

#include <algorithm>
#include <cmath>

namespace ae::rvb
{

void alg36HallWords(float* cf, float mix30)
{
    cf[30] = cf[31] = mix30;
    putInt(cf, 32, 432);
    putInt(cf, 33, 432);
    cf[34] = cf[35] = 0.0f;
    cf[36] = cf[37] = 0.95f;
    cf[38] = cf[39] = 0.05f;
    putInt(cf, 40, 1664525);
    putInt(cf, 41, 32767);
    putInt(cf, 42, 13);
    putInt(cf, 43, 536870912);
    cf[44] = 0.0001f;
    putInt(cf, 45, 447392);
}

namespace
{
// The cd words the hall, room, chamber and plate all start from.
constexpr Run hallRuns[] = {{32, 32, 0.9896f}, {33, 33, 0.4713f}, {34, 34, 0.999f}, {41, 41, 0.9614f}};

void post(int unit, float* cf, float* cd, unsigned* tbl, std::initializer_list<std::span<const Run>> lists)
{
    dsp::Cdsp_fxproc* proc = fxproc(unit);
    if (proc == nullptr || tbl == nullptr) return;
    std::copy(alg36ReadTable, alg36ReadTable + 66, tbl);
    // Lists apply in the order given, so a model's run overwrites a shared one on the same word;
    // last is inclusive, hence the + 1.
    for (std::span<const Run> runs : lists)
        for (const Run& r : runs) std::fill(cd + r.first, cd + r.last + 1, r.value);
    proc->set_const(0, 46, cf, true);
    proc->set_dezap(0, 49, cd, true);
    proc->set_write_table(alg36WriteTable);
    // The copy above fills 66 words but 90 are posted, so tbl must hold 90, and the last 24 go out
    // as the caller left them.
    proc->set_read_table(0, 90, tbl, true);
}
} // namespace

void alg36Post(int unit, float* cf, float* cd, unsigned* tbl, std::initializer_list<Run> runs,
               std::span<const Run> shared)
{
    post(unit, cf, cd, tbl, {shared, std::span<const Run>(runs.begin(), runs.size())});
}

void alg36HallPost(int unit, float* cf, float* cd, unsigned* tbl, float mix30,
                   std::initializer_list<Run> runs, std::span<const Run> shared)
{
    alg36HallWords(cf, mix30);
    post(unit, cf, cd, tbl, {hallRuns, shared, std::span<const Run>(runs.begin(), runs.size())});
}

bool beginPointers(dsp::Cdsp_fxproc* proc, unsigned bits, float* cf)
{
    if (!(bits & 0x10)) return false;
    cf[34] = 0.0f;
    proc->set_const(34, 1, cf + 34, false);
    return true;
}

void modPair(float* cf, int i, float x)
{
    const double T = period();
    cf[i] = static_cast<float>(std::pow(20.3, x / 100.0) * 0.0001 * 48000 * T);
    const auto step = static_cast<float>(std::pow(16.0, x / 100.0) * 10 * T);
    // At 48 kHz, x = 50 gives a step of 40 / 48000 and a word near 1789570. The test is needed
    // because the formula alone would still give 10 / 48000 at x = 0.
    putInt(cf, i + 1, x == 0.0f ? 0.0 : std::trunc(static_cast<double>(step) * 2147483648.0));
}

unsigned tapBack(unsigned base, float length, float factor)
{
    // With base 1016, length 463 and factor 0.5, the product 231.5 is cut to 231 and the tap is
    // 785. The product must not exceed base, or the unsigned result wraps.
    return base - static_cast<unsigned>(std::trunc(length * factor));
}

} // namespace ae::rvb
