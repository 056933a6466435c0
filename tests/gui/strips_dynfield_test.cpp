/*
 * Checks the strip widgets for gate, dynamics and EQ: DynMeter with its bar and LED, DynField with
 * its boxes, and EqField with its two graphs. Tests choose a model or set parameters on the
 * engine's strips, let the change settle where needed, and then read the widget's members or its
 * painted pixels. Strip 0 serves as the full input channel, and an aux or a bus shows what happens
 * when a unit is absent.
 */
#include "core/colors.h"
#include "core/ncl_par.h"
#include "graph_test_env.h"
#include "gui/strips/DynField.h"
#include "gui/strips/EqField.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/dynamics_eq/ae_dynamics.h"

namespace strips_dynfield_test
{

constexpr uint32_t red = 0xFFF25056;
constexpr uint32_t green = 0xFF1EE760;
// Strip index of an aux, which has dynamics but no gate, and whose dynamics offer no crossover.
constexpr int aux = 42;

class DynFieldTest : public graphtest::GraphTest
{
protected:
    // Strip 0 belongs to the shared engine, so an active gate, dynamics or EQ would carry over
    // into the next test.
    void TearDown() override
    {
        for (auto* u : {AE->strips[0]->gate, AE->strips[0]->dyn})
        {
            u->setState(0);
            u->on->setPos(0);
        }
        AE->strips[0]->eq->on->setPos(0);
        GraphTest::TearDown();
    }
};

TEST_F(DynFieldTest, TheMetersBarAndLedFollowTheModel)
{
    struct Case
    {
        bool gate;
        int code, type;
        uint32_t colour;
        int ledMode;
    };
    // The type and colour of the bar and the LED mode all depend on the model code. Mode 0 means
    // no LED, as with code 13; code 12 has mode 2 and code 10 mode 4, which light in different
    // colours in the next test.
    const Case cases[] = {
        {true, 0, 13, red, 1},    {true, 1, 13, red, 3},         {true, 3, 12, red, 1},
        {false, 5, 16, green, 0}, {false, 7, 15, 0xFFFAC536, 0}, {false, 8, 12, 0xFF4CF0FA, 0},
        {false, 10, 12, red, 4},  {false, 12, 16, green, 2},     {false, 13, 12, red, 0},
        {false, 22, 17, red, 0},  {false, 28, 17, red, 0},       {false, 29, 12, red, 0}};
    DynMeter gateMeter(DynMeter::gate);
    DynMeter dynMeter(DynMeter::dynamics);
    gateMeter.setChannel(0);
    dynMeter.setChannel(0);
    for (const auto& c : cases)
    {
        DynMeter& m = c.gate ? gateMeter : dynMeter;
        // setChannel() is not repeated, so the meter has to notice the model change on the channel
        // it already shows.
        useModel(m.unit(), c.code);
        EXPECT_EQ(m.meter.type, c.type) << c.code;
        EXPECT_EQ(m.meter.onColour, c.colour) << c.code;
        EXPECT_EQ(m.ledMode, c.ledMode) << c.code;
        EXPECT_EQ(m.meter.source, c.gate ? 4 : 5);
    }
    // An aux has no gate: the bar is hidden, the look that of a plain gate.
    gateMeter.setChannel(aux);
    EXPECT_FALSE(gateMeter.meter.isVisible());
    // The last gate case left type 12, so 13 proves that the look really returns to that of code 0
    // when there is no gate.
    EXPECT_EQ(gateMeter.meter.type, 13);
    EXPECT_EQ(gateMeter.ledMode, 1);
    dynMeter.setChannel(aux);
    EXPECT_TRUE(dynMeter.meter.isVisible());
    EXPECT_EQ(dynMeter.meter.index, aux);
}

TEST_F(DynFieldTest, TheLedShowsTheGainReductionStateByModel)
{
    ncl::setOnline(true);
    guitest::Host host;
    DynMeter gateMeter(DynMeter::gate);
    DynMeter dynMeter(DynMeter::dynamics);
    host.add(gateMeter, 0, 0);
    host.add(dynMeter, 20, 0);
    gateMeter.setChannel(0);
    dynMeter.setChannel(0);
    struct Case
    {
        bool gate;
        int code;
        bool on;
        int state;
        uint32_t led;
    };
    // A gate is lit while it is open, a rider while it works; most models have no LED.
    const Case cases[] = {{true, 0, true, 0, green},        {true, 0, true, 1, 0xFF000000},
                          {true, 0, false, 0, 0xFF000000},  {false, 12, true, 1, green},
                          {false, 12, true, 0, 0xFF000000}, {false, 10, true, 1, 0xFFE7E600},
                          {false, 13, true, 1, 0}};
    for (const auto& c : cases)
    {
        DynMeter& m = c.gate ? gateMeter : dynMeter;
        useModel(m.unit(), c.code);
        m.unit()->on->setPos(c.on ? 1 : 0);
        m.unit()->setState(c.state);
        settle();
        EXPECT_EQ(guitest::pixelAt(m, 2, 2).getARGB(), c.led)
            << c.code << " on " << c.on << " state " << c.state;
    }
}

// Every packet reaches the lamp; it repaints only when its colour changes.
TEST_F(DynFieldTest, TheLedRepaintsOnlyWhenItsColourChanges)
{
    ncl::setOnline(true);
    guitest::Host host;
    DynMeter gateMeter(DynMeter::gate);
    host.add(gateMeter, 0, 0);
    gateMeter.setChannel(0);
    useModel(gateMeter.unit(), 0);
    gateMeter.unit()->on->setPos(1);
    gateMeter.unit()->setState(0);
    settle();
    // The lamp as painted, without waiting for the window's next paint: an open gate is green.
    ASSERT_EQ(guitest::pixelAt(gateMeter, 2, 2).getARGB(), green);
    // JUCE's setCachedComponentImage takes ownership of the recorder, so it is not deleted here
    // and the pointer stays valid while the meter holds it.
    auto* recorder = new guitest::RepaintRecorder;
    gateMeter.setCachedComponentImage(recorder);
    struct Case
    {
        const char* name;
        int state;
        bool repainted;
    };
    // The order matters, because each case is compared with the colour the previous one left:
    // states 0, 1, 1, 0 after a green start give repaints only at the second and fourth.
    const Case cases[] = {{"unchanged", 0, false},
                          {"starts reducing", 1, true},
                          {"still reducing", 1, false},
                          {"stops", 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gateMeter.unit()->setState(c.state);
        // Cleared after setState() so that only repaints caused by the direct callback below are
        // counted.
        recorder->areas.clear();
        gateMeter.listener_callback(1, AE->meterTrigger);
        // Exactly one area is expected, the LED's own, so a repaint of the whole meter would fail
        // too.
        const std::vector<juce::Rectangle<int>> lamp{gateMeter.led};
        EXPECT_EQ(recorder->areas, c.repainted ? lamp : std::vector<juce::Rectangle<int>>{});
    }
}

TEST_F(DynFieldTest, FieldShowsModelOnStateAndItsBoxes)
{
    useModel(AE->strips[0]->dyn, 13);
    // The last argument selects the gate; false gives the dynamics field.
    DynField gate(64, 42, true);
    DynField dyn(64, 42, false);
    gate.setChannel(0);
    dyn.setChannel(0);
    EXPECT_EQ(dyn.label.getText(), juce::String(AE->strips[0]->dyn->mdl->getString(false)));
    EXPECT_EQ(gate.label.getText(), juce::String(AE->strips[0]->gate->mdl->getString(false)));
    // The gate's field has no crossover box at all, whereas the dynamics field owns one and hides
    // it when the channel has no crossover.
    EXPECT_EQ(gate.crossover, nullptr);
    EXPECT_TRUE(dyn.crossover->isVisible());
    EXPECT_TRUE(dyn.sideChain->isVisible());
    EXPECT_EQ(dyn.highlight, strips::grey(5));
    AE->strips[0]->dyn->on->setPos(1);
    settle();
    EXPECT_EQ(dyn.highlight, col_fixcol[16]);
    // Switching the dynamics on must leave the gate's field grey, since each follows its own unit.
    EXPECT_EQ(gate.highlight, strips::grey(5));
    EXPECT_EQ(dyn.onParam(), AE->strips[0]->dyn->on);
    // An aux's dynamics have no crossover.
    dyn.setChannel(aux);
    EXPECT_FALSE(dyn.crossover->isVisible());
    EXPECT_EQ(dyn.onParam(), AE->strips[aux]->dyn->on);
}

TEST_F(DynFieldTest, EqFieldFoldsTheFilterIntoTheEqWhileItIsOn)
{
    EqField field(64, 42);
    struct Case
    {
        int strip;
        bool eqOn, filterShown, folded;
    };
    // Strip 0 shows its filter in a graph of its own while the EQ is off, and inside the EQ graph
    // while it is on. Strip 50, a bus, shows no filter in either state.
    const Case cases[] = {
        {0, false, true, false}, {0, true, false, true}, {50, false, false, false}, {50, true, false, false}};
    for (const auto& c : cases)
    {
        auto* s = AE->strips[c.strip];
        // Set before setChannel(), so these cases test how the field reads the state on a channel
        // change; the live switch is tested after the loop.
        s->eq->on->setPos(c.eqOn ? 1 : 0);
        settle();
        field.setChannel(c.strip);
        EXPECT_EQ(field.filterGraph->isVisible(), c.filterShown) << c.strip << " on " << c.eqOn;
        EXPECT_EQ(field.eqGraph->filter != nullptr, c.folded) << c.strip << " on " << c.eqOn;
        EXPECT_EQ(field.eqGraph->eq, s->eq);
        s->eq->on->setPos(0);
    }
    // Switching the EQ while shown moves the filter at once.
    field.setChannel(0);
    AE->strips[0]->eq->on->setPos(1);
    settle();
    EXPECT_FALSE(field.filterGraph->isVisible());
    // The EQ graph must draw this strip's own filter object, not just any non-null one.
    EXPECT_EQ(field.eqGraph->filter, AE->strips[0]->flt);
}

} // namespace strips_dynfield_test
