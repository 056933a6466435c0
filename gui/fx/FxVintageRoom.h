#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class Fx7Segment;
class FxButton;
} // namespace gui_modules

// The vintage room: twelve numeric read-outs, ADD held while pressed, FREEZE, and four LED
// columns of the unit's input and output levels.
class FxVintageRoom : public FxModelBase
{
public:
    static constexpr int displays = 12;
    // Input left and right, output left and right.
    static constexpr int columns = 4;
    // Where a column's LEDs are drawn and what its tick repaints.
    static juce::Rectangle<int> columnArea(int column);

    FxVintageRoom();
    ~FxVintageRoom() override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    std::unique_ptr<gui_modules::FxButton> add, freeze;
    std::array<std::unique_ptr<gui_modules::Fx7Segment>, displays> readouts;
    // LEDs lit per column.
    std::array<int, columns> lit{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image background, led;
};
