/*
 * Searches for filter parameters that bring a bilinear design close to an analogue response, and
 * prints the results as C++ arrays. fitAll walks the grids for both sample rates; for each fitted
 * cell, fit samples the prototype in dB and lets minimise vary gain, corner and inverse Q until
 * the warped response comes closest. Cells are rounded as they are stored, so later steps that
 * read a table back work from rounded numbers. The fixed rows go in last, over the fitted ones,
 * and source only formats what the tables then hold.
 */
#include "hqfit.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <numeric>
#include <utility>

namespace hqfit
{

namespace
{
using cd = std::complex<double>;
constexpr double pi = 3.141592653589793;
constexpr int gridPoints = 256;
constexpr double lowestHz = 20.0;

enum class Kind
{
    hp6,
    hp12,
    ls6,
    ls12,
    hs6,
    hs12
};

// Magnitude in dB of a normalised prototype (p = s / corner) at gain A and inverse Q iq.
double prototypeDb(Kind kind, cd p, double A, double iq)
{
    // A is a linear factor here, not dB: a low shelf with A = 2 gives h = 2 at p = 0, about 6.02
    // dB, and tends to 1 far above the corner. The first-order kinds ignore iq, and the
    // high-passes ignore A.
    cd h;
    switch (kind)
    {
    case Kind::hp6:
        h = p / (p + 1.0);
        break;
    case Kind::hp12:
        h = p * p / (p * p + iq * p + 1.0);
        break;
    case Kind::ls6:
        h = (p + A) / (p + 1.0);
        break;
    case Kind::hs6:
        h = (A * p + 1.0) / (p + 1.0);
        break;
    case Kind::ls12:
        // The factor sqrt(A) gives the numerator the same Q as the denominator, with its corner
        // moved by sqrt(A): for A = 4 it is 4 * ((p/2)^2 + iq * (p/2) + 1).
        h = (p * p + std::sqrt(A) * iq * p + A) / (p * p + iq * p + 1.0);
        break;
    case Kind::hs12:
        h = (A * p * p + std::sqrt(A) * iq * p + 1.0) / (p * p + iq * p + 1.0);
        break;
    }
    return 20.0 * std::log10(std::abs(h));
}

bool hasQ(Kind k)
{
    return k == Kind::hp12 || k == Kind::ls12 || k == Kind::hs12;
}

// Whether the design is followed by a trim: the high-passes by their gain, the low shelves by what
// the shelf gain leaves of the requested one.
bool isHighpass(Kind k)
{
    return k == Kind::hp6 || k == Kind::hp12;
}

using Objective = std::function<double(const std::vector<double>&)>;

// Nelder-Mead with the usual coefficients, a fixed iteration budget and one restart: deterministic.
std::vector<double> minimise(const Objective& f, std::vector<double> x, const std::vector<double>& step)
{
    const size_t n = x.size();
    for (int round = 0; round < 2; ++round)
    {
        // The simplex is x plus one point per parameter, moved by that parameter's step. The
        // second round builds it at full size again around the first round's best point, so a
        // simplex that shrank too early can still move on.
        std::vector<std::vector<double>> p(n + 1, x);
        for (size_t i = 0; i < n; ++i) p[i + 1][i] += step[i];
        std::vector<double> v(n + 1);
        for (size_t i = 0; i <= n; ++i) v[i] = f(p[i]);
        for (int it = 0; it < 4000; ++it)
        {
            std::vector<size_t> order(n + 1);
            std::iota(order.begin(), order.end(), 0);
            // The steps below rely on this order: p[0] is the best point and p[n] the worst. The
            // stable sort keeps ties in place, so equal errors give the same path on each run.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
            std::vector<std::vector<double>> ps(n + 1);
            std::vector<double> vs(n + 1);
            for (size_t i = 0; i <= n; ++i)
            {
                ps[i] = p[order[i]];
                vs[i] = v[order[i]];
            }
            p.swap(ps);
            v.swap(vs);
            // The tolerance is relative for large errors and absolute near zero: a best value of 0
            // stops at a spread of 1e-13, one of 999 at 1e-10.
            if (v[n] - v[0] <= 1e-13 * (1.0 + std::fabs(v[0]))) break;
            // Centroid of all points but the worst, which is the one to be replaced.
            std::vector<double> c(n, 0.0);
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) c[j] += p[i][j] / static_cast<double>(n);
            // Points on the line through the centroid and the worst point: t = 1 is the worst
            // point itself, 0 the centroid, -1 its mirror image, -2 twice as far out.
            const auto along = [&](double t)
            {
                std::vector<double> r(n);
                for (size_t j = 0; j < n; ++j) r[j] = c[j] + t * (p[n][j] - c[j]);
                return r;
            };
            const std::vector<double> xr = along(-1.0);
            const double fr = f(xr);
            if (fr < v[0])
            {
                const std::vector<double> xe = along(-2.0);
                const double fe = f(xe);
                p[n] = fe < fr ? xe : xr;
                v[n] = std::min(fe, fr);
            }
            else if (fr < v[n - 1])
            {
                p[n] = xr;
                v[n] = fr;
            }
            else
            {
                // If the mirrored point at least beat the worst one, try halfway towards it;
                // otherwise try halfway back towards the worst point.
                const std::vector<double> xc = along(fr < v[n] ? -0.5 : 0.5);
                const double fc = f(xc);
                if (fc < std::min(fr, v[n]))
                {
                    p[n] = xc;
                    v[n] = fc;
                }
                else
                    for (size_t i = 1; i <= n; ++i)
                    {
                        // No trial point helped, so every point but the best moves halfway towards
                        // the best and is evaluated again.
                        for (size_t j = 0; j < n; ++j) p[i][j] = p[0][j] + 0.5 * (p[i][j] - p[0][j]);
                        v[i] = f(p[i]);
                    }
            }
        }
        // When the iteration budget runs out, the last replacement has not been sorted in, so the
        // best point need not be p[0].
        x = p[static_cast<size_t>(std::min_element(v.begin(), v.end()) - v.begin())];
    }
    return x;
}

struct Cfit
{
    double gain; // the shelf gain, or the high-pass trim, in dB
    // In Hz.
    double corner;
    // Zero for the first-order kinds.
    double iq;
};

// The plain design's parameters closest to the prototype at corner fc, gain g and inverse Q iq0; the
// search starts from the uncorrected values, or from `near` when given.
Cfit fit(Kind kind, double fs, double fc, double g, double iq0, const Cfit* near = nullptr)
{
    std::vector<double> hz(gridPoints), target(gridPoints);
    const double A = std::pow(10.0, g / 20.0);
    for (int i = 0; i < gridPoints; ++i)
    {
        // Samples sit in the middle of 256 equal bands. At 44100 Hz a band is about 86 Hz wide, so
        // they run from about 63 Hz to 22007 Hz and never touch Nyquist, where the tangent in the
        // error function has its pole.
        hz[i] = lowestHz + (fs / 2.0 - lowestHz) * (i + 0.5) / gridPoints;
        target[i] = prototypeDb(kind, cd(0.0, hz[i] / fc), A, iq0);
    }
    // Parameters: gain, ln K of the corner (so that it stays below Nyquist), ln of the inverse Q.
    const Objective err = [&](const std::vector<double>& x)
    {
        const double K = std::exp(x[1]);
        const double At = std::pow(10.0, x[0] / 20.0);
        const double iq = hasQ(kind) ? std::exp(x[2]) : 0.0;
        // The prototype takes no gain for a high-pass, so x[0] acts purely as a flat trim there. A
        // low shelf gets the rest of the requested gain as a flat offset, which keeps its gain at
        // 0 Hz at g whatever x[0] is: with g = 15 and x[0] = 13, the offset is 2 dB. High shelves
        // have no offset.
        const double offset =
            isHighpass(kind) ? x[0] : (kind == Kind::ls6 || kind == Kind::ls12 ? g - x[0] : 0.0);
        double sum = 0.0;
        for (int i = 0; i < gridPoints; ++i)
        {
            // The bilinear transform maps a digital frequency to tan(pi * hz / fs), so the
            // normalised frequency is 1 where that equals K.
            const double d =
                prototypeDb(kind, cd(0.0, std::tan(pi * hz[i] / fs) / K), At, iq) + offset - target[i];
            sum += d * d;
        }
        return sum;
    };
    // The cap keeps the tangent positive and its logarithm defined: a 30000 Hz corner at fs =
    // 44100 would give a negative tangent, so the search starts from 19845 Hz instead. The target
    // above still uses the uncapped fc.
    std::vector<double> x{isHighpass(kind) ? 0.0 : g, std::log(std::tan(pi * std::min(fc, 0.45 * fs) / fs))};
    std::vector<double> step{1.0, 0.1};
    if (hasQ(kind))
    {
        x.push_back(std::log(iq0));
        step.push_back(0.1);
    }
    // A given start replaces all the parameters, so its corner must lie between 0 and Nyquist and,
    // for kinds with a Q, its iq must be above zero, or the logarithms fail.
    if (near != nullptr)
    {
        x[0] = near->gain;
        x[1] = std::log(std::tan(pi * near->corner / fs));
        if (hasQ(kind)) x[2] = std::log(near->iq);
    }
    x = minimise(err, x, step);
    // Undoes the logarithms and the warp, taking K back to a corner in Hz.
    return {x[0], std::atan(std::exp(x[1])) * fs / pi, hasQ(kind) ? std::exp(x[2]) : 0.0};
}

double roundTo(double v, int decimals)
{
    // Halves round away from zero: 1.2345678 to 3 decimals goes through 1234.5678 and 1235 to
    // 1.235.
    const double s = std::pow(10.0, decimals);
    return std::round(v * s) / s;
}

Ctable table(const char* space, const std::string& name, const char* rowsName, const char* colsName, int rows,
             int cols, std::vector<int> decimals)
{
    // rows and cols size the storage, while rowsName and colsName are only printed as the array
    // bounds, so both must describe the same extents.
    Ctable t;
    t.space = space;
    t.name = name;
    t.rowsName = rowsName;
    t.colsName = colsName;
    t.rows = rows;
    t.cols = cols;
    t.decimals = std::move(decimals);
    t.values.assign(static_cast<size_t>(rows * cols), 0.0f);
    return t;
}

void put(Ctable& t, int row, int col, double v)
{
    // Cells lie row by row. Rounding happens in double before the value is narrowed to float.
    t.values[static_cast<size_t>(row * t.cols + col)] = static_cast<float>(roundTo(v, t.decimalsOf(col)));
}

void putRow(Ctable& t, int row, std::initializer_list<double> values)
{
    // Fills from column 0, so a list longer than the table's columns would spill into the next
    // row.
    int col = 0;
    for (double v : values) put(t, row, col++, v);
}

// The square root of 2 at the four decimals the Q tables print. The second-order high-pass is
// fitted to the full value instead.
constexpr double butterworthIq = 1.4142;

// Corners of the high-pass rows: 2500 Hz steps to 20 kHz, then 5000 Hz steps to 50 kHz.
double highpassRowHz(int row)
{
    // Row 7 gives 20000 Hz, row 8 gives 25000 Hz and row 13 gives 50000 Hz, so the upper corners
    // lie above Nyquist at both rates.
    return row <= 7 ? 2500.0 * (row + 1) : 5000.0 * (row - 3);
}

void highpassTables(std::vector<Ctable>& out, const char* rate, double fs)
{
    Ctable hp = table("", std::string("hptab") + rate, "hpRows", "2", 14, 2, {3, 1});
    Ctable hp2 = table("", std::string("hp2tab") + rate, "hpRows", "3", 14, 3, {3, 1, 4});
    for (int row = 0; row < 14; ++row)
    {
        const double fc = highpassRowHz(row);
        // The lowest corner, 2500 Hz, is not fitted: it keeps the prototype's own values and no
        // trim.
        if (row == 0)
        {
            putRow(hp, 0, {0.0, fc});
            putRow(hp2, 0, {0.0, fc, butterworthIq});
            continue;
        }
        const Cfit a = fit(Kind::hp6, fs, fc, 0.0, 0.0);
        putRow(hp, row, {a.gain, a.corner});
        const Cfit b = fit(Kind::hp12, fs, fc, 0.0, std::sqrt(2.0));
        putRow(hp2, row, {b.gain, b.corner, b.iq});
    }
    out.push_back(hp);
    out.push_back(hp2);
}

// The grid of one shelf design. A row selects the corner through rowHz and a column the gain,
// gainStep * col, so seven columns at 3.75 dB reach 22.5 dB.
struct Cshelfgrid
{
    // Several designs share the prefix "hstab", so the namespace is what keeps their table names
    // apart.
    const char* space;
    const char* prefix; // "lstab" or "hstab"
    Kind kind;
    int rows;
    int cols;
    const char* colsName;
    double gainStep;
    double iq; // of the prototype; 0 for first order
    std::function<double(int)> rowHz;
};

double at(const Ctable& t, int row, int col)
{
    return t.values[static_cast<size_t>(row * t.cols + col)];
}

// The search can run off to a corner at Nyquist with a tiny Q, a fit that the gains beyond the last
// column (up to 30 dB on the crossover shelves) extrapolate into unstable sections. A corner above
// the band the corrected designs fold into is searched again from the column of lower gain beside it.
void repairRunaways(const Cshelfgrid& s, double fs, int row, Ctable& tf, Ctable& tg, Ctable& tq)
{
    // As a fraction of the sample rate: 17640 Hz at 44100 and 19200 Hz at 48000.
    constexpr double highestCorner = 0.4;
    // Starts at 2 because column 0 only mirrors column 1. Going upwards lets a column that was
    // just searched again serve as the start for the next.
    for (int col = 2; col < s.cols; ++col)
    {
        if (at(tf, row, col) < highestCorner * fs) continue;
        const Cfit near{at(tg, row, col - 1), at(tf, row, col - 1), s.iq > 0.0 ? at(tq, row, col - 1) : 0.0};
        const Cfit r = fit(s.kind, fs, s.rowHz(row), s.gainStep * col, s.iq, &near);
        put(tf, row, col, r.corner);
        put(tg, row, col, r.gain);
        put(tq, row, col, r.iq);
    }
}

void shelfTables(std::vector<Ctable>& out, const Cshelfgrid& s, const char* rate, double fs)
{
    const std::string stem = std::string(s.prefix) + rate;
    Ctable tf = table(s.space, stem + "f", "rows", s.colsName, s.rows, s.cols, {1});
    Ctable tg = table(s.space, stem + "g", "rows", s.colsName, s.rows, s.cols, {3});
    Ctable tq = table(s.space, stem + "q", "rows", s.colsName, s.rows, s.cols, {4});
    for (int row = 0; row < s.rows; ++row)
    {
        const double fc = s.rowHz(row);
        // Runs from the highest gain down because column 0 copies column 1, which must be filled
        // by then.
        for (int col = s.cols - 1; col >= 0; --col)
        {
            const double g = s.gainStep * col;
            // Row 0 is stored without a fit, as the prototype's own corner, gain and inverse Q.
            if (row == 0)
            {
                put(tf, row, col, fc);
                put(tg, row, col, g);
                put(tq, row, col, s.iq);
                continue;
            }
            // A flat shelf has no corner: column 0 takes column 1's, with no gain.
            if (col == 0)
            {
                put(tf, row, 0, tf.values[static_cast<size_t>(row * s.cols + 1)]);
                put(tg, row, 0, 0.0);
                put(tq, row, 0, tq.values[static_cast<size_t>(row * s.cols + 1)]);
                continue;
            }
            const Cfit r = fit(s.kind, fs, fc, g, s.iq);
            put(tf, row, col, r.corner);
            put(tg, row, col, r.gain);
            put(tq, row, col, r.iq);
        }
        // Needs the complete row, since each repair reads the column to its left.
        repairRunaways(s, fs, row, tf, tg, tq);
    }
    out.push_back(tf);
    out.push_back(tg);
    // First-order designs fill tq with zeros as well, but it is not part of their output.
    if (s.iq > 0.0) out.push_back(tq);
}

Ctable* find(std::vector<Ctable>& tables, const std::string& space, const std::string& name)
{
    // The pointer goes into the vector, so it holds only until a table is added.
    for (Ctable& t : tables)
        if (t.space == space && t.name == name) return &t;
    return nullptr;
}

// The rows the console's tables are known by.
void keepKnownRows(std::vector<Ctable>& tables)
{
    struct Crow
    {
        const char* space;
        const char* name;
        int row;
        std::vector<double> values;
    };
    // The indexes follow the row formulas: rows 7 and 13 of the high-pass tables are 20000 and
    // 50000 Hz, rows 4 and 8 of the ls6 tables 2000 and 20000 Hz, and row 7 of hs12 20000 Hz.
    const Crow known[] = {
        {"", "hptab44", 7, {-3.07, 11115.6}},
        {"", "hptab44", 13, {-9.37, 12792.2}},
        {"", "hptab48", 7, {-2.74, 11862.8}},
        {"", "hptab48", 13, {-8.66, 13897.8}},
        {"", "hp2tab44", 7, {-2.6, 12500.2, 2.1061}},
        {"", "hp2tab44", 13, {-16.22, 13605.6, 2.3743}},
        {"ls6", "lstab44g", 8, {0, 1.494, 2.355, 2.793, 2.962, 3.03, 3.121}},
        {"ls6", "lstab44f", 4, {1991.4, 1991.4, 2021.4, 2034.2, 2034.2, 2050.7, 2092.7}},
        {"hs12", "hstab44g", 7, {0, 2.442, 5.348, 8.755, 12.33, 16.101, 19.674}},
    };
    // Each entry must match a table already in the list, with no more values than that table has
    // columns.
    for (const Crow& k : known)
    {
        Ctable* t = find(tables, k.space, k.name);
        for (size_t c = 0; c < k.values.size(); ++c) put(*t, k.row, static_cast<int>(c), k.values[c]);
    }
}
} // namespace

