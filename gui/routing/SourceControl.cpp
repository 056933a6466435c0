/*
 * Edits one input source: its mode, gain, phantom power, polarity, mute, remote control,
 * oscillator or user-signal routing, and the list of its uses. setSrc stores the source and runs
 * every section of refresh; afterwards listener ids double as refresh ids, so a change reruns only
 * the sections that depend on it. rebind has to run before headAmp, because it chooses the source
 * whose head amp is shown. Many children let the mouse through, so mouseDown handles clicks and
 * long holds itself. Actions on several sources go from ask, which wants a confirmation, to apply.
 */
#include "gui/routing/SourceControl.h"

#include "core/colors.h"
#include "core/user_ui.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/routing/RoutingParts.h"
#include "gui/routing/SourceEdit.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_iooutnode.h"
#include "model/audio/ae_iousersignal.h"
#include "model/audio/ae_osccfg.h"
#include "model/audio/ae_source.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/fx/ae_fx.h"

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;
using gui_modules::TextLabel;

constexpr uint32_t litColour = colours::mustard;
constexpr uint32_t dimColour = colours::darkMustard;
constexpr uint32_t modeColours[3] = {colours::steelBlue, colours::olive, colours::ochre};
constexpr auto oscEncoder = gui_modules::Encoder::Style::keep;
// Source groups 3, 4 and 5 are the three AES50 ports; subtracting this gives the port 0 to 2.
constexpr int firstAes50 = 3;
// User signals with index 0 to 23 tap a mixer strip; those from 24 up to 55 pass on another
// source.
constexpr int userTaps = 24;
constexpr int userSignals = 56;
// Strips per kind a user signal taps: none, channels, aux, buses, mains, matrices.
constexpr int tapStrips[6] = {0, 40, 8, 16, 4, 8};
const char* const tapTexts[2] = {"TAP", "POST"};
const juce::Rectangle<int> userBox{315, 104, 104, 72};
const juce::Rectangle<int> remoteLine{320, 364, 196, 24};
// Three mode rows of 48 pixels, 144 in all. mouseDown divides by the same row height and paint
// draws the same rows, so the numbers must change together.
const juce::Rectangle<int> modeArea{8, 242, 154, 144};

// A parameter that this kind of source does not have counts as off.
bool on(ncl::Cpar* p)
{
    return p != nullptr && p->getPos() > 0;
}

bool hasText(ncl::Cpar* p)
{
    return p != nullptr && p->getString(false)[0] != '\0';
}

int stepOf(ncl::Cpar* p)
{
    return p != nullptr ? p->getPos() : 0;
}

// Used for children that do not take the mouse themselves. A hidden one is never hit.
bool hits(const juce::Component& c, juce::Point<int> p)
{
    return c.isVisible() && c.getBounds().contains(p);
}

// Does nothing for a missing parameter, so initialise can name every parameter whatever the kind
// of source.
void reset(ncl::Cpar* p, bool force = false)
{
    if (p != nullptr) p->setPos(0, force);
}

std::unique_ptr<IconButton> controlButton(int w, int h, const char* image, const char* text,
                                          IconButton::Style style)
{
    return std::make_unique<IconButton>(w, h, Pictures::get(image), text, style, litColour,
                                        IconButton::noBackground, colours::midGrey);
}
} // namespace

