#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

// The JSON text form of the editor's files: two-space indent, CR LF line ends, ": " between key
// and value, "{}" and "[]" for empty collections, no line end after the last brace. Bytes that are
// not UTF-8 are replaced rather than failing the whole document.
std::string jsonText(const nlohmann::ordered_json& doc);

// Parses a whole document; false on any syntax error, on trailing characters and when containers
// nest deeper than `nestingLimit`.
bool jsonParse(const char* text, size_t size, nlohmann::ordered_json& out, int nestingLimit = 10);

// A single-precision value as the double with the fewest digits that reads back to it, so files
// hold 0.1 rather than 0.10000000149011612.
double jsonFloat(float v);
