/*
 * Edits a channel's trim and balance in one drawing that follows the parameters, not the pointer.
 * The mouse handlers pick a parameter and write to it; the handles move when listener_callback
 * turns the parameter's position into trimOffset or balanceOffset, from which lineEnds and paint
 * derive the geometry. A press sets mode and lastPointer, which the drag, the double click and the
 * value entry after it rely on. Until setParam has supplied parameters, the handlers have nothing
 * to write.
 */
#include "gui/widgets/TrimBalance.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/LongPress.h"
#include "gui/widgets/Textbox.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"

#include <cmath>

namespace gui_modules
{

namespace
{
constexpr int trimId = 0;
constexpr int balanceId = 1;

juce::Colour paletteGrey(int k)
{
    return juce::Colour(col_greyscale[k]);
}

juce::Colour blue()
{
    return juce::Colour(col_fixcol[14]);
}

void setUpLabel(juce::Component& owner, juce::Label& label, const char* text, float size,
                juce::Justification just, juce::Colour colour)
{
    label.setFont(fonts::plain(size));
    label.setJustificationType(just);
    label.setColour(juce::Label::textColourId, colour);
    label.setBorderSize(juce::BorderSize<int>(0));
    // Without this the labels would take the presses over them, and the owner's mouse handlers
    // would miss those spots.
    label.setInterceptsMouseClicks(false, false);
    label.setText(text, juce::dontSendNotification);
    owner.addAndMakeVisible(label);
}

juce::String valueText(ncl::Cpar* par)
{
    Cstr<16> text;
    par->getString(&text, false, true, false);
    return juce::String::fromUTF8(text.c_str());
}
} // namespace

TrimBalance::TrimBalance(int w, int h, ae::Cchannel* channel)
    : trimListener(this, nullptr, trimId), balanceListener(this, nullptr, balanceId)
{
    static const char* const trimTexts[] = {"18", "12", "6", "0 dB", "-6", "-12", "-18"};
    static const char* const balanceTexts[] = {"-9 dB", "0 dB", "+9 dB"};
    // The loops run over the label arrays, so each text table needs at least as many entries as
    // its array.
    for (size_t j = 0; j < trimScale.size(); ++j)
        setUpLabel(*this, trimScale[j], trimTexts[j], 12.0f, juce::Justification::centred, paletteGrey(6));
    for (size_t j = 0; j < balanceScale.size(); ++j)
        setUpLabel(*this, balanceScale[j], balanceTexts[j], 12.0f, juce::Justification::centred,
                   paletteGrey(6));
    setUpLabel(*this, trimCaption, "TRIM", 14.0f, juce::Justification::centredLeft, paletteGrey(4));
    setUpLabel(*this, balanceCaption, "BAL", 14.0f, juce::Justification::centredRight, paletteGrey(4));
    addChildComponent(anchor);
    // The size comes before the parameters because listener_callback scales their positions by the
    // current width and height.
    setSize(w, h);
    resized();
    setParam(channel);
}

TrimBalance::~TrimBalance()
{
    stopTimer();
}

void TrimBalance::setParam(ae::Cchannel* channel)
{
    if (channel == nullptr || channel->in == nullptr) return;
    trimListener.assign(channel->in->trim);
    balanceListener.assign(channel->in->bal);
}

ncl::Cpar* TrimBalance::trimParam() const
{
    return static_cast<ncl::Cpar*>(trimListener.get_par());
}

ncl::Cpar* TrimBalance::balanceParam() const
{
    return static_cast<ncl::Cpar*>(balanceListener.get_par());
}

ncl::Cpar* TrimBalance::modeParam() const
{
    return mode == 1 ? balanceParam() : trimParam();
}

void TrimBalance::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    for (size_t j = 0; j < trimScale.size(); ++j)
        trimScale[j].setBounds(0, 23 + 40 * static_cast<int>(j), 30, 14);
    for (size_t j = 0; j < balanceScale.size(); ++j)
        balanceScale[j].setBounds(15 + static_cast<int>(j) * (w / 2 - 30), h - 22, 30, 20);
    trimCaption.setBounds(29, 6, 98, 16);
    balanceCaption.setBounds(w - 127, 6, 98, 16);
    // The anchor is a hidden child at mid-width, centred on the border between the two areas at h
    // - 72, and lends the trim's value entry a position.
    anchor.setBounds(w / 2 - 2, h - 74, 4, 4);
}

