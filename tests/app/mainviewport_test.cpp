// The fader section scrolls as the drag-scrolling viewport does: sideways with Ctrl and the
// wheel, anywhere with an Alt-drag, which also reaches the lower faders of a short window.
#include "shell_fixture.h"

#include "app/FaderSection.h"
#include "gui/widgets/MyViewport.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <utility>

using guitest::pump;
using guitest::pumpUntil;
using shelltest::ShellTest;

namespace
{

class MainViewportTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        viewport = dynamic_cast<juce::MyViewport*>(content().getViewport());
        ASSERT_NE(viewport, nullptr);
        viewport->setViewPosition(0, 0);
    }
    void TearDown() override
    {
        CE->guiprefs->mousewheelon->setPos(0);
        content().setSize(1400, 1000);
        viewport->setViewPosition(0, 0);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        guitest::settle();
    }

    void wheel(juce::ModifierKeys mods)
    {
        juce::MouseWheelDetails w{};
        w.deltaY = -0.2f;
        viewport->mouseWheelMove(guitest::mouseEvent(*viewport, 300, 300, mods), w);
    }

    // An event through the main window, as the display sends it; at is in viewport coordinates.
    // The framework takes the keys held from its current modifiers.
    void send(juce::Point<int> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        auto& top = *viewport->getTopLevelComponent();
        const auto inWindow = top.getLocalPoint(viewport, at).toFloat();
        top.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation,
                                        juce::Time::currentTimeMillis());
        guitest::settle();
    }

    juce::MyViewport* viewport = nullptr;
};

TEST_F(MainViewportTest, CtrlWheelScrollsTheFaderSectionSideways)
{
    // A layer wider than the window.
    auto* section = viewport->getViewedComponent();
    const int width = section->getWidth();
    section->setSize(3 * viewport->getWidth(), section->getHeight());
    guitest::settle();
    struct Case
    {
        const char* what;
        bool pref;
        juce::ModifierKeys mods;
        bool moves;
    };
    const Case cases[] = {
        {"preference off", false, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier), false},
        {"no modifier", true, juce::ModifierKeys(), false},
        {"ctrl", true, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CE->guiprefs->mousewheelon->setPos(c.pref ? 1 : 0);
        viewport->setViewPosition(0, 0);
        wheel(c.mods);
        EXPECT_EQ(viewport->getViewPositionX() > 0, c.moves);
        EXPECT_EQ(viewport->getViewPositionY(), 0);
    }
    EXPECT_FALSE(viewport->getWantsKeyboardFocus());
    section->setSize(width, section->getHeight());
}

TEST_F(MainViewportTest, AltDragReachesTheLowerFadersOfAShortWindow)
{
    content().setSize(1400, 800);
    content().resized();
    guitest::settle();
    ASSERT_LT(viewport->getViewHeight(), viewport->getViewedComponent()->getHeight());
    // A pad over the strips takes the press, so that no control under the pointer moves.
    juce::Component pad;
    auto* section = viewport->getViewedComponent();
    pad.setBounds(section->getLocalArea(viewport, juce::Rectangle<int>(500, 400, 200, 300)));
    section->addAndMakeVisible(pad);
    const auto alt = juce::ModifierKeys(juce::ModifierKeys::altModifier);
    const auto held = alt.withFlags(juce::ModifierKeys::leftButtonModifier);
    send({600, 600}, held);
    send({600, 560}, held);
    const int afterFirstMove = viewport->getViewPositionY();
    send({600, 500}, held);
    EXPECT_EQ(viewport->getViewPositionY(), 100) << "after the first move " << afterFirstMove;
    send({600, 500}, alt);
    section->removeChildComponent(&pad);
    // The view coasts on after the release; the next case starts from rest.
    auto last = viewport->getViewPosition();
    pumpUntil(
        [&]
        {
            guitest::settle();
            const auto now = std::exchange(last, viewport->getViewPosition());
            return now == last;
        },
        5000);
}

} // namespace
