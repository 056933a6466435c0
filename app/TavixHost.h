#pragma once

#include "link/juce_midi_ports.h"
#include "link/surface_host.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CMidiCom;
class MainComponent;

// What the Tavix surfaces use of the main window: its application commands and the user-control set
// of custom-control mode. Owns the MIDI device manager on the framework's devices and publishes it
// in midiCom for as long as it lives.
class TavixHost : public SurfaceHost
{
public:
    TavixHost(MainComponent* main, juce::ApplicationCommandTarget& commands);
    ~TavixHost() override;

    // Asynchronous, so that a window never opens from inside a surface's button press.
    void invokeCommand(int command) override;
    std::unique_ptr<SurfaceUserControls> makeUserControls(int index) override;

    CMidiCom& getMidiCom() const { return *com; }

private:
    MainComponent* const main;
    juce::ApplicationCommandTarget& commands;
    JuceMidiPorts ports;
    std::unique_ptr<CMidiCom> com;
};
