// The external effect page (send outputs found in the routing, return source, mode boxes, the
// output page it opens, no routing scan while hidden), the graphic EQ page and the rack amp page.
#include "core/ncl_par.h"
#include "fx_test_env.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/fx/FxExternal.h"
#include "gui/fx/FxGEQ.h"
#include "gui/fx/FxVexoAmp.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RtaGraph.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "widget_test_env.h"

#include <memory>

namespace fxexternaltest
{

using fxtest::unit;
using fxtest::useModel;

// Router outputs by 0-based index: LCL 5, A 1, AES 2.
constexpr int lcl5 = 4, a1 = 16, aes2 = 373;

// Drives three effect pages the way a user and the engine would: parameters are set or mouse
// events sent, and the page's labels, bounds, pixels or the parameters themselves are compared.
// Each test builds a page and calls show(), which loads a model into an effect unit, puts the page
// on the host window and binds it to the unit's slots. Where a page has to react to a parameter,
// guitest::pump() runs before the page is read. Routing, unit models and the page index live in
// the global engines, so TearDown puts them back before the base class's own teardown.
class FxExtGeqAmpTest : public widgettest::EngineTest
{
protected:
    void TearDown() override
    {
        // The external page looks through the outputs for its sends, so a route left behind could
        // be found by a later test.
        for (int o = 0; o < ae::Cio::numOutputs; ++o) route(o, 0, 0);
        for (int u = 0; u < CaudioEngine::numFxUnits; ++u) unit(u)->mdl->setPos(0);
        CE->pageidx->setPos(0);
        EngineTest::TearDown();
    }

    static void route(int output, int group, int input)
    {
        AE->io->output(output)->grp->setPos(group);
        AE->io->output(output)->in->setPos(input);
    }

    // Units are counted from 0. The page joins the host on the first call alone, so a test can
    // call this again to move the same page to another unit. A failed ASSERT leaves only this
    // function: the calling test goes on with an unbound page.
    template <class Page> void show(Page& page, int u, int code, ncl::Cpar* ins = nullptr)
    {
        ASSERT_TRUE(useModel(u, code));
        if (page.getParentComponent() == nullptr) host.add(page);
        page.setFxIndex(u);
        page.setParams(ins, unit(u)->slots);
    }

    static juce::String text(const gui_modules::TextLabel& l) { return l.getText(); }

    guitest::Host host;
};

TEST_F(FxExtGeqAmpTest, ExternalShowsTheFirstOutputsCarryingTheUnitsSend)
{
    // Unit index 2 sends on inputs 4 and 5, its left and right. LCL 5 and A 1 both carry the left
    // send, and LCL 5 wins because its index, 4, comes before 16.
    route(lcl5, FxExternal::sendGroup, 4);
    route(a1, FxExternal::sendGroup, 4);
    route(aes2, FxExternal::sendGroup, 5);
    // Another unit's send and another group do not count.
    route(0, FxExternal::sendGroup, 6);
    // Input 5 is the unit's right send and output 1 comes before AES 2, so a search that ignored
    // the group would stop here.
    route(1, 16, 5);
    FxExternal page(false);
    show(page, 2, 1);
    EXPECT_EQ(text(*page.groupLabels[0]), "LCL");
    EXPECT_EQ(text(*page.numberLabels[0]), "5");
    EXPECT_EQ(text(*page.groupLabels[1]), "AES");
    EXPECT_EQ(text(*page.numberLabels[1]), "2");
    // leftOutput and rightOutput count from 1, which leaves 0 to mean that no output carries the
    // send.
    EXPECT_EQ(page.leftOutput, lcl5 + 1);
    EXPECT_EQ(page.rightOutput, aes2 + 1);

    // The right connector opens the output page on AES 2.
    page.mouseDown(guitest::mouseEvent(page, 290, 170));
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), aes2);
    EXPECT_EQ(CE->pageidx->getPos(), static_cast<int>(Page::outputEdit));

    // Unit 5 has no send routed: "N/A", and its connector still opens the page.
    CE->pageidx->setPos(0);
    show(page, 4, 1);
    EXPECT_EQ(text(*page.groupLabels[0]), "N/A");
    EXPECT_EQ(text(*page.numberLabels[0]), "");
    page.mouseDown(guitest::mouseEvent(page, 200, 170));
    // With no output to go to, the click leaves the index where the earlier one put it, on AES 2.
    EXPECT_EQ(viewState().outputEdit.outidx->getPos(), aes2);
    EXPECT_EQ(CE->pageidx->getPos(), static_cast<int>(Page::outputEdit));
}

