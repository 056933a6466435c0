#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace picture_tool
{

// Simple shapes that stand for the icons' meaning, chosen from words in the picture's name.
enum class Symbol
{
    box, // a rounded outline: icons without a known shape carry their initials in it
    left,
    right,
    up,
    down,
    stop,
    pause,
    record,
    cross,
    plus,
    check,
    circleArrow,
    gear,
    folder,
    disk,
    lock,
    list,
    warning
};

Symbol symbolFor(const std::string& name);
// Up to three letters from the name's last word, for the box symbol.
juce::String initialsOf(const std::string& name);
void paintSymbol(juce::Graphics& g, juce::Rectangle<float> frame, Symbol symbol, juce::Colour colour);

} // namespace picture_tool
