/*
 * Builds one column per mute group: a strip above a mute button bound to that group's mute
 * parameter. A name listener per group carries the group's name into the button caption, and the
 * visibility of the page switches the strips' assign fields on and off. Without an engine the
 * columns are still built, with null parameters behind the buttons and listeners.
 */
#include "gui/routing/MuteGroupsView.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"

MuteGroupsView::MuteGroupsView()
{
    setName("MuteGroupsView");
    for (int g = 0; g < groups; ++g)
    {
        const auto k = static_cast<size_t>(g);
        ae::Cgroup* group = AE != nullptr ? AE->mgrps[g] : nullptr;
        strips[k] = std::make_unique<MuteGroupStrip>(132, 382, g);
        addAndMakeVisible(*strips[k]);
        ncl::Cpar* mute = group != nullptr ? group->mute : nullptr;
        buttons[k] = std::make_unique<gui_modules::MuteSoloButton>(96, 40, mute, mute, "MGRP.X");
        buttons[k]->setColor(col_fixcol[12], 0);
        addAndMakeVisible(*buttons[k]);
        nameListeners[k] =
            std::make_unique<ncl::Clistener>(this, group != nullptr ? group->namePar : nullptr, g);
        // Fills the caption now instead of at the first name change. The listener has to exist
        // already, because the callback reads the name through it.
        listener_callback(g, nullptr);
    }
    setSize(1230, 440);
    visibilityChanged();
}

void MuteGroupsView::resized()
{
    for (int g = 0; g < groups; ++g)
    {
        const auto k = static_cast<size_t>(g);
        // Columns are 138 apart: group index 3 puts its strip at x 420 and its button at x 438.
        layout::apply({
            {"group", *strips[k], {6 + 138 * g, 6}},
            {"mute", *buttons[k], {24 + 138 * g, 396}},
        });
    }
}

void MuteGroupsView::listener_callback(int id, ncl::Cnode*)
{
    if (id < 0 || id >= groups) return;
    if (auto* name = static_cast<ncl::CparStr*>(nameListeners[static_cast<size_t>(id)]->get_par()))
        buttons[static_cast<size_t>(id)]->setButtonText(juce::String::fromUTF8(name->textCopy().c_str()));
}

// Hidden, the maps drop their tick and group listeners; shown again, they refresh at once.
void MuteGroupsView::visibilityChanged()
{
    for (auto& s : strips)
        if (s->assignField.isActive() != isVisible()) s->assignField.setActive(isVisible());
}