TEST_F(FxExtGeqAmpTest, ExternalFollowsTheRoutingOnlyWhileOnScreen)
{
    FxExternal page(false);
    show(page, 2, 1);
    EXPECT_EQ(page.leftOutput, 0);
    route(lcl5, FxExternal::sendGroup, 4);
    CE->tick->notify();
    guitest::pump();
    EXPECT_EQ(page.leftOutput, lcl5 + 1);

    page.setVisible(false);
    // The send moves from output index 4 to 16, so a scan would turn leftOutput from 5 into 17.
    // Keeping 5 shows that the tick was ignored.
    route(lcl5, 0, 0);
    route(a1, FxExternal::sendGroup, 4);
    CE->tick->notify();
    guitest::pump();
    EXPECT_EQ(page.leftOutput, lcl5 + 1) << "a hidden page scans nothing";
    page.setVisible(true);
    // Neither a tick nor a pump comes between showing the page and this check, so the scan has to
    // happen within the visibility change itself.
    EXPECT_EQ(page.leftOutput, a1 + 1) << "shown again, it catches up at once";
    EXPECT_EQ(text(*page.groupLabels[0]), "A");
}

TEST_F(FxExtGeqAmpTest, ExternalReturnSourceComesFromGroupAndInput)
{
    struct Case
    {
        int group, input, source;
    };
    // Group 0 is OFF; LCL has 24 inputs from id 1; AES has 2.
    const Case cases[] = {{0, 0, 0},    {0, 5, 0},  {1, 4, 5},  {1, 23, 24}, {1, 24, 0},
                          {11, 1, 390}, {11, 2, 0}, {12, 0, 0}, {-1, 0, 0}};
    // Input positions count from 0 and source ids from 1, with 0 for no source. LCL input 4 is 1 +
    // 4 = 5, and 23 gives 24, the group's last id. AES input 1 is 390, so that group starts at
    // 389. An input past the group's end, or a group outside the table such as 12 or -1, gives 0.
    for (const Case& c : cases) EXPECT_EQ(FxExternal::returnSource(c.group, c.input), c.source) << c.group;

    FxExternal page(false);
    show(page, 2, 1);
    ncl::Cpar* group = unit(2)->slots[0];
    ncl::Cpar* input = unit(2)->slots[1];
    group->setPos(1);
    input->setPos(4);
    guitest::pump();
    EXPECT_EQ(page.source, 5);
    input->setPos(40);
    guitest::pump();
    EXPECT_EQ(page.source, 0) << "beyond the group's inputs";
    // Input 3 is valid again and would give source 4 in LCL, so the 0 below can come only from the
    // group being OFF.
    input->setPos(3);
    group->setPos(0);
    guitest::pump();
    EXPECT_EQ(page.source, 0) << "OFF";
}

