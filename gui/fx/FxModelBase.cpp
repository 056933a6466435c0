#include "gui/fx/FxModelBase.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

#include <cmath>

FxModelBase::FxModelBase(int height, bool meters) : metered(meters)
{
    setSize(pageWidth, height);
}

FxModelBase::~FxModelBase() = default;

void FxModelBase::bind(std::function<void(ncl::Cpar*)> setParam, int slot)
{
    bindings.push_back({std::move(setParam), slot});
}

void FxModelBase::bind(ncl::Clistener& l, int slot)
{
    bind([&l](ncl::Cpar* p) { l.reassign(p); }, slot);
}

ncl::Cpar* FxModelBase::bound(int slot) const
{
    if (slot == insertSlot) return insert;
    return params != nullptr && slot >= 0 && slot < ae::fxSlotCount ? params[slot] : nullptr;
}

float FxModelBase::boundValue(int slot) const
{
    const ncl::Cpar* p = bound(slot);
    return p != nullptr ? p->value.load() : 0.0f;
}

void FxModelBase::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    insert = slots != nullptr ? ins : nullptr;
    params = slots;
    for (const Binding& b : bindings) b.setParam(bound(b.slot));
    // Laid out now on screen, so that the values written at rest have their colours before the next
    // paint; a page off screen lays out at its first paint and decodes nothing before.
    if (isShowing()) captioner.captions();
}

int FxModelBase::unitIndex() const
{
    if (fxIndex >= 0) return fxIndex;
    return CE != nullptr ? juce::jlimit(0, CaudioEngine::numFxUnits - 1, CE->fxsel->getPos()) : 0;
}

ae::Cfxunit* FxModelBase::unitAt(int fx)
{
    return AE != nullptr && fx >= 0 && fx < CaudioEngine::numFxUnits ? AE->fx->units[fx] : nullptr;
}

ae::Cfxunit* FxModelBase::unit() const
{
    return unitAt(unitIndex());
}

std::optional<double> FxModelBase::returnLevel(int raw)
{
    const double gain = raw * (1.0 / 2048.0);
    if (gain <= silence) return std::nullopt;
    return 20.0 * std::log10(gain);
}

void FxModelBase::visibilityChanged()
{
    if (!metered) return;
    meterListener.reassign(isVisible() && AE != nullptr ? AE->meterTrigger : nullptr);
}

void FxModelBase::paintOverChildren(juce::Graphics& g)
{
    captioner.paint(g);
}

void FxModelBase::listener_callback(int id, ncl::Cnode*)
{
    // A page inside a hidden host (an insert page not on show, a closed window) keeps its trigger
    // but reads nothing, so it asks the console for nothing either.
    if (id != meterTickId || !isShowing()) return;
    if (ae::Cfxunit* u = unit()) meterTick(*u);
}
