/*
 * Tests the effect units, from the model table through the model switch down to the words posted
 * to the DSP. A write to "mdl" redefines the slots, posts a silent matrix and starts a countdown;
 * periodic() counts it down, loads the coefficients at 1 and posts algorithm and mix at 0. A
 * recording driver captures the posts, and a model of recording callbacks can replace the GEQ rows
 * to show what runs and when. Model tables, engine pointer and online flag are shared by the whole
 * process, so the fixture restores them. The last tests drive a DSP block without a unit.
 */
#include "model/audio/ae_srcconsumer.h"
#include "model/audio/dsp_fx.h"
#include "model/audio/meter_requests.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"
#include "model/recording_driver.h"

#include "core/capture_stream.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/online_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ae::Cfxunit;
using vexotest::DspWrite;

// Created on first use and kept until the program ends, so the tests that go online share one
// engine.
CcontrolEngine* controlEngine()
{
    static CcontrolEngine ce(nullptr);
    return &ce;
}

// Addresses of units 0 (effect DSP 0, full slot 0) and 8 (effect DSP 0, lite slot 4).
constexpr unsigned mix0 = 0x20c0080, algo0 = 0x20e0820, wtab0 = 0x20c0ac0, byp0 = 0x20c0cbe,
                   const0 = 0x20e0000;
// A mix matrix has 18 words, so slot 4 starts 72 words after slot 0. The algorithm and bypass
// words are one per slot and simply lie 4 further on.
constexpr unsigned mix8 = 0x20c0080 + 18 * 4, algo8 = 0x20e0824, byp8 = 0x20c0cc2;

// Reads the posted words back as floats, for writes that carry coefficients or gains. Table and
// algorithm writes are compared as integers through "words" instead.
std::vector<float> floats(const DspWrite& w)
{
    std::vector<float> v;
    for (int i = 0; i < w.count; ++i) v.push_back(w.f(i));
    return v;
}

// ---------------------------------------------------------------------------------------------
// A model with callbacks that record their calls, put in place of the GEQ rows for a test.

struct Call
{
    char kind; // 'a' alginit, 'c' parchg, 'i' init
    int unit;
    unsigned bits;
    bool withTable;
    float cf100;                            // cf[100] as the callback found it
    const dsp::Cdsp_fxproc* proc = nullptr; // the block the callback posts to
};

// Callbacks run on the update thread after a slot change and on the caller's thread inside
// periodic(), so the record needs a lock.
std::mutex callLock;
std::vector<Call> calls;

void record(const Call& c)
{
    const std::lock_guard<std::mutex> guard(callLock);
    calls.push_back(c);
}

// Returns what was recorded since the last call and empties the record in one locked step, so no
// call is lost or seen twice.
std::vector<Call> takeCalls()
{
    const std::lock_guard<std::mutex> guard(callLock);
    return std::exchange(calls, {});
}

// Uses three slots with the update codes 0x1, 0x10 and 0. The codes come back as the bits of
// parchg, and a slot with code 0 must not trigger it. Advancing n tells the unit how many slots
// are taken; the rest stay "n/a".
void testPardef(ncl::Cpar** s, int& n)
{
    s[n++]->defineLinFloat("gain", "GAIN", ncl::U_DB | 0x1, -12.0f, 12.0f, 0.5f, "%.1f");
    s[n++]->defineInt("band", "BAND", 0x10, 1, 4);
    s[n++]->defineInt("show", "SHOW", 0, 0, 1);
}

// The defaults differ from the low ends of the ranges, so a test can tell that they were applied.
// The callback gets no unit number, hence the -1 in the record.
void testInit(ncl::Cpar** s, ncl::Cnode* unit)
{
    record({'i', -1, 0, false, 0.0f});
    unit->exec("gain=3,band=2", -1, 0, nullptr, false);
    s[2]->set(1.0f, false, 0);
}

// Notes cf[100] before writing anything, which shows whether the unit cleared the array first. Its
// two words go out with the initial flag set, so a test can tell them from those of parchg.
void testAlginit(int unit, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = ae::fxproc(unit);
    record({'a', unit, 0, tbl != nullptr, cf[100], proc});
    cf[0] = 1.0f;
    cf[1] = 2.0f;
    if (proc != nullptr) proc->set_const(0, 2, cf, true);
}

// Copies the gain into cf[4] and posts that one word without the initial flag, so a slot change
// can be followed to a known address.
void testParchg(int unit, ncl::Cpar** s, unsigned bits, float* cf, float* cd, unsigned* tbl)
{
    dsp::Cdsp_fxproc* proc = ae::fxproc(unit);
    record({'c', unit, bits, tbl != nullptr, cf[100], proc});
    cf[4] = s[0]->value;
    if (proc != nullptr) proc->set_const(4, 1, cf + 4, false);
}

// Row of the GEQ in each list. The full list has the order of f_table_all, so the same number also
// finds the original row there.
constexpr int geqFull = 28;
constexpr int geqLite = 2;

// ---------------------------------------------------------------------------------------------

class FxUnits : public ::testing::Test
{
protected:
    // Starts each test offline, without an engine and with units on model "NONE". Each DSP block
    // is made before the unit that takes its pointer, and the root starts once the tree is
    // complete.
    void SetUp() override
    {
        savedCE = CE;
        CE = nullptr;
        ncl::setOnline(false);
        root = std::make_unique<ncl::Croot>("ae");
        fx = std::make_unique<ae::Cfx>(root.get(), &analysis1, &analysis2, nullptr);
        for (int u = 0; u < ae::fxUnitCount; ++u)
        {
            procs[u] = std::make_unique<dsp::Cdsp_fxproc>(u);
            owned[u] = std::make_unique<Cfxunit>(fx.get(), u, procs[u].get());
            units[u] = owned[u].get();
        }
        root->start();
        // Drops calls left from an earlier test, since the record is global.
        takeCalls();
    }

