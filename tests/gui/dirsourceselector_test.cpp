/*
 * Drives the source picker and its kind pop-up in a test host and compares widgets, pixels and
 * engine parameters with tables of expected values. A typical picker test sets a user signal,
 * binds its parameters, clicks or moves the kind on show, then reads the signal back. The kind on
 * show is separate from the kind in use: choosing one in the pop-up leaves the signal alone, while
 * clicking the cell of a shown tile writes kind and strip together. The signal and the pop-up
 * parameter belong to the global engine objects, so the picker fixture resets them before and
 * after each test.
 */
#include "gui/routing/DirSourceGroupSelector.h"
#include "gui/routing/DirSourceSelector.h"
#include "gui/strips/ChInfoField.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_source.h"
#include "widget_test_env.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Positions of a signal's group parameter. The picker's own kind has no entry for off and so sits
// one lower: bus is 3 in the signal and 2 in the picker, mtx is 5 and 4.
constexpr int off = 0, ch = 1, aux = 2, bus = 3, mainKind = 4, mtx = 5;
// Left offset of the picker's content; the expected x positions build on it, so the first cell at
// x0 + 12 starts at 372.
constexpr int x0 = 360;

// The index counts from 0 within the user group; the group's offset turns it into an index into
// the engine's whole source list.
ae::Ciousersignal& userSignal(int index)
{
    return *AE->io->source(ae::Csource::grpoffset[ae::Csource::groupUser] + index)->user;
}

// Counts the tiles' own visible flags. JUCE's isVisible() ignores the parents, so the count does
// not depend on the host being on screen.
int shownTiles(const DirSourceSelector& p)
{
    int n = 0;
    for (const auto& t : p.tiles) n += t->isVisible() ? 1 : 0;
    return n;
}

// Reads just the first count labels, the ones in use, in order from the left-hand entry of the
// list.
std::vector<std::string> texts(const gui_modules::MultiSwitch& s)
{
    std::vector<std::string> found;
    for (int j = 0; j < s.count; ++j) found.push_back(s.labels[j]->getText().toStdString());
    return found;
}

// What a user signal holds, to tell whether anything was written.
struct Values
{
    // Positions, not displayed values: in = 0 is strip 1. The order matters, as the braced lists
    // in the tests fill the fields by place.
    int grp, in, tap, lr;
    bool operator==(const Values&) const = default;
};

Values values(const ae::Ciousersignal& u)
{
    return {u.grp->getPos(), u.in->getPos(), u.tap->getPos(), u.lr->getPos()};
}

void set(ae::Ciousersignal& u, Values v)
{
    u.grp->setPos(v.grp);
    u.in->setPos(v.in);
    u.tap->setPos(v.tap);
    u.lr->setPos(v.lr);
}

class DirSourceSelectorTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the following lines use the engine objects AE and
        // CE.
        EngineTest::SetUp();
        set(user(), {off, 0, 0, 0});
        CE->popup->setPos(0);
        // A fresh picker is still unbound here. That matters because the first setParams() picks
        // the kind on show and later ones do not.
        picker = std::make_unique<DirSourceSelector>(1400, 440, 0);
        host.add(*picker);
        guitest::settle();
    }
    void TearDown() override
    {
        // The picker goes first, so that it no longer listens when the signal is reset and the
        // engine is taken down.
        picker.reset();
        set(user(), {off, 0, 0, 0});
        CE->popup->setPos(0);
        EngineTest::TearDown();
    }

    // The signal most tests use. TearDown() resets this one alone, so a test that touches another
    // must put it back itself.
    static ae::Ciousersignal& user() { return userSignal(5); }

    void bind() { picker->setParams(user().grp, user().in, user().tap, user().lr); }

    // Chooses a kind as the pop-up does, and waits for the grid to follow.
    void showKind(int k)
    {
        // k counts from 0, as the picker's kind does. Moving this parameter leaves the bound
        // signal as it is.
        picker->kind()->setPos(k);
        // Aux and matrix both have 8 strips, so between those two the count matches at once and
        // the settle() below has to cover the rest of the update. A failed assertion leaves this
        // helper, not the calling test.
        ASSERT_TRUE(guitest::pumpUntil([&] { return shownTiles(*picker) == picker->stripCount(); }));
        guitest::settle();
    }

    // Whether the outline is drawn around tile j, read in the gap left of the tile.
    bool outlinedInPixels(int j)
    {
        const auto tile = picker->tiles[j]->getBounds();
        // Cells are 76 wide and 84 apart, which leaves gaps of 8; 4 to the left of a tile is the
        // middle of its gap. For tile 0 at x 372 that is 368.
        const auto c = guitest::pixelAt(*picker, tile.getX() - 4, tile.getCentreY());
        return guitest::nearColour(c, juce::Colour(col_fixcol[16]));
    }

    // Declared before the picker, so it is destroyed after it: the host is handed a reference
    // while the pointer below keeps ownership.
    guitest::Host host{1400, 460};
    std::unique_ptr<DirSourceSelector> picker;
};

