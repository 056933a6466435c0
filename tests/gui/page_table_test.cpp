#include "gui/pages/PageTable.h"
#include "gui/pages/PageViews.h"

#include "gui_test_util.h"

#include <set>
#include <vector>

namespace
{

// A page of its own, added as a page issue adds one: a row and its view class.
class TestPage : public juce::Component
{
};

class OtherPage : public juce::Component
{
};

class ThirdPage : public juce::Component
{
};

// The visibility the view had each time its page was entered.
std::vector<bool> entries;
void recordEntry(juce::Component& view)
{
    entries.push_back(view.isVisible());
}

const juce::Rectangle<int> area{96, 48, 1230, 440};

class PageTableTest : public guitest::GuiTest
{
protected:
    PageTableTest() { section.setSize(6336, 488); }
    juce::Component section;
};

TEST_F(PageTableTest, ANewPageIsOneRowAndItsClass)
{
    std::vector<pages::Row> table(pages::rows().begin(), pages::rows().end());
    table.push_back(
        {static_cast<Page>(28), PageButton::library, false, &pages::make<TestPage>, {96, 48, 600, 300}});
    PageViews views(section, nullptr, table);

    EXPECT_EQ(views.builtView(28), nullptr);
    const pages::Row* row = views.show(28);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->button, PageButton::library);
    EXPECT_FALSE(row->lit);
    auto* page = dynamic_cast<TestPage*>(views.builtView(28));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->getParentComponent(), &section);
    EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(96, 48, 600, 300));

    EXPECT_EQ(views.show(24)->button, PageButton::mixView);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(views.show(25), nullptr);
    EXPECT_EQ(views.show(28), row);
    EXPECT_EQ(views.builtView(28), page);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(PageTableTest, ViewsAreBuiltOnFirstUseSharedByFactoryAndLaidOutByTheirRows)
{
    const pages::Row table[] = {
        {Page::channelSetup, PageButton::home, true, &pages::make<TestPage>, area},
        {Page::input, PageButton::home, true, &pages::make<TestPage>, area},
        {Page::setup, PageButton::setup, true, &pages::make<OtherPage>, area, true},
        {Page::faderAssign,
         PageButton::assign,
         true,
         &pages::make<ThirdPage>,
         {96, 48, 1240, 440},
         false,
         &recordEntry},
    };
    PageViews views(section, nullptr, table);
    views.buildAtStart();
    ASSERT_NE(views.builtView(19), nullptr);
    EXPECT_FALSE(views.builtView(19)->isVisible());
    EXPECT_EQ(views.builtView(0), nullptr);
    EXPECT_EQ(section.getNumChildComponents(), 1);

    views.show(0);
    juce::Component* home = views.builtView(0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(views.builtView(1), home);
    views.show(1);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(section.getNumChildComponents(), 2);

    entries.clear();
    views.show(27);
    views.show(0);
    views.show(27);
    // The hook runs on every entry, before the view shows.
    EXPECT_EQ(entries, (std::vector<bool>{false, false}));
    EXPECT_NE(dynamic_cast<ThirdPage*>(views.builtView(27)), nullptr);
    EXPECT_EQ(views.builtView(27)->getBounds(), juce::Rectangle<int>(96, 48, 1240, 440));

    home->setBounds(0, 0, 10, 10);
    views.layOut();
    EXPECT_EQ(home->getBounds(), area);
}

// The table itself: every page number the model stores has one row, in order, inside the page area,
// and each page button lights on the page it switches to.
TEST(PageTable, EveryStoredPageHasOneRowAndEachButtonLightsOnItsPage)
{
    const std::set<int> without = {25, 28, 29, 30};
    int previous = -1;
    for (const pages::Row& row : pages::rows())
    {
        const int page = pages::number(row.page);
        SCOPED_TRACE(page);
        EXPECT_GT(page, previous);
        previous = page;
        EXPECT_EQ(pages::find(page), &row);
        if (row.view == nullptr) continue;
        EXPECT_TRUE(juce::Rectangle<int>(96, 48, 1240, 440).contains(row.bounds));
        // Rows that share a view give it one place.
        for (const pages::Row& other : pages::rows())
        {
            if (other.view != row.view) continue;
            EXPECT_EQ(other.bounds, row.bounds) << pages::number(other.page);
        }
    }
    for (int page = 0; page <= 30; page++)
        EXPECT_EQ(pages::find(page) == nullptr, without.count(page) == 1) << page;

    ASSERT_EQ(pages::buttons().size(), 10u);
    int j = 0;
    for (const pages::Button& button : pages::buttons())
    {
        SCOPED_TRACE(button.caption);
        EXPECT_EQ(static_cast<int>(button.button), j++);
        const pages::Row* row = pages::find(pages::number(button.page));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->button, button.button);
        EXPECT_TRUE(row->lit);
    }
}

} // namespace