    // The root is idle and stopped before the tables are put back, so that no update pass runs a
    // callback from a row while it is overwritten. Both lists get the same source row, as the
    // reduced list holds copies of rows from the full table.
    void TearDown() override
    {
        root->wait_idle();
        root->stop();
        ruv::setMeterRequestHook(nullptr);
        CE = savedCE;
        ncl::setOnline(false);
        Cfxunit::f_table_full[geqFull] = ae::f_table_all[geqFull];
        Cfxunit::f_table_lite[geqLite] = ae::f_table_all[geqFull];
    }

    // Puts callbacks in place of the GEQ rows' own.
    static void setGeqCallbacks(ae::FxPardef pardef, ae::FxInit init, ae::FxAlginit alginit,
                                ae::FxParchg parchg)
    {
        // Replaces the callbacks alone. Algorithm number, channel mode and model code stay those
        // of the GEQ, so the switch itself behaves as usual.
        for (ae::Cfxmodel* row : {&Cfxunit::f_table_full[geqFull], &Cfxunit::f_table_lite[geqLite]})
        {
            row->pardef = pardef;
            row->init = init;
            row->alginit = alginit;
            row->parchg = parchg;
        }
    }

    void useRecordingModel() { setGeqCallbacks(testPardef, testInit, testAlginit, testParchg); }

    // No callbacks, so that a switch to the GEQ rows posts only the unit's own words.
    void useSilentModel() { setGeqCallbacks(nullptr, nullptr, nullptr, nullptr); }

    // Both steps are needed: with the flag set but no engine, the units still count as offline.
    void goOnline()
    {
        CE = controlEngine();
        ncl::setOnline(true);
    }

    // Sets "mdl" and waits for the update pass; returns the DSP writes that followed.
    std::vector<DspWrite> switchTo(Cfxunit* u, const char* code)
    {
        // Discards earlier writes so that the result holds just those of this switch.
        drv->takeDsp();
        EXPECT_TRUE(u->mdl->setString(code)) << code;
        root->wait_idle();
        return drv->takeDsp();
    }

    std::vector<DspWrite> settle()
    {
        root->wait_idle();
        return drv->takeDsp();
    }

    // Declared first and so destroyed last: words posted while the units go down still find the
    // recording driver.
    vexotest::ScopedRecordingDriver drv;
    dsp::Cdsp_fx analysis1{0};
    dsp::Cdsp_fx analysis2{1};
    // Members go in reverse order: the units before their blocks, "fx" and the root.
    std::unique_ptr<ncl::Croot> root;
    std::unique_ptr<ae::Cfx> fx;
    std::unique_ptr<dsp::Cdsp_fxproc> procs[ae::fxUnitCount];
    std::unique_ptr<Cfxunit> owned[ae::fxUnitCount];
    Cfxunit* units[ae::fxUnitCount] = {};
    CcontrolEngine* savedCE = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Model table and lists

TEST(FxModelTable, ModelCodesAreUniqueAndPremiumModelsFormOneBlock)
{
    std::set<int> codes;
    for (int r = 0; r < ae::fxModelCount; ++r)
    {
        SCOPED_TRACE(r);
        const ae::Cfxmodel& m = ae::f_table_all[r];
        EXPECT_TRUE(codes.insert(m.modelCode).second);
        // Premium models are rows 2 to 27 without a gap; isPremium() is tested against the same
        // range further down.
        EXPECT_EQ(m.algo >= ae::fxPremiumAlgo, r >= 2 && r <= 27);
        EXPECT_EQ(m.spare, 0);
        // A favourite is a slot index, or negative for none, so it must stay below the slot count.
        EXPECT_LT(m.fav1, ae::fxSlotCount);
        EXPECT_LT(m.fav2, ae::fxSlotCount);
    }
    EXPECT_EQ(*codes.begin(), 0);
    EXPECT_EQ(*codes.rbegin(), 64);
}

TEST(FxModelTable, ListsAndTheirTexts)
{
    Cfxunit::create_tables();
    const char** before = Cfxunit::mdlstrings_full;
    Cfxunit::create_tables(); // built once only
    EXPECT_EQ(Cfxunit::mdlstrings_full, before);

    ASSERT_EQ(Cfxunit::nummodels_full, 65);
    // The reduced list is the full one without the 26 premium rows: 65 - 26 = 39.
    ASSERT_EQ(Cfxunit::nummodels_lite, 39);
    const char* lite[] = {"NONE",    "EXT",     "GEQ",    "PIA",    "DOUBLE",    "PCORR",  "LIMITER", "DE-S2",
                          "ENHANCE", "EXCITER", "P-BASS", "ROTARY", "PHASER",    "PANNER", "TAPE",    "MOOD",
                          "SUB",     "RACKAMP", "UKROCK", "ANGEL",  "JAZZC",     "DELUXE", "BODY",    "SOUL",
                          "E88",     "E84",     "F110",   "PULSAR", "MACH4",     "C5-CMB", "SUB-M",   "V-IMG",
                          "SPKMAN",  "DEQ3",    "*EVEN*", "*SOUL*", "*VINTAGE*", "*BUS*",  "*MASTER*"};
    for (int i = 0; i < 39; ++i)
    {
        SCOPED_TRACE(i);
        const ae::Cfxmodel& m = Cfxunit::f_table_lite[i];
        EXPECT_STREQ(m.code, lite[i]);
        EXPECT_STREQ(Cfxunit::mdlstrings_lite[i], m.code);
        // One string array holds all codes first and then all names, so the name of entry i sits
        // at the list length plus i.
        EXPECT_STREQ(Cfxunit::mdlstrings_lite[39 + i], m.name);
        EXPECT_LT(m.algo, ae::fxPremiumAlgo);
    }
    EXPECT_STREQ(Cfxunit::f_table_lite[1].name, "EXTERNAL");
    EXPECT_EQ(Cfxunit::f_table_lite[1].chmode, 4);
    for (int i = 0; i < 65; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Cfxunit::mdlstrings_full[i], ae::f_table_all[i].code);
        EXPECT_STREQ(Cfxunit::mdlstrings_full[65 + i], ae::f_table_all[i].name);
        EXPECT_EQ(Cfxunit::f_table_full[i].modelCode, ae::f_table_all[i].modelCode);
    }
}

