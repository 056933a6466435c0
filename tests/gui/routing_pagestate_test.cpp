/*
 * Checks the view state parameters behind the routing pages without building those pages: that
 * they exist, start at step 0, clamp to their range and carry the expected names. The start values
 * are sampled by a global test environment before the first test runs, since later tests move the
 * same shared parameters. A small listening component then shows that a change reaches a hidden
 * page.
 */
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/Monitor.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceEdit.h"
#include "gui/routing/SourceSelector.h"
#include "gui_test_util.h"

#include <string>

namespace
{

// One parameter and what is expected of it. The pointer is borrowed from the view state, which
// keeps ownership.
struct PageParam
{
    const char* what;
    ncl::Cpar* par;
    // The number of steps, so the highest position is steps - 1.
    int steps;
    // Null skips the name check. An empty string expects a name that is empty or not set.
    const char* name;
};

// Builds the same list in the same order on each call, so the start values sampled earlier can be
// matched to it by index.
std::vector<PageParam> pageParams()
{
    return {
        {"inpidx", viewState().inputEdit.inpidx.get(), 48, "inpidx"},
        {"custcopy", viewState().inputEdit.custcopy.get(), 3, ""},
        {"outidx", viewState().outputEdit.outidx.get(), 374, "outidx"},
        {"outgroup", viewState().outputEdit.outgroup.get(), 11, ""},
        {"srcgrp", viewState().sourceEdit.srcgrp.get(), 13, "srcgrp"},
        {"srcin", viewState().sourceEdit.srcin.get(), 64, "srcin"},
        {"srcidx", viewState().sourceEdit.srcidx.get(), 541, "srcidx"},
        {"tabidx", viewState().sourceEdit.tabidx.get(), 3, ""},
        {"monsel", viewState().monitor.monsel.get(), 2, nullptr},
        {"tbsel", viewState().monitor.tbsel.get(), 2, ""},
        {"mgrpidx", viewState().muteGroups.mgrpidx.get(), 8, ""},
        {"mutegroup", viewState().sourceSelector.mutegroup.get(), 18, "dev"},
    };
}

// What the parameters hold before any test or window: the state the editor starts with.
struct StartState : ::testing::Environment
{
    void SetUp() override
    {
        // A missing parameter is stored as -1, which keeps the indices aligned and cannot be
        // mistaken for the expected start step 0.
        for (const auto& p : pageParams()) steps.push_back(p.par != nullptr ? p.par->getPos() : -1);
    }
    std::vector<int> steps;
};
// Registered during static initialisation, so that it is in place before the tests run. The test
// framework owns and deletes the object, and the pointer is kept only for reading the samples.
StartState* const startState = static_cast<StartState*>(::testing::AddGlobalTestEnvironment(new StartState));

// Channel 1, the first LOCAL OUT, local input 1 on the settings tab, the phones and talkback A.
TEST(RoutingPageState, AllExistBeforeAnyWindowAtTheirFirstStepWithTheirRanges)
{
    const auto params = pageParams();
    // The loop reads both lists with one index, so differing lengths must stop the test here.
    ASSERT_EQ(startState->steps.size(), params.size());
    for (size_t k = 0; k < params.size(); ++k)
    {
        const auto& p = params[k];
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.par, nullptr);
        EXPECT_EQ(startState->steps[k], 0);
        const int before = p.par->getPos();
        // These parameters stand alone and do not belong to any parameter tree.
        EXPECT_EQ(p.par->parent, nullptr);
        // For outidx with 374 steps, 373 is accepted, and a request for 374 must leave it at 373,
        // neither wrapping round to 0 nor going past the end.
        p.par->setPos(p.steps - 1);
        EXPECT_EQ(p.par->getPos(), p.steps - 1);
        p.par->setPos(p.steps);
        EXPECT_EQ(p.par->getPos(), p.steps - 1) << "one past the last step";
        if (p.name != nullptr)
        {
            const char* name = p.par->name.load();
            EXPECT_EQ(std::string(name != nullptr ? name : ""), p.name);
        }
        // Other tests share the parameter, so its earlier position is put back.
        p.par->setPos(before);
    }
}

TEST(RoutingPageState, CustomisationCopyTexts)
{
    ncl::Cpar* p = viewState().inputEdit.custcopy.get();
    EXPECT_STREQ(p->getEnum(0, true), "KEEP");
    EXPECT_STREQ(p->getEnum(1, true), "SRC->CH");
    EXPECT_STREQ(p->getEnum(2, true), "CH->SRC");
}

// Stands in for a page: it listens to the edited output and records the position it finds at the
// time of the callback. The initial -1 is no valid position, so it shows that no callback has
// come.
class Watcher : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    void listener_callback(int, ncl::Cnode*) override { seen = viewState().outputEdit.outidx->getPos(); }
    ncl::Clistener listener{this, viewState().outputEdit.outidx.get(), 0};
    int seen = -1;
};

class RoutingPageStateGui : public guitest::GuiTest
{
};

// A page that is not shown still follows the edited output, so it shows the right one when it
// comes back.
TEST_F(RoutingPageStateGui, OutputSetWhileThePageIsHiddenIsSeenWhenItShows)
{
    Watcher page;
    page.setVisible(false);
    viewState().outputEdit.outidx->setPos(200);
    // The change arrives through the message loop, so it has to be pumped. If it does not come,
    // the check below reports the value last seen.
    guitest::pumpUntil([&] { return page.seen == 200; });
    EXPECT_EQ(page.seen, 200);
    viewState().outputEdit.outidx->setPos(0);
}

} // namespace
