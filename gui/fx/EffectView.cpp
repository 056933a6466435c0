/*
 * Lays out the sixteen effect units as tiles with a window toggle each, and keeps the toggles in
 * step with the stored window states. A click only passes the wanted state to the showFxWindow
 * hook. The lights follow the window nodes through listeners, so a window opened or closed
 * elsewhere shows here too. Units are counted from 0 in the code and from 1 on screen.
 */
#include "gui/fx/EffectView.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TxtButton.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace effectview_parts
{
// The effect windows' entries among the window states.
constexpr int firstFxWindow = 14;
// Also the size of the standard half, so dividing a unit by it gives the half and the remainder
// gives the place within it.
constexpr int premiumUnits = 8;

ncl::CparBool* windowOpen(int unit)
{
    // Unit 0 uses entry 14 and unit 15 entry 29, so the window list must reach that far. The
    // engine must exist before this view is built, since the constructor calls this for each unit.
    return CE->guiprefs->windows[firstFxWindow + unit]->actpage;
}

const char* const toggleNames[EffectView::numUnits] = {
    "window 1", "window 2",  "window 3",  "window 4",  "window 5",  "window 6",  "window 7",  "window 8",
    "window 9", "window 10", "window 11", "window 12", "window 13", "window 14", "window 15", "window 16"};
const char* const tileNames[EffectView::numUnits] = {
    "unit 1", "unit 2",  "unit 3",  "unit 4",  "unit 5",  "unit 6",  "unit 7",  "unit 8",
    "unit 9", "unit 10", "unit 11", "unit 12", "unit 13", "unit 14", "unit 15", "unit 16"};

// Units 1..8 and 9..16 each in two columns of four, the toggles in a row above each half.
layout::At toggleAt(int unit)
{
    // Unit 9 is in half 1 at place 1, so its toggle lies at x 624 + 28 = 652.
    const int half = unit / premiumUnits, i = unit % premiumUnits;
    return {(half == 0 ? 388 : 624) + 28 * i, 18};
}

layout::At tileAt(int unit)
{
    // Places run down a column before the next one starts. Unit 13 is in half 1 at place 5, so
    // column 1 and row 1: x 624 + 286 = 910, y 58 + 96 = 154.
    const int half = unit / premiumUnits, i = unit % premiumUnits;
    return {(half == 0 ? 40 : 624) + 286 * (i / 4), 58 + 96 * (i % 4)};
}
} // namespace effectview_parts
using namespace effectview_parts;

EffectView::EffectView(MainComponent*)
    : frameTop(gui_modules::Pictures::get("selectBackground_TRGBKEEP_png")),
      frameLeft(gui_modules::Pictures::get("selectBackground_LRGBKEEP_png")),
      frameRight(gui_modules::Pictures::get("selectBackground_RRGBKEEP_png")),
      premiumIcon(gui_modules::Pictures::get("fxpremium24X12Y12_png"))
{
    setName("EffectView");
    for (int n = 0; n < numUnits; ++n)
    {
        auto& t = toggles[static_cast<size_t>(n)];
        t = std::make_unique<gui_modules::TxtButton>(24, 26, juce::String(n + 1),
                                                     gui_modules::TxtButton::Fill::filled);
        t->onColor = colours::amber;
        t->offColor = colours::unlitGrey;
        t->setTextColor(colours::unlitGrey, colours::lightGrey);
        t->setClickingTogglesState(true);
        t->addListener(this);
        addAndMakeVisible(*t);
        // All listeners share id 0, because the callback refreshes every toggle and need not know
        // which window changed.
        windowListeners[static_cast<size_t>(n)] = std::make_unique<ncl::Clistener>(this, windowOpen(n), 0);
    }
    FxSlotFrame::Options o;
    o.pickMode = true;
    o.withControls = true;
    for (int n = 0; n < numUnits; ++n)
    {
        tiles[static_cast<size_t>(n)] = std::make_unique<FxSlotFrame>(282, 92, n, nullptr, o);
        addAndMakeVisible(*tiles[static_cast<size_t>(n)]);
    }
    // The listeners report later changes; this call shows the windows that are already open.
    mirrorWindows();
}

EffectView::~EffectView()
{
    // Detached first, so that no window change calls back into a view that is being torn down.
    for (auto& l : windowListeners) l->reassign(nullptr);
}

void EffectView::mirrorWindows()
{
    for (int n = 0; n < numUnits; ++n)
        framework_buttons::setLit(*toggles[static_cast<size_t>(n)], windowOpen(n)->getPos() != 0);
}

void EffectView::buttonClicked(juce::Button* b)
{
    // The button flips its own state before this runs, so the toggle state is the wanted one.
    // While the hook is empty, no window is asked to open or close.
    for (int n = 0; n < numUnits; ++n)
        if (b == toggles[static_cast<size_t>(n)].get() && showFxWindow) showFxWindow(n, b->getToggleState());
}

void EffectView::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0) mirrorWindows();
}

void EffectView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.drawImageAt(frameTop, -16, -10);
    g.drawImageAt(frameLeft, -16, -10);
    g.drawImageAt(frameRight, 1196, -10);
    g.setColour(juce::Colour(col_greyscale[5]));
    g.setFont(fonts::bold(18.0f));
    g.drawImageAt(premiumIcon, 248, 18, true);
    g.drawText("PREMIUM FX", 264, 20, 120, 20, juce::Justification::centred, false);
    g.drawText("STANDARD FX", 854, 20, 120, 20, juce::Justification::centred, false);
    g.setColour(juce::Colour(col_greyscale[2]));
    // The panels leave 4 pixels around each toggle row: the left row runs from 388 to 388 + 7 * 28
    // + 24 = 608, the panel from 384 to 612.
    g.fillRoundedRectangle(384.0f, 14.0f, 228.0f, 34.0f, 3.0f);
    g.fillRoundedRectangle(620.0f, 14.0f, 228.0f, 34.0f, 3.0f);
}

void EffectView::resized()
{
    for (int n = 0; n < numUnits; ++n)
        layout::apply({{toggleNames[n], *toggles[static_cast<size_t>(n)], toggleAt(n)},
                       {tileNames[n], *tiles[static_cast<size_t>(n)], tileAt(n)}});
}
