/*
 * Keeps the starting parameter values of the reverbs as text commands and replays them on an
 * effect node. Each array holds lines of name=value pairs, and a table ties a model code to its
 * array. Applying the defaults means finding that array and passing its lines to the node's exec
 * in array order. The names are those of the parameter definitions, such as pdel or dcy.
 */
#include "core/ncl_node.h"
#include "model/fx/fx_reverbs.h"

#include <iterator>

namespace ae
{

namespace
{
// ZRV3's first command also names "page=0", which is no slot of the model and changes nothing;
// it is left out so that the defaults apply without an error.
const char* const zrv3[] = {
    "preset=#29",
    "erpdly=11,ertype=church,ersize=lrg,erpos=near,erbal=0,erlc=20,ercol=40,erlvl=-6",
    "rvtype=smooth,rvwid=x-wide,rvpdly=0,dcy=2.88,diff=6,rvbal=0,rvlvl=-6",
    ("ldcy=1,lmdcy=1,hmdcy=1,hdcy=1,hsoft=-50,lxo=92,mxo=774,hxo=3k8,lshv=178,lsdmp=0,hcut=6k5,mtype=c,"
     "mrate=-30,mwid=156"),
};

// The adjacent literals join into a single command, so the split value reads hc=10k.
const char* const vintageRoom[] = {"pdel=20,dcy=1.14,size=15,dens=30,erlvl=30,lmult=1.1,hmult=0.7,lc=80,hc="
                                   "10k,frz=0,erl=28,err=34,add=0,lvl=0"};
// The output is named by its text: a number is no value of an enumeration, so "out=0" would fail
// and leave the output as it was.
const char* const vintageReverb[] = {
    "pdel=20,dcy=1.5,lmult=1,hmult=0.7,mod=100,lc=75,hc=12k,out=front,trans=0"};
const char* const vintagePlate[] = {"pdel=20,dcy=2,lc=80,col=8"};

const char* const spring[] = {"dcy=3,dens=20,low=15,high=35"};
const char* const bluePlate[] = {
    "pdel=32,dcy=1.62,size=40,damp=6k5,diff=25,lc=60,hc=7200,mult=1.1,xover=217,mdep=20,mspd=20"};
const char* const shimmer[] = {"pdel=100,dcy=3,size=25,lc=80,hc=5000,damp=50,shim=50,shine=50"};

const char* const hall[] = {
    "pdel=50,dcy=1.57,size=50,damp=5k7,diff=25,lc=83,hc=7200,mult=0.95,sprd=25,shp=50,mspd=30"};
const char* const room[] = {"pdel=40,dcy=2.5,size=50,damp=5k7,diff=40,lc=83,hc=7200,mult=1.2,sprd=25,shp=0,"
                            "spin=30,ecl=250,ecr=350,efl=20,efr=20"};
// The chamber's echo levels are named ell and elr, where the room and the plate have efl and efr.
const char* const chamber[] = {
    "pdel=30,dcy=1.35,size=25,damp=5k,diff=50,lc=122,hc=5k,mult=1.15,sprd=10,shp=100,spin=30,"
    "ecl=91,ecr=115,ell=-25,elr=-25"};
const char* const plate[] = {
    "pdel=30,dcy=1.61,size=20,damp=9k7,diff=60,lc=105,hc=9k5,mult=1.2,sprd=40,att=60,spin=30,"
    "ecl=230,ecr=200,efl=15,efr=15"};

const char* const ambience[] = {"pdel=4,size=60,dcy=0.84,tail=70,damp=5k,diff=30,mod=20,lc=70,hc=8k"};
// The shaping control is att here and rise in the reverse set, which has no dens parameter.
const char* const gated[] = {"pdel=8,att=6,dcy=0.3,dens=22,diff=30,sprd=60,lc=80,hsf=5k,hsg=-12"};
const char* const reverse[] = {"pdel=30,rise=40,dcy=0.6,diff=24,sprd=78,lc=100,hsf=8k,hsg=-12"};

const char* const concert[] = {
    "pdel=40,dcy=2.0,size=50,damp=5k7,diff=25,lc=83,hc=7200,mult=1.2,sprd=25,shp=15,spin=30,"
    "rfl=270,rfr=330,rfll=-20,rflr=-20,depth=12,crs=10"};

struct Defaults
{
    int modelCode;
    std::span<const char* const> lines;
};

// The first match wins, so a model code must not appear twice; the order of the entries is
// otherwise free.
const Defaults defaults[] = {
    {26, zrv3},      {8, vintageRoom}, {9, vintageReverb}, {10, vintagePlate}, {14, spring},
    {27, bluePlate}, {13, shimmer},    {2, hall},          {3, room},          {4, chamber},
    {5, plate},      {7, ambience},    {11, gated},        {12, reverse},      {6, concert},
};
} // namespace

// An unknown code gives an empty span, and applyReverbDefaults then runs no command. The span
// views static arrays, so it stays valid for the whole run.
std::span<const char* const> reverbDefaults(int modelCode)
{
    for (const Defaults& d : defaults)
        if (d.modelCode == modelCode) return d.lines;
    return {};
}

void applyReverbDefaults(int modelCode, ncl::Cnode* unit)
{
    for (const char* line : reverbDefaults(modelCode)) unit->exec(line);
}

} // namespace ae
