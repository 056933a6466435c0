/*
 * Lays out the pages of the dynamics emulations as widget tables and adds the meters that need
 * drawing code. Constructors hand a table to the base page and register the meter legends. On a
 * meter tick, a metered page turns gain and key level into small display values through the meter
 * laws and keeps them with store, whose result decides whether the area is repainted. Painting
 * then works from the stored values alone, so tick and paint must agree on the geometry, or old
 * pixels stay on screen.
 */
#include "gui/models/DynEmulationPages.h"

#include "gui/models/ModelPageParts.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

using gui_modules::Pictures;
using namespace gui_models;
using gui_models::MeterLegend;

namespace
{
const char* const soulDynSwitch = "SoulSwitch4_2X44Y32H88_png";

// In the table below slots 0 and 1 each appear as knob, value label and slider, so three widgets
// share one parameter.
const char* const riderKnob = "BdxKnob2_65X40Y40H80_png";
// Knob k at (104 + 136 (k mod 3), 16 + 128 (k div 3)), its value 24 px right and 104 px down.
const PageRow tableRider[] = {
    dynSwitch("RiderSwitch2_2X28Y28H56_png", 64, 64, 40, 264, on, litSecond),
    dynKnob(riderKnob, 65, 128, 104, 16, 0, 0),
    dynKnob(riderKnob, 65, 128, 104, 144, 3, 0),
    dynKnob(riderKnob, 65, 128, 240, 16, 1, 0),
    dynKnob(riderKnob, 65, 128, 240, 144, 4, 0),
    dynKnob(riderKnob, 65, 128, 376, 16, 2, 0),
    dynKnob(riderKnob, 65, 128, 376, 144, 5, 0),
    dynLabel(80, 24, 128, 120, 0),
    dynLabel(80, 24, 264, 120, 1),
    dynLabel(80, 24, 400, 120, 2),
    dynLabel(80, 24, 128, 248, 3),
    dynLabel(80, 24, 264, 248, 4),
    dynLabel(80, 24, 400, 248, 5),
    dynSlider("RiderKnob2_1X8Y8H16_png", 40, 180, 768, 106, 0, 118),
    dynSlider("RiderKnob3_1X8Y8H16_png", 40, 220, 998, 46, 1, 158),
};

// x = -20 x gain, in single precision.
int comboLaw(float gain)
{
    // Gain 0 gives position 1002 and gain 1 gives x = -20, position 0. Past gain 2, vuLaw holds x
    // at -40 and the needle stops at -2551.
    return vuLaw(-20.0f * gain);
}
const CompNeedlePage::Look lookCombo{"AuxComboRGB_png", {{417, 24, 223, 136}, {529, 196}, 124, 500, 2040},
                                     {6, 4, 4, 2},      {417, 24, 223, 136},
                                     comboLaw,          CompNeedlePage::amberDim};
const char* const levelKnob = "LevelKnob1_57X56Y56H112_png";
// The first four rows edit slots 0 to 3, the source extractor; the last three edit slots 4 to 6,
// the leveler.
const PageRow tableCombo[] = {
    dynSwitch("PSE_fastX22Y22H43_png", 64, 64, 174, 109, 2, litSecond),
    dynSwitch("PSE_peakX22Y22H43_png", 64, 64, 174, 184, 3, litSecond),
    dynKnob("PSE_Knob1_65X46Y46H92_png", 65, 148, 30, 112, 0, 2),
    dynKnob("PSE_Knob2_65X46Y46H92_png", 65, 148, 234, 112, 1, 2),
    dynSwitch("FairSwitch1_2X24Y24H48_png", 64, 64, 575, 228, 6, litFirst),
    dynKnob(levelKnob, 57, 180, 681, 107, 4, 2),
    // The leveler's peak reduction, named apart from the source extractor's PEAK switch.
    named(dynKnob(levelKnob, 57, 180, 881, 107, 5, 2), "PEAK REDUCTION"),
};

// Each lamp names the same slot as the switch 60 px above it, so it follows that switch without
// code of its own.
const PageRow tableBDX902[] = {
    dynSwitch(bdxSwitch, 48, 48, 112, 208, on, litSecond),
    dynSwitch(bdxSwitch, 48, 48, 248, 208, keySolo, litSecond),
    dynSwitch(bdxSwitch, 48, 48, 384, 208, 2, litSecond),
    dynLamp(bdxLed, 24, 124, 268, on, litFirst),
    dynLamp(bdxLed, 24, 260, 268, keySolo, litFirst),
    dynLamp(bdxLed, 24, 396, 268, 2, litFirst),
    dynKnob("BdxKnob1_65X40Y40H80_png", 65, 160, 543, 151, 0, 1),
    dynKnob("BdxKnob2_65X40Y40H80_png", 65, 160, 839, 151, 1, 1),
};

// The switches and knobs use the same slots and pictures as the extractor half of tableCombo; the
// places, the switch width and the extra lamp differ.
const PageRow tablePSE545[] = {
    dynLamp("StressorLED3_2X12Y12H24_png", 80, 64, 54, 44, on, litFirst),
    dynSwitch("PSE_fastX22Y22H43_png", 88, 64, 939, 109, 2, litSecond),
    dynSwitch("PSE_peakX22Y22H43_png", 88, 64, 939, 185, 3, litSecond),
    dynKnob("PSE_Knob1_65X46Y46H92_png", 65, 148, 443, 123, 0, 2),
    dynKnob("PSE_Knob2_65X46Y46H92_png", 65, 148, 650, 123, 1, 2),
};

const char* const waveKnob = "WaveKnob1_65X48Y48H96_png";
const PageRow tableWave[] = {
    dynSwitch("WaveSwitch1_2X36Y36H72_png", 72, 72, 612, 168, on, litFirst),
    dynKnob(waveKnob, 65, 124, 154, 106, 0, 2),
    dynKnob(waveKnob, 65, 124, 370, 106, 1, 2),
    dynKnob("WaveKnob2_65X72Y72H144_png", 65, 168, 788, 84, 2, 2),
};

// Panel order is not slot order: from left to right the knobs edit slots 1, 0, 3, 2 and 4.
const PageRow tableSoulWarmth[] = {
    dynSwitch(soulDynSwitch, 88, 64, 148, 64, on, litSecond),
    dynLamp(soulLed, 24, 228, 84, on, litFirst),
    dynKnob(soulKnob, 65, 128, 128, 152, 1, 1),
    dynKnob("SoulKnob2_65X36Y36H72_png", 65, 128, 307, 56, 0, 1),
    dynKnob("SoulKnob3_65X36Y36H72_png", 65, 128, 486, 152, 3, 1),
    dynKnob(soulKnob, 65, 128, 664, 56, 2, 1),
    dynKnob("SoulKnob4_65X36Y36H72_png", 65, 128, 843, 152, 4, 1),
};

// The node's "on" is not on this page.
const PageRow tableLMCPlus[] = {
    dynSwitch(soulDynSwitch, 88, 64, 504, 229, 3, litSecond),
    dynLamp(soulLed, 24, 584, 249, 3, litFirst),
    dynSwitch(soulDynSwitch, 88, 64, 904, 229, 6, litSecond),
    dynLamp(soulLed, 24, 984, 249, 6, litFirst),
    dynKnob(soulKnob, 65, 128, 84, 158, 0, 0),
    dynKnob("SoulKnob6_65X36Y36H72_png", 65, 128, 284, 158, 1, 0),
    dynKnob(soulKnob, 65, 128, 484, 58, 2, 0),
    dynKnob("SoulKnob4_65X36Y36H72_png", 65, 128, 684, 158, 4, 0),
    dynKnob(soulKnob, 65, 128, 884, 58, 5, 0),
};

// The node's "on" is not on this page.
const PageRow tableOneKnob[] = {
    dynSwitch("PiaSwitch1_2X24Y24H48_png", 88, 64, 542, 218, 1, litSecond),
    dynLamp("ONCbuttonledX7Y7H14_png", 24, 602, 248, 1, litSecond),
    dynKnob("DynamicEqualizerKnob2_65X28Y28H56_png", 65, 128, 523, 52, 0, 0),
};

} // namespace

