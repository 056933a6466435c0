#pragma once

#include "core/bounded_xml.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// An invisible child of the main component that answers for the editor's keyboard commands: their
// table, what each does, and the user's key map file, which holds only the keys that differ from
// the defaults.
class KeymapComponent : public juce::Component
{
public:
    explicit KeymapComponent(MainComponent* owner) : owner(owner) {}

    void getAllCommands(juce::Array<juce::CommandID>& ids);
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info);
    // Runs the command's action; false for an id that is not one of ours, so that the framework
    // passes it on.
    bool perform(juce::CommandID id);

    static juce::File keyMapFile();
    // The global command manager's keys and the key map file. A file that is there but cannot be
    // read is set aside to a ".bad" name, so it cannot stop every start; the user is told once.
    static void readKeyMap();
    static void writeKeyMap();
    // Restores the keys from the file over the defaults; false, with the keys left as they were,
    // when the file is missing, unreadable, beyond a key map's bounds or not a key map.
    static bool readKeyMap(juce::KeyPressMappingSet& keys, const juce::File& file);
    // The same for a parsed document.
    static bool applyKeyMap(juce::KeyPressMappingSet& keys, const juce::XmlElement& xml);
    // What a key map file may be: a few entries per command, two levels deep.
    static const XmlBounds keyMapBounds;
    // Writes the keys that differ from the defaults, replacing the file; false when that failed.
    static bool writeKeyMap(juce::KeyPressMappingSet& keys, const juce::File& file);

    MainComponent* const owner;

private:
    void selectStrip(int step);
    void runWindowCommand(juce::CommandID id);
};
