/*
 * Exercises the audio set-up page and the automatic source editor that it opens. Tests put the
 * model into a state, either with setPos or, for values only the console writes, with report(),
 * then let messages settle and read the page's public widgets. In the other direction they press
 * switches and dots and read the model. Since the model outlives each test, the fixture resets the
 * parameters involved before and after. The page's error counters and status dots are refreshed by
 * the engine's heartbeat, which the tests deliver by hand.
 */
#include "core/ui_recorder.h"
#include "gui/setup/SetupAudio.h"
#include "gui/setup/SetupAutoEdit.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <functional>
#include <string>
#include <utility>

namespace
{

// Sets a parameter that only the console writes, as its report would.
void report(ncl::Cpar* p, int value)
{
    // updf takes a fraction of the range, so the value is scaled: with a minimum of 0 and 4 steps,
    // the value 3 becomes 3 / 3 = 1.0. The parameter must have at least two steps, or the divisor
    // is zero.
    p->updf(static_cast<float>(value - p->minValue()) / static_cast<float>(p->steps() - 1), 0);
    p->notify();
}

// Joins channels and auxes into one index from 0 to 47, the numbering that the page's dots use
// too: 39 is the last channel, and 42 is aux[2], the third aux.
ae::Cchannel* inputStripAt(int j)
{
    return j < 40 ? AE->strips[j] : AE->aux[j - 40];
}

class SetupAudioTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        reset();
    }
    void TearDown() override
    {
        // Open popups are dismissed and settled before the reset, so that none is left to react to
        // it.
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
        reset();
        EngineTest::TearDown();
    }

    static void reset()
    {
        for (int j = 0; j < 48; ++j)
        {
            inputStripAt(j)->in->altsrc->setPos(0);
            inputStripAt(j)->in->srcauto->setPos(0);
        }
        AE->cfg->solo->srcsolo->setPos(0);
        AE->cfg->talk->assign->setPos(0);
        // These are the strips that can become the listen or talkback channel: CH39, CH40, AUX7
        // and AUX8, counted here from zero.
        for (ae::Cchannel* s : {AE->strips[38], AE->strips[39], AE->aux[6], AE->aux[7]})
        {
            s->namePar->setString("");
            s->col->setPos(0);
            s->icon->setPos(0);
            // led and clink start at 1 because customising a strip sets them to 0; a test can then
            // tell whether the page wrote them.
            s->led->setPos(1);
            if (s->clink != nullptr) s->clink->setPos(1);
        }
        AE->globals->clksrc->setPos(0);
        AE->syscfg->opt_mod->setPos(0);
        // The card's sync state and the error counts come from the console, so they go through
        // report(), while clrerr is an ordinary setting.
        if (AE->cards->sync != nullptr) report(AE->cards->sync, 0);
        for (ae::Ciostat* port : AE->stat->ports)
        {
            report(port->errorsc, 0);
            report(port->errorsu, 0);
            port->clrerr->setPos(0);
        }
    }

    // Presses cell `cell` of a row of switch cells.
    static void pressCell(gui_modules::MultiSwitch& s, int cell)
    {
        // Gives the middle of the cell, multiplying before dividing to keep integer precision: for
        // cell 1 of 3 in a width of 300, 3 * 300 / 6 = 150.
        const int x = (2 * cell + 1) * s.getWidth() / (2 * s.count);
        s.mouseDown(guitest::mouseEvent(s, x, s.getHeight() / 2));
    }

    // One beat of the control engine's heartbeat, delivered.
    static void tick()
    {
        // Settling here means that listeners have handled the beat when the call returns, so
        // callers can count beats exactly.
        CE->tick->notify();
        guitest::settle();
    }
};

