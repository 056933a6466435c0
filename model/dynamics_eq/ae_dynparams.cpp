/*
 * Gives the numbered slots their meaning for a model and sets the model's starting values. The
 * functions come in pairs: a pardef turns slots into parameters in the order listed and counts
 * them in n, and an init runs name=value settings on the block. The pardef has to run first,
 * because it gives the slots the names used in those settings. Callbacks read slots by number, so
 * a slot inserted in the middle shifts the numbers of those behind it.
 */
#include "model/dynamics_eq/ae_dynparams.h"

namespace ae
{

namespace
{
// The 2 is the change bit that Cdynamics::update tests before it calls parchg, so a change of
// these slots reaches the coefficients.
constexpr unsigned pct = ncl::U_PCT | 2, sec = ncl::U_S | 2;

// Runs parallel to r7longs: position 3 has the value 2.0 and the text "2:1", so the two lists must
// change together.
const float r7[7] = {1.2f, 1.3f, 1.5f, 2.0f, 3.0f, 5.0f, 10.0f};
const char* const r7longs[7] = {"1.2:1", "1.3:1", "1.5:1", "2:1", "3:1", "5:1", "10:1"};
// Six codes, then their six display names, the same layout as the model list: position 2 is "LP6"
// and its name stands at 2 + 6, "6dB LP".
const char* const f6[12] = {"OFF",  "BP", "LP6",    "LP12",    "HP6",    "HP12",
                            "FLAT", "BP", "6dB LP", "12dB LP", "6dB HP", "12dB HP"};
const char* const m2[4] = {"low", "high", "BELOW", "ABOVE"};

// One band of the dynamic EQs, "thr" .. "mode" under the band's names.
void defineDyneqBand(ncl::Cpar** s, int& n, const char* const (&names)[9], const char* const (&longs)[9])
{
    // Takes nine slots in a fixed order, so slot 2 of a band is its attack and slot 4 its filter.
    // The parameters are references to arrays of nine, so a table of another length does not
    // compile.
    defineSlots(s, n,
                {linSlot(names[0], longs[0], dB, -60.0f, 0.0f, 0.5f, "%.1f"),
                 fenumSlot(names[1], longs[1], plain, 7, r7, "%.1f", r7longs),
                 linSlot(names[2], longs[2], ms, 0.0f, 200.0f, 1.0f, "%.0f"),
                 logSlot(names[3], longs[3], ms, 20.0f, 4000.0f, 130, "%.0f"),
                 enumSlot(names[4], longs[4], 6, f6, true),
                 linSlot(names[5], longs[5], dB, -15.0f, 15.0f, -0.1f, "%+.1f", 0.0f),
                 logSlot(names[6], longs[6], hz, 20.0f, 20000.0f, 961, "%k.1f", 1000.0f),
                 logSlot(names[7], longs[7], plain, 0.442f, 10.0f, 181, "%.2f", 2.0f),
                 enumSlot(names[8], longs[8], 2, m2, true)});
}
} // namespace

// count is the first slot to define and, on return, the next free one, so calls can follow one
// another. Nothing stops it at 19 slots: a model's definitions together must not exceed that.
void defineSlots(ncl::Cpar** slots, int& count, std::initializer_list<Cslotdef> defs)
{
    for (const Cslotdef& d : defs)
    {
        ncl::Cpar* p = slots[count++];
        switch (d.type)
        {
        case Cslotdef::LIN:
            p->defineLinFloat(d.name, d.longName, d.word, d.min, d.max, d.step, d.format, d.def);
            break;
        // For this type step carries a number of steps, not a step size: 130 for the dynamic EQ's
        // release from 20 to 4000 ms.
        case Cslotdef::LOG:
            p->defineLogFloat(d.name, d.longName, d.word, d.min, d.max, static_cast<int>(d.step), d.format,
                              d.def);
            break;
        case Cslotdef::INT:
            p->defineInt(d.name, d.longName, d.word, static_cast<int>(d.min), static_cast<int>(d.max));
            break;
        // Here step serves as a flag: nonzero goes with a table of count codes followed by count
        // names, such as f6.
        case Cslotdef::ENUM:
            p->defineEnum(d.name, d.longName, d.word, d.count, static_cast<const char* const*>(d.table),
                          d.step != 0.0f);
            break;
        case Cslotdef::FENUM:
            p->defineFenum(d.name, d.longName, d.word, d.count, static_cast<const float*>(d.table), d.format,
                           d.longs);
            break;
        }
    }
}

void execDefaults(ncl::Cnode* block, std::initializer_list<const char*> texts)
{
    for (const char* t : texts) block->exec(t, -1, 0, nullptr, false);
}

void gate_pardef_corvanline_gate(ncl::Cpar** s, int& n)
{
    // These five texts have no separate names, hence the false passed to enumSlot. The default
    // "1:3" is position 2.
    static const char* const ratiostr[5] = {"1:1.5", "1:2", "1:3", "1:4", "gate"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -80.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("range", "RANGE", dB, 3.0f, 60.0f, 0.5f, "%.1f"),
                 linSlot("att", "ATTACK", ms, 0.0f, 120.0f, 1.0f, "%.0f"),
                 logSlot("hld", "HOLD", ms, 1.0f, 1000.0f, 121, "%.0f"),
                 logSlot("rel", "RELEASE", ms, 4.0f, 4000.0f, 121, "%.0f"),
                 linSlot("acc", "ACCENT", pct, 0.0f, 100.0f, 5.0f, "%.0f"),
                 enumSlot("ratio", "RATIO", 5, ratiostr, false)});
}

