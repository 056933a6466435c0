/*
 * Drives the filter page through the model it is bound to and checks what its encoders, buttons,
 * labels and graphs then show. The tests select strips, change the page index or the tool type, or
 * open the settings tool. The page reacts through the message loop, so a settle() or a waiting
 * click stands between a direct change and the checks on the view. The stored page and the tool
 * type are set before the base fixture builds the page, so each test starts from the same state.
 */
#include "eqpage_test_env.h"
#include "gui/channel/FilterView.h"
#include "model/audio/ae_chfilter.h"
#include "model/control/locals.h"

namespace
{

using namespace eqpagetest;

class FilterViewTest : public PageTest<FilterView>
{
protected:
    // Set in the constructor because PageTest::SetUp() runs later and needs to find it. It is the
    // index the tests use to show this page again.
    FilterViewTest() { page = 13; }
    void SetUp() override
    {
        // The page that closing has to return to; it differs from this page's own index, so the
        // return can be seen.
        CE->local->oldpage->setPos(4);
        flt()->mdl->setPos(0);
        PageTest::SetUp();
    }
    static ae::Cchfilter* flt(int strip = inputStrip) { return CaudioEngine::stripAt(strip)->flt; }
};

TEST_F(FilterViewTest, BindsTheSelectedInputChannel)
{
    // The second strip shows that the bindings move with the selection and are not just made once.
    for (int strip : {inputStrip, 5})
    {
        SCOPED_TRACE(strip);
        select(strip);
        EXPECT_EQ(view->filterGraph.filter, flt(strip));
        EXPECT_EQ(view->locut.getParam(), flt(strip)->lc);
        EXPECT_EQ(view->hicut.getParam(), flt(strip)->hc);
        EXPECT_EQ(view->tool.getParam(), flt(strip)->tf);
        EXPECT_EQ(view->toolFilter.getParam(), flt(strip)->mdl);
        EXPECT_EQ(view->lcf.param, flt(strip)->lcf);
        EXPECT_EQ(view->hcf.param, flt(strip)->hcf);
        EXPECT_EQ(view->eqGraph.eq, CaudioEngine::stripAt(strip)->eq);
    }
}

TEST_F(FilterViewTest, CloseAndOtherStripsReturnToTheStoredPage)
{
    guitest::clickAndWait(view->close);
    EXPECT_EQ(CE->pageidx->getPos(), 4);

    // Selecting a bus while another page is shown leaves the page alone.
    CE->pageidx->setPos(8);
    select(busStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 8);
    // The page index stays, yet the controls must go, because a bus is not a strip this page
    // serves.
    for (juce::Component* c : {&view->lcf, &view->hcf, &view->tool1, &view->tool2})
        EXPECT_FALSE(c->isVisible());

    select(inputStrip);
    // A value other than the 4 from SetUp() shows that the stored page is read when the strip
    // changes, not kept from the start.
    CE->local->oldpage->setPos(1);
    CE->pageidx->setPos(13);
    select(auxStrip);
    EXPECT_EQ(CE->pageidx->getPos(), 1);
}

TEST_F(FilterViewTest, TheToolTypeSetsTheToolEncodersAndLabels)
{
    struct Case
    {
        int type;
        bool second;
        const char* label;
        uint32_t colour;
        int firstType;
    };
    // Types 2 and 3 share label, colour and first encoder and differ only in the second encoder,
    // which types 1 and 3 have.
    const Case cases[] = {
        {0, false, "", col_fixcol[17], 2},
        {1, true, "", col_fixcol[16], 0},
        {2, false, "AP", col_fixcol[15], 6},
        {3, true, "AP", col_fixcol[15], 6},
    };
    // Indexed by tool type, so the order must match the type numbers.
    const char* names[] = {"TILT EQ", "MAXER", "AP 90", "AP 180"};
    flt()->tf->setPos(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        flt()->mdl->setPos(c.type);
        settle();
        // Unlit, the button shows its outline and icon on its grey: not a blank grey box.
        const juce::Image drawn = view->tool.createComponentSnapshot(view->tool.getLocalBounds(), true, 1.0f);
        const juce::Rectangle<int> frame = view->tool.frame.toNearestInt();
        const int area = frame.getWidth() * frame.getHeight();
        // The area less the pixels in the plain grey leaves those drawn in some other colour, the
        // outline and icon.
        EXPECT_GT(area - guitest::pixelsOf(drawn, frame, juce::Colour(col_greyscale[5])), 400);
        EXPECT_TRUE(view->tool1.isVisible());
        EXPECT_EQ(view->tool1.param, flt()->slot[0]);
        EXPECT_EQ(view->tool1.encoderType, c.firstType);
        EXPECT_EQ(view->tool2.isVisible(), c.second);
        EXPECT_EQ(view->filterGraph.labels[2].getText(), c.label);
        EXPECT_EQ(view->tool.onColor, c.colour);
        EXPECT_EQ(view->tool1.indicatorColour, c.colour);
        EXPECT_EQ(view->tool.name.getText(), names[c.type]);
        if (c.second)
        {
            EXPECT_EQ(view->tool2.param, flt()->slot[1]);
        }
    }
}

// Each tool type's encoders read the values the model gives its slots, not an unused slot's.
TEST_F(FilterViewTest, TheToolEncodersReadTheToolTypesValues)
{
    struct Case
    {
        int type;
        const char* first;
        const char* second;
    };
    // A null second text marks a type that has no second encoder. In "1k0" the k stands where the
    // decimal point would, so it reads 1.0 kHz.
    const Case cases[] = {
        {0, "0.00 dB", nullptr}, {1, "0 %", "0 %"}, {2, "1k0 Hz", nullptr}, {3, "1k0 Hz", "2.5"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        flt()->mdl->setPos(c.type);
        settle();
        EXPECT_EQ(view->tool1.valueLabel.getText(), c.first);
        if (c.second != nullptr)
        {
            EXPECT_EQ(view->tool2.valueLabel.getText(), c.second);
        }
    }
}

TEST_F(FilterViewTest, TheSettingsToolHidesTheEncodersWhileItIsOpen)
{
    CE->tool->setPos(1);
    settle();
    EXPECT_TRUE(view->setup.isVisible());
    // The second tool encoder is left out: tool type 0 hides it anyway, so it would not come back
    // when the settings close.
    for (juce::Component* c : {&view->lcf, &view->hcf, &view->tool1}) EXPECT_FALSE(c->isVisible());
    CE->tool->setPos(0);
    settle();
    EXPECT_FALSE(view->setup.isVisible());
    for (juce::Component* c : {&view->lcf, &view->hcf, &view->tool1}) EXPECT_TRUE(c->isVisible());
}

TEST_F(FilterViewTest, TheAnalyserSharesThePageWithBothGraphs)
{
    CE->cfg->rta->eqdisp->setPos(3);
    settle();
    // Both graphs lie on the same rectangle, one over the other, and the analyser sits right above
    // them: 56 + 182 = 238.
    EXPECT_EQ(view->eqGraph.getBounds(), juce::Rectangle<int>(4, 238, 840, 182));
    EXPECT_EQ(view->filterGraph.getBounds(), juce::Rectangle<int>(4, 238, 840, 182));
    EXPECT_EQ(view->rta.getBounds(), juce::Rectangle<int>(4, 56, 840, 182));
    EXPECT_TRUE(view->rta.isVisible());
}

} // namespace
