#include "gui/fx/FxDimension.h"

#include "gui/fx/FxMeterLaws.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxdimension_parts
{
constexpr const char* dmOnOff = "DimensionButtonOnOff1_2X56Y48H113_png";
constexpr const char* dmRed = "DimensionLEDred1_2X12Y12H24_png";
constexpr const char* dmGrey2 = "DimensionButtonGrey_2X44Y44H88_png";
constexpr PageRow dimensionRows[] = {
    fxToggle(dmOnOff, 112, 64, litSecond, 64, 90, 4),
    fxLamp("DimensionLEDyellow1_2X12Y12H24_png", 24, 24, litFirst, 74, 130, 4),
    fxToggle("DimensionButtonRed_1X44Y44H88_png", 68, 68, litSecond, 558, 86, PageRow::unbound),
    fxToggle("DimensionButtonGreen_1X44Y44H88_png", 68, 68, litSecond, 618, 86, 0),
    fxToggle(dmGrey2, 68, 68, litSecond, 678, 86, 1),
    fxToggle(dmGrey2, 68, 68, litSecond, 738, 86, 2),
    fxToggle("DimensionButtonGrey_1X44Y44H88_png", 68, 68, litSecond, 798, 86, 3),
    fxToggle(dmOnOff, 112, 64, litSecond, 368, 90, 5),
    fxLamp(dmRed, 24, 24, litFirst, 378, 130, 5),
    fxToggle(dmOnOff, 112, 64, litSecond, 920, 90, FxModelBase::insertSlot),
    fxLamp(dmRed, 24, 24, litFirst, 930, 130, FxModelBase::insertSlot)};
} // namespace fxdimension_parts

FxDimension::FxDimension()
    : FxTablePage("DimensionRGB_png", fxdimension_parts::dimensionRows, true),
      led(gui_modules::Pictures::get("DimensionLED1_1X16Y7_png")),
      switchListeners{ncl::Clistener{this, &offpar, 0}, ncl::Clistener{this, &offpar, 1},
                      ncl::Clistener{this, &offpar, 2}, ncl::Clistener{this, &offpar, 3}}
{
    bindPageWidget(button(allOff), &offpar);
    for (int i = 0; i < modeSwitches; ++i) bind(switchListeners[static_cast<size_t>(i)], i);
    // The column's scale: marks at the LED that a level lights last, by the column's own law.
    std::vector<gui_models::MeterMark> marks;
    for (const int db : {0, -6, -12, -24, -48, -84})
        marks.push_back({ledPosition(fxlaws::twentyLedCount(db * 256) - 1).y + led.getHeight() / 2,
                         db == 0 ? juce::String("0 dB") : juce::String(db)});
    const auto column =
        juce::Rectangle<int>(ledPosition(meterLeds - 1).x, ledPosition(meterLeds - 1).y, led.getWidth(),
                             ledPosition(0).y + led.getHeight() - ledPosition(meterLeds - 1).y);
    captioner.addMeterLegend({column, "OUT", {}, {}, gui_models::MeterLegend::From::bottom, marks});
}

// The red button, a widget of the base page, listens to offpar, which goes before the base's widgets.
FxDimension::~FxDimension()
{
    bindPageWidget(button(allOff), nullptr);
}

void FxDimension::listener_callback(int id, ncl::Cnode* node)
{
    if (id >= 0 && id < modeSwitches)
        switchChanged();
    else if (id == allOffId)
        allOffChanged();
    else
        FxModelBase::listener_callback(id, node);
}

// A mode switched on darkens the red button; the last one switched off lights it.
void FxDimension::switchChanged()
{
    bool anyOn = false;
    for (int i = 0; i < modeSwitches; ++i)
    {
        ncl::Cpar* sw = bound(i);
        if (sw == nullptr || sw->getPos() == 0) continue;
        anyOn = true;
        if (offpar.getPos() != 0) offpar.setPos(0, false, 0);
    }
    if (!anyOn && offpar.getPos() == 0 && bound(0) != nullptr) offpar.setPos(1, false, 0);
}

// The red button lit switches every mode off, in order; darkened, it changes nothing.
void FxDimension::allOffChanged()
{
    if (offpar.getPos() == 0) return;
    for (int i = 0; i < modeSwitches; ++i)
        if (ncl::Cpar* sw = bound(i)) sw->setPos(0, false, 0);
}

void FxDimension::meterTick(ae::Cfxunit& unit)
{
    int left = 0, right = 0;
    unit.getOutLevels(&left, &right);
    const int n = std::clamp(fxlaws::twentyLedCount(std::max(left, right)), 0, meterLeds);
    if (n == lit) return;
    lit = n;
    repaint(meterArea);
}

void FxDimension::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (int j = 0; j < lit; ++j) g.drawImageAt(led, ledPosition(j).x, ledPosition(j).y);
}
