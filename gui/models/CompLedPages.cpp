/*
 * Builds the compressor pages that show gain reduction and state as painted lamps. Each table
 * places a model's switches, lamps and knobs and goes to the base page with a background picture.
 * In the pages that do their own metering, meterTick turns the readings of ae::Cdynamics into lamp
 * counts and state values held as members, and paintMeters draws from them later. Lamp positions
 * therefore stand in both methods, and their extent again in the legend rectangles, so all three
 * have to be moved together. CompEven88 and CompSoul9k leave the metering to their base classes.
 */
#include "gui/models/CompLedPages.h"

#include "gui/models/ModelPageParts.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <algorithm>
#include <climits>
#include <iterator>

using namespace gui_models;
using gui_modules::Pictures;

namespace
{
using From = gui_models::MeterLegend::From;

// The gain reductions (dB) that light the red lamps, and where each lamp stands.
constexpr float piaSteps[5] = {1.0f, 2.0f, 3.0f, 6.0f, 12.0f};
// Lamp 0, the first to light, is the rightmost, and the row grows leftwards in steps of 19. The
// order must follow piaSteps, because lamp j lights at piaSteps[j].
constexpr int piaX[5] = {573, 554, 535, 516, 497};

// Adding one keeps 0 free for "no lamp lit", the value CompBDX560::stateIndex starts with. INT_MAX
// is returned as it is, because adding to it would overflow, which is undefined for int.
int nextState(int state)
{
    return state < INT_MAX ? state + 1 : state;
}

// A frame drawn at its own size: frame 1 lit, unlike the ladders' pictures.
void drawFrame(juce::Graphics& g, const juce::Image& strip, int x, int y, int frame)
{
    // The strip holds its two frames side by side, so in a strip 50 wide frame 1 is copied from x
    // 25.
    const int fw = strip.getWidth() / 2;
    const int fh = strip.getHeight();
    g.drawImage(strip, x, y, fw, fh, frame * fw, 0, fw, fh);
}

// The lit frame is chosen row by row, not by picture: bdxSwitch lights in its second frame for
// control 2 but in its first for "on". A copied row needs its last argument checked.
const PageRow tableBDX560[] = {
    dynSwitch(bdxSwitch, 72, 72, 98, 256, 2, litSecond),
    dynLamp(soulLed, 24, 150, 290, 2, litFirst),
    dynSwitch(bdxSwitch, 72, 72, 98, 62, on, litFirst),
    // Lit in its picture's first frame, as on every page that shows this lamp.
    dynLamp(bdxLed, 24, 122, 34, on, litFirst),
    dynKnob("BdxKnob5_65X40Y40H80_png", 65, 148, 254, 158, 0, 1),
    dynKnob("BdxKnob6_65X40Y40H80_png", 65, 148, 550, 158, 1, 1),
    dynKnob("BdxKnob7_65X40Y40H80_png", 65, 148, 846, 158, gain, 1),
};

// The control numbers below do not follow the panel: the knobs at y 30, read from x 142 to 862,
// carry controls 0, 2, 3 and 1.
const char* const blissSwitch = "BlissSwitch2_2X32Y32H64_png";
const char* const blissKnob = "BlissKnob1_65X36Y36H72_png";
const PageRow tableBliss[] = {
    dynSwitch(blissSwitch, 64, 64, 767, 216, 6, litFirst),
    dynSwitch(blissSwitch, 64, 64, 197, 192, on, litFirst),
    dynSwitch(blissSwitch, 64, 64, 527, 88, 4, litFirst),
    dynSwitch(blissSwitch, 64, 64, 767, 88, 5, litFirst),
    dynKnob(blissKnob, 65, 148, 382, 30, 2, 2),
    dynKnob(blissKnob, 65, 148, 622, 30, 3, 2),
    dynKnob(blissKnob, 65, 148, 862, 30, 1, 2),
    dynKnob(blissKnob, 65, 148, 142, 30, 0, 2),
    dynKnob(blissKnob, 65, 148, 862, 158, gain, 2),
    dynKnob(blissKnob, 65, 148, 622, 158, 7, 2),
};

// From left to right the knobs carry controls 0 to 3, then gain, then 4 and 5.
const char* const drawKnob = "DrawKnob1_65X36Y36H72_png";
const PageRow tableD241[] = {
    dynSwitch(drawSwitch, 64, 64, 712, 246, on, litFirst),
    // Lit in its picture's first frame, as on every page that shows this lamp.
    dynLamp(bdxLed, 24, 732, 218, on, litFirst),
    dynSwitch(drawSwitch, 64, 64, 424, 246, 6, litSecond),
    dynLamp("DrawLED1_2X12Y12H24_png", 24, 470, 272, 6, litFirst),
    dynKnob(drawKnob, 65, 128, 32, 104, 0, 1),
    dynKnob(drawKnob, 65, 128, 176, 104, 1, 1),
    dynKnob(drawKnob, 65, 128, 320, 104, 2, 1),
    dynKnob(drawKnob, 65, 128, 464, 104, 3, 1),
    dynKnob(drawKnob, 65, 128, 608, 104, gain, 1),
    dynKnob(drawKnob, 65, 128, 800, 104, 4, 1),
    dynKnob(drawKnob, 65, 128, 944, 104, 5, 1),
};

// Each switch is followed by a lamp with the same control, so the pair changes together. The
// switches light in their second frame and the lamps in their first.
const PageRow tableEven88[] = {
    dynSwitch("SoulSwitch1_2X44Y32H88_png", 88, 64, 80, 48, on, litSecond),
    dynLamp(soulLed, 24, 160, 70, on, litFirst),
    dynSwitch("Even88Switch_m20X44Y32H88_png", 88, 64, 191, 214, 2, litSecond),
    dynLamp(bdxLed, 24, 274, 235, 2, litFirst),
    dynSwitch("Even88Switch_hardX44Y32H88_png", 88, 64, 411, 214, 0, litSecond),
    dynLamp(bdxLed, 24, 494, 235, 0, litFirst),
    dynSwitch("Even88Switch3_2X44Y32H88_png", 88, 64, 711, 214, 4, litSecond),
    dynLamp(bdxLed, 24, 794, 235, 4, litFirst),
    dynKnob("EvenKnob2_65X36Y36H72_png", 65, 148, 231, 76, 1, 1),
    dynKnob("EvenKnob3_65X36Y36H72_png", 65, 148, 531, 76, 3, 1),
    dynKnob("EvenKnob1_65X36Y36H72_png", 65, 148, 831, 76, 5, 1),
};

// One lamp per ratio step of the model, in step order.
const char* const nostressLamp[8] = {"StressorLED3_2X12Y12H24_png", "StressorLED1_2X12Y12H24_png",
                                     "StressorLED1_2X12Y12H24_png", "StressorLED1_2X12Y12H24_png",
                                     "StressorLED2_2X12Y12H24_png", "StressorLED3_2X12Y12H24_png",
                                     "StressorLED3_2X12Y12H24_png", "StressorLED4_2X12Y12H24_png"};
const char* const stressorKnob = "StressorKnob1_65X60Y60H120_png";
// The eight radio lamps all belong to control 4, one for each of its steps, and stand 48 apart:
// step 3 is at 92 + 3 * 48 = 236. The switch above them carries the same control.
const PageRow tableNostress[] = {
    dynSwitch("StressorSwitch1_2X32Y24H64_png", 64, 64, 216, 136, on, litFirst),
    dynLamp("DrawLED2_2X12Y12H24_png", 24, 140, 156, on, litSecond),
    dynSwitch("StressorSwitch2_2X32Y24H64_png", 64, 64, 472, 176, 4, litFirst),
    dynRadio(nostressLamp[0], 24, 92, 220, 4, 0, litFirst),
    dynRadio(nostressLamp[1], 24, 140, 220, 4, 1, litFirst),
    dynRadio(nostressLamp[2], 24, 188, 220, 4, 2, litFirst),
    dynRadio(nostressLamp[3], 24, 236, 220, 4, 3, litFirst),
    dynRadio(nostressLamp[4], 24, 284, 220, 4, 4, litFirst),
    dynRadio(nostressLamp[5], 24, 332, 220, 4, 5, litFirst),
    dynRadio(nostressLamp[6], 24, 380, 220, 4, 6, litFirst),
    dynRadio(nostressLamp[7], 24, 428, 220, 4, 7, litFirst),
    dynKnob(stressorKnob, 65, 128, 560, 104, 0, 0),
    dynKnob(stressorKnob, 65, 128, 688, 104, 2, 0),
    dynKnob(stressorKnob, 65, 128, 816, 104, 3, 0),
    dynKnob(stressorKnob, 65, 128, 944, 104, 1, 0),
};

// There are no lamp rows here, because paintMeters draws this model's lamps itself.
const PageRow tablePIA2250[] = {
    dynKnob("PIA_knob_black_61X45Y50H91_png", 61, 128, 268, 97, 0, 0),
    dynKnob("PIA_knob_green_61X45Y50H91_png", 61, 128, 400, 97, 1, 0),
    dynKnob("PIA_knob_white_3X45Y50H91_png", 3, 128, 569, 97, 2, 0),
    dynKnob("PIA_knob_white_61X45Y50H91_png", 61, 128, 698, 97, 3, 1),
    dynSwitch("PIA_2wayX19Y17H38_png", 80, 80, 432, 236, 4, litFirst),
    dynSwitch("PIA_2wayX19Y17H38_png", 80, 80, 585, 236, 5, litFirst),
    dynSwitch("PIA_onoffX22Y22H45_png", 80, 80, 268, 15, on, litFirst),
};

// Each lamp stands 80 to the right of the switch that shares its control and 22 below that
// switch's y, as 148, 62 and 228, 84 for "on". Moving a switch means moving its lamp too.
const PageRow tableSoul9k[] = {
    dynSwitch("SoulSwitch4_2X44Y32H88_png", 88, 64, 148, 62, on, litSecond),
    dynSwitch("SoulSwitch5_2X44Y32H88_png", 88, 64, 628, 206, 2, litSecond),
    dynSwitch("SoulSwitch6_2X44Y32H88_png", 88, 64, 868, 62, 4, litSecond),
    dynLamp(soulLed, 24, 228, 84, on, litFirst),
    dynLamp(soulLed, 24, 708, 228, 2, litFirst),
    dynLamp(bdxLed, 24, 948, 84, 4, litFirst),
    dynKnob(soulKnob, 65, 128, 368, 152, 0, 1),
    dynKnob(soulKnob, 65, 128, 608, 56, 3, 1),
    dynKnob(soulKnob, 65, 128, 848, 152, 1, 1),
};
} // namespace

