/*
 * Hosts the recorder page: two card panels side by side, a third panel that covers them while the
 * cards are linked, and the covers, popups and message boxes on top. The display follows nodes:
 * listener_callback shows or hides parts, fetches session and marker lists and keeps the status up
 * to date. CE->recpopup carries the message to show; card errors and refused link clicks write a
 * status there, and showStatus turns it into a box. The buttons handled here also write nodes, and
 * the display changes through the callbacks.
 */
#include "gui/recorder/RecorderControl.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/RecorderInfo.h"
#include "gui/recorder/SdCardSettings.h"
#include "gui/recorder/SdRecorder.h"
#include "gui/recorder/SdRecorderField.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

#include <framework/FrameworkButtons.h>

using namespace recorder;

namespace
{
constexpr int sdRecorderWindow = 9;

// Stopped and paused both count as idle; a playing or recording card does not.
bool idle(const Card& c)
{
    const int state = c.stat->state->getPos();
    return state == stateStop || state == statePause;
}
} // namespace

RecorderControl::RecorderControl(int width, int height)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("RecorderControl");
    const int half = width / 2;
    panels[0] = std::make_unique<SdRecorderField>(half - 12, height, 0, false);
    panels[1] = std::make_unique<SdRecorderField>(half - 12, height, 1, false);
    panels[2] = std::make_unique<SdRecorderField>(width - 16, height, 0, true);
    addAndMakeVisible(*panels[0]);
    addAndMakeVisible(*panels[1]);
    // The linked panel starts hidden and is shown by the link callback.
    addChildComponent(*panels[2]);

    listeners.push_back(
        std::make_unique<ncl::Clistener>(this, CE->guiprefs->winontop[sdRecorderWindow], onTopId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, CE->popup, popupId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, CE->recpopup, statusId));
    // State, card state and error share one id between the two cards, because their handlers look
    // at both cards anyway. Sessions and markers get an id per card below, since their handler has
    // to know which card's lists to fetch.
    for (int id : {stateId, sdstateId, errorId})
        for (int s : {0, 1})
        {
            const Card c = card(s);
            ncl::Cnode* node = id == stateId     ? static_cast<ncl::Cnode*>(c.stat->state)
                               : id == sdstateId ? static_cast<ncl::Cnode*>(c.stat->sdstate)
                                                 : static_cast<ncl::Cnode*>(c.stat->errorcode);
            listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id));
        }
    for (int k : {0, 1})
        listeners.push_back(std::make_unique<ncl::Clistener>(
            this, &panels[static_cast<size_t>(k)]->showMarkerList(), listShownId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, shared().sdlink, linkId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, card(0).stat->sessions, sessions1Id));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, card(1).stat->sessions, sessions2Id));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, card(0).stat->markers, markers1Id));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, card(1).stat->markers, markers2Id));

    link = std::make_unique<gui_modules::IconButton>(40, 40, gui_modules::Pictures::get("sdLinkX24Y24_png"),
                                                     "", gui_modules::IconButton::Style::iconOnly,
                                                     colours::black, colours::midGrey, colours::midGrey);
    link->onColor = colours::amber;
    link->addListener(this);
    addAndMakeVisible(*link);
    settingsOpener = std::make_unique<gui_modules::IconButton>(
        48, 48, gui_modules::Pictures::get("settingsX24Y24LA_png"), "",
        gui_modules::IconButton::Style::iconOnly, colours::lightGrey, gui_modules::IconButton::noBackground,
        colours::midGrey);
    // Ties the button to the settings' value of CE->popup, the same value that the popup callback
    // compares with before it shows the settings.
    settingsOpener->radioPos = settingsPopupIndex;
    settingsOpener->setParam(CE->popup);
    addAndMakeVisible(*settingsOpener);

    // JUCE draws later children over earlier ones, so what has to cover the panels is added after
    // them.
    settings = std::make_unique<SdCardSettings>(width, height, 448, 120);
    addChildComponent(*settings);
    for (auto& c : covers)
    {
        c = std::make_unique<DarkOverlay>();
        c->setSize(half, height);
        addChildComponent(*c);
    }
    recorder = std::make_unique<SdRecorder>(width, height);
    addChildComponent(*recorder);
    for (auto& p : panels)
        p->openDetail = [this](int slot)
        {
            // The card is chosen before the detail view appears, so that it does not come up on
            // the card shown last. The lambda may hold this, because the panels that store it
            // belong to this object.
            SdRecorder::sdCardId().setPos(slot);
            recorder->setVisible(true);
            recorder->toFront(false);
        };
    infoBox = std::make_unique<RecorderInfo>(width, height, juce::Rectangle<int>(392, 242, 496, 208));
    addChildComponent(*infoBox);
    alertBox = std::make_unique<AlertWin>(AlertWin::WARNING);
    alertBox->init(AlertWin::WARNING, false);
    // A starting text; showStatus sets the fitting one in each case before it shows the box.
    alertBox->setText("SAMPLE RATE MISMATCH", "CANNOT PLAY FILE");
    alertBox->confirmButton->addListener(this);
    addChildComponent(*alertBox);

    // setSize calls resized, which dereferences the children, so it has to come after the last of
    // them is created.
    setSize(width, height);
    // Sets covers, link button and lists to the cards that are present now, without waiting for a
    // card to change.
    followCards();
}

