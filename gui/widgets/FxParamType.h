#pragma once

namespace gui_modules
{

// What an effect page's segment display shows of its parameter. The 7-segment display: 0 the value
// / 1000 (one decimal from 10 on, else two), 1 two decimals, 2 one decimal, 3 whole numbers, 4 and
// above keep the number. The 13-segment display: 4 the long name, 5 the value text with unit, 6 the
// unit, anything else a cleared text that pages may set.
using FxParamType = int;

// Text placement of the 13-segment display: 0 left (spaces trimmed), 1 centred, 2 right.
using FxParamAlign = int;

} // namespace gui_modules