std::vector<Ctable> fitAll()
{
    std::vector<Ctable> tables;
    const auto linearRow = [](int row) { return 2500.0 * (row + 1); };
    // The first-order low shelf spaces its rows four to the decade, from 200 Hz at row 0 to 20000
    // Hz at row 8. The others step by 2500 Hz, to 20000 Hz with 8 rows and to 15000 Hz with 6.
    const Cshelfgrid shelves[] = {
        {"ls6", "lstab", Kind::ls6, 9, 7, "shelfCols", 3.75, 0.0,
         [](int row) { return 200.0 * std::pow(10.0, row / 4.0); }},
        {"ls12", "lstab", Kind::ls12, 8, 7, "shelfCols", 3.75, butterworthIq, linearRow},
        {"hs6", "hstab", Kind::hs6, 8, 7, "shelfCols", 3.75, 0.0, linearRow},
        {"hs12", "hstab", Kind::hs12, 8, 7, "shelfCols", 3.75, butterworthIq, linearRow},
        {"hs12q25", "hstab", Kind::hs12, 6, 5, "cols", 3.0, 2.5, linearRow},
    };
    for (const auto& [rate, fs] : {std::pair{"44", 44100.0}, std::pair{"48", 48000.0}})
    {
        highpassTables(tables, rate, fs);
        for (const Cshelfgrid& s : shelves) shelfTables(tables, s, rate, fs);
    }
    // Must follow the loop, as it overwrites rows in finished tables of both rates.
    keepKnownRows(tables);
    return tables;
}