// The picker's widgets sit where the page expects them, cells in front of their tiles.
TEST_F(DirSourceSelectorTest, LayoutKeepsItsPlaces)
{
    struct Place
    {
        const char* name;
        juce::Component* c;
        juce::Rectangle<int> bounds;
    };
    DirSourceSelector& p = *picker;
    // The cells form rows of eight, 84 apart across and 72 down. Cell 8 therefore starts the
    // second row at y 140, and cell 39 is column 7 of row 4, at x 960 and y 356.
    const Place places[] = {
        {"kind chooser", &p.kindChooser, {x0 + 6, 8, 224, 44}},
        {"title", &p.titleLabel, {x0 + 60, 8, 208, 24}},
        {"kind name", &p.kindLabel, {x0 + 60, 26, 208, 24}},
        {"none", &p.noneButton, {x0 + 224, 12, 100, 36}},
        {"tap", &p.tapSwitch, {x0 + 336, 12, 96, 36}},
        {"side", &p.outSwitch, {x0 + 444, 12, 120, 36}},
        {"done", &p.doneButton, {x0 + 580, 12, 100, 36}},
        {"first cell", p.cells[0].get(), {x0 + 12, 68, 76, 64}},
        {"ninth cell", p.cells[8].get(), {x0 + 12, 140, 76, 64}},
        {"last cell", p.cells[39].get(), {x0 + 12 + 84 * 7, 68 + 72 * 4, 76, 64}},
    };
    EXPECT_EQ(p.getBounds().getWidth(), 1400);
    EXPECT_EQ(p.getBounds().getHeight(), 440);
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.c->getBounds(), place.bounds);
        EXPECT_TRUE(p.getLocalBounds().contains(place.c->getBounds()));
    }
    EXPECT_EQ(p.titleLabel.getText(), "SOURCE GROUP");
    for (int j = 0; j < DirSourceSelector::maxStrips; ++j)
    {
        EXPECT_EQ(p.tiles[j]->getBounds(), p.cells[j]->getBounds());
        // In JUCE a higher child index lies nearer the front, so the cell is above its tile and
        // gets the click.
        EXPECT_GT(p.getIndexOfChildComponent(p.cells[j].get()), p.getIndexOfChildComponent(p.tiles[j].get()));
        bool self = true, children = true;
        p.tiles[j]->getInterceptsMouseClicks(self, children);
        EXPECT_FALSE(self) << "tile " << j << " would take the cell's clicks";
    }
    // Unbound, the switches are hidden and the grid shows the input channels.
    EXPECT_FALSE(p.tapSwitch.isVisible());
    EXPECT_FALSE(p.outSwitch.isVisible());
    EXPECT_EQ(shownTiles(p), 40);
}