DynRider::DynRider()
    : DynModelPage("RiderRGB_png", tableRider, true), pointer(Pictures::get("RiderKnob1_1X32Y40H64_png")),
      scale(Pictures::get("RiderLED1_31X20Y104H40_png")),
      activeLed(Pictures::get("RiderSwitch1_2X24Y18H48_png"))
{
    using From = MeterLegend::From;
    // The pointer rises 105 px per 20 dB of gain from its rest at 112.
    addMeterLegend({{624, 7, 64, 290}, "GAIN", dbText(-20.0f), dbText(20.0f), From::bottom});
    // The side-chain scale by the key level alone (1/256 dB).
    const auto key = ladderEnds([](float db) { return riderFrame(riderKeyLed(int(db * 256.0f))); }, 30);
    addMeterLegend({{802, 62, 40, 208}, "SIDE CHAIN", key[0], key[1], From::bottom});
    // The sum depends on both key level and gain, so no single level marks its ends and the texts
    // stay empty.
    addMeterLegend({{955, 62, 40, 208}, "SUM", {}, {}, From::bottom});
    addMeterLegend({{632, 278, 48, 36}, "ACTIVE", {}, {}});
}

void DynRider::setParams(ae::Cdynamics* d)
{
    DynModelPage::setParams(d);
    nodeListener.reassign(d);
    // Filled here directly, so a newly bound node shows its values without waiting for a change.
    showLabelValues();
}

