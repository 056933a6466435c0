/*
 * Checks the insert, fader, main and send fields of a strip against the engine model. Tests set a
 * strip's parameters, attach a field with setChannel and compare its child widgets, stored colours
 * or rendered pixels with the expected values. Some call setChannel again to force a fresh read;
 * others run the message loop to prove that the field follows its parameters by itself. The
 * fixture resets inserts, sends and faders, but not effect models or output delays, so tests that
 * change those put them back themselves.
 */
#include "core/ncl_par.h"
#include "gui/strips/FaderField.h"
#include "gui/strips/InsField.h"
#include "gui/strips/MainField.h"
#include "gui/strips/SendField.h"
#include "gui/widget_test_env.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_outdly.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <cstdlib>
#include <thread>

namespace strips_outputfields_test
{

// Size shared by the insert and send fields; the fader and main fields use the same width with
// their own heights.
constexpr int width = 64;
constexpr int height = 44;

using guitest::nearColour;

// Index of the first model of the unit's list that is (or is not) premium, or -1.
int modelIndex(ae::Cfxunit* unit, bool premium)
{
    // Scans upwards, so the lowest matching index wins.
    for (int i = 0; i < unit->mdl->steps(); ++i)
        if (unit->isPremium(i) == premium) return i;
    return -1;
}

// Puts the strips into a quiet state: inserts empty and off, sends off, faders down and no mute.
// Tests then set just what they examine.
class OutputFieldTest : public widgettest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (auto* s : AE->strips)
        {
            // Strips differ in what they own, for instance an aux strip has no second insert, so
            // the pointers are checked before the reset.
            for (auto* ins : {s->preins, s->postins})
                if (ins != nullptr)
                {
                    ins->on->setPos(0);
                    ins->ins->setPos(0);
                    ins->stat->setPos(0);
                    if (ins->mode != nullptr) ins->mode->setPos(0);
                }
            for (auto* m : s->mains)
                if (m != nullptr)
                {
                    m->on->setPos(0);
                    m->pre->setPos(0);
                    // Main sends rest at 0 dB, so a test that merely switches one on gets the
                    // unity colour.
                    m->lvl->set(0.0f);
                }
            for (auto* send : s->sends)
                if (send != nullptr)
                {
                    send->on->setPos(0);
                    // Below unity, so a send that is switched on shows no unity marker unless the
                    // test raises its level.
                    send->lvl->set(-10.0f);
                    // Mode, pon and pre are not present on every send, hence a check for each.
                    if (send->mode != nullptr) send->mode->setPos(0);
                    if (send->pon != nullptr) send->pon->setPos(0);
                    if (send->pre != nullptr) send->pre->setPos(0);
                }
            if (s->busmono != nullptr) s->busmono->setPos(0);
            if (s->ptap != nullptr) s->ptap->setPos(0);
            s->fdr->setPos(0);
            s->efdr->setPos(0);
            s->emute->setPos(0);
        }
        // Page 24 leaves both rows of the send field unshaded.
        CE->pageidx->setPos(24);
        CE->sendpage->setPos(0);
        guitest::settle();
    }
};

