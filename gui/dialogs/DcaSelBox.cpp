/*
 * Shows one DCA as a tile and turns clicks on it into either a mark or a main-fader choice. The
 * constructor ties three listeners to the DCA's colour, name and icon parameters and reads their
 * first values itself; listener_callback re-reads whichever one changes later. Passing an owner
 * selects the editor role, where clicks are reported and no meters are built. Without one the tile
 * carries meters, and in pick mode a click writes the main-fader parameter and closes the grid
 * around it.
 */
#include "gui/dialogs/DcaSelBox.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"
#include "model/control/ce.h"

namespace
{
constexpr int tileWidth = 96;
constexpr int tileHeight = 56;
// Main-fader numbers 13..28 are DCAs 1..16.
constexpr int firstDcaMainFader = 13;

} // namespace

DcaSelBox::DcaSelBox(unsigned index, SelectBoxOwner* o, bool pick)
    : owner(o), colour(col_fixcol[17]), dcaIndex(index), pickMode(pick)
{
    // May be null: the listeners then get no parameter, and the tile keeps its default colour, an
    // empty name and no icon.
    ae::Cgroup* dca = CaudioEngine::dcaAt(dcaIndex);
    colourListener = std::make_unique<ncl::Clistener>(this, dca != nullptr ? dca->col : nullptr, 0);
    nameListener = std::make_unique<ncl::Clistener>(this, dca != nullptr ? dca->namePar : nullptr, 1);
    iconListener = std::make_unique<ncl::Clistener>(this, dca != nullptr ? dca->icon : nullptr, 2);
    nameLabel = std::make_unique<gui_modules::TextLabel>(tileWidth, 18, 16.0f, col_greyscale[0],
                                                         juce::String(), juce::Justification::centred, false);
    numberLabel = std::make_unique<gui_modules::TextLabel>(36, 24, 20.0f, col_greyscale[5],
                                                           "D" + juce::String(dcaIndex + 1),
                                                           juce::Justification::centred, false);
    addAndMakeVisible(*nameLabel);
    addAndMakeVisible(*numberLabel);
    if (owner == nullptr)
    {
        meterLeft = std::make_unique<gui_modules::Meter>(6, 34, gui_modules::Meter::Type::leds11,
                                                         gui_modules::Meter::Source::dcaPairB,
                                                         gui_modules::Meter::Orientation::vertical);
        meterRight = std::make_unique<gui_modules::Meter>(6, 34, gui_modules::Meter::Type::leds11,
                                                          gui_modules::Meter::Source::dcaPairB,
                                                          gui_modules::Meter::Orientation::vertical);
        // Both meters carry the same DCA index, so this flag is what sets the right one apart.
        meterRight->side = true;
        for (auto* m : {meterLeft.get(), meterRight.get()})
        {
            m->index = static_cast<int32_t>(dcaIndex);
            m->setInterceptsMouseClicks(false, false);
            addAndMakeVisible(*m);
        }
    }
    // Setting the size runs resized(), which places the labels and meters, so they have to exist
    // by now.
    setSize(tileWidth, tileHeight);
    if (dca == nullptr) return;
    colour = chColor(dca->col->getPos());
    nameLabel->setText(juce::String::fromUTF8(dca->namePar->getString(false)), juce::dontSendNotification);
    icon = dca->icon->getPos();
}

void DcaSelBox::resized()
{
    layout::apply({{"name", *nameLabel, {0, 0}}, {"number", *numberLabel, {0, 27}}});
    if (meterLeft == nullptr) return;
    layout::apply({{"meter left", *meterLeft, {tileWidth - 18, 22}},
                   {"meter right", *meterRight, {tileWidth - 10, 22}}});
}

DcaSelBox::~DcaSelBox()
{
    // Members are destroyed in reverse order of declaration, which would delete the labels first.
    // Dropping the listeners here ends them before nameLabel, which their callback writes.
    colourListener.reset();
    nameListener.reset();
    iconListener.reset();
}

void DcaSelBox::listener_callback(int id, ncl::Cnode*)
{
    ae::Cgroup* dca = CaudioEngine::dcaAt(dcaIndex);
    if (dca == nullptr) return;
    switch (id)
    {
    case 0:
        colour = chColor(dca->col->getPos());
        break;
    case 1:
        nameLabel->setText(juce::String::fromUTF8(dca->namePar->getString(false)),
                           juce::dontSendNotification);
        // The label repaints itself on a new text; colour and icon are drawn by paint(), so those
        // cases go on to repaint().
        return;
    default:
        icon = dca->icon->getPos();
        break;
    }
    repaint();
}

void DcaSelBox::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 16.0f, 3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0.0f, 16.0f, w, static_cast<float>(getHeight() - 16));
    if (icon != 0) drawChnIconS_W(g, getWidth() / 2 - 6, 24, icon, col_greyscale[5]);
}

void DcaSelBox::mouseDown(const juce::MouseEvent&)
{
    selected = !selected;
    if (owner != nullptr)
    {
        // Owners number tiles with the 76 strips first, so DCA index 0 is reported as 76 and index
        // 15 as 91.
        owner->selectBoxClicked(static_cast<int>(dcaIndex) + 76, selected);
        return;
    }
    if (!pickMode) return;
    // Index 2, shown as D3, writes main-fader number 15.
    if (CCE != nullptr) CCE->cfg->mfdr->setPos(firstDcaMainFader + static_cast<int>(dcaIndex), false, 0);
    if (auto* picker = findParentComponentOfClass<ChannelSelect>()) picker->close();
}
