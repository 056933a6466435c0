/*
 * Tests the small fields that show what a control is assigned to: a bus send, an effect parameter,
 * an insert switch or a MIDI controller. The fixture gives each strip a known name, colour and
 * input, so expected texts and colours follow from the strip number. A test then sets the field's
 * assignment and reads its labels, bound parameters or painted pixels. Changes made to a strip
 * afterwards reach the field through the message loop, so they are pumped for, or settled when the
 * field must ignore them.
 */
#include "core/colors.h"
#include "fx_test_env.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/strips/FxInfoField.h"
#include "gui/strips/FxParField.h"
#include "gui/strips/MidiFdrField.h"
#include "gui/strips/MidiField.h"
#include "gui/strips/S2BusField.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_insert.h"
#include "model/fx/ae_fx.h"
#include "strip_positions.h"
#include "widget_test_env.h"

#include <cstring>
#include <string>

namespace
{
using fxtest::unit;

// Kept as a plain number because the field's colour is compared as one; the two text colours below
// are compared with what a label returns.
constexpr uint32_t noTargetColour = 0xFFCBCBCB;
const juce::Colour dimText(0xFF8E8E8E);
const juce::Colour blackText(0xFF000000);

juce::String labelText(const juce::Label& l)
{
    return l.getText();
}

// Asks for the colour in effect, which may be set on the label itself or come from its look and
// feel.
juce::Colour colourOf(const juce::Label& l)
{
    return l.findColour(juce::Label::textColourId);
}

// The step of the unit's model list that holds the model with this code.
int modelStep(int u, const char* code)
{
    ncl::Cpar* mdl = unit(u)->mdl;
    // Compares the model's code, and the position found is what place() writes to the unit.
    for (int i = 0; i < mdl->steps(); ++i)
        if (std::strcmp(mdl->getEnum(i, true), code) == 0) return i;
    // Marks the test as failed but does not stop it; the 0 returned then leaves the unit without a
    // model.
    ADD_FAILURE() << "no model " << code;
    return 0;
}

// Strips and units are shared by the whole suite: each test gives the ones it uses known names,
// colours and assignments, and puts them back afterwards.
class AssignFieldsTest : public widgettest::EngineTest
{
protected:
    // Strip 49 becomes "N49" with colour 2. Colours repeat after 16 strips, so 48 and 64 share
    // colour 1 and only the names tell them apart.
    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        for (int i = 0; i < ae::Cchannel::stripCount; ++i)
        {
            strip(i)->actName->setString(("N" + std::to_string(i)).c_str(), -1, true);
            strip(i)->actCol->setPos(1 + i % 16, true);
            // Any position but 0 counts as connected. Strips without such an input, like the
            // buses, are left out.
            if (strip(i)->in->id[0] != nullptr) strip(i)->in->id[0]->setPos(1 + i, true);
        }
    }
    // Takes all units out of their inserts and back to no model, whichever ones a test has placed.
    // Other parameters a test changes, such as an insert's switch, it has to restore itself.
    void TearDown() override
    {
        for (int u = 0; u < ae::fxUnitCount; ++u)
        {
            unit(u)->mdl->setPos(0, true);
            unit(u)->a_chn->setPos(0, true);
            unit(u)->a_pos->setPos(0, true);
        }
        widgettest::EngineTest::TearDown();
    }

    // Puts unit u, running model `code`, into the pre (post false) or post insert of strip s
    // (-1: in no insert).
    static void place(int u, const char* code, int s, bool post)
    {
        unit(u)->mdl->setPos(modelStep(u, code), true);
        // The unit stores the strip plus one, with 0 for none: strip 2 is written as 3, and -1
        // becomes 0.
        unit(u)->a_chn->setPos(s + 1, true);
        unit(u)->a_pos->setPos(post ? 1 : 0, true);
    }

    // Parent for the fields a test paints or clicks. As a member it outlives those fields, which
    // are local to the test body.
    guitest::Host host;
};

// ---- send field ----

