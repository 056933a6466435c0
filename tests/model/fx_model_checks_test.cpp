// Checks every model of this family must pass: its default preset runs clean, a unit dumped and
// read back restores every slot, and the words after the default preset do not depend on the order
// in which its slots changed.

#include "model/fx/fx_chorus.h"
#include "model/fx/fx_delay.h"
#include "model/fx/fx_delreverb.h"
#include "model/fx/fx_pitch.h"
#include "model/fx_model_fixture.h"

#include "core/capture_stream.h"

#include <string>
#include <vector>

namespace
{

using fxtest::FxModels;
using fxtest::UnitImage;

struct Model
{
    const char* code;
    const char* defaults;
    bool lite; // offered by the reduced units too
};

// The pitch fix sets its note switches directly after its command list.
const std::string pitchFixDefaults =
    std::string(ae::fx_defaults_pitchcorr) +
    ",sw_c=0,sw_db=0,sw_d=0,sw_eb=0,sw_e=0,sw_f=0,sw_gb=0,sw_g=0,sw_ab=0,sw_a=0,sw_bb=0,sw_b=0";

const Model models[] = {
    {"ST-DL", ae::fx_defaults_stereo_delay, false}, {"TAP-DL", ae::fx_defaults_ultratap_delay, false},
    {"TAPE-DL", ae::fx_defaults_tape_delay, false}, {"OILCAN", ae::fx_defaults_telray_delay, false},
    {"BBD-DL", ae::fx_defaults_bbd_delay, false},   {"CHORUS", ae::fx_defaults_chorus, false},
    {"FLANGER", ae::fx_defaults_flanger, false},    {"DIMCRS", ae::fx_defaults_dimension_crs, false},
    {"DEL/REV", ae::fx_defaults_delreverb, false},  {"PITCH", ae::fx_defaults_stereo_pitch, false},
    {"D-PITCH", ae::fx_defaults_dual_pitch, false}, {"DOUBLE", ae::fx_defaults_doubler, true},
    {"PCORR", pitchFixDefaults.c_str(), true},      {"EXT", "egrp=OFF,ein=1,emode=ST,lat=45,trim=0", true},
};

constexpr int levelSteps = 1024;

// The items of a command list, one by one.
std::vector<std::string> items(const char* list)
{
    std::vector<std::string> out;
    std::string item;
    for (const char* c = list;; ++c)
    {
        if (*c == ',' || *c == 0)
        {
            out.push_back(item);
            item.clear();
            if (*c == 0) return out;
        }
        else
            item += *c;
    }
}

// Moves every defined slot to a step of its own; fader levels to where their dump is exact enough.
void scramble(ae::Cfxunit* u, int n, int seed)
{
    for (int i = 0; i < n; ++i)
    {
        ncl::Cpar* s = u->slots[i];
        if (s->steps == levelSteps)
            s->setPos(900 + i);
        else if (s->steps > 1)
            s->setPos((seed * i + 1) % s->steps);
    }
}

int definedSlots(ae::Cfxunit* u)
{
    int n = 0;
    while (n < ae::fxSlotCount && u->slots[n]->isEnabled()) ++n;
    return n;
}

TEST_F(FxModels, DefaultPresetsRunWithoutError)
{
    for (const Model& m : models)
    {
        SCOPED_TRACE(m.code);
        for (int u : {0, 9})
        {
            if (u == 9 && !m.lite) continue;
            switchTo(u, m.code);
            EXPECT_EQ(unit(u)->exec(m.defaults), 0);
            EXPECT_GT(definedSlots(unit(u)), 0);
        }
    }
}

TEST_F(FxModels, ADumpedUnitReadsBackEverySlot)
{
    for (const Model& m : models)
    {
        SCOPED_TRACE(m.code);
        ae::Cfxunit* u = unit(0);
        switchTo(0, m.code);
        // Away from the defaults: every slot to a step of its own.
        const int n = definedSlots(u);
        scramble(u, n, 3);
        settle(0);
        std::vector<int> positions;
        for (int i = 0; i < n; ++i) positions.push_back(u->slots[i]->getPos());

        CaptureStream out;
        u->dump(&out, false);
        switchTo(0, "NONE");
        EXPECT_EQ(u->exec(out.text.c_str()), 0) << out.text;
        settle(0);
        ASSERT_EQ(definedSlots(u), n);
        for (int i = 0; i < n; ++i)
        {
            if (u->slots[i]->steps == levelSteps)
                EXPECT_NEAR(u->slots[i]->getPos(), positions[i], 2) << i << " " << out.text;
            else
                EXPECT_EQ(u->slots[i]->getPos(), positions[i]) << i << " " << out.text;
        }
    }
}

TEST_F(FxModels, WordsAfterTheDefaultPresetDoNotDependOnTheOrderOfChanges)
{
    for (const Model& m : models)
    {
        SCOPED_TRACE(m.code);
        // Unit 0 the plain way; units 1 and 2 from other values, then the preset's items one by
        // one, first to last and last to first.
        switchTo(0, "NONE");
        const UnitImage plain = switchTo(0, m.code);
        const std::vector<std::string> preset = items(m.defaults);
        for (int u : {1, 2})
        {
            SCOPED_TRACE(u);
            switchTo(u, "NONE");
            UnitImage stepwise = switchTo(u, m.code);
            const fxtest::UnitAreas areas(u);
            scramble(unit(u), definedSlots(unit(u)), 5);
            settle(u);
            fxtest::addWrites(stepwise, areas, last);
            for (size_t k = 0; k < preset.size(); ++k)
            {
                const std::string& item = preset[u == 1 ? k : preset.size() - 1 - k];
                EXPECT_EQ(unit(u)->exec(item.c_str()), 0) << item;
                settle(u);
                fxtest::addWrites(stepwise, areas, last);
            }
            for (const auto& [i, w] : plain.cf) EXPECT_EQ(stepwise.cf.at(i), w) << "constant " << i;
            for (const auto& [i, w] : plain.cd) EXPECT_EQ(stepwise.cd.at(i), w) << "coefficient " << i;
            for (const auto& [i, w] : plain.tbl) EXPECT_EQ(stepwise.tbl.at(i), w) << "read entry " << i;
        }
    }
}

} // namespace
