#include "gui/fx/FxStandardReverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxPageParts.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/Pictures.h"
#include "model/fx/ae_fx.h"

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace standardreverb_parts
{
constexpr int srN = FxStandardReverb::noCell;
using SrLayer = std::array<int, FxStandardReverb::columns>;
using SrModel = std::array<SrLayer, FxStandardReverb::layers>;
constexpr SrLayer srFirst = {0, 1, 2, 3, 4, 9};
constexpr SrLayer srSecond = {5, 6, srN, 7, 8, 10};
constexpr SrLayer srEchoes = {11, 12, 13, 14, srN, srN};
constexpr SrLayer srNone = {srN, srN, srN, srN, srN, srN};
// By model code 2..7: hall, room, chamber, plate, concert, ambience.
constexpr std::array<SrModel, 6> srCells = {{
    {srFirst, srSecond, srNone},
    {srFirst, srSecond, srEchoes},
    {srFirst, srSecond, srEchoes},
    {srFirst, srSecond, srEchoes},
    {srFirst, srSecond, {11, 12, 13, 14, 15, 16}},
    {SrLayer{0, 1, 2, 3, 4, 5}, SrLayer{7, 8, srN, srN, srN, 6}, srNone},
}};
constexpr const char* srModelNames[] = {"HALL", "ROOM", "CHAMBER", "PLATE", "CONCERT", "AMBIENCE"};
constexpr const char* srLayerNames[] = {"LAYER 1", "LAYER 2", "LAYER 3"};
constexpr int srColumnPitch = 140;
} // namespace standardreverb_parts
using namespace standardreverb_parts;

FxStandardReverb::FxStandardReverb(int modelType)
    : type(modelType), layer(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, layers - 1)),
      modelName(fxreadout::textDisplay(200, 32, fxreadout::pageText, col_fixcol[17])),
      layerName(fxreadout::textDisplay(160, 32, fxreadout::pageText, col_fixcol[17])),
      background(Pictures::get("StandardReverbRGB_png")), layerListener(this, layer.get(), layerChangedId)
{
    setOpaque(true);
    addAndMakeVisible(*modelName);
    addAndMakeVisible(*layerName);
    for (int i = 0; i < layers; ++i)
    {
        auto& b = layerButtons[static_cast<size_t>(i)];
        b = std::make_unique<gui_modules::FxRadioButton>(
            64, 64, i, Pictures::get("HallReverbSwitch1_2X33Y22H66_png"), gui_modules::litFirst,
            gui_modules::FxRadioButton::Role::key);
        b->setParam(layer.get());
        addAndMakeVisible(*b);
    }
    const juce::Image cap = Pictures::get("HallReverbKnob1_1X40Y28H80_png");
    for (Column& c : cols)
    {
        c.name = fxreadout::textDisplay(140, 32, 4, col_fixcol[17]);
        c.value = fxreadout::textDisplay(140, 32, 5, col_fixcol[17]);
        c.name->align = c.value->align = 1;
        c.fader = std::make_unique<gui_modules::FxFader>(64, 204, cap, 18, 0, true, 0, 0);
        for (juce::Component* w :
             {static_cast<juce::Component*>(c.name.get()), static_cast<juce::Component*>(c.value.get()),
              static_cast<juce::Component*>(c.fader.get())})
            addAndMakeVisible(*w);
    }
    resized();
}

FxStandardReverb::~FxStandardReverb()
{
    layerListener.reassign(nullptr);
    for (auto& b : layerButtons) b->setParam(nullptr);
}

int FxStandardReverb::cell(int modelType, int layerIndex, int column)
{
    if (modelType < firstType || modelType > lastType || layerIndex < 0 || layerIndex >= layers ||
        column < 0 || column >= columns)
        return noCell;
    return srCells[static_cast<size_t>(modelType - firstType)][static_cast<size_t>(layerIndex)]
                  [static_cast<size_t>(column)];
}

void FxStandardReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    kept = slots;
    if (type >= firstType && type <= lastType) modelName->setText(srModelNames[type - firstType]);
    const int shown = juce::jlimit(0, layers - 1, layer->getPos());
    layerName->setText(srLayerNames[shown]);
    for (int c = 0; c < columns; ++c)
    {
        Column& col = cols[static_cast<size_t>(c)];
        const int s = cell(type, shown, c);
        ncl::Cpar* p = s != noCell ? bound(s) : nullptr;
        col.name->setParam(p);
        col.value->setParam(p);
        col.fader->setParam(p);
        if (p == nullptr)
        {
            // The last layer keeps its blank name cells lit; the others hide them.
            col.name->setText("");
            col.name->setVisible(shown == layers - 1);
        }
        else
            col.name->setVisible(true);
        col.value->setVisible(p != nullptr);
        col.fader->setVisible(p != nullptr);
    }
}

void FxStandardReverb::listener_callback(int id, ncl::Cnode* node)
{
    if (id != layerChangedId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    if (kept != nullptr) setParams(nullptr, kept);
}

void FxStandardReverb::resized()
{
    if (modelName == nullptr) return;
    layout::apply({{"model", *modelName, {912, 32}}, {"layer", *layerName, {912, 64}}});
    for (int i = 0; i < layers; ++i)
        layout::apply({{"layer button", *layerButtons[static_cast<size_t>(i)], {868 + 68 * i, 256}}});
    for (int c = 0; c < columns; ++c)
    {
        const Column& col = cols[static_cast<size_t>(c)];
        const int x = 34 + srColumnPitch * c;
        layout::apply({{"name", *col.name, {x, 32}},
                       {"value", *col.value, {x, 64}},
                       {"fader", *col.fader, {x + 38, 114}}});
    }
}

void FxStandardReverb::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}