struct SendCase
{
    const char* what;
    // A strip index, or -1 for no source.
    int source;
    // Counts from the first bus: 0 to 15 are buses, 16 to 19 mains, 20 to 27 matrices. Adding 48
    // gives the strip, so 17 is strip 65, main 2.
    int destination;
    // The style asked for. The field may end up in the other one, see shownDestinationStyle.
    bool destinationStyle;
    bool valid;
    bool shownDestinationStyle;
    int target; // strip whose name and colour the bar shows, -1 none
    const char* name;
    const char* sourceLabel;
    const char* destinationLabel;
};

// The target is the strip of the highlighted side: the destination in destination style, otherwise
// the source. A send that does not exist falls back to the source, even when destination style was
// asked for.
TEST_F(AssignFieldsTest, SendFieldDecidesValidityTargetAndTexts)
{
    // Main 1 to matrix 2 gives 48 + 21 = 69, so the bar reads "N69". The same source to bus 3 is
    // no valid send and the bar stays with strip 64, "N64". Without a source the name can still be
    // the destination's, as in "N53", although there is no target and the bar stays light.
    const SendCase cases[] = {
        {"main 1 to bus 3 does not exist", 64, 2, true, false, false, 64, "N64", "M1", "B3"},
        {"main 1 to main 2 does not exist", 64, 17, false, false, false, 64, "N64", "M1", "M2"},
        {"main 1 to matrix 2 exists", 64, 21, true, true, true, 69, "N69", "M1", "MX2"},
        {"a matrix sends nowhere", 68, 21, false, false, false, 68, "N68", "MX1", "MX2"},
        {"channel 3 to bus 1, destination style", 2, 0, true, true, true, 48, "N48", "3", "B1"},
        {"channel 3 to bus 1, source style", 2, 0, false, true, false, 2, "N2", "3", "B1"},
        {"aux 1 to main 2", 40, 17, true, true, true, 65, "N65", "A1", "M2"},
        {"bus 1 to matrix 1", 48, 20, false, true, false, 48, "N48", "B1", "MX1"},
        {"no source, source style: the destination's name on a light bar", -1, 5, false, true, false, -1,
         "N53", "S", "B6"},
        {"no source, no destination", -1, -1, false, true, false, -1, "SELECTED", "S", "B1"},
        {"destination style without a destination names no strip", 2, -1, true, true, true, -1, "SELECTED",
         "3", "B1"},
        {"a destination past the last is none", 2, 28, true, true, true, -1, "SELECTED", "3", "B1"},
    };
    for (const SendCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh field points at destination 0, so the destination label of "no destination" reads B1.
        S2BusField f(80, 48, 0);
        f.setChannel(c.source);
        f.setSend2Bus(c.destination, c.destinationStyle);
        EXPECT_EQ(f.valid, c.valid);
        EXPECT_EQ(f.destinationStyle, c.shownDestinationStyle);
        EXPECT_EQ(f.target, c.target);
        EXPECT_EQ(f.colour, c.target >= 0 ? chColor(strip(c.target)->actCol->getPos()) : noTargetColour);
        EXPECT_EQ(labelText(f.nameLabel), c.name);
        EXPECT_EQ(labelText(f.sourceLabel), c.sourceLabel);
        EXPECT_EQ(labelText(f.destinationLabel), c.destinationLabel);
        // An invalid send hides its labels but still sets their texts, which is why the texts
        // above are compared in both cases.
        for (const juce::Label* l : {&f.nameLabel, &f.sourceLabel, &f.destinationLabel})
            EXPECT_EQ(l->isVisible(), c.valid);
        if (c.valid)
        {
            // The side whose strip colours the bar is written in black, the other one is dimmed.
            EXPECT_EQ(colourOf(f.sourceLabel), c.shownDestinationStyle ? dimText : blackText);
            EXPECT_EQ(colourOf(f.destinationLabel), c.shownDestinationStyle ? blackText : dimText);
        }
    }
}

