// Every channel page follows the selection across every strip kind: after a change nothing of the
// page listens to the strip selected before, and its declared bindings hold the new strip's nodes.

#include "channel_strips_env.h"
#include "gui/base/Page.h"
#include "gui/channel/CrossOver.h"
#include "gui/channel/DynView.h"
#include "gui/channel/EqView.h"
#include "gui/channel/FilterView.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/InputView.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/KeyFilter.h"
#include "gui/channel/MainView.h"
#include "gui/channel/PreEqView.h"
#include "gui/channel/SendView.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupProcess.h"
#include "gui/channel/SetupView.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

using namespace channeltest;

// An input channel that runs emulation models, so that the model pages take part.
constexpr int emulatedStrip = secondInput;
// Selected while a page is built: none of the strips the cases move between.
constexpr int parkingStrip = 39;
constexpr int rebindStrips[] = {inputStrip, emulatedStrip, auxStrip, busStrip, mainStrip, matrixStrip};

struct RebindPage
{
    const char* name;
    std::function<std::unique_ptr<ChannelPage>()> make;
    // A strip the page binds something of.
    int shows = inputStrip;
};

template <class Page, auto... args> std::unique_ptr<ChannelPage> rebindPage()
{
    return std::make_unique<Page>(1206, 438, args...);
}

const RebindPage rebindPages[] = {
    {"overview", rebindPage<SetupView>},
    {"input", rebindPage<InputView>},
    {"gate", rebindPage<DynView, true>},
    {"dynamics", rebindPage<DynView, false>},
    {"eq", rebindPage<EqView>},
    {"insert 1", [] { return std::make_unique<InsertView>(1206, 438, true, nullptr); }},
    {"insert 2", [] { return std::make_unique<InsertView>(1206, 438, false, nullptr); }},
    {"main sends", rebindPage<MainView>},
    {"sends", rebindPage<SendView>},
    {"gate key", rebindPage<KeyFilter, true>},
    {"dynamics key", rebindPage<KeyFilter, false>},
    {"crossover", rebindPage<CrossOver>},
    {"pre-eq", rebindPage<PreEqView>},
    {"filter", rebindPage<FilterView>},
    {"feed dialog", [] { return std::make_unique<SetupMixAssignSelect>(); }, busStrip},
};

// The listeners registered with a node and every node below it.
int listenersBelow(const ncl::Cnode* node)
{
    int n = node->listenerCount();
    if (const ncl::Cnode* child = node->firstChild)
    {
        const ncl::Cnode* c = child;
        do
        {
            n += listenersBelow(c);
            c = c->next;
        } while (c != child);
    }
    return n;
}

// The parameters a strip keeps outside its tree: an input channel's or aux's source ids and the
// EQ's layout trigger.
std::vector<const ncl::Cnode*> ownedOutsideTree(const ae::Cchannel& s)
{
    std::vector<const ncl::Cnode*> owned;
    if (s.in != nullptr)
        for (const ncl::Cnode* id : s.in->id)
            if (id != nullptr) owned.push_back(id);
    if (s.eq != nullptr && s.eq->layout != nullptr) owned.push_back(s.eq->layout);
    return owned;
}

// The listeners of a strip: on its nodes and on the parameters it keeps outside its tree.
int listenersOf(const ae::Cchannel* s)
{
    int n = listenersBelow(s);
    for (const ncl::Cnode* p : ownedOutsideTree(*s)) n += p->listenerCount();
    return n;
}

// Where a node stands, for messages: its names up to the top of its tree.
std::string pathOf(const ncl::Cnode* node)
{
    std::string path;
    for (; node != nullptr; node = node->parent)
    {
        const char* name = node->name.load();
        path = (name != nullptr ? std::string(name) : std::to_string(node->index)) +
               (path.empty() ? "" : "/") + path;
    }
    return path;
}

// The nodes of a strip that something listens to, for messages.
void listenedBelow(const ncl::Cnode* node, std::string& out)
{
    if (node->listenerCount() > 0)
        out += " " + pathOf(node) + "(" + std::to_string(node->listenerCount()) + ")";
    if (const ncl::Cnode* child = node->firstChild)
    {
        const ncl::Cnode* c = child;
        do
        {
            listenedBelow(c, out);
            c = c->next;
        } while (c != child);
    }
}

