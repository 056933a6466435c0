/*
 * Draws a parameter as a fader in one of several styles and turns drags, wheel moves, modifier
 * clicks and typed entry into changes to it. Slider input reaches the parameter through
 * sliderValueChanged; the other way, listener_callback copies the parameter into capPos, popupText
 * and the slider value, which paint and the hover bubble read. The travel set in resized must be
 * known before the first callback, since it scales capPos. sliderPress keeps a drag or release
 * from the base slider unless it was given the press.
 */
#include "gui/widgets/Fader.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/widgets/ControlElement.h"
#include "gui/widgets/LongPress.h"
#include "gui/widgets/Textbox.h"

#include <algorithm>

namespace gui_modules
{

namespace
{
constexpr float corner = 2.0f;

juce::Colour argb(uint32_t c)
{
    return juce::Colour(c);
}

void rounded(juce::Graphics& g, uint32_t c, int x, int y, int w, int h)
{
    g.setColour(argb(c));
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, w, h).toFloat(), corner);
}

void rect(juce::Graphics& g, uint32_t c, int x, int y, int w, int h)
{
    g.setColour(argb(c));
    g.fillRect(x, y, w, h);
}

// The parameter's value as the box and the bubble show it: the channel-strip fader leaves the unit
// out.
juce::String faderValueText(const Fader& f)
{
    if (f.param == nullptr) return {};
    Cstr<16> s;
    f.param->getString(&s, f.faderType != 3, true, false);
    return s.c_str();
}

// A fader without a value box shows its value in the bubble while hovered; a filmstrip fader has a
// label of its own.
bool bubbleShownOf(const Fader& f)
{
    return f.bubble || (!f.valueBox && f.faderType != static_cast<FaderType>(FaderStyle::filmstrip));
}
} // namespace

FaderPopupDisplayComponent::FaderPopupDisplayComponent(Fader& f)
    : owner(f), font(f.getLookAndFeel().getSliderPopupFont(f))
{
    setOpaque(false);
    setAlwaysOnTop(true);
    setAllowedPlacement(f.getLookAndFeel().getSliderPopupPlacement(f));
}

void FaderPopupDisplayComponent::getContentSize(int& w, int& h)
{
    w = framework_text::widthInt(font, text) + 18;
    h = static_cast<int>(font.getHeight() * 1.6f);
}

void FaderPopupDisplayComponent::paintContent(juce::Graphics& g, int w, int h)
{
    g.setFont(font);
    g.setColour(owner.findColour(juce::Slider::textBoxTextColourId, true));
    g.drawFittedText(text, juce::Rectangle<int>(0, 0, w, h), juce::Justification::centred, 1, 0.0f);
}

// setSize has to come after faderType is set, because it runs resized, which picks travel by type,
// and listener_callback scales the cap by travel. The bubble is made last, so the callback run
// from here finds popup still null.
Fader::Fader(int w, int h, FaderType type, ncl::Cpar* par, bool withValueBox, bool isInteractive)
    : juce::Slider("Fader"), listener(this, nullptr, 0), faderType(type), fillColour(col_fixcol[16]),
      boxColour(col_greyscale[8]), interactive(isInteractive)
{
    setSize(w, h);
    param = par;
    if (withValueBox)
    {
        valueBox = true;
        boxRect = {0, 0, 80, std::min(h, 25)};
    }
    setSliderStyle(type == 1 ? LinearHorizontal : LinearVertical);
    setUpGestureSlider(*this);
    addListener(this);
    if (par != nullptr)
    {
        setRange(0.0, par->steps(), 1.0);
        listener.reassign(par);
        listener_callback(0, par);
    }
    else
    {
        setRange(0.0, 1024.0, 1.0);
    }
    popup = std::make_unique<FaderPopupDisplayComponent>(*this);
}

Fader::~Fader()
{
    stopTimer();
}

// Null unbinds the fader. param is set before the callback, which reads it; without a parameter
// there is no callback, so cap and text are cleared by hand and the slider keeps its old range.
void Fader::setParam(ncl::Cpar* p)
{
    param = p;
    if (p != nullptr) setRange(0.0, p->steps(), 1.0);
    listener.reassign(p);
    if (p != nullptr)
    {
        listener_callback(0, p);
    }
    else
    {
        capPos = 0.0f;
        popupText = {};
        repaint();
    }
}

// travel is how many pixels the cap can move. Types 2 to 5 give up 25 for the value box above the
// cap: at height 300 travel is 275, and the topmost box starts at 300 - 275 - 25 = 0. With 100,
// capPos is a percentage.
void Fader::resized()
{
    switch (faderType)
    {
    case 0:
        travel = getHeight();
        break;
    case 1:
        travel = getWidth() - 20;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        travel = getHeight() - 25;
        break;
    default:
        travel = 100;
        break;
    }
}

void Fader::listener_callback(int, ncl::Cnode*)
{
    if (param == nullptr) return;
    capPos = static_cast<float>(param->getPos(travel + 1));
    // Sent without notification, or sliderValueChanged would write the value straight back to the
    // parameter.
    setValue(param->getPos(), juce::dontSendNotification);
    if (valueBox) placeBox();
    popupText = faderValueText(*this);
    // The constructor reads the parameter before it makes the bubble.
    if (popup != nullptr && popup->isVisible()) refreshBubble();
    repaint();
}

