#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

// One control of a user-control section as a surface uses it: an encoder or a button.
class SurfaceUserControl
{
public:
    virtual ~SurfaceUserControl() = default;

    // The control's "mode"; 0 is OFF.
    virtual int getMode() = 0;
    // Its "NAME", else its function's name ("$fname") while the mode is not OFF.
    virtual juce::String getCaption() = 0;
    // The light state a button's REC LED follows (2..5 lit); null for none.
    virtual ncl::Cpar* getLedState() = 0;
    // Tap period in ms; 0 for a control without tap tempo.
    virtual unsigned getTapPeriod() = 0;
    // What a tap-tempo control sets; null for none.
    virtual ncl::Cpar* getTarget() = 0;
    // The encoder assignment's two index values, and a MIDI encoder's own value.
    virtual int getIndexG() = 0;
    virtual int getIndexH() = 0;
    virtual ncl::Cpar* getValue() = 0;
    // 1 on press, 0 on release.
    virtual void button_pressed(int event) = 0;
    // True when the interval (ms) was taken.
    virtual bool button_tap(unsigned intervalMs) = 0;
};

// The four sections of the user-control set that a surface works in custom-control mode.
class SurfaceUserControls
{
public:
    virtual ~SurfaceUserControls() = default;

    // Follows the console's set 1..16.
    virtual void selectSet(int set) = 0;
    // Section 0..3: the element node (a change redraws it), its light switch and colour; null while
    // the set has none.
    virtual ncl::Cnode* getElement(int section) = 0;
    virtual ncl::Cpar* getElementLed(int section) = 0;
    virtual ncl::Cpar* getElementColour(int section) = 0;
    // Control 0 (the encoder), 1 or 2 (the buttons) of a section; null while absent.
    virtual SurfaceUserControl* getControl(int section, int control) = 0;
};

// What the surfaces use of the windows above the link; the application hands it to the device
// manager.
class SurfaceHost
{
public:
    virtual ~SurfaceHost() = default;

    // Runs an application command later on the message thread.
    virtual void invokeCommand(int command) = 0;
    // The user-control set of a surface (index 4).
    virtual std::unique_ptr<SurfaceUserControls> makeUserControls(int index) = 0;
};
