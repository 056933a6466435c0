#include "gui/fx/FxStandardReverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/fx/FxSegmentReadout.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/Fx13Segment.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/FxRadioButton.h"

#include <algorithm>
#include <iterator>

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
// The echo and reflection levels, whose parameters carry the names of the delays they follow.
constexpr int srLevelCells[] = {13, 14};
constexpr const char* srModelNames[] = {"HALL", "ROOM", "CHAMBER", "PLATE", "CONCERT", "AMBIENCE"};
constexpr const char* srLayerNames[] = {"LAYER 1", "LAYER 2", "LAYER 3"};
constexpr int srColumnPitch = 140;
constexpr const char* srLayerSwitch = "HallReverbSwitch1_2X33Y22H66_png";
// The columns follow the layer: the page binds them itself, as it binds the layer buttons to its
// own layer.
constexpr auto srRows = []
{
    std::array<PageRow, FxStandardReverb::firstColumn + 3 * FxStandardReverb::columns> rows{};
    // The fixed palette's cyan.
    constexpr int text = 17;
    rows[FxStandardReverb::modelRow] =
        fxCharacters(200, 32, fxreadout::pageText, 0, text, 912, 32, PageRow::unbound);
    rows[FxStandardReverb::layerRow] =
        fxCharacters(160, 32, fxreadout::pageText, 0, text, 912, 64, PageRow::unbound);
    for (int i = 0; i < FxStandardReverb::layers; ++i)
    {
        PageRow& button = rows[FxStandardReverb::firstLayerButton + static_cast<size_t>(i)];
        button = dynRadio(srLayerSwitch, 64, 868 + 68 * i, 256, PageRow::unbound, i, litFirst);
        // The layer has no texts of its own: each button is named by the layer it chooses.
        button.caption = srLayerNames[i];
    }
    for (int c = 0; c < FxStandardReverb::columns; ++c)
    {
        const int x = 34 + srColumnPitch * c;
        const size_t r = FxStandardReverb::firstColumn + 3 * static_cast<size_t>(c);
        rows[r] = fxCharacters(140, 32, 4, 1, text, x, 32, PageRow::unbound);
        rows[r + 1] = fxCharacters(140, 32, 5, 1, text, x, 64, PageRow::unbound);
        rows[r + 2] =
            fxFader("HallReverbKnob1_1X40Y28H80_png", 64, 204, 18, 0, x + 38, 114, PageRow::unbound);
    }
    return rows;
}();
} // namespace standardreverb_parts
using namespace standardreverb_parts;

FxStandardReverb::FxStandardReverb(int modelType)
    : FxTablePage("StandardReverbRGB_png", srRows), type(modelType),
      layer(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, layers - 1)),
      layerListener(this, layer.get(), layerChangedId)
{
    for (int i = 0; i < layers; ++i) bindPageWidget(layerButton(i), layer.get());
}

FxStandardReverb::~FxStandardReverb()
{
    layerListener.reassign(nullptr);
    for (int i = 0; i < layers; ++i) bindPageWidget(layerButton(i), nullptr);
}

gui_modules::FxRadioButton& FxStandardReverb::layerButton(int i) const
{
    return static_cast<gui_modules::FxRadioButton&>(widget(firstLayerButton + static_cast<size_t>(i)));
}

gui_modules::FxFader& FxStandardReverb::columnFader(int c) const
{
    return static_cast<gui_modules::FxFader&>(widget(columnRow(c) + 2));
}

gui_modules::Fx13Segment& FxStandardReverb::characters(size_t row) const
{
    return static_cast<gui_modules::Fx13Segment&>(widget(row));
}

void FxStandardReverb::bindColumnRow(size_t row, ncl::Cpar* p) const
{
    bindPageWidget(widget(row), p);
}

int FxStandardReverb::cell(int modelType, int layerIndex, int column)
{
    if (modelType < firstType || modelType > lastType || layerIndex < 0 || layerIndex >= layers ||
        column < 0 || column >= columns)
        return noCell;
    return srCells[static_cast<size_t>(modelType - firstType)][static_cast<size_t>(layerIndex)]
                  [static_cast<size_t>(column)];
}

// The page's own law: the columns show the cells of the layer chosen.
void FxStandardReverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    FxModelBase::setParams(ins, slots);
    kept = slots;
    if (type >= firstType && type <= lastType) modelName().setText(srModelNames[type - firstType]);
    const int shown = juce::jlimit(0, layers - 1, layer->getPos());
    layerName().setText(srLayerNames[shown]);
    for (int c = 0; c < columns; ++c)
    {
        const int s = cell(type, shown, c);
        ncl::Cpar* p = s != noCell ? bound(s) : nullptr;
        for (size_t r = columnRow(c); r < columnRow(c) + 3; ++r) bindColumnRow(r, p);
        if (p == nullptr)
        {
            // The last layer keeps its blank name cells lit; the others hide them.
            columnName(c).setText("");
            columnName(c).setVisible(shown == layers - 1);
        }
        else
            columnName(c).setVisible(true);
        columnValue(c).setVisible(p != nullptr);
        columnFader(c).setVisible(p != nullptr);
        const bool level = p != nullptr && std::find(std::begin(srLevelCells), std::end(srLevelCells), s) !=
                                               std::end(srLevelCells);
        captioner.name(columnFader(c), level ? gui_models::nameOf(*p) + " LVL" : juce::String());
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
