/*
 * Checks saving a fader layer to a file and loading it back through LibAction, with the file
 * chooser replaced by a recorder that answers with a prepared path. The tests set ui.answer, call
 * the save or load, and then look at the recorded requests, messages and alerts, and at the layer
 * or the file itself. Area 7 is the editor's own and is treated differently from the others on
 * loading: slots absent from the file are cleared there and kept elsewhere. Areas, layers and
 * slots are indexed from 0, while the keys in the file count from 1.
 */
#include "core/file_size_limit.h"
#include "core/json_text.h"
#include "core/ncl_par.h"
#include "library/lib_fixture.h"
#include "library/libaction.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
using ce::Cfader;

class FaderLayerFile : public ::testing::Test
{
protected:
    ce::CfaderLayer* layer(int area, int k) const { return CCE->faderareas[area]->layer(k); }
    // Slot s (0-based) of the layer as "type/i/dst".
    static std::string slot(ce::CfaderLayer* l, int s)
    {
        const Cfader* f = l->fader(s);
        return std::to_string(f->type->getPos()) + "/" + std::to_string(f->i->getPos()) + "/" +
               std::to_string(f->dst->getPos());
    }
    static void fillLayer(ce::CfaderLayer* l, Cfader::Etype t)
    {
        // The numbers run from 1 to 8 and start again: slot 7 gets 8, slot 8 gets 1 and slot 20
        // gets 5.
        for (int s = 0; s < l->count; ++s) l->fader(s)->assign(t, 1 + s % 8);
    }
    // A file of `slots` slots written by the saver from area 7's layer 9.
    juce::File layerFile(int slots)
    {
        ce::CfaderLayer* l = layer(7, 9);
        fillLayer(l, Cfader::DCA);
        ui.answer = lib.file("src.layer");
        LibAction::saveFaderbank(7, 9);
        LibJson doc;
        const std::string text = libtest::readText(ui.answer);
        EXPECT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
        for (int s = slots + 1; s <= l->count; ++s) doc["layer"].erase(std::to_string(s));
        const juce::File f = lib.file("12.layer");
        EXPECT_TRUE(f.replaceWithText(jsonText(doc)));
        return f;
    }

    vexotest::ScopedEngine engine;
    libtest::TempLibrary lib;
    vexotest::UiRecorder ui;
};

// The chooser answers with chosen.txt, but the file must appear as chosen.layer and nothing under
// the name that was picked.
TEST_F(FaderLayerFile, SaveProposesTheLayerNameAndForcesTheExtension)
{
    layer(7, 9)->name->setString("USER 1", -1, true, 0);
    layer(7, 9)->fader(0)->assign(Cfader::CH, 5);
    ui.answer = lib.file("chosen.txt");
    LibAction::saveFaderbank(7, 9);
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].title, "Save fader layer...");
    EXPECT_EQ(ui.requests[0].pattern.wildcards(), "*.layer");
    EXPECT_EQ(ui.requests[0].start.getFileName(), "USER 1.layer");
    EXPECT_FALSE(lib.file("chosen.txt").exists());
    LibJson doc;
    const std::string text = libtest::readText(lib.file("chosen.layer"));
    ASSERT_TRUE(jsonParse(text.data(), text.size(), doc, 10));
    EXPECT_EQ(doc["type"], "faderlayer.1");
    EXPECT_EQ(doc["creator"], "VEXO Edit");
    EXPECT_EQ(doc["layer"]["name"], "USER 1");
    EXPECT_EQ(doc["layer"]["1"]["i"], 5);
    // The 96 slots plus two further entries, one of which is the name.
    EXPECT_EQ(doc["layer"].size(), 2u + 96u);

    // A name from the console that is no legal file name is not proposed as it is.
    layer(7, 9)->name->setString("A/B", -1, true, 0);
    // An empty file stands for a cancelled chooser. Only the proposed name is of interest here.
    ui.answer = juce::File();
    LibAction::saveFaderbank(7, 9);
    // The slash is dropped, since it would otherwise be taken as a folder separator.
    EXPECT_EQ(ui.requests.back().start.getFileName(), "AB.layer");
    // There is no layer name to propose for this area, so only the extension is left, but the
    // chooser still opens.
    LibAction::saveFaderbank(9, 9);
    EXPECT_EQ(ui.requests.back().start.getFileName(), ".layer");
}

TEST_F(FaderLayerFile, LoadIntoTheEditorsAreaClearsTheRestAndRecounts)
{
    const juce::File f = layerFile(12);
    // Filled with BUS after the file was made, so any DCA found later must have come from the file
    // and any BUS left over would show a slot that was not cleared.
    fillLayer(layer(7, 9), Cfader::BUS);
    CE->layeredit->setInt(1);
    ui.answer = f;
    LibAction::loadFaderbank(7, 9);
    EXPECT_EQ(ui.requests.back().title, "Please select fader layer...");
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(slot(layer(7, 9), s), "3/" + std::to_string(1 + s % 8) + "/0") << s;
    for (int s = 12; s < 96; ++s) EXPECT_EQ(slot(layer(7, 9), s), "0/0/0") << s;
    // The count kept for layer 9 must follow the load: 12 slots are assigned and the other 84 are
    // empty.
    EXPECT_EQ(CE->local->count[9]->getPos(), 12);
    // A successful load also resets layeredit, which was set to 1 above.
    EXPECT_EQ(CE->layeredit->getPos(), 0);
}

