/*
 * Declares a channel page that shows the selected strip through widgets it owns and follows the
 * model through a set of Clistener members. Control enters from three sides: listener_callback
 * receives an id and the node, buttonClicked receives clicks, and stripChanged receives a newly
 * selected strip. The private helpers take the strip by reference, so a null strip has to be dealt
 * with before one of them is called. Widget types are only forward declared, so code that creates,
 * uses or destroys them needs their own headers.
 */
#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/FeedDots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class InputSourceSelect;
class MtxDirectSource;
class SourceBox;
namespace ae
{
class Cchannel;
class Csource;
} // namespace ae
namespace gui_modules
{
class Fader;
class FaderScale;
class IconButton;
class Meter;
class MeterScale;
class MultiSwitch;
class OnOffSwitch;
class PhantomButton;
class TextLabel;
class TrimBalance;
class TxtButton;
class jButton;
} // namespace gui_modules

// The input page of the selected strip: for an input channel or aux its sources, gain, trim,
// polarity, delay and filters; for a bus its output delay; for a matrix its direct input.
class InputView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // These ids are what listener_callback gets as its first argument to tell its sources apart.
    // The numbering has gaps, so the values can't serve as array indexes.
    enum ListenerId
    {
        // Not a listener: the page's base reports the change of strip.
        channelId = 0,
        pickerId = 1,
        delayId = 2,
        mainSourceId = 3,
        altSourceId = 4,
        toolId = 5,
        sourceStateId = 6,
        altSwitchId = 8,
        directId = 9,
        modeId = 11,
        delayUnitId = 12,
        tickId = 99
    };
    // Sizes the delayScale array, so a loop over the labels has to use this constant as its bound.
    // The pointers start out null.
    static constexpr int scaleCount = 6;
    static constexpr int tileCount = 4;
    static constexpr int feedRefreshTicks = 5;

    InputView(int w, int h);
    // Declared here and defined out of line because unique_ptr must see the complete widget type
    // where it deletes. A destructor defaulted in this header would not compile against the
    // forward declarations.
    ~InputView() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<InputSourceSelect> overlay;
    feeddots::Dots dots;
    // CHANNEL, AUX, BUS, MAIN.
    std::array<std::unique_ptr<gui_modules::TextLabel>, 4> feedTitles;
    std::unique_ptr<gui_modules::jButton> feedArea;
    std::unique_ptr<gui_modules::TextLabel> inputTitle;
    std::unique_ptr<gui_modules::TextLabel> trimTitle;
    std::unique_ptr<gui_modules::TextLabel> selectTitle;
    std::unique_ptr<gui_modules::TextLabel> enableTitle;
    std::unique_ptr<gui_modules::TextLabel> delayTitle;
    std::array<std::unique_ptr<gui_modules::TextLabel>, scaleCount> delayScale;
    std::unique_ptr<gui_modules::TxtButton> filter;
    std::unique_ptr<gui_modules::IconButton> lowCut;
    std::unique_ptr<gui_modules::IconButton> highCut;
    std::unique_ptr<gui_modules::IconButton> tool;
    std::unique_ptr<gui_modules::MultiSwitch> mainAlt;
    std::unique_ptr<SourceBox> mainBox;
    std::unique_ptr<SourceBox> altBox;
    std::unique_ptr<gui_modules::jButton> mainArea;
    std::unique_ptr<gui_modules::jButton> altArea;
    std::unique_ptr<gui_modules::Fader> gain;
    std::unique_ptr<gui_modules::PhantomButton> phantom;
    std::unique_ptr<gui_modules::TextLabel> remote;
    std::unique_ptr<gui_modules::MultiSwitch> autoSwitch;
    std::unique_ptr<gui_modules::TrimBalance> trim;
    std::unique_ptr<gui_modules::IconButton> invert;
    std::unique_ptr<gui_modules::IconButton> mono;
    std::unique_ptr<gui_modules::MeterScale> meterScale;
    std::unique_ptr<gui_modules::Meter> meterL;
    std::unique_ptr<gui_modules::Meter> meterR;
    std::unique_ptr<gui_modules::TextLabel> lrLabel;
    std::unique_ptr<gui_modules::TextLabel> inLabel;
    std::unique_ptr<gui_modules::OnOffSwitch> directOn;
    std::array<std::unique_ptr<MtxDirectSource>, tileCount> tiles;
    std::unique_ptr<gui_modules::IconButton> directInvert;
    std::unique_ptr<gui_modules::Fader> directFader;
    std::unique_ptr<gui_modules::FaderScale> directScale;
    std::unique_ptr<gui_modules::IconButton> delayOn;
    std::unique_ptr<gui_modules::MultiSwitch> delayUnit;
    std::unique_ptr<gui_modules::Fader> delayFader;
    uint32_t remoteFill = colours::darkMustard;
    // Starts at a full interval: counted down by one per tick, 5 reaches zero on the fifth tick.
    int feedCountdown = feedRefreshTicks;

private:
    // Takes a pointer where the helpers below take references, so this is the place where a
    // missing strip can still be told apart.
    void stripChanged(ae::Cchannel* strip) override;
    void picker(ae::Cchannel& s);
    void delayShown(ae::Cchannel& s, int id);
    void mainSource(ae::Cchannel& s, bool rebind);
    void toolModel(ae::Cchannel& s);
    void direct(ae::Cchannel& s);
    void meterLayout(ae::Cchannel& s);

    // Members are destroyed in reverse order of declaration, so these listeners go before the
    // widgets above. Moving them ahead of the widgets would leave them registered while the
    // widgets are being deleted.
    ncl::Clistener pickerListener;
    ncl::Clistener delayListener;
    ncl::Clistener delayOnListener;
    ncl::Clistener mainListener;
    ncl::Clistener altListener;
    ncl::Clistener toolListener;
    ncl::Clistener sourceListener;
    ncl::Clistener altSwitchListener;
    ncl::Clistener directInListener;
    ncl::Clistener directOnListener;
    ncl::Clistener modeListener;
    ncl::Clistener unitListener;
    ncl::Clistener tickListener;
};
