/*
 * Gives each compressor and expander model its parameters and its starting values. A pardef
 * function fills the caller's slot array s and count n with ranges, units, formats and choice
 * texts; its init partner then sets the node from a text of name=value pairs. The two meet through
 * the slot names, so renaming a slot means changing the init text too, and the slots must exist
 * before the init runs. Ratio tables pair a stored number with a shown text by position, so both
 * arrays and the count passed with them have to change together.
 */
#include "model/dynamics_eq/ae_dynparams.h"

namespace ae
{

namespace
{

// Index 7 stores 3.0 and shows "3:1". Several models share this table, so an inserted ratio moves
// the later positions in each of them, and dbx160 relies on the first 16 entries staying together.
const float r17[17] = {1.1f, 1.2f, 1.3f, 1.5f, 1.7f,  2.0f,  2.5f,  3.0f,  3.5f,
                       4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 20.0f, 50.0f, 100.0f};
// ssl9000 sets these texts beside its own numbers, so a changed order here alters what that model
// shows as well.
const char* const r17longs[17] = {"1.1:1", "1.2:1", "1.3:1", "1.5:1", "1.7:1", "2:1",
                                  "2.5:1", "3:1",   "3.5:1", "4:1",   "5:1",   "6:1",
                                  "8:1",   "10:1",  "20:1",  "50:1",  "100:1"};
// A choice without a number is known by its position, PEAK at 0 and RMS at 1; swapping the texts
// would swap the meaning for code that reads the position.
const char* const pkrmsstr[2] = {"PEAK", "RMS"};
const char* const linlogstr[2] = {"LIN", "LOG"};

// The corvanline compressor and expander share all but the ratio texts and the hold law.
void corvanline(ncl::Cpar** s, int& n, const char* const* ratioLongs, Cslotdef hold)
{
    // With n entering as 0 the slots land in this order: thr 0, ratio 1, knee 2, det 3, att 4, hld
    // 5, rel 6, env 7, auto 8. The attack is linear because its range starts at 0 ms, a point a
    // logarithmic scale cannot hold; the release starts at 4 ms and can use one.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -60.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 17, r17, "%3.1f", ratioLongs),
                 intSlot("knee", "KNEE", 0, 5), enumSlot("det", "DETECTOR", 2, pkrmsstr, false),
                 linSlot("att", "ATTACK", ms, 0.0f, 120.0f, 1.0f, "%.0f"), hold,
                 logSlot("rel", "RELEASE", ms, 4.0f, 4000.0f, 121, "%.0f"),
                 enumSlot("env", "ENVELOPE", 2, linlogstr, false), intSlot("auto", "AUTO", 0, 1)});
}

// One band of the three-band compressor.
void tribandBand(ncl::Cpar** s, int& n, const char* const (&names)[5], const char* const (&longs)[5])
{
    // The two arrays are read by position: gain, threshold, ratio, attack, release. Taking them as
    // references to exactly five entries makes the compiler refuse a row of another length.
    defineSlots(s, n,
                {linSlot(names[0], longs[0], dB, -15.0f, 15.0f, -0.1f, "%+.1f", 0.0f),
                 linSlot(names[1], longs[1], dB, -60.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot(names[2], longs[2], plain, 17, r17, "%.1f", r17longs),
                 logSlot(names[3], longs[3], ms, 0.2f, 50.0f, 121, "%.1f"),
                 logSlot(names[4], longs[4], ms, 50.0f, 4000.0f, 121, "%.0f")});
}
} // namespace

void comp_pardef_corvanline_comp(ncl::Cpar** s, int& n)
{
    // The hold is linear up to 200 ms here, while the expander takes a logarithmic one up to 1000
    // ms.
    corvanline(s, n, r17longs, linSlot("hld", "HOLD", ms, 1.0f, 200.0f, 1.0f, "%.0f"));
}

void comp_init_corvanline_comp(ncl::Cnode* b)
{
    // Values are given by name, so their order need not follow the slots: att is third here but
    // fifth in the slot list. Lower-case rms and log stand for the texts RMS and LOG.
    execDefaults(b, {"thr=-10,ratio=3,att=50,hld=20,rel=150,knee=3,det=rms,env=log,auto=1"});
}

