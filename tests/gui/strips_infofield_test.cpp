/*
 * Drives the strip and DCA info fields against the engine model and checks what they show and what
 * mouse actions on them do. Tests write parameters through AE and CE, point a field at a strip or
 * DCA by index, then read its look(), its getters or a rendered pixel. The fixture first writes
 * known values into the parameters the tests lean on, and closes open call-outs at the end. Writes
 * from another thread reach a field once the message loop has run, so those tests pump it. Tests
 * of the editor search for it inside the open call-out.
 */
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/strips/ChInfoField.h"
#include "gui/strips/DcaInfoField.h"
#include "gui/widget_test_env.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce_config.h"

#include <cstdlib>
#include <thread>

namespace strips_infofield_test
{

using widgettest::ctrlClick;
using widgettest::rightClick;
using Look = ChInfoField::Look;
using AltBox = ChInfoField::AltBox;

constexpr uint32_t black = 0xFF000000;
// Name colour expected while the header is unlit; a lit header turns the name black.
constexpr uint32_t unlitName = 0xFFCBCBCB;

// Blending rounds differently between renderers: allow one or two steps per channel.
using guitest::nearColour;

class InfoFieldTest : public widgettest::EngineTest
{
protected:
    // The tests rely on these start values without setting them again, for example source 0 for a
    // darkened header and page 24 for a click that must not change the page.
    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 0; i < ae::Cchannel::stripCount; ++i)
        {
            auto* s = AE->strips[i];
            s->led->setPos(0);
            s->actCol->setPos(0);
            s->actIcon->setPos(0);
            s->actName->setString("");
            s->solo->setPos(0);
            // Not every strip has an alternate source or a source id, so both pointers are checked
            // before use.
            if (s->in->altsrc != nullptr) s->in->altsrc->setPos(0);
            if (s->in->id[0] != nullptr) s->in->id[0]->setPos(0);
        }
        for (auto* d : AE->dcas)
        {
            d->led->setPos(0);
            d->col->setPos(0);
            d->icon->setPos(0);
            d->namePar->setString("");
        }
        AE->stat->solo->setPos(0);
        AE->stat->sip->setPos(0);
        CE->cfg->solofsel->setPos(0);
        CE->cfg->soloexcl->setPos(0);
        CE->selidx->setPos(0);
        CE->pageidx->setPos(24);
        // Delivers the change messages caused by the writes above before a test creates its field.
        guitest::settle();
    }

    // JUCE dismisses a call-out through a posted message, so the loop has to run before the box is
    // really gone.
    static void closeCallOuts()
    {
        for (auto* box : widgettest::callOuts()) box->dismiss();
        guitest::settle();
    }

    void TearDown() override
    {
        // Boxes go first, while the base fixture is still set up.
        closeCallOuts();
        EngineTest::TearDown();
    }

    // The editor in the one open call-out, or null.
    static SetupIconColName* openEditor()
    {
        // Calling this helper runs the message loop, so pending changes and posted call-outs take
        // effect as a side effect.
        guitest::settle();
        const auto boxes = widgettest::callOuts();
        // No box and several boxes both give null. A non-null result therefore also proves that
        // exactly one call-out is open, and a test must close its box before it looks for the
        // next.
        if (boxes.size() != 1) return nullptr;
        for (auto* child : boxes[0]->getChildren())
            if (auto* e = dynamic_cast<SetupIconColName*>(child)) return e;
        return nullptr;
    }
};