std::string listenedOf(const ae::Cchannel* s)
{
    std::string out;
    listenedBelow(s, out);
    for (const ncl::Cnode* p : ownedOutsideTree(*s))
        if (p->listenerCount() > 0) out += " a parameter outside the tree";
    return out;
}

// Whether `node` is one of the strip's.
bool ofStrip(const ncl::Cnode* node, const ae::Cchannel* s)
{
    for (const ncl::Cnode* p : ownedOutsideTree(*s))
        if (node == p) return true;
    for (; node != nullptr; node = node->parent)
        if (node == s) return true;
    return false;
}

class ChannelPageRebindTest : public ChannelPageTest
{
protected:
    void SetUp() override
    {
        ChannelPageTest::SetUp();
        // A page index of no channel page: pages that send the user elsewhere for a strip without
        // their block leave it alone.
        pages::open(Page::mixView);
        CE->popup->setPos(0);
        CE->popup2->setPos(0);
        CE->tool->setPos(0);
        ae::Cchannel& emulated = *strip(emulatedStrip);
        models = {emulated.dyn->mdl->getPos(), emulated.gate->mdl->getPos(), emulated.eq->mdl->getPos()};
        useModel(strip(emulatedStrip)->dyn, 21);
        useModel(strip(emulatedStrip)->gate, 3);
        useEqModel(strip(emulatedStrip)->eq, 2);
        select(parkingStrip);
    }
    void TearDown() override
    {
        ae::Cchannel& emulated = *strip(emulatedStrip);
        emulated.dyn->mdl->setPos(models[0]);
        emulated.gate->mdl->setPos(models[1]);
        emulated.eq->mdl->setPos(models[2]);
        settle();
        select(inputStrip);
        ChannelPageTest::TearDown();
    }

    static void useEqModel(ae::Cequalizer* eq, int code)
    {
        for (int i = 0; i < eq->mdl->steps(); ++i)
            if (eq->getModelCode(i) == code)
            {
                eq->mdl->setPos(i);
                settle();
                return;
            }
        FAIL() << "no EQ model " << code;
    }

    // Selects `from`, then `to`: the page follows, and each of its bindings is on `to` or on nothing.
    static void moveAndExpectBound(const ChannelPage& page, int from, int to)
    {
        select(from);
        select(to);
        EXPECT_EQ(page.selectedStrip(), strip(to));
        int binding = 0;
        for (const ncl::Cnode* node : page.boundNodes())
        {
            if (node != nullptr)
            {
                EXPECT_TRUE(ofStrip(node, strip(to))) << "binding " << binding << ": " << pathOf(node);
            }
            binding++;
        }
    }

    std::array<int, 3> models{};
};

TEST_F(ChannelPageRebindTest, NothingOfAPageStaysOnThePreviousStrip)
{
    for (const RebindPage& page : rebindPages)
    {
        SCOPED_TRACE(page.name);
        std::map<int, int> before;
        for (int s : rebindStrips) before[s] = listenersOf(strip(s));
        std::unique_ptr<ChannelPage> view = page.make();
        host.add(*view);
        // What listens to each strip once `to` is chosen straight from a strip of neither kind: a page
        // may show other strips for the one chosen (the feeds of a bus), but what it shows may not
        // depend on where the selection came from.
        std::map<int, std::map<int, int>> fresh;
        for (int to : rebindStrips)
        {
            select(parkingStrip);
            select(to);
            for (int s : rebindStrips) fresh[to][s] = listenersOf(strip(s));
        }
        select(parkingStrip);
        EXPECT_GT(fresh[page.shows][page.shows], listenersOf(strip(page.shows))) << "the page binds nothing";
        for (int from : rebindStrips)
            for (int to : rebindStrips)
            {
                if (from == to) continue;
                SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
                moveAndExpectBound(*view, from, to);
                for (int s : rebindStrips)
                    EXPECT_EQ(listenersOf(strip(s)), fresh[to][s])
                        << "on " << s << ":" << listenedOf(strip(s));
            }
        view.reset();
        for (int s : rebindStrips) EXPECT_EQ(listenersOf(strip(s)), before[s]) << "left by the page on " << s;
    }
}

