#pragma once

#include "gui/fx/FxMeterLaws.h"
#include "gui/fx/FxScreenWatcher.h"
#include "gui/fx/FxTablePage.h"

// The tape machine: two switches with their lamps, three knobs, two turning reels and an input
// needle that reads the drive too. Online the reels turn with the meter packets; offline a 50 ms
// timer turns them, and only while the page is on screen with the unit inserted. A bypassed unit's
// reels stand and its meter is shaded.
class FxTapeMachine : public FxTablePage, public juce::Timer
{
public:
    static constexpr int insertId = 0;
    static constexpr int reelMs = 50;
    static constexpr int driveSlot = 0, speedSlot = 1;
    static constexpr int needleLength = 108;
    static inline const juce::Rectangle<int> leftReelArea{113, 0, 370, 150}, rightReelArea{613, 0, 370, 150};
    // The needle's window, which is also what a meter packet repaints; the shade covers a little more.
    static inline const juce::Rectangle<int> meterArea{438, 201, 216, 79};
    static inline const juce::Rectangle<int> shadeArea{436, 201, 220, 79};
    static inline const juce::Point<int> pivot{546, 324};

    FxTapeMachine();
    ~FxTapeMachine() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // Whether the insert holding the unit is on; no insert counts as off.
    bool inserted() const;
    bool reelsTurning() const { return reelClockRunning(); }
    // One step of the reel timer.
    void timerCallback() override;

    int reelFrame = 0;
    float reelPhase = 0.0f;
    fxlaws::NeedleBallistics needle;

protected:
    void meterTick(ae::Cfxunit& unit) override;
    // The clock that calls timerCallback every `ms` offline; a test steps the reels by hand instead.
    virtual void startReelClock(int ms) { startTimer(ms); }
    virtual void stopReelClock() { stopTimer(); }
    virtual bool reelClockRunning() const { return isTimerRunning(); }

private:
    // Starts or stops the reel timer: it runs while the page is on screen with the unit inserted.
    void followInsert(bool restart);
    void turnReels();

    juce::Image leftReel, rightReel;
    FxScreenWatcher screenWatcher{*this, [this] { followInsert(false); }};
    // Declared last: released before anything its callback reaches.
    ncl::Clistener insertListener{this, nullptr, insertId};
};
