/*
 * Drives the monitor page through mouse events and parameter changes and checks both directions:
 * widgets rebind to the chosen output or talkback channel, and presses write to the right
 * parameters. Two selectors in the view state, one for the monitor output and one for the talkback
 * channel, decide what the page shows. Changes reach the page only once messages are handled, so
 * tests settle between setting a parameter and reading a widget. The parameters outlive the page,
 * so the fixture puts the shared ones it touches in a known state around each test.
 */
#include "graph_test_env.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/routing/Monitor.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_tagging.h"
#include "model/control/locals.h"

#include <cstring>
#include <memory>
#include <string>

namespace
{

// Positions of the model preference, which decides whether the level fader can be moved and
// whether the talk level is shown.
constexpr int FULL = 0, RACK = 1, COMPACT = 2;
// These serve both as positions of the output selector and as indexes into the monitor
// configurations.
constexpr int phones = 0, speakers = 1;

void setText(ncl::Cpar* par, const std::string& text)
{
    par->setString(text.c_str(), -1, false, 0, false);
}

class MonitorPageTest : public graphtest::GraphTest
{
protected:
    // Selectors, model and assignment are set before the page is built, so it starts on the phones
    // and the first talkback channel. Talkback is assigned to keep the overlay hidden, and all
    // destinations are cleared so that a stroke starts from known boxes.
    void SetUp() override
    {
        GraphTest::SetUp();
        viewState().monitor.monsel->setPos(phones);
        viewState().monitor.tbsel->setPos(0);
        CE->guiprefs->vexoModel->setPos(FULL);
        CE->pageidx->setPos(22);
        talk().assign->setPos(1);
        for (ae::Ctalkbackch* t : talk().ch)
            for (ncl::CparBool* d : t->dest) d->setPos(0);
        settle();
        page = std::make_unique<Monitor>();
        host.add(*page);
        settle();
    }
    // The page goes first, so the resets that follow do not reach its widgets and the base tears
    // down without it. Tags and group names are emptied because later tests would otherwise find
    // them.
    void TearDown() override
    {
        page.reset();
        for (ae::Cmoncfg* m : AE->cfg->mon) setText(m->tags, "");
        for (ae::Cgroup* g : AE->groups) setText(g->namePar, "");
        CE->guiprefs->vexoModel->setPos(FULL);
        viewState().monitor.monsel->setPos(phones);
        viewState().monitor.tbsel->setPos(0);
        GraphTest::TearDown();
    }

    static ae::Ctalkback& talk() { return *AE->cfg->talk; }
    static ae::Cmoncfg& mon(int k) { return *AE->cfg->mon[k]; }

    // These call the page's own handlers directly, without hit testing, so coordinates are the
    // page's and a drag or release need not follow a press.
    void press(int x, int y) { page->mouseDown(guitest::mouseEvent(*page, x, y)); }
    void drag(int x, int y) { page->mouseDrag(guitest::mouseEvent(*page, x, y)); }
    void release(int x, int y) { page->mouseUp(guitest::mouseEvent(*page, x, y)); }
    juce::Point<int> boxCentre(int k) const
    {
        return page->destBoxes[static_cast<size_t>(k)]->getBounds().getCentre();
    }

