/*
 * Checks how the console is initialised from one of three default documents, chosen by the console
 * model. Most tests install a recording loader in place of the library's recall, so they see which
 * document, scopes and load option would be used without changing the console. The fader layer
 * tests instead put small documents into the globals and read the layers back. The last suite uses
 * the real loader with the embedded texts and compares the resulting state with the document. The
 * loader, the documents and the online flag are global, so the tests put them back when they
 * finish.
 */
#include "core/ncl_par.h"
#include "library/consoleinit_loader.h"
#include "library/libaction.h"
#include "library/libfile.h"
#include "model/ae_instance.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"
#include "model/control/consoleinit.h"
#include "model/control/locals.h"
#include "resources/snapshots/default_snapshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;

// The arguments of one call to the loader. The document is kept as an address, because the tests
// ask which global was passed and not what it contains.
struct LoaderCall
{
    const Json* doc;
    ce::Cscopes* scopes;
    ce::Cscopes* scopes2;
    int loadopt;
    bool flag1, flag2;
};
// Global because the loader is installed as a plain function, which cannot carry a fixture with
// it.
std::vector<LoaderCall> loaderCalls;

// Returns 7, a value unlike the 0 given when no loader is installed, so a test can tell that the
// loader's result is passed through.
int recordingLoader(const Json& doc, ce::Cscopes* scopes, ce::Cscopes* scopes2, int loadopt, bool flag1,
                    bool flag2)
{
    loaderCalls.push_back({&doc, scopes, scopes2, loadopt, flag1, flag2});
    return 7;
}

// The path must lead to a parameter, since the cast does not check the node's type. A path that is
// not found is reported by name.
ncl::Cpar* par(ncl::Cnode* base, const char* path)
{
    auto* p = static_cast<ncl::Cpar*>(base->seek(path));
    EXPECT_NE(p, nullptr) << path;
    return p;
}

// The strings that make a scope set complete, in the order they are tested.
std::vector<ncl::Cpar*> completeness(ce::Cscopes& s)
{
    std::vector<ncl::Cpar*> all = {s.ch, s.aux,    s.bus,   s.main,     s.mtx,      s.dca,    s.mute,
                                   s.fx, s.custom, s.setup, s.contents, s.mainsend, s.bussend};
    for (auto* p : s.source) all.push_back(p);
    for (auto* p : s.output) all.push_back(p);
    for (int a = 0; a < ce::Cscopes::numAreas; a++) all.push_back(s.area[a]);
    return all;
}

// Every string full, the editor's own area too.
void selectAll(ce::Cscopes& s)
{
    for (auto* p : completeness(s)) p->setString(std::string(64, '+').c_str(), -1, true, 0);
    s.area[ce::Cscopes::numAreas]->setString(std::string(64, '+').c_str(), -1, true, 0);
}

// The engine member is built before SetUp runs, which relies on it for CE and CCE, and it is
// destroyed after TearDown.
class ConsoleInit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaderCalls.clear();
        setSnapshotDocLoader(recordingLoader);
        CcontrolEngine::setOnline(false);
        // The two active names differ from each other and from empty, so each can be checked
        // separately for being cleared or kept.
        CE->lib->active->setString("mine", -1, true, 0);
        CCE->lib->active->setString("console", -1, true, 0);
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so a loader or document left in place would reach the
        // next test.
        setSnapshotDocLoader(nullptr);
        CcontrolEngine::setOnline(false);
        jdoc_full = nullptr;
        jdoc_rack = nullptr;
        jdoc_compact = nullptr;
    }

    vexotest::ScopedEngine engine;
};

TEST_F(ConsoleInit, ChoosesTheDocumentOfTheConsoleModel)
{
    // The position in this array is the model number: 0 full, 1 rack, 2 compact.
    const Json* expected[] = {&jdoc_full, &jdoc_rack, &jdoc_compact};
    for (int model = 0; model < 3; model++)
    {
        SCOPED_TRACE(model);
        CE->guiprefs->vexoModel->setPos(model, true);
        loaderCalls.clear();
        EXPECT_EQ(initialize_console(nullptr), 7);
        ASSERT_EQ(loaderCalls.size(), 1u);
        EXPECT_EQ(loaderCalls[0].doc, expected[model]);
        EXPECT_EQ(&defaultSnapshotDocument(), expected[model]);
    }
}

// No scopes means a full restore, after which no loaded snapshot describes the console any more,
// so both active names are emptied.
TEST_F(ConsoleInit, WithoutScopesTheWholeConsoleIsInitialisedAndTheActiveNamesCleared)
{
    EXPECT_EQ(initialize_console(nullptr), 7);
    ASSERT_EQ(loaderCalls.size(), 1u);
    EXPECT_EQ(loaderCalls[0].scopes, nullptr);
    EXPECT_EQ(loaderCalls[0].scopes2, nullptr);
    EXPECT_EQ(loaderCalls[0].loadopt, LibAction::LOAD_RESTORE);
    EXPECT_FALSE(loaderCalls[0].flag1);
    EXPECT_FALSE(loaderCalls[0].flag2);
    EXPECT_STREQ(CE->lib->active->getString(false), "");
    EXPECT_STREQ(CCE->lib->active->getString(false), "");
}

