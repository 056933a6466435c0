#pragma once

#include "gui/fx/FxTablePage.h"

#include <memory>

namespace gui_modules
{
class FxFader;
class RtaGraph;
} // namespace gui_modules

// The graphic EQ: 31 band faders and the trim, the STD/TRU switch and the analyser of the unit.
class FxGEQ : public FxTablePage
{
public:
    static constexpr int faderCount = 32;
    // Rows of the table: the STD/TRU switch, then the bands "20" to "20k" and TRIM.
    static constexpr size_t typeSwitch = 0, firstFader = 1;

    FxGEQ();
    ~FxGEQ() override;

    void setFxIndex(int index) override;
    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void followRta() override;
    void resized() override;

    gui_modules::FxFader& fader(int j) const;

    std::unique_ptr<gui_modules::RtaGraph> rta;
};
