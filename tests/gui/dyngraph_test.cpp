#include "core/colors.h"
#include "graph_test_env.h"
#include "gui/widgets/DynGraph.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "widget_test_env.h"

#include <cmath>

namespace dyngraph_test
{
using gui_modules::DynGraph;

constexpr int width = 404, height = 376;

class DynGraphTest : public graphtest::GraphTest
{
protected:
    static ae::Cdynamics* gate() { return AE->strips[0]->gate; }
    static ae::Cdynamics* dyn() { return AE->strips[0]->dyn; }

    // The graph alone, without its handle and meters.
    static juce::Image paintAlone(DynGraph& g)
    {
        juce::Image image(juce::Image::ARGB, g.getWidth(), g.getHeight(), true);
        juce::Graphics gr(image);
        g.paint(gr);
        return image;
    }

    static void packet(ae::Cdynamics* unit, float db)
    {
        unit->setKeyLevel(static_cast<int>(db * 256.0f));
        AE->meterTrigger->notify();
        guitest::settle();
    }

    // Row of an output level, as the plot rounds it.
    static int row(const DynGraph& g, float db) { return 20 + static_cast<int>(db * g.pixelsPerDb + 0.5f); }
};

TEST_F(DynGraphTest, GateAndCompressorModesScaleGridAndMeters)
{
    useModel(gate(), 0);
    useModel(dyn(), 13);
    struct Case
    {
        ae::Cdynamics* unit;
        bool gateMode;
        int plot;
        float ppd;
        int tickRow, noTickRow;
    };
    const Case cases[] = {{gate(), true, 338, -4.225f, 20 + 42, 20 + 56},
                          {dyn(), false, 340, -5.667f, 20 + 56, 20 + 42}};
    DynGraph g(width, height, nullptr);
    for (const auto& c : cases)
    {
        g.setNode(c.unit);
        EXPECT_EQ(g.gateMode, c.gateMode);
        EXPECT_EQ(g.plotSize, c.plot);
        EXPECT_NEAR(g.pixelsPerDb, c.ppd, 1e-3f);
        EXPECT_EQ(g.gateMeter.isVisible(), c.gateMode);
        EXPECT_EQ(g.compMeter.isVisible(), !c.gateMode);
        const juce::Image image = paintAlone(g);
        EXPECT_EQ(image.getPixelAt(width - 51, c.tickRow), juce::Colour(col_greyscale[4])) << c.gateMode;
        EXPECT_EQ(image.getPixelAt(width - 51, c.noTickRow), juce::Colour(0xFF2B2B2Bu)) << c.gateMode;
    }
}

TEST_F(DynGraphTest, TheVisibleMeterReadsTheUnitsStrip)
{
    struct Case
    {
        int strip;
        bool gateUnit;
        int source;
    };
    // A channel's gate and dynamics, an aux, a bus, a main and a matrix.
    const Case cases[] = {{5, true, 4},   {5, false, 5},  {41, false, 5},
                          {50, false, 5}, {64, false, 5}, {70, false, 5}};
    DynGraph g(width, height, nullptr);
    for (const auto& c : cases)
    {
        ae::Cchannel* strip = AE->strips[c.strip];
        g.setNode(c.gateUnit ? strip->gate : strip->dyn);
        const gui_modules::Meter& shown = g.gateMode ? g.gateMeter : g.compMeter;
        EXPECT_TRUE(shown.isVisible()) << c.strip;
        EXPECT_EQ(shown.source, c.source) << c.strip;
        EXPECT_EQ(shown.index, strip->stripPos) << c.strip;
    }
}

TEST_F(DynGraphTest, ThresholdLineAndHandleFollowTheThreshold)
{
    useModel(dyn(), 13);
    dyn()->on->setPos(1);
    DynGraph g(width, height, dyn());
    struct Case
    {
        float threshold;
        int handleY, inset;
    };
    // At 0 dB the line runs under the top captions, so it is shortened; lower down it is not.
    const Case cases[] = {{0.0f, 0, 16}, {-30.0f, 170, 0}};
    const juce::Colour line(col_greyscale[5]);
    for (const auto& c : cases)
    {
        g.thresholdParam()->set(c.threshold);
        settle();
        EXPECT_EQ(g.handle.getX(), width - 40);
        EXPECT_EQ(g.handle.getY(), c.handleY) << c.threshold;
        const int y = c.handleY + 20;
        const juce::Image image = paintAlone(g);
        EXPECT_EQ(image.getPixelAt(c.inset + 1, y), line) << c.threshold;
        EXPECT_EQ(image.getPixelAt(width - c.inset - 2, y), line) << c.threshold;
        if (c.inset > 0)
        {
            EXPECT_NE(image.getPixelAt(c.inset - 4, y), line);
            EXPECT_NE(image.getPixelAt(width - c.inset + 4, y), line);
        }
    }
}

TEST_F(DynGraphTest, CurveDotsLieOnTheModelsResponse)
{
    useModel(gate(), 0);
    gate()->on->setPos(1);
    gate()->slots[0]->set(-40.0f);
    settle();
    DynGraph g(width, height, gate());
    const juce::Image image = paintAlone(g);
    for (int j : {150, 200, 250, 337})
    {
        const float level = -80.0f + 80.0f * static_cast<float>(j) / 338.0f;
        const int y = row(g, gate()->getResponse(level));
        EXPECT_EQ(image.getPixelAt(j, y), juce::Colour(g.onColour)) << j;
    }
    // Above the threshold a gate passes the level unchanged.
    EXPECT_EQ(
        image.getPixelAt(300, 20 + static_cast<int>(-80.0f * (1.0f - 300.0f / 338.0f) * -4.225f + 0.5f)),
        juce::Colour(g.onColour));
    gate()->on->setPos(0);
    settle();
    EXPECT_EQ(paintAlone(g).getPixelAt(300, row(g, gate()->getResponse(-80.0f * (1.0f - 300.0f / 338.0f)))),
              juce::Colour(g.offColour));
}

TEST_F(DynGraphTest, KeyPeakJumpsUpAndRelaxesDownByATenth)
{
    ncl::setOnline(true);
    useModel(gate(), 0);
    DynGraph g(width, height, gate());
    struct Step
    {
        float key, peak, valley;
    };
    // The valley starts below the plot and rises towards the level by a tenth per packet.
    const Step steps[] = {{-20.0f, -20.0f, -131.6f},
                          {-30.0f, -21.0f, -121.44f},
                          {-10.0f, -10.0f, -110.296f},
                          {-150.0f, -24.0f, -150.0f}};
    for (const auto& s : steps)
    {
        packet(gate(), s.key);
        EXPECT_NEAR(g.keyPeak, s.peak, 1e-3f) << s.key;
        EXPECT_NEAR(g.keyValley, s.valley, 1e-3f) << s.key;
    }
    // Another unit starts without a stretch.
    g.setNode(dyn());
    EXPECT_EQ(g.keyPeak, DynGraph::noKey);
    EXPECT_EQ(g.keyValley, DynGraph::noKey);
}

TEST_F(DynGraphTest, AnRmsDetectorHalvesTheKeyOutsideGateMode)
{
    ncl::setOnline(true);
    useModel(dyn(), 13);
    DynGraph g(width, height, dyn());
    g.slot(4)->setPos(1);
    settle();
    packet(dyn(), -20.0f);
    EXPECT_FLOAT_EQ(g.keyPeak, -10.0f);
    g.slot(4)->setPos(0);
    settle();
    packet(dyn(), -5.0f);
    EXPECT_FLOAT_EQ(g.keyPeak, -5.0f);
}

// A page kept for later visits stays while another shows: its graph must not keep the key level in
// the console's meter subscription, nor follow it.
TEST_F(DynGraphTest, AGraphOnAHiddenPageAsksForNoKeyLevel)
{
    ncl::setOnline(true);
    useModel(dyn(), 13);
    // The peak detector, whatever an earlier case left.
    dyn()->slots[3]->setPos(0);
    settle();
    juce::Component view, page;
    DynGraph g(width, height, dyn());
    page.addAndMakeVisible(g);
    view.addAndMakeVisible(page);
    const widgettest::MeterRequests::Request keyLevel{0, dyn()->dspIndex, true};
    struct Case
    {
        const char* name;
        bool viewShown, pageShown;
        bool asks;
    };
    const Case cases[] = {
        {"its page shows", true, true, true},
        {"its page is hidden", true, false, false},
        {"the view that holds its page is hidden", false, true, false},
        {"its page shows again", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view.setVisible(c.viewShown);
        page.setVisible(c.pageShown);
        g.keyPeak = DynGraph::noKey;
        widgettest::MeterRequests requests;
        packet(dyn(), -20.0f);
        EXPECT_EQ(requests.distinct().count(keyLevel) == 1, c.asks);
        EXPECT_EQ(g.keyPeak == -20.0f, c.asks);
    }
}

TEST_F(DynGraphTest, APacketRepaintsOnlyTheKeyStretch)
{
    ncl::setOnline(true);
    useModel(dyn(), 13);
    dyn()->slots[3]->setPos(0);
    settle();
    DynGraph g(width, height, dyn());
    g.setVisible(true);
    auto* recorder = new guitest::RepaintRecorder;
    g.setCachedComponentImage(recorder);
    g.keyValley = -25.0f;
    g.keyPeak = -20.0f;
    recorder->areas.clear();
    packet(dyn(), -12.0f);
    const juce::Rectangle<int> area = g.keyRepaint();
    // Besides the gain-reduction meter's own LEDs.
    std::erase(recorder->areas, g.compMeter.getBounds());
    ASSERT_EQ(recorder->areas, std::vector<juce::Rectangle<int>>{area});
    // Both the old and the new peak column, within the plot's left part.
    EXPECT_LE(area.getX(), g.keyColumn(-25.0f));
    EXPECT_GE(area.getRight(), g.keyColumn(-12.0f));
    EXPECT_LT(area.getWidth(), width / 3);
    EXPECT_LE(area.getY(), row(g, dyn()->getResponse(-12.0f)));
    g.setCachedComponentImage(nullptr);
}

// A packet repaints the key stretch alone, and the page behind the graph not at all: the graph,
// painted only where asked, must give the pixels a whole paint gives, and cover every one of them.
TEST_F(DynGraphTest, TheGraphPaintedInPartsLooksAsPaintedWhole)
{
    ncl::setOnline(true);
    struct Case
    {
        const char* name;
        ae::Cdynamics* unit;
        int model;
        float valley, peak;
    };
    const Case cases[] = {
        {"gate", gate(), 0, -50.0f, -30.0f},
        {"ducker", gate(), 1, -22.0f, -18.0f},
        {"compressor", dyn(), 13, -25.0f, -6.0f},
        {"no key", dyn(), 13, DynGraph::noKey, DynGraph::noKey},
    };
    // The threshold line is drawn smoothed, and the framework shades a smoothed edge that a cut
    // crosses a level apart: what differs more is a dot, a grid point or a tick drawn or missed.
    const auto differingPixels = [](const juce::Image& a, const juce::Image& b)
    {
        const auto apart = [](juce::uint8 p, juce::uint8 q) { return std::abs(int{p} - int{q}) > 2; };
        int differing = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const juce::Colour p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
                if (apart(p.getRed(), q.getRed()) || apart(p.getGreen(), q.getGreen()) ||
                    apart(p.getBlue(), q.getBlue()) || apart(p.getAlpha(), q.getAlpha()))
                    ++differing;
            }
        return differing;
    };
    // Strips of the graph of odd sizes, so that cuts fall through the dots, the grid and the line.
    struct Cut
    {
        const char* name;
        int columns, rows;
    };
    const Cut cuts[] = {{"columns", 7, height}, {"rows", width, 5}, {"tiles", 13, 11}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useModel(c.unit, c.model);
        c.unit->on->setPos(1);
        settle();
        DynGraph g(width, height, c.unit);
        g.keyValley = c.valley;
        g.keyPeak = c.peak;
        EXPECT_TRUE(g.isOpaque());
        const juce::Image whole = paintAlone(g);
        int seeThrough = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (whole.getPixelAt(x, y).getAlpha() != 255) ++seeThrough;
        EXPECT_EQ(seeThrough, 0);
        for (const Cut& cut : cuts)
        {
            SCOPED_TRACE(cut.name);
            juce::Image parts(juce::Image::ARGB, width, height, true);
            {
                juce::Graphics gr(parts);
                for (int y = 0; y < height; y += cut.rows)
                    for (int x = 0; x < width; x += cut.columns)
                    {
                        juce::Graphics::ScopedSaveState state(gr);
                        gr.reduceClipRegion(x, y, cut.columns, cut.rows);
                        g.paint(gr);
                    }
            }
            EXPECT_EQ(differingPixels(parts, whole), 0);
        }
    }
    gate()->on->setPos(0);
    dyn()->on->setPos(0);
    settle();
}

TEST_F(DynGraphTest, ADuckersRepaintCoversTheStepAtTheThreshold)
{
    ncl::setOnline(true);
    useModel(gate(), 1);
    gate()->slots[0]->set(-20.0f);
    gate()->slots[1]->set(20.0f);
    settle();
    DynGraph g(width, height, gate());
    ASSERT_TRUE(g.gateMode);
    g.keyValley = -22.0f;
    g.keyPeak = -18.0f;
    packet(gate(), -19.0f);
    const juce::Rectangle<int> area = g.keyRepaint();
    EXPECT_LE(area.getY(), row(g, -20.0f));
    EXPECT_GE(area.getBottom(), row(g, -40.0f));
}

TEST_F(DynGraphTest, DragAndWheelMoveTheThresholdByThePlot)
{
    useModel(dyn(), 13);
    dyn()->slots[0]->set(-30.0f);
    settle();
    DynGraph g(width, height, dyn());
    // Up by a tenth of the 340 px plot: a tenth of the 60 dB range.
    widgettest::dragBy(g.handle, 0, -34);
    EXPECT_NEAR(dyn()->slots[0]->value.load(), -24.0f, 0.51f);
    EXPECT_FALSE(g.handle.pressed);
    settle();
    EXPECT_EQ(g.handle.getY(), static_cast<int>(dyn()->slots[0]->value.load() * g.pixelsPerDb));

    const float before = dyn()->slots[0]->position.load();
    for (int i = 0; i < 10; ++i) widgettest::wheel(g, 1.0f);
    EXPECT_NEAR(dyn()->slots[0]->position.load(), before + 10.0f / 340.0f, 2e-3f);
    CE->guiprefs->mousewheelon->setPos(0);
    const float after = dyn()->slots[0]->position.load();
    widgettest::wheel(g.handle, -1.0f);
    EXPECT_FLOAT_EQ(dyn()->slots[0]->position.load(), after);
}

TEST_F(DynGraphTest, ScaleShowsSixtyOrEightyDecibels)
{
    gui_modules::DynScale scale(24, 354);
    struct Case
    {
        bool gate;
        int shown, lastY;
    };
    const Case cases[] = {{true, 9, 338}, {false, 7, 338}};
    for (const auto& c : cases)
    {
        scale.setRange(c.gate);
        int shown = 0;
        for (const auto& caption : scale.captions) shown += caption->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(scale.captions[static_cast<size_t>(c.shown - 1)]->getY(), c.lastY);
        EXPECT_EQ(scale.captions[1]->getY(), c.gate ? 42 : 56);
    }
}

} // namespace dyngraph_test