TEST_F(FxExtGeqAmpTest, ExternalModeBoxesSelectByTheRowClicked)
{
    FxExternal page(false);
    show(page, 2, 1);
    ncl::Cpar* mode = unit(2)->slots[2];
    ASSERT_STREQ(mode->name.load(), "emode");
    mode->setPos(0);
    struct Case
    {
        int x, y, mode;
    };
    // The clicks run in order on one parameter, so a click that misses the boxes shows as the
    // previous mode kept. At y 300 mode 1 stays, and at x 648 mode 0 stays although y 200 is below
    // the first row. The boundary between the first two rows lies between y 175 and 176.
    const Case cases[] = {{500, 180, 1}, {500, 300, 1}, {460, 250, 2}, {647, 120, 0},
                          {648, 200, 0}, {500, 175, 0}, {500, 176, 1}, {500, 287, 2}};
    for (const Case& c : cases)
    {
        page.mouseDown(guitest::mouseEvent(page, c.x, c.y));
        EXPECT_EQ(mode->getPos(), c.mode) << c.x << " " << c.y;
    }
    guitest::pump();
    // The last click left mode 2 selected. Its label takes the darkest table entry on the coloured
    // box, while the unselected mode 0 has its label in entry 6 on a box of entry 0.
    EXPECT_EQ(page.modeLabels[2]->findColour(juce::Label::textColourId), juce::Colour(col_greyscale[0]));
    EXPECT_EQ(page.modeLabels[0]->findColour(juce::Label::textColourId), juce::Colour(col_greyscale[6]));
    const juce::Image shot = page.createComponentSnapshot(page.getLocalBounds());
    EXPECT_EQ(shot.getPixelAt(620, 280), juce::Colour(0xFFBD631A));
    EXPECT_EQ(shot.getPixelAt(620, 130), juce::Colour(col_greyscale[0]));
}

TEST_F(FxExtGeqAmpTest, GeqFadersSitInTheirColumnsAndDoubleClickToZero)
{
    FxGEQ page;
    show(page, 3, 37);
    EXPECT_EQ(page.fader(30).getPosition(), juce::Point<int>(981, 55));
    EXPECT_EQ(page.fader(31).getPosition(), juce::Point<int>(1012, 55));
    // Slot 0 holds the type switch, so fader j edits slot j + 1. Faders 0 to 30 are the bands and
    // fader 31 is the trim.
    EXPECT_EQ(page.fader(30).param, unit(3)->slots[31]);
    EXPECT_STREQ(page.fader(31).param->name.load(), "TRIM");
    EXPECT_EQ(page.rta->getBounds(), juce::Rectangle<int>(52, 264, 960, 72));
    // The first band, the last band and the trim stand for the whole row.
    for (int j : {0, 30, 31})
    {
        ncl::Cpar* band = unit(3)->slots[j + 1];
        gui_modules::FxFader& f = page.fader(j);
        for (bool alt : {false, true})
        {
            // The fader starts away from its zero each time, so the second gesture cannot pass on
            // the result of the first.
            band->setPos(100);
            guitest::pump();
            if (alt)
            {
                const juce::ModifierKeys altClick(juce::ModifierKeys::leftButtonModifier |
                                                  juce::ModifierKeys::altModifier);
                f.mouseDown(guitest::mouseEvent(f, 16, 100, altClick));
                f.mouseUp(guitest::mouseEvent(f, 16, 100, altClick));
            }
            else
                f.mouseDoubleClick(guitest::mouseEvent(f, 16, 100));
            // Position 60 is the step whose value is 0.0, so both the position and the value are
            // checked.
            EXPECT_EQ(band->getPos(), 60) << j << " " << alt;
            EXPECT_EQ(band->value.load(), 0.0f) << j << " " << alt;
        }
    }
}

// The picture prints the bands' dB scale and their frequencies: the captions name the faders and
// write neither again, nor over the printed frequencies.
TEST_F(FxExtGeqAmpTest, GeqCaptionsLeaveTheScaleAndFrequenciesToThePicture)
{
    FxGEQ page;
    show(page, 3, 37);
    const juce::Rectangle<int> printedFrequencies(36, 3, 961, 12);
    juce::StringArray texts;
    for (const auto& c : page.pageCaptions().captions())
    {
        texts.add(c.text);
        EXPECT_FALSE(c.text.contains("dB")) << c.text;
        EXPECT_FALSE(c.box.intersects(printedFrequencies)) << c.text;
    }
    // StringArray::contains compares whole strings, so "20" is not satisfied by "20k".
    for (const char* name : {"20", "1k", "20k", "TRIM", "GEQ TYPE"})
        EXPECT_TRUE(texts.contains(name)) << name;
}