void comp_pardef_corvanline_exp(ncl::Cpar** s, int& n)
{
    // Just the texts are turned round: "1:3" still stores 3.0 from r17. So ratio=3 in the
    // expander's init means 1:3, and code reading the slot gets a number above 1, as it does for
    // the compressor.
    static const char* const ratlongs[17] = {"1:1.1", "1:1.2", "1:1.3", "1:1.5", "1:1.7", "1:2",
                                             "1:2.5", "1:3",   "1:3.5", "1:4",   "1:5",   "1:6",
                                             "1:8",   "1:10",  "1:20",  "1:50",  "1:100"};
    corvanline(s, n, ratlongs, logSlot("hld", "HOLD", ms, 1.0f, 1000.0f, 121, "%.0f"));
}

void comp_init_corvanline_exp(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-40,ratio=3,att=50,hld=100,rel=150,knee=1,det=rms,env=log,auto=1"});
}

// The threshold is a plain number from 0.01 to 5, not a dB value. Its range stays above zero,
// which the logarithmic law needs.
void comp_pardef_dbx160(ncl::Cpar** s, int& n)
{
    // The R17 list without its last entry.
    defineSlots(s, n,
                {logSlot("thr", "THR", plain, 0.01f, 5.0f, 121, "%.2f"),
                 fenumSlot("comp", "COMP", plain, 16, r17, "%3.1f", r17longs)});
}

void comp_init_dbx160(ncl::Cnode* b)
{
    // The ratio slot of this model is named comp, so comp=3 picks 3:1.
    execDefaults(b, {"thr=0.5,comp=3"});
}

void comp_pardef_dbx560(ncl::Cpar** s, int& n)
{
    // The order follows the slope 1/ratio downwards: 5 gives 0.2, 999 stands for "oo" and gives
    // about 0.001, -5 gives -0.2 and -1 gives -1. Turning the knob up therefore compresses
    // steadily harder, past the flat line into a falling output. Sorting the numbers by size would
    // break that run.
    static const float cmpratflt[15] = {1.1f,  1.2f,  1.5f,   2.0f,  3.0f,  4.0f,  5.0f, 7.0f,
                                        10.0f, 50.0f, 999.0f, -5.0f, -3.0f, -2.0f, -1.0f};
    static const char* const ratlongs[15] = {"1.1:1", "1.2:1", "1.5:1", "2:1",  "3:1",  "4:1",  "5:1", "7:1",
                                             "10:1",  "50:1",  "oo",    "-5:1", "-3:1", "-2:1", "-1:1"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -40.0f, 20.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 15, cmpratflt, "%3.1f", ratlongs),
                 intSlot("easy", "EASY", 0, 1)});
}

void comp_init_dbx560(ncl::Cnode* b)
{
    // The 3 is found at index 4 of this model's own table, not at index 7 as in r17.
    execDefaults(b, {"thr=0,ratio=3,easy=1"});
}

void comp_pardef_d241c(ncl::Cpar** s, int& n)
{
    // The threshold range is given from 0 down to -60, so its first position is the highest level,
    // while the limiter threshold runs upwards from -20 to 0. An init value names the level itself
    // and is not affected by the direction.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, 0.0f, -60.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 17, r17, "%3.1f", r17longs),
                 logSlot("att", "ATTACK", ms, 0.5f, 100.0f, 121, "%.1f"),
                 logSlot("rel", "RELEASE", ms, 50.0f, 5000.0f, 121, "%.0f"),
                 linSlot("lim", "LIM THR", dB, -20.0f, 0.0f, 0.5f, "%.1f"),
                 logSlot("lrel", "LIM REL", ms, 50.0f, 5000.0f, 121, "%.0f"), intSlot("auto", "AUTO", 0, 1)});
}

void comp_init_d241c(ncl::Cnode* b)
{
    // "lim=20" lies above the range and lands on its top, 0 dB.
    execDefaults(b, {"thr=-20,ratio=3,att=10,rel=400,lim=20,lrel=400,auto=1"});
}

