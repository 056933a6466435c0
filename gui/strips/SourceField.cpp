/*
 * Resolves which source a strip's input uses and draws it as a colour band with name, icon and two
 * captions. setChannel picks the strip and the id parameter in effect, setSource turns the id into
 * a source object, and showSource copies its texts into the captions before paint() draws the
 * rest. Three listeners keep that chain current: id 0 follows the source itself, 1 the switch
 * between main and alternative input, 2 the id parameter. Calling setChannel for a strip without
 * such an input unbinds them all and blanks the field.
 */
#include "gui/strips/SourceField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

namespace
{
constexpr int groupBus = 14;
constexpr int captionHeight = 14;
constexpr int captionX = 28;

uint32_t modeColour(int mode)
{
    return mode == 1 ? colours::olive : mode == 2 ? colours::ochre : colours::steelBlue;
}

// The caption is added hidden; showSource reveals it once there is a source to describe.
std::unique_ptr<gui_modules::TextLabel> makeSourceCaption(juce::Component& owner, const char* text, int w)
{
    auto label = std::make_unique<gui_modules::TextLabel>(w - captionX, captionHeight, 12.0f, col_fixcol[0],
                                                          text, juce::Justification::centred);
    owner.addChildComponent(*label);
    return label;
}
} // namespace

bool SourceField::isInternalGroup(int group)
{
    return group == 0 || group >= groupBus;
}

SourceField::Labels SourceField::labelsFor(int group, int index, int mode)
{
    // A group outside the name table gets an empty name, so the array is not read out of bounds.
    const bool known = group >= 0 && group < ae::Csource::numGroups;
    const juce::String name = known ? ae::Csource::grpnamestrings[group] : "";
    Labels labels;
    if (isInternalGroup(group))
    {
        // Internal sources are numbered in pairs: indexes 6 and 7 both give "4".
        labels.conn = juce::String(index / 2 + 1);
        labels.connColour = strips::grey(6);
        labels.idx = name;
        labels.idxColour = colours::black;
        return labels;
    }
    labels.conn = name;
    if (mode == 0)
        labels.idx = juce::String(index + 1);
    else
    {
        // Setting the lowest bit yields the 1-based odd number of the pair, so indexes 4 and 5
        // both read "5/6".
        const int first = index | 1;
        labels.idx = juce::String(first) + "/" + juce::String(first + 1);
    }
    labels.connColour = labels.idxColour = modeColour(mode);
    return labels;
}

uint32_t SourceField::iconColour(int group, int mode)
{
    return isInternalGroup(group) ? strips::grey(6) : modeColour(mode);
}

SourceField::SourceField(int w, int h)
{
    // paint() fills the whole field.
    setOpaque(true);
    // Both captions must exist before setSize, because resized() dereferences them.
    conn = makeSourceCaption(*this, "CONN", w);
    idx = makeSourceCaption(*this, "IDX", w);
    setSize(w, h);
}

SourceField::~SourceField() = default;

void SourceField::resized()
{
    layout::apply({
        {"connector", *conn, {captionX, getHeight() - 28}},
        {"index", *idx, {captionX, getHeight() - 15}},
    });
}

// Once this is true, strip, its input and altsrc are non-null, which activeIdParam and the
// callback rely on.
bool SourceField::hasInput() const
{
    return strip != nullptr && (strip->kind == ae::CH || strip->kind == ae::AUX) && strip->in != nullptr &&
           strip->in->altsrc != nullptr;
}

ncl::Cpar* SourceField::activeIdParam() const
{
    if (!hasInput()) return nullptr;
    // Slot 1 holds the alternative input's id, slot 0 the main one.
    return strip->in->id[strips::isOn(strip->in->altsrc) ? 1 : 0];
}

bool SourceField::showsClearedInput() const
{
    return hasInput() && source == nullptr;
}