void DynRider::listener_callback(int id, ncl::Cnode* node)
{
    // This id ends here; the others, meter ticks among them, must still reach the base.
    if (id == nodeChangeId)
        showLabelValues();
    else
        DynModelPage::listener_callback(id, node);
}

void DynRider::meterTick(ae::Cdynamics& d)
{
    const float g = gainOf(d);
    // Read before store overwrites pointerOffset: the union of old and new bounds erases the
    // pointer and redraws it. A gain of 10 dB gives offset 52, which puts its top at y = 60.
    const juce::Rectangle<int> pointerWas = pointerBounds();
    if (store(pointerOffset, riderPointer(g))) repaint(pointerWas.getUnion(pointerBounds()));
    // 822 and 975 are the centres of the two scales and must match those in paintMeters.
    if (store(keyLed, riderKeyLed(d.getKeyLevel()))) repaint(scaleBounds(822));
    if (store(sumLed, riderSumLed(d.getKeyLevel(), g))) repaint(scaleBounds(975));
    if (store(active, isOn() && d.getGRLed() > 0)) repaint(ledBounds(activeLed, 632, 278));
}

juce::Rectangle<int> DynRider::pointerBounds() const
{
    // y grows downwards, so a positive offset raises the pointer; -20 dB gives offset -105 and y =
    // 217.
    return {624, 112 - pointerOffset, pointer.getWidth(), pointer.getHeight()};
}

juce::Rectangle<int> DynRider::scaleBounds(int centreX) const
{
    // Integer division: the picture's width must be a multiple of 31, or the frames drift out of
    // line.
    const int fw = scale.getWidth() / riderScaleFrames;
    const int fh = scale.getHeight();
    return {centreX - fw / 2, 166 - fh / 2, fw, fh};
}

void DynRider::paintMeters(juce::Graphics& g)
{
    g.drawImageAt(pointer, 624, 112 - pointerOffset);
    auto drawScale = [&](int centreX, int index)
    {
        const juce::Rectangle<int> at = scaleBounds(centreX);
        // The stored index is held to 0..30 only here, which keeps the source rectangle inside the
        // picture: key level 0 gives index 33 and draws frame 30.
        g.drawImage(scale, at.getX(), at.getY(), at.getWidth(), at.getHeight(),
                    riderFrame(index) * at.getWidth(), 0, at.getWidth(), at.getHeight());
    };
    drawScale(822, keyLed);
    drawScale(975, sumLed);
    drawLed(g, activeLed, 632, 278, active);
}