// While online, only the name held by CE is cleared. The one in CCE belongs to the connected
// console and must survive.
TEST_F(ConsoleInit, OnlineTheConsolesActiveNameStays)
{
    CcontrolEngine::setOnline(true);
    initialize_console(nullptr);
    EXPECT_STREQ(CE->lib->active->getString(false), "");
    EXPECT_STREQ(CCE->lib->active->getString(false), "console");
}

// The area at index numAreas is left empty while everything else is full. The set must still count
// as complete, so the loader gets null instead of the set and the active names are cleared as in a
// full restore.
TEST_F(ConsoleInit, AFullScopeSetCountsAsNoneEvenWithoutTheEditorsOwnArea)
{
    ce::Cscopes scopes(nullptr, false, true);
    selectAll(scopes);
    scopes.area[ce::Cscopes::numAreas]->setString("", -1, true, 0);
    initialize_console(&scopes);
    ASSERT_EQ(loaderCalls.size(), 1u);
    EXPECT_EQ(loaderCalls[0].scopes, nullptr);
    EXPECT_EQ(loaderCalls[0].loadopt, LibAction::LOAD_RESTORE);
    EXPECT_STREQ(CE->lib->active->getString(false), "");
    EXPECT_STREQ(CCE->lib->active->getString(false), "");
}

// Opens one gap at a time in an otherwise full set, 45 rounds in all, so that a string forgotten
// by the completeness test shows up by name.
TEST_F(ConsoleInit, AnyUnselectedItemMakesItAScopedInitialisation)
{
    ce::Cscopes probe(nullptr, false, true);
    const size_t count = completeness(probe).size();
    // Guards the list itself: if the scope set grows or shrinks, this count fails and the helper
    // above has to be brought into line.
    ASSERT_EQ(count, 13u + 13u + 11u + 8u);
    for (size_t i = 0; i < count; i++)
    {
        ce::Cscopes scopes(nullptr, false, true);
        selectAll(scopes);
        // The helper lists the strings in the same order for any set, so index i picks the same
        // one here as in the probe.
        ncl::Cpar* gap = completeness(scopes)[i];
        SCOPED_TRACE(gap->name);
        // A single blank at the first position is enough to make the set incomplete.
        gap->setStrChr(0, ' ', true, 0);
        loaderCalls.clear();
        // Set again each round, so that one failing round does not make the following ones fail as
        // well.
        CE->lib->active->setString("mine", -1, true, 0);
        initialize_console(&scopes);
        ASSERT_EQ(loaderCalls.size(), 1u);
        EXPECT_EQ(loaderCalls[0].scopes, &scopes);
        EXPECT_EQ(loaderCalls[0].loadopt, LibAction::LOAD_SCOPED_NOSAFES);
        EXPECT_STREQ(CE->lib->active->getString(false), "mine");
        EXPECT_STREQ(CCE->lib->active->getString(false), "console");
    }
}

TEST_F(ConsoleInit, WithoutAnInstalledRecallNothingHappens)
{
    setSnapshotDocLoader(nullptr);
    EXPECT_EQ(initialize_console(nullptr), 0);
    EXPECT_TRUE(loaderCalls.empty());
}

TEST_F(ConsoleInit, FaderLayerComesFromTheDocumentOfTheConsoleModel)
{
    // Both documents define the same layer under different names, so the name that arrives shows
    // which document was read. Area 2 is "R" and layer index 0 is key "1".
    jdoc_rack = Json::parse(
        R"({"ce_data": {"layer": {"R": {"1": {"name": "RACKDEF", "1": {"type": "DCA", "i": 5}}}}}})");
    jdoc_full = Json::parse(R"({"ce_data": {"layer": {"R": {"1": {"name": "FULLDEF"}}}}})");
    CE->guiprefs->vexoModel->setPos(1, true);
    ce::CfaderLayer* layer = CCE->faderareas[2]->layer(0);
    initialize_faderlayer(2, 0);
    EXPECT_STREQ(par(layer, "name")->getString(false), "RACKDEF");
    EXPECT_STREQ(par(layer, "1.type")->getString(false), "DCA");
    EXPECT_EQ(par(layer, "1.i")->value.load(), 5.0f);
}

