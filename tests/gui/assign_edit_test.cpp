/*
 * These tests drive the assignment page AssignEdit against the live engine objects behind CE, CCE
 * and AE. A test selects a layer, block and element through shared parameters, acts on a page
 * widget or writes a parameter directly, and then compares engine values with what the page shows.
 * Changes reach the other side only after guitest::settle(), so steps that depend on each other
 * are separated by it. The engine state is reached through globals, so the fixture picks a known
 * selection first, and tests put back what they changed beyond the elements the fixture resets.
 */
#include "gui/assign/AssignBlock.h"
#include "gui/assign/AssignChannelTable.h"
#include "gui/assign/AssignColorSelect.h"
#include "gui/assign/AssignEdit.h"
#include "gui/assign/AssignParamTable.h"
#include "gui/assign/AssignRowText.h"
#include "gui/assign/AssignTargetTable.h"

#include "gui/assign/AssignSelection.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/Rotary.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_daw_control.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Element indices within a block. A block has three elements; the third is written as a plain 2 in
// the tests.
constexpr int ENC = 0;
constexpr int UPPER = 1;

// Fixture that shows the page together with an alert box, so that a question raised by the page
// can be answered by clicking a real button.
class AssignEditTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already write engine parameters.
        EngineTest::SetUp();
        // Layer 6 is the one labelled "LAYER 1". With block 0 and element 1 it is the selection
        // that tests begin from unless they set their own.
        CE->cclayer->setPos(6);
        block().setPos(0);
        element().setPos(1);
        guitest::settle();
        host.add(alertBox, 0, 0);
        alertBox.setSize(1230, 440);
        // Hidden at the start, so a visible box later means that a question has been asked.
        alertBox.setVisible(false);
        host.add(page, 0, 0);
        page.setSize(1230, 440);
        guitest::settle();
    }
    void TearDown() override
    {
        // Only the twelve elements of layer 6 are reset here. A test that writes to another layer,
        // to a block's colour or light, or to global preferences has to restore those itself.
        for (int b = 0; b < 4; ++b)
            for (int e = 0; e < 3; ++e) CCE->user->element(6, b, e)->init();
        // The page is still alive here, so it gets to follow the reset before the base class takes
        // its own part down.
        guitest::settle();
        EngineTest::TearDown();
    }

    // The selection is held in parameters outside the page, so a test can move it without a click
    // and can read back where a click moved it.
    static ncl::CparInt& block() { return assignBlock(); }
    static ncl::CparInt& element() { return assignParam(); }

    // The edited element gets function m and, when given, slot steps.
    void assign(int e, int m, int s1 = -1, int s2 = -1)
    {
        // The element is selected before its function is set, so the page is already editing it
        // when the mode changes. Layer and block are taken from the current selection, so a caller
        // that wants another one must set it beforehand.
        element().setPos(e);
        guitest::settle();
        ce::CuserControlElement* el = CCE->user->element(CE->cclayer->getPos(), block().getPos(), e);
        el->mode->setPos(m);
        guitest::settle();
        // The slots are written after the mode has settled, because what a slot step means depends
        // on the function. A negative step leaves the slot as the mode change left it.
        if (s1 >= 0) el->slot[0]->setPos(s1);
        if (s2 >= 0) el->slot[1]->setPos(s2);
        guitest::settle();
    }

    // Declaration order matters: ui takes alertBox in its constructor, so it must follow it.
    // Destruction runs in reverse, so the page goes first and the host, to which the widgets were
    // added, goes last.
    guitest::Host host;
    AlertWin alertBox{0};
    AlertUi ui{alertBox};
    AssignEdit page;
};

