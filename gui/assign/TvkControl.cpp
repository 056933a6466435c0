/*
 * Runs a window that shows and operates one of two controller surfaces at a time. Selecting a
 * surface points the encoder, sends and layer listeners at its parameters, and the displays are
 * then redrawn from those. A key press only sends a note to the surface; the lamps follow the
 * surface's settings and not the press. The layer choice and the surface's layer preference update
 * each other, with echo keeping one direction from triggering the other.
 */
#include "gui/assign/TvkControl.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "link/midi_remote_mc.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

namespace
{
// Each listener reports with its own id. The encoder and sends ids have no case of their own in
// listener_callback and end in its default branch, which relights the keys.
enum TvkListenerId
{
    encoderId = 1,
    sendsId = 2,
    layerId = 3,
    tvkChoiceId = 4,
    tvkExtenderId = 5,
    pinId = 6,
    midiId = 7
};

constexpr int pinWindow = 31;
constexpr uint32_t litKey = colours::amber;
constexpr uint32_t surfaceButton = colours::steelBlue;
constexpr uint32_t lightText = colours::lightGrey;
constexpr uint32_t dimText = colours::dimGrey;
constexpr uint32_t tvkPinOn = colours::amber;
constexpr uint32_t pinOff = colours::midGrey;
constexpr int tvkPinIconSize = 32;

const char* const layerNames[] = {"LAYER 1",  "LAYER 2",  "LAYER 3",  "LAYER 4",  "LAYER 5",  "LAYER 6",
                                  "LAYER 7",  "LAYER 8",  "LAYER 9",  "LAYER 10", "LAYER 11", "LAYER 12",
                                  "LAYER 13", "LAYER 14", "LAYER 15", "LAYER 16"};
constexpr int layerCount = 16;

// Null without an engine. The index is used as given, so s has to be a valid surface number, here
// 0 or 1.
Cmidinode* surfaceSettings(int s)
{
    return CE != nullptr ? CE->local->midi[s] : nullptr;
}
} // namespace

// The listeners start without a node. The three that depend on the surface are bound in
// selectSurface, the others in the body below.
TvkControl::TvkControl(MainComponent*, juce::DocumentWindow* shell)
    : layerChoice(std::make_unique<ncl::CparEnum>(nullptr)),
      title(300, 42, 20.0f, lightText, "ENCODER ASSIGN", juce::Justification::centred),
      master(88, 32, "MASTER", false), extender(88, 32, "EXTENDER", false),
      customLayer(108, 36, gui_modules::Pictures::get("actionArrowDownX12Y12_png"), "CUSTOM C.",
                  gui_modules::MultiButton::Strip::none, gui_modules::MultiButton::ValueSize::small),
      pin(36, 36, gui_modules::Pictures::get("pin32_32_png"), "", gui_modules::IconButton::Style::iconOnly,
          tvkPinOn, 0, pinOff),
      window(shell), encoderListener(this, nullptr, encoderId), sendsListener(this, nullptr, sendsId),
      layerListener(this, nullptr, layerId), choiceListener(this, nullptr, tvkChoiceId),
      extenderListener(this, nullptr, tvkExtenderId), pinListener(this, nullptr, pinId),
      midiListener(this, nullptr, midiId)
{
    setName("TvkControl");
    layerChoice->defineEnum("", nullptr, 0, layerCount, layerNames, false);
    layout::apply({{"title", title, {40, 6}}});
    addAndMakeVisible(title);
    layout::apply({{"pin", pin, {8, 8}}});
    pin.iconWidth = tvkPinIconSize;
    pin.iconHeight = tvkPinIconSize;
    pin.setClickingTogglesState(true);
    addAndMakeVisible(pin);
    layout::apply({{"custom layer", customLayer, {336, 8}}});
    customLayer.backColor = col_greyscale[1];
    customLayer.setParam(layerChoice.get(), nullptr);
    customLayer.addListener(this);
    addAndMakeVisible(customLayer);
    for (auto* b : {&master, &extender})
    {
        b->onColor = surfaceButton;
        b->offColor = surfaceButton;
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    layout::apply({{"master", master, {16, 60}}, {"extender", extender, {16, 92}}});
    for (int k = 0; k < keys; ++k)
    {
        auto key = std::make_unique<gui_modules::AssignButton>(48, 48);
        key->colored = true;
        // The keys let clicks through to this window, whose mouseDown finds the key by its bounds.
        // If a key took the click itself, no note would be sent.
        key->setInterceptsMouseClicks(false, false);
        layout::apply({{"key", *key, keyBounds(k)}});
        addAndMakeVisible(*key);
        keyButtons[static_cast<size_t>(k)] = std::move(key);
    }
    // Bound before selectSurface below, which can already move the choice: the notification of
    // that move has to arrive here to clear echo.
    choiceListener.reassign(layerChoice.get());
    if (CE != nullptr)
    {
        pin.setParam(CE->guiprefs->winontop[pinWindow]);
        extenderListener.reassign(CE->guiprefs->midiTvk2act);
        pinListener.reassign(CE->guiprefs->winontop[pinWindow]);
        midiListener.reassign(CE->guiprefs->midiEnabled);
        extender.setEnabled(CE->guiprefs->midiTvk2act->getPos() != 0);
    }
    selectSurface(0);
    // Applies the stored on-top state at once instead of waiting for the preference to change.
    listener_callback(pinId, nullptr);
}

TvkControl::~TvkControl() = default;

// The master's preference is entry 4 and the extender's is entry 5.
ncl::Cpar* TvkControl::layerPreference() const
{
    return CE != nullptr ? CE->guiprefs->customcontrol[4 + surface] : nullptr;
}

void TvkControl::selectSurface(int s)
{
    // Set first, because layerPreference, lightKeys and showTitle all read it.
    surface = s;
    const Cmidinode* m = surfaceSettings(s);
    encoderListener.reassign(m != nullptr ? m->encoder : nullptr);
    sendsListener.reassign(m != nullptr ? m->sends2fdr : nullptr);
    layerListener.reassign(layerPreference());
    framework_buttons::setLit(master, s == 0);
    framework_buttons::setLit(extender, s == 1);
    // Called directly, so the choice takes over the new surface's layer even though that
    // preference itself has not changed.
    listener_callback(layerId, nullptr);
    lightKeys();
    showTitle();
}

// No key is lit while sends2fdr is on. Otherwise the encoder position picks the key: position 2
// lights PAN, and position 3 lights both CC keys, which share that mode.
bool TvkControl::keyLit(int k) const
{
    const Cmidinode* m = surfaceSettings(surface);
    return m != nullptr && m->sends2fdr->getPos() == 0 && m->encoder->getPos() == keyModes[k];
}

void TvkControl::lightKeys()
{
    for (int k = 0; k < keys; ++k)
    {
        auto& key = *keyButtons[static_cast<size_t>(k)];
        key.padColor = keyLit(k) ? litKey : col_greyscale[5];
        key.repaint();
    }
}

// The surface is named only while MIDI is enabled; otherwise the title reads offline for either
// one.
void TvkControl::showTitle()
{
    const bool online = CE != nullptr && CE->guiprefs->midiEnabled->getPos() != 0;
    title.setText(online ? (surface == 0 ? "ENCODER ASSIGN (MASTER)" : "ENCODER ASSIGN (EXTENDER)")
                         : "ENCODER ASSIGN (OFFLINE)",
                  juce::dontSendNotification);
}

void TvkControl::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case layerId:
        // Only a preference on one of the offered layers moves the choice, and the choice's echo
        // of that move writes nothing back: opening the window never rewrites a preference.
        if (const ncl::Cpar* pref = layerPreference())
        {
            // Preference step 8 gives 2, "LAYER 3". Step 3 gives -3, which the window does not
            // offer, so the choice stays where it was.
            const int step = pref->getPos() - firstLayerStep;
            // The last test skips a choice that already stands right, so echo is set only when the
            // choice really moves.
            if (step >= 0 && step < layerCount && step != layerChoice->getPos())
            {
                echo = step;
                layerChoice->setPos(step);
            }
        }
        break;
    case tvkChoiceId:
        // A position equal to echo came from the preference and is swallowed once. Any other is a
        // new pick and is stored as a step: choice 0 as step 6, choice 15 as step 21.
        if (layerChoice->getPos() == echo)
            echo = -1;
        else if (ncl::Cpar* pref = layerPreference())
            pref->setPos(layerChoice->getPos() + firstLayerStep);
        break;
    case tvkExtenderId:
        if (CE != nullptr) extender.setEnabled(CE->guiprefs->midiTvk2act->getPos() != 0);
        break;
    case pinId:
        if (window != nullptr && CE != nullptr)
            window->setAlwaysOnTop(CE->guiprefs->winontop[pinWindow]->getPos() != 0);
        break;
    case midiId:
        showTitle();
        break;
    // The encoder or sends setting has changed, so only the lamps need updating.
    default:
        lightKeys();
        break;
    }
}

