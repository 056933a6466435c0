#pragma once

// The pitch corrector's meter: the detected pitch's distance from the nearest semitone and the
// corrected pitch's, as needle angles, and the key the console detects. Pure functions of the
// values the console reports.
namespace fxlaws
{

inline constexpr int needleLimit = 135;
inline constexpr int noKey = -1;

struct PitchNeedles
{
    // Degrees clockwise from straight up, -135..135; 3 degrees per cent.
    int detected = 0;
    int corrected = 0;
    bool operator==(const PitchNeedles&) const = default;
};

// The samples of one period of A4 at `sampleRate` for an A4 of `a4` Hz; 0 where either is not a
// positive number.
double a4Period(double sampleRate, double a4);

// Cents (-49..50) of a period of `period` samples from the nearest semitone of the scale tuned to
// an A4 of `a4Period` samples; both must be positive.
int centsFromSemitone(double period, double a4Period);

// The needles of a correction ratio r0 (2048 = 1), a period r2 (64 per sample) and an A4 period;
// both 0 without a positive period, ratio or A4 period.
PitchNeedles pitchNeedles(int r0, int r2, double a4Period);

// The key (0..11 = C..B) of r1 = (key + 1) x 2048 while a period r2 is detected, else noKey.
int detectedKey(int r1, int r2);

} // namespace fxlaws
