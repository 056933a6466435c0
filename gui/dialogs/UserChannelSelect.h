#pragma once

#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/DcaSelBox.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Textbox.h"
#include "gui/widgets/TxtButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ce
{
class CfaderLayer;
}

// The editor of one fader layer of the editor's own fader area: a tile per strip and DCA, marked
// while the layer shows it; a click appends the tile to the layer or removes it and closes the gap.
// Every change is written to the layer at once.
class UserChannelSelect : public juce::Component, public juce::Button::Listener, public SelectBoxOwner
{
public:
    static constexpr int numStripTiles = 76;
    static constexpr int numDcaTiles = 16;
    static constexpr int numTiles = numStripTiles + numDcaTiles;

    UserChannelSelect(juce::Component* mainWindow, int layer);
    ~UserChannelSelect() override;

    void initSelectBoxes();
    void selectBoxClicked(int tile, bool select) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    bool isMarked(int tile) const;

    const int layerIndex;
    std::array<std::unique_ptr<ChannelSelBox>, numStripTiles> tiles;
    std::array<std::unique_ptr<DcaSelBox>, numDcaTiles> dcaTiles;
    gui_modules::TxtButton blankButton;
    std::unique_ptr<gui_modules::IconButton> initButton;
    gui_modules::TxtButton clearAllButton;
    std::unique_ptr<gui_modules::Textbox> nameBox;
    gui_modules::IconButton closeButton;
    gui_modules::TxtButton loadButton;
    gui_modules::TxtButton saveButton;
    AlertWin confirmBox;

private:
    ce::CfaderLayer* layer() const;
    int count() const;
    void recount();
    // Slot m takes the type, number and destination of slot m + 1, for m = from..last - 1; the
    // last slot is emptied, so that no slot appears twice.
    void moveUp(int from, int last);
    void setMark(int tile, bool on);

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
