// One walk over every page of the page table, and over the channel pages for a strip of each kind:
// every knob and fader that shows lets the user read its value, in view or while hovered, as its
// parameter's own text with the unit.

#include "core/strings.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Rotary.h"
#include "page_walk.h"
#include "shell_fixture.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pagevaluestest
{

// The value text that `c` shows now, in view or in its bubble; nothing where it shows none.
std::optional<juce::String> shownText(juce::Component& c)
{
    if (auto* f = dynamic_cast<gui_modules::FxFader*>(&c))
    {
        if (!f->valueLabel.isVisible()) return std::nullopt;
        return f->valueLabel.getText();
    }
    if (auto* f = dynamic_cast<gui_modules::Fader*>(&c))
    {
        if (f->popup->isVisible()) return f->popup->text;
        // The box shows the text the bubble would.
        if (f->valueBox) return f->popupText;
        return std::nullopt;
    }
    if (auto* r = dynamic_cast<gui_modules::FxRotary*>(&c))
    {
        if (!r->valueLabel.isVisible()) return std::nullopt;
        return r->valueLabel.getText();
    }
    if (auto* r = dynamic_cast<gui_modules::Rotary*>(&c))
    {
        if (!r->valueLabel.isVisible()) return std::nullopt;
        return r->valueLabel.getText();
    }
    return std::nullopt;
}

// The value text a user can read on a knob or fader: what it shows while the pointer is over it.
std::optional<juce::String> readableValue(juce::Component& c)
{
    const juce::MouseEvent over = guitest::mouseEvent(c, c.getWidth() / 2, c.getHeight() / 2);
    c.mouseEnter(over);
    const std::optional<juce::String> text = shownText(c);
    c.mouseExit(over);
    return text;
}

ncl::Cpar* boundParameter(juce::Component& c)
{
    if (auto* f = dynamic_cast<gui_modules::Fader*>(&c)) return f->param;
    if (auto* k = dynamic_cast<gui_modules::ControlElement*>(&c)) return k->param;
    return nullptr;
}

// The strips' send indicators: bars three pixels wide that take no pointer, beside the send block;
// the sends page shows their values.
bool isSendIndicator(const juce::Component& c)
{
    const auto* f = dynamic_cast<const gui_modules::Fader*>(&c);
    return f != nullptr && !f->interactive &&
           f->faderType == static_cast<gui_modules::FaderType>(gui_modules::FaderStyle::levelBar);
}

bool isKnobOrFader(const juce::Component& c)
{
    return dynamic_cast<const gui_modules::Fader*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::FxRotary*>(&c) != nullptr ||
           dynamic_cast<const gui_modules::Rotary*>(&c) != nullptr;
}

// The parameter's own text, with its unit, as a widget's 16-byte text holds it.
juce::String ownText(ncl::Cpar& par)
{
    Cstr<16> s;
    par.getString(&s, true, true, false);
    return juce::String::fromUTF8(s.c_str());
}

void collect(juce::Component& c, const std::set<const juce::Component*>& nested,
             std::vector<juce::Component*>& out)
{
    for (juce::Component* child : c.getChildren())
    {
        if (!child->isShowing() || nested.count(child) != 0) continue;
        if (isKnobOrFader(*child))
            out.push_back(child);
        else
            collect(*child, nested, out);
    }
}

juce::String describe(const juce::Component& c)
{
    return c.getName() + " (" + typeid(c).name() + ") at " + c.getScreenBounds().toString();
}

class PageValuesTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        content().setSize(1400, 1000);
    }
    void TearDown() override
    {
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
    }

    // Every knob and fader showing in `page` (not inside the `nested` pages).
    static void expectReadable(const std::string& name, juce::Component& page,
                               const std::set<const juce::Component*>& nested, int& checked)
    {
        std::vector<juce::Component*> found;
        collect(page, nested, found);
        for (juce::Component* c : found)
        {
            // One bound to nothing is a picture of a control, such as the custom-control blocks'.
            ncl::Cpar* par = boundParameter(*c);
            if (par == nullptr || isSendIndicator(*c)) continue;
            checked++;
            const std::optional<juce::String> shown = readableValue(*c);
            if (!shown.has_value())
                ADD_FAILURE() << name << ": shows no value: " << describe(*c) << " " << par->shownName();
            else
                EXPECT_EQ(*shown, ownText(*par)) << name << ": " << describe(*c) << " " << par->shownName();
        }
    }
};

TEST_F(PageValuesTest, EveryKnobAndFaderShowsItsValueWithItsUnit)
{
    int checked = 0;
    const int walked =
        pagewalk::walk(section(),
                       [&](const pagewalk::Step& step)
                       {
                           if (step.home != nullptr)
                               expectReadable(step.name + " home area", *step.home, step.nested, checked);
                           if (step.view != nullptr) expectReadable(step.name, *step.view, {}, checked);
                       });
    EXPECT_GT(walked, 80);
    EXPECT_GT(checked, 100);
}

} // namespace pagevaluestest