// COLOR edits the colour and light of the selected block only.
TEST_F(AssignEditTest, ColourPopupEditsTheSelectedBlock)
{
    struct Case
    {
        // The swatch is an index into AssignColorSelect::swatchColour, not a colour step itself.
        int layer, block, swatch;
    };
    const Case cases[] = {{6, 0, 0}, {6, 2, 5}, {21, 3, 17}, {30, 1, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " block " << c.block);
        CE->cclayer->setPos(c.layer);
        block().setPos(c.block);
        guitest::settle();
        ce::CuserControlLayer* layer = CCE->user->layer(c.layer);
        // All four blocks start from the same non-zero colour with the light off, so a write that
        // lands on the wrong block is noticed as well as one that is missing.
        for (int b = 0; b < 4; ++b)
        {
            layer->block(b)->col->setPos(1);
            layer->block(b)->led->setPos(0);
        }
        auto popup = page.makeColourSelect();
        popup->swatch(c.swatch).mouseDown(guitest::mouseEvent(popup->swatch(c.swatch), 10, 10));
        // The light button is found by the parameter it is bound to, so the test does not depend
        // on the order of the popup's children. It also proves that the popup is bound to the
        // selected block's light, since another block's parameter would not match.
        juce::Button* light = nullptr;
        for (juce::Component* child : popup->getChildren())
            if (auto* button = dynamic_cast<gui_modules::VexoButton*>(child);
                button != nullptr && button->getParam() == layer->block(c.block)->led)
                light = button;
        ASSERT_NE(light, nullptr);
        light->triggerClick();
        guitest::settle();
        // For the case {6, 2, 5}, block 2 must hold swatchColour[5] with its light at 1, while
        // blocks 0, 1 and 3 keep colour 1 and light 0.
        for (int b = 0; b < 4; ++b)
        {
            EXPECT_EQ(layer->block(b)->col->getPos(),
                      b == c.block ? AssignColorSelect::swatchColour[c.swatch] : 1)
                << b;
            EXPECT_EQ(layer->block(b)->led->getPos(), b == c.block ? 1 : 0) << b;
        }
        for (int b = 0; b < 4; ++b) layer->block(b)->col->setPos(0);
    }
}

// NAME renames the selected control, and only it.
TEST_F(AssignEditTest, NameEditorRenamesTheSelectedControl)
{
    struct Case
    {
        int layer, block, element;
    };
    // The selection varies in layer, block and element, so an editor that ignored one of the three
    // would rename the wrong control in at least one case.
    const Case cases[] = {{6, 0, ENC}, {6, 3, 2}, {1, 2, UPPER}, {0, 1, UPPER}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "layer " << c.layer << " block " << c.block << " element " << c.element);
        CE->cclayer->setPos(c.layer);
        block().setPos(c.block);
        element().setPos(c.element);
        guitest::settle();
        for (int b = 0; b < 4; ++b)
            for (int e = 0; e < 3; ++e) CCE->user->element(c.layer, b, e)->name->setString("");
        auto editor = page.makeNameEditor();
        // Setting the text alone is not the end of an edit; the Return handler is called directly
        // to commit it.
        editor->textField.setText("LEAD VOX");
        editor->textEditorReturnKeyPressed(editor->textField);
        guitest::settle();
        // All twelve names of the layer are compared. They were emptied above, so any name other
        // than the selected one must still be empty.
        for (int b = 0; b < 4; ++b)
            for (int e = 0; e < 3; ++e)
                EXPECT_EQ(CCE->user->element(c.layer, b, e)->name->textCopy(),
                          b == c.block && e == c.element ? "LEAD VOX" : "")
                    << b << " " << e;
        CCE->user->element(c.layer, c.block, c.element)->name->setString("");
    }
}

// GPIO MODE lists the six modes of the selected connector; a row sets that connector's mode.
TEST_F(AssignEditTest, GpioModeListSetsTheSelectedConnector)
{
    CE->cclayer->setPos(0);
    guitest::settle();
    for (int b = 0; b < 4; ++b)
    {
        SCOPED_TRACE(b);
        block().setPos(b);
        guitest::settle();
        // All connectors return to mode 0, so afterwards only the selected one may differ.
        for (int g = 0; g < 4; ++g) CCE->gpiocfg[g]->mode->setPos(0);
        auto list = page.makeGpioModeList();
        ASSERT_EQ(list->rows, 6);
        EXPECT_EQ(list->labels[3]->getText(), "IN N.C.");
        // Rows are 40 pixels high, so y = 40 * 3 + 10 = 130 falls inside row 3. That row reads "IN
        // N.C." and must set mode 3.
        list->mouseDown(guitest::mouseEvent(*list, 20, 40 * 3 + 10));
        guitest::settle();
        for (int g = 0; g < 4; ++g) EXPECT_EQ(CCE->gpiocfg[g]->mode->getPos(), g == b ? 3 : 0) << g;
        // The page's mode button has to be bound to the connector of the selected block, not stay
        // on the one it had before.
        EXPECT_EQ(page.gpioMode().getParam(), CCE->gpiocfg[b]->mode);
        CCE->gpiocfg[b]->mode->setPos(0);
    }
}