// ---------------------------------------------------------------------------------------------
// Construction

TEST_F(FxUnits, TreeShapeAndOwnParameters)
{
    EXPECT_STREQ(fx->name, "fx");
    EXPECT_STREQ(fx->longName, "EFFECTS");
    EXPECT_EQ(root->find("fx"), fx.get());
    for (int u = 0; u < ae::fxUnitCount; ++u)
    {
        SCOPED_TRACE(u);
        Cfxunit* unit = units[u];
        EXPECT_EQ(fx->units[u], unit);
        // Lookup by number is one-based, while the array and the unit numbers start at 0.
        EXPECT_EQ(fx->find(u + 1), unit);
        EXPECT_EQ(unit->full, u < 8);
        EXPECT_EQ(unit->mdl->steps(), u < 8 ? 65 : 39);
        EXPECT_EQ(unit->getModelCode(), 0);
        EXPECT_EQ(unit->countdown, 0);
        EXPECT_EQ(unit->consumer->kind, 1);
        EXPECT_EQ(unit->consumer->index, u);
        EXPECT_TRUE(unit->consumer->main);
        // Each unit takes two routing slots from 448 on, so unit 3 starts at 454.
        EXPECT_EQ(unit->consumer->rtrSlot, 448 + 2 * u);
        EXPECT_EQ(ae::fxproc(u), unit->proc);
    }

    Cfxunit* unit = units[0];
    std::vector<std::string> keys;
    // Walks the children in order of creation: six parameters of the unit, then the model slots.
    // The list is a ring, so the step after the last slot must lead back to the first child.
    ncl::Cnode* c = unit->firstChild;
    for (int i = 0; i < 6; ++i, c = c->next) keys.push_back(c->name.load());
    EXPECT_EQ(keys, (std::vector<std::string>{"mdl", "fxmix", "$esrc", "$emode", "$a_chn", "$a_pos"}));
    for (int i = 0; i < ae::fxSlotCount; ++i, c = c->next)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(c, unit->slots[i]);
        EXPECT_EQ(c->index, i + 1);
        EXPECT_STREQ(c->name, "n/a");
        EXPECT_FALSE(c->isEnabled());
        EXPECT_EQ(unit->slots[i]->steps(), 1);
    }
    EXPECT_EQ(c, unit->firstChild);

    // The model's code joins 0x2, which the mix also has, with 0x8, the bit that a switch hands to
    // parchg.
    EXPECT_EQ(unit->mdl->getUpdateCode(), 0xAu);
    EXPECT_STREQ(unit->mdl->getEnum(2, false), "HALL REVERB");
    EXPECT_EQ(unit->fxmix->getUpdateCode(), 0x2u);
    EXPECT_EQ(unit->fxmix->getUnit(), unsigned(ncl::U_PCT));
    EXPECT_EQ(unit->fxmix->steps(), 101);
    EXPECT_EQ(unit->esrc->steps(), 449);
    EXPECT_EQ(unit->esrc->getUpdateCode(), 0x4u);
    EXPECT_STREQ(unit->emode->getEnum(2, false), "MID/SIDE");
    EXPECT_EQ(unit->a_chn->steps(), 77);
    EXPECT_EQ(unit->a_pos->getUpdateCode(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Model lists through the unit

TEST_F(FxUnits, SameModelByCodeInFullAndReducedUnits)
{
    Cfxunit* full = units[0];
    Cfxunit* lite = units[8];
    EXPECT_EQ(full->exec("mdl=GEQ"), 0);
    EXPECT_EQ(lite->exec("mdl=GEQ"), 0);
    // The same model sits at different positions in the two lists, so a position means nothing
    // without its unit. The model code 37 is what the two have in common.
    EXPECT_EQ(full->mdl->getPos(), 28);
    EXPECT_EQ(lite->mdl->getPos(), 2);
    EXPECT_EQ(full->modelCode, 37);
    EXPECT_EQ(lite->modelCode, 37);
    EXPECT_EQ(full->getModelCode(-1), lite->getModelCode(-1));

    // Premium models are not offered to a reduced unit by their code.
    EXPECT_FALSE(lite->mdl->setString("HALL"));
    // A refused code must leave the current model in place.
    EXPECT_EQ(lite->getModelCode(), 37);
    EXPECT_TRUE(full->mdl->setString("HALL"));
    EXPECT_EQ(full->getModelCode(), 2);
}

TEST_F(FxUnits, ModelCodeOfIndexAndPremiumFlag)
{
    Cfxunit* full = units[3];
    Cfxunit* lite = units[12];
    // An index one past the end gives code 0, the code of "NONE", instead of reading outside the
    // table. The same holds for isPremium(), which answers false.
    EXPECT_EQ(full->getModelCode(65), 0);
    EXPECT_EQ(lite->getModelCode(39), 0);
    EXPECT_EQ(full->getModelCode(13), 23); // DEL/REV
    EXPECT_EQ(lite->getModelCode(38), 64); // *MASTER*
    EXPECT_FALSE(full->isPremium(65));
    EXPECT_FALSE(lite->isPremium(1000));

    for (int i = 0; i < 65; ++i)
    {
        SCOPED_TRACE(i);
        // Selects each model in turn, since -1 asks about the current one.
        full->mdl->setPos(i);
        EXPECT_EQ(full->isPremium(-1), i >= 2 && i <= 27);
        EXPECT_EQ(full->getMode(), ae::f_table_all[i].chmode);
    }
    for (int i = 0; i < 39; ++i)
    {
        SCOPED_TRACE(i);
        lite->mdl->setPos(i);
        EXPECT_FALSE(lite->isPremium(-1));
    }
}

TEST_F(FxUnits, FavouriteSlots)
{
    Cfxunit* unit = units[1];
    struct Case
    {
        const char* code;
        int fav1, fav2;
    } cases[] = {{"ZRV3", 13, 20}, {"GEQ", -1, -1},    {"DIMCRS", -1, -1},
                 {"NONE", -1, -1}, {"CHORUS", 10, -1}, {"*EVEN*", 0, 28}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(unit->mdl->setString(c.code));
        EXPECT_EQ(unit->getFavPar(0), c.fav1 < 0 ? nullptr : unit->slots[c.fav1]);
        EXPECT_EQ(unit->getFavPar(1), c.fav2 < 0 ? nullptr : unit->slots[c.fav2]);
        // Index 0 asks for the first favourite, and another index such as 7 is taken as the
        // second.
        EXPECT_EQ(unit->getFavPar(7), unit->getFavPar(1));
    }
}

// ---------------------------------------------------------------------------------------------
// Model switch

TEST_F(FxUnits, ModelSwitchPostsSilentMatrixAndDefaultDspSetUp)
{
    useSilentModel();
    const std::vector<DspWrite> w = switchTo(units[0], "GEQ");
    // The order matters: the matrix goes silent first, then the algorithm is set to 0, the write
    // table is loaded while no program runs, and the default set-up follows. The real algorithm
    // comes only at the end of the countdown.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].address, mix0);
    EXPECT_EQ(floats(w[0]), std::vector<float>(18, 0.0f));
    EXPECT_FALSE(w[0].flag);
    EXPECT_EQ(w[1].address, algo0);
    EXPECT_EQ(w[1].words, std::vector<uint32_t>{0});
    EXPECT_TRUE(w[1].flag);
    EXPECT_EQ(w[2].address, wtab0);
    ASSERT_EQ(w[2].count, 36);
    for (unsigned k = 0; k < 18; ++k)
    {
        // The table holds 36 values spaced 27121 apart and is posted in two halves of 18: the
        // first half ends at 17 * 27121 and the second goes on from 18 * 27121.
        EXPECT_EQ(w[2].words[k], 27121 * k);
        EXPECT_EQ(w[2].words[18 + k], 27121 * (k + 18));
    }
    EXPECT_TRUE(w[2].flag);
    EXPECT_EQ(w[3].address, algo0);
    EXPECT_EQ(w[3].words, std::vector<uint32_t>{1});
    EXPECT_EQ(w[4].address, byp0);
    EXPECT_EQ(w[4].words, std::vector<uint32_t>{0});
    // Ten periodic() calls have to pass before the new program is audible; reduced units wait for
    // three.
    EXPECT_EQ(units[0]->countdown, 10);

    // A reduced unit has no delay memory: no write table, and a shorter restart.
    const std::vector<DspWrite> l = switchTo(units[8], "GEQ");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].address, mix8);
    EXPECT_EQ(l[1].address, algo8);
    EXPECT_EQ(l[2].address, algo8);
    EXPECT_EQ(l[2].words, std::vector<uint32_t>{1});
    EXPECT_EQ(l[3].address, byp8);
    EXPECT_EQ(units[8]->countdown, 3);
}

