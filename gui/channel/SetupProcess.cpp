/*
 * Puts the selected strip's process blocks and send-tap marker under the mouse and writes the
 * result of a drag back to the model. Both components receive the strip through followStrip() and
 * listen to the shared sequence-edit flag; while it is off, the blocks act as plain on switches
 * and the marker is hidden. A drag moves only the component itself, and the process order or tap
 * parameter is written on release. Positions on screen and in the model are related through the
 * rows of ChannelStrip::field_y.
 */
#include "gui/channel/SetupProcess.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/channel/SendModel.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"

#include <cstring>
#include <string>

namespace
{
// Indexed by block type, these letters spell the process order string. Insert 2 has none, so it
// cannot be moved.
const char letters[] = "GDEI";
const char* const icons[] = {"gateX24Y24_png", "compressorX24Y24_png", "equalizerX24Y24_png",
                             "insertX24Y24_png", "insertX24Y24_png"};
const uint32_t onColours[] = {colours::ochre, colours::ochre, colours::skyBlue, colours::violet,
                              colours::violet};
constexpr int gateBlock = 0;
constexpr int ins2Block = 4;
constexpr int topLimit = 64;
constexpr int bottomLimit = 256;
constexpr int tapTopLimit = 4;
constexpr int tapBottomLimit = 336;
// A tap marker below this y stands before the fader.
constexpr int firstPostTapY = 268;

bool editing()
{
    return viewState().setupView.sequenceEdit->getPos() != 0;
}

// Auxes have dynamics, EQ and insert 1; the other kinds that are not input channels lack just the
// gate.
bool blockExists(int type, ae::Ectype kind)
{
    if (kind == ae::AUX) return type >= 1 && type <= 3;
    if (kind != ae::CH) return type != gateBlock;
    return true;
}

ncl::Cpar* onSwitch(const ae::Cchannel& s, int type)
{
    switch (type)
    {
    case 0:
        return s.gate != nullptr ? s.gate->on : nullptr;
    case 1:
        return s.dyn != nullptr ? s.dyn->on : nullptr;
    case 2:
        return s.eq != nullptr ? s.eq->on : nullptr;
    case 3:
        return s.preins != nullptr ? s.preins->on : nullptr;
    default:
        return s.postins != nullptr ? s.postins->on : nullptr;
    }
}
} // namespace

SetupProcess::SetupProcess(int w, int h, int blockType)
    : type(blockType), editListener(this, viewState().setupView.sequenceEdit.get(), editId)
{
    setName(juce::String("SetupProcess ") + juce::String(type));
    button = std::make_unique<gui_modules::IconButton>(32, 32, gui_modules::Pictures::get(icons[type]), "",
                                                       gui_modules::IconButton::Style::iconAboveName,
                                                       onColours[type], colours::lightGrey, colours::midGrey);
    addAndMakeVisible(*button);
    setSize(w, h);
    followEditing();
}

void SetupProcess::resized()
{
    layout::apply({{"block on", *button, {12, 4}}});
}

SetupProcess::~SetupProcess()
{
    editListener.reassign(nullptr);
}

void SetupProcess::followStrip(ae::Cchannel* s)
{
    strip = s;
    const bool exists = s != nullptr && blockExists(type, s->kind);
    button->setParam(exists ? onSwitch(*s, type) : nullptr);
    if (exists) followEditing();
}

void SetupProcess::listener_callback(int, ncl::Cnode*)
{
    followEditing();
}

// Insert 2 hides its button while editing, making room for the bar paint() draws. The other blocks
// keep theirs visible but let clicks fall through to the block, so a drag can start on the button.
void SetupProcess::followEditing()
{
    const bool edit = editing();
    if (type == ins2Block)
        button->setVisible(!edit);
    else
        button->setInterceptsMouseClicks(!edit, false);
    button->setEnabled(!edit);
    repaint();
}

void SetupProcess::mouseDown(const juce::MouseEvent& e)
{
    if (!movable) return;
    dragging = true;
    pressY = getY();
    // Measured on the screen because the block moves under the pointer, which would shift local
    // coordinates during the drag.
    pressScreenY = e.getScreenY();
    repaint();
}

void SetupProcess::mouseDrag(const juce::MouseEvent& e)
{
    if (!movable || !dragging || !editing()) return;
    layout::apply({{"block",
                    *this,
                    {getX(), juce::jlimit(topLimit, bottomLimit, pressY + e.getScreenY() - pressScreenY)}}});
}

void SetupProcess::mouseUp(const juce::MouseEvent&)
{
    if (!movable || !dragging) return;
    pressScreenY = 0;
    if (editing())
    {
        // A move of 47 pixels or less keeps the slot of the press. Beyond that the offset depends
        // on the direction: from 100 down to 190 gives (190 - 86) / 48 = 2, and from 240 up to 150
        // gives (150 - 36) / 48 = 2.
        const int y = getY();
        int slot = (pressY - 86) / 48;
        if (y - pressY > 47)
            slot = (y - 86) / 48;
        else if (pressY - y > 47)
            slot = (y - 36) / 48;
        setProcessPosition(type, slot);
    }
    dragging = false;
    followStrip(strip);
}

