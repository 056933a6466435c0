// The drawn effect pages as laid out: no two controls on show that take presses overlap unless
// their rows say so, and every control lies on its page; every control on show is named by a
// caption clear of every widget and display, and of every knob's value; every lamp is lit exactly
// while its function is on.
#include "core/ncl_par.h"
#include "fx_page_test_env.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSectionPage.h"
#include "gui/fx/FxSpeakerPro.h"
#include "gui/models/EqModelPage.h"
#include "gui/models/PageCaptions.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/Filmstrip.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"
#include "lamp_frames.h"
#include "value_bands.h"

#include <algorithm>
#include <map>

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
        guitest::settle();
        expectNoUnintendedOverlap(speaker, "51 section " + std::to_string(s));
    }
}

TEST_F(FxPageLayout, ModulationAndPitchPagesKeepTheirControlsApart)
{
    for (int code : {33, 35, 24, 46})
        expectNoUnintendedOverlap(show<FxModelBase>(code), std::to_string(code));
}

namespace
{
using gui_models::Caption;

// What a user reads by a caption: a knob, fader, switch, lamp or selector bound to a parameter.
bool named(juce::Component& c)
{
    return c.isVisible() && pageWidgetParam(c) != nullptr &&
           (dynamic_cast<gui_modules::FxRotary*>(&c) != nullptr ||
            dynamic_cast<gui_modules::Fader*>(&c) != nullptr ||
            dynamic_cast<gui_modules::FxButton*>(&c) != nullptr ||
            dynamic_cast<gui_modules::FxRadioButton*>(&c) != nullptr);
}

// A page's captions in its own coordinates, the texts that found no place, the areas each caption
// must lie in, and the widgets and other children on show, with those of the panels inside it that
// write captions of their own (an EQ emulation's strip EQ page, a ZRV3's frame).
struct Readable
{
    std::vector<Caption> captions;
    std::vector<juce::Rectangle<int>> within;
    juce::StringArray unplaced;
    std::vector<juce::Component*> widgets;
};

void collect(juce::Component& page, juce::Component& panel, Readable& r)
{
    auto& captioner = dynamic_cast<gui_models::CaptionedPage&>(panel).pageCaptions();
    const auto at = page.getLocalPoint(&panel, juce::Point<int>());
    for (auto c : captioner.captions())
    {
        c.box += at;
        r.captions.push_back(c);
        r.within.push_back(panel.getLocalBounds() + at);
    }
    r.unplaced.addArray(captioner.uncaptioned());
    for (auto* child : panel.getChildren())
    {
        if (!child->isVisible()) continue;
        if (dynamic_cast<gui_models::CaptionedPage*>(child) != nullptr) collect(page, *child, r);
        // What the panel draws see-through over its controls may lie over their names.
        else if (!captioner.isOverlay(*child))
            r.widgets.push_back(child);
    }
}

Readable readable(FxModelBase& page)
{
    Readable r;
    collect(page, page, r);
    return r;
}

juce::Rectangle<int> onPage(FxModelBase& page, juce::Component& w)
{
    return page.getLocalArea(w.getParentComponent(), gui_models::drawnArea(w));
}

// The least room across between two values written on one line.
constexpr int gapBetweenValues = 8;

// Every named widget has a caption on it or beside it; the captions lie on the page, apart from
// each other and from every widget and display on show.
void expectNamed(FxModelBase& page, const std::string& what)
{
    SCOPED_TRACE(what);
    const Readable r = readable(page);
    EXPECT_TRUE(r.unplaced.isEmpty()) << "unplaced: " << r.unplaced.joinIntoString(" | ");
    std::map<ncl::Cpar*, int> shown;
    for (auto* w : r.widgets)
        if (named(*w)) ++shown[pageWidgetParam(*w)];
    for (auto* w : r.widgets)
    {
        const auto area = onPage(page, *w);
        for (const auto& c : r.captions)
            EXPECT_FALSE(c.box.intersects(area)) << c.text << " over " << layout::nameOf(*w);
        if (!named(*w)) continue;
        // A lamp beside the switch of its parameter is named with the switch.
        auto* lamp = dynamic_cast<gui_modules::FxButton*>(w);
        if (lamp != nullptr && !lamp->clickEnabled && shown[pageWidgetParam(*w)] > 1) continue;
        // Beside: a little way off a small control, a fifth of its length off a long one.
        const int beside = std::max(28, std::max(area.getWidth(), area.getHeight()) / 5);
        // A name is written bold; a selector's position, which names it, plainly. A scale alone
        // names nothing.
        const bool selector = dynamic_cast<gui_modules::FxRadioButton*>(w) != nullptr;
        const bool hasName =
            std::any_of(r.captions.begin(), r.captions.end(),
                        [&](const Caption& c)
                        { return (c.bold || selector) && c.box.intersects(area.expanded(beside)); });
        // A page may write a name in a label of its own (ZRV3's faders, named by the view).
        const bool labelled = std::any_of(r.widgets.begin(), r.widgets.end(),
                                          [&](juce::Component* l)
                                          {
                                              auto* label = dynamic_cast<juce::Label*>(l);
                                              return label != nullptr && label->getText().isNotEmpty() &&
                                                     onPage(page, *l).intersects(area.expanded(beside));
                                          });
        EXPECT_TRUE(hasName || labelled)
            << "nothing names " << pageWidgetParam(*w)->name.load() << " at " << area.toString();
    }
    // No knob's value, at rest or while pointed at, covers its own scale, another control or a name.
    for (const auto& fault : valuebands::faults(page, r.widgets, r.captions)) ADD_FAILURE() << fault;
    for (size_t i = 0; i < r.captions.size(); ++i)
    {
        EXPECT_TRUE(r.within[i].contains(r.captions[i].box)) << r.captions[i].text;
        for (size_t j = i + 1; j < r.captions.size(); ++j)
        {
            const auto& a = r.captions[i];
            const auto& b = r.captions[j];
            EXPECT_FALSE(a.box.intersects(b.box)) << a.text << " runs into " << b.text;
            // Two values side by side on one line stand apart, so that they never read as one.
            if (!a.bold && !b.bold)
            {
                EXPECT_FALSE(a.box.expanded(gapBetweenValues, 0).intersects(b.box))
                    << a.text << " " << a.box.toString() << " crowds " << b.text << " " << b.box.toString();
            }
        }
    }
}

} // namespace

