/*
 * Drives the slider widgets the way a user, the engine or a paint would, then reads back their
 * fields, the bound parameter or single pixels. Values travel both ways: a new parameter position
 * reaches the slider value and the cap through listener_callback, while gestures and setValue on
 * the slider write the parameter. A change written by another thread shows up once the message
 * loop is pumped, so those tests write, join the writer and then pump until the result appears.
 * Calling listener_callback or setParam directly takes effect at once, which lets the geometry
 * tests do without pumping.
 */
#include "core/colors.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FaderScale.h"
#include "gui/widgets/FxFader.h"
#include "widget_test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using gui_modules::Fader;
using namespace widgettest;

// Holds the level parameter that the tests bind faders to. GoogleTest builds a new fixture for
// each test, but the passes of a loop inside one test share the parameter, so loops that depend on
// its value set it again. The faders are locals of the test bodies and are therefore gone before
// level is destroyed.
class FaderTest : public EngineTest
{
protected:
    FaderTest() { level.defineLevel("fdr", "FADER", 0); }
    ncl::CparLevel level{nullptr};
};

// Records on which thread the fader hears of changes and paints.
class ThreadProbe : public Fader
{
public:
    using Fader::Fader;
    // Counts first and then forwards to the base, so the fader still behaves normally while it is
    // being watched.
    void listener_callback(int id, ncl::Cnode* node) override
    {
        callbacks++;
        if (!guitest::onMessageThread()) offThread++;
        Fader::listener_callback(id, node);
    }
    void paint(juce::Graphics& g) override
    {
        paints++;
        if (!guitest::onMessageThread()) offThread++;
        Fader::paint(g);
    }
    std::atomic<int> callbacks{0};
    std::atomic<int> paints{0};
    // Shared by both overrides: one call of either kind away from the message thread is enough to
    // make it nonzero. The counters are atomic because such a call would come from another thread.
    std::atomic<int> offThread{0};
};

TEST_F(FaderTest, TravelByType)
{
    struct Case
    {
        int type;
        int travel;
    };
    // With w 100 and h 300, type 0 travels the full height, type 1 the width less 20, types 2 to 5
    // the height less 25, and types 6 and 7 the full width.
    for (const Case c : {Case{0, 300}, Case{1, 80}, Case{2, 275}, Case{3, 275}, Case{4, 275}, Case{5, 275},
                         Case{6, 100}, Case{7, 100}})
    {
        SCOPED_TRACE(c.type);
        Fader f(100, 300, c.type, &level, false, true);
        EXPECT_EQ(f.travel, c.travel);
        EXPECT_EQ(f.getSliderStyle(),
                  c.type == 1 ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    }
}

TEST_F(FaderTest, CapFollowsTheStepScaledToTheTravel)
{
    Fader f(80, 300, 3, &level, true, true);
    // The maximum is the number of steps, one more than the last position 1023.
    EXPECT_EQ(f.getMaximum(), 1024.0);
    struct Case
    {
        int step;
        float cap;
    };
    // travel 275: step s sits at s / 1023 x 275, rounded.
    for (const Case c : {Case{0, 0.0f}, Case{1, 0.0f}, Case{2, 1.0f}, Case{512, 138.0f}, Case{1023, 275.0f}})
    {
        SCOPED_TRACE(c.step);
        level.setPos(c.step);
        // Called by hand so that the cap is recomputed now, without waiting for the message loop
        // to deliver the change.
        f.listener_callback(0, &level);
        EXPECT_EQ(f.capPos, c.cap);
        EXPECT_EQ(f.getValue(), c.step);
    }
    // The slider's top value S is clamped by the parameter to its last step.
    f.setValue(1024.0, juce::sendNotificationSync);
    EXPECT_EQ(level.getPos(), 1023);
}

TEST_F(FaderTest, ValueBoxFollowsTheCap)
{
    // A range of 0 to 100 makes the step equal to the percentage of the travel, which keeps the
    // expected numbers easy to derive.
    ncl::CparInt pct(nullptr, "p", "P", 0, 0, 100);
    struct Case
    {
        int type;
        int w, h;
        int step;
        int x, y;
    };
    // In the middle of the range the box of types 1 and 6 starts 30 to the left of the cap (90
    // gives 60, 100 gives 70); near either end it stops at a fixed x. Types 2 and 5 centre the 80
    // wide box instead, so a 64 wide fader gets x (64 - 80) / 2 = -8, and y follows the cap: at
    // step 0 it is 300 - 0 - 25 = 275.
    const Case cases[] = {
        // Type 1: travel w - 20 = 180 over steps 0..100.
        {1, 200, 120, 10, 10, 28},  // cap 18 < 40
        {1, 200, 120, 50, 60, 28},  // cap 90
        {1, 200, 120, 80, 113, 28}, // cap 144 >= w - 56
        {2, 100, 300, 50, 10, 137}, // cap 138 (of 275 + 1 positions): y = 300 - 138 - 25
        {5, 64, 300, 0, -8, 275},
        // Type 6: travel 100, c = w x cap / 100.
        {6, 200, 40, 10, 0, 0},   // c 20
        {6, 200, 40, 50, 70, 0},  // c 100
        {6, 200, 40, 90, 140, 0}, // c 180 >= w - 29
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " step " << c.step);
        pct.setPos(c.step);
        // The position is set before the fader is built and nothing is pumped, so the constructor
        // itself has to place the box from the parameter's current position.
        Fader f(c.w, c.h, c.type, &pct, true, true);
        EXPECT_EQ(f.boxRect, juce::Rectangle<int>(c.x, c.y, 80, std::min(c.h, 25)));
    }
}