void TvkControl::buttonClicked(juce::Button* b)
{
    if (b == &master)
        selectSurface(0);
    else if (b == &extender)
        selectSurface(1);
    else if (b == &customLayer)
    {
        // The list works on the same parameter as the button, so a change made there reaches
        // listener_callback as tvkChoiceId.
        auto list = std::make_unique<gui_modules::VexoListBox>(120, 32, 0, layerChoice.get(), 0, 0);
        // A COMPACT console has no user layers on its surfaces.
        if (CE != nullptr && CE->guiprefs->vexoModel->getPos() == 2)
            for (auto& l : list->labels)
                if (l != nullptr) l->setColour(juce::Label::textColourId, juce::Colour(dimText));
        juce::CallOutBox::launchAsynchronously(std::move(list), b->getScreenBounds(), nullptr);
    }
}

void TvkControl::mouseDown(const juce::MouseEvent& e)
{
    // Loaded once, so the null test and the use below see the same pointer.
    MidiSurfaces* com = midiCom.load();
    // Keys are 48 px wide at a pitch of 56, so a press in the 8 px gap hits none. A press at x 170
    // within the key row falls on key 1, PAN, and sends note 42.
    for (int k = 0; k < keys; ++k)
        if (keyBounds(k).contains(e.getPosition()))
        {
            // A surface that is not there yet takes no press.
            if (auto* tavix = com != nullptr ? dynamic_cast<Tavix*>(com->tavix[surface]) : nullptr)
                tavix->mc_button_push(keyNotes[k]);
        }
}

void TvkControl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(6, 6, 444, 42);
    g.setColour(juce::Colour(colours::unlitGrey));
    g.fillRect(6, 52, 444, 80);
    g.setColour(juce::Colour(lightText));
    g.setFont(fonts::plain(16.0f));
    // The captions sit right below the keys, at 56 + 48 = 104, and repeat the x formula of
    // keyBounds; both have to change together.
    for (int k = 0; k < keys; ++k)
        g.drawText(keyTexts[k], 112 + 56 * k, 104, 48, 16, juce::Justification::centred, false);
}
