/*
 * Drives the strip-picking grid through real presses and reads back the parameters, tag lists and
 * pixels that result. Without a group the grid writes one choice and closes; with a group its
 * tiles toggle that group's tag on strips and the box stays open. The engine is shared by the
 * whole suite, so the fixture puts the strips, monitor tag lists and selection parameters back to
 * known values before each test and keeps ownership of any grid it opens. Widgets follow
 * parameters through the message loop, so many expectations settle or pump before they read a
 * widget.
 */
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/ToolBox.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "monitor_tags_env.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// Tiles 0 to 75 stand for these strips. The main fader numbering runs on past them, with indexes
// 76 to 91 used for the sixteen DCA tiles.
constexpr int stripCount = 76;

using guitest::nearColour;

using guitest::callOuts;

// An engine shared by the suite, with the two monitor configurations' tag lists that the grid's
// monitor tiles edit (the model's monitor section builds them under "cfg.mon").
class ChannelSelectTest : public guitest::MonitorTagsTest
{
protected:
    static void SetUpTestSuite() { startEngine(false); }

    void SetUp() override
    {
        // The engine outlives each test, so a tag, colour or name left on a strip would otherwise
        // show up in the next one.
        for (int i = 0; i < stripCount; ++i)
        {
            auto* s = AE->strips[i];
            s->tags->setString("");
            s->actCol->setPos(0);
            s->actIcon->setPos(0);
            s->actName->setString("");
            // A strip may lack either of these parameters, so both are checked before the write.
            if (s->in->altsrc != nullptr) s->in->altsrc->setPos(0);
            // Any source but 0 will do here, because position 0 counts as a missing source and
            // would darken the tile's title bar.
            if (s->in->id[0] != nullptr) s->in->id[0]->setPos(5);
        }
        for (int m = 0; m < 2; ++m) monitorTags(m)->setString("");
        CE->selidx->setPos(0);
        CE->pageidx->setPos(0);
        CE->guiprefs->vexoModel->setPos(0);
        CCE->cfg->mfdr->setPos(0);
        guitest::settle();
    }

    // Membership is looked up by the group's tag hash, so the position of the tag in the list does
    // not matter.
    static bool holds(const ae::CparTag* tags, const ae::Cgroup* g) { return tags->findhash(g->tagHash); }

    // Opens the grid in a call-out box as its openers do; returns the grid, which the test keeps.
    ChannelSelect* launch(std::unique_ptr<ChannelSelect> grid)
    {
        // Storing the new grid destroys the one from an earlier launch, so a pointer returned
        // before is dead after this call. The box is opened only afterwards, on the object the
        // fixture now owns.
        shown = std::move(grid);
        guitest::openCallOut(*shown, {100, 100, 20, 20});
        guitest::settle();
        return shown.get();
    }

    // The box goes away through the message loop, so this pumps instead of looking once, and hands
    // back whether the list of boxes became empty.
    static bool closed()
    {
        return guitest::pumpUntil([] { return callOuts().empty(); });
    }

    // This lives longer than the local variables of a test body. A grid bound to a local parameter
    // must therefore be reset before that body ends.
    std::unique_ptr<ChannelSelect> shown;
};

// Indexes 64 to 91 take the numbers 1 to 28 and indexes 0 to 63 take 29 to 92. Strip 44 gives 44 +
// 29 = 73, and index 79 gives 79 - 63 = 16.
TEST_F(ChannelSelectTest, MainFaderNumberingConvertsBothWays)
{
    struct Case
    {
        int strip;
        int number;
    };
    const Case cases[] = {{0, 29}, {39, 68}, {40, 69}, {44, 73}, {47, 76}, {48, 77}, {63, 92},
                          {64, 1}, {67, 4},  {68, 5},  {75, 12}, {76, 13}, {79, 16}, {91, 28}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strip);
        EXPECT_EQ(chnidx2mainfdr(c.strip), c.number);
        EXPECT_EQ(mainfdr2chnidx(c.number), c.strip);
    }
    for (int s = 0; s < 92; ++s) EXPECT_EQ(mainfdr2chnidx(chnidx2mainfdr(s)), s) << s;
    // Numbers outside 1 to 92 fall back to index 64, the strip of number 1, so the result can
    // still be used as an index.
    for (int n : {0, 93, -1, 200}) EXPECT_EQ(mainfdr2chnidx(n), 64) << n;
    // An index outside 0 to 91 gives 0, which is no fader number.
    for (int s : {-1, 92}) EXPECT_EQ(chnidx2mainfdr(s), 0) << s;
}

