// One walk over every page of the page table, and over the channel pages for a strip of each kind,
// in the editor's window at its standard size: every child lies inside its page, no two interactive
// children overlap unless the page's layout says they may, no caption a page writes lies over one
// of its widgets or displays, no knob's value lies over its scale, another widget or a caption, and
// no child lies under the master section.

#include "app/ChannelSection.h"
#include "app/MainComponent.h"
#include "app/MasterSection.h"
#include "gui/base/Layout.h"
#include "gui/channel/HomeView.h"
#include "gui/models/PageCaptions.h"
#include "gui/pages/PageTable.h"
#include "gui/value_bands.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "page_walk.h"
#include "shell_fixture.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Pages that still break a rule, by page and rule, each with its reason; a page leaves this list
// when it is converted.
const std::set<std::pair<std::string, std::string>> knownExceptions = {
    // The scale column and the first meter block meet by 4 px.
    {"15", "overlapping"},
    // The source selector and the channel panels reach past the page's right edge, where even the
    // folded master section stands.
    {"16", "outside the page"},
    {"17", "outside the page"},
    {"17", "under the master section"},
    {"18", "outside the page"},
    {"18", "under the master section"},
};

// Whether clicks reach `c`: it takes them and every parent up to `page` lets them through.
bool takesClicks(const juce::Component& c, const juce::Component& page)
{
    bool self = false;
    bool children = false;
    c.getInterceptsMouseClicks(self, children);
    if (!self) return false;
    for (const juce::Component* p = c.getParentComponent(); p != nullptr && p != &page;
         p = p->getParentComponent())
    {
        p->getInterceptsMouseClicks(self, children);
        if (!children) return false;
    }
    return true;
}

// What the walk checks below `page`: every visible component, and the widgets a layout table
// places even while they are hidden (the table states where they go whatever the strip shows); not
// what lies inside a hidden one, nor the pages nested in it.
void checkedBelow(const juce::Component& c, const std::set<const juce::Component*>& nested,
                  std::vector<const juce::Component*>& out)
{
    for (const juce::Component* child : c.getChildren())
    {
        if (nested.count(child) != 0) continue;
        if (child->isVisible())
        {
            out.push_back(child);
            checkedBelow(*child, nested, out);
        }
        else if (layout::nameOf(*child).isNotEmpty() && layout::overlapOf(*child) != layout::Overlap::cover)
        {
            out.push_back(child);
        }
    }
}

bool hasVisibleChild(const juce::Component& c)
{
    for (const juce::Component* child : c.getChildren())
        if (child->isVisible()) return true;
    return false;
}

juce::String describe(const juce::Component& c)
{
    const juce::String placed = layout::nameOf(c);
    if (placed.isNotEmpty()) return placed;
    if (c.getName().isNotEmpty()) return c.getName();
    return typeid(c).name();
}

// A control: it takes clicks itself and is not a mere frame around other controls.
bool isControl(const juce::Component& c, const juce::Component& page)
{
    if (!takesClicks(c, page)) return false;
    if (dynamic_cast<const juce::Button*>(&c) != nullptr) return true;
    for (const juce::Component* child : c.getChildren())
        if (child->isVisible() && takesClicks(*child, page)) return false;
    return true;
}

bool mayOverlap(const juce::Component& a, const juce::Component& b)
{
    if (a.isParentOf(&b) || b.isParentOf(&a)) return true;
    const layout::Overlap ga = layout::overlapOf(a);
    const layout::Overlap gb = layout::overlapOf(b);
    if (ga == layout::Overlap::cover || gb == layout::Overlap::cover) return true;
    return ga != layout::Overlap::none && ga == gb;
}

class PageLayoutTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        content().setSize(1400, 1000);
        CE->guiprefs->maincompact->setPos(0);
    }
    void TearDown() override
    {
        CE->selidx->setPos(0);
        CE->pageidx->setPos(pages::number(Page::mixView));
        guitest::settle();
    }

    // What breaks the rules on `page`, as lines naming the child; `nested` are pages of their own.
    // `reaches` is set where a control of the page would lie under the unfolded master section.
    static std::vector<std::string> check(const juce::Component& page, bool& reaches,
                                          const std::set<const juce::Component*>& nested = {})
    {
        std::vector<std::string> found;
        std::vector<const juce::Component*> below;
        checkedBelow(page, nested, below);
        // The part of the page on screen: it and each parent clip it.
        juce::Rectangle<int> shown = page.getLocalBounds();
        for (const juce::Component* p = &page; p->getParentComponent() != nullptr;
             p = p->getParentComponent())
            shown = shown.getIntersection(
                page.getLocalArea(p->getParentComponent(), p->getParentComponent()->getLocalBounds()));
        const juce::Rectangle<int> master =
            page.getLocalArea(&content(), content().getMasterSection()->getBoundsInParent());
        const juce::Rectangle<int> unfolded = page.getLocalArea(
            &content(), juce::Rectangle<int>(content().getWidth() - 196, 0, 196, content().getHeight()));

        std::vector<const juce::Component*> controls;
        for (const juce::Component* c : below)
        {
            const juce::Rectangle<int> r = page.getLocalArea(c->getParentComponent(), c->getBounds());
            if (r.isEmpty()) continue;
            const bool leaf = !hasVisibleChild(*c);
            // Where a control may show, whatever the strip shows now, the master section must not be.
            if ((leaf || isControl(*c, page)) && r.intersects(unfolded)) reaches = true;
            if ((leaf || isControl(*c, page)) && r.intersects(master))
                found.push_back("under the master section: " + describe(*c).toStdString() + " " +
                                r.toString().toStdString());
            // What shows together is checked as it shows, once for each strip kind.
            if (!c->isShowing()) continue;
            if (!shown.contains(r))
                found.push_back("outside the page: " + describe(*c).toStdString() + " " +
                                r.toString().toStdString());
            if (isControl(*c, page)) controls.push_back(c);
            if (auto* captioned = dynamic_cast<gui_models::CaptionedPage*>(const_cast<juce::Component*>(c)))
            {
                auto& captioner = captioned->pageCaptions();
                for (const auto& caption : captioner.captions())
                    for (const juce::Component* w : c->getChildren())
                        if (w->isVisible() && caption.box.intersects(gui_models::drawnArea(*w)))
                            found.push_back("caption over a widget: " + caption.text.toStdString() +
                                            " over " + describe(*w).toStdString());
                // No knob's value covers its own scale, another widget or a caption.
                std::vector<juce::Component*> onShow;
                for (juce::Component* w : c->getChildren())
                    if (w->isVisible() && !captioner.isOverlay(*w)) onShow.push_back(w);
                for (const auto& fault : valuebands::faults(*c, onShow, captioner.captions()))
                    found.push_back("value over a control: " + fault);
            }
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
            {
                const juce::Component& a = *controls[i];
                const juce::Component& b = *controls[j];
                const auto ra = page.getLocalArea(a.getParentComponent(), a.getBounds());
                const auto rb = page.getLocalArea(b.getParentComponent(), b.getBounds());
                if (ra.intersects(rb) && !mayOverlap(a, b))
                    found.push_back("overlapping: " + describe(a).toStdString() + " " +
                                    ra.toString().toStdString() + " and " + describe(b).toStdString() + " " +
                                    rb.toString().toStdString());
            }
        return found;
    }

    static void expectClean(const std::string& name, const std::vector<std::string>& found)
    {
        for (const std::string& line : found)
        {
            const std::string rule = line.substr(0, line.find(':'));
            if (knownExceptions.count({name, rule}) == 0) ADD_FAILURE() << name << ": " << line;
        }
    }
};

TEST_F(PageLayoutTest, EveryPageKeepsItsChildrenInsideApartAndClearOfTheMasterSection)
{
    // Per page shown: whether a control of it would lie under the unfolded master section.
    std::map<int, bool> reaches;
    const int walked =
        pagewalk::walk(section(),
                       [&](const pagewalk::Step& step)
                       {
                           if (step.home == nullptr)
                           {
                               expectClean(step.name, check(*step.view, reaches[step.page]));
                               return;
                           }
                           bool homeReaches = false;
                           expectClean(step.name + " home area", check(*step.home, homeReaches, step.nested));
                           EXPECT_FALSE(homeReaches)
                               << step.name << ": the home area's own controls reach the master section";
                           if (step.view != nullptr)
                               expectClean(step.name, check(*step.view, reaches[step.shownPage]));
                       });
    // A page folds the master section only where it needs the room.
    for (const auto& [page, reach] : reaches) EXPECT_EQ(pages::fullWidth(page), reach) << page;
    EXPECT_GT(walked, 80);
}

// The meter page reaches across the whole page area: the master section folds while it shows in
// the standard window, without touching the user's own choice, and not in a window wide enough for
// both.
TEST_F(PageLayoutTest, TheMasterSectionFoldsWhileAWholeWidthPageShowsInANarrowWindow)
{
    struct Case
    {
        int width;
        Page page;
        int masterWidth;
    };
    const Case cases[] = {
        {1400, Page::meters, 74}, {1400, Page::muteGroups, 196}, {1400, Page::input, 196},
        {1400, Page::eq, 74},     {1600, Page::meters, 196},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " " << pages::number(c.page));
        content().setSize(c.width, 1000);
        CE->pageidx->setPos(pages::number(c.page));
        guitest::settle();
        const MasterSection& master = *content().getMasterSection();
        EXPECT_EQ(master.getWidth(), c.masterWidth);
        EXPECT_EQ(master.compact(), c.masterWidth == 74);
        EXPECT_EQ(master.getX(), c.width - c.masterWidth);
        EXPECT_EQ(content().getViewport()->getWidth(), c.width - 96 - c.masterWidth);
        EXPECT_EQ(CE->guiprefs->maincompact->getPos(), 0);
    }
    // Leaving the page unfolds it again.
    content().setSize(1400, 1000);
    CE->pageidx->setPos(pages::number(Page::meters));
    guitest::settle();
    CE->pageidx->setPos(pages::number(Page::mixView));
    guitest::settle();
    EXPECT_EQ(content().getMasterSection()->getWidth(), 196);
}

} // namespace
