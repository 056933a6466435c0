/*
 * Checks how the engine's io tree numbers its sources and outputs, ties them to router inputs and
 * slots, and reports router levels and clipping. Each test builds a fresh ScopedEngine and reaches
 * sources and outputs by running number through ae->io. Where a test changes a mode, group or
 * model flag, it reads the derived fields straight back, without settling the worker threads. The
 * tree goes with the scope, but the online state and the model's counts outlive it, so tests that
 * change them put them back.
 */
#include "core/online_state.h"
#include "model/ae_instance.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

#include <gtest/gtest.h>

using vexotest::ScopedEngine;

namespace
{
// Restores the full-size console, whose real counts are shared by every tree.
struct ModelReset
{
    ae::Cio* io;
    ~ModelReset()
    {
        io->setAllAvailFlags(true);
        io->setAllRtrIdxs(true);
    }
};
} // namespace

TEST(AeIo, GroupTablesNumberEverySourceAndOutputOnce)
{
    ScopedEngine ae;
    ae::Cio* io = ae->io;
    ASSERT_EQ(static_cast<ncl::Cnode*>(io), ae->find("io"));
    EXPECT_EQ(ae::Csource::grpoffset[0], 0);
    // Group 18 holds the four ids 537 to 540, and entry 19 equals the total of 541 that the loop
    // below reaches.
    EXPECT_EQ(ae::Csource::grpoffset[18], 537);
    EXPECT_EQ(ae::Csource::grpoffset[19], 541);
    int id = 0;
    for (int g = 0; g < ae::Csource::numGroups; g++)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(ae::Csource::grpoffset[g], id);
        for (int i = 0; i < ae::Csource::grpcmax[g]; i++, id++)
        {
            ae::Csource* s = io->source(id);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->id, id);
            EXPECT_EQ(s->grp, g);
            EXPECT_EQ(s->grpIndex, i);
            // Group 0 is left out of the path lookup. In the other groups the child nodes count
            // from 1 while grpIndex counts from 0, hence i + 1.
            if (g > 0)
            {
                EXPECT_EQ(s, io->in->find(ae::Csource::grpnamestrings_path[g])->find(i + 1));
            }
        }
    }
    EXPECT_EQ(id, 541);
    int n = 0;
    for (int g = 0; g < ae::Cio::numOutputGroups; g++)
        for (int i = 0; i < ae::Cio::outpcmax[g]; i++, n++)
        {
            EXPECT_EQ(io->output(n)->outGroup, g);
            EXPECT_EQ(io->output(n)->grpIndex, i);
        }
    EXPECT_EQ(n, ae::Cio::numOutputs);
    // AES50 doubles: A1 at 541, C48 at 684; output A1 at 1059.
    EXPECT_EQ(io->table[541], io->source(33));
    // The doubles keep the order of the originals: 143 entries past 541 is source 33 + 143 = 176,
    // and likewise output 16 + 143 = 159 at 1202.
    EXPECT_EQ(io->table[684], io->source(176));
    EXPECT_EQ(io->table[1059], io->output(16));
    EXPECT_EQ(io->table[1202], io->output(159));
    EXPECT_EQ(io->output(0)->rtrSlot, 480);
    EXPECT_EQ(io->output(373)->rtrSlot, 508);
}

TEST(AeIo, SourceVariantsCarryTheirParameters)
{
    ScopedEngine ae;
    ae::Cio* io = ae->io;
    struct Case
    {
        int id;
        bool inTreeGain, pol, osc, internal;
        const char* name;
        int icon, col, rtr;
    };
    const Case cases[] = {
        {1, true, true, false, false, "", 0, 0, 496},
        {25, false, true, false, false, "", 0, 0, 504},
        {447, false, false, true, false, "", 0, 0, 430},
        {505, false, false, false, true, "FX SEND 1", 6, 10, 464},
        {506, false, false, false, true, "FX SEND 1", 6, 10, 465},
        {539, false, false, false, true, "SPEAKERS", 503, 6, 428},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ae::Csource* s = io->source(c.id);
        // A source without "g" in its tree still owns a gain object: the gain loop below reads g
        // of source 25, which find does not reach.
        EXPECT_EQ(s->find("g") != nullptr, c.inTreeGain);
        EXPECT_EQ(s->pol != nullptr, c.pol);
        EXPECT_EQ(s->mode->isRO(), c.osc);
        EXPECT_EQ(s->internal, c.internal);
        EXPECT_EQ(s->name->textCopy(), c.name);
        EXPECT_EQ(static_cast<int>(s->icon->value.load()), c.icon);
        EXPECT_EQ(s->rtrIn, c.rtr);
        if (c.internal)
        {
            EXPECT_EQ(s->mode->getPos(), 1);
        }
    }
    // Every gain starts at 0 dB whatever range its head-amp type gives it.
    for (int id : {1, 25, 33, 177, 447}) EXPECT_EQ(ae->io->source(id)->g->value.load(), 0.0f) << id;
    // Local inputs take head-amp type 3: gain -2.5 .. 45 dB.
    EXPECT_EQ(static_cast<int>(io->source(1)->ha->value.load()), 3);
    EXPECT_EQ(static_cast<int>(io->source(33)->ha->value.load()), 1);
    EXPECT_FALSE(io->source(9)->available);
    EXPECT_TRUE(io->source(8)->available);
}

