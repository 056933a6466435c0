/*
 * Tests the popup that chooses the key source of a gate or dynamics side-chain. The strip selected
 * when the popup is built decides which strips its 40 tiles stand for, and the parameter it is
 * bound to decides which tile is framed and where a click writes. A choice travels from the
 * clicked tile to "src", after which the call-out box closes. Position 0 of "src" is the strip's
 * own signal, so a tile's value is one less than the position it sets. The tests own the popups,
 * so each box has to be gone before its popup is destroyed.
 */
#include "channel_strips_env.h"
#include "gui/channel/DynView.h"
#include "gui/routing/KeySourceAssign.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"
#include "strip_positions.h"

#include <memory>
#include <string>

namespace
{

using namespace channeltest;

constexpr int channel12 = 11;

// The strip must have the chosen block and a side-chain in it, since neither is checked here.
ncl::Cpar* keySource(int pos, bool gate)
{
    return (gate ? strip(pos)->gate : strip(pos)->dyn)->sidechain->src;
}

// Reads the entry as text, so a test can compare "CH.40" rather than a position whose meaning
// depends on the strip's kind.
std::string enumText(ncl::Cpar* src)
{
    return src->getEnum(src->getPos(), false);
}

// The popup as the gate and dynamics pages open it: bound to the selected strip's "src", in a
// call-out box that owns nothing of the test's.
class KeySourceTest : public ChannelPageTest
{
protected:
    void TearDown() override
    {
        // The boxes show a popup that the fixture or a test owns, so they are dismissed and pumped
        // away before anything else is torn down.
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::pumpUntil([] { return guitest::callOuts().empty(); });
        for (int pos : {channel12, aux1, busStrip, mainStrip, matrixStrip})
            for (bool gate : {true, false})
                if (auto* d = gate ? strip(pos)->gate : strip(pos)->dyn)
                    if (d->sidechain != nullptr) d->sidechain->src->setPos(0);
        select(inputStrip);
        ChannelPageTest::TearDown();
    }

    // Selects the strip first, because the popup takes its layout from the selection, and binds
    // the parameter before the box appears. A second call destroys the earlier popup, so its box
    // must be closed by then and the old reference is no longer valid.
    KeySourceAssign& open(int pos, bool gate)
    {
        select(pos);
        assign = std::make_unique<KeySourceAssign>(876, 440, gate);
        assign->setParam(keySource(pos, gate));
        host.add(*assign);
        guitest::openCallOut(*assign, {600, 300, 40, 40});
        return *assign;
    }

    // Closing takes effect only while events are pumped; the result is false if the box is still
    // open when the wait ends.
    static bool closed()
    {
        return guitest::pumpUntil([] { return guitest::callOuts().empty(); });
    }

    std::unique_ptr<KeySourceAssign> assign;
};

// ---- layout ----

TEST_F(KeySourceTest, TitleButtonsAndTilesStandWhereThePopupPutsThem)
{
    KeySourceAssign popup(876, 440, true);
    EXPECT_EQ(popup.getWidth(), 876);
    EXPECT_EQ(popup.getHeight(), 440);
    EXPECT_EQ(popup.title.getText(), "SELECT CHANNEL");
    EXPECT_EQ(popup.title.getBounds(), juce::Rectangle<int>(0, 0, 876, 44));
    EXPECT_EQ(popup.closeButton.getBounds(), juce::Rectangle<int>(770, 4, 96, 36));
    EXPECT_EQ(popup.selfButton.getBounds(), juce::Rectangle<int>(12, 4, 96, 36));
    // Eight tiles in a row with steps of 108 and 76: tile 20 is column 4 of row 2, so x = 8 + 4 *
    // 108 = 440 and y = 56 + 2 * 76 = 208.
    const struct
    {
        int j, x, y;
    } tiles[] = {{0, 8, 56}, {7, 764, 56}, {8, 8, 132}, {20, 440, 208}, {39, 764, 360}};
    for (const auto& t : tiles)
    {
        SCOPED_TRACE(t.j);
        KeySource& tile = *popup.tiles[static_cast<size_t>(t.j)];
        EXPECT_EQ(tile.getBounds(), juce::Rectangle<int>(t.x, t.y, 104, 72));
        EXPECT_EQ(tile.info.getBounds(), juce::Rectangle<int>(4, 4, 96, 64));
        EXPECT_TRUE(popup.getLocalBounds().contains(tile.getBounds()));
        // Both start as true, so the check below passes only if the tile's info really lets clicks
        // through to the tile.
        bool self = true, children = true;
        tile.info.getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self);
    }
}

