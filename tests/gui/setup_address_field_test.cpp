// The manual address field exists only while the connection page is on screen: every text field
// has the framework poll the mouse and blink a caret for as long as it lives, and the set-up window
// lives for as long as the editor runs.
#include "component_count.h"
#include "setup_test_env.h"

#include <functional>

namespace
{

using AddressField = setuptest::SetupWindowTest;

TEST_F(AddressField, LivesOnlyWhileTheConnectionPageShows)
{
    struct Step
    {
        const char* what;
        std::function<void(::Setup&)> run;
        bool field;
    };
    const Step steps[] = {
        {"the window shows its first tab", [](::Setup&) {}, true},
        {"the window is hidden", [](::Setup& s) { s.setVisible(false); }, false},
        {"the window shows again", [](::Setup& s) { s.setVisible(true); }, true},
        {"another tab", [](::Setup&) { viewState().setup.tabidx->setPos(1); }, false},
        {"the window is hidden on another tab", [](::Setup& s) { s.setVisible(false); }, false},
        {"the window shows on another tab", [](::Setup& s) { s.setVisible(true); }, false},
        {"the first tab again", [](::Setup&) { viewState().setup.tabidx->setPos(0); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.run(*setup);
        guitest::settle();
        EXPECT_EQ(connectPage->hasAddressField(), step.field);
        EXPECT_EQ(guitest::countOf<juce::TextEditor>(*setup), step.field ? 1 : 0);
        if (step.field)
        {
            EXPECT_EQ(connectPage->addressField().getBounds(), juce::Rectangle<int>(20, 346, 240, 28));
        }
    }
}

TEST_F(AddressField, KeepsWhatWasTypedAndScansItWhileHidden)
{
    connectPage->addressField().setText("10.1.2.77", false);
    setup->setVisible(false);
    guitest::settle();
    ASSERT_FALSE(connectPage->hasAddressField());
    sent.clear();
    connectPage->scanButton->triggerClick();
    guitest::settle();
    EXPECT_EQ(sent, std::vector<std::string>{"10.1.2.77"});

    setup->setVisible(true);
    guitest::settle();
    ASSERT_TRUE(connectPage->hasAddressField());
    EXPECT_EQ(connectPage->addressField().getText(), "10.1.2.77");
}

} // namespace