// Checks how insert number, automix mode, on switch and status combine. A non-zero mode wins over
// an assigned effect: "automix y" has effect 5 but shows AUTO and the meter.
TEST_F(OutputFieldTest, InsertStatesShowOnTheField)
{
    struct Case
    {
        const char* name;
        bool on;
        // An ins of 0 means no effect and n means effect n; a mode of 1 or 2 is automix X or Y; a
        // stat of 2 marks the effect as not available.
        int ins, mode, stat;
        const char* top;
        uint32_t fill;
        bool bottomShown;
        const char* bottom; // null: the unit's model text
        bool meter;
    };
    // Status 2 also overrides the on colour: "not available" is switched on, yet its fill is
    // col_fixcol[12].
    const Case cases[] = {
        {"empty", false, 0, 0, 0, "INS", col_greyscale[5], false, nullptr, false},
        {"fx on", true, 3, 0, 1, "FX3", col_fixcol[16], true, nullptr, false},
        {"fx off", false, 14, 0, 1, "FX14", col_greyscale[5], true, nullptr, false},
        {"not available", true, 2, 0, 2, "FX2", col_fixcol[12], true, nullptr, false},
        {"automix x", true, 0, 1, 1, "AUTO", col_fixcol[16], true, "X  -", true},
        {"automix y", false, 5, 2, 0, "AUTO", col_greyscale[5], true, "Y  -", true},
    };
    InsField field(width, height, true);
    // Starting hidden shows that setChannel makes the field visible for a strip that has this
    // insert.
    field.setVisible(false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The constructor's last argument picks the insert: true reads postins, false reads
        // preins.
        auto* ins = AE->strips[6]->postins;
        ins->on->setPos(c.on ? 1 : 0);
        ins->ins->setPos(c.ins);
        ins->mode->setPos(c.mode);
        ins->stat->setPos(c.stat);
        field.setChannel(6);
        guitest::settle();
        EXPECT_TRUE(field.isVisible());
        EXPECT_EQ(field.topLabel.getText(), c.top);
        EXPECT_EQ(field.fillColour, c.fill);
        EXPECT_EQ(field.bottomLabel.isVisible(), c.bottomShown);
        if (c.bottomShown)
        {
            // Effect numbers count from 1 and units from 0, so effect 3 reads units[2]. The
            // "empty" case has no unit to read, but its bottom label is hidden and it never gets
            // here.
            const juce::String bottom = c.bottom != nullptr
                                            ? juce::String(c.bottom)
                                            : juce::String(AE->fx->units[c.ins - 1]->mdl->getString(false));
            EXPECT_EQ(field.bottomLabel.getText(), bottom);
        }
        EXPECT_EQ(field.automixMeter->isVisible(), c.meter);
        // The meter is tied to the strip in every case, even while it is hidden.
        EXPECT_EQ(field.automixMeter->index, 6);
        // The same precedence as for the fill: status 2 first, then the on switch.
        const uint32_t bottomColour = c.stat == 2 ? col_fixcol[12]
                                      : c.on      ? col_greyscale[6]
                                                  : col_greyscale[5];
        EXPECT_EQ(field.bottomLabel.findColour(juce::Label::textColourId).getARGB(), bottomColour);
    }
}

// The label must follow the model parameter of the assigned effect unit, which belongs to the unit
// and not to the strip.
TEST_F(OutputFieldTest, EffectModelChangesReachTheLabel)
{
    // Index 4 is effect 5, the number written to the insert below.
    auto* unit = AE->fx->units[4];
    const int first = modelIndex(unit, false);
    unit->mdl->setPos(first);
    auto* ins = AE->strips[2]->preins;
    ins->ins->setPos(5);
    InsField field(width, height, false);
    field.setChannel(2);
    guitest::settle();
    EXPECT_EQ(field.bottomLabel.getText(), juce::String(unit->mdl->getString(false)));
    // A second model from the list, with no new setChannel: the label has to update through the
    // field's own listening.
    unit->mdl->setPos(first + 2);
    guitest::settle();
    EXPECT_EQ(field.bottomLabel.getText(), juce::String(unit->mdl->getString(false)));
    // SetUp does not reset effect models.
    unit->mdl->setPos(0);
}

// Strip 40 is the first aux. Its missing postins must leave the field hidden with an empty label,
// not keep something from before.
TEST_F(OutputFieldTest, AuxHasNoSecondInsert)
{
    InsField field(width, height, true);
    field.setVisible(false);
    field.setChannel(40);
    EXPECT_EQ(field.bottomLabel.getText(), "");
    EXPECT_FALSE(field.isVisible());
    EXPECT_FALSE(field.automixMeter->isVisible());
}

