/*
 * Shows one send of whichever strip is passed to init, which can be called again to show another.
 * init turns the slot and page into a send index and a target index, hands the widgets their
 * parameters, binds the listeners and runs the react methods once for the first state. Later
 * changes reach the same methods through listener_callback: reactOn ends in reactMode, which
 * recolours the fader, while reactLink stands alone. Channel and aux sends show mode, pan and
 * link; bus and main sends show PRE instead.
 */
#include "gui/channel/SendStrip.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/channel/SendModel.h"
#include "gui/channel/SendOptions.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"

namespace
{
// Presses above this height open the options; the fader starts just below, at y = 132.
constexpr int upperHeight = 128;

std::unique_ptr<gui_modules::TextLabel> sendLabel(int w, float font, uint32_t colour, const char* text)
{
    return std::make_unique<gui_modules::TextLabel>(w, 16, font, colour, text, juce::Justification::centred);
}

} // namespace

SendWarnOvl::SendWarnOvl()
{
    setName("SendWarnOvl");
    // Presses on the frame go through to what lies beneath it.
    setInterceptsMouseClicks(false, false);
    setSize(58, 28);
}

void SendWarnOvl::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(colours::coral));
    // The inset of 1 is half the line's thickness of 2, so the stroke stays inside the bounds.
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 4.0f, 2.0f);
    const juce::Image icon = gui_modules::Pictures::get("exclamationX16Y16_png");
    // In the 58 by 28 frame the icon lands at x = 21, y = 6, which centres it both ways.
    g.drawImage(icon, juce::Rectangle<float>(static_cast<float>(getWidth() / 2 - 8), 6.0f, 16.0f, 16.0f),
                juce::RectanglePlacement::centred);
}

// Four listeners share modeId because the mode, the mute option, the tap and the target's mono
// flag all feed what reactMode works out.
SendStrip::SendStrip(int width, int height, int slotNumber)
    : slot(slotNumber), colourListener(this, nullptr, colourId), nameListener(this, nullptr, nameId),
      onListener(this, nullptr, onId), modeListener(this, nullptr, modeId),
      linkListener(this, nullptr, linkId), ponListener(this, nullptr, modeId),
      tapListener(this, nullptr, modeId), monoListener(this, nullptr, modeId)
{
    setName("SendStrip " + juce::String(slot));
    if (ae::Cchannel* first = CaudioEngine::stripAt(0))
    {
        onListener.reassign(first->sends[0]);
        tapListener.reassign(first->ptap);
    }
    if (ae::Cchannel* bus = sendmodel::target(0)) colourListener.reassign(bus->col);

    // Stands in until bindTarget writes the target's shown name.
    target = sendLabel(width, 14.0f, colours::black, slot < 8 ? "8" : "16");
    name = sendLabel(width, 12.0f, colours::lightGrey, "");
    tap = sendLabel(width / 2, 12.0f, colours::dimGrey, "TAP");
    post = sendLabel(width / 2, 12.0f, colours::dimGrey, "POST");
    group = sendLabel(width, 12.0f, colours::azure, "GROUP");
    pan = std::make_unique<gui_modules::Pan>(40, 40, 2, nullptr, nullptr);
    // The dial only displays here: a press on it falls through to mouseDown and opens the options,
    // where the pan can be turned.
    pan->setInterceptsMouseClicks(false, false);
    pre = std::make_unique<gui_modules::TxtButton>(52, 36, nullptr, "PRE", "",
                                                   gui_modules::TxtButton::Fill::outlined);
    panLink = sendLabel(width, 12.0f, colours::dimGrey, "PAN LINK");
    mono = sendLabel(width, 12.0f, colours::lightGrey, "MONO");
    level = std::make_unique<gui_modules::Fader>(width - 2, 220, gui_modules::FaderStyle::besideScale,
                                                 nullptr, true, true);
    level->leftMargin = 4;
    level->rightMargin = 4;
    // The cap carries the level; its small font keeps "-40.5 dB" inside the narrow slot, and the
    // bubble shows it beside the fader while the pointer covers the cap.
    level->bubble = true;
    // The track is black: a dark ground keeps it visible on the black page.
    level->backColour = colours::panelGrey;
    on = std::make_unique<gui_modules::TxtButton>(width - 2, 28, nullptr, "ON", "",
                                                  gui_modules::TxtButton::Fill::filled);
    warn = std::make_unique<SendWarnOvl>();
    // Added hidden, since init and the react methods decide what shows. The order is also the
    // stacking order: the warning comes last and so lies over the switch.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             target.get(), name.get(), tap.get(), post.get(), group.get(), pan.get(), pre.get(),
             panLink.get(), mono.get(), level.get(), on.get(), warn.get()})
        addChildComponent(*c);
    // resized needs the widgets above; init then leaves the slot hidden until a strip is given.
    setSize(width, height);
    init(nullptr, false);
}

