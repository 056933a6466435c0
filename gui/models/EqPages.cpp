/*
 * Describes the EQ emulation pages as tables of switches, lamps and knobs, each row giving a
 * picture, a place and the parameter it edits. A page's constructor hands its background and table
 * to EqModelPage, which builds the widgets and later binds them by the row's parameter number.
 * That number is an index into the bands array passed to setParams, or one of the two markers for
 * the whole-EQ parameters. EqPia560 goes further: it adds a row of faders after its table and
 * binds them itself.
 */
#include "gui/models/EqPages.h"

#include "core/ncl_par.h"
#include "gui/models/ModelPageParts.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"

using namespace gui_models;

namespace
{
// Marks a row for the second whole-EQ parameter. EqModelPage::setParams binds such a row to its
// `second` argument and not to an entry of bands.
constexpr int second = PageRow::mix;

constexpr const char* soul4 = "SoulKnob4_65X36Y36H72_png";
constexpr const char* soul5 = "SoulKnob5_65X36Y36H72_png";
constexpr const char* soul6 = "SoulKnob6_65X36Y36H72_png";
constexpr const char* soul7 = "SoulKnob7_65X36Y36H72_png";
// Each switch is followed by a lamp on the same parameter, so both change together. Their lit
// frames are opposite because the pictures hold the frames in opposite order. The lamp is centred
// on its switch: 472 + 64 / 2 = 504 and 492 + 24 / 2 = 504. The other rows cover the remaining
// band indices, so 0 to 11 are all in use.
constexpr PageRow soulAn[] = {
    dynSwitch("SoulSwitch8_2X32Y44H64_png", 64, 88, 472, 52, 3, litSecond),
    dynLamp(bdxLed, 24, 492, 132, 3, litFirst),
    dynSwitch("SoulSwitch9_2X32Y44H64_png", 64, 88, 568, 52, 7, litSecond),
    dynLamp(bdxLed, 24, 588, 132, 7, litFirst),
    dynSwitch("SoulSwitch11_2X32Y44H64_png", 64, 88, 960, 52, on, litSecond),
    dynLamp(bdxLed, 24, 980, 132, on, litFirst),
    dynKnob(soul4, 65, 128, 16, 32, second, 2),
    dynKnob(soul4, 65, 128, 176, 32, 1, 0),
    dynKnob(soul4, 65, 128, 104, 176, 0, 0),
    dynKnob(soul5, 65, 128, 336, 32, 5, 0),
    dynKnob(soul5, 65, 128, 264, 176, 4, 0),
    dynKnob(soul5, 65, 128, 408, 176, 2, 0),
    dynKnob(soul6, 65, 128, 640, 32, 9, 0),
    dynKnob(soul6, 65, 128, 568, 176, 8, 0),
    dynKnob(soul6, 65, 128, 712, 176, 6, 0),
    dynKnob(soul7, 65, 128, 800, 32, 11, 0),
    dynKnob(soul7, 65, 128, 872, 176, 10, 0),
};

// evenSwitch4, evenSwitch7 and even9 serve the even84 table as well, so changing one of these
// pictures alters both pages.
constexpr const char* evenSwitch4 = "EvenSwitch4_2X40Y32H80_png";
constexpr const char* evenSwitch7 = "EvenSwitch7_2X40Y32H80_png";
constexpr const char* even1 = "EvenKnob1_65X36Y36H72_png";
constexpr const char* even3 = "EvenKnob3_65X36Y36H72_png";
constexpr const char* even9 = "EvenKnob9_65X36Y36H72_png";
constexpr const char* even10 = "EvenKnob10_65X36Y36H72_png";
// The knobs form two staggered rows 192 px apart: the lower one starts at x 18, the upper one at
// 114, half a step further. Row order does not follow the parameter index, so a knob moved on the
// page must keep its own index.
constexpr PageRow even88[] = {
    dynSwitch(evenSwitch7, 64, 64, 40, 32, on, litFirst),
    dynSwitch("EvenSwitch9_2X40Y32H80_png", 64, 64, 40, 112, 3, litFirst),
    dynSwitch(evenSwitch4, 64, 64, 136, 204, 2, litFirst),
    dynSwitch("EvenSwitch8_2X40Y32H80_png", 64, 64, 1000, 112, 13, litFirst),
    dynSwitch(evenSwitch4, 64, 64, 904, 204, 12, litFirst),
    dynKnob(even1, 65, 108, 18, 170, 0, 0),
    dynKnob(even1, 65, 108, 210, 170, 1, 0),
    dynKnob(even9, 65, 108, 402, 170, 5, 0),
    dynKnob(even10, 65, 108, 594, 170, 8, 0),
    dynKnob(even3, 65, 108, 786, 170, 11, 0),
    dynKnob(even3, 65, 108, 978, 170, 10, 0),
    dynKnob("EvenKnob12_65X36Y36H72_png", 65, 108, 114, 58, 6, 0),
    dynKnob(even9, 65, 108, 306, 58, 4, 0),
    dynKnob(even10, 65, 108, 498, 58, 7, 0),
    dynKnob("EvenKnob13_65X36Y36H72_png", 65, 108, 690, 58, 9, 0),
    dynKnob("EvenKnob2_65X36Y36H72_png", 65, 108, 882, 58, second, 1),
};

// Each gain knob follows its frequency knob, so it lies on top.
constexpr PageRow even84[] = {
    dynSwitch(evenSwitch7, 64, 64, 968, 136, on, litFirst),
    dynSwitch(evenSwitch4, 64, 64, 396, 136, 5, litFirst),
    dynKnob("EvenKnob8_61X36Y36H72_png", 61, 128, 80, 104, 0, 0),
    dynKnob("EvenKnob16_5X52Y52H104_png", 5, 160, 224, 88, 1, 2),
    dynKnob(even9, 65, 72, 268, 132, 2, 0),
    dynKnob("EvenKnob15_7X52Y52H104_png", 7, 160, 480, 88, 3, 2),
    dynKnob(even9, 65, 72, 524, 132, 4, 0),
    dynKnob("EvenKnob14_4X52Y52H104_png", 4, 160, 640, 88, 6, 2),
    dynKnob(even9, 65, 72, 684, 132, 7, 0),
    dynKnob("EvenKnob2_65bX36Y36H72_png", 65, 128, 816, 104, second, 2),
};

constexpr const char* red1 = "RedSwitch1_2X32Y32H64_png";
constexpr const char* zavSwitch = "ZavSwitch1_2X32Y32H64_png";
constexpr const char* zav1 = "ZavKnob1_65X24Y24H48_png";
constexpr const char* zav2 = "ZavKnob2_65X36Y36H72_png";
constexpr const char* zav3 = "ZavKnob3_6X24Y24H48_png";
// The second filter group repeats the first 256 px to the right with parameter indices 4 higher:
// the switch at x 104 on parameter 4 becomes x 360 on 8, and the knob at x 32 on 2 becomes x 288
// on 6.
constexpr PageRow fort110[] = {
    dynSwitch(red1, 64, 64, 1008, 72, on, litFirst),
    dynSwitch(red1, 64, 64, 24, 72, 0, litFirst),
    dynSwitch(zavSwitch, 64, 64, 104, 72, 4, litFirst),
    dynSwitch(zavSwitch, 64, 64, 360, 72, 8, litFirst),
    dynSwitch(red1, 64, 64, 544, 72, 9, litFirst),
    dynKnob(zav2, 65, 128, 32, 152, 2, 0),
    dynKnob(zav1, 65, 96, 168, 64, 1, 0),
    dynKnob(zav1, 65, 96, 168, 184, 3, 0),
    dynKnob(zav2, 65, 128, 288, 152, 6, 0),
    dynKnob(zav1, 65, 96, 424, 64, 5, 0),
    dynKnob(zav1, 65, 96, 424, 184, 7, 0),
    dynKnob(zav3, 6, 96, 568, 184, 10, 0),
    dynKnob(zav2, 65, 128, 656, 48, 11, 0),
    dynKnob(zav3, 6, 96, 744, 184, 12, 0),
    dynKnob(zav2, 65, 128, 832, 48, 13, 0),
    dynKnob(zav1, 65, 96, 888, 184, second, 1),
    dynKnob(zav1, 65, 96, 992, 184, 14, 1),
};

constexpr const char* fair1 = "FairSwitch1_2X24Y24H48_png";
constexpr const char* pulsarLed = "PulsarLED1_2X40Y40H80_png";
constexpr const char* pulsar1 = "PulsarKnob1_5X44Y44H88_png";
constexpr const char* pulsar3 = "PulsarKnob3_53X36Y36H72_png";
// No row uses `on` or `second`, so those two arguments of setParams reach no widget here; both
// switches edit band parameters, 9 and 0. In the mid section each frequency knob stands above its
// boost at the same x, for example parameter 11 above 10 at x 144.
constexpr PageRow pulsar[] = {
    dynSwitch(fair1, 64, 64, 88, 208, 9, litFirst),
    dynLamp(pulsarLed, 64, 32, 208, 9, litSecond),
    dynSwitch(fair1, 64, 64, 568, 208, 0, litFirst),
    dynLamp(pulsarLed, 64, 512, 208, 0, litSecond),
    // The mid section's frequencies are named after the boosts they tune, apart from the shelves'.
    named(dynKnob(pulsar1, 5, 128, 144, 32, 11, 0), "LM FREQ"),
    dynKnob("PulsarKnob2_11X44Y44H88_png", 11, 128, 256, 32, 13, 0),
    named(dynKnob(pulsar1, 5, 128, 368, 32, 15, 0), "HM FREQ"),
    dynKnob(pulsar3, 53, 128, 512, 32, 2, 1),
    dynKnob("PulsarKnob4_4X44Y44H88_png", 4, 128, 624, 32, 3, 0),
    dynKnob(pulsar3, 53, 128, 736, 32, 4, 1),
    dynKnob("PulsarKnob5_7X44Y44H88_png", 7, 128, 848, 32, 6, 0),
    dynKnob(pulsar3, 53, 128, 960, 32, 7, 1),
    dynKnob(pulsar3, 53, 128, 144, 176, 10, 1),
    dynKnob(pulsar3, 53, 128, 256, 176, 12, 1),
    dynKnob(pulsar3, 53, 128, 368, 176, 14, 1),
    dynKnob(pulsar3, 53, 128, 624, 176, 1, 1),
    dynKnob(pulsar3, 53, 128, 792, 176, 5, 1),
    dynKnob("PulsarKnob6_3X44Y44H88_png", 3, 128, 960, 176, 8, 0),
};

constexpr const char* drawLed = "DrawLED1_2X12Y12H24_png";
// The knobs zig-zag 128 px apart.
constexpr PageRow mach4[] = {
    dynSwitch(bdxSwitch, 64, 64, 72, 216, on, litSecond),
    dynLamp(drawLed, 24, 140, 236, on, litFirst),
    dynSwitch(bdxSwitch, 64, 64, 968, 216, 7, litSecond),
    dynLamp(drawLed, 24, 938, 236, 7, litFirst),
    dynKnob("MachKnob1_65X36Y36H72_png", 65, 108, 114, 50, 0, 1),
    dynKnob("MachKnob5_65X36Y36H72_png", 65, 108, 242, 178, 1, 1),
    dynKnob("MachKnob2_65X36Y36H72_png", 65, 108, 370, 50, 2, 1),
    dynKnob("MachKnob6_65X36Y36H72_png", 65, 108, 498, 178, 3, 1),
    dynKnob("MachKnob3_65X36Y36H72_png", 65, 108, 626, 50, 4, 1),
    dynKnob("MachKnob7_65X36Y36H72_png", 65, 108, 754, 178, 5, 1),
    dynKnob("MachKnob4_6X36Y36H72_png", 6, 108, 882, 50, 6, 0),
};

// Holds only the controls outside the fader row. Band parameter 0 belongs to the first knob, which
// is why the faders start at parameter 1.
constexpr PageRow pia560[] = {
    dynSwitch("PiaSwitch1_2X24Y24H48_png", 64, 64, 960, 216, on, litSecond),
    dynLamp(bdxLed, 24, 1028, 236, on, litFirst),
    dynKnob("PiaKnob2_65X32Y32H64_png", 65, 128, 952, 24, 0, 2),
    dynKnob("PiaKnob3_65X32Y32H64_png", 65, 128, 952, 104, second, 2),
};
} // namespace