DynAuxCombo::DynAuxCombo()
    : CompNeedlePage(lookCombo, tableCombo), led(Pictures::get("StressorLED2_2X12Y12H24_png"))
{
    addMeterLegend({{295, 32, 24, 24}, "GR", {}, {}});
}

void DynAuxCombo::meterTick(ae::Cdynamics& d)
{
    // This override replaces the base tick, so the needle depends on this call; the lamp is stored
    // and repainted apart from it.
    CompNeedlePage::meterTick(d);
    if (store(ledLit, reducing(d))) repaint(290, 28, 36, 32);
}

void DynAuxCombo::paintPanel(juce::Graphics& g)
{
    drawLed(g, led, 295, 32, ledLit);
}

DynBDX902::DynBDX902() : DynModelPage("BDX902RGB_png", tableBDX902, true), led(Pictures::get(bdxLed))
{
    // The texts come from the ladder itself: 1 dB lights the first LED and 19 dB the tenth, so
    // they follow a change of the law.
    const auto gr = ladderEnds(tenLedLadder, 10);
    addMeterLegend({{324, 84, 312, 24}, "GAIN REDUCTION", gr[0], gr[1], MeterLegend::From::right});
}

void DynBDX902::meterTick(ae::Cdynamics& d)
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    // An off node counts as no LEDs lit. LED j is centred at x = 624 - 32j, from 624 down to 336,
    // and these bounds must equal the ones drawn in paintMeters.
    storeLadder(leds, isOn() ? tenLedLadder(gainOf(d)) : 0, 10,
                [&](int j) { return ledBounds(led, 624 - 32 * j - fw / 2, 96 - fh / 2); });
}

void DynBDX902::paintMeters(juce::Graphics& g)
{
    const int fw = led.getWidth() / 2;
    const int fh = led.getHeight();
    // Dark LEDs are drawn too. At 8 dB seven are lit, and the last of them is centred at x = 432.
    for (int j = 0; j < 10; ++j) drawLed(g, led, 624 - 32 * j - fw / 2, 96 - fh / 2, j < leds);
}

DynPSE545::DynPSE545()
    : GrLedPage("PSE545SourceExtractorRGB_png", tablePSE545, "StressorLED2_2X12Y12H24_png", {153, 76})
{
}

DynWave::DynWave()
    : DynModelPage("Wave_DesignerRGB_png", tableWave, true), idleLed(Pictures::get("WaveLED1_2X8Y8H16_png")),
      activeLed(Pictures::get("WaveLED2_2X8Y8H16_png"))
{
    addMeterLegend({{136, 104, 16, 16}, {}, {}, {}});
    addMeterLegend({{136, 216, 16, 16}, "ACTIVE", {}, {}});
}

void DynWave::meterTick(ae::Cdynamics& d)
{
    // Either direction counts: -1 dB lights the lamp as 1 dB does, 0.9 dB does not. The area takes
    // in only the lower lamp, as the upper one does not change.
    if (store(active, transientActive(gainOf(d)))) repaint(120, 200, 48, 48);
}

void DynWave::paintMeters(juce::Graphics& g)
{
    // Drawn in its unlit state whatever the gain; only the lower lamp follows the meter.
    drawLed(g, idleLed, 136, 104, false);
    drawLed(g, activeLed, 136, 216, active);
}

// This page and the two below pass false where the metered pages built directly on DynModelPage
// pass true, and they override neither meterTick nor paintMeters.
DynSoulWarmth::DynSoulWarmth() : DynModelPage("Soul_WarmthRGB_png", tableSoulWarmth, false) {}

DynLMCPlus::DynLMCPlus() : DynModelPage("LMCplusComp_png", tableLMCPlus, false) {}

DynOneKnob::DynOneKnob() : DynModelPage("ONComp2_png", tableOneKnob, false) {}
