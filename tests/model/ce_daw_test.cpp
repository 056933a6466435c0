/*
 * Drives the DAW remote control engine in both directions and checks the MIDI words and the
 * mirrored state for MCU and HUI emulation. On the way out, calls such as tx_button, rotary or
 * userbutton end in words that the recording driver collects and sent() turns into text. On the
 * way in, host words go to midi_rx_mcu or midi_rx_hui, and the tests read the resulting faders,
 * rings, meters, buttons and texts. Strips are numbered across units of eight, so strip 11 is the
 * fourth strip of unit 1. The fixture must choose connection and emulation before it switches the
 * DAW link on.
 */
#include "core/console_identity.h"
#include "model/ae_instance.h"
#include "model/control/ce.h"
#include "model/juce_shutdown.h"
#include "model/midi_test_util.h"
#include "model/recording_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ce::Cdawchannel;
using ce::Cdawengine;
using miditest::show;
using miditest::W;

namespace
{

// These are selector positions for the emul and conn parameters, not protocol values.
constexpr int MCU = 0;
constexpr int HUI = 1;
constexpr int DIN = 0;
constexpr int USB = 1;

// Returns a std::string so that EXPECT_EQ compares the characters and not two pointers.
std::string dawText(ncl::Cpar* p)
{
    return p->textCopy();
}

} // namespace

// The editor's DAW engine, switched on, with what it sends recorded.
class Daw : public testing::Test
{
protected:
    void SetUp() override { setup(USB, MCU, 3); }

    // The order matters. dawon cannot be switched on while on is 0, and a change of emulation
    // switches it off again, so it comes last. conn and emul precede config because they choose
    // the list of configurations it picks from. The final takeMidi() throws away whatever the
    // switching itself sent, so sent() starts empty.
    void setup(int conn, int emul, int config)
    {
        daw->on->setPos(1);
        daw->conn->setPos(conn);
        daw->emul->setPos(emul);
        daw->config->setPos(config);
        daw->dawon->setPos(1);
        driver->takeMidi();
    }
    std::string sent() { return show(driver->takeMidi()); }

    // Members are built in this order: the driver is in place before the engine, and daw reads CE
    // only once the engine exists. Moving daw up would make it read CE too early.
    vexotest::ScopedRecordingDriver driver;
    vexotest::ScopedEngine engine;
    Cdawengine* daw = CE->daw;
};

TEST_F(Daw, WordsGoToTheCableOfTheirUnitWhileTheUnitExists)
{
    struct Case
    {
        int conn, config;
        int cables[3]; // -1: dropped
    };
    // Over USB a unit's cable is its number plus one, and the configuration sets how many units
    // exist: one for 0 and 1, two for 2, three for 3. DIN has unit 0 alone, on cable 0.
    static const Case cases[] = {
        {DIN, 0, {0, -1, -1}}, {DIN, 1, {0, -1, -1}}, {USB, 0, {1, -1, -1}},
        {USB, 1, {1, -1, -1}}, {USB, 2, {1, 2, -1}},  {USB, 3, {1, 2, 3}},
    };
    const unsigned word = W(0, 9, 0x90, 0x10, 0x7f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.conn) + " config " + std::to_string(c.config));
        setup(c.conn, MCU, c.config);
        for (int unit = 0; unit < 3; unit++)
        {
            // The word goes in with cable 15 in its top four bits. The expected words show that
            // midi_tx() replaces that nibble instead of merging it: unit 1 under configuration 3
            // comes out on cable 2.
            daw->midi_tx(unit, word | 0xf0000000u);
            if (c.cables[unit] < 0)
                EXPECT_EQ(sent(), show({})) << unit;
            else
                EXPECT_EQ(sent(), show({W(static_cast<unsigned>(c.cables[unit]), 9, 0x90, 0x10, 0x7f)}))
                    << unit;
        }
        daw->midi_tx(3, word);
        daw->midi_tx(-1, word);
        EXPECT_EQ(sent(), show({}));
    }
    daw->on->setPos(0);
    daw->midi_tx(0, word);
    EXPECT_EQ(sent(), show({}));
}

// Before any change of the connection the configuration still offers its four USB entries.
TEST(DawConnection, DinKeepsOneUnitWhateverTheConfiguration)
{
    vexotest::ScopedRecordingDriver driver;
    vexotest::ScopedEngine engine;
    Cdawengine* d = CE->daw;
    ASSERT_EQ(d->conn->getPos(), DIN);
    ASSERT_EQ(d->config->steps(), 4);
    // Position 3 is still on offer here, but DIN brings it down to 1, the last of the two entries
    // it has in the next test.
    d->config->setPos(3);
    EXPECT_EQ(d->config->getPos(), 1);
    d->on->setPos(1);
    for (int unit = 0; unit < 3; unit++) d->midi_tx(unit, W(0, 9, 0x90, 1, 2));
    EXPECT_EQ(show(driver->takeMidi()), show({W(0, 9, 0x90, 1, 2)}));
}

