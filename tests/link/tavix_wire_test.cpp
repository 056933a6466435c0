// The bytes a Tavix surface is sent, as the device expects them.

#include "core/online_state.h"
#include "link/mc_wire.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "tavix_fixture.h"

namespace
{

using miditest::Bytes;
using miditest::hex;
using miditest::Surfaces;

// Runs the message builder on an exactly sized buffer and returns its bytes as hex, so that a
// mismatch prints readably.
std::string lcd(unsigned char id, int position, const char* text)
{
    unsigned char out[mcwire::lcdLength];
    mcwire::lcdMessage(out, id, position, text);
    return hex(Bytes(out, out + mcwire::lcdLength));
}

// Positions count characters over both display lines, seven per strip: strip s starts at 7s on the
// top line and at 56 + 7s on the bottom one. Strip 3's bottom line is therefore 77, sent as 4D.
TEST(TavixWire, LcdFieldIsFifteenBytesOfSevenPrintableCharacters)
{
    struct Case
    {
        const char* name;
        unsigned char id;
        int position;
        const char* text;
        const char* expected;
    };
    // Short texts are padded with spaces to a full seven, which also wipes what the field showed
    // before. Replacement works byte by byte, so a two-byte UTF-8 letter gives two '?'. A raw F7
    // in the text must not get through, as it would end the SysEx message early.
    const Case cases[] = {
        {"top line of strip 0", 0x14, 0, "CH 1", "F0 00 00 66 14 12 00 43 48 20 31 20 20 20 F7"},
        {"bottom line of strip 3 (3 x 7 + 56)", 0x14, 77, "Vox",
         "F0 00 00 66 14 12 4D 56 6F 78 20 20 20 20 F7"},
        {"extender, top of strip 7", 0x15, 49, "", "F0 00 00 66 15 12 31 20 20 20 20 20 20 20 F7"},
        {"longer than seven is cut", 0x14, 7, "ABCDEFGHIJ", "F0 00 00 66 14 12 07 41 42 43 44 45 46 47 F7"},
        {"UTF-8 letters and controls become '?'", 0x14, 0, "\xC3\x84g\x7F\x01\xF7!",
         "F0 00 00 66 14 12 00 3F 3F 67 3F 3F 3F 21 F7"},
        {"a null text is blank", 0x14, 14, nullptr, "F0 00 00 66 14 12 0E 20 20 20 20 20 20 20 F7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lcd(c.id, c.position, c.text), c.expected);
    }
}

// Each strip takes two bytes: green in the high and red in the low half of the first, blue in the
// second. FF3E63CC has red 0, green 1 and blue 3, hence 10 03. The top byte of the colour plays no
// part: 00FF0000 still gives full red, 04 00.
TEST(TavixWire, ColoursAreFiveLevelsPerComponentInGreenRedThenBluePairs)
{
    // Levels ((c >> 5) x 4) / 7: 0x3E -> 0, 0x63 -> 1, 0xCC -> 3, 0xFF -> 4, 0xC5 -> 3, 0x50 -> 1.
    const uint32_t colours[8] = {0xFF3E63CC, 0xFFFFFFFF, 0xFF000000, 0xFFFAC536,
                                 0xFFF25056, 0x00FF0000, 0xFF00FF00, 0xFF0000FF};
    unsigned char out[mcwire::colourLength];
    mcwire::colourMessage(out, 0x14, colours);
    EXPECT_EQ(hex(Bytes(out, out + mcwire::colourLength)),
              "F0 00 00 66 14 73 10 03 44 04 00 00 34 00 14 01 04 00 40 00 00 04 F7");
}

// A position is index x 16384 / steps, rounded down: 100 of 201 gives 8151. As the index stays
// below the steps, the result stays within the 14 bits of a pitch-bend message.
TEST(TavixWire, FaderPositionAndDigitCodes)
{
    const std::pair<std::pair<int, int>, int> faders[] = {
        {{0, 1024}, 0}, {{512, 1024}, 8192}, {{1023, 1024}, 16368}, {{1, 2}, 8192}, {{100, 201}, 8151}};
    for (const auto& [in, out] : faders) EXPECT_EQ(mcwire::faderPosition(in.first, in.second), out);
    const std::pair<char, unsigned char> digits[] = {{'0', 0x30}, {' ', 0x20}, {'-', 0x2D}, {'?', 0x3F},
                                                     {'@', 0x00}, {'A', 0x01}, {'Z', 0x1A}, {'a', 0x01}};
    // Digits and the signs shown keep their ASCII codes, letters count from 1, and lower case
    // gives the same code as upper case.
    for (const auto& [c, code] : digits) EXPECT_EQ(mcwire::digitCode(c), code) << c;
}

// Everything a model change makes the driver send, from the bytes alone.
TEST(TavixWire, ModelChangesReachTheSurfaceAsItsMessages)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Index 777 of 1024: 777 x 16 = 12432 = 97 x 128 + 16.
        {"fader of strip 2", [] { CaudioEngine::stripAt(2)->fdr->setPos(777); }, {"E2 10 61"}},
        {"mute of strip 1", [] { CaudioEngine::stripAt(1)->emute->setInt(1); }, {"90 11 7F"}},
        {"group mute of strip 1 flashes", [] { CaudioEngine::stripAt(1)->emute->setInt(2); }, {"90 11 01"}},
        // Pan index 150 of 201: 150 x 11 / 201 = 8, ring 9.
        {"pan of strip 5", [] { CaudioEngine::stripAt(5)->pan->setPos(150); }, {"B0 35 09"}},
        {"talkback A", [] { ae::parAt(AE, "cfg.talk.A.$on")->setInt(1); }, {"90 51 7F"}},
        {"mute group 3 on the F3 key", [] { AE->mgrps[2]->mute->setInt(1); }, {"90 38 7F"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh model and surface for each case, so that no earlier change can add messages to a
        // later one.
        Surfaces t;
        t.connect(0);
        t.fill(0, 8, ce::Cfader::CH, 1);
        t.showLayer(0);
        t.activate(0);
        // Takes away what activation sent. The comparison below is for the whole list, so a
        // surplus or repeated message fails as well as a missing one.
        t.sent(0);
        c.change();
        t.settle();
        EXPECT_EQ(t.sentHex(0), c.expected);
    }
}

// The second byte holds the strip in its high half and the level in its low half: 62 is strip 6 at
// level 2. Silent strips are sent too, so one tick gives eight messages.
TEST(TavixWire, MetersAreTwoBytesOfStripAndLevel)
{
    Surfaces t;
    t.connect(0);
    t.fill(0, 8, ce::Cfader::CH, 1);
    t.showLayer(0);
    t.activate(0);
    ncl::setOnline(true);
    // -3 dB on strip 0 is level 12; -50 dB on strip 6 level 2; the rest below -60 dB, level 0.
    CaudioEngine::stripAt(0)->setChLevels(-3 * 256, -10 * 256, false);
    // Levels are in 1/256 dB, and the louder of the pair counts, whichever comes first: strip 0
    // shows its first value, strip 6 its second.
    CaudioEngine::stripAt(6)->setChLevels(-60 * 256, -50 * 256, false);
    ncl::setOnline(false);
    t.sent(0);
    t.clock(0).advance(50);
    EXPECT_EQ(t.sentHex(0), (std::vector<std::string>{"D0 0C", "D0 10", "D0 20", "D0 30", "D0 40", "D0 50",
                                                      "D0 62", "D0 70"}));
}

TEST(TavixWire, AnExtenderGetsDeviceId15InEveryDisplayMessage)
{
    for (const unsigned type : {0u, 2u})
    {
        SCOPED_TRACE(type);
        Surfaces t;
        t.connect(1);
        t.fill(0, 8, ce::Cfader::CH, 1);
        t.showLayer(0);
        t.activate(1, 2, type);
        int displays = 0;
        for (const Bytes& b : t.sent(1))
            if (b[0] == 0xF0)
            {
                displays++;
                EXPECT_EQ(b[4], type == 2 ? 0x15 : 0x14) << hex(b);
            }
        // Eight strips with two text lines make sixteen messages, so more than that means a full
        // redraw was checked, colours included.
        EXPECT_GT(displays, 16);
    }
}

TEST(TavixWire, DeactivationAndAnUnchangedColourSendNothing)
{
    Surfaces t;
    t.connect(0);
    t.fill(0, 8, ce::Cfader::CH, 1);
    t.showLayer(0);
    t.activate(0);
    t.sent(0);

    ae::Cchannel* strip = CaudioEngine::stripAt(3);
    strip->led->setInt(1);
    t.settle();
    // Also empties the port, so that the check after the two notifications sees only what they
    // caused.
    const auto lit = t.sentHex(0);
    ASSERT_EQ(lit.size(), 1u) << "the light switch changes the colour";
    // 17 characters are the first six bytes in hex, up to the 73 that marks a colour message.
    EXPECT_EQ(lit[0].substr(0, 17), "F0 00 00 66 14 73");
    strip->led->notify();
    strip->actCol->notify();
    t.settle();
    EXPECT_TRUE(t.sent(0).empty()) << "the same colour again";

    t.surface(0).mc_activate(0, 0);
    t.settle();
    strip->fdr->setPos(500);
    strip->actCol->setInt(5);
    // The press goes in after deactivation; had it been handled, sends2fdr would have left 0.
    t.feed(0, {0x90, 50, 0x7F});
    t.clock(0).advance(200);
    EXPECT_TRUE(t.sent(0).empty());
    EXPECT_EQ(CE->local->midi[0]->sends2fdr->getPos(), 0) << "input is ignored too";
}

} // namespace