TEST_F(SetupAudioTest, ClockDeviationShowsOnlyForAnExternalClock)
{
    SetupAudio page;
    struct Case
    {
        int source, lock, ppm;
        bool shown;
        const char* text;
        uint32_t colour;
    };
    // The sign is printed for zero as well. The colour depends on the lock and not on the size of
    // the deviation: 0 ppm without lock is still red. Source 0 hides the label.
    const Case cases[] = {
        {1, 1, 5, true, "+5 ppm", col_greyscale[6]},
        {1, 0, -12, true, "-12 ppm", 0xFFE02040},
        {3, 0, 0, true, "+0 ppm", 0xFFE02040},
        {0, 0, 7, false, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source * 1000 + c.ppm);
        report(AE->stat->lock, c.lock);
        report(AE->stat->ppm, c.ppm);
        AE->globals->clksrc->setPos(c.source);
        guitest::settle();
        EXPECT_EQ(page.deviation->isVisible(), c.shown);
        // The hidden case has no text or colour to compare.
        if (!c.shown) continue;
        EXPECT_EQ(page.deviation->getText(), c.text);
        EXPECT_EQ(page.deviation->findColour(juce::Label::textColourId), juce::Colour(c.colour));
    }
}

TEST_F(SetupAudioTest, SyncSourceListOffersTheModuleAndCardOnlyWhenFitted)
{
    SetupAudio page;
    page.setSize(1100, 400);
    guitest::Host host;
    host.add(page);
    ASSERT_NE(AE->cards->sync, nullptr);
    struct Case
    {
        int module, cardSync;
        const char* moduleRow;
    };
    // Rows 5 and 6 stay in the list and are only enabled or disabled. With module 1 and card sync
    // 1 both are enabled; with module 3 and card sync 0 only row 6 is.
    for (const Case c : {Case{0, 0, "NONE"}, Case{1, 1, "DANTE"}, Case{3, 0, "ACOM"}})
    {
        SCOPED_TRACE(c.moduleRow);
        AE->syscfg->opt_mod->setPos(c.module);
        report(AE->cards->sync, c.cardSync);
        // The list is opened anew for each case, after the model is set, so it has to reflect the
        // current fittings.
        guitest::clickAndWait(*page.syncSource);
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
        auto* list = dynamic_cast<gui_modules::VexoListBox*>(guitest::callOuts()[0]->getChildComponent(0));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->rows, 7);
        EXPECT_EQ(list->getWidth(), 144);
        EXPECT_EQ(list->labels[6]->getText(), c.moduleRow);
        EXPECT_EQ(list->enabled[6], c.module != 0);
        EXPECT_EQ(list->enabled[5], c.cardSync != 0);
        for (int row = 0; row < 5; ++row) EXPECT_TRUE(list->enabled[row]);
        guitest::callOuts()[0]->dismiss();
        // Waits until the popup has gone, because the next case expects to find exactly one.
        ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
    }
}

