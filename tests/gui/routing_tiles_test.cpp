/*
 * Sets up sources and outputs in the engine, hands them to the tiles and reads back the text,
 * colour, visibility and position of the labels. Tests of fixed states call setSource again after
 * each change of mode and assert at once. Tests of a tile that follows its name, route or clip
 * hold change the engine alone and pump the message thread until the tile catches up. The fixtures
 * return modes and routes to 0, and a test that changes anything else puts it back itself.
 */
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/routing/OutputBoxSmall.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/SourceBoxSmall.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/CallbackEvent.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

#include <string>

namespace routing_tiles_test
{

// Opaque colours in the ARGB form that getARGB returns, for the source modes 0, 1 and 2 in this
// order.
constexpr uint32_t mono = 0xFF4175C8;
constexpr uint32_t stereo = 0xFF829900;
constexpr uint32_t midSide = 0xFFBD631A;
constexpr uint32_t clipRed = 0xFFF25056;
constexpr int groupA = 3;
constexpr int groupBus = 14;

// The index counts from 0 within the group while labels count from 1, so src(groupA, 47) is the
// source labelled A 48.
ae::Csource* src(int group, int index)
{
    return AE->io->source(ae::Csource::grpoffset[group] + index);
}

std::string text(const juce::Label& l)
{
    return l.getText().toStdString();
}

uint32_t colour(const juce::Label& l)
{
    return l.findColour(juce::Label::textColourId).getARGB();
}

class RoutingTilesTest : public widgettest::EngineTest
{
protected:
    // Later tests expect mono text and colours unless they set a mode themselves. Id 0 is left out
    // because it stands for no source.
    void TearDown() override
    {
        for (int id = 1; id < ae::Csource::numIds; ++id)
            if (auto* s = AE->io->source(id); s != nullptr && s->mode != nullptr) s->mode->setPos(0);
        EngineTest::TearDown();
    }
};

TEST_F(RoutingTilesTest, SourceBoxConnectorByMode)
{
    struct Case
    {
        int index, mode;
        const char* connector;
        uint32_t colour;
    };
    // A linked source names its whole pair, starting from the odd number, whichever half it is:
    // indices 0 and 1 both give 1/2, and index 5 gives 5/6. In mode 0 the number is the index plus
    // one, so 47 gives 48.
    const Case cases[] = {
        {1, 1, "A 1/2", stereo},  {0, 1, "A 1/2", stereo}, {1, 0, "A 2", mono},
        {5, 2, "A 5/6", midSide}, {47, 0, "A 48", mono},
    };
    SourceBox box(1, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.connector);
        ae::Csource* s = src(groupA, c.index);
        s->mode->setPos(c.mode);
        // The mode is set before the source is assigned, so the labels can be read straight away
        // without waiting for a refresh.
        box.setSource(s->id, nullptr);
        EXPECT_EQ(text(box.connectorLabel), c.connector);
        EXPECT_EQ(colour(box.connectorLabel), c.colour);
        EXPECT_TRUE(box.connectorLabel.isVisible());
        EXPECT_FALSE(box.pairLabel.isVisible());
    }
}

TEST_F(RoutingTilesTest, SourceBoxTakesTheIdOverThePointerAndEmptiesWithoutEither)
{
    SourceBox box(1, false);
    ae::Csource* a = src(groupA, 0);
    ae::Csource* bus = src(groupBus, 3);
    // Id 0 means that no id is given, so the pointer is used. Below, a real id comes with a
    // pointer to a different source and has to win.
    box.setSource(0, a);
    EXPECT_EQ(box.getSource(), a);
    box.setSource(bus->id, a);
    EXPECT_EQ(box.getSource(), bus);
    // Two sources make up one bus, so index 3 is the second half of bus 2. Internal sources show
    // this number and a fixed word in place of the connector label.
    EXPECT_EQ(text(box.pairLabel), "2");
    EXPECT_EQ(text(box.fixedLabel), "BUS");
    EXPECT_TRUE(box.pairLabel.isVisible());
    EXPECT_FALSE(box.connectorLabel.isVisible());
    // Emptying has to hide what the bus put there, as a tile is reused for one source after
    // another.
    box.setSource(0, nullptr);
    EXPECT_EQ(box.getSource(), nullptr);
    for (auto* l : {&box.nameLabel, &box.pairLabel, &box.connectorLabel, &box.fixedLabel, &box.phantomLabel,
                    &box.muteLabel})
        EXPECT_FALSE(l->isVisible());
}

