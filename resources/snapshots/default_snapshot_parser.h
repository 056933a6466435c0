#pragma once

#include <nlohmann/json_fwd.hpp>

// Parses the embedded default snapshot of console model 0..2 (full-size, rack, compact) into `doc`
// with the library's nesting limit; false, and a line on the console stream, when it does not parse.
// The editor's start installs it as the console initialisation's parser.
bool parseDefaultSnapshot(int model, nlohmann::ordered_json& doc);
