#pragma once

#include "gui/fx/FxSegmentReadout.h"
#include "gui/fx/FxTablePage.h"

// The rows of the read-out pages: their knobs share one picture and size and stand in one row; their
// buttons, lit while active, are 80 x 56.
constexpr PageRow readoutKnob(int x, int slot)
{
    return fxKnob("StereoKnob1_65X36Y36H72_png", 120, 120, 65, 0, x, 188, slot);
}
constexpr PageRow readoutButton(const char* picture, int x, int y, int slot, const char* caption)
{
    return fxActive(picture, 80, 56, x, y, slot, caption);
}

// A table page with two read-outs, left and right, each a value, a name and a unit display, that
// show the page's control last made active; which read-out and form a control takes is the page's
// own law (`follow`). A control of another page or window leaves them alone.
class FxReadoutPage : public FxTablePage
{
public:
    static constexpr int activeControlId = 0;

    FxReadoutPage(const char* background, std::span<const PageRow> rows, int nameWidth, int unitWidth);
    ~FxReadoutPage() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;

    fxreadout::Readout left, right;

protected:
    // Shows the parameter of `slot`, a slot of one of the page's rows, on its read-out.
    virtual void follow(int slot) = 0;

private:
    std::span<const PageRow> rows;
    // Declared last: released before the read-outs it updates.
    ncl::Clistener activeListener;
};