TEST_F(RoutingTilesTest, SourceBoxFollowsTheSourceName)
{
    SourceBox box(1, false);
    ae::Csource* s = src(groupA, 2);
    box.setSource(s->id, nullptr);
    s->name->setString("Kick In");
    guitest::pumpUntil([&] { return text(box.nameLabel) == "Kick In"; });
    EXPECT_EQ(text(box.nameLabel), "Kick In");
    // The teardown resets modes but not names, so the name is cleared here.
    s->name->setString("");
}

// Receives what a tile tells its parent and keeps type and value of each CallbackEvent in order of
// arrival.
class Owner : public juce::Component, public juce::MessageListener
{
public:
    void handleMessage(const juce::Message& m) override
    {
        if (auto* e = dynamic_cast<const CallbackEvent*>(&m)) events.push_back({e->type, e->value});
    }
    std::vector<std::pair<int, int>> events;
};

TEST_F(RoutingTilesTest, SourceBoxClickAsksItsOwner)
{
    Owner owner;
    SourceBox box(2, true);
    owner.addAndMakeVisible(box);
    // The press alone is enough, as no release is sent. The value in the message is the number
    // given to the box at construction, here 2, by which an owner with several tiles can tell them
    // apart.
    box.mouseDown(guitest::mouseEvent(box, 10, 10, juce::ModifierKeys::leftButtonModifier));
    guitest::pumpUntil([&] { return !owner.events.empty(); });
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0], std::make_pair(5, 2));
}

// The frame follows the clip hold on the 100 ms tick, but only while the tile is on screen.
TEST_F(RoutingTilesTest, SourceBoxClipLightsOnScreenOnly)
{
    ae::Csource* s = src(groupA, 0);
    // Both boxes show the same source but this one is never put on the desktop. Once the other has
    // lit, the tick has had its chance, so a dark frame here comes from being off screen and not
    // from bad timing.
    SourceBox hidden(1, false);
    SourceBox shown(1, false);
    hidden.setSource(s->id, nullptr);
    shown.setSource(s->id, nullptr);
    shown.addToDesktop(0);
    shown.setVisible(true);
    // The hold is indexed by the router input of the source and not by its id. Setting it back to
    // 0 below both tests that the light goes out and restores the shared array.
    AE->io->inClipHold[static_cast<size_t>(s->rtrIn.load())] = 1000;
    EXPECT_TRUE(guitest::pumpUntil([&] { return shown.isClipLit(); }, 30000));
    EXPECT_FALSE(hidden.isClipLit());
    AE->io->inClipHold[static_cast<size_t>(s->rtrIn.load())] = 0;
    EXPECT_TRUE(guitest::pumpUntil([&] { return !shown.isClipLit(); }, 30000));
}

TEST_F(RoutingTilesTest, SmallTilePairTextOfInternalSources)
{
    SourceBoxSmall tile(1, false);
    ae::Csource* bus = src(groupBus, 3);
    struct Case
    {
        int mode;
        const char* pair;
    };
    // With the bus in mode 1 its halves are told apart by a letter: index 3 is 2R, where mode 0
    // gives a plain 2.
    for (const Case c : {Case{1, "2R"}, Case{0, "2"}})
    {
        bus->mode->setPos(c.mode);
        tile.setSource(bus->id, nullptr);
        EXPECT_EQ(text(tile.pairLabel), c.pair);
        EXPECT_EQ(text(tile.fixedLabel), "BUS");
        EXPECT_FALSE(tile.connectorLabel.isVisible());
    }
}