void SourceField::setChannel(int n)
{
    // A null result is stored too, so an index without a strip ends in the clearing branch below.
    strip = CaudioEngine::stripAt(n);
    if (hasInput())
    {
        auto* id = activeIdParam();
        setSource(strips::stepOf(id), nullptr);
        altListener.reassign(strip->in->altsrc);
        idListener.reassign(id);
        return;
    }
    setSource(0, nullptr);
    altListener.reassign(nullptr);
    idListener.reassign(nullptr);
}

void SourceField::setSource(int id, ae::Csource* given)
{
    // A positive id never falls back to the given source: if the engine or its io part is absent,
    // the result is null and the field shows no source.
    source = id > 0 ? (AE != nullptr && AE->io != nullptr ? AE->io->source(id) : nullptr) : given;
    // The listener moves together with the pointer, so the field follows the source it now shows
    // and not the previous one.
    sourceListener.reassign(source);
    showSource();
}

void SourceField::showSource()
{
    if (source == nullptr)
    {
        text.clear();
        conn->setVisible(false);
        idx->setVisible(false);
        repaint();
        return;
    }
    // Held as a copy for paint() and displayText(), so a new name appears only after showSource
    // has run again.
    text = juce::String::fromUTF8(source->name->getString(false));
    const Labels labels = labelsFor(source->grp, source->grpIndex, strips::stepOf(source->mode));
    conn->setText(labels.conn, juce::dontSendNotification);
    conn->setColour(juce::Label::textColourId, juce::Colour(labels.connColour));
    idx->setText(labels.idx, juce::dontSendNotification);
    idx->setColour(juce::Label::textColourId, juce::Colour(labels.idxColour));
    conn->setVisible(true);
    idx->setVisible(true);
    repaint();
}

void SourceField::listener_callback(int id, ncl::Cnode*)
{
    // Without an input there is no id parameter to resolve, so the source stays as it was set.
    if (!hasInput())
    {
        repaint();
        return;
    }
    switch (id)
    {
    case 0:
        showSource();
        break;
    case 1:
    {
        auto* active = activeIdParam();
        // The id listener has to move to the other input's parameter, or later id changes would be
        // followed on the input no longer in effect.
        idListener.reassign(active);
        setSource(strips::stepOf(active), nullptr);
        break;
    }
    case 2:
        setSource(strips::stepOf(activeIdParam()), nullptr);
        break;
    default:
        repaint();
        break;
    }
}

void SourceField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(strips::grey(2)));
    if (source != nullptr)
    {
        const uint32_t band = chColor(strips::stepOf(source->col));
        g.setColour(juce::Colour(band));
        g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 12.0f, 2.0f);
        const int icon = strips::stepOf(source->icon);
        // Icon step 0 draws nothing.
        if (icon != 0) drawChnIconS_W(g, 0, 12, icon, iconColour(source->grp, strips::stepOf(source->mode)));
        g.setColour(juce::Colour(colours::black));
        g.setFont(fonts::plain(12.0f));
        g.drawText(text, 0, 0, w, 12, juce::Justification::centred, false);
        // This band lies behind the IDX caption. The caption spans x 28 to the right edge and the
        // band is inset 4 pixels at both ends, which keeps the centred text in its middle.
        if (source->internal)
        {
            g.setColour(juce::Colour(band));
            g.fillRoundedRectangle(32.0f, static_cast<float>(h - 14), static_cast<float>(w - 36), 12.0f,
                                   2.0f);
        }
        return;
    }
    if (!showsClearedInput()) return;
    g.setColour(juce::Colour(strips::grey(4)));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 12.0f, 2.0f);
    // Fetched at the first paint that needs it and then kept.
    if (clearIcon.isNull()) clearIcon = gui_modules::Pictures::get("clearIconSX16Y16_png");
    // Only the picture's shape is drawn, filled with a half-transparent grey.
    g.setColour(juce::Colour(strips::grey(5)).withAlpha(0.5f));
    g.drawImageAt(clearIcon, w / 2 - 16, h / 2 - 10, true);
}
