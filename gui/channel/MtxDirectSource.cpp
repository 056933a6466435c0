/*
 * Shows one selectable source as a tile with a name, a short name and an icon. Name, colour and
 * icon come from the source's own parameters where it has them, otherwise from the constructor's
 * arguments. A click only writes the tile's index to the selected matrix's direct input; the
 * tile's lit state changes through select(), which its owner has to call.
 */
#include "gui/channel/MtxDirectSource.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/base/Selection.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

MtxDirectSource::MtxDirectSource(int tileIndex, int tileColour, int tileIcon, const char* name,
                                 const char* shortName, ae::Csource* src)
    : index(tileIndex), colour(static_cast<uint32_t>(tileColour)), icon(tileIcon), source(src),
      nameListener(this, nullptr, 0)
{
    setName("MtxDirectSource");
    nameLabel = std::make_unique<gui_modules::TextLabel>(76, 20, 16.0f, colours::black, name,
                                                         juce::Justification::centred);
    shortLabel = std::make_unique<gui_modules::TextLabel>(36, 26, 20.0f, colours::black, shortName,
                                                          juce::Justification::centred);
    for (auto* l : {nameLabel.get(), shortLabel.get()})
    {
        // The labels ignore the mouse so that a click on them reaches the tile's mouseUp().
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
    // The callback reads source->name unchecked, so the listener is attached only if both pointers
    // are set.
    if (source != nullptr && source->name != nullptr) nameListener.assign(source->name);
    setSize(80, 56);
}

MtxDirectSource::~MtxDirectSource()
{
    // Detaches while the labels that the callback writes to still exist.
    nameListener.reassign(nullptr);
}

void MtxDirectSource::resized()
{
    layout::apply({
        {"name", *nameLabel, {2, 0}},
        {"short name", *shortLabel, {4, 24}},
    });
}

void MtxDirectSource::select(bool on)
{
    selected = on;
    repaint();
}

void MtxDirectSource::listener_callback(int, ncl::Cnode*)
{
    nameLabel->setText(juce::String::fromUTF8(source->name->textCopy().c_str()), juce::dontSendNotification);
}

void MtxDirectSource::mouseUp(const juce::MouseEvent&)
{
    // Does nothing if no strip is selected, if it is not a matrix or if it has no direct input.
    ae::Cchannel* s = selection::strip();
    if (s != nullptr && s->kind == ae::MTX && s->dir != nullptr) s->dir->in->setPos(index);
}

void MtxDirectSource::paint(juce::Graphics& g)
{
    // The position is limited to the colour table's range used here, 0 to 17, so 20 would give
    // entry 17.
    const uint32_t band = source != nullptr && source->col != nullptr
                              ? cc_chcolors[juce::jlimit(0, 17, source->col->getPos())]
                              : colour;
    g.setColour(juce::Colour(band).withAlpha(0.5f));
    g.fillRoundedRectangle(0.0f, 0.0f, 80.0f, 18.0f, 2.0f);
    // An unselected tile gets a half-transparent black layer over its colour band, which darkens
    // it.
    if (!selected)
    {
        g.setColour(juce::Colours::black.withAlpha(0.5f));
        g.fillRoundedRectangle(0.0f, 0.0f, 80.0f, 18.0f, 2.0f);
    }
    g.setColour(juce::Colour(colours::unlitGrey));
    g.fillRect(0, 18, 80, 38);
    const uint32_t mark = selected ? colours::lightGrey : colours::dimGrey;
    g.setColour(juce::Colour(mark));
    g.fillRoundedRectangle(4.0f, 24.0f, 36.0f, 26.0f, 2.0f);
    const int shownIcon = source != nullptr && source->icon != nullptr ? source->icon->getPos() : icon;
    drawChnIconS_W(g, 44, 20, shownIcon, mark);
}
