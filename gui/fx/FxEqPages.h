#pragma once

#include "gui/base/Layout.h"
#include "gui/fx/FxModelBase.h"
#include "gui/models/EqPages.h"

// An EQ emulation run as an effect: the strip EQ's page of the same model, fed the unit's mix as
// its second whole-EQ parameter and the unit's further slots as its bands.
template <class EqPage> class FxEqPage : public FxModelBase
{
public:
    FxEqPage()
    {
        addAndMakeVisible(page);
        page.nameOnSwitch(insertName);
        layout::apply({{"page", page, {0, 0}}});
        page.resized();
    }

    void setParams(ncl::Cpar* ins, ncl::Cpar** slots) override
    {
        FxModelBase::setParams(ins, slots);
        if (slots == nullptr)
            page.setParams(nullptr, nullptr, nullptr);
        else
            page.setParams(ins, slots[0], slots + 1);
    }

    EqPage page;
};
