#pragma once

// The insert page of CH 5 on screen, with the effect slot selector it opens and an empty rack before
// and after each test.
#include "fx_test_env.h"
#include "gui/channel/InsertView.h"
#include "gui/fx/FxSlotSelect.h"
#include "model/control/ce.h"
#include "widget_test_env.h"

#include <memory>

namespace fxtest
{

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