TEST_F(SetupAudioTest, ListenAndTalkbackChannelsAreCustomisedOnlyWhenAskedAndAnsweredYes)
{
    struct Case
    {
        const char* what;
        bool talkback;
        int choice;
        // The strip's name before; with colour and icon already set when `customised`.
        const char* name;
        bool customised;
        // The question expected (none when empty) and the answer given: 1 YES, 0 NO.
        const char* title;
        const char* question;
        int answer;
        // The strip is customised by the page.
        bool written;
    };
    // No question is asked if name, colour and icon already match. The comparison respects case,
    // so "Src Solo" still leads to the question even though colour and icon are right. Choice 1
    // stands for the channel and choice 2 for the aux.
    const Case cases[] = {
        {"CH39 already set", false, 1, "SRC SOLO", true, "", "", 0, false},
        {"CH39 named in other case", false, 1, "Src Solo", true, "SET SOURCE LISTEN CHANNEL",
         "DO YOU WANT TO SET CH39 CUSTOMIZATION?", 1, true},
        {"AUX7 answered no", false, 2, "", false, "SET SOURCE LISTEN CHANNEL",
         "DO YOU WANT TO SET AUX7 CUSTOMIZATION?", 0, false},
        {"CH40 answered yes", true, 1, "MIC", false, "SET TALKBACK MIC CHANNEL",
         "DO YOU WANT TO SET CH40 CUSTOMIZATION?", 1, true},
        {"AUX8 answered yes", true, 2, "", false, "SET TALKBACK MIC CHANNEL",
         "DO YOU WANT TO SET AUX8 CUSTOMIZATION?", 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cases share strips, so each one starts from the cleared state and not from what the
        // previous case wrote.
        reset();
        vexotest::UiRecorder ui;
        SetupAudio page;
        // The page's own mapping picks the strip; the channel named in the expected question shows
        // which one it should be.
        ae::Cchannel& strip = *SetupAudio::targetStrip(c.talkback, c.choice);
        const int colour = c.talkback ? 8 : 6;
        const int icon = c.talkback ? 604 : 601;
        const std::string name = c.talkback ? "TALKBACK" : "SRC SOLO";
        strip.namePar->setString(c.name);
        if (c.customised)
        {
            strip.col->setPos(colour);
            strip.icon->setPos(icon);
        }
        // The cast gives both branches of the conditional one common pointer type.
        ncl::Cpar* model =
            c.talkback ? static_cast<ncl::Cpar*>(AE->cfg->talk->assign) : AE->cfg->solo->srcsolo;
        // Switch 5 assigns source listen and switch 6 talkback; the choice is the index of the
        // pressed cell.
        pressCell(*page.soloSwitches[c.talkback ? 6 : 5], c.choice);
        guitest::settle();
        if (std::string(c.title).empty())
            EXPECT_TRUE(ui.boxes.empty());
        else
        {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].title, c.title);
            EXPECT_EQ(ui.boxes[0].text, c.question);
            EXPECT_EQ(ui.boxes[0].buttons, juce::StringArray({"YES", "NO"}));
            // Nothing is applied while the question is open.
            EXPECT_EQ(model->getPos(), 0);
            ui.boxes[0].answer(c.answer);
            guitest::settle();
        }
        // The assignment is made whatever the answer: NO only leaves the strip's customisation
        // alone.
        EXPECT_EQ(model->getPos(), c.choice);
        if (c.written)
        {
            EXPECT_EQ(strip.namePar->textCopy(), name);
            EXPECT_EQ(strip.col->getPos(), colour);
            EXPECT_EQ(strip.icon->getPos(), icon);
            // The reset left this at 1, so 0 proves that the page wrote it.
            EXPECT_EQ(strip.led->getPos(), 0);
            if (strip.clink != nullptr)
            {
                // Only strips that have a link parameter can be checked, hence the null test
                // around this.
                EXPECT_EQ(strip.clink->getPos(), 0);
            }
        }
        else
        {
            EXPECT_EQ(strip.namePar->textCopy(), c.name);
            EXPECT_EQ(strip.col->getPos(), c.customised ? colour : 0);
            // The value from the reset must survive both when the strip already matched and when
            // the answer was NO.
            EXPECT_EQ(strip.led->getPos(), 1);
        }
    }
}

