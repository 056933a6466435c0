/*
 * Drives the editor that shelltest::app() starts once per process by clicks, key presses, mouse
 * events and parameter changes, then checks the components and the parameters that should follow.
 * A change reaches the window through messages, so most steps set a parameter or click and then
 * settle or pump before they look. The ShellTest cases share one window and one model: page,
 * layer, window size, online flag and window marks carry over from case to case. So a case that
 * moves them mostly puts them back at its end, usually to page 24 (the mix view) and 1400 x 1000.
 * Quitting would end that shared editor, so the last case does it in a child process and then
 * reads the files left behind.
 */
#include "shell_fixture.h"

#include "gui/component_count.h"

#include "app/ExtraWindows.h"
#include "app/FaderSection.h"
#include "app/KeymapComponent.h"
#include "app/MasterSection.h"
#include "app/MousePad.h"
#include "core/colors.h"
#include "core/user_ui.h"
#include "gui/assign/FaderAssign.h"
#include "gui/assign/VexoSurface.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/fx/EffectView.h"
#include "gui/fx/FxControl.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxPageTable.h"
#include "gui/routing/SourceEdit.h"
#include "gui/setup/ConnectPage.h"
#include "gui/setup/Setup.h"
#include "gui/strips/ChannelStrip.h"
#include "model/ae_instance.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <cstdlib>
#include <set>

using guitest::pump;
using guitest::pumpUntil;
using shelltest::ShellTest;

namespace
{
ncl::CparInt* mainLayer()
{
    // The layer buttons of the main window write this parameter, entry 8 of the surfaces. The
    // cases read it to see what a click chose and write it to play a stored layer.
    return CE->guiprefs->surface[8]->layer;
}

// Clicks a button as the user does and lets the model's messages arrive.
void click(juce::Button& b)
{
    // triggerClick only posts the click as a message. Without the settle after it the button's
    // handler would not have run yet when the caller checks the result.
    b.triggerClick();
    guitest::settle();
}

// Changes the page through the parameter rather than a button, so what the page buttons remember
// as the previous page follows from the steps of the case. Setting the page already shown is no
// change; a case that needs a fresh visit has to leave the page first.
void setPage(int page)
{
    CE->pageidx->setPos(page);
    guitest::settle();
}
} // namespace

// Looks at the shared window, not at a new one, so it holds after other cases only because they
// return to page 24 and to 1400 x 1000.
TEST_F(ShellTest, StartsOnTheMixViewAtFullSize)
{
    EXPECT_EQ(window().getName(), "VEXO-Edit");
    EXPECT_EQ(content().getWidth(), 1400);
    EXPECT_EQ(content().getHeight(), 1000);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isUsingNativeTitleBar());
    EXPECT_FALSE(window().isFullScreen());
    auto* limits = window().getConstrainer();
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->getMinimumWidth(), 400);
    EXPECT_EQ(limits->getMaximumHeight(), 10000);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
    // The mix view leaves the channel section behind the fader section.
    EXPECT_EQ(content().getIndexOfChildComponent(&section()), 0);
    // The section is far wider than the 1400 pixel window. Its height is the 48 pixels above the
    // views plus the 440 pixels of a view: 48 + 440 = 488.
    EXPECT_EQ(section().getBounds(), juce::Rectangle<int>(0, 0, 6336, 488));
}

TEST_F(ShellTest, StartDecodesEachPictureOnce)
{
    // These are the counts copied at the start, not live ones, so pages that earlier cases opened
    // do not add to them.
    const std::map<juce::String, int>& decoded = shelltest::startDecodes();
    // What the main window itself shows at start (the fold button's other arrow decodes when the
    // button first shows it).
    for (const char* name :
         {"foldMainRight_png", "layerconfigX24Y24_png", "icon_move_png", "mainHome_png", "mainMixview_png",
          "mainAssign_png", "pan_SX16Y16LA_png", "talkA_png", "listboxX4Y16_png"})
        EXPECT_EQ(decoded.count(name), 1u) << name;
    // The logo of another console model is not shown, so not decoded; neither are the pictures of
    // the hidden set-up window (its reset picture is also the top bar's).
    EXPECT_EQ(decoded.count("logo_rack_png"), 0u);
    EXPECT_EQ(decoded.count("keyboardX24Y24_png"), 0u);
    // Covers the pictures not listed above as well: any picture that two widgets each decoded for
    // themselves at the start would show a count of 2 here.
    for (const auto& [name, count] : decoded) EXPECT_EQ(count, 1) << name;
}

// Every text field has the framework poll the mouse ten times a second for as long as it lives: the
// editor on the mix view holds none, and the connection page's address field and the source page's
// tag field live while their pages show.
TEST_F(ShellTest, TheMixViewHoldsNoTextField)
{
    // Counts over all top-level windows of the desktop, not just the main one. An extra window
    // left open by an earlier case would be counted too if it held a text field.
    const auto textFields = []
    {
        int n = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            n += guitest::countOf<juce::TextEditor>(*desktop.getComponent(i));
        return n;
    };
    const int mixView = pages::number(Page::mixView);
    const int setup = pages::number(Page::setup);
    // Both pages open on the tab chosen last, so the tabs that hold a text field are selected
    // before the pages are visited. The source page's tab is remembered here and put back at the
    // end.
    const int sourceTab = viewState().sourceEdit.tabidx->getPos();
    viewState().setup.tabidx->setPos(0);
    viewState().sourceEdit.tabidx->setPos(SourceEdit::tagsTab);
    // The mix view comes again after each of the two pages, which shows that a field goes away
    // with its page: the expected counts are 0, 1, 0, 1, 0.
    for (int page : {mixView, setup, mixView, pages::number(Page::sourceEdit), mixView})
    {
        SCOPED_TRACE(page);
        setPage(page);
        EXPECT_EQ(textFields(), page == mixView ? 0 : 1);
        EXPECT_EQ(connectPage->hasAddressField(), page == setup);
    }
    viewState().sourceEdit.tabidx->setPos(sourceTab);
}

