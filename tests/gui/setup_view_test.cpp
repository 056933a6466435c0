/*
 * Checks that the set-up view of the selected strip, and the send dots and tag box it is made
 * with, follow the model. Tests write model parameters, run the message loop and read back
 * visibility, colours or texts; clicks are checked the other way, by the page or pop-up number
 * they set. The dots of the view are the exception: they refresh on engine ticks, which a test
 * delivers by hand. Selection, solo mode, sends and tags are shared state, so fixtures and tests
 * put back what later cases rely on.
 */
#include "channel_strips_env.h"
#include "gui/base/Page.h"
#include "gui/channel/InputSourceSelect.h"
#include "gui/channel/SetupMainFaders.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupView.h"
#include "gui/channel/SetupViewSendDot.h"
#include "gui/routing/SetupTagBox.h"
#include "gui/routing/SourceBox.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"
#include "model/control/locals.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "widget_test_env.h"

#include <cstring>
#include <string>

namespace
{

using namespace channeltest;

// Sets a parameter that only the console writes, as its report would.
void reportStep(ncl::Cpar* p, int step)
{
    // updf takes a fraction of the range: with three steps, step 1 becomes 0.5 and step 2 becomes
    // 1.0. The parameter needs at least two steps, or the divisor is 0.
    p->updf(static_cast<float>(step) / static_cast<float>(p->steps() - 1), 0);
    // Tells the listeners, so that the view hears of the value just written.
    p->notify();
}

class SendDotTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        for (ae::Cchannel* c : {strip(inputStrip), strip(auxStrip)})
            for (ae::Cchsend* s : c->sends)
            {
                s->on->setPos(0);
                s->mode->setPos(0);
                s->pon->setPos(0);
                s->lvl->setPos(0);
            }
        // The tap is put back to 4, unlike the other parameters here, which go to 0.
        strip(inputStrip)->ptap->setPos(4);
        strip(busStrip)->sends[20]->on->setPos(0);
        strip(busStrip)->sends[20]->pre->setPos(0);
        EngineTest::TearDown();
    }
};

// Goes through one dot's colours directly, without a view or ticks: set() is called again after
// each change and the fill is read at once.
TEST_F(SendDotTest, ColourByModeTapIgnoreMuteAndLevel)
{
    ae::Cchannel* ch = strip(inputStrip);
    ae::Cchsend* send = ch->sends[3];
    // Three quarters up the range; the cases only need a level above 0 to set against level 0.
    const int unity = send->lvl->steps() * 3 / 4;
    struct Case
    {
        int on, mode, tap, pon, level;
        uint32_t fill;
    };
    // In mode 0 the tap picks the colour: 5 gives yellow, 0 and 3 red, 6 and 7 green. Mode 1 is
    // green and mode 2 blue at tap 5. Level 0 dims yellow, red and green, but leaves mode 2 as it
    // is. A send that is off is dark grey whatever the rest says.
    const Case cases[] = {
        {1, 0, 5, 1, unity, 0xFFE7E600}, {1, 0, 5, 1, 0, 0xFE80800D},     {1, 0, 0, 0, unity, 0xFFFF4343},
        {1, 0, 3, 0, 0, 0xFE8C2E2E},     {1, 2, 5, 0, unity, 0xFF00A5FF}, {1, 2, 5, 0, 0, 0xFF00A5FF},
        {1, 1, 5, 1, unity, 0xFF00BF3F}, {1, 1, 5, 1, 0, 0xFE0D6C2C},     {1, 0, 6, 1, unity, 0xFF00BF3F},
        {1, 0, 7, 0, 0, 0xFE0D6C2C},     {0, 0, 5, 1, unity, 0xFF1B1B1B}, {0, 2, 5, 0, unity, 0xFF1B1B1B},
    };
    SetupViewSendDot dot(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << c.mode << c.tap << c.pon << " " << c.level);
        send->on->setPos(c.on);
        send->mode->setPos(c.mode);
        ch->ptap->setPos(c.tap);
        send->pon->setPos(c.pon);
        send->lvl->setPos(c.level);
        dot.set(send, ch);
        EXPECT_EQ(dot.fill(), c.fill);
        EXPECT_EQ(dot.textColour(), c.on != 0 ? 0xFF000000u : 0xFF545454u);
    }

    // A bus's send has only "pre": red when taken before the fader, else green.
    ae::Cchsend* busSend = strip(busStrip)->sends[20];
    busSend->on->setPos(1);
    busSend->lvl->setPos(unity);
    for (int pre : {1, 0})
    {
        busSend->pre->setPos(pre);
        // No channel is passed, so the colour has to come from the send alone.
        dot.set(busSend, nullptr);
        EXPECT_EQ(dot.fill(), pre != 0 ? 0xFFFF4343u : 0xFF00BF3Fu) << pre;
    }
}