TEST_F(Daw, ConnectionAndEmulationChooseTheConfigurationTexts)
{
    struct Case
    {
        int conn, emul;
        std::vector<std::string> longTexts;
    };
    const Case cases[] = {
        {USB, MCU, {"CUSTOM CONTROLS ONLY", "SINGLE MCU", "MCU + EXTENDER", "MCU + 2x EXTENDER"}},
        {USB, HUI, {"CUSTOM CONTROLS ONLY", "SINGLE HUI", "HUI + HUI EXTENDER", "HUI + 2x HUI EXTENDER"}},
        {DIN, MCU, {"USER BUTTONS ONLY", "BUTTONS + 8 FADERS"}},
        {DIN, HUI, {"USER BUTTONS ONLY", "BUTTONS + 8 FADERS"}},
    };
    for (const Case& c : cases)
    {
        setup(c.conn, c.emul, 1);
        // This has to be an ASSERT, because the loop below indexes longTexts by steps() and would
        // run past its end if the list were longer.
        ASSERT_EQ(daw->config->steps(), static_cast<int>(c.longTexts.size()));
        for (int i = 0; i < daw->config->steps(); i++)
        {
            EXPECT_EQ(daw->config->getEnum(i, false), c.longTexts[static_cast<size_t>(i)]);
            EXPECT_STREQ(daw->config->getEnum(i, true),
                         i == 0 ? "CC" : (i == 1 ? "MSTR" : (i == 2 ? "MSTR1EXT" : "MSTR2EXT")));
        }
        // Exchanging the texts must leave the parameter's identity alone, so its name and update
        // code are checked after each change.
        EXPECT_STREQ(daw->config->name, "config");
        EXPECT_EQ(daw->config->getUpdateCode(), 1u);
    }
}

TEST_F(Daw, ChangingTheEmulationResetsTheMirror)
{
    // Each value is first moved away from its reset state, or the checks below would pass without
    // any reset. The MCU word puts a "1" in the last segment position, which must turn blank. Two
    // fields do not go back to zero or empty: assigndisp shows "DAW" and bpage returns to 1.
    daw->btnvsel->setPos(1);
    daw->freeint24->setPos(7);
    daw->timedisp->setString("12345");
    daw->huizones[3]->setString("ZONE");
    daw->extraring[2]->setPos(99);
    daw->channels[4]->fader->setPos(1000);
    daw->channels[4]->text1->setString("VOX");
    daw->buttons[100]->setPos(2);
    daw->midi_rx_mcu(0, W(0, 0xb, 0xb0, 0x40, 0x31));
    daw->bpage->setPos(3);

    daw->emul->setPos(HUI);
    EXPECT_EQ(daw->btnvsel->getPos(), 0);
    EXPECT_EQ(daw->freeint24->getPos(), 0);
    EXPECT_EQ(dawText(daw->timedisp), "");
    EXPECT_EQ(dawText(daw->assigndisp), "DAW");
    EXPECT_EQ(dawText(daw->huizones[3]), "");
    EXPECT_EQ(daw->extraring[2]->getPos(), 0);
    EXPECT_EQ(daw->channels[4]->fader->getPos(), 0);
    EXPECT_EQ(dawText(daw->channels[4]->text1), "");
    EXPECT_EQ(daw->buttons[100]->getPos(), 0);
    EXPECT_EQ(daw->segmentDisplay(), std::string(12, ' '));
    EXPECT_EQ(daw->bpage->getPos(), 1);
    EXPECT_EQ(daw->dawon->getPos(), 0);

    // While the emulation is off, "$on" stays off.
    daw->on->setPos(0);
    daw->dawon->setPos(1);
    EXPECT_EQ(daw->dawon->getPos(), 0);
    daw->on->setPos(1);
    daw->dawon->setPos(1);
    EXPECT_EQ(daw->dawon->getPos(), 1);
}

TEST_F(Daw, PageBeyondTheConfigurationReturnsToTheFirst)
{
    setup(USB, MCU, 2);
    // A page covers four strips, so the 16 strips of two units give pages 0 to 3. Five presses of
    // button 1 stop at page 3, whereas ccup moves on from the last page to page 0.
    for (int i = 0; i < 5; i++) daw->userbutton(1, true);
    EXPECT_EQ(daw->userpage->getPos(), 3);
    daw->ccup->setPos(1);
    EXPECT_EQ(daw->userpage->getPos(), 0);
    daw->userbutton(1, true);
    daw->userbutton(1, true);
    // With a third unit there are more pages, so page 2 remains valid and is kept.
    daw->config->setPos(3);
    EXPECT_EQ(daw->userpage->getPos(), 2);
    daw->userbutton(2, true);
    daw->userbutton(2, true);
    daw->userbutton(2, true);
    EXPECT_EQ(daw->userpage->getPos(), 0);
}

