/*
 * Draws and operates one block of a user-control layer: an encoder above two buttons, where a
 * button gives way to a small encoder if its effect parameter has more than two steps. showLayer
 * picks the layer, binds the block listener and calls refresh, which updates the encoder and then
 * each button through refreshButton and showLed. Later changes arrive in listener_callback and
 * redo the part they touch. The periods in taps decide whether the block listens to the engine's
 * tick. Presses go to the control set, which also supplies the button's target and LED state.
 */
#include "gui/assign/CCBlock.h"

#include "core/colors.h"
#include "core/strings.h"
#include "core/thread_check.h"
#include "gui/assign/Ckzt_user.h"
#include "gui/assign/ControlText.h"
#include "gui/assign/UserLayers.h"
#include "gui/base/Layout.h"
#include "gui/widgets/AssignButton.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/TextLabel.h"
#include "link/user_control_targets.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace
{
using ce::CuserControlElement;

constexpr int tapLabelFont = 16;
constexpr uint32_t fxColour = colours::cyan;
constexpr uint32_t midiColour = colours::brick;
constexpr uint32_t sdColour = colours::springGreen;
constexpr uint32_t flashColour = colours::amber;

uint32_t chColour(ncl::Cpar* col)
{
    // Steps outside 0 to 17 take the nearest end of the colour table.
    return cc_chcolors[std::clamp(userLayers::stepOf(col), 0, 17)];
}

std::unique_ptr<gui_modules::TextLabel> label()
{
    return std::make_unique<gui_modules::TextLabel>(138, 20, 16.0f, colours::lightGrey, "",
                                                    juce::Justification::centred);
}

// What the encoder display of a block shows for the encoder's function.
struct Display
{
    ncl::Cpar* par = nullptr;
    int type = static_cast<int>(gui_modules::Encoder::Style::keep);
    juce::String name;
    // 0 leaves the encoder's present colour.
    uint32_t colour = 0;
    // Gives the upper limit in modes 11 and 12 and stays null in the others.
    ncl::Cpar* max = nullptr;
    // Makes refresh leave the encoder exactly as it is; the other fields are then ignored.
    bool keep = false;
    // Shown with its name only: a DAW V-POT, whose value lives in the DAW.
    bool nameOnly = false;
};

Display displayOf(CuserControlElement* e, bool blockLit, uint32_t blockColour)
{
    Display d;
    ncl::Cpar* slots[3] = {};
    int mode = 0;
    // Supplies the encoder's parameter and mode; some cases below drop the parameter again.
    CuserControlElement::setControlData(e, d.par, mode, slots);
    const int s1 = userLayers::stepOf(e->slot[0]);
    const int s2 = userLayers::stepOf(e->slot[1]);
    // A lit block lends its colour to the encoder; otherwise the strip, group or function colour
    // counts.
    const auto colourOr = [&](uint32_t own) { return blockLit ? blockColour : own; };
    const auto named = [&](ae::Cchannel* s)
    {
        // A missing strip leaves the name empty and the colour 0, so the encoder's colour does not
        // change.
        if (s == nullptr) return;
        d.name = s->actName->textCopy();
        d.colour = colourOr(chColour(s->actCol));
    };
    switch (mode)
    {
    case 1:
    case 2:
        d.type = mode == 1 ? 0 : 5;
        named(CaudioEngine::stripAt(s1));
        break;
    case 3:
        d.type = 0;
        if (ae::Cgroup* g = CaudioEngine::dcaAt(s1))
        {
            d.name = g->namePar->textCopy();
            d.colour = colourOr(chColour(g->col));
        }
        break;
    case 4:
    case 5:
        d.type = 0;
        // Mode 4 takes the send from slot 1 and mode 5 from slot 2; step 3 there means strip
        // firstSendStrip + 3.
        named(CaudioEngine::stripAt(userLayers::firstSendStrip + (mode == 4 ? s1 : s2)));
        break;
    case 6:
        d.type = 6;
        d.colour = colourOr(fxColour);
        break;
    case 7:
        d.keep = s1 > 24;
        d.nameOnly = true;
        d.par = nullptr;
        d.type = 6;
        d.name = "V-POT";
        break;
    case 8:
    {
        static const char* const names[3] = {"PHONES LVL", "SPEAKER LVL", "TALK LVL"};
        // Steps outside 0 to 2 have no name in the table, so keep also guards the index below.
        d.keep = s1 < 0 || s1 > 2;
        d.type = 0;
        if (!d.keep) d.name = names[s1];
        d.colour = colourOr(s1 == 2 ? colours::olive : colours::amber);
        break;
    }
    case 10:
        // MIDI has 16 channels and 128 controllers, both counted from 0 here; a step beyond either
        // leaves the encoder without a parameter.
        if (s1 > 15 || s2 > 127) d.par = nullptr;
        d.type = 6;
        d.name = "MIDI VALUE";
        d.colour = midiColour;
        break;
    case 11:
    case 12:
    {
        const juce::String stat = mode == 11 ? "cards.vlive.1.$stat." : "cards.vlive.2.$stat.";
        d.type = 7;
        d.colour = sdColour;
        // The limit is looked up by path: step 0 uses sessionlen, step 1 markers, any other
        // sessions. The joined text lives until parAt has returned, so the raw pointer holds for
        // the call.
        d.max = ae::parAt(AE, (stat + (s1 == 0   ? "sessionlen"
                                       : s1 == 1 ? "markers"
                                                 : "sessions"))
                                  .toRawUTF8());
        d.name = s1 == 0 ? "TIME" : "POSITION";
        break;
    }
    default:
        d.par = nullptr;
        break;
    }
    return d;
}

} // namespace

