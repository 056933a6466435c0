#include "gui/fx/FxVexoAmp.h"

#include "gui/base/Layout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxRotary.h"
#include "gui/widgets/Pictures.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxvexoamp_parts
{
struct AmpKnob
{
    const char* name;
    int x, y;
};
constexpr AmpKnob ampKnobs[FxVexoAmp::knobCount] = {
    {"preamp", 332, 36}, {"buzz", 412, 60},     {"punch", 492, 60},   {"crunch", 572, 60},
    {"drive", 252, 36},  {"out gain", 148, 36}, {"low eq", 868, 124}, {"high eq", 868, 20}};
constexpr int ampCabSlot = 8, ampEqKnobs = 6;
} // namespace fxvexoamp_parts
using namespace fxvexoamp_parts;

FxVexoAmp::FxVexoAmp() : background(Pictures::get("VexoAmpRGB_png"))
{
    setOpaque(true);
    const juce::Image led = Pictures::get("BBDLEDred1_2X12Y12H24_png");
    // Both lamps show the picture's lit frame, its first, while their function is on.
    insertLamp = std::make_unique<gui_modules::FxButton>(
        24, 24, led, gui_modules::FxButton::Frames::onThenOff, gui_modules::FxButton::Role::lamp,
        gui_modules::FxButton::Strip::sideBySide);
    insertArea = std::make_unique<gui_modules::FxButton>(
        88, 88, juce::Image(), gui_modules::FxButton::Frames::offThenOn, gui_modules::FxButton::Role::key,
        gui_modules::FxButton::Strip::sideBySide);
    addAndMakeVisible(*insertLamp);
    addAndMakeVisible(*insertArea);
    const juce::Image amp = Pictures::get("VexoAmpKnob2_65X24Y24H48_png");
    const juce::Image eq = Pictures::get("StereoChorusKnob4_65X32Y32H64_png");
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const bool isEq = i >= ampEqKnobs;
        knobs[i] =
            std::make_unique<gui_modules::FxRotary>(88, 88, isEq ? eq : amp, 65, nullptr, isEq ? 1 : 2, 0);
        addAndMakeVisible(*knobs[i]);
    }
    cabLamp = std::make_unique<gui_modules::FxButton>(24, 24, led, gui_modules::FxButton::Frames::onThenOff,
                                                      gui_modules::FxButton::Role::lamp,
                                                      gui_modules::FxButton::Strip::sideBySide);
    cabArea = std::make_unique<gui_modules::FxButton>(
        88, 88, juce::Image(), gui_modules::FxButton::Frames::offThenOn, gui_modules::FxButton::Role::key,
        gui_modules::FxButton::Strip::sideBySide);
    addAndMakeVisible(*cabLamp);
    addAndMakeVisible(*cabArea);

    for (auto* b : {insertLamp.get(), insertArea.get()})
        bind([b](ncl::Cpar* p) { bindPageWidget(*b, p); }, insertSlot);
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        gui_modules::FxRotary& k = *knobs[i];
        bind([&k](ncl::Cpar* p) { bindPageWidget(k, p); }, static_cast<int>(i));
    }
    for (auto* b : {cabLamp.get(), cabArea.get()})
        bind([b](ncl::Cpar* p) { bindPageWidget(*b, p); }, ampCabSlot);
    resized();
}

FxVexoAmp::~FxVexoAmp() = default;

void FxVexoAmp::resized()
{
    layout::apply({{"insert lamp", *insertLamp, {432, 172}}, {"insert", *insertArea, {400, 236}}});
    // The amp's knobs stand in a staggered row, each over the edge of the next.
    for (size_t i = 0; i < knobs.size(); ++i)
        layout::apply(
            {{ampKnobs[i].name, *knobs[i], {ampKnobs[i].x, ampKnobs[i].y}, layout::Overlap::group1}});
    layout::apply({{"cab sim lamp", *cabLamp, {598, 172}}, {"cab sim", *cabArea, {566, 236}}});
}

void FxVexoAmp::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
