/*
 * Checks the custom control window against the console model it edits. Tests write a layer, a
 * block element's function or a LED state into the model, let the message loop settle, and read
 * back titles, encoder displays and button colours; presses go the other way, from a block through
 * its section control to a strip or a tap target. A layer holds blocks, and in a block element 0
 * is the encoder while 1 and 2 are the upper and lower buttons. The model outlives a single case,
 * so tests put back much of what they change.
 */
#include "gui/assign/CCBlock.h"
#include "gui/assign/CustomControl.h"

#include "gui/assign/AssignSelection.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class CustomControlTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Layer 6 is "LAYER 1", the first one the arrows can reach, so tests start on a known
        // layer that has encoders.
        preference()->setPos(6);
        // Flashing is off by default here; the tap test turns it on for itself.
        CE->globals->tapflash->setPos(0);
        guitest::settle();
    }

    static ncl::Cpar* preference() { return CE->guiprefs->customcontrol[0]; }

    // Declared before the window, which gets its address, so the set is built first and destroyed
    // last.
    sfc::Ckzt_user set{nullptr, 0};
    CustomControl window{0, &set};
};

// Arrows move through the numbered, user-block, main/matrix and DCA layers only.
TEST_F(CustomControlTest, ArrowsStayWithinTheNumberedLayers)
{
    struct Case
    {
        int from;
        bool right;
        const char* titleBefore;
        int to;
        const char* titleAfter;
    };
    // Below 6 either arrow leads to 6, whatever its direction. From 6 to 30 they move by one and
    // stop at the ends: 6 left stays 6, 30 right stays 30.
    const Case cases[] = {
        {6, false, "LAYER 1", 6, "LAYER 1"},      {3, true, "DAW LAYER 2", 6, "LAYER 1"},
        {3, false, "DAW LAYER 2", 6, "LAYER 1"},  {0, true, "GPIO", 6, "LAYER 1"},
        {1, false, "USER LAYER", 6, "LAYER 1"},   {7, false, "LAYER 2", 6, "LAYER 1"},
        {21, true, "LAYER 16", 22, "USER 1-4"},   {26, true, "MAIN/MTX 5-8", 27, "DCA 1-4"},
        {30, true, "DCA 13-16", 30, "DCA 13-16"}, {29, false, "DCA 9-12", 28, "DCA 5-8"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.right ? " right" : " left"));
        preference()->setPos(c.from);
        guitest::settle();
        EXPECT_EQ(window.title().getText(), c.titleBefore);
        // Lit from layer 6 upwards, so it is also lit on 6, where a step left changes nothing.
        EXPECT_EQ(window.leftArrow().getToggleState(), c.from > 5);
        window.buttonClicked(c.right ? &window.rightArrow() : &window.leftArrow());
        guitest::settle();
        EXPECT_EQ(preference()->getPos(), c.to);
        EXPECT_EQ(window.title().getText(), c.titleAfter);
    }
}

// A choice in the layer list sets the preference; the preference sets the choice back.
TEST_F(CustomControlTest, LayerChoiceSetsThePreference)
{
    struct Case
    {
        int choice;
        int preference;
        const char* title;
    };
    // Choice 0 stands for layer 1 and the others for choice plus 5, so 16 gives 21 and 25 gives
    // 30. Layers 0 and 2 to 5 have no choice in the list.
    const Case cases[] = {
        {0, 1, "USER LAYER"}, {1, 6, "LAYER 1"},        {16, 21, "LAYER 16"},
        {17, 22, "USER 1-4"}, {21, 26, "MAIN/MTX 5-8"}, {25, 30, "DCA 13-16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        window.layerChoice().setPos(c.choice);
        guitest::settle();
        EXPECT_EQ(preference()->getPos(), c.preference);
        EXPECT_EQ(window.title().getText(), c.title);
        // The preference writes the choice back, and the round trip must end on the same row.
        EXPECT_EQ(window.layerChoice().getPos(), c.choice);
    }
}

// The layers without an encoder move the followed element to a button.
TEST_F(CustomControlTest, LayersWithoutEncoderSelectAButton)
{
    struct Case
    {
        int layer;
        int before;
        int after;
    };
    // Element 0 is the encoder. Layers 1 and 3 turn 0 into 1 and layer 3 keeps 2, layer 0 moves
    // even 2 to 1, and layer 6 leaves the element as it was.
    const Case cases[] = {{6, 0, 0}, {6, 2, 2}, {1, 0, 1}, {3, 2, 2}, {3, 0, 1}, {0, 2, 1}, {0, 0, 1}};
    ncl::CparInt& element = assignParam();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " element " << c.before);
        // Going through layer 12 first makes the write below a real change of layer, also for the
        // cases on layer 6, and lets element 0 be set beforehand.
        preference()->setPos(12);
        guitest::settle();
        element.setPos(c.before);
        preference()->setPos(c.layer);
        guitest::settle();
        EXPECT_EQ(element.getPos(), c.after);
    }
    element.setPos(1);
}

