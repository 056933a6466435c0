#pragma once

namespace gui_modules
{

// Value label of the effect pages' controls: 0 none, 1 top, 2 bottom, 3 top and 4 bottom, small
// and always visible.
using FxShowValue = int;

} // namespace gui_modules
