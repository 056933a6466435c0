#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ChannelStrip;
class FaderChannelStrip;
namespace ce
{
class Cfader;
}
namespace ncl
{
class CparInt;
}

// The columns of the main window's fader layer: per fader slot a mix-view strip above a fader
// strip. A pair is built the first time a layer shows its slot, since most layers show far fewer
// than 96 and each pair is hundreds of components; a layer change only builds the pairs it lacks,
// and hides, shows, moves and rebinds them. The columns sit in blocks of eight that draw nothing
// and take no clicks themselves: the window paints all areas to update (many small ones when
// meters change) through each child with the whole list of areas, so the section's few blocks cost
// far less than its 192 columns would, and a block's columns see only the block's share.
// It frames the column of the selected channel, solos a newly selected channel when select-to-solo
// asks for it, and steps the selection through the columns for the strip-selection keys.
class FaderSection : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numSlots = 96;
    static constexpr int numLayers = 11;
    static constexpr int pitch = 69;
    static constexpr int mixY = 6;
    static constexpr int faderY = 444;
    // Steps of setActiveChannelStrip besides -1 and +1.
    static constexpr int firstStrip = 0;
    static constexpr int lastStrip = 96;
    static constexpr int blockSize = 8;
    static constexpr int numBlocks = numSlots / blockSize;

    FaderSection();
    ~FaderSection() override;

    // Rebinds everything to the current layer.
    void initFaderSection();
    void setParams();
    // 0 first, 96 last, -1 previous, +1 next selectable column.
    void setActiveChannelStrip(int step);

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int getCount() const { return count; }
    // The pair of slot j; null while no layer has shown that slot.
    ChannelStrip* getChannelStrip(int j) const { return mixStrips[static_cast<size_t>(j)].get(); }
    FaderChannelStrip* getFaderStrip(int j) const { return faderStrips[static_cast<size_t>(j)].get(); }
    // The first column below the count that shows the selected strip, or -1.
    int selectedColumn() const;

    // The main window's layer choice, and its index 0..10 (a stored layer of a larger area is kept
    // in range).
    static ncl::CparInt* layerParam();
    static int currentLayer();
    static int clampLayer(int layer);
    // Slot j of layer `layer` of the editor's own fader area, or null.
    static ce::Cfader* slot(int layer, int j);
    // The number of slots shown for that layer.
    static int layerCount(int layer);

private:
    void buildColumn(int j);
    void placeColumns();
    void selectToSolo();
    // Selects the strip that slot j names; false when the slot cannot be selected from.
    bool selectFrom(int j) const;
    bool selectable(int j) const;
    bool showsSelection(int j) const;
    // Selects from the first selectable slot of from..to (either direction); its slot or -1.
    int scan(int from, int to) const;

    int count = numSlots;
    std::array<juce::Component, numBlocks> blocks;
    std::array<std::unique_ptr<ChannelStrip>, numSlots> mixStrips;
    std::array<std::unique_ptr<FaderChannelStrip>, numSlots> faderStrips;
    ncl::Clistener selListener{this, nullptr, 0};
    ncl::Clistener editListener{this, nullptr, 1};
    ncl::Clistener layerListener{this, nullptr, 2};
    ncl::Clistener countListener{this, nullptr, 3};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FaderSection)
};