TEST_F(OutputFieldTest, PremiumMarkOnlyForTheFirstEightUnits)
{
    // Counts the pixels of the mark's corner that differ from the background.
    auto markPixels = [](InsField& f)
    {
        // Scale 1 keeps image pixels equal to component coordinates.
        const auto image = f.createComponentSnapshot(f.getLocalBounds(), true, 1.0f);
        int n = 0;
        // The corner covers x 47 to 63 and y 4 to 23, which is 17 * 20 = 340 pixels.
        for (int y = 4; y < 24; ++y)
            for (int x = width - 17; x < width; ++x)
                n += image.getPixelAt(x, y).getARGB() != col_greyscale[2] ? 1 : 0;
        return n;
    };
    struct Case
    {
        int unit;
        bool premium;
        bool shown;
    };
    // Unit 3 must show the mark with a premium model and not with another; unit 12 lies beyond the
    // first eight and shows none even with a premium model.
    for (const auto c : {Case{3, true, true}, Case{3, false, false}, Case{12, true, false}})
    {
        SCOPED_TRACE(c.unit);
        auto* unit = AE->fx->units[c.unit - 1];
        const int model = modelIndex(unit, c.premium);
        // modelIndex gives -1 when the unit's list has no model of the wanted sort; the case is
        // then skipped, since -1 is no position to set.
        if (model < 0) continue;
        unit->mdl->setPos(model);
        AE->strips[10]->preins->ins->setPos(c.unit);
        InsField field(width, height, false);
        field.setChannel(10);
        guitest::settle();
        EXPECT_EQ(markPixels(field) > 0, c.shown);
        // Leaves the unit at its first model for later cases and tests.
        unit->mdl->setPos(0);
    }
}

// Two points are sampled: (50, 3) lies on the bar and (50, 10) below it, where the background
// stays visible.
TEST_F(OutputFieldTest, FaderFieldBarsAndMuteTint)
{
    auto* s = AE->strips[7];
    FaderField field(width, 12);
    field.setChannel(7);
    EXPECT_EQ(guitest::pixelAt(field, 50, 3).getARGB(), col_greyscale[2]);
    EXPECT_EQ(guitest::pixelAt(field, 50, 10).getARGB(), col_greyscale[2]);

    // The last position fills the bar far enough to cover x = 50.
    s->fdr->setPos(s->fdr->steps() - 1);
    EXPECT_EQ(guitest::pixelAt(field, 50, 3).getARGB(), col_greyscale[5]);
    // With both at the top, the efdr bar is the one seen, so it is drawn over the fdr bar.
    s->efdr->setPos(s->efdr->steps() - 1);
    EXPECT_EQ(guitest::pixelAt(field, 50, 3).getARGB(), col_fixcol[14]);

    s->emute->setPos(1);
    // The mute tint is half transparent and lies over the whole field, so the expected colour is
    // blended once from the background and once from the bar.
    const auto tinted =
        juce::Colour(col_greyscale[2]).overlaidWith(juce::Colour(col_fixcol[12]).withAlpha(0.5f));
    EXPECT_TRUE(nearColour(guitest::pixelAt(field, 50, 10), tinted));
    EXPECT_TRUE(
        nearColour(guitest::pixelAt(field, 50, 3),
                   juce::Colour(col_fixcol[14]).overlaidWith(juce::Colour(col_fixcol[12]).withAlpha(0.5f))));
}

