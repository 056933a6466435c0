/*
 * Fills the EQ model picker with up to eight tiles and writes the clicked tile's position into the
 * model parameter of the strip's EQ. setChannel looks up by strip kind which slots show and which
 * model position each one stands for, then sizes the picker and attaches modelListener. The
 * listener callback hands the strip to the tiles, which then refresh their names and frames. Tiles
 * keep only a strip index and fetch the EQ again when they need it.
 */
#include "gui/channel/EqSelect.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/control/ce.h"

namespace
{
struct EqCell
{
    int column;
    int row;
};
// Slot 0 stands alone in the top row, slots 1 to 3 and 4 to 6 fill the next two, and slot 7 stands
// alone in the fourth.
constexpr EqCell eqCells[8] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}};

// Model position by slot for channel, aux and bus-type strips; -1: the slot is hidden.
constexpr int modelPositions[3][8] = {
    {0, 1, 2, 3, 4, 5, 6, -1},
    {0, 1, 2, 3, 4, 5, -1, -1},
    {0, 1, 2, 3, 4, 5, -1, 6},
};

// The pitch of 180 by 100 leaves 8 pixels between tiles of 172 by 92; slot 3, at column 2 and row
// 1, lands at 368, 108.
layout::At cellOrigin(int slot)
{
    const EqCell& c = eqCells[slot];
    return {8 + 180 * c.column, 8 + 100 * c.row};
}

// The search ends at the first strip of the kind, so the result is null when that strip has no EQ,
// even if a later one has.
ae::Cequalizer* firstEqOfKind(ae::Ectype kind)
{
    for (int i = 0; i < CaudioEngine::numStrips; ++i)
        if (ae::Cchannel* s = CaudioEngine::stripAt(i); s != nullptr && s->kind == kind) return s->eq;
    return nullptr;
}
} // namespace

EqFrame::EqFrame(int s)
    : slot(s), name(width, 24, 16.0f, col_greyscale[6], "NAME", juce::Justification::centred)
{
    // Lets a click on the name through to the tile, whose mouseDown makes the choice.
    name.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(name);
    setSize(width, height);
}

void EqFrame::resized()
{
    layout::apply({{"name", name, {0, 60}}});
}

ae::Cequalizer* EqFrame::stripEq() const
{
    ae::Cchannel* s = CaudioEngine::stripAt(strip);
    return s != nullptr ? s->eq : nullptr;
}

bool EqFrame::current() const
{
    ae::Cequalizer* eq = stripEq();
    return eq != nullptr && eq->mdl != nullptr && eq->mdl->getPos() == modelPos;
}

void EqFrame::setActiveEq(int s)
{
    strip = s;
    // Aux strips read the bus list, whose first names are the aux ones.
    ae::Cchannel* shown = CaudioEngine::stripAt(strip);
    ae::Cequalizer* names = firstEqOfKind(shown != nullptr && shown->kind == ae::CH ? ae::CH : ae::BUS);
    if (names != nullptr && names->mdl != nullptr)
        name.setText(juce::String::fromUTF8(names->mdl->getEnum(modelPos, false)),
                     juce::dontSendNotification);
    repaint();
}

void EqFrame::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(current() ? col_fixcol[16] : col_greyscale[0]));
    g.drawRect(getLocalBounds().reduced(2), 4);
    // The previews are stacked 48 pixels apart in slot order, not model order: slot 7 stands for
    // position 6 on a bus but still reads from y 336.
    const juce::Image preview = gui_modules::Pictures::get("eqpreviewV48RGB_png");
    if (preview.isValid()) g.drawImage(preview, 8, 8, 158, 48, 0, 48 * slot, 158, 48);
}

void EqFrame::mouseDown(const juce::MouseEvent&)
{
    if (ae::Cequalizer* eq = stripEq(); eq != nullptr && eq->mdl != nullptr) eq->mdl->setPos(modelPos);
    if (auto* picker = findParentComponentOfClass<EqSelect>()) picker->close();
}

EqSelect::EqSelect() : previews(gui_modules::Pictures::get("eqpreviewV48RGB_png"))
{
    setName("EqSelect");
    for (size_t j = 0; j < frames.size(); ++j)
    {
        frames[j] = std::make_unique<EqFrame>(static_cast<int>(j));
        addAndMakeVisible(*frames[j]);
    }
    setSize(548, 308);
}

void EqSelect::readyPictures()
{
    const juce::Image::BitmapData whole(previews, juce::Image::BitmapData::readOnly);
}

void EqSelect::resized()
{
    for (size_t j = 0; j < frames.size(); ++j)
        layout::apply({{"model", *frames[j], cellOrigin(static_cast<int>(j))}});
}

void EqSelect::setChannel(int s)
{
    ae::Cchannel* shown = CaudioEngine::stripAt(s);
    if (shown == nullptr || shown->eq == nullptr || shown->eq->mdl == nullptr)
    {
        // Nothing to choose from: the pop-up selector goes back to 0, and the tiles and the strip
        // stay as they were.
        CE->popup->setPos(0);
        return;
    }
    strip = s;
    const int column = shown->kind == ae::CH ? 0 : shown->kind == ae::AUX ? 1 : 2;
    int lowestRow = 0;
    for (size_t j = 0; j < frames.size(); ++j)
    {
        EqFrame& f = *frames[j];
        const int pos = modelPositions[column][j];
        f.setVisible(pos >= 0);
        // setActiveEq also runs on hidden tiles and looks up a name by modelPos, so -1 must not be
        // stored there.
        f.modelPos = pos >= 0 ? pos : 0;
        f.name.setColour(juce::Label::textColourId, juce::Colour(col_greyscale[6]));
        if (pos >= 0) lowestRow = std::max(lowestRow, eqCells[j].row);
        f.repaint();
    }
    // Channel and aux strips end in row 2, giving a height of 308; bus-type strips use slot 7 in
    // row 3 and need 408.
    setSize(548, 100 * (lowestRow + 1) + 8);
    modelListener.assign(shown->eq->mdl);
}

void EqSelect::listener_callback(int, ncl::Cnode*)
{
    for (auto& f : frames) f->setActiveEq(strip);
}

void EqSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(getLocalBounds().reduced(2));
}