// The leading :: picks the picture names declared outside the class. Without it, soulLed and
// bdxLed would name the image members being initialised.
CompBDX560::CompBDX560()
    : DynModelPage("BDX_560RGB_png", tableBDX560, true), soulLed(Pictures::get(::soulLed)),
      bdxLed(Pictures::get(::bdxLed)), drawLed1(Pictures::get("DrawLED1_2X12Y12H24_png"))
{
    const auto gr = ladderEnds(grLadder, 12);
    // Lamp 0 is the rightmost, hence From::right. The rectangle runs from lamp 11 at 708 - 32 * 11
    // = 356 to the right edge of lamp 0 at 708 + 24 = 732, which makes 376.
    addMeterLegend({{356, 84, 376, 24}, "GAIN REDUCTION", gr[0], gr[1], From::right});
    // The input ladder reads the key level raised by 60 dB.
    const auto in = ladderEnds([](float db) { return inputLadder(db + 60.0f); }, 19);
    addMeterLegend({{356, 20, 600, 24}, "INPUT", in[0], in[1], From::left});
    addMeterLegend({{90, 172, 88, 24}, "STATE", {}, {}});
}

void CompBDX560::meterTick(ae::Cdynamics& d)
{
    // The count of 12 and the positions must match the loop in paintMeters, or a changed lamp and
    // the area named for it come apart.
    storeLadder(grLeds, grLadder(gainOf(d)), 12,
                [this](int j) { return ledBounds(bdxLed, 708 - 32 * j, 84); });
    // keyLevelRaised has to agree with the 60 dB added in the constructor's lambda, or the
    // legend's ends no longer fit the lamps.
    storeLadder(inLeds, inputLadder(keyLevelRaised(d.getKeyLevel())), 19,
                [this](int j) { return ledBounds(j < 12 ? soulLed : bdxLed, 356 + 32 * j, 20); });
    // Raw states 0, 1 and 2 become 1, 2 and 3, one for each state lamp. Raw 1 becomes 2, and then
    // 3 when slot 2 stands at position 0. The dynamics bound to this page must therefore have a
    // slot 2.
    int state = nextState(d.getState());
    // Without "easy" the middle state shows on the third lamp.
    if (state == 2 && d.slots[2]->getPos() == 0) state = 3;
    // The area is the STATE legend's rectangle and spans all three lamps: the last starts at 154
    // and ends at 178, which is 90 + 88.
    if (store(stateIndex, state)) repaint(90, 172, 88, 24);
}

