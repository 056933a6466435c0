#include "gui/strips/SourceField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_source.h"

namespace
{
constexpr uint32_t monoColour = 0xFF4175C8;
constexpr uint32_t stereoColour = 0xFF829900;
constexpr uint32_t midSideColour = 0xFFBD631A;
constexpr uint32_t black = 0xFF000000;
constexpr int groupBus = 14;
constexpr int captionHeight = 14;
constexpr int captionX = 28;

uint32_t modeColour(int mode)
{
    return mode == 1 ? stereoColour : mode == 2 ? midSideColour : monoColour;
}

std::unique_ptr<gui_modules::TextLabel> makeCaption(juce::Component& owner, const char* text, int w, int y)
{
    auto label = std::make_unique<gui_modules::TextLabel>(w - captionX, captionHeight, 12.0f, col_fixcol[0],
                                                          text, juce::Justification::centred, false);
    label->setTopLeftPosition(captionX, y);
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
    const bool known = group >= 0 && group < ae::Csource::numGroups;
    const juce::String name = known ? ae::Csource::grpnamestrings[group] : "";
    Labels labels;
    if (isInternalGroup(group))
    {
        labels.conn = juce::String(index / 2 + 1);
        labels.connColour = strips::grey(6);
        labels.idx = name;
        labels.idxColour = black;
        return labels;
    }
    labels.conn = name;
    if (mode == 0)
        labels.idx = juce::String(index + 1);
    else
    {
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
    setSize(w, h);
    conn = makeCaption(*this, "CONN", w, h - 28);
    idx = makeCaption(*this, "IDX", w, h - 15);
}

SourceField::~SourceField() = default;

bool SourceField::hasInput() const
{
    return strip != nullptr && (strip->kind == ae::CH || strip->kind == ae::AUX) && strip->in != nullptr &&
           strip->in->altsrc != nullptr;
}

ncl::Cpar* SourceField::activeIdParam() const
{
    if (!hasInput()) return nullptr;
    return strip->in->id[strips::isOn(strip->in->altsrc) ? 1 : 0];
}

bool SourceField::showsClearedInput() const
{
    return hasInput();
}

void SourceField::setChannel(int n)
{
    strip = CaudioEngine::stripAt(n);
    if (hasInput())
    {
        auto* id = activeIdParam();
        setSource(strips::stepOf(id), nullptr);
        altListener.reassign(strip->in->altsrc);
        idListener.reassign(id);
        return;
    }
    conn->setVisible(false);
    idx->setVisible(false);
    altListener.reassign(nullptr);
    idListener.reassign(nullptr);
    repaint();
}

void SourceField::setSource(int, ae::Csource*)
{
    conn->setVisible(false);
    idx->setVisible(false);
    repaint();
}

void SourceField::listener_callback(int id, ncl::Cnode*)
{
    if (!hasInput())
    {
        repaint();
        return;
    }
    switch (id)
    {
    case 1:
    {
        auto* active = activeIdParam();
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
    if (!showsClearedInput()) return;
    g.setColour(juce::Colour(strips::grey(4)));
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 12.0f, 2.0f);
    if (clearIcon.isNull()) clearIcon = gui_modules::Pictures::get("clearIconSX16Y16_png");
    // Only the picture's shape is drawn, filled with a half-transparent grey.
    g.setColour(juce::Colour(strips::grey(5)).withAlpha(0.5f));
    g.drawImageAt(clearIcon, w / 2 - 16, h / 2 - 10, true);
}
