#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

// The editor's keyboard commands: fixed ids, the names and categories shown in the key editor,
// and one default key each.
namespace appcmd
{

enum Id : juce::CommandID
{
    showHome = 0x2000,
    showMixview = 0x2001,
    showEffects = 0x2002,
    showMeters = 0x2003,
    showRouting = 0x2004,
    showSetup = 0x2005,
    showMonitor = 0x2006,
    showLibrary = 0x2007,
    showAssign = 0x2008,
    showCcEdit = 0x2009,
    toggleCustomControls1 = 0x2010, // .. 0x2013
    toggleLeftSurface = 0x2014,     // .. 0x2019, surface windows 0..5
    toggleVirtualSurface = 0x2020,  // surface window 6
    toggleUsbRecorder = 0x2021,
    toggleSdRecorder = 0x2022,
    stripPagesUp = 0x2023,
    stripPagesDown = 0x2024,
    toggleMasterWidth = 0x2025,
    toggleMute = 0x2026,
    toggleSolo = 0x2027,
    editNameAndColor = 0x2028,
    toggleEq = 0x2029,
    toggleGate = 0x202a,
    toggleComp = 0x202b,
    toggleIns1 = 0x202c,
    toggleIns2 = 0x202d,
    openSave = 0x2030,
    openLoad = 0x2031,
    faderUp = 0x2032,
    faderDown = 0x2033,
    sceneNext = 0x2035,
    scenePrev = 0x2036,
    sceneGo = 0x2037,
    goSceneNext = 0x2038,
    goScenePrev = 0x2039,
    increaseSize = 0x203a,
    decreaseSize = 0x203b,
    resetSize = 0x203c,
    usbStop = 0x2040,
    usbPlayPause = 0x2041,
    usbPrev = 0x2042,
    usbNext = 0x2043,
    usbRec = 0x2044,
    talkbackA = 0x2045,
    talkbackB = 0x2046,
    nextStrip = 0x2047,
    prevStrip = 0x2048,
    firstStrip = 0x2049,
    lastStrip = 0x204a,
    nextLayer = 0x204b,
    prevLayer = 0x204c,
    userLayer1 = 0x204d,
    userLayer2 = 0x204e,
    sd1PrevSession = 0x2050, // SD card 2: the same commands 8 ids higher
    sd1PlayPause = 0x2051,
    sd1NextSession = 0x2052,
    sd1Stop = 0x2053,
    sd1PrevMarker = 0x2054,
    sd1NextMarker = 0x2055,
    sdCardStride = 0x08,
    toggleFx1 = 0x2060, // .. 0x206f, effect units 1..16
};

// In the order they are declared; SETTINGS, UTILITIES and ASSIGN hold no command.
enum Category
{
    mainWindow,
    extraWindows,
    masterSection,
    settings,
    faderLayer,
    channelSelected,
    showControl,
    sd1Recorder,
    sd2Recorder,
    usbRecorder,
    utilities,
    assign,
    general,
    numCategories
};

extern const char* const categoryNames[numCategories];

struct Command
{
    juce::CommandID id;
    const char* name;
    Category category;
    juce::KeyPress key;
};

// All commands in registration order.
std::span<const Command> commands();
// The command with that id, or null.
const Command* find(juce::CommandID id);

} // namespace appcmd