TEST_F(ShellTest, LaysOutTheLeftColumnAndTheSections)
{
    struct Case
    {
        int w, h;
        bool compact;
        juce::Rectangle<int> viewport;
        int masterX, masterWidth;
    };
    // The master section takes 196 pixels at the right edge, or 74 when folded, and the viewport
    // fills the space from x = 96 up to it: 1400 - 196 = 1204 and 1204 - 96 = 1108, folded 1326
    // and 1230. The viewport's height is the window's less 50, but at most 950, so 1200 still
    // gives 950. At a width of 200 the master section would start at 4; it is held at 96 instead.
    const Case cases[] = {
        {1400, 1000, false, {96, 48, 1108, 950}, 1204, 196},
        {1400, 1200, false, {96, 48, 1108, 950}, 1204, 196},
        {1400, 800, false, {96, 48, 1108, 750}, 1204, 196},
        {1400, 1000, true, {96, 48, 1230, 950}, 1326, 74},
        {200, 600, false, {96, 48, -92, 550}, 96, 196},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.w) + "x" + juce::String(c.h) + (c.compact ? " compact" : ""));
        CE->guiprefs->maincompact->setPos(c.compact ? 1 : 0);
        guitest::settle();
        content().setSize(c.w, c.h);
        // setSize does nothing when the size stays the same, as in the first case on a window
        // already at 1400 x 1000. The direct call makes the layout run there too.
        content().resized();
        const auto viewport = content().getViewport()->getBounds();
        EXPECT_EQ(viewport.getPosition(), c.viewport.getPosition());
        EXPECT_EQ(viewport.getHeight(), c.viewport.getHeight());
        // The 200 pixel case works out to a width of 4 - 96 = -92. A component does not keep a
        // negative width, so the number in the table cannot be compared.
        if (c.viewport.getWidth() > 0)
        {
            EXPECT_EQ(viewport.getWidth(), c.viewport.getWidth());
        }
        EXPECT_EQ(content().getMasterSection()->getBounds(),
                  juce::Rectangle<int>(c.masterX, 0, c.masterWidth, 1000));
        // The button starts 20 pixels left of the master section and is 21 wide, so it overlaps
        // the section by one pixel and moves along when the section folds.
        EXPECT_EQ(content().getFoldButton()->getBounds(), juce::Rectangle<int>(c.masterX - 20, 6, 21, 40));
        EXPECT_EQ(content().getFoldButton()->getToggleState(), c.compact);
        EXPECT_EQ(content().getEditButton()->getBounds(), juce::Rectangle<int>(4, 492, 44, 48));
        EXPECT_EQ(content().getMoveButton()->getBounds(), juce::Rectangle<int>(44, 492, 44, 48));
        EXPECT_EQ(content().getClrSoloButton()->getBounds(), juce::Rectangle<int>(8, 543, 80, 32));
        // The buttons follow each other every 38 pixels. The eleventh, k = 10, stands at 582 + 380
        // = 962 and ends at 996, just inside the standard height of 1000.
        for (int k = 0; k < MainComponent::numLayers; k++)
            EXPECT_EQ(content().getLayerButton(k)->getBounds(),
                      juce::Rectangle<int>(8, 582 + 38 * k, 80, 34));
    }
    CE->guiprefs->maincompact->setPos(0);
    guitest::settle();
    content().setSize(1400, 1000);
}

TEST_F(ShellTest, LaysOutTheChannelSection)
{
    for (int j = 0; j < ChannelSection::numPageButtons; j++)
    {
        EXPECT_EQ(section().getPageButton(j)->getBounds(), juce::Rectangle<int>(2, 52 + 38 * j, 36, 36));
        EXPECT_EQ(section().getCaption(j)->getBounds(), juce::Rectangle<int>(38, 52 + 38 * j, 56, 38));
    }
    // Several buttons share a place: 0, 3 and 4 stand at x = 8, 1 and 5 at 36, 2 and 6 at 64. They
    // do not collide because each console model shows three of them at three different places;
    // AreaButtonsFollowTheConsoleModel checks which.
    const int xs[ChannelSection::numAreaButtons] = {8, 36, 64, 8, 8, 36, 64};
    for (int k = 0; k < ChannelSection::numAreaButtons; k++)
        EXPECT_EQ(section().getAreaButton(k)->getBounds(), juce::Rectangle<int>(xs[k], 488 - 48, 24, 26));
    // The visits make sure that the views of pages 0 and 27 exist before their bounds are read.
    // Page 24 comes last to put the mix view back.
    setPage(0);
    setPage(27);
    setPage(24);
    EXPECT_EQ(section().viewForPage(0)->getBounds(), juce::Rectangle<int>(96, 48, 1230, 440));
    EXPECT_EQ(section().viewForPage(27)->getBounds(), juce::Rectangle<int>(96, 48, 1240, 440));
    AlertWin* alert = section().getAlertBox();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getBounds(), juce::Rectangle<int>(96, 48, 1230, 440));
    EXPECT_FALSE(alert->isVisible());
    ASSERT_NE(section().getBusyScreen(), nullptr);
    EXPECT_FALSE(section().getBusyScreen()->isVisible());
}