void comp_pardef_n33609(ncl::Cpar** s, int& n)
{
    // The limiter and compressor recoveries differ in their first four times, so the same position
    // means another time: position 0 is 50 for the limiter and 100 for the compressor. A1 and A2
    // sit at 4 and 5 in both.
    static const char* const lreclongs[6] = {"50", "100", "200", "800", "A1", "A2"};
    static const char* const creclongs[6] = {"100", "400", "800", "1500", "A1", "A2"};
    static const float cmpratflt[5] = {1.5f, 2.0f, 3.0f, 4.0f, 6.0f};
    static const char* const ratlongs[5] = {"1.5:1", "2:1", "3:1", "4:1", "6:1"};
    // The make-up gain moves in steps of 3 dB, giving seven settings: -6, -3, 0, 3, 6, 9 and 12.
    // That is why its format needs no decimals.
    defineSlots(s, n,
                {intSlot("lon", "LIM ON", 0, 1), linSlot("lthr", "LIM THR", dB, -12.0f, 0.0f, 0.5f, "%.1f"),
                 enumSlot("lrec", "LIM REC", 6, lreclongs, false), intSlot("lfast", "LIM FAST", 0, 1),
                 intSlot("con", "CMP ON", 0, 1), linSlot("cthr", "CMP THR", dB, -35.0f, -5.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 5, cmpratflt, "%3.1f", ratlongs),
                 enumSlot("crec", "CMP REC", 6, creclongs, false), intSlot("cfast", "CMP FAST", 0, 1),
                 linSlot("cgain", "GAIN", dB, -6.0f, 12.0f, 3.0f, "%.f")});
}

void comp_init_n33609(ncl::Cnode* b)
{
    // The limiter starts switched off but with its threshold and recovery already set, so lon=1
    // alone brings it in at -5 dB.
    execDefaults(b, {"lon=0,lfast=0,lthr=-5,lrec=a1,con=1,cfast=0,cthr=-15,ratio=3,crec=a1,cgain=0"});
}

void comp_pardef_ssl9000(ncl::Cpar** s, int& n)
{
    // Stored values of the console's own ratio law, shown with the usual ratio texts.
    static const float cmpratflt[17] = {1.3f, 1.43f, 1.57f, 1.8f, 2.0f,  2.5f,  2.8f,  3.3f,  4.0f,
                                        5.0f, 6.0f,  7.0f,  9.0f, 12.0f, 20.0f, 50.0f, 100.0f};
    // Numbers and texts differ on purpose here: index 7 shows "3:1" and stores 3.3, index 12 shows
    // "8:1" and stores 9. Code that computes with the ratio must take the stored number, not the
    // text.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -30.0f, 18.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 17, cmpratflt, "%3.1f", r17longs),
                 intSlot("fast", "FAST ATT", 0, 1),
                 logSlot("rel", "RELEASE", ms, 100.0f, 4000.0f, 121, "%.0f"), intSlot("peak", "PEAK", 0, 1)});
}

void comp_init_ssl9000(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-10,ratio=3,rel=400,fast=0,peak=0"});
}

void comp_pardef_sslgbus(ncl::Cpar** s, int& n)
{
    // The ratio and attack carry numbers beside their texts, so their values can be used directly.
    // The release has texts alone, because AUTO has no number; a reader has to translate its
    // position, with AUTO at 5.
    static const float cmpratflt[6] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 10.0f};
    static const char* const ratlongs[6] = {"1.5:1", "2:1", "3:1", "4:1", "5:1", "10:1"};
    static const float attackflt[6] = {0.1f, 0.3f, 1.0f, 3.0f, 10.0f, 30.0f};
    static const char* const attacklongs[6] = {"0.1", "0.3", "1", "3", "10", "30"};
    static const char* const rellongs[6] = {"0.1", "0.2", "0.4", "0.8", "1.6", "AUTO"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -40.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 6, cmpratflt, "%3.1f", ratlongs),
                 fenumSlot("att", "ATTACK", ms, 6, attackflt, "%.1f", attacklongs),
                 enumSlot("rel", "RELEASE", 6, rellongs, false)});
}

void comp_init_sslgbus(ncl::Cnode* b)
{
    // att=10 is the number at index 4 of the attack table, while auto can be named just by its
    // text.
    execDefaults(b, {"thr=-12,ratio=3,att=10,rel=auto"});
}

