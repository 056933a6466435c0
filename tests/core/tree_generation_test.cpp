#include "core/tree_generation.h"

#include "core/ncl_node.h"
#include "core/ncl_par.h"
#include "core/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace ncl;

namespace
{

// Every change that a dump of the tree could show moves the count, so that a reader comparing
// counts never misses one; a write that changes nothing may move it too.
TEST(TreeGeneration, EveryChangeADumpShowsMovesTheCount)
{
    Cnode top(nullptr, "top", nullptr, 0);
    Cnode sub(&top, "sub", nullptr, 0);
    CparInt number(&sub, "n", nullptr, 0, 0, 100);
    CparStr text(&sub, "t", nullptr, 0, 16);
    Cpar slot(&sub, 3);
    slot.defineInt("a", nullptr, 0, 0, 10);
    static const char* const names[] = {"off", "on", "auto"};
    std::vector<std::unique_ptr<Cnode>> added;

    struct Row
    {
        const char* change;
        std::function<void()> apply;
    };
    const Row rows[] = {
        {"value", [&] { number.setInt(42); }},
        {"position", [&] { number.setRaw(0.5f); }},
        {"forced write of a read-only value",
         [&]
         {
             number.readonly(true);
             number.setInt(7, true);
         }},
        {"text", [&] { text.setString("name"); }},
        {"one character", [&] { text.setStrChr(0, 'N'); }},
        {"redefinition", [&] { slot.defineEnum("b", nullptr, 0, 3, names, false); }},
        {"disabled", [&] { sub.enable(false); }},
        {"enabled", [&] { sub.enable(true); }},
        {"new node", [&] { added.push_back(std::make_unique<Cnode>(&top, "new", nullptr, 0)); }},
        {"orphan added",
         [&]
         {
             added.push_back(std::make_unique<Cnode>(nullptr, "orphan", nullptr, 0));
             top.add(added.back().get());
         }},
    };
    for (const Row& row : rows)
    {
        const uint64_t before = treeGeneration();
        row.apply();
        EXPECT_NE(treeGeneration(), before) << row.change;
    }
}

// An idle editor keeps writing its clocks' triggers and the same values again; a reader must see
// no change in that, nor in a dump, which reads values back on scratch copies.
TEST(TreeGeneration, WritesThatChangeNothingLeaveTheCount)
{
    Cnode top(nullptr, "top", nullptr, 0);
    CparInt number(&top, "n", nullptr, 0, 0, 100);
    CparStr text(&top, "t", nullptr, 0, 16);
    CparTrigger tick(&top, "tick", nullptr, 0);
    CparTrigger clock(nullptr, "", nullptr, 0);
    number.setInt(5);
    text.setString("same");
    tick.setInt(1);
    static const char* const names[] = {"off", "on"};
    static const char* const choiceName = "c";
    CparEnum choice(&top);
    choice.defineEnum(choiceName, nullptr, 0, 2, names, false);

    struct Row
    {
        const char* write;
        std::function<void()> apply;
    };
    const Row rows[] = {
        {"same value", [&] { number.setInt(5); }},
        {"same text", [&] { text.setString("same"); }},
        {"same character", [&] { text.setStrChr(0, 's'); }},
        {"trigger in a tree", [&] { tick.setInt(1); }},
        {"clock outside any tree", [&] { clock.setInt(1); }},
        {"same definition", [&] { choice.defineEnum(choiceName, nullptr, 0, 2, names, false); }},
        {"dump",
         [&]
         {
             Cstr<256> out;
             top.dump(&out, true);
             ASSERT_NE(out.len(), 0);
         }},
    };
    for (const Row& row : rows)
    {
        const uint64_t before = treeGeneration();
        row.apply();
        EXPECT_EQ(treeGeneration(), before) << row.write;
    }
}

// The count is read as a sum of moves: writers on several threads, the parameters' under processLock
// and a node's without it, lose none of them, or a reader could take a changed tree for the one it
// saved.
TEST(TreeGeneration, ChangesOnSeveralThreadsAreEachCounted)
{
    constexpr int writers = 4;
    constexpr int changes = 20000;
    Cnode top(nullptr, "top", nullptr, 0);
    Cnode toggled(&top, "sub", nullptr, 0);
    std::vector<std::string> names;
    for (int w = 0; w < writers; ++w) names.push_back("n" + std::to_string(w));
    std::vector<std::unique_ptr<CparInt>> numbers;
    for (const std::string& n : names)
        numbers.push_back(std::make_unique<CparInt>(&top, n.c_str(), nullptr, 0, 0, 1));

    const uint64_t before = treeGeneration();
    std::vector<std::thread> threads;
    // Each write flips the value, and each enable flips the node: every call is one change.
    for (int w = 0; w < writers; ++w)
        threads.emplace_back(
            [&, w]
            {
                for (int k = 0; k < changes; ++k) numbers[static_cast<size_t>(w)]->setInt((k + 1) % 2);
            });
    threads.emplace_back(
        [&]
        {
            for (int k = 0; k < changes; ++k) toggled.enable(k % 2 != 0);
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(treeGeneration() - before, static_cast<uint64_t>((writers + 1) * changes));
}

} // namespace