TEST_F(ShellTest, PageIndexChoosesTheViewAndTheLitButton)
{
    // Lit page button per page index, -1 for none.
    const int lit[31] = {0, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0,  0, 0,  0,  2, 3,
                         4, 4, 4, 5, 7, 9, 6, -1, 1, -1, -1, 8, -1, -1, -1};
    // The mix view and the numbers that name no page have no view.
    const std::set<int> withoutView = {24, 25, 28, 29, 30};
    // The set-up window works from the start (its connection page discovers consoles).
    EXPECT_NE(section().viewForPage(19), nullptr);
    // Goes through the numbers past the last page as well: 28 to 30 can be set, show no view and
    // light no button. Pages 23 and 26 differ from them, as they do have a view but no button of
    // their own.
    for (int page = 0; page <= 30; page++)
    {
        SCOPED_TRACE(page);
        setPage(page);
        juce::Component* view = section().viewForPage(page);
        EXPECT_EQ(view == nullptr, withoutView.count(page) == 1);
        for (int other = 0; other <= 30; other++)
        {
            // Compares views, not page numbers. Pages 0 and 13, for instance, share one view, so
            // the view of another page may rightly be visible when it is also the view of this
            // one.
            juce::Component* v = section().viewForPage(other);
            if (v != nullptr && v != view)
            {
                EXPECT_FALSE(v->isVisible()) << "view of page " << other;
            }
        }
        if (view != nullptr)
        {
            EXPECT_TRUE(view->isVisible());
        }
        // Checks all the buttons on each page, so a button that stays lit from the page before is
        // found. Pages 16, 17 and 18, for example, all light button 4.
        for (int j = 0; j < ChannelSection::numPageButtons; j++)
        {
            EXPECT_EQ(section().getPageButton(j)->getToggleState(), j == lit[page]) << "button " << j;
            EXPECT_EQ(section().getCaption(j)->findColour(juce::Label::textColourId),
                      juce::Colour(col_greyscale[j == lit[page] ? 8 : 6]));
        }
        // Child index 0 is the back of the window. On page 24 the fader section covers the channel
        // section; on any other number, even one without a view, the channel section must be in
        // front.
        const bool atBack = content().getIndexOfChildComponent(&section()) == 0;
        EXPECT_EQ(atBack, page == 24);
    }
    // The channel pages share the home view; the other pages have views of their own.
    EXPECT_EQ(section().viewForPage(0), section().viewForPage(13));
    EXPECT_NE(section().viewForPage(14), section().viewForPage(15));
    // Views built later stay behind the alert box and the other overlays.
    setPage(14);
    EXPECT_LT(section().getIndexOfChildComponent(section().viewForPage(14)),
              section().getIndexOfChildComponent(section().getAlertBox()));
    setPage(24);
}

TEST_F(ShellTest, FaderLayerEditorIsReloadedOnEveryVisit)
{
    setPage(27);
    auto* editor = dynamic_cast<FaderAssign*>(section().viewForPage(27));
    ASSERT_NE(editor, nullptr);
    // The count is taken after the first visit, so building the view is not part of it. The two
    // later visits, each after a stay on page 0, must add exactly 2.
    const int before = editor->initCount;
    setPage(0);
    setPage(27);
    setPage(0);
    setPage(27);
    EXPECT_EQ(editor->initCount, before + 2);
    setPage(24);
}

