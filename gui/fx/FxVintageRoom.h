#pragma once

#include "gui/fx/FxTablePage.h"

#include <array>

// The vintage room: twelve numeric read-outs, ADD held while pressed, FREEZE, and four LED
// columns of the unit's input and output levels.
class FxVintageRoom : public FxTablePage
{
public:
    static constexpr int displays = 12;
    // Rows of the table: FREEZE and ADD among the read-outs, which follow the unit's parameters.
    static constexpr size_t freezeKey = 9, addKey = 12;
    // Input left and right, output left and right.
    static constexpr int columns = 4;
    // Where a column's LEDs are drawn and what its tick repaints.
    static juce::Rectangle<int> columnArea(int column);

    FxVintageRoom();

    void paint(juce::Graphics& g) override;

    // LEDs lit per column.
    std::array<int, columns> lit{};

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    juce::Image led;
};
