/*
 * Runs the dialog that edits what feeds a bus, main or matrix, with strip tiles on the left and
 * five action switches on the right. stripChanged points the tiles at the sends that lead to the
 * selected strip, the mouse or the NONE and ALL CH buttons mark tiles, and applyActions writes the
 * chosen actions to the marked tiles' sends. The action parameters live in viewState().feedPanel,
 * with 0 meaning keep, and APPLY is enabled while one of them is set. Tile i stands for strip i in
 * the loops, the layout and the selection.
 */
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/channel/SendModel.h"

#include "core/colors.h"
#include "gui/channel/SetupMixAssignDot.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

namespace
{
// Tiles from 64 up are offered for a matrix feed only; buses and mains take strips 0 to 63.
constexpr int busTiles = 64;
constexpr int channelAndAuxTiles = 48;
constexpr int firstMatrixSend = 16;
// "selidx" of bus 1: the left arrow goes no lower.
constexpr int firstBusSelect = 48;
constexpr uint32_t keep = colours::unlitGrey;

const char* const actmodestr[4] = {"KEEP", "TAP/PRE", "POST", "GROUP"};
const char* const actponstr[3] = {"KEEP", "SET OFF", "SET ON"};
const char* const actpanstr[5] = {"KEEP", "SET TO", "SET TO", "LINK", "LINK"};
const char* const actpansecond[5] = {"", "CENTER", "CH PAN", "TO CH PAN", "REVERSED"};
const char* const actlvlstr[5] = {"KEEP", "SET TO", "SET TO", "SET TO", "FROM"};
const char* const actlvlsecond[5] = {"", "-oo dB", "-10 dB", "0 dB", "CH FDR"};
const char* const actonstr[4] = {"KEEP", "SET OFF", "SET ON", "FROM"};
const char* const actonsecond[4] = {"", "", "", "CH MUTE"};
const char* const captionTexts[5] = {"SET SEND MODE", "IGNORE CHANNEL MUTE (TAP ONLY)", "SEND PANNING",
                                     "SEND LEVEL", "SEND ENABLE"};

// These values index the captions, switches and action listeners and set the order of the rows
// from top to bottom, so actionPar and the constructor's setup must agree with them.
enum Action
{
    modeAction,
    ponAction,
    panAction,
    levelAction,
    onAction
};
// Zero, the KEEP position, has no name here. A send's mode node gets the value minus one: 1 writes
// 0 and 3 writes 2.
enum ModeAction
{
    tapPre = 1,
    tapPost = 2,
    group = 3
};
enum PanAction
{
    centre = 1,
    chPan = 2,
    linked = 3,
    reversed = 4
};
enum LevelAction
{
    minusInf = 1,
    minus10 = 2,
    unity = 3,
    fromFader = 4
};
enum OnAction
{
    turnOff = 1,
    turnOn = 2,
    fromMute = 3
};

ncl::CparInt* actionPar(int k)
{
    switch (k)
    {
    case modeAction:
        return viewState().feedPanel.actmode.get();
    case ponAction:
        return viewState().feedPanel.actpon.get();
    case panAction:
        return viewState().feedPanel.actpan.get();
    case levelAction:
        return viewState().feedPanel.actlvl.get();
    default:
        return viewState().feedPanel.acton.get();
    }
}

std::unique_ptr<gui_modules::IconButton> assignIconButton(int w, int h, const char* image, const char* text)
{
    return std::make_unique<gui_modules::IconButton>(w, h, gui_modules::Pictures::get(image), text,
                                                     gui_modules::IconButton::Style::iconAboveName,
                                                     colours::lightGrey, colours::black, colours::midGrey);
}

// setPos takes a position and set takes a value, so minus infinity is the bottom of the range
// while the others are dB figures. Action 0 ends in the default case and leaves the level alone.
void setLevel(ncl::Cpar* lvl, int action, const ae::Cchannel& from)
{
    if (lvl == nullptr) return;
    switch (action)
    {
    case minusInf:
        lvl->setPos(0, false, 0);
        break;
    case minus10:
        lvl->set(-10.0f, false, 0);
        break;
    case unity:
        lvl->set(0.0f, false, 0);
        break;
    case fromFader:
        if (from.fdr != nullptr) lvl->set(from.fdr->value.load(), false, 0);
        break;
    default:
        break;
    }
}

void setEnable(ncl::Cpar* on, int action, const ae::Cchannel& from)
{
    if (on == nullptr || action == 0) return;
    // Taking the state from the mute inverts it: muted gives 0, unmuted gives 1. A strip without a
    // mute counts as unmuted.
    const int value = action == turnOn    ? 1
                      : action == turnOff ? 0
                                          : (from.mute != nullptr && from.mute->getPos() != 0 ? 0 : 1);
    on->setPos(value, false, 0);
}
} // namespace

