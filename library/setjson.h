#pragma once

#include "library/libfile.h"

#include <string>

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

// Writes one file value into a parameter through its law: null or missing leaves it unchanged; a boolean is
// 0 or 1; a number its value; a text is read as a JSON number (0 when it is none); an object or an
// array gives 0.
void setJson(ncl::Cpar* par, const LibJson* value);

// The node at `path` below `base`; null where there is none (or no base).
ncl::Cnode* nodeAt(ncl::Cnode* base, const std::string& path);

// Applies a file object to a node, its members to the node's parameters by name; null changes nothing.
void applyTo(ncl::Cnode* node, const LibJson* value);

// Writes a file text into a string parameter; null or a value that is no text changes nothing.
void applyText(ncl::Cpar* par, const LibJson* value);