// Walks both ends of the index ranges. Strips 0 to 39 show index + 1, 40 to 47 show A1 to A8, 48
// to 63 B1 to B16, 64 to 67 M1 to M4 and 68 to 75 MX1 to MX8. For example, strip 63 gives 63 - 48
// + 1 = 16, so "B16".
TEST_F(InfoFieldTest, NumberAndAltBoxFollowTheStripKind)
{
    struct Case
    {
        int strip;
        bool showAlt;
        // Written to the strip's alternate source parameter where there is one; ignored for the
        // other strips.
        bool altOn;
        const char* number;
        AltBox box;
        bool blackNumber;
    };
    // The outline needs both showAlt and altOn: strip 4 with altOn but without showAlt keeps the
    // filled box. From strip 48 on there is no box, even with showAlt set.
    const Case cases[] = {
        {4, false, false, "5", AltBox::filled, true},   {4, false, true, "5", AltBox::filled, true},
        {4, true, false, "5", AltBox::filled, true},    {4, true, true, "5", AltBox::outline, false},
        {39, false, false, "40", AltBox::filled, true}, {40, true, true, "A1", AltBox::outline, false},
        {47, false, false, "A8", AltBox::filled, true}, {48, false, false, "B1", AltBox::none, false},
        {63, true, false, "B16", AltBox::none, false},  {64, false, false, "M1", AltBox::none, false},
        {67, false, false, "M4", AltBox::none, false},  {68, false, false, "MX1", AltBox::none, false},
        {75, true, false, "MX8", AltBox::none, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        if (auto* alt = AE->strips[c.strip]->in->altsrc) alt->setPos(c.altOn ? 1 : 0);
        // showAlt is fixed at construction, so each case needs its own field.
        ChInfoField field(48, 64, c.showAlt);
        field.setChannel(c.strip);
        const Look l = field.look();
        EXPECT_EQ(l.number, c.number);
        EXPECT_EQ(l.altBox, c.box);
        // The number is black on the filled box; with an outline or no box it takes the light grey
        // that the box would have.
        EXPECT_EQ(l.numberColour, c.blackNumber ? black : col_greyscale[5]);
        EXPECT_EQ(field.hasAltInput, c.strip < 48);
    }
}

// The header takes the strip colour when the led is on or alwaysLit is set; otherwise it is
// painted as background while the name stays readable in its unlit colour.
TEST_F(InfoFieldTest, HeaderFollowsLedAndAlwaysLit)
{
    auto* s = AE->strips[2];
    s->actCol->setPos(8);
    // A non-zero source keeps the header from being darkened; with source 0 the exact pixel
    // comparison below would meet a blend with black.
    s->in->id[0]->setPos(7);
    s->actName->setString("Kick");
    ChInfoField field(48, 64, false);
    field.setChannel(2);
    guitest::settle();

    Look l = field.look();
    EXPECT_FALSE(l.header);
    EXPECT_EQ(l.nameColour, unlitName);
    EXPECT_EQ(l.name, "Kick");
    // The point (46, 8) lies in the header near the right edge of the 48 pixel wide field.
    EXPECT_EQ(guitest::pixelAt(field, 46, 8).getARGB(), col_greyscale[2]);

    // No settle is needed here: a write on the test's own thread shows in look() at once.
    s->led->setPos(1);
    l = field.look();
    EXPECT_TRUE(l.header);
    EXPECT_EQ(l.headerColour, cc_chcolors[8]);
    EXPECT_EQ(l.nameColour, black);
    EXPECT_EQ(guitest::pixelAt(field, 46, 8).getARGB(), cc_chcolors[8]);

    s->led->setPos(0);
    // The led is off again, so alwaysLit alone has to light the header.
    field.alwaysLit = true;
    EXPECT_TRUE(field.look().header);
    EXPECT_EQ(field.look().nameColour, black);
}

// Source 0, as left by SetUp, counts as missing. The lit header is then covered with half
// transparent black, and choosing a source lifts that.
TEST_F(InfoFieldTest, MissingSourceDarkensTheHeaderOfInputsOnly)
{
    AE->strips[5]->led->setPos(1);
    AE->strips[5]->actCol->setPos(4);
    ChInfoField field(48, 64, false);
    field.setChannel(5);
    EXPECT_TRUE(field.look().darkened);
    const auto dark = guitest::pixelAt(field, 46, 8);
    EXPECT_TRUE(
        nearColour(dark, juce::Colour(cc_chcolors[4]).overlaidWith(juce::Colours::black.withAlpha(0.5f))))
        << dark.toString();

    AE->strips[5]->in->id[0]->setPos(12);
    EXPECT_FALSE(field.look().darkened);

    // Strip 50 is in the B range (50 - 48 + 1 = 3), where darkened must stay false.
    field.setChannel(50);
    EXPECT_FALSE(field.look().darkened);
}

// Writes from a worker thread must not touch the field directly; they wait for the message loop.
TEST_F(InfoFieldTest, ModelChangesReachTheFieldOnTheMessageThreadOnly)
{
    auto* s = AE->strips[9];
    ChInfoField field(48, 64, true);
    field.setChannel(9);
    EXPECT_EQ(field.look().headerColour, cc_chcolors[0]);

    std::thread writer(
        [s]
        {
            s->actCol->setPos(11);
            s->actIcon->setPos(203);
            s->in->altsrc->setPos(1);
        });
    // Joining first means the model already holds the new values, so the old look below is due to
    // the pending delivery and not to a slow writer.
    writer.join();
    // Not applied until the message loop delivers the change messages.
    EXPECT_EQ(field.look().headerColour, cc_chcolors[0]);
    EXPECT_EQ(field.look().icon, 0);
    EXPECT_FALSE(field.altShown);

    // Waits for the value the writer set last. Colour and icon are then checked without more
    // pumping, so they have to arrive no later than the alternate source.
    EXPECT_TRUE(guitest::pumpUntil([&] { return field.altShown; }));
    EXPECT_EQ(field.look().headerColour, cc_chcolors[11]);
    EXPECT_EQ(field.look().icon, 203);
    EXPECT_EQ(field.look().altBox, AltBox::outline);
}

// A field listens to one strip at a time: setChannel reads the new strip immediately and lets go
// of the former one.
TEST_F(InfoFieldTest, RetargetingReadsTheNewStripAndDropsTheOld)
{
    AE->strips[3]->actCol->setPos(2);
    AE->strips[60]->actCol->setPos(6);
    ChInfoField field(48, 64, false);
    field.setChannel(3);
    EXPECT_EQ(field.look().headerColour, cc_chcolors[2]);
    field.setChannel(60);
    EXPECT_EQ(field.look().headerColour, cc_chcolors[6]);
    EXPECT_EQ(field.getStripIndex(), 60);

    // Changes the strip the field has left. If the field still followed strip 3, it could pick up
    // colour 9 here.
    AE->strips[3]->actCol->setPos(9);
    guitest::settle();
    EXPECT_EQ(field.look().headerColour, cc_chcolors[6]);

    // Outside the strip table the field keeps what it showed.
    field.setChannel(200);
    // Still strip 60: 60 - 48 + 1 = 13.
    EXPECT_EQ(field.look().number, "B13");
}

// A click moves the selection but leaves the page at 24; a double click goes to page 0 and opens
// no editor.
TEST_F(InfoFieldTest, ClickSelectsAndDoubleClickOpensTheFirstHomePage)
{
    ChInfoField field(48, 64, false);
    field.setChannel(17);
    guitest::click(field);
    EXPECT_EQ(CE->selidx->getPos(), 17);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
    // Calls the handler directly, so the page change comes from the double click alone and not
    // from a press before it.
    field.mouseDoubleClick(guitest::mouseEvent(field, 10, 10));
    EXPECT_EQ(CE->pageidx->getPos(), 0);
    EXPECT_EQ(openEditor(), nullptr);
}

// Selecting solos the clicked strip when solofsel is on and either the solo or the solo in place
// status is active. With soloexcl the other solos are cleared as well: in the last case strip 1
// starts soloed, and after the click strip 30 has the solo alone of the two.
TEST_F(InfoFieldTest, SelectingSolosWhenSoloIsActive)
{
    struct Case
    {
        const char* name;
        bool solofsel, statSolo, sip, exclusive;
        bool newSolo, oldSolo;
    };
    const Case cases[] = {
        {"off", false, true, false, true, false, true},
        {"no solo active", true, false, false, true, false, true},
        {"solo active", true, true, false, false, true, true},
        {"solo in place", true, false, true, false, true, true},
        {"exclusive", true, true, false, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The click of the previous case may have left strip 30 soloed, so the solo flags start
        // from zero again, with strip 1 as the one existing solo.
        for (auto* s : AE->strips) s->solo->setPos(0);
        AE->strips[1]->solo->setPos(1);
        CE->cfg->solofsel->setPos(c.solofsel ? 1 : 0);
        AE->stat->solo->setPos(c.statSolo ? 1 : 0);
        AE->stat->sip->setPos(c.sip ? 1 : 0);
        CE->cfg->soloexcl->setPos(c.exclusive ? 1 : 0);
        ChInfoField field(48, 64, false);
        field.setChannel(30);
        guitest::click(field);
        EXPECT_EQ(AE->strips[30]->solo->getPos(), c.newSolo ? 1 : 0);
        EXPECT_EQ(AE->strips[1]->solo->getPos(), c.oldSolo ? 1 : 0);
    }
}

TEST_F(InfoFieldTest, CtrlAndRightClickOpenTheEditorWithoutSoloing)
{
    // These two settings make a plain click solo the strip, as in the "solo active" case above.
    // Solo staying at 0 thus shows that the editor gestures bypass it.
    CE->cfg->solofsel->setPos(1);
    AE->stat->solo->setPos(1);
    // Declared before the fields, so each field is destroyed while its host still exists.
    guitest::Host host;
    for (auto mods : {ctrlClick, rightClick})
    {
        ChInfoField field(48, 64, false);
        host.add(field);
        field.setChannel(12);
        // Without this reset the second pass would find 12 already selected and prove nothing
        // about its own press.
        CE->selidx->setPos(0);
        // Only the press is sent so far: selection and editor must both come from the press,
        // before the release.
        guitest::press(field, mods);
        auto* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->target, SetupIconColName::Target::strip);
        EXPECT_EQ(editor->targetIndex, 12);
        EXPECT_EQ(editor->getWidth(), 748);
        EXPECT_EQ(CE->selidx->getPos(), 12);
        EXPECT_EQ(AE->strips[12]->solo->getPos(), 0);
        guitest::release(field, mods);
        // A box left open would make openEditor find two in the next pass and return null.
        closeCallOuts();
    }
}

// Follows the hold timer through four presses: held to the end, released early, dragged too far,
// and pressed with the preference off.
TEST_F(InfoFieldTest, TouchAndHoldOpensTheEditor)
{
    guitest::Host host;
    ChInfoField field(48, 64, false);
    host.add(field);
    field.setChannel(21);

    // The first argument switches touch-and-hold on; with false, further down, a press starts no
    // timer.
    setPrefs(true, false);
    guitest::press(field);
    EXPECT_TRUE(field.isTimerRunning());
    SetupIconColName* editor = nullptr;
    // The lambda stores the editor as soon as it appears and so ends the wait. The assertion after
    // it catches a wait that ran out, before the pointer is used.
    guitest::pumpUntil([&] { return (editor = openEditor()) != nullptr; }, 30000);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->targetIndex, 21);
    EXPECT_EQ(CE->selidx->getPos(), 21);
    // The hold fires once; the timer must not keep running while the button is still down.
    EXPECT_FALSE(field.isTimerRunning());
    guitest::release(field);
    // The null checks below would otherwise find this first editor.
    closeCallOuts();

    // Released before the hold ends: the timer stops and nothing opens later. The release comes
    // before the message loop runs again, so a loaded machine cannot let the timer fire first.
    guitest::press(field);
    EXPECT_TRUE(field.isTimerRunning());
    guitest::release(field);
    EXPECT_FALSE(field.isTimerRunning());
    guitest::settle();
    EXPECT_EQ(openEditor(), nullptr);
    closeCallOuts();

    // Dragged 6 pixels, but 5 keeps the hold.
    guitest::press(field);
    field.mouseDrag(widgettest::dragEvent(field, {24, 32}, {24, 37}));
    EXPECT_TRUE(field.isTimerRunning());
    field.mouseDrag(widgettest::dragEvent(field, {24, 32}, {24, 38}));
    EXPECT_FALSE(field.isTimerRunning());
    // Gives a wrongly surviving hold the chance to show up before the check for an editor.
    guitest::settle();
    EXPECT_EQ(openEditor(), nullptr);
    guitest::release(field);

    setPrefs(false, false);
    guitest::press(field);
    EXPECT_FALSE(field.isTimerRunning());
    guitest::settle();
    EXPECT_EQ(openEditor(), nullptr);
    guitest::release(field);
}