TEST_F(FaderTest, PressGestures)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool interactive;
        float expectDb;
        bool textEntry;
    };
    // In the two cases that are not interactive the level has to stay at the starting -20 dB, and
    // the right click must open nothing.
    const Case cases[] = {
        {"ctrl+shift sets 0 dB", ctrlShiftClick, true, 0.0f, false},
        {"ctrl sets -oo", ctrlClick, true, -144.0f, false},
        {"right click opens the entry", rightClick, true, -20.0f, true},
        {"not interactive: ctrl ignored", ctrlClick, false, -20.0f, false},
        {"not interactive: right ignored", rightClick, false, -20.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        guitest::Host host;
        // The ctrl cases leave another level behind, so each pass starts again from -20 dB, a
        // value that differs from both 0 and -144.
        level.set(-20.0f);
        Fader f(80, 300, 3, &level, true, c.interactive);
        host.add(f, 50, 50);
        guitest::press(f, c.mods);
        guitest::release(f, c.mods);
        guitest::settle();
        // The entry does not have to be open when the release returns, so wait for it before
        // counting call-outs. Cases that expect none rely on the settle above.
        if (c.textEntry) guitest::pumpUntil([] { return !callOuts().empty(); });
        EXPECT_NEAR(level.value, c.expectDb, 0.6f);
        EXPECT_FALSE(f.highlight);
        EXPECT_EQ(callOuts().size(), c.textEntry ? 1u : 0u);
        if (c.textEntry)
        {
            gui_modules::Textbox* box = valueEntry();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->findColour(juce::TextEditor::backgroundColourId), juce::Colour(col_greyscale[8]));
            EXPECT_EQ(box->findColour(juce::TextEditor::textColourId), juce::Colour(col_greyscale[0]));
        }
        // Closes the entry while its fader still exists. The settle after it lets the dismissal
        // finish, as a call-out left open would be counted in the next case.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        guitest::settle();
    }
}

TEST_F(FaderTest, DraggingMovesTheParameter)
{
    for (const bool interactive : {true, false})
    {
        SCOPED_TRACE(interactive);
        level.setPos(500);
        Fader f(80, 300, 3, &level, true, interactive);
        // Screen y grows downwards, so -25 is an upward drag. Spread evenly, 25 of 275 pixels is
        // about 93 of 1023 steps, which would take 500 to about 593; the bound of 550 leaves room
        // for a drag that loses some pixels.
        dragBy(f, 0, -25);
        if (interactive)
            EXPECT_GT(level.getPos(), 550);
        else
            EXPECT_EQ(level.getPos(), 500);
        // Taken after the upward drag, so the downward one is judged against where the fader
        // really stands and not against 500.
        const int up = level.getPos();
        dragBy(f, 0, 40);
        if (interactive)
        {
            EXPECT_LT(level.getPos(), up);
        }
    }
}

