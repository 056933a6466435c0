/*
 * Checks the small MADI set-up panel against the engine's card parameters, in both directions: a
 * parameter set in the model must reach the widgets, and a click must write the right parameter
 * and leave the other alone. The first three tests use a panel on the stack; the last one hands it
 * to a call-out box to check that closing destroys both.
 */
#include "gui/setup/VMadiConfig.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "widget_test_env.h"

namespace
{

class VMadiConfigTest : public widgettest::EngineTest
{
protected:
    // Open call-outs are dismissed and the message loop run before the parameters are reset. Mode
    // and clock return to 0 because the next test shares this engine and expects to start there.
    void TearDown() override
    {
        for (auto* box : guitest::callOuts()) box->dismiss();
        guitest::settle();
        madi().mode->setPos(0, true);
        madi().rxclock->setPos(0, true);
        EngineTest::TearDown();
    }
    static ae::Cvexomadi& madi() { return *AE->cards->vmadi; }
};

TEST_F(VMadiConfigTest, WidgetsSitWhereTheWidthPutsThem)
{
    VMadiConfig config;
    EXPECT_EQ(config.getBounds(), juce::Rectangle<int>(0, 0, 400, 176));
    struct Case
    {
        const juce::Component* widget;
        juce::Rectangle<int> bounds;
    };
    // In the 400 pixel width, the mode button (220 + 160) and the switch (336 + 44) both end at
    // 380, while the close button ends at 384.
    const Case cases[] = {{&config.getCloseButton(), {288, 10, 96, 36}},
                          {&config.getModeButton(), {220, 68, 160, 40}},
                          {&config.getClockLabel(), {16, 124, 288, 36}},
                          {&config.getClockSwitch(), {336, 124, 44, 36}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bounds.toString());
        EXPECT_EQ(c.widget->getBounds(), c.bounds);
        // isVisible reads the widget's own flag, so it holds although the panel is never put on
        // screen here.
        EXPECT_TRUE(c.widget->isVisible());
    }
    EXPECT_EQ(config.getClockLabel().getText(), "USE RX CLOCK FOR TX");
}

TEST_F(VMadiConfigTest, SwitchFollowsAndEditsTheReceiveClock)
{
    VMadiConfig config;
    guitest::Host host;
    host.add(config);
    // A change made on the console shows at once.
    for (int on : {1, 0})
    {
        SCOPED_TRACE(on);
        madi().rxclock->setPos(on, true);
        EXPECT_TRUE(
            guitest::pumpUntil([&] { return config.getClockSwitch().getToggleState() == (on == 1); }));
    }
    // The loop left the clock at 0, so one click must turn it to 1, with the mode untouched.
    guitest::clickAndWait(config.getClockSwitch());
    EXPECT_EQ(madi().rxclock->getPos(), 1);
    EXPECT_EQ(madi().mode->getPos(), 0);
}

TEST_F(VMadiConfigTest, ModeButtonShowsTheModeAndItsListSetsIt)
{
    VMadiConfig config;
    guitest::Host host;
    host.add(config);
    struct Case
    {
        int mode;
        const char* shown;
    };
    // Mode 0 comes last, so the later choice of row 3 is a real change.
    const Case cases[] = {{4, "SFP 1/BNC RED"}, {2, "BNC"}, {0, "SFP SLOT 1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        madi().mode->setPos(c.mode, true);
        guitest::settle();
        EXPECT_EQ(config.getModeButton().value, c.shown);
    }

    guitest::clickAndWait(config.getModeButton());
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    // The box is looked up again after the wait, since the list exists only once its call-out has
    // opened.
    auto* list = dynamic_cast<gui_modules::VexoListBox*>(guitest::callOuts()[0]->getChildComponent(0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getWidth(), 196);
    EXPECT_EQ(list->rows, 5);
    EXPECT_EQ(list->rowHeight, 40);
    // The fourth row is "SFP 1/2 RED"; the rxclock switch is left alone.
    list->mouseDown(guitest::mouseEvent(*list, 20, 3 * 40 + 20));
    // Read without running the message loop: the mode must be written within the mouse press
    // itself. The press was at y = 3 * 40 + 20 = 140, the middle of row 3 counted from 0.
    EXPECT_EQ(madi().mode->getPos(), 3);
    EXPECT_EQ(madi().rxclock->getPos(), 0);
    guitest::settle();
    EXPECT_EQ(config.getModeButton().value, "SFP 1/2 RED");
    EXPECT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().empty(); }));
}

TEST_F(VMadiConfigTest, CloseEndsTheWholeCallOutBox)
{
    auto owned = std::make_unique<VMadiConfig>();
    // Taken before ownership moves to the call-out box. A SafePointer turns null when its
    // component is deleted, which is how the end of the test sees that the panel went with the
    // box.
    juce::Component::SafePointer<VMadiConfig> config(owned.get());
    juce::CallOutBox::launchAsynchronously(std::move(owned), {600, 10, 200, 40}, nullptr);
    ASSERT_TRUE(guitest::pumpUntil([] { return guitest::callOuts().size() == 1; }));
    ASSERT_NE(config, nullptr);
    // The button goes with the popup: a plain click, no listener left on it.
    config->getCloseButton().triggerClick();
    EXPECT_TRUE(guitest::pumpUntil([&] { return guitest::callOuts().empty() && config == nullptr; }));
}

} // namespace