// The first binding opens on the kind in use and outlines the strip in use when that kind has it.
TEST_F(DirSourceSelectorTest, FirstBindingOpensOnTheKindInUse)
{
    struct Case
    {
        // Both as positions: grp counts off as 0, and in counts strips from 0. An outlined value
        // of -1 means no tile.
        int grp, in;
        int kind;
        int tiles;
        int outlined;
        const char* name;
    };
    // The pairs sit on both sides of a kind's last strip: bus has 16, so 15 is outlined and 16 is
    // not. With the group off, the channels are shown and strip 3 stays plain although its tile
    // exists.
    const Case cases[] = {
        {bus, 5, 2, 16, 5, "BUS"},      {bus, 15, 2, 16, 15, "BUS"},     {bus, 16, 2, 16, -1, "BUS"},
        {aux, 11, 1, 8, -1, "AUX CH"},  {aux, 7, 1, 8, 7, "AUX CH"},     {ch, 39, 0, 40, 39, "CHANNEL"},
        {mainKind, 3, 3, 4, 3, "MAIN"}, {mainKind, 4, 3, 4, -1, "MAIN"}, {mtx, 0, 4, 8, 0, "MATRIX"},
        {mtx, 39, 4, 8, -1, "MATRIX"},  {off, 3, 0, 40, -1, "CHANNEL"},
    };
    // Strips of all kinds share one numbering, so each start is the sum of the counts before it:
    // 40 channels, 8 aux, 16 buses, 4 mains. Matrix begins at 68 and its eighth tile is 75.
    constexpr int firstStrip[] = {0, 40, 48, 64, 68};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grp " << c.grp << " in " << c.in + 1);
        // Each case needs a new picker, since only a first binding chooses the kind.
        picker = std::make_unique<DirSourceSelector>(1400, 440, 0);
        host.add(*picker);
        set(user(), {c.grp, c.in, 1, 2});
        bind();
        EXPECT_EQ(picker->kind()->getPos(), c.kind);
        EXPECT_EQ(shownTiles(*picker), c.tiles);
        EXPECT_TRUE(picker->tiles[c.tiles - 1]->isVisible());
        EXPECT_EQ(picker->tiles[0]->getStripIndex(), firstStrip[c.kind]);
        EXPECT_EQ(picker->tiles[c.tiles - 1]->getStripIndex(), firstStrip[c.kind] + c.tiles - 1);
        EXPECT_EQ(picker->kindLabel.getText(), c.name);
        EXPECT_EQ(picker->outlinedTile(), c.outlined);
        // Hidden tiles are read too: for matrix with in 39, the gap beside tile 39 must show no
        // outline. The remainder keeps the index within the 40 tiles.
        for (int j : {0, 7, c.in % 40}) EXPECT_EQ(outlinedInPixels(j), j == c.outlined) << "tile " << j;
        EXPECT_EQ(values(user()), (Values{c.grp, c.in, 1, 2})) << "binding writes nothing";
    }
}

// Later bindings keep the kind the user left on show, whatever the new signal uses.
TEST_F(DirSourceSelectorTest, LaterBindingsKeepTheKindOnShow)
{
    set(user(), {bus, 2, 0, 0});
    bind();
    // Moves away from the bus kind that the binding opened on, so kind 4 can only come from this
    // choice.
    showKind(4);
    ae::Ciousersignal& other = userSignal(9);
    set(other, {ch, 3, 0, 0});
    // Channel would be kind 0 on a first binding; this is the second, so matrix stays.
    picker->setParams(other.grp, other.in, other.tap, other.lr);
    EXPECT_EQ(picker->kind()->getPos(), 4);
    EXPECT_EQ(shownTiles(*picker), 8);
    EXPECT_EQ(picker->outlinedTile(), -1) << "the strip in use is a channel, not on show";
    set(other, {off, 0, 0, 0});
}

