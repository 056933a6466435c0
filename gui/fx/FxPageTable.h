#pragma once

#include "gui/fx/FxModelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The effect pages by model code: which page edits a model, and the size it has. The only place
// that knows the codes of the effect pages.
namespace fxpages
{
inline constexpr int numCodes = 65;
inline constexpr int none = 0;
// The first of the tall section-tab pages.
inline constexpr int firstTall = 60;
inline constexpr int graphicEq = 37;
inline constexpr int combinator = 47;

// Builds the page of a code; `framed`: the page lies in the insert page's frame.
using Factory = std::unique_ptr<FxModelBase> (*)(bool framed);

// Null for NONE and for codes outside 0..64.
Factory factory(int code);
// The page height of a code: 0 without a page, else 336 or 408.
int height(int code);
// The model's display name ("HALL REVERB"); empty outside 0..64.
juce::String displayName(int code);
// The row of a model's preview in the preview strip (one 158 x 48 row per code, NONE first); empty
// for codes outside the strip.
juce::Rectangle<int> previewSource(int code);
// Draws a model's preview with its top left at (x, y); nothing where previewSource is empty.
void drawPreview(juce::Graphics& g, int code, int x, int y);
} // namespace fxpages
