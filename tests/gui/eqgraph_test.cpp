/*
 * Checks the EQ curve display: the frequency axis, the response curve, the band handles and the
 * gestures made on them. A graph reads its bands through offset tables that turn an EQ's usage and
 * a band number into a slot, and the tests use the same tables to set values and read back edits.
 * Handle gestures write to those slots and to the band selector given to the constructor. After a
 * parameter change the tests call settle() before they read the geometry.
 */
#include "graph_test_env.h"
#include "gui/widgets/EqBandTables.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/GraphAxis.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "widget_test_env.h"

#include <cmath>

namespace
{
using gui_modules::EqGraph;

struct AxisCase
{
    float hz;
    int width;
    int column;
};

// The axis is logarithmic, with three decades from 20 Hz to 20 kHz. 1000 Hz is at log10(50) / 3 =
// 0.5663, which on 840 pixels gives 475.7 and so column 475. 10 Hz gives -84.3 and becomes -84,
// because the cut is towards zero and not downwards.
TEST(GraphAxis, MapsTheAudioBandOntoTheWidthByTruncation)
{
    EXPECT_NEAR(gui_modules::graphPosition(20.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(gui_modules::graphPosition(20000.0f), 1.0f, 1e-6f);
    // Zero has no logarithm, so frequencies that low are treated as 1 Hz.
    EXPECT_FLOAT_EQ(gui_modules::graphPosition(0.0f), gui_modules::graphPosition(1.0f));
    const AxisCase cases[] = {
        {20.0f, 840, 0},       {1000.0f, 840, 475}, {632.456f, 840, 420}, {100.0f, 1080, 251},
        {10000.0f, 1080, 971}, {40.0f, 124, 12},    {10.0f, 840, -84},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui_modules::graphColumn(c.hz, c.width), c.column) << c.hz << " Hz at " << c.width;
}

class EqGraphTest : public graphtest::GraphTest
{
protected:
    // Solo and model may still be set from another test on the same engine. They are cleared
    // before init(), so each test starts with the standard model and its default values.
    void SetUp() override
    {
        GraphTest::SetUp();
        eq()->mdl->setPos(0);
        eq()->solo->setPos(0);
        eq()->solobd->setPos(0);
        eq()->init();
        settle();
    }
    static ae::Cequalizer* eq(int strip = 0) { return AE->strips[strip]->eq; }
    // The table's row is the EQ's usage and its column the band, since the same band sits in
    // different slots on different kinds of strip.
    static ncl::Cpar* slot(ae::Cequalizer* e, const int32_t (&offs)[5][8], int band)
    {
        return e->slots[offs[e->usage][band]];
    }
    // A selector of the test's own with positions 0 to 7. Graph presses can be read from it
    // without involving the control engine's band index.
    ncl::CparInt bandSelect{nullptr, "sel", nullptr, 0, 0, 7};
};

TEST_F(EqGraphTest, BandMarkerAndLabelOfTheTopFrequencyStayInside)
{
    for (int width : {840, 1080})
    {
        EqGraph g(width, 364, eq(), gui_modules::EqGraph::Style::editor, &bandSelect);
        g.setNumBands(6);
        slot(eq(), gui_modules::freqOffs, 5)->set(20000.0f);
        settle();
        // 20 kHz maps to the full width, one past the last column, so the marker is held at width
        // - 1, for example 839 of 840.
        EXPECT_EQ(g.markerColumn(5), width - 1) << width;
        EXPECT_EQ(g.labels[5].getX(), width - 21) << width;
        EXPECT_EQ(g.labels[5].getY(), 4);
    }
}

TEST_F(EqGraphTest, HandleSitsAtItsFrequencyAndGain)
{
    EqGraph g(840, 364, eq(), gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(6);
    struct Case
    {
        float gain;
        int centreY;
    };
    // The centre step centres the handle whatever its stored position rounds to.
    const Case cases[] = {{0.0f, 182}, {15.0f, 0}, {-15.0f, 364}};
    for (const auto& c : cases)
    {
        slot(eq(), gui_modules::gainOffs, 2)->set(c.gain);
        slot(eq(), gui_modules::freqOffs, 2)->set(1000.0f);
        settle();
        const auto& h = *g.handles[2];
        // A handle is 40 pixels wide and high, so adding 20 to its corner gives the centre that
        // marks frequency and gain.
        EXPECT_EQ(h.getX() + 20, gui_modules::graphColumn(1000.0f, 840)) << c.gain;
        EXPECT_EQ(h.getY() + 20, c.centreY) << c.gain;
    }
    EXPECT_TRUE(g.handles[5]->isVisible());
    EXPECT_FALSE(g.handles[6]->isVisible());
}

TEST_F(EqGraphTest, SampledColumnsFollowTheModelsResponse)
{
    auto* e = eq();
    e->on->setPos(1);
    slot(e, gui_modules::gainOffs, 2)->set(12.0f);
    slot(e, gui_modules::freqOffs, 2)->set(800.0f);
    slot(e, gui_modules::gainOffs, 4)->set(-9.0f);
    slot(e, gui_modules::freqOffs, 4)->set(6000.0f);
    settle();
    for (int width : {840, 1080})
    {
        EqGraph g(width, 364, e, gui_modules::EqGraph::Style::editor, &bandSelect);
        // Pixels per dB: 364 / 30 is about 12.13, the scale that turns the model's response into a
        // row.
        const float ppd = 364.0f / 30.0f;
        // Rows count downwards, so "lowest" is the smallest y and thus the peak of the boost, and
        // "highest" is the bottom of the cut.
        float lowest = 364.0f, highest = 0.0f;
        for (int i = 0; i < width; i += 7)
        {
            const float hz = gui_modules::graphFrequency(static_cast<float>(i) / static_cast<float>(width));
            const float want = gui_modules::graphRow(e->getResponse(hz), ppd, 182);
            EXPECT_NEAR(g.columnY(i), want, 1.0f) << "column " << i << " of " << width;
            lowest = std::min(lowest, g.columnY(i));
            highest = std::max(highest, g.columnY(i));
        }
        // Boost above the centre line, cut below it.
        EXPECT_LT(lowest, 182.0f - 10.0f * ppd);
        // The limits leave some room: the 12 dB boost must rise above row 60.7 and the 9 dB cut
        // must fall below row 266.9.
        EXPECT_GT(highest, 182.0f + 7.0f * ppd);
    }
}

TEST_F(EqGraphTest, DragsMoveFrequencyGainAndQByTheGraphsScale)
{
    EqGraph g(840, 364, eq(), gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(6);
    auto* f = slot(eq(), gui_modules::freqOffs, 1);
    auto* gain = slot(eq(), gui_modules::gainOffs, 1);
    auto* q = slot(eq(), gui_modules::qualOffs, 1);
    const float f0 = f->position.load(), g0 = gain->position.load(), q0 = q->position.load();
    widgettest::dragBy(*g.handles[1], 42, 0);
    // Frequency moves by the share of the width: 42 / 840 is 0.05 of its range. Gain moves by the
    // share of the height, 91 / 364 = 0.25, and Q with ctrl held by 64 / 512 = 0.125. Dragging
    // upwards has a negative y and raises the value.
    EXPECT_NEAR(f->position.load() - f0, 42.0f / 840.0f, 2e-3f);
    EXPECT_FLOAT_EQ(gain->position.load(), g0);
    widgettest::dragBy(*g.handles[1], 0, -91);
    EXPECT_NEAR(gain->position.load() - g0, 91.0f / 364.0f, 2e-3f);
    widgettest::dragBy(*g.handles[1], 0, -64, widgettest::ctrlClick);
    EXPECT_NEAR(q->position.load() - q0, 64.0f / 512.0f, 2e-3f);
    EXPECT_EQ(bandSelect.getPos(), 1);
    EXPECT_EQ(g.activeBand, 1);
    // A one-pixel vertical move is held back until it adds up to two.
    const float g1 = gain->position.load();
    widgettest::dragBy(*g.handles[1], 0, -1);
    EXPECT_FLOAT_EQ(gain->position.load(), g1);
}

TEST_F(EqGraphTest, AnEmulationModelKeepsItsParametersButFollowsTheBandSelect)
{
    auto* e = eq();
    EqGraph g(840, 364, e, gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(6);
    int row = 1;
    while (e->getModelCode(row) == 0) ++row;
    e->mdl->setPos(row);
    settle();
    ASSERT_FALSE(g.standardModel());
    float before[ae::Cequalizer::maxSlots] = {};
    for (int i = 0; i < e->slotCount; ++i) before[i] = e->slots[i]->position.load();
    const auto where = g.handles[3]->getPosition();
    // The wheel is switched on, so that unchanged slots prove the model blocks the edit and not
    // the preference.
    CE->guiprefs->mousewheelon->setPos(1);
    widgettest::dragBy(*g.handles[3], 30, -30);
    widgettest::dragBy(*g.handles[3], 0, -30, widgettest::ctrlClick);
    widgettest::wheel(*g.handles[3], -1.0f);
    settle();
    for (int i = 0; i < e->slotCount; ++i) EXPECT_FLOAT_EQ(e->slots[i]->position.load(), before[i]) << i;
    EXPECT_EQ(g.handles[3]->getPosition(), where);
    // The gestures did arrive: they select band 3 although they may not edit it.
    EXPECT_EQ(bandSelect.getPos(), 3);
    EXPECT_EQ(g.activeBand, 3);
}

TEST_F(EqGraphTest, TheWheelStepsTheQOnlyWhereTheBandHasOne)
{
    EqGraph g(840, 364, eq(), gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(6);
    auto* q = slot(eq(), gui_modules::qualOffs, 0);
    const float q0 = q->position.load();
    widgettest::wheel(*g.handles[0], -1.0f);
    EXPECT_NEAR(q->position.load() - q0, 1.0f / 32.0f, 1e-4f);
    CE->guiprefs->mousewheelon->setPos(0);
    widgettest::wheel(*g.handles[0], -1.0f);
    // With the preference off the second turn adds nothing, so the total stays at the single step
    // of 1/32.
    EXPECT_NEAR(q->position.load() - q0, 1.0f / 32.0f, 1e-4f);
}

TEST_F(EqGraphTest, MonitorBandsWithoutQIgnoreQEdits)
{
    auto* mon = AE->cfg->mon[0]->eq;
    EqGraph g(1080, 364, mon, gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(8);
    float before[ae::Cequalizer::maxSlots] = {};
    for (int i = 0; i < mon->slotCount; ++i) before[i] = mon->slots[i]->position.load();
    // Bands 0 and 7, the outer ones, have no Q on a monitor EQ. Comparing all slots also catches
    // an edit that lands on another band's parameter.
    for (int band : {0, 7})
    {
        widgettest::dragBy(*g.handles[static_cast<size_t>(band)], 0, -40, widgettest::ctrlClick);
        widgettest::wheel(*g.handles[static_cast<size_t>(band)], -1.0f);
    }
    for (int i = 0; i < mon->slotCount; ++i) EXPECT_FLOAT_EQ(mon->slots[i]->position.load(), before[i]) << i;
    // Band 7 was the last one touched, which shows that the gestures reached the handles even
    // though no value moved.
    EXPECT_EQ(bandSelect.getPos(), 7);
}

TEST_F(EqGraphTest, OnlyAnOnlineClickMovesTheSoloedBand)
{
    EqGraph g(840, 364, eq(), gui_modules::EqGraph::Style::editor, &bandSelect);
    g.setNumBands(6);
    // eq() is the EQ of strip 0, so that strip is selected to make the graph's EQ and the
    // selection agree.
    CE->selidx->setPos(0);
    eq()->solo->setPos(1);
    eq()->solobd->setPos(0);
    const int solo0 = eq()->solobd->getPos();
    const auto click = [&](int band)
    {
        auto& h = *g.handles[static_cast<size_t>(band)];
        h.mouseDown(guitest::mouseEvent(h, 20, 20));
        h.mouseUp(guitest::mouseEvent(h, 20, 20));
    };
    click(4);
    // Offline the click still selects band 4 but leaves the soloed band alone.
    EXPECT_EQ(eq()->solobd->getPos(), solo0);
    EXPECT_EQ(bandSelect.getPos(), 4);
    ncl::setOnline(true);
    click(2);
    EXPECT_EQ(eq()->solobd->getPos(), 2);
    EXPECT_EQ(bandSelect.getPos(), 2);
}

TEST_F(EqGraphTest, AThumbnailHasNoHandlesGridOrMarkers)
{
    EqGraph g(124, 56, eq(), gui_modules::EqGraph::Style::thumbnail, nullptr);
    // A thumbnail has neither handles nor a band selector, so setting the band count has to cope
    // with both being null.
    g.setNumBands(6);
    for (const auto& h : g.handles) EXPECT_EQ(h, nullptr);
    EXPECT_FALSE(g.grid);
}

TEST(EqScaleLayout, CaptionsSitOnTheAxis)
{
    // This is a plain TEST without a fixture, so the GUI has to be started by hand before a
    // component is made.
    guitest::startGui();
    gui_modules::EqScale s(840, 20, 0);
    EXPECT_EQ(s.labels[0].getPosition(), juce::Point<int>(2, 0));
    EXPECT_EQ(s.labels[8].getX(), gui_modules::graphColumn(1000.0f, 840) - 10);
    EXPECT_EQ(s.labels[14].getX(), static_cast<int>(840.0f * gui_modules::graphPosition(20000.0f)) - 17);
    gui_modules::EqScale m(1080, 20, 30);
    // The margin of 30 applies on both sides, leaving 1080 - 60 = 1020 pixels for the axis. 40 Hz
    // falls at 102, so the label starts at 30 + 102 - 10 = 122.
    EXPECT_EQ(m.labels[1].getX(), 30 + static_cast<int>(1020.0f * gui_modules::graphPosition(40.0f)) - 10);
}

} // namespace
