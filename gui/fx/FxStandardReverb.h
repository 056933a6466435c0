#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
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
class FxStandardReverb : public FxModelBase
{
public:
    static constexpr int firstType = 2, lastType = 7;
    static constexpr int layers = 3, columns = 6;
    static constexpr int layerChangedId = 0;
    // A cell of the layer table that shows no parameter.
    static constexpr int noCell = -1;

    struct Column
    {
        std::unique_ptr<gui_modules::Fx13Segment> name, value;
        std::unique_ptr<gui_modules::FxFader> fader;
    };

    explicit FxStandardReverb(int type);
    ~FxStandardReverb() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    // The parameter slot shown in `column` of `layer` (0-based) for model `type`, or noCell.
    static int cell(int type, int layer, int column);

    const int type;
    std::unique_ptr<ncl::CparInt> layer;
    std::unique_ptr<gui_modules::Fx13Segment> modelName, layerName;
    std::array<std::unique_ptr<gui_modules::FxRadioButton>, layers> layerButtons;
    std::array<Column, columns> cols;

private:
    juce::Image background;
    ncl::Cpar** kept = nullptr;
    // Released before the layer it follows.
    ncl::Clistener layerListener;
};
