/*
 * Draws one strip's send as a small tile with its name, mode, level and pan. A configure call
 * binds the tile to either a send or a main send and ends in listener_callback, which turns the
 * node's parameters into plain fields that paint then draws. The same callback runs when a watched
 * node changes or the tile is selected, so the fields are computed in one place. The tile reads
 * the model and writes nothing to it.
 */
#include "gui/channel/SetupMixAssignDot.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/channel/SendModel.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

namespace
{

struct ModeLook
{
    const char* text;
    uint32_t bright, dark;
};
// Indexed by the mode code. The second entry, preFader, reads TAP here; paint writes PRE instead
// for a send that has a pre switch.
const ModeLook modeLooks[5] = {{"TAP", colours::lemon, colours::darkYellow},
                               {"TAP", colours::red, colours::maroon},
                               {"TAP", colours::green, colours::darkGreen},
                               {"POST", colours::green, colours::darkGreen},
                               {"GRP", colours::azure, colours::petrol}};

float positionOf(const ncl::Cpar* p)
{
    return p != nullptr ? p->position.load() : 0.0f;
}

const char* actName(ae::Cchannel* strip)
{
    return strip != nullptr && strip->actName != nullptr ? strip->actName->getString(false) : "";
}
} // namespace

SetupMixAssignDot::SetupMixAssignDot(ae::Cchannel* s)
    : strip(s), sendListener(this, nullptr, 0), tapListener(this, nullptr, 0), monoListener(this, nullptr, 0),
      shortName(22, 14, 12.0f, colours::black, s != nullptr ? s->shownName() : "?",
                juce::Justification::centredLeft),
      name(55, 14, 11.0f, colours::black, juce::String::fromUTF8(actName(s)), juce::Justification::centred)
{
    setInterceptsMouseClicks(false, false);
    addAndMakeVisible(shortName);
    addAndMakeVisible(name);
    setSize(55, 54);
}

void SetupMixAssignDot::resized()
{
    layout::apply({
        {"short name", shortName, {3, 14}},
        {"name", name, {0, 0}},
    });
}

SetupMixAssignDot::~SetupMixAssignDot()
{
    // The labels are declared after the listeners and so are destroyed before them. Detaching here
    // keeps a late callback from reaching a label that is gone.
    for (ncl::Clistener* l : {&sendListener, &tapListener, &monoListener}) l->reassign(nullptr);
}

void SetupMixAssignDot::configure_send(int n)
{
    main = nullptr;
    // At most one of send and main is set, which tells listener_callback which branch to take. An
    // index outside the range gives null instead of reading past the array.
    send = strip != nullptr && n >= 0 && n < ae::Cchsend::count ? strip->sends[n] : nullptr;
    sendListener.reassign(send);
    // The tap point is watched too, as its place before or behind the fader decides the mode
    // shown.
    tapListener.reassign(strip != nullptr ? strip->ptap : nullptr);
    ae::Cchannel* target = sendmodel::target(n);
    monoListener.reassign(target != nullptr ? target->busmono : nullptr);
    listener_callback(0, nullptr);
    setVisible(true);
}

void SetupMixAssignDot::configure_main(int n)
{
    send = nullptr;
    main = strip != nullptr && n >= 0 && n < 4 ? strip->mains[n] : nullptr;
    sendListener.reassign(main);
    // A main send's look depends on neither the tap point nor the mono state.
    tapListener.reassign(nullptr);
    monoListener.reassign(nullptr);
    listener_callback(0, nullptr);
    setVisible(true);
}

void SetupMixAssignDot::release()
{
    send = nullptr;
    main = nullptr;
    for (ncl::Clistener* l : {&sendListener, &tapListener, &monoListener}) l->reassign(nullptr);
    setVisible(false);
}

void SetupMixAssignDot::set_state(bool state)
{
    selected = state;
    listener_callback(0, nullptr);
}