RecorderControl::~RecorderControl() = default;

void RecorderControl::resized()
{
    using layout::At;
    using layout::Overlap;
    const int w = getWidth();
    const int h = getHeight();
    const int half = w / 2;
    // The settings button moves with the second card. At a width of 1280 it is at x = 768 when
    // that card is present and at x = 412 when it is not, clear of the cover that then starts at
    // 640.
    const bool second = card(1).stat->sdstate->getPos() != sdNone;
    layout::apply({
        {"card 1", *panels[0], At(8, 0), Overlap::group1},
        {"card 2", *panels[1], At(half + 4, 0), Overlap::group1},
        {"linked", *panels[2], At(8, 0), Overlap::group1},
        {"link", *link, At(half - 20, 56), Overlap::group1},
        {"settings", *settingsOpener, At(second ? half + 128 : half - 228, 52), Overlap::group1},
        {"cover 1", *covers[0], At(0, 0), Overlap::cover},
        {"cover 2", *covers[1], At(half, 0), Overlap::cover},
        {"settings popup", *settings, At(0, 0, w, h), Overlap::cover},
        {"detail", *recorder, At(0, 0, w, h), Overlap::cover},
        {"info", *infoBox, At(0, 0, w, h), Overlap::cover},
        {"alert", *alertBox, At(0, 0, w, h), Overlap::cover},
    });
}

void RecorderControl::followCards()
{
    // A card counts as present in each state but sdNone, so a protected card or one with an error
    // still keeps its panel uncovered.
    const bool first = card(0).stat->sdstate->getPos() != sdNone;
    const bool second = card(1).stat->sdstate->getPos() != sdNone;
    covers[0]->setVisible(!first);
    covers[1]->setVisible(!second);
    link->setVisible(first && second);
    // A missing card unlinks the pair; only the console's word that a card is missing does, so
    // that an offline editor never changes what it will send at the next synchronisation.
    if (!(first && second) && CcontrolEngine::isOnline() && shared().sdlink->getPos() != 0)
        shared().sdlink->setPos(0);
    // The size has not changed, so JUCE would not call this itself, but the settings button's
    // place depends on which cards are present.
    resized();
    // Raises the sessions callbacks although no count has changed, so that the lists are requested
    // again, or emptied for a count of 0.
    card(0).stat->sessions->notify();
    card(1).stat->sessions->notify();
    panels[0]->repaint();
    panels[1]->repaint();
}

// Turns the status into one of two boxes: progress messages go to infoBox, and refusals and errors
// go to alertBox, which has a button to confirm. Showing one hides the other, and statusNone hides
// both.
void RecorderControl::showStatus()
{
    const int status = CE->recpopup->getPos();
    switch (status)
    {
    case statusNone:
        infoBox->setVisible(false);
        alertBox->setVisible(false);
        return;
    case statusStarting:
    case statusFinalizing:
    case statusErasing:
    case statusDeleting:
    {
        const char* text = status == statusStarting     ? "STARTING SESSION"
                           : status == statusFinalizing ? "FINALIZING SESSION"
                           : status == statusErasing    ? "ERASING SD-CARD DATA"
                                                        : "DELETING SESSION";
        infoBox->setMessage(text);
        infoBox->setVisible(true);
        infoBox->toFront(false);
        alertBox->setVisible(false);
        return;
    }
    case statusRateMismatch:
        alertBox->setText("SAMPLE RATE MISMATCH", "CANNOT OPEN SESSION");
        break;
    case statusCannotLink:
        alertBox->setText("CANNOT LINK PLAYERS", "STOP BOTH PLAYERS FIRST");
        break;
    case statusCannotUnlink:
        alertBox->setText("CANNOT UNLINK PLAYERS", "STOP BOTH PLAYERS FIRST");
        break;
    case statusCardError:
    {
        // The first card's error takes precedence; the second card's is shown when the first has
        // none.
        const bool first = card(0).stat->errorcode->getPos() != 0;
        // The copy is held in a local variable so that the pointer from c_str() stays valid during
        // the call below.
        const std::string message = card(first ? 0 : 1).stat->errormessage->textCopy();
        alertBox->setText(first ? "SD-CARD 1 ERROR!" : "SD-CARD 2 ERROR!", message.c_str());
        break;
    }
    default:
        // An unknown status leaves both boxes as they are.
        return;
    }
    alertBox->setVisible(true);
    alertBox->toFront(false);
    infoBox->setVisible(false);
}

