#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/fx/FxPageTable.h"
#include "gui/models/ModelPageKeeper.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// Shows the editor page of the model an effect unit runs, bound to that unit. The insert page's
// container is framed: it draws a frame around its page, and its pages follow the selected effect
// unit; an effect window's container is not, and its pages show the window's unit. Pages are built
// the first time their model is shown, and besides the page on show only the few shown last are
// kept, so that up to seventeen containers cost little more than the pages on screen. It watches
// nothing: its host calls setParams again when the unit, its model or its insert changes.
class FxModel : public juce::Component
{
public:
    static constexpr int pageX = 24, pageY = 44;
    // Tall pages have their tabs where the frame's top would be.
    static constexpr int tallPageY = 0;
    // The interval a tap gives at least, in ms.
    static constexpr unsigned tapFloor = 150;

    FxModel(int w, int h, bool framedEditor);
    ~FxModel() override;

    // Shows the page of unit `fx`'s (0..15) current model, bound to the unit's slots and to `ins`,
    // the switch of the insert that holds it; returns the page's height, 0 when the model has none.
    int setParams(ncl::Cpar* ins, int fx);
    // Hides the page and lets go of every parameter, for a host whose unit is gone.
    void clear();

    // The tap interval in ms of a time (ms) or speed (Hz) parameter; 0 for none or below the floor.
    static unsigned getTapInterval(ncl::Cpar* par);
    // Sets a time or speed parameter from a tapped interval in ms.
    static void setTapInterval(ncl::Cpar* par, unsigned ms);
    // The analyser of the page on show, if it has one, follows the unit.
    void triggerRta();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The page of `code` if it is built, else null; the page on show, or null.
    FxModelBase* page(int code) const;
    FxModelBase* shownPage() const;
    // The code of the page on show; 0 for none.
    int shownCode() const;

    const bool framed;
    // After setParams: the unit's first enabled "time" or "spd" parameter in ms or Hz, or null.
    ncl::Cpar* tap = nullptr;

private:
    void place(int code, FxModelBase& p) const;

    ModelPageKeeper<FxModelBase, fxpages::numCodes> pages;
    juce::Image frameTop, frameLeft, frameRight;
};