void Fader::placeBox()
{
    const int w = getWidth();
    const int h = getHeight();
    const int ip = static_cast<int>(capPos);
    switch (faderType)
    {
    case 1:
        // The box starts 30 px left of ip and is held at both ends without a jump: for w = 300, ip
        // 40 gives 10, ip 243 gives 213, and from 244 on it stays at 213.
        boxRect.setPosition(ip < 40 ? 10 : (ip >= w - 56 ? w - 87 : ip - 30), 28);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        boxRect.setPosition((w - 80) / 2, h - ip - 25);
        break;
    case 6:
    {
        // capPos is a percentage here: w = 200 and capPos 25 give 50.5, cut to column 50, and the
        // 60 px box starts at 20 to sit centred on it.
        const int c = static_cast<int>(static_cast<float>(w) * capPos / 100.0f + 0.5f);
        boxRect.setPosition(c <= 29 ? 0 : (c >= w - 29 ? w - 60 : c - 30), 0);
        break;
    }
    default:
        break;
    }
}

void Fader::sliderValueChanged(juce::Slider*)
{
    if (param != nullptr) param->setPos(static_cast<int>(getValue()), false, 0);
}

void Fader::setActive(bool) {}

// Reached when the hold timer fires, or straight from mouseDown on a right press. A juce::Timer
// repeats, so it is stopped first to give one entry per hold.
void Fader::timerCallback()
{
    stopTimer();
    if (!longpress::due(*this, *this, ControlElement::longPressMs)) return;
    if (param == nullptr) return;
    auto box = createValueEntry(param);
    box->setColour(juce::TextEditor::textColourId, argb(col_greyscale[0]));
    box->setColour(juce::TextEditor::backgroundColourId, argb(col_greyscale[8]));
    box->setColour(juce::TextEditor::highlightedTextColourId, argb(col_greyscale[0]));
    launchValueEntry(*this, std::move(box));
}

void Fader::refreshBubble()
{
    // The text goes in before setPosition, which asks getContentSize for the bubble's size.
    popup->text = popupText;
    popup->setPosition(this, 15, 10);
    popup->repaint();
}

void Fader::mouseEnter(const juce::MouseEvent&)
{
    if (!interactive) return;
    highlight = true;
    setActive(true);
    repaint();
    popup->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    popup->setVisible(bubbleShownOf(*this));
    refreshBubble();
}

void Fader::mouseExit(const juce::MouseEvent&)
{
    if (!interactive) return;
    highlight = false;
    setActive(false);
    repaint();
    popup->setVisible(false);
    popup->removeFromDesktop();
}

void Fader::mouseDown(const juce::MouseEvent& e)
{
    // Cleared first, so that the modifier and right-button branches, which skip Slider::mouseDown,
    // also keep the following drag and release away from the slider.
    sliderPress = false;
    if (!interactive || param == nullptr) return;
    // Tested before plain ctrl, which would match too. This sets the value 0, while plain ctrl
    // goes to step 0, the start of the range.
    if (e.mods.isCtrlDown() && e.mods.isShiftDown())
    {
        param->set(0.0f, false, 0);
        return;
    }
    if (e.mods.isCtrlDown())
    {
        param->setPos(0, false, 0);
        return;
    }
    if (e.mods.isRightButtonDown())
    {
        longpress::cancel(*this);
        timerCallback();
        return;
    }
    sliderPress = true;
    juce::Slider::mouseDown(e);
    if (prefTouchHold()) longpress::start(*this, *this, ControlElement::longPressMs);
}

void Fader::mouseDrag(const juce::MouseEvent& e)
{
    // Moving past the slop means a drag, not a hold, so the pending value entry is dropped.
    if (e.getDistanceFromDragStart() > ControlElement::holdSlop) stopTimer();
    if (!interactive || !sliderPress) return;
    juce::Slider::mouseDrag(e);
    refreshBubble();
}

void Fader::mouseUp(const juce::MouseEvent& e)
{
    stopTimer();
    if (sliderPress) juce::Slider::mouseUp(e);
    sliderPress = false;
}

void Fader::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Swallowed unless both the fader and the preference allow it, so it scrolls nothing either.
    if (!interactive || !prefMouseWheel()) return;
    juce::Slider::mouseWheelMove(e, wheel);
    refreshBubble();
}

void Fader::paintMarks(juce::Graphics& g, int w, int h, int length, int thickness, int inset, int top)
{
    g.setColour(argb(col_fixcol[16]));
    g.fillRect(0, top, length, thickness);
    g.fillRect(0, top, thickness, length);
    g.fillRect(w - inset - length, top, length, thickness);
    g.fillRect(w - inset - thickness, top, thickness, length);
    g.fillRect(0, h - thickness, length, thickness);
    g.fillRect(0, h - length, thickness, length);
    g.fillRect(w - inset - length, h - thickness, length, thickness);
    g.fillRect(w - inset - thickness, h - length, thickness, length);
}