void gate_init_corvanline_gate(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-40,range=40,att=10,hld=10,rel=200,acc=0,ratio=1:3"});
}

void gate_pardef_corvanline_ducker(ncl::Cpar** s, int& n)
{
    // HOLD reaches 30 s here. Its range spans a factor of 1000 like the gate's, but with 241 steps
    // instead of 121, so about twice as finely.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -80.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("range", "RANGE", dB, 3.0f, 60.0f, 0.5f, "%.1f"),
                 linSlot("att", "ATTACK", ms, 0.0f, 120.0f, 1.0f, "%.0f"),
                 logSlot("hld", "HOLD", ms, 30.0f, 30000.0f, 241, "%.0f"),
                 logSlot("rel", "RELEASE", ms, 4.0f, 4000.0f, 121, "%.0f")});
}

void gate_init_corvanline_ducker(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-20,range=20,att=100,hld=100,rel=500"});
}

void gate_pardef_neve88rs(ncl::Cpar** s, int& n)
{
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -40.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("hyst", "HYST", dB, 0.0f, 25.0f, 0.5f, "%.1f"),
                 linSlot("range", "RANGE", dB, 0.0f, 60.0f, 1.0f, "%.0f"),
                 logSlot("rel", "RELEASE", ms, 100.0f, 3000.0f, 130, "%.0f"), intSlot("fast", "FAST", 0, 1),
                 intSlot("m40", "THR -40", 0, 1)});
}

void gate_init_neve88rs(ncl::Cnode* b)
{
    // The settings go by name, so their order need not follow the definition: m40 comes second
    // here but is slot 5.
    execDefaults(b, {"thr=-35,m40=0,hyst=6,range=60,fast=0,rel=350"});
}

void gate_pardef_ssl9000j(ncl::Cpar** s, int& n)
{
    static const char* const modestr[2] = {"GATE", "EXP"};
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -40.0f, 0.0f, 0.5f, "%.1f"),
                 linSlot("range", "RANGE", dB, 0.0f, 40.0f, 1.0f, "%.0f"),
                 logSlot("hld", "HOLD", ms, 10.0f, 4000.0f, 130, "%.0f"),
                 logSlot("rel", "RELEASE", ms, 100.0f, 4000.0f, 130, "%.0f"), intSlot("fast", "FAST", 0, 1),
                 enumSlot("mode", "MODE", 2, modestr, false)});
}

void gate_init_ssl9000j(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-35,range=40,fast=0,hld=50,rel=800,mode=gate"});
}

