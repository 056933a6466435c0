/*
 * Builds an overlay that covers its parent page, with a panel of one labelled switch per row. The
 * switches are bound directly to the meter page's configuration, so nothing has to be applied on
 * closing. Closing only resets two selectors in `CE`; hiding the overlay is left to whoever
 * listens to them.
 */
#include "gui/routing/MeterSetup.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/control/ce.h"

namespace
{
// The order must match the `all` array of the configuration, because the constructor pairs text r
// with parameter r.
const char* const rowTexts[MeterSetup::numRows] = {"CHANNELS", "BUSES", "MAINS", "MATRICES", "DCAS"};
constexpr int twoCellsSideBySide = 5;
constexpr int titleBand = 48;

void closeSettings()
{
    CE->tool->setPos(0, false, 0);
    CE->popup->setPos(0, false, 0);
}
} // namespace

MeterSetup::MeterSetup()
{
    setName("MeterSetup");
    title = std::make_unique<gui_modules::TextLabel>(180, titleBand, 24.0f, col_greyscale[6], "SETTINGS",
                                                     juce::Justification::centredLeft, false);
    addAndMakeVisible(*title);
    close = std::make_unique<gui_modules::IconButton>(
        96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameBeside, col_greyscale[6], colours::black, colours::midGrey);
    close->addListener(this);
    addAndMakeVisible(*close);
    for (int r = 0; r < numRows; ++r)
    {
        const auto row = static_cast<size_t>(r);
        labels[row] = std::make_unique<gui_modules::TextLabel>(180, 36, 18.0f, col_greyscale[6], rowTexts[r],
                                                               juce::Justification::centredLeft, false);
        addAndMakeVisible(*labels[row]);
        // Each switch works on its row's parameter itself, with no copy held here.
        switches[row] = std::make_unique<gui_modules::MultiSwitch>(
            120, 36, twoCellsSideBySide, AE->cfg->mtr->mtrpage->all[r],
            ae::Cmetercfg::Cmetering::sfcmtrstrings, false);
        switches[row]->setColors(col_fixcol[8], col_fixcol[4], 1, 1, 1);
        addAndMakeVisible(*switches[row]);
    }
}

MeterSetup::~MeterSetup() = default;

void MeterSetup::resized()
{
    const auto P = panelArea;
    layout::apply({{"title", *title, {P.getX() + 16, P.getY()}},
                   {"close", *close, {P.getRight() - 104, P.getY() + 6}}});
    for (int r = 0; r < numRows; ++r)
    {
        const auto row = static_cast<size_t>(r);
        // The first row lies 68 below the panel's top, clear of the title band, and rows are 44
        // apart: row 0 is at y 148, and row 4 at 324 ends at 360, inside the panel's bottom at
        // 380.
        const int y = P.getY() + 68 + 44 * r;
        layout::apply({{"point", *labels[row], {P.getX() + 16, y}},
                       {"point switch", *switches[row], {P.getRight() - 140, y}}});
    }
}

void MeterSetup::mouseDown(const juce::MouseEvent& e)
{
    // The overlay spans the whole page, so a press beside the panel lands here rather than on the
    // meters. Presses on the panel's bare areas do nothing.
    if (!panelArea.contains(e.getPosition())) closeSettings();
}

void MeterSetup::buttonClicked(juce::Button* b)
{
    if (b == close.get()) closeSettings();
}

void MeterSetup::paint(juce::Graphics& g)
{
    // The translucent fill must come first, so that the panel itself is drawn undimmed over it.
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(panelArea);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRect(panelArea.getX(), panelArea.getY() + titleBand, panelArea.getWidth(), 4);
}
