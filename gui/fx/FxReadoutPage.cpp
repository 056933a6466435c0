/*
 * Keeps two read-outs in step with the control the user last made active. The active-control
 * listener calls back, the control's parameter is looked up among the page's rows, and the
 * matching slot goes to the derived page's `follow`.
 */
#include "gui/fx/FxReadoutPage.h"

#include "gui/base/Layout.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"

FxReadoutPage::FxReadoutPage(const char* backgroundName, std::span<const PageRow> table, int nameWidth,
                             int unitWidth)
    : FxTablePage(backgroundName, table), left(fxreadout::readout(*this, nameWidth, unitWidth)),
      right(fxreadout::readout(*this, nameWidth, unitWidth)), rows(table),
      activeListener(this, &gui_modules::ControlElement::activeCtl, activeControlId)
{
    // Any sizing done by the base constructor could not reach this override, so the read-outs are
    // placed here, once they exist.
    resized();
}

FxReadoutPage::~FxReadoutPage()
{
    activeListener.reassign(nullptr);
}

void FxReadoutPage::listener_callback(int id, ncl::Cnode* node)
{
    if (id != activeControlId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    const gui_modules::ControlElement* active = gui_modules::getActiveControl();
    // Without the null test, a control with no parameter would match a slot that has none bound.
    if (active == nullptr || active->param == nullptr) return;
    for (const PageRow& r : rows)
        if (r.param >= 0 && bound(r.param) == active->param)
        {
            follow(r.param);
            return;
        }
}

void FxReadoutPage::resized()
{
    FxTablePage::resized();
    // The right read-out repeats the left one 376 pixels further on.
    layout::apply({
        {"left value display", *left.value, {172, 52}},
        {"left name display", *left.name, {336, 60}},
        {"left unit display", *left.unit, {336, 92}},
        {"right value display", *right.value, {548, 52}},
        {"right name display", *right.name, {712, 60}},
        {"right unit display", *right.unit, {712, 92}},
    });
}