// Builds the view on the input strip; select() then moves it to another strip and lets it catch
// up.
class SetupViewTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        CE->selidx->setPos(inputStrip);
        guitest::pump();
        view = std::make_unique<SetupView>(1206, 438);
        host.add(*view);
        guitest::pump();
    }
    void TearDown() override
    {
        view.reset();
        CE->selidx->setPos(inputStrip);
        AE->cfg->solo->mode->setPos(0);
        guitest::pump();
        EngineTest::TearDown();
    }
    void select(int pos)
    {
        CE->selidx->setPos(pos);
        guitest::pump();
    }
    int visibleDots() const
    {
        int n = 0;
        for (int i = 0; i < SetupView::dotCount; i++) n += view->dot(i).isVisible() ? 1 : 0;
        return n;
    }

    guitest::Host host;
    std::unique_ptr<SetupView> view;
};

TEST_F(SetupViewTest, FeedDotsAndMainBoxesByKind)
{
    struct Case
    {
        int strip, dots;
        bool captions[4];
        bool mainBoxes, filter;
    };
    // Buses and mains have 64 feed dots under three captions; a matrix adds four dots and the
    // fourth caption. Inputs and auxes have none, so the button over the dots is hidden as well.
    // Only the input strip has the filter heading.
    const Case cases[] = {
        {inputStrip, 0, {false, false, false, false}, true, true},
        {auxStrip, 0, {false, false, false, false}, true, false},
        {busStrip, 64, {true, true, true, false}, true, false},
        {mainStrip, 64, {true, true, true, false}, false, false},
        {matrixStrip, 68, {true, true, true, true}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strip);
        select(c.strip);
        EXPECT_EQ(visibleDots(), c.dots);
        for (int k = 0; k < 4; k++) EXPECT_EQ(view->dotCaption(k).isVisible(), c.captions[k]) << k;
        EXPECT_EQ(view->dotButton().isVisible(), c.dots > 0);
        EXPECT_EQ(view->mainBoxes().isVisible(), c.mainBoxes);
        EXPECT_EQ(view->header(2).isVisible(), c.filter);
    }
}

TEST_F(SetupViewTest, DotsFollowTheModelWithinFiveTicks)
{
    select(busStrip);
    // A strip's sends are indexed by the target's number within its kind, and the dot by the
    // feeding strip: input 5 from the first shows in dot 5.
    ae::Cchsend* send = strip(inputStrip + 5)->sends[strip(busStrip)->kindIndex];
    send->mode->setPos(1);
    send->on->setPos(1);
    send->lvl->setPos(0);
    // Ticks of the running engine may already have counted down part of the period: tick until the
    // dots refresh, which starts a whole period.
    for (int tick = 0; tick < SetupView::dotRefreshTicks && view->dot(5).fill() != 0xFE0D6C2Cu; tick++)
        view->listener_callback(SetupView::tickId, nullptr);
    // Dim green proves that a refresh has just happened with the level at 0, so a full period
    // starts here.
    ASSERT_EQ(view->dot(5).fill(), 0xFE0D6C2Cu);
    send->lvl->setPos(send->lvl->steps() / 2);
    // One tick short of the period must still show the old colour. With a period of five that is
    // four ticks, and the fifth, below, brings the new one.
    for (int tick = 1; tick < SetupView::dotRefreshTicks; tick++)
    {
        view->listener_callback(SetupView::tickId, nullptr);
        EXPECT_EQ(view->dot(5).fill(), 0xFE0D6C2Cu) << tick;
    }
    view->listener_callback(SetupView::tickId, nullptr);
    EXPECT_EQ(view->dot(5).fill(), 0xFF00BF3Fu);
    send->on->setPos(0);
    send->mode->setPos(0);

    // A matrix's main dots show the mains' sends to it.
    select(matrixStrip);
    // In a main strip the sends to the matrices begin at index 16. The mains' dots follow the 64
    // others, so the second main shows in dot 65.
    ae::Cchsend* fromMain = strip(mainStrip + 1)->sends[16 + strip(matrixStrip)->kindIndex];
    fromMain->on->setPos(1);
    fromMain->lvl->setPos(fromMain->lvl->steps() / 2);
    fromMain->pre->setPos(1);
    // A whole period of ticks contains a refresh wherever the countdown stood.
    for (int tick = 0; tick < SetupView::dotRefreshTicks; tick++)
        view->listener_callback(SetupView::tickId, nullptr);
    EXPECT_EQ(view->dot(65).fill(), 0xFFFF4343u);
    fromMain->on->setPos(0);
    fromMain->pre->setPos(0);
}

