#pragma once

#include "gui/models/EqModelBase.h"
#include "gui/models/ModelPageKeeper.h"

#include <memory>

namespace ae
{
class Cequalizer;
}

// Shows, in a frame, the editor page of the emulation model that the selected strip's EQ runs.
// Pages are built the first time their model is shown; besides the page on show only the few
// shown last are kept. The console's own EQ (code 0) and codes outside the table show nothing. It
// watches nothing: its user calls setParams again when the selection or the model changes.
class EqModel : public juce::Component
{
public:
    static constexpr int numCodes = 8;
    static constexpr int pageX = 24, pageY = 44;
    using PageFactory = std::unique_ptr<EqModelBase> (*)();

    // The page builder of an EQ model code; null for 0 and outside 0..7.
    static PageFactory pageFactory(int code);
    // The selected strip's EQ, or null.
    static ae::Cequalizer* selectedEq();

    EqModel(int w, int h);
    ~EqModel() override;

    // Shows the page of the selected strip's EQ model, bound to that EQ's "on", "mix" and slots.
    void setParams();
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The page of `code` if it has been built, else null.
    EqModelBase* page(int code) const;
    // The page on show, or null.
    EqModelBase* shownPage() const;

private:
    ModelPageKeeper<EqModelBase, numCodes> pages;
    juce::Image frameTop, frameLeft, frameRight;
};