SetupMixAssignSelect::SetupMixAssignSelect()
{
    setName("SetupMixAssignSelect");
    titleLabel = std::make_unique<gui_modules::TextLabel>(780, 64, 24.0f, col_greyscale[6], "SOURCE SELECT",
                                                          juce::Justification::centred);
    none = assignIconButton(52, 52, "selectNoneX16Y16_png", "NONE");
    all = assignIconButton(52, 52, "selectAllX16Y16_png", "ALL CH");
    left = assignIconButton(32, 32, "arrowLeftX10Y14_png", "");
    right = assignIconButton(32, 32, "arrowRightX10Y14_png", "");
    close = std::make_unique<gui_modules::IconButton>(
        112, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameBeside, colours::lightGrey, colours::black, colours::midGrey);
    for (int k = 0; k < 5; k++)
        captions[static_cast<size_t>(k)] = std::make_unique<gui_modules::TextLabel>(
            384, 24, 16.0f, colours::lightGrey, captionTexts[k], juce::Justification::centredLeft);
    auto& sw = switches;
    sw[modeAction] = std::make_unique<gui_modules::MultiSwitch>(
        384, 56, gui_modules::MultiSwitch::Layout::row4, actionPar(modeAction), actmodestr, false);
    sw[modeAction]->setColors(keep, colours::red, colours::green, colours::azure, 1);
    sw[ponAction] = std::make_unique<gui_modules::MultiSwitch>(
        288, 56, gui_modules::MultiSwitch::Layout::row3, actionPar(ponAction), actponstr, false);
    sw[ponAction]->setColors(keep, colours::lemon, 1, 1, 1);
    sw[panAction] = std::make_unique<gui_modules::MultiSwitch>(
        384, 56, gui_modules::MultiSwitch::Layout::row5, actionPar(panAction), actpanstr, true);
    sw[panAction]->setColors(keep, colours::steelBlue, colours::steelBlue, colours::leafGreen, colours::red);
    sw[levelAction] = std::make_unique<gui_modules::MultiSwitch>(
        384, 56, gui_modules::MultiSwitch::Layout::row5, actionPar(levelAction), actlvlstr, true);
    sw[levelAction]->setColors(keep, colours::steelBlue, 1, 1, 1);
    sw[onAction] = std::make_unique<gui_modules::MultiSwitch>(384, 56, gui_modules::MultiSwitch::Layout::row4,
                                                              actionPar(onAction), actonstr, true);
    sw[onAction]->setColors(keep, colours::mustard, 1, 1, 1);
    for (int j = 0; j < 5; j++)
    {
        sw[panAction]->setAuxText(j, actpansecond[j]);
        sw[levelAction]->setAuxText(j, actlvlsecond[j]);
        if (j < 4) sw[onAction]->setAuxText(j, actonsecond[j]);
    }
    apply = std::make_unique<gui_modules::ActionButton>(160, 48, gui_modules::Pictures::get("saveX24Y24_png"),
                                                        "APPLY", true);
    for (int i = 0; i < tileCount; i++)
    {
        auto& t = tiles[static_cast<size_t>(i)];
        // A tile keeps its strip for life; stripChanged merely swaps the send it shows. It is
        // added hidden and appears once it has been configured.
        t = std::make_unique<SetupMixAssignDot>(CaudioEngine::stripAt(i));
        addChildComponent(*t);
    }
    addAndMakeVisible(*titleLabel);
    for (juce::Button* b : std::initializer_list<juce::Button*>{none.get(), all.get(), left.get(),
                                                                right.get(), close.get(), apply.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    for (auto& c : captions) addAndMakeVisible(*c);
    for (auto& s : switches) addAndMakeVisible(*s);
    // The five listeners share one id, since updateApply looks at the whole set whichever action
    // changed.
    for (int k = 0; k < 5; k++)
        actionListeners[static_cast<size_t>(k)] =
            std::make_unique<ncl::Clistener>(this, actionPar(k), actionId);
    updateApply();
}

SetupMixAssignSelect::~SetupMixAssignSelect()
{
    for (auto& l : actionListeners) l->reassign(nullptr);
}

void SetupMixAssignSelect::init()
{
    // The actions are held in viewState(), not in the dialog, so a choice left without APPLY would
    // still be set here.
    for (int k = 0; k < 5; k++) actionPar(k)->setPos(0, false, 0);
    for (auto& t : tiles) t->set_state(false);
    followSelection();
    updateApply();
}

void SetupMixAssignSelect::listener_callback(int, ncl::Cnode*)
{
    updateApply();
}

void SetupMixAssignSelect::stripChanged(ae::Cchannel* t)
{
    if (t == nullptr) return;
    const int n = t->kindIndex + 1;
    const char* kind = t->kind == ae::BUS ? "BUS" : t->kind == ae::MAIN ? "MAIN" : "MATRIX";
    // For a channel or aux the dialog hides and its tiles let go of their sends, so none keeps
    // listening on behalf of the former strip.
    if (t->kind == ae::CH || t->kind == ae::AUX)
    {
        setVisible(false);
        for (auto& tile : tiles) tile->release();
        return;
    }
    titleLabel->setText(juce::String::formatted("%s %d FEED CONFIGURATION", kind, n),
                        juce::dontSendNotification);
    for (int i = 0; i < tileCount; i++)
    {
        SetupMixAssignDot& tile = *tiles[static_cast<size_t>(i)];
        switch (t->kind)
        {
        case ae::BUS:
            // Bus 3 is fed by send index 2 of the other strips. The bus's own tile is left out, so
            // it is not offered as a feed of itself.
            if (i < busTiles && i != t->stripPos)
                tile.configure_send(n - 1);
            else
                tile.release();
            break;
        case ae::MAIN:
            if (i < busTiles)
                tile.configure_main(n - 1);
            else
                tile.release();
            break;
        default:
            // Matrix sends follow the 16 bus sends: matrix 3 is send 16 + 3 - 1 = 18. No tile is
            // left out here.
            tile.configure_send(firstMatrixSend + n - 1);
            break;
        }
    }
}

void SetupMixAssignSelect::updateApply()
{
    bool any = false;
    for (int k = 0; k < 5; k++) any = any || actionPar(k)->getPos() != 0;
    apply->setEnabled(any);
}

SetupMixAssignDot* SetupMixAssignSelect::tileAt(juce::Point<int> p) const
{
    // Released tiles keep their bounds, so the visibility test is what stops a hidden tile from
    // being picked.
    for (auto& t : tiles)
        if (t->isVisible() && t->getBounds().contains(p)) return t.get();
    return nullptr;
}

void SetupMixAssignSelect::mouseDown(const juce::MouseEvent& e)
{
    // A press beside every tile selects nothing and starts no drag.
    SetupMixAssignDot* t = tileAt(e.getPosition());
    if (t == nullptr) return;
    // The first tile pressed sets the value for the whole drag. Passing over a tile twice
    // therefore does not flip it back.
    dragValue = !t->is_on();
    t->set_state(dragValue);
    dragging = true;
}

void SetupMixAssignSelect::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    if (SetupMixAssignDot* t = tileAt(e.getPosition())) t->set_state(dragValue);
}

void SetupMixAssignSelect::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

void SetupMixAssignSelect::buttonClicked(juce::Button* b)
{
    if (b == close.get())
    {
        closer.close();
    }
    else if (b == none.get())
    {
        for (auto& t : tiles) t->set_state(false);
    }
    else if (b == all.get())
    {
        // Sets the tiles both ways: strips 0 to 47 are marked, and a mark on a later tile is
        // cleared.
        for (int i = 0; i < tileCount; i++) tiles[static_cast<size_t>(i)]->set_state(i < channelAndAuxTiles);
    }
    else if (b == right.get())
    {
        CE->selidx->step(1);
    }
    else if (b == left.get())
    {
        // At 48, the first bus, the arrow stays put. One step lower would select a strip that has
        // no feeds to configure, for which stripChanged hides the dialog.
        if (CE->selidx->getPos() > firstBusSelect) CE->selidx->step(-1);
    }
    else if (b == apply.get())
    {
        applyActions();
    }
}

void SetupMixAssignSelect::applyActions()
{
    const int mode = actionPar(modeAction)->getPos();
    const int pon = actionPar(ponAction)->getPos();
    const int lvl = actionPar(levelAction)->getPos();
    const int pan = actionPar(panAction)->getPos();
    const int on = actionPar(onAction)->getPos();
    for (auto& t : tiles)
    {
        // A tile keeps its mark when it is released or pointed at another send, so a hidden tile
        // may still be marked and has to be skipped here.
        if (!t->isVisible() || !t->is_on() || t->getStrip() == nullptr) continue;
        const ae::Cchannel& c = *t->getStrip();
        ae::Cchsend* s = t->getSend();
        ae::Cchmain* m = t->getMain();
        if (mode != 0)
        {
            // GROUP leaves a main send unchanged; TAP/PRE sets its pre switch to 1 and POST to 0.
            if (m != nullptr && mode != group) m->pre->setPos(mode == tapPre ? 1 : 0, false, 0);
            if (s != nullptr && s->pre != nullptr && mode != group)
                s->pre->setPos(mode == tapPre ? 1 : 0, false, 0);
            if (s != nullptr && s->mode != nullptr) s->mode->setPos(mode - 1, false, 0);
        }
        if (pon != 0 && s != nullptr && s->pon != nullptr) s->pon->setPos(pon == 2 ? 1 : 0, false, 0);
        if (s != nullptr) setLevel(s->lvl, lvl, c);
        if (m != nullptr) setLevel(m->lvl, lvl, c);
        if (pan != 0 && s != nullptr && s->pan != nullptr)
        {
            switch (pan)
            {
            case centre:
                // The link is dropped before the pan is written, so the new value goes to a pan
                // that stands on its own.
                s->plink->setPos(0, false, 0);
                s->pan->set(0.0f, false, 0);
                break;
            case chPan:
                s->plink->setPos(0, false, 0);
                if (c.pan != nullptr) s->pan->copy(c.pan, false);
                break;
            case linked:
                s->plink->setPos(1, false, 0);
                break;
            default:
                s->plink->setPos(2, false, 0);
                break;
            }
        }
        if (s != nullptr) setEnable(s->on, on, c);
        if (m != nullptr) setEnable(m->on, on, c);
    }
    // Back to KEEP after the writes, which also disables APPLY. The marks stay, ready for another
    // action on the same tiles.
    for (int k = 0; k < 5; k++) actionPar(k)->setPos(0, false, 0);
    updateApply();
}

juce::String SetupMixAssignSelect::title() const
{
    return titleLabel->getText();
}

void SetupMixAssignSelect::resized()
{
    layout::apply({
        {"title", *titleLabel, {0, 2}},
        {"none", *none, {10, 8}},
        {"all", *all, {68, 8}},
        {"previous", *left, {620, 18}},
        {"next", *right, {680, 18}},
        {"close", *close, {760, 16}},
        {"apply", *apply, {712, 566}},
    });
    // The rows are 98 px apart, matching the separators in paint: row 2 has its caption at 71 +
    // 196 = 267 and its switch at 294.
    for (int k = 0; k < 5; k++)
    {
        layout::apply({
            {"caption", *captions[static_cast<size_t>(k)], {488, 71 + 98 * k}},
            {"switch", *switches[static_cast<size_t>(k)], {488, 98 + 98 * k}},
        });
    }
    for (int i = 0; i < tileCount; i++)
    {
        int x = 0;
        int y = 0;
        // Tiles measure 55 by 54 px, so steps of 59 and 58 leave gaps of 4. Strip 13 lands at x 8
        // + 59 * 5 = 303, y 76 + 58 = 134.
        if (i < 40)
        {
            x = 8 + 59 * (i % 8);
            y = 76 + 58 * (i / 8);
        }
        else if (i < 48)
        {
            x = 8 + 59 * (i - 40);
            y = 376;
        }
        else if (i < 64)
        {
            // The buses fill two rows of eight: strip 58 is number 10 of the block, which gives x
            // 8 + 59 * 2 = 126 and y 444 + 58 = 502.
            x = 8 + 59 * ((i - 48) % 8);
            y = 444 + 58 * ((i - 48) / 8);
        }
        else
        {
            x = 8 + 59 * (i - 64);
            y = 568;
        }
        layout::apply({{"strip", *tiles[static_cast<size_t>(i)], {x, y}}});
    }
}

void SetupMixAssignSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRoundedRectangle(2.0f, 2.0f, 876.0f, 626.0f, 3.0f);
    g.setColour(juce::Colours::black);
    g.fillRect(0, 64, 880, 4);
    g.fillRect(4, 72, 476, 554);
    // The two tinted fields lie behind the level row and the enable row.
    g.setColour(juce::Colour(colours::deepBlue));
    g.fillRect(480, 362, 398, 98);
    g.setColour(juce::Colour(colours::darkOlive));
    g.fillRect(480, 458, 398, 98);
    g.setColour(juce::Colours::black);
    // Drawn last so that the separators cover the seams: the blue field ends at 460 and the olive
    // one starts at 458, and the line from 456 to 460 hides both edges.
    for (int y : {162, 260, 358, 456, 554}) g.fillRect(476, y, 404, 4);
}