// Samples single pixels: (1, 8) lies in the name bar, and the points at height 23 lie behind the
// source or destination label, clear of the text.
TEST_F(AssignFieldsTest, SendFieldPaintsItsBarByValidityAndSourceConnection)
{
    S2BusField f(80, 48, 0);
    host.add(f);

    f.setChannel(64);
    f.setSend2Bus(2, true);
    EXPECT_EQ(guitest::pixelAt(f, 1, 8), juce::Colour(0xFF2B2B2B)) << "not available: dark bar";

    f.setChannel(2);
    f.setSend2Bus(0, true);
    const juce::Colour busColour(chColor(strip(48)->actCol->getPos()));
    EXPECT_EQ(guitest::pixelAt(f, 1, 8), busColour);
    // The highlight box sits behind the destination label on the right.
    EXPECT_EQ(guitest::pixelAt(f, 80 - 38, 23), busColour);

    // Position 0 takes the input away from channel 3. The bar shows the bus, yet its brightness
    // depends on the source.
    strip(2)->in->id[0]->setPos(0, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return guitest::pixelAt(f, 1, 8) != busColour; }));
    const juce::Colour dimmed = guitest::pixelAt(f, 1, 8);
    EXPECT_LT(dimmed.getBrightness(), busColour.getBrightness() * 0.5f) << "unconnected source: dimmed bar";

    // Sources without an input connection (a bus) are never dimmed.
    f.setChannel(48);
    // Destination 20 is matrix 1. In source style the bar takes the colour of bus 1 itself,
    // undimmed.
    f.setSend2Bus(20, false);
    EXPECT_EQ(guitest::pixelAt(f, 1, 8), juce::Colour(chColor(strip(48)->actCol->getPos())));
    EXPECT_EQ(guitest::pixelAt(f, 2, 23), juce::Colour(chColor(strip(48)->actCol->getPos())))
        << "source style: the box sits behind the source label";
}

// Binding to a new target must end the binding to the old one; otherwise changes of bus 1 would
// overwrite what the field shows for bus 2.
TEST_F(AssignFieldsTest, SendFieldFollowsItsTargetAndLetsGoOfTheOldOne)
{
    S2BusField f(80, 48, 0);
    f.setChannel(2);
    f.setSend2Bus(0, true);

    strip(48)->actCol->setPos(7, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.colour == chColor(7); }));
    strip(48)->actName->setString("DRUMS", -1, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return labelText(f.nameLabel) == "DRUMS"; }));

    // Moved to bus 2: the first bus no longer reaches the field.
    f.setSend2Bus(1, true);
    EXPECT_EQ(labelText(f.nameLabel), "N49");
    strip(48)->actName->setString("OTHER", -1, true);
    strip(48)->actCol->setPos(9, true);
    // Lets a notification from the old target arrive, if there still is one, before the name and
    // colour are compared.
    guitest::settle();
    EXPECT_EQ(labelText(f.nameLabel), "N49");
    EXPECT_EQ(f.colour, chColor(strip(49)->actCol->getPos()));
}

TEST_F(AssignFieldsTest, SendFieldWithoutTargetIgnoresItsSourcesChanges)
{
    S2BusField f(80, 48, -1);
    f.setSend2Bus(5, false);
    // Destination 5 is strip 48 + 5 = 53. Its new name must not appear, since without a source the
    // field has no target to follow.
    strip(53)->actName->setString("CHANGED", -1, true);
    guitest::settle();
    EXPECT_EQ(labelText(f.nameLabel), "N53") << "the destination's name is read once, not followed";
    EXPECT_EQ(f.colour, noTargetColour);
}