CCBlock::CCBlock(int k, int w, sfc::Ckzt_user* s)
    : set(s), selectionListener(this, CE->selidx, blockId),
      tapFlashListener(this, CE->globals->tapflash, tapFlashId), index(k), window(w)
{
    using gui_modules::Encoder;
    encoder = std::make_unique<Encoder>(138, 36, Encoder::Style::barFromLeft, nullptr);
    encoder->indicatorColour = col_greyscale[6];
    for (auto& p : paramEncoders)
    {
        p = std::make_unique<Encoder>(138, 38, Encoder::Style::barFromLeft, nullptr);
        p->setVisible(false);
    }
    for (auto& b : buttons)
    {
        b = std::make_unique<gui_modules::AssignButton>(48, 48);
        // The block takes the presses itself and finds the button with hit.
        b->setInterceptsMouseClicks(false, false);
    }
    for (auto& n : names) n = label();
    for (auto& t : tapLabels)
        t = std::make_unique<gui_modules::TextLabel>(102, 20, static_cast<float>(tapLabelFont),
                                                     colours::lightGrey, "", juce::Justification::centred);
    names[1]->setSize(102, 20);
    names[2]->setSize(102, 20);
    for (juce::Component* c :
         {static_cast<juce::Component*>(names[0].get()), static_cast<juce::Component*>(encoder.get())})
        addAndMakeVisible(c);
    for (int b = 0; b < 2; ++b)
    {
        addAndMakeVisible(*buttons[static_cast<size_t>(b)]);
        addAndMakeVisible(*names[static_cast<size_t>(b) + 1]);
        addAndMakeVisible(*tapLabels[static_cast<size_t>(b)]);
        // Added without being shown, because it lies over the button and its name; refreshButton
        // swaps them.
        addChildComponent(*paramEncoders[static_cast<size_t>(b)]);
    }
    layout::apply({
        {"encoder name", *names[0], {8, 16, 138, 20}},
        {"encoder", *encoder, {8, 36, 138, 36}},
        {"upper button", *buttons[0], {2, 86, 48, 48}},
        {"upper name", *names[1], {44, 92, 102, 20}},
        {"upper tap", *tapLabels[0], {44, 110, 102, 20}},
        {"upper parameter", *paramEncoders[0], {8, 92, 138, 38}, layout::Overlap::group1},
        {"lower button", *buttons[1], {2, 146, 48, 48}},
        {"lower name", *names[2], {44, 152, 102, 20}},
        {"lower tap", *tapLabels[1], {44, 170, 102, 20}},
        {"lower parameter", *paramEncoders[1], {8, 152, 138, 38}, layout::Overlap::group2},
    });
    // Requires paint to cover the whole area, which its first fill does.
    setOpaque(true);
    setSize(154, 196);
}

CCBlock::~CCBlock() = default;

sfc::Ckzt_user_element* CCBlock::control(int b) const
{
    sfc::Ckzt_user_section* s = set->section(index);
    return b == 0 ? s->upper.get() : s->lower.get();
}

