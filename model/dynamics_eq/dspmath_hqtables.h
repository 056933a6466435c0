#pragma once

// Correction tables of the table-corrected hq designs, one set per sample rate (44.1 and 48 kHz).
// Rows run over the requested corner, columns over the magnitude of the requested gain; row 0 holds
// the uncorrected values, where the corrected designs join the plain ones.
//
// The values are stand-ins fitted to the analogue prototypes by tools/hqtables, apart from the rows
// the console's tables are known by, which are kept as they are; the file that defines them is
// written by that tool.
namespace hqtables
{
// Rows 2500..20000 Hz in 2500 Hz steps, then 25000..50000 Hz in 5000 Hz steps.
constexpr int hpRows = 14;
// [gain dB, corner Hz] of the first-order high-pass.
extern const float hptab44[hpRows][2];
extern const float hptab48[hpRows][2];
// [gain dB, corner Hz, 1/Q] of the second-order high-pass.
extern const float hp2tab44[hpRows][3];
extern const float hp2tab48[hpRows][3];

// Shelves: gain columns 0, 3.75 .. 22.5 dB.
constexpr int shelfCols = 7;

// First-order low shelf: rows 200 * 10^(i/4) Hz, 200..20000 Hz.
namespace ls6
{
constexpr int rows = 9;
extern const float lstab44f[rows][shelfCols], lstab48f[rows][shelfCols];
extern const float lstab44g[rows][shelfCols], lstab48g[rows][shelfCols];
} // namespace ls6

// Second-order low shelf: rows 2500..20000 Hz in 2500 Hz steps.
namespace ls12
{
constexpr int rows = 8;
extern const float lstab44f[rows][shelfCols], lstab48f[rows][shelfCols];
extern const float lstab44g[rows][shelfCols], lstab48g[rows][shelfCols];
extern const float lstab44q[rows][shelfCols], lstab48q[rows][shelfCols];
} // namespace ls12

// First-order high shelf: rows 2500..20000 Hz in 2500 Hz steps.
namespace hs6
{
constexpr int rows = 8;
extern const float hstab44f[rows][shelfCols], hstab48f[rows][shelfCols];
extern const float hstab44g[rows][shelfCols], hstab48g[rows][shelfCols];
} // namespace hs6

// Second-order high shelf: rows 2500..20000 Hz in 2500 Hz steps.
namespace hs12
{
constexpr int rows = 8;
extern const float hstab44f[rows][shelfCols], hstab48f[rows][shelfCols];
extern const float hstab44g[rows][shelfCols], hstab48g[rows][shelfCols];
extern const float hstab44q[rows][shelfCols], hstab48q[rows][shelfCols];
} // namespace hs12

// Second-order high shelf with Q 0.4: rows 2500..15000 Hz in 2500 Hz steps, gain columns 0, 3 .. 12 dB.
namespace hs12q25
{
constexpr int rows = 6;
constexpr int cols = 5;
extern const float hstab44f[rows][cols], hstab48f[rows][cols];
extern const float hstab44g[rows][cols], hstab48g[rows][cols];
extern const float hstab44q[rows][cols], hstab48q[rows][cols];
} // namespace hs12q25
} // namespace hqtables