// The row tables have static storage, so the span passed to the base class stays valid for the
// life of the page.
EqSoulAn::EqSoulAn() : EqModelPage("Soul_Analog_EQRGB_png", soulAn) {}
EqEven88::EqEven88() : EqModelPage("Even88_FormantRGB_png", even88) {}
EqEven84::EqEven84() : EqModelPage("Even84RGB_png", even84) {}
EqFort110::EqFort110() : EqModelPage("Fortissimo110RGB_png", fort110) {}
EqPulsar::EqPulsar() : EqModelPage("PulsarRGB_png", pulsar) {}
// mach4 has no row for `second`, so this page offers no control for that parameter.
Eq4mach::Eq4mach() : EqModelPage("Mach_Eq4RGB_png", mach4) {}

EqPia560::EqPia560() : EqModelPage("Pia560RGB_png", pia560)
{
    const juce::Image cap = gui_modules::Pictures::get("PiaKnob1_1X24Y32H48_png");
    for (int j = 0; j < numBands; ++j)
    {
        auto fader = std::make_unique<gui_modules::FxFader>(64, 254, cap, 46, 0, true, 1, 0);
        // Taken before the move below. The pointer does not own the fader; the page's list of
        // added widgets does, so it stays valid as long as the page keeps that list.
        faders[static_cast<size_t>(j)] = fader.get();
        // Faders stand 80 px apart: fader 0 at x 159, fader 2 at 159 + 160 = 319.
        addWidget(std::move(fader), {159 + 80 * j, 41});
    }
}

// Binds the table's widgets through the base class, then the faders, which the table knows nothing
// about. With null bands every fader is given a null parameter, so the page lets go of the strip
// completely.
void EqPia560::setParams(ncl::Cpar* on, ncl::Cpar* second, ncl::Cpar** bands)
{
    // `second` here is the function's argument, which hides the constant of the same name used in
    // the tables.
    EqModelPage::setParams(on, second, bands);
    for (int j = 0; j < numBands; ++j)
    {
        // Fader j edits parameter j + 1, so fader 0 takes bands[1]. The return value below is set
        // at each binding because it comes from the bound parameter's own step count: 48 steps
        // would give 24.
        ncl::Cpar* band = bands != nullptr ? bands[j + 1] : nullptr;
        auto* fader = faders[static_cast<size_t>(j)];
        fader->setParam(band);
        // The middle of the range 0..steps: a double-click or Alt-click returns the band to 0 dB.
        if (band != nullptr)
            fader->setDoubleClickReturnValue(true, band->steps() / 2, juce::ModifierKeys::altModifier);
    }
}

void EqPia560::listener_callback(int id, ncl::Cnode*)
{
    // Callbacks with any other id are ignored, and the node passed in is not used.
    if (id == 0) repaint();
}
