#pragma once

namespace ae
{

// Strip kinds; a strip's kind and its number within the kind give its place in the strip index
// space (input channels 1..40, aux 41..48, buses 49..64, mains 65..68, matrices 69..76).
enum Ectype
{
    CH = 0,
    AUX = 1,
    BUS = 2,
    MAIN = 3,
    MTX = 4,
};

} // namespace ae
