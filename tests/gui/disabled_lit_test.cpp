// A control that cannot be clicked still shows its value: a disabled button, or one inside a
// disabled panel, lights and goes dark as its parameter changes, and stays disabled.
#include "core/colors.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/TabButton.h"
#include "gui/widgets/TxtButton.h"
#include "gui_test_util.h"

#include <functional>
#include <memory>

namespace
{
using namespace gui_modules;

// Every control is bound to one parameter with positions 0 to 2, enough for each to have a lit and
// a dark position.
class DisabledLitTest : public guitest::GuiTest
{
protected:
    DisabledLitTest()
    {
        // The colours are set up before a test body builds its first widget.
        color_setColors(1.0f);
        three.defineInt("sel", nullptr, 0, 0, 2);
        guitest::pump();
    }

    // Declared before the parameter that takes its address, so it outlives it.
    ncl::Cnode top{nullptr, "top", nullptr, 0};
    ncl::Cpar three{&top};
    guitest::Host host;
};

TEST_F(DisabledLitTest, ADisabledControlShowsItsValue)
{
    struct Widget
    {
        const char* what;
        // Returns a button already bound to the parameter; where the constructor takes none, the
        // function calls setParam() itself.
        std::function<std::unique_ptr<juce::Button>(ncl::Cpar&)> make;
        int litAt;
        int darkAt;
    };
    // Lit and dark positions differ by control: the tab made with 1 is lit at 1 and tested dark at
    // 2, while the on/off switch is lit at 2 and dark at 0.
    const Widget widgets[] = {
        {"text button", [](ncl::Cpar& p) { return std::make_unique<TxtButton>(80, 32, &p, "ON", "", false); },
         1, 0},
        {"on/off switch",
         [](ncl::Cpar& p)
         { return std::make_unique<OnOffSwitch>(48, 32, &p, OnOffSwitch::Off::atZero, 0xFF00FF00); },
         2, 0},
        {"tab",
         [](ncl::Cpar& p)
         {
             auto b = std::make_unique<TabButton>(48, 48, 1, juce::Image(), "FX");
             b->setParam(&p);
             return b;
         },
         1, 2},
        {"filmstrip lamp",
         [](ncl::Cpar& p)
         {
             auto b = std::make_unique<FxButton>(40, 40, juce::Image(), FxButton::Frames::offThenOn,
                                                 FxButton::Role::lamp, FxButton::Strip::sideBySide);
             b->setParam(&p);
             return b;
         },
         1, 0},
        {"mute button", [](ncl::Cpar& p) { return std::make_unique<MuteSoloButton>(48, 48, &p, &p, "MUTE"); },
         2, 0},
    };
    enum class Off
    {
        itself,
        itsPanel
    };
    for (const Widget& w : widgets)
        for (const Off off : {Off::itself, Off::itsPanel})
            for (const bool startLit : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << w.what << (off == Off::itself ? ", disabled" : ", in a disabled panel")
                             << (startLit ? ", lit first" : ", dark first"));
                // Set before the button is built, so the state asserted below comes from binding
                // alone, without waiting for a change.
                three.setPos(startLit ? w.litAt : w.darkAt);
                // Declared before the button, so the button is destroyed first and leaves its
                // parent while that still exists.
                juce::Component panel;
                panel.setSize(100, 100);
                auto b = w.make(three);
                panel.addAndMakeVisible(*b);
                host.add(panel);
                ASSERT_EQ(b->getToggleState(), startLit);
                (off == Off::itself ? static_cast<juce::Component&>(*b) : panel).setEnabled(false);
                // Changes after disabling, there and back, so both lighting and going dark are
                // covered. The tab started dark goes 2, 1, 2.
                three.setPos(startLit ? w.darkAt : w.litAt);
                EXPECT_TRUE(guitest::pumpUntil([&] { return b->getToggleState() != startLit; }));
                three.setPos(startLit ? w.litAt : w.darkAt);
                EXPECT_TRUE(guitest::pumpUntil([&] { return b->getToggleState() == startLit; }));
                // JUCE reports a component as disabled when its parent is, so this holds in both
                // variants; the panel's own state below tells them apart.
                EXPECT_FALSE(b->isEnabled());
                EXPECT_EQ(panel.isEnabled(), off == Off::itself);
            }
}

} // namespace
