/*
 * Checks configuration parameters in both control trees: names, ranges, flags, start values, enum
 * texts, write limits and the work a change sets off. A ScopedEngine opens each test and must
 * outlive its other locals, because AE, CE, CCE and the parameters reached through them are used
 * until the end. The first tests compare plain values, while later ones call update() with a bit
 * mask and then look at queued strip updates or listener calls. Those masks use the same low flag
 * bits as the parameter table, such as the 8 of cfg.muteovr.
 */
#include "core/ncl_listener.h"
#include "core/ncl_test_util.h"
#include "core/strings.h"
#include "model/ae_instance.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_tagging.h"
#include "model/ce_par_table.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using cetest::ParRow;
using vexotest::ScopedEngine;

namespace
{

constexpr unsigned pct = 2u << 16;
constexpr unsigned ro = ncl::F_READONLY;
constexpr unsigned fn = ncl::F_FORCENOTIFY;

// Counts callbacks by listener id. The id indexes the array without a check, so a listener must
// register with an id from 0 to 7. The lights test uses 1, 2 and 4, the same numbers as the update
// bits.
class ConfigCounter : public ncl::ClistenCallbackHandler
{
public:
    void listener_callback(int id, ncl::Cnode*) override { calls[id]++; }
    std::atomic<int> calls[8] = {};
};

// Counts the strips whose tags hold all of the given bits; further bits may be set as well. It
// takes processLock itself, and a juce::SpinLock is not re-entrant, so a caller already holding
// that lock would hang here.
int queuedTags(unsigned bits)
{
    int n = 0;
    const juce::SpinLock::ScopedLockType lock(ncl::processLock);
    for (ae::Cchannel* strip : AE->strips)
        if ((strip->tags->updBits & bits) == bits) n++;
    return n;
}

} // namespace

