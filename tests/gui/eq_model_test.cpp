// The EQ model page container and the EQ emulation pages: code to page, the frame, the selection
// followed by setParams, each page's bindings, and the pages' own gestures.
#include "eqpage_test_env.h"
#include "gui/models/EqModel.h"
#include "gui/models/EqPages.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/VexoButton.h"
#include "widget_test_env.h"

#include <climits>
#include <string>
#include <vector>

namespace
{
using namespace eqpagetest;
using widgettest::dragBy;
using widgettest::dragEvent;

// The strip position after busStrip. It serves as the second strip for model 7, which the tests
// here run on buses only.
constexpr int busStrip2 = busStrip + 1;

// Exercises the container on its own, without the EQ page around it. Nothing in the fixture calls
// setParams() after a change of strip or model, so each test does so itself, mostly through
// show().
class EqModelTest : public PageTest<EqModel>
{
protected:
    // Switches the strip's EQ to the model with this code.
    static void useModel(int strip, int code)
    {
        // A model's code and its row in the strip's model list are different numbers, so the row
        // has to be searched for. On a bus, for example, the picker tests expect tile 7 at row 6.
        ae::Cequalizer* eq = eqOf(strip);
        for (int i = 0; i < eq->mdl->steps(); ++i)
            if (eq->getModelCode(i) == code)
            {
                eq->mdl->setPos(i);
                // The change is settled before returning, so that callers find the slots of the
                // new model and not those of the old one.
                settle();
                return;
            }
        // FAIL() returns from this helper only, so show() still goes on to setParams(). The
        // recorded failure is what marks the test as failed.
        FAIL() << "no EQ model " << code << " on strip " << strip;
    }

    // The selection on `strip`, running `code`, shown by the container.
    void show(int strip, int code)
    {
        // The order matters: setParams() picks the page from the selected strip and the model it
        // runs, so both must be in place before it is called.
        select(strip);
        useModel(strip, code);
        view->setParams();
    }

    // The cast result is dereferenced at once, so p must be a non-null EqModelPage. The tests
    // assert that a page is shown before they come here.
    static const EqModelPage& asPage(EqModelBase* p) { return *dynamic_cast<EqModelPage*>(p); }

    // The names of the parameters a page's widgets are bound to, in creation order; "-" unbound.
    static std::vector<std::string> boundNames(const EqModelPage& page)
    {
        std::vector<std::string> names;
        // Going by index keeps the creation order, and a name appears twice when two widgets share
        // one parameter, as lmf3 does on page 1.
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            const ncl::Cpar* p = pageWidgetParam(*page.widget(i));
            names.emplace_back(p != nullptr ? p->name.load() : "-");
        }
        return names;
    }

    // Every bound widget of the page edits a parameter of `eq`.
    static void expectBoundTo(const EqModelPage& page, const ae::Cequalizer* eq, int code)
    {
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            const ncl::Cpar* p = pageWidgetParam(*page.widget(i));
            // This has to be a fatal check, because the next line reads the parent through p. A
            // wrong parent is only recorded, so the remaining widgets are still compared.
            ASSERT_NE(p, nullptr) << code << " widget " << i;
            EXPECT_EQ(p->parent, eq) << code << " widget " << i;
        }
    }

    // The point (100, 5) lies above the page area, which starts at y 44, so what is found there
    // was drawn by the container and not by a page.
    juce::Colour framePixel() { return guitest::pixelAt(*view, 100, 5); }
};

TEST_F(EqModelTest, OnlyCodesOneToSevenHaveAPage)
{
    // 0 and 8 are the direct neighbours of the valid range 1 to 7. The int limits would expose a
    // lookup that computes an index from the code before checking its range.
    for (int code : {INT_MIN, -1, 0, 8, 9, 1000, INT_MAX})
    {
        EXPECT_EQ(EqModel::pageFactory(code), nullptr) << code;
        EXPECT_EQ(view->page(code), nullptr) << code;
    }
    // Valid codes are checked on the factory alone, since view->page() also gives null for a model
    // that has not been shown yet.
    for (int code = 1; code <= 7; ++code) EXPECT_NE(EqModel::pageFactory(code), nullptr) << code;
}

TEST_F(EqModelTest, ModelZeroHidesEveryPageAndDrawsNoFrame)
{
    // A page has to be on show first, otherwise the checks for model 0 would pass without anything
    // having been hidden.
    show(inputStrip, 2);
    ASSERT_NE(view->shownPage(), nullptr);
    EXPECT_EQ(view->shownPage()->getBounds(), juce::Rectangle<int>(24, 44, 1096, 336));
    EXPECT_GT(framePixel().getAlpha(), 0);

    show(inputStrip, 0);
    EXPECT_EQ(view->shownPage(), nullptr);
    // Page 2 is hidden but still exists, being the page shown last. If it were released at once,
    // this line would go through a null pointer.
    EXPECT_FALSE(view->page(2)->isVisible());
    EXPECT_EQ(framePixel().getAlpha(), 0);
}