// What each layout shows and writes: the tile's strip, its value and the entry a click sets.
struct LayoutCase
{
    const char* what;
    int selected;
    int tile;
    bool shown;
    int strip;
    int value;
};

TEST_F(KeySourceTest, TheSelectedStripsKindChoosesTheLayout)
{
    // In the bus layout tiles 20 to 23 are a gap without a value, so later values lag the tile
    // number by 4: tile 24 has 20 and tile 32 has 28. Strip numbers follow another order, as the
    // auxes come last here but are strips 40 to 47.
    const LayoutCase cases[] = {
        {"channel: tile 0 is channel 1", channel12, 0, true, 0, 0},
        {"channel: tile 39 is channel 40", channel12, 39, true, 39, 39},
        {"channel: tile 20 is channel 21", channel12, 20, true, 20, 20},
        {"bus: tile 0 is bus 1", busStrip, 0, true, 48, 0},
        {"bus: tile 15 is bus 16", busStrip, 15, true, 63, 15},
        {"bus: tile 16 is main 1", busStrip, 16, true, 64, 16},
        {"bus: tile 19 is main 4", busStrip, 19, true, 67, 19},
        {"bus: tile 20 is hidden", busStrip, 20, false, -1, -1},
        {"bus: tile 23 is hidden", busStrip, 23, false, -1, -1},
        {"bus: tile 24 is matrix 1", busStrip, 24, true, 68, 20},
        {"bus: tile 31 is matrix 8", busStrip, 31, true, 75, 27},
        {"bus: tile 32 is aux 1", busStrip, 32, true, 40, 28},
        {"bus: tile 39 is aux 8", busStrip, 39, true, 47, 35},
        {"aux 1 uses the bus layout", aux1, 21, false, -1, -1},
        {"aux 1: tile 32 is aux 1", aux1, 32, true, 40, 28},
        {"main: tile 24 is matrix 1", mainStrip, 24, true, 68, 20},
        {"matrix: tile 16 is main 1", matrixStrip, 16, true, 64, 16},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        select(c.selected);
        KeySourceAssign popup(876, 440, false);
        popup.setParam(keySource(c.selected, false));
        KeySource& tile = *popup.tiles[static_cast<size_t>(c.tile)];
        EXPECT_EQ(tile.isVisible(), c.shown);
        EXPECT_EQ(tile.value(), c.value);
        if (c.shown)
        {
            EXPECT_EQ(tile.info.getStripIndex(), c.strip);
        }
    }
}

// ---- choices ----

struct ChoiceCase
{
    const char* what;
    int selected;
    bool gate;
    int before;         // "src" when opened
    int framed;         // the tile framed then, -1 none
    int tile;           // the tile clicked
    const char* result; // "src" afterwards
};

TEST_F(KeySourceTest, ATileFramesTheCurrentSourceAndAClickWritesItsOwnAndCloses)
{
    // The framed tile follows from the position less one, with the gap added back: MTX.8 is
    // position 28, value 27 and so tile 31. In the other direction tile 24 has value 20 and writes
    // position 21, which reads "MTX.1".
    const ChoiceCase cases[] = {
        {"channel 12 gate at CH.5, tile 39", channel12, true, 5, 4, 39, "CH.40"},
        {"channel 12 dynamics at SELF, tile 0", channel12, false, 0, -1, 0, "CH.1"},
        {"bus at BUS.2, tile 24", busStrip, false, 2, 1, 24, "MTX.1"},
        {"bus at MTX.8, tile 16", busStrip, false, 28, 31, 16, "MAIN.1"},
        {"aux 1 at AUX.8, tile 32", aux1, false, 36, 39, 32, "AUX.1"},
        {"main at MAIN.4, tile 15", mainStrip, false, 20, 19, 15, "BUS.16"},
        {"matrix at SELF, tile 39", matrixStrip, false, 0, -1, 39, "AUX.8"},
    };
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ncl::Cpar* src = keySource(c.selected, c.gate);
        src->setPos(c.before);
        KeySourceAssign& popup = open(c.selected, c.gate);
        // All tiles are checked, so a second frame left on another tile fails too; with -1 none
        // may be framed.
        for (int j = 0; j < KeySourceAssign::tileCount; ++j)
            EXPECT_EQ(popup.tiles[static_cast<size_t>(j)]->framed(), j == c.framed) << j;
        if (c.framed >= 0)
        {
            // Point 52, 1 is the middle of the top edge of a 104 wide tile, where the frame is
            // drawn.
            const juce::Colour frame = guitest::pixelAt(*popup.tiles[static_cast<size_t>(c.framed)], 52, 1);
            EXPECT_TRUE(guitest::nearColour(frame, juce::Colour(0xFFFAC536), 8))
                << frame.toDisplayString(true);
        }
        EXPECT_EQ(popup.selfButton.getToggleState(), c.before == 0);
        guitest::click(*popup.tiles[static_cast<size_t>(c.tile)]);
        EXPECT_EQ(enumText(src), c.result);
        EXPECT_TRUE(closed());
    }
}