    // Declared before the page, so that it is destroyed after it: members go in reverse order.
    guitest::Host host{1300, 500};
    std::unique_ptr<Monitor> page;
};

// The level fader: display only ("$lvl") except for the rack's speakers ("lvl"); the talk level
// encoder only on the rack. Model and output change while the page is shown.
TEST_F(MonitorPageTest, LevelFaderAndTalkLevelFollowTheModelAndTheOutput)
{
    struct Case
    {
        int model;
        int output;
        bool movable;
    };
    // The order matters, as each case starts from the one before. From the second to the third
    // only the model and output change together, while from the third to the fourth only the
    // output changes, which must be enough to make the fader movable.
    const Case cases[] = {{FULL, phones, false},  {FULL, speakers, false},    {RACK, phones, false},
                          {RACK, speakers, true}, {COMPACT, speakers, false}, {COMPACT, phones, false},
                          {RACK, speakers, true}, {RACK, phones, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.model) + " " + juce::String(c.output));
        CE->guiprefs->vexoModel->setPos(c.model);
        viewState().monitor.monsel->setPos(c.output);
        settle();
        ae::Cmoncfg& m = mon(c.output);
        // The cast gives both branches of the conditional one pointer type.
        ncl::Cpar* shown = c.movable ? static_cast<ncl::Cpar*>(m.lvl) : m.lvlmeter;
        EXPECT_EQ(page->levelFader.param, shown);
        EXPECT_EQ(page->talkLevel.isVisible(), c.model == RACK);
        EXPECT_EQ(page->levelFader.boxColour, col_greyscale[c.movable ? 8 : 6]);

        // A ctrl-press pulls a movable fader to its bottom; a display-only one stays.
        m.lvl->setPos(m.lvl->steps() / 2);
        // Both parameters start halfway, so a pull to the bottom can't be mistaken for a value
        // that was already 0.
        m.lvlmeter->setPos(m.lvlmeter->steps() / 2);
        page->levelFader.mouseDown(
            guitest::mouseEvent(page->levelFader, 30, 100,
                                juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
        page->levelFader.mouseUp(guitest::mouseEvent(page->levelFader, 30, 100));
        // Only the rack's speakers let the press through to the level. The metered level must stay
        // halfway in every case, since the fader never writes to it.
        EXPECT_EQ(m.lvl->getPos(), c.movable ? 0 : m.lvl->steps() / 2);
        EXPECT_EQ(m.lvlmeter->getPos(), m.lvlmeter->steps() / 2);
    }
}

// Everything of the monitor area follows the chosen output; the heading names it.
TEST_F(MonitorPageTest, MonitorAreaFollowsTheChosenOutput)
{
    // Set-up chose the phones, so each of the three passes changes the output, and the last shows
    // that going back rebinds too.
    for (int output : {speakers, phones, speakers})
    {
        SCOPED_TRACE(output);
        viewState().monitor.monsel->setPos(output);
        settle();
        ae::Cmoncfg& m = mon(output);
        EXPECT_EQ(page->heading.getText(), output == speakers ? "SPEAKERS SETTINGS" : "PHONES SETTINGS");
        // Listed in the order of the page's encoders; index 1, the source mix, is used again by
        // the double-click test.
        ncl::Cpar* const expected[6] = {m.srclvl, m.srcmix, m.dim, m.pfldim, m.eqbdtrim, m.lim};
        for (size_t k = 0; k < 6; k++) EXPECT_EQ(page->encoders[k]->param, expected[k]);
        EXPECT_EQ(page->source.getParam(), m.src);
        EXPECT_EQ(page->directIn.getParam(), m.dirin);
        EXPECT_EQ(page->delayFader.param, m.dly->m);
        EXPECT_EQ(page->delayOn.getParam(), m.dly->on);
        EXPECT_EQ(page->invert.getParam(), m.inv);
        EXPECT_EQ(page->tagBox.getParam(), m.tags);
        for (auto& meter : page->meters) EXPECT_EQ(meter->index, output);

        // The delay fader's colour follows the delay switch of the output shown.
        for (bool on : {true, false})
        {
            // Only the switch changes here, not the output, so the colour has to follow the
            // parameter itself. On comes first, then off, to see both colours.
            m.dly->on->setPos(on ? 1 : 0);
            settle();
            EXPECT_EQ(page->delayFader.fillColour, on ? 0xFFE7E600u : 0xFF8E8E8Eu);
        }
    }
    EXPECT_EQ(page->soloButtons[1]->name.getText(), "SPEAKER");
}

TEST_F(MonitorPageTest, TalkbackAreaFollowsTheChosenChannel)
{
    // Channel 0 is already shown after set-up, so channel 1 goes first to force a rebind.
    for (int ch : {1, 0})
    {
        SCOPED_TRACE(ch);
        viewState().monitor.tbsel->setPos(ch);
        settle();
        ae::Ctalkbackch& t = *talk().ch[ch];
        EXPECT_EQ(page->modeSwitch.listener.get_par(), t.mode);
        EXPECT_EQ(page->busDim.param, t.busdim);
        EXPECT_EQ(page->monDim.param, t.mondim);
        EXPECT_EQ(page->sendLevels.getParam(), t.indiv);
        for (int k = 0; k < Monitor::destinations; k++)
            EXPECT_EQ(page->destBoxes[static_cast<size_t>(k)]->getParam(), t.dest[k]);
    }
}

// With no talkback strip the overlay dims the area and says so; clicks still reach what is below.
TEST_F(MonitorPageTest, OverlayShowsWhileTalkbackIsUnassignedAndLetsClicksThrough)
{
    const juce::Rectangle<int> textArea(62, 234, 100, 44);
    // Counts pixels close to the text colour in a fixed part of the overlay. The tolerance takes
    // in blended glyph edges, and the low threshold asks only that text is there, not for an exact
    // shape.
    auto litPixels = [&]
    {
        const auto image = page->overlay.createComponentSnapshot(textArea, true, 1.0f);
        int n = 0;
        for (int y = 0; y < image.getHeight(); y++)
            for (int x = 0; x < image.getWidth(); x++)
                if (guitest::nearColour(image.getPixelAt(x, y), juce::Colour(0xFFF0CB5Cu), 40)) n++;
        return n;
    };
    // Set-up assigned talkback, so the first 0 makes the overlay appear, 1 and 2 both hide it, and
    // the last 0 brings it back.
    for (int assign : {0, 1, 2, 0})
    {
        SCOPED_TRACE(assign);
        talk().assign->setPos(assign);
        settle();
        EXPECT_EQ(page->overlay.isVisible(), assign == 0);
        if (assign == 0)
        {
            EXPECT_GT(litPixels(), 20);
        }
        const auto mode = page->modeSwitch.getBounds().getCentre();
        // Hit testing must pass through the overlay whether it is shown or not. Over the mode
        // switch it finds the switch; over a destination box it finds the page, whose own mouse
        // handlers paint the boxes.
        EXPECT_EQ(page->getComponentAt(mode), &page->modeSwitch);
        EXPECT_EQ(page->getComponentAt(boxCentre(5)), page.get());
    }
}

// One stroke sets every box it crosses to the inverse of the first box's state.
TEST_F(MonitorPageTest, ADragPaintsTheBoxesItCrosses)
{
    struct Case
    {
        const char* name;
        bool start[4]; // B1..B4 before
        int pressOn;   // box pressed, -1 a point between boxes
        bool after[4];
    };
    // In the first case box 0 is lit, so the stroke's value is off and boxes 2 and 3 go out while
    // 1 stays off. In the second, box 1 is unlit, so the value is on and boxes 1 and 3 light up.
    // In the third, no box was pressed, so there is no value to paint.
    const Case cases[] = {
        {"from a lit box all off", {true, false, true, true}, 0, {false, false, false, false}},
        {"from an unlit box all on", {true, false, true, false}, 1, {true, true, true, true}},
        {"from between boxes nothing", {true, false, true, false}, -1, {true, false, true, false}},
    };
    ae::Ctalkbackch& t = *talk().ch[0];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 4; k++) t.dest[k]->setPos(c.start[k] ? 1 : 0);
        settle();
        // Twenty pixels right of the first box's centre lies in the gap between two boxes.
        const auto from = c.pressOn >= 0 ? boxCentre(c.pressOn) : boxCentre(0) + juce::Point<int>(20, 0);
        press(from.x, from.y);
        for (int k = 0; k < 4; k++) drag(boxCentre(k).x, boxCentre(k).y);
        release(boxCentre(3).x, boxCentre(3).y);
        for (int k = 0; k < 4; k++) EXPECT_EQ(t.dest[k]->nonZero.load(), c.after[k]) << k;
        // After the release a drag changes nothing.
        drag(boxCentre(0).x, boxCentre(0).y);
        EXPECT_EQ(t.dest[0]->nonZero.load(), c.after[0]);
    }
}

