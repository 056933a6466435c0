/*
 * Implements the picker elements that are dragged onto the tile row or clicked to select them. The
 * base class runs the gesture: the press notes the start, each drag step is reported to the page,
 * and the release drops and then puts the element back. The derived classes supply the fader type,
 * the index and the picture, and draw their outline through the base. The page holds the selection
 * flags, so an element asks for its flag whenever it needs it.
 */
#include "gui/assign/PickerElements.h"

#include "gui/assign/FaderDrop.h"
#include "gui/assign/FaderPickers.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "model/audio/ae.h"
#include "model/control/ce_fader.h"

#include <cstdlib>

namespace
{
constexpr int firstBusStrip = 48;
constexpr uint32_t midiBar = colours::midiMaroon;
} // namespace

PickerElement::PickerElement(int w, int h, ElementDropTarget* owner, int faderType, int elementIndex)
    : page(owner), type(faderType), index(elementIndex)
{
    setSize(w, h);
}

void PickerElement::setHome(int x, int y)
{
    // Both points are set together, so the distance between them starts at zero.
    home = dragAt = {x, y};
    layout::apply({{"element", *this, {x, y}}});
}

bool PickerElement::isSelected() const
{
    return page->isSelected(index);
}

void PickerElement::mouseDown(const juce::MouseEvent&)
{
    // Starting again from the present position makes a press without any drag count as zero
    // movement on release.
    home = dragAt = getPosition();
    toFront(false);
}

void PickerElement::mouseDrag(const juce::MouseEvent& e)
{
    // The offset is the whole movement since the press, so it is added to home and not to the last
    // position.
    dragAt = home + e.getOffsetFromDragStart();
    // The page gets the shifted x, while the element itself follows the mouse unshifted: a MIDI
    // element at x 200 reports 184.
    page->checkInsertOrOverwrite(dragAt.x + dragShift(), dragAt.y, false);
    layout::apply({{"element", *this, {dragAt.x, dragAt.y}}});
}

void PickerElement::mouseUp(const juce::MouseEvent&)
{
    // Only the height decides whether the drop lies in the band. The page is called for every
    // release, so it also hears of plain clicks and of drops outside the band.
    const bool inBand = FaderDrop::inBand(dragAt.y);
    if (isSelected())
        page->setSomeFaders(inBand, dropType());
    else
        page->setNewFader(inBand, dropType(), index);
    layout::apply({{"element", *this, {home.x, home.y}}});
    // Each axis is tested on its own: 31 px across and 31 px down still counts as a click, 32 px
    // on either axis does not. The toggle comes after the drop, so the drop was decided by the
    // selection as it stood before this click.
    if (std::abs(dragAt.x - home.x) <= clickSlack && std::abs(dragAt.y - home.y) <= clickSlack)
    {
        page->toggleSelected(index);
        repaint();
    }
}

void PickerElement::drawOutline(juce::Graphics& g, juce::Rectangle<float> r, float corner, float line,
                                uint32_t argb)
{
    if (!isSelected()) return;
    g.setColour(juce::Colour(argb));
    g.drawRoundedRectangle(r, corner, line);
}

// Strips 0..47 become CH 1..48 and strips 48..75 become BUS 1..28, so strip 48 is BUS 1.
FaderElement::FaderElement(int w, int h, int strip, ElementDropTarget* owner)
    : PickerElement(w, h, owner, strip < firstBusStrip ? ce::Cfader::CH : ce::Cfader::BUS,
                    strip < firstBusStrip ? strip + 1 : strip - 47),
      field(80, 48, false)
{
    field.alwaysLit = true;
    field.setChannel(strip);
    // Presses pass through the field to the element; otherwise the field would take them and no
    // drag could start.
    field.setInterceptsMouseClicks(false, false);
    layout::apply({{"field", field, {2, 2}}});
    addAndMakeVisible(field);
}

void FaderElement::paint(juce::Graphics& g)
{
    drawOutline(g, getLocalBounds().toFloat().reduced(1.0f), 2.0f, 3.0f, col_fixcol[16]);
}

// The entry index counts from 1 and the engine's table from 0, so DCA 1 shows dcaAt(0).
DcaElement::DcaElement(int w, int h, int dca, ElementDropTarget* owner)
    : PickerElement(w, h, owner, ce::Cfader::DCA, dca), field(80, 48, CaudioEngine::dcaAt(dca - 1))
{
    layout::apply({{"field", field, {2, 2}}});
    addAndMakeVisible(field);
}

void DcaElement::paint(juce::Graphics& g)
{
    drawOutline(g, getLocalBounds().toFloat(), 2.0f, 3.0f, col_fixcol[16]);
}

FxParElement::FxParElement(int w, int h, int slot, ElementDropTarget* owner)
    : PickerElement(w, h, owner, ce::Cfader::FX, slot), field(80, 48, nullptr)
{
    field.setInterceptsMouseClicks(false, false);
    layout::apply({{"field", field, {2, 2}}});
    addAndMakeVisible(field);
}

void FxParElement::paint(juce::Graphics& g)
{
    drawOutline(g, getLocalBounds().toFloat(), 2.0f, 3.0f, col_fixcol[16]);
}

MidiElement::MidiElement(int cc, ElementDropTarget* owner)
    : PickerElement(44, 40, owner, ce::Cfader::MIDI, cc),
      ccLabel(44, 12, 12.0f, col_greyscale[0], "CC", juce::Justification::centred),
      numberLabel(44, 16, 16.0f, col_greyscale[6], juce::String(cc), juce::Justification::centred)
{
    for (auto* l : {&ccLabel, &numberLabel}) l->setInterceptsMouseClicks(false, false);
    layout::apply({{"cc", ccLabel, {0, 2}}, {"number", numberLabel, {0, 18}}});
    addAndMakeVisible(ccLabel);
    addAndMakeVisible(numberLabel);
}

void MidiElement::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    g.setColour(juce::Colour(midiBar));
    g.fillRoundedRectangle(2.0f, 2.0f, w - 4.0f, 12.0f, 2.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2.0f, 14.0f, w - 4.0f, h - 16.0f);
    drawOutline(g, getLocalBounds().toFloat(), 3.0f, 2.0f, col_fixcol[16]);
}

// The index is one above the strip, so strip -1, no source, becomes index 0 and strip 0 becomes 1.
// The SENDS type given to the base is not what a drop writes, since dropType is overridden.
SendElement::SendElement(int w, int h, int strip, ElementDropTarget* owner, SendPicker* from,
                         uint32_t outlineColour)
    : PickerElement(w, h, owner, ce::Cfader::SENDS, strip + 1), field(80, 48, strip), picker(from),
      outline(outlineColour)
{
    field.setInterceptsMouseClicks(false, false);
    layout::apply({{"field", field, {2, 2}}});
    addAndMakeVisible(field);
}

// Asked at the moment of the drop, so the type follows the picker's current setting.
int SendElement::dropType() const
{
    return picker->getType();
}

void SendElement::setDestination(int d)
{
    destination = d;
    field.setSend2Bus(d, false);
}

void SendElement::paint(juce::Graphics& g)
{
    drawOutline(g, getLocalBounds().toFloat(), 3.0f, 2.0f, outline);
}