// Takes the letter out and puts it back at the new index, so the others keep their relative order:
// in "GEDI", moving block 1 to slot 0 leaves "GEI" and then gives "DGEI". Slots outside 0 to 3 are
// clamped, and an order shorter than four letters is left alone.
void SetupProcess::setProcessPosition(int blockType, int slot)
{
    ae::Cchannel* s = strip;
    if (s == nullptr || s->proc == nullptr || blockType < 0 || blockType > 3) return;
    const char* current = s->proc->getString(false);
    if (current == nullptr || std::strlen(current) < 4) return;
    std::string order(current, 4);
    const char c = letters[blockType];
    const int d = order[3] == c ? 3 : order[2] == c ? 2 : order[1] == c ? 1 : 0;
    const int t = juce::jlimit(0, 3, slot);
    if (t == d)
    {
        // Nothing is written to the model here, so the block has to return to its row by itself.
        const int row = s->kind >= ae::BUS ? 1 : 0;
        layout::apply({{"block", *this, {getX(), ChannelStrip::field_y[row][t + 2] + 5}}});
        return;
    }
    order.erase(static_cast<size_t>(d), 1);
    order.insert(static_cast<size_t>(t), 1, c);
    s->proc->setString(order.c_str(), -1, false, 0, false);
}

void SetupProcess::paint(juce::Graphics& g)
{
    const juce::Rectangle<int> body(8, 0, getWidth() - 8, getHeight());
    g.setColour(juce::Colour(col_greyscale[dragging ? 4 : 2]));
    g.fillRect(body);
    g.drawImageAt(gui_modules::Pictures::get("processingArrowLeftSmallX8Y8LA_png"), 0, 10);
    if (!editing()) return;
    if (type == ins2Block)
    {
        g.drawImageAt(gui_modules::Pictures::get("processingBarfixedX12Y2_png"), 16, 18);
        return;
    }
    g.setColour(juce::Colour(col_fixcol[16]));
    g.drawRect(body, 2);
}

SetupSendTap::SetupSendTap()
    : editListener(this, viewState().setupView.sequenceEdit.get(), editId), tapListener(this, nullptr, tapId)
{
    setName("SetupSendTap");
    setSize(126, 32);
    listener_callback(editId, nullptr);
}

SetupSendTap::~SetupSendTap()
{
    for (ncl::Clistener* l : {&editListener, &tapListener}) l->reassign(nullptr);
}

ncl::Cpar* SetupSendTap::inputTap() const
{
    return strip != nullptr && strip->kind == ae::CH ? strip->ptap : nullptr;
}

void SetupSendTap::followStrip(ae::Cchannel* s)
{
    strip = s;
    tapListener.reassign(inputTap());
    placeAtTap();
}

// Rests the marker so that its line, drawn 15 pixels below its top, meets the row of the tap. It
// ends with the edit branch of listener_callback(), which updates the visibility and does not call
// back here.
void SetupSendTap::placeAtTap()
{
    ncl::Cpar* tap = inputTap();
    if (tap != nullptr)
    {
        restY = ChannelStrip::field_y[0][juce::jlimit(0, 7, tap->getPos()) + 1] - 15;
        layout::apply({{"send tap", *this, {getX(), restY}}});
    }
    listener_callback(editId, nullptr);
}

void SetupSendTap::listener_callback(int id, ncl::Cnode*)
{
    if (id == tapId)
    {
        placeAtTap();
        return;
    }
    shown = editing() && inputTap() != nullptr;
    setInterceptsMouseClicks(shown, false);
    repaint();
}

void SetupSendTap::mouseDown(const juce::MouseEvent& e)
{
    dragging = true;
    pressScreenY = e.getScreenY();
}

void SetupSendTap::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || !editing()) return;
    layout::apply(
        {{"send tap",
          *this,
          {getX(), juce::jlimit(tapTopLimit, tapBottomLimit, restY + e.getScreenY() - pressScreenY)}}});
}

void SetupSendTap::mouseUp(const juce::MouseEvent&)
{
    ncl::Cpar* tapPar = inputTap();
    if (dragging && editing() && tapPar != nullptr && std::abs(getY() - restY) > 7)
    {
        // Compares the marker's centre with the midpoints between neighbouring rows and counts
        // those it has reached, giving 0 to 7. With rows at 40 and 88 the boundary would be (40 +
        // 88 - 4) / 2 = 62.
        const int a = getY() + 16;
        int tap = 0;
        for (int k = 1; k <= 7; k++)
            if ((ChannelStrip::field_y[0][k] + ChannelStrip::field_y[0][k + 1] - 4) / 2 <= a) tap++;
        tapPar->setPos(tap, false, 0);
    }
    dragging = false;
    // Snaps to the tap now in force, which also undoes a drag of 7 pixels or less.
    placeAtTap();
}

uint32_t SetupSendTap::markerColour() const
{
    return getY() < firstPostTapY ? col_fixcol[8] : col_fixcol[4];
}

void SetupSendTap::paint(juce::Graphics& g)
{
    if (!shown) return;
    g.setColour(juce::Colour(markerColour()));
    g.fillRect(0, 15, 90, 2);
    g.fillRect(98, 8, getWidth() - 98, 16);
    g.drawImageAt(gui_modules::Pictures::get("arrowTagS_png"), 88, 8, true);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.setFont(fonts::plain(14.0f));
    g.drawText("TAP", juce::Rectangle<int>(98, 8, 28, 16), juce::Justification::centred, false);
}