SendStrip::~SendStrip()
{
    for (ncl::Clistener* l : {&colourListener, &nameListener, &onListener, &modeListener, &linkListener,
                              &ponListener, &tapListener, &monoListener})
        l->reassign(nullptr);
}

// Null stands for no strip, an index outside the table or an empty entry. The react methods and
// levelColour use the result unchecked, so call them only once it is known to be non-null, as init
// and listener_callback do.
ae::Cchsend* SendStrip::send() const
{
    return strip != nullptr && s >= 0 && s < ae::Cchsend::count ? strip->sends[s] : nullptr;
}

bool SendStrip::channelLike() const
{
    return strip != nullptr && (strip->kind == ae::CH || strip->kind == ae::AUX);
}

// Needs t to be set. A missing target shows "?", an empty name and colour 0, and leaves both
// listeners unbound.
void SendStrip::bindTarget()
{
    ae::Cchannel* tgt = AE != nullptr ? AE->buses[t] : nullptr;
    target->setText(tgt != nullptr ? tgt->shownName() : "?", juce::dontSendNotification);
    colourListener.reassign(tgt != nullptr ? tgt->col : nullptr);
    nameListener.reassign(tgt != nullptr ? tgt->namePar : nullptr);
    name->setText(tgt != nullptr && tgt->namePar != nullptr ? tgt->namePar->getString(false) : "",
                  juce::dontSendNotification);
    // Clamped to the range 0..17 before it indexes the colour table: a position of 25 would be
    // read as 17.
    const int c = tgt != nullptr && tgt->col != nullptr ? juce::jlimit(0, 17, tgt->col->getPos()) : 0;
    colour = cc_chcolors[c];
}

void SendStrip::init(ae::Cchannel* shown, bool matrixPage)
{
    strip = shown;
    // On the matrix page slots 3 and 11 both give s = 19 and t = 23; on the bus page slot 11 gives
    // 11 for both. The extra four in t step over the mains, as sendmodel::target does.
    s = matrixPage ? 16 + slot % 8 : slot;
    t = matrixPage ? 20 + slot % 8 : slot;
    ae::Cchsend* snd = send();
    // A bus has sends on both pages, a main only to the matrices, so a main on the bus page ends
    // in the hidden branch below.
    const bool busType = strip != nullptr && (strip->kind == ae::BUS || (strip->kind == ae::MAIN && s >= 16));
    if (snd == nullptr || !(channelLike() || busType))
    {
        // The slot may have shown another strip before, so the widgets and listeners let go of
        // that send's parameters before it is hidden.
        for (ncl::Clistener* l :
             {&onListener, &modeListener, &linkListener, &ponListener, &tapListener, &monoListener})
            l->reassign(nullptr);
        level->setParam(nullptr);
        on->setParam(nullptr);
        pre->setParam(nullptr);
        pan->setParams(nullptr, nullptr);
        setVisible(false);
        return;
    }
    bindTarget();
    level->setParam(snd->lvl);
    on->setParam(snd->on);
    ae::Cchannel* tgt = AE->buses[t];
    if (channelLike())
    {
        on->setVisible(true);
        level->setVisible(true);
        // The dial pairs the pan with tapwid in tap mode and with wid otherwise; reactMode repeats
        // this choice whenever the mode changes.
        pan->setParams(snd->mode != nullptr && snd->mode->getPos() == sendmodel::tapMode ? strip->tapwid
                                                                                         : strip->wid,
                       snd->pan);
        pre->setParam(nullptr);
        pre->setVisible(false);
        mono->setVisible(true);
        onListener.reassign(snd->on);
        modeListener.reassign(snd->mode);
        linkListener.reassign(snd->plink);
        ponListener.reassign(snd->pon);
        tapListener.reassign(strip->ptap);
        monoListener.reassign(tgt != nullptr ? tgt->busmono : nullptr);
        // The listeners must be bound by now, because reactMode, reached through reactOn, reads
        // the mono flag back from monoListener. reactLink needs its own call, as reactOn does not
        // lead to it.
        reactOn();
        reactLink();
    }
    else
    {
        // A bus's send to itself: fader, ON and PRE stay hidden, and only the warning can appear,
        // which reactOn shows while the send is on.
        const bool own = strip->kind == ae::BUS && !matrixPage && s == strip->kindIndex;
        level->setVisible(!own);
        on->setVisible(!own);
        pre->setParam(snd->pre);
        pre->setVisible(!own);
        pan->setParams(nullptr, nullptr);
        // An earlier channel or aux strip may have left these visible, and reactMode touches only
        // the mono mark for a bus or main.
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 pan.get(), panLink.get(), group.get(), tap.get(), post.get(), mono.get()})
            c->setVisible(false);
        onListener.reassign(snd->on);
        // PRE takes the mode's place here: a change of it must reach reactMode so that the fader
        // gets its new colour.
        modeListener.reassign(snd->pre);
        for (ncl::Clistener* l : {&linkListener, &ponListener, &tapListener, &monoListener})
            l->reassign(nullptr);
        reactOn();
    }
    target->setVisible(true);
    name->setVisible(true);
    setVisible(true);
    repaint();
}

