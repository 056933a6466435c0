#pragma once

#include "model/audio/strip_contents.h"

#include <array>

namespace ae
{
class Cchannel;

// Which settings a strip copy takes over, and the copy itself: from one strip onto another of any
// kind, converting where the two kinds process differently.
struct CstripCopy
{
    // The categories are the positions of a scope's content flags.
    using Category = stripcontents::Content;
    using enum stripcontents::Content;
    static constexpr int numCategories = stripcontents::numContents;
    static constexpr int numMainSends = 4;
    static constexpr int numSends = 24;
    // Input channels, aux and buses in strip order, then the mains.
    static constexpr int numFeeds = 68;

    std::array<bool, numCategories> categories{};
    std::array<bool, numMainSends> mainSends{};
    std::array<bool, numSends> sends{};
    std::array<bool, numFeeds> feeds{};

    // `offset` is added to the copied input numbers of a connection (which stay within 1..64).
    void apply(Cchannel& s, Cchannel& d, int offset) const;
};

} // namespace ae
