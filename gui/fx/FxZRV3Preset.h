#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace ncl
{
class Cpar;
}

// The ZRV3 page's preset display: the browsed preset in the middle line, up to three neighbours
// above and below it in smaller type, the current preset highlighted.
class FxZRV3Preset : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int lines = 7;
    static constexpr juce::uint32 currentColour = colours::amber;

    FxZRV3Preset(int w, int h);
    ~FxZRV3Preset() override;

    void setParam(ncl::Cpar* browse, ncl::Cpar* preset, ncl::Cpar* load, ncl::Cpar* view);
    // The browse index moves to the current preset.
    void setActivePos();
    // Loads the browsed preset: `preset` takes it, then `load` is set.
    void loadPreset();
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The preset entry line `line` (0..6) shows with `browsed` in the middle of `count`, or none.
    static std::optional<int> lineEntry(int line, int browsed, int count);

    ncl::Cpar* browse = nullptr;
    ncl::Cpar* preset = nullptr;
    ncl::Cpar* load = nullptr;
    ncl::Cpar* view = nullptr;

private:
    ncl::Clistener browseListener{this, nullptr, 0};
};

// The whole preset list in columns, opened in a call-out from the ZRV3 page: a click on a name loads
// that preset and closes the list; a click anywhere else only closes it.
class PresetListBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int columns = 4;
    static constexpr int maxLabels = 200;
    static constexpr juce::uint32 textColour = colours::nearWhite;

    PresetListBox(int w, int h, ncl::Cpar* preset, ncl::Cpar* load);
    ~PresetListBox() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The entry at (x, y), or -1 left of the first column.
    int entryAt(juce::Point<int> at) const;

    const int columnWidth, rowHeight;
    int rows = 0;
    std::vector<std::unique_ptr<juce::Label>> labels;

private:
    void highlight(int hovered);

    ncl::Cpar* const preset;
    ncl::Cpar* const load;
    ncl::Clistener presetListener;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