TEST_F(KeySourceTest, SelfChoosesTheStripsOwnSignalAndCloses)
{
    ncl::Cpar* src = keySource(channel12, true);
    src->setPos(5);
    KeySourceAssign& popup = open(channel12, true);
    EXPECT_FALSE(popup.selfButton.getToggleState());
    guitest::clickAndWait(popup.selfButton);
    EXPECT_EQ(enumText(src), "SELF");
    EXPECT_TRUE(closed());
    // The fixture still owns the popup after its box has closed, so its state can be read here.
    EXPECT_TRUE(popup.selfButton.getToggleState());
    for (auto& tile : popup.tiles) EXPECT_FALSE(tile->framed());
}

TEST_F(KeySourceTest, CloseLeavesTheSourceAlone)
{
    // Covers a strip on its own signal as well as one with another strip chosen.
    for (const int before : {0, 12})
    {
        SCOPED_TRACE(before);
        ncl::Cpar* src = keySource(busStrip, false);
        src->setPos(before);
        KeySourceAssign& popup = open(busStrip, false);
        guitest::clickAndWait(popup.closeButton);
        EXPECT_TRUE(closed());
        EXPECT_EQ(src->getPos(), before);
    }
}

TEST_F(KeySourceTest, WithoutASourceATileOnlyClosesAndAHiddenTileTakesNoClick)
{
    ncl::Cpar* src = keySource(busStrip, false);
    src->setPos(3);
    select(busStrip);
    KeySourceAssign& popup = open(busStrip, false);
    // A hidden tile is never hit; a press that reaches it anyway does nothing.
    KeySource& hidden = *popup.tiles[21];
    EXPECT_FALSE(hidden.isVisible());
    // The hit test at the centre of the hidden tile finds the popup behind it.
    EXPECT_EQ(popup.getComponentAt(hidden.getBounds().getCentre()), &popup);
    guitest::press(hidden);
    guitest::settle();
    EXPECT_EQ(guitest::callOuts().size(), 1u);
    EXPECT_EQ(src->getPos(), 3);
    // The first box has to go before the second popup opens, or closed() would wait for both.
    guitest::callOuts()[0]->dismiss();
    ASSERT_TRUE(closed());

    // Without setParam() there is nothing to write to, so neither the bus strip, still selected
    // and at 3, nor the input strip may change. The popup is local to the test, and closed() makes
    // sure its box is gone before it is destroyed.
    KeySourceAssign unbound(876, 440, false);
    host.add(unbound);
    guitest::openCallOut(unbound, {600, 300, 40, 40});
    guitest::click(*unbound.tiles[5]);
    EXPECT_TRUE(closed());
    EXPECT_EQ(src->getPos(), 3);
    EXPECT_EQ(strip(inputStrip)->dyn->sidechain->src->getPos(), 0);
    guitest::clickAndWait(unbound.selfButton);
    EXPECT_EQ(strip(inputStrip)->dyn->sidechain->src->getPos(), 0);
}

TEST_F(KeySourceTest, TheGateAndDynamicsPagesOpenItOnTheirSideChain)
{
    for (const bool gate : {true, false})
    {
        SCOPED_TRACE(gate ? "gate" : "dynamics");
        select(channel12);
        DynView page(1206, 438, gate);
        host.add(page);
        guitest::pump();
        guitest::clickAndWait(*page.keySource);
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
        // The popup is expected as the first child of the box; the cast gives null for any other
        // component, and the test then stops before using it.
        auto* popup = dynamic_cast<KeySourceAssign*>(guitest::callOuts()[0]->getChildComponent(0));
        ASSERT_NE(popup, nullptr);
        // Compares the parameter itself and not its value, as the gate and dynamics side-chains
        // could both stand at the same position.
        EXPECT_EQ(popup->param(), keySource(channel12, gate));
        EXPECT_EQ(popup->tiles[39]->info.getStripIndex(), 39);
        guitest::click(*popup->tiles[6]);
        EXPECT_EQ(enumText(keySource(channel12, gate)), "CH.7");
        EXPECT_TRUE(closed());
    }
}

} // namespace
