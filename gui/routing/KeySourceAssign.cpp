/*
 * Lets the user pick the key source of a side chain from a grid of strip tiles or the SELF button.
 * setParam binds the source parameter and gives each tile its value and strip for the selected
 * strip's kind. A tile keeps no copy of the choice: it reads the owner's parameter when it draws
 * its frame, and a click writes its value plus one there before asking the owner to close.
 * Position 0 is left to SELF.
 */
#include "gui/routing/KeySourceAssign.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

namespace
{
constexpr int inputChannels = 40;
constexpr uint32_t frameColour = colours::amber;

// For a strip other than an input channel, each tile's strip and value; -1 hides the tile. The
// values follow the bus-type list: buses, mains, matrices, then aux.
struct BusTile
{
    int strip;
    int v;
};
// The values run on without a gap although the grid has one: tiles 20 to 23 are hidden, so tiles
// from 24 on subtract 4. Tile 24 shows strip 68 with value 20, and tile 33 shows strip 41 with
// value 29.
BusTile busTile(int j)
{
    if (j < 16) return {48 + j, j};
    if (j < 20) return {64 + j - 16, j};
    if (j < 24) return {-1, -1};
    if (j < 32) return {68 + j - 24, j - 4};
    return {40 + j - 32, j - 4};
}
} // namespace

KeySource::KeySource(int w, int h, int value, KeySourceAssign* o)
    : info(w - 8, h - 8, false), v(value), owner(o)
{
    info.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(info);
    if (v >= 0) info.setChannel(v);
    setSize(w, h);
}

void KeySource::resized()
{
    layout::apply({{"channel", info, {4, 4}}});
}

void KeySource::show(int value, int strip)
{
    v = value;
    setVisible(v >= 0);
    if (v >= 0) info.setChannel(strip);
    repaint();
}

bool KeySource::framed() const
{
    const ncl::Cpar* src = owner->param();
    // The test of v matters: a hidden tile's -1 plus one would equal position 0, which is SELF.
    return v >= 0 && src != nullptr && src->getPos() == v + 1;
}

void KeySource::mouseDown(const juce::MouseEvent&)
{
    if (v < 0) return;
    if (ncl::Cpar* src = owner->param()) src->setPos(v + 1, false, 0);
    owner->close();
}

void KeySource::paint(juce::Graphics& g)
{
    if (framed())
    {
        g.setColour(juce::Colour(frameColour));
        g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(2.0f), 4.0f, 4.0f);
    }
    // Squares off the inner side of the frame's rounded corners; the 4-pixel stroke stays visible
    // around the plate.
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRect(4, 4, getWidth() - 8, getHeight() - 8);
}

KeySourceAssign::KeySourceAssign(int w, int h, bool)
    : title(w, 44, 24.0f, col_greyscale[8], "SELECT CHANNEL", juce::Justification::centred),
      closeButton(96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
                  gui_modules::IconButton::Style::nameLeftIconRight, colours::lightGrey, col_greyscale[8],
                  colours::midGrey),
      selfButton(96, 36, nullptr, "SELF", {}, false)
{
    addAndMakeVisible(title);
    closeButton.addListener(this);
    addAndMakeVisible(closeButton);
    selfButton.radioPos = 0;
    selfButton.fixedPos = true;
    selfButton.fixedPosValue = 0;
    addAndMakeVisible(selfButton);
    for (int j = 0; j < tileCount; ++j)
    {
        auto& tile = tiles[static_cast<size_t>(j)];
        tile = std::make_unique<KeySource>(104, 72, j, this);
        addAndMakeVisible(*tile);
    }
    // setSize calls resized, which dereferences the tiles, so it comes after the loop that creates
    // them.
    setSize(w, h);
}

void KeySourceAssign::resized()
{
    layout::apply({
        {"title", title, {0, 0}},
        {"close", closeButton, {getWidth() - 106, 4}},
        {"self", selfButton, {12, 4}},
    });
    // Eight columns at a pitch of 108 by 76 leave 4 pixels between tiles. Tile 33 is column 1 of
    // row 4, at 116, 360.
    for (int j = 0; j < tileCount; ++j)
        layout::apply({{"channel", *tiles[static_cast<size_t>(j)], {8 + 108 * (j % 8), 56 + 76 * (j / 8)}}});
}

KeySourceAssign::~KeySourceAssign()
{
    closeButton.removeListener(this);
    selfButton.removeListener(this);
}

void KeySourceAssign::setParam(ncl::Cpar* source)
{
    src = source;
    // The button writes "src" through its own listener, added first, before this one closes.
    selfButton.setParam(src);
    selfButton.addListener(this);
    // Without CE, strip 0 counts as selected, which gives the input channel layout, where tile
    // number, strip and value are equal.
    const int selected = CE != nullptr ? CE->selidx->getPos() : 0;
    for (int j = 0; j < tileCount; ++j)
    {
        KeySource& tile = *tiles[static_cast<size_t>(j)];
        if (selected < inputChannels)
            tile.show(j, j);
        else
            tile.show(busTile(j).v, busTile(j).strip);
    }
}

void KeySourceAssign::close()
{
    closer.close();
}

void KeySourceAssign::buttonClicked(juce::Button*)
{
    close();
}

void KeySourceAssign::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 0, getWidth(), 46);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRect(0, 46, getWidth(), 2);
}