void SendStrip::listener_callback(int id, ncl::Cnode*)
{
    // A callback can arrive while the slot has no send, and the react methods would then
    // dereference null.
    if (send() == nullptr) return;
    switch (id)
    {
    case colourId:
    {
        ae::Cchannel* tgt = AE->buses[t];
        colour =
            cc_chcolors[tgt != nullptr && tgt->col != nullptr ? juce::jlimit(0, 17, tgt->col->getPos()) : 0];
        // Only the bar that paint fills with the colour, y = 8 to 23, has changed.
        repaint(0, 8, getWidth(), 16);
        break;
    }
    case nameId:
    {
        ae::Cchannel* tgt = AE->buses[t];
        name->setText(tgt != nullptr && tgt->namePar != nullptr ? tgt->namePar->getString(false) : "",
                      juce::dontSendNotification);
        break;
    }
    case onId:
        reactOn();
        break;
    case modeId:
        reactMode();
        break;
    case linkId:
        reactLink();
        break;
    default:
        repaint();
        break;
    }
}

// Goes on into reactMode because the fader's fill depends on the on state as well. The index test
// keeps matrix sends, numbered from 16, from being taken for a bus's send to itself.
void SendStrip::reactOn()
{
    const ae::Cchsend* snd = send();
    const bool sendOn = strips::isOn(snd->on);
    level->boxColour = sendOn ? colours::white : sendmodel::offGrey;
    const bool own = strip->kind == ae::BUS && s < sendmodel::busSends && s == strip->kindIndex;
    warn->setVisible(own && sendOn);
    reactMode();
}

// A missing mode counts as POST. Example for a channel send that is on, in tap mode, with tap
// position 3 and the mute option set: position 3 is not above 5, so tapColour gives yellow for
// both the TAP mark and the fader, and POST is dimmed.
void SendStrip::reactMode()
{
    const ae::Cchsend* snd = send();
    if (channelLike())
    {
        const int mode = snd->mode != nullptr ? snd->mode->getPos() : sendmodel::postMode;
        const bool grp = mode == sendmodel::groupMode;
        // A group send has no level of its own to show, so the GROUP mark replaces the fader and
        // the two other marks. The bus branch leaves the fader's visibility alone, which keeps the
        // hiding done by init.
        level->setVisible(!grp);
        tap->setVisible(!grp);
        post->setVisible(!grp);
        group->setVisible(grp);
        tap->setColour(
            juce::Label::textColourId,
            juce::Colour(mode == sendmodel::tapMode ? sendmodel::tapColour(strip, snd) : colours::dimGrey));
        post->setColour(juce::Label::textColourId,
                        juce::Colour(mode == sendmodel::postMode ? sendmodel::green : colours::dimGrey));
        pan->setParams(mode == sendmodel::tapMode ? strip->tapwid : strip->wid, snd->pan);
        const auto* busmono = static_cast<const ncl::Cpar*>(monoListener.get_par());
        const bool monoTarget = strips::isOn(busmono);
        // A mono target leaves nothing to pan, so the dial and the link mark give way to MONO.
        pan->setVisible(!monoTarget);
        panLink->setVisible(!monoTarget);
        mono->setVisible(monoTarget);
    }
    else
    {
        mono->setVisible(false);
    }
    level->fillColour = levelColour();
    level->repaint();
    repaint();
}

