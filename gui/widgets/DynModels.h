#pragma once

namespace gui_modules
{

// Whether a dynamics unit's model code (its first two) names a gate model rather than a compressor.
inline bool isGateModel(int code)
{
    return code == 0 || code == 1;
}

} // namespace gui_modules