void CCBlock::showLayer(int l)
{
    layer = std::clamp(l, 0, ce::CuserControls::layers - 1);
    ce::CuserControlBlock* b = CCE->user->layer(layer)->block(index);
    blockListener.assign(b);
    // An element without a parent is absent from this layer. The upper button is not tested, as it
    // is expected on each layer.
    const bool hasEncoder = b->elements[0]->parent != nullptr;
    const bool hasLower = b->elements[2]->parent != nullptr;
    encoder->setVisible(hasEncoder);
    names[0]->setVisible(hasEncoder);
    buttons[1]->setVisible(hasLower);
    names[2]->setVisible(hasLower);
    // The tap state belongs to the buttons of the previous layer, so it must go before refresh
    // brings in the new periods.
    for (auto& t : taps) t.reset();
    for (auto& t : tapLabels) t->setText("", juce::dontSendNotification);
    refresh();
    for (auto& t : taps)
        t.flashCount = sfc::TapTempo::flashCountOf(userLayers::stepOf(CE->globals->tapflash));
    // showLed already does this for ordinary buttons, but it is not reached when both are shown as
    // parameter encoders. This call then releases the tick.
    followTick();
}

void CCBlock::refresh()
{
    ce::CuserControlBlock* b = CCE->user->layer(layer)->block(index);
    const bool lit = userLayers::stepOf(b->led) != 0;
    const uint32_t blockColour = chColour(b->col);
    header = lit ? blockColour : colours::black;
    for (int k = 0; k < 3; ++k)
        names[static_cast<size_t>(k)]->setText(controlText::elementLabel(b->elements[k]),
                                               juce::dontSendNotification);
    const Display d = displayOf(b->elements[0], lit, blockColour);
    if (!d.keep)
    {
        encoder->setParam(d.par, d.type, false, d.name.isNotEmpty() ? d.name.toRawUTF8() : nullptr);
        // Passed on at each update, so a null replaces the limit left by an earlier mode 11 or 12.
        encoder->setSdMaxParam(d.max);
        encoder->trimName('|');
        encoder->trimName('*');
        if (d.colour != 0) encoder->indicatorColour = d.colour;
        // With no parameter bound, the name, the hidden value and the visibility have to be set by
        // hand.
        if (d.nameOnly)
        {
            encoder->nameLabel.setText(d.name, juce::dontSendNotification);
            encoder->valueLabel.setVisible(false);
            encoder->setVisible(true);
        }
    }
    for (int k = 0; k < 2; ++k) refreshButton(k);
    repaint();
}

void CCBlock::refreshButton(int k)
{
    const size_t i = static_cast<size_t>(k);
    ce::CuserControlElement* e = CCE->user->layer(layer)->block(index)->elements[k + 1];
    sfc::Ckzt_user_element* c = control(k);
    ncl::Cpar* t = c->target;
    ce::CuserControlBlock* b = CCE->user->layer(layer)->block(index);
    // An enabled effect parameter with three steps or more is turned instead of pressed. A
    // two-step switch or a tap parameter stays a button.
    const bool paramShown = userLayers::stepOf(e->mode) == 9 && t != nullptr && t->isEnabled() &&
                            t->steps() > 2 && !sfc::isTapParameter(t);
    ncl::Clistener& led = k == 0 ? upperLedListener : lowerLedListener;
    if (paramShown)
    {
        gui_modules::Encoder& p = *paramEncoders[i];
        p.setParam(t, 6, false, controlText::withoutBars(e->fname->textCopy()).toRawUTF8());
        p.indicatorColour = userLayers::stepOf(b->led) != 0 ? chColour(b->col) : fxColour;
        buttons[i]->setVisible(false);
        names[i + 1]->setVisible(false);
        tapLabels[i]->setText("", juce::dontSendNotification);
        // Let go so that LED changes no longer reach showLed for a button that is hidden.
        led.reassign(nullptr);
        return;
    }
    buttons[i]->colored = userLayers::stepOf(e->mode) > 0;
    led.assign(c->ledState);
    if (k == 0 || e->parent != nullptr)
    {
        buttons[i]->setVisible(true);
        names[i + 1]->setVisible(true);
    }
    // Hidden, it lets the parameter go as well.
    paramEncoders[i]->setParam(nullptr, gui_modules::Encoder::Style::keep, false, nullptr);
    showLed(k);
}

void CCBlock::showLed(int k)
{
    const size_t i = static_cast<size_t>(k);
    sfc::Ckzt_user_element* c = control(k);
    // A period other than 0 marks a tap button. The tick colours its pad, so with a target just
    // the value text is set here.
    taps[i].period = c->tapPeriod;
    if (taps[i].period != 0 && c->target != nullptr)
    {
        Cstr<32> text;
        c->target->getString(&text, true, true, false);
        tapLabels[i]->setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
    }
    else
    {
        buttons[i]->padColor = controlText::ledColour(userLayers::stepOf(c->ledState));
        const int type = c->functionType;
        // State 10 is tested first, so a control of type 12 or 13 in that state reads "(MIXER
        // ONLY)" and not "PAGE".
        tapLabels[i]->setText(userLayers::stepOf(c->ledState) == 10 && type != 0 ? "(MIXER ONLY)"
                              : type == 12 || type == 13                         ? "PAGE"
                                                                                 : "",
                              juce::dontSendNotification);
    }
    buttons[i]->repaint();
    followTick();
}

