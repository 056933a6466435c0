/*
 * Checks how the uses of an input source are found, shown as tiles and opened by a click, and how
 * a source's colour and icon are picked. Tests set routing parameters in the engine, then either
 * call the scan directly or read the tiles of the source page's panel. The fixture starts with
 * channels and outputs unrouted, so the uses found are those the test made. Parameter changes
 * reach the page through the message loop, which is why some checks wait for it to settle.
 */
#include "gui/base/ViewState.h"
#include "gui/dialogs/SourceIconCol.h"
#include "gui/routing/OutputEdit.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/fx/ae_fx.h"
#include "source_edit_env.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace sourcetest;

// Zero-based strip index: the aux channels start at strip 40, so the third one is 42.
constexpr int aux3 = 42;

// Returns the uses as pairs of kind and index, so a whole result can be compared at once. The
// buffer holds numConns entries, which also caps what a scan can report.
std::vector<std::pair<int, int>> scan(int id, bool stereo)
{
    SourceConn found[SourceControl::numConns];
    const int n = findSourceConnections(id, stereo, found, SourceControl::numConns);
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < n; ++k) out.emplace_back(found[k].kind, found[k].index);
    return out;
}

void routeMain(int strip, int group, int index)
{
    input(strip).grp->setPos(group);
    input(strip).in->setPos(index);
}

// Does not switch ALT INPUT on; the scan lists an alternative input even while the main one is
// active.
void routeAlt(int strip, int group, int index)
{
    input(strip).altgrp->setPos(group);
    input(strip).altin->setPos(index);
}

class SourceConnTest : public SourceEditTest
{
protected:
    // Source solo and the effects' sources are reset here because the base class restores only
    // channels, outputs and source settings.
    void TearDown() override
    {
        AE->cfg->solo->srcsolo->setPos(0);
        for (ae::Cfxunit* u : AE->fx->units) u->esrc->setPos(0, true);
        SourceEditTest::TearDown();
    }
};

// Strip 1 uses local input 1, the partner of input 0, and is listed only in the two-channel mode.
// Strip 20 on input 2 and the aux channel's main input from another group must not appear. Id 0
// finds nothing, although many channels are on OFF.
TEST_F(SourceConnTest, ScanListsUsesInStripOrderWithThePartnerInTwoChannelModes)
{
    routeMain(0, localIn, 0);
    routeMain(1, localIn, 1);
    routeAlt(aux3, localIn, 0);
    routeMain(aux3, auxIn, 0);
    routeMain(20, localIn, 2);
    struct Case
    {
        const char* name;
        bool stereo;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {"STEREO",
         true,
         {{SourceConn::mainInput, 0}, {SourceConn::mainInput, 1}, {SourceConn::altInput, aux3}}},
        {"MONO", false, {{SourceConn::mainInput, 0}, {SourceConn::altInput, aux3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scan(src(localIn, 0)->id, c.stereo), c.expected);
    }
    EXPECT_TRUE(scan(0, false).empty());
}

TEST_F(SourceConnTest, PanelShowsFiveUsesAtMost)
{
    struct Case
    {
        int users;
        int shown;
    };
    const Case cases[] = {{6, 5}, {5, 5}, {1, 1}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.users);
        unrouteAll();
        // Uses odd strips, so that tile k must show strip 2k + 1; six users take strips 1 to 11,
        // and the last has no tile.
        for (int s = 0; s < c.users; ++s) routeMain(2 * s + 1, localIn, 2);
        edit(localIn, 2);
        SourceControl& panel = *page->control;
        panel.setSrc(src(localIn, 2));
        EXPECT_EQ(panel.connectionCount(), c.shown);
        for (int k = 0; k < SourceControl::numConns; ++k)
        {
            EXPECT_EQ(panel.conns[k]->isVisible(), k < c.shown) << k;
            if (k < c.shown)
            {
                EXPECT_EQ(panel.conns[k]->index, 2 * k + 1);
            }
        }
        EXPECT_EQ(panel.noConnections->isVisible(), c.shown == 0);
    }
}

// Channels come first, then effects, then outputs. Tile texts count from one, so effect unit 3
// reads FX4 and output 2 reads LCL 3.
TEST_F(SourceConnTest, TilesNameChannelsEffectsAndOutputs)
{
    const int id = src(localIn, 6)->id;
    routeAlt(aux3, localIn, 6);
    AE->fx->units[3]->esrc->setPos(id, true);
    AE->io->output(2)->grp->setPos(localIn);
    AE->io->output(2)->in->setPos(6);
    guitest::settle();
    ASSERT_EQ(scan(id, false),
              (std::vector<std::pair<int, int>>{
                  {SourceConn::altInput, aux3}, {SourceConn::fxReturn, 3}, {SourceConn::output, 2}}));
    edit(localIn, 6);
    SourceControl& panel = *page->control;
    ASSERT_EQ(panel.connectionCount(), 3);
    struct Case
    {
        const char* name;
        const char* number;
        const char* third;
        bool thirdShown;
    };
    const Case cases[] = {
        {"", "AUX3", "", false}, {"FX RETURN", "", "FX4", true}, {"LOCAL OUT", "", "LCL 3", true}};
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        SourceConnBox& tile = *panel.conns[k];
        EXPECT_EQ(tile.nameLabel.getText(), cases[k].name);
        EXPECT_EQ(tile.thirdLabel.isVisible(), cases[k].thirdShown);
        if (cases[k].thirdShown)
        {
            EXPECT_EQ(tile.thirdLabel.getText(), cases[k].third);
        }
    }
    EXPECT_EQ(panel.conns[0]->kind, SourceConn::altInput);
    EXPECT_EQ(panel.conns[0]->numberLabel.getX(), 8) << "an alternative input is framed";
}

