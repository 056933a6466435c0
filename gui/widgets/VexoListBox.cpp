/*
 * Shows the choices of a parameter as rows of equal height, marks the current one and writes the
 * row that is clicked. Row j stands for position offset + j, except in mode 3, where the row's
 * text identifies the choice. The constructor, setParam and setStringArray fill the labels,
 * listener_callback finds the current row, and recolour and paint show it. Labels exist for the
 * first labelsCreated rows, so createLabels must run whenever rows grows.
 */
#include "gui/widgets/VexoListBox.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

namespace
{

const uint32_t textColour = colours::lightGrey;
const uint32_t disabledColour = colours::ashGrey;

} // namespace

VexoListBox::VexoListBox(int width, int height, int count, ncl::Cpar* par, VexoListBoxMode listMode)
    : VexoListBox(width, height, count, par, 0, listMode)
{
}

VexoListBox::VexoListBox(int width, int height, int count, ncl::Cpar* par, int firstStep,
                         VexoListBoxMode listMode)
    : listener(this, par, 0), mode(listMode), rowHeight(height), offset(firstStep),
      highlightColor(colours::mustard), currentTextColor(colours::black)
{
    // A count of 0 with a parameter means all steps from offset on: 8 steps and offset 2 give 6
    // rows, while offset 10 gives -2, which the next line lifts to 0.
    rows = juce::jmin(count != 0 || par == nullptr ? count : par->steps() - offset, maxRows);
    rows = juce::jmax(rows, 0);
    // Other modes keep the initial current until listener_callback or setStringArray sets it.
    if (mode == 0 && par != nullptr) current = par->getPos() - offset;
    createLabels(width);
    for (int j = 0; j < rows; ++j)
    {
        if (par != nullptr)
            labels[static_cast<size_t>(j)]->setText(juce::String::fromUTF8(par->getEnum(offset + j, false)),
                                                    juce::dontSendNotification);
        if (par != nullptr && offset + j == par->getPos())
            labels[static_cast<size_t>(j)]->setColour(juce::Label::textColourId,
                                                      juce::Colour(currentTextColor));
    }
    for (auto& e : enabled) e = true;
    setSize(width, rows * rowHeight);
}

ncl::Cpar* VexoListBox::param() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

// Labels are made on demand and kept until the list goes.
void VexoListBox::createLabels(int width)
{
    // Starting at labelsCreated keeps the earlier labels with their text and adds just the missing
    // ones.
    for (int j = labelsCreated; j < rows; ++j)
    {
        auto& label = labels[static_cast<size_t>(j)];
        label = std::make_unique<juce::Label>();
        label->setFont(fonts::bold(18.0f));
        label->setJustificationType(juce::Justification::centredLeft);
        label->setEditable(false);
        label->setInterceptsMouseClicks(false, false);
        label->setColour(juce::Label::textColourId, juce::Colour(textColour));
        label->setBounds(10, j * rowHeight, width, rowHeight);
        addAndMakeVisible(*label);
    }
    labelsCreated = juce::jmax(labelsCreated, rows);
}

void VexoListBox::setParam(ncl::Cpar* par, bool resize, int count, const char** texts)
{
    listener.reassign(par);
    if (par == nullptr) return;
    if (count < 1) count = par->steps() - offset;
    // Without resize, rows stays as it was and the height alone shrinks: 5 rows and a count of 3
    // show 3 rows.
    if (resize) rows = count;
    rows = juce::jlimit(0, maxRows, rows);
    createLabels(getWidth());
    setSize(getWidth(), juce::jmin(count, rows) * rowHeight);
    // A table holds `count` texts; rows past it keep their text and lie outside the list.
    const int filled = texts != nullptr ? juce::jmin(count, rows) : rows;
    for (int j = 0; j < filled; ++j)
    {
        const char* text = texts != nullptr ? texts[j] : par->getEnum(offset + j, false);
        labels[static_cast<size_t>(j)]->setText(juce::String::fromUTF8(text != nullptr ? text : ""),
                                                juce::dontSendNotification);
    }
    // This enables every row again, so calls to setEntryEnable have to follow setParam.
    for (auto& e : enabled) e = true;
    listener_callback(0, par);
}

void VexoListBox::setEntryEnable(int row, bool enable)
{
    if (row < 0 || row >= rows) return;
    enabled[row] = enable;
}

void VexoListBox::setStringArray(juce::StringArray strings)
{
    auto* par = param();
    const juce::String chosen =
        par != nullptr ? juce::String::fromUTF8(par->getString(false)) : juce::String();
    current = none;
    entries = rows;
    for (int j = 0; j < rows; ++j)
    {
        // JUCE returns an empty string for an index past the array's end, so a short array stops
        // the loop just as an empty entry does. With 5 rows and two strings, entries becomes 2
        // while rows stays 5.
        const juce::String s = strings[j];
        if (s.isEmpty())
        {
            entries = j;
            break;
        }
        labels[static_cast<size_t>(j)]->setText(s, juce::dontSendNotification);
        if (par != nullptr && current == none && s == chosen) current = j;
    }
    setSize(getWidth(), entries * rowHeight);
    recolour();
}

void VexoListBox::listener_callback(int id, ncl::Cnode*)
{
    auto* par = param();
    if (id == 0 && par != nullptr)
    {
        if (mode == 3)
        {
            current = none;
            const juce::String chosen = juce::String::fromUTF8(par->getString(false));
            // Labels from entries on may still hold older text, so the search stops there.
            for (int j = 0; j < juce::jmin(entries, rows); ++j)
                if (labels[static_cast<size_t>(j)]->getText() == chosen)
                {
                    current = j;
                    break;
                }
        }
        else
        {
            // The result can lie outside the list: position 1 with offset 2 gives -1, and paint
            // then draws no bar.
            current = par->getPos() - offset;
        }
    }
    recolour();
}

void VexoListBox::recolour()
{
    for (int j = 0; j < labelsCreated; ++j)
    {
        uint32_t colour = disabledColour;
        // The current row keeps its own colour even when it is disabled.
        if (j == current)
            colour = currentTextColor;
        else if (enabled[j])
            colour = textColour;
        labels[static_cast<size_t>(j)]->setColour(juce::Label::textColourId, juce::Colour(colour));
    }
    repaint();
}

void VexoListBox::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(colours::nearBlack));
    g.setColour(juce::Colour(colours::black));
    for (int j = 1; j < rows; ++j) g.fillRect(0, j * rowHeight, w, 2);
    // The bar covers the separator of its row but lies under the text, because JUCE paints child
    // labels after their parent.
    if (current >= 0 && current < rows)
    {
        g.setColour(juce::Colour(highlightColor));
        g.fillRect(0, current * rowHeight, w, rowHeight);
    }
}

// After a choice the list stops following the parameter; the call-out box that hosts it closes and
// deletes it.
void VexoListBox::mouseDown(const juce::MouseEvent& e)
{
    auto* par = param();
    if (par == nullptr || rowHeight <= 0) return;
    const int row = e.y / rowHeight;
    if (row < 0 || row >= rows || !enabled[row]) return;
    // Outside mode 3 the row number is enough: row 2 with offset 3 writes position 5.
    if (mode == 3)
        par->setString(labels[static_cast<size_t>(row)]->getText().toRawUTF8(), -1, false, 0);
    else
        par->setPos(offset + row, false, 0);
    listener.reassign(nullptr);
    // This stays last, since the list does not outlive the box that it closes.
    closer.close();
}

} // namespace gui_modules
