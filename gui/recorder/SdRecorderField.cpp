/*
 * Builds one panel of the recorder at fixed pixel positions and keeps it in step with its card.
 * The constructor creates the widgets first and the listeners last, because listener_callback uses
 * the widgets without testing them. On a single card the session and marker lists share one place,
 * and the markerListShown parameter decides which is visible; on a linked panel both stay visible
 * and that parameter moves nothing. Changes of recorder state and of the open session also pass
 * through listener_callback, which ends in a repaint.
 */
#include "gui/recorder/SdRecorderField.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/recorder/MarkerBar.h"
#include "gui/recorder/PlayerField.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/SessionList.h"
#include "gui/recorder/TimeBar.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"

using namespace recorder;

namespace
{
using Label = gui_modules::TextLabel;
// Last pixel row of the title bar, which paint draws from y 8 with a height of 40: 8 + 40 - 1 =
// 47.
constexpr int titleBarBottom = 47;
} // namespace

// A slot other than 1 is taken as 0, so the member is always a valid card index. It never changes
// afterwards.
SdRecorderField::SdRecorderField(int width, int height, int s, bool l) : slot(s == 1 ? 1 : 0), linked(l)
{
    VEXO_MESSAGE_THREAD_ONLY();
    title = std::make_unique<Label>(width - 40, 40, 24.0f, col_greyscale[8],
                                    linked ? "SD CARD 1/2" : (slot == 0 ? "SD CARD 1" : "SD CARD 2"),
                                    juce::Justification::centred);
    layout::apply({{"title", *title, {20, 8}}});
    addAndMakeVisible(*title);
    markerListShown = std::make_unique<ncl::CparBool>(nullptr, "showMarkerList", nullptr, 0);
    const Card c = card(slot);
    sessionsLabel =
        std::make_unique<Label>(240, 36, 24.0f, col_greyscale[6], "SESSIONS", juce::Justification::centred);
    // Card 2's panel mirrors card 1's: its list and caption stand on the right and the player on
    // the left. Card 1 has the list from 0 to 240 and the player from 248 to 628; card 2 has the
    // player from 0 to 380 and the list from 388 to 628.
    layout::apply({{"sessions caption", *sessionsLabel, {slot == 1 ? width - 240 : 0, 56}}});
    addAndMakeVisible(*sessionsLabel);
    if (linked)
    {
        markersLabel = std::make_unique<Label>(240, 36, 24.0f, col_greyscale[6], "MARKERS",
                                               juce::Justification::centred);
        layout::apply({{"markers caption", *markersLabel, {width - 240, 56}}});
        addAndMakeVisible(*markersLabel);
    }
    sessionList = std::make_unique<SessionList>(240, 396, slot, 5);
    // Besides choosing the card, this runs the list's own callback, which fills the rows.
    sessionList->setListParam(slot);
    layout::apply({{"session list", *sessionList, {slot == 1 ? 388 : 0, 104}}});
    addAndMakeVisible(*sessionList);
    markerList = std::make_unique<SdMarkerList>(240, 396, slot, 5);
    markerList->setListParam(slot);
    layout::apply({{"marker list", *markerList, {linked ? width - 240 : sessionList->getX(), 104}}});
    // Added hidden, as on a single card it lies exactly over the session list.
    addChildComponent(*markerList);
    listToggle =
        std::make_unique<gui_modules::IconSwitch>(80, 40, gui_modules::Pictures::get("folderX20Y20_png"),
                                                  gui_modules::Pictures::get("markerListX28Y28_png"), 0);
    listToggle->setSecondColor(colours::mustard);
    listToggle->setParam(markerListShown.get());
    layout::apply({{"list toggle", *listToggle, {slot == 1 ? width - 284 : 204, 56}}});
    // A linked panel shows both lists, so its toggle exists but is never made visible.
    if (!linked) addAndMakeVisible(*listToggle);
    playerField = std::make_unique<PlayerField>(linked ? 768 : 380, 396, slot, linked);
    layout::apply({{"player", *playerField, {slot == 0 ? 248 : 0, 104}}});
    addAndMakeVisible(*playerField);
    time = std::make_unique<TimeBar>(width - 16, 64, slot);
    layout::apply({{"time", *time, {8, 516}}});
    addAndMakeVisible(*time);
    markerBarWidget = std::make_unique<MarkerBar>(width, 32, slot, 10);
    layout::apply({{"marker bar", *markerBarWidget, {0, 592}}});
    addAndMakeVisible(*markerBarWidget);
    // Has to be done here, because the listShownId case leaves the lists of a linked panel alone.
    if (linked) markerList->setVisible(true);
    listShown = std::make_unique<ncl::Clistener>(this, markerListShown.get(), listShownId);
    state = std::make_unique<ncl::Clistener>(this, c.stat->state, stateId);
    session = std::make_unique<ncl::Clistener>(this, c.stat->sessionpos, sessionId);
    // Called by hand so that the caption and the visible list agree with the parameter from the
    // start, without waiting for a change.
    listener_callback(listShownId, nullptr);
    setSize(width, height);
}