TEST_F(Daw, StripButtonsSendTheirSurfaceMessages)
{
    struct Case
    {
        int emul, strip, button;
        bool pressed;
        std::vector<unsigned> words;
    };
    // For MCU each button kind has a base note to which the strip's place in its unit is added:
    // strip 11, button 1 gives 0x08 + 3 = 0x0b on cable 2. A release sends velocity 0. HUI sends
    // two controllers instead: 0x0f with the strip's place as zone, then 0x2f with the port, plus
    // 0x40 when pressed. Strip 10, button 3 released therefore gives zone 2 and 0x07. MCU has no
    // message for buttons 5 and 7.
    const Case cases[] = {
        {MCU, 3, -1, true, {W(1, 9, 0x90, 0x6b, 0x7f)}},
        {MCU, 3, 0, true, {W(1, 9, 0x90, 0x1b, 0x7f)}},
        {MCU, 11, 1, false, {W(2, 9, 0x90, 0x0b, 0x00)}},
        {MCU, 17, 2, true, {W(3, 9, 0x90, 0x11, 0x7f)}},
        {MCU, 0, 3, true, {W(1, 9, 0x90, 0x00, 0x7f)}},
        {MCU, 7, 4, true, {W(1, 9, 0x90, 0x27, 0x7f)}},
        {MCU, 7, 5, true, {}},
        {MCU, 7, 7, true, {}},
        {HUI, 2, -1, true, {W(1, 0xb, 0xb0, 0x0f, 2), W(1, 0xb, 0xb0, 0x2f, 0x40)}},
        {HUI, 10, 1, true, {W(2, 0xb, 0xb0, 0x0f, 2), W(2, 0xb, 0xb0, 0x2f, 0x43)}},
        {HUI, 10, 3, false, {W(2, 0xb, 0xb0, 0x0f, 2), W(2, 0xb, 0xb0, 0x2f, 0x07)}},
        {HUI, 5, 6, true, {W(1, 0xb, 0xb0, 0x0f, 5), W(1, 0xb, 0xb0, 0x2f, 0x46)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.emul) + " strip " + std::to_string(c.strip) + " button " +
                     std::to_string(c.button));
        setup(USB, c.emul, 3);
        daw->channels[c.strip]->tx_button(c.button, c.pressed);
        EXPECT_EQ(sent(), show(c.words));
    }
    // Without "$on" nothing is sent.
    daw->dawon->setPos(0);
    daw->channels[2]->tx_button(0, true);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Daw, SelectPressChoosesThePageOfItsStrip)
{
    // Four strips share a page, so strip 13 selects page 13 / 4 = 3.
    daw->channels[13]->tx_button(0, true);
    EXPECT_EQ(daw->userpage->getPos(), 3);
    setup(USB, HUI, 3);
    // Button 0 opens page 6, the one after the six pages of 24 strips. Strip 5 would otherwise
    // select page 1.
    daw->userbutton(0, true);
    ASSERT_EQ(daw->userpage->getPos(), 6);
    // The HUI extra page stays.
    daw->channels[5]->tx_button(0, true);
    EXPECT_EQ(daw->userpage->getPos(), 6);
}

TEST_F(Daw, FadersSendTheirPosition)
{
    struct Case
    {
        int emul, strip, value;
        std::vector<unsigned> words;
    };
    // The 12-bit position is shifted left by two to fill 14 bits, then split into seven low and
    // seven high bits. For 33 that is 132, so 0x04 and 0x01. MCU sends the low part first in a
    // pitch bend; HUI sends the high part first, on the strip's controller, and the low part on
    // that number plus 0x20. Strip 24 is the ninth MCU channel of the first unit and has no HUI
    // message.
    const Case cases[] = {
        {MCU, 24, 4095, {W(1, 0xe, 0xe8, 0x7c, 0x7f)}},
        {MCU, 9, 33, {W(2, 0xe, 0xe1, 0x04, 0x01)}},
        {MCU, 0, 0, {W(1, 0xe, 0xe0, 0, 0)}},
        {HUI, 3, 2049, {W(1, 0xb, 0xb0, 0x03, 0x40), W(1, 0xb, 0xb0, 0x23, 0x04)}},
        {HUI, 24, 2049, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.emul) + " strip " + std::to_string(c.strip));
        setup(USB, c.emul, 3);
        daw->channels[c.strip]->tx_fader(c.value);
        EXPECT_EQ(sent(), show(c.words));
    }
}

