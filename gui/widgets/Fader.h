#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace gui_modules
{

// Paint style of a fader:
// 0 level bar filling from the bottom, 1 horizontal fader, 2 vertical fader beside a dB scale,
// 3 channel-strip fader, 4 vertical fader with its right margin in the background colour,
// 5 centre-referenced fader, 6 horizontal percentage bar, 7 effect filmstrip fader (text only).
using FaderType = int;
// The paint styles by name; pages still passing a number move to these.
enum class FaderStyle : int
{
    levelBar = 0,
    horizontal = 1,
    besideScale = 2,
    channelStrip = 3,
    marginInBackground = 4,
    centred = 5,
    percentBar = 6,
    filmstrip = 7
};

class Fader;

// The value bubble shown beside a hovered fader.
class FaderPopupDisplayComponent : public juce::BubbleComponent
{
public:
    explicit FaderPopupDisplayComponent(Fader& owner);

    void getContentSize(int& w, int& h) override;
    void paintContent(juce::Graphics& g, int w, int h) override;

    Fader& owner;
    juce::Font font;
    juce::String text;
};

// The parameter-bound fader. The slider value is the step index; the cap is drawn from the
// parameter, so it reaches the top of the travel at the last step.
class Fader : public juce::Slider,
              public juce::Slider::Listener,
              public ncl::ClistenCallbackHandler,
              public juce::Timer,
              public BoundValue
{
public:
    Fader(int w, int h, FaderType type, ncl::Cpar* par, bool valueBox, bool interactive);
    Fader(int w, int h, FaderStyle style, ncl::Cpar* par, bool valueBox, bool interactive)
        : Fader(w, h, static_cast<FaderType>(style), par, valueBox, interactive)
    {
    }
    ~Fader() override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    virtual void setActive(bool on);
    void sliderValueChanged(juce::Slider* slider) override;
    // Opens the typed value entry.
    void timerCallback() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    void setParam(ncl::Cpar* p);
    void bindParam(ncl::Cpar* p) override { setParam(p); }
    ncl::Cpar* boundParam() const override { return param; }

    bool highlight = false;
    int leftMargin = 60;
    int rightMargin = 25;
    juce::Rectangle<int> boxRect;
    ncl::Clistener listener;
    ncl::Cpar* param = nullptr;
    juce::String popupText;
    FaderType faderType;
    float capPos = 0.0f;
    int travel = 0;
    bool quarterLine = false;
    bool valueBox = false;
    bool bubble = false;
    uint32_t fillColour;
    uint32_t backColour = 0;
    uint32_t boxColour;
    bool interactive;
    std::unique_ptr<FaderPopupDisplayComponent> popup;

protected:
    // The 8 corner marks: bars of `length` x `thickness`, the right-hand ones `inset` further in and
    // the top ones at `top`.
    static void paintMarks(juce::Graphics& g, int w, int h, int length, int thickness, int inset = 0,
                           int top = 0);

private:
    void placeBox();
    void refreshBubble();
    void paintValueBox(juce::Graphics& g, int w, int h, int ip);
    void paintValueText(juce::Graphics& g);

    bool sliderPress = false;
};

} // namespace gui_modules