TEST_F(AssignFieldsTest, SendFieldGeometryAndFontsFollowItsWidth)
{
    // At 80 the source label is 34 wide and the font 20 high; at 64 they are 26 and 16. The name
    // keeps its 16 at both widths.
    for (int w : {80, 64})
    {
        SCOPED_TRACE(w);
        S2BusField f(w, 48, 0);
        EXPECT_EQ(f.getBounds(), juce::Rectangle<int>(0, 0, w, 48));
        EXPECT_EQ(f.nameLabel.getBounds(), juce::Rectangle<int>(2, 0, w - 4, 16));
        EXPECT_EQ(f.sourceLabel.getBounds(), juce::Rectangle<int>(0, 20, w / 2 - 6, 24));
        EXPECT_EQ(f.destinationLabel.getBounds(), juce::Rectangle<int>(w / 2, 20, w / 2 - 4, 24));
        EXPECT_FLOAT_EQ(f.sourceLabel.getFont().getHeight(), w >= 80 ? 20.0f : 16.0f);
        EXPECT_FLOAT_EQ(f.destinationLabel.getFont().getHeight(), w >= 80 ? 20.0f : 16.0f);
        EXPECT_FLOAT_EQ(f.nameLabel.getFont().getHeight(), 16.0f);
        EXPECT_EQ(f.target, 48) << "built in destination style on the first destination";
    }
}

// ---- effect parameter field ----

struct ParNameCase
{
    const char* name;
    const char* longName;
    const char* shown;
};