TEST_F(FaderTest, WheelNeedsThePreferenceAndAnInteractiveFader)
{
    struct Case
    {
        bool pref;
        bool interactive;
        bool moves;
    };
    for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.pref << c.interactive);
        // The second argument is the wheel preference; the first, used by the long press test,
        // stays off here.
        setPrefs(false, c.pref);
        level.setPos(500);
        Fader f(80, 300, 3, &level, true, c.interactive);
        wheel(f, 0.5f);
        // Checks whether the level moved at all, not how far or in which direction.
        EXPECT_EQ(level.getPos() != 500, c.moves);
    }
}

TEST_F(FaderTest, LongPressTimerNeedsThePreference)
{
    for (const bool pref : {false, true})
    {
        SCOPED_TRACE(pref);
        setPrefs(pref, false);
        Fader f(80, 300, 3, &level, true, true);
        const juce::Point<int> from(40, 150);
        f.mouseDown(dragEvent(f, from, from));
        // The timer state is read directly after the press, so the test need not wait for a long
        // press to elapse.
        EXPECT_EQ(f.isTimerRunning(), pref);
        // Moving 6 pixels turns the press into a drag, which has to stop the timer. With the
        // preference off it was not running to begin with.
        f.mouseDrag(dragEvent(f, from, from + juce::Point<int>(0, 6)));
        EXPECT_FALSE(f.isTimerRunning());
        f.mouseUp(dragEvent(f, from, from));
    }
}

// The bubble shows where asked, and wherever a fader draws no value box of its own; a filmstrip
// fader has its own label.
TEST_F(FaderTest, BubbleIsOnTheDesktopWhileHoveredAndVisibleWhereAskedOrNoBoxShowsTheValue)
{
    struct Case
    {
        int type;
        bool valueBox;
        bool interactive;
        bool bubble;
        bool shown;
    };
    // Type 3 with a box shows the bubble when asked and hides it otherwise. Type 2 without a box
    // shows it unasked. Type 7 has no box either but is the filmstrip case, so its bubble stays
    // hidden. A fader that is not interactive shows none, even when asked.
    const Case cases[] = {
        {3, true, true, true, true},   {3, true, true, false, false},   {3, true, false, true, false},
        {2, false, true, false, true}, {2, false, false, false, false}, {7, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << c.valueBox << c.interactive << c.bubble);
        guitest::Host host;
        Fader f(80, 300, c.type, &level, c.valueBox, c.interactive);
        f.bubble = c.bubble;
        host.add(f, 50, 50);
        f.mouseEnter(guitest::mouseEvent(f, 40, 150));
        // Being on the desktop and being visible are separate states: hovering an interactive
        // fader puts the bubble on the desktop even where it stays invisible, as in the second and
        // last cases.
        EXPECT_EQ(f.popup->isOnDesktop(), c.interactive);
        EXPECT_EQ(f.popup->isVisible(), c.shown);
        EXPECT_EQ(f.highlight, c.interactive);
        f.mouseExit(guitest::mouseEvent(f, 40, 150));
        EXPECT_FALSE(f.popup->isOnDesktop());
        EXPECT_FALSE(f.popup->isVisible());
    }
}

// The bubble and the box show the parameter's text with its unit (the channel-strip fader's box
// leaves it out), and follow a change while the pointer stays.
TEST_F(FaderTest, BubbleAndBoxShowTheValueAndFollowItsChanges)
{
    struct Case
    {
        int type;
        bool valueBox;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {2, false, "0.0 dB", "-20.0 dB"},
        {2, true, "0.0 dB", "-20.0 dB"},
        {3, true, "0.0", "-20.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << c.valueBox);
        guitest::Host host;
        level.set(0.0f);
        Fader f(80, 300, c.type, &level, c.valueBox, true);
        // A fader without a box shows its bubble anyway, so it has to be asked for only where
        // there is a box.
        f.bubble = c.valueBox;
        host.add(f, 50, 50);
        f.mouseEnter(guitest::mouseEvent(f, 40, 150));
        EXPECT_EQ(f.popup->text, c.before);
        // Joining at once means the new level is fully written before the loop is pumped. The
        // bubble can then change only through the message thread, with no further mouse event.
        std::thread writer([this] { level.set(-20.0f, false, 1); });
        writer.join();
        ASSERT_TRUE(guitest::pumpUntil([&] { return f.popup->text == c.after; }));
        // popup->text is what the bubble shows and popupText is the fader's own copy; both must
        // end up with the new text.
        EXPECT_EQ(f.popupText, c.after);
        f.mouseExit(guitest::mouseEvent(f, 40, 150));
    }
}

TEST_F(FaderTest, BubbleShowsTheTextOfTheLastPaint)
{
    guitest::Host host;
    level.set(0.0f);
    Fader f(80, 300, 3, &level, true, true);
    f.bubble = true;
    host.add(f, 50, 50);
    // Waits until popupText has been filled, otherwise the comparison below could pass on two
    // empty strings.
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.popupText.isNotEmpty(); }));
    f.mouseEnter(guitest::mouseEvent(f, 40, 150));
    EXPECT_EQ(f.popup->text, f.popupText);
    f.mouseExit(guitest::mouseEvent(f, 40, 150));
}