TEST_F(ConsoleInit, FaderLayerOutOfRangeOrMissingInTheDocumentChangesNothing)
{
    // Keys "8" and "0" of area L and "12" of VEDIT are there on purpose. They are what the indexes
    // 7, -1 and 11 would turn into, so only a range check can keep them from being loaded.
    jdoc_full = Json::parse(R"({"ce_data": {"layer": {
        "L": {"1": {"name": "L1"}, "7": {"name": "L7"}, "8": {"name": "L8"}, "0": {"name": "L0"}},
        "VEDIT": {"12": {"name": "V12"}}}}})");
    CE->guiprefs->vexoModel->setPos(0, true);
    std::vector<std::string> names;
    // Collects the names across the whole grid of areas and layers, so a write to the wrong layer
    // is noticed too.
    const auto snapshotNames = [&]
    {
        std::vector<std::string> out;
        for (int a = 0; a < ce::CfaderAreas::areaCount; a++)
            for (int l = 0; l < ce::CfaderAreas::layerSlots; l++)
                out.push_back(par(CCE->faderareas[a]->layer(l), "name")->getString(false));
        return out;
    };
    names = snapshotNames();
    // Pairs of area and layer index. {1, 0} is within range, but the document holds nothing for
    // that area.
    const int cases[][2] = {{8, 0}, {-1, 0}, {0, 7}, {0, -1}, {7, 11}, {1, 0}, {100, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
        initialize_faderlayer(c[0], c[1]);
        EXPECT_EQ(snapshotNames(), names);
    }
    // The document has no layer "3" of area L.
    initialize_faderlayer(0, 2);
    EXPECT_EQ(snapshotNames(), names);
    // Index 0 and index 6 are the two ends of area L's range, so both must still load, from keys
    // "1" and "7".
    initialize_faderlayer(0, 0);
    initialize_faderlayer(0, 6);
    EXPECT_STREQ(par(CCE->faderareas[0]->layer(0), "name")->getString(false), "L1");
    EXPECT_STREQ(par(CCE->faderareas[0]->layer(6), "name")->getString(false), "L7");
}

// With the library's recall and the embedded defaults: every model comes back to the factory state
// its document holds, whatever was changed before, and not merely to the model's own defaults.
class ConsoleInitFromDefaults : public ::testing::TestWithParam<int>
{
protected:
    vexotest::ScopedEngine engine{true};
};

TEST_P(ConsoleInitFromDefaults, BringsTheModelToTheFactoryStateOfItsDocument)
{
    struct Text
    {
        const char* text;
        size_t size;
        Json* doc;
    };
    // Ordered by model number, because the test parameter serves both as the index here and as the
    // model position.
    const Text texts[] = {{initdata_vexo_full, initdata_vexo_full_size, &jdoc_full},
                          {initdata_vexo_rack, initdata_vexo_rack_size, &jdoc_rack},
                          {initdata_vexo_compact, initdata_vexo_compact_size, &jdoc_compact}};
    const Text& t = texts[GetParam()];
    // Parsed straight into the global document, which is where the initialisation looks it up.
    ASSERT_TRUE(libParseText(t.text, t.size, LibFileKind::SnapshotPage, *t.doc));
    installConsoleInitLoader();
    CE->guiprefs->vexoModel->setPos(GetParam(), true);

    // Start-up brings a new tree to its defaults before anything else.
    AE->exec("@");
    AE->wait_idle();
    // Changes values in both AE and CCE, so that a recall which skipped one of the two trees would
    // leave a difference.
    par(AE, "ch.12.fdr")->set(-40.0f);
    par(AE, "ch.12.name")->setString("Changed");
    par(AE, "ch.3.in.conn.grp")->setString("OFF");
    par(AE, "bus.3.mute")->set(1.0f);
    par(AE, "dca.4.fdr")->set(5.0f);
    par(CCE, "layer.VEDIT.1.name")->setString("Other");
    par(CCE, "layer.L.2.3.type")->setString("DCA");

    initialize_console(nullptr);
    // The state is read only once the engine is idle, so no pending work can alter it during the
    // comparison.
    AE->wait_idle();
    Json now = Json::object();
    AE->jsonobject(now, "ae_data", false);
    CCE->jsonobject(now, "ce_data", false);
    // Applied only to the live state, so that data the document does not carry is not reported as
    // a difference.
    libRemoveRtaData(now["ae_data"]);
    // As patches, so that a failure names only what differs.
    EXPECT_EQ(Json::diff((*t.doc)["ae_data"], now["ae_data"]), Json::array());
    EXPECT_EQ(Json::diff((*t.doc)["ce_data"], now["ce_data"]), Json::array());
    EXPECT_STREQ(par(AE, "ch.3.in.conn.grp")->getString(false), "LCL");
    // This fixture has no TearDown, so the loader and the document are released here.
    setSnapshotDocLoader(nullptr);
    *t.doc = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ConsoleModels, ConsoleInitFromDefaults, ::testing::Values(0, 1, 2));

} // namespace