// The field combines the parameter's name, the unit's model and number, and the strip whose insert
// holds the unit. The unit is shown counted from 1, so unit 2 reads "3".
TEST_F(AssignFieldsTest, EffectParameterFieldNamesParameterModelUnitAndChannel)
{
    place(2, "HALL", 2, true);
    ncl::Cpar* slot = unit(2)->slots[4];
    // Done after place(), because a change of model defines the slots anew and would replace this
    // name.
    slot->defineLinFloat("decay", "DECAY", 0, 0.1f, 10.0f, 0.1f, "%.1f");

    FxParField f(80, 48, nullptr);
    f.setFxPar(slot, 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(labelText(f.parLabel), "DECAY");
    EXPECT_EQ(labelText(f.unitLabel), "3");
    EXPECT_EQ(labelText(f.modelLabel), "HALL");
    EXPECT_EQ(labelText(f.channelLabel), "N2");
    EXPECT_EQ(f.strip, 2);
    EXPECT_EQ(f.insertPos, 2);
    EXPECT_EQ(f.colour, chColor(strip(2)->actCol->getPos()));

    // Moves the unit from the post to the pre insert of the same strip. The field tells them apart
    // as 2 and 1, with 0 for no insert, and gets the parameter again to take up the move.
    place(2, "HALL", 2, false);
    f.setFxPar(slot, 2);
    EXPECT_EQ(f.insertPos, 1);

    // No model and no insert.
    unit(2)->mdl->setPos(0, true);
    unit(2)->a_chn->setPos(0, true);
    f.setFxPar(unit(2)->fxmix, 2);
    EXPECT_EQ(labelText(f.modelLabel), "-");
    EXPECT_EQ(labelText(f.parLabel), "FX MIX");
    EXPECT_EQ(labelText(f.channelLabel), "NONE");
    EXPECT_EQ(f.insertPos, 0);
    EXPECT_EQ(f.colour, col_greyscale[5]);
    EXPECT_TRUE(f.isVisible());

    // The long name wins, then the short one, then "?". A null long name counts as an empty one.
    const ParNameCase names[] = {{"p", "LONG", "LONG"}, {"p", "", "p"}, {"", "", "?"}, {"p", nullptr, "p"}};
    for (const ParNameCase& n : names)
    {
        SCOPED_TRACE(n.shown);
        ncl::Cpar par(nullptr);
        par.defineInt(n.name, n.longName, 0, 0, 10);
        f.setFxPar(&par, 0);
        EXPECT_EQ(labelText(f.parLabel), n.shown);
    }
    f.setFxPar(nullptr, 0);
}

// A model's own slots, as its switch defines them: the names and the control follow the definition.
TEST_F(AssignFieldsTest, EffectFieldsBindARealModelParameter)
{
    place(3, "ST-DL", 6, true);
    ncl::Cpar* time = unit(3)->slots[0];
    ncl::Cpar* mode = unit(3)->slots[1];
    // Shows that the switch of model has really defined this slot before the fields are tested on
    // it.
    ASSERT_STREQ(time->name, "time");

    FxParField names(80, 48, nullptr);
    names.setFxPar(time, 3);
    EXPECT_EQ(labelText(names.parLabel), "TIME");
    EXPECT_EQ(labelText(names.modelLabel), "ST-DL");
    EXPECT_EQ(labelText(names.unitLabel), "4");
    EXPECT_EQ(names.insertPos, 2);

    FxInfoField control(80, 400, true);
    control.setFxPar(time, 3, false);
    EXPECT_TRUE(control.fader.isVisible());
    EXPECT_EQ(control.fader.param, time);
    control.setFxPar(mode, 3, false); // three modes: the three-position switch
    EXPECT_TRUE(control.switch3.isVisible());
    EXPECT_EQ(control.switch3.listener.get_par(), mode);

    place(3, "DIMCRS", 6, true);
    // The slot now belongs to another model, so the field must replace the three-position switch
    // with one that fits two positions.
    control.setFxPar(unit(3)->slots[0], 3, false); // "SW 1": the two-position switch
    EXPECT_TRUE(control.switch2.isVisible());
    names.setFxPar(unit(3)->slots[0], 3);
    EXPECT_EQ(labelText(names.parLabel), "SW 1");
    EXPECT_EQ(labelText(names.modelLabel), "DIMCRS");
    names.setFxPar(nullptr, 0);
    control.setFxPar(nullptr, 3, false);
}

TEST_F(AssignFieldsTest, EffectParameterFieldHidesWithoutParameterAndStopsListening)
{
    place(0, "PLATE", 5, true);
    FxParField f(80, 48, nullptr);
    f.setFxPar(unit(0)->fxmix, 0);
    ASSERT_EQ(labelText(f.channelLabel), "N5");

    // Without a parameter the field hides and also drops the channel, so text and colour return to
    // the state without an insert.
    f.setFxPar(nullptr, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(labelText(f.channelLabel), "NONE");
    EXPECT_EQ(f.colour, col_greyscale[5]);
    // Strip 5 was the channel until now; its new name must no longer get through.
    strip(5)->actName->setString("LATER", -1, true);
    guitest::settle();
    EXPECT_EQ(labelText(f.channelLabel), "NONE");

    // Shown again by hand, because the missing parameter has hidden it. Clearing only the channel
    // must then leave the visibility alone.
    f.setVisible(true);
    f.setChannel(-1);
    EXPECT_TRUE(f.isVisible()) << "no channel alone keeps the field shown";
    EXPECT_EQ(labelText(f.channelLabel), "NONE");
}

TEST_F(AssignFieldsTest, EffectParameterFieldFollowsTheChannelsNameAndColour)
{
    place(1, "ST-DL", 40, true);
    FxParField f(80, 48, nullptr);
    f.setFxPar(unit(1)->fxmix, 1);
    ASSERT_EQ(labelText(f.channelLabel), "N40");

    strip(40)->actName->setString("KEYS", -1, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return labelText(f.channelLabel) == "KEYS"; }));
    strip(40)->actName->setString("", -1, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return labelText(f.channelLabel) == "A1"; }))
        << "an empty name falls back to the strip's label";
    strip(40)->actCol->setPos(11, true);
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.colour == chColor(11); }));
}

// The square behind the unit number tells the insert by its colour: one for none, one for pre and
// one for post. The other rows keep their colours, except the channel row, which takes the
// strip's.
TEST_F(AssignFieldsTest, EffectParameterFieldPaintsTheInsertPosition)
{
    FxParField f(80, 48, nullptr);
    host.add(f);
    struct
    {
        bool inserted;
        bool post;
        uint32_t square;
    } cases[] = {{false, false, col_greyscale[6]}, {true, false, col_fixcol[8]}, {true, true, col_fixcol[4]}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.square);
        place(3, "CHORUS", c.inserted ? 0 : -1, c.post);
        f.setFxPar(unit(3)->fxmix, 3);
        // The square is the 13 pixels wide cell of the unit label; the three samples at x 75 lie
        // right of the texts, one in each row of 16 pixels.
        EXPECT_EQ(guitest::pixelAt(f, 1, 28), juce::Colour(c.square));
        EXPECT_EQ(guitest::pixelAt(f, 75, 24), juce::Colour(col_greyscale[2]));
        EXPECT_EQ(guitest::pixelAt(f, 75, 40), juce::Colour(col_fixcol[20]));
        EXPECT_EQ(guitest::pixelAt(f, 75, 8), juce::Colour(f.colour));
    }
}