// The stroke's value is fixed at the press, but the boxes it paints belong to the channel shown at
// that moment.
TEST_F(MonitorPageTest, ADragKeepsItsValueWhenTheTalkbackChannelChanges)
{
    ae::Ctalkbackch& a = *talk().ch[0];
    ae::Ctalkbackch& b = *talk().ch[1];
    // Box 16 of the first channel is lit, so the press on it gives the value off. After the
    // switch, box 17 of the second channel goes from lit to off, and box 18 stays off. Had the
    // value been worked out anew at box 18, which is unlit, it would have been lit.
    a.dest[16]->setPos(1);
    b.dest[17]->setPos(1);
    settle();
    press(boxCentre(16).x, boxCentre(16).y);
    viewState().monitor.tbsel->setPos(1);
    settle();
    drag(boxCentre(17).x, boxCentre(17).y);
    drag(boxCentre(18).x, boxCentre(18).y);
    release(boxCentre(18).x, boxCentre(18).y);
    EXPECT_FALSE(a.dest[16]->nonZero.load());
    EXPECT_FALSE(b.dest[17]->nonZero.load());
    EXPECT_FALSE(b.dest[18]->nonZero.load());
    // The first channel is no longer shown, so the later part of the stroke must not write to it.
    EXPECT_FALSE(a.dest[17]->nonZero.load());
}

