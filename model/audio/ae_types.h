#pragma once

namespace ae
{

// Strip kinds; a strip's kind and its number within the kind give its place in the strip index
// space (input channels 1..40, aux 41..48, buses 49..64, mains 65..68, matrices 69..76).
enum Ectype
{
    CH = 0,
    AUX = 1,
    BUS = 2,
    MAIN = 3,
    MTX = 4,
};

// First positions (0-based) of the kinds in the strip index space; the input strips are the input
// channels and aux.
inline constexpr int inputChannels = 40;
inline constexpr int firstAux = 40;
inline constexpr int firstBus = 48;
inline constexpr int firstMain = 64;
inline constexpr int firstMatrix = 68;
inline constexpr int inputStrips = 48;

// A level that reads as off: the fader law's "-oo" in decibels, and a meter's -120 dB in 1/256 dB.
inline constexpr float offDb = -144.0f;
inline constexpr int offLevel = -30720;

// The meter group of the monitor and solo.
inline constexpr int meterTypeMonitor = 9;

} // namespace ae
