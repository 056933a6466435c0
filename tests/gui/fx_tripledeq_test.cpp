// The triple dynamic EQ page: the band tabs re-bind the band controls, a rebind keeps the band,
// and the response follows the unit at once while offline.
#include "fx_page_test_env.h"
#include "gui/fx/FxTripleDeq.h"
#include "gui/widgets/DynEqGraph.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRadioButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/GraphAxis.h"

namespace tripledeqtest
{
using namespace fxpagetest;

class TripleDeqPage : public FxPageTest
{
protected:
    // Reads the parameter names of the band controls in widget order, from the threshold to the
    // last filter selector. An unbound control gives "-", so it fails the comparison instead of
    // dereferencing null.
    static std::vector<std::string> bandNames(FxTripleDeq& page)
    {
        std::vector<std::string> names;
        for (size_t row = FxTripleDeq::threshold; row < FxTripleDeq::firstFilter + FxTripleDeq::filters;
             ++row)
        {
            const ncl::Cpar* p = pageWidgetParam(page.widget(row));
            names.emplace_back(p != nullptr ? p->name.load() : "-");
        }
        return names;
    }
    // Takes the band counted from 1, as the parameter names do, while page.band() counts from 0.
    // The six filter selectors share one parameter, so its name comes six times: expected(3) runs
    // from "3-thr" to "3-mode" and ends with six "3-filt".
    static std::vector<std::string> expected(int band)
    {
        const std::string b = std::to_string(band) + "-";
        std::vector<std::string> n;
        for (const char* s : {"thr", "ratio", "att", "rel", "g", "f", "q", "mode"}) n.push_back(b + s);
        for (int i = 0; i < 6; ++i) n.push_back(b + "filt");
        return n;
    }
};

TEST_F(TripleDeqPage, ABandTabBindsThatBandsControlsAndARebindKeepsIt)
{
    auto& page = show<FxTripleDeq>(52);
    EXPECT_EQ(page.band(), 0);
    EXPECT_EQ(bandNames(page), expected(1));
    guitest::click(page.widget(FxTripleDeq::firstTab + 2));
    guitest::settle();
    EXPECT_EQ(page.band(), 2);
    EXPECT_EQ(bandNames(page), expected(3));
    EXPECT_EQ(pageWidgetParam(page.widget(FxTripleDeq::threshold)), fxtest::unit(0)->slots[18]);
    EXPECT_EQ(pageWidgetParam(page.widget(FxTripleDeq::firstFilter + 3)), fxtest::unit(0)->slots[22]);
    EXPECT_EQ(page.graph->band, 2);

    // Another unit of the model: the band stays, the controls move to that unit.
    show<FxTripleDeq>(52, 1);
    // The reference from the first show is still used here: the same page object is bound to unit
    // 1, not a new one made.
    EXPECT_EQ(page.band(), 2);
    EXPECT_EQ(pageWidgetParam(page.widget(FxTripleDeq::threshold)), fxtest::unit(1)->slots[18]);
    EXPECT_EQ(page.graph->deq3, fxtest::unit(1)->slots);
    // The filter selectors select their types.
    guitest::click(page.widget(FxTripleDeq::firstFilter + 4));
    guitest::settle();
    // A selector's place in its row is the position it sets, so the fifth one gives 4.
    EXPECT_EQ(fxtest::unit(1)->slots[22]->getPos(), 4);
}

TEST_F(TripleDeqPage, OfflineAChangeInTheUnitRedrawsTheResponseAtOnce)
{
    auto& page = show<FxTripleDeq>(52);
    ncl::Cpar** p = fxtest::unit(0)->slots;
    p[4]->setPos(1);
    p[6]->set(1000.0f);
    p[5]->set(0.0f);
    // The flat curve has to be in place before its row is read as the baseline.
    guitest::settle();
    const int column = gui_modules::graphColumn(1000.0f, page.graph->getWidth());
    const float flat = page.graph->curveRow(column, false);
    Repaints repaints(*page.graph);
    p[5]->set(12.0f);
    // Waits for the graph's own repaint, because a row read earlier could still belong to the old
    // curve.
    ASSERT_TRUE(guitest::pumpUntil([&] { return !repaints.recorder->areas.empty(); }));
    // Rows count downwards, so a 12 dB boost at 1000 Hz must give a smaller row, here by more than
    // 10 px.
    EXPECT_LT(page.graph->curveRow(column, false), flat - 10.0f) << "designed anew";
}

} // namespace tripledeqtest
