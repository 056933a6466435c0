#pragma once

#include <bit>
#include <cstdint>

namespace ncl
{

// One definition of a parameter: its type, unit, range, steps, texts and format. A definition is
// never changed once published: a parameter that is redefined points at another one, so that a
// reader on another thread sees the old definition or the new one, never a mix of the two.
//
// Definitions are interned: equal definitions are one object, kept for the life of the process. A
// model slot switched back and forth costs no memory, and the number of definitions stays that of
// the distinct ranges and tables the model has.
struct Cpardef
{
    // One of the T_ codes and one of the U_ codes of the flags word.
    unsigned type = 0;
    unsigned unit = 0;
    float minValue = 0.0f;
    float stepSize = 0.0f;
    int steps = 1;
    float defaultValue = 0.0f;
    bool hasDefault = false;
    bool detent = false;
    // Enumeration: short texts; float enumeration: values.
    const void* texts = nullptr;
    // Enumeration: long texts or null; float enumeration: labels or null.
    const void* longTexts = nullptr;
    const char* format = nullptr;
    const char* firstText = nullptr;
    const char* lastText = nullptr;

    // The one published object equal to d.
    static const Cpardef* intern(const Cpardef& d);
    // How many distinct definitions have been published.
    static int internedCount();

    // Numbers compare by their bits, so that every definition equals itself and -0 is not 0. Inline:
    // every redefinition compares with the definition in place first.
    bool operator==(const Cpardef& o) const
    {
        const auto same = [](float a, float b)
        { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
        return texts == o.texts && steps == o.steps && type == o.type && same(minValue, o.minValue) &&
               same(stepSize, o.stepSize) && unit == o.unit && format == o.format &&
               same(defaultValue, o.defaultValue) && hasDefault == o.hasDefault && detent == o.detent &&
               longTexts == o.longTexts && firstText == o.firstText && lastText == o.lastText;
    }
};

} // namespace ncl
