/*
 * Shows presets in two ways: a seven-line view around a browsed index, and a list in columns where
 * a click picks one directly. Both load in the same order, writing an index to the preset
 * parameter and then setting the load parameter to 1. The view redraws itself when the browse
 * index moves and works out its lines afresh at each paint. The list makes its labels once, in its
 * constructor, and afterwards only recolours them as the mouse or the preset moves.
 */
#include "gui/fx/FxZRV3Preset.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"

#include <algorithm>

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace zrv3preset_parts
{
struct PresetLine
{
    int offset, top;
    float size;
    int shade;
};
// The offset counts from the browsed entry. Type size and grey index both peak at offset 0, which
// makes the lines fade away from the middle.
constexpr PresetLine presetLines[FxZRV3Preset::lines] = {
    {-3, 2, 11.0f, 4},  {-2, 24, 12.0f, 5}, {-1, 48, 16.0f, 6}, {0, 74, 18.0f, 8},
    {1, 102, 16.0f, 6}, {2, 126, 12.0f, 5}, {3, 148, 11.0f, 4}};
constexpr int presetLineHeight = 20;

juce::String presetName(ncl::Cpar* preset, int entry)
{
    const char* name = preset->getEnum(entry, false);
    return juce::String::fromUTF8(name != nullptr ? name : "");
}
} // namespace zrv3preset_parts
using namespace zrv3preset_parts;

FxZRV3Preset::FxZRV3Preset(int w, int h)
{
    setSize(w, h);
    setInterceptsMouseClicks(false, false);
}

FxZRV3Preset::~FxZRV3Preset() = default;

// Only the browse index is listened to here, so whoever changes the preset must move browse or ask
// for a repaint.
void FxZRV3Preset::setParam(ncl::Cpar* b, ncl::Cpar* p, ncl::Cpar* l, ncl::Cpar* v)
{
    browse = b;
    preset = p;
    load = l;
    view = v;
    browseListener.reassign(b);
    repaint();
}

void FxZRV3Preset::setActivePos()
{
    if (browse != nullptr) browse->setPos(preset != nullptr ? preset->getPos() : 0, false, 0);
}

void FxZRV3Preset::loadPreset()
{
    // All three are needed: a press with nothing bound changes nothing.
    if (browse == nullptr || preset == nullptr || load == nullptr) return;
    preset->setPos(browse->getPos(), false, 0);
    load->setPos(1, false, 0);
}

void FxZRV3Preset::listener_callback(int, ncl::Cnode*)
{
    repaint();
}

std::optional<int> FxZRV3Preset::lineEntry(int line, int browsed, int count)
{
    const int entry = browsed + presetLines[line].offset;
    if (entry < 0 || entry >= count) return std::nullopt;
    return entry;
}

void FxZRV3Preset::paint(juce::Graphics& g)
{
    if (preset == nullptr || browse == nullptr) return;
    const int c = browse->getPos(), current = preset->getPos(), n = preset->steps();
    for (int line = 0; line < lines; ++line)
    {
        const std::optional<int> entry = lineEntry(line, c, n);
        if (!entry) continue;
        const PresetLine& l = presetLines[line];
        // The colour follows the current preset, not the middle line, so browsing more than three
        // entries away takes the highlight out of view.
        g.setColour(*entry == current ? juce::Colour(currentColour) : juce::Colour(col_greyscale[l.shade]));
        g.setFont(fonts::plain(l.size));
        g.drawText(presetName(preset, *entry), 0, l.top, getWidth(), presetLineHeight,
                   juce::Justification::centred, true);
    }
}

PresetListBox::PresetListBox(int w, int h, ncl::Cpar* p, ncl::Cpar* l)
    : columnWidth(w), rowHeight(h), preset(p), load(l), presetListener(this, p, 0)
{
    if (preset != nullptr)
    {
        // The extra row keeps rows above 0 for the divisions below and makes room for a remainder:
        // 10 presets give 3 rows, or 12 places.
        rows = preset->steps() / columns + 1;
        const int count = std::min(preset->steps(), maxLabels);
        for (int j = 0; j < count; ++j)
        {
            auto label = std::make_unique<juce::Label>();
            label->setFont(fonts::plain(16.0f));
            label->setJustificationType(juce::Justification::centredLeft);
            label->setEditable(false);
            label->setInterceptsMouseClicks(false, false);
            // Entries run down a column before going on to the next: with 3 rows, entry 4 lands in
            // column 1, row 1. The 4 pixels are a left margin that entryAt takes off again.
            layout::apply({{"preset", *label, {w * (j / rows) + 4, h * (j % rows), w, h}}});
            label->setText(presetName(preset, j), juce::dontSendNotification);
            addAndMakeVisible(*label);
            labels.push_back(std::move(label));
        }
        highlight(-1);
    }
    setSize(columns * w + 4, rows * h);
}

PresetListBox::~PresetListBox()
{
    presetListener.reassign(nullptr);
}

// Reverses the constructor's layout. With columns 180 wide, rows 22 high and 3 rows, the point
// (190, 30) gives 3 * 1 + 1 = 4. The result may lie past the last label, so callers have to check
// it.
int PresetListBox::entryAt(juce::Point<int> at) const
{
    if (at.x <= 3) return -1;
    return rows * ((at.x - 4) / columnWidth) + at.y / rowHeight;
}

// The current preset keeps its colour even under the mouse. A hovered value of -1, or one past the
// labels, marks nothing.
void PresetListBox::highlight(int hovered)
{
    const int current = preset != nullptr ? preset->getPos() : -1;
    for (size_t j = 0; j < labels.size(); ++j)
    {
        const int k = static_cast<int>(j);
        const juce::Colour c = k == current   ? juce::Colour(FxZRV3Preset::currentColour)
                               : k == hovered ? juce::Colour(col_greyscale[5])
                                              : juce::Colour(textColour);
        labels[j]->setColour(juce::Label::textColourId, c);
    }
}

void PresetListBox::listener_callback(int, ncl::Cnode*)
{
    highlight(-1);
}

void PresetListBox::mouseMove(const juce::MouseEvent& e)
{
    highlight(entryAt(e.getPosition()));
}

void PresetListBox::mouseDown(const juce::MouseEvent& e)
{
    const int entry = entryAt(e.getPosition());
    if (entry >= 0 && entry < static_cast<int>(labels.size()) && preset != nullptr && load != nullptr)
    {
        preset->setPos(entry, false, 0);
        load->setPos(1, false, 0);
        // Once the choice is made, the list stops following the preset while it waits to be
        // closed.
        presetListener.reassign(nullptr);
    }
    closer.close();
}

void PresetListBox::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[4]));
}