// Defaulted here, where the widget types are complete, as unique_ptr needs for deletion. Members
// die in reverse order of declaration: the listeners go first, then the widgets, and
// markerListShown last, so neither the toggle nor its listener outlives the parameter.
SdRecorderField::~SdRecorderField() = default;

// On a linked panel this stays "SESSIONS", since only a single card's caption is switched.
juce::String SdRecorderField::listCaption() const
{
    return sessionsLabel->getText();
}

void SdRecorderField::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const Card c = card(slot);
    switch (id)
    {
    case listShownId:
        if (!linked)
        {
            const bool markers = markerListShown->getPos() != 0;
            sessionsLabel->setText(markers ? "MARKERS" : "SESSIONS", juce::dontSendNotification);
            sessionList->setVisible(!markers);
            markerList->setVisible(markers);
        }
        break;
    case stateId:
        // The marker bar is hidden for as long as the card records and comes back in any other
        // state.
        markerBarWidget->setVisible(c.stat->state->getPos() != stateRec);
        break;
    case sessionId:
        // Session positions count from 1. When one is open, the panel turns back to the session
        // list, so that its marked row can be seen.
        if (c.stat->sessionpos->getPos() > 0) markerListShown->setPos(0);
        if (CE->guiprefs->midiEnabled->getPos() != 0)
            if (MidiSurfaces* m = midiCom.load(); m != nullptr && m->tavix[0] != nullptr)
                m->tavix[0]->set_transportnumber(slot + 1, false);
        break;
    default:
        break;
    }
    repaint();
}

void SdRecorderField::mouseDown(const juce::MouseEvent& e)
{
    // Presses in the 8 pixels above the bar count too. openDetail is tested because calling an
    // empty std::function throws.
    if (e.y <= titleBarBottom && openDetail) openDetail(slot);
}

void SdRecorderField::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(0, 8, w, 40);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.fillRect(w - 32, 8, 32, 40);
    g.setColour(juce::Colour(col_greyscale[8]));
    // The last argument makes JUCE use the picture's alpha as a mask for the current colour, so
    // the setColour before it decides how the arrow looks.
    g.drawImageAt(gui_modules::Pictures::get("arrowRX16Y16_png"), w - 32, 12, true);
    g.setColour(juce::Colour(col_greyscale[4]));
    g.drawRect(0, 8, w, 40, 1);
    g.drawImage(gui_modules::Pictures::get("sdCardLX24Y24_png"),
                juce::Rectangle<float>(linked ? 530.0f : 220.0f, 12.0f, 32.0f, 32.0f));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(0, 52, w, 48);
    g.setColour(juce::Colour(col_greyscale[2]));
    // Backs the time bar with a margin of 8 on each side: the bar covers y 516 to 580, this band
    // 508 to 588.
    g.fillRect(0, 508, w, 80);
    // Only card 1's single panel carries the link caption, and only when neither card's sdstate is
    // sdNone, so the text appears once for the pair.
    if (slot == 0 && !linked && card(0).stat->sdstate->getPos() != sdNone &&
        card(1).stat->sdstate->getPos() != sdNone)
    {
        g.setFont(fonts::plain(16.0f));
        g.setColour(juce::Colour(col_greyscale[6]));
        g.drawText("LINK", 544, 56, 80, 16, juce::Justification::centred);
        g.drawText("CARDS", 544, 76, 80, 16, juce::Justification::centred);
    }
}
