/*
 * Draws a DCA's name plate and turns presses on it into the editor or a page change. Four
 * listeners watch the DCA's colour, name, icon and LED nodes; readCustomisation() caches colour
 * and icon, while paint() reads name and LED afresh. A plain press can arm the hold timer, and a
 * long drag or an early release disarms it before it opens the editor.
 */
#include "gui/strips/DcaInfoField.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"
#include "gui/base/Page.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_groups.h"

DcaInfoField::DcaInfoField(int width, int height)
{
    // paint() fills the whole field.
    setOpaque(true);
    dca = CaudioEngine::dcaAt(0);
    colListener = std::make_unique<ncl::Clistener>(this, dca ? dca->col : nullptr, 0);
    nameListener = std::make_unique<ncl::Clistener>(this, dca ? dca->namePar : nullptr, 1);
    iconListener = std::make_unique<ncl::Clistener>(this, dca ? dca->icon : nullptr, 2);
    ledListener = std::make_unique<ncl::Clistener>(this, dca ? dca->led : nullptr, 1);
    readCustomisation();
    setSize(width, height);
}

DcaInfoField::~DcaInfoField()
{
    stopTimer();
}

void DcaInfoField::setDca(int index)
{
    dcaIndex = index;
    auto* d = CaudioEngine::dcaAt(index);
    if (d == nullptr) return;
    dca = d;
    // The listeners must move together with dca: paint() reads from dca, but the nodes they watch
    // trigger it.
    colListener->reassign(dca->col);
    nameListener->reassign(dca->namePar);
    iconListener->reassign(dca->icon);
    ledListener->reassign(dca->led);
    readCustomisation();
    repaint();
}

void DcaInfoField::readCustomisation()
{
    colour = chColor(dca != nullptr ? strips::stepOf(dca->col) : 0);
    icon = dca != nullptr ? strips::stepOf(dca->icon) : 0;
}

// Ids 0 and 2 are colour and icon, whose cached copies must be reread first. Id 1 is shared by
// name and LED, which paint() reads directly, so a repaint is enough.
void DcaInfoField::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0 || id == 2) readCustomisation();
    repaint();
}

void DcaInfoField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const bool lit = dca != nullptr && strips::isOn(dca->led);
    g.fillAll(juce::Colour(strips::grey(2)));
    if (lit)
    {
        g.setColour(juce::Colour(colour));
        g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 16.0f, 2.0f);
    }
    if (icon != 0) drawChnIconS_W(g, w - 32, h - 32, icon, strips::grey(5));
    g.setFont(fonts::plain(14.0f));
    g.setColour(juce::Colour(lit ? colours::black : colours::lightGrey));
    if (dca != nullptr && dca->namePar != nullptr)
        g.drawText(dca->namePar->getStrRef()->c_str(), 0, 0, w, 16, juce::Justification::centred, false);
    g.setFont(fonts::plain(18.0f));
    g.setColour(juce::Colour(strips::grey(5)));
    // The index counts from 0 and the label from 1, so index 4 reads D5.
    g.drawText("D" + juce::String(dcaIndex + 1), 0, h - 32, 32, 32, juce::Justification::centred, false);
}

void DcaInfoField::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isCtrlDown() || e.mods.isRightButtonDown())
    {
        // Runs the hold action at once, with no timer armed.
        timerCallback();
        return;
    }
    if (strips::touchHoldOn()) startTimer(strips::holdMs);
}

void DcaInfoField::mouseDrag(const juce::MouseEvent& e)
{
    // Movement within the slop still counts as holding.
    if (e.getDistanceFromDragStart() > strips::dragSlop) stopTimer();
}

void DcaInfoField::mouseUp(const juce::MouseEvent&)
{
    if (isTimerRunning()) stopTimer();
    strips::setPage(pages::number(Page::mixView));
}

void DcaInfoField::timerCallback()
{
    // A JUCE timer repeats until stopped, so this keeps one hold to one editor.
    if (isTimerRunning()) stopTimer();
    auto editor = std::make_unique<SetupIconColName>();
    editor->setDca(dcaIndex);
    // The call-out box takes ownership of the editor. With no parent given it opens on the
    // desktop, hence the screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(editor), getScreenBounds(), nullptr);
}