// The colour goes by state first and level second. Off or -144 dB gives the dark square, pre gives
// red whatever the level, and a post send is graded: 0.4 dB still counts as unity, 3 dB is hot and
// -10 dB is grey.
TEST_F(OutputFieldTest, MainSendSquaresFollowLevelAndTap)
{
    struct Case
    {
        const char* name;
        bool on, pre;
        float db;
        uint32_t colour;
    };
    const Case cases[] = {
        {"unity", true, false, 0.0f, 0xFF3E63CC},
        {"near unity", true, false, 0.4f, 0xFF3E63CC},
        {"hot", true, false, 3.0f, 0xFFFF7A7A},
        {"low", true, false, -10.0f, col_greyscale[5]},
        {"pre", true, true, -10.0f, 0xFFE02040},
        {"off", false, false, 0.0f, col_greyscale[0]},
        {"silent", true, false, -144.0f, col_greyscale[0]},
    };
    MainField field(width, 42, true);
    field.setChannel(3);
    // Index 1 is the second square; the point (36, 12) falls inside it.
    auto* send = AE->strips[3]->mains[1];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        send->on->setPos(c.on ? 1 : 0);
        send->pre->setPos(c.pre ? 1 : 0);
        send->lvl->set(c.db);
        // The field is attached once, before the loop, so each colour has to arrive through change
        // messages.
        guitest::settle();
        EXPECT_EQ(field.sendColours[1], c.colour);
        EXPECT_EQ(guitest::pixelAt(field, 36, 12).getARGB(), c.colour);
    }
}

// Channel, aux and bus strips show main send squares; strips from 64 on show the delay box in
// their place.
TEST_F(OutputFieldTest, MainFieldByStripKind)
{
    struct Case
    {
        int strip;
        bool squares;
        bool delay;
    };
    MainField field(width, 42, false);
    for (const auto c : {Case{0, true, false}, Case{41, true, false}, Case{50, true, false},
                         Case{65, false, true}, Case{70, false, true}})
    {
        SCOPED_TRACE(c.strip);
        auto* s = AE->strips[c.strip];
        // Strips that have no main sends skip this; for the others the first square is made to
        // light up.
        if (s->mains[0] != nullptr)
        {
            s->mains[0]->on->setPos(1);
            s->mains[0]->lvl->set(0.0f);
        }
        field.setChannel(c.strip);
        guitest::settle();
        // Compares pointers: the dial must work on the strip's own parameters, not on copies of
        // their values.
        EXPECT_EQ(field.dial->widthParam(), s->wid);
        EXPECT_EQ(field.dial->panParam(), s->pan);
        EXPECT_EQ(field.meters[0]->index, c.strip);
        EXPECT_EQ(field.meters[1]->index, c.strip);
        EXPECT_EQ(field.meters[0]->source, 1);
        EXPECT_EQ(field.delayBox->isVisible(), c.delay);
        const bool lit = guitest::pixelAt(field, 36, 2).getARGB() != col_greyscale[2];
        EXPECT_EQ(lit, c.squares);
        if (c.delay)
        {
            s->dly->on->setPos(1);
            guitest::settle();
            EXPECT_EQ(field.delayBox->state, 1);
            // The delay switch is not part of the SetUp reset.
            s->dly->on->setPos(0);
        }
    }
}

// In mono the right meter stands alone. Visibility has to be worked out again on each setChannel:
// moving to strip 53 brings the left meter back, and returning to 52, still mono, hides it.
TEST_F(OutputFieldTest, BusMonoHidesTheLeftMeter)
{
    MainField field(width, 42, true);
    field.setChannel(52);
    EXPECT_TRUE(field.meters[0]->isVisible());
    AE->strips[52]->busmono->setPos(1);
    guitest::settle();
    EXPECT_FALSE(field.meters[0]->isVisible());
    EXPECT_TRUE(field.meters[1]->isVisible());
    field.setChannel(53);
    EXPECT_TRUE(field.meters[0]->isVisible());
    field.setChannel(52);
    EXPECT_FALSE(field.meters[0]->isVisible());
}

