#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TxtButton.h"
#include "model/control/page.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class MainComponent;
class NameEditor;
namespace ce
{
class Cfader;
class CfaderLayer;
} // namespace ce

// One strip of a virtual surface: shows the fader slot it is bound to, or the number of the slot
// it stands on when the layer has none there.
class SurfaceStrip : public juce::Component
{
public:
    void bind(ce::Cfader* node, int index);
    void setEmpty(int index);

    ce::Cfader* slot = nullptr;
    int slotIndex = -1;

protected:
    // What the strip shows; a plain strip shows nothing.
    virtual void show(ce::Cfader*, int) {}
    virtual void showEmpty(int) {}
};

// A virtual surface window's content: the layers of one of the console's seven fader areas as
// radio buttons, and a bank of 4, 8 or 12 strips on the fader slots of the chosen layer, moved
// along the layer by the bank buttons.
class VexoSurface : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int layerButtonCounts[7] = {7, 6, 7, 9, 5, 8, 8};
    static constexpr int stripCounts[7] = {12, 8, 4, 12, 4, 8, 8};
    // The fader-layer editor, which marks the layer it edits.
    static constexpr int editorPage = pageNumber(Page::faderAssign);
    // A bank button's (lit, unlit) colours.
    using ColourPair = std::pair<uint32_t, uint32_t>;
    static ColourPair open();
    static ColourPair closed();
    static ColourPair idle();

    // Builds strip j of a surface; the main window puts its fader strips here.
    static std::function<std::unique_ptr<SurfaceStrip>(int j)> makeStrip;

    VexoSurface(int index, MainComponent* owner);
    ~VexoSurface() override;

    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override {}
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    static int stripX(int j) { return 84 + 16 * (j / 4 + 1) + 69 * j; }

    int strips() const { return stripCounts[area]; }
    int offset() const;
    SurfaceStrip& strip(int j) { return *stripViews[static_cast<size_t>(j)]; }
    gui_modules::TxtButton& layerButton(int j) { return *layerButtons[static_cast<size_t>(j)]; }
    int layerButtonCount() const { return layerButtonCounts[area]; }
    gui_modules::TxtButton* narrowLeft() { return narrow[0].get(); }
    gui_modules::TxtButton* narrowRight() { return narrow[1].get(); }
    gui_modules::TxtButton* wideLeft() { return wide[0].get(); }
    gui_modules::TxtButton* wideRight() { return wide[1].get(); }
    gui_modules::IconButton& onTopButton() { return *onTop; }
    gui_modules::IconButton& editButton() { return *edit; }
    // The layer name editor the Edit button opened, while it exists.
    NameEditor* layerNameEditor() const;
    // Whether strip j wears the selection frame.
    bool framed(int j) const;

private:
    int layerChoice() const;
    ce::CfaderLayer* shownLayer() const;
    bool edited() const;
    bool assignedFrom(int from) const;
    void layerChanged();
    void refresh();
    void writeLayerNames();
    void colourBank();
    void moveBank(int step, bool right);

    const int area;
    ncl::Cpar* offsetPar = nullptr;
    ncl::Clistener layerListener;
    ncl::Clistener selectionListener;
    ncl::Clistener choiceListener;
    ncl::Clistener onTopListener;
    ncl::Clistener areaListener;
    std::array<std::unique_ptr<SurfaceStrip>, 12> stripViews;
    std::array<std::unique_ptr<gui_modules::TxtButton>, 9> layerButtons;
    std::array<std::unique_ptr<gui_modules::TxtButton>, 2> wide;
    std::array<std::unique_ptr<gui_modules::TxtButton>, 2> narrow;
    std::unique_ptr<gui_modules::IconButton> onTop;
    std::unique_ptr<gui_modules::IconButton> edit;
    juce::Component::SafePointer<NameEditor> nameEditor;
    // Last: a name editor still open goes before the panel it answers.
    CallOuts nameBoxes;
};
