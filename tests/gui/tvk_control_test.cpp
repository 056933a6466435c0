/*
 * Checks a panel that shows and sets the encoder assignment of one of two control surfaces. The
 * tests change engine settings, let the message loop handle them, and then read the panel's title,
 * keys, layer choice or drawn pixels. The panel keeps no test data of its own: the fixture resets
 * the settings before a test, and later changes must reach an open panel. All but the last test
 * run without a MIDI manager. The last one connects a manager to in-memory ports and follows a key
 * press out to the port and back into the encoder setting.
 */
#include "gui/assign/TvkControl.h"

#include "link/MidiCom.h"
#include "link/midi_memory_ports.h"
#include "link/midi_remote_mc.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using miditest::Bytes;
using miditest::MemoryMidiPorts;

class TvkControlTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        widgettest::EngineTest::SetUp();
        CE->guiprefs->midiEnabled->setPos(0);
        guitest::settle();
        // Both surfaces start at encoder 0 with sends2fdr 0, the state in which key 0 alone is
        // lit. Each write is settled before the next one.
        for (int s : {0, 1})
        {
            CE->local->midi[s]->encoder->setPos(0);
            guitest::settle();
            CE->local->midi[s]->sends2fdr->setPos(0);
            guitest::settle();
        }
    }
    void TearDown() override
    {
        // The order matters: the surface is switched off while the manager still exists, and the
        // global pointer is cleared before the manager is deleted, so it never points to a dead
        // object. Tests that did not connect a surface skip this block.
        if (com != nullptr)
        {
            com->surface(0).mc_activate(0, 0);
            midiCom.store(nullptr);
            com.reset();
        }
        CE->guiprefs->midiEnabled->setPos(0);
        guitest::settle();
        widgettest::EngineTest::TearDown();
    }

    // Publishes the manager through midiCom before it is given devices and before MIDI is enabled.
    // Only surface 0 gets an input and an output; surface 1 stays without devices, which the key
    // press test relies on.
    void connectSurface()
    {
        com = std::make_unique<CMidiCom>(ports, nullptr);
        midiCom.store(com.get());
        com->setMidiInputDevice(0, juce::MidiDeviceInfo("Tavix", "in0"));
        com->setMidiOutputDevice(0, juce::MidiDeviceInfo("Tavix", "out0"));
        com->surface(0).mc_activate(1, 0);
        CE->guiprefs->midiEnabled->setPos(1);
        guitest::settle();
        guitest::pump();
    }
    // Sends the mouse-down straight to the panel, in panel coordinates and with no mouse-up, so
    // the panel itself has to find the key under the point.
    static void press(TvkControl& panel, juce::Point<int> at)
    {
        panel.mouseDown(widgettest::dragEvent(panel, at, at));
        guitest::pump();
    }
    // One character per key in index order, so "---x--" means that only key 3 is lit.
    static std::string lit(const TvkControl& panel)
    {
        std::string out;
        for (int k = 0; k < TvkControl::keys; ++k) out += panel.keyLit(k) ? 'x' : '-';
        return out;
    }

    // Declared before com because members are destroyed in reverse order: the manager goes first,
    // then the ports it was built on.
    MemoryMidiPorts ports;
    std::unique_ptr<CMidiCom> com;
};

TEST_F(TvkControlTest, TitleSaysWhichSurfaceOrOffline)
{
    TvkControl panel(nullptr, nullptr);
    EXPECT_EQ(panel.title.getText(), "ENCODER ASSIGN (OFFLINE)");
    CE->guiprefs->midiEnabled->setPos(1);
    guitest::settle();
    EXPECT_EQ(panel.title.getText(), "ENCODER ASSIGN (MASTER)");
    CE->guiprefs->midiTvk2act->setPos(1);
    guitest::settle();
    EXPECT_TRUE(panel.extender.isEnabled());
    panel.extender.triggerClick();
    guitest::pump();
    EXPECT_EQ(panel.surfaceIndex(), 1);
    EXPECT_EQ(panel.title.getText(), "ENCODER ASSIGN (EXTENDER)");
    CE->guiprefs->midiTvk2act->setPos(0);
    guitest::settle();
    EXPECT_FALSE(panel.extender.isEnabled());
}

