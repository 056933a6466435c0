/*
 * Shows one card at a time with its player, sessions, markers and time bars, and follows the card
 * chosen by a parameter that both tabs share. A change of that parameter reaches
 * listener_callback, which calls repoint to move the widgets and the four card listeners to the
 * other card and then replays their callbacks to refresh what is visible. Button clicks write to
 * the chosen card's control parameters or open a popup. A new session name takes a longer way: the
 * editor works on a parameter owned here, and handleMessage passes the text on to the card.
 */
#include "gui/recorder/SdRecorder.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/recorder/MarkerBar.h"
#include "gui/recorder/PlayerField.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/SessionList.h"
#include "gui/recorder/TimeBar.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TabField.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/control/ce.h"

using namespace recorder;

namespace
{
using gui_modules::IconButton;
using Label = gui_modules::TextLabel;

const char* const channelstring[] = {"32-CH", "16-CH", "8-CH"};
// The one event type that handleMessage acts on; other types are dropped there.
constexpr int nameEntered = 4;
// The card tabs: their body ends 8 px above their bottom, where the strip runs.
constexpr int sdTabHeight = 48;
constexpr int sdTabBody = sdTabHeight - 8;

std::unique_ptr<IconButton> iconButton(int w, int h, const char* picture, const char* caption,
                                       IconButton::Style type)
{
    return std::make_unique<IconButton>(w, h, gui_modules::Pictures::get(picture), caption, type,
                                        colours::lightGrey, IconButton::noBackground, colours::midGrey);
}

// The height is fixed at 40 px, so only width, font size and colour vary between the headings.
std::unique_ptr<Label> caption(const char* text, int w, float size, uint32_t colour)
{
    return std::make_unique<Label>(w, 40, size, colour, text, juce::Justification::centred);
}
} // namespace

// Created at the first call and never deleted, so the choice of card outlives any one page and is
// shared by whatever calls this function. The tabs write 0 or 1, which serve directly as the index
// for card().
ncl::CparInt& SdRecorder::sdCardId()
{
    static ncl::CparInt* id = new ncl::CparInt(nullptr, "", nullptr, 0, 0, 1);
    return *id;
}