TEST(CeConfig, DefinitionsAndInitialValues)
{
    ScopedEngine ae;
    // Both engines are held to this one table, so a parameter that should differ between CE and
    // CCE cannot stay in it. For cfg.mfdr the upper number is 93, one more than entry 92, "BUS
    // 16", which the next test reads.
    static const ParRow rows[] = {
        {"cfg.lights.btns", "BACKLIGHT", ncl::T_INT, 0, 100, pct | 7, "0"},
        {"cfg.lights.leds", "BTNS/LEDS", ncl::T_INT, 5, 100, pct | 7, "5"},
        {"cfg.lights.meters", "METERS", ncl::T_INT, 0, 100, pct | 7, "0"},
        {"cfg.lights.rgbleds", "COLOR LED", ncl::T_INT, 0, 100, pct | 2, "0"},
        {"cfg.lights.chlcds", "SCRIBBLE", ncl::T_INT, 5, 100, pct | 2, "5"},
        {"cfg.lights.chlcdctr", "SCR CONT", ncl::T_INT, 0, 100, pct | 2, "0"},
        {"cfg.lights.chedit", "CH STRIP", ncl::T_INT, 5, 100, pct | 1, "5"},
        {"cfg.lights.main", "MAIN LCD", ncl::T_INT, 5, 100, 4, "5"},
        {"cfg.lights.glow", "GLOW", ncl::T_INT, 0, 100, pct | 1, "0"},
        {"cfg.lights.patch", "PATCH", ncl::T_INT, 0, 100, pct | 1, "0"},
        {"cfg.lights.lamp", "LAMP", ncl::T_INT, 0, 100, pct | 1, "0"},
        {"cfg.rta.homedisp", "RTA DISPLAY", ncl::T_ENUM, 0, 3, 0, "OFF"},
        {"cfg.rta.homecol", "RTA COLOR", ncl::T_ENUM, 0, 9, 0, "RD25"},
        {"cfg.rta.hometap", "RTA TAP", ncl::T_ENUM, 0, 3, 0, "IN"},
        {"cfg.rta.eqdisp", "RTA DISPLAY", ncl::T_ENUM, 0, 6, 0, "OFF"},
        {"cfg.rta.eqcol", "RTA COLOR", ncl::T_ENUM, 0, 9, 0, "RD25"},
        {"cfg.rta.cheqtap", "RTA TAP", ncl::T_ENUM, 0, 2, 0, "PRE"},
        {"cfg.rta.chflttap", "RTA TAP", ncl::T_ENUM, 0, 2, 0, "PRE"},
        {"cfg.muteovr", "MUTEGROUP/SIP OVERRIDE", ncl::T_INT, 0, 1, 8, "0"},
        {"cfg.csctouch", "CSC TOUCH SEL", ncl::T_INT, 0, 1, 0, "0"},
        {"cfg.autosel_L", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"cfg.autosel_CMPCT", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"cfg.autosel_VEDIT", nullptr, ncl::T_INT, 0, 1, 0, "0"},
        {"cfg.soffdr", "SOF FADERS", ncl::T_ENUM, 0, 2, 0, "L/C"},
        {"cfg.sofbutton", "SOF BUTTON", ncl::T_ENUM, 0, 3, 0, "AUTO"},
        {"cfg.seldblclick", "SEL DOUBLE CLICK", ncl::T_ENUM, 0, 3, 0, "OFF"},
        {"cfg.usrmode", "USER BTN MODE", ncl::T_ENUM, 0, 2, 0, "BUS"},
        {"cfg.mfdr", "MAIN FADER", ncl::T_ENUM, 0, 93, 0, "OFF"},
        {"cfg.cscmode", "CSC MODE", ncl::T_ENUM, 0, 4, 0, "BUS"},
        {"cfg.rackmode", "RACK MODE", ncl::T_ENUM, 0, 6, 0, "CH"},
        {"cfg.showfdr", "SHOW FADER VAL", ncl::T_INT, 0, 1, 0, "0"},
        {"$globals.fdrsel", "TOUCH FADER SELECT", ncl::T_INT, 0, 1, 0, "0"},
        {"$globals.fdrres", "TOUCH FADER RES", ncl::T_ENUM, 0, 3, 0, "NORM"},
        {"$globals.fdrspd", "FADER SPEED", ncl::T_ENUM, 0, 3, 0, "SLOW"},
        {"$globals.mousetchdis", "MOUSE DISABLES TOUCH", ncl::T_INT, 0, 1, 0x10, "0"},
        {"$globals.mousespd", "MOUSE SPEED", ncl::T_LIN, 0, 0, 0, "1.00"},
        {"$globals.tapflash", "TAP FLASH", ncl::T_ENUM, 0, 3, 0, "OFF"},
        {"$globals.showscene", "ALWAYS SHOW ACTIVE SCENE", ncl::T_INT, 0, 1, 0, "0"},
        {"$globals.cf_load", "CONFIRM LIBRARY LOAD", ncl::T_INT, 0, 1, 0, "1"},
        {"$globals.cf_upd", "CONFIRM LIBRARY UPDATE", ncl::T_INT, 0, 1, 0, "1"},
        {"$globals.cf_flip", "FLIP DISPLAY", ncl::T_INT, 0, 1, 0, "0"},
        {"$globals.filesort", "FILE ORDER", ncl::T_ENUM, 0, 4, 0, "NAME"},
        {"$globals.$noautosave", "NO AUTOSAVE", ncl::T_INT, 0, 1, 0, "0"},
        {"$globals.$savenow", "SAVE NOW", ncl::T_INT, 0, 1, fn | 8, "0"},
        {"$globals.$touchctl", "TOUCH CONTROL", ncl::T_INT, 0, 2, 0, "0"},
        {"gpio.1.mode", "MODE", ncl::T_ENUM, 0, 6, 0, "TGLNO"},
        {"gpio.4.$state", "STATE", ncl::T_INT, 0, 1, ro, "0"},
        {"gpio.4.gpstate", "GPIO STATE", ncl::T_INT, 0, 1, 0, "0"},
        {"osc.ronly", "READ ONLY", ncl::T_INT, 0, 1, 0, "0"},
    };
    for (CcontrolEngine* engine : {CE, CCE})
    {
        SCOPED_TRACE(engine == CE ? "CE" : "CCE");
        cetest::expectRows(engine, rows);
    }
    EXPECT_STREQ(CE->gpio->longName, "GPIO");
    EXPECT_STREQ(CE->osc->longName, "OPEN SOUND CONTROL");
    EXPECT_STREQ(CE->cfg->rta->longName, "RTA CONFIG");
    // The port counts from 0 like the array index, although the node paths in the table are
    // written gpio.1 and gpio.4.
    for (int p = 0; p < 4; p++) EXPECT_EQ(CE->gpiocfg[p]->port, p);
    // The T_LIN row above carries 0 and 0 as its range, so the real lower end and the step count
    // are checked separately.
    EXPECT_FLOAT_EQ(CE->globals->mousespd->minValue(), 0.1f);
    EXPECT_EQ(CE->globals->mousespd->steps(), 191);
}

TEST(CeConfig, EnumerationTexts)
{
    ScopedEngine ae;
    struct Row
    {
        ncl::Cpar* par;
        int entry;
        bool shortText;
        const char* text;
    };
    // The mfdr rows sit at the borders of its groups, so an entry added or removed in between
    // shifts a later text. CH.1 is 29 and CH.40 is 29 + 39 = 68; AUX.8 follows at 68 + 8 = 76, and
    // BUS 16 at 76 + 16 = 92. The table is not static because its pointers belong to this test's
    // engine.
    const Row rows[] = {
        {CE->cfg->mfdr, 4, true, "MAIN.4"},           {CE->cfg->mfdr, 5, true, "MTX.1"},
        {CE->cfg->mfdr, 13, true, "DCA.1"},           {CE->cfg->mfdr, 29, true, "CH.1"},
        {CE->cfg->mfdr, 68, true, "CH.40"},           {CE->cfg->mfdr, 76, true, "AUX.8"},
        {CE->cfg->mfdr, 77, true, "BUS 1"},           {CE->cfg->mfdr, 92, true, "BUS 16"},
        {CE->cfg->soffdr, 0, false, "LEFT/CNTR"},     {CE->cfg->usrmode, 1, false, "CUSTOM"},
        {CE->cfg->rta->hometap, 1, false, "POST EQ"}, {CE->cfg->rta->chflttap, 1, false, "POST FLT"},
        {CE->cfg->rta->eqdisp, 4, true, "OVL/3"},     {CE->cfg->rta->eqcol, 8, true, "BL75"},
        {CE->gpiocfg[0]->mode, 5, false, "OUT N.C."}, {CE->cfg->rackmode, 5, true, "SD-B"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.text);
        EXPECT_STREQ(r.par->getEnum(r.entry, r.shortText), r.text);
    }
}