TEST_F(EqModelTest, TheFrameFollowsTheSelectionBeforeTheNextSetParams)
{
    show(busStrip, 7);
    EXPECT_GT(framePixel().getAlpha(), 0);
    // setParams() is left out on purpose. The frame must be decided from the selected strip's
    // model at the time of painting, or the old frame would still be drawn here.
    useModel(busStrip, 0);
    EXPECT_EQ(framePixel().getAlpha(), 0);
}

TEST_F(EqModelTest, FromAMach4ChannelToAPia560BusTheBusPageShowsBoundToTheBus)
{
    show(inputStrip, 6);
    // This pointer is used again after the next show(). It stays valid because the container keeps
    // the page shown last alongside the current one.
    EqModelBase* mach = view->shownPage();
    ASSERT_NE(dynamic_cast<Eq4mach*>(mach), nullptr);

    show(busStrip, 7);
    EXPECT_FALSE(mach->isVisible());
    auto* pia = dynamic_cast<EqPia560*>(view->shownPage());
    ASSERT_NE(pia, nullptr);
    EXPECT_EQ(view->page(7), pia);
    expectBoundTo(*pia, eqOf(busStrip), 7);
    // Only the page of the running model is ever built.
    for (int code : {1, 2, 3, 4, 5}) EXPECT_EQ(view->page(code), nullptr) << code;
}

// Besides the page on show the container keeps the page shown last and releases the others.
TEST_F(EqModelTest, HiddenPagesBeyondTheKeptOnesAreReleased)
{
    // Traced through, the container holds {1}, {1, 2}, {2, 3} and finally {3, 4}: each new page
    // pushes out the one that was neither on show nor shown last.
    for (int code : {1, 2, 3, 4}) show(inputStrip, code);
    for (int code : {1, 2}) EXPECT_EQ(view->page(code), nullptr) << code;
    for (int code : {3, 4}) EXPECT_NE(view->page(code), nullptr) << code;
    // The pages are the container's only children, so the child count shows that released pages
    // have really left the component tree.
    EXPECT_EQ(view->getNumChildComponents(), 2);
    EqModelBase* kept = view->page(3);
    // Going back to 3 must reuse the kept object and makes 4 the page shown last.
    show(inputStrip, 3);
    EXPECT_EQ(view->shownPage(), kept);
    show(inputStrip, 5);
    // Page 4 goes although it was built after page 3. What counts is when a page was last on show,
    // not when it was created.
    EXPECT_EQ(view->page(4), nullptr);
    for (int code : {3, 5}) EXPECT_NE(view->page(code), nullptr) << code;
}

