/*
 * Draws a channel's name plate from the audio model and turns mouse presses on it into selection,
 * solo and editing. Listeners watch the strip's nodes, and each change ends in a repaint of what
 * look() derives. Colour, icon and alternative-input state are cached by the two read methods,
 * while name, LED and source are read afresh in look(). setChannel() moves the listeners to
 * another strip. The timer started by mouseDown() tells a hold from a click, and its callback
 * serves Ctrl and right clicks too.
 */
#include "gui/strips/ChInfoField.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Page.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"

ChInfoField::ChInfoField(int width, int height, bool showAlt) : showAltState(showAlt)
{
    // paint() fills the whole field.
    setOpaque(true);
    // Strip 0 stands in until setChannel() is called. It is set before the listeners are built
    // because sourceIdNode() reads it.
    strip = CaudioEngine::stripAt(0);
    auto* in = strip != nullptr ? strip->in : nullptr;
    colListener = std::make_unique<ncl::Clistener>(this, strip ? strip->actCol : nullptr, 0);
    nameListener = std::make_unique<ncl::Clistener>(this, strip ? strip->actName : nullptr, 1);
    // Shares id 1 with the name: neither value is cached, so a repaint is enough for both.
    ledListener = std::make_unique<ncl::Clistener>(this, strip ? strip->led : nullptr, 1);
    iconListener = std::make_unique<ncl::Clistener>(this, strip ? strip->actIcon : nullptr, 2);
    sourceListener = std::make_unique<ncl::Clistener>(this, sourceIdNode(), 3);
    altListener = std::make_unique<ncl::Clistener>(this, in ? in->altsrc : nullptr, 4);
    readCustomisation();
    readAltState();
    setSize(width, height);
}

ChInfoField::~ChInfoField()
{
    stopTimer();
}

ncl::Cnode* ChInfoField::sourceIdNode() const
{
    return strip != nullptr && strip->in != nullptr ? strip->in->id[0] : nullptr;
}

void ChInfoField::setChannel(int index)
{
    // Stored even if no strip has this index. With -1 the plate keeps its former strip, and the
    // mouse handlers see the negative index and select nothing.
    stripIndex = index;
    auto* s = CaudioEngine::stripAt(index);
    if (s == nullptr) return;
    strip = s;
    colListener->reassign(strip->actCol);
    nameListener->reassign(strip->actName);
    ledListener->reassign(strip->led);
    iconListener->reassign(strip->actIcon);
    sourceListener->reassign(sourceIdNode());
    altListener->reassign(strip->in != nullptr ? strip->in->altsrc : nullptr);
    readCustomisation();
    readAltState();
    repaint();
}

void ChInfoField::readCustomisation()
{
    colour = chColor(strip != nullptr ? strips::stepOf(strip->actCol) : 0);
    icon = strip != nullptr ? strips::stepOf(strip->actIcon) : 0;
}

void ChInfoField::readAltState()
{
    auto* alt = strip != nullptr && strip->in != nullptr ? strip->in->altsrc : nullptr;
    hasAltInput = alt != nullptr;
    // Without showAltState this stays false, so look() gives such a plate the filled box whenever
    // the strip has an alternative input.
    altShown = showAltState && hasAltInput && strips::isOn(alt);
}

void ChInfoField::listener_callback(int id, ncl::Cnode*)
{
    // Only cached values need reading again; ids 1 and 3 are covered by the repaint, since look()
    // reads those nodes itself.
    if (id == 0 || id == 2) readCustomisation();
    if (id == 4) readAltState();
    repaint();
}

ChInfoField::Look ChInfoField::look() const
{
    Look l;
    if (strip == nullptr) return l;
    const bool lit = alwaysLit || strips::isOn(strip->led);
    l.header = lit;
    l.headerColour = colour;
    auto* id = strip->in != nullptr ? strip->in->id[0] : nullptr;
    // Only a source id at position 0 darkens the header; a strip without that node is left as it
    // is.
    l.darkened = id != nullptr && id->getPos() == 0;
    l.icon = icon;
    l.altBox = !hasAltInput ? AltBox::none : altShown ? AltBox::outline : AltBox::filled;
    l.nameColour = lit ? colours::black : colours::lightGrey;
    l.name = strip->actName != nullptr ? juce::String(strip->actName->getStrRef()->c_str()) : juce::String();
    l.numberColour = l.altBox == AltBox::filled ? colours::black : strips::grey(5);
    l.number = strip->shownName();
    return l;
}