void CompBDX560::paintMeters(juce::Graphics& g)
{
    for (int j = 0; j < 19; ++j) drawLed(g, j < 12 ? soulLed : bdxLed, 356 + 32 * j, 20, j < inLeds);
    for (int j = 0; j < 12; ++j) drawLed(g, bdxLed, 708 - 32 * j, 84, j < grLeds);
    // At most one of the three lamps is lit, and with stateIndex 0, before the first tick, none
    // is.
    drawLed(g, drawLed1, 90, 172, stateIndex == 1);
    drawLed(g, soulLed, 122, 172, stateIndex == 2);
    drawLed(g, bdxLed, 154, 172, stateIndex == 3);
}

CompBliss::CompBliss()
    : DynModelPage("BlissRGB_png", tableBliss, true), ladderLed(Pictures::get("BlissLED2_2X12Y12H24_png")),
      stateLed(Pictures::get("BlissLED1_2X12Y12H24_png"))
{
    const auto gr = ladderEnds(thirteenLedLadder, 13);
    // This ladder leans: each lamp is 20 lower and 2 further left than the one before. Lamp 12 is
    // at 94 - 24 = 70 and 26 + 240 = 266, so the rectangle starts at x 70 and ends at y 290.
    addMeterLegend({{70, 26, 48, 264}, "GAIN REDUCTION", gr[0], gr[1], From::top});
    // Starts at y 290, where the ladder's rectangle ends, so that the two legends do not overlap,
    // although the lamp itself is drawn from y 286.
    addMeterLegend({{68, 290, 24, 20}, {}, {}, {}});
}

