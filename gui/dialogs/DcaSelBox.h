#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace gui_modules
{
class Meter;
class TextLabel;
} // namespace gui_modules

// The editor that places strip and DCA tiles and keeps their marks: a tile tells it of each click
// after flipping its own mark.
class SelectBoxOwner
{
public:
    virtual ~SelectBoxOwner() = default;
    virtual void selectBoxClicked(int tile, bool select) = 0;
};

// The tile of a DCA: its colour bar, name, icon and number, with level meters when it stands alone.
// In pick mode a click makes the DCA the console's main fader and closes the window around it.
class DcaSelBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    DcaSelBox(unsigned dcaIndex, SelectBoxOwner* owner, bool pickMode);
    ~DcaSelBox() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    SelectBoxOwner* owner;
    std::unique_ptr<ncl::Clistener> colourListener;
    std::unique_ptr<ncl::Clistener> nameListener;
    std::unique_ptr<ncl::Clistener> iconListener;
    uint32_t colour;
    int icon = 0;
    unsigned dcaIndex;
    bool selected = false;
    bool pickMode;
    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> numberLabel;
    std::unique_ptr<gui_modules::Meter> meterLeft;
    std::unique_ptr<gui_modules::Meter> meterRight;
};
