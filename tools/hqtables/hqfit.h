#pragma once

// Fits the correction tables of the table-corrected hq filter designs: for every corner and gain of a
// table's grid, the corner, gain (and Q) at which the plain bilinear design comes closest to the
// analogue prototype, as the least squared error in dB over 20 Hz .. Nyquist on a linear grid. Rows
// the console's own tables are known by are kept as they are instead.

#include <string>
#include <vector>

namespace hqfit
{

struct Ctable
{
    std::string space; // namespace inside hqtables, empty for the high-pass tables
    std::string name;  // e.g. "lstab44f"
    std::string rowsName;
    std::string colsName;
    int rows = 0;
    int cols = 0;
    std::vector<int> decimals; // per column, or one for all columns
    std::vector<float> values; // row by row, rounded to the printed decimals

    int decimalsOf(int col) const
    {
        return decimals.size() > 1 ? decimals[static_cast<size_t>(col)] : decimals[0];
    }
};

// Every table of both sample rates, in the order the generated file defines them.
std::vector<Ctable> fitAll();

// The C++ source that defines the tables declared in model/dynamics_eq/dspmath_hqtables.h.
std::string source(const std::vector<Ctable>& tables);

} // namespace hqfit