// Sends 0 to 15 form the lower row at x = 4 * send, so send 15 sits at 60. Sends 16 to 23 form the
// upper row, starting at x = 32: send 23 is at 32 + 4 * 7 = 60. Faders are 3 wide, which leaves a
// 1 pixel gap.
TEST_F(OutputFieldTest, SendFadersSitInTwoRows)
{
    SendField field(width, height);
    struct Case
    {
        int send, x, y;
    };
    for (const auto c : {Case{0, 0, 22}, Case{15, 60, 22}, Case{16, 32, 0}, Case{23, 60, 0}})
    {
        SCOPED_TRACE(c.send);
        EXPECT_EQ(field.faders[static_cast<size_t>(c.send)]->getPosition(), juce::Point<int>(c.x, c.y));
        EXPECT_EQ(field.faders[static_cast<size_t>(c.send)]->getWidth(), 3);
        EXPECT_EQ(field.faders[static_cast<size_t>(c.send)]->getHeight(), 20);
    }
    // Before the first strip: backgrounds alternate by groups of four.
    EXPECT_EQ(field.faders[0]->backColour, col_greyscale[0]);
    EXPECT_EQ(field.faders[4]->backColour, col_greyscale[3]);
    EXPECT_EQ(field.faders[8]->backColour, col_greyscale[0]);
    // 20 / 4 = 5 is an odd group and takes the lighter shade, like group 1; group 2, at send 8, is
    // even and dark.
    EXPECT_EQ(field.faders[20]->backColour, col_greyscale[3]);
}

// An off send is grey whatever else is set. When on, mode 1 is post and green, mode 0 is pre and
// red, pon turns a pre send yellow, and a ptap of 6 makes a pre send green like a post one.
TEST_F(OutputFieldTest, ChannelSendColours)
{
    struct Case
    {
        const char* name;
        bool on;
        int mode, ptap;
        bool pon;
        float db;
        uint32_t fill;
        // The marker needs a send that is on and at 0 dB or above: 2 dB has it, -10 dB does not,
        // and neither does the off send at 0 dB.
        bool marker;
    };
    const Case cases[] = {
        {"off", false, 1, 0, false, 0.0f, 0xFF5F5F5F, false},
        {"post", true, 1, 0, false, -10.0f, 0xFF00BF3F, false},
        {"post at unity", true, 1, 0, false, 0.0f, 0xFF00BF3F, true},
        {"pre late tap", true, 0, 6, false, 2.0f, 0xFF00BF3F, true},
        {"pre at tap 5", true, 0, 5, false, -10.0f, 0xFFFF4343, false},
        {"pre on", true, 0, 0, true, -10.0f, 0xFFE7E600, false},
    };
    SendField field(width, height);
    field.setChannel(4);
    auto* s = AE->strips[4];
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* send = s->sends[9];
        send->on->setPos(c.on ? 1 : 0);
        send->mode->setPos(c.mode);
        send->pon->setPos(c.pon ? 1 : 0);
        send->lvl->set(c.db);
        // The tap point belongs to the strip, not to the single send.
        s->ptap->setPos(c.ptap);
        // Attaching the same strip again reads its values directly, so the checks need no message
        // loop.
        field.setChannel(4);
        EXPECT_EQ(field.faders[9]->fillColour, c.fill);
        EXPECT_EQ(field.faders[9]->backColour, 0xFF545454u);
        EXPECT_EQ(field.faders[9]->quarterLine, c.marker);
        EXPECT_TRUE(field.faders[9]->isVisible());
        EXPECT_EQ(field.faders[9]->param, send->lvl);
    }
}

// In mode 2 a send has no level fader; the field hides it and paints a block in its place.
TEST_F(OutputFieldTest, GroupSendIsABlockWithAMark)
{
    SendField field(width, height);
    auto* send = AE->strips[11]->sends[2];
    send->mode->setPos(2);
    field.setChannel(11);
    EXPECT_FALSE(field.faders[2]->isVisible());
    // Send 2 starts at x = 2 * 4 = 8 in the lower row at y = 22, so this is the block's top left
    // corner, where the mark appears.
    EXPECT_EQ(guitest::pixelAt(field, 8, 22).getARGB(), 0xFF5F5F5Fu);

    // The field follows the send by itself.
    send->on->setPos(1);
    guitest::settle();
    EXPECT_EQ(guitest::pixelAt(field, 8, 22).getARGB(), 0xFF00A5FFu);
    // The body of the block stays grey; switching the send on colours just the mark.
    EXPECT_EQ(guitest::pixelAt(field, 10, 30).getARGB(), 0xFF5F5F5Fu);

    send->mode->setPos(1);
    guitest::settle();
    EXPECT_TRUE(field.faders[2]->isVisible());
}

