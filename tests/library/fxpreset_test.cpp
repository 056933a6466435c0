/*
 * Saves the state of one effect unit as a preset file and loads such files into other units,
 * checking both the units and the alerts that come up. Each test works on a fresh engine, a
 * temporary library folder and a recorder that takes the alerts instead of a screen. Files come
 * either from a real save or from JSON text written by hand, where the content has to be wrong.
 * The last test covers the reader that only fetches the unit number and the info text.
 */
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "library/fx_models.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using ae::Cfxunit;
using libtest::fullOnlyModel;
using libtest::sharedModel;

class FxPreset : public ::testing::Test
{
protected:
    Cfxunit* unit(int u) const { return engine->fx->units[u]; }
    LibJson read(const char* name) const
    {
        const std::string text = libtest::readText(lib.file(name));
        LibJson doc;
        EXPECT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
        return doc;
    }
    // Changes the mark of one unit and keeps the others, because it starts from the current text.
    // The text is filled up to 16 places first, so that the place of any unit from 0 to 15 exists;
    // u must lie in that range.
    void setSafe(int u, bool on)
    {
        std::string s = CCE->safes->fx->textCopy();
        s.resize(16, ' ');
        s[static_cast<size_t>(u)] = on ? '+' : ' ';
        CCE->safes->fx->setString(s.c_str(), -1, true, 0);
    }

    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

TEST_F(FxPreset, SavedPresetLoadsIntoAnyUnitOfferingItsModel)
{
    unit(0)->mdl->setString(sharedModel().c_str(), -1, true, 0);
    // Any value that the target units do not hold already would do; 7 shows later that parameters
    // travel along with the model.
    unit(0)->fxmix->setPos(7);
    ASSERT_EQ(LibAction::save_fxpreset("a.fx", 0), 1);
    const LibJson doc = read("a.fx");
    EXPECT_EQ(doc["type"], "fxpreset.11");
    // The stored source unit counts from 1, so unit 0 is written as 1.
    EXPECT_EQ(doc["source_fx_engine"], 1);
    EXPECT_EQ(doc["info_text"], unit(0)->mdl->getString(true));
    // With the model as the first key, a reader that walks the keys in order meets it before the
    // parameters.
    EXPECT_EQ(doc["fx_data"].begin().key(), "mdl");
    EXPECT_EQ(doc["fx_data"]["mdl"], sharedModel());

    for (int target : {6, 12})
    {
        EXPECT_EQ(LibAction::load_fxpreset("a.fx", target, false), 1) << target;
        EXPECT_STREQ(unit(target)->mdl->getString(false), sharedModel().c_str());
        EXPECT_EQ(unit(target)->fxmix->getPos(), 7);
    }
    EXPECT_TRUE(ui.alerts.empty());
}

TEST_F(FxPreset, RefusedLoadsLeaveTheUnitAsItWas)
{
    // Unit 0 accepts a model of the full list, while unit 11 has to refuse it below.
    unit(0)->mdl->setString(fullOnlyModel().c_str(), -1, true, 0);
    ASSERT_EQ(LibAction::save_fxpreset("full.fx", 0), 1);
    unit(0)->mdl->setString(sharedModel().c_str(), -1, true, 0);
    ASSERT_EQ(LibAction::save_fxpreset("shared.fx", 0), 1);
    ASSERT_TRUE(lib.file("nomdl.fx").replaceWithText(R"({"fx_data":{"fxmix":3}})"));
    ASSERT_TRUE(lib.file("nummdl.fx").replaceWithText(R"({"fx_data":{"mdl":5}})"));
    ASSERT_TRUE(lib.file("bad.fx").replaceWithText(R"({"fx_data":)"));
    ASSERT_TRUE(lib.file("channel.fx").replaceWithText(R"({"type":"chpreset.11","ch_data":{}})"));
    struct Case
    {
        const char* file;
        int unit;
        bool safe;
        bool quiet;
        const char* line2; // null: no alert
    } cases[] = {
        {"full.fx", 11, false, false, "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
        // The model check comes first, even on a safe unit.
        {"full.fx", 11, true, false, "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
        {"nomdl.fx", 2, false, false, "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
        {"nummdl.fx", 2, false, false, "EFFECT CANNOT BE LOADED INTO SELECTED SLOT"},
        {"shared.fx", 2, true, false, "FX ENGINE IS SAFE"},
        {"shared.fx", 2, true, true, "FX ENGINE IS SAFE"},
        {"bad.fx", 2, false, true, "INVALID FILE"},
        // Another kind of library file under a preset's name.
        {"channel.fx", 2, false, false, "INVALID FILE"},
        {"missing.fx", 2, false, false, nullptr},
        {"shared.fx", 16, false, false, nullptr},
        {"shared.fx", -1, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.unit));
        ui.alerts.clear();
        // Marks are rewritten for all 16 units in each round, so none is left over from the case
        // before.
        for (int u = 0; u < 16; ++u) setSafe(u, c.safe);
        // Units 16 and -1 do not exist, so there is no model position to remember for them.
        const int before = c.unit >= 0 && c.unit < 16 ? unit(c.unit)->mdl->getPos() : 0;
        EXPECT_EQ(LibAction::load_fxpreset(c.file, c.unit, c.quiet), 0);
        if (c.unit >= 0 && c.unit < 16)
        {
            EXPECT_EQ(unit(c.unit)->mdl->getPos(), before);
        }
        if (c.line2 == nullptr)
        {
            EXPECT_TRUE(ui.alerts.empty());
            continue;
        }
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1, "PRESET LOAD ERROR");
        EXPECT_EQ(ui.alerts[0].line2, c.line2);
        // A quiet load still prepares its alert; it just stays hidden.
        EXPECT_EQ(ui.alerts[0].shown, !c.quiet);
    }
    EXPECT_EQ(LibAction::save_fxpreset("x.fx", 16), 0);
    EXPECT_EQ(LibAction::save_fxpreset("x.fx", -1), 0);
    EXPECT_FALSE(lib.file("x.fx").exists());
}

// A usable "index" wins over the source unit. A null index counts as absent, so source unit 9
// gives position 8, but index 20 is out of range and does not fall back to the source unit.
TEST_F(FxPreset, PageReaderTakesIndexBeforeSourceUnit)
{
    struct Case
    {
        const char* json;
        int expected; // -1: the unit parameter keeps 15
        const char* info;
    } cases[] = {
        {R"({"index":4,"source_fx_engine":9,"info_text":"Hall"})", 4, "Hall"},
        {R"({"index":20,"source_fx_engine":9})", -1, ""},
        {R"({"index":null,"source_fx_engine":9})", 8, ""},
        {R"({"source_fx_engine":1e300,"info_text":5})", -1, ""},
        {R"({"source_fx_engine":0})", -1, ""},
        {R"([1,2])", -1, ""},
    };
    ncl::CparInt page(nullptr, "unit", nullptr, 0, 0, 15);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(lib.file("p.fx").replaceWithText(c.json));
        page.setPos(15);
        // The old text shows whether a missing or non-text "info_text" really empties the buffer.
        char buf[32] = "stale";
        Cstrref info(buf, sizeof buf, false);
        LibAction::extract_fx_data("p.fx", &info, &page);
        EXPECT_EQ(page.getPos(), c.expected < 0 ? 15 : c.expected);
        EXPECT_STREQ(buf, c.info);
    }
    ASSERT_TRUE(lib.file("bad.fx").replaceWithText("{"));
    LibAction::extract_fx_data("bad.fx", nullptr, nullptr);
    // The alerts are not cleared in this test, so a count of one also proves that the loop above
    // raised none.
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts[0].line1, "FX PRESET LOAD ERROR");
}

} // namespace
