/*
 * Assembles the meter page from its blocks, two level scales and the settings overlay. The tool
 * selector's listener shows or hides the overlay, and the page's own visibility switches metering
 * in the blocks on and off.
 */
#include "gui/routing/MeterView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/routing/MeterSetup.h"
#include "gui/widgets/MeterScale.h"
#include "model/control/ce.h"

namespace
{
// Indexed by block number, not by place: the lower row reads 6, 7, 10, 11, 8, 9 from left to
// right. The main block at 916 is only 100 wide, so it ends at 1016, just before block 9.
const juce::Point<int> blockPositions[MeterBlock::numBlocks] = {
    {32, 6},   {230, 6},   {428, 6},   {626, 6},    {824, 6},   {1022, 6},
    {32, 224}, {230, 224}, {916, 224}, {1022, 224}, {478, 224}, {676, 224},
};
} // namespace

MeterView::MeterView() : toolListener(this, nullptr, 0)
{
    setName("MeterView");
    // It fills all of itself, and its blocks all of theirs: a meter's repaint stops at them.
    setOpaque(true);
    for (int b = 0; b < MeterBlock::numBlocks; ++b)
    {
        auto& block = blocks[static_cast<size_t>(b)];
        block = std::make_unique<MeterBlock>(b == MeterBlock::mainBlock ? 100 : 192, 212, b);
        addAndMakeVisible(*block);
    }
    for (auto& scale : scales)
    {
        scale = std::make_unique<gui_modules::MeterScale>(30, 120, gui_modules::Meter::Type::leds37Fine,
                                                          gui_modules::MeterScale::Captions::column);
        addAndMakeVisible(*scale);
    }
    setup = std::make_unique<MeterSetup>();
    addChildComponent(*setup);
    // Attached only now, because the callback uses `setup`.
    toolListener.reassign(CE->tool);
    listener_callback(0, CE->tool);
    // A new component is invisible and gets no notice of that, while blocks start with metering
    // on. This call turns them off until the page is shown.
    visibilityChanged();
}

MeterView::~MeterView() = default;

void MeterView::listener_callback(int, ncl::Cnode*)
{
    setup->setVisible(CE->tool->getPos() == 1);
    // Keeps the overlay above the blocks without taking the keyboard focus.
    if (setup->isVisible()) setup->toFront(false);
}

void MeterView::visibilityChanged()
{
    for (auto& b : blocks) b->setMetering(isVisible());
}

void MeterView::resized()
{
    for (int b = 0; b < MeterBlock::numBlocks; ++b)
        layout::apply(
            {{"block", *blocks[static_cast<size_t>(b)], {blockPositions[b].x, blockPositions[b].y}}});
    layout::apply({
        {"scale", *scales[0], {6, 66}},
        {"scale", *scales[1], {6, 284}},
        {"settings", *setup, getLocalBounds(), layout::Overlap::cover},
    });
}

void MeterView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    for (const juce::Rectangle<int> cell :
         {juce::Rectangle<int>(6, 6, 32, 24), juce::Rectangle<int>(6, 36, 32, 180),
          juce::Rectangle<int>(6, 224, 32, 24), juce::Rectangle<int>(6, 254, 32, 180)})
        g.fillRect(cell);
}
