/*
 * Checks the three default snapshot texts built into the program, one test instance per console
 * model. Each test parses the text afresh and looks at one aspect: whether it fits the library's
 * limits, whether it has the form of a snapshot written by the library, and whether it describes a
 * console that can be used at once. The expectations that differ between models travel in the test
 * parameter.
 */
#include "core/json_text.h"
#include "library/libfile.h"
#include "resources/snapshots/default_snapshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

// One embedded text with the facts that depend on the model. The size does not count the
// terminating zero, which the first test checks at text[size].
struct Embedded
{
    const char* name;
    const char* text;
    size_t size;
    // Channels up to this number take a local input and the ones above it use group "A". With 8,
    // channel 8 is on "LCL" and channel 9 on "A", each still on the input of its own number.
    int localInputs;
    bool auxInputs;
};

class DefaultSnapshots : public ::testing::TestWithParam<Embedded>
{
};

// The text is parsed twice: directly with a nesting limit of 10, and through the library's own
// reader with the limits for a snapshot page. A default that outgrew either could not be loaded at
// start-up.
TEST_P(DefaultSnapshots, ParsesWithinTheNestingLimitAndTheBudget)
{
    const Embedded& e = GetParam();
    ASSERT_GT(e.size, 0u);
    EXPECT_EQ(e.text[e.size], '\0');
    Json doc;
    ASSERT_TRUE(jsonParse(e.text, e.size, doc, 10));
    Json again;
    EXPECT_TRUE(libParseText(e.text, e.size, LibFileKind::SnapshotPage, again));
    EXPECT_LT(e.size, libBudget(LibFileKind::SnapshotPage).text);
    // The size of the text must also fit the document budget, here up to and including the limit,
    // whereas the text budget above must not be reached.
    EXPECT_LE(e.size, libBudget(LibFileKind::SnapshotPage).document);
}

TEST_P(DefaultSnapshots, IsASnapshotWithTheKeysOfADefault)
{
    const Embedded& e = GetParam();
    Json doc;
    ASSERT_TRUE(jsonParse(e.text, e.size, doc, 10));
    // Collected in document order and compared as a list, so a key that is missing, added or moved
    // makes the test fail.
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items()) keys.push_back(k);
    const std::vector<std::string> expected = {
        "type",         "creator_fw", "creator_sn",  "creator_model", "creator_version",
        "creator_name", "created",    "active_show", "active_scene",  "ae_data",
        "ce_data",      "ae_globals", "ce_globals"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(doc["type"], "snapshot.11");
    for (const char* part : {"ae_data", "ce_data", "ae_globals", "ce_globals"})
        EXPECT_TRUE(doc[part].is_object()) << part;
    EXPECT_TRUE(doc["ce_data"]["layer"].contains("VEDIT"));
    // The text form of the library's writer.
    EXPECT_EQ(std::string(e.text, 3), "{\r\n");
    // The text ends directly on the closing brace, without a line break after it.
    EXPECT_EQ(e.text[e.size - 1], '}');
}

// A first start shows a console ready to mix: every input channel on an input of its own number,
// the gate in the gate blocks and the plain compressor in every dynamics block, and every surface
// area's layers named and filled as the editor's own area's layers of the same number.
TEST_P(DefaultSnapshots, IsAConsoleReadyToMix)
{
    const Embedded& e = GetParam();
    Json doc;
    ASSERT_TRUE(jsonParse(e.text, e.size, doc, 10));
    const Json& ae = doc["ae_data"];
    for (int n = 1; n <= 40; ++n)
    {
        SCOPED_TRACE("channel " + std::to_string(n));
        const Json& ch = ae["ch"][std::to_string(n)];
        const Json& conn = ch["in"]["conn"];
        EXPECT_EQ(conn["grp"], n <= e.localInputs ? "LCL" : "A");
        EXPECT_EQ(conn["in"], n);
        EXPECT_EQ(ch["gate"]["mdl"], "GATE");
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ae["aux"][std::to_string(n)]["in"]["conn"]["grp"], e.auxInputs ? "AUX" : "OFF") << n;
    for (const char* kind : {"ch", "aux", "bus", "main", "mtx"})
        for (const auto& [number, strip] : ae[kind].items())
            EXPECT_EQ(strip["dyn"]["mdl"], "COMP") << kind << " " << number;

    const Json& layers = doc["ce_data"]["layer"];
    // The editor's own area is the reference that the surface areas are compared with.
    const Json& own = layers["VEDIT"];
    for (const char* area : {"L", "C", "R", "CMPCT", "RCK", "EXT", "VRT"})
        for (const auto& [number, layer] : layers[area].items())
        {
            // An area may also hold plain values beside its layers, and those are passed over.
            if (!layer.is_object()) continue;
            SCOPED_TRACE(std::string(area) + " layer " + number);
            const Json& from = own[number];
            EXPECT_EQ(layer["name"], from["name"]);
            EXPECT_FALSE(layer["name"].get<std::string>().empty());
            // Entries such as the name are not objects and are skipped, as are slots that the
            // editor's layer does not have. Only slots present on both sides must agree in type
            // and number.
            for (const auto& [slot, fader] : layer.items())
                if (fader.is_object() && from.contains(slot))
                {
                    EXPECT_EQ(fader["type"], from[slot]["type"]) << slot;
                    EXPECT_EQ(fader["i"], from[slot]["i"]) << slot;
                }
            // The first slot must be assigned, so that no layer opens with an unused fader.
            EXPECT_NE(layer["1"]["type"], "OFF");
        }
}

// Only the full model has 8 local inputs and the aux inputs; the other two have 24 and none. The
// name given to each instance appears in the test's name.
INSTANTIATE_TEST_SUITE_P(
    ConsoleModels, DefaultSnapshots,
    ::testing::Values(Embedded{"full", initdata_vexo_full, initdata_vexo_full_size, 8, true},
                      Embedded{"rack", initdata_vexo_rack, initdata_vexo_rack_size, 24, false},
                      Embedded{"compact", initdata_vexo_compact, initdata_vexo_compact_size, 24, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
