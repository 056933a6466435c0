#pragma once

// Whether a page is bound to a unit, and the insert page of CH 5 on screen, with the effect slot
// selector it opens and an empty rack before and after each test.
#include "fx_test_env.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxEqPages.h"
#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/models/PageWidgets.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <memory>

namespace fxtest
{

// Whether anything of the page is bound to a parameter of unit u.
inline bool boundTo(FxModelBase& page, int u)
{
    for (int s = FxModelBase::insertSlot; s < ae::fxSlotCount; ++s)
        if (ncl::Cpar* p = page.bound(s); p != nullptr && p->parent == unit(u)) return true;
    if (auto* eq = dynamic_cast<FxEqPage<EqEven84>*>(&page))
        for (int i = 0; i < eq->page.widgetCount(); ++i)
            if (ncl::Cpar* p = pageWidgetParam(*eq->page.widget(i)); p != nullptr && p->parent == unit(u))
                return true;
    return false;
}

class InsertPageTest : public widgettest::RunningEngineTest
{
protected:
    static constexpr int ch5 = 4;

    void SetUp() override
    {
        RunningEngineTest::SetUp();
        clear();
        CE->selidx->setPos(ch5);
        CE->popup2->setPos(0);
        slots = std::make_unique<FxSlotSelect>();
        fxslotselect = slots.get();
        view = std::make_unique<InsertView>(1206, 438, true, nullptr);
        host.add(*view, 76, 0);
        guitest::pump();
    }
    void TearDown() override
    {
        view.reset();
        fxslotselect = nullptr;
        slots.reset();
        clear();
        RunningEngineTest::TearDown();
    }
    static void clear()
    {
        emptyRack();
        ASSERT_TRUE(guitest::pumpUntil(rackIsFree));
    }

    guitest::Host host;
    std::unique_ptr<FxSlotSelect> slots;
    std::unique_ptr<InsertView> view;
};

} // namespace fxtest
