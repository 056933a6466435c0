/*
 * Edits four parameters that together name a mixer strip as a source: kind, strip within the kind,
 * tap point and side. The buttons are built once and setParams binds them. A change of the kind
 * parameter arrives in listener_callback, and refresh then shows and renames as many strip buttons
 * as that kind has. DONE only sets the pop-up selector to 0.
 */
#include "gui/dialogs/DirSourceSelector.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce.h"

namespace
{
const char* const kindTexts[DirSourceSelector::kinds] = {"CH", "AUX", "BUS", "MAIN", "MTX"};
// Strips of each kind, in strip order.
constexpr int kindStrips[DirSourceSelector::kinds] = {40, 8, 16, 4, 8};
const char* const tapTexts[2] = {"TAP", "POST"};
const char* const busTapTexts[2] = {"PRE", "POST"};
constexpr uint32_t lit = 0xFFF0CB5C;
} // namespace

DirSourceSelector::DirSourceSelector(int width, int height, int)
{
    for (int k = 0; k < kinds; ++k)
    {
        // Kind buttons stand for 1 to 5, which leaves 0 for no kind; refresh relies on this
        // offset.
        kindButtons[k] =
            std::make_unique<gui_modules::RadioSwitch>(96, 40, k + 1, kindTexts[k], nullptr, lit, false);
        kindButtons[k]->setTopLeftPosition(16 + 104 * k, 12);
        addAndMakeVisible(*kindButtons[k]);
    }
    for (int i = 0; i < maxStrips; ++i)
    {
        // The value is the position within the chosen kind, not the overall strip index, so the
        // same buttons serve every kind.
        stripButtons[i] = std::make_unique<gui_modules::RadioSwitch>(88, 52, i, "", nullptr, lit, false);
        // Ten buttons to a row: button 23 lands in column 3 of row 2, at x 304 and y 188.
        stripButtons[i]->setTopLeftPosition(16 + 96 * (i % 10), 68 + 60 * (i / 10));
        // Added hidden, as refresh decides which ones show.
        addChildComponent(*stripButtons[i]);
    }
    tapSwitch = std::make_unique<gui_modules::MultiSwitch>(102, 36, 5, nullptr, tapTexts, false);
    tapSwitch->setTopLeftPosition(1000, 68);
    addAndMakeVisible(*tapSwitch);
    const char* const sideTexts[3] = {"L + R", "L", "R"};
    for (int k = 0; k < 3; ++k)
    {
        sideSwitches[k] = std::make_unique<gui_modules::RadioSwitch>(56, 36, k, sideTexts[k], nullptr,
                                                                     k == 0 ? 0xFF4175C8 : 0xFF829900, false);
        sideSwitches[k]->setTopLeftPosition(1000 + 64 * k, 124);
        addAndMakeVisible(*sideSwitches[k]);
    }
    doneButton = std::make_unique<gui_modules::IconButton>(
        100, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "DONE", 5, 0xFFCBCBCB, 1, 0xFF8E8E8E);
    doneButton->setTopLeftPosition(width - 128, 12);
    doneButton->addListener(this);
    addAndMakeVisible(*doneButton);
    setSize(width, height);
}

void DirSourceSelector::setParams(ncl::Cpar* group, ncl::Cpar* index, ncl::Cpar* tap, ncl::Cpar* side)
{
    groupPar = group;
    groupListener.reassign(group);
    for (auto& b : kindButtons) b->setParam(group);
    for (auto& b : stripButtons) b->setParam(index);
    tapSwitch->setParam(tap);
    for (auto& b : sideSwitches) b->setParam(side);
    // Called directly so that names and visibility match the new kind without waiting for it to
    // change.
    refresh();
}

void DirSourceSelector::refresh()
{
    const int k = groupPar != nullptr ? groupPar->getPos() : 0;
    const int count = k >= 1 && k <= kinds ? kindStrips[k - 1] : 0;
    int first = 0;
    // Adds up the kinds before k: for BUS, k is 3 and first is 40 + 8 = 48, so its buttons name
    // strips 48 to 63. The second condition keeps an out-of-range k inside the table.
    for (int j = 1; j < k && j <= kinds; ++j) first += kindStrips[j - 1];
    for (int i = 0; i < maxStrips; ++i)
    {
        const bool shown = i < count;
        stripButtons[i]->setVisible(shown);
        if (!shown) continue;
        const ae::Cchannel* strip = CaudioEngine::stripAt(first + i);
        stripButtons[i]->label->setText(juce::String::fromUTF8(strip != nullptr ? strip->shownName() : "?"),
                                        juce::dontSendNotification);
    }
    // Kinds 3 to 5 are BUS, MAIN and MTX, which offer PRE instead of TAP.
    tapSwitch->setText(k >= 3 ? busTapTexts : tapTexts);
    repaint();
}

void DirSourceSelector::listener_callback(int, ncl::Cnode*)
{
    refresh();
}

void DirSourceSelector::buttonClicked(juce::Button* b)
{
    if (b == doneButton.get() && CE != nullptr) CE->popup->setPos(0);
}

void DirSourceSelector::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
}