// Covers the same ground for the DCA field: start at index 0, reading on setDca, the led, a
// threaded change and an index out of range.
TEST_F(InfoFieldTest, DcaFieldShowsItsDcaAndFollowsIt)
{
    auto* d = AE->dcas[6];
    d->col->setPos(13);
    d->icon->setPos(42);
    DcaInfoField field(48, 64);
    EXPECT_EQ(field.getDcaIndex(), 0);
    field.setDca(6);
    EXPECT_EQ(field.getColour(), cc_chcolors[13]);
    EXPECT_EQ(field.getIcon(), 42);
    // The led is off, so the header is background even though getColour already reports colour 13.
    EXPECT_EQ(guitest::pixelAt(field, 46, 8).getARGB(), col_greyscale[2]);
    d->led->setPos(1);
    EXPECT_EQ(guitest::pixelAt(field, 46, 8).getARGB(), cc_chcolors[13]);

    std::thread writer([d] { d->col->setPos(3); });
    writer.join();
    // The model holds 3 by now, but the field has not received the change message yet.
    EXPECT_EQ(field.getColour(), cc_chcolors[13]);
    EXPECT_TRUE(guitest::pumpUntil([&] { return field.getColour() == cc_chcolors[3]; }));

    // Index 16 is refused and the field stays on DCA 6, whose colour is 3.
    field.setDca(16);
    EXPECT_EQ(field.getColour(), cc_chcolors[3]);
}