// Tiles are 96 by 56 on a pitch of 104 by 64, so tile 7 starts at 8 + 7 * 104 = 736. Between
// blocks the row pitch grows to 88, as from 264 to 352. The row of tiles 64 to 67 stops after
// four, which leaves its right half to the monitor elements and buttons.
TEST_F(ChannelSelectTest, LayoutFollowsTheMode)
{
    struct Place
    {
        int tile;
        int x;
        int y;
    };
    const Place places[] = {{0, 8, 8},    {7, 736, 8},    {8, 8, 72},     {39, 736, 264},
                            {40, 8, 352}, {47, 736, 352}, {48, 8, 440},   {55, 736, 440},
                            {56, 8, 504}, {63, 736, 504}, {64, 8, 592},   {67, 320, 592},
                            {68, 8, 656}, {71, 320, 656}, {72, 424, 656}, {75, 736, 656}};
    ChannelSelect grid(AE->dcas[0], 0);
    EXPECT_EQ(grid.getWidth(), 840);
    EXPECT_EQ(grid.getHeight(), 720);
    for (const auto& p : places)
    {
        SCOPED_TRACE(p.tile);
        EXPECT_EQ(grid.tiles[static_cast<size_t>(p.tile)]->getBounds(),
                  juce::Rectangle<int>(p.x, p.y, 96, 56));
    }
    EXPECT_EQ(grid.phonesElement->getBounds(), juce::Rectangle<int>(442, 594, 64, 48));
    EXPECT_EQ(grid.speakersElement->getBounds(), juce::Rectangle<int>(510, 594, 64, 48));
    EXPECT_EQ(grid.unassignButton->getBounds(), juce::Rectangle<int>(596, 596, 128, 44));
    EXPECT_EQ(grid.closeButton->getBounds(), juce::Rectangle<int>(732, 600, 100, 36));
    // The confirm box exists from the start but stays hidden, while a group grid has no off button
    // at all.
    EXPECT_FALSE(grid.confirmBox->isVisible());
    EXPECT_EQ(grid.offButton, nullptr);

    // One grid without a group per row. A null text means that the mode has no off button.
    struct ModeCase
    {
        ChannelSelect::OpMode mode;
        int model;
        int height;
        bool dcaTiles;
        const char* offText;
    };
    // Mode 2 adds two rows of DCA tiles, and the last one ends at 808 + 56, which with a margin of
    // 8 gives 872. Its off button appears with model 2 and not with model 0.
    const ModeCase modes[] = {{0, 0, 720, false, nullptr},
                              {1, 0, 720, false, nullptr},
                              {2, 0, 872, true, nullptr},
                              {2, 2, 872, true, "SOURCE OFF (MIXER ONLY)"},
                              {3, 0, 720, false, "OFF"}};
    for (const auto& m : modes)
    {
        // Mode 2 occurs twice, so the trace joins mode and model, for example 22 for mode 2 with
        // model 2.
        SCOPED_TRACE(m.mode * 10 + m.model);
        CE->guiprefs->vexoModel->setPos(m.model);
        ChannelSelect g(nullptr, m.mode);
        EXPECT_EQ(g.getHeight(), m.height);
        EXPECT_EQ(g.phonesElement, nullptr);
        EXPECT_EQ(g.unassignButton, nullptr);
        EXPECT_EQ(g.dcaTiles[0] != nullptr, m.dcaTiles);
        if (m.dcaTiles)
        {
            EXPECT_EQ(g.dcaTiles[0]->getBounds(), juce::Rectangle<int>(8, 744, 96, 56));
            EXPECT_EQ(g.dcaTiles[15]->getBounds(), juce::Rectangle<int>(736, 808, 96, 56));
        }
        // This has to stop the test on a mismatch, because the lines below dereference the button.
        ASSERT_EQ(g.offButton != nullptr, m.offText != nullptr);
        if (m.offText != nullptr)
        {
            EXPECT_EQ(g.offButton->caption, m.offText);
            EXPECT_EQ(g.offButton->getPosition(), juce::Point<int>(612, 596));
        }
    }
}

