/*
 * Shows a strip's input state as small status boxes beside two level meters, choosing the boxes by
 * the kind of strip. setChannel stores the strip, points the boxes and listeners at its nodes,
 * sets which boxes are visible and then runs the show methods once. Later changes reach the same
 * show methods through listener_callback, which picks one by listener id. The show methods read
 * the stored strip or the node held by a listener, so those have to be in place first.
 */
#include "gui/strips/InField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"

namespace
{
// Each listener is built with one of these ids, and listener_callback switches on it. setChannel
// also passes inputSourceId by hand to force a first refresh.
enum InListenerId
{
    toolId = 0,
    inputSourceId = 1,
    modeId = 2,
    directId = 3,
    sourceMuteId = 5
};

// The box is added as a hidden child, so the caller decides when it appears. JUCE does not own
// child components; the returned pointer does.
std::unique_ptr<gui_modules::TextStatusBox> makeInBox(juce::Component& owner, const char* text, uint32_t lit)
{
    auto box = std::make_unique<gui_modules::TextStatusBox>(20, 10, text, strips::grey(5), lit,
                                                            gui_modules::TextStatusBox::usualColour,
                                                            gui_modules::TextStatusBox::usualColour);
    owner.addChildComponent(*box);
    return box;
}

// The centre is the step count halved with integer division: with 121 steps it is position 60, and
// position 61 counts as off centre. A missing parameter counts as centred.
bool offCentre(const ncl::Cpar* p)
{
    return p != nullptr && p->getPos() != p->steps() / 2;
}
} // namespace

InField::InField(int w, int h)
    : toolListener(this, nullptr, toolId), inputListener(this, nullptr, inputSourceId),
      modeListener(this, nullptr, modeId), directListener(this, nullptr, directId),
      sourceMuteListener(this, nullptr, sourceMuteId)
{
    // paint() fills the whole field.
    setOpaque(true);
    phantom = makeInBox(*this, "48V", colours::coral);
    phase = makeInBox(*this, "INV", colours::springGreen);
    sourceMute = makeInBox(*this, "M", colours::coral);
    lowCut = makeInBox(*this, "LC", colours::skyBlue);
    trim = makeInBox(*this, "TRM", colours::copper);
    highCut = makeInBox(*this, "HC", colours::skyBlue);
    toolFilter = makeInBox(*this, "", col_fixcol[17]);
    delay = makeInBox(*this, "DLY", colours::lemon);
    busMono = makeInBox(*this, "M", colours::steelBlue);
    direct = makeInBox(*this, "DIR", colours::mustard);
    // These two are the only boxes shown before a strip is set.
    phase->setVisible(true);
    trim->setVisible(true);
    for (int side = 0; side < 2; ++side)
    {
        meters[side] = std::make_unique<gui_modules::Meter>(6, 34, gui_modules::Meter::Type::leds11,
                                                            gui_modules::Meter::Source::stripInput,
                                                            gui_modules::Meter::Orientation::vertical);
        meters[side]->side = side == 1;
        meters[side]->backColour = strips::grey(2);
        addAndMakeVisible(*meters[side]);
    }
    // Setting the size makes JUCE call resized, which dereferences every box and both meters, so
    // it has to come after they are created.
    setSize(w, h);
}

void InField::resized()
{
    // Boxes that stand for one another share a place: 48V and the bus mono, INV and the source
    // mute, the low cut and the direct input.
    layout::apply({
        {"phantom", *phantom, {4, 4}},
        {"phase", *phase, {26, 4}},
        {"source mute", *sourceMute, {26, 4}},
        {"low cut", *lowCut, {4, 16}},
        {"trim", *trim, {26, 16}},
        {"high cut", *highCut, {26, 16}},
        {"tool filter", *toolFilter, {4, 28}},
        {"delay", *delay, {26, 28}},
        {"bus mono", *busMono, {4, 4}},
        {"direct", *direct, {4, 16}},
        {"meter left", *meters[0], {48, 6}},
        {"meter right", *meters[1], {56, 6}},
    });
}

// Defaulted here because the header only forward-declares the box and meter classes, and
// unique_ptr needs the complete types to delete them.
InField::~InField() = default;

