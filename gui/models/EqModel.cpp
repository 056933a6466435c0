/*
 * Shows the emulation page that matches the selected strip's EQ. The EQ and its model code are
 * read afresh from the selection on each call, and no copy of either is kept. setParams looks up
 * the builder for the code, shows that page, releases the other kept pages and binds the shown one
 * to the EQ's parameters. paint draws the frame only when the current code has a page.
 */
#include "gui/models/EqModel.h"

#include "gui/base/Layout.h"
#include "gui/base/Selection.h"
#include "gui/models/EqPages.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"

namespace
{
template <class Page> std::unique_ptr<EqModelBase> makeEqPage()
{
    return std::make_unique<Page>();
}

// EQ model code to page; the console's own EQ (0) has none.
constexpr std::array<EqModel::PageFactory, EqModel::numCodes> eqFactories = {nullptr,
                                                                             makeEqPage<EqSoulAn>,
                                                                             makeEqPage<EqEven88>,
                                                                             makeEqPage<EqEven84>,
                                                                             makeEqPage<EqFort110>,
                                                                             makeEqPage<EqPulsar>,
                                                                             makeEqPage<Eq4mach>,
                                                                             makeEqPage<EqPia560>};

bool eqCodeInRange(int code)
{
    // Accepts 0 to 7; a negative code would otherwise turn into a huge index in the size_t cast.
    return code >= 0 && code < EqModel::numCodes;
}

// The selected strip's EQ model code; 0 without one. The code may come from the console, so the
// table index is checked where it is used.
int selectedCode()
{
    const ae::Cequalizer* eq = EqModel::selectedEq();
    // A missing EQ and a missing model parameter both give 0, the code without a page, so callers
    // need no separate case for them.
    return eq != nullptr && eq->mdl != nullptr ? eq->getModelCode(-1) : 0;
}
} // namespace

EqModel::PageFactory EqModel::pageFactory(int code)
{
    return eqCodeInRange(code) ? eqFactories[static_cast<size_t>(code)] : nullptr;
}

ae::Cequalizer* EqModel::selectedEq()
{
    ae::Cchannel* strip = selection::strip();
    return strip != nullptr ? strip->eq : nullptr;
}

EqModel::EqModel(int w, int h)
    : frameTop(gui_modules::Pictures::get("fxBackgroundTRGBKEEP_png")),
      frameLeft(gui_modules::Pictures::get("fxBackgroundLRGBKEEP_png")),
      frameRight(gui_modules::Pictures::get("fxBackgroundRRGBKEEP_png"))
{
    setSize(w, h);
}

EqModel::~EqModel() = default;

void EqModel::setParams()
{
    ae::Cequalizer* eq = selectedEq();
    const int code = selectedCode();
    EqModelBase* shown = pages.show(code, pageFactory(code), *this);
    // A page kept for a quick return holds no strip meanwhile.
    pages.forEach(
        [shown](int, EqModelBase& p)
        {
            // Unlike the dynamics container, this releases every other page without comparing
            // nodes, since an EQ page is handed bare parameters and not the EQ they belong to.
            if (&p != shown) p.setParams(nullptr, nullptr, nullptr);
        });
    // Also guards `eq` below: without an EQ the code is 0, which has no page, so `eq` is
    // dereferenced only when a strip EQ exists.
    if (shown == nullptr) return;
    resized();
    // Bound after resized has placed the page, and made visible last.
    shown->setParams(eq->on, eq->mix, eq->slots);
    shown->resized();
    shown->setVisible(true);
}

void EqModel::resized()
{
    pages.forEach([](int, EqModelBase& p) { layout::apply({{"model page", p, {pageX, pageY}}}); });
}

EqModelBase* EqModel::page(int code) const
{
    return pages.get(code);
}

EqModelBase* EqModel::shownPage() const
{
    // No code is stored here, so the page on show is found by its visibility. Looking it up by the
    // selected code could name a different page once the selection has moved.
    EqModelBase* shown = nullptr;
    pages.forEach(
        [&](int, EqModelBase& p)
        {
            if (p.isVisible()) shown = &p;
        });
    return shown;
}

void EqModel::paint(juce::Graphics& g)
{
    // Follows the selection as it is now, also before the next setParams.
    if (pageFactory(selectedCode()) == nullptr) return;
    g.drawImageAt(frameTop, -8, -10);
    g.drawImageAt(frameLeft, -8, 56);
    // pageX 24 + pageWidth 1096 = 1120, the page's right edge.
    g.drawImageAt(frameRight, 1120, 56);
}
