/*
 * Drives a TalkButton with synthetic mouse events against an engine and checks the talkback
 * channel it switches, the repaints that follow and the pixels it paints. The tests set the
 * channel's mode and on parameters through the global AE, act on the button, then read the result
 * back. One engine serves the whole suite, so a test has to leave channel 0 switched off for the
 * next one, while the button and its timer flag are new for each test. That flag replaces the hold
 * timer, so no test waits for real time to pass.
 */
#include "../model/ae_instance.h"
#include "gui/routing/TalkButton.h"
#include "gui_test_util.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"

#include <memory>

namespace
{

constexpr int AUTO = 0, PUSH = 1, LATCH = 2;
constexpr uint32_t onColour = 0xFFFAC536, offColour = 0xFF3E310D;

class TalkButtonTest : public guitest::GuiTest
{
protected:
    static void SetUpTestSuite()
    {
        guitest::startGui();
        engine = std::make_unique<vexotest::ScopedEngine>();
    }
    static void TearDownTestSuite() { engine.reset(); }

    void SetUp() override
    {
        button = std::make_unique<TalkButton>(52, 44, 0, juce::Image(), "TALK A");
        // The button asks for its timer through this hook, true to start and false to stop. Here
        // the request is just recorded, and the test decides when the hold time is over.
        button->clock = [this](bool run) { timerRunning = run; };
    }

    static ae::Ctalkbackch& channel(int k = 0) { return *AE->cfg->talk->ch[k]; }
    static bool talking() { return channel().on->nonZero; }

    // A drag event `dx` pixels right of the press point in the middle.
    juce::MouseEvent dragBy(int dx)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> down(26.0f, 22.0f);
        // The closing false says the mouse has not been dragged, so the distance has to come from
        // the two positions: dx = 6 gives x = 32 against the press at x = 26.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(),
                                down + juce::Point<float>(dx, 0), juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, button.get(),
                                button.get(), now, down, now, 1, false);
    }

    // The hold time passes: the injected timer fires if it runs.
    void holdTimeElapses()
    {
        // The guard matters for push and latch: their press starts no timer, so a "held" case in
        // those modes must not reach the callback.
        if (timerRunning) button->timerCallback();
    }

    static inline std::unique_ptr<vexotest::ScopedEngine> engine;
    std::unique_ptr<TalkButton> button;
    bool timerRunning = false;
};