// Only the tick listener is bound here, and only if CE exists; the others wait for a source.
// Widgets that want a parameter start on the first source or first oscillator and are moved to the
// edited one later.
SourceControl::SourceControl(SourceEdit* ownerPage)
    : owner(ownerPage), hold([this] { holdDone(); }),
      tickListener(this, CE != nullptr ? CE->tick : nullptr, tickId), haListener(this, nullptr, headAmpId),
      ractListener(this, nullptr, headAmpId), modeListener(this, nullptr, modeId),
      rmtListener(this, nullptr, remoteId), syncListener(this, nullptr, remoteId),
      rdestListener(this, nullptr, remoteSourceId), oscModeListener(this, nullptr, oscModeId)
{
    // Group, input and side of a user signal share one id, since a change in any of them reruns
    // the same sections.
    for (auto& l : userListeners) l = std::make_unique<ncl::Clistener>(this, nullptr, userSignalId);
    for (int k = 0; k < numConns; ++k)
    {
        conns[k] = std::make_unique<SourceConnBox>();
        addChildComponent(*conns[k]);
    }
    noConnections = std::make_unique<TextLabel>(424, 72, 20.0f, col_greyscale[5], "NO CONNECTIONS",
                                                juce::Justification::centred);
    addAndMakeVisible(*noConnections);

    initialize = std::make_unique<gui_modules::ActionButton>(154, 40, Pictures::get("resetX24Y24_png"),
                                                             "INITIALIZE", true);
    initialize->addListener(this);
    addAndMakeVisible(*initialize);

    groupName =
        std::make_unique<TextLabel>(112, 24, 18.0f, col_greyscale[6], "", juce::Justification::centred);
    addAndMakeVisible(*groupName);
    for (int k = 0; k < 3; ++k)
    {
        modeCaptions[k] =
            std::make_unique<TextLabel>(100, 48, 18.0f, colours::lightGrey, ae::Csource::modestrings[3 + k],
                                        juce::Justification::centredLeft);
        // Lets the press through to the panel, where the whole row sets the mode.
        modeCaptions[k]->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*modeCaptions[k]);
        numbers[k] =
            std::make_unique<TextLabel>(24, 24, 16.0f, col_greyscale[6], "", juce::Justification::centred);
        addAndMakeVisible(*numbers[k]);
    }

    const char* const remoteTexts[numRemotes] = {"OFF", "AES50 A", "AES50 B", "AES50 C"};
    for (int k = 0; k < numRemotes; ++k)
    {
        remotes[k] = controlButton(58, 52, k == 0 ? "clearIconX16Y16_png" : "grp_aesinX24Y28LA_png",
                                   remoteTexts[k], IconButton::Style::nameBelow);
        // Button k stands for step k of the remote parameter: 0 is off, 1 to 3 are the ports.
        remotes[k]->radioPos = k;
        remotes[k]->fixedPos = true;
        remotes[k]->fixedPosValue = k;
        // The panel takes the press instead, because it has to pass on the click and also time how
        // long the press is held.
        remotes[k]->setInterceptsMouseClicks(false, false);
        addChildComponent(*remotes[k]);
    }
    remoteLabel =
        std::make_unique<TextLabel>(58, 16, 12.0f, colours::midGrey, "REMOTE", juce::Justification::centred);
    addAndMakeVisible(*remoteLabel);
    rcvCust = controlButton(58, 52, "customization_SX16Y16LA_png", "RCV CUST", IconButton::Style::nameBelow);
    rcvCust->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*rcvCust);

    srcCaption = std::make_unique<TextLabel>(32, 16, 12.0f, colours::midGrey,
                                             "SRC:", juce::Justification::centredLeft);
    controllerLabel =
        std::make_unique<TextLabel>(96, 16, 12.0f, colours::lightGrey, "", juce::Justification::centredLeft);
    remoteSourceLabel =
        std::make_unique<TextLabel>(64, 16, 12.0f, colours::slateBlue, "", juce::Justification::centredLeft);
    for (auto* l : {srcCaption.get(), controllerLabel.get(), remoteSourceLabel.get()}) addChildComponent(*l);

    for (int k = 0; k < 2; ++k)
    {
        meters[k] = std::make_unique<gui_modules::Meter>(13, 256, gui_modules::Meter::Type::leds37,
                                                         gui_modules::Meter::Source::source,
                                                         gui_modules::Meter::Orientation::vertical);
        // Both meters later get the same source index; only this flag makes the second one the
        // right side.
        meters[k]->side = k == 1;
        addAndMakeVisible(*meters[k]);
    }
    scale = std::make_unique<gui_modules::MeterScale>(30, 264, gui_modules::Meter::Type::leds37,
                                                      gui_modules::MeterScale::Captions::column);
    addAndMakeVisible(*scale);
    stereoLabel =
        std::make_unique<TextLabel>(32, 24, 12.0f, col_greyscale[5], "L    R", juce::Justification::centred);
    addAndMakeVisible(*stereoLabel);
    monoLabel =
        std::make_unique<TextLabel>(32, 24, 12.0f, col_greyscale[5], "IN", juce::Justification::centred);
    addAndMakeVisible(*monoLabel);

    ae::Csource* first = routingparts::sourceAt(1);
    mute = std::make_unique<gui_modules::MuteSoloButton>(66, 36, first != nullptr ? first->mute : nullptr,
                                                         first != nullptr ? first->smute : nullptr, "MUTE");
    addAndMakeVisible(*mute);
    phantom = std::make_unique<gui_modules::PhantomButton>(48, 88);
    addAndMakeVisible(*phantom);
    pol = controlButton(64, 64, "invertX24Y24_png", "POL", IconButton::Style::iconAboveName);
    addAndMakeVisible(*pol);
    gain = std::make_unique<gui_modules::Fader>(64, 240, gui_modules::FaderStyle::besideScale,
                                                first != nullptr ? first->g : nullptr, false, true);
    addAndMakeVisible(*gain);

    ae::Csource* osc = routingparts::sourceAt(ae::Csource::grpoffset[ae::Csource::groupOsc]);
    ae::Cosccfg* o = osc != nullptr ? osc->osc : nullptr;
    level = std::make_unique<gui_modules::Encoder>(192, 36, oscEncoder, o != nullptr ? o->lvl : nullptr);
    addChildComponent(*level);
    frequency = std::make_unique<gui_modules::Encoder>(192, 36, oscEncoder, o != nullptr ? o->f : nullptr);
    addChildComponent(*frequency);
    oscType = std::make_unique<gui_modules::MultiSwitch>(
        92, 120, gui_modules::MultiSwitch::Layout::stacked3, o != nullptr ? o->mode : nullptr,
        o != nullptr ? o->mode->textTable() : nullptr, false);
    addChildComponent(*oscType);

    channelField = std::make_unique<ChInfoField>(96, 64, false);
    routedSource = std::make_unique<SourceBox>(1, false);
    tapSwitch = std::make_unique<gui_modules::MultiSwitch>(102, 36, gui_modules::MultiSwitch::Layout::row2,
                                                           nullptr, tapTexts, false);
    const char* const sideTexts[3] = {"L + R", "L", "R"};
    const int sideWidths[3] = {44, 36, 36};
    for (int k = 0; k < 3; ++k)
    {
        sideSwitches[k] = std::make_unique<gui_modules::RadioSwitch>(
            sideWidths[k], 36, k, sideTexts[k], nullptr, k == 0 ? colours::steelBlue : colours::olive);
    }
    // Clicks on the routed channel or source are handled by mouseDown of the panel, not by these
    // children.
    for (juce::Component* c : {static_cast<juce::Component*>(channelField.get()),
                               static_cast<juce::Component*>(routedSource.get())})
        c->setInterceptsMouseClicks(false, false);
    for (juce::Component* c :
         {static_cast<juce::Component*>(channelField.get()),
          static_cast<juce::Component*>(routedSource.get()), static_cast<juce::Component*>(tapSwitch.get()),
          static_cast<juce::Component*>(sideSwitches[0].get()),
          static_cast<juce::Component*>(sideSwitches[1].get()),
          static_cast<juce::Component*>(sideSwitches[2].get())})
    {
        addChildComponent(*c);
        c->setVisible(false);
    }

    // Leads to resized(), which dereferences every child, so it must stay after the last of them
    // is made.
    setSize(552, 418);
}

