#pragma once

// The pages of the editor's page area. The values are the page numbers that the control engine's
// page index ("pageidx") holds; state files and the console use them, so a page keeps its number.
// Everything that chooses a page names it here; the window's page table gives each its view.
enum class Page : int
{
    // The channel editor's pages, shown inside the home view.
    channelSetup = 0,
    input = 1,
    gate = 2,
    dynamics = 3,
    eq = 4,
    insert1 = 5,
    insert2 = 6,
    mainSends = 7,
    sends = 8,
    gateKey = 9,
    dynamicsKey = 10,
    crossover = 11,
    preEq = 12,
    filter = 13,
    effects = 14,
    meters = 15,
    inputEdit = 16,
    sourceEdit = 17,
    outputEdit = 18,
    setup = 19,
    library = 20,
    assignEdit = 21,
    monitor = 22,
    monitorEq = 23,
    mixView = 24,
    // Pages the console shows elsewhere (its fader view, its recorders, its sends view): the section
    // has no view for them.
    faderView = 25,
    muteGroups = 26,
    faderAssign = 27,
    vexoLive = 28,
    usbPlayer = 29,
    sendsView = 30
};

constexpr int pageNumber(Page page)
{
    return static_cast<int>(page);
}

// The highest page number.
inline constexpr Page lastPage = Page::sendsView;
