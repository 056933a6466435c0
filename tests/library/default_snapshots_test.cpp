#include "core/json_text.h"
#include "library/libfile.h"
#include "resources/snapshots/default_snapshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

struct Embedded
{
    const char* name;
    const char* text;
    size_t size;
};

class DefaultSnapshots : public ::testing::TestWithParam<Embedded>
{
};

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
    EXPECT_LE(e.size, libBudget(LibFileKind::SnapshotPage).document);
}

TEST_P(DefaultSnapshots, IsASnapshotWithTheKeysOfADefault)
{
    const Embedded& e = GetParam();
    Json doc;
    ASSERT_TRUE(jsonParse(e.text, e.size, doc, 10));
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
    EXPECT_EQ(e.text[e.size - 1], '}');
}

INSTANTIATE_TEST_SUITE_P(ConsoleModels, DefaultSnapshots,
                         ::testing::Values(Embedded{"full", initdata_vexo_full, initdata_vexo_full_size},
                                           Embedded{"rack", initdata_vexo_rack, initdata_vexo_rack_size},
                                           Embedded{"compact", initdata_vexo_compact,
                                                    initdata_vexo_compact_size}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