SourceControl::~SourceControl()
{
    // The open question holds a callback that captures this panel, so it goes first, while the
    // other members still exist.
    question.reset();
}

int SourceControl::sourceIdOf() const
{
    return s != nullptr ? s->id : 0;
}

// With null, refresh returns at once and paint stops after the background.
void SourceControl::setSrc(ae::Csource* source)
{
    s = source;
    refresh(sourceId);
}

void SourceControl::listener_callback(int id, ncl::Cnode*)
{
    refresh(id);
}

// The listener ids and sourceId all come through here. Nothing runs without a source, so the
// sections below may use s unchecked.
void SourceControl::refresh(int id)
{
    if (s == nullptr) return;
    switch (id)
    {
    case sourceId:
        // Comes first because headAmp reads the display pointer that it sets.
        rebind();
        oscillator();
        headAmp();
        receiveCustomization();
        modeAndMeters();
        remoteSourceLine();
        userSignal();
        // Zero makes the next tick scan once more; after that the scans are ticksPerScan ticks
        // apart.
        tickCountdown = 0;
        connectionList();
        break;
    case userSignalId:
        // New routing can point to a different source, whose head amp then has to replace the one
        // shown.
        rebind();
        headAmp();
        modeAndMeters();
        userSignal();
        break;
    case remoteSourceId:
        remoteSourceLine();
        break;
    case headAmpId:
        headAmp();
        break;
    case modeId:
        modeAndMeters();
        // Switching between mono and stereo decides whether uses of the partner are listed, so the
        // list is rebuilt.
        tickCountdown = 0;
        connectionList();
        break;
    case oscModeId:
        oscillator();
        break;
    case remoteId:
        receiveCustomization();
        break;
    case tickId:
        // Strips, effect units and outputs are not listened to for their routing, so the list is
        // polled at intervals. The count is lowered before the test, so a value of 1 or less scans
        // on this tick.
        if (--tickCountdown <= 0)
        {
            tickCountdown = ticksPerScan;
            connectionList();
        }
        break;
    default:
        break;
    }
}