// On a bus strip the fader for a send that does not exist is hidden. For an existing one, off
// beats pre and pre beats the plain on colour.
TEST_F(OutputFieldTest, BusSideSendColoursAndMissingSends)
{
    SendField field(width, height);
    auto* bus = AE->strips[49];
    field.setChannel(49);
    for (int j = 0; j < SendField::sendCount; ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_EQ(field.faders[static_cast<size_t>(j)]->isVisible(), bus->sends[j] != nullptr);
    }
    auto* send = bus->sends[17];
    ASSERT_NE(send, nullptr);
    send->on->setPos(1);
    guitest::settle();
    EXPECT_EQ(field.faders[17]->fillColour, 0xFF4A90E2u);
    send->pre->setPos(1);
    guitest::settle();
    EXPECT_EQ(field.faders[17]->fillColour, 0xFFFF4343u);
    // Pre is still set here, so grey shows that off takes precedence.
    send->on->setPos(0);
    guitest::settle();
    EXPECT_EQ(field.faders[17]->fillColour, 0xFF5F5F5Fu);
}

// On page 8 the row chosen by sendpage gets a darker background: 0 is the upper row, 1 the lower.
// Page 24 shades neither.
TEST_F(OutputFieldTest, SendsPageShadesTheEditedRow)
{
    SendField field(width, height);
    field.setChannel(0);
    struct Case
    {
        int page, sendpage;
        uint32_t upper, lower;
    };
    const uint32_t shade = 0xFF1B1B1B;
    for (const auto c : {Case{24, 0, col_greyscale[2], col_greyscale[2]}, Case{8, 0, shade, col_greyscale[2]},
                         Case{8, 1, col_greyscale[2], shade}})
    {
        // Packs both numbers into one trace value, for example page 8 with sendpage 1 gives 81.
        SCOPED_TRACE(c.page * 10 + c.sendpage);
        CE->pageidx->setPos(c.page);
        CE->sendpage->setPos(c.sendpage);
        guitest::settle();
        // Upper faders begin at x = 32, so x = 10 shows bare background. In the lower row x = 3 is
        // the gap between fader 0, covering 0 to 2, and fader 1, starting at 4.
        EXPECT_EQ(guitest::pixelAt(field, 10, 5).getARGB(), c.upper);
        EXPECT_EQ(guitest::pixelAt(field, 3, 35).getARGB(), c.lower);
    }
}

// Model writes from a worker thread must leave both fields unchanged until the message loop runs.
TEST_F(OutputFieldTest, ChangesFromAnotherThreadApplyOnTheMessageLoop)
{
    SendField sends(width, height);
    MainField mains(width, 42, true);
    sends.setChannel(20);
    mains.setChannel(20);
    guitest::settle();
    auto* s = AE->strips[20];
    std::thread writer(
        [s]
        {
            s->sends[5]->mode->setPos(1);
            s->sends[5]->on->setPos(1);
            s->mains[2]->on->setPos(1);
        });
    // After the join the model is up to date, so the old colours below can only mean that delivery
    // is still pending.
    writer.join();
    EXPECT_EQ(sends.faders[5]->fillColour, 0xFF5F5F5Fu);
    EXPECT_EQ(mains.sendColours[2], col_greyscale[0]);
    EXPECT_TRUE(guitest::pumpUntil([&] { return sends.faders[5]->fillColour == 0xFF00BF3Fu; }));
    // Waited for separately, because the two fields update independently. The send was left at 0
    // dB by SetUp, hence the unity colour.
    EXPECT_TRUE(guitest::pumpUntil([&] { return mains.sendColours[2] == 0xFF3E63CCu; }));
}

} // namespace strips_outputfields_test