using Nodes = std::vector<const ncl::Cnode*>;

// A page that shows one block of the strip, with what it binds of it: its on switch and controls
// reached through the block's parts.
struct BlockPage
{
    const char* name;
    std::function<std::unique_ptr<ChannelPage>()> make;
    // The nodes those controls are on.
    std::function<Nodes(ChannelPage&)> shown;
    // The nodes of the strip they should be on.
    std::function<Nodes(ae::Cchannel&)> expected;
};

template <bool gate> Nodes dynamicsNodes(ae::Cchannel& s)
{
    const ae::Cdynamics* d = gate ? s.gate : s.dyn;
    if (d == nullptr) return {nullptr, nullptr, nullptr, nullptr};
    return {d->on, d->sidechain != nullptr ? d->sidechain->src : nullptr,
            d->sidechain != nullptr ? d->sidechain->tap : nullptr,
            d->crossover != nullptr ? d->crossover->type : nullptr};
}

Nodes dynamicsShown(ChannelPage& page)
{
    auto& p = dynamic_cast<DynView&>(page);
    return {p.onSwitch->getParam(), p.keySource->getParam(), p.keyTap->getParam(), p.xoverMode->getParam()};
}

template <bool first> Nodes insertNodes(ae::Cchannel& s)
{
    const ae::Cinsert* ins = first ? s.preins : s.postins;
    if (ins == nullptr) return {nullptr, nullptr};
    return {ins->on, ins->ins};
}

Nodes insertShown(ChannelPage& page)
{
    auto& p = dynamic_cast<InsertView&>(page);
    return {p.onSwitch->getParam(), p.processor->getParam()};
}

const BlockPage blockPages[] = {
    {"gate", rebindPage<DynView, true>, dynamicsShown, dynamicsNodes<true>},
    {"dynamics", rebindPage<DynView, false>, dynamicsShown, dynamicsNodes<false>},
    {"insert 1", [] { return std::make_unique<InsertView>(1206, 438, true, nullptr); }, insertShown,
     insertNodes<true>},
    {"insert 2", [] { return std::make_unique<InsertView>(1206, 438, false, nullptr); }, insertShown,
     insertNodes<false>},
};

// Each page binds its own block of each strip, down to the nodes of the block's parts, and nothing
// where the strip lacks the block or the part.
TEST_F(ChannelPageRebindTest, BlockPagesBindTheirOwnBlockOfEachStrip)
{
    // Both ways are seen: controls on a node, and controls on nothing for a strip without the
    // block or the part.
    int bound = 0;
    int unbound = 0;
    for (const BlockPage& page : blockPages)
    {
        SCOPED_TRACE(page.name);
        std::unique_ptr<ChannelPage> view = page.make();
        host.add(*view);
        for (int to : rebindStrips)
        {
            SCOPED_TRACE(testing::Message() << "strip " << to);
            select(to);
            const Nodes expected = page.expected(*strip(to));
            const Nodes shown = page.shown(*view);
            ASSERT_EQ(shown.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
            {
                EXPECT_EQ(shown[i], expected[i]) << "control " << i << ": " << pathOf(shown[i]);
                (expected[i] != nullptr ? bound : unbound)++;
            }
        }
        select(parkingStrip);
    }
    EXPECT_GT(bound, 0);
    EXPECT_GT(unbound, 0);
}

// The home area's own strip follows its strip index as a fader strip does; what follows the
// selection through the area (its tap and order listeners and the process blocks) moves with it.
TEST_F(ChannelPageRebindTest, TheHomeAreaMovesItsBindingsAndBlocksToTheNewStrip)
{
    HomeView home(nullptr);
    host.add(home);
    for (int from : rebindStrips)
        for (int to : rebindStrips)
        {
            if (from == to) continue;
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            moveAndExpectBound(home, from, to);
            for (int type = 0; type < HomeView::blockCount; ++type)
                if (const ncl::Cnode* on = home.getBlock(type).getButton().getParam())
                {
                    EXPECT_TRUE(ofStrip(on, strip(to))) << "block " << type << ": " << pathOf(on);
                }
        }
}

} // namespace
