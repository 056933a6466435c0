#include "graph_test_env.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/GraphAxis.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/dspmath_response.h"
#include "model/fx/ae_fx.h"

#include <cmath>

namespace
{
using gui_modules::DynEqGraph;

constexpr int width = 408, height = 220;
constexpr float ppd = 220.0f / 30.0f;

class DynEqGraphTest : public graphtest::GraphTest
{
protected:
    static ae::Cdynamics* dyn() { return AE->strips[0]->dyn; }
    static ae::Cfxunit* fx() { return AE->fx->units[0]; }

    static void useFx(int code)
    {
        for (int i = 0; i < fx()->mdl->steps(); ++i)
            if (fx()->getModelCode(i) == code)
            {
                fx()->mdl->setPos(i);
                settle();
                return;
            }
        FAIL() << "no effect " << code;
    }
    // Type, gain, frequency and Q from `first` on.
    static void setBand(ncl::Cpar* const* first, int type, float dB, float f, float q)
    {
        first[0]->setPos(type);
        first[1]->set(dB);
        first[2]->set(f);
        first[3]->set(q);
        settle();
    }
    static float at(const Cbiquad& s, float f) { return bq_ser_response(f, &s, 1, BQ_LAYOUT); }
    static bool same(const Cbiquad& a, const Cbiquad& b)
    {
        for (int i = 0; i < 5; ++i)
            if (std::abs(a.c[i] - b.c[i]) > 1e-6f) return false;
        return true;
    }
    // A peaking section as the graph should design it from these parameters.
    static Cbiquad peq(ncl::Cpar* const* first, float dB, float qFactor)
    {
        Cbiquad s{};
        s.hqpeq(first[2]->value.load(), dB, first[3]->value.load() * qFactor, BQ_LAYOUT);
        return s;
    }
};

constexpr int deqCode = 5, deq2Code = 6, spkCode = 51, deq3Code = 52;

TEST_F(DynEqGraphTest, AFlatTypeIsAGainAndAPeakSitsAtItsFrequency)
{
    useModel(dyn(), deqCode);
    DynEqGraph g(width, height);
    setBand(dyn()->slots + 4, 0, 6.0f, 1000.0f, 1.0f);
    g.setDynDeq(dyn());
    for (int i : {0, 100, 250, 406}) EXPECT_NEAR(g.curveRow(i, false), 110.0f - 6.0f * ppd, 0.05f) << i;
    setBand(dyn()->slots + 4, 1, 6.0f, 1000.0f, 1.0f);
    g.setDynDeq(dyn());
    const int peak = gui_modules::graphColumn(1000.0f, width);
    EXPECT_NEAR(g.curveRow(peak, false), 110.0f - 6.0f * ppd, 0.05f * ppd);
    EXPECT_NEAR(g.curveRow(0, false), 110.0f, 0.5f);
    EXPECT_FLOAT_EQ(g.markerFrequency(), dyn()->slots[6]->value.load());
}

TEST_F(DynEqGraphTest, ACutBandDoublesItsQExceptOnTheDualUnit)
{
    struct Case
    {
        const char* source;
        float qFactor;
    };
    const Case cases[] = {{"DEQ", 2.0f}, {"DEQ2", 1.0f}, {"DEQ3", 2.0f}, {"SPKMAN", 2.0f}};
    for (const auto& c : cases)
    {
        const std::string source = c.source;
        DynEqGraph g(width, height);
        ncl::Cpar* const* first = nullptr;
        if (source == "DEQ" || source == "DEQ2")
        {
            useModel(dyn(), source == "DEQ" ? deqCode : deq2Code);
            first = dyn()->slots + 4;
            setBand(first, 1, -6.0f, 1000.0f, 2.0f);
            if (source == "DEQ")
                g.setDynDeq(dyn());
            else
                g.setDynDeq2(dyn(), 0);
        }
        else if (source == "DEQ3")
        {
            useFx(deq3Code);
            first = fx()->slots + 4;
            setBand(first, 1, -6.0f, 1000.0f, 2.0f);
            g.set3DEQFx(fx()->slots, 0, 0);
        }
        else
        {
            useFx(spkCode);
            fx()->slots[10]->setPos(1);
            first = fx()->slots + 15;
            first[0]->setPos(1);
            first[1]->set(-6.0f);
            first[2]->set(1000.0f);
            first[3]->set(2.0f);
            settle();
            // "deqfilt", "deqg", "deqf", "deqq" lie in that order: type, gain, frequency, Q.
            Cbiquad s{};
            s.hqpeq(first[2]->value.load(), -6.0f, first[3]->value.load() * c.qFactor, BQ_LAYOUT);
            g.setSpkPro(fx()->slots, 0);
            EXPECT_TRUE(same(g.base[0], s)) << c.source;
            continue;
        }
        EXPECT_TRUE(same(g.base[0], peq(first, -6.0f, c.qFactor))) << c.source;
    }
}

TEST_F(DynEqGraphTest, LiveBandsFollowTheConsolesGainReduction)
{
    ncl::setOnline(true);
    // The 3-band effect: -2048 is a linear gain of 0, shown as the -15 dB floor; 0 is no change.
    useFx(deq3Code);
    for (int k = 0; k < 3; ++k)
        setBand(fx()->slots + 4 + 9 * k, 1, 6.0f, 300.0f * static_cast<float>(k + 1), 1.0f);
    DynEqGraph g(width, height);
    g.set3DEQFx(fx()->slots, 0, 1);
    fx()->setRtnValue(0, -2048);
    fx()->setRtnValue(2, 0);
    fx()->setRtnValue(4, 2048);
    g.updateCurve();
    EXPECT_TRUE(same(g.live[0], peq(fx()->slots + 4, -15.0f, 2.0f)));
    EXPECT_TRUE(same(g.live[1], peq(fx()->slots + 13, 0.0f, 1.0f)));
    EXPECT_TRUE(same(g.live[2], peq(fx()->slots + 22, 20.0f * std::log10(2.0f), 1.0f)));
    EXPECT_FLOAT_EQ(g.markerFrequency(), fx()->slots[15]->value.load());
    for (int i = 0; i < 6; ++i) fx()->setRtnValue(i, 0);

    // The dynamic-EQ unit: its gain word times 15 dB.
    useModel(dyn(), deqCode);
    setBand(dyn()->slots + 4, 1, 6.0f, 1000.0f, 1.0f);
    DynEqGraph d(width, height);
    d.setDynDeq(dyn());
    dyn()->setGain(0.4f);
    d.updateCurve();
    EXPECT_NEAR(at(d.live[0], dyn()->slots[6]->value.load()), 6.0f, 0.1f);
    dyn()->setGain(0.0f);
}

TEST_F(DynEqGraphTest, TheDualUnitsLiveBandDeviatesByTheRawStateAtItsCentre)
{
    ncl::setOnline(true);
    useModel(dyn(), deq2Code);
    DynEqGraph g(width, height);
    struct Case
    {
        float staticGain, raw, centre;
    };
    // Without a static gain the band shows no deviation whatever the console says.
    const Case cases[] = {{6.0f, 0.5f, 20.0f * std::log10(1.5f)},
                          {0.0f, 0.5f, 0.0f},
                          {-6.0f, -0.25f, 20.0f * std::log10(0.75f)}};
    for (const auto& c : cases)
    {
        setBand(dyn()->slots + 4, 1, c.staticGain, 1000.0f, 1.0f);
        g.setDynDeq2(dyn(), 0);
        dyn()->setRawState(c.raw);
        g.updateCurve();
        EXPECT_NEAR(at(g.live[0], dyn()->slots[6]->value.load()), c.centre, 0.1f) << c.staticGain;
    }
    dyn()->setRawState(0.0f);
}

TEST_F(DynEqGraphTest, SpeakerProcessorTiltCrossoversAndDynamicBand)
{
    useFx(spkCode);
    ncl::setOnline(true);
    ncl::Cpar** p = fx()->slots;
    // "hptype" a 24 dB filter at 100 Hz, no tilt, the dynamic band off with a cut set.
    p[0]->set(100.0f);
    p[1]->setPos(6);
    p[4]->set(1000.0f);
    p[5]->set(0.0f);
    p[10]->setPos(0);
    p[15]->setPos(1);
    p[16]->set(-6.0f);
    settle();
    fx()->setRtnValue(0, -2048);
    DynEqGraph g(width, height);
    g.setSpkPro(p, 0);
    g.updateCurve();
    EXPECT_EQ(g.sectionCount(), 10);
    EXPECT_LT(g.markerFrequency(), 0.0f);
    for (float f : {50.0f, 1000.0f, 8000.0f})
    {
        EXPECT_NEAR(at(g.base[9], f), 0.0f, 0.01f) << f;
        EXPECT_NEAR(at(g.base[0], f), 0.0f, 0.01f) << f;
        EXPECT_NEAR(at(g.live[0], f), 0.0f, 0.01f) << f;
    }
    // The crossover still cuts the lows of both curves.
    EXPECT_GT(g.curveRow(0, false), 110.0f + 10.0f * ppd);
    EXPECT_GT(g.curveRow(0, true), 110.0f + 10.0f * ppd);
    // A tilt raises the lows and lowers the highs by the same amount.
    p[5]->set(3.0f);
    settle();
    g.setSpkPro(p, 0);
    EXPECT_NEAR(at(g.base[9], 30.0f), 3.0f, 0.3f);
    EXPECT_NEAR(at(g.base[9], 18000.0f), -3.0f, 0.5f);
    EXPECT_TRUE(same(g.live[9], g.base[9]));
    fx()->setRtnValue(0, 0);
}

} // namespace