// A pick writes the fader number, not the tile index. DCA tile 2 has index 76 + 2 = 78 and so
// writes 78 - 63 = 15.
TEST_F(ChannelSelectTest, MainFaderPicksWriteTheNumberAndClose)
{
    struct Case
    {
        bool dcaTile;
        int tile;
        int written;
    };
    const Case cases[] = {{false, 44, 73}, {false, 0, 29}, {false, 66, 3}, {false, 75, 12}, {true, 2, 15}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tile);
        // No case expects 0, so a pick that writes nothing cannot pass on the value left by the
        // case before.
        CCE->cfg->mfdr->setPos(0);
        auto* grid = launch(std::make_unique<ChannelSelect>(nullptr, 2));
        grid->setParam(CCE->cfg->mfdr);
        // The two tile arrays hold different types, so one branch is cast to the common base to
        // give the conditional a single type.
        juce::Component& tile =
            c.dcaTile ? static_cast<juce::Component&>(*grid->dcaTiles[static_cast<size_t>(c.tile)])
                      : *grid->tiles[static_cast<size_t>(c.tile)];
        guitest::press(tile);
        EXPECT_EQ(CCE->cfg->mfdr->getPos(), c.written);
        EXPECT_TRUE(closed());
    }
}

// Each mode finds its current value elsewhere: modes 2 and 3 in the parameter handed to setParam,
// mode 1 in the tool box's source channel and mode 0 in the selected strip.
TEST_F(ChannelSelectTest, CurrentValueIsOutlined)
{
    const uint32_t outline = col_fixcol[16];
    // A pixel of the 3 px outline, left of a tile's middle.
    const auto outlineAt = [](ChannelSelect& g, juce::Component& tile)
    { return guitest::pixelAt(g, tile.getX() - 4, tile.getY() + 28); };

    // Number 16 is index 79, which is DCA tile 79 - 76 = 3.
    CCE->cfg->mfdr->setPos(16);
    ChannelSelect mainFader(nullptr, 2);
    mainFader.setParam(CCE->cfg->mfdr);
    EXPECT_EQ(mainFader.currentIndex(), 79);
    EXPECT_TRUE(nearColour(outlineAt(mainFader, *mainFader.dcaTiles[3]), juce::Colour(outline)));
    EXPECT_FALSE(nearColour(outlineAt(mainFader, *mainFader.dcaTiles[2]), juce::Colour(outline)));

    // OFF maps to main 1, which stays outlined.
    CCE->cfg->mfdr->setPos(0);
    guitest::settle();
    EXPECT_EQ(mainFader.currentIndex(), 64);
    EXPECT_TRUE(nearColour(outlineAt(mainFader, *mainFader.tiles[64]), juce::Colour(outline)));

    // Here 0 means off and 1 to 76 name strips 0 to 75. It is declared before the grid that
    // listens to it, so it is destroyed after that grid.
    ncl::CparInt dirin(nullptr, "dirin", "DIRECT INPUT", 0, 0, 76);
    ChannelSelect direct(nullptr, 3);
    direct.setParam(&dirin);
    guitest::settle();
    // Off has no tile, so the index is -1 and the off button carries the mark instead of an
    // outline.
    EXPECT_EQ(direct.currentIndex(), -1);
    EXPECT_TRUE(direct.offButton->getToggleState());
    for (const auto& tile : direct.tiles)
        ASSERT_FALSE(nearColour(outlineAt(direct, *tile), juce::Colour(outline))) << tile->stripIndex;
    dirin.setPos(6);
    // The off button drops its mark only once the change has reached the grid, so the wait is for
    // that.
    guitest::pumpUntil([&] { return !direct.offButton->getToggleState(); });
    EXPECT_EQ(direct.currentIndex(), 5);
    EXPECT_TRUE(nearColour(outlineAt(direct, *direct.tiles[5]), juce::Colour(outline)));

    viewState().toolBox.srcch->setPos(12);
    ChannelSelect copySource(nullptr, 1);
    EXPECT_EQ(copySource.currentIndex(), 12);
    EXPECT_TRUE(nearColour(outlineAt(copySource, *copySource.tiles[12]), juce::Colour(outline)));

    CE->selidx->setPos(30);
    ChannelSelect selected(nullptr, 0);
    EXPECT_TRUE(nearColour(outlineAt(selected, *selected.tiles[30]), juce::Colour(outline)));
    EXPECT_FALSE(nearColour(outlineAt(selected, *selected.tiles[29]), juce::Colour(outline)));
}