void gate_pardef_drawmer241(ncl::Cpar** s, int& n)
{
    defineSlots(s, n, {linSlot("thr", "THR", dB, -80.0f, 0.0f, 0.5f, "%.1f"), intSlot("slow", "SLOW", 0, 1)});
}

void gate_init_drawmer241(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-40,slow=0"});
}

void dyn_pardef_dbx902(ncl::Cpar** s, int& n)
{
    static const char* const modestr[2] = {"FULL", "HF"};
    defineSlots(s, n,
                {logSlot("f", "FREQ", hz, 800.0f, 8000.0f, 130, "%kf"),
                 linSlot("range", "RANGE", dB, 0.0f, 12.0f, 0.5f, "%.1f"),
                 enumSlot("mode", "MODE", 2, modestr, false)});
}

void dyn_init_dbx902(ncl::Cnode* b)
{
    execDefaults(b, {"f=5k,range=4,mode=hf"});
}

void dyn_pardef_dyneq(ncl::Cpar** s, int& n)
{
    static const char* const names[9] = {"thr", "ratio", "att", "rel", "filt", "g", "f", "q", "mode"};
    static const char* const longs[9] = {"THR",  "RATIO", "ATTACK", "RELEASE", "FILTER",
                                         "GAIN", "FREQ",  "Q",      "MODE"};
    defineDyneqBand(s, n, names, longs);
}

void dyn_init_dyneq(ncl::Cnode* b)
{
    // Overrides the default in the slot's definition: q is defined with 2 and starts at 1.
    execDefaults(b, {"thr=-20,ratio=2,att=50,rel=300,mode=high,filt=bp,g=0,f=1000,q=1"});
}

void dyn_pardef_dyneq2(ncl::Cpar** s, int& n)
{
    static const char* const names1[9] = {"1-thr", "1-ratio", "1-att", "1-rel", "1-filt",
                                          "1-g",   "1-f",     "1-q",   "1-mode"};
    static const char* const longs1[9] = {"1-THR",  "1-RATIO", "1-ATT", "1-REL", "1-FILTER",
                                          "1-GAIN", "1-FREQ",  "1-Q",   "1-MODE"};
    static const char* const names2[9] = {"2-thr", "2-ratio", "2-att", "2-rel", "2-filt",
                                          "2-g",   "2-f",     "2-q",   "2-mode"};
    static const char* const longs2[9] = {"2-THR",  "2-RATIO", "2-ATT", "2-REL", "2-FILTER",
                                          "2-GAIN", "2-FREQ",  "2-Q",   "2-MODE"};
    // The first call fills slots 0 to 8 and the second 9 to 17, so a parameter of band 2 has its
    // band 1 number plus 9: the frequency is slot 6 and slot 15.
    defineDyneqBand(s, n, names1, longs1);
    defineDyneqBand(s, n, names2, longs2);
    // Lands in slot 18, the last one, where pageStep reads it; no slot is left free. Its change
    // bit is 8 instead of 2, so a page change alone does not run parchg.
    defineSlots(s, n, {intSlot("$page", "DEQ PAGE", 0, 1, 8)});
}

void dyn_init_dyneq2(ncl::Cnode* b)
{
    // The bands start alike except for the frequency, 200 and 3000 Hz. "$page" is left out, so
    // these settings do not name a page.
    execDefaults(b, {"1-thr=-20,1-ratio=2,1-att=50,1-rel=300,1-mode=high,1-filt=bp,1-g=0,1-f=200,1-q=1",
                     "2-thr=-20,2-ratio=2,2-att=50,2-rel=300,2-mode=high,2-filt=bp,2-g=0,2-f=3000,2-q=1"});
}

void dyn_pardef_transient(ncl::Cpar** s, int& n)
{
    defineSlots(s, n,
                {linSlot("att", "ATTACK", dB, -15.0f, 15.0f, 0.1f, "%+.1f"),
                 linSlot("sust", "SUSTAIN", dB, -24.0f, 24.0f, 0.1f, "%+.1f"),
                 linSlot("g", "GAIN", dB, -18.0f, 9.0f, 0.1f, "%+.1f")});
}