TEST_F(EqModelTest, SetParamsTwiceKeepsThePageShownAndBound)
{
    show(inputStrip, 1);
    EqModelBase* first = view->shownPage();
    ASSERT_NE(first, nullptr);
    // The names are copied before the second setParams(), so a page that loses or reorders its
    // bindings there shows up as a difference.
    const auto names = boundNames(asPage(first));
    view->setParams();
    EXPECT_EQ(view->shownPage(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(boundNames(asPage(first)), names);
    expectBoundTo(asPage(first), eqOf(inputStrip), 1);
}

// Each page's widgets in creation order and the parameters they edit, from the container (so "on"
// and "mix" are the whole-EQ parameters).
TEST_F(EqModelTest, EveryPageBindsItsWidgetsToTheirParameters)
{
    struct Case
    {
        int strip, code;
        std::vector<std::string> names;
    };
    // A name listed twice in a row means two widgets on one parameter, such as a switch and its
    // lamp. Model 7 runs on the bus strip because input strips do not offer it. Page 5 binds
    // neither "on" nor "mix", which is why it can also work without them.
    const Case cases[] = {
        {inputStrip,
         1,
         {"lmf3", "lmf3", "hmf3", "hmf3", "on", "on", "mix", "lg", "lf", "lmg", "lmq", "lmf", "hmg", "hmq",
          "hmf", "hg", "hf"}},
        {inputStrip,
         2,
         {"on", "lt", "lq", "ht", "hq", "lf", "lg", "lmg", "hmg", "hg", "hf", "lmq", "lmf", "hmf", "hmq",
          "mix"}},
        {inputStrip, 3, {"on", "mq", "g", "lf", "lg", "mf", "mg", "hf", "hg", "mix"}},
        {inputStrip,
         4,
         {"on", "peq", "lmf3", "hmf3", "shv", "lmg", "lmf", "lmq", "hmg", "hmf", "hmq", "lf", "lg", "hf",
          "hg", "mix", "g"}},
        {inputStrip,
         5,
         {"eq5", "eq5", "eq1", "eq1", "5lf", "5mf", "5hf", "1latt", "1lf", "1hw", "1hf", "1hatt", "5lb",
          "5md", "5hb", "1lb", "1hb", "1hattf"}},
        {inputStrip, 6, {"on", "on", "again", "again", "sub", "40", "160", "650", "2k5", "air", "airm"}},
        {busStrip,
         7,
         {"on", "on", "g", "mix", "31", "63", "125", "250", "500", "1k", "2k", "4k", "8k", "16k"}},
    };
    for (const Case& c : cases)
    {
        show(c.strip, c.code);
        EqModelBase* shown = view->shownPage();
        ASSERT_NE(shown, nullptr) << c.code;
        const EqModelPage& page = asPage(shown);
        EXPECT_EQ(boundNames(page), c.names) << c.code;
        expectBoundTo(page, eqOf(c.strip), c.code);
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            juce::Component* w = page.widget(i);
            // A component's bounds are relative to its parent, so this comparison holds for
            // widgets that are direct children of the page.
            EXPECT_TRUE(page.getLocalBounds().contains(w->getBounds())) << c.code << " widget " << i;
            if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(w))
            {
                // A juce::Image that could not be loaded is merely invalid and draws nothing, so a
                // missing knob picture would go unnoticed without this check.
                EXPECT_TRUE(knob->image.isValid()) << c.code << " widget " << i;
            }
        }
    }
}

// A second strip of the same model: afterwards no widget reacts to the first strip's parameters.
TEST_F(EqModelTest, ARebindLeavesNothingListeningToTheOldStrip)
{
    const int inputStrip2 = inputStrip + 1;
    for (int code = 1; code <= 7; ++code)
    {
        const int from = code == 7 ? busStrip : inputStrip;
        const int to = code == 7 ? busStrip2 : inputStrip2;
        // The second strip gets the model in advance, so going from one strip to the other changes
        // the parameters but not the page.
        useModel(to, code);
        show(from, code);
        show(to, code);
        ASSERT_NE(view->shownPage(), nullptr) << code;
        const EqModelPage& page = asPage(view->shownPage());
        expectBoundTo(page, eqOf(to), code);
        for (int i = 0; i < page.widgetCount(); ++i)
        {
            auto* w = page.widget(i);
            // expectBoundTo() has shown that the widget's parameter belongs to the new strip. A
            // listener still attached to the old strip's parameter would therefore differ from it
            // here.
            if (auto* knob = dynamic_cast<gui_modules::ControlElement*>(w))
            {
                EXPECT_EQ(knob->listener.get_par(), knob->param) << code << " widget " << i;
            }
            else if (auto* button = dynamic_cast<gui_modules::VexoButton*>(w))
            {
                EXPECT_EQ(button->listener.get_par(), button->getParam()) << code << " widget " << i;
            }
            else if (auto* fader = dynamic_cast<gui_modules::Fader*>(w))
            {
                EXPECT_EQ(fader->listener.get_par(), fader->param) << code << " widget " << i;
            }
        }
        // Both strips go back to the standard model, so the next code starts from the same state.
        useModel(from, 0);
        useModel(to, 0);
    }
}

TEST_F(EqModelTest, Pia560DoubleClickReturnsABandFaderToTheCentre)
{
    show(busStrip, 7);
    auto* pia = dynamic_cast<EqPia560*>(view->shownPage());
    ASSERT_NE(pia, nullptr);
    ncl::Cpar* gain = eqOf(busStrip)->slots[0];
    const int gainPos = gain->steps() - 1;
    // The whole-EQ gain is moved away from the centre, so that a double-click reaching slot 0 by
    // mistake would be seen at the end.
    gain->setPos(gainPos);
    for (int j = 0; j < EqPia560::numBands; ++j)
    {
        gui_modules::FxFader& fader = *pia->faders[static_cast<size_t>(j)];
        // Slot 0 is the gain, so band j sits one slot further on: fader 0 edits slot 1.
        ncl::Cpar* band = eqOf(busStrip)->slots[j + 1];
        // Even bands start at the bottom and odd bands near the top, so the return to the centre
        // is tried from both sides.
        band->setPos(j % 2 == 0 ? 0 : band->steps());
        guitest::settle();
        const juce::Point<int> mid(fader.getWidth() / 2, fader.getHeight() / 2);
        fader.mouseDoubleClick(dragEvent(fader, mid, mid));
        guitest::settle();
        EXPECT_EQ(band->getPos(), band->steps() / 2) << j;
    }
    EXPECT_EQ(gain->getPos(), gainPos);
}