TEST_F(TalkButtonTest, PressAndReleaseFollowTheModeAndTheHoldTime)
{
    struct Case
    {
        const char* name;
        int mode;
        bool before;
        int dragPx;        // 0: no drag
        bool held;         // the hold time passes before the release
        int modeAtRelease; // -1: unchanged
        bool afterPress;
        bool afterRelease;
    };
    // In auto mode a quick click toggles and a long press is momentary. From off, the press
    // switches on; if the hold time passes, the release switches off again, otherwise the channel
    // stays on. A drag of 6 px ends the click like a hold does, 5 px does not.
    const Case cases[] = {
        {"auto off click latches on", AUTO, false, 0, false, -1, true, true},
        {"auto off held ends off", AUTO, false, 0, true, -1, true, false},
        {"auto on click latches off", AUTO, true, 0, false, -1, false, false},
        {"auto on held ends off", AUTO, true, 0, true, -1, false, false},
        {"auto drag 6 px ends off", AUTO, false, 6, false, -1, true, false},
        {"auto drag 5 px still latches", AUTO, false, 5, false, -1, true, true},
        {"push from off", PUSH, false, 0, false, -1, true, false},
        {"push from on", PUSH, true, 0, false, -1, true, false},
        {"push held", PUSH, false, 0, true, -1, true, false},
        {"push dragged", PUSH, false, 9, false, -1, true, false},
        {"latch from off", LATCH, false, 0, false, -1, true, true},
        {"latch from on", LATCH, true, 0, false, -1, false, false},
        {"latch held", LATCH, false, 0, true, -1, true, true},
        {"auto pending, latch at release: timer decides", AUTO, false, 0, false, LATCH, true, true},
        {"auto pending, push at release: timer decides", AUTO, false, 0, false, PUSH, true, true},
        {"auto held, latch at release: mode decides", AUTO, false, 0, true, LATCH, true, true},
        {"auto held, push at release: mode decides", AUTO, false, 0, true, PUSH, true, false},
        {"latch, push at release", LATCH, false, 0, false, PUSH, true, false},
        {"latch, auto at release", LATCH, false, 0, false, AUTO, true, false},
        {"push, latch at release", PUSH, false, 0, false, LATCH, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        channel().mode->setPos(c.mode);
        channel().on->setPos(c.before ? 1 : 0);
        // Cleared by hand, so that a flag left set by one case cannot satisfy the check after the
        // next press.
        timerRunning = false;
        guitest::press(*button);
        EXPECT_EQ(talking(), c.afterPress);
        EXPECT_EQ(timerRunning, c.mode == AUTO);
        if (c.dragPx > 0) button->mouseDrag(dragBy(c.dragPx));
        if (c.held) holdTimeElapses();
        // Changed after the hold time and before the release, so the release meets a mode that the
        // press did not see. With the timer still pending the click latches even under PUSH; once
        // the hold time has passed, LATCH keeps the channel on and PUSH drops it.
        if (c.modeAtRelease >= 0) channel().mode->setPos(c.modeAtRelease);
        guitest::release(*button);
        EXPECT_EQ(talking(), c.afterRelease);
        EXPECT_FALSE(timerRunning);
        EXPECT_FALSE(button->holdPending());
    }
    // The engine outlives this test, and the last case leaves the channel on in latch mode.
    channel().mode->setPos(AUTO);
    channel().on->setPos(0);
}

TEST_F(TalkButtonTest, AChangeElsewhereRepaintsTheButtonsOfThatChannelOnly)
{
    guitest::Host host;
    TalkButton a2(36, 36, 0, juce::Image(), "");
    TalkButton b(36, 36, 1, juce::Image(), "");
    host.add(*button);
    host.add(a2, 60, 0);
    host.add(b, 120, 0);
    guitest::settle();
    std::vector<guitest::RepaintRecorder*> recorders;
    for (TalkButton* t : {button.get(), &a2, &b})
    {
        // The component takes ownership of its cached image, so the recorder is not deleted here
        // and the raw pointers stay valid as long as the buttons live.
        auto* r = new guitest::RepaintRecorder();
        t->setCachedComponentImage(r);
        recorders.push_back(r);
    }
    guitest::settle();
    // Repaints from adding the buttons and attaching the recorders are dropped, so that what
    // follows comes from the click.
    for (auto* r : recorders) r->areas.clear();
    channel().on->click();
    EXPECT_TRUE(
        guitest::pumpUntil([&] { return !recorders[0]->areas.empty() && !recorders[1]->areas.empty(); }));
    // Gives a late repaint of the channel 1 button time to arrive before its absence is checked.
    guitest::settle();
    EXPECT_TRUE(recorders[2]->areas.empty());
    channel().on->setPos(0);
    guitest::settle();
}

// The look by state: fill, the outline when off, and the picture tinted with the other colour, or
// untinted without a label.
TEST_F(TalkButtonTest, PaintsTheStateAndTintsThePictureOnlyWithALabel)
{
    juce::Image red(juce::Image::ARGB, 4, 4, true);
    red.clear(red.getBounds(), juce::Colours::red);
    struct Case
    {
        const char* label;
        bool on;
        juce::Point<int> picture;
        juce::Colour pictureColour;
    };
    // With a label the picture is centred in the area above the bottom 14 px: x = (52 - 4) / 2 =
    // 24 and y = (44 - 14 - 4) / 2 = 13. Without one it is expected at the origin.
    const Case cases[] = {
        {"TALK A", true, {(52 - 4) / 2, (44 - 14 - 4) / 2}, juce::Colour(offColour)},
        {"TALK A", false, {(52 - 4) / 2, (44 - 14 - 4) / 2}, juce::Colour(onColour)},
        {"", true, {0, 0}, juce::Colours::red},
        {"", false, {0, 0}, juce::Colours::red},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(juce::String(c.label) + (c.on ? " on" : " off"));
        TalkButton t(52, 44, 0, red, c.label);
        t.onColor = onColour;
        t.offColor = offColour;
        channel().on->setPos(c.on ? 1 : 0);
        EXPECT_TRUE(
            guitest::nearColour(guitest::pixelAt(t, c.picture.x + 2, c.picture.y + 2), c.pictureColour));
        // x = 40 lies right of the picture, which ends at x = 27 at most, so this reads the bare
        // fill.
        EXPECT_TRUE(
            guitest::nearColour(guitest::pixelAt(t, 40, 6), juce::Colour(c.on ? onColour : offColour)));
        EXPECT_EQ(guitest::nearColour(guitest::pixelAt(t, 1, 20), juce::Colours::black), !c.on);
    }
    channel().on->setPos(0);
}

} // namespace
