/*
 * Builds the MIDI manager on its own ports and passes a surface's commands to the application.
 */
#include "app/TavixHost.h"

#include "gui/assign/Ckzt_user.h"
#include "link/MidiCom.h"

TavixHost::TavixHost(MainComponent* m, juce::ApplicationCommandTarget& c) : main(m), commands(c)
{
    com = std::make_unique<CMidiCom>(ports, this);
    midiCom.store(com.get());
}

TavixHost::~TavixHost()
{
    // Cleared first, so midiCom does not point at a destroyed manager.
    midiCom.store(nullptr);
    com.reset();
}

void TavixHost::invokeCommand(int command)
{
    commands.invokeDirectly(command, true);
}

std::unique_ptr<SurfaceUserControls> TavixHost::makeUserControls(int index)
{
    return std::make_unique<sfc::Ckzt_user>(main, index);
}
