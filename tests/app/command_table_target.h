#pragma once

#include "app/KeymapComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's command table as a target of its own, so that a command manager made for it (in key
// map tests and fuzzing) never touches the running editor's keys. It performs nothing.
class CommandTableTarget : public juce::ApplicationCommandTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& ids) override { keymap.getAllCommands(ids); }
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        keymap.getCommandInfo(id, info);
    }
    bool perform(const InvocationInfo&) override { return false; }

private:
    KeymapComponent keymap{nullptr};
};