TEST_F(FxUnits, ExternalSourceIsResetExceptForTheExternalInsert)
{
    // Online, so that the switch alone decides: offline the external insert's own defaults
    // ("egrp=OFF") derive the source again on the update thread once the switch is done.
    goOnline();
    Cfxunit* unit = units[2];
    ASSERT_TRUE(unit->mdl->setString("HALL"));
    unit->esrc->set(5.0f);
    ASSERT_TRUE(unit->mdl->setString("EXT"));
    EXPECT_EQ(unit->getModelCode(), 1);
    // Checked before the wait: code and countdown are set within the write to "mdl" itself, not by
    // the update thread.
    EXPECT_EQ(unit->countdown, 10);
    root->wait_idle();
    EXPECT_EQ(unit->esrc->getPos(), 5);
    ASSERT_TRUE(unit->mdl->setString("NONE"));
    root->wait_idle();
    EXPECT_EQ(unit->esrc->getPos(), 0);
    for (ncl::Cpar* s : unit->slots) EXPECT_FALSE(s->isEnabled());
}

TEST_F(FxUnits, MixMatrixOnlyBeforeTheFirstSwitch)
{
    Cfxunit* unit = units[0];
    unit->fxmix->set(40.0f);
    std::vector<DspWrite> w = settle();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].address, mix0);
    std::vector<float> expect(18, 0.0f);
    // Entries 0 and 1 feed the input and 8 and 9 the direct path. The mix of 40 % has no effect
    // while no model is loaded.
    expect[0] = expect[1] = expect[8] = expect[9] = 1.0f; // "NONE": straight through
    EXPECT_EQ(floats(w[0]), expect);

    // From here the countdown is running, and mix or mode changes must not post a matrix: it would
    // end the silence before the program is ready.
    switchTo(unit, "HALL");
    unit->fxmix->set(60.0f);
    unit->emode->setPos(1);
    EXPECT_TRUE(settle().empty());
}

