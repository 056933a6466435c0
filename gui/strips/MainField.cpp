/*
 * Shows a strip's pan dial, level meters, output delay and four numbered squares for its sends to
 * the mains. setChannel binds the dial, listeners, meters and delay box to the strip. Each send
 * listener carries the index of its square as id, so listener_callback can work out one colour,
 * store it in sendColours and repaint just that square. paint draws from the stored colours
 * without reading the model.
 */
#include "gui/strips/MainField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/TextStatusBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_outdly.h"

namespace
{
// Squares are 8 pixels wide and 10 apart, so squares 0 to 3 start at y 2, 12, 22 and 32. paint and
// the partial repaint share this, which keeps them on the same area.
juce::Rectangle<int> square(int k)
{
    return {36, 10 * k + 2, 8, 8};
}
} // namespace

MainField::MainField(int w, int h, bool inputMeters) : monoListener(this, nullptr, monoId)
{
    // paint() fills the whole field.
    setOpaque(true);
    dial = std::make_unique<gui_modules::Pan>(26, 26, 2, nullptr, nullptr);
    addAndMakeVisible(*dial);
    for (int k = 0; k < 4; ++k)
    {
        // The ids 0 to 3 double as indices into mains and sendColours; monoId lies outside that
        // range.
        sendListeners[static_cast<size_t>(k)] = std::make_unique<ncl::Clistener>(this, nullptr, k);
        sendColours[static_cast<size_t>(k)] = strips::grey(0);
    }
    for (int side = 0; side < 2; ++side)
    {
        meters[side] = std::make_unique<gui_modules::Meter>(
            6, 34, gui_modules::Meter::Type::leds11,
            inputMeters ? gui_modules::Meter::Source::stripInput : gui_modules::Meter::Source::stripOutput,
            gui_modules::Meter::Orientation::vertical);
        meters[side]->side = side == 1;
        meters[side]->backColour = strips::grey(2);
        addAndMakeVisible(*meters[side]);
    }
    delayBox = std::make_unique<gui_modules::TextStatusBox>(20, 10, "DLY", strips::grey(5), colours::lemon,
                                                            gui_modules::TextStatusBox::usualColour,
                                                            gui_modules::TextStatusBox::usualColour);
    addChildComponent(*delayBox);
    // Comes last because it makes JUCE call resized, which dereferences the dial, meters and delay
    // box.
    setSize(w, h);
}

void MainField::resized()
{
    layout::apply({
        {"pan", *dial, {5, 2}},
        {"meter left", *meters[0], {48, 6}},
        {"meter right", *meters[1], {56, 6}},
        {"delay", *delayBox, {8, 30}},
    });
}

MainField::~MainField() = default;

// Mains and matrices have no squares, and neither has a field without a strip.
bool MainField::showsSends() const
{
    return strip != nullptr && strip->kind != ae::MAIN && strip->kind != ae::MTX;
}

void MainField::setChannel(int s)
{
    // A missing strip is stored as null, which makes listener_callback return early and stops
    // paint after the background.
    strip = CaudioEngine::stripAt(s);
    if (strip == nullptr) return;
    dial->setParams(strip->wid, strip->pan);
    // A matrix gets null for all four send listeners. A main keeps its listeners, but paint does
    // not draw its squares.
    for (size_t k = 0; k < 4; ++k)
        sendListeners[k]->assign(strip->kind == ae::MTX ? nullptr : strip->mains[k]);
    monoListener.assign(strip->busmono);
    for (auto& m : meters) m->index = s;
    const bool outputDelay = (strip->kind == ae::MAIN || strip->kind == ae::MTX) && strip->dly != nullptr;
    delayBox->setParam(outputDelay ? strip->dly->on : nullptr);
    delayBox->setVisible(outputDelay);
    // With bus mono on, one meter is enough, so the left one is hidden. The callback for monoId
    // repeats this test on later changes.
    meters[0]->setVisible(!strips::isOn(strip->busmono));
    setVisible(true);
}

void MainField::listener_callback(int id, ncl::Cnode*)
{
    if (strip == nullptr) return;
    if (id == monoId)
    {
        meters[0]->setVisible(!strips::isOn(strip->busmono));
        return;
    }
    if (id < 0 || id > 3) return;
    auto* send = strip->mains[id];
    uint32_t c = strips::grey(0);
    // A send that is missing, off or at zero level keeps grey 0, which paint takes as not feeding.
    if (send != nullptr && strips::isOn(send->on) && send->lvl->nonZero.load())
    {
        const float db = send->lvl->value.load();
        // A pre send is crimson at any level. Otherwise the level decides: -3 dB gives grey, 0 dB
        // blue and +2 dB salmon, with everything from -0.5 to 0.5 dB counted as unity.
        if (strips::isOn(send->pre))
            c = colours::crimson;
        else
            c = db < -0.5f ? strips::grey(5) : db > 0.5f ? colours::salmon : colours::slateBlue;
    }
    sendColours[static_cast<size_t>(id)] = c;
    repaint(square(id));
}

void MainField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
    if (!showsSends()) return;
    g.setFont(fonts::plain(10.0f));
    for (int k = 0; k < 4; ++k)
    {
        const uint32_t c = sendColours[static_cast<size_t>(k)];
        g.setColour(juce::Colour(c));
        g.fillRect(square(k));
        // Grey 0 doubles as the mark for an idle send, so such a square gets no number. A feeding
        // send must therefore never be given this colour.
        if (c == strips::grey(0)) continue;
        g.setColour(juce::Colour(strips::grey(8)));
        g.drawText(juce::String(k + 1), square(k), juce::Justification::centred, false);
    }
}