// Because 0 is taken by off, tile 0 has to write 1.
TEST_F(ChannelSelectTest, DirectInputPicksStripPlusOneAndOffWritesZero)
{
    ncl::CparInt dirin(nullptr, "dirin", "DIRECT INPUT", 0, 0, 76);
    auto* grid = launch(std::make_unique<ChannelSelect>(nullptr, 3));
    grid->setParam(&dirin);
    guitest::press(*grid->tiles[0]);
    EXPECT_EQ(dirin.getPos(), 1);
    EXPECT_TRUE(closed());

    grid = launch(std::make_unique<ChannelSelect>(nullptr, 3));
    grid->setParam(&dirin);
    // The click is posted as a message, so the parameter changes only while the loop is being
    // pumped.
    grid->offButton->triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return dirin.getPos() == 0; }));
    EXPECT_TRUE(closed());
    // The grid listens to the parameter, which ends with this test.
    shown.reset();
}

// Choosing a strip keeps pages 0, 13 and 20 but sends 14, 16 and 24 back to page 0.
TEST_F(ChannelSelectTest, SelectedStripPickResetsPagesOutsideTheHomeAreaAndLibrary)
{
    struct Case
    {
        int page;
        int after;
    };
    const Case cases[] = {{0, 0}, {13, 13}, {14, 0}, {16, 0}, {20, 20}, {24, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        CE->pageidx->setPos(c.page);
        auto* grid = launch(std::make_unique<ChannelSelect>(nullptr, 0));
        guitest::press(*grid->tiles[42]);
        EXPECT_EQ(CE->selidx->getPos(), 42);
        EXPECT_EQ(CE->pageidx->getPos(), c.after);
        EXPECT_TRUE(closed());
    }

    // Mode 1 closes after a pick in the same way, but writes the tool box's source channel.
    auto* grid = launch(std::make_unique<ChannelSelect>(nullptr, 1));
    guitest::press(*grid->tiles[9]);
    EXPECT_EQ(viewState().toolBox.srcch->getPos(), 9);
    EXPECT_TRUE(closed());
}

TEST_F(ChannelSelectTest, CloseButtonEndsTheCallOut)
{
    auto* grid = launch(std::make_unique<ChannelSelect>(AE->mgrps[0], 0));
    grid->closeButton->triggerClick();
    EXPECT_TRUE(closed());
}

// The same press joins and then leaves, and neither one closes the box or moves the selected
// strip.
TEST_F(ChannelSelectTest, GroupClicksToggleMembershipAndStayOpen)
{
    ae::Cgroup* dca = AE->dcas[4];
    auto* grid = launch(std::make_unique<ChannelSelect>(dca, 0));
    auto* tags = AE->strips[20]->tags;
    guitest::press(*grid->tiles[20]);
    EXPECT_TRUE(holds(tags, dca));
    EXPECT_EQ(callOuts().size(), 1u);
    EXPECT_TRUE(nearColour(guitest::pixelAt(*grid, grid->tiles[20]->getX() - 2, grid->tiles[20]->getY() + 28),
                           juce::Colour(col_fixcol[16])));
    guitest::press(*grid->tiles[20]);
    EXPECT_FALSE(holds(tags, dca));
    EXPECT_EQ(CE->selidx->getPos(), 0);
    EXPECT_EQ(callOuts().size(), 1u);
}

// Eight tags fill a list. A press then leaves the text untouched instead of pushing out another
// tag.
TEST_F(ChannelSelectTest, FullTagListRefusesToJoinButLeavingWorks)
{
    ae::Cgroup* group = AE->mgrps[2];
    auto* tags = AE->strips[3]->tags;
    tags->setString("a,b,c,d,e,f,g,h");
    ChannelSelect grid(group, 0);
    guitest::press(*grid.tiles[3]);
    EXPECT_STREQ(tags->getString(false), "a,b,c,d,e,f,g,h");

    // The tag of mgrps[2] is "#M3", counted from one. The list is full again, yet leaving works
    // and takes the separating comma along.
    tags->setString("#M3,a,b,c,d,e,f,g");
    guitest::press(*grid.tiles[3]);
    EXPECT_FALSE(holds(tags, group));
    EXPECT_STREQ(tags->getString(false), "a,b,c,d,e,f,g");
}

TEST_F(ChannelSelectTest, MonitorElementsAndUnassign)
{
    ae::Cgroup* group = AE->mgrps[0];
    ChannelSelect grid(group, 0);
    auto* phones = monitorTags(0);
    auto* speakers = monitorTags(1);

    guitest::press(*grid.phonesElement);
    EXPECT_TRUE(holds(phones, group));
    EXPECT_FALSE(holds(speakers, group));
    // The tag list has already changed at this point, but the element's own flag follows later.
    EXPECT_TRUE(guitest::pumpUntil([&] { return grid.phonesElement->member; }));
    EXPECT_TRUE(nearColour(guitest::pixelAt(*grid.phonesElement, 1, 24), juce::Colour(col_fixcol[16])));
    EXPECT_FALSE(grid.speakersElement->member);

    guitest::press(*grid.speakersElement);
    // These strips come from different blocks of the grid, so the unassign has to reach beyond a
    // single block.
    for (int s : {0, 17, 40, 75}) AE->strips[s]->tags->toggle(group, true, true);
    // This strip carries only another group's tag, which must come through the unassign unchanged.
    AE->strips[5]->tags->setString("#M2");
    EXPECT_TRUE(guitest::pumpUntil([&] { return grid.speakersElement->member; }));

    grid.unassignButton->triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return grid.confirmBox->isVisible(); }));
    // The box covers the whole grid, so no tile shows beside the question.
    EXPECT_EQ(grid.confirmBox->getBounds(), grid.getLocalBounds());
    // Cancelling hides the box and must leave the memberships alone.
    grid.confirmBox->cancelButton->triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return !grid.confirmBox->isVisible(); }));
    EXPECT_TRUE(holds(AE->strips[17]->tags, group));

    grid.unassignButton->triggerClick();
    // The box has to be up again before its confirm button is used.
    guitest::pumpUntil([&] { return grid.confirmBox->isVisible(); });
    grid.confirmBox->confirmButton->triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return !grid.confirmBox->isVisible(); }));
    for (int s = 0; s < stripCount; ++s) ASSERT_FALSE(holds(AE->strips[s]->tags, group)) << s;
    EXPECT_FALSE(holds(phones, group));
    EXPECT_FALSE(holds(speakers, group));
    EXPECT_STREQ(AE->strips[5]->tags->getString(false), "#M2");
    EXPECT_TRUE(
        guitest::pumpUntil([&] { return !grid.phonesElement->member && !grid.speakersElement->member; }));
}