// The list greys the layers the console model lacks, all still selectable.
TEST_F(CustomControlTest, LayerListGreysByConsoleModel)
{
    const juce::Colour grey(colours::dimGrey);
    struct Case
    {
        int model;
        std::vector<int> greyed;
    };
    // Rows are the choices of the layer list: 0 is the user layer, 1 to 16 the numbered layers, 17
    // to 25 the user blocks, main/matrix and DCA. Model 2 greys exactly the rows that model 0
    // leaves plain.
    const Case cases[] = {
        {0, {17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {1, {0, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.model);
        CE->guiprefs->vexoModel->setPos(c.model);
        guitest::settle();
        EXPECT_EQ(window.userSwitch().isVisible(), c.model == 0);
        // The list is built anew for each model; made owns it, and list is only a typed view that
        // is valid as long as made lives.
        auto made = window.makeLayerList();
        auto* list = dynamic_cast<gui_modules::VexoListBox*>(made.get());
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < 26; ++row)
        {
            const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), row) != c.greyed.end();
            EXPECT_EQ(list->labels[static_cast<size_t>(row)]->findColour(juce::Label::textColourId) == grey,
                      greyed)
                << row;
            EXPECT_TRUE(list->enabled[row]) << row;
        }
    }
    CE->guiprefs->vexoModel->setPos(0);
}

