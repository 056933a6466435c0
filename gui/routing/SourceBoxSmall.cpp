/*
 * Draws one source as a small tile with a level meter, dimmed when the source is unused and marked
 * "n/a" when it is unavailable. setSource binds the listeners, samples the availability, chooses
 * the labels and meter for the kind of source and ends in refresh. refresh turns the parameters
 * into label texts and cached state, which paint then uses for the backgrounds, so a change of
 * source data has to pass through refresh before it is painted. A change of tags goes past all
 * this and only repaints the parent.
 */
#include "gui/routing/SourceBoxSmall.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/SourceText.h"
#include "model/audio/ae.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_tagging.h"

namespace
{
using gui_modules::TextLabel;

// Opacity of the black laid over a dimmed area; 30 percent of the colour below still shows
// through.
constexpr float veil = 0.7f;
constexpr auto internalMeter = gui_modules::Meter::Type::leds9;
constexpr auto inputMeter = gui_modules::Meter::Type::leds15;

} // namespace

SourceBoxSmall::SourceBoxSmall(int number, bool compactFlag)
    : tileNumber(number), name("NAME"),
      pairLabel(36, 20, 16.0f, colours::lightGrey, "00", juce::Justification::centred, false),
      connectorLabel(72, 16, 14.0f, sourcetext::monoColour, "CONNECTOR", juce::Justification::centred, false),
      gainLabel(52, 16, 14.0f, colours::mustard, "GAIN", juce::Justification::centredRight, false),
      fixedLabel(28, 12, 11.0f, colours::black, "FIXTXT", juce::Justification::centred, false),
      phantomLabel(20, 12, 11.0f, colours::black, "48", juce::Justification::centred, false),
      muteLabel(20, 12, 12.0f, colours::black, "M", juce::Justification::centred, false),
      meter(6, 44, inputMeter, gui_modules::Meter::Source::source, gui_modules::Meter::Orientation::vertical),
      compact(compactFlag), sourceListener(this, nullptr, sourceId), tagsListener(this, nullptr, tagsId)
{
    for (juce::Label* l : {&pairLabel, &connectorLabel, &gainLabel, &fixedLabel, &phantomLabel, &muteLabel})
        sourcetext::addLabel(*this, *l);
    // A press on the meter falls through to what lies behind it.
    meter.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(meter);
    setSize(76, 68);
}

SourceBoxSmall::~SourceBoxSmall() = default;

// The places on the right are counted from the right edge: at width 76 the meter stands at 67 and
// the mute label at 46. Connector and gain share the bottom line; refresh narrows the connector
// when both are shown.
void SourceBoxSmall::resized()
{
    const int w = getWidth();
    layout::apply({
        {"pair", pairLabel, {w - 43, 23}},
        {"connector", connectorLabel, {2, 52}},
        {"gain", gainLabel, {14, 52}},
        {"fixed", fixedLabel, {w - 32, 52}},
        {"phantom", phantomLabel, {w - 30, 20}},
        {"mute", muteLabel, {w - 30, 36}},
        {"meter", meter, {w - 9, 20}},
    });
}

void SourceBoxSmall::setSource(int id, ae::Csource* s)
{
    const bool byId = id >= 1;
    if (byId) s = AE != nullptr ? AE->io->source(id) : nullptr;
    source = s;
    sourceListener.reassign(source);
    // Tags are followed only for a source chosen by id. A tile filled by pointer drops any earlier
    // tags listener.
    tagsListener.reassign(byId && source != nullptr ? source->tags : nullptr);
    if (source == nullptr)
    {
        for (TextLabel* l : {&pairLabel, &connectorLabel, &gainLabel, &fixedLabel, &phantomLabel, &muteLabel})
            l->setVisible(false);
        meter.setVisible(false);
        repaint();
        return;
    }
    // Availability is read here and not in refresh, so a later change shows only after another
    // setSource. It must be set before refresh, which picks colours by it.
    available = source->available.load();
    const bool internal = source->internal;
    if (internal)
    {
        const int m = source->mode != nullptr ? source->mode->getPos() : 0;
        // The side is added only when the mode is not mono: index 5 gives 5 / 2 + 1 = 3 and, being
        // odd, "3R"; in mono it gives just "3".
        pairLabel.setText(juce::String(source->grpIndex / 2 + 1) +
                              (m != 0 ? ((source->grpIndex & 1) == 0 ? "L" : "R") : ""),
                          juce::dontSendNotification);
        // refresh returns early for internal sources, so the labels they do not use have to be
        // hidden here.
        connectorLabel.setVisible(false);
        gainLabel.setVisible(false);
        phantomLabel.setVisible(false);
        muteLabel.setVisible(false);
    }
    else
        muteLabel.setVisible(true);
    pairLabel.setVisible(internal);
    fixedLabel.setVisible(internal);
    connectorLabel.setVisible(!internal);
    meter.setType(internal ? internalMeter : inputMeter);
    meter.index = source->id;
    // Ids count from 1, so an odd id is the left of a pair and an even one the right: id 5 gives
    // false, id 6 gives true.
    meter.side = (source->id & 1) == 0;
    // The meter is a child and would be drawn on top of the "n/a" panel, so it is hidden.
    meter.setVisible(available);
    refresh();
}

