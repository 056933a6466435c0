#pragma once

#include "gui/models/DynModelPage.h"

namespace ae
{
class Cdynamics;
}

// What the model pages' widget tables and meters share.
namespace gui_models
{

// The parameters other than the numbered slots, by the short names the tables use.
inline constexpr int on = PageRow::on, mix = PageRow::mix, gain = PageRow::gain, keySolo = PageRow::keySolo;

// Pictures that several pages show.
inline constexpr const char* bdxLed = "BdxLED1_2X12Y12H24_png";
inline constexpr const char* bdxSwitch = "BdxSwitch1_2X24Y24H48_png";
inline constexpr const char* drawSwitch = "DrawSwitch1_2X20Y20H40_png";
inline constexpr const char* soulLed = "SoulLED1_2X12Y12H24_png";
inline constexpr const char* soulKnob = "SoulKnob1_65X36Y36H72_png";

// 20 x the block's gain, in single precision.
float gainOf(ae::Cdynamics& d);

} // namespace gui_models