// Page 24 must follow the release after a plain click, after a right click that opened the editor
// and after a completed hold. The page is set to 4 before each, so that a return to 24 can only
// come from the gesture.
TEST_F(InfoFieldTest, DcaReleaseAlwaysShowsTheMixView)
{
    guitest::Host host;
    DcaInfoField field(48, 64);
    host.add(field);
    field.setDca(2);

    CE->pageidx->setPos(4);
    guitest::click(field);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
    // Unlike a strip field, a click on a DCA leaves the strip selection alone.
    EXPECT_EQ(CE->selidx->getPos(), 0);

    CE->pageidx->setPos(4);
    guitest::press(field, rightClick);
    auto* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->target, SetupIconColName::Target::dca);
    EXPECT_EQ(editor->targetIndex, 2);
    guitest::release(field, rightClick);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
    // The wait below ends at the first editor it finds, so the one from the right click has to be
    // gone.
    closeCallOuts();

    setPrefs(true, false);
    CE->pageidx->setPos(4);
    guitest::press(field);
    // The held press opens the editor when the hold time has passed.
    guitest::pumpUntil([&] { return (editor = openEditor()) != nullptr; }, 30000);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->targetIndex, 2);
    guitest::release(field);
    EXPECT_EQ(CE->pageidx->getPos(), 24);
}