// The encoder display of a block by the encoder's function: parameter, indicator, name and colour;
// a lit block paints its own colour over the named one except for MIDI and the recorders.
TEST_F(CustomControlTest, EncoderDisplayFollowsTheFunction)
{
    constexpr int kick = 3;
    constexpr int matrix2 = 69;
    ae::Cchannel* const source = CaudioEngine::stripAt(kick);
    ae::Cgroup* const dca = AE->groups[2];
    ae::Cfxunit* const fx = AE->fx->units[2];
    // Layer 6, block 1, element 0: the encoder that window.block(1) displays while the preference
    // is on 6.
    ce::CuserControlElement* const e = CCE->user->element(6, 1, 0);
    ce::CuserControlBlock* const b = CCE->user->layer(6)->block(1);
    // A send target's strip is 48 plus the slot value used in the cases: 1 gives bus strip 49, 17
    // gives main strip 65, 21 gives matrix strip 69.
    const struct
    {
        int strip;
        const char* name;
        int col;
    } names[] = {{kick, "KICK", 4},
                 {49, "BUS TWO", 7},
                 {53, "BUS SIX", 8},
                 {65, "MAIN TWO", 11},
                 {matrix2, "MTX TWO", 13}};
    for (const auto& n : names)
    {
        CaudioEngine::stripAt(n.strip)->actName->setString(n.name);
        CaudioEngine::stripAt(n.strip)->actCol->setPos(n.col);
    }
    dca->namePar->setString("DRUMS");
    dca->col->setPos(5);
    // Differs from the colour numbers given to the strips and the DCA, so a lit block can be told
    // from a named one.
    b->col->setPos(9);
    // The recorder displays hide over a list of one entry or none.
    for (const char* max : {"sessionlen", "markers", "sessions"})
        for (const char* card : {"cards.vlive.1.$stat.", "cards.vlive.2.$stat."})
            ae::parAt(AE, (std::string(card) + max).c_str())->setPos(10);
    const uint32_t lit = cc_chcolors[9];

    // No parameter and no name together mean that the display is hidden. A null name or a zero
    // colour on a visible display is not checked, and max is set only for the recorders.
    struct Case
    {
        const char* what;
        int mode, s1, s2, selected;
        bool blockLit;
        ncl::Cpar* par;
        int type;
        const char* name;
        uint32_t colour;
        ncl::Cpar* max = nullptr;
    };
    // For a selected strip, slot values 16 and up reach the mains first, so 17 is mains[1]; the
    // matrices follow and continue the sends after the 16 buses, so 21 is sends[17]. In the effect
    // cases the first slot picks the unit and the second the parameter, with 40 giving the mix.
    const Case cases[] = {
        {"fader", 1, kick, 0, 0, false, source->fdr, 0, "KICK", cc_chcolors[4]},
        {"fader, lit block", 1, kick, 0, 0, true, source->fdr, 0, "KICK", lit},
        {"pan", 2, kick, 0, 0, false, source->pan, 5, "KICK", cc_chcolors[4]},
        {"DCA", 3, 2, 0, 0, false, dca->fdr, 0, "DRUMS", cc_chcolors[5]},
        {"DCA, lit block", 3, 2, 0, 0, true, dca->fdr, 0, "DRUMS", lit},
        {"selected strip to bus 2", 4, 1, 0, kick, false, source->sends[1]->lvl, 0, "BUS TWO",
         cc_chcolors[7]},
        {"selected strip to main 2", 4, 17, 0, kick, false, source->mains[1]->lvl, 0, "MAIN TWO",
         cc_chcolors[11]},
        {"selected strip to matrix 2", 4, 21, 0, kick, true, source->sends[17]->lvl, 0, "MTX TWO", lit},
        {"selected matrix sends nowhere", 4, 1, 0, matrix2, false, nullptr, 0, nullptr, 0},
        {"strip to bus 6", 5, kick, 5, 0, false, source->sends[5]->lvl, 0, "BUS SIX", cc_chcolors[8]},
        {"effect parameter", 6, 2, 4, 0, false, fx->slots[4], 6, nullptr, colours::cyan},
        {"effect mix, lit block", 6, 2, 40, 0, true, fx->fxmix, 6, nullptr, lit},
        {"phones", 8, 0, 0, 0, false, ae::parAt(AE, "cfg.mon.1.lvl"), 0, "PHONES LVL", colours::amber},
        {"speaker", 8, 1, 0, 0, false, ae::parAt(AE, "cfg.mon.2.lvl"), 0, "SPEAKER LVL", colours::amber},
        {"talkback", 8, 2, 0, 0, false, ae::parAt(AE, "cfg.talk.lvl"), 0, "TALK LVL", colours::olive},
        {"talkback, lit block", 8, 2, 0, 0, true, ae::parAt(AE, "cfg.talk.lvl"), 0, "TALK LVL", lit},
        {"MIDI value keeps its colour", 10, 3, 7, 0, true, e->slot[2], 6, "MIDI VALUE", colours::brick},
        {"recorder A time", 11, 0, 0, 0, true, ae::parAt(AE, "cards.vlive.1.$stat.etime"), 7, "TIME",
         colours::springGreen, ae::parAt(AE, "cards.vlive.1.$stat.sessionlen")},
        {"recorder B marker", 12, 1, 0, 0, false, CCE->user->markerpos[1], 7, "POSITION",
         colours::springGreen, ae::parAt(AE, "cards.vlive.2.$stat.markers")},
        {"recorder A session", 11, 2, 0, 0, false, CCE->user->sessionpos[0], 7, "POSITION",
         colours::springGreen, ae::parAt(AE, "cards.vlive.1.$stat.sessions")},
        {"DAW V-POT names itself without a parameter", 7, 3, 0, 0, false, nullptr, 6, "V-POT", 0},
        {"lights hide the display", 9, 0, 0, 0, false, nullptr, 0, nullptr, 0},
        {"no function", 0, 0, 0, 0, false, nullptr, 0, nullptr, 0},
    };
    const gui_modules::Encoder& display = window.block(1).encoderDisplay();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the function first, so a display left by the case before cannot pass for the new
        // one.
        e->mode->setPos(0);
        guitest::settle();
        CE->selidx->setPos(c.selected);
        b->led->setPos(c.blockLit ? 1 : 0);
        // The function sets the ranges of the slots.
        e->mode->setPos(c.mode);
        // Lets the new function take hold before the slots are written, since a value such as 40
        // has to fit the range it sets.
        guitest::settle();
        e->slot[0]->setPos(c.s1);
        e->slot[1]->setPos(c.s2);
        guitest::settle();
        // The DAW case has no parameter but a name, and that is enough to show the display.
        EXPECT_EQ(display.isVisible(), c.par != nullptr || c.name != nullptr);
        if (!display.isVisible()) continue;
        EXPECT_EQ(display.param, c.par);
        EXPECT_EQ(display.encoderType, c.type);
        if (c.colour != 0)
        {
            EXPECT_EQ(display.indicatorColour, c.colour);
        }
        // Null except for the recorders, so a maximum from an earlier function must not stay
        // behind.
        EXPECT_EQ(display.maxParam, c.max);
        if (c.name != nullptr)
        {
            EXPECT_EQ(display.nameLabel.getText(), c.name);
        }
    }
    e->mode->setPos(0);
    b->led->setPos(0);
    CE->selidx->setPos(0);
    guitest::settle();
}

