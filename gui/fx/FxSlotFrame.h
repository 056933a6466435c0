#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/KeptPicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class FxSelect;
class FxSlotSelect;
namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Encoder;
class Meter;
class MultiSwitch;
class TextLabel;
class TextStatusBox;
} // namespace gui_modules

// Dims a tile whose unit sits in no insert; lets every click through.
class FxSlotOffFrame : public juce::Component
{
public:
    FxSlotOffFrame(int w, int h);
    void paint(juce::Graphics& g) override;
};

// One effect unit as a tile: its number, a preview of its model, the strip and insert it sits in,
// and in the large variant its favourite parameter, insert switch and output meters. It follows
// the unit's model and patch, and the patched strip's colour, name and icon.
class FxSlotFrame : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // What a click answers: the number box, the preview's upper or lower part.
    static constexpr int numberZone = 1, upperZone = 2, lowerZone = 3;
    enum ListenerId
    {
        modelId,
        patchId,
        insertId,
        colourId,
        nameId,
        iconId
    };
    struct Options
    {
        // A click opens the model picker, or the channel that holds the unit.
        bool pickMode = false;
        bool noDimming = false;
        bool withControls = false;
        // The tile is a drop-down button with an arrow strip at its right.
        bool arrow = false;
    };

    // `fxSlot` 0..15; `owner` is the popup whose tile this is, or null.
    FxSlotFrame(int w, int h, int fxSlot, FxSlotSelect* owner, Options options);
    ~FxSlotFrame() override;

    // Re-targets the tile to unit `fxSlot` (negative: none).
    void setFxSlot(int fxSlot, bool selected);
    void setSelected(bool s);
    bool isSelected() const { return selected; }
    bool isFree() const { return free; }

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    // The answer of a press at (x, y) of a popup's tile.
    static int zoneAt(int x, int y);

    int fxSlot;
    // Who hears a click of a tile that belongs to no popup: 0 nobody, 1 the parent, 2 its parent.
    int notifyLevel = 0;

    std::unique_ptr<gui_modules::TextLabel> number;
    std::unique_ptr<gui_modules::TextLabel> insertState;
    std::unique_ptr<gui_modules::Encoder> favourite;
    std::array<std::unique_ptr<gui_modules::Meter>, 2> meters;
    std::unique_ptr<gui_modules::MultiSwitch> prePost;
    std::unique_ptr<gui_modules::TextStatusBox> status;
    std::unique_ptr<FxSlotOffFrame> dimming;
    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> numbLabel;

private:
    void refreshModel();
    void refreshPatch();
    void refreshInsert();
    void refreshFree();
    void openPicker();
    // The insert switch of the insert that holds the unit, or null.
    ncl::Cpar* insertSwitch() const;

    FxSlotSelect* const owner;
    const Options options;
    bool selected = false;
    bool free = true;
    ae::Cchannel* strip = nullptr;
    uint32_t stripColour = colours::black;
    int icon = 0;
    juce::Image addIcon, arrowIcon;
    ncl::Clistener modelListener{this, nullptr, modelId};
    ncl::Clistener patchListener{this, nullptr, patchId};
    ncl::Clistener insertListener{this, nullptr, insertId};
    ncl::Clistener colourListener{this, nullptr, colourId};
    ncl::Clistener nameListener{this, nullptr, nameId};
    ncl::Clistener iconListener{this, nullptr, iconId};
    gui_modules::KeptPicker<FxSelect> modelPicker;
};