TEST(CeConfig, LowerLimitsHold)
{
    ScopedEngine ae;
    for (ncl::Cpar* p :
         {CE->cfg->lights->leds, CE->cfg->lights->chlcds, CE->cfg->lights->chedit, CE->cfg->lights->main})
    {
        SCOPED_TRACE(p->name);
        p->set(0.0f);
        EXPECT_EQ(cetest::valueText(p), "5");
        // The second way in is a text command built from the parameter's own name and run on the
        // lights node that holds all four. A limit kept only in the setter would let the 1 through
        // here.
        CE->cfg->lights->exec((std::string(p->name) + "=1").c_str());
        EXPECT_EQ(cetest::valueText(p), "5");
    }
}

TEST(CeConfig, GpioStateIsReadOnly)
{
    ScopedEngine ae;
    ncl::Cpar* state = CE->gpiocfg[2]->state;
    state->setInt(1);
    EXPECT_EQ(state->getPos(), 0);
    CE->gpiocfg[2]->exec("$state=1");
    EXPECT_EQ(state->getPos(), 0);
    // The second argument gets the value past the read-only flag; the plain setter and the text
    // command above both left it at 0.
    state->setInt(1, true);
    EXPECT_EQ(state->getPos(), 1);
}

TEST(CeConfig, MuteOverrideRecomputesEveryStripOfTheConsoleTreeOnly)
{
    ScopedEngine ae(true);
    // Holding the drain lock keeps the update queue as the handlers leave it.
    const juce::ScopedLock hold(ncl::eventLock);
    CE->cfg->muteovr->setInt(1);
    // With the drain held back, update() is called by hand with the bit of muteovr. The editor
    // tree must leave the strips alone, and so must the console tree for the other bits, 0x7.
    CE->cfg->update(8);
    EXPECT_EQ(queuedTags(0x80), 0);
    CCE->cfg->update(0x7);
    EXPECT_EQ(queuedTags(0x80), 0);
    CCE->cfg->muteovr->setInt(1);
    {
        // The block ends before queuedTags() is called, since that function takes the same
        // non-re-entrant lock.
        const juce::SpinLock::ScopedLockType lock(ncl::processLock);
        EXPECT_EQ(CCE->cfg->updBits & 8u, 8u);
    }
    CCE->cfg->update(8);
    EXPECT_EQ(queuedTags(0x80), 76);
}

TEST(CeConfig, LightsTellTheirGroups)
{
    ncltest::becomeMessageThread();
    ScopedEngine ae;
    ce::Clights* lights = CE->cfg->lights;
    // Locals are destroyed in reverse order, so the listeners go first, then the counter they
    // point to, and the engine with its triggers last.
    ConfigCounter counter;
    ncl::Clistener l1(&counter, lights->trigger1, 1);
    ncl::Clistener l2(&counter, lights->trigger2, 2);
    ncl::Clistener l4(&counter, lights->trigger4, 4);
    struct Row
    {
        unsigned bits;
        int t1, t2, t4;
    };
    const Row rows[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {4, 0, 0, 1}, {7, 1, 1, 1}, {8, 0, 0, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.bits);
        for (auto& c : counter.calls) c = 0;
        lights->update(r.bits);
        // Pumping gives pending callbacks time to arrive before the counts are read. The rows
        // expecting 0 need it too, or a late callback would be counted in the following row.
        ncltest::pump(5);
        EXPECT_EQ(counter.calls[1], r.t1);
        EXPECT_EQ(counter.calls[2], r.t2);
        EXPECT_EQ(counter.calls[4], r.t4);
    }
}

TEST(CeConfig, SaveNowChangesNothingElse)
{
    ScopedEngine ae(true);
    auto dump = []
    {
        std::string out;
        // The casts give the braced list a single element type, without which the loop cannot
        // deduce its initializer_list.
        for (ncl::Cnode* n : {static_cast<ncl::Cnode*>(CCE->globals), static_cast<ncl::Cnode*>(CCE->cfg),
                              CCE->find("$stat"), static_cast<ncl::Cnode*>(CE->globals)})
        {
            Cstr<4096> text;
            n->dump(&text, false);
            out += text.c_str();
        }
        return out;
    };
    const std::string before = dump();
    CCE->globals->savenow->setInt(1);
    CE->globals->savenow->setInt(1);
    // Both save requests have to be worked off before the second dump, or the comparison could run
    // ahead of a change they cause.
    ae->wait_idle();
    EXPECT_EQ(dump(), before);
}
