#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{
class TabButton;
class TextLabel;
} // namespace gui_modules
namespace ncl
{
class Cpar;
}

// One model of the picker: its preview and display name, bordered while the unit runs it. A click
// sets the unit's model and closes the picker.
class FxFrame : public juce::Component
{
public:
    // `position`: the place in the unit's model list that the tile offers; negative hides it.
    FxFrame(int w, int h, int position, int unit);

    void set_fxidx(int position);
    int position() const { return pos; }
    // The tile offers the model the unit runs now.
    bool inUse() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    std::unique_ptr<gui_modules::TextLabel> name;
    int unit;

private:
    int pos;
};

// The effect model picker: three category tabs (reverbs and time effects, standard effects,
// channel and EQ emulations) over up to 42 model tiles. Units 9..16 run the reduced model list and
// have no first tab. Built once and configured for each opening; out of its box it follows nothing.
class FxSelect : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numTabs = 3;
    static constexpr int numTiles = 42;
    static constexpr int columns = 6;
    enum ListenerId
    {
        unitId = 0,
        modelId = 1,
        categoryId = 2
    };

    FxSelect();
    // Configured at once; see configure.
    FxSelect(ncl::Cpar* category, int fx);
    ~FxSelect() override;

    // Prepares an opening. `category`: the host's remembered tab (0..2); `fx`: the 0-based unit, or
    // -1 for the one selected now.
    void configure(ncl::Cpar* category, int fx);
    // Unpacks every model's preview, so that no opening waits for one.
    void readyPictures();
    // Closes the call-out box after a choice in it, on the release when the choice was a press.
    void close() { closer.close(); }

    // The list position a tile of a tab offers a unit; -1 for an empty tile.
    static int offered(int tab, int tile, int unit);
    // The tab that shows a model code.
    static int tabOf(int code);

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    int unitIndex() const { return unit; }
    gui_modules::TabButton& tab(int i) const { return *tabs[static_cast<size_t>(i)]; }
    FxFrame& tile(int j) const { return *tiles[static_cast<size_t>(j)]; }

private:
    void showTiles();
    bool reducedList() const;

    ncl::Cpar* category = nullptr;
    int unit = -1;
    // Held, so that the previews stay decoded between openings.
    const juce::Image previews;
    std::array<std::unique_ptr<gui_modules::TabButton>, numTabs> tabs;
    std::array<std::unique_ptr<FxFrame>, numTiles> tiles;
    const juce::Rectangle<int> panel{2, 2, 1088, 708};
    ncl::Clistener modelListener{this, nullptr, modelId};
    ncl::Clistener unitListener{this, nullptr, unitId};
    ncl::Clistener categoryListener{this, nullptr, categoryId};

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