// An index without a strip returns before anything changes, so the field stays on its previous
// strip.
void InField::setChannel(int n)
{
    auto* s = CaudioEngine::stripAt(n);
    if (s == nullptr) return;
    strip = s;
    inputListener.reassign(strip->in);
    // Channels and aux strips have source-related boxes, while the other kinds show the bus mono
    // box in the same place. The boxes of the other group are hidden so that they do not overlap.
    const bool input = strip->kind == ae::CH || strip->kind == ae::AUX;
    if (input)
        busMono->setVisible(false);
    else
    {
        phantom->setVisible(false);
        sourceMute->setVisible(false);
        busMono->setParam(strip->busmono);
        busMono->setVisible(true);
    }
    modeListener.reassign(strip->busmono != nullptr ? static_cast<ncl::Cnode*>(strip->busmono)
                                                    : strip->in->mode);

    // Only a channel with a filter section shows the filter boxes. Its high cut then covers the
    // trim box, which lies at the same place and was created earlier, so showPhaseAndTrim reports
    // the trim in the phase box.
    const bool channel = strip->kind == ae::CH && strip->flt != nullptr;
    for (auto* box : {highCut.get(), lowCut.get(), toolFilter.get()}) box->setVisible(channel);
    if (channel)
    {
        highCut->setParam(strip->flt->hc);
        lowCut->setParam(strip->flt->lc);
        toolFilter->setParam(strip->flt->tf);
    }
    toolListener.reassign(channel ? strip->flt->mdl : nullptr);
    trim->setVisible(true);
    // Input strips take the delay switch from their input section and buses from their output
    // delay. Other kinds get null, which hides the box; MainField shows the delay of mains and
    // matrices.
    ncl::Cpar* delayOn = input                                             ? strip->in->dlyon
                         : strip->kind == ae::BUS && strip->dly != nullptr ? strip->dly->on
                                                                           : nullptr;
    delay->setParam(delayOn);
    delay->setVisible(delayOn != nullptr);

    const bool matrix = strip->kind == ae::MTX && strip->dir != nullptr;
    directListener.reassign(matrix ? strip->dir : nullptr);
    direct->setVisible(matrix);

    for (auto& m : meters) m->index = n;
    // From here on the listeners already hold the new strip's nodes, which showToolFilter relies
    // on as it reads the model from toolListener. The callback with inputSourceId ends in
    // showPhaseAndTrim and so brings those boxes up to date as well.
    showToolFilter();
    showDirect();
    showLeftMeter();
    listener_callback(inputSourceId, strip->in);
    repaint();
    setVisible(true);
}

void InField::resolveSource()
{
    // The source table is not part of the model yet, so no source resolves: no phantom box and no
    // source mute to watch.
    phantom->setParam(nullptr);
    phantom->setVisible(false);
    sourceMute->setParam(nullptr);
    sourceMuteListener.reassign(nullptr);
}

// Source mute and phase share one place, so exactly one of them is visible. The mute state comes
// from the node that sourceMuteListener holds, so that listener has to be reassigned before this
// runs.
void InField::showPhaseAndTrim()
{
    auto* muteNode = dynamic_cast<ncl::Cpar*>(sourceMuteListener.get_par());
    const bool muted = strips::isOn(muteNode);
    const bool trimmed = offCentre(strip->in->trim) || offCentre(strip->in->bal);
    const bool inverted = strips::isOn(strip->in->inv);
    trim->setState(trimmed ? 1 : 0);
    sourceMute->setVisible(muted);
    phase->setVisible(!muted);
    // Outside channels the trim box is not covered by a high cut, so the phase box shows the
    // inversion alone.
    if (strip->kind != ae::CH)
    {
        phase->setColors(strips::grey(5), colours::springGreen, 1, 1);
        phase->setText("INV");
        phase->setState(inverted ? 1 : 0);
        return;
    }
    phase->setState(trimmed || inverted ? 1 : 0);
    // On a channel one box carries both states: trim alone gives TRM in copper, trim with
    // inversion I/TR in green, inversion alone INV in green, and neither leaves INV unlit.
    const bool trimOnly = trimmed && !inverted;
    phase->setColors(strips::grey(5), trimOnly ? colours::copper : colours::springGreen, 1, 1);
    phase->setText(trimOnly ? "TRM" : trimmed ? "I/TR" : "INV");
}

void InField::showToolFilter()
{
    auto* mdl = dynamic_cast<ncl::Cpar*>(toolListener.get_par());
    const int model = strips::stepOf(mdl);
    // Step 0 and a missing model share one colour, step 1 has its own, and all higher steps share
    // a third.
    const uint32_t lit = mdl == nullptr || model == 0 ? col_fixcol[17]
                         : model == 1                 ? col_fixcol[16]
                                                      : col_fixcol[15];
    toolFilter->setColors(strips::grey(5), lit, 1, 1);
    toolFilter->setText(mdl != nullptr ? mdl->getString(false) : "");
    toolFilter->repaint();
}

// The box lights only when the direct input can pass a signal: it is switched on, its level is not
// zero and a source above step 0 is chosen. One failed condition leaves it unlit.
void InField::showDirect()
{
    auto* dir = strip->kind == ae::MTX ? strip->dir : nullptr;
    const bool on =
        dir != nullptr && strips::isOn(dir->on) && dir->lvl->nonZero.load() && strips::stepOf(dir->in) > 0;
    direct->setState(on ? 1 : 0);
}

void InField::showLeftMeter()
{
    // A strip without a bus mono parameter whose input mode is at step 0 keeps only the right
    // meter.
    meters[0]->setVisible(strip->busmono != nullptr || strips::stepOf(strip->in->mode) != 0);
}

void InField::listener_callback(int id, ncl::Cnode*)
{
    // Callbacks that come before the first successful setChannel have no strip to read.
    if (strip == nullptr) return;
    switch (id)
    {
    case toolId:
        showToolFilter();
        break;
    case inputSourceId:
        // The source has to be settled first, because showPhaseAndTrim reads the listener that is
        // reassigned here.
        if (strip->kind == ae::CH || strip->kind == ae::AUX)
            resolveSource();
        else
            sourceMuteListener.reassign(nullptr);
        showPhaseAndTrim();
        break;
    case modeId:
        showLeftMeter();
        break;
    case directId:
        showDirect();
        break;
    case sourceMuteId:
        showPhaseAndTrim();
        break;
    default:
        break;
    }
}

void InField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
}