TEST_F(Daw, EncoderTicksNeedMoreThanEightUnits)
{
    const unsigned cw = W(1, 0xb, 0xb0, 0x12, 0x01);
    // The units add up for each encoder, and a tick uses eight of them only when more than eight
    // are there. 9 ticks and leaves 1; 1 + 7 = 8 does not tick; 8 + 1 = 9 does and leaves 1 again.
    daw->rotary(2, 9);
    daw->rotary(2, 7);
    daw->rotary(2, 1);
    EXPECT_EQ(sent(), show({cw, cw}));
    // One unit remains: seven more do not tick, the eighth does.
    daw->rotary(2, 7);
    EXPECT_EQ(sent(), show({}));
    daw->rotary(2, 1);
    EXPECT_EQ(sent(), show({cw}));
    const unsigned ccw = W(2, 0xb, 0xb0, 0x12, 0x41);
    // Encoder 10 has its own count: -25 passes -17 and -9 on the way to -1, which makes three
    // ticks. Had it shared the 1 left on encoder 2, only two would come.
    daw->rotary(10, -25);
    EXPECT_EQ(sent(), show({ccw, ccw, ccw}));
    daw->rotary(24, 100);
    daw->rotary(-2, 100);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Daw, JogWheelFollowsEmulationAndPlayState)
{
    daw->rotary(-1, 9);
    EXPECT_EQ(sent(), show({W(1, 0xb, 0xb0, 0x3c, 0x01)}));
    daw->disjog->setPos(1);
    // State 54 belongs to note 0x28 + 54 = 0x5e. Together with disjog it silences the wheel, and
    // the 20 units turned meanwhile are not added to the remainder.
    daw->buttons[54]->setPos(1);
    daw->rotary(-1, 20);
    EXPECT_EQ(sent(), show({}));
    setup(USB, HUI, 3);
    daw->disjog->setPos(0);
    // One unit of the first turn remains.
    daw->rotary(-1, -10);
    EXPECT_EQ(sent(), show({W(1, 0xb, 0xb0, 0x0d, 0x01)}));
    // Button 13 of the extra page sends the jog to the fifth extra encoder.
    daw->userbutton(0, true);
    daw->userbutton(13, true);
    // The extra encoder does not use the -1 left on the wheel, since -1 + 9 = 8 would not tick.
    // HUI codes the direction the other way round from MCU: a positive turn sends 0x41, a negative
    // one 0x01.
    daw->rotary(-1, 9);
    EXPECT_EQ(sent(), show({W(1, 0xb, 0xb0, 0x4c, 0x41)}));
}

TEST_F(Daw, UserSectionReachesStripsOrTheHuiExtraPage)
{
    daw->userbutton(1, true);
    daw->userbutton(1, true);
    ASSERT_EQ(daw->userpage->getPos(), 2);
    // On page 2 the section starts at strip 8, so encoder 1 is strip 9: cable 2, controller 0x10 +
    // 1. Button 7 reaches the same strip, and button 12 reaches strip 10.
    daw->userrotary(1, 9);
    daw->userbutton(7, true);
    daw->userbutton(12, false);
    EXPECT_EQ(sent(), show({W(2, 0xb, 0xb0, 0x11, 0x01), W(2, 9, 0x90, 0x21, 0x7f), W(2, 9, 0x90, 0x02, 0)}));
    setup(USB, HUI, 3);
    daw->userbutton(0, true);
    // On the extra page the encoders use controllers from 0x48, here 0x48 + 2 = 0x4a, always on
    // cable 1. The three button presses after it yield only two zone and port pairs, both in zone
    // 28.
    daw->userrotary(2, -9);
    daw->userbutton(9, true);
    daw->userbutton(10, true);
    daw->userbutton(11, true);
    EXPECT_EQ(sent(),
              show({W(1, 0xb, 0xb0, 0x4a, 0x01), W(1, 0xb, 0xb0, 0x0f, 28), W(1, 0xb, 0xb0, 0x2f, 0x45),
                    W(1, 0xb, 0xb0, 0x0f, 28), W(1, 0xb, 0xb0, 0x2f, 0x40)}));
    daw->userbutton(2, true);
    EXPECT_EQ(daw->userpage->getPos(), 0);
}

TEST_F(Daw, NavigationAndAreaKeys)
{
    struct Case
    {
        int emul;
        bool area;
        int key;
        std::vector<unsigned> words;
    };
    // MCU navigation notes are 0x60 plus the key, so key 32 would give 128, beyond the seven bits
    // of a note. Area keys follow no such sum and have to be looked up: key 21 is 0x28 while key
    // 19 is 0x31. Keys without an entry send nothing.
    const Case cases[] = {
        {MCU, false, 0, {W(1, 9, 0x90, 0x60, 0x7f)}},
        {MCU, false, 3, {W(1, 9, 0x90, 0x63, 0x7f)}},
        {MCU, false, 32, {}},
        {HUI, false, 1, {W(1, 0xb, 0xb0, 0x0f, 13), W(1, 0xb, 0xb0, 0x2f, 0x40)}},
        {HUI, false, 4, {}},
        {MCU, true, 1, {W(1, 9, 0x90, 0x32, 0x7f)}},
        {MCU, true, 21, {W(1, 9, 0x90, 0x28, 0x7f)}},
        {MCU, true, 19, {W(1, 9, 0x90, 0x31, 0x7f)}},
        {MCU, true, 30, {}},
        {HUI, true, 16, {W(1, 0xb, 0xb0, 0x0f, 0x0a), W(1, 0xb, 0xb0, 0x2f, 0x41)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.emul) + (c.area ? " area " : " nav ") + std::to_string(c.key));
        setup(USB, c.emul, 3);
        if (c.area)
            daw->area_button(c.key, true);
        else
            daw->tx_nav_button(c.key, true);
        EXPECT_EQ(sent(), show(c.words));
    }
    // Each key function serves only its own emulation.
    daw->tx_mcu_button(0x5e, true);
    setup(USB, MCU, 3);
    daw->tx_hui_button(100, true);
    // 128 is one past the highest note number, and sending it would put a status bit into a data
    // byte.
    daw->tx_mcu_button(128, true);
    EXPECT_EQ(sent(), show({}));
}

