/*
 * Turns mouse gestures on a slider into writes to a bound ncl::Cpar and keeps track of which
 * control is the active one. A plain press goes through activate, which moves the highlight over
 * from the previous control, and then to juce::Slider, whose value changes come back through
 * sliderValueChanged and reach the parameter. Presses with ctrl write the parameter directly and
 * skip the slider. A long hold or a right press ends in timerCallback, which opens a typed value
 * entry in a call-out.
 */
#include "gui/widgets/ControlElement.h"

#include "core/colors.h"
#include "gui/widgets/LongPress.h"
#include "gui/widgets/Textbox.h"
#include "model/control/ce.h"

namespace gui_modules
{

ControlElement* activeControlElement = nullptr;

ncl::CparTrigger ControlElement::activeCtl(nullptr, "", nullptr, 0);

namespace
{
// A null CE, guiprefs or preference object reads as off, so a gesture can ask before the
// preferences exist.
bool prefOn(ncl::CparBool* Clocalprefs::*pref)
{
    return CE != nullptr && CE->guiprefs != nullptr && CE->guiprefs->*pref != nullptr &&
           (CE->guiprefs->*pref)->getPos() > 0;
}

void activate(ControlElement* c)
{
    if (ControlElement* old = activeControlElement)
    {
        old->highlight = false;
        old->setActive(false);
        old->repaint();
    }
    // The pointer changes before notify, so a follower that calls getActiveControl finds the new
    // control. Null only switches the old one off and notifies nobody.
    activeControlElement = c;
    if (c != nullptr)
    {
        c->highlight = true;
        c->setActive(true);
        ControlElement::activeCtl.notify();
    }
}
} // namespace

bool prefMouseWheel()
{
    return prefOn(&Clocalprefs::mousewheelon);
}

bool prefTouchHold()
{
    return prefOn(&Clocalprefs::touchholdon);
}

std::unique_ptr<Textbox> createValueEntry(ncl::Cpar* par)
{
    auto box = std::make_unique<Textbox>(72, 28, nullptr);
    box->setParam(par);
    box->inCallOut = true;
    return box;
}

void launchValueEntry(juce::Component& at, std::unique_ptr<Textbox> box)
{
    // Taken before the move, which leaves `box` empty.
    Textbox& shown = *box;
    juce::CallOutBox::launchAsynchronously(std::move(box), at.getScreenBounds(), nullptr);
    shown.grabKeyboardFocus();
}

void setActiveControl(ControlElement* c)
{
    activate(c);
}

ControlElement* getActiveControl()
{
    return activeControlElement;
}

void setUpGestureSlider(juce::Slider& s)
{
    s.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    s.setSliderSnapsToMousePosition(false);
    s.setVelocityBasedMode(false);
    s.setVelocityModeParameters(
        0.2, 1, 0.0, true,
        juce::ModifierKeys::Flags(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
}

ControlElement::ControlElement(int w, int h, ncl::Cpar* par, ControlType type, bool onHold)
    : juce::Slider("VexoSlider"), controlType(type), listener(this, par, 0), param(par), editOnHold(onHold)
{
    setSliderStyle(type == 0 || type == 3 ? LinearHorizontal : LinearVertical);
    // Placeholder range; setParam replaces it with one made from the parameter's step count.
    setRange(0.0, 1024.0, 1.0);
    setUpGestureSlider(*this);
    addListener(this);
    setSize(w, h);
}

ControlElement::~ControlElement()
{
    // Owners clear the active control before they drop it; this keeps a forgotten one from dangling.
    if (activeControlElement == this) activeControlElement = nullptr;
    stopTimer();
}

void ControlElement::setParam(ncl::Cpar* p)
{
    param = p;
    if (p == nullptr) return;
    // 128 steps give 0..127; fewer than 2 steps give 0..1, so the range does not shrink to a
    // point. The value is then set without a notification, or sliderValueChanged would write it
    // back to the parameter.
    setRange(0.0, p->steps() < 2 ? 1.0 : static_cast<double>(p->steps() - 1), 1.0);
    setValue(p->getPos(), juce::dontSendNotification);
    setVisible(true);
}

void ControlElement::bindParam(ncl::Cpar* p)
{
    setParam(p);
    if (p == nullptr) listener.reassign(nullptr);
}

void ControlElement::setActive(bool) {}

void ControlElement::sliderValueChanged(juce::Slider*)
{
    if (param != nullptr) param->setPos(static_cast<int>(getValue()), false, 0);
}

void ControlElement::timerCallback()
{
    // juce::Timer repeats, so it is stopped first: one hold opens at most one entry.
    stopTimer();
    if (!longpress::due(*this, *this, longPressMs)) return;
    ncl::Cpar* par = static_cast<ncl::Cpar*>(listener.get_par());
    if (par == nullptr) return;
    auto box = createValueEntry(par);
    box->setColour(juce::TextEditor::highlightColourId, juce::Colour(col_fixcol[17]).withAlpha(0.4f));
    launchValueEntry(*this, std::move(box));
}

void ControlElement::mouseEnter(const juce::MouseEvent&)
{
    // Hover lights the control but leaves activeControlElement and activeCtl alone.
    highlight = true;
    setActive(true);
    repaint();
}

void ControlElement::mouseExit(const juce::MouseEvent&)
{
    highlight = false;
    setActive(false);
    repaint();
}

void ControlElement::mouseDown(const juce::MouseEvent& e)
{
    // Cleared first: the early returns below skip Slider::mouseDown, and mouseDrag and mouseUp
    // must then not reach the framework slider either.
    sliderPress = false;
    ncl::Cpar* par = static_cast<ncl::Cpar*>(listener.get_par());
    if (par == nullptr) return;
    // Tested before ctrl alone, which would match this combination too.
    if (e.mods.isCtrlDown() && e.mods.isShiftDown())
    {
        const double d = isDoubleClickReturnEnabled() ? getDoubleClickReturnValue() : 0.0;
        par->setPos(static_cast<int>(d), false, 0);
        return;
    }
    if (e.mods.isCtrlDown())
    {
        par->setPos(0, false, 0);
        return;
    }
    if (e.mods.isRightButtonDown())
    {
        if (!editOnHold) return;
        longpress::cancel(*this);
        timerCallback();
        return;
    }
    activate(this);
    repaint();
    sliderPress = true;
    juce::Slider::mouseDown(e);
    if (editOnHold && prefTouchHold()) longpress::start(*this, *this, longPressMs);
}

void ControlElement::mouseDrag(const juce::MouseEvent& e)
{
    // A distance of 5 pixels still counts as a hold; 6 ends it.
    if (e.getDistanceFromDragStart() > holdSlop) stopTimer();
    if (sliderPress) juce::Slider::mouseDrag(e);
}

void ControlElement::mouseUp(const juce::MouseEvent& e)
{
    stopTimer();
    if (sliderPress) juce::Slider::mouseUp(e);
    sliderPress = false;
}

void ControlElement::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // With the preference off the wheel is swallowed here, so it scrolls nothing either.
    if (prefMouseWheel()) juce::Slider::mouseWheelMove(e, wheel);
}

} // namespace gui_modules