void SourceControl::rebind()
{
    display = s;
    // A user signal without a tap passes on another source, and the gain and phantom power shown
    // are those of that source. Group 0 means nothing is routed; then, or when the input is out of
    // range, the edited source itself is shown.
    if (s->user != nullptr && s->user->tap == nullptr)
    {
        const int k = stepOf(s->user->grp);
        const int i = stepOf(s->user->in);
        if (k > 0 && k < ae::Csource::numGroups && i < ae::Csource::grpcmax[k])
            if (ae::Csource* routed = routingparts::sourceAt(ae::Csource::grpoffset[k] + i)) display = routed;
    }
    // These follow the edited source even when the head amp shown belongs to a routed one.
    haListener.reassign(s->ha);
    ractListener.reassign(s->ract);
    modeListener.reassign(s->mode);
    rdestListener.reassign(s->rdest);
    mute->setParams(s->mute, s->smute, nullptr, false);
    mute->setVisible(true);
    pol->setParam(s->pol);
    pol->setVisible(s->pol != nullptr);
    const int g = s->grp;
    // The table holds two texts per group, and the second run starts at numGroups. A group outside
    // the range gives an empty name.
    groupName->setText(
        g >= 0 && g < ae::Csource::numGroups ? ae::Csource::grpnamestrings[ae::Csource::numGroups + g] : "",
        juce::dontSendNotification);
}

void SourceControl::oscillator()
{
    // Other kinds of source give null here, which detaches the three listeners from a user signal
    // edited before.
    ae::Ciousersignal* u = s->grp == ae::Csource::groupUser ? s->user : nullptr;
    ncl::Cpar* const userPars[3] = {u != nullptr ? u->grp : nullptr, u != nullptr ? u->in : nullptr,
                                    u != nullptr ? u->lr : nullptr};
    for (int k = 0; k < 3; ++k) userListeners[k]->reassign(userPars[k]);
    ae::Cosccfg* o = s->grp == ae::Csource::groupOsc ? s->osc : nullptr;
    oscModeListener.reassign(o != nullptr ? o->mode : nullptr);
    if (o == nullptr)
    {
        level->setVisible(false);
        frequency->setVisible(false);
        oscType->setVisible(false);
        return;
    }
    level->setParam(o->lvl, oscEncoder, false, nullptr);
    level->setVisible(true);
    frequency->setParam(o->f, oscEncoder, false, nullptr);
    // The frequency matters only for type 0. Changing the type calls this method again through its
    // listener, which shows or hides the encoder.
    frequency->setVisible(o->mode->getPos() == 0);
    oscType->setParam(o->mode);
    oscType->setVisible(true);
}

void SourceControl::headAmp()
{
    // d is the source that owns the head amp. It differs from s only when rebind found a routed
    // source, and gain and phantom power are then edited on d.
    ae::Csource* d = display != nullptr ? display : s;
    if (on(d->ha))
    {
        gain->setParam(d->g);
        // A remote source's gain sits lower and shorter, below the line of its controller.
        layout::apply({{"gain", *gain, {348, d == s ? 120 : 220, 64, d == s ? 240 : 160}}});
        if (d->g != nullptr) d->g->notify();
        phantom->setParam(d->vph);
        gain->setVisible(true);
        phantom->setVisible(true);
        // The remote choice always belongs to the edited source, even where the gain is that of a
        // routed one.
        rmtListener.reassign(s->rmt);
        const bool active = on(s->ract);
        for (int k = 0; k < numRemotes; ++k)
        {
            remotes[k]->setParam(s->rmt);
            remotes[k]->setVisible(s->rmt != nullptr);
            // The port buttons light fully only while remote control is active and otherwise show
            // the dim colour. The OFF button keeps the full colour.
            if (k > 0) remotes[k]->onColor = active ? litColour : dimColour;
            remotes[k]->offColor = colours::midGrey;
            remotes[k]->repaint();
        }
        remoteLabel->setColour(juce::Label::textColourId,
                               juce::Colour(active ? colours::lightGrey : colours::midGrey));
        remoteLabel->setVisible(s->rmt != nullptr);
    }
    else
    {
        // Detached along with the hidden buttons. The parts below still run, but the widgets they
        // colour are hidden when d has no active head amp.
        rmtListener.reassign(nullptr);
        gain->setVisible(false);
        phantom->setVisible(false);
        for (auto& r : remotes) r->setVisible(false);
        remoteLabel->setVisible(false);
    }
    // Three looks, in this order: active remote control dims the gain and makes phantom power
    // unavailable; head amp step 2 or higher gives full colours and available phantom power;
    // anything lower turns the gain grey.
    if (on(d->ract))
    {
        phantom->available = false;
        gain->fillColour = dimColour;
        gain->boxColour = colours::midGrey;
    }
    else if (stepOf(d->ha) > 1)
    {
        phantom->available = true;
        gain->fillColour = litColour;
        gain->boxColour = colours::white;
    }
    else
    {
        phantom->available = false;
        gain->fillColour = colours::midGrey;
        gain->boxColour = colours::midGrey;
    }
    // The fields above are plain assignments, so the new look needs a repaint of its own.
    phantom->repaint();
    gain->repaint();
}