// Positions follow SendOptions::panlinkopts: 1 is ON and green, 2 is REV and red, and 0 or a
// missing parameter is dimmed.
void SendStrip::reactLink()
{
    const ae::Cchsend* snd = send();
    const int link = snd->plink != nullptr ? snd->plink->getPos() : 0;
    panLink->setColour(juce::Label::textColourId, juce::Colour(link == 1   ? colours::leafGreen
                                                               : link == 2 ? sendmodel::red
                                                                           : colours::dimGrey));
}

// Off wins over everything else. For a bus or main, PRE comes next, and only then does the kind of
// target decide: green for a bus, blue for a matrix. A group send also gets the tap colour, but
// its fader is hidden.
uint32_t SendStrip::levelColour() const
{
    const ae::Cchsend* snd = send();
    if (!strips::isOn(snd->on)) return sendmodel::offGrey;
    if (channelLike())
    {
        const int mode = snd->mode != nullptr ? snd->mode->getPos() : sendmodel::postMode;
        return mode == sendmodel::postMode ? sendmodel::green : sendmodel::tapColour(strip, snd);
    }
    if (strips::isOn(snd->pre)) return sendmodel::red;
    return s < sendmodel::busSends ? sendmodel::green : sendmodel::blue;
}

void SendStrip::mouseDown(const juce::MouseEvent& e)
{
    if (e.y < 0 || e.y >= upperHeight) return;
    // Bus and main sends have no options panel.
    if (!channelLike()) return;
    ae::Cchsend* snd = strip->sends[s];
    if (snd == nullptr) return;
    auto options = std::make_unique<SendOptions>(368, 228, snd, static_cast<unsigned int>(s));
    // The call-out box takes ownership of the panel. With no parent component it is placed on the
    // desktop, which is why the area to point at is given in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(options), pan->getScreenBounds(), nullptr);
}

// Items in one overlap group take turns in the same place. With w = 60 the dial starts at x = 10,
// PRE at 4 and the warning at 1. The switch row at 358 leaves six pixels below the fader, which
// ends at 132 + 220 = 352.
void SendStrip::resized()
{
    using layout::Overlap;
    const int w = getWidth();
    // What a send shows by its kind shares a place: the tap and post marks or the group mark, the
    // pan or the pre switch, the pan link or the mono mark; the warning frame lies over the switch.
    layout::apply({
        {"target", *target, {0, 8, w, 16}},
        {"name", *name, {0, 30, w, 16}},
        {"tap", *tap, {0, 52, w / 2, 16}, Overlap::group1},
        {"post", *post, {w / 2, 52, w / 2, 16}, Overlap::group1},
        {"group", *group, {0, 52, w, 16}, Overlap::group1},
        {"pan", *pan, {(w - 40) / 2, 68}, Overlap::group2},
        {"pre", *pre, {(w - 52) / 2, 70}, Overlap::group2},
        {"pan link", *panLink, {0, 108, w, 16}, Overlap::group3},
        {"mono", *mono, {0, 108, w, 16}, Overlap::group3},
        {"level", *level, {1, 132}},
        {"on", *on, {1, 358}},
        {"warning", *warn, {(w - warn->getWidth()) / 2, 358}},
    });
}

void SendStrip::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(0.0f, 8.0f, static_cast<float>(w), 16.0f, 3.0f);
    g.setColour(juce::Colour(colours::panelGrey));
    // The ground ends at y = 128, so it marks just the lower part of the area that takes presses.
    g.fillRect(0, 48, w, 80);
    // The caption uses the row of the TAP, POST and GROUP marks, which init hides for these
    // strips, and ends above PRE at y = 70.
    if (strip != nullptr && !channelLike())
    {
        const bool matrix = s >= sendmodel::busSends;
        g.setColour(juce::Colour(matrix ? sendmodel::blue : colours::lightGrey));
        g.setFont(fonts::plain(14.0f));
        g.drawText(matrix ? "MATRIX" : "BUS", juce::Rectangle<int>(0, 48, w, 16),
                   juce::Justification::centred, false);
    }
}
