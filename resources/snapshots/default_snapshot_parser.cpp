/*
 * Picks one of three embedded texts by console model and parses it into the caller's document; a
 * failure is named on the console stream when there is one.
 */
#include "resources/snapshots/default_snapshot_parser.h"

#include "core/json_text.h"
#include "core/sdlconsole.h"
#include "core/textstream.h"
#include "resources/snapshots/default_snapshots.h"

#include <algorithm>

namespace
{
constexpr int snapshotNestingLimit = 10;
} // namespace

bool parseDefaultSnapshot(int model, nlohmann::ordered_json& doc)
{
    static const struct
    {
        const char* text;
        size_t size;
        const char* name;
    } texts[3] = {{initdata_vexo_full, initdata_vexo_full_size, "vexo-fullsize"},
                  {initdata_vexo_rack, initdata_vexo_rack_size, "vexo-rack"},
                  {initdata_vexo_compact, initdata_vexo_compact_size, "vexo-compact"}};
    // A model out of range takes the nearest entry: 7 gives vexo-compact and -1 gives
    // vexo-fullsize.
    const auto& t = texts[std::clamp(model, 0, 2)];
    if (jsonParse(t.text, t.size, doc, snapshotNestingLimit)) return true;
    if (cns != nullptr) cns->fmt("Default snapshot of %s could not be parsed.\n", t.name);
    return false;
}
