#pragma once

#include "gui/assign/FaderBank.h"
#include "gui/assign/FaderDrop.h"
#include "gui/assign/FaderSlots.h"

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The fader-layer editor page: the slot tiles of the selected area and layer at the bank position,
// the strip of small slots for the whole layer and the frame that moves the bank.
class FaderAssign : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    static constexpr int slots = 96;

    FaderAssign();
    ~FaderAssign() override;

    // Reloads the selected layer; with `fromLayer` the bank moves to the layer's stored position.
    void init(bool fromLayer);

    void checkInsertOrOverwrite(int x, int y, bool);
    void moveFader(int x, int y, int type, int i, int dst, int from);
    void setNewFader(bool inBand, int type, int index, int dst);
    void setFramePos(int x);
    void setActiveSlots();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    // Whether the console model has the fader area (models 0 FULL, 1 RACK, 2 COMPACT).
    static bool areaOnModel(int model, int area);

    int initCount = 0;
    const FaderBank& bank() const { return frameBank; }
    const FaderDrop& dropState() const { return drop; }
    FaderSlot& tile(int j) { return *tiles[j]; }
    SmallSlot& smallSlot(int j) { return *small[j]; }
    juce::TextButton& bankToggle() { return toggle; }
    juce::TextButton& sectionButton() { return section; }

private:
    int area() const;
    int layerIndex() const;
    int strips() const;
    ce::ClayerEdit edit();
    void repaintRow();

    std::array<std::unique_ptr<FaderSlot>, slots> tiles;
    std::array<std::unique_ptr<SmallSlot>, slots> small;
    FrameSlots frame{this};
    juce::TextButton section{"SECTION"};
    juce::TextButton toggle;
    FaderBank frameBank;
    FaderDrop drop;
    int count = 0;
    std::unique_ptr<ncl::Clistener> areaListener;
    std::unique_ptr<ncl::Clistener> layerListener;
    std::unique_ptr<ncl::Clistener> bankListener;
    std::unique_ptr<ncl::Clistener> editorLayerListener;
};