SdRecorder::SdRecorder(int width, int height)
{
    VEXO_MESSAGE_THREAD_ONLY();
    sessionNamePar = std::make_unique<ncl::CparStr>(nullptr, "sessionName", "SESSIONNAME", 0, 19);
    cardListener = std::make_unique<ncl::Clistener>(this, &sdCardId(), cardId);
    // Card 0 is only a starting point that gives the listeners and switches something to attach
    // to. The repoint call at the end of the constructor moves them to the card really chosen.
    const Card c = card(0);
    cardListeners[0] = std::make_unique<ncl::Clistener>(this, c.stat->sdstate, sdstateId);
    cardListeners[1] = std::make_unique<ncl::Clistener>(this, c.stat->state, stateId);
    cardListeners[2] = std::make_unique<ncl::Clistener>(this, c.stat->sessionpos, sessionId);
    cardListeners[3] = std::make_unique<ncl::Clistener>(this, c.stat->markerpos, markerId);

    cardLabel = caption("SD CARD", 144, 24.0f, col_greyscale[8]);
    playerLabel = caption("PLAYER", 416, 24.0f, col_greyscale[6]);
    sessionsLabel = caption("SESSIONS", 168, 24.0f, col_greyscale[6]);
    markersLabel = caption("MARKERS", 168, 24.0f, col_greyscale[6]);
    // The card pictures, with their letters at the bottom, fit the tabs' bodies above the strip.
    const auto tabPicture = [](const char* name)
    {
        return gui_modules::Pictures::get(name).rescaled(sdTabBody, sdTabBody,
                                                         juce::Graphics::highResamplingQuality);
    };
    tab1 = std::make_unique<gui_modules::TabField>(180, sdTabHeight, &sdCardId(), 0, "SD CARD 1",
                                                   tabPicture("sdAX24Y24_png"), colours::mustard);
    tab2 = std::make_unique<gui_modules::TabField>(180, sdTabHeight, &sdCardId(), 1, "SD CARD 2",
                                                   tabPicture("sdBX24Y24_png"), colours::mustard);
    settingsButton = iconButton(48, 48, "settingsX24Y24LA_png", "", IconButton::Style::iconOnly);
    closeButton = iconButton(120, 40, "doneButtonX16Y16_png", "CLOSE", IconButton::Style::nameLeftIconRight);
    recordLabel = caption("SD RECORD", 128, 18.0f, col_greyscale[6]);
    // The three switches share one parameter, rectracks, and j is the value each stands for: 0 for
    // 32 channels, 1 for 16 and 2 for 8. The texts in channelstring must stay in that order.
    for (int j = 0; j < 3; ++j)
        channelSwitches[static_cast<size_t>(j)] = std::make_unique<gui_modules::RadioSwitch>(
            88, 40, j, channelstring[j], c.cfg->rectracks, colours::mustard);
    nameButton = iconButton(48, 48, "editX16Y16_png", "", IconButton::Style::nameBelow);
    deleteSessionButton = iconButton(48, 48, "deleteTrashX16Y16_png", "", IconButton::Style::nameBelow);
    updateMarkerButton = iconButton(48, 48, "editX16Y16_png", "", IconButton::Style::nameBelow);
    deleteMarkerButton = iconButton(48, 48, "deleteTrashX16Y16_png", "", IconButton::Style::nameBelow);
    for (IconButton* b :
         {nameButton.get(), deleteSessionButton.get(), updateMarkerButton.get(), deleteMarkerButton.get()})
    {
        b->iconWidth = 28;
        b->iconHeight = 28;
        b->iconTop = 1;
    }
    playerField = std::make_unique<PlayerField>(380, 388, 0, false);
    sessionList = std::make_unique<SessionList>(360, 512, 0, 7);
    markerList = std::make_unique<SdMarkerList>(296, 512, 0, 7);
    time = std::make_unique<TimeBar>(576, 64, -1);
    markerBarWidget = std::make_unique<MarkerBar>(592, 32, -1, 10);
    mode = std::make_unique<gui_modules::MultiButton>(104, 40, gui_modules::Pictures::get("listboxX4Y16_png"),
                                                      "MODE", false, 0);
    mode->setParam(c.cfg->playmode, nullptr);
    alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
    alertBox->confirmButton->addListener(this);
    alertBox->cancelButton->addListener(this);

    for (juce::Component* w : std::initializer_list<juce::Component*>{
             cardLabel.get(), playerLabel.get(), sessionsLabel.get(), markersLabel.get(), tab1.get(),
             tab2.get(), settingsButton.get(), closeButton.get(), recordLabel.get(), nameButton.get(),
             deleteSessionButton.get(), updateMarkerButton.get(), deleteMarkerButton.get(), playerField.get(),
             sessionList.get(), markerList.get(), time.get(), markerBarWidget.get(), mode.get()})
        addAndMakeVisible(*w);
    for (auto& s : channelSwitches) addAndMakeVisible(*s);
    // Hidden at first, and added after the other children so that it covers them when shown.
    addChildComponent(*alertBox);
    for (juce::Button* b : std::initializer_list<juce::Button*>{
             settingsButton.get(), closeButton.get(), nameButton.get(), updateMarkerButton.get(),
             deleteSessionButton.get(), deleteMarkerButton.get(), mode.get()})
        b->addListener(this);

    // The shared choice may already be card 1 when this page is built, so it is read before the
    // widgets are pointed at a card.
    slot = sdCardId().getPos();
    repoint();
    // Setting the size makes JUCE call resized(), which dereferences every child placed there; the
    // size must therefore come after the last widget is created.
    setSize(width, height);
}

SdRecorder::~SdRecorder() = default;

