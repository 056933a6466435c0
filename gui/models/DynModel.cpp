/*
 * Chooses the editor page for the model a dynamics node runs and keeps the two in step. setParams
 * does the work: it moves the listener to the node's model parameter, stores the model code, shows
 * the page built for it, then binds and places that page. A change of the model parameter comes
 * back through listener_callback, which runs setParams again for the same node. paint and
 * shownPage depend on the stored modelCode.
 */
#include "gui/models/DynModel.h"

#include "gui/base/Layout.h"
#include "gui/models/CompLedPages.h"
#include "gui/models/CompNeedlePages.h"
#include "gui/models/DynDeqPages.h"
#include "gui/models/DynEmulationPages.h"
#include "gui/models/GatePages.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

namespace
{
template <class Page> std::unique_ptr<DynModelBase> makePage()
{
    return std::make_unique<Page>();
}

// Model code to page; codes without an entry have none.
const std::array<DynModel::PageFactory, DynModel::numCodes> factories = []
{
    // Value-initialised, so the codes not assigned below stay null: 0, 1, 13, 14 and 32.
    std::array<DynModel::PageFactory, DynModel::numCodes> t{};
    t[2] = makePage<GateEven88>;
    t[3] = makePage<GateDrawMore>;
    t[4] = makePage<GateSoul9k>;
    t[5] = makePage<DynDeq>;
    t[6] = makePage<DynDeq2>;
    t[7] = makePage<DynSoulWarmth>;
    t[8] = makePage<DynBDX902>;
    t[9] = makePage<DynAuxCombo>;
    t[10] = makePage<DynPSE545>;
    t[11] = makePage<DynWave>;
    t[12] = makePage<DynRider>;
    t[15] = makePage<CompBDX160>;
    t[16] = makePage<CompBDX560>;
    t[17] = makePage<CompD241>;
    t[18] = makePage<CompEven>;
    t[19] = makePage<CompSoul9k>;
    t[20] = makePage<CompSoulG>;
    t[21] = makePage<CompRed3>;
    t[22] = makePage<Comp76LA>;
    t[23] = makePage<CompLA2A>;
    t[24] = makePage<CompFair>;
    t[25] = makePage<CompBliss>;
    t[26] = makePage<CompNostress>;
    t[27] = makePage<CompPIA2250>;
    t[28] = makePage<CompTLA100>;
    t[29] = makePage<CompEven88>;
    t[30] = makePage<DynLMCPlus>;
    t[31] = makePage<DynOneKnob>;
    return t;
}();

bool inRange(int code)
{
    return code >= 0 && code < DynModel::numCodes;
}
} // namespace

DynModel::PageFactory DynModel::pageFactory(int code)
{
    return inRange(code) ? factories[static_cast<size_t>(code)] : nullptr;
}

DynModel::DynModel(int width, int height)
    : frameTop(gui_modules::Pictures::get("fxBackgroundTRGBKEEP_png")),
      frameLeft(gui_modules::Pictures::get("fxBackgroundLRGBKEEP_png")),
      frameRight(gui_modules::Pictures::get("fxBackgroundRRGBKEEP_png"))
{
    setSize(width, height);
}

DynModel::~DynModel() = default;

void DynModel::setParams(ae::Cdynamics* d)
{
    dyn = d;
    // Reassigned for a null node too, so the listener lets go of the previous node's model. Code 0
    // has no page, so that case ends at the early return below.
    modelListener.reassign(d != nullptr ? d->mdl : nullptr);
    modelCode = d != nullptr ? d->getModelCode(-1) : 0;
    DynModelBase* shown = pages.show(modelCode, pageFactory(modelCode), *this);
    // A page kept for a quick return holds no other strip meanwhile.
    pages.forEach(
        [shown, d](int, DynModelBase& p)
        {
            // A kept page already bound to `d` stays bound; one whose dyn is null has nothing to
            // release.
            if (&p != shown && p.dyn != nullptr && p.dyn != d) p.setParams(nullptr);
        });
    if (shown == nullptr) return;
    resized();
    shown->setParams(d);
    shown->resized();
    // Comes after binding and layout, so a page that was hidden appears with its values in place.
    shown->setVisible(true);
}

void DynModel::listener_callback(int, ncl::Cnode*)
{
    // A notification that leaves the code as stored ends here, without rebinding the page.
    if (dyn == nullptr || dyn->getModelCode(-1) == modelCode) return;
    setParams(dyn);
    repaint();
}

void DynModel::resized()
{
    pages.forEach([](int, DynModelBase& p) { layout::apply({{"model page", p, {pageX, pageY}}}); });
}

DynModelBase* DynModel::page(int code) const
{
    return pages.get(code);
}

DynModelBase* DynModel::shownPage() const
{
    DynModelBase* p = page(modelCode);
    return p != nullptr && p->isVisible() ? p : nullptr;
}

void DynModel::paint(juce::Graphics& g)
{
    if (shownPage() == nullptr) return;
    g.drawImageAt(frameTop, -8, -10);
    g.drawImageAt(frameLeft, -8, 56);
    // pageX 24 + pageWidth 1096 = 1120, where the page ends.
    g.drawImageAt(frameRight, 1120, 56);
}