TEST_F(FxPageLayout, EveryControlOfEveryEffectPageIsNamedClearOfTheWidgets)
{
    for (int code = 1; code < fxpages::numCodes; ++code)
    {
        auto& page = show<FxModelBase>(code);
        guitest::settle();
        expectNamed(page, "model " + std::to_string(code));
    }
}

// The names are drawn where they were laid out: each one's box shows more than the background.
TEST_F(FxPageLayout, TheNamesAreDrawnOverTheBackground)
{
    auto& page = show<FxModelBase>(34);
    const auto image = page.createComponentSnapshot(page.getLocalBounds());
    const auto background = gui_modules::Pictures::get("PhaserRGB_png");
    ASSERT_GE(page.captions().size(), 12u);
    for (const auto& c : page.captions())
    {
        bool differs = false;
        for (int y = c.box.getY(); y < c.box.getBottom() && !differs; ++y)
            for (int x = c.box.getX(); x < c.box.getRight() && !differs; ++x)
                differs = !guitest::nearColour(image.getPixelAt(x, y), background.getPixelAt(x, y), 40);
        EXPECT_TRUE(differs) << c.text;
    }
}

// Each lamp of each page, in each of its sections, shows its picture's lit frame exactly while its
// function is on: while its parameter is on, or, for two lamps of one switch, each at one position.
TEST_F(FxPageLayout, EveryLampIsLitExactlyWhileItsFunctionIsOn)
{
    ncl::CparInt insert(nullptr, "ins", nullptr, 0, 1, 2);
    guitest::Host host{1200, 500};
    FxModel container(1096, 408, false);
    host.add(container);
    int checked = 0;
    for (int code = 1; code < fxpages::numCodes; ++code)
    {
        ASSERT_TRUE(fxtest::useModel(0, code));
        container.setParams(&insert, 0);
        guitest::settle();
        auto* page = container.shownPage();
        ASSERT_NE(page, nullptr) << code;
        auto* sections = dynamic_cast<FxSectionPage*>(page);
        for (int s = 0; s < (sections != nullptr ? sections->tabCount() : 1); ++s)
        {
            if (sections != nullptr)
            {
                sections->sectionParam().setPos(s);
                guitest::settle();
            }
            checked += lampframes::expectLampsFollowTheirFunctions(
                readable(*page).widgets, "model " + std::to_string(code) + " section " + std::to_string(s));
        }
    }
    EXPECT_GE(checked, 40);
}

// What a user reads on a page: its captions, and each knob's value where it shows at rest.
std::vector<std::string> readings(FxModelBase& page)
{
    std::vector<std::string> texts;
    const Readable r = readable(page);
    for (const auto& c : r.captions)
        texts.push_back(c.text.toStdString() + " @" + c.box.toString().toStdString());
    for (auto* w : r.widgets)
        if (auto* knob = dynamic_cast<gui_modules::FxRotary*>(w); knob != nullptr && knob->valueAlwaysShown)
            texts.push_back("value " + knob->valueLabel.getText().toStdString() + " @" +
                            knob->getBounds().toString().toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// An effect unit's window shows each model's page as the insert page's editor does: the same names in
// the same places and the same values.
TEST_F(FxPageLayout, TheEffectWindowReadsAsTheInsertPage)
{
    constexpr int external = 1;
    guitest::Host host{1300, 900};
    FxModel insertPage(1206, 380, true), window(1184, 416, false);
    host.add(insertPage);
    host.add(window);
    for (int code = 1; code < fxpages::numCodes; ++code)
    {
        ASSERT_TRUE(fxtest::useModel(0, code));
        insertPage.setParams(nullptr, 0);
        window.setParams(nullptr, 0);
        guitest::settle();
        auto* framed = dynamic_cast<FxModelBase*>(insertPage.shownPage());
        auto* own = dynamic_cast<FxModelBase*>(window.shownPage());
        ASSERT_NE(framed, nullptr) << code;
        ASSERT_NE(own, nullptr) << code;
        const auto inWindow = readings(*own);
        EXPECT_EQ(inWindow, readings(*framed)) << "model " << code;
        // EXTERNAL routes the unit out of the console and back: it has nothing of its own to read.
        if (code != external)
        {
            EXPECT_FALSE(inWindow.empty()) << "model " << code;
        }
    }
}

} // namespace fxpagelayouttest