TEST_F(SetupViewTest, AuxInMidSideWarns)
{
    ae::Cchannel* aux = strip(auxStrip);
    select(auxStrip);
    EXPECT_FALSE(view->msWarning());
    // Only the console writes this mode, hence the simulated report. Step 2 raises the warning and
    // step 1 takes it away.
    reportStep(aux->in->mode, 2);
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->msWarning(); }));
    select(inputStrip);
    EXPECT_FALSE(view->msWarning());
    select(auxStrip);
    // No new report arrives on reselecting, so the view has to read the mode afresh for the strip
    // it turns to.
    EXPECT_TRUE(view->msWarning());
    reportStep(aux->in->mode, 1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return !view->msWarning(); }));
}

TEST_F(SetupViewTest, PreviewsShowOnlyBlocksInUse)
{
    ae::Cchannel* ch = strip(inputStrip);
    auto& eqPreview = view->preview(4);
    ch->eq->mdl->setPos(0);
    guitest::pump();
    EXPECT_FALSE(eqPreview.isVisible());
    // A preview that has not shown holds no picture yet; once shown it holds its strip of models.
    EXPECT_TRUE(eqPreview.icon.isNull());
    ch->eq->mdl->setPos(2);
    ASSERT_TRUE(guitest::pumpUntil([&] { return eqPreview.isVisible(); }));
    // The picture holds the models side by side as frames, and the model code picks the frame.
    EXPECT_EQ(eqPreview.iconFrame, ch->eq->getModelCode(-1));
    EXPECT_EQ(eqPreview.icon.getBounds(), gui_modules::Pictures::get("eqpreviewV48RGB_png").getBounds());
    ch->eq->mdl->setPos(0);

    // An insert on with a unit but not reported working shows nothing.
    auto& ins1 = view->preview(2);
    ch->preins->ins->setPos(3);
    ch->preins->on->setPos(1);
    // Only state 1 counts as working. It comes last so that the preview is visible when the unit
    // is taken out below, which makes that check meaningful.
    for (int stat : {2, 0, 1})
    {
        reportStep(ch->preins->stat, stat);
        guitest::pump();
        EXPECT_EQ(ins1.isVisible(), stat == 1) << stat;
    }
    ch->preins->ins->setPos(0);
    guitest::pump();
    EXPECT_FALSE(ins1.isVisible());
    ch->preins->on->setPos(0);
    reportStep(ch->preins->stat, 0);

    // A click on a preview leads to its page.
    ch->gate->on->setPos(1);
    // A preview can be clicked only while it shows, so the gate is switched on and awaited first.
    ASSERT_TRUE(guitest::pumpUntil([&] { return view->preview(0).isVisible(); }));
    guitest::clickAndWait(view->preview(0));
    EXPECT_EQ(CE->pageidx->getPos(), pages::number(Page::gate));
    ch->gate->on->setPos(0);
    guitest::pump();
}