void CompBliss::meterTick(ae::Cdynamics& d)
{
    storeLadder(grLeds, thirteenLedLadder(gainOf(d)), 13,
                [this](int j) { return ledBounds(ladderLed, 94 - 2 * j, 26 + 20 * j); });
    // The old lamp state has to be taken before meterState is overwritten. Only a change between
    // "above zero" and "not above zero" repaints: going from 1 to 2 stores the new value and
    // leaves the picture alone.
    const bool wasLit = meterState > 0;
    meterState = d.getState();
    if (wasLit != (meterState > 0)) repaint(ledBounds(stateLed, 68, 286));
}

void CompBliss::paintMeters(juce::Graphics& g)
{
    for (int j = 0; j < 13; ++j) drawLed(g, ladderLed, 94 - 2 * j, 26 + 20 * j, j < grLeds);
    drawLed(g, stateLed, 68, 286, meterState > 0);
}

CompD241::CompD241() : DynModelPage("Draw_MoreRGB_png", tableD241, true), led(Pictures::get(bdxLed))
{
    const auto gr = ladderEnds(eightLedLadder, 8);
    addMeterLegend({{44, 68, 248, 24}, "GAIN REDUCTION", gr[0], gr[1], From::right});
    addMeterLegend({{812, 68, 248, 24}, "STATE", {}, {}, From::right});
}