void SourceControl::receiveCustomization()
{
    int port = -1;
    // The remote choice comes first: step 2 gives port 1. Otherwise an AES50 source uses its own
    // port, so group 5 gives port 2. Any other source has no port, and the button then lights only
    // dimly.
    if (on(s->rmt))
        port = s->rmt->getPos() - 1;
    else if (s->grp >= firstAes50 && s->grp < firstAes50 + 3)
        port = s->grp - firstAes50;
    ncl::Cpar* sync =
        port >= 0 && AE != nullptr && AE->globals != nullptr ? AE->globals->custsyncPort[port] : nullptr;
    // Bound even when null, so the port of the former source is no longer followed.
    syncListener.reassign(sync);
    rcvCust->onColor = on(sync) ? litColour : dimColour;
    rcvCust->offColor = colours::midGrey;
    rcvCust->setParam(s->rcvc);
    rcvCust->setVisible(s->rcvc != nullptr);
    rcvCust->repaint();
}

// Any mode above 0 counts as two sided, M/S as well as stereo.
void SourceControl::modeAndMeters()
{
    const int id = sourceIdOf();
    const int mode = stepOf(s->mode);
    const bool two = mode > 0;
    for (auto& m : meters) m->index = id;
    // A mono source's one meter stands centred over the caption.
    layout::apply({{"meter left", *meters[0], {two ? 284 : 290, 108}}});
    meters[1]->setVisible(two);
    stereoLabel->setVisible(two);
    monoLabel->setVisible(!two);
    if (!two)
    {
        const bool userSignal = s->user != nullptr && s->user->tap != nullptr && s->user->lr != nullptr;
        // A user signal that taps a strip shows the side it takes instead of "IN".
        monoLabel->setText(userSignal ? s->user->lr->getString(false) : "IN", juce::dontSendNotification);
    }
    // Black text suits the coloured row that paint puts behind the current mode.
    for (int k = 0; k < 3; ++k)
        modeCaptions[k]->setColour(juce::Label::textColourId,
                                   juce::Colour(k == mode ? colours::black : colours::lightGrey));
    const int n = s->grpIndex;
    // The middle number is for mono, the outer two for a pair. Index 4 in mono gives 5 in the
    // middle; in a pair, index 4 or 5 gives 4 | 1 = 5 on the left and 6 on the right.
    const juce::String texts[3] = {two ? juce::String((n | 1)) : juce::String(),
                                   two ? juce::String() : juce::String(n + 1),
                                   two ? juce::String((n | 1) + 1) : juce::String()};
    for (int k = 0; k < 3; ++k) numbers[k]->setText(texts[k], juce::dontSendNotification);
    // The mode rows and connector pictures are painted by the panel, so the labels alone would not
    // bring them up to date.
    repaint();
}

void SourceControl::remoteSourceLine()
{
    const int port = s->grp - firstAes50;
    ncl::CparStr* status = nullptr;
    if (port >= 0 && port < 3 && AE != nullptr && AE->stat != nullptr)
        status = port == 0 ? AE->stat->rmt_a : port == 1 ? AE->stat->rmt_b : AE->stat->rmt_c;
    // Both the controller's status text and the name of the source must be present; with one of
    // them empty the whole line is hidden.
    const bool shown = hasText(status) && hasText(s->rdest);
    if (shown)
    {
        controllerLabel->setText(juce::String::fromUTF8(status->getString(false)),
                                 juce::dontSendNotification);
        remoteSourceLabel->setText(juce::String::fromUTF8(s->rdest->getString(false)),
                                   juce::dontSendNotification);
    }
    for (auto* l : {srcCaption.get(), controllerLabel.get(), remoteSourceLabel.get()}) l->setVisible(shown);
    // paint fills the black strip only while the caption is visible, so this area is redrawn when
    // the line comes or goes.
    repaint(remoteLine);
}

