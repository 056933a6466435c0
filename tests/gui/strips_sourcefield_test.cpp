/*
 * Checks how a strip's source field turns a source into labels, colours and pixels, and which
 * engine parameter it watches. The label tests call static functions with plain numbers and need
 * no fixture; the others run against the engine's strips and source table. Those write an engine
 * parameter, pump messages until the field has caught up, and then read its labels or painted
 * pixels. The alternative input switches decide which parameter is watched, so the fixture first
 * sets them to position 0.
 */
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/strips/SourceField.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

namespace strips_sourcefield_test
{

constexpr int width = 64;
constexpr int height = 42;
// Expected colours are spelled out here rather than read from the field, so a changed colour fails
// the test. For the groups below BUS, modes 0, 1 and 2 go with mono, stereo and midSide.
constexpr uint32_t mono = 0xFF4175C8;
constexpr uint32_t stereo = 0xFF829900;
constexpr uint32_t midSide = 0xFFBD631A;
constexpr uint32_t black = 0xFF000000;

// The values are handed to the code under test as group numbers. Their order matters too: the
// tests treat everything from BUS upwards as internal.
enum Group
{
    OFF = 0,
    LCL = 1,
    A = 3,
    USB = 7,
    OSC = 13,
    BUS = 14,
    MAIN = 15,
    MTX = 16,
    SEND = 17,
    MON = 18
};

class SourceFieldTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (auto* s : AE->strips)
            if (s->in->altsrc != nullptr) s->in->altsrc->setPos(0);
        guitest::settle();
    }
};

TEST(SourceFieldLabels, ConnectorGroupAndNumber)
{
    struct Case
    {
        int group, index, mode;
        const char* conn;
        const char* idx;
        uint32_t connColour, idxColour;
    };
    const uint32_t grey6 = 0xFFC0C0C0;
    color_setColors(1.0f);
    // Indices count from 0, labels from 1. In mode 0 a group below BUS shows index + 1, so USB 31
    // reads 32. In modes 1 and 2 both halves of a pair give the same text: index 4 or 5 rounds
    // down to 4 and reads 5/6. From BUS on the number is index / 2 + 1, so MTX 7 gives 4 and SEND
    // 15 gives 8.
    const Case cases[] = {
        {A, 4, 1, "A", "5/6", stereo, stereo},
        {A, 5, 1, "A", "5/6", stereo, stereo},
        {A, 0, 2, "A", "1/2", midSide, midSide},
        {A, 3, 2, "A", "3/4", midSide, midSide},
        {A, 4, 0, "A", "5", mono, mono},
        {LCL, 0, 0, "LCL", "1", mono, mono},
        {USB, 31, 0, "USB", "32", mono, mono},
        {OSC, 1, 1, "OSC", "1/2", stereo, stereo},
        // The console's own signals: the pair number, then the group on a bar.
        {BUS, 4, 0, "3", "BUS", grey6, black},
        {BUS, 5, 1, "3", "BUS", grey6, black},
        {MAIN, 0, 1, "1", "MAIN", grey6, black},
        {MTX, 7, 0, "4", "MTX", grey6, black},
        {SEND, 15, 0, "8", "SEND", grey6, black},
        {MON, 1, 1, "1", "MON", grey6, black},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.group) + "/" + juce::String(c.index) + "/" + juce::String(c.mode));
        const auto labels = SourceField::labelsFor(c.group, c.index, c.mode);
        EXPECT_EQ(labels.conn, c.conn);
        EXPECT_EQ(labels.idx, c.idx);
        EXPECT_EQ(labels.connColour, c.connColour);
        EXPECT_EQ(labels.idxColour, c.idxColour);
        EXPECT_EQ(SourceField::iconColour(c.group, c.mode), c.group >= BUS ? grey6 : c.connColour);
    }
}

TEST(SourceFieldLabels, InternalGroups)
{
    // Runs over every number from OFF to MON, including those without a name in Group, which must
    // count as external.
    for (int group = 0; group < 19; group++)
    {
        SCOPED_TRACE(group);
        EXPECT_EQ(SourceField::isInternalGroup(group), group == OFF || group >= BUS);
    }
}

TEST_F(SourceFieldTest, InputWithoutSourceShowsTheClearedLook)
{
    guitest::Host host;
    SourceField field(width, height);
    host.add(field);
    struct Case
    {
        int strip;
        bool input;
    };
    // One field is moved through all five strips, so each setChannel has to undo the look of the
    // one before. Only the input strips, 0 and 45, take the cleared look.
    for (const Case c : {Case{0, true}, Case{45, true}, Case{50, false}, Case{66, false}, Case{72, false}})
    {
        SCOPED_TRACE(c.strip);
        field.setChannel(c.strip);
        EXPECT_FALSE(field.conn->isVisible());
        EXPECT_FALSE(field.idx->isVisible());
        EXPECT_EQ(field.showsClearedInput(), c.input);
        // The band over the name: grey 4 on an input without source, else the background.
        EXPECT_EQ(guitest::pixelAt(field, 4, 6).getARGB(), col_greyscale[c.input ? 4 : 2]);
        EXPECT_EQ(guitest::pixelAt(field, 4, 30).getARGB(), col_greyscale[2]);
    }
}