void comp_pardef_d3(ncl::Cpar** s, int& n)
{
    // These are the r17 ratios without 1.7, 20, 50 and 100. Leaving out 1.7 moves the later
    // entries down by one, so the model cannot pass r17 with a smaller count as dbx160 does.
    static const float cmpratflt[13] = {1.1f, 1.2f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f,
                                        3.5f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f};
    static const char* const ratlongs[13] = {"1.1:1", "1.2:1", "1.3:1", "1.5:1", "2:1", "2.5:1", "3:1",
                                             "3.5:1", "4:1",   "5:1",   "6:1",   "8:1", "10:1"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -48.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 13, cmpratflt, "%3.1f", ratlongs),
                 logSlot("att", "ATTACK", ms, 1.0f, 50.0f, 121, "%.1f"),
                 logSlot("rel", "RELEASE", ms, 100.0f, 4000.0f, 121, "%.0f"), intSlot("auto", "AUTO", 0, 1)});
}

void comp_init_d3(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-12,ratio=3,att=20,rel=400,auto=0"});
}

void comp_pardef_u1176(ncl::Cpar** s, int& n)
{
    // "ALL" has no number, so the ratio is a choice of texts; a reader gets position 3 for "20"
    // and has to map it to a ratio itself.
    static const char* const ratlongs[5] = {"4", "8", "12", "20", "ALL"};
    // Attack and release are knob settings from 1 to 7 without a unit, not times in milliseconds.
    defineSlots(s, n,
                {linSlot("in", "INPUT", dB, -48.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("out", "OUTPUT", dB, -48.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("att", "ATTACK", plain, 1.0f, 7.0f, 0.1f, "%.1f"),
                 linSlot("rel", "RELEASE", plain, 1.0f, 7.0f, 0.1f, "%.1f"),
                 enumSlot("ratio", "RATIO", 5, ratlongs, false)});
}

void comp_init_u1176(ncl::Cnode* b)
{
    // ratio=8 means the text "8" at position 1; the list has five entries, so 8 could not be a
    // position.
    execDefaults(b, {"in=-30,out=-27,att=2,rel=2,ratio=8"});
}

void comp_pardef_la2a(ncl::Cpar** s, int& n)
{
    static const char* const modestr[2] = {"COMP", "LIM"};
    // There are no attack or release slots, and both knobs run from 0 to 100 without a unit.
    defineSlots(s, n,
                {linSlot("ingain", "GAIN", plain, 0.0f, 100.0f, 1.0f, "%.0f"),
                 linSlot("peak", "PEAK", plain, 0.0f, 100.0f, 1.0f, "%.0f"),
                 enumSlot("mode", "MODE", 2, modestr, false)});
}

void comp_init_la2a(ncl::Cnode* b)
{
    execDefaults(b, {"ingain=40,peak=20,mode=comp"});
}

void comp_pardef_f670(ncl::Cpar** s, int& n)
{
    // Steps of 0.25 need two decimals, as -9.75 would lose a digit with "%.1f". TIME counts from 1
    // to 6, so using it as an array index calls for subtracting 1.
    defineSlots(s, n,
                {linSlot("in", "INPUT", dB, -20.0f, 0.0f, 0.25f, "%.2f"),
                 linSlot("thr", "THR", plain, 0.0f, 10.0f, 0.25f, "%.2f"), intSlot("time", "TIME", 1, 6),
                 linSlot("bias", "BIAS", plain, 0.0f, 1.0f, 0.01f, "%.2f")});
}

void comp_init_f670(ncl::Cnode* b)
{
    execDefaults(b, {"in=-10,thr=5,time=2,bias=1"});
}

void comp_pardef_mpress(ncl::Cpar** s, int& n)
{
    // Past 10:1 the list goes on with negative ratios whose size grows, from -0.3 to -4, whereas
    // dbx560 runs from -5 to -1. The same position or sign therefore cannot be handled alike for
    // the two models.
    static const float cmpratflt[12] = {1.2f,  1.3f,  1.6f,  2.0f,  3.0f,  5.0f,
                                        10.0f, -0.3f, -1.0f, -2.0f, -3.0f, -4.0f};
    static const char* const ratlongs[12] = {"1.2:1", "1.3:1",  "1.6:1", "2:1",  "3:1",  "5:1",
                                             "10:1",  "-0.3:1", "-1:1",  "-2:1", "-3:1", "-4:1"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -50.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot("ratio", "RATIO", plain, 12, cmpratflt, "%3.1f", ratlongs),
                 logSlot("att", "ATTACK", ms, 0.4f, 150.0f, 121, "%.1f"),
                 logSlot("rel", "RELEASE", ms, 5.0f, 1200.0f, 121, "%.0f"),
                 intSlot("afast", "AUTO FAST", 0, 1), intSlot("alog", "ANTI LOG", 0, 1),
                 intSlot("glon", "GR LIMIT ON", 0, 1),
                 linSlot("glim", "GR LIMIT", dB, -21.0f, 0.0f, 0.5f, "%.1f")});
}

void comp_init_mpress(ncl::Cnode* b)
{
    // The gain reduction limit is preset to -12 dB but switched off by glon=0.
    execDefaults(b, {"thr=-15,ratio=3,att=10,rel=100,afast=0,alog=0,glon=0,glim=-12"});
}

void comp_pardef_distress(ncl::Cpar** s, int& n)
{
    // The last choice, NUKE, has no number, so the ratios are texts without values.
    static const char* const ratlongs[8] = {"1.5:1", "2:1", "3:1", "4:1", "6:1", "10:1", "20:1", "NUKE"};
    defineSlots(s, n,
                {linSlot("in", "INPUT", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("out", "OUTPUT", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("att", "ATTACK", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("rel", "RELEASE", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 enumSlot("ratio", "RATIO", 8, ratlongs, false)});
}

void comp_init_distress(ncl::Cnode* b)
{
    // The ratio has to be written as the full text 3:1, since there is no number table in which a
    // bare 3 could be found.
    execDefaults(b, {"in=4,out=3,att=4,rel=5,ratio=3:1"});
}

void comp_pardef_api225l(ncl::Cpar** s, int& n)
{
    static const char* const attstr[3] = {"FAST", "MED", "SLOW"};
    static const char* const kneestr[2] = {"HARD", "SOFT"};
    static const char* const typestr[2] = {"OLD", "NEW"};
    // The ratio here is a knob from 0 to 10 without a unit, so ratio=3 in the init is a knob
    // setting and not 3:1.
    defineSlots(s, n,
                {linSlot("thr", "THR", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("ratio", "RATIO", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 enumSlot("att", "ATTACK", 3, attstr, false),
                 logSlot("rel", "RELEASE", ms, 50.0f, 3000.0f, 130, "%.0f"),
                 enumSlot("knee", "KNEE", 2, kneestr, false), enumSlot("type", "TYPE", 2, typestr, false)});
}

void comp_init_api225l(ncl::Cnode* b)
{
    execDefaults(b, {"thr=2,ratio=3,att=MED,rel=200,knee=SOFT,type=NEW"});
}

void comp_pardef_tla100a(ncl::Cpar** s, int& n)
{
    // Attack and release share one list, so a new or moved entry changes both.
    static const char* const timestr[3] = {"FAST", "MED", "SLOW"};
    defineSlots(s, n,
                {linSlot("ingain", "GAIN", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("gr", "GAIN RED", plain, 0.0f, 10.0f, 0.1f, "%.1f"),
                 enumSlot("att", "ATTACK", 3, timestr, false),
                 enumSlot("rel", "RELEASE", 3, timestr, false)});
}

void comp_init_tla100a(ncl::Cnode* b)
{
    execDefaults(b, {"ingain=3,gr=3,att=MED,rel=MED"});
}

void comp_pardef_neve88rs(ncl::Cpar** s, int& n)
{
    // Both lists run the other way from api225l: position 0 is SOFT here and HARD there, and the
    // attack begins with SLOW instead of FAST. Code copied between the two models would swap the
    // settings.
    static const char* const kneestr[2] = {"SOFT", "HARD"};
    static const char* const attackstr[2] = {"SLOW", "FAST"};
    // The threshold runs from 20 dB down to -10 dB, so a higher position means a lower level. The
    // ratio is a continuous logarithmic value from 1 to 10, with no table behind it.
    defineSlots(s, n,
                {enumSlot("knee", "KNEE", 2, kneestr, false),
                 linSlot("thr", "THR", dB, 20.0f, -10.0f, 0.5f, "%.1f"), intSlot("thrpull", "THR -20", 0, 1),
                 logSlot("ratio", "RATIO", plain, 1.0f, 10.0f, 101, "%.1f"),
                 enumSlot("att", "ATTACK", 2, attackstr, false),
                 logSlot("rel", "RELEASE", ms, 10.0f, 3000.0f, 201, "%.0f")});
}

void comp_init_neve88rs(ncl::Cnode* b)
{
    execDefaults(b, {"knee=soft,thr=0,thrpull=0,ratio=3,att=slow,rel=350"});
}

void comp_pardef_lmcplus(ncl::Cpar** s, int& n)
{
    defineSlots(s, n,
                {linSlot("tspd", "T SPEED", plain, 0.0f, 1.0f, 0.01f, "%.2f"),
                 linSlot("trans", "TRANS", plain, -10.0f, 10.0f, 0.1f, "%.1f"),
                 linSlot("tgain", "T GAIN", dB, -12.0f, 12.0f, 0.1f, "%.1f"), intSlot("ton", "T ON", 0, 1),
                 linSlot("comp", "COMP", plain, 0.0f, 100.0f, 1.0f, "%.0f"),
                 linSlot("cgain", "C GAIN", dB, -12.0f, 12.0f, 0.1f, "%.1f"), intSlot("con", "C ON", 0, 1)});
}

void comp_init_lmcplus(ncl::Cnode* b)
{
    // The T part starts switched off and the C part switched on, both gains at 0 dB.
    execDefaults(b, {"tspd=0.5,trans=0,tgain=0,ton=0,comp=10,cgain=0,con=1"});
}

void comp_pardef_oneknob(ncl::Cpar** s, int& n)
{
    defineSlots(s, n,
                {linSlot("gr", "GAIN RED", plain, 0.0f, 10.0f, 0.1f, "%.1f"), intSlot("dag", "DAG", 0, 1)});
}

void comp_init_oneknob(ncl::Cnode* b)
{
    execDefaults(b, {"gr=3,dag=1"});
}

void comp_pardef_triband(ncl::Cpar** s, int& n)
{
    // The digit in front keeps the names of the three bands apart within one node; the init text
    // uses the same names.
    static const char* const names[3][5] = {{"1-g", "1-thr", "1-ratio", "1-att", "1-rel"},
                                            {"2-g", "2-thr", "2-ratio", "2-att", "2-rel"},
                                            {"3-g", "3-thr", "3-ratio", "3-att", "3-rel"}};
    static const char* const longs[3][5] = {{"1-GAIN", "1-THR", "1-RATIO", "1-ATT", "1-REL"},
                                            {"2-GAIN", "2-THR", "2-RATIO", "2-ATT", "2-REL"},
                                            {"3-GAIN", "3-THR", "3-RATIO", "3-ATT", "3-REL"}};
    defineSlots(s, n,
                {linSlot("knee", "KNEE", plain, 0.0f, 25.0f, 5.0f, "%.0f"),
                 logSlot("lmf", "LO/MID F", hz, 50.0f, 500.0f, 101, "%.1f"),
                 logSlot("mhf", "MID/HI F", hz, 1000.0f, 5000.0f, 101, "%kf")});
    // Each call goes on where n stands, so with n starting at 0 the band slots follow the three
    // common ones: slot = 3 + 5 * band + place. For example 2-att has band 1 and place 3 and lands
    // at 11.
    for (int band = 0; band < 3; ++band) tribandBand(s, n, names[band], longs[band]);
    // The page comes last, at 18, so the slots before it keep their places. Its values 0 to 2
    // match the three bands.
    defineSlots(s, n, {intSlot("$page", "COMP PAGE", 0, 2, 8)});
}

void comp_init_triband(ncl::Cnode* b)
{
    // The three bands start alike, with thresholds at 0 dB, the top of their range. The page is
    // not set here.
    execDefaults(b, {"knee=5,lmf=200,mhf=2000", "1-g=0,1-thr=0,1-ratio=3,1-att=10,1-rel=350",
                     "2-g=0,2-thr=0,2-ratio=3,2-att=10,2-rel=350",
                     "3-g=0,3-thr=0,3-ratio=3,3-att=10,3-rel=350"});
}

} // namespace ae
