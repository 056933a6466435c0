/*
 * Runs a reverb page with a numeric read-out and an output level meter beside its table of knobs.
 * The read-out starts on one chosen parameter when a unit is bound, then follows whichever of the
 * page's knobs becomes the active control. The meter is driven separately: meterTick turns the
 * unit's output levels into a count of lit LEDs, kept in lit, and paint draws from that count. A
 * Panel holds the texts, rows and slots, so the same code can serve another panel of this kind.
 */
#include "gui/fx/FxGatedReverb.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/models/DynMeterLaws.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/Fx7Segment.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

#include <algorithm>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxgatedreverb_parts
{
constexpr const char* grBig = "UltraTapKnob6_65X44Y44H88_png";
constexpr const char* grSmall = "GatedKnob2_65X40Y40H80_png";
constexpr PageRow gatedRows[] = {fxKnob(grBig, 128, 128, 65, 0, 640, 40, 6),
                                 fxKnob(grSmall, 104, 104, 65, 0, 812, 60, FxGatedReverb::hiFreqSlot),
                                 fxKnob(grSmall, 104, 104, 65, 0, 972, 60, 8),
                                 fxKnob(grBig, 128, 128, 65, 0, 80, 200, FxGatedReverb::preDelaySlot),
                                 fxKnob(grBig, 128, 128, 65, 0, 240, 200, FxGatedReverb::decaySlot),
                                 fxKnob(grBig, 128, 128, 65, 0, 400, 200, 1),
                                 fxKnob(grBig, 128, 128, 65, 0, 560, 200, 3),
                                 fxKnob(grBig, 128, 128, 65, 0, 720, 200, 5),
                                 fxKnob(grBig, 128, 128, 65, 0, 880, 200, 4)};
// Used both for the place on the page and for one frame of the picture, so the LEDs are drawn
// unscaled.
constexpr int grLedWidth = 32, grLedHeight = 16;
} // namespace fxgatedreverb_parts
using namespace fxgatedreverb_parts;

FxGatedReverb::FxGatedReverb()
    : FxGatedReverb({gatedRows, "GatedReverbRGB_png", "GATED REVERB", 232, 16, hiFreqSlot, decaySlot,
                     decaySlot, fxreadout::twoDecimals})
{
}

FxGatedReverb::FxGatedReverb(const Panel& p)
    : FxTablePage(p.background, p.rows, true),
      title(fxreadout::textDisplay(p.titleWidth, 24, fxreadout::pageText, col_greyscale[0])),
      unit(fxreadout::textDisplay(56, 24, fxreadout::unitText, col_fixcol[12])),
      value(fxreadout::valueDisplay(120, 72, 3, col_fixcol[12])), panel(p),
      lowLed(Pictures::get("GatedLED2_2X16Y8H32_png")), highLed(Pictures::get("GatedLED1_2X16Y8H32_png")),
      activeListener(this, &gui_modules::ControlElement::activeCtl, activeControlId)
{
    title->xOffset = 25;
    title->pitch = p.titlePitch;
    title->setText(p.title);
    // Lets clicks pass through the display to whatever lies under it.
    value->setInterceptsMouseClicks(false, false);
    for (juce::Component* c :
         {static_cast<juce::Component*>(title.get()), static_cast<juce::Component*>(unit.get()),
          static_cast<juce::Component*>(value.get())})
        addAndMakeVisible(*c);
    // The LEDs' scale: marks at the LED that a level lights last, by the meter's own law.
    std::vector<gui_models::MeterMark> marks;
    // Levels count 256 to the dB. The last lit LED is the count less one, so a marked level has to
    // light at least one: -30 dB lights exactly one and marks LED 0.
    for (const int db : {0, -10, -30})
        marks.push_back({ledPosition(ledCount(db * 256) - 1).y + grLedHeight / 2,
                         db == 0 ? juce::String("0 dB") : juce::String(db)});
    captioner.addMeterLegend({meterArea, "OUT", {}, {}, gui_models::MeterLegend::From::bottom, marks});
    resized();
}

FxGatedReverb::~FxGatedReverb()
{
    // The active control is shared by all pages, so it outlives this one and has to be left before
    // the members go.
    activeListener.reassign(nullptr);
}

int FxGatedReverb::ledCount(int level)
{
    const auto x = static_cast<float>(level / 256.0 + 3.5);
    int d = 0;
    if (x >= -6.0f)
        d = gui_models::truncClamped((x + 6.0f) / 9.0f * 3.0f + 5.0f);
    else if (x >= -20.0f)
        d = gui_models::truncClamped((x + 20.0f) / 14.0f * 3.0f + 2.0f);
    else if (x >= -30.0f)
        d = 1;
    return std::clamp(d, 0, leds);
}

void FxGatedReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    // With that slot unbound the read-out keeps its former text.
    if (ncl::Cpar* first = bound(panel.firstShownSlot))
        fxreadout::show(*value, *unit, first, panel.firstShownForm);
}

void FxGatedReverb::listener_callback(int id, ncl::Cnode* node)
{
    if (id != activeControlId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    const gui_modules::ControlElement* active = gui_modules::getActiveControl();
    if (active == nullptr || active->param == nullptr) return;
    // Only the page's own knobs: one of another page or window leaves the read-out alone.
    for (const PageRow& r : panel.rows)
    {
        // The active parameter is known not to be null here, so a row with nothing bound cannot
        // match it by accident.
        if (bound(r.param) != active->param) continue;
        // The slot decides the number format: kilo for the high frequency, two decimals for the
        // decay, whole numbers for the rest.
        const int form = r.param == panel.hiFreqSlot  ? fxreadout::kilo
                         : r.param == panel.decaySlot ? fxreadout::twoDecimals
                                                      : fxreadout::whole;
        fxreadout::show(*value, *unit, active->param, form);
        return;
    }
}

void FxGatedReverb::meterTick(ae::Cfxunit& u)
{
    int left = 0, right = 0;
    u.getOutLevels(&left, &right);
    // The louder side drives the single meter, and a repaint is asked for only when the count of
    // LEDs changes.
    const int d = ledCount(std::max(left, right));
    if (d == lit) return;
    lit = d;
    repaint(meterArea);
}

void FxGatedReverb::resized()
{
    FxTablePage::resized();
    if (title == nullptr) return;
    layout::apply({{"title", *title, {200, 84}}, {"unit", *unit, {584, 68}}, {"value", *value, {452, 60}}});
}

void FxGatedReverb::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (int j = 0; j < leds; ++j)
    {
        const juce::Point<int> at = ledPosition(j);
        // The picture holds two frames side by side, lit first. With lit at 3, LEDs 0 to 2 take
        // the frame at x = 0 and the others the one at x = 32.
        const int frame = j < lit ? 0 : 1;
        g.drawImage(j < 4 ? lowLed : highLed, at.x, at.y, grLedWidth, grLedHeight, frame * grLedWidth, 0,
                    grLedWidth, grLedHeight);
    }
}