TEST_F(SourceFieldTest, AlternativeInputSwitchesTheWatchedSource)
{
    SourceField field(width, height);
    for (int strip : {7, 41})
    {
        SCOPED_TRACE(strip);
        auto* in = AE->strips[strip]->in;
        field.setChannel(strip);
        // The parameters are compared by address: id[0] belongs to position 0 of the switch and
        // id[1] to position 1.
        EXPECT_EQ(field.getIdParam(), in->id[0]);
        in->altsrc->setPos(1);
        ASSERT_TRUE(guitest::pumpUntil([&] { return field.getIdParam() == in->id[1]; }));
        in->altsrc->setPos(0);
        ASSERT_TRUE(guitest::pumpUntil([&] { return field.getIdParam() == in->id[0]; }));
    }
    // A strip chosen while its alternative input is on starts on it.
    AE->strips[9]->in->altsrc->setPos(1);
    field.setChannel(9);
    // No messages are pumped in between: setChannel has to read the switch itself instead of
    // waiting for its next change.
    EXPECT_EQ(field.getIdParam(), AE->strips[9]->in->id[1]);

    // Buses have no input source to watch; the old channel's switch no longer moves anything.
    field.setChannel(52);
    EXPECT_EQ(field.getIdParam(), nullptr);
    AE->strips[9]->in->altsrc->setPos(0);
    // Nothing should change, so there is no condition to pump for; settling gives a leftover
    // message the time to arrive.
    guitest::settle();
    EXPECT_EQ(field.getIdParam(), nullptr);
}

// The field shows the source the strip's input takes from the engine's source table, and follows
// the source's name, mode and colour and the strip's choice of source.
TEST_F(SourceFieldTest, ShowsTheRealSourceAndFollowsIt)
{
    guitest::Host host;
    SourceField field(width, height);
    host.add(field);
    auto* in = AE->strips[3]->in;
    const int saved = in->id[0]->getPos();
    // Here number counts from 1, unlike the index in the label table: USB 12 is the second half of
    // pair 11/12, and BUS 5 opens the third bus pair.
    const struct Case
    {
        int group, number, mode;
        const char* conn;
        const char* idx;
    } cases[] = {
        {LCL, 3, 0, "LCL", "3"},
        {A, 5, 1, "A", "5/6"},
        {USB, 12, 2, "USB", "11/12"},
        {BUS, 5, 0, "3", "BUS"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.conn);
        ae::Csource* src = AE->io->source(ae::Csource::idOf(c.group, c.number));
        ASSERT_NE(src, nullptr);
        // The mode is written to outside sources only, so the 0 in the BUS row has no effect.
        if (!src->internal) src->mode->setPos(c.mode);
        src->name->setString("KICK");
        src->col->setPos(3);
        in->id[0]->setPos(src->id);
        field.setChannel(3);
        ASSERT_TRUE(guitest::pumpUntil([&] { return field.shownSource() == src; }));
        EXPECT_FALSE(field.showsClearedInput());
        EXPECT_EQ(field.displayText(), "KICK");
        EXPECT_TRUE(field.conn->isVisible());
        EXPECT_EQ(field.conn->getText(), c.conn);
        EXPECT_EQ(field.idx->getText(), c.idx);
        EXPECT_EQ(guitest::pixelAt(field, 4, 6).getARGB(), cc_chcolors[3]);

        // The source's own changes reach the field.
        src->name->setString("SNARE");
        ASSERT_TRUE(guitest::pumpUntil([&] { return field.displayText() == "SNARE"; }));
        src->col->setPos(5);
        // Waits on the painted pixel, which covers the whole way from the colour parameter to the
        // paint.
        ASSERT_TRUE(
            guitest::pumpUntil([&] { return guitest::pixelAt(field, 4, 6).getARGB() == cc_chcolors[5]; }));
    }
    // Back to OFF: the cleared look, no labels.
    in->id[0]->setPos(0);
    ASSERT_TRUE(guitest::pumpUntil([&] { return field.shownSource() == nullptr; }));
    EXPECT_TRUE(field.showsClearedInput());
    EXPECT_FALSE(field.conn->isVisible());
    EXPECT_EQ(field.displayText(), "");
    in->id[0]->setPos(saved);
}

} // namespace strips_sourcefield_test
