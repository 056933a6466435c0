#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

class Textbox;

// Drag direction: 0 and 3 drag left and right, every other value up and down.
using ControlType = int;

// Base of the slider-type controls: the slider value is the bound parameter's step index, and the
// mouse gestures write the parameter directly. A left click makes the control the active control,
// which effect pages follow through `activeCtl`.
class ControlElement : public juce::Slider,
                       public juce::Slider::Listener,
                       public ncl::ClistenCallbackHandler,
                       public juce::Timer,
                       public BoundValue
{
public:
    static constexpr int longPressMs = 750;
    // A press that moves further than this is a drag, not a long press.
    static constexpr int holdSlop = 5;

    ControlElement(int w, int h, ncl::Cpar* par, ControlType type, bool editOnHold);
    ~ControlElement() override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // Shows or hides the parts of a subclass that appear on hover and activation.
    virtual void setActive(bool on);
    void sliderValueChanged(juce::Slider* slider) override;
    // Opens the typed value entry.
    void timerCallback() override;

    void setParam(ncl::Cpar* p);
    // Null lets go of the parameter and stops listening to it.
    void bindParam(ncl::Cpar* p) override;
    ncl::Cpar* boundParam() const override { return param; }

    bool highlight = false;
    ControlType controlType;
    ncl::Clistener listener;
    ncl::Cpar* param;
    bool editOnHold;

    // Notified (never set) whenever a control becomes the active control.
    static ncl::CparTrigger activeCtl;

private:
    // The framework slider only sees drags and releases of presses it saw itself.
    bool sliderPress = false;
};

extern ControlElement* activeControlElement;
void setActiveControl(ControlElement* c);
ControlElement* getActiveControl();

// The two "_guiprefs" switches of the value gestures, read at the moment of the event.
bool prefMouseWheel();
bool prefTouchHold();

// The framework slider set-up of the parameter-bound sliders: no text box, no jump to the press
// point, and plain drags unless ctrl+alt asks for velocity drags.
void setUpGestureSlider(juce::Slider& s);

// Typed value entry of the value widgets: a 72 x 28 text box bound to `par`, editable and marked
// for a call-out; the caller sets its colours and launches it.
std::unique_ptr<Textbox> createValueEntry(ncl::Cpar* par);
// Launches `box` in a call-out at the screen bounds of `at` and focuses it; the call-out owns it.
void launchValueEntry(juce::Component& at, std::unique_ptr<Textbox> box);

} // namespace gui_modules
