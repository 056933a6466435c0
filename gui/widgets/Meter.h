#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/OnScreenArea.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>
#include <cstdint>

namespace gui_modules
{

// One LED meter. It reads its level through the model's getters, which also mark the meter as
// wanted by the console's meter subscription; so a meter that is not on screen reads nothing,
// and hidden or scrolled-away meters cost no meter traffic. It refreshes on every notification of
// the audio engine's meter trigger while it shows; off screen it goes dark and sleeps until a
// change of the layout brings it back (`OffScreenMeters`). It is opaque: it fills the gaps between its LEDs
// with `backColour`, so that a level update paints the meter alone, never the components behind it.
class Meter : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // LED types 0..10 (LED 0 at the top, or at the right end when horizontal); bar types 12..17
    // (vertical only): 12-14 lit from the top, 13 three times as sensitive, 15 lit from the bottom,
    // 16 both ways from a centre marker, 17 one LED above a marker and the rest below it.
    using MeterType = int32_t;
    // 0 strip input, 1 strip output, 2 source, 3 router output, 4 gate gain, 5 dynamics gain,
    // 6 monitor, 7 automix gain, 8 effect input, 9 effect output, 10 and 11 DCA pairs, 12 solo.
    using MeterSource = int32_t;
    enum class Source : int32_t
    {
        stripInput = 0,
        stripOutput = 1,
        source = 2,
        routerOutput = 3,
        gateGain = 4,
        dynamicsGain = 5,
        monitor = 6,
        automixGain = 7,
        effectInput = 8,
        effectOutput = 9,
        dcaPairA = 10,
        dcaPairB = 11,
        solo = 12
    };
    enum class Orientation
    {
        vertical,
        horizontal
    };
    // The types by name: LED ladders by their LED count, and the bars by how they light.
    enum class Type : int32_t
    {
        leds37 = 0,
        leds19 = 1,
        leds32 = 2,
        leds11 = 3,
        leds11Spaced = 4,
        leds37Fine = 5,
        leds19Wide = 6,
        leds15 = 7,
        leds9 = 8,
        leds10 = 9,
        leds16 = 10,
        barFromTop = 12,
        barFromTopTriple = 13,
        barFromTopCoarse = 14,
        barFromBottom = 15,
        barBothWays = 16,
        barAroundMarker = 17
    };

    static constexpr int maxLeds = 37;
    // The lit index before anything was read: every LED dark.
    static constexpr int nothingRead = INT_MAX;

    Meter(int w, int h, Type type, Source source, Orientation orientation);
    ~Meter() override;

    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    void setType(Type t);
    // Lights the LEDs whose threshold (1/256 dB) the level reaches and shows the clip state;
    // repaints only the LEDs that changed. LED types only.
    void set_ledlvl(int level, bool clipOn);
    // Bar types showing a dynamics gain (dB) of a unit that is on or off.
    void showGain(bool on, float gain);
    // Bar types showing an automix gain (1/256 dB, 0 or negative, as the model's raw word).
    void showAutomix(uint32_t value);

    // Reads the levels of `source` number `index` (the side of a mono source, where it has two)
    // into `level`; false where the source does not exist.
    static bool readLevels(MeterSource source, int32_t index, bool side, int (&level)[2], bool& clipOn);

    // Whether the meter and all its parents are visible, its top-level component is a window, its
    // parents do not clip it away entirely (a viewport that scrolled it out of view) and no opaque
    // component in front of it covers all of it (a page over the mix view's columns).
    bool isOnScreen() const;
    // Follows the meter trigger again, after it slept off screen, and reads at once.
    void wake();
    // Where LED j is drawn.
    juce::Rectangle<int> ledRect(int j) const;

    MeterType type = 0;
    MeterSource source;
    int32_t index = -1;
    bool side = false;
    bool clip = false;
    bool horizontal;
    int ledCount = 0;
    int ledThickness = 0;
    int ledLength = 0;
    int ledPitch = 0;
    int lit = nothingRead;
    int yellowLimit = 0;
    int16_t thresholds[maxLeds] = {};
    uint32_t onColour;
    uint32_t offColour;
    // Between and around the LEDs: the colour of what the meter sits on.
    uint32_t backColour;
    ncl::Clistener listener;

private:
    juce::Rectangle<int> slotRect(int slot) const;
    void paintLeds(juce::Graphics& g);
    void paintBars(juce::Graphics& g);
    void setLit(int n);
    void darken();

    mutable KnownOnScreenArea screenArea;
};

} // namespace gui_modules