void TrimBalance::listener_callback(int id, ncl::Cnode* node)
{
    auto* par = dynamic_cast<ncl::Cpar*>(node);
    if (par == nullptr) return;
    const int w = getWidth();
    const int h = getHeight();
    if (id == trimId)
    {
        trimOffset = static_cast<float>(par->getPos(h - 124));
        trimCaption.setText("TRIM: " + valueText(par), juce::dontSendNotification);
        // At height 365 the middle is 241 / 2 = 120 in whole pixels, the offset that puts the trim
        // handle on the zero line.
        const bool atZero = static_cast<int>(trimOffset) == (h - 124) / 2;
        trimCaption.setColour(juce::Label::textColourId, atZero ? paletteGrey(4) : paletteGrey(6));
    }
    else
    {
        balanceOffset = static_cast<float>(par->getPos(w - 59));
        balanceCaption.setText("BAL: " + valueText(par), juce::dontSendNotification);
        const bool atZero = static_cast<int>(balanceOffset) == (w - 60) / 2;
        balanceCaption.setColour(juce::Label::textColourId, atZero ? paletteGrey(4) : blue());
    }
    repaint();
}

std::pair<int, int> TrimBalance::lineEnds() const
{
    const int w = getWidth();
    const int h = getHeight();
    // At height 365, with a trim offset of 120 and the balance fully right (offset w - 60), c is
    // 150 and tilt is 0.5 * 0.5 * 245 = 61.25, so the ends are 211 and 88: the left side sinks as
    // the right one rises. A centred balance gives 150 for both.
    const float c = static_cast<float>(h - 95) - trimOffset;
    const float tilt =
        (balanceOffset / static_cast<float>(w - 60) - 0.5f) * 0.5f * static_cast<float>(h - 120);
    return {static_cast<int>(c + tilt), static_cast<int>(c - tilt)};
}

void TrimBalance::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int b = static_cast<int>(balanceOffset);
    g.fillAll(paletteGrey(0));

    g.setColour(paletteGrey(5));
    for (int y = 30; y < h - 94; y += 20)
        for (int x = 30; x < w - 29; x += 18) g.fillRect(x, y, 1, 1);

    // These marks and the ones at the right edge sit at constant coordinates, unlike the handles,
    // so a change of size means changing them too.
    for (int x = 28; x <= 244; x += 36)
    {
        g.setColour(x == 136 ? paletteGrey(5) : paletteGrey(4));
        g.fillRect(x, h - 55, 2, 20);
    }
    g.setColour(paletteGrey(4));
    for (int x = 46; x <= 226; x += 36) g.fillRect(x, h - 50, 2, 10);

    // m is the y of 0 dB: 150 at height 365, the same as h - 95 minus the middle offset of 120.
    const int m = (h - 65) / 2;
    g.fillRect(30, m - 1, w - 34, 2);
    for (int y = 29; y <= 269; y += 40) g.fillRect(w - 20, y, 10, 2);

    g.setColour(blue());
    g.fillRect(b + 30, 20, 2, h - 40);

    const auto [yL, yR] = lineEnds();
    g.setColour(paletteGrey(8).withAlpha(0.5f));
    for (int x = 30; x <= w - 30; ++x)
    {
        const float along = static_cast<float>(x - 30) / static_cast<float>(w - 60);
        // t is the signed distance from the zero line to the tilted line in this column. fillRect
        // needs a positive height, so a line above zero is filled from m + t downwards: with m =
        // 150 and t = -62, from 88 to 150.
        const int t = static_cast<int>(static_cast<float>(yL) + along * static_cast<float>(yR - yL)) - m;
        if (t > 0)
            g.fillRect(x, m, 1, t);
        else if (t < 0)
            g.fillRect(x, m + t, 1, -t);
    }
    g.setColour(paletteGrey(8));
    g.drawLine(30.0f, static_cast<float>(yL), static_cast<float>(w - 30), static_cast<float>(yR), 2.0f);

    // The handle can ignore the tilt: both line ends shift equally in opposite directions, which
    // leaves the middle at c.
    const int c = h - 95 - static_cast<int>(trimOffset);
    g.fillEllipse(juce::Rectangle<int>(w / 2 - 20, c - 20, 40, 40).toFloat());
    g.setColour(paletteGrey(0));
    for (int dy : {-5, 0, 5}) g.fillRect(w / 2 - 10, c + dy, 20, 2);

    g.setColour(blue());
    g.fillEllipse(juce::Rectangle<int>(b + 10, h - 65, 40, 40).toFloat());
    g.setColour(paletteGrey(0));
    for (int dx : {24, 29, 34}) g.fillRect(b + dx, h - 55, 2, 20);
}