TEST_F(SetupViewTest, SoloControlsBySoloMode)
{
    struct Case
    {
        int mode, strip;
        bool bus, safe;
    };
    // Mode 0 shows the bus control on the input strip, and mode 1 shows neither control. Mode 2
    // shows the safe control on inputs and auxes, but not on a bus.
    const Case cases[] = {{0, inputStrip, true, false}, {1, inputStrip, false, false},
                          {2, inputStrip, false, true}, {2, busStrip, false, false},
                          {1, auxStrip, false, false},  {2, auxStrip, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.strip);
        select(c.strip);
        AE->cfg->solo->mode->setPos(c.mode);
        guitest::pump();
        EXPECT_EQ(view->soloBus().isVisible(), c.bus);
        EXPECT_EQ(view->soloSafe().isVisible(), c.safe);
    }
}

class SetupTagBoxTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        // Both the tags and the DCA name are cleared, since either would change the texts of a
        // later test.
        strip(inputStrip)->tags->setString("", -1, false, 0, false);
        AE->dcas[2]->namePar->setString("", -1, false, 0, false);
        EngineTest::TearDown();
    }
};

TEST_F(SetupTagBoxTest, TagTextsAreNamedAndCutToTheirSlots)
{
    ae::CparTag* tags = strip(inputStrip)->tags;
    // A tag as long as the list allows.
    tags->setString(std::string(ae::CparTag::maxLength, 'x').c_str(), -1, false, 0, false);
    SetupTagBox box;
    box.setParam(tags);
    EXPECT_STREQ(box.text(0), std::string(15, 'x').c_str());

    // Three tags: a DCA reference, a text too long for its slot and a short one. "#D3" counts from
    // 1, so it belongs to dcas[2].
    tags->setString(("#D3," + std::string(40, 'x') + ",DRUMS").c_str(), -1, false, 0, false);
    box.setParam(tags);
    // Returns the slot that shows the text, or -1, so that the checks do not depend on the order
    // of the slots.
    auto find = [&](const std::string& text)
    {
        for (int j = 0; j < SetupTagBox::slots; j++)
            if (text == box.text(j)) return j;
        return -1;
    };
    EXPECT_GE(find("DCA 3"), 0);
    EXPECT_GE(find("DRUMS"), 0);
    const int cut = find(std::string(15, 'x'));
    ASSERT_GE(cut, 0);
    EXPECT_NE(box.colour(cut), 0u);
    for (int j = 0; j < SetupTagBox::slots; j++) EXPECT_LE(std::strlen(box.text(j)), 15u);

    // A named DCA shows its name, cut like any text; 16 characters leave 15.
    AE->dcas[2]->namePar->setString("ABCDEFGHIJKLMNOP", -1, false, 0, false);
    // The name belongs to the DCA, not to the tag list; announcing the list makes the box build
    // its texts again.
    tags->notify();
    ASSERT_TRUE(guitest::pumpUntil([&] { return find("ABCDEFGHIJKLMNO") >= 0; }));
    EXPECT_LT(find("DCA 3"), 0);
    // Detaches the box from the tag list, which outlives it.
    box.setParam(nullptr);
}

} // namespace

namespace
{

TEST_F(SetupViewTest, TheDotAreaOpensTheFeedDialogForTheStrip)
{
    select(busStrip);
    // The title carries the bus number, so it shows that the dialog opened for the selected strip.
    expectFeedDialog(view->dotButton(), "BUS 3 FEED CONFIGURATION");
}

} // namespace

namespace
{

TEST_F(SetupViewTest, HeadingsLeadToTheirPages)
{
    struct Case
    {
        int header;
        Page page;
    };
    // INPUT, FILTER, EQUALIZER, MAIN.
    const Case cases[] = {{0, Page::input}, {2, Page::filter}, {4, Page::eq}, {5, Page::mainSends}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        // Starting from page 0 each time keeps a case from passing on the page the one before it
        // left.
        CE->pageidx->setPos(0);
        guitest::clickAndWait(view->header(c.header));
        EXPECT_EQ(CE->pageidx->getPos(), pages::number(c.page));
    }
    // FILTER remembers the page it left.
    CE->pageidx->setPos(0);
    // A value other than the current page, 0, so that the check below can tell a write from a
    // leftover.
    CE->local->oldpage->setPos(9);
    guitest::clickAndWait(view->header(2));
    EXPECT_EQ(CE->local->oldpage->getPos(), 0);
    CE->pageidx->setPos(0);
    guitest::pump();
}

} // namespace