void SetupMixAssignDot::listener_callback(int, ncl::Cnode*)
{
    const int w = getWidth();
    if (send != nullptr)
    {
        on = strips::isOn(send->on);
        hasPre = send->pre != nullptr;
        if (send->mode == nullptr)
            mode = strips::isOn(send->pre) ? preFader : postFader;
        else
        {
            switch (send->mode->getPos())
            {
            case sendmodel::tapMode:
                // A tap point beyond lastPreTap lies behind the fader, and there the pon switch
                // makes no difference to the tile.
                mode = strip->ptap != nullptr && strip->ptap->getPos() > sendmodel::lastPreTap ? tapAfterFader
                       : strips::isOn(send->pon) ? tapIgnoringMute
                                                 : preFader;
                break;
            case sendmodel::groupMode:
                mode = groupMode;
                break;
            default:
                mode = postFader;
                break;
            }
        }
        // At the tile's width of 55 the bar can be 49 px long; position 0.5 gives 24.
        level = static_cast<int>(positionOf(send->lvl) * static_cast<float>(w - 6));
        link = send->plink != nullptr ? send->plink->getPos() : 0;
        const auto* mono = static_cast<const ncl::Cpar*>(monoListener.get_par());
        showPan = !hasPre && link == 0 && !strips::isOn(mono);
        // With w = 55 the centre is 27 and the travel 47: position 0 gives 27 + 0 - 23 = 4, 0.5
        // gives 27 + 23 - 23 = 27, and 1 gives 51.
        panX = send->pan != nullptr
                   ? w / 2 + static_cast<int>(positionOf(send->pan) * static_cast<float>(w - 8)) - (w - 8) / 2
                   : w / 2;
    }
    else if (main != nullptr)
    {
        on = strips::isOn(main->on);
        hasPre = true;
        mode = strips::isOn(main->pre) ? preFader : postFader;
        level = static_cast<int>(positionOf(main->lvl) * static_cast<float>(w - 6));
        showPan = false;
        link = 0;
    }
    shortName.setColour(juce::Label::textColourId,
                        juce::Colour(selected || on ? colours::lightGrey : colours::midGrey));
    const int col = strip != nullptr && strip->actCol != nullptr ? strip->actCol->getPos() : 1;
    // Colour numbers start at 1, so 1 picks entry 0. A number outside 1 to 18 is clamped to the
    // nearest entry.
    stripColour = cc_chcolors[juce::jlimit(0, 17, col - 1)];
    repaint();
}

void SetupMixAssignDot::draw_text(juce::Graphics& g, int x, int y, int w, int h, float size, uint32_t colour,
                                  const juce::String& text, bool centred)
{
    g.setColour(juce::Colour(colour));
    g.setFont(fonts::plain(size));
    g.drawText(text, x, y, w, h, centred ? juce::Justification::centred : juce::Justification::centredLeft,
               false);
}

void SetupMixAssignDot::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const uint32_t frame = selected ? colours::mustard : on ? colours::midGrey : colours::panelGrey;
    juce::Colour header(selected ? colours::mustard : stripColour);
    // Halving the colour dims a tile that is neither on nor selected; alpha stays.
    if (!selected && !on)
        header = juce::Colour::fromRGBA(header.getRed() / 2, header.getGreen() / 2, header.getBlue() / 2,
                                        header.getAlpha());
    g.setColour(header);
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(w), 13.0f, 3.0f);
    g.setColour(juce::Colour(frame));
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.5f), 3.0f, 3.0f);

    const ModeLook& look = modeLooks[mode];
    const uint32_t modeColour = on ? look.bright : look.dark;
    g.setColour(juce::Colour(modeColour));
    g.fillRoundedRectangle(25.0f, 15.0f, 27.0f, 13.0f, 2.0f);
    const char* text = mode == preFader && hasPre ? "PRE" : look.text;
    draw_text(g, 25, 16, 27, 12, 11.0f, colours::black, text, true);
    if (mode != groupMode)
    {
        const int y = hasPre ? 39 : 35;
        g.setColour(juce::Colour(frame));
        g.drawHorizontalLine(y, 3.0f, static_cast<float>(w - 4));
        g.setColour(juce::Colour(modeColour));
        g.fillRect(3, y - 2, level, 5);
        g.setColour(juce::Colour(frame));
        // The tick marks three quarters of the level bar's travel, counted from its start at x 3:
        // (3 * 55 - 18) / 4 + 3 = 39.
        g.drawVerticalLine((3 * w - 18) / 4 + 3, static_cast<float>(y - 1), static_cast<float>(y + 2));
    }
    if (showPan)
    {
        g.setColour(juce::Colour(frame));
        g.drawHorizontalLine(44, 3.0f, static_cast<float>(w - 6));
        const bool centred = panX == w / 2;
        g.setColour(juce::Colour(!on ? colours::panelGrey : centred ? colours::midGrey : colours::lightGrey));
        // The bar runs from the centre to the pan position on either side. At the centre its width
        // is 0 and the 3 px handle alone remains.
        g.fillRect(juce::jmin(w / 2, panX), 43, std::abs(panX - w / 2), 3);
        g.fillRect(panX - 1, 42, 3, 5);
    }
    // The text takes the place of the pan bar. showPan is false for a link other than 0, so the
    // two cannot overlap.
    if (link == 1 || link == 2)
        draw_text(g, 0, 40, w, 12, 11.0f,
                  !on         ? colours::darkMustard
                  : link == 1 ? colours::leafGreen
                              : sendmodel::red,
                  "PAN LINK", true);
}