TEST_F(FaderTest, ChangeFromAnotherThreadMovesTheFaderOnTheMessageThread)
{
    guitest::Host host;
    level.setPos(100);
    ThreadProbe f(80, 300, 3, &level, true, true);
    host.add(f, 50, 50);
    // The first paint comes from showing the fader. It has to be over before the counters are
    // cleared, or it would pass for a reaction to the change. offThread is not cleared and so
    // covers the whole life of the probe.
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.paints > 0; }));
    f.callbacks = 0;
    f.paints = 0;

    std::thread writer([this] { level.setPos(900); });
    writer.join();
    // Nothing moves before the message thread runs.
    EXPECT_EQ(f.getValue(), 100.0);
    // The writer has finished, yet no callback has run: the change waits for the message thread,
    // which has been busy in join.
    EXPECT_EQ(f.callbacks, 0);
    // Waits for the value and a paint together, since the repaint may come later than the new
    // value.
    ASSERT_TRUE(guitest::pumpUntil([&] { return f.getValue() == 900.0 && f.paints > 0; }));
    // getPos(276) scales the position to the 276 cap places 0 to 275. Position 900 gives 900 /
    // 1023 x 275 = 241.9, so 242.
    EXPECT_EQ(f.capPos, static_cast<float>(level.getPos(276)));
    EXPECT_EQ(f.offThread, 0);
}

TEST_F(FaderTest, SetParamRebindsAndDetaches)
{
    ncl::CparInt other(nullptr, "o", "O", 0, 0, 10);
    // Put at its last step before binding, so that the cap at the full travel of 275 shows
    // setParam took over the position as well as the range.
    other.setPos(10);
    Fader f(80, 300, 3, &level, true, true);
    f.setParam(&other);
    // Positions 0 to 10 are 11 steps, and the maximum is the step count.
    EXPECT_EQ(f.getMaximum(), 11.0);
    EXPECT_EQ(f.capPos, 275.0f);
    EXPECT_EQ(f.listener.get_par(), &other);
    f.setParam(nullptr);
    EXPECT_EQ(f.capPos, 0.0f);
    EXPECT_EQ(f.listener.get_par(), nullptr);
    // Detached: slider moves write nothing.
    f.setValue(3.0, juce::sendNotificationSync);
    EXPECT_EQ(other.getPos(), 10);
}