namespace
{

// Gives the input strip two different sources, a main and an alternative one, so that a test can
// tell which is in use.
class SetupViewSourceTest : public SetupViewTest
{
protected:
    void SetUp() override
    {
        SetupViewTest::SetUp();
        ch = strip(inputStrip);
        // The strip's own source ids are kept before they are overwritten, and TearDown writes
        // them back.
        saved = {ch->in->id[0]->getPos(), ch->in->id[1]->getPos()};
        ch->in->id[0]->setPos(mainSrc->id, true, 0);
        ch->in->id[1]->setPos(altSrc->id, true, 0);
        guitest::pump();
    }
    void TearDown() override
    {
        // The pop-up is closed while the view still exists; the base class destroys the view last.
        CE->popup->setPos(0);
        ch->in->altsrc->setPos(0);
        ch->in->id[0]->setPos(saved.first, true, 0);
        ch->in->id[1]->setPos(saved.second, true, 0);
        SetupViewTest::TearDown();
    }

    ae::Cchannel* ch = nullptr;
    // These initialisers run when the fixture is constructed, before SetUp, so AE must already
    // exist by then.
    ae::Csource* mainSrc = AE->io->source(ae::Csource::grpoffset[1] + 2);
    ae::Csource* altSrc = AE->io->source(ae::Csource::grpoffset[1] + 5);
    std::pair<int, int> saved;
};

TEST_F(SetupViewSourceTest, TheTileShowsTheActiveSourceAndFollowsIt)
{
    EXPECT_TRUE(view->sourceBox().isVisible());
    EXPECT_EQ(view->sourceBox().getSource(), mainSrc);
    // The click area lies exactly over the tile, so a press anywhere on the tile reaches it.
    EXPECT_EQ(view->sourceBoxButton().getBounds(), view->sourceBox().getBounds());

    ae::Csource* other = AE->io->source(ae::Csource::grpoffset[1] + 7);
    ch->in->id[0]->setPos(other->id, true, 0);
    guitest::pump();
    EXPECT_EQ(view->sourceBox().getSource(), other);

    ch->in->altsrc->setPos(1);
    guitest::pump();
    // altsrc picks the id in use: 0 takes id[0], 1 takes id[1]. The tile has to follow the switch
    // as well as a change of the id.
    EXPECT_EQ(view->sourceBox().getSource(), altSrc);

    select(busStrip);
    EXPECT_FALSE(view->sourceBox().isVisible());
    EXPECT_FALSE(view->sourceBoxButton().isVisible());
}

// The pop-up shows while CE->popup holds 3 and the strip has an input source; the tile and the
// pop-up's own click area both work through that number.
TEST_F(SetupViewSourceTest, PressingTheTileOpensTheSourcePopupOnTheActiveInput)
{
    InputSourceSelect& popup = view->inputSourcePopup();
    EXPECT_FALSE(popup.isVisible());
    for (const int alt : {0, 1})
    {
        SCOPED_TRACE(alt);
        ch->in->altsrc->setPos(alt);
        guitest::pump();
        guitest::clickAndWait(view->sourceBoxButton());
        EXPECT_EQ(CE->popup->getPos(), 3);
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.getBounds(), view->getLocalBounds());
        // The pop-up opens on whichever input is active, which also decides the area that closes
        // it below.
        EXPECT_EQ(popup.isAlternative(), alt == 1);
        // Its click area closes it through the same selector.
        guitest::clickAndWait(alt == 1 ? *popup.altArea : *popup.mainArea);
        EXPECT_EQ(CE->popup->getPos(), 0);
        EXPECT_FALSE(popup.isVisible());
    }
    // Another page's pop-up code hides it.
    CE->popup->setPos(3);
    guitest::pump();
    EXPECT_TRUE(popup.isVisible());
    CE->popup->setPos(1);
    guitest::pump();
    EXPECT_FALSE(popup.isVisible());
    // A strip without an input source never shows it.
    select(busStrip);
    // The same code that opened the pop-up on the input strip has no effect here.
    CE->popup->setPos(3);
    guitest::pump();
    EXPECT_FALSE(popup.isVisible());
}

} // namespace