void ChInfoField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const Look l = look();
    g.fillAll(juce::Colour(strips::grey(2)));
    const juce::Rectangle<float> header(0.0f, 0.0f, static_cast<float>(w), 16.0f);
    if (l.header)
    {
        g.setColour(juce::Colour(l.headerColour));
        g.fillRoundedRectangle(header, 2.0f);
    }
    if (l.darkened)
    {
        // Half-transparent black goes over the header colour, so it has to be drawn after it. On
        // an unlit header it darkens the plain background.
        g.setColour(juce::Colours::black.withAlpha(0.5f));
        g.fillRoundedRectangle(header, 2.0f);
    }
    if (l.icon != 0) drawChnIconS_W(g, w - 32, h - 32, l.icon, strips::grey(5));
    // Outline, filled box and number share the centre (18, h - 16): 4 + 28 / 2, 6 + 24 / 2 and 36
    // / 2 all give 18. The number is drawn last so that it stays on top.
    g.setColour(juce::Colour(strips::grey(5)));
    if (l.altBox == AltBox::outline)
        g.drawRoundedRectangle(4.0f, static_cast<float>(h - 26), 28.0f, 20.0f, 2.0f, 2.0f);
    else if (l.altBox == AltBox::filled)
        g.fillRoundedRectangle(6.0f, static_cast<float>(h - 24), 24.0f, 16.0f, 2.0f);
    g.setFont(fonts::plain(14.0f));
    g.setColour(juce::Colour(l.nameColour));
    g.drawText(l.name, 0, 0, w, 16, juce::Justification::centred, false);
    g.setFont(fonts::plain(18.0f));
    g.setColour(juce::Colour(l.numberColour));
    g.drawText(l.number, 0, h - 32, 36, 32, juce::Justification::centred, false);
}

void ChInfoField::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        timerCallback();
        return;
    }
    // The hold only starts here; the click's own work below is done at once, without waiting for
    // the release.
    if (strips::touchHoldOn()) startTimer(strips::holdMs);
    if (stripIndex < 0) return;
    strips::selectStrip(stripIndex);
    if (CE == nullptr || AE == nullptr || !strips::isOn(CE->cfg->solofsel)) return;
    if (!strips::isOn(AE->stat->solo) && !strips::isOn(AE->stat->sip)) return;
    // Clearing has to come before this strip's solo is set, or it would be cleared as well.
    if (strips::isOn(CE->cfg->soloexcl)) AE->cfg->solo->clearall();
    if (auto* s = CaudioEngine::stripAt(stripIndex); s != nullptr && s->solo != nullptr)
        s->solo->setPos(1, false, 0);
}

void ChInfoField::mouseDrag(const juce::MouseEvent& e)
{
    // A press that turns into a drag is no longer a hold.
    if (e.getDistanceFromDragStart() > strips::dragSlop) stopTimer();
}

void ChInfoField::mouseUp(const juce::MouseEvent&)
{
    if (isTimerRunning()) stopTimer();
}

void ChInfoField::mouseDoubleClick(const juce::MouseEvent&)
{
    if (stripIndex >= 0) strips::setPage(pages::number(Page::channelSetup));
}

void ChInfoField::timerCallback()
{
    // JUCE timers repeat until stopped, and one hold must open one editor. On a Ctrl or right
    // click mouseDown() calls this directly, with no timer needed.
    if (isTimerRunning()) stopTimer();
    auto editor = std::make_unique<SetupIconColName>();
    // A field without a strip (negative index) must not select strip 1 through the clamp.
    if (stripIndex >= 0) strips::selectStrip(stripIndex);
    editor->setChannel(stripIndex);
    // The call-out box takes ownership of the editor. With no parent component given, the area to
    // point at is in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(editor), getScreenBounds(), nullptr);
}
