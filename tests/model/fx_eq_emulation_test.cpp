/*
 * Checks the equalizer emulations, effect models that wrap an equalizer design function behind a
 * mix control. The table emulations drives most tests: it pairs each effect with its ae::eq_parchg
 * function, its section counts and settings that shape its bands. The main test loads an effect,
 * changes slots through run, and calls the same design function on the unit's own slots, so the
 * words sent must equal a fresh design. emulationSection cuts the sent block into biquads for
 * these comparisons. Other tests pin the slot defaults, the flat response at mix 0 and MACH4's
 * choice of shapes by rate.
 */
#include "model/audio/ae_eqmodel.h"
#include "model/dynamics_eq/dspmath_biquad.h"
#include "model/equalizer_fixture.h"
#include "model/filter_eval.h"
#include "model/fx_model_fixture.h"

#include <cmath>
#include <string>

namespace
{

using fxtest::FxModels;
using fxtest::UnitImage;
using vexotest::nearSection;

using Parchg = void (*)(int, ae::Ceqslots, float, unsigned, int, Cbiquad*);

struct EmulationCase
{
    const char* code;
    // Counts the mix slot too, so the last enabled slot is slots[slots - 1] and the one after it
    // must be disabled.
    int slots;
    float mixMax; // the mix range is 0..mixMax, or the single value 100
    Parchg model;
    int usage; // the sections' layout the model designs for
    int sections;
    // Equal to sections for MACH4 alone; the other rows leave between four and six sections at the
    // end as pass-through.
    int designed;         // sections that the model shapes; the rest pass through
    const char* settings; // away from the defaults, every band shaped
    // Must be a slot that accepts both 1.5 and 2.5, the values the send test alternates between.
    const char* single;   // a slot that shapes one band only
};

const EmulationCase emulations[] = {
    {"SOUL", 13, 125.0f, ae::eq_parchg_ssl_g, ae::EQU_BUS, 10, 5,
     "lf=4,lg=3,lmf=2,lmf3=0,lmq=7,lmg=-4,hmf=8,hmf3=1,hmq=2,hmg=2.5,hf=5,hg=-3", "lg"},
    {"E88", 15, 125.0f, ae::eq_parchg_neve88rs, ae::EQU_BUS, 10, 4,
     "lf=5,lg=4,lq=high,lt=bell,lmf=6,lmg=-3,lmq=2,hmf=3,hmg=2,hmq=8,hf=4,hg=-2,hq=high,ht=bell", "lg"},
    {"E84", 9, 125.0f, ae::eq_parchg_neve84, ae::EQU_BUS, 10, 5,
     "g=3,lf=110,lg=4,mf=3k2,mg=-3,mq=high,hf=10k,hg=2", "lg"},
    {"F110", 16, 125.0f, ae::eq_parchg_zav110, ae::EQU_BUS, 10, 5,
     "peq=1,lmf=3,lmg=3,lmq=6,lmf3=1,hmf=6,hmg=-4,hmq=3,hmf3=0,shv=1,lf=160,lg=-2,hf=4k7,hg=3,g=2", "lg"},
    {"PULSAR", 17, 100.0f, ae::eq_parchg_pultec_duo, ae::EQU_BUS, 10, 6,
     "eq1=1,1lb=6,1latt=2,1lf=60,1hw=3,1hb=5,1hf=8k,1hatt=4,1hattf=10k,"
     "eq5=1,5lb=3,5lf=500,5md=4,5mf=2k,5hb=6,5hf=4k",
     "1lb"},
    {"MACH4", 9, 100.0f, ae::eq_parchg_maag4, ae::EQU_CHANNEL, 6, 6,
     "sub=2,40=-3,160=1.5,650=-1,2k5=4,air=6,airm=10k,again=0", "40"},
};

Cbiquad emulationSection(const UnitImage& img, int j)
{
    Cbiquad b{};
    // Sections lie one after the other with five words each, so section 3 starts at word 15. The
    // words keep the order in which they were sent, BQ_LAYOUT.
    for (int k = 0; k < 5; ++k) b.c[k] = img.coef(5 * j + k);
    return b;
}

TEST_F(FxModels, EmulationsDefineMixThenTheirModelsSlots)
{
    for (const EmulationCase& e : emulations)
    {
        SCOPED_TRACE(e.code);
        switchTo(0, e.code);
        ae::Cfxunit* u = unit(0);
        ncl::Cpar* mix = u->slots[0];
        EXPECT_STREQ(mix->name, "mix");
        EXPECT_STREQ(mix->longName, "MIX");
        EXPECT_FLOAT_EQ(mix->value, 100.0f);
        // A range of 0 to 125 has 126 positions. The models fixed at 100 have a single one, so
        // setting 0 leaves them at 100, and 200 is held at the upper end in both kinds.
        EXPECT_EQ(mix->steps(), e.mixMax > 100.0f ? 126 : 1);
        mix->set(0.0f);
        EXPECT_FLOAT_EQ(mix->value, e.mixMax > 100.0f ? 0.0f : 100.0f);
        mix->set(200.0f);
        EXPECT_FLOAT_EQ(mix->value, e.mixMax);
        EXPECT_TRUE(u->slots[e.slots - 1]->isEnabled());
        EXPECT_FALSE(u->slots[e.slots]->isEnabled());
    }
}

TEST_F(FxModels, EmulationDefaultsSelectTheirEntries)
{
    const struct
    {
        const char* code;
        const char* key;
        // A null text leaves only the position to check.
        const char* text;
        int position;
    } cases[] = {
        {"E84", "mq", "LOW", 0},    {"E84", "lf", "35", 1},      {"E84", "hf", "16k", 2},
        {"E84", "mf", "1k6", 3},    {"E88", "ht", "SHELV", 1},   {"E88", "lq", "LOW", 0},
        {"F110", "lf", "56", 1},    {"F110", "hf", "10k", 3},    {"PULSAR", "1hattf", "20k", 2},
        {"PULSAR", "5mf", "1k", 4}, {"MACH4", "airm", "40k", 5}, {"MACH4", "again", nullptr, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        switchTo(0, "NONE");
        switchTo(0, c.code);
        ncl::Cpar* s = nullptr;
        // The search ends at the first slot with the key. It covers all slots of the unit, so a
        // missing key shows up as the null pointer tested next.
        for (int i = 0; i < ae::fxSlotCount && s == nullptr; ++i)
            if (std::string(unit(0)->slots[i]->name) == c.key) s = unit(0)->slots[i];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPos(), c.position);
        if (c.text != nullptr)
        {
            EXPECT_STREQ(s->getString(false), c.text);
        }
    }
    // EVEN 84's high band lists "OFF" last, its low band first.
    switchTo(0, "E84");
    EXPECT_EQ(unit(0)->exec("hf=off,lf=off"), 0);
    settle(0);
    // Slot 0 is mix and the model's own slots follow, which puts lf at 2 and hf at 7. "OFF" is
    // thus position 3 in one list and 0 in the other.
    EXPECT_EQ(unit(0)->slots[7]->getPos(), 3);
    EXPECT_EQ(unit(0)->slots[2]->getPos(), 0);
}

// The words are the model's sections for the slots after "mix", with mix / 100 as the amount,
// sent whole after any change; the sections the model does not shape pass through.
TEST_F(FxModels, EmulationsSendTheirModelsSectionsScaledByTheMix)
{
    for (float fs : {48000.0f, 44100.0f})
        for (const EmulationCase& e : emulations)
        {
            SCOPED_TRACE(std::string(e.code) + " at " + std::to_string(fs));
            setRate(fs);
            switchTo(0, "NONE");
            switchTo(0, e.code);
            run(0, e.settings);
            float band = 2.5f;
            for (float mix : {100.0f, 0.0f, 125.0f, 37.0f})
            {
                // A model fixed at 100 would hold that value for every requested mix, and the
                // design below would then be computed with the wrong amount.
                if (mix != 100.0f && e.mixMax == 100.0f) continue;
                SCOPED_TRACE(mix);
                run(0, ("mix=" + std::to_string(mix)).c_str());
                // One slot that shapes a single band: still the whole block goes.
                band = 4.0f - band;
                const std::string change = e.single + ("=" + std::to_string(band));
                const UnitImage img = run(0, change.c_str());
                EXPECT_EQ(img.cd.size(), static_cast<size_t>(5 * e.sections));
                Cbiquad want[10];
                // slots + 1 skips mix, which goes in as the amount instead: mix=37 becomes 0.37.
                // The slots are read after run has applied the change, so both sides see the same
                // settings.
                e.model(0, unit(0)->slots + 1, mix / 100.0f, 0, e.usage, want);
                for (int j = 0; j < e.sections; ++j)
                    EXPECT_TRUE(vexotest::sameSection(emulationSection(img, j), want[j])) << "section " << j;
                Cbiquad through{};
                through.byp(BQ_LAYOUT);
                // Empty for MACH4, where all six sections are shaped.
                for (int j = e.designed; j < e.sections; ++j)
                    EXPECT_TRUE(vexotest::sameSection(emulationSection(img, j), through)) << "section " << j;
                // Only MACH4 gets past this line. At full mix a section equal to the pass-through
                // would mean that its setting had no effect.
                if (e.designed < e.sections || mix != 100.0f) continue;
                // Every section shaped: none of them passes through.
                for (int j = 0; j < e.designed; ++j)
                    EXPECT_FALSE(vexotest::sameSection(emulationSection(img, j), through)) << "section " << j;
            }
        }
}

// At mix 0 the mixed models pass the signal unchanged whatever their settings.
TEST_F(FxModels, EmulationsAtMixZeroAreFlat)
{
    for (const EmulationCase& e : emulations)
    {
        // PULSAR and MACH4 cannot leave 100, so they have no flat setting. The models that remain
        // all have ten sections, as the arrays below need.
        if (e.mixMax == 100.0f) continue;
        SCOPED_TRACE(e.code);
        switchTo(0, e.code);
        run(0, e.settings);
        const UnitImage img = run(0, "mix=0");
        Cbiquad s[10];
        for (int j = 0; j < 10; ++j) s[j] = emulationSection(img, j);
        // The whole cascade is measured, not each section, so the sections may cancel each other.
        // The tolerance is 0.05 dB at each frequency.
        for (double f : {40.0, 400.0, 4000.0, 15000.0})
            EXPECT_NEAR(20.0 * std::log10(std::abs(filtertest::cascade(s, 10, BQ_LAYOUT, f, 48000.0))), 0.0,
                        0.05)
                << f;
    }
}

// MACH EQ4's fixed shapes: the 48 kHz set above 46 kHz only. The sub band's poles tell them apart.
TEST_F(FxModels, Mach4TakesItsShapesByRate)
{
    // 46000 itself belongs to the lower set, which fixes the comparison as strictly above. The two
    // sets differ only from the fourth decimal on, so the values are compared to float precision.
    const struct
    {
        float fs, a1, a2;
    } cases[] = {
        {48000.0f, 1.997446f, -0.9974474f},
        {46000.0f, 1.99722f, -0.9972219f},
        {44100.0f, 1.99722f, -0.9972219f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fs);
        setRate(c.fs);
        // The rate is set first and the model then loaded anew, so the image of the switch holds
        // shapes chosen at the new rate.
        switchTo(0, "NONE");
        const UnitImage img = switchTo(0, "MACH4");
        EXPECT_EQ(img.cd.size(), 30u);
        const Cbiquad sub = emulationSection(img, 0);
        EXPECT_FLOAT_EQ(sub.get(Cbiquad::A1, BQ_LAYOUT), c.a1);
        EXPECT_FLOAT_EQ(sub.get(Cbiquad::A2, BQ_LAYOUT), c.a2);
    }
}

} // namespace
