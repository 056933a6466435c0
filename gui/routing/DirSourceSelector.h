#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ChInfoField;

namespace ncl
{
class Cpar;
class CparInt;
} // namespace ncl

// The picker of the strip whose direct signal a user signal takes: the strip kind on show (chosen in
// a pop-up), a grid of that kind's strips with the one in use outlined, the tap point and the output
// side. A strip click writes the kind and strip and keeps the picker open; NONE resets all four and
// DONE only closes, both by clearing the control engine's overlay index.
class DirSourceSelector : public juce::Component,
                          public ncl::ClistenCallbackHandler,
                          public juce::Button::Listener
{
public:
    // 0: the direct source of a user signal.
    using DirSourceSelectType = int;

    static constexpr int kinds = 5;
    static constexpr int maxStrips = 40;

    DirSourceSelector(int width, int height, DirSourceSelectType type);
    ~DirSourceSelector() override;

    // Binds "grp", "in", "tap" and "lr" of a user signal; any may be null. The first binding opens
    // on the kind in use, later ones keep the kind the user left on show.
    void setParams(ncl::Cpar* group, ncl::Cpar* index, ncl::Cpar* tap, ncl::Cpar* out);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The kind on show, 0..4 (CH, AUX, BUS, MAIN, MTX).
    ncl::Cpar* kind() const;
    // Strips of the kind on show, and the grid panel that holds them.
    int stripCount() const;
    juce::Rectangle<int> gridPanel() const;
    // The tile outlined as the strip in use, or -1 when the bound value is not on show or out of range.
    int outlinedTile() const;

    const DirSourceSelectType selectType;
    const int originX = 360;
    gui_modules::IconButton noneButton;
    gui_modules::IconButton doneButton;
    gui_modules::jButton kindChooser;
    gui_modules::TextLabel titleLabel;
    gui_modules::TextLabel kindLabel;
    gui_modules::MultiSwitch tapSwitch;
    gui_modules::MultiSwitch outSwitch;
    std::array<std::unique_ptr<gui_modules::jButton>, maxStrips> cells;
    std::array<std::unique_ptr<ChInfoField>, maxStrips> tiles;

private:
    void refresh();
    void cellClicked(int j);
    void clearOverlay();

    ncl::Cpar* groupParam = nullptr;
    ncl::Cpar* indexParam = nullptr;
    ncl::Cpar* tapParam = nullptr;
    ncl::Cpar* outParam = nullptr;
    // Declared before the listeners, so that the kind listener lets go of it before it is freed.
    std::unique_ptr<ncl::CparInt> kindParam;
    ncl::Clistener groupListener{this, nullptr, 0};
    ncl::Clistener indexListener{this, nullptr, 1};
    ncl::Clistener kindListener{this, nullptr, 2};
    bool firstBind = true;
};