// Three rows of 16 pixels fill the height of 48. In the middle row the unit label is 13 wide and
// the model label starts at 12, so they overlap by one pixel.
TEST_F(AssignFieldsTest, EffectParameterFieldGeometry)
{
    FxParField f(80, 48, nullptr);
    EXPECT_EQ(f.getBounds(), juce::Rectangle<int>(0, 0, 80, 48));
    EXPECT_EQ(f.channelLabel.getBounds(), juce::Rectangle<int>(0, 0, 80, 16));
    EXPECT_EQ(f.unitLabel.getBounds(), juce::Rectangle<int>(0, 16, 13, 16));
    EXPECT_EQ(f.modelLabel.getBounds(), juce::Rectangle<int>(12, 16, 68, 16));
    EXPECT_EQ(f.parLabel.getBounds(), juce::Rectangle<int>(0, 32, 80, 16));
    EXPECT_EQ(colourOf(f.modelLabel), juce::Colour(col_greyscale[6]));
    EXPECT_EQ(colourOf(f.channelLabel), juce::Colour(col_greyscale[0]));
}

// ---- effect control field ----

enum class Shown
{
    none,
    switch2,
    switch3,
    fader
};

struct ControlCase
{
    const char* what;
    const char* model;
    int strip; // insert holding the unit, -1 none
    bool post;
    int steps; // of the slot given; 0: the unit's "fxmix"; -1: no parameter
    // Whether the field is asked to offer the insert's switch next to the parameter's control.
    bool withInsert;
    Shown control;
    // Whether that switch is expected. It also takes an insert that holds the unit, so it can be
    // false with withInsert set.
    bool insertSwitch;
};

