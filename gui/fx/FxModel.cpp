/*
 * Chooses the page for the model a unit runs, binds it and puts it in place. setParams looks up
 * the model code, has the page keeper show or build the page, unbinds the kept ones and then binds
 * the shown one. Which page is on show is not stored here but read from the pages' visibility. The
 * tap functions are a separate part that converts between a parameter's value and an interval in
 * ms.
 */
#include "gui/fx/FxModel.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <climits>
#include <functional>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxmodel_parts
{
bool isTapParameter(ncl::Cpar* p)
{
    // The unit is checked as well as the name, because the tap functions can convert only ms and
    // Hz.
    if (p == nullptr || !p->isEnabled()) return false;
    const std::string name = p->name.load();
    return (name == "time" || name == "spd") && (p->getUnit() == ncl::U_MS || p->getUnit() == ncl::U_HZ);
}
} // namespace fxmodel_parts
using namespace fxmodel_parts;

FxModel::FxModel(int w, int h, bool framedEditor)
    : framed(framedEditor), frameTop(gui_modules::Pictures::get("fxBackgroundTRGBKEEP_png")),
      frameLeft(gui_modules::Pictures::get("fxBackgroundLRGBKEEP_png")),
      frameRight(gui_modules::Pictures::get("fxBackgroundRRGBKEEP_png"))
{
    setName("FxModel");
    setSize(w, h);
}

FxModel::~FxModel() = default;

int FxModel::setParams(ncl::Cpar* ins, int fx)
{
    ae::Cfxunit* unit = FxModelBase::unitAt(fx);
    // A unit outside the rack has no page rather than someone else's.
    const int code = unit != nullptr ? unit->getModelCode(-1) : fxpages::none;
    const fxpages::Factory make = fxpages::factory(code);
    std::function<std::unique_ptr<FxModelBase>()> build;
    if (make != nullptr) build = [make, this] { return make(framed); };
    FxModelBase* shown = pages.show(code, build, *this);
    // A page kept for a quick return holds no unit meanwhile.
    pages.forEach(
        [shown](int, FxModelBase& p)
        {
            if (&p != shown) p.setParams(nullptr, nullptr);
        });
    // Cleared first so that no parameter of the previous unit survives. The search runs in slot
    // order even when the model has no page.
    tap = nullptr;
    if (unit != nullptr)
        for (ncl::Cpar* p : unit->slots)
            if (isTapParameter(p))
            {
                tap = p;
                break;
            }
    if (shown == nullptr)
    {
        repaint();
        return 0;
    }
    // No value display may keep pointing at the previous model's parameter.
    gui_modules::setActiveControl(nullptr);
    // A framed page gets no index, so its unitIndex keeps following the selected unit.
    if (!framed) shown->setFxIndex(fx);
    shown->setParams(ins, unit->slots);
    place(code, *shown);
    // Called by hand because JUCE calls resized only when the size changes, and a kept page
    // usually returns at the same size.
    shown->resized();
    shown->setVisible(true);
    repaint();
    return shown->getHeight();
}

void FxModel::clear()
{
    pages.show(fxpages::none, std::function<std::unique_ptr<FxModelBase>()>(), *this);
    // Hidden pages are still kept, so each one must be unbound too.
    pages.forEach([](int, FxModelBase& p) { p.setParams(nullptr, nullptr); });
    tap = nullptr;
    repaint();
}

unsigned FxModel::getTapInterval(ncl::Cpar* par)
{
    // Adding 0.5 rounds to the nearest ms. A speed of 2 Hz gives 500; 10 Hz gives 100, which is
    // below tapFloor and so returns 0.
    if (par == nullptr) return 0;
    const double value = par->value.load();
    double v = 0.0;
    if (par->getUnit() == ncl::U_MS)
        v = value + 0.5;
    else if (par->getUnit() == ncl::U_HZ && value > 0.0)
        // A speed of 0 (the console may set one) has no interval.
        v = 1000.0 / value + 0.5;
    else
        return 0;
    // Written as a negation so that NaN, which fails every comparison, also returns 0 before the
    // cast.
    if (!(v < static_cast<double>(UINT_MAX))) return 0;
    const auto ms = static_cast<unsigned>(v);
    return ms < tapFloor ? 0 : ms;
}

void FxModel::setTapInterval(ncl::Cpar* par, unsigned ms)
{
    // An interval of 0 is refused because the Hz branch divides by it; 500 ms becomes 2 Hz.
    if (par == nullptr || ms == 0) return;
    if (par->getUnit() == ncl::U_MS)
        par->set(static_cast<float>(ms), false, 0);
    else if (par->getUnit() == ncl::U_HZ)
        par->set(static_cast<float>(1000.0 / ms), false, 0);
}

void FxModel::triggerRta()
{
    for (int code : {fxpages::combinator, fxpages::graphicEq})
        if (FxModelBase* p = pages.get(code); p != nullptr && p->isVisible())
        {
            p->followRta();
            return;
        }
}

FxModelBase* FxModel::page(int code) const
{
    return pages.get(code);
}

FxModelBase* FxModel::shownPage() const
{
    FxModelBase* shown = nullptr;
    pages.forEach(
        [&](int, FxModelBase& p)
        {
            // This tests the page's own visible flag, so a page counts as shown even while the
            // container's window is hidden.
            if (p.isVisible()) shown = &p;
        });
    return shown;
}

int FxModel::shownCode() const
{
    int code = fxpages::none;
    pages.forEach(
        [&](int c, FxModelBase& p)
        {
            if (p.isVisible()) code = c;
        });
    return code;
}

void FxModel::place(int code, FxModelBase& p) const
{
    const int y = code >= fxpages::firstTall ? tallPageY : pageY;
    layout::apply({{"page", p, framed ? layout::At(pageX, y) : layout::At(0, 0)}});
}

void FxModel::resized()
{
    // Kept pages are placed along with the shown one, each by its own code, since tall pages sit
    // higher.
    pages.forEach([this](int code, FxModelBase& p) { place(code, p); });
}

void FxModel::paint(juce::Graphics& g)
{
    if (!framed || CE == nullptr) return;
    // Follows the selected unit as it is now, also before the next setParams.
    const ae::Cfxunit* unit = FxModelBase::unitAt(CE->fxsel->getPos());
    // No frame is drawn around an empty area when the model has no page.
    if (unit == nullptr || fxpages::factory(unit->getModelCode(-1)) == nullptr) return;
    g.drawImageAt(frameTop, -8, -10);
    g.drawImageAt(frameLeft, -8, 56);
    g.drawImageAt(frameRight, 1120, 56);
}