// The counter starts at 0, wraps to 5 and counts down, which gives a period of six ticks. The
// callback is called directly, so the sequence does not depend on real ticks.
TEST_F(ChannelSelectTest, GroupGridRepaintsOnEverySixthTick)
{
    ChannelSelect grouped(AE->dcas[0], 0);
    const int expected[] = {5, 4, 3, 2, 1, 0, 5, 4};
    for (int t : expected)
    {
        grouped.listener_callback(0, CE->tick);
        EXPECT_EQ(grouped.tickCount, t);
    }
    // Without a group the counter is not touched and stays at 0.
    ChannelSelect plain(nullptr, 0);
    plain.listener_callback(0, CE->tick);
    EXPECT_EQ(plain.tickCount, 0);
}

TEST_F(ChannelSelectTest, TileShowsTheStrip)
{
    auto* s = AE->strips[41];
    s->actCol->setPos(8);
    s->actName->setString("Keys");
    s->in->altsrc->setPos(1);
    // A tile without an owner gets its own meters, while the owned tiles further down have none.
    ChannelSelBox tile(41, nullptr, 0, nullptr);
    EXPECT_EQ(tile.colour, cc_chcolors[8]);
    EXPECT_EQ(tile.nameLabel->getText(), "Keys");
    EXPECT_EQ(tile.longNameLabel->getText(), "A2");
    EXPECT_TRUE(tile.hasAltSwitch);
    EXPECT_TRUE(tile.altOn);
    EXPECT_EQ(tile.meterLeft->index, 41);
    EXPECT_TRUE(tile.meterRight->side);

    s->actCol->setPos(3);
    s->actName->setString("Pad");
    s->in->altsrc->setPos(0);
    EXPECT_TRUE(guitest::pumpUntil(
        [&] { return tile.colour == cc_chcolors[3] && tile.nameLabel->getText() == "Pad" && !tile.altOn; }));
    EXPECT_EQ(tile.longNameLabel->findColour(juce::Label::textColourId).getARGB(), col_greyscale[0]);

    // Moving the tile to another strip must refresh everything it shows. Strip 70 has no
    // alternative source and still has colour 0, and the title text changes from greyscale 0 to 5.
    tile.setChannel(70);
    EXPECT_EQ(tile.longNameLabel->getText(), "MX3");
    EXPECT_FALSE(tile.hasAltSwitch);
    EXPECT_EQ(tile.longNameLabel->findColour(juce::Label::textColourId).getARGB(), col_greyscale[5]);
    EXPECT_FALSE(tile.sourceMissing());
    // The old strip no longer reaches the tile.
    s->actCol->setPos(9);
    guitest::settle();
    EXPECT_EQ(tile.colour, cc_chcolors[0]);
}