void SourceControl::userSignal()
{
    ae::Ciousersignal* u = s->grp == ae::Csource::groupUser ? s->user : nullptr;
    const int n = s->grpIndex;
    // Everything is hidden first and only the fitting part shown again, so changing from one kind
    // of source to another leaves nothing behind.
    for (juce::Component* c :
         {static_cast<juce::Component*>(channelField.get()),
          static_cast<juce::Component*>(routedSource.get()), static_cast<juce::Component*>(tapSwitch.get())})
        c->setVisible(false);
    for (auto& side : sideSwitches) side->setVisible(false);
    if (u != nullptr && n >= userTaps && n < userSignals)
    {
        const int k = stepOf(u->grp);
        const int i = stepOf(u->in);
        // Group 0 means no routing. The input is checked against the size of its group before it
        // is added to the group's offset, as it could otherwise reach into the next group.
        if (k > 0 && k < ae::Csource::numGroups && i < ae::Csource::grpcmax[k])
        {
            const int id = ae::Csource::grpoffset[k] + i;
            routedSource->setSource(id, routingparts::sourceAt(id));
            routedSource->setVisible(true);
        }
    }
    else if (u != nullptr && n < userTaps)
    {
        const int k = stepOf(u->grp);
        const int i = stepOf(u->in);
        int strip = -1;
        // The strip index is the input plus the sizes of the groups before it: group 3 with input
        // 2 gives 2 + 40 + 8 = 50. A strip of -1 keeps the controls hidden.
        if (k > 0 && k < 6 && i < tapStrips[k])
        {
            strip = i;
            for (int j = 1; j < k; ++j) strip += tapStrips[j];
        }
        // Channels and aux strips use "TAP" and "POST"; from group 3 on the tap steps have
        // different texts.
        tapSwitch->setParamAndText(u->tap, k < 3 ? tapTexts : routingparts::busTapTexts);
        for (auto& side : sideSwitches) side->setParam(u->lr);
        if (strip >= 0) channelField->setChannel(strip);
        channelField->setVisible(strip >= 0);
        tapSwitch->setVisible(strip >= 0);
        for (auto& side : sideSwitches) side->setVisible(strip >= 0);
    }
    repaint(userBox);
}

void SourceControl::connectionList()
{
    SourceConn found[numConns];
    // The scan stops when the tiles are used up, so further uses are not shown. A two-sided source
    // also lists the uses of its partner.
    connCount = findSourceConnections(sourceIdOf(), on(s->mode), found, numConns);
    for (int k = 0; k < numConns; ++k)
    {
        if (k < connCount)
            conns[k]->set(found[k]);
        else
            conns[k]->setVisible(false);
    }
    noConnections->setVisible(connCount == 0);
    // The frame that paint draws behind the tiles is as wide as their number requires.
    repaint();
}

void SourceControl::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    for (int k = 0; k < numRemotes; ++k)
        if (hits(*remotes[k], p))
        {
            // The button does not see the mouse, so its click is triggered from here. A longer
            // hold then offers the same setting for the whole group.
            remotes[k]->triggerClick();
            // Set before the timer starts, because holdDone reads it to know what to ask.
            holdAction = remoteToAllAction;
            hold.start(remotes[k].get());
            return;
        }
    if (hits(*rcvCust, p))
    {
        rcvCust->triggerClick();
        holdAction = receiveToAllAction;
        hold.start(rcvCust.get());
    }
    if (s == nullptr) return;
    if (modeArea.contains(p))
    {
        // The y position becomes a row: 300 gives (300 - 242) / 48 = 1. The area ends at 385, so
        // the result stays within 0 to 2.
        if (sourceIdOf() > 0 && s->mode != nullptr) s->mode->setPos((p.y - 242) / 48);
    }
    else if (s->grp == ae::Csource::groupUser && s->user != nullptr && CE != nullptr)
    {
        // The bounds are tested without visibility, so the place also responds while nothing is
        // routed and the child is hidden.
        const juce::Component& target =
            s->grpIndex < userTaps ? static_cast<const juce::Component&>(*channelField) : *routedSource;
        if (target.getBounds().contains(p)) CE->popup->setPos(1);
    }
}

// A release before the hold time is over leaves just the click; with the action cleared, a late
// holdDone would ask nothing.
void SourceControl::mouseUp(const juce::MouseEvent&)
{
    hold.release();
    holdAction = noAction;
}

void SourceControl::holdDone()
{
    // The action is copied and cleared first, so that one hold leads to one question.
    const Action action = holdAction;
    holdAction = noAction;
    ask(action);
}

void SourceControl::ask(Action action)
{
    if (action == noAction) return;
    // Drops an earlier question, so one at most is open.
    question.reset();
    const bool initialising = action == initialiseAction;
    const UserUi::Lines lines =
        initialising ? UserUi::Lines{"INITIALIZE SOURCE", "ARE YOU SURE?", "(SOURCE WILL BE DISCONNECTED)"}
                     : UserUi::Lines{"APPLY TO ALL", "ARE YOU SURE?"};
    // The action is captured by value because holdAction is cleared by then. An answer that
    // arrives while the panel is not showing changes nothing.
    question = userUi().ask(initialising ? UserUi::CONFIRM : UserUi::QUESTION, lines,
                            [this, action](UserUi::Answer answer)
                            {
                                question.reset();
                                if (answer == UserUi::confirmed && isShowing()) apply(action);
                            });
}