void dyn_init_transient(ncl::Cnode* b)
{
    execDefaults(b, {"att=0,sust=0,g=0"});
}

void dyn_pardef_pse545(ncl::Cpar** s, int& n)
{
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -36.0f, 12.0f, 0.5f, "%.1f"),
                 linSlot("depth", "DEPTH", dB, 0.0f, 20.0f, 0.5f, "%.1f"), intSlot("fast", "FAST", 0, 1),
                 intSlot("peak", "PEAK", 0, 1)});
}

void dyn_init_pse545(ncl::Cnode* b)
{
    execDefaults(b, {"thr=0,depth=12,fast=0,peak=0"});
}

void dyn_pardef_combo(ncl::Cpar** s, int& n)
{
    static const char* const modestr[2] = {"COMP", "LIM"};
    // Slots 0 to 3 equal those of pse545 in name, range and order, so code that reads them by
    // number fits both models. "ingain" and "cpeak" differ from the block's own "gain" and from
    // "peak" in slot 3, because a setting has to name one parameter.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -36.0f, 12.0f, 0.5f, "%.1f"),
                 linSlot("depth", "DEPTH", dB, 0.0f, 20.0f, 0.5f, "%.1f"), intSlot("fast", "FAST", 0, 1),
                 intSlot("peak", "PEAK", 0, 1), linSlot("ingain", "GAIN", plain, 0.0f, 100.0f, 1.0f, "%.0f"),
                 linSlot("cpeak", "PEAK", plain, 0.0f, 100.0f, 1.0f, "%.0f"),
                 enumSlot("cmode", "CMODE", 2, modestr, false)});
}

void dyn_init_combo(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-36,depth=12,fast=0,peak=0,ingain=40,cpeak=0,cmode=comp"});
}

void dyn_pardef_autogain(ncl::Cpar** s, int& n)
{
    static const float ratflt[5] = {2.0f, 4.0f, 8.0f, 20.0f, 100.0f};
    static const char* const ratlongs[5] = {"2", "4", "8", "20", "100"};
    // HOLD is in seconds, while the time conversions in ae_dyncoeffs.h take ms: the default of 1.5
    // corresponds to 1500 there.
    defineSlots(s, n,
                {linSlot("thr", "THR", dB, -54.0f, -18.0f, 0.5f, "%.1f"),
                 linSlot("tgt", "TARGET", dB, -48.0f, 0.0f, 0.5f, "%.1f"), intSlot("spd", "SPEED", 1, 50),
                 fenumSlot("ratio", "RATIO", plain, 5, ratflt, "%.0f", ratlongs),
                 logSlot("hld", "HOLD", sec, 0.1f, 10.0f, 65, "%.1f"),
                 linSlot("range", "RANGE", dB, 1.0f, 15.0f, 0.5f, "%.1f")});
}

void dyn_init_autogain(ncl::Cnode* b)
{
    execDefaults(b, {"thr=-40,tgt=-18,spd=10,ratio=4,hld=1.5,range=6"});
}

void dyn_pardef_warmth(ncl::Cpar** s, int& n)
{
    // "wmix" is a slot of the model beside the block's own "mix"; the different names keep the two
    // apart in the settings. A percent slot holds the plain number, so a drive of 33 % is the
    // value 33, not 0.33.
    defineSlots(s, n,
                {linSlot("drv", "DRIVE", pct, 10.0f, 125.0f, 1.0f, "%.0f"),
                 linSlot("hrm", "HARM", plain, -100.0f, 100.0f, 1.0f, "%.0f"),
                 linSlot("col", "COLOR", plain, -1.0f, 1.0f, 0.05f, "%+.2f"),
                 linSlot("trim", "TRIM", dB, -18.0f, 6.0f, 0.5f, "%+.1f"),
                 linSlot("wmix", "MIX", pct, 0.0f, 100.0f, 1.0f, "%.0f")});
}

void dyn_init_warmth(ncl::Cnode* b)
{
    execDefaults(b, {"drv=33,hrm=0,col=0,trim=0,wmix=100"});
}

} // namespace ae