TEST_F(FxUnits, RestartSequenceEndsWithAlgorithmAndMix)
{
    Cfxunit* unit = units[1];
    unit->fxmix->set(100.0f);
    switchTo(unit, "HALL");
    // Nine calls take the countdown from 10 to 1, the step on which the coefficients are loaded.
    for (int i = 0; i < 9; ++i) unit->periodic();
    EXPECT_EQ(unit->countdown, 1);
    // The hall's initial words, posted with the initial flag, then a full parchg.
    const std::vector<DspWrite> loaded = settle();
    ASSERT_FALSE(loaded.empty());
    // A full unit's constants take 310 words, so those of unit 1 start at 310.
    EXPECT_EQ(loaded[0].address, const0 + 310);
    EXPECT_TRUE(loaded[0].flag);

    // The tenth call ends the restart. The algorithm is posted before the matrix, so that sound is
    // let through only once the program is selected.
    unit->periodic();
    std::vector<DspWrite> w = settle();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, 0x20e0821u);
    EXPECT_EQ(w[0].words, std::vector<uint32_t>{36});
    EXPECT_EQ(w[1].address, mix0 + 18);
    std::vector<float> expect(18, 0.0f);
    expect[0] = expect[1] = 1.0f;
    expect[10] = expect[11] = 1.0f; // all wet at 100 %
    EXPECT_EQ(floats(w[1]), expect);

    // At 0 a further call neither counts below zero nor posts anything.
    unit->periodic();
    EXPECT_EQ(unit->countdown, 0);
    EXPECT_TRUE(settle().empty());

    // With the program running, mix changes reach the matrix again.
    unit->fxmix->set(50.0f);
    w = settle();
    ASSERT_EQ(w.size(), 1u);
    // At 50 % the direct and effect paths both get 0.75, not 0.5.
    EXPECT_FLOAT_EQ(w[0].f(8), 0.75f);
    EXPECT_FLOAT_EQ(w[0].f(10), 0.75f);
}

TEST_F(FxUnits, SampleRateChangeRestartsOnlyUnitsWithDspPrograms)
{
    useSilentModel();
    switchTo(units[0], "GEQ");  // mode 2
    switchTo(units[1], "HALL"); // mode 3
    switchTo(units[2], "EXT");  // mode 4
    // Marks the units as running, so that a countdown found afterwards comes from the sample rate
    // change.
    units[0]->countdown = units[1]->countdown = units[2]->countdown = 0;

    fx->cfg_samplerate();
    std::vector<DspWrite> w = settle();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, mix0);
    EXPECT_EQ(w[1].address, mix0 + 18);
    for (const DspWrite& x : w) EXPECT_EQ(floats(x), std::vector<float>(18, 0.0f));
    // Shorter than after a switch: the first call reaches 1 and loads the coefficients, the second
    // posts algorithm and matrix. Modes without a DSP program, "EXT" and "NONE", are left alone.
    EXPECT_EQ(units[0]->countdown, 2);
    EXPECT_EQ(units[1]->countdown, 2);
    EXPECT_EQ(units[2]->countdown, 0);
    EXPECT_EQ(units[3]->countdown, 0);

    units[0]->periodic();
    units[0]->periodic();
    w = settle();
    // The silent model has no callbacks, so the load step adds no writes and algorithm and matrix
    // remain.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].words, std::vector<uint32_t>{15});
}

// ---------------------------------------------------------------------------------------------
// Callbacks and the coefficient path