void SdRecorder::resized()
{
    using layout::At;
    using layout::Overlap;
    // Only the close button and the alert follow the size; the rest have fixed places. With a
    // width of 1280 the button starts at 1140 and, being 120 wide, leaves 20 px at the right edge.
    const int w = getWidth();
    layout::apply({
        {"card", *cardLabel, At(616, 12)},
        {"player", *playerLabel, At(96, 64)},
        {"sessions", *sessionsLabel, At(704, 64)},
        {"markers", *markersLabel, At(1040, 64)},
        {"tab 1", *tab1, At(8, 8)},
        {"tab 2", *tab2, At(188, 8)},
        {"settings", *settingsButton, At(820, 8)},
        {"close", *closeButton, At(w - 140, 12)},
        {"sd record", *recordLabel, At(28, 132)},
        {"32 ch", *channelSwitches[0], At(48, 188)},
        {"16 ch", *channelSwitches[1], At(48, 228)},
        {"8 ch", *channelSwitches[2], At(48, 268)},
        {"session name", *nameButton, At(612, 60)},
        {"session delete", *deleteSessionButton, At(904, 60)},
        {"marker update", *updateMarkerButton, At(984, 60)},
        {"marker delete", *deleteMarkerButton, At(1208, 60)},
        {"player field", *playerField, At(202, 112)},
        {"session list", *sessionList, At(608, 112)},
        {"marker list", *markerList, At(976, 112)},
        {"time bar", *time, At(16, 516)},
        {"marker bar", *markerBarWidget, At(8, 592)},
        {"mode", *mode, At(38, 428)},
        {"alert", *alertBox, At(0, 0, getWidth(), getHeight()), Overlap::cover},
    });
}

// Moves everything that depends on a card to the current slot. The caller must have set slot
// first, as the constructor and listener_callback do. A new widget that shows card data has to be
// added here too, or it would stay with the card it was built for.
void SdRecorder::repoint()
{
    playerField->setSdSlot(slot);
    time->setSdSlot(slot);
    markerBarWidget->setSdSlot(slot);
    const Card c = card(slot);
    for (auto& s : channelSwitches) s->setParam(c.cfg->rectracks);
    sessionList->setListParam(slot);
    markerList->setListParam(slot);
    mode->setParam(c.cfg->playmode, nullptr);
    // The array order matches the constructor: card state, transport state, session position,
    // marker position.
    cardListeners[0]->reassign(c.stat->sdstate);
    cardListeners[1]->reassign(c.stat->state);
    cardListeners[2]->reassign(c.stat->sessionpos);
    cardListeners[3]->reassign(c.stat->markerpos);
    // Brings the visibility in line with the new card at once. The transport state must come after
    // the card state: followCard may show the marker bar, and a card that is recording then has it
    // hidden again. The card id is not in the list, as it would call repoint without end.
    for (int id : {sdstateId, stateId, sessionId, markerId}) listener_callback(id, nullptr);
}

// Two card states count as ready, sdReady and sdProtect; in any other the player and both bars are
// hidden. The session and marker lists are left as they are.
void SdRecorder::followCard()
{
    const int sd = card(slot).stat->sdstate->getPos();
    const bool ready = sd == sdReady || sd == sdProtect;
    playerField->setVisible(ready);
    time->setVisible(ready);
    markerBarWidget->setVisible(ready);
}

// The node is not used: values are read from the chosen card instead, which is why repoint can
// pass a null pointer.
void SdRecorder::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    slot = sdCardId().getPos();
    const Card c = card(slot);
    switch (id)
    {
    case cardId:
        repoint();
        break;
    case sdstateId:
        followCard();
        break;
    case stateId:
    {
        const int state = c.stat->state->getPos();
        // The play mode can be changed only while stopped. The two arguments cover the button
        // itself and its child components.
        mode->setInterceptsMouseClicks(state == stateStop, state == stateStop);
        // Recording hides the marker bar even though the card is ready. In the other states
        // followCard decides, so the bar returns after a recording only if the card is still
        // ready.
        if (state == stateRec)
            markerBarWidget->setVisible(false);
        else
            followCard();
        break;
    }
    case sessionId:
    {
        // Positions count from 1, and 0 means that no session is open; there is then nothing to
        // rename or delete. The marker case below works the same way.
        const bool open = c.stat->sessionpos->getPos() >= 1;
        nameButton->setVisible(open);
        deleteSessionButton->setVisible(open);
        break;
    }
    case markerId:
    {
        const bool current = c.stat->markerpos->getPos() >= 1;
        updateMarkerButton->setVisible(current);
        deleteMarkerButton->setVisible(current);
        break;
    }
    default:
        break;
    }
    repaint();
}

