// The drawn effect pages as laid out: no two controls on show that take presses overlap unless
// their rows say so, and every control lies on its page.
#include "core/ncl_par.h"
#include "fx_page_test_env.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSpeakerPro.h"

namespace fxpagelayouttest
{
using namespace fxpagetest;

class FxPageLayout : public FxPageTest
{
protected:
    static void expectNoUnintendedOverlap(juce::Component& page, const std::string& what)
    {
        std::vector<juce::Component*> controls;
        for (juce::Component* c : page.getChildren())
        {
            bool self = false, children = false;
            c->getInterceptsMouseClicks(self, children);
            if (c->isVisible() && self) controls.push_back(c);
        }
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const juce::Component& a = *controls[i];
            EXPECT_TRUE(page.getLocalBounds().intersects(a.getBounds())) << what << " " << layout::nameOf(a);
            for (size_t j = i + 1; j < controls.size(); ++j)
            {
                const juce::Component& b = *controls[j];
                const auto group = layout::overlapOf(a);
                if (group != layout::Overlap::none && group == layout::overlapOf(b)) continue;
                EXPECT_FALSE(a.getBounds().intersects(b.getBounds()))
                    << what << ": " << layout::nameOf(a) << " " << a.getBounds().toString() << " / "
                    << layout::nameOf(b) << " " << b.getBounds().toString();
            }
        }
    }
};

TEST_F(FxPageLayout, ControlsOnShowDoNotOverlapUnlessTheirRowsSaySo)
{
    for (int code : {27, 39, 47, 48, 49, 50, 52})
        expectNoUnintendedOverlap(show<FxModelBase>(code), std::to_string(code));
    auto& speaker = show<FxSpeakerPro>(51);
    for (int s = 0; s < FxSpeakerPro::sections; ++s)
    {
        speaker.sectionSelector().setPos(s);
        guitest::pump(10);
        expectNoUnintendedOverlap(speaker, "51 section " + std::to_string(s));
    }
}

TEST_F(FxPageLayout, ModulationAndPitchPagesKeepTheirControlsApart)
{
    for (int code : {33, 35, 24, 46})
        expectNoUnintendedOverlap(show<FxModelBase>(code), std::to_string(code));
}

} // namespace fxpagelayouttest