// Two independent choices are tested: the control, by the number of steps and the model, and the
// insert switch, by where the unit is placed. For an insert-type model such as "CHORUS" the mix
// gets no control although a parameter is given.
TEST_F(AssignFieldsTest, EffectControlFieldPicksControlAndInsertSwitch)
{
    const ControlCase cases[] = {
        {"reverb slot of two steps: a two-position switch, no insert switch", "HALL", 2, true, 2, false,
         Shown::switch2, false},
        {"reverb slot of three steps", "HALL", 2, true, 3, false, Shown::switch3, false},
        {"reverb slot of many steps: a fader", "HALL", 2, true, 50, false, Shown::fader, false},
        {"no parameter: nothing", "HALL", 2, true, -1, false, Shown::none, false},
        {"mix of a delay in the post insert of channel 3", "ST-DL", 2, true, 0, true, Shown::fader, true},
        {"mix of a delay in a pre insert", "ST-DL", 2, false, 0, true, Shown::fader, true},
        {"mix of an insert-type model: only the insert switch", "CHORUS", 2, true, 0, true, Shown::none,
         true},
        {"mix of the external model", "EXT", 7, true, 0, true, Shown::fader, true},
        {"mix of a delay in no insert", "ST-DL", -1, false, 0, true, Shown::fader, false},
        {"aux strips have no post insert", "ST-DL", 40, true, 0, true, Shown::fader, false},
        {"no parameter for the mix shows no fader", "ST-DL", 2, true, -1, true, Shown::none, true},
    };
    // Outlives the field, which may still be bound to it.
    ncl::Cpar any(nullptr);
    any.defineLinFloat("x", "X", 0, 0.0f, 1.0f, 0.01f, "%.2f");
    FxInfoField f(80, 400, true);
    for (const ControlCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Bind everything first, so that a stale binding would show.
        place(4, "HALL", 0, false);
        f.setFxPar(&any, 4, true);

        place(4, c.model, c.strip, c.post);
        ncl::Cpar* par = nullptr;
        if (c.steps == 0) par = unit(4)->fxmix;
        if (c.steps > 0)
        {
            par = unit(4)->slots[4];
            // Defined after place(), which may change the model and with it the slot. The range
            // ends at steps - 1, so two steps are the positions 0 and 1.
            par->defineInt("p5", "P5", 0, 0, c.steps - 1);
        }
        f.setFxPar(par, 4, c.withInsert);

        EXPECT_EQ(labelText(f.label), "FX 5");
        EXPECT_EQ(f.switch2.isVisible(), c.control == Shown::switch2);
        EXPECT_EQ(f.switch3.isVisible(), c.control == Shown::switch3);
        EXPECT_EQ(f.fader.isVisible(), c.control == Shown::fader);
        // With no control expected there is nothing bound to look at, so par stands in and the
        // comparison below holds by itself.
        const ncl::Cnode* bound = c.control == Shown::switch2   ? f.switch2.listener.get_par()
                                  : c.control == Shown::switch3 ? f.switch3.listener.get_par()
                                  : c.control == Shown::fader   ? f.fader.param
                                                                : par;
        EXPECT_EQ(bound, par);
        EXPECT_EQ(f.onSwitch.isVisible(), c.insertSwitch);
        if (c.insertSwitch)
        {
            // Reached only when a switch is expected, so strip -1 and the missing post insert of
            // an aux are never looked up.
            ae::Cinsert* ins = c.post ? strip(c.strip)->postins : strip(c.strip)->preins;
            EXPECT_EQ(f.onSwitch.listener.get_par(), ins->on);
        }
    }
}

// Follows a press from the switch to the parameter of the post insert, the one place() has put the
// unit into.
TEST_F(AssignFieldsTest, EffectControlFieldSwitchesTheInsert)
{
    place(6, "ST-DL", 2, true);
    FxInfoField f(80, 400, true);
    host.add(f);
    ncl::Cpar* on = strip(2)->postins->on;
    // Starts from off, so that the 1 read later can only come from the press.
    on->setPos(0, true);
    f.setFxPar(unit(6)->fxmix, 6, true);
    // isShowing() needs visible parents on screen as well, which is why this field is added to the
    // host.
    ASSERT_TRUE(f.onSwitch.isShowing());

    // Position 1 ("FX ON") is the lower cell.
    f.onSwitch.mouseDown(guitest::mouseEvent(f.onSwitch, f.onSwitch.getWidth() / 2, 36));
    EXPECT_EQ(on->getPos(), 1);
    EXPECT_EQ(labelText(*f.onSwitch.labels[0]), "FX OFF");
    EXPECT_EQ(labelText(*f.onSwitch.labels[1]), "FX ON");
    // The fixture's TearDown does not reset the insert's switch, so it is put back here.
    on->setPos(0, true);
}

