#include "core/byte_collector.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using ncl::Cnode;
using ncl::Cpar;

// A strip as model objects are: its own mutex, taken by its direct update on the writer's thread
// and held by its update on the update thread while that writes another parameter.
struct Strip : Cnode
{
    Strip(Cnode* parent, int index, std::mutex& model, Cpar*& echo)
        : Cnode(parent, index, nullptr, 0), model(model), echo(echo)
    {
    }
    void update_direct(unsigned) override { const std::scoped_lock lock(model); }
    void update(unsigned) override
    {
        const std::scoped_lock lock(model);
        echo->set(static_cast<float>(++updates % 100));
    }
    std::mutex& model;
    Cpar*& echo;
    int updates = 0;
};

// A parameter that notes its direct updates, in the order they come.
struct Logged : Cpar
{
    Logged(Cnode* parent, std::vector<Cpar*>& log) : Cpar(parent), log(log) {}
    void update_direct(unsigned bits) override
    {
        log.push_back(this);
        Cpar::update_direct(bits);
    }
    std::vector<Cpar*>& log;
};

// Strips of numbers, with a read-only number and a text among them: a dump of it spans several
// blocks, with writes of every kind inside one.
struct Tree
{
    explicit Tree(int strips)
    {
        // A parameter keeps the name it is given, so the names outlive the tree.
        static const char* const names[] = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7"};
        Cnode* ch = keep(new Cnode(&root, "ch", nullptr, 0));
        for (int s = 1; s <= strips; ++s)
        {
            Strip* strip = keep(new Strip(ch, s, model, echo));
            stripNodes.push_back(strip);
            for (int i = 0; i < 8; ++i)
            {
                Cpar* p = keep(new Logged(strip, directLog));
                p->defineInt(names[i], nullptr, 0, 0, 100);
                numbers.push_back(p);
            }
            if (s == strips / 2)
            {
                fixed = keep(new Logged(strip, directLog));
                fixed->defineInt("fixed", nullptr, ncl::F_READONLY, 0, 100);
                text = keep(new Logged(strip, directLog));
                text->defineStr("name", nullptr, 0, 16);
            }
        }
        Cnode* out = keep(new Cnode(&root, "out", nullptr, 0));
        echo = keep(new Cpar(out));
        echo->defineInt("echo", nullptr, 0, 0, 100);
        root.start();
        root.set_chg_callback(2, this,
                              [](void* self, Cpar* p)
                              {
                                  auto* t = static_cast<Tree*>(self);
                                  const std::scoped_lock lock(t->heardMutex);
                                  t->heard.push_back(p);
                              });
    }
    ~Tree() { root.stop(); }

    template <typename T> T* keep(T* n)
    {
        owned.emplace_back(n);
        return n;
    }

    ncl::Croot root{"ae"};
    std::vector<std::unique_ptr<Cnode>> owned;
    std::mutex model;
    Cpar* echo = nullptr;
    Cpar* fixed = nullptr;
    Cpar* text = nullptr;
    std::vector<Cpar*> numbers;
    std::vector<Strip*> stripNodes;
    std::vector<Cpar*> directLog;
    std::mutex heardMutex;
    std::vector<Cpar*> heard;
};

// Each value of a block read by a link sets off its direct update, its change and its strip's
// update once, in the order of the dump; a direct update that takes a lock the update thread holds
// while it writes does not stall the reader (the tree lock is never held across a direct update).
TEST(BlockDecode, EveryWriteSetsOffItsUpdatesInOrderWithoutStalling)
{
    constexpr int strips = 40;
    Tree source(strips), target(strips);
    for (size_t i = 0; i < source.numbers.size(); ++i)
        source.numbers[i]->setInt(static_cast<int>(i % 100) + 1, false, 0);
    source.fixed->setInt(9, true, 0);
    source.text->setString("LEAD VOX");
    source.root.wait_idle();
    ByteCollector dump;
    source.root.dump(&dump, true, false);

    auto decode = std::async(std::launch::async,
                             [&]
                             {
                                 ncl::Cnodeexec parser(&target.root, 1, true);
                                 for (size_t at = 0; at < dump.bytes.size(); at += 1514)
                                     parser.exec_bin(dump.bytes.data() + at,
                                                     std::min<size_t>(1514, dump.bytes.size() - at));
                                 return parser.finish();
                             });
    if (decode.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the reader stalled";
        std::_Exit(1);
    }
    EXPECT_EQ(decode.get(), 0);
    ASSERT_TRUE(target.root.wait_idle());

    for (size_t i = 0; i < target.numbers.size(); ++i)
        ASSERT_EQ(target.numbers[i]->getPos(), source.numbers[i]->getPos()) << i;
    EXPECT_EQ(target.fixed->getPos(), 0);
    EXPECT_EQ(target.text->textCopy(), "LEAD VOX");

    std::vector<Cpar*> written = target.numbers;
    const auto at = written.begin() + (strips / 2) * 8;
    written.insert(at, target.text);
    EXPECT_EQ(target.directLog, written) << "one direct update per write, in the order of the dump";
    std::vector<Cpar*> heard;
    for (Cpar* p : target.heard)
        if (p != target.echo && p != static_cast<Cnode*>(&target.root)) heard.push_back(p);
    EXPECT_EQ(heard, written) << "one change per write, in the order of the dump";
    for (const Strip* strip : target.stripNodes)
        EXPECT_GT(strip->updates, 0) << "every strip whose values changed is updated";
}

// A switch whose direct update redefines its sibling, as a model switch redefines a strip's slots.
struct ModelSwitch : Cpar
{
    using Cpar::Cpar;
    void update_direct(unsigned) override
    {
        if (getPos() == 1)
            slot->defineLinFloat("slot", nullptr, 0, 0.0f, 100.0f, 1.0f, "%.0f");
        else
            slot->defineLinFloat("slot", nullptr, 0, -20.0f, 20.0f, 0.5f, "%.1f");
    }
    Cpar* slot = nullptr;
};

struct SwitchTree
{
    SwitchTree()
    {
        model.defineInt("model", nullptr, 0, 0, 1);
        model.slot = &slot;
        slot.defineLinFloat("slot", nullptr, 0, -20.0f, 20.0f, 0.5f, "%.1f");
        root.start();
    }
    ~SwitchTree() { root.stop(); }
    ncl::Croot root{"ae"};
    Cnode strip{&root, "strip", nullptr, 0};
    ModelSwitch model{&strip};
    Cpar slot{&strip};
};

// The switch and the slot's value arrive in one block: the value is read under the definition the
// switch's direct update has just made, so that update runs before the next value is read.
TEST(BlockDecode, AValueAfterASwitchThatRedefinesItIsReadUnderTheNewDefinition)
{
    SwitchTree source, target;
    source.model.setPos(1);
    source.slot.set(80.0f);
    source.root.wait_idle();
    ByteCollector dump;
    source.root.dump(&dump, true, false);

    ncl::Cnodeexec parser(&target.root, 1, true);
    parser.exec_bin(dump.bytes.data(), dump.bytes.size());
    EXPECT_EQ(parser.finish(), 0);
    EXPECT_EQ(target.model.getPos(), 1);
    EXPECT_EQ(target.slot.value.load(), 80.0f);
}

} // namespace
