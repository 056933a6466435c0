/*
 * Lists the audio engine's strips in a scrolling column of tiles and marks the selected one.
 * setParam() stores the first strip and binds the list to one slot of the selected assign element;
 * listener_callback() maps each visible row to a strip through AssignChannel::setChannel().
 * Scrolling moves no tiles: the same ones are pointed at other strips. Between scrolls a tile
 * follows its strip's colour, name and icon through its own listeners.
 */
#include "gui/assign/AssignChannelTable.h"
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/control/ce_usercontrol.h"

namespace
{
constexpr int stripListOffsets = 69;
constexpr int stripListCount = 76;

juce::String longName(ae::Cchannel* s)
{
    // The pointer is held in n, so the null test and the conversion see the same text. A null or
    // empty text falls back to the strip's name, then to "?".
    const char* n = s->longName.load();
    if (n == nullptr || *n == '\0') n = s->name.load();
    return n != nullptr && *n != '\0' ? juce::String::fromUTF8(n) : juce::String("?");
}
} // namespace

AssignChannel::AssignChannel(int width, int height, int index)
    : nameLabel(std::make_unique<gui_modules::TextLabel>(140, 42, 18.0f, colours::lightGrey, "",
                                                         juce::Justification::centred)),
      shortLabel(std::make_unique<gui_modules::TextLabel>(40, 42, 18.0f, colours::lightGrey, "",
                                                          juce::Justification::centred))
{
    layout::apply({{"name", *nameLabel, {70, 0}}, {"short name", *shortLabel, {12, 0}}});
    addAndMakeVisible(*nameLabel);
    addAndMakeVisible(*shortLabel);
    setChannel(index);
    setSize(width, height);
}

AssignChannel::~AssignChannel() = default;

void AssignChannel::setChannel(int idx)
{
    // An index outside 0 to 75 leaves the tile empty, as when offset, row and first strip add up
    // to 76 or more.
    channel = idx >= 0 && idx < stripListCount ? CaudioEngine::stripAt(idx) : nullptr;
    if (channel == nullptr)
    {
        // Detaching the listeners stops the tile from following the strip it showed before. The
        // old icon value may stay, since paint() draws an icon only with a channel.
        colourListener.reassign(nullptr);
        nameListener.reassign(nullptr);
        iconListener.reassign(nullptr);
        barColour = colours::black;
        nameLabel->setText("", juce::dontSendNotification);
        shortLabel->setText("", juce::dontSendNotification);
    }
    else
    {
        colourListener.reassign(channel->actCol);
        nameListener.reassign(channel->actName);
        iconListener.reassign(channel->actIcon);
        barColour = cc_chcolors[std::clamp(userLayers::stepOf(channel->actCol), 0, 17)];
        icon = userLayers::stepOf(channel->actIcon);
        nameLabel->setText(juce::String::fromUTF8(channel->actName->textCopy().c_str()),
                           juce::dontSendNotification);
        shortLabel->setText(longName(channel), juce::dontSendNotification);
    }
    repaint();
}

void AssignChannel::listener_callback(int id, ncl::Cnode* node)
{
    if (channel == nullptr) return;
    switch (id)
    {
    case 0:
        barColour = cc_chcolors[std::clamp(userLayers::stepOf(channel->actCol), 0, 17)];
        break;
    case 1:
        nameLabel->setText(juce::String::fromUTF8(channel->actName->textCopy().c_str()),
                           juce::dontSendNotification);
        break;
    case 2:
        icon = userLayers::stepOf(channel->actIcon);
        break;
    default:
        break;
    }
    repaint();
}

void AssignChannel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(barColour));
    g.fillRect(0, 0, 8, getHeight());
    if (channel != nullptr) drawChnIconS_W(g, 52, 4, icon, col_greyscale[8]);
    // Drawn last, so the frame lies over the colour bar and the icon.
    if (selected)
    {
        g.setColour(juce::Colour(colours::mustard));
        g.drawRoundedRectangle(1.0f, 1.0f, static_cast<float>(getWidth() - 2),
                               static_cast<float>(getHeight() - 2), 2.0f, 3.0f);
    }
}

AssignChannelTable::AssignChannelTable(int width, int height, int col)
    : AssignList(width, height, stripListOffsets, stripListCount), column(col)
{
    for (int j = 0; j < rows; ++j)
    {
        auto& t = tiles[static_cast<size_t>(j)];
        t = std::make_unique<AssignChannel>(212, 42, j);
        layout::apply({{"channel", *t, {4, 4 + pitch * j}}});
        // Clicks pass through the tile to the list behind it.
        t->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*t);
    }
}

AssignChannelTable::~AssignChannelTable() = default;

void AssignChannelTable::setParam(bool scrollToValue, int n, int firstStrip)
{
    // Set before the list is refreshed, because listener_callback() adds it to each row: first
    // strip 32, offset 4 and row 3 give strip 39.
    first = firstStrip;
    rebind(selectedAssignElement()->slot[column], n, n - rows);
    show(scrollToValue);
}

void AssignChannelTable::listener_callback(int, ncl::Cnode*)
{
    for (int j = 0; j < rows; ++j) tiles[static_cast<size_t>(j)]->setChannel(offset() + j + first);
    bar->setBarPosition(offset());
    // markSelected() has to run before the loop that compares each row with selected, or the frame
    // could stay on the previous row.
    markSelected();
    for (int j = 0; j < rows; ++j) tiles[static_cast<size_t>(j)]->selected = j == selected;
    repaint();
}

void AssignChannelTable::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
}