// The EQ shortcut covers 694..869 x 164..217, bounds included, and starts no drag.
TEST_F(MonitorPageTest, APressOnTheEqAreaOpensTheMonitorEqPage)
{
    struct Case
    {
        int x, y;
        bool opens;
    };
    // The first two points are opposite corners of the area and still open the page. The points at
    // x 870 and 693 and at y 163 and 218 lie one pixel beyond an edge and must not.
    const Case cases[] = {{694, 164, true},  {869, 217, true},  {780, 190, true},  {870, 190, false},
                          {883, 190, false}, {693, 190, false}, {780, 163, false}, {780, 218, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.x) + "," + juce::String(c.y));
        // Set back for each case, since a page opened by the case before would otherwise still be
        // at 23.
        CE->pageidx->setPos(22);
        press(c.x, c.y);
        EXPECT_EQ(CE->pageidx->getPos(), c.opens ? 23 : 22);
        // The drag crosses a destination box after a press that hit none, so the box must stay
        // off.
        drag(boxCentre(0).x, boxCentre(0).y);
        release(boxCentre(0).x, boxCentre(0).y);
        EXPECT_FALSE(talk().ch[0]->dest[0]->nonZero.load());
    }
}

// Slot texts: group names or "DCA n" / "MGRP n", else the tag; everything cut to 15 characters.
TEST_F(MonitorPageTest, TagSlotsNameGroupsAndCutLongTexts)
{
    struct Case
    {
        const char* name;
        std::string tags;
        std::string dcaName;
        std::string mgrpName;
        std::string expected;
    };
    // Tag numbers count from 1 and the group arrays from 0: #D3 names dcas[2] and #M2 names
    // mgrps[1]. The long names have 16 characters and so lose just their last one.
    const Case cases[] = {
        {"unnamed DCA", "#D3", "", "", "DCA 3"},
        {"named DCA", "#D3", "DRUMS", "", "DRUMS"},
        {"long DCA name", "#D3", "ABCDEFGHIJKLMNOP", "", "ABCDEFGHIJKLMNO"},
        {"unnamed mute group", "#M2", "", "", "MGRP 2"},
        {"long mute group name", "#M2", "", "QRSTUVWXYZABCDEF", "QRSTUVWXYZABCDE"},
        {"plain tag", "VOX", "", "", "VOX"},
        {"long tag", std::string(ae::CparTag::maxLength, 'x'), "", "", std::string(15, 'x')},
    };
    for (int output : {phones, speakers})
    {
        viewState().monitor.monsel->setPos(output);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(juce::String(c.name) + " " + juce::String(output));
            // The slots are rebuilt when the tag list changes.
            setText(mon(output).tags, "");
            // The names are set while the tag list is empty. Setting the tags afterwards is then a
            // change in every case, and the rebuild it causes reads the new names.
            setText(AE->dcas[2]->namePar, c.dcaName);
            setText(AE->mgrps[1]->namePar, c.mgrpName);
            setText(mon(output).tags, c.tags);
            settle();
            EXPECT_STREQ(page->tagBox.text(0), c.expected.c_str());
            // A slot in use has a colour and an empty one has 0, so a single tag must fill the
            // first slot alone.
            EXPECT_NE(page->tagBox.colour(0), 0u);
            for (int j = 1; j < MonTagBox::slots; j++) EXPECT_EQ(page->tagBox.colour(j), 0u);
        }
        setText(mon(output).tags, "");
    }
}

} // namespace