// switches, tap-tempo targets and disabled parameters stay buttons.
TEST_F(CustomControlTest, EffectParameterButtonBecomesAnEncoder)
{
    const auto par = [](const char* name, unsigned flags, int max)
    { return std::make_unique<ncl::CparInt>(nullptr, name, nullptr, flags, 0, max); };
    struct Case
    {
        const char* what;
        std::unique_ptr<ncl::CparInt> target;
        bool blockLit;
        bool encoder;
    };
    // A range of 0 to 2 is enough for an encoder, 0 to 1 is a switch. "time" and "spd" have many
    // steps but stay buttons because they are tapped.
    Case cases[] = {
        {"three steps", par("type", 0, 2), false, true},
        {"three steps, lit block", par("type", 0, 2), true, true},
        {"a switch", par("on", 0, 1), false, false},
        {"tap time", par("time", 0, 3000), false, false},
        {"tap speed", par("spd", 0, 100), false, false},
        {"disabled", par("type", ncl::F_DISABLED, 2), false, false},
    };
    ce::CuserControlBlock* const b = CCE->user->layer(6)->block(3);
    b->col->setPos(12);
    // Element 2 is the lower button, which the block knows as control 1, since its controls do not
    // count the encoder.
    ce::CuserControlElement* const e = CCE->user->element(6, 3, 2);
    e->mode->setPos(9);
    guitest::settle();
    CCBlock& block = window.block(3);
    sfc::Ckzt_user_element* const control = block.control(1);
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        b->led->setPos(c.blockLit ? 1 : 0);
        guitest::settle();
        // The target is set on the control directly, so no parameter change tells the block; the
        // callback below makes it look again.
        control->target = c.target.get();
        block.listener_callback(CCBlock::blockId, nullptr);
        const gui_modules::Encoder& p = block.paramEncoder(1);
        EXPECT_EQ(p.isVisible(), c.encoder);
        EXPECT_EQ(block.button(1).isVisible(), !c.encoder);
        EXPECT_EQ(block.nameLabel(1).isVisible(), !c.encoder);
        if (!c.encoder) continue;
        EXPECT_EQ(p.param, c.target.get());
        EXPECT_EQ(p.indicatorColour, c.blockLit ? cc_chcolors[12] : colours::cyan);
        // The function name may hold "|" marks, which the encoder's label leaves out.
        EXPECT_EQ(p.nameLabel.getText(), juce::String(e->fname->textCopy()).removeCharacters("|"));
    }
    // The targets belong to the local cases, so the control must let go of them before they are
    // destroyed.
    control->target = nullptr;
    e->mode->setPos(0);
    b->led->setPos(0);
    guitest::settle();
    EXPECT_TRUE(block.button(1).isVisible());
}

juce::uint32 steppedNow = 0;
// A plain function, so that its address can serve as the block's clock; time moves only when the
// test adds to steppedNow.
juce::uint32 stepped()
{
    return steppedNow;
}