// The lit one of MASTER and EXTENDER is the surface shown, also when the extender is turned off
// while it is shown and MASTER is then chosen.
TEST_F(TvkControlTest, TheLitSurfaceIsTheOneShown)
{
    TvkControl panel(nullptr, nullptr);
    // ASSERT_TRUE returns from the enclosing function, so these lambdas must return void, and a
    // failure ends only the lambda, not the test.
    const auto surfaceOn = [&](bool on)
    {
        CE->guiprefs->midiTvk2act->setPos(on ? 1 : 0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return panel.extender.isEnabled() == on; }));
    };
    const auto choose = [&](juce::Button& b, int surface)
    {
        b.triggerClick();
        ASSERT_TRUE(guitest::pumpUntil([&] { return panel.surfaceIndex() == surface; }));
    };
    CE->guiprefs->midiEnabled->setPos(1);
    ASSERT_TRUE(guitest::pumpUntil([&] { return panel.title.getText() == "ENCODER ASSIGN (MASTER)"; }));
    surfaceOn(true);
    choose(panel.extender, 1);
    // The extender goes off while surface 1 is still the one shown; MASTER must remain selectable
    // from that state.
    surfaceOn(false);
    choose(panel.master, 0);
    // Off is checked first, then on: enabling the extender again must not bring back the earlier
    // choice of surface 1.
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on ? "extender on again" : "extender off");
        surfaceOn(on);
        EXPECT_EQ(panel.title.getText(), "ENCODER ASSIGN (MASTER)");
        EXPECT_TRUE(panel.master.getToggleState());
        EXPECT_FALSE(panel.extender.getToggleState());
    }
}

TEST_F(TvkControlTest, KeysLightByTheEncoderAssignment)
{
    TvkControl panel(nullptr, nullptr);
    struct Case
    {
        int encoder;
        int sends2fdr;
        const char* lit; // GAIN PAN EQ TRIM <CC CC>
    };
    // Encoder positions are not key indexes: 1 lights key 3 and 2 lights key 1. Position 3 lights
    // both CC keys, 5 lights none, and sends2fdr 1 darkens the keys at encoder 0 as well as 3.
    const Case cases[] = {{0, 0, "x-----"}, {1, 0, "---x--"}, {2, 0, "-x----"}, {3, 0, "----xx"},
                          {4, 0, "--x---"}, {5, 0, "------"}, {0, 1, "------"}, {3, 1, "------"}};
    // One panel stays open through all cases, so a key left lit by the case before would show up
    // as a failure.
    for (const Case& c : cases)
    {
        CE->local->midi[0]->encoder->setPos(c.encoder);
        guitest::settle();
        CE->local->midi[0]->sends2fdr->setPos(c.sends2fdr);
        guitest::settle();
        EXPECT_EQ(lit(panel), c.lit) << "encoder " << c.encoder << " sends " << c.sends2fdr;
        for (int k = 0; k < TvkControl::keys; ++k)
            EXPECT_EQ(panel.keyButtons[static_cast<size_t>(k)]->padColor,
                      c.lit[k] == 'x' ? 0xFFFAC536u : col_greyscale[5]);
    }
    // The extender's keys follow the extender's settings.
    CE->local->midi[1]->encoder->setPos(4);
    guitest::settle();
    CE->guiprefs->midiTvk2act->setPos(1);
    guitest::settle();
    // Surface 0 was left at encoder 3 with sends2fdr 1, which lights nothing, so the lit EQ key
    // can only come from surface 1.
    panel.extender.triggerClick();
    guitest::pump();
    EXPECT_EQ(lit(panel), "--x---");
}

TEST_F(TvkControlTest, TheLayerChoiceWritesOnlyWhatTheUserChose)
{
    ncl::Cpar* master = CE->guiprefs->customcontrol[4];
    ncl::Cpar* extender = CE->guiprefs->customcontrol[5];
    // Preferences outside the offered layers stay as they are when the window opens.
    for (int step : {0, 5, 6, 21, 22, 30})
    {
        // The two preferences get mirrored positions, for example 5 and 25, so a value written to
        // the wrong surface is noticed except where later checks see the same number.
        master->setPos(step);
        guitest::settle();
        extender->setPos(30 - step);
        guitest::settle();
        TvkControl panel(nullptr, nullptr);
        CE->guiprefs->midiTvk2act->setPos(1);
        guitest::settle();
        // Clicks are delivered through the message loop, so both are handled in the pump below.
        // Showing each surface loads its preference into the layer choice, and that loading must
        // not be written back.
        panel.extender.triggerClick();
        panel.master.triggerClick();
        guitest::pump();
        EXPECT_EQ(master->getPos(), step);
        EXPECT_EQ(extender->getPos(), 30 - step);
    }
    master->setPos(12);
    guitest::settle();
    TvkControl panel(nullptr, nullptr);
    // The choice counts from preference position 6: position 12 shows as item 6, item 4 writes
    // position 10, and position 20 shows as item 14.
    EXPECT_EQ(panel.layerChoice->getPos(), 6);
    // "LAYER 5" is value 5 of the preference.
    panel.layerChoice->setPos(4);
    guitest::settle();
    EXPECT_EQ(master->getPos(), 10);
    EXPECT_FLOAT_EQ(master->value.load(), 5.0f);
    // The other direction: a preference changed outside the panel moves the choice while the panel
    // is open.
    master->setPos(20);
    guitest::settle();
    EXPECT_EQ(panel.layerChoice->getPos(), 14);
}