namespace
{

// Waits until exactly one call-out is open and returns its first direct child of type T. The
// result is null if the wait runs out or no child has that type, so callers check it before use.
template <typename T> T* openedPicker()
{
    if (!guitest::pumpUntil([] { return guitest::callOuts().size() == 1; })) return nullptr;
    for (auto* child : guitest::callOuts()[0]->getChildren())
        if (auto* p = dynamic_cast<T*>(child)) return p;
    return nullptr;
}

// Cancelling modal components takes effect through later messages, so this waits until the
// call-outs are gone. One left open would spoil the count of one that openedPicker waits for.
void closePickers()
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    guitest::pumpUntil([] { return guitest::callOuts().empty(); });
}

// SOURCE lists every source of the output shown in 24 px rows; DIRECT IN picks a strip for it.
TEST_F(MonitorPageTest, SourceAndDirectInOpenPickersOfTheOutputShown)
{
    for (int output : {speakers, phones})
    {
        SCOPED_TRACE(output);
        viewState().monitor.monsel->setPos(output);
        settle();
        guitest::clickAndWait(page->source);
        auto* list = openedPicker<gui_modules::VexoListBox>();
        ASSERT_NE(list, nullptr);
        // The picker must write to the output shown when it was opened, so its binding is checked
        // for both outputs.
        EXPECT_EQ(list->listener.get_par(), mon(output).src);
        EXPECT_EQ(list->rows, 37);
        EXPECT_EQ(list->rowHeight, 24);
        EXPECT_EQ(list->getWidth(), 176);
        closePickers();

        guitest::clickAndWait(page->directIn);
        auto* select = openedPicker<ChannelSelect>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->boundParam(), mon(output).dirin);
        closePickers();
    }
}

// The product is taken before the integer division, so little is lost: 128 steps would give 512 /
// 5 = 102, where dividing first would give 100.
TEST_F(MonitorPageTest, SourceMixReturnsToFourFifthsOfItsTravel)
{
    for (int output : {speakers, phones})
    {
        viewState().monitor.monsel->setPos(output);
        settle();
        ncl::Cpar* mix = mon(output).srcmix;
        EXPECT_EQ(page->encoders[1]->getDoubleClickReturnValue(), static_cast<double>(4 * mix->steps() / 5));
    }
}

// The activity marker: y 413 at the bottom of "$lvlact", 170 at full scale.
TEST_F(MonitorPageTest, ActivityMarkerFollowsTheActualLevel)
{
    ncl::Cpar* act = mon(phones).lvlact;
    // The two ends of the travel: position 0 and the last position, which is one less than the
    // number of steps.
    for (int pos : {0, act->steps() - 1})
    {
        SCOPED_TRACE(pos);
        act->setPos(pos);
        settle();
        const int y = pos == 0 ? 413 : 170;
        // The strip starts at y 160 of the page, so an image row is the page's y less 160. Column
        // 4 of the image is x 1020 of the page.
        const auto image = page->createComponentSnapshot({1016, 160, 8, 260}, false, 1.0f);
        for (int row = 0; row < image.getHeight(); row++)
        {
            // The marker's colour is looked for in the two rows just below y. At the bottom these
            // are page rows 414 and 415, image rows 254 and 255; at full scale they are 171 and
            // 172, image rows 11 and 12.
            const bool marker = row + 160 >= y + 1 && row + 160 <= y + 2;
            if (marker)
            {
                EXPECT_TRUE(guitest::nearColour(image.getPixelAt(4, row), juce::Colour(0xFF829900u))) << row;
            }
        }
    }
}

} // namespace
