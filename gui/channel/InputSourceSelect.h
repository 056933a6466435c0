#pragma once

#include "core/ncl_listener.h"
#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ChInfoField;
class SourceBox;
class SourceBoxSmall;
class SourceSelector;
namespace gui_modules
{
class TextLabel;
class jButton;
} // namespace gui_modules

// The overlay in which the main or alternative source of the selected input channel or aux is
// picked, and in which the name, colour and icon are copied between channel and source by dragging
// one tile onto the other. Its page hands it the selected strip.
class InputSourceSelect : public juce::Component,
                          public ncl::ClistenCallbackHandler,
                          public juce::Button::Listener,
                          public StripFollower
{
public:
    enum ListenerId
    {
        sourceId = 1
    };
    // Drag positions: at or left of this a source tile lands on the channel; right of the other a
    // channel tile lands on the source.
    static constexpr int onChannel = 87;
    static constexpr int onSource = 191;

    InputSourceSelect(int w, int h, bool compact);
    ~InputSourceSelect() override;

    void setSource(bool alternative);
    bool isAlternative() const { return alternative; }

    // What a drop does: a source tile (sourceDrag) dropped at `position`, or a channel tile.
    void drop(bool sourceDrag, int position);

    void followStrip(ae::Cchannel* strip) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<gui_modules::TextLabel> title;
    std::unique_ptr<gui_modules::TextLabel> copyTitle;
    std::unique_ptr<SourceBox> mainBox;
    std::unique_ptr<SourceBox> altBox;
    std::unique_ptr<gui_modules::jButton> mainArea;
    std::unique_ptr<gui_modules::jButton> altArea;
    std::unique_ptr<SourceSelector> selector;
    std::unique_ptr<ChInfoField> channelTile;
    std::unique_ptr<SourceBoxSmall> sourceTile;

private:
    // The strip while it is an input channel or aux with an input, else null.
    ae::Cchannel* selectedInput() const;
    // Binds the selector and the shown source to the strip's main or alternative source.
    void bindSource();

    enum class Drag
    {
        none,
        channel,
        source
    };

    const bool compact;
    bool alternative = false;
    Drag drag = Drag::none;
    int dragPos = 0;
    ae::Cchannel* strip = nullptr;
    ncl::Clistener sourceListener;
};
