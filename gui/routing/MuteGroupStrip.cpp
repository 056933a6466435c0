/*
 * Builds one column for a mute group, with a name and number field above the member map, and turns
 * presses into pop-up editors. Both children let clicks through, so the strip gets each press
 * itself and picks the editor from its height alone. The name follows its parameter through a
 * listener.
 */
#include "gui/routing/MuteGroupStrip.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/routing/RoutingParts.h"
#include "gui/routing/SourceSelector.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"

#include <memory>

namespace
{
} // namespace

MuteGroupField::MuteGroupField(int w, int h, int group)
    : nameLabel(w - 4, 20, 16.0f, col_greyscale[0], {}, juce::Justification::centred),
      numberLabel(w - 4, 28, 20.0f, col_greyscale[5], juce::String(group + 1), juce::Justification::centred,
                  gui_modules::TextLabel::Weight::bold),
      nameListener(this,
                   routingparts::muteGroupAt(group) != nullptr ? routingparts::muteGroupAt(group)->namePar
                                                               : nullptr,
                   0)
{
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(numberLabel);
    setInterceptsMouseClicks(false, false);
    setSize(w, h);
    // Fills in the name at once, since the label starts empty and would otherwise wait for the
    // next change.
    listener_callback(0, nullptr);
}

void MuteGroupField::resized()
{
    layout::apply({{"name", nameLabel, {2, 0}}, {"number", numberLabel, {2, 20}}});
}

void MuteGroupField::listener_callback(int, ncl::Cnode*)
{
    // The cast relies on the listener being bound to namePar and nothing else. Without a group the
    // parameter is null and the label stays empty.
    if (auto* name = static_cast<ncl::CparStr*>(nameListener.get_par()))
        nameLabel.setText(juce::String::fromUTF8(name->textCopy().c_str()), juce::dontSendNotification);
}

void MuteGroupField::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour(juce::Colour(col_fixcol[12]));
    g.fillRoundedRectangle(area.withHeight(20.0f), 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(area.withTrimmedTop(20.0f), 2.0f);
}

MuteGroupStrip::MuteGroupStrip(int w, int h, int g)
    : group(g), nameField(80, 48, g), assignField(w, h - 56, g)
{
    addAndMakeVisible(nameField);
    addAndMakeVisible(assignField);
    setSize(w, h);
}

void MuteGroupStrip::resized()
{
    layout::apply({
        {"name", nameField, {(getWidth() - 80) / 2, 4}},
        {"members", assignField, {0, 56}},
    });
}

void MuteGroupStrip::mouseDown(const juce::MouseEvent& e)
{
    // Looked up on each press; without a group the press does nothing, as the pickers need a group
    // to work on.
    ae::Cgroup* g = routingparts::muteGroupAt(group);
    if (g == nullptr) return;
    const int y = e.getPosition().y;
    // Only y counts, across the full width. In a strip 400 high, 0 to 57 opens the name editor, 58
    // to 359 the channel picker and 360 to 399 the source picker.
    if (y <= nameFieldBottom)
    {
        auto editor = std::make_unique<SetupIconColName>();
        editor->setMuteGroup(group);
        // The call-out box takes ownership of the editor. With no parent component it opens on the
        // desktop, so the area it points at must be in screen coordinates.
        juce::CallOutBox::launchAsynchronously(std::move(editor), nameField.getScreenBounds(), nullptr);
    }
    else if (y < getHeight() - sourceAreaHeight)
        juce::CallOutBox::launchAsynchronously(std::make_unique<ChannelSelect>(g, 0),
                                               assignField.getScreenBounds(), nullptr);
    else
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<SourceSelector>(SourceSelector::MuteGroup, g, false),
            assignField.getScreenBounds(), nullptr);
}