// Source 0 marks the strip as missing, and the title bar then goes three quarters of the way from
// its colour to black.
TEST_F(ChannelSelectTest, MissingSourceDarkensTheTitleAndIconZeroDrawsNone)
{
    auto* s = AE->strips[2];
    s->actCol->setPos(5);
    ChannelSelBox tile(2, nullptr, 0, nullptr);
    const auto bar = [&] { return guitest::pixelAt(tile, 2, 9); };
    EXPECT_TRUE(nearColour(bar(), juce::Colour(cc_chcolors[5])));
    s->in->id[0]->setPos(0);
    EXPECT_TRUE(tile.sourceMissing());
    EXPECT_TRUE(
        nearColour(bar(), juce::Colour(cc_chcolors[5]).interpolatedWith(juce::Colours::black, 0.75f)));

    // Looks for any pixel of the 32 by 32 icon cell that differs from the plain background, so it
    // does not depend on what the icon looks like.
    const auto iconCellDrawn = [&]
    {
        const auto img = tile.createComponentSnapshot(tile.getLocalBounds(), true, 1.0f);
        for (int y = 24; y < 56; ++y)
            for (int x = 42; x < 74; ++x)
                if (!nearColour(img.getPixelAt(x, y), juce::Colour(col_greyscale[2]))) return true;
        return false;
    };
    EXPECT_FALSE(iconCellDrawn());
    s->actIcon->setPos(6);
    EXPECT_TRUE(guitest::pumpUntil([&] { return tile.icon == 6; }));
    EXPECT_TRUE(iconCellDrawn());
}

// Takes the grid's place as owner and keeps the tile index and wanted mark of each press, in
// order.
class RecordingOwner : public SelectBoxOwner
{
public:
    void selectBoxClicked(int tile, bool select) override { calls.emplace_back(tile, select); }
    std::vector<std::pair<int, bool>> calls;
};

// With an owner, a press flips the tile's mark and reports it but edits no tags and selects no
// strip. DCA tiles report behind the strips, so number 5 arrives as 76 + 5 = 81.
TEST_F(ChannelSelectTest, OwnedTilesOnlyReportTheirMark)
{
    RecordingOwner owner;
    ChannelSelBox tile(12, AE->dcas[0], 0, &owner);
    DcaSelBox dca(5, &owner, false);
    EXPECT_EQ(tile.meterLeft, nullptr);
    EXPECT_EQ(dca.meterLeft, nullptr);
    guitest::press(tile);
    guitest::press(tile);
    guitest::press(dca);
    const std::vector<std::pair<int, bool>> expected = {{12, true}, {12, false}, {81, true}};
    EXPECT_EQ(owner.calls, expected);
    EXPECT_FALSE(holds(AE->strips[12]->tags, AE->dcas[0]));
    EXPECT_EQ(CE->selidx->getPos(), 0);
}

// The label counts from one, so DCA 3 reads "D4".
TEST_F(ChannelSelectTest, DcaTileShowsTheDca)
{
    auto* d = AE->dcas[3];
    d->col->setPos(7);
    d->namePar->setString("Drums");
    DcaSelBox tile(3, nullptr, true);
    EXPECT_EQ(tile.colour, cc_chcolors[7]);
    EXPECT_EQ(tile.nameLabel->getText(), "Drums");
    EXPECT_EQ(tile.numberLabel->getText(), "D4");
    EXPECT_EQ(tile.meterLeft->source, 11);
    EXPECT_EQ(tile.meterRight->index, 3);
    d->col->setPos(2);
    EXPECT_TRUE(guitest::pumpUntil([&] { return tile.colour == cc_chcolors[2]; }));
    // The fixture's reset does not cover the DCAs, so the test puts these two back itself.
    d->col->setPos(0);
    d->namePar->setString("");
}

} // namespace
