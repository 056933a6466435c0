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

using fxtest::definedSlots;
using fxtest::FxModels;
using fxtest::UnitImage;

struct CheckedModel
{
    const char* code;
    const char* defaults;
    bool lite; // offered by the reduced units too
};

// The pitch fix sets its note switches directly after its command list.
const std::string pitchFixDefaults =
    std::string(ae::fx_defaults_pitchcorr) +
    ",sw_c=0,sw_db=0,sw_d=0,sw_eb=0,sw_e=0,sw_f=0,sw_gb=0,sw_g=0,sw_ab=0,sw_a=0,sw_bb=0,sw_b=0";

const char* const geqDefaults =
    "type=STD,20=0,25=0,31=0,40=0,50=0,63=0,80=0,100=0,125=0,160=0,200=0,250=0,315=0,400=0,500=0,630=0,800=0,"
    "1k=0,1k25=0,1k6=0,2k=0,2k5=0,3k15=0,4k=0,5k=0,6k3=0,8k=0,10k=0,12k5=0,16k=0,20k=0,TRIM=0";
const char* const piaDefaults = "mix=100,g=0,31=0,63=0,125=0,250=0,500=0,1k=0,2k=0,4k=0,8k=0,16k=0";
const char* const soulDefaults =
    "mix=100,lf=2,lg=0,lmf=6,lmf3=1,lmq=5,lmg=0,hmf=3,hmf3=0,hmq=5,hmg=0,hf=8,hg=0";
const char* const even88Defaults =
    "mix=100,lf=2,lg=0,lq=low,lt=shelv,lmf=3,lmg=0,lmq=5,hmf=5,hmg=0,hmq=5,hf=7,hg=0,hq=low,ht=shelv";
const char* const even84Defaults = "mix=100,g=0,lf=35,lg=0,mf=1k6,mg=0,mq=low,hf=16k,hg=0";
const char* const f110Defaults =
    "mix=100,peq=1,lmf=7,lmg=0,lmq=5,lmf3=0,hmf=3,hmg=0,hmq=5,hmf3=0,shv=1,lf=56,lg=0,hf=10k,hg=0,g=0";
const char* const pulsarDefaults =
    "mix=100,eq1=1,1lb=0,1latt=0,1lf=30,1hw=5,1hb=0,1hf=10k,1hatt=0,1hattf=20k,"
    "eq5=1,5lb=0,5lf=300,5md=0,5mf=1k,5hb=0,5hf=3k";
const char* const mach4Defaults = "mix=100,sub=0,40=0,160=0,650=0,2k5=0,air=0,airm=40k,again=1";

const CheckedModel checkedModels[] = {
    {"ST-DL", ae::fx_defaults_stereo_delay, false},
    {"TAP-DL", ae::fx_defaults_ultratap_delay, false},
    {"TAPE-DL", ae::fx_defaults_tape_delay, false},
    {"OILCAN", ae::fx_defaults_telray_delay, false},
    {"BBD-DL", ae::fx_defaults_bbd_delay, false},
    {"CHORUS", ae::fx_defaults_chorus, false},
    {"FLANGER", ae::fx_defaults_flanger, false},
    {"DIMCRS", ae::fx_defaults_dimension_crs, false},
    {"DEL/REV", ae::fx_defaults_delreverb, false},
    {"PITCH", ae::fx_defaults_stereo_pitch, false},
    {"D-PITCH", ae::fx_defaults_dual_pitch, false},
    {"DOUBLE", ae::fx_defaults_doubler, true},
    {"PCORR", pitchFixDefaults.c_str(), true},
    {"EXT", "egrp=OFF,ein=1,emode=ST,lat=45,trim=0", true},
    {"GEQ", geqDefaults, true},
    {"PIA", piaDefaults, true},
    {"SOUL", soulDefaults, true},
    {"E88", even88Defaults, true},
    {"E84", even84Defaults, true},
    {"F110", f110Defaults, true},
    {"PULSAR", pulsarDefaults, true},
    {"MACH4", mach4Defaults, true},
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
void scrambleSlots(ae::Cfxunit* u, int n, int seed)
{
    for (int i = 0; i < n; ++i)
    {
        ncl::Cpar* s = u->slots[i];
        if (s->steps() == levelSteps)
            s->setPos(900 + i);
        else if (s->steps() > 1)
            s->setPos((seed * i + 1) % s->steps());
    }
}

TEST_F(FxModels, DefaultPresetsRunWithoutError)
{
    for (const CheckedModel& m : checkedModels)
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
    for (const CheckedModel& m : checkedModels)
    {
        SCOPED_TRACE(m.code);
        ae::Cfxunit* u = unit(0);
        switchTo(0, m.code);
        // Away from the defaults: every slot to a step of its own.
        const int n = definedSlots(u);
        scrambleSlots(u, n, 3);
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
            if (u->slots[i]->steps() == levelSteps)
                EXPECT_NEAR(u->slots[i]->getPos(), positions[i], 2) << i << " " << out.text;
            else
                EXPECT_EQ(u->slots[i]->getPos(), positions[i]) << i << " " << out.text;
        }
    }
}

TEST_F(FxModels, WordsAfterTheDefaultPresetDoNotDependOnTheOrderOfChanges)
{
    for (const CheckedModel& m : checkedModels)
    {
        SCOPED_TRACE(m.code);
        expectWordsIndependentOfOrder(m.code, items(m.defaults),
                                      [](ae::Cfxunit* u) { scrambleSlots(u, definedSlots(u), 5); });
    }
}

} // namespace