TEST_F(SourceConnTest, SourceSoloStripIsNeverListed)
{
    const int id = src(localIn, 0)->id;
    routeMain(38, localIn, 0);
    routeMain(46, localIn, 0);
    struct Case
    {
        int srcsolo;
        std::vector<std::pair<int, int>> expected;
    };
    // Setting 1 takes strip 38 out of the list and setting 2 takes out strip 46; at 0 both are
    // listed.
    const Case cases[] = {
        {0, {{SourceConn::mainInput, 38}, {SourceConn::mainInput, 46}}},
        {1, {{SourceConn::mainInput, 46}}},
        {2, {{SourceConn::mainInput, 38}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.srcsolo);
        AE->cfg->solo->srcsolo->setPos(c.srcsolo);
        guitest::settle();
        EXPECT_EQ(scan(id, false), c.expected);
    }
}

TEST_F(SourceConnTest, TileClickOpensThePageOfTheUse)
{
    SourceConnBox tile;
    struct Case
    {
        const char* name;
        std::function<void()> set;
        int selidx;
        int pageidx;
    };
    // A selidx of -1 means the selection must stay at 70. The effect's channel counts from one, so
    // a_chn 10 selects strip 9, and a_pos 1 is the second insert, which opens page 6.
    const Case cases[] = {
        {"channel", [&] { tile.setChannel(5, false); }, 5, 0},
        {"effect on channel 10 insert 2",
         [&]
         {
             AE->fx->units[3]->a_chn->setPos(10, true);
             AE->fx->units[3]->a_pos->setPos(1, true);
             tile.setFx(3);
         },
         9, 6},
        {"output", [&] { tile.setOut(2); }, -1, 18},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Selection and page start from values that differ from each case's target page, so a
        // click without effect would show.
        CE->selidx->setPos(70);
        CE->pageidx->setPos(1);
        c.set();
        tile.mouseDown(guitest::mouseEvent(tile, 10, 10));
        EXPECT_EQ(CE->selidx->getPos(), c.selidx < 0 ? 70 : c.selidx);
        EXPECT_EQ(CE->pageidx->getPos(), c.pageidx);
    }
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), 2);
    // Channel 0 means that the effect is not assigned, so the tile has no page to open.
    AE->fx->units[3]->a_chn->setPos(0, true);
    CE->pageidx->setPos(1);
    tile.setFx(3);
    tile.mouseDown(guitest::mouseEvent(tile, 10, 10));
    EXPECT_EQ(CE->pageidx->getPos(), 1) << "an unassigned effect ignores the click";
}

TEST_F(SourceConnTest, SwatchClickSetsTheColourInPickerOrder)
{
    SourceIconCol panel;
    ae::Csource* s = src(localIn, 0);
    struct Case
    {
        const char* name;
        int x, y;
        int step;
    };
    // Swatches fill two columns of nine rows, 42 pixels each, starting at y 4. For y 108 the row
    // is (108 - 4) / 42 = 2, and the second column adds 9, giving k 11 and colour 7. The last row
    // ends at y 381, so 382 already misses.
    const Case cases[] = {
        {"k 11: second column, third row", 500, 4 + 2 * 42 + 20, 7},
        {"k 0", 470, 10, 12},
        {"k 17", 521, 4 + 8 * 42, 17},
        {"k 8", 491, 4 + 8 * 42 + 41, 8},
        {"right of the column", 522, 10, -1},
        {"left of the column", 461, 10, -1},
        {"below the ninth row", 470, 4 + 9 * 42, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No hit in the table writes 3, so finding 3 afterwards means the click was ignored.
        s->col->setPos(3);
        panel.setSrc(s, false);
        panel.mouseDown(guitest::mouseEvent(panel, c.x, c.y));
        EXPECT_EQ(s->col->getPos(), c.step < 0 ? 3 : c.step);
    }
    panel.setSrc(nullptr, false);
    panel.mouseDown(guitest::mouseEvent(panel, 470, 10));
    EXPECT_EQ(s->col->getPos(), 3);
}
} // namespace

namespace
{
using namespace sourcetest;

TEST_F(SourceEditTest, IconPickerWritesTheIconAndFollowsItsGroupWhileHidden)
{
    gui_modules::IconSelector& icons = page->iconCol->icons;
    const auto shownGroup = [] { return viewState().iconSelector.areapar->getPos(); };
    // The hundreds of an icon number give its group, so 305 belongs to group 3 and 102 to group 1.
    src(localIn, 1)->icon->setPos(305);
    src(localIn, 2)->icon->setPos(102);
    edit(localIn, 1);
    EXPECT_EQ(shownGroup(), 3) << "moved while the tab is hidden";

    page->tabs[1]->triggerClick();
    ASSERT_TRUE(guitest::pumpUntil([&] { return page->iconCol->isVisible(); }));
    guitest::clickAndWait(*icons.groupButtons[2]);
    EXPECT_EQ(shownGroup(), 2);
    guitest::clickAndWait(*icons.cellButtons[3]);
    EXPECT_EQ(src(localIn, 1)->icon->getPos(), 203);

    // While shown, another source keeps the browsed group; a click on the edited tile brings the
    // picker to its icon's group.
    guitest::clickAndWait(*icons.groupButtons[2]);
    edit(localIn, 2);
    EXPECT_EQ(shownGroup(), 2);
    // Selecting the source that is already being edited moves the picker from the browsed group 2
    // to group 1, where icon 102 lives.
    page->selector.select(2);
    EXPECT_TRUE(guitest::pumpUntil([&] { return shownGroup() == 1; }));
    src(localIn, 1)->icon->setPos(0);
    src(localIn, 2)->icon->setPos(0);
}
} // namespace
