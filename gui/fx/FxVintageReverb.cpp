#include "gui/fx/FxVintageReverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"

#include <span>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace vintagereverb_parts
{
constexpr float vrDecayBands[] = {4.3f, 3.8f, 3.5f, 3.2f, 2.9f, 2.7f, 2.4f, 2.1f,
                                  1.9f, 1.7f, 1.4f, 1.1f, 0.9f, 0.7f, 0.5f, 0.4f};
constexpr float vrPreDelayBands[] = {115, 105, 95, 85, 75, 65, 55, 45, 35, 25, 15, 5, -5};
constexpr float vrLoMultBands[] = {1.75f, 1.25f, 0.75f, 0.5f};
constexpr float vrLoCutBands[] = {160, 80, 40, 20};
constexpr float vrHiMultBands[] = {0.67f, 0.4f, 0.3f, 0.25f};
constexpr float vrHiCutBands[] = {17500, 13000, 8000, 5000};
constexpr float vrModSpeedBands[] = {88, 63, 38, 13, -12};

struct VrRowLook
{
    std::span<const float> bands;
    int leds;
    bool green;
    int x, y, pitch;
    // The slot the row's listener follows.
    int slot;
};
const VrRowLook vrRows[FxVintageReverb::rows] = {
    {vrDecayBands, 16, false, 228, 36, 16, 1},   {vrPreDelayBands, 13, true, 308, 60, 16, 0},
    {vrLoMultBands, 4, false, 420, 132, 32, 2},  {vrLoCutBands, 4, true, 500, 132, 32, 5},
    {vrHiMultBands, 4, false, 612, 132, 32, 3},  {vrHiCutBands, 4, true, 692, 132, 32, 6},
    {vrModSpeedBands, 4, false, 804, 132, 32, 4}};
constexpr int vrLedSize = 24;

// What a click in a band of x gives a switchable fader: the row whose parameter it then edits.
struct VrFunction
{
    int fromX, toX;
    int fader;
    bool second;
    int row;
};
constexpr VrFunction vrFunctions[] = {
    {160, 279, 0, false, FxVintageReverb::decay},  {280, 375, 0, true, FxVintageReverb::preDelay},
    {376, 471, 1, false, FxVintageReverb::loMult}, {472, 567, 1, true, FxVintageReverb::loCut},
    {568, 663, 2, false, FxVintageReverb::hiMult}, {664, 759, 2, true, FxVintageReverb::hiCut}};

// The bars at y 320 under each switchable fader: first function, second function.
constexpr int vrBarY = 320, vrBarHeight = 6;
constexpr int vrBarX[FxVintageReverb::switchable][2][2] = {
    {{220, 44}, {254, 54}}, {{408, 50}, {492, 42}}, {{601, 48}, {686, 40}}};

// Setting up a unit lights the rows in this order.
constexpr int vrRefreshOrder[] = {
    FxVintageReverb::preDelay, FxVintageReverb::decay, FxVintageReverb::loMult, FxVintageReverb::hiMult,
    FxVintageReverb::modSpeed, FxVintageReverb::loCut, FxVintageReverb::hiCut};
constexpr const char* vrRedKnob = "VintageReverbKnobRed_1X32Y32H64_png";
constexpr const char* vrSwitch = "VintageReverbSwitch1_2X48Y48H96_png";
// Each pair shows the two states of one parameter: the second switch of a pair shows its first
// frame while the parameter is on. A click on either advances the parameter. Each is named by the
// value it shows its first frame at. A switchable fader is named by both its functions, the first
// (red knob) before the second (green).
constexpr PageRow vrTable[] = {fxToggle(vrSwitch, 64, 64, litSecond, 920, 96, 7),
                               fxToggle(vrSwitch, 64, 64, litFirst, 984, 96, 7),
                               fxToggle(vrSwitch, 64, 64, litSecond, 920, 224, 8),
                               fxToggle(vrSwitch, 64, 64, litFirst, 984, 224, 8),
                               fxFader(vrRedKnob, 54, 268, 15, 0, 254, 34, 1, "DECAY / PRE DLY"),
                               fxFader(vrRedKnob, 54, 220, 18, 0, 446, 82, 2, "LO MULT / LO CUT"),
                               fxFader(vrRedKnob, 54, 220, 18, 0, 638, 82, 3, "HI MULT / HI CUT"),
                               fxFader("VintageReverbKnobGrey_1X32Y32H64_png", 54, 220, 18, 0, 830, 82, 4)};
} // namespace vintagereverb_parts
using namespace vintagereverb_parts;