TEST_F(SetupAudioTest, ChoicesShowTheConsoleAssignmentAtOnce)
{
    // Both assignments are made before the page exists, so it has to read them when it is built
    // instead of waiting for a change.
    AE->cfg->talk->assign->setPos(1);
    AE->cfg->solo->srcsolo->setPos(2);
    vexotest::UiRecorder ui;
    SetupAudio page;
    guitest::settle();
    EXPECT_EQ(page.soloSwitches[6]->current, 1);
    EXPECT_EQ(page.soloSwitches[5]->current, 2);
    // A change the console makes is followed without a question.
    AE->cfg->talk->assign->setPos(0);
    guitest::settle();
    EXPECT_EQ(page.talkChoice->getPos(), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SetupAudioTest, DotsAndCountersRefreshOnTheFirstTickShownThenEveryThirdNeverHidden)
{
    // The heartbeat is driven by hand: it must not start when the page begins to listen, or a
    // slow first show lets a real beat in before the test's first one.
    struct HandDrivenHeartbeat
    {
        // Takes the hook off the tick and keeps it for the destructor. The member is initialised
        // before the constructor body runs, so the hook is already out when the timer stops.
        std::function<void(bool)> onListened = std::exchange(CE->tick->onListened, nullptr);
        HandDrivenHeartbeat() { CE->stopTimer(); }
        ~HandDrivenHeartbeat() { CE->tick->onListened = std::move(onListened); }
    } heartbeat;
    // Page and host are declared after the heartbeat guard and are therefore destroyed before it,
    // so the hook returns only when the page no longer listens.
    SetupAudio page;
    page.setSize(1100, 400);
    guitest::Host host;
    host.add(page);
    guitest::settle();
    auto& counter = *page.ports[0].corrected;
    // Dot 42 is the third aux, 42 - 40 = 2 counted from zero.
    SetupAudioAutoDot& aux3 = *page.dots[42];

    // An aux with automatic selection off on its alternative input is dimmed amber.
    inputStripAt(42)->in->altsrc->setPos(1);
    report(AE->stat->ports[0]->errorsc, 3);
    // The first beat after the page is shown refreshes at once, without waiting for a third.
    tick();
    EXPECT_EQ(counter.getText(), "3");
    EXPECT_EQ(counter.findColour(juce::Label::textColourId), juce::Colour(0xFFF0CB5C));
    // The uncorrected count is still 0 and keeps the grey of an empty counter.
    EXPECT_EQ(page.ports[0].uncorrected->findColour(juce::Label::textColourId), juce::Colour(0xFF8E8E8E));
    EXPECT_EQ(aux3.fill, 0xFF5E310Du);

    inputStripAt(42)->in->srcauto->setPos(1);
    report(AE->stat->ports[0]->errorsc, 4);
    // Two beats must leave both the counter and the dot on their old values, although the model
    // has changed; the third one below brings them up to date.
    tick();
    tick();
    EXPECT_EQ(counter.getText(), "3");
    EXPECT_EQ(aux3.fill, 0xFF5E310Du);
    tick();
    EXPECT_EQ(counter.getText(), "4");
    // Automatic selection may itself move the aux back to its main input: the dot shows the model.
    EXPECT_EQ(aux3.fill, SetupAudioAutoDot::fillFor(inputStripAt(42)->in->altsrc->getPos() != 0, true));

    page.setVisible(false);
    guitest::settle();
    EXPECT_FALSE(CE->tick->isListened());
    report(AE->stat->ports[0]->errorsc, 9);
    // Four beats are more than the three a shown page needs, so an unchanged counter shows that
    // hiding stops the refresh.
    for (int k = 0; k < 4; ++k) tick();
    EXPECT_EQ(counter.getText(), "4");

    // Hiding the window that holds the page hides it too.
    page.setVisible(true);
    guitest::settle();
    // Showing the page starts the count afresh: one beat is enough to catch up with the 9 reported
    // while it was hidden.
    tick();
    EXPECT_EQ(counter.getText(), "9");
    host.window.setVisible(false);
    guitest::settle();
    EXPECT_FALSE(CE->tick->isListened());
}

TEST_F(SetupAudioTest, StatusDotColours)
{
    struct Case
    {
        bool alt, automatic;
        uint32_t fill;
    };
    // The four pairs cover both flags completely; each has a fill of its own, so the dot tells the
    // input in use as well as the automatic setting.
    for (const Case c : {Case{false, true, col_fixcol[14]}, Case{true, true, col_fixcol[7]},
                         Case{false, false, col_fixcol[21]}, Case{true, false, 0xFF5E310D}})
    {
        SetupAudioAutoDot dot(1);
        dot.set(c.alt, c.automatic);
        EXPECT_EQ(dot.fill, c.fill) << c.alt << c.automatic;
    }
}

// As drawn: CLEAR's icon stands above its caption, and both keep clear of the "AES50 PORTS" heading.
TEST_F(SetupAudioTest, ClearStandsApartFromTheAes50Heading)
{
    SetupAudio page;
    page.setSize(1100, 400);
    guitest::Host host;
    host.add(page);
    guitest::settle();
    // The page is rendered once into an image at scale 1, so image pixels match page coordinates
    // and the bounds below can be used directly.
    const juce::Image drawn = page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f);
    const juce::Colour caption(colours::lightGrey), icon(colours::midGrey);
    // The first and last rows and columns of `area` whose pixels are within `tolerance` of `colour`:
    // how much of a text's stroke the framework lays fully on a pixel differs between its versions.
    const auto extent = [&](juce::Rectangle<int> area, juce::Colour colour, int tolerance)
    {
        const auto near = [&](juce::Colour c)
        {
            // Adds up the differences of the three colour channels, so a tolerance of 24 allows,
            // for instance, 8 in each. A tolerance of 0 demands the same red, green and blue.
            return std::abs(c.getRed() - colour.getRed()) + std::abs(c.getGreen() - colour.getGreen()) +
                       std::abs(c.getBlue() - colour.getBlue()) <=
                   tolerance;
        };
        // Starts empty and grows to enclose each matching pixel. It stays empty if nothing
        // matches, which the assertions below catch before positions are compared.
        juce::Rectangle<int> found;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near(drawn.getPixelAt(x, y)))
                    found = found.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                            : found.getUnion(juce::Rectangle<int>(x, y, 1, 1));
        return found;
    };
    const juce::Rectangle<int> clear = page.clearButton->getBoundsInParent();
    const auto heading = extent({936, 250, 120, 36}, caption, 24);
    const auto name = extent(clear, caption, 24);
    // The icon's own colour exactly: the text's edges pass through it.
    const auto picture = extent(clear, icon, 0);
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(name.isEmpty());
    ASSERT_FALSE(picture.isEmpty());
    // getBottom() is one past the last row, so equality means that the icon ends directly above
    // the caption's first row.
    EXPECT_LE(picture.getBottom(), name.getY());
    // getRight() is one past the last column, so at least four free columns must lie between
    // heading and caption: a heading ending at 1000 needs the caption at 1004 or later.
    EXPECT_GE(name.getX() - heading.getRight(), 4);
}

