#pragma once

#include "gui/fx/FxTablePage.h"

#include <memory>

namespace gui_modules
{
class Fx13Segment;
class FxFader;
class FxRadioButton;
} // namespace gui_modules
namespace ncl
{
class CparInt;
}

// The page of the six algorithmic reverbs, built once per model code: six columns of name, value
// and fader that show one of three layers of the model's parameters, chosen by three layer
// buttons. The layer is the page's own and is never sent to the console; the page shows no
// insert switch and no meter.
class FxStandardReverb : public FxTablePage
{
public:
    static constexpr int firstType = 2, lastType = 7;
    static constexpr int layers = 3, columns = 6;
    static constexpr int layerChangedId = 0;
    // A cell of the layer table that shows no parameter.
    static constexpr int noCell = -1;
    // Rows of the table: the model and layer names, the layer buttons, then per column its name,
    // value and fader.
    static constexpr size_t modelRow = 0, layerRow = 1, firstLayerButton = 2, firstColumn = 5;

    explicit FxStandardReverb(int type);
    ~FxStandardReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    // The parameter slot shown in `column` of `layer` (0-based) for model `type`, or noCell.
    static int cell(int type, int layer, int column);

    gui_modules::Fx13Segment& modelName() const { return characters(modelRow); }
    gui_modules::Fx13Segment& layerName() const { return characters(layerRow); }
    gui_modules::FxRadioButton& layerButton(int i) const;
    gui_modules::Fx13Segment& columnName(int c) const { return characters(columnRow(c)); }
    gui_modules::Fx13Segment& columnValue(int c) const { return characters(columnRow(c) + 1); }
    gui_modules::FxFader& columnFader(int c) const;

    const int type;
    std::unique_ptr<ncl::CparInt> layer;

private:
    static size_t columnRow(int c) { return firstColumn + 3 * static_cast<size_t>(c); }
    gui_modules::Fx13Segment& characters(size_t row) const;
    void bindColumnRow(size_t row, ncl::Cpar* p) const;

    ncl::Cpar** kept = nullptr;
    // Released before the layer it follows.
    ncl::Clistener layerListener;
};
