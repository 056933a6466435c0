/*
 * Lists the steps of one value slot, or the parameters of one effect unit, as seven text labels
 * over the boxes the base list paints. setParam stores what the wording depends on, binds the slot
 * and calls show; listener_callback then corrects the offset, words each row and marks the
 * selected one. The effect table reuses the labels and painting but words its rows with
 * fxParamRow.
 */
#include "gui/assign/AssignParamTable.h"

#include "core/colors.h"
#include "gui/assign/AssignRowText.h"
#include "gui/base/Layout.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/control/ce_usercontrol.h"

namespace
{
constexpr int valueOffsets = 256;
constexpr int fxOffsets = 100;
constexpr int initialBar = 10;
} // namespace

AssignParamTable::AssignParamTable(int width, int height, int col)
    : AssignParamTable(width, height, col, valueOffsets)
{
}

AssignParamTable::AssignParamTable(int width, int height, int col, int offsetMax)
    : AssignList(width, height, offsetMax, initialBar), column(col)
{
    for (int j = 0; j < rows; ++j)
    {
        auto& l = labels[static_cast<size_t>(j)];
        l = std::make_unique<gui_modules::TextLabel>(width - 72, 42, 18.0f, colours::lightGrey, "",
                                                     juce::Justification::centredLeft);
        layout::apply({{"parameter", *l, {12, 4 + pitch * j}}});
        // Clicks must fall through the label to the list, whose mouseDown picks the row.
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
}

AssignParamTable::~AssignParamTable() = default;

void AssignParamTable::setParam(bool scrollToValue, int type, bool enc, bool second)
{
    // Stored before show, whose refresh words the rows from these values.
    functionType = type;
    encoder = enc;
    secondColumn = second;
    ncl::Cpar* slot = selectedAssignElement()->slot[column];
    const int entries = assignRows::valueCount(slot);
    rebind(slot, entries, entries);
    show(scrollToValue);
}

void AssignParamTable::setRow(int j, const juce::String& text, bool greyed, bool keepColour)
{
    auto& l = *labels[static_cast<size_t>(j)];
    l.setText(text, juce::dontSendNotification);
    if (!keepColour)
        l.setColour(juce::Label::textColourId, juce::Colour(greyed ? colours::dimGrey : colours::lightGrey));
}

void AssignParamTable::listener_callback(int, ncl::Cnode*)
{
    if (count > rows)
    {
        // An offset kept from a longer list can exceed what the bar now allows. The write reports
        // back to this list, by then with the offset in range.
        if (offset() > bar->getMaxOffset()) offsetPar->setPos(bar->getMaxOffset());
    }
    else if (offset() != 0)
        offsetPar->setPos(0);
    bar->setBarPosition(offset());
    ncl::Cpar* slot = bound();
    for (int j = 0; j < rows; ++j)
    {
        const int k = offset() + j;
        // With 5 entries, rows 5 and 6 come out blank; their colour is left alone because no text
        // shows in it.
        if (slot == nullptr || k >= count)
        {
            setRow(j, "", false, true);
            continue;
        }
        const assignRows::Row r = assignRows::valueRow(slot, functionType, encoder, secondColumn, k);
        setRow(j, r.text, r.greyed, false);
    }
    markSelected();
    repaint();
}

void AssignParamTable::paint(juce::Graphics& g)
{
    paintRows(g, getWidth() - 56);
}

AssignFxParamTable::AssignFxParamTable(int width, int height, int col)
    : AssignParamTable(width, height, col, fxOffsets)
{
}

void AssignFxParamTable::setParam(bool scrollToValue, int u, bool enc)
{
    unit = u;
    encoder = enc;
    ncl::Cpar* slot = selectedAssignElement()->slot[column];
    // Uses the plain step count, without the shortening valueCount makes for the other table.
    rebind(slot, slot->steps(), slot->steps());
    show(scrollToValue);
}

void AssignFxParamTable::listener_callback(int, ncl::Cnode*)
{
    if (count > rows)
    {
        if (offset() > bar->getMaxOffset()) offsetPar->setPos(bar->getMaxOffset());
        bar->setBarPosition(offset());
    }
    else if (offset() != 0)
        offsetPar->setPos(0);
    for (int j = 0; j < rows; ++j)
    {
        bool keep = false;
        // Entries are not compared with count here, since fxParamRow itself returns blank rows
        // past its last parameter.
        const assignRows::Row r = assignRows::fxParamRow(unit, encoder, offset() + j, keep);
        setRow(j, r.text, r.greyed, keep);
    }
    markSelected();
    repaint();
}
