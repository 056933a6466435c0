// JSON subtree import: the input is parsed with the nesting limit of library files and applied to
// a fixed tree, once for real and once marking only; the tree is exported again afterwards.
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "fuzz_tree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nlohmann::ordered_json doc;
    if (!jsonParse(reinterpret_cast<const char*>(data), size, doc)) return 0;
    sample::Tree& t = fuzzTree();
    t.root.execjson(doc, 0, false);
    t.root.execjson(doc, 3, true);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    t.root.jsonobject(out, "ae_data", true);
    jsonText(out);
    t.root.clear_flags(false);
    return 0;
}
