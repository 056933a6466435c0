/*
 * Shows a strip's gate or dynamics block: the model name on a plate coloured by the on state,
 * side-chain and crossover boxes, and a gain-reduction bar with a lamp. DynField::setChannel()
 * rebinds its listeners and boxes, refreshes itself through its own listener_callback(), then
 * hands the strip number to DynMeter. DynMeter turns the model code into a bar type, colour and
 * lamp mode, and listens to the meter trigger while that mode has a lamp.
 */
#include "gui/strips/DynField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/dynamics_eq/ae_compxover.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/dynamics_eq/ae_dynsidechain.h"

namespace
{
// How one model is drawn. A ledMode of 0 also means that the meter trigger is not listened to.
struct MeterLook
{
    gui_modules::Meter::Type type;
    uint32_t colour;
    int ledMode;
};

// The bar and LED by the block's model code.
MeterLook lookOf(int code)
{
    using Bar = gui_modules::Meter::Type;
    // Several codes share a look, and unlisted ones get a coral bar from the top with no lamp.
    // Code 12, for example, gives a green bar both ways and mode 2, so its lamp is lit while the
    // block reduces.
    switch (code)
    {
    case 0:
        return {Bar::barFromTopTriple, colours::coral, 1};
    case 1:
        return {Bar::barFromTopTriple, colours::coral, 3};
    case 2:
    case 3:
    case 4:
        return {Bar::barFromTop, colours::coral, 1};
    case 5:
    case 6:
        return {Bar::barBothWays, colours::springGreen, 0};
    case 7:
        return {Bar::barFromBottom, colours::amber, 0};
    case 8:
        return {Bar::barFromTop, colours::cyan, 0};
    case 9:
    case 10:
        return {Bar::barFromTop, colours::coral, 4};
    case 11:
        return {Bar::barBothWays, colours::lemon, 0};
    case 12:
        return {Bar::barBothWays, colours::springGreen, 2};
    case 22:
    case 28:
        return {Bar::barAroundMarker, colours::coral, 0};
    default:
        return {Bar::barFromTop, colours::coral, 0};
    }
}

std::unique_ptr<gui_modules::TextStatusBox> makeDynBox(juce::Component& owner, const char* text, uint32_t lit)
{
    auto box = std::make_unique<gui_modules::TextStatusBox>(20, 10, text, colours::dimGrey, lit,
                                                            gui_modules::TextStatusBox::usualColour,
                                                            gui_modules::TextStatusBox::usualColour);
    owner.addAndMakeVisible(*box);
    return box;
}
} // namespace

DynMeter::DynMeter(MeterType type)
    : showsDynamics(type == dynamics), meter(7, 34, gui_modules::Meter::Type::barFromTop,
                                             type == dynamics ? gui_modules::Meter::Source::dynamicsGain
                                                              : gui_modules::Meter::Source::gateGain,
                                             gui_modules::Meter::Orientation::vertical),
      modelListener(this, nullptr, 0), packetListener(this, nullptr, 1)
{
    meter.onColour = colours::coral;
    meter.backColour = strips::grey(2);
    addAndMakeVisible(meter);
    // The 6 pixel lamp starts at x 0 and the 7 pixel bar at x 7, which together span the 14 pixel
    // width.
    setSize(14, 34);
}

void DynMeter::resized()
{
    layout::apply({{"meter", meter, {7, 0}}});
}

// Looked up from strip on each call, so it follows setChannel() with no second pointer to keep in
// step.
ae::Cdynamics* DynMeter::unit() const
{
    if (strip == nullptr) return nullptr;
    return showsDynamics ? strip->dyn : strip->gate;
}

void DynMeter::setChannel(int n)
{
    // Has to be set first, because unit() and the callback below read it.
    strip = CaudioEngine::stripAt(n);
    meter.index = n;
    meter.side = false;
    const ae::Cdynamics* u = unit();
    modelListener.reassign(u != nullptr ? u->mdl : nullptr);
    // A strip without a gate hides the gate's bar, whereas the dynamics bar stays even with no
    // block.
    meter.setVisible(showsDynamics || u != nullptr);
    listener_callback(0, nullptr);
    repaint();
    setVisible(true);
}

void DynMeter::listener_callback(int id, ncl::Cnode*)
{
    if (id == 1)
    {
        // The bar follows the packets by itself; the lamp repaints only when its colour changes,
        // and only while it shows: coming back it is painted afresh.
        if (!meter.isOnScreen()) return;
        if (const uint32_t colour = ledColour(); colour != shownLed)
        {
            shownLed = colour;
            repaint(led);
        }
        return;
    }
    // Id 0, the model. With no block the look equals that of model code 0.
    const ae::Cdynamics* u = unit();
    const MeterLook look = u != nullptr
                               ? lookOf(u->getModelCode(-1))
                               : MeterLook{gui_modules::Meter::Type::barFromTopTriple, colours::coral, 1};
    meter.setType(look.type);
    meter.onColour = look.colour;
    ledMode = look.ledMode;
    // Models without a lamp drop the trigger, so they cost no callback per packet.
    packetListener.reassign(ledMode != 0 && AE != nullptr ? AE->meterTrigger : nullptr);
    repaint();
}

