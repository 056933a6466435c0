// The plate reverb page: what its controls edit, and the read-outs that follow the control made
// active last, on the page and not elsewhere.
#include "fx_page_test_env.h"
#include "gui/fx/FxPlateReverb.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxRotary.h"

#include <ostream>

namespace platereverbtest
{
using namespace fxpagetest;
using Slot = FxPlateReverb::Slot;

class PlateReverbPage : public FxPageTest
{
protected:
    void TearDown() override
    {
        gui_modules::setActiveControl(nullptr);
        FxPageTest::TearDown();
    }

    // What a read-out shows: its parameter's name, the value's form, the name text and the unit
    // (its parameter's name, or the text set).
    struct Shows
    {
        std::string param;
        int form;
        std::string name, unitParam, unitText;
        bool operator==(const Shows&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Shows& s)
        {
            return o << s.param << " form " << s.form << " \"" << s.name << "\" unit " << s.unitParam << " \""
                     << s.unitText << "\"";
        }
    };
    static Shows shows(const fxreadout::Readout& d)
    {
        auto nameOf = [](const ncl::Cpar* p) { return p != nullptr ? std::string(p->name.load()) : "-"; };
        return {nameOf(d.value->param), d.value->paramType, d.name->text.c_str(), nameOf(d.unit->param),
                d.unit->text.c_str()};
    }
    static gui_modules::ControlElement& control(FxPlateReverb& page, size_t row)
    {
        return static_cast<gui_modules::ControlElement&>(page.widget(row));
    }
    static void activate(gui_modules::ControlElement& c)
    {
        gui_modules::setActiveControl(&c);
        guitest::settle();
    }
};

TEST_F(PlateReverbPage, ControlsEditTheirSlots)
{
    auto& page = show<FxPlateReverb>(27);
    std::vector<std::string> names;
    for (size_t i = 0; i < FxPlateReverb::slots; ++i)
        names.emplace_back(pageWidgetParam(page.widget(i))->name.load());
    EXPECT_EQ(names, (std::vector<std::string>{"pdel", "size", "dcy", "damp", "mult", "xover", "diff", "lc",
                                               "hc", "mdep", "mspd"}));
}

TEST_F(PlateReverbPage, ReadOutsFollowTheActiveControlOfThePage)
{
    auto& page = show<FxPlateReverb>(27);
    // Bound, the left shows the decay with its own unit and the right the damping in kHz.
    EXPECT_EQ(shows(page.left), (Shows{"dcy", 1, "DECAY", "dcy", " s"}));
    EXPECT_EQ(shows(page.right), (Shows{"damp", 0, "DAMPING", "-", "KHZ"}));

    struct Case
    {
        gui_modules::ControlElement* control;
        bool left;
        Shows shown;
    };
    const Case cases[] = {
        {&control(page, FxPlateReverb::firstSwitch + 2), false, {"hc", 0, "HI CUT", "-", "KHZ"}},
        {&control(page, 4), false, {"mult", 1, "BASS MULT", "mult", ""}},
        {&control(page, FxPlateReverb::firstSwitch + 1), false, {"lc", 3, "LO CUT", "lc", " Hz"}},
        {&control(page, 5), false, {"xover", 3, "XOVER", "xover", " Hz"}},
        {&control(page, FxPlateReverb::firstSwitch + 4), false, {"mspd", 3, "MOD SPD", "mspd", ""}},
        {&control(page, 2), true, {"dcy", 1, "DECAY", "-", "s"}},
        {&control(page, 0), true, {"pdel", 3, "PRE DLY", "pdel", " ms"}},
        {&control(page, FxPlateReverb::firstSwitch + 0), true, {"diff", 3, "DIFFUSION", "diff", ""}},
    };
    for (const Case& c : cases)
    {
        const Shows otherBefore = shows(c.left ? page.right : page.left);
        activate(*c.control);
        EXPECT_EQ(shows(c.left ? page.left : page.right), c.shown) << c.shown.param;
        EXPECT_EQ(shows(c.left ? page.right : page.left), otherBefore) << c.shown.param;
    }
    // A lit switch is the one whose parameter is active.
    EXPECT_TRUE(
        static_cast<gui_modules::FxActiveButton&>(page.widget(FxPlateReverb::firstSwitch + 0)).isLit());
    EXPECT_FALSE(
        static_cast<gui_modules::FxActiveButton&>(page.widget(FxPlateReverb::firstSwitch + 1)).isLit());
}

TEST_F(PlateReverbPage, AControlOfAnotherPageLeavesTheReadOutsAlone)
{
    auto& page = show<FxPlateReverb>(27);
    activate(control(page, FxPlateReverb::firstSwitch + 2));
    const Shows left = shows(page.left), right = shows(page.right);
    ASSERT_TRUE(fxtest::useModel(1, 27));
    gui_modules::FxRotary elsewhere(120, 120, juce::Image(), 65, fxtest::unit(1)->slots[6], 0, 0);
    activate(elsewhere);
    EXPECT_EQ(shows(page.left), left);
    EXPECT_EQ(shows(page.right), right);
    // Nor does a control without a parameter, or none at all.
    gui_modules::FxRotary unbound(120, 120, juce::Image(), 65, nullptr, 0, 0);
    activate(unbound);
    gui_modules::setActiveControl(nullptr);
    guitest::settle();
    EXPECT_EQ(shows(page.right), right);
}

} // namespace platereverbtest