// The kind pop-up switches the kind on show: tiles, grid panel, kind name and tap texts follow,
// and nothing of the user signal is written.
TEST_F(DirSourceSelectorTest, KindChosenInThePopUpChangesOnlyWhatIsShown)
{
    struct Case
    {
        // Counts from 1, so the pop-up item and the kind position are both v - 1.
        int v;
        int tiles;
        int panelHeight;
        const char* name;
        std::vector<std::string> tap;
    };
    // Panel heights are 72 for each row of eight plus 8: 4 or 8 tiles give 80, 16 give 152 and 40
    // give 368. The binding opens on aux, and every case in this order differs from the kind shown
    // before it, so each click has a change to make.
    const Case cases[] = {
        {4, 4, 80, "MAIN", {"PRE", "POST"}},   {1, 40, 368, "CHANNEL", {"TAP", "POST"}},
        {2, 8, 80, "AUX CH", {"TAP", "POST"}}, {3, 16, 152, "BUS", {"PRE", "POST"}},
        {5, 8, 80, "MATRIX", {"PRE", "POST"}},
    };
    const Values before{aux, 3, 1, 1};
    set(user(), before);
    bind();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DirSourceGroupSelector popUp(picker->kind(), 0);
        guitest::openCallOut(popUp, picker->kindChooser.getScreenBounds());
        guitest::clickAndWait(popUp.items[c.v - 1]->button);
        // popUp is local to this pass, so the wait also lets the call-out box go before its
        // content does.
        EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); })) << "the pop-up closes";
        EXPECT_EQ(picker->kind()->getPos(), c.v - 1);
        ASSERT_TRUE(guitest::pumpUntil([&] { return shownTiles(*picker) == c.tiles; }));
        // Together with the count above, this proves that the shown tiles are the first ones
        // without gaps.
        for (int j = c.tiles; j < DirSourceSelector::maxStrips; ++j)
            EXPECT_FALSE(picker->tiles[j]->isVisible());
        EXPECT_EQ(picker->gridPanel(), juce::Rectangle<int>(x0 + 4, 60, 680, c.panelHeight));
        const juce::Colour panel(col_greyscale[3]);
        // The panel starts at x0 + 4 and y 60, so this pixel lies 2 inside its left and bottom
        // edges; the next one is 2 below the bottom edge.
        EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(*picker, x0 + 6, 60 + c.panelHeight - 2), panel));
        // Keeps the read inside the picker. The tallest panel gives 430, still under the height of
        // 440.
        if (60 + c.panelHeight + 2 < picker->getHeight())
        {
            EXPECT_FALSE(
                guitest::nearColour(guitest::pixelAt(*picker, x0 + 6, 60 + c.panelHeight + 2), panel));
        }
        EXPECT_EQ(picker->kindLabel.getText(), c.name);
        EXPECT_EQ(texts(picker->tapSwitch), c.tap);
        EXPECT_EQ(values(user()), before);
    }
}