void Fader::paintValueBox(juce::Graphics& g, int w, int h, int ip)
{
    if (!valueBox) return;
    // Below 80 px the box takes the full width. boxRect keeps its 80 with a negative x: at w = 60
    // it starts at -10, so text and box share the centre 30.
    rounded(g, boxColour, std::max((w - 80) / 2, 0), h - ip - 25, w < 80 ? w : 80, 25);
}

void Fader::paintValueText(juce::Graphics& g)
{
    if (!valueBox || param == nullptr) return;
    g.setColour(argb(col_greyscale[0]));
    g.setFont(fonts::plain(bubble ? 14.0f : (faderType == 2 ? 16.0f : 18.0f)));
    g.drawText(popupText, boxRect, juce::Justification::centred, true);
}

void Fader::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The margins lie left and right on the vertical types, but types 1 and 6 use them as top and
    // bottom margins.
    const int l = leftMargin;
    const int r = rightMargin;
    const int ip = static_cast<int>(capPos);
    const int p = ip;
    const uint32_t black = col_greyscale[0];
    switch (faderType)
    {
    case 0:
        rect(g, backColour, 0, 0, w, h - ip);
        rect(g, fillColour, 0, h - ip, w, ip);
        if (quarterLine) rect(g, col_greyscale[5], 0, h / 4, w, 1);
        break;
    case 1:
        rect(g, fillColour, 10, l, ip, h - l - r);
        rect(g, black, ip + 10, l, w - 20 - ip, h - l - r);
        rect(g, col_greyscale[8], ip + 10, 53, 4, 30);
        if (valueBox) rounded(g, col_greyscale[8], boxRect.getX(), 28, 80, 25);
        if (highlight) paintMarks(g, w, h, 24, 3, 20, 1);
        break;
    case 2:
        if (backColour != 0) rect(g, backColour, 0, 0, w, h);
        // For h = 300 and p = 100 the dark part covers rows 10 to 198 and the fill rows 200 to
        // 288, with one row between them. At p = 11 the fill has no height left, hence the test.
        rounded(g, black, l, 10, w - l - r, h - p - 11);
        if (p > 11) rounded(g, fillColour, l, h - p, w - l - r, p - 11);
        paintValueBox(g, w, h, ip);
        if (highlight)
        {
            if (w <= 63)
                paintMarks(g, w, h, 16, 2);
            else
                paintMarks(g, w, h, 24, 3);
        }
        break;
    case 3:
        if (quarterLine) rect(g, col_greyscale[4], 0, h / 4 + 5, w, 1);
        rounded(g, black, l, 10, w - l - r, h - p - 11);
        if (p > 11) rounded(g, fillColour, l, h - p, w - l - r, p - 11);
        if (valueBox)
            rounded(g, highlight ? col_greyscale[8] : boxColour, std::max((w - 80) / 2, 0), h - p - 24,
                    std::min(w, 80), 23);
        if (highlight) paintMarks(g, w, h, 16, 2);
        break;
    case 4:
        rect(g, backColour, 0, 0, w, h);
        // The dark part ends 25 rows above the fill, the room that the value box takes at the cap.
        if (h - 35 > p) rounded(g, black, l, 10, w - l - r, h - p - 35);
        if (p > 10) rounded(g, fillColour, l, h - p, w - l - r, p - 10);
        rect(g, backColour, w - r, 0, r, h);
        paintValueBox(g, w, h, ip);
        if (highlight) paintMarks(g, w, h, 24, 3);
        break;
    case 5:
    {
        if (backColour != 0) rect(g, backColour, 0, 0, w, h);
        const int half = h / 2;
        // The fill grows from the middle towards the cap. For h = 300, p = 200 fills rows 100 to
        // 149 and p = 100 fills rows 150 to 199, with dark parts above and below.
        if (p > half)
        {
            rounded(g, black, l, 10, w - l - r, h - p - 11);
            rounded(g, fillColour, l, h - p, w - l - r, p - half);
            rounded(g, black, l, half, w - l - r, half - 11);
        }
        else
        {
            rounded(g, black, l, 10, w - l - r, half - 11);
            rounded(g, fillColour, l, half, w - l - r, half - p);
            rounded(g, black, l, h - p, w - l - r, p - 11);
        }
        paintValueBox(g, w, h, ip);
        if (highlight) paintMarks(g, w, h, 24, 3);
        break;
    }
    case 6:
    {
        const int f = static_cast<int>(static_cast<float>(w) * capPos / 100.0f + 0.5f);
        rect(g, backColour, 0, 0, f, l);
        rect(g, fillColour, 0, l, f, h - l - r);
        rect(g, backColour, 0, h - r, f, r);
        rect(g, backColour, f, 0, w - f, h);
        rect(g, col_greyscale[8], f, 0, 2, h);
        if (valueBox) rect(g, col_greyscale[6], boxRect.getX(), 0, 60, 16);
        break;
    }
    default:
        break;
    }
    // Drawn last so that the text lies over the box; type 7 paints nothing but this.
    paintValueText(g);
}

} // namespace gui_modules