// As drawn: the pin lights amber and, unlit, draws its icon at 32 x 32 in the middle of the button;
// "CUSTOM C." stands on grey 1.
TEST_F(TvkControlTest, ThePinAndTheLayerButtonShowTheirColours)
{
    TvkControl panel(nullptr, nullptr);
    panel.setSize(456, 168);
    ncl::Cpar* pinned = CE->guiprefs->winontop[31];
    const juce::Rectangle<int> pin = panel.pin.getBoundsInParent();
    const juce::Rectangle<int> icon(pin.getX() + 2, pin.getY() + 1, 32, 32);
    const auto count = [](const juce::Image& image, juce::Rectangle<int> area, uint32_t colour)
    { return guitest::pixelsOf(image, area, juce::Colour(colour)); };
    for (const int on : {1, 0})
    {
        SCOPED_TRACE(on);
        pinned->setPos(on);
        guitest::settle();
        // At scale 1 one image pixel is one panel unit, so the bounds of the child components
        // address the picture directly.
        const juce::Image drawn = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
        if (on != 0)
        {
            EXPECT_GT(count(drawn, pin, 0xFFFAC536u), pin.getWidth() * pin.getHeight() / 3);
            continue;
        }
        EXPECT_EQ(count(drawn, pin, 0xFFFAC536u), 0);
        // The icon's picture drawn at 32 x 32 where the pin draws it, for comparison.
        juce::Image expected(juce::Image::ARGB, pin.getWidth(), pin.getHeight(), true);
        {
            juce::Graphics g(expected);
            // With the last argument of drawImage true, the picture serves only as a mask filled
            // with the current colour, so this grey is what gets drawn.
            g.setColour(juce::Colour(0xFF8E8E8Eu));
            const juce::Image picture = panel.pin.icon;
            g.drawImage(picture, 2, 1, 32, 32, 0, 0, picture.getWidth(), picture.getHeight(), true);
        }
        // Three checks work together: more than 20 grey pixels rules out two empty pictures
        // agreeing, an equal count inside the icon area means no grey lies outside it, and an
        // equal count in the comparison picture ties it to the 32 x 32 size.
        const int grey = count(drawn, pin, 0xFF8E8E8Eu);
        EXPECT_GT(grey, 20);
        EXPECT_EQ(count(drawn, icon, 0xFF8E8E8Eu), grey);
        EXPECT_EQ(grey, count(expected, expected.getBounds(), 0xFF8E8E8Eu));
        const juce::Rectangle<int> custom = panel.customLayer.getBoundsInParent();
        EXPECT_GT(count(drawn, custom, col_greyscale[1]), custom.getWidth() * custom.getHeight() / 2);
    }
}

TEST_F(TvkControlTest, KeyPressesReachTheSurface)
{
    {
        // Without a MIDI device manager, or without its surfaces, a press goes nowhere.
        TvkControl panel(nullptr, nullptr);
        // midiCom is still null here, so the press only has to return normally. The block ends the
        // panel's life before a surface is connected.
        press(panel, TvkControl::keyBounds(0).getCentre());
    }
    connectSurface();
    TvkControl panel(nullptr, nullptr);
    ports.take("out0");
    struct Case
    {
        int key;
        int encoder;
    };
    // TRIM, PAN, EQ, GAIN; the encoder setting follows the note the key sent.
    const Case cases[] = {{3, 1}, {1, 2}, {2, 4}, {0, 0}};
    // The encoder starts at 0, so GAIN comes last: placed first, its expected position 0 would
    // already be set and prove nothing. Each case therefore has to change the setting, and the
    // loop ends at 0 again.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(TvkControl::keyTexts[c.key]);
        press(panel, TvkControl::keyBounds(c.key).getCentre());
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return CE->local->midi[0]->encoder->getPos() == c.encoder; }, 30000));
        EXPECT_EQ(lit(panel)[static_cast<size_t>(c.key)], 'x');
    }
    // Drops the output of the four key presses, so the emptiness check below sees only what the
    // presses beside the keys send.
    ports.take("out0");
    // Presses beside the keys, on their edges' outer side, send nothing and change nothing.
    for (juce::Point<int> at :
         {juce::Point<int>(111, 70), juce::Point<int>(160, 70), juce::Point<int>(130, 104),
          juce::Point<int>(130, 55), juce::Point<int>(400, 20)})
        press(panel, at);
    guitest::settle();
    EXPECT_TRUE(ports.take("out0").empty());
    EXPECT_EQ(CE->local->midi[0]->encoder->getPos(), 0);
    // The extender is not there: its presses go nowhere.
    CE->guiprefs->midiTvk2act->setPos(1);
    guitest::settle();
    // Choosing the extender shows surface 1, which has no devices. Its encoder must stay at the 0
    // that SetUp gave it.
    panel.extender.triggerClick();
    guitest::pump();
    press(panel, TvkControl::keyBounds(1).getCentre());
    EXPECT_EQ(CE->local->midi[1]->encoder->getPos(), 0);
}

} // namespace
