#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
}

// Name plate of a channel: active name, colour, icon and number, the missing-source mark and the
// alternative-input state. A click selects the channel; holding, Ctrl-click or right-click opens
// the name, icon and colour editor; a double-click opens the channel's first home page.
class ChInfoField : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Timer
{
public:
    // What paint draws, derived from the model.
    enum class AltBox
    {
        none,
        filled,
        outline
    };
    struct Look
    {
        bool header = false;
        bool darkened = false;
        uint32_t headerColour = 0;
        uint32_t nameColour = 0;
        juce::String name;
        juce::String number;
        uint32_t numberColour = 0;
        AltBox altBox = AltBox::none;
        int icon = 0;
    };

    ChInfoField(int width, int height, bool showAltState);
    ~ChInfoField() override;

    void setChannel(int index);
    Look look() const;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The fader-layer editor's tiles are lit whatever the channel's LED says.
    bool alwaysLit = false;

    int getStripIndex() const { return stripIndex; }
    bool hasAltInput = false;
    bool altShown = false;

private:
    void readCustomisation();
    void readAltState();
    void selectStrip();
    void openEditor();
    ncl::Cnode* sourceIdNode() const;

    int stripIndex = 0;
    ae::Cchannel* strip = nullptr;
    uint32_t colour = 0;
    int icon = 0;
    const bool showAltState;
    std::unique_ptr<ncl::Clistener> colListener;
    std::unique_ptr<ncl::Clistener> nameListener;
    std::unique_ptr<ncl::Clistener> ledListener;
    std::unique_ptr<ncl::Clistener> iconListener;
    std::unique_ptr<ncl::Clistener> sourceListener;
    std::unique_ptr<ncl::Clistener> altListener;
};