void TrimBalance::mouseDown(const juce::MouseEvent& e)
{
    // mode is settled before the branches because modeParam and timerCallback read it. At height
    // 365, presses from y = 293 down belong to the balance.
    mode = e.y >= getHeight() - balanceArea ? 1 : 0;
    // Every press keeps the pointer's place, so a drag that follows one of the reset gestures moves
    // on from there instead of jumping.
    lastPointer = e.getScreenPosition();
    ncl::Cpar* par = modeParam();
    if (e.mods.isCtrlDown())
    {
        if (par != nullptr) par->set(0.0f, false, 0);
        return;
    }
    if (e.mods.isRightButtonDown())
    {
        longpress::cancel(*this);
        timerCallback();
        return;
    }
    if (prefTouchHold()) longpress::start(*this, *this, ControlElement::longPressMs);
}

void TrimBalance::mouseDrag(const juce::MouseEvent& e)
{
    // Movement beyond the slop makes this a drag, so the pending value entry must not open in the
    // middle of it.
    if (e.getDistanceFromDragStart() > ControlElement::holdSlop) stopTimer();
    const juce::Point<int> previous = lastPointer;
    lastPointer = e.getScreenPosition();
    const int w = getWidth();
    const int h = getHeight();
    // Each event adds just the movement since the previous one. Screen y grows downwards, hence
    // previous minus current: 61 pixels up at height 365 adjust the trim by 61 / 305 = 0.2.
    if (mode == 0 && lastPointer.y != previous.y)
    {
        if (auto* trim = trimParam())
            trim->adjust(static_cast<float>(previous.y - lastPointer.y) / static_cast<float>(h - 60), false);
    }
    else if (mode == 1 && lastPointer.x != previous.x)
    {
        if (auto* bal = balanceParam())
            bal->adjust(static_cast<float>(lastPointer.x - previous.x) / static_cast<float>(w - 60), false);
    }
    repaint();
}

void TrimBalance::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
}

void TrimBalance::mouseDoubleClick(const juce::MouseEvent& e)
{
    lastPointer = e.getScreenPosition();
    if (auto* par = modeParam()) par->set(0.0f, false, 0);
}

void TrimBalance::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!prefMouseWheel()) return;
    const auto mods = juce::ModifierKeys::currentModifiers;
    // The wheel ignores mode; Ctrl or a held right button selects the balance. The size of the
    // delta does not matter: -0.1 and -0.8 both step by -1.
    ncl::Cpar* par = mods.isCtrlDown() || mods.isRightButtonDown() ? balanceParam() : trimParam();
    if (par != nullptr) par->step(wheel.deltaY < 0.0f ? -1 : 1);
}

void TrimBalance::timerCallback()
{
    // A JUCE timer repeats until it is stopped, so this limits it to one shot per press.
    stopTimer();
    if (!longpress::due(*this, *this, ControlElement::longPressMs)) return;
    ncl::Cpar* par = modeParam();
    if (par == nullptr) return;
    auto box = createValueEntry(par);
    const juce::Colour highlight = mode == 1 ? blue() : paletteGrey(8);
    box->setColour(juce::TextEditor::highlightColourId, highlight.withAlpha(0.4f));
    launchValueEntry(mode == 1 ? static_cast<juce::Component&>(*this) : anchor, std::move(box));
}

} // namespace gui_modules
