// The values on the effect pages as a user reads them: a knob or fader whose row places a value label
// shows its value at rest and follows it; one whose row places none shows its value only while the
// pointer is on it; and every value is drawn in a colour that reads against what lies under it.
#include "fx_page_test_env.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSectionPage.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fxvaluereadouttest
{
using namespace fxpagetest;

// A knob or fader of a page with its value label.
struct Readout
{
    juce::Component* control = nullptr;
    juce::Label* label = nullptr;
    bool atRest = false;
};

Readout readoutOf(juce::Component& c)
{
    if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(&c); knob != nullptr && knob->showValue != 0)
        return {knob, &knob->valueLabel, knob->valueAlwaysShown};
    if (auto* fader = dynamic_cast<gui_modules::FxFader*>(&c); fader != nullptr && fader->showValue != 0)
        return {fader, &fader->valueLabel, fader->valueAlwaysShown};
    return {};
}

// The relative luminance of a colour, for the contrast ratio of two colours (1 to 21).
double luminance(juce::Colour c)
{
    const auto linear = [](juce::uint8 v)
    {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.getRed()) + 0.7152 * linear(c.getGreen()) + 0.0722 * linear(c.getBlue());
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class FxValueReadout : public FxPageTest
{
protected:
    static void hover(juce::Component& c, bool on)
    {
        const auto e = guitest::mouseEvent(c, c.getWidth() / 2, c.getHeight() / 2, juce::ModifierKeys());
        if (on)
            c.mouseEnter(e);
        else
            c.mouseExit(e);
        guitest::settle();
    }

    // The contrast of the label's text with what the page draws under it without the label: the
    // median of the luminances there, so that a scale mark under a corner does not count.
    static double contrastUnder(juce::Component& page, juce::Label& label)
    {
        const auto area = page.getLocalArea(&label, label.getLocalBounds());
        label.setVisible(false);
        const juce::Image under = page.createComponentSnapshot(area, false);
        label.setVisible(true);
        std::vector<double> values;
        for (int y = 0; y < under.getHeight(); ++y)
            for (int x = 0; x < under.getWidth(); ++x) values.push_back(luminance(under.getPixelAt(x, y)));
        std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
        return contrast(values[values.size() / 2], luminance(label.findColour(juce::Label::textColourId)));
    }
};

// The controls the pages were found to leave unread: the strips' EQ sections, DELUXE AMP's knobs, TRIPLE
// DEQ's ratio beside its labelled threshold, SUB MONSTER's knobs and faders.
TEST_F(FxValueReadout, NamedControlsShowTheirValueAtRestOrWhilePointedAt)
{
    struct Case
    {
        int code, section;
        const char* param;
        bool atRest;
    };
    const Case cases[] = {
        {44, 0, "out", false},  {44, 0, "sag", false},  {44, 0, "vol", false},     {44, 0, "treb", false},
        {44, 0, "bass", false}, {52, 0, "1-thr", true}, {52, 0, "1-ratio", false}, {49, 0, "freq", false},
        {49, 0, "mix", false},  {49, 0, "bd3", false},  {60, 0, "g_thr", true},    {60, 1, "lf", false},
        {60, 1, "mix", true},   {61, 1, "lmf", false},  {61, 1, "mix", true},      {62, 1, "1lb", true},
        {62, 1, "5lf", false},  {63, 1, "mf", true},    {63, 1, "mg", false},      {64, 1, "650", true},
        {64, 2, "e_mid", true},
    };
    for (const auto& c : cases)
    {
        const std::string where =
            std::to_string(c.code) + " section " + std::to_string(c.section) + " " + c.param;
        SCOPED_TRACE(where);
        auto& page = show<FxModelBase>(c.code);
        if (auto* sections = dynamic_cast<FxSectionPage*>(&page))
        {
            sections->sectionParam().setPos(c.section);
            guitest::settle();
        }
        Readout r;
        for (auto* child : page.getChildren())
            if (const ncl::Cpar* p = pageWidgetParam(*child);
                child->isVisible() && p != nullptr && std::string(p->name.load()) == c.param)
                r = readoutOf(*child);
        ASSERT_NE(r.control, nullptr) << "no knob or fader with a value label";
        EXPECT_EQ(r.atRest, c.atRest);
        EXPECT_EQ(r.label->isVisible(), c.atRest) << "at rest";
        auto* p = static_cast<ncl::Cpar*>(pageWidgetParam(*r.control));
        if (!c.atRest) hover(*r.control, true);
        EXPECT_TRUE(r.label->isShowing());
        // The label follows the value.
        const juce::String before = r.label->getText();
        const int was = p->getPos();
        p->setPos(was == 0 ? p->steps() : 0);
        guitest::settle();
        EXPECT_FALSE(r.label->getText().isEmpty());
        EXPECT_NE(r.label->getText(), before);
        p->setPos(was);
        if (!c.atRest)
        {
            hover(*r.control, false);
            EXPECT_FALSE(r.label->isVisible()) << "after the pointer left";
        }
    }
}

// Every value label of every page, at rest or while pointed at, in a colour that reads on what lies
// under it: at least the 3:1 contrast that large text needs.
TEST_F(FxValueReadout, EveryValueReadsAgainstWhatLiesUnderIt)
{
    int checked = 0;
    for (int code = 1; code < fxpages::numCodes; ++code)
        eachSection(
            code,
            [&](FxModelBase& page, int section)
            {
                for (auto* child : page.getChildren())
                {
                    const Readout r = readoutOf(*child);
                    if (!child->isVisible() || r.control == nullptr || pageWidgetParam(*child) == nullptr)
                        continue;
                    const std::string where = std::to_string(code) + " section " + std::to_string(section) +
                                              " at " + child->getBounds().toString().toStdString();
                    EXPECT_EQ(r.label->isVisible(), r.atRest) << where;
                    if (!r.atRest) hover(*r.control, true);
                    EXPECT_TRUE(r.label->isShowing()) << where << " while pointed at";
                    EXPECT_FALSE(r.label->getText().isEmpty()) << where;
                    EXPECT_GE(contrastUnder(page, *r.label), 3.0) << where << " " << r.label->getText();
                    if (!r.atRest) hover(*r.control, false);
                    ++checked;
                }
            });
    EXPECT_GE(checked, 200);
}

} // namespace fxvaluereadouttest
