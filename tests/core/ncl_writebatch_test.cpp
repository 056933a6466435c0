#include "core/byte_collector.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"

#include <gtest/gtest.h>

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

// Strips of numbers, with a read-only number and a text among them, so that a block holds far
// more values than one batch and values that go the ordinary way between batched ones.
struct Tree
{
    explicit Tree(int strips)
    {
        // A parameter keeps the name it is given, so the names outlive the tree.
        static const char* const names[] = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7"};
        Cnode* ch = keep(new Cnode(&root, "ch", nullptr, 0));
        for (int s = 1; s <= strips; ++s)
        {
            Cnode* strip = keep(new Strip(ch, s, model, echo));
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
    std::vector<Cpar*> directLog;
    std::mutex heardMutex;
    std::vector<Cpar*> heard;
};

// The values of a block read by a link are stored under one hold of the process lock per batch;
// what each write sets off still comes once per write, in the order of the writes, and a direct
// update that takes a lock the update thread holds while it writes does not stall the reader.
TEST(WriteBatch, BlocksSetOffEveryWriteInOrderWithoutStalling)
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
}

} // namespace