TEST_F(Daw, MetersKeepTheirLedPattern)
{
    // The pattern fills upwards from bit 1 and gains one bit at levels 1, 4, 7, 9, 11 and 14.
    // Level 15 shows nothing, so the loop ends with both sides dark.
    static const int patterns[16] = {0, 2, 2, 2, 6, 6, 6, 14, 14, 30, 30, 62, 62, 62, 126, 0};
    Cdawchannel& ch = *daw->channels[0];
    for (int level = 0; level < 16; level++)
    {
        // Side -1 writes both sides at once; 0 and 1 write one of them.
        ch.set_meter(level, -1);
        EXPECT_EQ(ch.meterled[0], patterns[level]) << level;
        EXPECT_EQ(ch.meterled[1], patterns[level]) << level;
        EXPECT_EQ(ch.meterhold[1], 7);
    }
    ch.set_meter(9, 1);
    EXPECT_EQ(ch.meterled[0], 0);
    EXPECT_EQ(ch.meterled[1], 30);
    // Level 4 sets side 0 to 6. The three calls after it have a level or a side out of range and
    // must leave both sides as they are.
    ch.set_meter(4, 0);
    ch.set_meter(16, 0);
    ch.set_meter(-1, 0);
    ch.set_meter(3, 2);
    EXPECT_EQ(ch.meterled[0], 6);
    EXPECT_EQ(ch.meterled[1], 30);
}

// What the DAW host sends, read as MCU traffic.
TEST_F(Daw, McuDisplayCharactersAndSegments)
{
    struct Case
    {
        unsigned d2;
        char c;
    };
    // Codes 0x01 to 0x1a are letters and gain 0x40, so 0x1a becomes 0x5a, "Z". Code 0 is a blank,
    // and the codes here from 0x30 up are already ASCII.
    static const Case cases[] = {{0x00, ' '},  {0x01, 0x41}, {0x30, 0x30},
                                 {0x40, 0x40}, {0x3f, 0x3f}, {0x1a, 0x5a}};
    for (const Case& c : cases)
    {
        daw->midi_rx_mcu(0, W(0, 0xb, 0xb0, 0x40, c.d2));
        EXPECT_EQ(daw->segmentDisplay()[11], c.c) << c.d2;
    }
    // Positions count from the right; the first two make the assignment, the rest the time.
    daw->midi_rx_mcu(0, W(0, 0xb, 0xb0, 0x4b, 0x01));
    daw->midi_rx_mcu(0, W(0, 0xb, 0xb5, 0x4a, 0x02));
    daw->midi_rx_mcu(0, W(0, 0xb, 0xb0, 0x49, 0x33));
    // The index is 0x4b minus the controller number, so 0x4b and 0x4a fill the first two places.
    // The "Z" at the end of the time is left from the last table case.
    EXPECT_EQ(dawText(daw->assigndisp), "AB");
    EXPECT_EQ(dawText(daw->timedisp), "3        Z");
}

TEST_F(Daw, McuLcdTextReachesTheScribbleStrips)
{
    // After the device byte 0x14 and command 0x12 comes the offset into 112 characters, two rows
    // of 56 with seven for each strip. The line fills the upper row, so the added 0x05 lands at
    // 56, the first place of strip 0's lower text.
    std::vector<unsigned char> body{0x00, 0x00, 0x66, 0x14, 0x12, 0};
    const std::string line = "Kick   Snare  HiHat  Tom1   Tom2   OH L   OH R   Bass   ";
    body.insert(body.end(), line.begin(), line.end());
    body.push_back(0x05); // below a space: shown as one
    for (unsigned w : miditest::sysexWords(body)) daw->midi_rx_mcu(0, w);
    EXPECT_EQ(dawText(daw->channels[0]->text1), "Kick   ");
    EXPECT_EQ(dawText(daw->channels[7]->text1), "Bass   ");
    EXPECT_EQ(dawText(daw->channels[0]->text2), "       ");
    EXPECT_EQ(daw->mcuDisplay(0).substr(0, 57), line + " ");

    // At offset 110 only two of five characters fit.
    for (unsigned w : miditest::sysexWords({0x00, 0x00, 0x66, 0x14, 0x12, 110, 'a', 'b', 'c', 'd', 'e'}))
        daw->midi_rx_mcu(0, w);
    const std::string memory = daw->mcuDisplay(0);
    EXPECT_EQ(memory.substr(108), "  ab");
    // Strip 7's lower text covers 105 to 111, so the two characters at 110 and 111 are its last.
    EXPECT_EQ(dawText(daw->channels[7]->text2), "     ab");
    // Extenders answer to their own device byte only.
    for (unsigned w : miditest::sysexWords({0x00, 0x00, 0x66, 0x14, 0x12, 0, 'X'})) daw->midi_rx_mcu(1, w);
    for (unsigned w : miditest::sysexWords({0x00, 0x00, 0x66, 0x15, 0x12, 0, 'Y'})) daw->midi_rx_mcu(2, w);
    EXPECT_EQ(daw->mcuDisplay(1)[0], ' ');
    EXPECT_EQ(daw->mcuDisplay(2)[0], 'Y');
    EXPECT_EQ(dawText(daw->channels[16]->text1), "Y      ");
}