// Presses on a block's upper button tap the averaged interval into a tap-tempo target, and "8X" makes
// the button flash eight times at that period.
TEST_F(CustomControlTest, BlockTapsAndFlashesOnASteppedClock)
{
    ncl::CparLinFloat time(nullptr);
    time.defineLinFloat("time", nullptr, ncl::U_MS, 1.0f, 3000.0f, 1.0f, "%.0f");
    time.set(1.0f);
    CE->globals->tapflash->setPos(1);
    guitest::settle();
    guitest::Host host;
    host.add(window);
    CCBlock& block = window.block(0);
    block.clock = &stepped;
    sfc::Ckzt_user_element* control = block.control(0);
    control->functionType = 9;
    control->target = &time;

    std::vector<float> written;
    steppedNow = 100000;
    // The first press has no interval and leaves 1. Then the mean of the intervals is written in
    // whole milliseconds: 500, then 502 for 500 and 505, then 501 for 1503 / 3.
    for (juce::uint32 d : {0u, 500u, 505u, 498u})
    {
        steppedNow += d;
        const auto at = guitest::mouseEvent(block, 20, 100);
        block.mouseDown(at);
        block.mouseUp(at);
        written.push_back(time.state().value);
    }
    EXPECT_EQ(written, (std::vector<float>{1.0f, 500.0f, 502.0f, 501.0f}));
    EXPECT_EQ(block.tap(0).flashCount, 8);

    // The blink period follows the target, as the control's LED state sets it.
    control->tapPeriod = 501;
    block.listener_callback(CCBlock::upperLedId, nullptr);
    EXPECT_EQ(block.tapLabel(0).getText().isNotEmpty(), true);
    int flashes = 0;
    bool was = false;
    // 400 ticks of 50 ms are 20 s, while eight periods of 501 ms take about 4 s, so a ninth flash
    // would be seen.
    for (int t = 0; t < 400; ++t)
    {
        steppedNow += 50;
        block.listener_callback(CCBlock::tickId, nullptr);
        const bool lit = block.button(0).padColor == colours::amber;
        // Counts only the change from dark to lit; a flash lasts several ticks and would else be
        // counted more than once.
        flashes += lit && !was ? 1 : 0;
        was = lit;
    }
    EXPECT_EQ(flashes, 8);
    EXPECT_EQ(block.button(0).padColor, col_greyscale[5]);
    control->setOff();
}

// A press on a block reaches the control of the set's section under the window's block.
TEST_F(CustomControlTest, BlockPressReachesTheSectionControl)
{
    preference()->setPos(6);
    guitest::settle();
    // Block 2, element 2 is the lower button, so the block's control 1 gets function 1 on strip 4.
    ce::CuserControlElement* e = CCE->user->element(6, 2, 2);
    e->mode->setPos(1);
    e->slot[0]->setPos(4);
    guitest::settle();
    ae::Cchannel* strip = CaudioEngine::stripAt(4);
    strip->mute->setPos(0);
    CCBlock& block = window.block(2);
    ASSERT_EQ(block.control(1)->functionType, 1);
    // At x 20, a press at y 160 hits the lower button and one at y 100 the upper.
    const auto lower = guitest::mouseEvent(block, 20, 160);
    block.mouseDown(lower);
    block.mouseUp(lower);
    EXPECT_EQ(strip->mute->getPos(), 1);
    // The upper button of that block has no function: the mute stays.
    const auto upper = guitest::mouseEvent(block, 20, 100);
    block.mouseDown(upper);
    block.mouseUp(upper);
    EXPECT_EQ(strip->mute->getPos(), 1);
    // Block 1 is another section.
    window.block(1).mouseDown(lower);
    window.block(1).mouseUp(lower);
    EXPECT_EQ(strip->mute->getPos(), 1);
    // The key shows the control's LED state.
    for (int led : {4, 5, 1})
    {
        // States 4 and 5 have their own colours; 1 falls back to the grey of an unlit key, which
        // also shows that the colour is taken away again.
        block.control(1)->ledState->setPos(led);
        guitest::settle();
        EXPECT_EQ(block.button(1).padColor, led == 4   ? colours::coral
                                            : led == 5 ? colours::springGreen
                                                       : col_greyscale[5]);
    }
    e->mode->setPos(0);
    strip->mute->setPos(0);
    guitest::settle();
}

} // namespace
