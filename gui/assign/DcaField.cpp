/*
 * Draws one DCA as a colour bar above a grey body with number, name and icon, and keeps it up to
 * date. setDca() points three listeners at the group's colour, name and icon parameters and reads
 * their present values. Later changes come through listener_callback(), which refreshes the one
 * value and repaints.
 */
#include "gui/assign/DcaField.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae_groups.h"

namespace
{
enum DcaListenerId
{
    dcaColourId = 0,
    dcaNameId = 1,
    dcaIconId = 2
};
} // namespace

DcaField::DcaField(int w, int h, ae::Cgroup* group)
    : colour(col_fixcol[17]),
      numberLabel(50, 24, 20.0f, col_greyscale[5], "", juce::Justification::centredLeft),
      nameLabel(w - 4, 18, 16.0f, col_greyscale[0], "", juce::Justification::centred),
      colListener(this, nullptr, dcaColourId), nameListener(this, nullptr, dcaNameId),
      iconListener(this, nullptr, dcaIconId)
{
    setSize(w, h);
    setInterceptsMouseClicks(false, false);
    layout::apply({
        {"number", numberLabel, {4, 20}},
        {"name", nameLabel, {2, 0}},
    });
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(nameLabel);
    setDca(group);
}

void DcaField::setDca(ae::Cgroup* group)
{
    // A null group leaves the listeners, and so the DCA shown so far, as they are. In the
    // constructor that means the default colour, no icon and empty texts.
    if (group != nullptr)
    {
        colListener.reassign(group->col);
        nameListener.reassign(group->namePar);
        iconListener.reassign(group->icon);
        colour = chColor(strips::stepOf(group->col));
        icon = strips::stepOf(group->icon);
        // Group index 0 shows as "D1".
        numberLabel.setText("D" + juce::String(group->groupIndex + 1), juce::dontSendNotification);
        readName();
    }
    repaint();
}

void DcaField::readName()
{
    // The listener's own parameter is the source, so no group pointer has to be kept. Without a
    // string parameter the name is empty.
    const auto* name = dynamic_cast<const ncl::CparStr*>(nameListener.get_par());
    nameLabel.setText(name != nullptr ? juce::String(name->getStrRef()->c_str()) : juce::String(),
                      juce::dontSendNotification);
}

void DcaField::listener_callback(int id, ncl::Cnode* node)
{
    if (id == dcaColourId)
        colour = chColor(strips::stepOf(dynamic_cast<ncl::Cpar*>(node)));
    else if (id == dcaNameId)
        readName();
    else if (id == dcaIconId)
        icon = strips::stepOf(dynamic_cast<ncl::Cpar*>(node));
    repaint();
}

void DcaField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 16.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 16, w, h - 16);
    // Icon 0 means none. Others start 32 pixels in from the right and bottom edges.
    if (icon != 0) drawChnIconS_W(g, w - 32, h - 32, icon, col_greyscale[5]);
}
