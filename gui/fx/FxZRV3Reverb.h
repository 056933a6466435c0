#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/models/PictureRows.h"

#include <array>
#include <memory>

namespace gui_modules
{
class FxActiveButton;
class FxButton;
class TextLabel;
} // namespace gui_modules
namespace ncl
{
class CparInt;
}
class FxZRV3Preset;
class FxZRV3Screen;

// The ZRV3 page's content, twice the page's height less a strip: the parameter screen above, the
// six main faders and the preset browser below. The page slides it to show one part or the other.
// Its keys (VIEW, LOAD and the one that opens the preset list) and its faders are a table of rows;
// the screen, the preset display and its drag area, and the faders' name labels, which follow the
// parameters the faders edit, are its own.
class FxZRV3Frame : public juce::Component,
                    public ncl::ClistenCallbackHandler,
                    public juce::Button::Listener,
                    public gui_models::CaptionedPage
{
public:
    static constexpr int faders = 6;
    static constexpr int loadId = 0, viewId = 1, presetId = 2;
    static constexpr int buttonX = 1004;

    FxZRV3Frame(int w, int h, ncl::Cpar* tab);
    ~FxZRV3Frame() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params);
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void paint(juce::Graphics& g) override;
    // The captions lie clear of every child but those drawn see-through over the controls, so
    // drawing them over the children hides nothing.
    void paintOverChildren(juce::Graphics& g) override;
    gui_models::PageCaptioner& pageCaptions() override { return captioner; }

    // The keys of the table: VIEW and LOAD, which the page moves with the view, and PRESETS.
    gui_modules::FxButton& scrollButton() const;
    gui_modules::FxButton& loadButton() const;
    gui_modules::FxButton& listButton() const;

    std::unique_ptr<FxZRV3Screen> screen;
    std::array<std::unique_ptr<gui_modules::TextLabel>, faders> faderNames;
    std::unique_ptr<FxZRV3Preset> display;
    // The preset the browser points at, and a press of LOAD: the page's own, never sent.
    const std::unique_ptr<ncl::CparInt> browse, loadRequest;
    std::unique_ptr<gui_modules::FxActiveButton> dragArea;

private:
    ncl::Cpar* preset() const;
    ncl::Cpar* view() const;

    ncl::Cpar** params = nullptr;
    juce::Image background;
    gui_models::PageCaptioner captioner{*this};
    PictureRows rows;
    ncl::Clistener loadListener{this, nullptr, loadId};
    ncl::Clistener viewListener{this, nullptr, viewId};
    ncl::Clistener presetListener{this, nullptr, presetId};
};

// The ZRV3 reverb: a window on its frame, which slides 48 pixels every 50 ms to show the parameter
// screen (VIEW on) or the faders and presets (VIEW off). The slide's timer runs only while the frame
// moves.
class FxZRV3Reverb : public FxModelBase, public juce::Timer
{
public:
    static constexpr int viewId = 1;
    static constexpr int slideStep = 48, slideMs = 50;
    static constexpr int viewSlot = 31;

    FxZRV3Reverb();
    ~FxZRV3Reverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void timerCallback() override;
    void resized() override;

    const std::unique_ptr<ncl::CparInt> tab;
    std::unique_ptr<FxZRV3Frame> frame;
    // Where the frame's top is and where it is going.
    int currentY, targetY;

private:
    ncl::Clistener viewListener{this, nullptr, viewId};
    ncl::Clistener tabListener;
};