// The three controls share one top left corner, since at most one of them shows at a time. Switch
// cells are 24 high, giving 48 for two positions and 72 for three. Before a parameter is set only
// the insert switch is visible.
TEST_F(AssignFieldsTest, EffectControlFieldGeometry)
{
    FxInfoField f(80, 400, true);
    EXPECT_EQ(f.getBounds(), juce::Rectangle<int>(0, 0, 80, 400));
    EXPECT_EQ(f.switch2.getBounds(), juce::Rectangle<int>(2, 74, 76, 48));
    EXPECT_EQ(f.switch3.getBounds(), juce::Rectangle<int>(2, 74, 76, 72));
    EXPECT_EQ(f.fader.getBounds(), juce::Rectangle<int>(2, 74, 76, 280));
    EXPECT_EQ(f.onSwitch.getBounds(), juce::Rectangle<int>(4, 8, 72, 48));
    EXPECT_EQ(f.label.getBounds(), juce::Rectangle<int>(0, 366, 80, 32));
    EXPECT_FALSE(f.switch2.isVisible());
    EXPECT_FALSE(f.switch3.isVisible());
    EXPECT_FALSE(f.fader.isVisible());
    EXPECT_TRUE(f.onSwitch.isVisible());
    EXPECT_EQ(f.fader.leftMargin, 26);
    EXPECT_EQ(f.fader.rightMargin, 26);
    EXPECT_EQ(f.fader.faderType, 2);
    EXPECT_TRUE(f.fader.valueBox);
    EXPECT_TRUE(f.fader.interactive);
    for (uint32_t c : f.switch3.colors) EXPECT_EQ(c, 0xFFFF7A7Au);
    EXPECT_EQ(f.onSwitch.colors[0], col_greyscale[5]);
    EXPECT_EQ(f.onSwitch.colors[1], col_fixcol[16]);
}

// ---- MIDI fields ----

TEST_F(AssignFieldsTest, MidiFieldShowsControllerAndChannel)
{
    // The MIDI channel is passed counted from 0 and shown from 1, so 15 reads "CH 16". The
    // controller number is shown unchanged.
    const struct
    {
        int channel;
        int cc;
        const char* ccText;
        const char* channelText;
    } cases[] = {{0, 7, "7", "CH 1"}, {15, 127, "127", "CH 16"}, {3, 0, "0", "CH 4"}};
    MidiField f(80, 48);
    EXPECT_EQ(labelText(f.titleLabel), "MIDI CC");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channelText);
        f.setIdx(c.channel, c.cc);
        EXPECT_EQ(labelText(f.ccLabel), c.ccText);
        EXPECT_EQ(labelText(f.channelLabel), c.channelText);
    }
    EXPECT_EQ(f.titleLabel.getBounds(), juce::Rectangle<int>(0, 0, 80, 18));
    EXPECT_EQ(f.ccLabel.getBounds(), juce::Rectangle<int>(0, 16, 80, 24));
    EXPECT_EQ(f.channelLabel.getBounds(), juce::Rectangle<int>(0, 35, 80, 14));
    EXPECT_TRUE(f.titleLabel.getFont().isBold());

    host.add(f);
    // One sample lies in the title's bar and one in the body below it, both at the left edge where
    // the centred texts do not reach.
    EXPECT_EQ(guitest::pixelAt(f, 1, 8), juce::Colour(0xFF803030));
    EXPECT_EQ(guitest::pixelAt(f, 1, 30), juce::Colour(0xFF373737));
}

TEST_F(AssignFieldsTest, MidiFaderFieldBindsItsFader)
{
    MidiFdrField f(80, 400, true);
    EXPECT_EQ(f.fader.getBounds(), juce::Rectangle<int>(2, 74, 64, 280));
    EXPECT_EQ(f.label.getBounds(), juce::Rectangle<int>(0, 366, 80, 32));
    EXPECT_EQ(labelText(f.label), "MIDI");
    EXPECT_EQ(f.fader.leftMargin, 20);
    EXPECT_EQ(f.fader.rightMargin, 20);
    EXPECT_EQ(f.fader.faderType, 2);

    // Declared after the field and therefore destroyed before it, so the field has to let go of it
    // by the end of the test.
    ncl::Cpar val(nullptr);
    val.defineInt("val", "VALUE", 0, 0, 127);
    f.setParam(&val);
    EXPECT_EQ(f.fader.param, &val);
    val.setPos(100, true);
    // The fader follows the parameter through the message loop, in the parameter's own range of 0
    // to 127.
    ASSERT_TRUE(guitest::pumpUntil([&] { return static_cast<int>(f.fader.getValue()) == 100; }));
    // Ends the binding while the parameter still exists, and checks that a null parameter is
    // accepted as none.
    f.setParam(nullptr);
    EXPECT_EQ(f.fader.param, nullptr);
}

} // namespace