std::string source(const std::vector<Ctable>& tables)
{
    // One namespace block per design, in the order the designs first appear.
    std::vector<std::string> spaces;
    // A design's tables for the two rates are not adjacent in the list; collecting the names first
    // lets both go into one block.
    for (const Ctable& t : tables)
        if (std::find(spaces.begin(), spaces.end(), t.space) == spaces.end()) spaces.push_back(t.space);

    std::string out = "// Written by tools/hqtables (vexo_hqtables_tool); regenerate rather than edit.\n"
                      "#include \"model/dynamics_eq/dspmath_hqtables.h\"\n\n"
                      "// One row of a table per line.\n"
                      "// clang-format off\n"
                      "namespace hqtables\n{\n";
    for (const std::string& space : spaces)
    {
        out += "\n";
        if (!space.empty()) out += "namespace " + space + "\n{\n";
        for (const Ctable& t : tables)
        {
            if (t.space != space) continue;
            out += "const float " + t.name + "[" + t.rowsName + "][" + t.colsName + "] = {\n";
            for (int r = 0; r < t.rows; ++r)
            {
                out += "    {";
                for (int c = 0; c < t.cols; ++c)
                {
                    char num[32];
                    // The second f is a literal suffix, so 12500.2 at one decimal prints as
                    // 12500.2f. Each column needs at least one decimal, because a number without a
                    // point, such as 0f, is not a valid literal.
                    std::snprintf(num, sizeof num, "%.*ff", t.decimalsOf(c),
                                  static_cast<double>(t.values[static_cast<size_t>(r * t.cols + c)]));
                    out += (c > 0 ? ", " : "") + std::string(num);
                }
                out += "},\n";
            }
            out += "};\n";
        }
        if (!space.empty()) out += "} // namespace " + space + "\n";
    }
    out += "\n} // namespace hqtables\n// clang-format on\n";
    return out;
}

} // namespace hqfit