TEST_F(FxUnits, OfflineSwitchDefinesSlotsAppliesDefaultsAndRunsParchg)
{
    useRecordingModel();
    Cfxunit* unit = units[0];
    switchTo(unit, "GEQ");

    EXPECT_STREQ(unit->slots[0]->name, "gain");
    EXPECT_STREQ(unit->slots[1]->name, "band");
    EXPECT_STREQ(unit->slots[2]->name, "show");
    for (int i = 3; i < ae::fxSlotCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(unit->slots[i]->name, "n/a");
        EXPECT_FALSE(unit->slots[i]->isEnabled());
    }
    EXPECT_FLOAT_EQ(unit->slots[0]->value, 3.0f);
    EXPECT_EQ(unit->slots[1]->value, 2.0f);
    EXPECT_EQ(unit->slots[2]->value, 1.0f);

    // The bits are gathered over all calls, because the switch and the defaults may reach parchg
    // in one pass or in several. 0x19 is 0x8 + 0x1 + 0x10.
    unsigned bits = 0;
    int inits = 0;
    for (const Call& c : takeCalls())
    {
        if (c.kind == 'i') ++inits;
        if (c.kind != 'c') continue;
        EXPECT_EQ(c.unit, 0);
        EXPECT_TRUE(c.withTable);
        bits |= c.bits;
    }
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(bits & 0x19u, 0x19u); // the switch itself, gain and band

    // Dump order: the model first, so that a load switches before it sets the slots.
    CaptureStream out;
    unit->dump(&out, false);
    EXPECT_EQ(out.text.find("mdl=GEQ"), 0u) << out.text;
    EXPECT_NE(out.text.find("gain=3"), std::string::npos) << out.text;
    // Unused slots and the "$" parameters stay out of the dump.
    EXPECT_EQ(out.text.find("n/a"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("$esrc"), std::string::npos) << out.text;
}

TEST_F(FxUnits, ParchgRunsForCoefficientCodesOnly)
{
    useRecordingModel();
    Cfxunit* unit = units[0];
    switchTo(unit, "GEQ");
    takeCalls();

    struct Case
    {
        int slot;
        float value;
        unsigned bits; // 0: no parchg
    } cases[] = {{0, 6.0f, 0x1}, {1, 4.0f, 0x10}, {2, 0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        unit->slots[c.slot]->set(c.value);
        root->wait_idle();
        const std::vector<Call> got = takeCalls();
        if (c.bits == 0)
        {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].bits, c.bits);
    }

    // The parchg's write reaches the unit's constant area, not yet the initial one.
    drv->takeDsp();
    unit->slots[0]->set(-1.5f);
    const std::vector<DspWrite> w = settle();
    ASSERT_EQ(w.size(), 1u);
    // The gain passes through cf[4], so it arrives at word 4 of the unit's constants.
    EXPECT_EQ(w[0].address, const0 + 4);
    EXPECT_FLOAT_EQ(w[0].f(0), -1.5f);
    EXPECT_FALSE(w[0].flag);

    // Mix changes do not reach the model.
    takeCalls();
    unit->fxmix->set(20.0f);
    root->wait_idle();
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(FxUnits, ReducedUnitsGetNoTable)
{
    useRecordingModel();
    // Unit 9 is a reduced one and has no delay memory, so its callbacks get a null table pointer
    // and must cope with it.
    switchTo(units[9], "GEQ");
    units[9]->slots[0]->set(1.0f);
    root->wait_idle();
    int parchgs = 0;
    for (const Call& c : takeCalls())
    {
        if (c.kind != 'c') continue;
        ++parchgs;
        EXPECT_EQ(c.unit, 9);
        EXPECT_FALSE(c.withTable);
    }
    // Without this the loop would also pass if parchg had not run at all.
    EXPECT_GT(parchgs, 0);
}

TEST_F(FxUnits, OnlineSwitchKeepsSlotPositions)
{
    useRecordingModel();
    Cfxunit* unit = units[4];
    switchTo(unit, "GEQ");
    unit->slots[0]->set(6.0f);
    // On "NONE" the slot is "n/a", yet its position must survive, as the online switch back
    // defines the gain again and expects 6 dB.
    switchTo(unit, "NONE");
    goOnline();
    takeCalls();
    switchTo(unit, "GEQ");
    for (const Call& c : takeCalls()) EXPECT_NE(c.kind, 'i');
    EXPECT_FLOAT_EQ(unit->slots[0]->value, 6.0f);

    // A reset from the insert page applies the defaults online too.
    unit->fxinit();
    EXPECT_FLOAT_EQ(unit->slots[0]->value, 3.0f);
}

// Online the console recalls a preset and sends the slots: the editor's copy only follows. A
// recall of its own would also fire on an old model's value left in "load" after a switch, and
// its writes would reach the console after the console's next switch.
TEST_F(FxUnits, OnlineAPresetRecallIsLeftToTheConsole)
{
    Cfxunit* unit = units[0];
    goOnline();
    switchTo(unit, "ZRV3");
    unit->slots[0]->setPos(29);
    settle();
    std::vector<float> before;
    for (ncl::Cpar* s : unit->slots) before.push_back(s->value);

    // Setting slot 1 to 1 asks for the recall. Online it stays at 1 and the slots after it keep
    // their values; offline it falls back to 0 once the recall is done.
    unit->slots[1]->setPos(1);
    settle();
    EXPECT_EQ(unit->slots[1]->getPos(), 1);
    for (size_t i = 2; i < before.size(); ++i) EXPECT_EQ(unit->slots[i]->value, before[i]) << "slot " << i;

    // Offline the editor recalls it itself.
    ncl::setOnline(false);
    // The slot still holds 1 from the online part, so it goes to 0 first to make the next write a
    // change.
    unit->slots[1]->setPos(0);
    unit->slots[1]->setPos(1);
    settle();
    EXPECT_EQ(unit->slots[1]->getPos(), 0);
}

TEST_F(FxUnits, RestartLoadsInitialCoefficientsThenAFullParchg)
{
    useRecordingModel();
    Cfxunit* unit = units[0];
    switchTo(unit, "GEQ");
    takeCalls();
    // Plants a stale value that must be gone when alginit looks at it.
    unit->cf[100] = 7.0f;
    // Eight calls lead from 10 to 2, where no callback is due yet.
    for (int i = 0; i < 8; ++i) unit->periodic();
    EXPECT_TRUE(takeCalls().empty());

    unit->periodic();
    // Taken without waiting, as both callbacks run inside periodic(). The order is fixed: alginit
    // fills the cleared array, then parchg with every bit set works the current slot values into
    // it.
    const std::vector<Call> got = takeCalls();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, 'a');
    EXPECT_EQ(got[0].cf100, 0.0f); // cleared first
    EXPECT_TRUE(got[0].withTable);
    EXPECT_EQ(got[1].kind, 'c');
    EXPECT_EQ(got[1].bits, 0xffffffffu);

    const std::vector<DspWrite> w = settle();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, const0);
    EXPECT_EQ(floats(w[0]), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_TRUE(w[0].flag);
    EXPECT_EQ(w[1].address, const0 + 4);
    EXPECT_FALSE(w[1].flag);
}

// A unit of another tree (a tool's or a test's engine) registers under the same number while it
// lives and unregisters when it goes: the first unit's callbacks keep posting to its own block, and
// do not find none once the other is gone.
TEST_F(FxUnits, CallbacksPostToTheirOwnUnitsBlockWhileAnotherUnitComesAndGoes)
{
    useRecordingModel();
    Cfxunit* unit = units[0];
    switchTo(unit, "GEQ");
    // Provokes three calls: parchg by the update thread after the slot change, then alginit and
    // parchg inside periodic(), which takes the countdown from 2 to 1. The gain is raised each
    // time, since an unchanged value would not start an update.
    const auto runCallbacks = [&]
    {
        takeCalls();
        unit->slots[0]->set(unit->slots[0]->value + 1.0f);
        root->wait_idle();
        unit->countdown = 2;
        unit->periodic();
        return takeCalls();
    };
    auto otherRoot = std::make_unique<ncl::Croot>("ae");
    auto otherFx = std::make_unique<ae::Cfx>(otherRoot.get(), &analysis1, &analysis2, nullptr);
    auto otherProc = std::make_unique<dsp::Cdsp_fxproc>(0);
    // Takes over number 0, so a lookup from outside a callback now finds this unit's block.
    auto other = std::make_unique<Cfxunit>(otherFx.get(), 0, otherProc.get());
    for (const bool otherLives : {true, false})
    {
        SCOPED_TRACE(otherLives);
        const std::vector<Call> got = runCallbacks();
        ASSERT_EQ(got.size(), 3u);
        // Inside a callback the lookup must give the block of the unit that runs it, whoever holds
        // the number at that moment.
        for (const Call& c : got) EXPECT_EQ(c.proc, unit->proc) << c.kind;
        EXPECT_EQ(ae::fxproc(0), otherLives ? otherProc.get() : nullptr);
        // Ends the other unit after the first pass, so the second pass runs with number 0
        // registered to nobody. The second reset does nothing.
        other.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Meters

std::vector<std::vector<int>> meterRequests;

TEST_F(FxUnits, MetersAreStoredOnlyOnline)
{
    // The hook is a plain function without captures, so it stores into a global vector. TearDown
    // removes it.
    ruv::setMeterRequestHook(
        [](int type, int index, bool flag) {
            meterRequests.push_back({type, index, flag});
        });
    meterRequests.clear();
    Cfxunit* unit = units[5];
    int l = 0, r = 0;
    unit->getInLevels(&l, &r);
    EXPECT_EQ(l, -30720);
    EXPECT_EQ(r, -30720);
    unit->getOutLevels(&l, &r);
    EXPECT_EQ(l, -30720);
    // Each read of the levels also asks for the unit's meters, even offline: two reads, two
    // requests for unit 5.
    EXPECT_EQ(meterRequests, (std::vector<std::vector<int>>{{6, 5, 0}, {6, 5, 0}}));

    // Online without a control engine still counts as offline.
    ncl::setOnline(true);
    unit->setInLevels(-256, -512);
    unit->setRtnValue(0, 99);
    unit->getInLevels(&l, &r);
    EXPECT_EQ(l, -30720);
    EXPECT_EQ(unit->getRtnValue(0), 0);

    goOnline();
    unit->setInLevels(-256, -512);
    unit->setOutLevels(-1024, -2048);
    for (int i = 0; i < 6; ++i) unit->setRtnValue(i, 10 * i - 20);
    unit->getInLevels(&l, &r);
    EXPECT_EQ(l, -256);
    EXPECT_EQ(r, -512);
    unit->getOutLevels(&l, &r);
    EXPECT_EQ(l, -1024);
    EXPECT_EQ(r, -2048);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(unit->getRtnValue(i), 10 * i - 20);

    // Return values outside 0..5 are not stored anywhere.
    unit->setRtnValue(6, 1);
    unit->setRtnValue(-1, 1);
    EXPECT_EQ(unit->getRtnValue(6), 0);
    EXPECT_EQ(unit->getRtnValue(-1), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(unit->getRtnValue(i), 10 * i - 20);

    ncl::setOnline(false);
    unit->setOutLevels(-1, -1);
    unit->setRtnValue(3, 5);
    // Offline the reads give the rest values, although -1024 and 10 had been stored before:
    // neither old values nor the new writes may show.
    unit->getOutLevels(&l, &r);
    EXPECT_EQ(l, -30720);
    EXPECT_EQ(unit->getRtnValue(3), 0);
}

// ---------------------------------------------------------------------------------------------
// DSP block of a unit

class FxProc : public ::testing::Test
{
protected:
    // No tree and no update thread here: the block posts within the call, so the writes can be
    // taken without waiting.
    vexotest::ScopedRecordingDriver drv;
};

TEST_F(FxProc, AddressesOfFullAndLiteSlots)
{
    dsp::Cdsp_fxproc p13(13); // DSP 1, lite slot 5
    EXPECT_EQ(p13.dspsel, 1);
    EXPECT_EQ(p13.slot, 5);
    const unsigned pairs[36] = {};
    // A reduced slot has no delay memory, so both table calls must post nothing rather than write
    // into another slot's area.
    p13.set_write_table(pairs);
    p13.set_read_table(0, 10, pairs, false);
    EXPECT_TRUE(drv->takeDsp().empty());
    const float words[10] = {};
    p13.set_const(0, 10, words, false);
    std::vector<DspWrite> w = drv->takeDsp();
    ASSERT_EQ(w.size(), 1u);
    // Reduced slots have 210 words each and follow the four full areas: 4 * 310 = 1240 = 0x4d8.
    // Slot 5 is the second of them, hence the further 210.
    EXPECT_EQ(w[0].address, 0x30e04d8u + 210u);

    dsp::Cdsp_fxproc p6(6); // DSP 1, full slot 2
    p6.set_algo(7);
    w = drv->takeDsp();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].address, 0x30e0822u);
    EXPECT_EQ(w[0].words, std::vector<uint32_t>{7});
    EXPECT_TRUE(w[0].flag);
}

TEST_F(FxProc, BypassDelayIsLimitedAndDoubled)
{
    dsp::Cdsp_fxproc p(0);
    // 1000 is limited to 800 and then doubled to 1600, while 3 is in range and becomes 6.
    p.set_bypdly(1000);
    p.set_bypdly(3);
    const std::vector<DspWrite> w = drv->takeDsp();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].words, std::vector<uint32_t>{1600});
    EXPECT_EQ(w[1].words, std::vector<uint32_t>{6});
    EXPECT_EQ(w[0].address, byp0);
}