// The GPIO layer draws the four jacks, greyed on blocks 3 and 4 of a compact console; other layers
// draw none.
TEST_F(AssignEditTest, GpioLayerDrawsItsJacks)
{
    // The picture holds the four jacks side by side, each 45 pixels wide.
    const juce::Image jacks = gui_modules::Pictures::get("gpiojacksH45X13LA_png");
    ASSERT_TRUE(jacks.isValid());
    // One solid pixel of each jack's frame, in page coordinates.
    std::vector<juce::Point<int>> solid;
    for (int b = 0; b < 4; ++b)
    {
        juce::Point<int> found{-1, -1};
        // The search stops at the first fully opaque pixel, which shows the drawn colour with no
        // background mixed in. Jack b is expected at x = 36 + 80 * b and y = 244, so a pixel found
        // at x = 3 of jack 2 is checked at page x = 36 + 160 + 3 = 199.
        for (int y = 0; y < jacks.getHeight() && found.x < 0; ++y)
            for (int x = 0; x < 45 && found.x < 0; ++x)
                if (jacks.getPixelAt(45 * b + x, y).getAlpha() == 255) found = {36 + 80 * b + x, 244 + y};
        // Without an opaque pixel the position would stay at -1 and the colour checks below would
        // sample outside the image.
        ASSERT_GE(found.x, 0) << b;
        solid.push_back(found);
    }
    struct Case
    {
        int layer, model;
        std::array<uint32_t, 4> colour;
    };
    // The panel colour is what remains at a jack's position when no jack is drawn there.
    const uint32_t panel = colours::panelGrey;
    const uint32_t lit = colours::midGrey;
    const uint32_t grey = colours::dimGrey;
    const Case cases[] = {
        {0, 0, {lit, lit, lit, lit}},
        {0, 2, {lit, lit, grey, grey}},
        {6, 0, {panel, panel, panel, panel}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " model " << c.model);
        CE->guiprefs->vexoModel->setPos(c.model);
        CE->cclayer->setPos(c.layer);
        guitest::settle();
        // Calling paint() directly draws the page itself without its child components, so a widget
        // lying over a jack cannot change the sampled pixel.
        juce::Image shot(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g(shot);
        page.paint(g);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(
                shot.getPixelAt(solid[static_cast<size_t>(b)].x, solid[static_cast<size_t>(b)].y).getARGB(),
                c.colour[static_cast<size_t>(b)])
                << b;
    }
    // The model is a global preference that the fixture does not reset.
    CE->guiprefs->vexoModel->setPos(0);
}

// The DAW switches show while the DAW remote is on and choose the four DAW layers; the lit one
// follows the layer, whoever sets it.
TEST_F(AssignEditTest, DawSwitchesChooseTheDawLayers)
{
    ncl::Cpar* const dawOn = CE->daw->on;
    // The second 0 checks that the switches disappear again, not just that they start hidden.
    for (int on : {0, 1, 0})
    {
        dawOn->setPos(on);
        guitest::settle();
        for (int n = 0; n < 4; ++n) EXPECT_EQ(page.dawSwitch(n).isVisible(), on == 1) << n;
    }
    // The remote stays on for the cases below, since the switches are shown only then.
    dawOn->setPos(1);
    guitest::settle();
    struct Case
    {
        // The first three fields are the starting selection and the switch to click; the others
        // are the expected result. Switch n leads to layer n + 2. Coming from the encoder, the
        // selection must move to the upper button, while element 2 is kept, as the second case
        // shows.
        int fromLayer, fromElement, daw;
        int layer;
        const char* label;
        int element;
    };
    const Case cases[] = {
        {6, ENC, 0, 2, "DAW LAYER 1", UPPER},
        {6, 2, 1, 3, "DAW LAYER 2", 2},
        {0, UPPER, 2, 4, "DAW LAYER 3", UPPER},
        {2, UPPER, 3, 5, "DAW LAYER 4", UPPER},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CE->cclayer->setPos(c.fromLayer);
        guitest::settle();
        element().setPos(c.fromElement);
        guitest::settle();
        page.dawSwitch(c.daw).triggerClick();
        guitest::settle();
        EXPECT_EQ(CE->cclayer->getPos(), c.layer);
        EXPECT_EQ(page.layerLabel().getText(), c.label);
        EXPECT_EQ(element().getPos(), c.element);
        EXPECT_FALSE(page.colourButton().isVisible());
        EXPECT_FALSE(page.gpioMode().isVisible());
        for (int n = 0; n < 4; ++n) EXPECT_EQ(page.dawSwitch(n).getToggleState(), n == c.daw) << n;
    }
    // Leaving the DAW layers without touching a switch must put out the one that was lit.
    CE->cclayer->setPos(6);
    guitest::settle();
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(page.dawSwitch(n).getToggleState()) << n;
    dawOn->setPos(0);
    guitest::settle();
}

// The arrows move through layers "1" .. "D4" and clamp at both ends; from the layers before, either
// goes to "LAYER 1".
TEST_F(AssignEditTest, ArrowsClampAtTheNumberedLayers)
{
    struct Case
    {
        int from;
        bool right;
        int to;
        const char* label;
    };
    // Layers 6 to 30 are the numbered ones. Within them an arrow moves by one, as from 21 to 22,
    // and stops at 6 and 30. From 0 to 5 both directions end at 6, so 3 with the left arrow goes
    // up to 6 and not down to 2.
    const Case cases[] = {
        {6, false, 6, "LAYER 1"},    {30, true, 30, "DCA 13-16"}, {7, false, 6, "LAYER 1"},
        {29, true, 30, "DCA 13-16"}, {21, true, 22, "USER 1-4"},  {0, false, 6, "LAYER 1"},
        {1, true, 6, "LAYER 1"},     {3, false, 6, "LAYER 1"},    {5, true, 6, "LAYER 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.right ? " right" : " left"));
        CE->cclayer->setPos(c.from);
        guitest::settle();
        // The left arrow's toggle state tells whether the current layer is a numbered one. It is
        // still on at layer 6, where a click no longer moves anything.
        EXPECT_EQ(page.leftArrow().getToggleState(), c.from > 5);
        // The handler is called directly, so the result does not depend on a queued click message.
        page.buttonClicked(c.right ? &page.rightArrow() : &page.leftArrow());
        guitest::settle();
        EXPECT_EQ(CE->cclayer->getPos(), c.to);
        EXPECT_EQ(page.layerLabel().getText(), c.label);
    }
}

// A list position chooses its layer; the DAW layers have none.
TEST_F(AssignEditTest, LayerListSetsTheLayer)
{
    struct Case
    {
        int position;
        int layer;
        const char* label;
        bool colour;
        bool gpioMode;
    };
    // Positions 0 and 1 are layers 0 and 1; from position 2 on, the layer is the position plus 4,
    // because layers 2 to 5 are skipped. Position 18 therefore gives layer 22. The fixture starts
    // on layer 6, so position 2 proves something only because other layers are chosen before it.
    const Case cases[] = {
        {18, 22, "USER 1-4", true, false},  {0, 0, "GPIO", false, true},
        {1, 1, "USER LAYER", false, false}, {2, 6, "LAYER 1", true, false},
        {26, 30, "DCA 13-16", true, false}, {22, 26, "MAIN/MTX 5-8", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        page.layerList().setPos(c.position);
        guitest::settle();
        EXPECT_EQ(CE->cclayer->getPos(), c.layer);
        EXPECT_EQ(page.layerLabel().getText(), c.label);
        EXPECT_EQ(page.colourButton().isVisible(), c.colour);
        EXPECT_EQ(page.gpioMode().isVisible(), c.gpioMode);
    }
    // A DAW layer can still be set through the parameter, and the label must follow even though
    // the list has no position for it.
    CE->cclayer->setPos(3);
    guitest::settle();
    EXPECT_EQ(page.layerLabel().getText(), "DAW LAYER 2");
    EXPECT_FALSE(page.colourButton().isVisible());
}

// The GPIO switch selects the GPIO layer and its upper button, whatever was edited.
TEST_F(AssignEditTest, GpioSwitchSelectsTheUpperButton)
{
    // Both elements that the GPIO layer does not offer are tried, starting from a layer where they
    // can be edited.
    for (int e : {0, 2})
    {
        SCOPED_TRACE(e);
        CE->cclayer->setPos(6);
        element().setPos(e);
        guitest::settle();
        page.gpioSwitch().triggerClick();
        guitest::settle();
        EXPECT_EQ(CE->cclayer->getPos(), 0);
        EXPECT_EQ(element().getPos(), UPPER);
        EXPECT_FALSE(page.colourButton().isVisible());
        EXPECT_TRUE(page.gpioMode().isVisible());
        EXPECT_EQ(page.layerLabel().getText(), "GPIO");
        // Only the upper button of each block remains on this layer, so the knob and the second
        // button must be hidden.
        for (int b = 0; b < 4; ++b)
        {
            EXPECT_FALSE(page.block(b).knob().isVisible()) << b;
            EXPECT_FALSE(page.block(b).button(1).isVisible()) << b;
        }
    }
}

// Which value columns a function shows, and under which headings.
TEST_F(AssignEditTest, FunctionChoosesTheColumns)
{
    struct Case
    {
        const char* name;
        int element;
        int mode;
        int s1;
        // 'S' strip list, 'V' value list, 'F' effect parameters, '-' none.
        char column1;
        char column2;
        // An empty string demands an empty heading. A null pointer only demands that there is some
        // heading, without fixing its words.
        const char* heading2;
    };
    const Case cases[] = {
        {"encoder OFF", ENC, 0, -1, '-', '-', ""},
        {"encoder fader", ENC, 1, -1, 'S', '-', ""},
        {"encoder selected send", ENC, 4, -1, 'S', '-', ""},
        {"encoder fixed send", ENC, 5, -1, 'S', 'S', "SEND BUS"},
        {"encoder effect", ENC, 6, -1, 'V', 'F', nullptr},
        {"button OFF", UPPER, 0, -1, '-', '-', ""},
        {"button mute", UPPER, 1, -1, 'S', '-', ""},
        {"button effect parameter", UPPER, 9, -1, 'V', 'F', nullptr},
        {"button page to the sends", UPPER, 13, 13, 'V', 'S', "SEND"},
        {"button other page", UPPER, 13, 2, 'V', '-', ""},
        {"button fader page", UPPER, 14, -1, 'V', 'V', nullptr},
        {"button scenes", UPPER, 20, -1, 'V', '-', ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        assign(c.element, c.mode, c.s1);
        // Reports one letter for each column by asking the lists in a fixed order. Effect
        // parameters can appear in the second column only, so column 0 is never reported as 'F'.
        const auto shown = [&](int col)
        {
            if (page.stripList(col).isVisible()) return 'S';
            if (page.valueList(col).isVisible()) return 'V';
            if (col == 1 && page.fxParamList().isVisible()) return 'F';
            return '-';
        };
        // The two cases of button mode 13 differ only in the first slot's step: 13 brings up a
        // strip list in the second column, 2 leaves it empty. The columns thus depend on the slot
        // value as well as on the function.
        EXPECT_EQ(shown(0), c.column1);
        EXPECT_EQ(shown(1), c.column2);
        EXPECT_EQ(page.heading(0).getText().isEmpty(), c.mode == 0);
        if (c.heading2 != nullptr)
            EXPECT_EQ(page.heading(1).getText(), c.heading2);
        else
            EXPECT_FALSE(page.heading(1).getText().isEmpty());
        assign(c.element, 0);
    }
}

// A slot at step 30 scrolls its list so that the step is the last row shown.
TEST_F(AssignEditTest, ListsScrollToTheValue)
{
    // The lists scroll to the values when the control is chosen.
    ce::CuserControlElement* midi = CCE->user->element(6, 1, UPPER);
    // The function and step are written while block 0 is still selected. Selecting block 1
    // afterwards is what makes the list scroll.
    midi->mode->setPos(21);
    guitest::settle();
    midi->slot[1]->setPos(30);
    guitest::settle();
    block().setPos(1);
    guitest::settle();
    AssignParamTable& list = page.valueList(1);
    ASSERT_TRUE(list.isVisible());
    // Seven rows are shown, so step 30 sits in the last one, row 6, when the offset is 30 - 6 =
    // 24. Row 0 then shows step 24.
    EXPECT_EQ(list.offset(), 24);
    EXPECT_EQ(list.selectedRow(), 6);
    EXPECT_EQ(list.row(6).getText(), "CC  30");
    EXPECT_EQ(list.row(0).getText(), "CC  24");
    midi->mode->setPos(0);

    ce::CuserControlElement* mute = CCE->user->element(6, 2, UPPER);
    mute->mode->setPos(1);
    guitest::settle();
    mute->slot[0]->setPos(30);
    guitest::settle();
    block().setPos(2);
    guitest::settle();
    AssignChannelTable& strips = page.stripList(0);
    ASSERT_TRUE(strips.isVisible());
    EXPECT_EQ(strips.offset(), 24);
    EXPECT_EQ(strips.selectedRow(), 6);
    EXPECT_TRUE(strips.tile(6).selected);
    EXPECT_FALSE(strips.tile(5).selected);
    EXPECT_EQ(strips.tile(6).strip(), CaudioEngine::stripAt(30));

    // A click on the first row writes its step.
    strips.mouseDown(guitest::mouseEvent(strips, 20, 10));
    guitest::settle();
    EXPECT_EQ(mute->slot[0]->getPos(), 24);
    mute->mode->setPos(0);
}

// The send strips: 28 from the first bus, offsets 0..21.
TEST_F(AssignEditTest, SendStripListCoversBusesMainsAndMatrices)
{
    // Strip lists do not all start at the same strip: for this function, step 0 stands for strip
    // 48 of the engine.
    assign(ENC, 4, 0);
    AssignChannelTable& strips = page.stripList(0);
    ASSERT_TRUE(strips.isVisible());
    EXPECT_EQ(strips.rowCount(), 28);
    // With 28 rows and 7 shown, the last offset is 28 - 7 = 21. There, tile 6 shows strip 48 + 21
    // + 6 = 75, the last of the range.
    for (int offset : {0, 10, 21})
    {
        strips.offsetParam().setPos(offset);
        guitest::settle();
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(strips.tile(row).strip(), CaudioEngine::stripAt(48 + offset + row))
                << offset << " " << row;
    }
    // An offset beyond the end is held at 21, so the seven tiles stay filled.
    strips.offsetParam().setPos(30);
    EXPECT_EQ(strips.offset(), 21);
}

// The area list never offers the editor's own area.
TEST_F(AssignEditTest, AreaListOffersSevenAreas)
{
    assign(UPPER, 14);
    AssignParamTable& list = page.valueList(0);
    ASSERT_TRUE(list.isVisible());
    // Seven entries fit the seven visible rows, so the loop below sees the whole list without
    // scrolling.
    EXPECT_EQ(list.rowCount(), 7);
    for (int row = 0; row < 7; ++row) EXPECT_NE(list.row(row).getText(), "VEXOEDIT") << row;
    EXPECT_EQ(list.row(0).getText(), "LEFT");
    EXPECT_EQ(list.row(6).getText(), "VIRTUAL");
}

// Row texts of the value lists by function, column and entry.
TEST_F(AssignEditTest, ValueRowTexts)
{
    ce::CuserControlElement* e = CCE->user->element(6, 0, UPPER);
    struct Case
    {
        int mode;
        int slot;
        // The entry counts from zero. Scenes, channels and programs are displayed from one, so
        // scene entry 4 reads "#5", while controller and note numbers are displayed as they are.
        // In mode 8 the second column ends at entry 62, and entry 63 must give an empty text.
        int k;
        const char* text;
    };
    const Case cases[] = {
        {20, 0, 4, "SCENE  #5"}, {21, 1, 7, "CC  7"},  {22, 0, 2, "CH 3"},   {23, 1, 60, "NOTE  #60"},
        {24, 0, 0, "CH 1"},      {25, 1, 2, "PGM  3"}, {25, 0, 15, "CH 16"}, {8, 1, 62, "SELECTED CH SENDS"},
        {8, 1, 63, ""},          {8, 0, 1, "CENTER"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " entry " << c.k);
        e->mode->setPos(c.mode);
        guitest::settle();
        const assignRows::Row r = assignRows::valueRow(e->slot[c.slot], c.mode, false, c.slot == 1, c.k);
        EXPECT_EQ(r.text, c.text);
    }
    e->mode->setPos(0);
}

// A long model name is cut to the row's 24 characters.
TEST_F(AssignEditTest, SpillRowOfALongModelNameStaysWithin24Characters)
{
    // Unit 15 is the one displayed as "FX 16", and entry 31 of the second column is its row.
    ncl::Cpar* mdl = AE->fx->units[15]->mdl;
    int longModel = -1;
    // The prefix "FX 16:  " takes 8 characters, so a name of 17 makes 25, one more than the row
    // holds. A shorter name would fit and leave the cut untested.
    for (int i = 0; i < mdl->steps() && longModel < 0; ++i)
        if (const char* t = mdl->getEnum(i, false); t != nullptr && std::strlen(t) == 17) longModel = i;
    ASSERT_GE(longModel, 0);
    const int before = mdl->getPos();
    mdl->setPos(longModel);
    ce::CuserControlElement* e = CCE->user->element(6, 0, UPPER);
    e->mode->setPos(8);
    guitest::settle();
    const juce::String row = assignRows::valueRow(e->slot[1], 8, false, true, 31).text;
    EXPECT_TRUE(row.startsWith("FX 16:  ")) << row;
    // The upper bound checks the cut; the lower one makes sure that most of the name survives it.
    EXPECT_LE(row.length(), 24);
    EXPECT_GE(row.length(), 20);
    e->mode->setPos(0);
    // The effect model lies outside the layer's elements, so the test puts it back.
    mdl->setPos(before);
}

// Two-step effect parameters read " (SW)" on buttons only; undefined parameters read nothing.
TEST_F(AssignEditTest, EffectParameterRowsMarkSwitchesOnButtons)
{
    ae::Cfxunit* u = AE->fx->units[0];
    int twoStep = -1, manyStep = -1, undefined = -1;
    // The first model with a switch, a wider parameter and a slot it leaves undefined.
    for (int m = 1; m < u->mdl->steps() && (twoStep < 0 || manyStep < 0 || undefined < 0); ++m)
    {
        // Loading a model changes the step counts of the unit's slots, so they are read only after
        // this.
        u->mdl->setPos(m);
        // The three indices start afresh for each model because they must all come from the same
        // one. When the loop ends with all of them found, that model is still loaded, and the row
        // checks below rely on it.
        twoStep = manyStep = undefined = -1;
        for (int k = 0; k < ae::fxSlotCount; ++k)
        {
            const int steps = u->slots[k]->steps();
            if (steps == 2 && twoStep < 0) twoStep = k;
            if (steps > 2 && manyStep < 0) manyStep = k;
            if (steps <= 1 && undefined < 0) undefined = k;
        }
    }
    ASSERT_GE(twoStep, 0);
    ASSERT_GE(manyStep, 0);
    ASSERT_GE(undefined, 0);
    bool keep = false;
    // The second argument tells encoder from button: with the same two-step parameter, only the
    // button row carries the suffix.
    EXPECT_TRUE(assignRows::fxParamRow(0, false, twoStep, keep).text.endsWith(" (SW)"));
    EXPECT_FALSE(assignRows::fxParamRow(0, true, twoStep, keep).text.endsWith(" (SW)"));
    EXPECT_FALSE(assignRows::fxParamRow(0, false, manyStep, keep).text.endsWith(" (SW)"));
    EXPECT_FALSE(assignRows::fxParamRow(0, false, manyStep, keep).greyed);
    const assignRows::Row r = assignRows::fxParamRow(0, false, undefined, keep);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.greyed);
    u->mdl->setPos(0);
}

// CLR ALL resets the shown layer when confirmed on screen; an answer given while the page is away
// changes nothing, and so does a later confirmation of another question.
TEST_F(AssignEditTest, ClearAllResetsOnlyWhenConfirmedOnScreen)
{
    // Changes the light, the colour, one function and one name of a block, so a reset that forgets
    // one of these kinds is noticed.
    const auto dirty = []
    {
        ce::CuserControlBlock* b = CCE->user->layer(6)->block(2);
        b->led->setPos(1);
        b->col->setPos(5);
        b->elements[1]->mode->setPos(1);
        b->elements[1]->name->setString("KICK");
        guitest::settle();
    };
    // Returns the remaining values instead of a plain flag, so a failed check prints what was
    // left. The compared text ends in a space because the empty name follows it.
    const auto isClear = []
    {
        ce::CuserControlBlock* b = CCE->user->layer(6)->block(2);
        const std::string state = std::to_string(b->led->getPos()) + " " + std::to_string(b->col->getPos()) +
                                  " " + std::to_string(b->elements[1]->mode->getPos()) + " " +
                                  b->elements[1]->name->textCopy();
        return state == "0 0 0 " ? std::string("clear") : state;
    };
    struct Case
    {
        const char* name;
        bool onScreen;
        bool confirm;
        bool cleared;
    };
    const Case cases[] = {
        {"confirmed on screen", true, true, true},
        {"cancelled on screen", true, false, false},
        {"confirmed off screen", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        page.setVisible(true);
        dirty();
        page.buttonClicked(&page.clearButton());
        guitest::settle();
        ASSERT_TRUE(alertBox.isVisible());
        EXPECT_EQ(alertBox.line1Label->getText(), "RESET ALL CONTROLS");
        EXPECT_EQ(alertBox.line2Label->getText(), "ARE YOU SURE?");
        // Visibility changes between the question and its answer: the page asks while shown, and
        // in the last case is hidden by the time the confirmation arrives.
        page.setVisible(c.onScreen);
        (c.confirm ? alertBox.confirmButton : alertBox.cancelButton)->triggerClick();
        guitest::settle();
        EXPECT_EQ(isClear() == "clear", c.cleared) << isClear();
        EXPECT_FALSE(alertBox.isVisible());

        // Another page's question, confirmed while this page shows.
        page.setVisible(true);
        // The layer is dirtied again because the first case has just cleared it. If the page still
        // held on to its earlier question, this second confirmation would wipe the layer.
        dirty();
        bool answered = false;
        auto other = userUi().ask(UserUi::CONFIRM, {"OTHER"}, [&](UserUi::Answer) { answered = true; });
        guitest::settle();
        alertBox.confirmButton->triggerClick();
        guitest::settle();
        // Proves that the click really answered the other question; otherwise the unchanged layer
        // would say nothing.
        EXPECT_TRUE(answered);
        EXPECT_NE(isClear(), "clear");
    }
}

// A click on a block tile selects its control; the encoder only where the layer has one.
TEST_F(AssignEditTest, BlockClickSelectsItsControl)
{
    struct Case
    {
        int layer;
        // The height within the tile picks the control: 40 hits the encoder, 100 the upper button
        // and 170 the third element. Where the layer lacks that control, the click must change
        // neither element nor block, so layer 22 at y = 40 stays on element 1 of block 0.
        int y;
        int tile;
        int element;
        int block;
    };
    // From block 0, upper button.
    const Case cases[] = {
        {6, 40, 2, 0, 2},  {6, 100, 3, 1, 3},  {6, 170, 1, 2, 1},
        {22, 40, 2, 1, 0}, {22, 100, 2, 1, 2}, {0, 170, 3, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " y " << c.y);
        CE->cclayer->setPos(c.layer);
        // Each case returns to the same selection, so an ignored click can be told from one that
        // took effect.
        block().setPos(0);
        element().setPos(1);
        guitest::settle();
        AssignBlock& tile = page.block(c.tile);
        tile.mouseDown(guitest::mouseEvent(tile, 40, c.y));
        guitest::settle();
        EXPECT_EQ(element().getPos(), c.element);
        EXPECT_EQ(block().getPos(), c.block);
    }
}

// The function list follows the edited control: 13 encoder types, 33 button types, coloured rows.
TEST_F(AssignEditTest, FunctionListFollowsTheControl)
{
    assign(ENC, 0);
    // The row count has to change with the kind of control, since encoders and buttons have
    // separate function lists.
    EXPECT_EQ(page.functionList().rowCount(), ce::CuserControlElement::encoderModes);
    // The list scrolls to the function when the control is chosen.
    CCE->user->element(6, 1, UPPER)->mode->setPos(29);
    guitest::settle();
    element().setPos(UPPER);
    block().setPos(1);
    guitest::settle();
    AssignTargetTable& list = page.functionList();
    EXPECT_EQ(list.rowCount(), ce::CuserControlElement::buttonModes);
    // Function 29 is placed in the last of seven rows, which gives the offset 29 - 6 = 23.
    EXPECT_EQ(list.offset(), 23);
    EXPECT_EQ(list.selectedRow(), 6);
    // Rows are 48 pixels high, so y = 8 + 96 = 104 falls in row 2. With the offset of 23, the
    // click must choose function 23 + 2 = 25.
    list.mouseDown(guitest::mouseEvent(list, 20, 8 + 48 * 2));
    guitest::settle();
    EXPECT_EQ(CCE->user->element(6, 1, UPPER)->mode->getPos(), 25);
    CCE->user->element(6, 1, UPPER)->mode->setPos(0);
    EXPECT_EQ(AssignTargetTable::rowColour(true, 6), 0xFF7F197Bu);
    EXPECT_EQ(AssignTargetTable::rowColour(false, 32), 0xFF0F7330u);
    // Button functions end at 32, so 33 is one past the end and must give plain black.
    EXPECT_EQ(AssignTargetTable::rowColour(false, 33), 0xFF000000u);
}

} // namespace