// Checks the painting itself, since look() tells what should be drawn but not whether it was.
TEST_F(InfoFieldTest, AltBoxAndIconArePainted)
{
    constexpr int h = 64;
    AE->strips[4]->in->altsrc->setPos(0);
    ChInfoField field(48, h, true);
    field.setChannel(4);
    // Filled box left of the number.
    EXPECT_EQ(guitest::pixelAt(field, 8, h - 10).getARGB(), col_greyscale[5]);
    AE->strips[4]->in->altsrc->setPos(1);
    guitest::settle();
    // The outline: its left edge is lit, its inside is background.
    EXPECT_EQ(guitest::pixelAt(field, 4, h - 16).getARGB(), col_greyscale[5]);
    // The same point was lit while the box was filled.
    EXPECT_EQ(guitest::pixelAt(field, 8, h - 10).getARGB(), col_greyscale[2]);

    // No icon: the icon cell stays background; an icon draws into it.
    auto cellPixels = [&]
    {
        // Scale 1 makes image pixels match component coordinates.
        const auto image = field.createComponentSnapshot(field.getLocalBounds(), true, 1.0f);
        int n = 0;
        // The cell spans x 36 to 47 and the bottom 32 rows, 12 * 32 = 384 pixels. A count of 0
        // means that nothing else is painted into it.
        for (int y = h - 32; y < h; ++y)
            for (int x = 36; x < 48; ++x) n += image.getPixelAt(x, y).getARGB() != col_greyscale[2] ? 1 : 0;
        return n;
    };
    EXPECT_EQ(cellPixels(), 0);
    AE->strips[4]->actIcon->setPos(105);
    guitest::settle();
    EXPECT_EQ(field.look().icon, 105);
    EXPECT_GT(cellPixels(), 0);
}

TEST_F(InfoFieldTest, DcaHoldNeedsTouchHoldAndAStillPress)
{
    guitest::Host host;
    DcaInfoField field(48, 64);
    host.add(field);
    field.setDca(9);

    // The preferences are untouched so far, and in that state a press starts no hold.
    guitest::press(field);
    EXPECT_FALSE(field.isTimerRunning());
    guitest::settle();
    EXPECT_EQ(openEditor(), nullptr);
    guitest::release(field);

    setPrefs(true, false);
    guitest::press(field);
    // Six pixels sideways end the hold, the same distance as on the strip field but along the
    // other axis.
    field.mouseDrag(widgettest::dragEvent(field, {24, 32}, {30, 32}));
    EXPECT_FALSE(field.isTimerRunning());
    guitest::settle();
    EXPECT_EQ(openEditor(), nullptr);
    guitest::release(field);
}

// With index -1 a click and a double click change nothing, while a right click still opens the
// editor and passes the -1 on to it.
TEST_F(InfoFieldTest, FieldWithoutStripSelectsNothing)
{
    guitest::Host host;
    ChInfoField field(48, 64, false);
    host.add(field);
    field.setChannel(-1);
    // Values that differ from what a click or double click would write, so a stray write to either
    // would show.
    CE->selidx->setPos(30);
    CE->pageidx->setPos(4);
    guitest::click(field);
    field.mouseDoubleClick(guitest::mouseEvent(field, 10, 10));
    EXPECT_EQ(CE->selidx->getPos(), 30);
    EXPECT_EQ(CE->pageidx->getPos(), 4);

    guitest::press(field, rightClick);
    auto* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->targetIndex, -1);
    EXPECT_EQ(CE->selidx->getPos(), 30);
    guitest::release(field, rightClick);
}

} // namespace strips_infofield_test
