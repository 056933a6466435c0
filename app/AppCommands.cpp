/*
 * Holds the table of keyboard commands, each with an id, a display name, a category and one
 * default key, and gives read access to it. The table is built the first time commands() runs and
 * stays unchanged until the program ends, so the spans and pointers handed out remain usable until
 * then. A lookup by id goes through the same table from front to back. Categories are stored as
 * enum values and turned into text through a separate array of names.
 */
#include "app/AppCommands.h"

#include <vector>

namespace appcmd
{

// Indexed by Category, so the two lists must keep the same order: sd2Recorder has the value 8 and
// picks "SD2 RECORDER CONTROL". A surplus name does not compile, but a missing one leaves a null
// pointer in the last place.
const char* const categoryNames[numCategories] = {"MAIN WINDOW",
                                                  "EXTRA WINDOWS",
                                                  "MASTER SECTION",
                                                  "SETTINGS",
                                                  "FADER LAYER",
                                                  "CHANNEL (SELECTED)",
                                                  "SHOW CONTROL",
                                                  "SD1 RECORDER CONTROL",
                                                  "SD2 RECORDER CONTROL",
                                                  "USB RECORDER CONTROL",
                                                  "UTILITIES",
                                                  "ASSIGN",
                                                  "GENERAL"};

namespace
{

// Built on first use: the framework's key codes are not constants, so a table at namespace scope
// could be filled before they are.
std::vector<Command> buildTable()
{
    using K = juce::KeyPress;
    // Plain ints, so that modifiers can be joined with | before the lambda turns them into
    // ModifierKeys.
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    // commandModifier is the Command key on macOS and Ctrl on the other systems.
    constexpr int ctrl = juce::ModifierKeys::commandModifier;
    constexpr int alt = juce::ModifierKeys::altModifier;
    // The text character stays 0, which a KeyPress comparison takes as matching whatever character
    // the keystroke produced. Only the key code and the exact modifiers count, and letter case is
    // ignored, so 's' with shift also matches a stroke that reports 'S'.
    const auto key = [](int code, int mods = 0) { return K(code, juce::ModifierKeys(mods), 0); };

    // The ids repeat the numbers of the Id enum, so a change has to be made in both places. Two
    // blocks follow from arithmetic. SD2 ids are the SD1 ids plus sdCardStride, as 0x2051 + 0x08 =
    // 0x2059 for PLAY/PAUSE, with shift added to the key. FX n has the id 0x2060 + n - 1, so FX 9
    // is 0x2068 and starts again at digit 1 with ctrl added. Names such as "Select STOP" occur
    // under several recorders, so a name identifies a command only together with its category.
    // Rows of one category are not always adjacent.
    std::vector<Command> t = {
        {0x2000, "Show HOME page", mainWindow, key(K::F1Key)},
        {0x2001, "Show MIXVIEW page", mainWindow, key(K::F2Key)},
        {0x2002, "Show EFFECTX page", mainWindow, key(K::F3Key)},
        {0x2003, "Show METERS page", mainWindow, key(K::F4Key)},
        {0x2004, "Show ROUTING page", mainWindow, key(K::F5Key)},
        {0x2005, "Show SETUP page", mainWindow, key(K::F6Key)},
        {0x2006, "Show MONITOR page", mainWindow, key(K::F7Key)},
        {0x2007, "Show LIBRARY page", mainWindow, key(K::F8Key)},
        {0x2008, "Show ASSIGN page", mainWindow, key(K::F9Key)},
        {0x2009, "Show CC EDIT page", mainWindow, key(K::F10Key)},
        {0x2010, "Toggle CUSTOM CONTROLS 1 window", extraWindows, key(K::F1Key, shift)},
        {0x2011, "Toggle CUSTOM CONTROLS 2 window", extraWindows, key(K::F2Key, shift)},
        {0x2012, "Toggle CUSTOM CONTROLS 3 window", extraWindows, key(K::F3Key, shift)},
        {0x2013, "Toggle CUSTOM CONTROLS 4 window", extraWindows, key(K::F4Key, shift)},
        {0x2014, "Toggle LEFT SURFACE window", extraWindows, key(K::F5Key, shift)},
        {0x2015, "Toggle CENTER SURFACE window", extraWindows, key(K::F6Key, shift)},
        {0x2016, "Toggle RIGHT SURFACE window", extraWindows, key(K::F7Key, shift)},
        {0x2017, "Toggle COMPACT SURFACE window", extraWindows, key(K::F8Key, shift)},
        {0x2018, "Toggle RACK SURFACE window", extraWindows, key(K::F9Key, shift)},
        {0x2019, "Toggle EXTERN SURFACE window", extraWindows, key(K::F10Key, shift)},
        {0x2020, "Toggle VIRTUAL SURFACE window", extraWindows, key(K::F11Key, shift)},
        {0x2021, "Toggle USB RECORDER window", extraWindows, key(K::F11Key)},
        {0x2022, "Toggle SD RECORDER window", extraWindows, key(K::F12Key)},
        {0x2025, "Toggle MASTER SECTION Width", masterSection, key('+')},
        {0x2030, "Open the SAVE dialog", masterSection, key('s', ctrl)},
        {0x2031, "Open the LOAD dialog", masterSection, key('l', ctrl)},
        {0x2047, "Select next channel-strip", faderLayer, key(K::rightKey)},
        {0x2048, "Select previous channel-strip", faderLayer, key(K::leftKey)},
        {0x2049, "Select first channel-strip", faderLayer, key(K::homeKey)},
        {0x204a, "Select last channel-strip", faderLayer, key(K::endKey)},
        {0x204b, "Select next fader layer", faderLayer, key(K::downKey, alt)},
        {0x204c, "Select previous fader layer", faderLayer, key(K::upKey, alt)},
        {0x204d, "Select USER 1 fader layer", faderLayer, key('u', alt)},
        {0x204e, "Select USER 2 fader layer", faderLayer, key('v', alt)},
        {0x2028, "Edit CHANNEL NAME and COLOR", channelSelected, key('e', shift)},
        {0x2026, "Toggle MUTE", channelSelected, key('m', shift)},
        {0x2027, "Toggle SOLO ", channelSelected, key('s', shift)},
        {0x2029, "Toggle EQ on/off", channelSelected, key('q', shift)},
        {0x202a, "Toggle GATE on/off", channelSelected, key('g', shift)},
        {0x202b, "Toggle COMP on/off ", channelSelected, key('c', shift)},
        {0x202c, "Toggle INS1 on/off ", channelSelected, key('i', shift)},
        {0x202d, "Toggle INS2 on/off ", channelSelected, key('o', shift)},
        {0x2032, "Move fader UP", channelSelected, key(K::upKey, shift)},
        {0x2033, "Move fader DOWN", channelSelected, key(K::downKey, shift)},
        {0x2035, "Select SCENE NEXT", showControl, key(K::rightKey, alt)},
        {0x2036, "Select SCENE PREV", showControl, key(K::leftKey, alt)},
        {0x2037, "Select SCENE GO", showControl, key('g', alt)},
        {0x2038, "Select GO SCENE NEXT", showControl, key('n', alt)},
        {0x2039, "Select GO SCENE PREV", showControl, key('p', alt)},
        {0x2040, "Select STOP", usbRecorder, key('o', shift)},
        {0x2041, "Select PLAY/PAUSE", usbRecorder, key(K::spaceKey, shift)},
        {0x2042, "Select PREV", usbRecorder, key('p', shift)},
        {0x2043, "Select NEXT", usbRecorder, key('n', shift)},
        {0x2044, "Select REC", usbRecorder, key('+', shift)},
        {0x2050, "Select PREV SESSION", sd1Recorder, key(K::F10Key, ctrl)},
        {0x2051, "Toggle PLAY/PAUSE", sd1Recorder, key(K::F11Key, ctrl)},
        {0x2052, "Select NEXT SESSION", sd1Recorder, key(K::F12Key, ctrl)},
        {0x2053, "Select STOP", sd1Recorder, key(K::endKey, ctrl)},
        {0x2054, "Select PREV MARKER", sd1Recorder, key(K::leftKey, ctrl)},
        {0x2055, "Select NEXT MARKER", sd1Recorder, key(K::rightKey, ctrl)},
        {0x2058, "Select PREV SESSION", sd2Recorder, key(K::F10Key, ctrl | shift)},
        {0x2059, "Toggle PLAY/PAUSE", sd2Recorder, key(K::F11Key, ctrl | shift)},
        {0x205a, "Select NEXT SESSION", sd2Recorder, key(K::F12Key, ctrl | shift)},
        {0x205b, "Select STOP", sd2Recorder, key(K::endKey, ctrl | shift)},
        {0x205c, "Select PREV MARKER", sd2Recorder, key(K::leftKey, ctrl | shift)},
        {0x205d, "Select NEXT MARKER", sd2Recorder, key(K::rightKey, ctrl | shift)},
        {0x203a, "Increase global size", general, key('+', ctrl)},
        {0x203b, "Decrease global size", general, key('-', ctrl)},
        {0x203c, "Reset global size to 'Standard' ", general, key('1', ctrl)},
        {0x2045, "Toggle TALKBACK A (latching mode)", masterSection, key('a', ctrl)},
        {0x2046, "Toggle TALKBACK B (latching mode)", masterSection, key('b', ctrl)},
        {0x2023, "Toggle through channel-strip PAGES UP", mainWindow, key(K::pageUpKey)},
        {0x2024, "Toggle through channel-strip PAGES DOWN", mainWindow, key(K::pageDownKey)},
        {0x2060, "Toggle FX 1 window", extraWindows, key('1', alt)},
        {0x2061, "Toggle FX 2 window", extraWindows, key('2', alt)},
        {0x2062, "Toggle FX 3 window", extraWindows, key('3', alt)},
        {0x2063, "Toggle FX 4 window", extraWindows, key('4', alt)},
        {0x2064, "Toggle FX 5 window", extraWindows, key('5', alt)},
        {0x2065, "Toggle FX 6 window", extraWindows, key('6', alt)},
        {0x2066, "Toggle FX 7 window", extraWindows, key('7', alt)},
        {0x2067, "Toggle FX 8 window", extraWindows, key('8', alt)},
        {0x2068, "Toggle FX 9 window", extraWindows, key('1', ctrl | alt)},
        {0x2069, "Toggle FX 10 window", extraWindows, key('2', ctrl | alt)},
        {0x206a, "Toggle FX 11 window", extraWindows, key('3', ctrl | alt)},
        {0x206b, "Toggle FX 12 window", extraWindows, key('4', ctrl | alt)},
        {0x206c, "Toggle FX 13 window", extraWindows, key('5', ctrl | alt)},
        {0x206d, "Toggle FX 14 window", extraWindows, key('6', ctrl | alt)},
        {0x206e, "Toggle FX 15 window", extraWindows, key('7', ctrl | alt)},
        {0x206f, "Toggle FX 16 window", extraWindows, key('8', ctrl | alt)},
    };
    return t;
}

} // namespace

// The span views the static vector and owns nothing. The first call builds the table, so it must
// not come from the initialiser of a namespace-scope object, when the framework's key codes may
// not be set yet.
std::span<const Command> commands()
{
    // Initialised once, on the first call, even if several threads arrive together. Being const,
    // the vector never reallocates, which the pointers from find() depend on.
    static const std::vector<Command> table = buildTable();
    return table;
}

// The result points into the shared table and must not be deleted. An id in one of the gaps, such
// as 0x2056 between the two SD recorders, gives null, so callers have to test the result before
// using it.
const Command* find(juce::CommandID id)
{
    // The first row with the id wins. The ids in the table are all different, so the order of the
    // rows does not matter here; a duplicated id would hide the later row.
    for (const Command& c : commands())
        if (c.id == id) return &c;
    return nullptr;
}

} // namespace appcmd
