#pragma once

#include "gui/fx/FxScreenWatcher.h"
#include "gui/fx/FxStripPage.h"

// MASTERING: tape, EQ, enhancer and limiter behind four tabs, with a tape VU and turning reels, two
// enhancer needles and a limiter ladder. Online the reels turn with the meter packets; offline, with
// the tape on, a 50 ms timer turns them, and only while the page is on screen.
class FxMastering : public FxStripPage, private juce::Timer
{
public:
    static constexpr int tapeOnId = 2;
    static constexpr int reelMs = 50;
    // The slots the page reads: tape drive, speed and switch, the enhancer's two levels.
    static constexpr int driveSlot = 0, speedSlot = 1, tapeOnSlot = 4, stereoSlot = 13, monoSlot = 15;

    FxMastering();
    ~FxMastering() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    bool reelsTurning() const { return isTimerRunning(); }
    // One step of the reel timer.
    void timerCallback() override;

    // Display state.
    int reelFrame = 0;
    float reelPhase = 0.0f;
    int tapeNeedle = 0;
    float tapeSmoothed = 0.0f;
    int stereoNeedle = 0, monoNeedle = 0;
    float stereoSmoothed = 0.0f, monoSmoothed = 0.0f;
    int limiterLeds = 0;

protected:
    void meterTick(ae::Cfxunit& u) override;
    void paintMeters(juce::Graphics& g, int section) override;

private:
    // Starts or stops the reel timer: it runs while the page is on screen with the tape on.
    void followTape();
    void turnReels();

    juce::Image ladderLed;
    FxScreenWatcher screenWatcher{*this, [this] { followTape(); }};
    // Declared last: released before anything its callback reaches.
    ncl::Clistener tapeListener{this, nullptr, tapeOnId};
};
