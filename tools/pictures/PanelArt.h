#pragma once

#include "TextFit.h"

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace picture_tool
{

// What a panel carries built in or printed besides its plain face, as the manifest's text of a
// background or picture lists it: items separated by spaces, each a name, ':' and comma-separated
// fields, in pixels of the picture.
//   needle:X,Y,W,H,PX,PY,L          a needle meter's face (X,Y,W,H) with its scale on the arc that
//                                   a needle of length L pivoting at (PX,PY) sweeps
//   tracks:X,TOP,BOTTOM,N,PITCH,T   N fader tracks from x X on, PITCH apart: a slot where the cap's
//                                   middle travels from TOP to BOTTOM, with T scale ticks beside it
//   scale:RIGHT,TOP,BOTTOM,HI,LO,S  the numbers HI down to LO in steps of S, ending left of RIGHT,
//                                   level with the ticks of a track from TOP to BOTTOM
//   row:X,Y,W,H,A/B/C               words in boxes W x H side by side from (X,Y), '_' for a space
//   spring:X,Y,W,H                  a spring tank's coils seen through a window
//   deck:X,Y,W,H                    a tape deck's transport: head block, guides and tape path
//   plate:X,Y,W,H                   a blank plate screwed over a control the device lacks
//   paper:X,Y,W,H                   a white paper label, the white a page paints over what it blanks
//   leds:X,Y,W,H,N,STEP,COLOUR      a column of N unlit LEDs of frames W x H, the first at (X,Y),
//                                   each next STEP pixels down (up where negative), where the page
//                                   lights them; COLOUR amber, green or red, the colour they light in
//   tape:X,Y,W,H,K                  a tape loop in its window at step K of five of its run
// A fader cap says instead how much of its frame the cap fills (the rest stays clear, so that a
// fader whose travel ends nearer its edge than half the picture cuts nothing off):
//   cap:W,H
// and a cap that travels from side to side, not up and down, says so:
//   sideways:
struct ArtItem
{
    std::string name;
    std::vector<int> numbers;
    std::vector<std::string> words;
};

// Parses the items of a picture of `kind`; on a malformed or misplaced item fills `error`.
bool parseArt(const std::string& kind, const std::string& text, std::vector<ArtItem>& items,
              std::string& error);

// Draws the items; `ink` is the colour of what is printed on the panel itself.
void paintArt(juce::Graphics& g, const std::vector<ArtItem>& items, juce::Colour ink);

// The words the items print (scale numbers, band names), fitted into their places.
void placeArtTexts(const std::vector<ArtItem>& items, juce::Colour ink, std::vector<PlacedText>& texts);

// Whether a fader cap travels from side to side.
bool isSideways(const std::vector<ArtItem>& items);

// The part of a fader cap's frame that the cap fills: `frame` itself without a cap item.
juce::Rectangle<float> capArea(const std::vector<ArtItem>& items, juce::Rectangle<float> frame);

} // namespace picture_tool
