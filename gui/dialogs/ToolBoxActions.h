#pragma once

#include <array>
#include <string>

namespace ce
{
class Cscopes;
}

// What the channel tool box hands its COPY and INIT actions: the copy source, the destination
// kind and tiles, the selection strings as the tool box holds them ('+' = selected) and which of
// its category dots are shown. A hidden dot switches its category off whatever its string holds.
struct ToolBoxSelection
{
    static constexpr int numCategories = 15;
    static constexpr int numDestinations = 40;
    static constexpr int numKinds = 5;
    // Where each kind's strips begin in the strip list, and how many it has.
    static constexpr int firstStrip[numKinds] = {0, 40, 48, 64, 68};
    static constexpr int stripsOfKind[numKinds] = {40, 8, 16, 4, 8};

    int source = 0;        // strip index of the copy source (0..75)
    int destKind = 0;      // strip kind of the destinations: 0 CH, 1 AUX, 2 BUS, 3 MAIN, 4 MTX
    std::string contents;  // categories, by position: CONN, IN, FILTER, DELAY, GATE, DYN, EQ, PRE,
                           // POST, CONFIG, CUST, TAGS, PAN, FDR, MUTE
    std::string mainSends; // mains 1..4
    std::string sends;     // buses 1..16, matrices 1..8
    std::string feeds;     // channels 1..40, aux 1..8, buses 1..16, mains 1..4
    std::array<bool, numCategories> categoryShown{};
    bool mainSendsShown = false;
    bool sendsShown = false;
    bool feedsShown = false;
    std::array<bool, numDestinations> destSelected{};
};

namespace toolbox_actions
{
// Copies the selected categories of the source strip onto every selected destination. Returns the
// number of destinations written; 0 when none is selected (the source's own tile does not count),
// and then nothing is written.
int paste(const ToolBoxSelection& selection);

// Resets the selected categories of the selected destinations to the console model's defaults
// through `scopes`. Returns the number of destinations in scope; 0 when none is selected, and then
// nothing is loaded.
int init(const ToolBoxSelection& selection, ce::Cscopes& scopes);
} // namespace toolbox_actions