TEST_F(FxProc, LongWritesGoInChunks)
{
    dsp::Cdsp_fxproc p(1);
    std::vector<float> cf(310);
    for (size_t i = 0; i < cf.size(); ++i) cf[i] = static_cast<float>(i);
    // A write carries at most 64 words, so 150 go out as 64 + 64 + 22, each chunk with its own
    // address and its own part of the source.
    p.set_const(0, 150, cf.data(), false);
    std::vector<DspWrite> w = drv->takeDsp();
    ASSERT_EQ(w.size(), 3u);
    const unsigned area = 0x20e0000 + 310;
    EXPECT_EQ(w[0].address, area);
    EXPECT_EQ(w[1].address, area + 64);
    EXPECT_EQ(w[2].address, area + 128);
    EXPECT_EQ(w[2].count, 22);
    EXPECT_FLOAT_EQ(w[2].f(0), 128.0f);

    // A count of zero posts nothing, not an empty write.
    p.set_const(5, 0, cf.data(), false);
    EXPECT_TRUE(drv->takeDsp().empty());

    // Smoothed values: with "both" also into the target copy, which is always flagged.
    p.set_dezap(10, 70, cf.data() + 10, true);
    w = drv->takeDsp();
    // 70 words make chunks of 64 and 6, and each chunk goes to both copies before the next one
    // starts, which gives four writes.
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].address, 0x20c0110u + 310 + 10);
    EXPECT_TRUE(w[0].flag);
    EXPECT_EQ(w[1].address, 0x20e0a10u + 310 + 10);
    EXPECT_TRUE(w[1].flag);
    EXPECT_EQ(w[2].address, 0x20c0110u + 310 + 74);
    EXPECT_EQ(w[3].count, 6);
    p.set_dezap(0, 2, cf.data(), false);
    w = drv->takeDsp();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_FALSE(w[0].flag);
}