// Modes 1 and 3 mark a block that is on but idle: with getGRLed() at 0 the lamp is green, with any
// other value black. Modes 2 and 4 are the reverse, lit green and lemon respectively while the
// block reduces. A block that is off or absent gives black in every mode.
uint32_t DynMeter::ledColour() const
{
    const ae::Cdynamics* u = unit();
    const bool on = u != nullptr && strips::isOn(u->on);
    const bool reducing = u != nullptr && u->getGRLed() != 0;
    if (ledMode == 1 || ledMode == 3) return on && !reducing ? colours::springGreen : colours::black;
    if (on && reducing) return ledMode == 2 ? colours::springGreen : colours::lemon;
    return colours::black;
}

void DynMeter::paint(juce::Graphics& g)
{
    if (ledMode == 0 || !meter.isOnScreen()) return;
    // Remembers what is drawn, so that the packet callback can skip the repaint while the colour
    // stays the same.
    shownLed = ledColour();
    g.setColour(juce::Colour(shownLed));
    g.fillRect(led);
}

DynField::DynField(int w, int h, bool gate)
    : isGate(gate), highlight(strips::grey(5)), dynMeter(gate ? DynMeter::gate : DynMeter::dynamics),
      modelListener(this, nullptr, 0), onListener(this, nullptr, 1)
{
    // paint() fills the whole field.
    setOpaque(true);
    label.setFont(fonts::plain(15.0f));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setBorderSize(juce::BorderSize<int>(0));
    label.setText("-", juce::dontSendNotification);
    addAndMakeVisible(label);
    addAndMakeVisible(dynMeter);
    sideChain = makeDynBox(*this, "S/C", colours::ochre);
    // For a gate the crossover pointer stays null, so its users must check isGate or the pointer
    // first.
    if (!isGate) crossover = makeDynBox(*this, "X/O", colours::skyBlue);
    // Comes after the boxes are made: setSize() calls resized(), which dereferences sideChain.
    setSize(w, h);
}

void DynField::resized()
{
    layout::apply({
        {"model", label, {4, 4, 42, 20}},
        {"meter", dynMeter, {47, 4}},
        {"side chain", *sideChain, {4, 28}},
    });
    if (crossover != nullptr) layout::apply({{"crossover", *crossover, {26, 28}}});
}

DynField::~DynField() = default;

ncl::Cpar* DynField::onParam() const
{
    // The listener's own binding is the record of the current parameter; the cast gives null when
    // nothing is bound.
    return dynamic_cast<ncl::Cpar*>(onListener.get_par());
}

void DynField::setChannel(int n)
{
    ae::Cchannel* s = CaudioEngine::stripAt(n);
    ae::Cdynamics* unit = s == nullptr ? nullptr : isGate ? s->gate : s->dyn;
    onListener.reassign(unit != nullptr ? unit->on : nullptr);
    modelListener.reassign(unit != nullptr ? unit->mdl : nullptr);
    // The gate's side-chain box stays in place when there is no source and is bound to null. The
    // dynamics boxes are hidden instead when the strip lacks that part.
    if (isGate)
        sideChain->setParam(s != nullptr && s->gatesc != nullptr ? s->gatesc->src : nullptr);
    else
    {
        const bool hasXover = s != nullptr && s->dynxo != nullptr;
        crossover->setParam(hasXover ? s->dynxo->type : nullptr);
        crossover->setVisible(hasXover);
        const bool hasSideChain = s != nullptr && s->dynsc != nullptr;
        sideChain->setParam(hasSideChain ? s->dynsc->src : nullptr);
        sideChain->setVisible(hasSideChain);
    }
    // Both callbacks are run by hand so that name and highlight match the new strip at once.
    listener_callback(0, nullptr);
    listener_callback(1, nullptr);
    dynMeter.setChannel(n);
    setVisible(true);
}

void DynField::listener_callback(int id, ncl::Cnode*)
{
    if (id == 0)
    {
        auto* mdl = dynamic_cast<ncl::Cpar*>(modelListener.get_par());
        // Without a model a gate shows a dash and a dynamics block shows DYN.
        label.setText(mdl != nullptr ? juce::String(mdl->getString(false))
                                     : juce::String(isGate ? "-" : "DYN"),
                      juce::dontSendNotification);
        return;
    }
    // Kept for paint(), which draws the plate under the label in this colour.
    highlight = strips::isOn(onParam()) ? col_fixcol[16] : strips::grey(5);
    repaint();
}

void DynField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
    g.setColour(juce::Colour(highlight));
    g.fillRoundedRectangle(label.getBounds().toFloat(), 2.0f);
}
