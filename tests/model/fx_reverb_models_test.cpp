/*
 * Runs two checks over a table of reverb models. The first switches to a model and replays its
 * default lines, which must succeed and move no slot. The second moves the slots, dumps them as
 * text, resets the unit and reads the text back, comparing complete slot snapshots at each stage.
 * The table's command strings decide how much the second check proves, so it first confirms that
 * they really changed the slots.
 */
#include "model/fx/fx_reverbs.h"
#include "model/fx_reverb_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// What every reverb model shares: defaults that apply without an error, and a dump that restores
// every slot.
namespace
{
struct ReverbModel
{
    const char* code;
    int modelCode;
    const char* changes; // moves every slot away from its default
    const char* reset;   // what the defaults leave alone
};

// GoogleTest finds this overload by argument-dependent lookup and prints the model's code in
// messages instead of the struct's raw bytes.
void PrintTo(const ReverbModel& m, std::ostream* out)
{
    *out << m.code;
}

// A row's changes must move each used slot except "load", or DumpRestoresEverySlot fails naming
// the slot that stayed. ZRV3 needs view=0 as its reset because fxinit() leaves that slot alone.
const ReverbModel reverbModels[] = {
    {"HALL", 2, "pdel=10,size=20,dcy=3,mult=1.5,damp=2k,lc=40,hc=12k,shp=200,sprd=5,diff=3,mspd=90", ""},
    {"ROOM", 3,
     "pdel=10,size=20,dcy=3,mult=2,damp=2k,lc=40,hc=12k,shp=200,sprd=5,diff=3,spin=90,ecl=5,ecr=6,efl=-70,"
     "efr=70",
     ""},
    {"CHAMBER", 4,
     "pdel=10,size=20,dcy=3,mult=2,damp=2k,lc=40,hc=12k,shp=200,sprd=5,diff=3,spin=90,ecl=5,ecr=6,"
     "ell=-3,elr=2",
     ""},
    {"PLATE", 5,
     "pdel=10,size=30,dcy=3,mult=2,damp=2k,lc=40,hc=12k,att=20,sprd=5,diff=3,spin=90,ecl=5,ecr=6,efl=-70,"
     "efr=70",
     ""},
    {"CONCERT", 6,
     "pdel=10,size=30,dcy=3,mult=2,damp=2k,lc=40,hc=12k,shp=40,sprd=5,diff=3,depth=3,rfl=5,rfr=6,"
     "rfll=-3,rflr=2,spin=90,crs=60",
     ""},
    {"AMBI", 7, "pdel=10,size=20,dcy=3,tail=10,damp=2k,diff=3,mod=90,lc=40,hc=12k", ""},
    {"V-ROOM", 8,
     "pdel=10,size=20,dcy=3,dens=5,erlvl=80,lmult=2,hmult=2,lc=40,hc=12k,frz=1,erl=5,err=6,add=1,lvl=3", ""},
    {"V-REV", 9, "pdel=10,dcy=3,lmult=2,hmult=0.3,mod=10,lc=40,hc=6k,out=rear,trans=1", ""},
    {"V-PLATE", 10, "pdel=10,dcy=3,lc=40,col=-5", ""},
    {"GATED", 11, "pdel=10,att=20,dcy=0.8,dens=5,diff=3,sprd=5,lc=40,hsf=12k,hsg=-3", ""},
    {"REVERSE", 12, "pdel=10,rise=20,dcy=0.8,diff=3,sprd=5,lc=40,hsf=12k,hsg=-3", ""},
    {"SHIMMER", 13, "pdel=10,size=40,dcy=8,lc=40,hc=2k,damp=10,shim=90,shine=10", ""},
    {"SPRING", 14, "dcy=5,dens=5,low=40,high=10", ""},
    {"ZRV3", 26,
     "preset=#3,erpdly=50,ertype=alley,ersize=sml,erpos=dist,erbal=-20,erlc=100,ercol=-7,erlvl=-30,"
     "rvtype=fast,rvwid=wide,rvpdly=50,dcy=8,diff=-20,rvbal=30,rvlvl=-20,ldcy=2,lmdcy=0.5,hmdcy=0.6,"
     "hdcy=0.7,hsoft=20,lxo=200,mxo=1k5,hxo=10k,lshv=50,lsdmp=-6,hcut=12k,mtype=f,mrate=40,mwid=20,view=1",
     "view=0"},
    {"BPLATE", 27, "pdel=10,size=20,dcy=3,mult=1.5,damp=2k,lc=40,hc=12k,xover=100,mdep=40,mspd=90,diff=3",
     ""},
};

class ReverbModels : public vexotest::FxReverb, public ::testing::WithParamInterface<ReverbModel>
{
protected:
    // Covers the unit's complete slot array, unused slots included, so a stray write to one of
    // those shows up in a comparison too.
    std::vector<float> values() const
    {
        std::vector<float> v;
        for (ncl::Cpar* s : unit->slots) v.push_back(s->value);
        return v;
    }
    // Counts the slots before the first one named "n/a"; the bound is tested first, so a model
    // that fills the array is not read past its end.
    int used() const
    {
        int n = 0;
        while (n < ae::fxSlotCount && std::string(unit->slots[n]->name) != "n/a") ++n;
        return n;
    }
};

INSTANTIATE_TEST_SUITE_P(All, ReverbModels, ::testing::ValuesIn(reverbModels),
                         [](const auto& info)
                         {
                             // GoogleTest parameter names may not contain a dash, so "V-ROOM"
                             // becomes "VROOM".
                             std::string name = info.param.code;
                             std::erase(name, '-');
                             return name;
                         });

TEST_P(ReverbModels, DefaultsApplyWithoutError)
{
    const ReverbModel& m = GetParam();
    choose(m.code);
    EXPECT_EQ(unit->getModelCode(), m.modelCode);
    const auto lines = ae::reverbDefaults(m.modelCode);
    // Stops here on an empty list, which would otherwise let the loop below pass without running a
    // line.
    ASSERT_FALSE(lines.empty());
    const std::vector<float> defaults = values();
    for (const char* line : lines) EXPECT_EQ(unit->exec(line), 0) << line;
    root->wait_idle();
    EXPECT_EQ(values(), defaults) << "the switch applied these defaults";
}

TEST_P(ReverbModels, DumpRestoresEverySlot)
{
    const ReverbModel& m = GetParam();
    choose(m.code);
    const std::vector<float> defaults = values();
    run(m.changes);
    const std::vector<float> changed = values();
    // A slot still at its default would be restored by fxinit() alone and prove nothing about the
    // dump. "load" is exempt because the changes do not set it.
    for (int i = 0; i < used(); ++i)
        if (std::string(unit->slots[i]->name) != "load")
        {
            EXPECT_NE(changed[i], defaults[i])
                << unit->slots[i]->name << " is not moved by the test's changes";
        }

    const std::string text = dump();
    // Goes back to the defaults first, so the changed values can only return through the dumped
    // text.
    unit->fxinit();
    if (*m.reset != 0) run(m.reset);
    root->wait_idle();
    EXPECT_EQ(values(), defaults);
    EXPECT_EQ(unit->exec(text.c_str()), 0) << text;
    root->wait_idle();
    EXPECT_EQ(values(), changed) << text;
}

} // namespace