TEST_F(FaderLayerFile, LoadIntoAnotherAreaChangesOnlyTheFileSlots)
{
    const juce::File f = layerFile(12);
    fillLayer(layer(0, 2), Cfader::BUS);
    // Slot 20 lies beyond the 12 slots in the file, so it must keep its BUS assignment in this
    // area.
    const std::string after = slot(layer(0, 2), 20);
    ui.answer = f;
    LibAction::loadFaderbank(0, 2);
    EXPECT_EQ(slot(layer(0, 2), 0), "3/1/0");
    EXPECT_EQ(slot(layer(0, 2), 20), after);
}

// Each bad file must leave the layer and layeredit untouched. A missing file is reported as a
// message, while a file that can be read but holds no layer object, or is broken or nested too
// deeply, raises an alert that names it.
TEST_F(FaderLayerFile, FilesThatChangeNothing)
{
    const juce::File good = layerFile(12);
    struct Case
    {
        const char* name;
        const char* text; // null: no such file
        const char* message;
        const char* alert; // the box's lines, or empty
        int layeredit;
    } cases[] = {
        {"missing.layer", nullptr, "Failed to open fader layer...|This wasn't a valid file...", "", 1},
        {"nolayer.layer", R"({"type":"faderlayer.1"})", "",
         "FADER LAYER LOAD ERROR / INVALID FILE / nolayer.layer", 1},
        {"array.layer", R"({"layer":[1,2]})", "", "FADER LAYER LOAD ERROR / INVALID FILE / array.layer", 1},
        {"snapshot.layer", R"({"type":"snapshot.11","ae_data":{},"ce_data":{}})", "",
         "FADER LAYER LOAD ERROR / INVALID FILE / snapshot.layer", 1},
        {"bad.layer", R"({"layer":{)", "", "FADER LAYER LOAD ERROR / INVALID FILE / bad.layer", 1},
        {"deep.layer", "[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]", "",
         "FADER LAYER LOAD ERROR / INVALID FILE / deep.layer", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled again each round, so that a load which wrongly went through in one case cannot
        // hide or cause a failure in the next.
        fillLayer(layer(7, 9), Cfader::BUS);
        CE->layeredit->setInt(1);
        if (c.text != nullptr)
        {
            ASSERT_TRUE(lib.file(c.name).replaceWithText(c.text));
        }
        ui.messages.clear();
        ui.alerts.clear();
        ui.answer = lib.file(c.name);
        LibAction::loadFaderbank(7, 9);
        // Slot 40 was filled with BUS 1, since 40 is a multiple of 8.
        EXPECT_EQ(slot(layer(7, 9), 40), "2/1/0");
        EXPECT_EQ(CE->layeredit->getPos(), c.layeredit);
        EXPECT_EQ(ui.messages.empty() ? std::string() : ui.messages[0], c.message);
        std::string alert;
        for (const auto& a : ui.alerts)
            if (a.shown) alert += a.line1 + " / " + a.line2 + " / " + a.line3;
        EXPECT_EQ(alert, c.alert);
    }
    // A layer the area does not have is ignored, by both directions.
    const size_t asked = ui.requests.size();
    ui.answer = good;
    for (int bad : {-1, 11, 21, 1000})
    {
        LibAction::loadFaderbank(7, bad);
        LibAction::saveFaderbank(7, bad);
    }
    // The range depends on the area: index 6 is refused for area 1, although the editor's area
    // goes beyond it.
    LibAction::loadFaderbank(1, 6);
    EXPECT_EQ(ui.requests.size(), asked);
}

// A save that cannot be written says so in the box, naming the file, and keeps the old one.
TEST_F(FaderLayerFile, FailedSaveKeepsTheOldFileAndTellsTheUser)
{
    const juce::File old = lib.file("old.layer");
    // In the first two cases the target is old.layer itself, because the extension of old.v2 is
    // replaced before writing. The third points into /proc, where no ordinary file can be created.
    struct Case
    {
        const char* what;
        juce::File chosen;
        int sizeLimit; // bytes a file may grow to, 0: no limit
        const char* told;
    } cases[] = {
        {"a full disk", old, 100, "FILE WRITE ERROR / old.layer"},
        {"a full disk, chosen with another extension", lib.file("old.v2"), 100,
         "FILE WRITE ERROR / old.layer"},
        {"a folder that takes no files", juce::File("/proc/vexo-layer"), 0,
         "FILE WRITE ERROR / vexo-layer.layer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Written before the limit is in force, so that each case starts with an intact old file.
        ASSERT_TRUE(old.replaceWithText("old"));
        ui.alerts.clear();
        ui.answer = c.chosen;
        {
            // The limit lasts only for this block, so it covers the save and is gone before the
            // checks and the next round's write. It is created only when the case asks for one.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
            LibAction::saveFaderbank(7, 9);
        }
        // The old text has to survive whole: a save that wrote directly into the file would have
        // left it cut off at the limit.
        EXPECT_EQ(libtest::readText(old), "old");
        ASSERT_EQ(ui.alerts.size(), 1u);
        EXPECT_EQ(ui.alerts[0].line1 + " / " + ui.alerts[0].line2, c.told);
        EXPECT_TRUE(ui.alerts[0].shown);
    }
    EXPECT_FALSE(juce::File("/proc/vexo-layer.layer").exists());
}

} // namespace