void SourceControl::buttonClicked(juce::Button* b)
{
    // Without a source, or with id 0, the question is not asked at all.
    if (b == initialize.get() && s != nullptr && sourceIdOf() > 0) ask(initialiseAction);
}

void SourceControl::apply(int action)
{
    if (s == nullptr) return;
    const int g = s->grp;
    // Copies one setting of the edited source to every source of its group. Members that lack the
    // parameter are skipped, and if the edited source lacks it nothing is changed.
    if (action == remoteToAllAction || action == receiveToAllAction)
    {
        ncl::Cpar* own = action == remoteToAllAction ? static_cast<ncl::Cpar*>(s->rmt) : s->rcvc;
        if (own == nullptr) return;
        // The remote value comes from the parameter, the receive setting from the state of its
        // button. Both are read when the answer comes, not when the hold began.
        const int value = action == remoteToAllAction ? own->getPos() : (rcvCust->getToggleState() ? 1 : 0);
        for (int j = 0; j < ae::Csource::grpcmax[g]; ++j)
            if (ae::Csource* t = routingparts::sourceAt(ae::Csource::grpoffset[g] + j))
                if (ncl::Cpar* p = action == remoteToAllAction ? static_cast<ncl::Cpar*>(t->rmt) : t->rcvc)
                    p->setPos(value);
        return;
    }
    if (action != initialiseAction || owner == nullptr) return;
    // The page counts its groups from 0 and the source tables from 1, hence the step up. The
    // sources to initialise are those marked on the page, not simply the edited one.
    const int pageGroup = viewState().sourceEdit.srcgrp->getPos() + 1;
    for (int j = 0; j < ae::Csource::grpcmax[pageGroup]; ++j)
        if (owner->isMarked(j))
            if (ae::Csource* t = routingparts::sourceAt(ae::Csource::grpoffset[pageGroup] + j))
                initialise(*t);
}

// First puts the source's own settings back, then disconnects it wherever it is used. Each user is
// found by its resolved source id and released by setting its group and input to 0.
void SourceControl::initialise(ae::Csource& t)
{
    reset(t.mode);
    if (t.name != nullptr) t.name->setString("");
    reset(t.col);
    reset(t.icon);
    if (t.tags != nullptr) t.tags->setString("");
    reset(t.mute);
    reset(t.pol);
    if (t.g != nullptr) t.g->set(0.0f, true);
    reset(t.vph, true);
    reset(t.rmt);
    reset(t.rcvc);
    if (t.user != nullptr) t.user->init();
    if (t.osc != nullptr) t.osc->init();

    // Unlike the scan for the tiles, this leaves out no strip, so one that carries the source solo
    // is released too. Only the exact id counts, so inputs fed by the stereo partner stay
    // connected.
    for (int k = 0; k < routingparts::sourcedStrips; ++k)
    {
        const ae::Cchannel* strip = CaudioEngine::stripAt(k);
        if (strip == nullptr || strip->in == nullptr) continue;
        ae::Cchinput& in = *strip->in;
        if (stepOf(in.id[0]) == t.id)
        {
            reset(in.grp);
            reset(in.in);
        }
        // The alternative input is tested on its own, so a strip using the source for both loses
        // both.
        if (stepOf(in.id[1]) == t.id)
        {
            reset(in.altgrp);
            reset(in.altin);
        }
    }
    // "$esrc" is 0 unless the unit runs the external model, so the first two slots are its group
    // and input.
    if (AE->fx != nullptr)
        for (ae::Cfxunit* unit : AE->fx->units)
            if (unit != nullptr && stepOf(unit->esrc) == t.id)
            {
                // A slot 0 left alone would keep the group chosen, so both slots are cleared
                // together.
                reset(unit->slots[0]);
                reset(unit->slots[1]);
            }
    for (int o = 0; o < ae::Cio::numOutputs; ++o)
        if (ae::Ciooutnode* out = AE->io->output(o); out != nullptr && stepOf(out->sourceId) == t.id)
        {
            reset(out->grp);
            reset(out->in);
        }
}