// Paint geometry, checked by the colours of single pixels away from any text.
TEST_F(FaderTest, PaintedTrackFillAndBox)
{
    const juce::Colour fill(col_fixcol[16]);
    const juce::Colour track(col_greyscale[0]);
    // 276 steps on a travel of 275 make the cap position equal to the step, so the pixel positions
    // below can be worked out directly from it.
    ncl::CparInt pct(nullptr, "p", "P", 0, 0, 275);
    struct Case
    {
        const char* name;
        int type, w, h, step;
        int x, y;
        juce::Colour expect;
        // False means the pixel must merely differ from the colour, for places where that part is
        // not drawn.
        bool equal;
    };
    // With P 100 the cap edge lies at y 200, so y 250 is below it and y 100 above. For type 4, 300
    // - 35 = 265 is greater than 200 but not than 265, so the second case sits exactly on the
    // limit. The 64 wide box covers y 175 to 199, and the sample at 188 is near its middle.
    const Case cases[] = {
        // Type 2, h 300: travel 275; cap P = step.
        {"type 2 fill below the cap", 2, 100, 300, 100, 70, 250, fill, true},
        {"type 2 track above the cap", 2, 100, 300, 100, 70, 100, track, true},
        {"type 2 no fill at P 11", 2, 100, 300, 11, 70, 295, fill, false},
        // Type 4, h 300: upper track only while H - 35 > P.
        {"type 4 upper track", 4, 100, 300, 200, 70, 40, track, true},
        {"type 4 no upper track at P 265", 4, 100, 300, 265, 70, 20, track, false},
        // Type 0: filled from the bottom, height = cap.
        {"type 0 fill", 0, 20, 300, 100, 10, 290, fill, true},
        // 64 wide type 2: box 64 wide at x 0 (left edge in box colour).
        {"type 2 box at x 0", 2, 64, 300, 100, 1, 300 - 100 - 12, juce::Colour(col_greyscale[8]), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pct.setPos(c.step);
        Fader f(c.w, c.h, c.type, &pct, c.w == 64, false);
        if (c.type == 0) f.backColour = col_greyscale[2];
        // For the 100 wide faders the margins leave columns 60 to 74 free, which is where the
        // samples at x 70 fall.
        f.leftMargin = c.w == 64 ? 10 : 60;
        f.rightMargin = c.w == 64 ? 10 : 25;
        // Type 0 would travel the full 300, and step 100 would then not give cap 100. The callback
        // below must follow, because it recomputes the cap with the new travel.
        if (c.type == 0) f.travel = 275;
        f.listener_callback(0, &pct);
        // An assertion that stops the test, since the sample points mean nothing when the cap is
        // elsewhere.
        ASSERT_EQ(f.capPos, static_cast<float>(c.step));
        const juce::Colour got = guitest::pixelAt(f, c.x, c.y);
        if (c.equal)
            EXPECT_EQ(got, c.expect) << got.toDisplayString(true).toStdString();
        else
            EXPECT_NE(got, c.expect);
    }
}

TEST_F(FaderTest, HorizontalFaderRepaintsKeepTheCap)
{
    ncl::CparInt pct(nullptr, "p", "P", 0, 0, 100);
    pct.setPos(50);
    Fader f(200, 120, 1, &pct, true, true);
    const float cap = f.capPos;
    // Each pixelAt paints the fader again. Painting must leave capPos alone, or the cap would
    // drift with every repaint.
    for (int i = 0; i < 3; ++i) (void)guitest::pixelAt(f, 0, 0);
    EXPECT_EQ(f.capPos, cap);
    // The cap: 4 x 30 in grey 8 at ip + 10, y 53.
    EXPECT_EQ(guitest::pixelAt(f, static_cast<int>(cap) + 11, 60), juce::Colour(col_greyscale[8]));
}

TEST_F(FaderTest, HighlightMarksFollowTheWidth)
{
    struct Case
    {
        int w;
        juce::Point<int> inMark;
        juce::Point<int> outOfSmallMark;
        bool large;
    };
    // Width 64 is where the large mark starts. At 63 the pixel (20, 2) must be free of the mark,
    // while at 64 the mark reaches (23, 2).
    for (const Case c : {Case{63, {15, 1}, {20, 2}, false}, Case{64, {23, 2}, {23, 2}, true}})
    {
        SCOPED_TRACE(c.w);
        Fader f(c.w, 300, 2, &level, false, true);
        f.highlight = true;
        EXPECT_EQ(guitest::pixelAt(f, c.inMark.x, c.inMark.y), juce::Colour(col_fixcol[16]));
        if (!c.large)
        {
            EXPECT_NE(guitest::pixelAt(f, c.outOfSmallMark.x, c.outOfSmallMark.y),
                      juce::Colour(col_fixcol[16]));
        }
    }
}

TEST_F(FaderTest, ScaleLabelsOnlyForType2)
{
    gui_modules::FaderScale scale(30, 300, 2);
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE(i);
        juce::Label& l = *scale.labels[static_cast<size_t>(i)];
        EXPECT_TRUE(l.isVisible());
        EXPECT_EQ(l.getText(), gui_modules::FaderScale::labelTexts[i]);
        // The labels divide 273 pixels into eight parts, starting at 6, and the seven inner ones
        // sit one pixel lower. Label 1 is at 34.125 + 6, cut to 40, plus 1 = 41; label 8 is at 279
        // with nothing added.
        const int y = static_cast<int>(i * 273 * 0.125 + 6) + (i >= 1 && i <= 7 ? 1 : 0);
        EXPECT_EQ(l.getBounds(), juce::Rectangle<int>(0, y, 30, 14));
    }
    EXPECT_EQ(scale.labels[0]->getText(), "+10");
    EXPECT_EQ(scale.labels[8]->getText(), "-oo");
    scale.setColor(0xFF112233);
    EXPECT_EQ(scale.labels[4]->findColour(juce::Label::textColourId), juce::Colour(0xFF112233));

    gui_modules::FaderScale other(30, 300, 3);
    // For other types the label objects still exist and can be read, but they have no parent and
    // setColor leaves them as they are.
    for (auto& l : other.labels)
    {
        EXPECT_FALSE(l->isVisible());
        EXPECT_EQ(l->getParentComponent(), nullptr);
    }
    const juce::Colour before = other.labels[0]->findColour(juce::Label::textColourId);
    other.setColor(0xFF112233);
    EXPECT_EQ(other.labels[0]->findColour(juce::Label::textColourId), before);
}

