#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace gui_modules
{

// The base of every parameter-bound push button and switch: shows the parameter as its lit state
// and writes it on a click. Subclasses decide the look; the members below select the click mode and
// are set by pages directly after construction.
class VexoButton : public juce::Button,
                   public juce::Button::Listener,
                   public ncl::ClistenCallbackHandler,
                   public BoundValue
{
public:
    VexoButton(int width, int height, ncl::Cpar* par);
    ~VexoButton() override;

    void setParam(ncl::Cpar* par);
    // Null lets go of the parameter and shows the switch off.
    void bindParam(ncl::Cpar* par) override;
    ncl::Cpar* boundParam() const override { return getParam(); }
    void setHoldFrame(bool on, int count);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button*) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The bound parameter, or null.
    ncl::Cpar* getParam() const;

    // The bar of the hold frame that is added when the count reaches `count` (1..9 and above).
    static juce::Rectangle<int> holdFrameBar(int count, int w, int h);

    bool clickEnabled = true;
    int32_t radioPos = -1;
    int32_t altPos = 0;
    ncl::Clistener listener{this, nullptr, 0};
    uint32_t onColor;
    uint32_t offColor;
    bool momentary = false;
    bool fixedPos = false;
    int32_t fixedPosValue = 0;
    int32_t holdCount = 0;
    bool holdFrame = false;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    // Sets the lit state from the bound parameter without a notification, then repaints.
    void applyLitRule();
    // Subclasses that show the hold frame call this after their own painting.
    void paintHoldFrame(juce::Graphics& g);
};

// An invisible click area that pages lay over other content.
class jButton : public juce::Button
{
public:
    jButton();

protected:
    void paintButton(juce::Graphics&, bool, bool) override {}
};

} // namespace gui_modules
