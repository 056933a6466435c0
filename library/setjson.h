#pragma once

#include "library/libfile.h"

namespace ncl
{
class Cpar;
}

// Writes one file value into a parameter through its law: null or missing leaves it unchanged; a boolean is
// 0 or 1; a number its value; a text is read as a JSON number (0 when it is none); an object or an
// array gives 0.
void setJson(ncl::Cpar* par, const LibJson* value);