// With its grid, the graph writes its lines' numbers in the grid's colour: the dB levels at the left
// edge above their lines and the decade frequencies along the foot; without, nothing there.
TEST_F(DynEqGraphTest, AGridCarriesItsAxisNumbers)
{
    guitest::Host host{width + 20, height + 20};
    DynEqGraph graph(width, height);
    host.add(graph);
    const auto numbersIn = [&](juce::Rectangle<int> area)
    {
        const auto picture = graph.createComponentSnapshot(graph.getLocalBounds(), false);
        int ink = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ink += guitest::nearColour(picture.getPixelAt(x, y), juce::Colour(graph.gridColour), 60);
        return ink;
    };
    // Above the +10 dB line (a sixth of the height down), and right of the 1 kHz line at the foot.
    const juce::Rectangle<int> level{2, height / 6 - 12, 40, 11};
    const int khz = gui_modules::graphColumn(1000.0f, width);
    const juce::Rectangle<int> frequency{khz + 2, height - 13, 36, 12};
    for (const bool grid : {false, true})
    {
        graph.grid = grid;
        graph.repaint();
        SCOPED_TRACE(grid ? "grid" : "no grid");
        EXPECT_EQ(numbersIn(level) > 5, grid);
        EXPECT_EQ(numbersIn(frequency) > 5, grid);
    }
}