void SourceBoxSmall::listener_callback(int id, ncl::Cnode*)
{
    if (id == tagsId)
    {
        // The tile itself shows no tags, so the parent is repainted instead.
        if (auto* grid = getParentComponent()) grid->repaint();
        return;
    }
    if (id == sourceId) refresh();
}

void SourceBoxSmall::refresh()
{
    if (source == nullptr) return;
    name = juce::String::fromUTF8(source->name != nullptr ? source->name->getString(false) : "");
    if (source->internal)
    {
        fixedLabel.setText(sourcetext::shortGroupName(source->grp), juce::dontSendNotification);
        muteLabel.setText("M", juce::dontSendNotification);
        repaint();
        return;
    }
    mode = source->mode != nullptr ? source->mode->getPos() : 0;
    const bool headAmp = source->ha != nullptr && source->ha->getPos() > 0;
    // The compact form makes room for the gain, so it applies only to sources with an active head
    // amp. The connector shrinks from 72 to 20 pixels and takes a shorter text.
    const bool compactForm = compact && headAmp;
    connectorLabel.setText(sourcetext::smallConnector(*source, compactForm), juce::dontSendNotification);
    connectorLabel.setSize(compactForm ? 20 : getWidth() - 4, connectorLabel.getHeight());
    connectorLabel.setColour(juce::Label::textColourId,
                             juce::Colour(sourcetext::modeColour(mode, available)));
    // A user signal counts as in use once it has a group of its own selected; other sources go by
    // their usage parameter. A missing parameter means not in use.
    if (source->grp == ae::Csource::groupUser)
        inUse = source->user != nullptr && source->user->grp != nullptr && source->user->grp->getPos() != 0;
    else
        inUse = source->usage != nullptr && source->usage->getPos() != 0;
    phantom = headAmp ? 1 + (source->vph != nullptr ? source->vph->getPos() : 0) : 0;
    phantomLabel.setVisible(headAmp);
    gainLabel.setVisible(compactForm);
    if (headAmp && source->g != nullptr)
    {
        // The text is written into this stack buffer, and the juce::String copies it before the
        // buffer goes out of scope.
        char buffer[32] = {};
        Cstrref text(buffer, sizeof buffer, true);
        source->g->getString(&text, true, true, false);
        gainLabel.setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
    uint32_t gainColour = inUse && available ? colours::midGrey : colours::dimGrey;
    // Phantom power that is on overrides both greys of the gain text, though only in the compact
    // form.
    if (compactForm && phantom == 2) gainColour = sourcetext::clipColour;
    gainLabel.setColour(juce::Label::textColourId, juce::Colour(gainColour));
    const bool polarity = source->pol != nullptr && source->pol->getPos() != 0;
    // Mute wins over polarity: "P" appears only while the source is unmuted and inverted. paint
    // chooses the pill colour in the same order.
    muteLabel.setText(source->muteState() == 0 && polarity ? "P" : "M", juce::dontSendNotification);
    repaint();
}

void SourceBoxSmall::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[3]));
    if (source == nullptr) return;
    const uint32_t colour = chColor(source->col != nullptr ? source->col->getPos() : 0);
    const int icon = source->icon != nullptr ? source->icon->getPos() : 0;
    const juce::Colour black(colours::black);
    g.setColour(juce::Colour(colour));
    g.fillRect(0, 0, w, 16);
    if (icon != 0) drawChnIconS_W(g, 4, 18, icon, colours::lightGrey);
    g.setFont(fonts::plain(14.0f));
    if (source->internal)
    {
        g.setColour(black);
        g.drawText(name, 2, 0, w - 4, 16, juce::Justification::centred, true);
        sourcetext::signalBars(g, 4, 52, 14, col_greyscale[6]);
        sourcetext::pill(g, {w - 32, 51, 29, 13}, colour);
    }
    else
    {
        // The coloured strip is darkened in both cases, the body below only for an available
        // source, because an unavailable one gets a solid black body at the end.
        if (!inUse || !available)
        {
            g.setColour(black.withAlpha(veil));
            g.fillRect(0, 0, w, 16);
        }
        if (!inUse && available)
        {
            g.setColour(black.withAlpha(veil));
            g.fillRect(0, 16, w, h - 16);
        }
        g.setColour(!inUse && available ? juce::Colour(col_greyscale[5]) : black);
        g.drawText(name, 4, 0, w - 8, 16, juce::Justification::centred, true);
        const uint32_t grey = inUse ? col_greyscale[5] : col_greyscale[4];
        const bool polarity = source->pol != nullptr && source->pol->getPos() != 0;
        const uint32_t muteColour = source->muteState() != 0 ? sourcetext::clipColour
                                    : polarity               ? col_fixcol[16]
                                                             : grey;
        // The label is 20 wide and the pill 16, so an offset of 2 centres it.
        sourcetext::pill(g, {muteLabel.getX() + 2, 35, 16, 13}, muteColour);
        if (phantom > 0)
            sourcetext::pill(g, {phantomLabel.getX() + 2, 20, 16, 13}, phantom == 2 ? col_fixcol[12] : grey);
    }
    // Has to come after the rest, since it covers everything painted below the name strip, for
    // internal sources too.
    if (!available)
    {
        g.setColour(black);
        g.fillRect(0, 16, w, h - 16);
        g.setColour(juce::Colour(sourcetext::naColour));
        g.setFont(fonts::plain(16.0f));
        g.drawText("n/a", 0, h / 2 - 10, w, 20, juce::Justification::centred, false);
    }
}