TEST_F(FxProc, ReadTableSplitsPairs)
{
    dsp::Cdsp_fxproc p(2); // DSP 0, full slot 2
    std::vector<unsigned> words(200);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<unsigned>(i);
    // The words are pairs: even ones go to the first half table and odd ones to the second.
    // Starting at word 6 means pair 3, so both halves are written from entry 3, with 30 entries
    // each.
    p.set_read_table(6, 60, words.data() + 6, false);
    std::vector<DspWrite> w = drv->takeDsp();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].address, 0x20c0ae4u + 126 * 2 + 3);
    EXPECT_EQ(w[1].address, 0x20c0b11u + 126 * 2 + 3);
    ASSERT_EQ(w[0].count, 30);
    EXPECT_EQ(w[0].words[0], 6u);
    EXPECT_EQ(w[1].words[0], 7u);
    EXPECT_EQ(w[1].words[29], 65u);

    // A half table has 45 entries, the distance between the two base addresses. The 200 words are
    // therefore cut to 45 pairs, or the first half would run into the second.
    p.set_read_table(0, 200, words.data(), true);
    w = drv->takeDsp();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].count, 45);
    EXPECT_TRUE(w[0].flag);
}

TEST_F(FxProc, MixMatricesAndExternalTrim)
{
    dsp::Cdsp_fxproc p(0);
    // With the effect's mix switched off the 30 % is ignored: the direct entries 8 and 9 are 0 and
    // the effect return passes at unity.
    p.mix(dsp::FXM_MIX, false, 30.0f, 0);
    std::vector<DspWrite> w = drv->takeDsp();
    std::vector<float> expect(18, 0.0f);
    expect[0] = expect[1] = expect[10] = expect[11] = 1.0f;
    EXPECT_EQ(floats(w.at(0)), expect);

    p.mix(dsp::FXM_EXT, true, 50.0f, 2);
    w = drv->takeDsp();
    expect.assign(18, 0.0f);
    // Mode 2 is mid/side: the negative entries form the difference signal on the way out, and
    // entry 15 does the same on the way back.
    const float in[8] = {0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
    std::copy(in, in + 8, expect.begin());
    expect[8] = expect[9] = 0.75f;
    expect[14] = 0.75f;
    expect[15] = -0.75f;
    expect[16] = expect[17] = 0.75f;
    EXPECT_EQ(floats(w.at(0)), expect);

    // The trim reposts just the eight input gains and scales them, 0.5 * 0.5 = 0.25, keeping the
    // signs of the mid/side mode. The other ten words stay as they are.
    p.set_exttrim(0.5f);
    w = drv->takeDsp();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].address, mix0);
    EXPECT_EQ(floats(w[0]), (std::vector<float>{0.25f, -0.25f, 0.25f, 0.25f, 0.25f, -0.25f, 0.25f, 0.25f}));

    p.mix(dsp::FXM_NONE, true, 50.0f, 0);
    drv->takeDsp();
    p.set_exttrim(0.5f);
    w = drv->takeDsp();
    // The trim follows the mode of the latest mix() call: after mode 0 no entry is negative.
    EXPECT_EQ(floats(w.at(0)), std::vector<float>(8, 0.25f));

    // External stereo, off: the insert's trim goes in, the return passes at unity.
    p.mix(dsp::FXM_EXT, false, 10.0f, 1);
    w = drv->takeDsp();
    expect.assign(18, 0.0f);
    expect[0] = expect[1] = expect[4] = expect[5] = 0.5f;
    expect[14] = expect[15] = 1.0f;
    EXPECT_EQ(floats(w.at(0)), expect);
}

} // namespace