FxVintageReverb::FxVintageReverb()
    : FxTablePage("VintageReverbRGB_png", vrTable), red(Pictures::get("VintageReverbLEDred_2X12Y12H24_png")),
      green(Pictures::get("VintageReverbLEDgreen_2X12Y12H24_png")), redKnob(Pictures::get(vrRedKnob)),
      greenKnob(Pictures::get("VintageReverbKnobGreen_1X32Y32H64_png")),
      rowListeners{ncl::Clistener{this, nullptr, 0}, ncl::Clistener{this, nullptr, 1},
                   ncl::Clistener{this, nullptr, 2}, ncl::Clistener{this, nullptr, 3},
                   ncl::Clistener{this, nullptr, 4}, ncl::Clistener{this, nullptr, 5},
                   ncl::Clistener{this, nullptr, 6}}
{
    for (int r = 0; r < rows; ++r) bind(rowListeners[static_cast<size_t>(r)], vrRows[r].slot);
    // The function bars stay readable under the names.
    for (int f = 0; f < switchable; ++f)
        for (bool secondFunction : {false, true}) captioner.keepClear(barArea(f, secondFunction));
}

FxVintageReverb::~FxVintageReverb() = default;

gui_modules::FxFader& FxVintageReverb::fader(int f) const
{
    return static_cast<gui_modules::FxFader&>(widget(firstFader + static_cast<size_t>(f)));
}

// The page's own law: the LED rows show the band each parameter's value lies in.
int FxVintageReverb::bandOf(int row, float value, int previous)
{
    const std::span<const float> bands = vrRows[row].bands;
    for (size_t i = 0; i < bands.size(); ++i)
        if (value >= bands[i]) return static_cast<int>(i);
    return previous;
}

juce::Point<int> FxVintageReverb::ledPosition(int row, int j)
{
    return {vrRows[row].x, vrRows[row].y + vrRows[row].pitch * j};
}

int FxVintageReverb::ledsIn(int row)
{
    return vrRows[row].leds;
}

juce::Rectangle<int> FxVintageReverb::rowArea(int row)
{
    const VrRowLook& r = vrRows[row];
    return {r.x, r.y, 64, r.pitch * (r.leds - 1) + vrLedSize};
}

juce::Rectangle<int> FxVintageReverb::barArea(int f, bool secondFunction)
{
    const auto& b = vrBarX[f][secondFunction ? 1 : 0];
    return {b[0], vrBarY, b[1], vrBarHeight};
}

void FxVintageReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    // Every unit starts on the first vrFunctions.
    for (int f = 0; f < switchable; ++f) showFunction(f, false);
    FxModelBase::setParams(ins, slots);
    for (int r : vrRefreshOrder) listener_callback(r, rowListeners[static_cast<size_t>(r)].get_par());
    repaint();
}

void FxVintageReverb::showFunction(int f, bool secondFunction)
{
    second[static_cast<size_t>(f)] = secondFunction;
    fader(f).image = secondFunction ? greenKnob : redKnob;
    fader(f).repaint();
}

void FxVintageReverb::listener_callback(int id, ncl::Cnode* node)
{
    if (id < 0 || id >= rows)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    auto* p = dynamic_cast<ncl::Cpar*>(node);
    if (p == nullptr) return;
    const int band = bandOf(id, p->value.load(), lit[static_cast<size_t>(id)]);
    if (band == lit[static_cast<size_t>(id)]) return;
    lit[static_cast<size_t>(id)] = band;
    repaint(rowArea(id));
}

// The page's own law: a click on the panel chooses what the three switchable faders edit.
void FxVintageReverb::mouseDown(const juce::MouseEvent& e)
{
    const int x = e.getPosition().x;
    for (const VrFunction& fn : vrFunctions)
    {
        if (x < fn.fromX || x > fn.toX) continue;
        fader(fn.fader).setParam(
            static_cast<ncl::Cpar*>(rowListeners[static_cast<size_t>(fn.row)].get_par()));
        showFunction(fn.fader, fn.second);
    }
    if (x > 159) repaint();
}

void FxVintageReverb::paint(juce::Graphics& g)
{
    FxTablePage::paint(g);
    for (int r = 0; r < rows; ++r)
    {
        const juce::Image& led = vrRows[r].green ? green : red;
        for (int j = 0; j < vrRows[r].leds; ++j)
        {
            const juce::Point<int> at = ledPosition(r, j);
            const int frame = j == lit[static_cast<size_t>(r)] ? 0 : 1;
            g.drawImage(led, at.x, at.y, vrLedSize, vrLedSize, frame * vrLedSize, 0, vrLedSize, vrLedSize);
        }
    }
    for (int f = 0; f < switchable; ++f)
    {
        const bool set = second[static_cast<size_t>(f)];
        g.setColour(set ? juce::Colour(col_fixcol[13]).withAlpha(0.8f) : juce::Colour(col_fixcol[12]));
        g.fillRoundedRectangle(barArea(f, set).toFloat(), 2.0f);
    }
}
