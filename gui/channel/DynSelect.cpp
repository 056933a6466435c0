/*
 * A picker of model tiles, each tied for life to one list index, while its place in the grid
 * follows the model code found at that index. configure() binds a block and runs the listener
 * callback by hand, which binds the tiles and lays them out again. A press writes the tile's index
 * to the block's model parameter and asks the picker to close. Leaving the parent drops the
 * listener, so each opening needs a new configure().
 */
#include "gui/channel/DynSelect.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "model/dynamics_eq/ae_dynamics.h"

namespace
{
constexpr int previewHeight = 48;

// (row, column) of each model code. Code 32 is in no block's list, so its cell stays empty.
constexpr int dynCells[DynSelect::frameCount][2] = {
    {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 5}, {1, 2}, {5, 1}, {5, 0},
    {1, 3}, {1, 4}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {5, 3}, {5, 2}, {2, 4}, {3, 4}, {3, 2},
    {4, 0}, {4, 1}, {4, 2}, {4, 4}, {4, 5}, {3, 5}, {4, 3}, {2, 2}, {3, 3}, {2, 3}, {5, 4}};
} // namespace

DynFrame::DynFrame(int frameIndex)
    : index(frameIndex), name(width, 24, 16.0f, col_greyscale[6], "NAME", juce::Justification::centred)
{
    // Presses on the name must fall through to the tile, whose mouseDown() makes the choice.
    name.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(name);
    setSize(width, height);
}

void DynFrame::resized()
{
    layout::apply({{"name", name, {0, 60}}});
}

void DynFrame::setActiveDyn(ae::Cdynamics* b)
{
    block = b;
    if (b == nullptr || index >= b->mdl->steps())
    {
        setVisible(false);
        return;
    }
    name.setText(juce::String::fromUTF8(b->mdl->getEnum(index, false)), juce::dontSendNotification);
    setVisible(true);
    // Repaints even if the name is unchanged, since the frame may have to move to or from this
    // tile.
    repaint();
}

void DynFrame::mouseDown(const juce::MouseEvent&)
{
    if (block != nullptr) block->mdl->setPos(index, false, 0);
    if (auto* picker = findParentComponentOfClass<DynSelect>()) picker->close();
}

void DynFrame::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    const bool current = block != nullptr && block->mdl->getPos() == index;
    g.setColour(juce::Colour(current ? col_fixcol[16] : colours::black));
    g.drawRect(getLocalBounds().reduced(2), 4);
    const int row = previewRow();
    if (row < 0) return;
    const juce::Image strip = gui_modules::Pictures::get("dynpreviewV48RGB_png");
    // Copies one 48-pixel row unscaled: code 3 takes the strip from y = 144.
    g.drawImage(strip, 8, 8, strip.getWidth(), previewHeight, 0, previewHeight * row, strip.getWidth(),
                previewHeight);
}

int DynFrame::previewRow() const
{
    return block != nullptr ? block->getModelCode(index) : -1;
}

DynSelect::DynSelect() : previews(gui_modules::Pictures::get("dynpreviewV48RGB_png"))
{
    for (int j = 0; j < frameCount; ++j)
    {
        auto& f = frames[static_cast<size_t>(j)];
        f = std::make_unique<DynFrame>(j);
        addAndMakeVisible(*f);
    }
    setSize(1088, 616);
}

void DynSelect::resized()
{
    // Until a block is configured, the models stand in rows of six; then each in its model's cell.
    for (int j = 0; j < frameCount; ++j)
    {
        const bool listed = block != nullptr && j < block->mdl->steps();
        // An unlisted tile 7 goes to column 1, row 1, at (188, 108).
        const juce::Point<int> at =
            listed ? cellOf(block->getModelCode(j)) : juce::Point<int>(8 + 180 * (j % 6), 8 + 100 * (j / 6));
        layout::apply({{"model", *frames[static_cast<size_t>(j)], {at.x, at.y}}});
    }
}

void DynSelect::configure(ae::Cdynamics* b)
{
    block = b;
    listener.assign(b != nullptr ? b->mdl : nullptr);
    // A kept picker shows the block it opens for from its first paint, not the one before.
    listener_callback(0, nullptr);
}

void DynSelect::readyPictures()
{
    // Only the access made on construction matters; the pixel data is not used.
    const juce::Image::BitmapData whole(previews, juce::Image::BitmapData::readOnly);
}

void DynSelect::parentHierarchyChanged()
{
    if (getParentComponent() == nullptr) listener.reassign(nullptr);
}

juce::Point<int> DynSelect::cellOf(int modelCode)
{
    // Clamped so that an unknown code cannot index outside the table.
    modelCode = juce::jlimit(0, frameCount - 1, modelCode);
    const int row = dynCells[modelCode][0];
    // Rows from the third on sit 8 pixels lower: code 13, at row 2, column 0, gives (8, 216).
    return {8 + 180 * dynCells[modelCode][1], 8 + 100 * row + (row >= 2 ? 8 : 0)};
}

void DynSelect::listener_callback(int, ncl::Cnode*)
{
    if (block == nullptr) return;
    for (int j = 0; j < frameCount; ++j)
    {
        DynFrame& f = *frames[static_cast<size_t>(j)];
        if (j >= block->mdl->steps())
        {
            f.setVisible(false);
            continue;
        }
        f.setActiveDyn(block);
        f.setVisible(true);
    }
    // The same tile can hold another model code for another block, so its cell is worked out
    // again.
    resized();
}

void DynSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(getLocalBounds().reduced(2));
}