TEST_F(FxExtGeqAmpTest, GeqTypeButtonShowsTheUpperFrameForTru)
{
    FxGEQ page;
    show(page, 3, 37);
    const juce::Image strip = gui_modules::Pictures::get("VintagePlateSwitch2_2X44Y24V48_png");
    ncl::Cpar* type = unit(3)->slots[0];
    // Whether the button shows the frame whose top row in the strip is `frameY`, pixel for pixel.
    const auto shows = [&](const juce::Image& shot, int frameY)
    {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 88; ++x)
                if (shot.getPixelAt(x, y) != strip.getPixelAt(x, frameY + y)) return false;
        return true;
    };
    // Position 0 comes last, so the click after the loop has to take the switch to 1.
    for (int pos : {1, 0})
    {
        type->setPos(pos);
        guitest::pump();
        const juce::Image shot =
            page.widget(FxGEQ::typeSwitch)
                .createComponentSnapshot(page.widget(FxGEQ::typeSwitch).getLocalBounds());
        EXPECT_TRUE(shows(shot, pos == 1 ? 0 : 48)) << pos;
        // The other frame must differ, or a blank button compared with a blank strip would pass
        // the check above.
        EXPECT_FALSE(shows(shot, pos == 1 ? 48 : 0)) << pos;
    }
    guitest::click(page.widget(FxGEQ::typeSwitch));
    EXPECT_EQ(type->getPos(), 1);
}

TEST_F(FxExtGeqAmpTest, RackAmpAreasToggleTheirSwitchesAndTheLampsFollow)
{
    // Declared before the page, so it is destroyed after the page that points to it.
    const auto ins = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 1);
    FxVexoAmp page;
    show(page, 4, 36, ins.get());
    EXPECT_EQ(page.widget(FxVexoAmp::cabArea).getBounds(), juce::Rectangle<int>(566, 236, 88, 88));
    EXPECT_EQ(page.widget(FxVexoAmp::cabLamp).getPosition(), juce::Point<int>(598, 172));
    EXPECT_EQ(page.getComponentAt(600, 280), &page.widget(FxVexoAmp::cabArea));
    ncl::Cpar* cab = unit(4)->slots[8];
    ASSERT_STREQ(cab->name.load(), "cab");
    // The list is evaluated before the first click, so both values come from the starting
    // position. From 0 the clicks must give 1 and then 0, which leaves the switch as it was found.
    for (int expected : {1 - cab->getPos(), cab->getPos()})
    {
        guitest::click(page.widget(FxVexoAmp::cabArea));
        guitest::pump();
        EXPECT_EQ(cab->getPos(), expected);
        EXPECT_EQ(page.button(FxVexoAmp::cabLamp).getToggleState(), expected == 1);
    }
    ins->setPos(0);
    guitest::click(page.widget(FxVexoAmp::insertArea));
    guitest::pump();
    EXPECT_EQ(ins->getPos(), 1);
    EXPECT_TRUE(page.button(FxVexoAmp::insertLamp).getToggleState());
    // The lamp lets clicks through to the area under it.
    EXPECT_EQ(page.getComponentAt(444, 184), &page);
    EXPECT_EQ(page.knob(FxVexoAmp::firstKnob + 5).param, unit(4)->slots[5]);
    EXPECT_EQ(page.knob(FxVexoAmp::firstKnob + 5).getPosition(), juce::Point<int>(148, 36));
    // Unbinds the page while the insert parameter and the unit's model are still in place.
    page.setParams(nullptr, nullptr);
}

} // namespace fxexternaltest