// A cell writes its kind and strip when its tile is shown, nothing otherwise; the picker stays open.
TEST_F(DirSourceSelectorTest, CellClickWritesKindAndStripOfShownTiles)
{
    struct Case
    {
        int kind, cell;
        bool writes;
    };
    // Cells stay clickable where no tile is shown. Aux has tiles 0 to 7, so cell 7 writes and cell
    // 8 does not.
    const Case cases[] = {{0, 0, true}, {0, 39, true}, {1, 7, true}, {1, 8, false}, {2, 15, true},
                          {3, 3, true}, {3, 4, false}, {4, 7, true}, {4, 30, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cell " << c.cell);
        set(user(), {off, 20, 1, 1});
        bind();
        showKind(c.kind);
        // Starts at 1 so that a click which closed the picker would show up as 0.
        CE->popup->setPos(1);
        guitest::clickAndWait(*picker->cells[c.cell]);
        // The signal's group is one above the kind: kind 3 with cell 3 gives group 4 and strip 3.
        // Tap and side keep their 1 either way.
        const Values expected = c.writes ? Values{c.kind + 1, c.cell, 1, 1} : Values{off, 20, 1, 1};
        EXPECT_EQ(values(user()), expected);
        EXPECT_EQ(CE->popup->getPos(), 1) << "the picker stays open";
        if (!c.writes) continue;
        EXPECT_EQ(picker->outlinedTile(), c.cell);
        EXPECT_TRUE(guitest::pumpUntil([&] { return outlinedInPixels(c.cell); }));
    }
}

// NONE resets all four bound parameters and closes; DONE only closes.
TEST_F(DirSourceSelectorTest, NoneResetsTheSignalAndDoneOnlyCloses)
{
    struct Case
    {
        const char* name;
        bool none;
        bool bindTapAndSide;
        Values after;
    };
    const Values before{bus, 5, 1, 2};
    const Case cases[] = {
        {"NONE", true, true, {off, 0, 0, 0}},
        {"NONE without tap and side", true, false, {off, 0, 1, 2}},
        {"DONE", false, true, before},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        set(user(), before);
        // Null pointers leave tap and side unbound. Their switches are then hidden, and NONE
        // resets group and strip but leaves the signal's tap at 1 and side at 2.
        picker->setParams(user().grp, user().in, c.bindTapAndSide ? user().tap : nullptr,
                          c.bindTapAndSide ? user().lr : nullptr);
        EXPECT_EQ(picker->tapSwitch.isVisible(), c.bindTapAndSide);
        EXPECT_EQ(picker->outSwitch.isVisible(), c.bindTapAndSide);
        CE->popup->setPos(1);
        guitest::clickAndWait(c.none ? picker->noneButton : picker->doneButton);
        EXPECT_EQ(values(user()), c.after);
        EXPECT_EQ(CE->popup->getPos(), 0);
    }
}

// What NONE leaves reads as the user sees it.
TEST_F(DirSourceSelectorTest, NoneLeavesOffStripOnePreBothSides)
{
    set(user(), {mtx, 7, 1, 1});
    bind();
    guitest::clickAndWait(picker->noneButton);
    EXPECT_STREQ(user().grp->getString(false), "OFF");
    // The stored value counts from 1, so position 0 reads as strip 1.
    EXPECT_EQ(user().in->value.load(), 1.0f);
    EXPECT_STREQ(user().tap->getString(false), "PRE");
    EXPECT_STREQ(user().lr->getString(false), "L+R");
}

// The switches edit the bound tap point and side.
TEST_F(DirSourceSelectorTest, SwitchesEditTapAndSide)
{
    bind();
    EXPECT_EQ(texts(picker->outSwitch), (std::vector<std::string>{"L+R", "L", "R"}));
    // The tap switch is 96 wide with two entries, so x 72 falls in the second, position 1. The
    // side switch is 120 wide with three, so x 100 falls in the third, position 2.
    picker->tapSwitch.mouseDown(guitest::mouseEvent(picker->tapSwitch, 72, 18));
    picker->outSwitch.mouseDown(guitest::mouseEvent(picker->outSwitch, 100, 18));
    EXPECT_EQ(user().tap->getPos(), 1);
    EXPECT_EQ(user().lr->getPos(), 2);
}

// Values beyond what a kind has, as a file or another list may hold, show nothing selected.
TEST_F(DirSourceSelectorTest, OutOfRangeValuesShowNothingSelected)
{
    struct Case
    {
        int grp, in;
        int kind;
    };
    // Wider than a user signal's own lists, as a returning signal's or a stored value may be.
    ncl::CparInt group(nullptr, "grp", nullptr, 0, 0, 11);
    ncl::CparInt index(nullptr, "in", nullptr, 0, 1, 64);
    // Strip positions count from 0, so 63 is the value 64. Group 11 lies past matrix and opens on
    // the last kind; strip 2 exists there, yet stays plain because the group does not match.
    const Case cases[] = {{aux, 40, 1}, {mtx, 63, 4}, {ch, 50, 0}, {11, 2, 4}, {mainKind, 39, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grp " << c.grp << " in " << c.in);
        picker = std::make_unique<DirSourceSelector>(1400, 440, 0);
        host.add(*picker);
        group.setPos(c.grp);
        index.setPos(c.in);
        picker->setParams(&group, &index, nullptr, nullptr);
        EXPECT_EQ(picker->kind()->getPos(), c.kind);
        EXPECT_EQ(picker->outlinedTile(), -1);
        for (int j = 0; j < picker->stripCount(); ++j) EXPECT_FALSE(outlinedInPixels(j)) << "tile " << j;
    }
    // The picker listens to this test's own parameters: it goes before they do.
    picker.reset();
}

// The kind chooser opens the kind pop-up on the kind on show.
TEST_F(DirSourceSelectorTest, KindChooserOpensThePopUp)
{
    set(user(), {mtx, 0, 0, 0});
    bind();
    guitest::clickAndWait(picker->kindChooser);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    DirSourceGroupSelector* popUp = nullptr;
    // The call-out box holds the pop-up as a child, so it is found by type.
    for (auto* child : guitest::callOuts()[0]->getChildren())
        if (auto* p = dynamic_cast<DirSourceGroupSelector*>(child)) popUp = p;
    ASSERT_NE(popUp, nullptr);
    for (int v = 1; v <= DirSourceSelector::kinds; ++v) EXPECT_EQ(popUp->items[v - 1]->isOnShow(), v == 5);
    // Closing is asynchronous, hence the wait below; without it the box could still be open when
    // the next test starts.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
}

class DirSourceGroupSelectorTest : public widgettest::EngineTest
{
protected:
    // Runs from 1 to 5, so its positions are 0 to 4. The pop-up needs just this parameter, no
    // picker.
    ncl::CparInt kind{nullptr, "dev", nullptr, 0, 1, 5};
};

// Five kind tiles in two rows, named, the kind on show framed.
TEST_F(DirSourceGroupSelectorTest, ShowsTheFiveKindsWithTheOneOnShowFramed)
{
    struct Item
    {
        const char* name;
        juce::Point<int> at;
    };
    // Tiles of 88 stand 92 apart. The first row holds two and the second three, so BUS starts
    // again at x 12.
    const Item items[] = {
        {"CHANNEL", {12, 12}}, {"AUX CH", {104, 12}},  {"BUS", {12, 104}},
        {"MAIN", {104, 104}},  {"MATRIX", {196, 104}},
    };
    // Position 2 is the third kind, so BUS is the framed tile, v == 3 below.
    kind.setPos(2);
    DirSourceGroupSelector popUp(&kind, 0);
    EXPECT_EQ(popUp.getWidth(), 293);
    EXPECT_EQ(popUp.getHeight(), 202);
    for (int v = 1; v <= DirSourceSelector::kinds; ++v)
    {
        SCOPED_TRACE(items[v - 1].name);
        DirSourceGroupItem& item = *popUp.items[v - 1];
        EXPECT_EQ(item.getBounds(), juce::Rectangle<int>(items[v - 1].at.x, items[v - 1].at.y, 88, 88));
        EXPECT_EQ(item.caption.getText(), items[v - 1].name);
        EXPECT_EQ(item.caption.getBounds(), juce::Rectangle<int>(0, 67, 88, 16));
        EXPECT_EQ(item.button.getBounds(), item.getLocalBounds());
        // x 1 at half height lies on the frame, while x 8 below is already past it on the tile's
        // background.
        const auto frame = guitest::pixelAt(item, 1, 44);
        EXPECT_TRUE(guitest::nearColour(frame, juce::Colour(v == 3 ? col_fixcol[16] : col_greyscale[0])));
        EXPECT_TRUE(guitest::nearColour(guitest::pixelAt(item, 8, 44), juce::Colour(col_greyscale[2])));
    }
}

// A kind tile sets the kind on show and closes its call-out box.
TEST_F(DirSourceGroupSelectorTest, ItemSetsTheKindAndCloses)
{
    for (int v = 1; v <= DirSourceSelector::kinds; ++v)
    {
        SCOPED_TRACE(v);
        // Starts on a different kind from the one clicked: 4 for the first item, 0 for the others.
        // Otherwise a click that wrote nothing would pass.
        kind.setPos(v == 1 ? 4 : 0);
        DirSourceGroupSelector popUp(&kind, 0);
        guitest::openCallOut(popUp, {100, 100, 20, 20});
        guitest::clickAndWait(popUp.items[v - 1]->button);
        EXPECT_EQ(kind.getPos(), v - 1);
        EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    }
}
} // namespace