TEST_F(RoutingTilesTest, SmallTileConnectorCompactOnlyForHeadAmps)
{
    ae::Csource* local = AE->io->source(1);
    // Ends the test here if the source has no head amp, since the next line goes through the
    // pointer.
    ASSERT_NE(local->ha, nullptr);
    local->ha->setPos(1);
    SourceBoxSmall compact(1, true);
    SourceBoxSmall normal(1, false);
    struct Case
    {
        int mode;
        const char* compactText;
        const char* normalText;
    };
    // The compact tile drops the LCL prefix and the slash to make room for the gain: 1L in place
    // of LCL 1/L.
    for (const Case c : {Case{0, "1", "LCL 1"}, Case{1, "1L", "LCL 1/L"}, Case{2, "1M", "LCL 1/M"}})
    {
        SCOPED_TRACE(c.compactText);
        local->mode->setPos(c.mode);
        compact.setSource(1, nullptr);
        normal.setSource(1, nullptr);
        EXPECT_EQ(text(compact.connectorLabel), c.compactText);
        EXPECT_EQ(text(normal.connectorLabel), c.normalText);
        EXPECT_TRUE(compact.gainLabel.isVisible());
        EXPECT_FALSE(normal.gainLabel.isVisible());
    }
    // Phantom power turns the gain text red, the same shade as the clip colour. It is switched off
    // again below because the fixture restores modes only.
    local->vph->setPos(1);
    compact.setSource(1, nullptr);
    EXPECT_EQ(colour(compact.gainLabel), clipRed);
    local->vph->setPos(0);
    local->ha->setPos(0);
}

TEST_F(RoutingTilesTest, SmallTileEmptiesAndFollowsTags)
{
    SourceBoxSmall tile(1, false);
    tile.setSource(0, nullptr);
    EXPECT_EQ(tile.getSource(), nullptr);
    EXPECT_FALSE(tile.meter.isVisible());
    tile.setSource(0, src(groupA, 1));
    EXPECT_EQ(tile.getSource(), src(groupA, 1));
    // The source came as a pointer with id 0, so the meter must take its index from the source and
    // not from the id argument.
    EXPECT_EQ(tile.meter.index, src(groupA, 1)->id);
}

class OutputTileTest : public RoutingTilesTest
{
protected:
    // Unroutes output 1 and resets the output page's selection first, then lets the base class
    // restore the modes.
    void TearDown() override
    {
        auto* out = AE->io->output(0);
        out->grp->setPos(0);
        out->in->setPos(0);
        viewState().outputEdit.outgroup->setPos(0);
        viewState().outputEdit.outidx->setPos(0);
        RoutingTilesTest::TearDown();
    }
};

TEST_F(OutputTileTest, ShowsItsNumberAloneUntilRoutedThenTheSource)
{
    OutputBoxSmall box(1);
    box.setOutput(0);
    EXPECT_EQ(text(box.numberLabel), "1");
    EXPECT_FALSE(box.connectorLabel.isVisible());
    // Alone, the number sits at 18. Once a source is shown it moves down to 22, so a route has to
    // change the layout as well as the text.
    EXPECT_EQ(box.numberLabel.getPosition(), juce::Point<int>(4, 18));

    // Made stereo before it is routed, so the first refresh already has the letter to show: index
    // 0 is the left half, 1L.
    ae::Csource* bus1 = src(groupBus, 0);
    bus1->mode->setPos(1);
    auto* out = AE->io->output(0);
    out->grp->setPos(groupBus);
    out->in->setPos(0);
    guitest::pumpUntil([&] { return box.connectorLabel.isVisible(); });
    EXPECT_EQ(text(box.connectorLabel), "BUS 1L");
    EXPECT_EQ(colour(box.connectorLabel), stereo);
    EXPECT_EQ(box.numberLabel.getPosition(), juce::Point<int>(4, 22));
}

TEST_F(OutputTileTest, ClickEditsTheOutputAndReNotifiesTheSameOne)
{
    // Counts notifications, since the value of the parameter cannot show that a second click on
    // the same output did anything. Declared before the listener that points to it, so it outlives
    // it.
    struct Watch : ncl::ClistenCallbackHandler
    {
        void listener_callback(int, ncl::Cnode*) override { ++calls; }
        int calls = 0;
    } watch;
    ncl::Clistener listener(&watch, viewState().outputEdit.outidx.get(), 0);
    viewState().outputEdit.outgroup->setPos(3);
    OutputBoxSmall box(2);
    box.setOutput(ae::Cio::outpoffs[3] + 1);
    box.buttonClicked(&box.button);
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[3] + 1);
    // The first notification is awaited before the second click, so the two cannot merge into one.
    // The second click writes the value already there and must still notify.
    guitest::pumpUntil([&] { return watch.calls == 1; });
    box.buttonClicked(&box.button);
    guitest::pumpUntil([&] { return watch.calls == 2; });
    EXPECT_EQ(watch.calls, 2);
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), ae::Cio::outpoffs[3] + 1);
}

} // namespace routing_tiles_test