// The gain knob inside each frequency switch-knob takes the drags that start in its centre.
TEST_F(EqModelTest, Even84DragsInTheCentreOfAFrequencyKnobTurnTheGain)
{
    show(inputStrip, 3);
    EqModelBase* page = view->shownPage();
    ae::Cequalizer* eq = eqOf(inputStrip);
    struct Case
    {
        juce::Point<int> frequencyKnob;
        int frequency, gain;
    };
    // Each row holds the knob's top left corner and the slots of its frequency and gain. The pairs
    // are not evenly spaced, as slot 5 belongs to none of them.
    const Case cases[] = {{{224, 88}, 1, 2}, {{480, 88}, 3, 4}, {{640, 88}, 6, 7}};
    for (const Case& c : cases)
    {
        // The three points run diagonally across the centre area around (80, 80). For the first
        // knob the last one is (224 + 115, 88 + 115) = (339, 203) on the page.
        for (const juce::Point<int> offset :
             {juce::Point<int>(44, 44), juce::Point<int>(80, 80), juce::Point<int>(115, 115)})
        {
            // getComponentAt() returns the frontmost component at a point, so the gain knob must
            // lie in front of the frequency knob that surrounds it.
            auto* knob = dynamic_cast<gui_modules::FxRotary*>(page->getComponentAt(c.frequencyKnob + offset));
            ASSERT_NE(knob, nullptr) << c.gain;
            EXPECT_EQ(knob->param, eq->slots[c.gain]) << c.gain << " at " << offset.toString();
        }
        // Twelve pixels below the top edge the point is outside the gain knob, and the frequency
        // knob must still be reachable there.
        auto* ring = dynamic_cast<gui_modules::FxRotary*>(
            page->getComponentAt(c.frequencyKnob + juce::Point<int>(80, 12)));
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->param, eq->slots[c.frequency]);

        const int frequencyBefore = eq->slots[c.frequency]->getPos();
        const int gainBefore = eq->slots[c.gain]->getPos();
        auto* centre = page->getComponentAt(c.frequencyKnob + juce::Point<int>(80, 80));
        dragBy(*centre, 0, -40);
        guitest::settle();
        // Only a change is asked for, not an amount, since the distance turned depends on the
        // knob's own drag scale.
        EXPECT_NE(eq->slots[c.gain]->getPos(), gainBefore) << c.gain;
        EXPECT_EQ(eq->slots[c.frequency]->getPos(), frequencyBefore) << c.frequency;
    }
}

TEST_F(EqModelTest, PulsarWorksWithANullOnAndLightsItsSwitchesFromTheirBands)
{
    useModel(inputStrip, 5);
    ae::Cequalizer* eq = eqOf(inputStrip);
    // The page is built without the container so that null can be passed for the whole-EQ
    // parameters. It is destroyed before host, and a juce::Component takes itself out of its
    // parent then.
    EqPulsar page;
    host.add(page);
    page.setParams(nullptr, nullptr, eq->slots);
    struct Case
    {
        int widget, element;
    };
    // Widgets 0 and 1 share slot 9, widgets 2 and 3 share slot 0: in each pair both must light
    // from the same parameter.
    for (const Case c : {Case{0, 9}, Case{1, 9}, Case{2, 0}, Case{3, 0}})
    {
        auto* button = dynamic_cast<gui_modules::VexoButton*>(page.widget(c.widget));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParam(), eq->slots[c.element]) << c.widget;
        // The order 1, 0 leaves each band switched off, and the click checks below rely on slot 9
        // starting at 0.
        for (int pos : {1, 0})
        {
            eq->slots[c.element]->setPos(pos);
            guitest::settle();
            EXPECT_EQ(button->getToggleState(), pos != 0) << c.widget;
        }
    }
    // The switch edits its band; the lamp beside it is only an indicator.
    guitest::click(*dynamic_cast<juce::Button*>(page.widget(0)));
    guitest::settle();
    EXPECT_EQ(eq->slots[9]->getPos(), 1);
    guitest::click(*dynamic_cast<juce::Button*>(page.widget(1)));
    guitest::settle();
    EXPECT_EQ(eq->slots[9]->getPos(), 1);
    // Painting with no whole-EQ switch bound draws the page all the same.
    EXPECT_GT(guitest::pixelAt(page, 10, 10).getAlpha(), 0);
}

} // namespace