void SourceControl::resized()
{
    using layout::Overlap;
    // Each kind of source shows its own controls in the middle column: a head amp's gain and
    // phantom power, an oscillator's level, frequency and type, a user signal's tap and side.
    const auto shared = Overlap::group1;
    layout::apply({
        {"no connections", *noConnections, {20, 4}},
        {"initialize", *initialize, {8, 94}},
        {"group name", *groupName, {30, 152}},
        {"remote caption", *remoteLabel, {184, 90}},
        {"receive customization", *rcvCust, {184, 338}},
        {"controller caption", *srcCaption, {324, 368}},
        {"controller", *controllerLabel, {356, 368}},
        {"remote source", *remoteSourceLabel, {452, 368}},
        {"meter left", *meters[0], {284, 108}},
        {"meter right", *meters[1], {303, 108}},
        {"meter scale", *scale, {252, 103}},
        {"stereo caption", *stereoLabel, {284, 364}},
        {"mono caption", *monoLabel, {280, 364}},
        {"mute", *mute, {440, 320}, shared},
        {"phantom", *phantom, {450, 100}, shared},
        {"polarity", *pol, {441, 220}, shared},
        {"gain", *gain, {346, 120}, shared},
        {"level", *level, {320, 112}, shared},
        {"frequency", *frequency, {320, 180}, shared},
        {"oscillator type", *oscType, {416, 260}, shared},
        {"routed channel", *channelField, {329, 108}},
        {"routed source", *routedSource, {322, 100}},
        {"tap", *tapSwitch, {326, 192}, shared},
        {"both sides", *sideSwitches[0], {352, 248}, shared},
        {"left side", *sideSwitches[1], {338, 284}, shared},
        {"right side", *sideSwitches[2], {374, 284}, shared},
    });
    // The tiles are 92 wide at steps of 96, which leaves 4 pixels between them.
    for (int k = 0; k < numConns; ++k) layout::apply({{"connection", *conns[k], {40 + 96 * k, 6}}});
    // The captions follow the 48 pixel rows of modeArea.
    for (int k = 0; k < 3; ++k)
        layout::apply({
            {"mode caption", *modeCaptions[k], {80, 242 + 48 * k}},
            {"pair number", *numbers[k], {44 + 30 * k, 194}},
        });
    for (int k = 0; k < numRemotes; ++k) layout::apply({{"remote", *remotes[k], {184, 106 + 56 * k}}});
}

// Draws the panels behind the children. Several depend on whether a child is visible, so the
// refresh sections must have set the visibility before.
void SourceControl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    if (s == nullptr) return;
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 0, 520, 80);
    if (connCount > 0)
    {
        g.setColour(juce::Colour(col_greyscale[0]));
        // Leaves a margin of 4 around the tiles: for two of them the frame runs from 36 to 232,
        // and the tiles from 40 to 228.
        g.fillRect(36, 2, 96 * connCount + 4, 72);
        const auto arrow = Pictures::get("arrowTagS_png");
        g.setColour(juce::Colour(col_greyscale[4]));
        g.drawImageAt(arrow, 6, 28, true);
    }
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 88, 172, 52);
    g.fillRect(0, 148, 172, 244);
    g.fillRect(254, 88, 266, 304);
    if (remoteLabel->isVisible()) g.fillRect(180, 88, 66, 242);
    if (rcvCust->isVisible()) g.fillRect(180, 334, 66, 58);
    if (srcCaption->isVisible())
    {
        g.setColour(juce::Colour(colours::black));
        g.fillRect(remoteLine);
    }
    g.setColour(juce::Colour(col_greyscale[4]));
    // Four thin bars form two corner brackets, one at each side above the mode rows.
    for (const auto& r : {juce::Rectangle<float>(8, 204, 20, 4), juce::Rectangle<float>(8, 204, 4, 28),
                          juce::Rectangle<float>(142, 204, 20, 4), juce::Rectangle<float>(158, 204, 4, 28)})
        g.fillRoundedRectangle(r, 4.0f);
    const int mode = stepOf(s->mode);
    const auto assigned = Pictures::get("connectorAssignedX32Y32_png");
    const auto unassigned = Pictures::get("connectorUnassignedX32Y32_png");
    if (mode == 0)
        g.drawImageAt(assigned, 54, 171);
    else
    {
        // In a pair the connector on the source's own side is drawn as assigned, the other as
        // unassigned. An even index is the left side; mono shows a single assigned connector in
        // the middle.
        const bool left = (s->grpIndex & 1) == 0;
        g.drawImageAt(left ? assigned : unassigned, 24, 171);
        g.drawImageAt(left ? unassigned : assigned, 84, 171);
    }
    const char* const images[3] = {"monoX24Y24_png", "stereoX32Y16_png", "msX32Y16_png"};
    for (int k = 0; k < 3; ++k)
    {
        g.setColour(juce::Colour(k == mode ? modeColours[k] : col_greyscale[0]));
        g.fillRect(8, 242 + 48 * k, 154, 48);
        // The pictures are used as masks and filled with the current colour, so it has to be set
        // again after the row has been filled.
        g.setColour(juce::Colour(k == mode ? col_greyscale[0] : col_greyscale[6]));
        g.drawImageAt(Pictures::get(images[k]), 12, 250 + 48 * k, true);
    }
    for (auto& m : meters) m->repaint();
}