TEST(AeIo, StereoModePairsRouterInputs)
{
    ScopedEngine ae;
    ae::Csource* s = ae->io->source(2); // local input 2 at router input 497
    ASSERT_EQ(s->rtrIn, 497);
    s->mode->setPos(1);
    // Stereo takes the pair 496 and 497, so this source becomes the right side and its neighbour's
    // router input the left.
    EXPECT_EQ(s->rtrInL, 496);
    EXPECT_EQ(s->rtrInR, 497);
    s->mode->setPos(0);
    EXPECT_EQ(s->rtrInL, 497);
    EXPECT_EQ(s->rtrInR, 497);
}

TEST(AeIo, OutputIdFollowsGroupAndInput)
{
    ScopedEngine ae;
    ae::Ciooutnode* o = ae->io->output(0);
    o->grp->setPos(3); // AES50 A
    o->in->set(5.0f);
    // AES50 A starts at source 33, so its input 5 is 33 + 5 - 1 = 37.
    EXPECT_EQ(static_cast<int>(o->sourceId->value.load()), 37);
    o->grp->setPos(11); // AES/EBU has 2 inputs: 5 is beyond it
    EXPECT_EQ(static_cast<int>(o->sourceId->value.load()), 0);
}

TEST(AeIo, RackModelMovesLocalAndAuxInputs)
{
    ScopedEngine ae;
    ae::Cio* io = ae->io;
    // Declared after the engine so that it is destroyed first, while io still points into a living
    // tree.
    ModelReset reset{io};
    io->setAllAvailFlags(false);
    io->setAllRtrIdxs(false);
    EXPECT_EQ(io->offIndex(), 15);
    EXPECT_EQ(io->source(0)->rtrIn, 15);
    // Source 9 lands on router input 504 and source 16 on 511. With the full-size model, 504
    // belongs to source 25 instead.
    for (int i = 8; i < 16; i++) EXPECT_EQ(io->source(1 + i)->rtrIn, 504 + i - 8);
    EXPECT_EQ(io->source(17)->rtrIn, 0);
    EXPECT_TRUE(io->source(24)->available);
    EXPECT_FALSE(io->source(25)->available);
    // An unavailable source is parked on the off index, the same router input as source 0.
    EXPECT_EQ(io->source(25)->rtrIn, 15);
    for (int i = 0; i < 8; i++) EXPECT_EQ(io->output(8 + i)->available, i >= 6);

    io->setAllAvailFlags(true);
    io->setAllRtrIdxs(true);
    EXPECT_EQ(io->source(9)->rtrIn, 0);
    EXPECT_EQ(io->source(25)->rtrIn, 504);
    EXPECT_TRUE(io->source(25)->available);
    EXPECT_FALSE(io->source(9)->available);
}

TEST(AeIo, ClipHoldLastsSixtyTwoPacketsOnlyOnline)
{
    ScopedEngine ae;
    ae::Cio* io = ae->io;
    CE->setOnline(true);
    // -51 is the lowest level here that counts as a clip; -52 already does not.
    io->setRouterInLevel(497, -51);
    int level = 0;
    bool clip = false;
    io->getRouterInLevel(497, &level, &clip, 0);
    EXPECT_EQ(level, -51);
    EXPECT_TRUE(clip);
    // These 61 packets still fall within the hold; the 62nd, sent after the check, releases it.
    for (int n = 0; n < 61; n++) io->setRouterInLevel(497, -52);
    io->getRouterInLevel(497, nullptr, &clip, 0);
    EXPECT_TRUE(clip);
    io->setRouterInLevel(497, -52);
    io->getRouterInLevel(497, &level, &clip, 0);
    EXPECT_FALSE(clip);
    EXPECT_EQ(level, -52);
    ncl::setOnline(false);
    io->setRouterOutLevel(3, 0);
    io->getRouterOutLevel(3, &level, &clip, -1);
    // Offline, the level written just before is not reported: the reading is the floor, -120 *
    // 256, with no clip.
    EXPECT_EQ(level, -30720);
    EXPECT_FALSE(clip);
}

TEST(AeIo, SourceLevelsReadTheirRouterInputs)
{
    ScopedEngine ae;
    ae::Cio* io = ae->io;
    ae::Csource* s = io->source(2); // local input 2 at router input 497
    CE->setOnline(true);
    io->setRouterInLevel(496, -40);
    io->setRouterInLevel(497, -20 * 256);
    int left = 0, right = 0, level = 0;
    // Each flag starts opposite to the value expected of it, so a call that writes nothing is
    // noticed.
    bool clipLeft = false, clipRight = true, clip = false;
    s->getSrcLevels(&left, &right);
    s->getSrcLevel(&level);
    // In mono both sides read router input 497, so the -40 on its neighbour 496 must not show.
    EXPECT_EQ(left, -20 * 256);
    EXPECT_EQ(right, -20 * 256);
    EXPECT_EQ(level, -20 * 256);
    s->mode->setPos(1);
    s->getSrcLevels(&left, nullptr);
    s->getSrcLevels(nullptr, &right);
    s->getSrcLevel(&level);
    EXPECT_EQ(left, -40);
    EXPECT_EQ(right, -20 * 256);
    // The single level matches the left side here, which is also the louder of the two.
    EXPECT_EQ(level, -40);
    s->getHAClip(&clipLeft, &clipRight);
    s->getHAClip(&clip);
    EXPECT_TRUE(clipLeft);
    EXPECT_FALSE(clipRight);
    EXPECT_TRUE(clip);
    // One side's level sets both inputs of a stereo source.
    s->setSrcLevel(-60 * 256);
    // With the call above this makes 63 packets on both inputs, enough to outlast the 62-packet
    // hold started by the -40.
    for (int n = 0; n < 62; n++) s->setSrcLevel(-60 * 256);
    s->getHAClip(&clip);
    EXPECT_FALSE(clip);
    ncl::setOnline(false);
}
