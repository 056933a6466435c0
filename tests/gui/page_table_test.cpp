#include "gui/base/PageViews.h"
#include "gui/pages/PageTable.h"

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
    // Every number the page index holds is taken: the new page takes the next.
    constexpr int number = 31;
    std::vector<pages::Row> table(pages::rows().begin(), pages::rows().end());
    table.push_back(
        {static_cast<Page>(number), PageButton::library, false, &pages::make<TestPage>, {96, 48, 600, 300}});
    PageViews views(section, nullptr, table);

    EXPECT_EQ(views.builtView(number), nullptr);
    const pages::Row* row = views.show(number);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->button, PageButton::library);
    EXPECT_FALSE(row->lit);
    auto* page = dynamic_cast<TestPage*>(views.builtView(number));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->getParentComponent(), &section);
    EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(96, 48, 600, 300));

    EXPECT_EQ(views.show(24)->button, PageButton::mixView);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(views.show(number + 1), nullptr);
    EXPECT_EQ(views.show(number), row);
    EXPECT_EQ(views.builtView(number), page);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(PageTableTest, ViewsAreBuiltOnFirstUseSharedByFactoryAndLaidOutByTheirRows)
{
    const pages::Row table[] = {
        {Page::channelSetup, PageButton::home, true, &pages::make<TestPage>, area},
        {Page::input, PageButton::home, true, &pages::make<TestPage>, area},
        {Page::setup, PageButton::setup, true, &pages::make<OtherPage>, area, pages::atStart},
        {Page::faderAssign,
         PageButton::assign,
         true,
         &pages::make<ThirdPage>,
         {96, 48, 1240, 440},
         0,
         pages::Analyser::none,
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
    // The mix view shows the fader section; the console shows the others elsewhere.
    const std::set<int> withoutView = {24, 25, 28, 29, 30};
    int previous = -1;
    for (const pages::Row& row : pages::rows())
    {
        const int page = pages::number(row.page);
        SCOPED_TRACE(page);
        EXPECT_GT(page, previous);
        previous = page;
        EXPECT_EQ(pages::find(page), &row);
        EXPECT_EQ(row.view == nullptr, withoutView.count(page) == 1);
        if (row.view == nullptr) continue;
        EXPECT_TRUE(juce::Rectangle<int>(96, 48, 1240, 440).contains(row.bounds));
        // Rows that share a view give it one place.
        for (const pages::Row& other : pages::rows())
        {
            if (other.view != row.view) continue;
            EXPECT_EQ(other.bounds, row.bounds) << pages::number(other.page);
        }
    }
    for (int page = 0; page <= 30; page++) EXPECT_NE(pages::find(page), nullptr) << page;
    EXPECT_EQ(pages::find(31), nullptr);
    EXPECT_EQ(pages::find(pages::noPage), nullptr);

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

// What the top bar, the sends-on-fader frame, the key commands and the console link decide by page
// comes from the rows: each trait is on exactly the pages listed here.
TEST(PageTable, EachTraitIsOnItsPages)
{
    struct Case
    {
        pages::Trait trait;
        std::set<int> on;
    };
    const Case cases[] = {
        {pages::channelTools, {0, 1, 2, 3, 4, 5, 6, 7, 8, 13}},
        {pages::setupPanel, {4, 12, 13, 15, 23, 28, 29}},
        {pages::mixViewButtons, {24, 25, 26, 27}},
        {pages::channelPicker, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 24, 25, 30}},
        {pages::channelFlags,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 21, 22, 23, 28, 29, 30}},
        {pages::stripPaging, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {pages::notFollowed, {25, 28, 29, 30}},
        {pages::atStart, {19}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trait);
        for (int page = 0; page <= 30; page++)
            EXPECT_EQ(pages::has(page, c.trait), c.on.count(page) == 1) << page;
        EXPECT_FALSE(pages::has(pages::noPage, c.trait));
    }
}

TEST(PageTable, AnalyserRoutingAndStripPagingFollowTheRows)
{
    using pages::Analyser;
    const std::pair<int, Analyser> analysers[] = {
        {4, Analyser::eq},      {5, Analyser::preInsert},    {6, Analyser::postInsert},
        {9, Analyser::gateKey}, {10, Analyser::dynamicsKey}, {11, Analyser::crossover},
        {12, Analyser::preEq},  {13, Analyser::filter},      {23, Analyser::monitorEq},
    };
    for (int page = 0; page <= 30; page++)
    {
        Analyser expected = Analyser::none;
        for (const auto& [p, a] : analysers)
            if (p == page) expected = a;
        EXPECT_EQ(pages::analyser(page), expected) << page;
    }

    for (int sub = 0; sub < 3; sub++)
    {
        EXPECT_EQ(pages::routingPage(sub), 16 + sub);
        EXPECT_EQ(pages::routingSub(16 + sub), sub);
    }
    EXPECT_EQ(pages::routingSub(15), -1);
    EXPECT_EQ(pages::routingSub(19), -1);

    // Page Up from 1..8, Page Down from 0..7.
    for (int page = 0; page <= 30; page++)
    {
        EXPECT_EQ(pages::canPageStrip(page, -1), page >= 1 && page <= 8) << page;
        EXPECT_EQ(pages::canPageStrip(page, 1), page >= 0 && page <= 7) << page;
    }
    for (int page = 0; page <= 30; page++) EXPECT_EQ(pages::isChannelPage(page), page <= 13) << page;
}

} // namespace