TEST_F(Daw, McuButtonsRingsMetersAndFaders)
{
    // Notes of a unit count from its first strip: 0x0a on unit 1 is solo of strip 8 + 2. Velocity
    // 0x7f sets state 1 and velocity 0x01 state 2. From note 0x28 on, the shared button table is
    // used. The 0x80 message clears a button in spite of its velocity 0x7f, and a note on another
    // channel, 0x91, is ignored.
    daw->midi_rx_mcu(1, W(0, 9, 0x90, 0x0a, 0x7f));
    daw->midi_rx_mcu(1, W(0, 9, 0x90, 0x1a, 0x01));
    daw->midi_rx_mcu(0, W(0, 9, 0x90, 0x73, 0x7f));
    daw->midi_rx_mcu(0, W(0, 9, 0x90, 0x28, 0x7f));
    daw->midi_rx_mcu(0, W(0, 8, 0x80, 0x28, 0x7f));
    daw->midi_rx_mcu(0, W(0, 9, 0x91, 0x29, 0x7f));
    EXPECT_EQ(daw->channels[10]->buttons[Cdawchannel::SOLO]->getPos(), 1);
    EXPECT_EQ(daw->channels[10]->buttons[Cdawchannel::SELECT]->getPos(), 2);
    EXPECT_EQ(daw->buttons[0x73 - 0x28]->getPos(), 1);
    EXPECT_EQ(daw->buttons[0]->getPos(), 0);
    EXPECT_EQ(daw->buttons[1]->getPos(), 0);

    // Bit 0x40 of a ring value also sets the dot, while the ring itself keeps the whole byte.
    // Controllers from 0x38 go to the extra rings, so 0x3b is number 3.
    daw->midi_rx_mcu(2, W(0, 0xb, 0xb0, 0x35, 0x45));
    daw->midi_rx_mcu(0, W(0, 0xb, 0xb0, 0x3b, 0x22));
    EXPECT_EQ(daw->channels[21]->ring->getPos(), 0x45);
    EXPECT_EQ(daw->channels[21]->ringdot->getPos(), 1);
    EXPECT_EQ(daw->extraring[3]->getPos(), 0x22);

    // The high four bits name the strip and the low four the level: 0x3b is strip 3 at level 11,
    // pattern 62. Level 15 from the host leaves the meter alone, although set_meter() would darken
    // it for 15.
    daw->midi_rx_mcu(0, W(0, 0xd, 0xd0, 0x3b, 0));
    EXPECT_EQ(daw->channels[3]->meterled[0], 62);
    daw->midi_rx_mcu(0, W(0, 0xd, 0xd0, 0x3f, 0));
    EXPECT_EQ(daw->channels[3]->meterled[1], 62);

    daw->midi_rx_mcu(1, W(0, 0xe, 0xe2, 0x7c, 0x7f));
    // Channel 0xe8 is strip 24 on unit 0 only: (0x01 << 7 | 0x04) >> 2 = 33. The same message on
    // unit 1 must not overwrite it.
    daw->midi_rx_mcu(0, W(0, 0xe, 0xe8, 0x04, 0x01));
    daw->midi_rx_mcu(1, W(0, 0xe, 0xe8, 0x7c, 0x7f));
    EXPECT_EQ(daw->channels[10]->fader->getPos(), 4095);
    EXPECT_EQ(daw->channels[24]->fader->getPos(), 33);
}

TEST_F(Daw, McuWordsOfUnknownUnitsOrWithACableAreNotRead)
{
    for (int unit : {3, 4, -1, 1000})
    {
        daw->midi_rx_mcu(unit, W(0, 0xe, 0xe0, 0x04, 0x01));
        daw->midi_rx_mcu(unit, W(0, 9, 0x90, 0x00, 0x7f));
    }
    // The unit comes as an argument, so the word's own cable bits have to be 0. This one carries
    // cable 2 and is dropped even for a valid unit.
    daw->midi_rx_mcu(0, W(2, 0xe, 0xe0, 0x04, 0x01));
    for (int s = 0; s < Cdawengine::strips; s++)
    {
        EXPECT_EQ(daw->channels[s]->fader->getPos(), 0) << s;
        EXPECT_EQ(daw->channels[s]->buttons[Cdawchannel::RECRDY]->getPos(), 0) << s;
    }
}