void RecorderControl::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    switch (id)
    {
    case onTopId:
        // A component without a parent is its own top-level component, so the first test leaves
        // the page alone until it sits in a window. The second makes sure that this window is on
        // the desktop.
        if (auto* top = getTopLevelComponent(); top != this && top->isOnDesktop())
            top->setAlwaysOnTop(CE->guiprefs->winontop[sdRecorderWindow]->getPos() > 0);
        break;
    case popupId:
        if (CE->popup->getPos() == 0)
            settings->setVisible(false);
        else if (CE->popup->getPos() == settingsPopupIndex)
        {
            settings->setVisible(true);
            settings->toFront(false);
        }
        break;
    case statusId:
        showStatus();
        break;
    case stateId:
        // The callback does not say which card changed, so both are checked. A card that is
        // recording opens the marker list of its own panel.
        for (int s : {0, 1})
            if (card(s).stat->state->getPos() == stateRec)
                panels[static_cast<size_t>(s)]->showMarkerList().setPos(1);
        break;
    case sdstateId:
        followCards();
        break;
    case errorId:
        // A second card's error while the first one's shows changes no status: show it afresh.
        if (CE->recpopup->getPos() == statusCardError) showStatus();
        // The status stays at the error while either card has one. Once both codes are 0 it
        // returns to none, which hides the boxes.
        CE->recpopup->setPos(card(0).stat->errorcode->getPos() != 0 || card(1).stat->errorcode->getPos() != 0
                                 ? statusCardError
                                 : statusNone);
        break;
    case linkId:
    {
        const bool linked = shared().sdlink->getPos() != 0;
        // The button's light follows the node and not the click, so a refused click leaves it
        // unchanged.
        framework_buttons::setLit(*link, linked);
        panels[2]->setVisible(linked);
        // The linked panel was added after the button and spans the middle of the page, so it
        // would cover the button that ends the link.
        if (linked) link->toFront(false);
        break;
    }
    case sessions1Id:
    case sessions2Id:
    {
        const Card c = card(id == sessions1Id ? 0 : 1);
        // A count of 0 leaves nothing to request, so the lists are emptied here; otherwise the old
        // entries would stay.
        if (c.stat->sessions->getPos() != 0)
        {
            c.stat->sessionlist->getNewStringList();
            c.stat->snamelist->getNewStringList();
        }
        else
        {
            c.stat->sessionlist->setCount(0);
            c.stat->snamelist->setCount(0);
        }
        // Also ends a progress message such as "DELETING SESSION", as showStatus hides both boxes
        // at this value. The sessions callbacks that followCards raises pass through here too.
        CE->recpopup->setPos(statusNone);
        break;
    }
    case markers1Id:
    case markers2Id:
    {
        const Card c = card(id == markers1Id ? 0 : 1);
        // As with the sessions, a list is requested for a count above 0 and emptied here for 0.
        if (c.stat->markers->getPos() != 0)
            c.stat->markerlist->getNewStringList();
        else
            c.stat->markerlist->setCount(0);
        break;
    }
    default:
        break;
    }
}

void RecorderControl::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (b == link.get())
    {
        const Card first = card(0);
        const bool firstIdle = idle(first);
        ae::Cvexolive_common& v = shared();
        // With no link set, the click asks for one, and both cards must be idle for it. If one is
        // busy, the refusal is reported while actlink is 0.
        if (v.sdlink->getPos() != 0)
        {
            // Unlinking looks at the first card alone. It goes through when that card is idle or
            // when actlink is 0; a playing first card with actlink set gives the message instead.
            if (firstIdle || v.actlink->getPos() == 0)
                v.sdlink->setPos(0);
            else
                CE->recpopup->setPos(statusCannotUnlink);
        }
        else if (firstIdle && idle(card(1)))
            v.sdlink->setPos(1);
        else if (v.actlink->getPos() == 0)
            CE->recpopup->setPos(statusCannotLink);
    }
    else if (b == alertBox->confirmButton.get())
    {
        // The box is not hidden here; that follows from the status callback.
        CE->recpopup->setPos(statusNone);
        // One click confirms the errors of both cards. While the second code is still set, the
        // error callback may raise the status again; clearing that code brings it back to none.
        card(0).stat->errorcode->setPos(0, true);
        card(1).stat->errorcode->setPos(0, true);
    }
}