void CompD241::meterTick(ae::Cdynamics& d)
{
    storeLadder(grLeds, eightLedLadder(gainOf(d)), 8,
                [this](int j) { return ledBounds(led, 268 - 32 * j, 68); });
    // The state goes through the same ladder law as the gain reduction, after tenthOfState has
    // scaled it, so a change to eightLedLadder moves both rows.
    storeLadder(stateLeds, eightLedLadder(static_cast<float>(tenthOfState(d.getState()))), 8,
                [this](int j) { return ledBounds(led, 1036 - 32 * j, 68); });
}

void CompD241::paintMeters(juce::Graphics& g)
{
    for (int j = 0; j < 8; ++j)
    {
        drawLed(g, led, 268 - 32 * j, 68, j < grLeds);
        drawLed(g, led, 1036 - 32 * j, 68, j < stateLeds);
    }
}

// Adds only the picture and the table; the lamps and their ticks come from Even88LedPage.
CompEven88::CompEven88() : Even88LedPage("Even88Comp_png", tableEven88) {}

CompNostress::CompNostress()
    : DynModelPage("No_StressorRGB_png", tableNostress, true),
      green(Pictures::get("StressorLED1_2X12Y12H24_png")),
      yellow(Pictures::get("StressorLED2_2X12Y12H24_png")), red(Pictures::get("StressorLED3_2X12Y12H24_png"))
{
    const auto gr = ladderEnds(grLadder, 16);
    addMeterLegend({{44, 44, 504, 24}, "GAIN REDUCTION", gr[0], gr[1], From::right});
}

void CompNostress::meterTick(ae::Cdynamics& d)
{
    storeLadder(grLeds, grLadder(gainOf(d)), 16,
                [this](int j) {
                    // From the right, lamps 0 to 5 are green, 6 to 9 yellow and 10 to 15 red.
                    // paintMeters repeats this choice, and both must change together.
                    return ledBounds(j <= 5 ? green : j <= 9 ? yellow : red, 524 - 32 * j, 44);
                });
}

void CompNostress::paintMeters(juce::Graphics& g)
{
    for (int j = 0; j < 16; ++j)
        drawLed(g, j <= 5 ? green : j <= 9 ? yellow : red, 524 - 32 * j, 44, j < grLeds);
}

CompPIA2250::CompPIA2250()
    : DynModelPage("PIA2250RGB_png", tablePIA2250, true), greenLed(Pictures::get("PIALEDgreenX12Y9H25_png")),
      redLed(Pictures::get("PIALEDredX12Y9H25_png"))
{
    addMeterLegend({{328, 46, 25, 21}, "ON", {}, {}});
    // The two texts are the first and last values of piaSteps written out, so they have to follow
    // any change there.
    addMeterLegend({{497, 46, 101, 21}, "GAIN REDUCTION", dbText(1.0f), dbText(12.0f), From::right});
}

void CompPIA2250::meterTick(ae::Cdynamics& d)
{
    // The area leaves a margin around the green lamp, which is drawn at 328, 46.
    if (store(greenLit, isOn())) repaint(320, 35, 40, 40);
    // Must be set before the count below, whose lambda reads the member. As piaSteps rises, the
    // number of steps reached is also the number of lamps lit from the right: 4.5 dB reaches 1, 2
    // and 3, so redLit is 3 and the lamps at 573, 554 and 535 light. Below 1 dB none does.
    grLevel = gainOf(d);
    storeLadder(redLit,
                static_cast<int>(std::count_if(std::begin(piaSteps), std::end(piaSteps),
                                               [this](float step) { return grLevel >= step; })),
                5, [this](int j) { return ledBounds(redLed, piaX[j], 46); });
}

void CompPIA2250::paintMeters(juce::Graphics& g)
{
    // With no dynamics bound the green lamp is left out altogether, while the red ones are still
    // drawn from the last count.
    if (dyn != nullptr) drawFrame(g, greenLed, 328, 46, isOn() ? 1 : 0);
    for (int j = 0; j < 5; ++j) drawFrame(g, redLed, piaX[j], 46, j < redLit ? 1 : 0);
}

CompSoul9k::CompSoul9k() : Soul9kLedPage("Soul_9000_Channel_ComRGB_png", tableSoul9k, 180) {}