TEST_F(Daw, McuRepliesToTheHostsRequests)
{
    // The version reply expected below, "V0.00", holds only for a build whose tag has no dot as
    // its second character, so any other build stops here.
    ASSERT_NE(git_tag.fullText[1], '.');
    struct Case
    {
        int unit;
        std::vector<unsigned char> request;
        std::vector<unsigned> reply;
    };
    // A reply repeats the header and device byte, and its command is the request's plus one: 0x00
    // gives 0x01, 0x13 gives 0x14. The 11 characters answering 0x00 begin with the unit number. A
    // request gets no answer if it has a byte too many, another unit's device byte or a foreign
    // header.
    const Case cases[] = {
        {0,
         {0x00, 0x00, 0x66, 0x14, 0x00},
         {W(1, 4, 0xf0, 0, 0), W(1, 4, 0x66, 0x14, 0x01), W(1, 4, '0', '0', '0'), W(1, 4, '0', '0', '0'),
          W(1, 4, '0', '0', '0'), W(1, 7, '0', '0', 0xf7)}},
        {2,
         {0x00, 0x00, 0x66, 0x15, 0x00},
         {W(3, 4, 0xf0, 0, 0), W(3, 4, 0x66, 0x15, 0x01), W(3, 4, '2', '0', '0'), W(3, 4, '0', '0', '0'),
          W(3, 4, '0', '0', '0'), W(3, 7, '0', '0', 0xf7)}},
        {0, {0x00, 0x00, 0x66, 0x14, 0x00, 0x01}, {}},
        {0,
         {0x00, 0x00, 0x66, 0x14, 0x1a, 0x00},
         {W(1, 4, 0xf0, 0, 0), W(1, 4, 0x66, 0x14, 0x1b), W(1, 6, 0x70, 0xf7)}},
        {1,
         {0x00, 0x00, 0x66, 0x15, 0x13},
         {W(2, 4, 0xf0, 0, 0), W(2, 4, 0x66, 0x15, 0x14), W(2, 4, 'V', '0', '.'), W(2, 7, '0', '0', 0xf7)}},
        {0, {0x00, 0x00, 0x66, 0x15, 0x13}, {}},
        {0, {0x00, 0x00, 0x67, 0x14, 0x13}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.unit);
        for (unsigned w : miditest::sysexWords(c.request)) daw->midi_rx_mcu(c.unit, w);
        EXPECT_EQ(sent(), show(c.reply));
    }
}

// What the DAW host sends, read as HUI traffic.
class DawHui : public Daw
{
protected:
    void SetUp() override { setup(USB, HUI, 3); }
    void rx(int unit, std::initializer_list<unsigned> words)
    {
        for (unsigned w : words) daw->midi_rx_hui(unit, w);
    }
    void rxSysex(int unit, std::vector<unsigned char> body)
    {
        for (unsigned w : miditest::sysexWords(body)) daw->midi_rx_hui(unit, w);
    }
};

TEST_F(DawHui, PingIsAnsweredOnItsUnit)
{
    // Only a note-on with velocity 0 counts as a ping, so three words bring one reply, on cable 2
    // for unit 1.
    rx(1, {W(0, 9, 0x90, 0, 0), W(0, 9, 0x90, 0, 1), W(0, 8, 0x80, 0, 0)});
    EXPECT_EQ(sent(), show({W(2, 9, 0x90, 0, 0x7f)}));
}

TEST_F(DawHui, FadersTakeTheLowPartOfTheirZoneOnly)
{
    // The high part is remembered with its zone, and the fader moves when the low part of that
    // zone arrives: (0x40 << 7 | 0x04) >> 2 = 2049.
    rx(1, {W(0, 0xb, 0xb0, 0x02, 0x40), W(0, 0xb, 0xb0, 0x22, 0x04)});
    EXPECT_EQ(daw->channels[10]->fader->getPos(), 2049);
    // The low part of another zone than the remembered one sets nothing.
    rx(0, {W(0, 0xb, 0xb0, 0x03, 0x7f), W(0, 0xb, 0xb0, 0x22, 0x7c)});
    EXPECT_EQ(daw->channels[2]->fader->getPos(), 0);
    EXPECT_EQ(daw->channels[3]->fader->getPos(), 0);
    // The mismatched low part did not discard the remembered 0x7f, so zone 3 can still be
    // completed.
    rx(0, {W(0, 0xb, 0xb0, 0x23, 0x7c)});
    EXPECT_EQ(daw->channels[3]->fader->getPos(), 4095);
}

TEST_F(DawHui, PortsSetStripStatesAndTheButtonTable)
{
    // A port before any zone changes nothing.
    rx(0, {W(0, 0xb, 0xb0, 0x2c, 0x41)});
    EXPECT_EQ(daw->channels[0]->buttons[Cdawchannel::SELECT]->getPos(), 0);
    struct Case
    {
        int zone;
        unsigned port;
        std::function<ncl::Cpar*()> state; // null: nothing changes
    };
    // Zones 0 to 7 are strips of the unit. From zone 8 on, the index into the button table is
    // (zone - 8) * 8 + port, so zone 14, port 3 is 51 and zone 28, port 7 is 167, the last one
    // reached here. The host selects with controllers 0x0c and 0x2c, not with the 0x0f and 0x2f
    // used for sending.
    const Case cases[] = {
        {3, 0x41, [this] { return daw->channels[11]->buttons[Cdawchannel::SELECT]; }},
        {3, 0x47, [this] { return daw->channels[11]->buttons[Cdawchannel::RECRDY]; }},
        {3, 0x43, [this] { return daw->channels[11]->buttons[Cdawchannel::SOLO]; }},
        {7, 0x46, [this] { return daw->channels[15]->buttons[Cdawchannel::INSERT]; }},
        {8, 0x40, [this] { return daw->buttons[0]; }},
        {14, 0x43, [this] { return daw->buttons[51]; }},
        {28, 0x47, [this] { return daw->buttons[167]; }},
        {29, 0x40, [] { return nullptr; }},
        {3, 0x51, [] { return nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.zone) + " " + std::to_string(c.port));
        rx(1, {W(0, 0xb, 0xb0, 0x0c, static_cast<unsigned>(c.zone)), W(0, 0xb, 0xb0, 0x2c, c.port)});
        if (c.state() != nullptr)
        {
            EXPECT_EQ(c.state()->getPos(), 1);
            rx(1, {W(0, 0xb, 0xb0, 0x2c, c.port & 0x0f)});
            EXPECT_EQ(c.state()->getPos(), 0);
        }
    }
    // All button states were switched off again, so any that is still on was set by a zone or port
    // that should do nothing.
    for (int i = 0; i < Cdawengine::buttonStates; i++) EXPECT_EQ(daw->buttons[i]->getPos(), 0) << i;
}