void CCBlock::followTick()
{
    // One tick listener serves both buttons and is held while at least one has a period. Checking
    // get_par avoids binding it again when nothing has changed.
    const bool wanted = taps[0].period != 0 || taps[1].period != 0;
    if (wanted && tickListener.get_par() == nullptr)
        tickListener.reassign(AE->tickTrigger);
    else if (!wanted && tickListener.get_par() != nullptr)
        tickListener.reassign(nullptr);
}

void CCBlock::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    switch (id)
    {
    case blockId:
        refresh();
        break;
    case upperLedId:
    case lowerLedId:
        // Relies on lowerLedId following upperLedId directly, which gives button 0 or 1.
        showLed(id - upperLedId);
        break;
    case tapFlashId:
        for (auto& t : taps)
            t.flashCount = sfc::TapTempo::flashCountOf(userLayers::stepOf(CE->globals->tapflash));
        break;
    case tickId:
    {
        // A block that is not on screen skips the flashing but stays bound to the tick.
        if (!isShowing()) break;
        const juce::uint32 now = clock();
        for (size_t b = 0; b < taps.size(); ++b)
        {
            const sfc::TapTempo::Light light = taps[b].tick(now);
            if (light == sfc::TapTempo::Light::unchanged) continue;
            const uint32_t colour = light == sfc::TapTempo::Light::on ? flashColour : col_greyscale[5];
            // The pad is repainted only if its colour really differs, which spares needless
            // drawing.
            if (buttons[b]->padColor != colour)
            {
                buttons[b]->padColor = colour;
                buttons[b]->repaint();
            }
        }
        break;
    }
    default:
        break;
    }
}

int CCBlock::hit(juce::Point<int> p) const
{
    // A hidden button, absent or replaced by its parameter encoder, is passed over. The point (20,
    // 100) lies within the upper button at {2, 86, 48, 48} and gives 0.
    for (int b = 0; b < 2; ++b)
        if (buttons[static_cast<size_t>(b)]->isVisible() &&
            buttons[static_cast<size_t>(b)]->getBounds().contains(p))
            return b;
    return -1;
}

void CCBlock::mouseDown(const juce::MouseEvent& e)
{
    const int b = hit(e.getMouseDownPosition());
    if (b < 0) return;
    sfc::Ckzt_user_element* c = control(b);
    c->button_pressed(sfc::CsfcUserControl::press);
    sfc::TapTempo& t = taps[static_cast<size_t>(b)];
    // The ordinary press has already gone out, for tap buttons too. A result of 0 means there is
    // no interval to hand on; if the control accepts one, the flash count is loaded again from
    // tapflash.
    const unsigned ms = t.press(clock());
    if (ms != 0 && c->button_tap(ms))
        t.flashCount = sfc::TapTempo::flashCountOf(userLayers::stepOf(CE->globals->tapflash));
}

void CCBlock::mouseUp(const juce::MouseEvent& e)
{
    // Uses the place where the press began, so a pointer dragged off the button still releases the
    // one it pressed.
    const int b = hit(e.getMouseDownPosition());
    if (b >= 0) control(b)->button_pressed(sfc::CsfcUserControl::release);
}

void CCBlock::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.fillAll(juce::Colour(colours::panelGrey));
    if (layer >= userLayers::firstNumbered)
    {
        g.setColour(juce::Colour(header));
        g.fillRoundedRectangle(8.0f, 4.0f, w - 16.0f, 8.0f, 3.0f);
    }
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(8.0f, 80.0f, w - 16.0f, 3.0f, 2.0f);
    g.fillRoundedRectangle(8.0f, 140.0f, w - 16.0f, 3.0f, 2.0f);
    g.setColour(juce::Colour(colours::nearBlack));
    // Layer 0 gets a dark field for the upper button alone, layer 1 adds the lower one, and layers
    // from 2 up also have the encoder's.
    if (layer > 1) g.fillRect(8.0f, 16.0f, w - 16.0f, 56.0f);
    g.fillRect(8.0f, 92.0f, w - 16.0f, 38.0f);
    if (layer > 0) g.fillRect(8.0f, 152.0f, w - 16.0f, 38.0f);
}
