#pragma once

#include "gui/strips/ChInfoField.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}

class KeySourceAssign;

// One choice of the key-source popup: a strip's plate; a click writes the side chain's source v + 1.
class KeySource : public juce::Component
{
public:
    // v: the source value less one, -1 for a tile without a choice.
    KeySource(int width, int height, int v, KeySourceAssign* owner);

    // Shows strip `strip` for value v, or hides the tile for v = -1.
    void show(int v, int strip);
    int value() const { return v; }
    // Whether the owner's source is this tile's.
    bool framed() const;

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ChInfoField info;

private:
    int v;
    KeySourceAssign* const owner;
};

// The "SELECT CHANNEL" popup of the gate and dynamics pages: picks the key source of a side chain
// ("src") from a grid of 40 strips laid out for the selected strip's kind, plus SELF. A choice
// writes "src" and closes the call-out box around the popup.
class KeySourceAssign : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int tileCount = 40;

    KeySourceAssign(int width, int height, bool gate);
    ~KeySourceAssign() override;

    // Binds the popup to a side chain's "src" and lays the tiles out for the selected strip.
    void setParam(ncl::Cpar* src);
    ncl::Cpar* param() const { return src; }
    // Ends the call-out box around the popup.
    void close();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;

    gui_modules::TextLabel title;
    gui_modules::IconButton closeButton;
    gui_modules::TxtButton selfButton;
    std::array<std::unique_ptr<KeySource>, tileCount> tiles;

private:
    ncl::Cpar* src = nullptr;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