TEST_F(DawHui, RingsAndMeters)
{
    // In the meter byte the high four bits are the side and the low four the level: 0x19 is side 1
    // at level 9, pattern 30. 0x24 names side 2, which does not exist, so side 0 stays dark.
    rx(2, {W(0, 0xb, 0xb0, 0x14, 0x4a), W(0, 0xa, 0xa0, 0x03, 0x19), W(0, 0xa, 0xa0, 0x03, 0x24)});
    EXPECT_EQ(daw->channels[20]->ring->getPos(), 0x4a);
    EXPECT_EQ(daw->channels[20]->ringdot->getPos(), 1);
    EXPECT_EQ(daw->channels[19]->meterled[1], 30);
    EXPECT_EQ(daw->channels[19]->meterled[0], 0);
}

TEST_F(DawHui, NamesTimeAndLargeDisplay)
{
    // Command 0x10 carries entries of one index and four characters. Index 2 is strip 10 on unit
    // 1, whose name is centred into seven places, and index 8 is the assignment display, which
    // loses its trailing blanks.
    rxSysex(1, {0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 2, 'G', 't', 'r', '1', 8, 'A', 'B', ' ', ' '});
    EXPECT_EQ(dawText(daw->channels[10]->text1), " Gtr1  ");
    EXPECT_EQ(dawText(daw->assigndisp), "AB");
    rxSysex(0, {0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 8, 'A', 'B', 'C', ' ', 9, 'x', 'x', 'x', 'x', 0});
    EXPECT_EQ(dawText(daw->assigndisp), "ABC");
    // Time digits arrive from the right, so the first byte, 1, ends up last. Only the low four
    // bits form the digit: 0x1f shows as "F".
    rxSysex(0, {0x00, 0x00, 0x66, 0x05, 0x00, 0x11, 0x01, 0x02, 0x0a, 0x1f});
    EXPECT_EQ(dawText(daw->timedisp), "      FA21");
    rxSysex(0, {0x00, 0x00, 0x66, 0x05, 0x00, 0x12, 5,   'L', 'a', 'r', 'g', 'e', ' ', 'z',
                'o',  'n',  'e',  9,    'n',  'o',  't', 'h', 'i', 'n', 'g', '!', '!', '!'});
    EXPECT_EQ(dawText(daw->huizones[5]), "Large zone");
    // Another header is not for the HUI.
    rxSysex(0, {0x00, 0x00, 0x66, 0x06, 0x00, 0x12, 4, 'O', 't', 'h', 'e', 'r', ' ', 'z', 'o', 'n', 'e'});
    EXPECT_EQ(dawText(daw->huizones[4]), "");
}

TEST_F(DawHui, ForeignOrOverlongSysexIsContained)
{
    // A foreign message is left; the next start byte begins afresh.
    rxSysex(0, {0x00, 0x21, 0x66, 0x05, 0x00, 0x12, 1, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});
    for (unsigned w : miditest::sysexWords(
             {0x00, 0x00, 0x66, 0x05, 0x00, 0x12, 1, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}))
        daw->midi_rx_hui(0, w);
    EXPECT_EQ(dawText(daw->huizones[1]), "abcdefghij");
    // A message beyond 255 bytes keeps its first 255.
    std::vector<unsigned char> body{0x00, 0x00, 0x66, 0x05, 0x00, 0x12};
    // With the start byte and the six bytes above, entry z begins at 7 + 11 * z. Entry 21 covers
    // 238 to 248 and entry 22 covers 249 to 259, which crosses the limit. Zones repeat every eight
    // entries, so zone 6 keeps the "O" of entry 14.
    for (int z = 0; z < 40; z++)
    {
        body.push_back(static_cast<unsigned char>(z % 8));
        for (int k = 0; k < 10; k++) body.push_back(static_cast<unsigned char>('A' + z % 26));
    }
    rxSysex(0, body);
    // Entry 21 (zone 5) ends within the 255 kept bytes, entry 22 (zone 6) beyond them.
    EXPECT_EQ(dawText(daw->huizones[5]), "VVVVVVVVVV");
    EXPECT_EQ(dawText(daw->huizones[6]), "OOOOOOOOOO");
    // Units beyond the third and words with a cable are not read.
    rx(3, {W(0, 0xb, 0xb0, 0x10, 0x20)});
    rx(0, {W(1, 0xb, 0xb0, 0x10, 0x20)});
    EXPECT_EQ(daw->channels[0]->ring->getPos(), 0);
}