void SdRecorder::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // The card is read from the parameter at each click, so a command goes to the card chosen at
    // that moment.
    const int sd = sdCardId().getPos();
    const Card c = card(sd);
    if (b == settingsButton.get())
        CE->popup->setPos(settingsPopupIndex);
    else if (b == closeButton.get())
        setVisible(false);
    else if (b == nameButton.get())
    {
        // The position counts from 1 but the list from 0: position 3 reads entry(2). With no open
        // session the editor starts from an empty name.
        const int open = c.stat->sessionpos->getPos();
        const std::string name =
            open >= 1 ? c.stat->snamelist->entry(static_cast<unsigned>(open - 1)) : std::string();
        sessionNamePar->setString(name.c_str());
        auto editor = std::make_unique<NameEditor>(false, 19, false);
        editor->configure(sessionNamePar.get(), "SESSION NAME", nullptr, nullptr, "CLOSE", 464, 160, this,
                          NameEditor::EditSessionName, 0, 0);
        // The call returns at once and the box takes ownership of the editor, so the entered name
        // cannot be read here; it arrives later in handleMessage. Screen coordinates are needed
        // because no parent component is given.
        juce::CallOutBox::launchAsynchronously(std::move(editor), nameButton->getScreenBounds(), nullptr);
    }
    else if (b == deleteSessionButton.get())
    {
        // This is the only question the alert asks on this page, so the confirm branch need not
        // remember what was asked.
        alertBox->init(AlertWin::CONFIRM, true);
        alertBox->setText("DELETE SELECTED SESSION?", "ARE YOU SURE?");
        alertBox->setVisible(true);
        alertBox->toFront(false);
    }
    else if (b == alertBox->confirmButton.get())
    {
        // Checked again at the answer, because sessions can change while the question is open.
        // Unlike the list lookup for the name, the command takes the position as it is, counted
        // from 1. When nothing is left to delete, the status is set to 0 instead of deleting.
        if (c.stat->sessions->getPos() != 0 && c.stat->sessionpos->getPos() >= 1)
        {
            c.ctl->deletesession->setInt(c.stat->sessionpos->getPos());
            CE->recpopup->setPos(statusDeleting);
        }
        else
            CE->recpopup->setPos(0);
        alertBox->setVisible(false);
    }
    else if (b == alertBox->cancelButton.get())
        alertBox->setVisible(false);
    else if (b == updateMarkerButton.get())
        ae::editMarker(sd);
    else if (b == deleteMarkerButton.get())
    {
        // A marker goes without a question, but needs both a non-empty list and a current position
        // of at least 1.
        if (c.stat->markers->getPos() != 0 && c.stat->markerpos->getPos() >= 1)
            c.ctl->deletemarker->setInt(c.stat->markerpos->getPos());
    }
    else if (b == mode.get())
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<gui_modules::VexoListBox>(148, 40, 0, c.cfg->playmode, 0, 0),
            mode->getScreenBounds(), nullptr);
}

void SdRecorder::handleMessage(const juce::Message& m)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&m);
    // The cast gives null for a message of another class, so foreign messages end here as well as
    // events of another type.
    if (e == nullptr || e->type != nameEntered) return;
    const std::string text = sessionNamePar->textCopy();
    // An empty text leaves the session's name alone. Clearing the parameter after use means that a
    // repeated event without new text does nothing.
    if (text.empty()) return;
    card(sdCardId().getPos()).ctl->namesession->setString(text.c_str());
    sessionNamePar->setString("");
}

// The panels are laid over a black ground that shows through as the gaps between them, 8 px wide
// between the columns. The rectangles are fixed numbers that must be kept in step with the
// positions in resized().
void SdRecorder::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(368, 8, 904, 48);
    g.setColour(juce::Colour(col_greyscale[8]));
    // The last argument makes JUCE use the picture as a mask filled with the current colour, so
    // the colour has to be set before each picture.
    g.drawImageAt(gui_modules::Pictures::get("sdCardLX24Y24_png"), 588, 8, true);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(8, 56, 592, 48);
    g.fillRect(608, 56, 360, 48);
    g.fillRect(976, 56, 296, 48);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(8, 112, 168, 388);
    g.fillRect(184, 112, 416, 388);
    g.fillRect(8, 508, 592, 80);
    // Read at every paint, so the link picture appears for either card as soon as the page is
    // drawn with the link on.
    if (shared().sdlink->getPos() != 0)
    {
        g.setColour(juce::Colour(col_fixcol[15]));
        g.drawImageAt(gui_modules::Pictures::get("sdLinkX24Y24_png"), 748, 8, true);
    }
}
