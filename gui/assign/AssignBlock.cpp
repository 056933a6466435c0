/*
 * Shows one block of the selected layer as a tile and turns a click on it into a selection.
 * setLayer() attaches the listener to the block, hides the controls the block lacks and runs
 * listener_callback(), which copies colour, captions and modes into the child widgets. mouseDown()
 * writes the chosen element and block index to the assignParam() and assignBlock() parameters, and
 * paint() reads them back to place the frame. The tile follows no block until setLayer() is
 * called, and needs another call after a layer change.
 */
#include "gui/assign/AssignBlock.h"
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "gui/assign/AssignSelection.h"
#include "gui/assign/ControlText.h"
#include "gui/base/Layout.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/Rotary.h"
#include "gui/widgets/TextLabel.h"
#include "model/control/ce.h"

namespace
{
constexpr int nameChars = 16;

// Looks the block up by the current layer position on each call, while the listener stays on the
// block found by the last setLayer().
ce::CuserControlBlock* shownBlock(int index)
{
    return CCE->user->layer(CE->cclayer->getPos())->block(index);
}
} // namespace

AssignBlock::AssignBlock(int i)
    : index(i),
      rotary(std::make_unique<gui_modules::Rotary>(40, 40, nullptr, "", gui_modules::Rotary::Arc::fromMinimum,
                                                   false, gui_modules::Rotary::Labels::beside))
{
    // The child widgets let clicks through, so mouseDown() gets them in the tile's own
    // coordinates.
    rotary->setInterceptsMouseClicks(false, false);
    layout::apply({{"rotary", *rotary, {20, 34}}});
    addAndMakeVisible(*rotary);
    for (int b = 0; b < 2; ++b)
    {
        auto& button = buttons[static_cast<size_t>(b)];
        button = std::make_unique<gui_modules::AssignButton>(48, 48);
        button->setInterceptsMouseClicks(false, false);
        layout::apply({{"button", *button, {16, b == 0 ? 88 : 146}}});
        addAndMakeVisible(*button);
    }
    const int labelY[3] = {20, 78, 136};
    for (int k = 0; k < 3; ++k)
    {
        auto& l = labels[static_cast<size_t>(k)];
        l = std::make_unique<gui_modules::TextLabel>(72, 16, 12.0f, colours::lightGrey, "",
                                                     juce::Justification::centred);
        layout::apply({{"caption", *l, {4, labelY[k]}}});
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
    setSize(80, 200);
}

AssignBlock::~AssignBlock() = default;

void AssignBlock::setLayer()
{
    ce::CuserControlBlock* b = shownBlock(index);
    listener.assign(b);
    rotary->setVisible(!b->noEncoder);
    labels[0]->setVisible(!b->noEncoder);
    buttons[1]->setVisible(!b->noLowerButton);
    labels[2]->setVisible(!b->noLowerButton);
    // Fills the tile at once instead of waiting for the block's next change.
    listener_callback(0, nullptr);
}

void AssignBlock::listener_callback(int, ncl::Cnode*)
{
    ce::CuserControlBlock* b = shownBlock(index);
    bar = b->led->getPos() != 0 ? cc_chcolors[std::clamp(b->col->getPos(), 0, 17)] : colours::black;
    // Trimming after the cut also drops a space left at the 16th character.
    for (int k = 0; k < 3; ++k)
        labels[static_cast<size_t>(k)]->setText(
            controlText::elementLabel(b->elements[k], "|").substring(0, nameChars).trim(),
            juce::dontSendNotification);
    rotary->arcColour = b->elements[0]->mode->getPos() != 0 ? colours::lightGrey : colours::dimGrey;
    for (int k = 0; k < 2; ++k)
    {
        buttons[static_cast<size_t>(k)]->colored = b->elements[k + 1]->mode->getPos() != 0;
        buttons[static_cast<size_t>(k)]->repaint();
    }
    if (CE->cclayer->getPos() == 0 && index >= 2)
        labels[1]->setColour(juce::Label::textColourId,
                             juce::Colour(CE->guiprefs->vexoModel->getPos() == userLayers::modelCompact
                                              ? colours::dimGrey
                                              : colours::lightGrey));
    repaint();
}

void AssignBlock::mouseDown(const juce::MouseEvent& e)
{
    const int layer = CE->cclayer->getPos();
    int element = -1;
    // The knob can be picked on numbered layers only; a click above y = 70 that fails this test
    // matches neither button range and selects nothing. A click at y = 160 picks the lower button,
    // but not on layer 0.
    if (e.y <= 69) element = layer >= userLayers::firstNumbered && rotary->isVisible() ? 0 : -1;
    if (element < 0 && e.y >= 70 && e.y <= 149 && buttons[0]->isVisible()) element = 1;
    if (element < 0 && e.y >= 70 && e.y <= 219 && layer > 0 && buttons[1]->isVisible() &&
        (e.y >= 150 || !buttons[0]->isVisible()))
        element = 2;
    if (element < 0) return;
    assignParam().setPos(element);
    assignBlock().setPos(index);
    repaint();
}

void AssignBlock::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    if (CE->cclayer->getPos() >= userLayers::firstNumbered)
    {
        g.setColour(juce::Colour(bar));
        g.fillRoundedRectangle(4.0f, 4.0f, w - 8.0f, 8.0f, 3.0f);
    }
    if (assignBlock().getPos() != index) return;
    const int p = assignParam().getPos();
    // Button frames start 2 pixels above their captions: element 1 gives 58 + 18 = 76 for the
    // caption at 78, element 2 gives 134 for 136.
    const float y = p == 0 ? 14.0f : static_cast<float>(58 * p + 18);
    g.setColour(juce::Colour(colours::mustard));
    g.drawRoundedRectangle(2.0f, y, w - 4.0f, 60.0f, 3.0f, 3.0f);
}