TEST_F(SetupAudioTest, ClearAsksForEveryPortAndTheGridOpensTheEditor)
{
    SetupAudio page;
    page.setSize(1100, 400);
    // A window with room on the display left of it, where the editor would otherwise open.
    guitest::Host host(1150, 600);
    host.window.setTopLeftPosition(300, 100);
    host.add(page);
    guitest::clickAndWait(*page.clearButton);
    // The single button has to raise the clear request of each port, not just the first.
    for (ae::Ciostat* port : AE->stat->ports) EXPECT_EQ(port->clrerr->getPos(), 1);

    guitest::clickAndWait(page.editorButton);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    auto* editor = dynamic_cast<SetupAutoEdit*>(guitest::callOuts()[0]->getChildComponent(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getBounds().getWidth(), 952);
    EXPECT_EQ(editor->getBounds().getHeight(), 464);
    // The popup has to stay inside the window even though the display has space beside it.
    EXPECT_TRUE(host.window.getScreenBounds().contains(guitest::callOuts()[0]->getScreenBounds()))
        << guitest::callOuts()[0]->getScreenBounds().toString();
}

// Adds stroke helpers to the page fixture and inherits its reset, so each test starts with all
// sources on main and automatic selection off. Strokes are played by calling the editor's mouse
// handlers directly, in the order press, drags, release.
class SetupAutoEditTest : public SetupAudioTest
{
protected:
    // The middle of channel j's MAIN/ALT dot (j 0..39 channels, 40..47 aux), or of its AUTO dot.
    static juce::Point<int> centre(const SetupAutoEdit& e, int j, bool automatic = false)
    {
        // Each channel owns two neighbouring entries, MAIN/ALT first and AUTO second: aux index 40
        // has dots 80 and 81.
        return e.dots[static_cast<size_t>(2 * j + (automatic ? 1 : 0))]->getBounds().getCentre();
    }
    static void pressAt(SetupAutoEdit& e, juce::Point<int> p)
    {
        e.mouseDown(guitest::mouseEvent(e, p.x, p.y));
    }
    static void dragTo(SetupAutoEdit& e, juce::Point<int> from, juce::Point<int> to)
    {
        // Passes the place of the press along with the current one, as a real drag does.
        e.mouseDrag(widgettest::dragEvent(e, from, to));
    }
    static int alt(int j) { return inputStripAt(j)->in->altsrc->getPos(); }
    static int automatic(int j) { return inputStripAt(j)->in->srcauto->getPos(); }
};

TEST_F(SetupAutoEditTest, GridsSitInRowsOfEightWithAGapAfterSixteen)
{
    SetupAutoEdit editor;
    EXPECT_EQ(editor.getWidth(), 952);
    EXPECT_EQ(editor.getHeight(), 464);
    // Rows are 56 apart, but 60 after every second row, which makes the gap after sixteen
    // channels: 80 to 136 is 56, 136 to 196 is 60.
    const int rowY[] = {80, 136, 196, 252, 312};
    for (int j = 0; j < 48; ++j)
    {
        SCOPED_TRACE(j);
        // Index 17 is column 1 of row 2, so x is 14 + 56 = 70 and y is 196. Aux index 42 is column
        // 2 of the bottom row, at x 126 and y 396.
        const int x = j < 40 ? 14 + 56 * (j % 8) : 14 + 56 * (j - 40);
        const int y = j < 40 ? rowY[j / 8] : 396;
        EXPECT_EQ(editor.dots[static_cast<size_t>(2 * j)]->getBounds(), juce::Rectangle<int>(x, y, 52, 52));
        // The AUTO grid repeats the layout 480 pixels further right.
        EXPECT_EQ(editor.dots[static_cast<size_t>(2 * j + 1)]->getBounds(),
                  juce::Rectangle<int>(x + 480, y, 52, 52));
    }
}

TEST_F(SetupAutoEditTest, ClickAndDragPaintTheNewValueAlongTheRow)
{
    SetupAutoEdit editor;
    // This dot is lit beforehand on the path of the stroke. It must stay lit, because a drag
    // paints the value chosen by the press and does not toggle each dot.
    inputStripAt(6)->in->altsrc->setPos(1);
    const juce::Point<int> start = centre(editor, 4);
    pressAt(editor, start);
    EXPECT_EQ(alt(4), 1);
    for (int j : {5, 6, 7}) dragTo(editor, start, centre(editor, j));
    editor.mouseUp(guitest::mouseEvent(editor, centre(editor, 7).x, centre(editor, 7).y));
    // Checks all 48 inputs, so painting outside the stroke would show up too.
    for (int j = 0; j < 48; ++j) EXPECT_EQ(alt(j), j >= 4 && j <= 7 ? 1 : 0) << "channel " << j + 1;
    // After the release, a drag paints nothing.
    dragTo(editor, start, centre(editor, 8));
    EXPECT_EQ(alt(8), 0);
}

TEST_F(SetupAutoEditTest, PressOnALitDotPaintsOffAcrossBothGrids)
{
    SetupAutoEdit editor;
    inputStripAt(0)->in->altsrc->setPos(1);
    inputStripAt(2)->in->altsrc->setPos(1);
    // A lit AUTO dot in the other grid: the stroke begun on MAIN/ALT must carry its "off" over to
    // it.
    inputStripAt(40)->in->srcauto->setPos(1);
    const juce::Point<int> start = centre(editor, 0);
    pressAt(editor, start);
    // Dot 1 is already off and has to remain so, while dot 2 and the AUTO dot are switched off.
    for (juce::Point<int> p : {centre(editor, 1), centre(editor, 2), centre(editor, 40, true)})
        dragTo(editor, start, p);
    EXPECT_EQ(alt(0) + alt(1) + alt(2), 0);
    EXPECT_EQ(automatic(40), 0);
}

TEST_F(SetupAutoEditTest, PressInAGapChangesNothing)
{
    SetupAutoEdit editor;
    // A stroke before leaves "on" as the value to paint.
    pressAt(editor, centre(editor, 19));
    editor.mouseUp(guitest::mouseEvent(editor, 0, 0));
    ASSERT_EQ(alt(19), 1);
    // Cleared through the model, so that the sums below start from zero while the editor has still
    // painted "on" last.
    inputStripAt(19)->in->altsrc->setPos(0);
    // Between CH 1 and CH 2, then on between the two grids.
    for (juce::Point<int> gap :
         {juce::Point<int>(68, 100), juce::Point<int>(475, 100), juce::Point<int>(100, 30)})
    {
        // Dot 0 ends at 14 + 52 = 66 and dot 1 starts at 70, so x 68 is between them. The left
        // grid ends at 458 and the right one starts at 494, so 475 is between the grids. A y of 30
        // is above the first row at 80.
        SCOPED_TRACE(gap.toString());
        pressAt(editor, gap);
        // The drags do cross dots, but the press hit none, so no stroke has begun and nothing may
        // be painted.
        for (int j : {0, 1, 2}) dragTo(editor, gap, centre(editor, j));
        dragTo(editor, gap, centre(editor, 3, true));
        editor.mouseUp(guitest::mouseEvent(editor, 0, 0));
        for (int j = 0; j < 48; ++j) ASSERT_EQ(alt(j) + automatic(j), 0) << "channel " << j + 1;
    }
}

TEST_F(SetupAutoEditTest, DotColoursFollowTheModel)
{
    SetupAutoEdit editor;
    struct Case
    {
        bool automatic;
        int on;
        uint32_t fill, name, number;
    };
    // Only an unlit AUTO dot changes its label colours; the other three states share one colour
    // for name and number and differ in the fill.
    const Case cases[] = {
        {false, 0, col_fixcol[14], col_greyscale[0], col_greyscale[0]},
        {false, 1, col_fixcol[7], col_greyscale[0], col_greyscale[0]},
        {true, 0, col_greyscale[1], col_greyscale[4], col_greyscale[5]},
        {true, 1, col_fixcol[16], col_greyscale[0], col_greyscale[0]},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.automatic * 10 + c.on);
        // Index 44 is the fifth aux, 44 - 40 + 1 = 5, which is the number expected on the dot. Its
        // two dots are entries 88 and 89.
        SetupAutoEditDot& dot = *editor.dots[static_cast<size_t>(2 * 44 + (c.automatic ? 1 : 0))];
        ncl::Cpar* par = c.automatic ? inputStripAt(44)->in->srcauto : inputStripAt(44)->in->altsrc;
        par->setPos(c.on);
        guitest::settle();
        EXPECT_EQ(dot.fill, c.fill);
        EXPECT_EQ(dot.nameLabel.findColour(juce::Label::textColourId), juce::Colour(c.name));
        EXPECT_EQ(dot.numberLabel.findColour(juce::Label::textColourId), juce::Colour(c.number));
        EXPECT_EQ(dot.nameLabel.getText(), "AUX");
        EXPECT_EQ(dot.numberLabel.getText(), "5");
    }
}

} // namespace