TEST_F(ShellTest, PageButtonsSwitchAndReturnToThePreviousPage)
{
    struct Step
    {
        int button;
        int page;
    };
    struct Case
    {
        const char* name;
        int start;
        int routingSub;
        std::vector<Step> steps;
    };
    // A click on a button whose page is not shown goes to that page; a click on the lit one goes
    // back to the page before. In the third case button 2 leads from 2 to 14, button 7 on to 20,
    // and button 7 again back to 14, not to 2. The routing button adds the stored sub-page to the
    // first routing page: 16 + 2 = 18.
    const Case cases[] = {
        {"meters and back", 5, 0, {{3, 15}, {3, 5}}},
        {"routing to the last sub-page", 24, 2, {{4, 18}, {4, 24}}},
        {"one button after another", 2, 0, {{2, 14}, {7, 20}, {7, 14}}},
        {"home from the mix view", 24, 0, {{0, 0}, {0, 24}}},
        {"mix view from a channel page", 4, 0, {{1, 24}, {1, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CE->sendsel->setPos(c.routingSub);
        setPage(c.start);
        for (const Step& s : c.steps)
        {
            click(*section().getPageButton(s.button));
            EXPECT_EQ(CE->pageidx->getPos(), s.page) << "after button " << s.button;
        }
    }
    CE->sendsel->setPos(0);
    setPage(24);
}

TEST_F(ShellTest, PressOnACaptionActsLikeItsButton)
{
    setPage(5);
    // The point lies right of the 36 pixel button, on the caption of row 3: x = 60 is within 38 to
    // 94 and y = 52 + 114 + 20 = 186 within 166 to 204. So the section itself has to turn the
    // press into a page.
    const auto e = guitest::mouseEvent(section(), 60, 52 + 38 * 3 + 20, juce::ModifierKeys());
    section().mouseDown(e);
    guitest::settle();
    EXPECT_EQ(CE->pageidx->getPos(), 15);
    // The same place in row 10, at y = 452, belongs to no page button. The press must be ignored
    // instead of reaching past the last button, so page 15 stays.
    section().mouseDown(guitest::mouseEvent(section(), 60, 52 + 38 * 10 + 20, juce::ModifierKeys()));
    guitest::settle();
    EXPECT_EQ(CE->pageidx->getPos(), 15);
    setPage(24);
}

TEST_F(ShellTest, PageChangeCancelsAnOpenQuestion)
{
    // The answer comes through a callback that writes to this local vector, so the case waits for
    // it before it goes on. Comparing with a vector of one element also shows that the question is
    // answered once, not twice.
    std::vector<UserUi::Answer> answers;
    const auto question = userUi().ask(UserUi::CONFIRM, {"RESET FX PROCESSOR", "ARE YOU SURE?"},
                                       [&](UserUi::Answer a) { answers.push_back(a); });
    ASSERT_TRUE(section().getAlertBox()->isVisible());
    setPage(15);
    pumpUntil([&] { return !answers.empty(); }, 30000);
    EXPECT_EQ(answers, std::vector<UserUi::Answer>{UserUi::cancelled});
    EXPECT_FALSE(section().getAlertBox()->isVisible());

    // Without a question open the cancel is not clicked.
    struct Clicks : juce::Button::Listener
    {
        void buttonClicked(juce::Button*) override { ++count; }
        int count = 0;
    } clicks;
    section().getAlertBox()->cancelButton->addListener(&clicks);
    setPage(24);
    guitest::settle();
    // The listener is a local object. It has to be taken off the button before the case ends, or
    // the button would keep a pointer to an object that is gone.
    section().getAlertBox()->cancelButton->removeListener(&clicks);
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(ShellTest, AreaButtonsFollowTheConsoleModel)
{
    const bool visible[3][ChannelSection::numAreaButtons] = {
        {true, true, true, false, false, false, false},
        {false, false, false, false, true, true, true},
        {false, false, false, true, false, true, true},
    };
    // Counts down so that the loop ends on model 0, the one the other cases expect. Each row of
    // the table has three visible buttons; models 1 and 2 differ in whether button 4 or button 3
    // takes the leftmost place.
    for (int model = 2; model >= 0; model--)
    {
        SCOPED_TRACE(model);
        CE->guiprefs->vexoModel->setPos(model);
        guitest::settle();
        for (int k = 0; k < ChannelSection::numAreaButtons; k++)
            EXPECT_EQ(section().getAreaButton(k)->isVisible(), visible[model][k]) << "button " << k;
    }
}

TEST_F(ShellTest, ChannelPageSteppingFollowsTheFieldRows)
{
    struct Case
    {
        int from, step, to;
    };
    // The home strip shows the selected channel in the order "GEDI": dynamics comes after EQ.
    CaudioEngine::stripAt(CE->selidx->getPos())->proc->setPos(0);
    setPage(0);
    // Steps go by the position of a page in the home strip's order, not by its number. With page 4
    // at position 3 the order runs 4, 3, 5, so a step forward from 3 gives 5 and from 4 gives 3.
    // The case waits for this order because the strip takes it over from the processing order by
    // messages.
    ASSERT_TRUE(pumpUntil([] { return ChannelStrip::homeFieldOrder()[3] == 4; }));
    // The first and the last entry hold: a step back from 0 stays at 0 and a step forward from 9
    // stays at 9, without wrapping round.
    for (const Case& c : {Case{7, 1, 8}, Case{1, -1, 0}, Case{0, -1, 0}, Case{9, 1, 9}, Case{3, 1, 5},
                          Case{4, 1, 3}, Case{5, -1, 3}})
    {
        SCOPED_TRACE(juce::String(c.from) + " step " + juce::String(c.step));
        setPage(c.from);
        section().toggleChannelStrip(c.step);
        EXPECT_EQ(CE->pageidx->getPos(), c.to);
    }
    setPage(24);
}

TEST_F(ShellTest, TitleFollowsTheConnection)
{
    auto* status = CE->local->setup->network->status;
    // Name and address are set before the editor is online, so the first check also shows that
    // they stay out of the title until there is a connection.
    CE->guiprefs->ipname->setString("FOH");
    CE->guiprefs->ipaddr->setString("127.0.0.1");
    status->setPos(1);
    guitest::settle();
    EXPECT_EQ(window().getName(), "VEXO Edit[Mixer: (Not Connected)]");
    // The online flag is switched before the status moves, here and on the way back, so that
    // whatever the status change sets off already finds the flag in place.
    CcontrolEngine::setOnline(true);
    status->setPos(2);
    guitest::settle();
    EXPECT_EQ(window().getName(), "VEXO Edit [FOH, IP: 127.0.0.1]");
    CcontrolEngine::setOnline(false);
    status->setPos(0);
    guitest::settle();
    EXPECT_EQ(window().getName(), "VEXO Edit[Mixer: (Not Connected)]");
}

TEST_F(ShellTest, LayerButtonsSelectTheLayerAndEscapeReturns)
{
    click(*content().getLayerButton(2));
    EXPECT_EQ(mainLayer()->getPos(), 2);
    click(*content().getLayerButton(5));
    EXPECT_EQ(mainLayer()->getPos(), 5);
    EXPECT_TRUE(content().getLayerButton(5)->getToggleState());
    EXPECT_FALSE(content().getLayerButton(2)->getToggleState());
    // Escape goes back to the layer shown before, here from 5 to 2. It goes back one step and not
    // to and fro: the second press leaves layer 2 instead of returning to 5. Another key is
    // reported as not used, so that it can be handled elsewhere.
    EXPECT_TRUE(content().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    guitest::settle();
    EXPECT_EQ(mainLayer()->getPos(), 2);
    EXPECT_TRUE(content().getLayerButton(2)->getToggleState());
    content().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    guitest::settle();
    EXPECT_EQ(mainLayer()->getPos(), 2);
    EXPECT_FALSE(content().keyPressed(juce::KeyPress('a')));

    // A click on the layer already shown only scrolls back to the start.
    content().getViewport()->setViewPosition(300, 0);
    click(*content().getLayerButton(2));
    EXPECT_EQ(content().getViewport()->getViewPositionX(), 0);
    EXPECT_EQ(mainLayer()->getPos(), 2);

    // A stored layer beyond this window's eleven lights the last button.
    mainLayer()->setPos(15);
    // Layer 15 has no button of its own here. The index of the lit button is held at 10, while the
    // stored layer may go further.
    guitest::settle();
    EXPECT_TRUE(content().getLayerButton(10)->getToggleState());
    mainLayer()->setPos(0);
    guitest::settle();
}

TEST_F(ShellTest, LayerButtonsShowTheLayerNames)
{
    // The names come from the console's side of the model (CCE), fader area 7, and layer n there
    // belongs to button n here.
    auto* name = CCE->faderareas[7]->layer(3)->name;
    name->setString("DRUMS");
    guitest::settle();
    EXPECT_EQ(content().getLayerButton(3)->caption, "DRUMS");
    EXPECT_EQ(content().getLayerButton(3)->textInset, 4);
}

TEST_F(ShellTest, MoveAddsThePadUntilAnotherButtonIsClicked)
{
    click(*content().getMoveButton());
    ASSERT_NE(content().getMousePad(), nullptr);
    // The pad is laid into the fader section rather than the window, so it covers the strips that
    // the user drags. It exists just while moving is on; the pointer is null again afterwards.
    EXPECT_EQ(content().getMousePad()->getParentComponent(),
              static_cast<juce::Component*>(content().getFaderSection()));
    EXPECT_EQ(CE->layeredit->getPos(), 1);
    EXPECT_EQ(shell::captionColour(*content().getMoveButton()), 0xFF1B1B1Bu);
    click(*content().getClrSoloButton());
    EXPECT_EQ(content().getMousePad(), nullptr);
    EXPECT_FALSE(content().getMoveButton()->getToggleState());
    EXPECT_EQ(shell::captionColour(*content().getMoveButton()), 0xFFCBCBCBu);
    CE->layeredit->setPos(0);
}

TEST_F(ShellTest, ClrSoloShowsAndClearsSolo)
{
    // Offline the solo logic itself lights the strip and the console's solo state.
    auto* button = content().getClrSoloButton();
    AE->strips[3]->solo->setPos(1);
    // Two steps in this order: first the model works out from the strip's solo which strips are
    // soloed, then the window receives the messages that this produced. Settling the window alone
    // could leave the button with its old colour.
    vexotest::settleTree(AE);
    guitest::settle();
    EXPECT_EQ(AE->strips[3]->sololed->getPos(), 1);
    EXPECT_EQ(button->offColor, col_fixcol[15]);
    EXPECT_EQ(button->offTextColor, col_fixcol[15]);
    // The button shows an active solo by its colours for the off state, not by its toggle state.
    // The click below therefore clears solo and does not switch the button on.
    EXPECT_FALSE(button->getToggleState());
    click(*button);
    vexotest::settleTree(AE);
    guitest::settle();
    EXPECT_EQ(AE->strips[3]->solo->getPos(), 0);
    EXPECT_EQ(AE->strips[3]->sololed->getPos(), 0);
    EXPECT_FALSE(button->getToggleState());
    EXPECT_EQ(button->offColor, col_greyscale[5]);
}

TEST_F(ShellTest, FoldButtonFoldsTheMasterSection)
{
    // The button changes the stored preference and the layout follows from that, which is why the
    // parameter is checked ahead of the width. The widths 74 and 196 are those of the layout table
    // above.
    click(*content().getFoldButton());
    EXPECT_EQ(CE->guiprefs->maincompact->getPos(), 1);
    guitest::settle();
    EXPECT_EQ(content().getMasterSection()->getWidth(), 74);
    click(*content().getFoldButton());
    EXPECT_EQ(CE->guiprefs->maincompact->getPos(), 0);
    guitest::settle();
    EXPECT_EQ(content().getMasterSection()->getWidth(), 196);
}

TEST_F(ShellTest, PageLinkingCopiesTheConsolesPage)
{
    struct Case
    {
        bool pagesync, online, homesync;
        int own, console, expected;
    };
    // The console's page is taken over only when linking is on and the editor is online. Pages 25
    // and 29 have no view here, so page 2 stays. With homesync both pages must be channel pages: 2
    // to 7 is followed, 2 to 15 and 20 to 7 are not.
    const Case cases[] = {
        {false, true, false, 2, 15, 2}, {true, false, false, 2, 15, 2}, {true, true, false, 2, 15, 15},
        {true, true, false, 2, 25, 2},  {true, true, false, 2, 29, 2},  {true, true, true, 2, 15, 2},
        {true, true, true, 2, 7, 7},    {true, true, true, 20, 7, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(int(c.pagesync)) + juce::String(int(c.online)) +
                     juce::String(int(c.homesync)) + " " + juce::String(c.own) + "->" +
                     juce::String(c.console));
        // Linking goes off first, so that setting up the two sides does not already copy anything.
        // The console's selection is put to 0 for the same reason as the editor's at the end: the
        // later 11 must be a real change.
        CE->guiprefs->pagesync->setPos(0);
        guitest::settle();
        setPage(c.own);
        CCE->selidx->setPos(0);
        guitest::settle();
        CE->guiprefs->pagesync->setPos(c.pagesync);
        CE->guiprefs->homesync->setPos(c.homesync);
        CcontrolEngine::setOnline(c.online);
        CCE->selidx->setPos(11);
        CCE->pageidx->setPos(c.console);
        guitest::settle();
        EXPECT_EQ(CE->pageidx->getPos(), c.expected);
        // The selected strip follows under linking and online alone. It moves to 11 even in the
        // cases where the console's page is refused.
        EXPECT_EQ(CE->selidx->getPos(), c.pagesync && c.online ? 11 : 0);
        CcontrolEngine::setOnline(false);
        CE->selidx->setPos(0);
    }
    CE->guiprefs->pagesync->setPos(0);
    setPage(24);
}

TEST_F(ShellTest, ExtraWindowsToggleAndKeepTheirGeometry)
{
    // Surface window k keeps its state in entry k + 1, so number 2 uses entry 3. The empty text
    // makes the window open at its default place and size instead of a stored one.
    auto* entry = CE->guiprefs->windows[3];
    entry->state->setString("");
    content().showSurfaceWindow(2, false);
    EXPECT_EQ(surface[2], nullptr);
    content().showSurfaceWindow(2, true);
    ASSERT_NE(surface[2], nullptr);
    EXPECT_EQ(surface[2]->getName(), "RIGHT SURFACE");
    EXPECT_EQ(surface[2]->getWidth(), 382);
    EXPECT_EQ(surface[2]->getHeight(), 536);
    EXPECT_FALSE(surface[2]->isUsingNativeTitleBar());
    EXPECT_FALSE(surface[2]->isResizable());
    EXPECT_EQ(entry->actpage->getPos(), 1);
    EXPECT_EQ(surface[2]->getContentComponent(), static_cast<juce::Component*>(pSurface[2].get()));
    guitest::settle();
    EXPECT_TRUE(section().getAreaButton(2)->getToggleState());

    surface[2]->setTopLeftPosition(123, 77);
    guitest::settle();
    const auto bounds = surface[2]->getBounds();
    content().showSurfaceWindow(2, false);
    EXPECT_EQ(surface[2], nullptr);
    EXPECT_EQ(entry->actpage->getPos(), 0);
    EXPECT_GT(juce::String(entry->state->getString(false)).length(), 10);

    content().showSurfaceWindow(2, true);
    ASSERT_NE(surface[2], nullptr);
    EXPECT_EQ(surface[2]->getBounds(), bounds);
    // The flag asks for a toggle, not for a window to be open: true on an open window closes it.
    // False closes an open window and opens nothing, as the first call of this case shows.
    content().showSurfaceWindow(2, true);
    EXPECT_EQ(surface[2], nullptr);

    // The numbers just outside each range, below 0 and one past the last window (7 surfaces, 4
    // custom control windows, 16 effects), must be ignored and not used as an index.
    for (int k : {-1, 7}) content().showSurfaceWindow(k, true);
    for (int k : {-1, 4}) content().showCustomControlWindow(k, true);
    for (int k : {-1, 16}) content().showFxWindow(k, true);
    for (auto& w : surface) EXPECT_EQ(w, nullptr);
    for (auto& w : customcontrol) EXPECT_EQ(w, nullptr);
    for (auto& w : effectcontrol) EXPECT_EQ(w, nullptr);
}

TEST_F(ShellTest, EscapeClosesAnEffectWindowAndKeepsItsContent)
{
    content().showFxWindow(3, true);
    ASSERT_NE(effectcontrol[3], nullptr);
    EXPECT_TRUE(effectcontrol[3]->getName().startsWith("FX4: "));
    EXPECT_EQ(effectcontrol[3]->getWidth(), FxControl::width);
    // The window goes when it closes, but its content belongs to pEffect and stays. The same
    // pointer after reopening shows that it is used again and not rebuilt. Effect window k uses
    // entry 14 + k, here 17.
    FxControl* content3 = pEffect[3].get();
    EXPECT_TRUE(effectcontrol[3]->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_EQ(effectcontrol[3], nullptr);
    EXPECT_EQ(CE->guiprefs->windows[17]->actpage->getPos(), 0);
    content().showFxWindow(3, true);
    EXPECT_EQ(pEffect[3].get(), content3);
    content().showFxWindow(3, false);
    EXPECT_EQ(effectcontrol[3], nullptr);
}

TEST_F(ShellTest, RecorderAndCustomControlWindows)
{
    CE->recpopup->setPos(5);
    content().showSdRecorder(true);
    ASSERT_NE(sdrecorder, nullptr);
    EXPECT_EQ(sdrecorder->getName(), "SD RECORDER");
    EXPECT_EQ(sdrecorder->getWidth(), 1280);
    EXPECT_EQ(CE->recpopup->getPos(), 0);
    content().showUsbRecorder(true);
    ASSERT_NE(usbrecorder, nullptr);
    EXPECT_EQ(usbrecorder->getName(), "USB RECORDER");
    content().showCustomControlWindow(1, true);
    ASSERT_NE(customcontrol[1], nullptr);
    EXPECT_EQ(customcontrol[1]->getName(), "CUSTOM CONTROLS 2");
    EXPECT_EQ(customcontrol[1]->getWidth(), 648);
    content().closeSomeWindows();
    EXPECT_EQ(sdrecorder, nullptr);
    EXPECT_EQ(usbrecorder, nullptr);
    EXPECT_EQ(customcontrol[1], nullptr);
    // Entry 8 belongs to the SD recorder, 9 to the USB recorder and 11 to the second custom
    // control window. Closing them this way clears their marks, unlike saveWindowsStates(false),
    // which keeps the marks of the windows it closes.
    for (int entry : {8, 9, 11}) EXPECT_EQ(CE->guiprefs->windows[entry]->actpage->getPos(), 0);
}

// Unit 5's window from its toggle on the effect rack: the unit's tall page whole, also in the
// window restored at the next start, and nothing bound to the unit once it is closed.
TEST_F(ShellTest, AnEffectWindowShowsItsUnitsTallPageWholeAndLetsGoWhenClosed)
{
    constexpr int unit5 = 4;
    ae::Cfxunit* fx = AE->fx->units[unit5];
    ae::Cinsert* ins = CaudioEngine::stripAt(0)->preins;
    // The model parameter holds a position in the unit's own list, not a code, so the position
    // that stands for code 60 has to be searched.
    for (int i = 0; i < fx->mdl->steps(); ++i)
        if (fx->getModelCode(i) == 60) fx->mdl->setPos(i);
    // The insert counts units from 1, with 0 for none: unit5 is the index 4, so 5 is written. The
    // wait after it lets the assignment reach both the unit and the insert before the window is
    // opened.
    ins->ins->setPos(unit5 + 1);
    ASSERT_TRUE(pumpUntil([&] { return fx->a_chn->getPos() == 1 && ins->stat->getPos() == 1; }));
    ncl::CparBool* mark = CE->guiprefs->windows[windowentry::effect + unit5]->actpage;
    CE->guiprefs->winrestore->setPos(1);

    for (const char* step : {"opened by its toggle", "restored at start"})
    {
        SCOPED_TRACE(step);
        if (juce::String(step) == "opened by its toggle")
            EffectView::showFxWindow(unit5, true);
        else
        {
            // Plays quit and start: the window closes but its mark stays set, and with winrestore
            // on, showSomeWindows opens it again from that mark.
            content().saveWindowsStates(false);
            ASSERT_EQ(effectcontrol[unit5], nullptr);
            content().showSomeWindows();
        }
        ASSERT_NE(effectcontrol[unit5], nullptr);
        EXPECT_EQ(mark->getPos(), 1);
        FxControl& control = *pEffect[unit5];
        ASSERT_TRUE(pumpUntil([&] { return control.editor->shownCode() == 60; }));
        EXPECT_EQ(effectcontrol[unit5]->getHeight(), FxControl::height + 72);
        FxModelBase* page = control.editor->shownPage();
        // The page may sit inside other components of the editor, so its area is converted to the
        // control's coordinates before checking that nothing of it is cut off.
        EXPECT_TRUE(control.getLocalBounds().contains(control.getLocalArea(page, page->getLocalBounds())));
        EXPECT_EQ(control.onSwitch->getParam(), ins->on);
        EXPECT_EQ(page->bound(FxModelBase::insertSlot), ins->on);
    }

    EffectView::showFxWindow(unit5, false);
    EXPECT_EQ(effectcontrol[unit5], nullptr);
    EXPECT_EQ(mark->getPos(), 0);
    // The rest of the editor listens to the same nodes; what the window held is its own.
    FxControl& control = *pEffect[unit5];
    EXPECT_FALSE(control.isFollowing());
    EXPECT_EQ(control.onSwitch->getParam(), nullptr);
    // Goes through all page codes and not just 60, since the content outlives the window and could
    // still hold pages shown earlier. Codes that give no page are passed over.
    for (int code = 0; code < fxpages::numCodes; ++code)
    {
        if (FxModelBase* p = control.editor->page(code))
        {
            EXPECT_EQ(p->bound(FxModelBase::insertSlot), nullptr) << code;
        }
    }
    CE->guiprefs->winrestore->setPos(0);
    ins->ins->setPos(0);
    fx->mdl->setPos(0);
    // Waits until the unit is free again, so that a later case does not start while the insert is
    // still being taken off.
    ASSERT_TRUE(pumpUntil([&] { return fx->a_chn->getPos() == 0; }));
}

TEST_F(ShellTest, OpenWindowsReopenWhenRestoreIsOn)
{
    for (bool restore : {true, false})
    {
        SCOPED_TRACE(restore ? "restore on" : "restore off");
        CE->guiprefs->winrestore->setPos(restore ? 1 : 0);
        content().showSurfaceWindow(0, true);
        content().showFxWindow(15, true);
        content().showUsbRecorder(true);
        ASSERT_NE(surface[0], nullptr);
        surface[0]->setTopLeftPosition(40, 30);
        guitest::settle();
        const auto bounds = surface[0]->getBounds();

        // As at quit: the windows go, their marks stay.
        content().saveWindowsStates(false);
        EXPECT_EQ(surface[0], nullptr);
        EXPECT_EQ(effectcontrol[15], nullptr);
        EXPECT_NE(usbrecorder, nullptr);
        EXPECT_EQ(CE->guiprefs->windows[1]->actpage->getPos(), 1);
        EXPECT_EQ(CE->guiprefs->windows[29]->actpage->getPos(), 1);
        EXPECT_TRUE(KeymapComponent::keyMapFile().existsAsFile());
        content().showUsbRecorder(false);
        // Closing the recorder has just cleared its mark. It is set by hand so that the check
        // below can tell a recorder that is left alone from one that has nothing to restore.
        CE->guiprefs->windows[9]->actpage->setPos(1);

        content().showSomeWindows();
        if (restore)
        {
            ASSERT_NE(surface[0], nullptr);
            EXPECT_EQ(surface[0]->getBounds(), bounds);
            EXPECT_NE(effectcontrol[15], nullptr);
        }
        else
        {
            EXPECT_EQ(surface[0], nullptr);
            EXPECT_EQ(effectcontrol[15], nullptr);
            // With restore off the marks are cleared at the start, not just passed over. Otherwise
            // switching restore on later would bring back windows from an earlier session.
            EXPECT_EQ(CE->guiprefs->windows[1]->actpage->getPos(), 0);
            EXPECT_EQ(CE->guiprefs->windows[29]->actpage->getPos(), 0);
        }
        // The recorders never reopen, and keep their marks.
        EXPECT_EQ(usbrecorder, nullptr);
        EXPECT_EQ(CE->guiprefs->windows[9]->actpage->getPos(), 1);
        content().closeSomeWindows();
    }
    CE->guiprefs->winrestore->setPos(0);
}

TEST_F(ShellTest, ClearingTheWindowStatesForgetsEveryWindow)
{
    content().showSurfaceWindow(1, true);
    // With true the call forgets instead of storing: marks and geometry of all entries are
    // emptied, including those of the surface window that was open a moment ago.
    content().saveWindowsStates(true);
    for (Cwindowstate* entry : CE->guiprefs->windows)
    {
        EXPECT_EQ(entry->actpage->getPos(), 0);
        EXPECT_STREQ(entry->state->getString(false), "");
    }
}

TEST_F(ShellTest, AreaButtonsToggleTheirSurfaceWindows)
{
    CE->guiprefs->vexoModel->setPos(0);
    guitest::settle();
    auto* areaButton = section().getAreaButton(1);
    click(*areaButton);
    ASSERT_NE(surface[1], nullptr);
    EXPECT_EQ(surface[1]->getName(), "CENTER SURFACE");
    click(*areaButton);
    EXPECT_EQ(surface[1], nullptr);
    guitest::settle();
    EXPECT_FALSE(areaButton->getToggleState());
}

TEST_F(ShellTest, EditOpensTheLayerEditorAndEndsMove)
{
    click(*content().getMoveButton());
    ASSERT_NE(content().getMousePad(), nullptr);
    click(*content().getEditButton());
    EXPECT_EQ(content().getMousePad(), nullptr);
    EXPECT_FALSE(content().getMoveButton()->getToggleState());
    // Move and Edit share this parameter. Ending the move removes the pad, yet the value must be 1
    // here because the layer editor is now open.
    EXPECT_EQ(CE->layeredit->getPos(), 1);
    juce::CallOutBox* box = nullptr;
    pumpUntil(
        [&]
        {
            // The call-out box is a top-level window of its own, not a child of the main window,
            // so it is searched among the desktop's components while messages run.
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); i++)
                if (auto* c = dynamic_cast<juce::CallOutBox*>(juce::Desktop::getInstance().getComponent(i)))
                    box = c;
            return box != nullptr;
        },
        30000);
    ASSERT_NE(box, nullptr);
    // Closing the editor ends the layer editing.
    box->dismiss();
    // The box deletes itself some time after being dismissed, so from here on the pointer is not
    // used and the parameter tells when the editor has closed.
    pumpUntil([] { return CE->layeredit->getPos() == 0; }, 30000);
    EXPECT_EQ(CE->layeredit->getPos(), 0);
}

namespace
{
// Notes whether a component still showed when it was deleted: each widget that leaves a showing
// window asks the display server about the window.
struct DeletionWatch : juce::ComponentListener
{
    void componentBeingDeleted(juce::Component& c) override
    {
        deleted = true;
        // Has to be read in this callback: the component is still attached to its parents here,
        // and whether it shows depends on them. After the deletion there is nothing left to ask.
        showing = c.isShowing();
    }
    bool deleted = false;
    bool showing = false;
};
} // namespace

// Quitting ends the editor that the tests of a process share, so the quit runs in a process of its
// own, whatever runs before or after it here.
TEST(ShellQuit, StoresTheWindowsThenSavesTheStateThenDeletesTheWindow)
{
    // The same case plays both parts. Without the variable it starts this program again for just
    // this case and judges the result; with it, the code below the block runs, so the child starts
    // no further child.
    if (std::getenv("VEXO_TEST_QUIT") == nullptr)
    {
        juce::ChildProcess child;
        const juce::StringArray command{
            "env", "VEXO_TEST_QUIT=1", shelltest::testProgram().getFullPathName(),
            "--gtest_filter=ShellQuit.StoresTheWindowsThenSavesTheStateThenDeletesTheWindow"};
        ASSERT_TRUE(child.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        // The output is read to its end before waiting for the exit; a child that fills the pipe
        // while nobody reads would block.
        const juce::String output = child.readAllProcessOutput();
        ASSERT_TRUE(child.waitForProcessToFinish(120000));
        EXPECT_EQ(child.getExitCode(), 0u) << output;
        // The exit code is not enough, as a filter that matches no test also ends with 0. The text
        // shows that the one case really ran, so the filter above must keep the name of this test.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output;
        return;
    }
    shelltest::app();
    auto* mainWindow = shelltest::app().getMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    mainWindow->content->setSize(1300, 900);
    mainWindow->setTopLeftPosition(60, 50);
    guitest::settle();
    // Taken now because the window is gone after the shutdown. Position and size differ from the
    // defaults, so finding this text in the file cannot come from a state stored earlier.
    const juce::String expected = mainWindow->getWindowStateAsString();
    EXPECT_TRUE(expected.startsWith("60 50 "));
    CE->guiprefs->winrestore->setPos(1);
    mainWindow->content->showSurfaceWindow(4, true);
    ASSERT_NE(surface[4], nullptr);
    surface[4]->setTopLeftPosition(222, 111);
    guitest::settle();
    const juce::String surfaceState = surface[4]->getWindowStateAsString();
    // Removes any key map written before, so that the file found after the shutdown must have been
    // written by it.
    KeymapComponent::keyMapFile().deleteFile();
    DeletionWatch watch;
    mainWindow->content->getChannelSection()->addComponentListener(&watch);

    // The test environment calls shutdown once more when the child's tests end, so a second call
    // on an editor already shut down has to work.
    shelltest::app().shutdown();
    // The window's content goes once the window no longer shows.
    EXPECT_TRUE(watch.deleted);
    EXPECT_FALSE(watch.showing);
    // The model is gone too now; only the files tell.
    EXPECT_EQ(AE, nullptr);
    EXPECT_EQ(shelltest::app().getMainWindow(), nullptr);
    EXPECT_EQ(surface[4], nullptr);
    EXPECT_TRUE(KeymapComponent::keyMapFile().existsAsFile());

    // The state file holds what was stored before it was written (its areas keep the trees as text).
    std::string stored;
    const juce::File dir = KeymapComponent::keyMapFile().getParentDirectory();
    // The newest save may be in any of the four areas, so all are read into one string and
    // searched together. The length is passed along because the files are binary and a zero byte
    // would otherwise end the text early.
    for (int area = 0; area < 4; area++)
    {
        juce::MemoryBlock bytes;
        dir.getChildFile(".state_data_file_2.bin." + juce::String(area)).loadFileAsData(bytes);
        stored.append(static_cast<const char*>(bytes.getData()), bytes.getSize());
    }
    EXPECT_NE(stored.find(expected.toStdString()), std::string::npos);
    EXPECT_NE(stored.find(surfaceState.toStdString()), std::string::npos);
}
