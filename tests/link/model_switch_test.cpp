// Model switches from the console redefine a strip's slots on the link's reader thread while the
// update thread computes from them and the pages of those strips read them on the message thread.
#include "core/capture_stream.h"
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/ncl_test_util.h"
#include "core/textstream.h"
#include "link/vexo_requests.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"
#include "sim_console_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// What a page of the blocks reads on each change: every slot's value text with its unit, its range
// texts, its name and its control position, and the value with the definition it was computed
// under. A value that its definition's law does not give is counted.
class PageReader : public ncl::ClistenCallbackHandler
{
public:
    explicit PageReader(std::vector<ncl::Cnode*> shownBlocks) : blocks(std::move(shownBlocks))
    {
        for (ncl::Cnode* b : blocks) listeners.push_back(std::make_unique<ncl::Clistener>(this, b, 0));
    }

    void listener_callback(int, ncl::Cnode*) override { readAll(); }

    void readAll()
    {
        for (ncl::Cnode* b : blocks)
        {
            ncl::Cnode* c = b->firstChild;
            do
            {
                if (!c->isNode()) read(static_cast<ncl::Cpar*>(c));
                c = c->next;
            } while (c != b->firstChild);
        }
    }

    int reads = 0;
    int mixed = 0;

private:
    void read(ncl::Cpar* p)
    {
        const ncl::Cpar::State st = p->state();
        if (st.def->type != ncl::T_STR)
        {
            const ncl::Cpar::Values law = ncl::Cpar::valuesAt(*st.def, st.position);
            const int last = st.def->steps > 1 ? st.def->steps - 1 : 0;
            if (law.value != st.value || law.stepIndex != st.stepIndex || st.nonZero != (st.stepIndex > 0) ||
                st.stepIndex > last)
                mixed++;
        }
        CaptureStream t;
        p->getString(&t, true, true, false);
        p->getMinMaxString(&t, false, true);
        p->getMinMaxString(&t, true, true);
        t.write(p->shownName());
        t.fmt("%d", p->getPos(128));
        reads++;
    }

    std::vector<ncl::Cnode*> blocks;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
};

class ModelSwitches : public vexotest::SimConsoleTest
{
};

TEST_F(ModelSwitches, FastSwitchesFromTheConsoleAreReadWholeAndEndEqual)
{
    // The editor as after its start: every model has defined its slots.
    engine->exec("@");
    engine->wait_idle();
    ASSERT_TRUE(goOnline());
    ruv::requestData();
    ASSERT_TRUE(sameAsConsole(engine.get()));

    // Input channels 1 and 2, aux 1 and bus 1 (gate, dynamics and EQ where they have them) and the
    // effect units 1 and 9 (the full and the reduced list).
    std::vector<ncl::Cnode*> blocks;
    for (int strip : {0, 1, 40, 48})
        for (ncl::Cnode* b : std::initializer_list<ncl::Cnode*>{
                 engine->strips[strip]->gate, engine->strips[strip]->dyn, engine->strips[strip]->eq})
            if (b != nullptr) blocks.push_back(b);
    blocks.push_back(engine->fx->units[0]);
    blocks.push_back(engine->fx->units[8]);
    PageReader pages(blocks);

    constexpr int switches = 2000;
    std::atomic<bool> done{false};
    std::string answer;
    std::thread console(
        [&]
        {
            answer = sim.cmd("models 17 " + std::to_string(switches) + " 0 1 40 48 fx1 fx9");
            done = true;
        });
    while (!done)
    {
        pages.readAll();
        ncltest::pump(0);
    }
    console.join();
    EXPECT_EQ(treedump::trimmed(answer), std::to_string(switches));

    for (ncl::Cnode* b : blocks)
        if (!sameAsConsole(b))
            ADD_FAILURE() << treedump::firstDifference(
                treedump::trimmed(sim.cmd("bindump " + treedump::pathOf(b))), b);
    EXPECT_GT(pages.reads, 0);
    EXPECT_EQ(pages.mixed, 0) << "values read under another definition";
}

} // namespace