TEST_F(FaderTest, FxFaderCapImageSitsMarginPlusCapAboveTheBottom)
{
    juce::Image cap(juce::Image::ARGB, 10, 4, true);
    cap.clear(cap.getBounds(), juce::Colours::red);
    ncl::CparInt pct(nullptr, "p", "P", 0, 0, 100);
    gui_modules::FxFader f(40, 200, cap, 10, 0, false, 0, 0);
    // The margin of 10 is taken off at both ends: 200 - 2 x 10 = 180.
    EXPECT_EQ(f.travel, 180);
    struct Case
    {
        int step;
        int centreAbove; // centre of the image above the bottom
    };
    // The last step puts the cap at 179, one less than the travel, so the image centre moves from
    // y 190 to y 11.
    for (const Case c : {Case{0, 10}, Case{100, 10 + 179}})
    {
        SCOPED_TRACE(c.step);
        pct.setPos(c.step);
        // Binding again makes the fader take over the new position at once.
        f.setParam(&pct);
        const int centre = 200 - c.centreAbove;
        // The 4 pixel high image covers rows centre - 2 to centre + 1. The four samples test both
        // edges from inside or just outside.
        EXPECT_EQ(guitest::pixelAt(f, 20, centre), juce::Colours::red);
        EXPECT_EQ(guitest::pixelAt(f, 20, centre - 2), juce::Colours::red);
        EXPECT_NE(guitest::pixelAt(f, 20, centre - 3), juce::Colours::red);
        EXPECT_NE(guitest::pixelAt(f, 20, centre + 2), juce::Colours::red);
    }
}

TEST_F(FaderTest, FxFaderValueLabelByShowMode)
{
    struct Case
    {
        int show;
        bool visibleAtStart;
        bool visibleWhenActive;
        int y;
    };
    // Modes 1 and 2 show the label only while active, 3 and 4 all the time. The odd modes place it
    // at the top, y 7, the even ones at the bottom, 5 + 60 - 18 = 47.
    for (const Case c : {Case{1, false, true, 7}, Case{2, false, true, 5 + 60 - 18}, Case{3, true, true, 7},
                         Case{4, true, true, 5 + 60 - 18}})
    {
        SCOPED_TRACE(c.show);
        gui_modules::FxFader f(60, 60, juce::Image(), 5, 1, false, c.show, 5);
        EXPECT_EQ(f.valueLabel.isVisible(), c.visibleAtStart);
        f.setActive(true);
        EXPECT_EQ(f.valueLabel.isVisible(), c.visibleWhenActive);
        // Switching off again has to bring back the starting state, so modes 1 and 2 hide the
        // label once more.
        f.setActive(false);
        EXPECT_EQ(f.valueLabel.isVisible(), c.visibleAtStart);
        EXPECT_EQ(f.valueLabel.getBounds(), juce::Rectangle<int>(0, c.y, 60, 16));
        EXPECT_EQ(f.getSliderStyle(), juce::Slider::RotaryHorizontalDrag);
    }
}

} // namespace
