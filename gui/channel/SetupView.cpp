/*
 * Shows the selected strip's input, tags, filter, EQ, sends and solo state on one page and opens
 * the detailed pages and dialogs from it. Widgets and listeners are bound to functions that pick
 * their node from a strip, while stripChanged() settles what depends on the strip's kind. Model
 * changes arrive in listener_callback(), whose id selects the one section to refresh, and the
 * section methods read the strip afresh. Clicks go the other way, through buttonClicked(), which
 * opens a page or call-out or sets the pop-up parameter that popupSection() reacts to.
 */
#include "gui/channel/SetupView.h"

#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/StripParts.h"
#include "gui/strips/StripModel.h"

#include "core/colors.h"
#include "gui/channel/EqSetup.h"
#include "gui/channel/FeedDots.h"
#include "gui/channel/InputSourceSelect.h"
#include "gui/channel/SetupMainFaders.h"
#include "gui/channel/SetupMixAssignSelect.h"
#include "gui/channel/SetupViewSendDot.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/routing/SetupTagBox.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/TagEditor.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/dynamics_eq/ae_dynamics.h"
#include "model/fx/ae_fx.h"

using stripparts::inputFilter;
using stripparts::sourcedInput;

namespace
{
constexpr uint32_t headerOn = colours::nearWhite;
constexpr uint32_t headerOff = colours::midGrey;
constexpr uint32_t gainColour = colours::mustard;
constexpr uint32_t remoteActive = colours::mustard;
constexpr uint32_t remoteIdle = colours::darkMustard;
constexpr uint32_t warningColour = colours::coral;
constexpr int msInputMode = 2;
constexpr int liveSolo = 0;
constexpr int sipSolo = 2;
// The value of the pop-up parameter that stands for the source picker: buttonClicked() writes it
// and popupSection() compares against it.
constexpr int sourcePopup = 3;

const char* const headerTexts[6] = {"INPUT", "TAGS", "FILTER", "NAME/ICON/COLOR", "EQUALIZER", "MAIN"};
const juce::Rectangle<int> headerBounds[6] = {{2, 6, 340, 36},     {350, 6, 432, 36},   {790, 6, 148, 36},
                                              {350, 148, 432, 36}, {350, 190, 432, 36}, {790, 190, 148, 36}};
// Indexes headers, headerTexts and headerBounds alike, so the three must keep this order.
enum Header
{
    inputHeader,
    tagsHeader,
    filterHeader,
    nameHeader,
    eqHeader,
    mainHeader
};
// Indexes the preview buttons and their tables of places, pages and pictures; a new preview needs
// an entry in each of them.
enum Preview
{
    gatePreview,
    dynPreview,
    ins1Preview,
    ins2Preview,
    eqPreview
};
const juce::Point<int> previewPlaces[5] = {{12, 248}, {12, 314}, {176, 248}, {176, 314}, {176, 378}};
const Page previewPages[5] = {Page::gate, Page::dynamics, Page::insert1, Page::insert2, Page::eq};
// Each preview's strip of model pictures, decoded when the preview first shows: most channels
// show few of them, and the strips are large.
const char* const previewPictures[5] = {"dynpreviewV48RGB_png", "dynpreviewV48RGB_png", "fxpreviewV48RGB_png",
                                        "fxpreviewV48RGB_png", "eqpreviewV48RGB_png"};
// The icon and palette index for each filter model; toolCaption() clamps the model to 0 to 3
// before using them.
const char* const toolIcons[4] = {"tiltX16Y16_png", "sonicmaxX16Y16_png", "allpass1X24Y24_png",
                                  "allpass2X24Y24_png"};
const int toolIconColours[4] = {17, 16, 15, 15};

std::unique_ptr<gui_modules::TextLabel> setupCaption(int w, int h, float font, const char* text)
{
    auto l = std::make_unique<gui_modules::TextLabel>(w, h, font, headerOff, text,
                                                      juce::Justification::centredLeft);
    l->setInterceptsMouseClicks(false, false);
    return l;
}

// Starts with a null image, which previewSection() takes as the sign that the picture strip has
// still to be loaded.
std::unique_ptr<gui_modules::IconButton> previewButton()
{
    auto b = std::make_unique<gui_modules::IconButton>(
        162, 52, juce::Image(), "", gui_modules::IconButton::Style::iconOnly, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    b->iconWidth = 158;
    b->iconHeight = 48;
    b->iconFrame = 0;
    return b;
}

// The effect unit an insert feeds while it is on and reports it working, else null.
ae::Cfxunit* insertUnit(const ae::Cinsert* ins)
{
    // Positions count from 1 and the units array from 0, so position 3 yields units[2]. Position 0
    // or one above numFxUnits names no unit and gives null, as does any status other than "OK".
    if (ins == nullptr || !strips::isOn(ins->on) || AE == nullptr || AE->fx == nullptr) return nullptr;
    const int unit = ins->ins->getPos();
    if (unit < 1 || unit > CaudioEngine::numFxUnits) return nullptr;
    if (ins->stat == nullptr || std::strcmp(ins->stat->getString(false), "OK") != 0) return nullptr;
    return AE->fx->units[unit - 1];
}
} // namespace

// Listeners on the engine's own parameters get their node here; those that depend on the strip
// start with null and are bound or reassigned later. Several share an id because they refresh the
// same section: both cut switches report as the filter model, and both source ids as the input.
SetupView::SetupView(int w, int h)
    : popupListener(this, CE->popup, popupId),
      inputListener(this, nullptr, inputId), sourceIdListeners{ncl::Clistener(this, nullptr, inputId),
                                                               ncl::Clistener(this, nullptr, inputId)},
      filterModelListener(this, nullptr, filterModelId), lcListener(this, nullptr, filterModelId),
      hcListener(this, nullptr, filterModelId), soloModeListener(this, AE->cfg->solo->mode, soloModeId),
      eqOnListener(this, nullptr, eqOnId), bandListener(this, CE->bandidx, bandId),
      eqModelListener(this, nullptr, eqModelId), sourceListener(this, nullptr, sourceId),
      toolListener(this, CE->tool, toolId), tickListener(this, CE->tick, tickId)
{
    setName("SetupView");
    // Strip 0 lends its parameters to the widgets that take a node when they are built; the
    // bindings and stripChanged() replace them with those of the selected strip.
    ae::Cchannel* first = CaudioEngine::stripAt(0);
    for (int k = 0; k < 6; k++)
    {
        auto& b = headers[static_cast<size_t>(k)];
        b = std::make_unique<gui_modules::TxtButton>(headerBounds[k].getWidth(), headerBounds[k].getHeight(),
                                                     headerTexts[k], gui_modules::TxtButton::Fill::filled);
        b->setTextColor(headerOn, headerOff);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    sourceTile = std::make_unique<SourceBox>(1, false);
    sourceButton = std::make_unique<gui_modules::jButton>();
    phantom = std::make_unique<gui_modules::PhantomButton>(48, 88);
    sourceMute = std::make_unique<gui_modules::MuteSoloButton>(66, 36, nullptr, nullptr, "MUTE");
    gain = std::make_unique<gui_modules::Encoder>(120, 36, 13, nullptr);
    trim = std::make_unique<gui_modules::Encoder>(120, 36, gui_modules::Encoder::Style::barFromCentre,
                                                  first->in->trim);
    remote = std::make_unique<gui_modules::TextLabel>(48, 16, 12.0f, colours::black, "",
                                                      juce::Justification::centred);
    tags = std::make_unique<SetupTagBox>();
    mainFaders = std::make_unique<SetupMainFaders>(16, 70);
    pan = std::make_unique<gui_modules::Pan>(72, 72, 1, first->wid, first->pan);
    soloBusCaption = setupCaption(100, 20, 18.0f, "SOLO BUS");
    soloSafeCaption = setupCaption(100, 20, 18.0f, "SOLO SAFE");
    for (auto* c : {soloBusCaption.get(), soloSafeCaption.get()})
        c->setJustificationType(juce::Justification::centred);
    soloBusSwitch =
        std::make_unique<gui_modules::IconSwitch>(96, 48, gui_modules::Pictures::get("headphonesX24Y24_png"),
                                                  gui_modules::Pictures::get("monitorX24Y24_png"), 3);
    soloSafeSwitch =
        std::make_unique<gui_modules::IconSwitch>(96, 48, gui_modules::Pictures::get("unlockX24Y24_png"),
                                                  gui_modules::Pictures::get("lockX24Y24_png"), 0);
    soloSafeSwitch->setSecondColor(colours::lemon);
    loCut = std::make_unique<gui_modules::IconButton>(
        110, 36, juce::Image(), "LO CUT", gui_modules::IconButton::Style::nameBeside, colours::lightGrey,
        gui_modules::IconButton::noBackground, headerOff);
    hiCut = std::make_unique<gui_modules::IconButton>(
        110, 36, juce::Image(), "HI CUT", gui_modules::IconButton::Style::nameBeside, colours::lightGrey,
        gui_modules::IconButton::noBackground, headerOff);
    tool = std::make_unique<gui_modules::IconButton>(
        110, 36, juce::Image(), "TOOL", gui_modules::IconButton::Style::nameBeside, colours::lightGrey,
        gui_modules::IconButton::noBackground, headerOff);
    fltGraph = std::make_unique<gui_modules::FilterGraph>(432, 200, first->flt,
                                                          gui_modules::FilterGraph::Handles::none);
    // Only a picture here: clicks must reach the EQ button that covers both graphs.
    fltGraph->setInterceptsMouseClicks(false, false);
    eqGraph = std::make_unique<gui_modules::EqGraph>(432, 200, first->eq,
                                                     gui_modules::EqGraph::Style::overview, nullptr);
    eqButton = std::make_unique<gui_modules::jButton>();
    for (auto& p : previews) p = previewButton();
    captions[0] = setupCaption(142, 16, 14.0f, "CHANNEL");
    captions[1] = setupCaption(142, 16, 14.0f, "AUX");
    captions[2] = setupCaption(142, 16, 14.0f, "BUS");
    captions[3] = setupCaption(71, 16, 14.0f, "MAIN");
    feeddots::create(dots);
    dotArea = std::make_unique<gui_modules::jButton>();
    // Six is the most previewSection() can use: an input channel's gate, dynamics and two inserts,
    // plus the models of the two effect units those inserts feed.
    for (int k = 0; k < 6; k++)
        previewListeners[static_cast<size_t>(k)] = std::make_unique<ncl::Clistener>(this, nullptr, previewId);

    // Children added later lie in front, so the order matters: the filter graph comes after the EQ
    // graph, and the click areas for source, EQ and feeds come after the things they cover.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             sourceTile.get(), phantom.get(), sourceMute.get(), gain.get(), trim.get(), remote.get(),
             tags.get(), mainFaders.get(), pan.get(), soloBusCaption.get(), soloSafeCaption.get(),
             soloBusSwitch.get(), soloSafeSwitch.get(), loCut.get(), hiCut.get(), tool.get(), eqGraph.get(),
             fltGraph.get()})
        addAndMakeVisible(*c);
    // Previews, captions and dots are added hidden, since whether they show depends on the strip.
    for (auto& p : previews) addChildComponent(*p);
    for (auto& c : captions) addChildComponent(*c);
    for (auto& d : dots) addChildComponent(*d);
    for (juce::Button* b :
         std::initializer_list<juce::Button*>{sourceButton.get(), eqButton.get(), dotArea.get()})
        addAndMakeVisible(*b);
    for (auto& p : previews) p->addListener(this);
    eqSetup = std::make_unique<EqSetup>(CE->cfg->rta->homedisp, CE->cfg->rta->homecol, CE->cfg->rta->hometap,
                                        false);
    addChildComponent(*eqSetup);
    sourcePicker = std::make_unique<InputSourceSelect>(w, h, true);
    addChildComponent(*sourcePicker);
    for (juce::Button* b :
         std::initializer_list<juce::Button*>{sourceButton.get(), eqButton.get(), dotArea.get()})
        b->addListener(this);

    using stripbind::nodeOf;
    // Each binding names the path from a strip to the node wanted, so no widget keeps a node of
    // its own choosing when the selection moves to another strip.
    bind(filterModelListener, nodeOf<inputFilter, &ae::Cchfilter::mdl>);
    bind(lcListener, nodeOf<inputFilter, &ae::Cchfilter::lc>);
    bind(hcListener, nodeOf<inputFilter, &ae::Cchfilter::hc>);
    bind(*loCut, nodeOf<inputFilter, &ae::Cchfilter::lc>);
    bind(*hiCut, nodeOf<inputFilter, &ae::Cchfilter::hc>);
    bind(*tool, nodeOf<inputFilter, &ae::Cchfilter::tf>);
    bind(*fltGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return inputFilter(s); });
    bind(eqModelListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::mdl>);
    bind(eqOnListener, nodeOf<&ae::Cchannel::eq, &ae::Cequalizer::on>);
    bind(*eqGraph, [](ae::Cchannel& s) -> ncl::Cnode* { return s.eq; });
    bind(inputListener, [](ae::Cchannel& s) -> ncl::Cnode* { return sourcedInput(s); });
    // Both the main and the alternative source id are followed, because inputSection() shows
    // whichever of the two is switched in.
    for (int k = 0; k < 2; k++)
        bind(sourceIdListeners[static_cast<size_t>(k)],
             [k](ae::Cchannel& s) -> ncl::Cnode*
             {
                 ae::Cchinput* in = sourcedInput(s);
                 return in != nullptr ? in->id[k] : nullptr;
             });
    bind(*trim, nodeOf<&ae::Cchannel::in, &ae::Cchinput::trim>);
    bind(*soloBusSwitch, [](ae::Cchannel& s) -> ncl::Cnode* { return s.mon; });
    bind(*soloSafeSwitch, [](ae::Cchannel& s) -> ncl::Cnode* { return s.solosafe; });
    follow(*sourcePicker);
    // Comes after all widgets and bindings exist, because stripChanged() uses nearly all of them
    // without testing for null.
    followSelection();
    setSize(w, h);
}

SetupView::~SetupView()
{
    // Takes every listener off its node first, so that no model change can call into a view whose
    // widgets are being destroyed.
    for (ncl::Clistener* l :
         {&popupListener, &inputListener, &filterModelListener, &lcListener, &hcListener, &soloModeListener,
          &eqOnListener, &bandListener, &eqModelListener, &sourceListener, &toolListener, &tickListener})
        l->reassign(nullptr);
    for (auto& l : previewListeners) l->reassign(nullptr);
    for (auto& l : sourceIdListeners) l.reassign(nullptr);
}

void SetupView::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case popupId:
        popupSection();
        break;
    case inputId:
        inputSection();
        break;
    case filterModelId:
        toolCaption();
        break;
    case soloModeId:
        soloSection();
        break;
    case eqOnId:
        graphSection();
        break;
    case bandId:
        // The band parameter counts from 1 and the graph from 0, so position 3 marks band 2 and
        // position 0 passes -1.
        eqGraph->setActiveBand(CE->bandidx->getPos() - 1);
        eqGraph->repaint();
        break;
    case eqModelId:
    case previewId:
        previewSection();
        break;
    case sourceId:
        sourceControls();
        break;
    case toolId:
        eqSetup->followTool();
        break;
    case tickId:
        // Divides the tick down: the dots are read once in dotRefreshTicks ticks, not on each one.
        if (--dotCountdown <= 0)
        {
            dotCountdown = dotRefreshTicks;
            refreshDots();
        }
        break;
    default:
        break;
    }
}

// Sets visibility by the strip's kind and then runs the section methods. A null strip changes
// nothing, so the page keeps showing the last one.
void SetupView::stripChanged(ae::Cchannel* s)
{
    if (s == nullptr) return;
    const bool input = s->kind == ae::CH;
    const bool withSource = s->kind == ae::CH || s->kind == ae::AUX;

    // Filter section: input channels only.
    for (juce::Component* c : std::initializer_list<juce::Component*>{headers[filterHeader].get(),
                                                                      loCut.get(), hiCut.get(), tool.get()})
        c->setVisible(input);
    if (input)
        toolCaption();
    else
        fltGraph->setVisible(false);

    // Without a source the listener is detached and the pointer cleared together, so that
    // sourceControls() cannot act on the previous strip's source. With one, only the tile and its
    // button are shown here; the rest depends on the source and is left to inputSection().
    if (!withSource)
    {
        sourceListener.reassign(nullptr);
        source = nullptr;
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{gain.get(), sourceTile.get(), sourceButton.get(),
                                                     sourceMute.get(), phantom.get(), remote.get()})
            c->setVisible(false);
    }
    else
    {
        sourceTile->setVisible(true);
        sourceButton->setVisible(true);
    }

    // A double click returns the trim to its middle step: with 73 steps, 73 / 2 gives 36.
    if (s->in != nullptr && s->in->trim != nullptr)
        trim->setDoubleClickReturnValue(true, static_cast<double>(s->in->trim->steps() / 2));
    eqGraph->setFilterNode(input ? s->flt : nullptr);
    pan->setParams(s->wid, s->pan);
    // Must come before the pan is placed, because the pan's x depends on whether the faders are
    // visible for this strip.
    mainFaders->setChannel(s->stripPos);
    // The pan moves right where the main faders' boxes do not show.
    layout::apply({{"pan", *pan, {mainFaders->isVisible() ? 812 : 828, 248}}});
    tags->setParam(s->tags);

    // The first three captions and the click area appear together with the dots; the main caption
    // is added for a matrix only.
    const bool feeds = feeddots::show(dots, *s);
    const bool mainDots = s->kind == ae::MTX;
    for (int k = 0; k < 3; k++) captions[static_cast<size_t>(k)]->setVisible(feeds);
    captions[3]->setVisible(mainDots);
    dotArea->setVisible(feeds);

    // Restarts the countdown and reads the dots at once, so a newly selected strip does not show
    // the old one's state until the next refresh.
    dotCountdown = dotRefreshTicks;
    refreshDots();
    if (withSource)
        inputSection();
    else if (msMode)
    {
        msMode = false;
        repaint();
    }
    previewSection();
    soloSection();
    graphSection();
    repaint();
}

// Works out which source feeds the strip and hands it to the tile, the listener and
// sourceControls(). It also runs from listeners, so it checks the strip's kind itself and leaves
// if there is no input to show.
void SetupView::inputSection()
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr || s->in == nullptr || (s->kind != ae::CH && s->kind != ae::AUX)) return;
    // The alternative-source switch chooses between the two ids: off reads id[0], on reads id[1].
    // A missing id counts as source 0.
    const int alt = strips::isOn(s->in->altsrc) ? 1 : 0;
    const int id = s->in->id[alt] != nullptr ? s->in->id[alt]->getPos() : 0;
    source = AE->io->source(id);
    sourceListener.reassign(source);
    sourceTile->setSource(id, nullptr);
    // The warning concerns auxes only; an input channel clears the flag. The page is repainted
    // only when the flag changes, since paint() draws the text directly.
    const bool ms = s->kind == ae::AUX && s->in->mode != nullptr && s->in->mode->getPos() == msInputMode;
    if (ms != msMode)
    {
        msMode = ms;
        repaint();
    }
    sourceControls();
}

// The picker follows the pop-up parameter and is not opened by the click itself, so setting the
// parameter from elsewhere has the same effect. It closes on any other value, and also stays
// closed for a strip without a source, even when the parameter asks for it.
void SetupView::popupSection()
{
    ae::Cchannel* s = selectedStrip();
    const bool withSource = s != nullptr && s->in != nullptr && (s->kind == ae::CH || s->kind == ae::AUX);
    if (withSource && CE->popup->getPos() == sourcePopup)
    {
        sourcePicker->setSource(strips::isOn(s->in->altsrc));
        sourcePicker->setVisible(true);
        sourcePicker->toFront(false);
    }
    else
        sourcePicker->setVisible(false);
}

// Shows the controls the current source really offers. Gain, phantom and the remote label need a
// head amp, meaning a position above 0 and a gain parameter; mute is decided separately. A null
// source hides them all.
void SetupView::sourceControls()
{
    ae::Csource* src = source;
    const bool headAmp = src != nullptr && src->ha != nullptr && src->ha->getPos() > 0 && src->g != nullptr;
    if (headAmp)
    {
        gain->setParam(src->g, gui_modules::Encoder::Style::keep, false, nullptr);
        gain->setVisible(true);
        // Phantom can be used and the gain value is drawn in its active colour only if the remote
        // flag is off and the head amp position is not 1; otherwise the gain stays visible with a
        // grey value.
        const bool local = !strips::isOn(src->ract) && src->ha->getPos() != 1;
        gain->valueLabel.setColour(juce::Label::textColourId, juce::Colour(local ? gainColour : headerOff));
        phantom->available = local;
        phantom->setParam(src->vph);
        phantom->setVisible(true);
        phantom->repaint();
    }
    else
    {
        gain->setVisible(false);
        phantom->setVisible(false);
    }
    if (headAmp && src->rmt != nullptr)
    {
        remote->setText(src->rmt->getString(false), juce::dontSendNotification);
        remote->setVisible(src->rmt->getPos() != 0);
        // Only stored here: paint() fills the rounded box behind the label with it, which is why
        // the method ends with a repaint of the whole page.
        remoteColour = strips::isOn(src->ract) ? remoteActive : remoteIdle;
    }
    else
    {
        remote->setVisible(false);
    }
    if (src != nullptr && src->mute != nullptr)
    {
        sourceMute->setParams(src->mute, src->smute, nullptr, false);
        sourceMute->setVisible(true);
    }
    else
    {
        sourceMute->setVisible(false);
    }
    repaint();
}

// Decides which blocks show a preview, which model picture each one uses, and which nodes are
// listened to for the next change.
void SetupView::previewSection()
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    // The number of nodes in use varies with the strip, so all slots are emptied first; a slot not
    // refilled below would otherwise go on reporting an earlier strip's block.
    for (auto& l : previewListeners) l->reassign(nullptr);
    auto show = [this](int k, bool visible, int frame)
    {
        auto& p = *previews[static_cast<size_t>(k)];
        if (visible && p.icon.isNull()) p.icon = gui_modules::Pictures::get(previewPictures[k]);
        // The frame picks the model's picture from the strip, and a negative model code falls back
        // to the first frame.
        p.iconFrame = std::max(0, frame);
        p.setVisible(visible);
        // Previews are placed here and not in resized().
        layout::apply({{"preview", p, {previewPlaces[k].x, previewPlaces[k].y}}});
        p.repaint();
    };
    // Counts the slots handed out so far; each call of listen() takes the next one, so the order
    // of calls does not matter but their number must stay within six.
    int l = 0;
    auto listen = [&](ncl::Cnode* n) { previewListeners[static_cast<size_t>(l++)]->reassign(n); };
    if (s->kind == ae::CH) listen(s->gate);
    listen(s->dyn);
    listen(s->preins);
    if (s->kind != ae::AUX) listen(s->postins);

    // The EQ preview goes by the model alone and shows even with the EQ switched off, whereas gate
    // and dynamics must be on.
    show(eqPreview, s->eq != nullptr && s->eq->mdl != nullptr && s->eq->mdl->getPos() != 0,
         s->eq != nullptr ? s->eq->getModelCode(-1) : 0);
    show(gatePreview, s->gate != nullptr && strips::isOn(s->gate->on),
         s->gate != nullptr ? s->gate->getModelCode(-1) : 0);
    show(dynPreview, s->dyn != nullptr && strips::isOn(s->dyn->on),
         s->dyn != nullptr ? s->dyn->getModelCode(-1) : 0);
    const std::pair<int, ae::Cinsert*> inserts[] = {{ins1Preview, s->preins}, {ins2Preview, s->postins}};
    for (auto [k, ins] : inserts)
    {
        ae::Cfxunit* unit = insertUnit(ins);
        // The unit's model is followed only while the insert feeds it; the insert itself is
        // listened to above in any case.
        if (unit != nullptr) listen(unit->mdl);
        show(k, unit != nullptr, unit != nullptr ? unit->getModelCode(-1) : 0);
    }
}

// Both pairs of caption and switch occupy the same place, so at most one may show: the bus switch
// in live mode, the safe switch in mode 2 when the strip has a solo-safe parameter, and neither in
// other modes.
void SetupView::soloSection()
{
    ae::Cchannel* s = selectedStrip();
    const int mode = AE->cfg->solo->mode->getPos();
    const bool live = mode == liveSolo;
    soloBusCaption->setVisible(live);
    soloBusSwitch->setVisible(live);
    const bool safe = !live && mode == sipSolo && s != nullptr && s->solosafe != nullptr;
    soloSafeCaption->setVisible(safe);
    soloSafeSwitch->setVisible(safe);
}

// With the EQ on, the EQ graph also receives an input channel's filter. With it off, the separate
// filter graph is laid over the EQ graph instead; other kinds never show it.
void SetupView::graphSection()
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    const bool input = s->kind == ae::CH;
    const bool eqOn = s->eq != nullptr && strips::isOn(s->eq->on);
    eqGraph->setFilterNode(eqOn && input ? s->flt : nullptr);
    fltGraph->setVisible(input && !eqOn);
    if (fltGraph->isVisible()) fltGraph->toFront(false);
    // Has to follow the line above: raising the filter graph would leave it in front of the button
    // that takes the clicks for both graphs.
    eqButton->toFront(false);
}

// Gives the tool button the name, icon and colour of the filter model. Strips without a filter
// leave it as it was; stripChanged() hides it for them.
void SetupView::toolCaption()
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr || s->flt == nullptr || s->flt->mdl == nullptr) return;
    const int m = juce::jlimit(0, 3, s->flt->mdl->getPos());
    tool->name.setText(s->flt->mdl->getString(true), juce::dontSendNotification);
    tool->icon = gui_modules::Pictures::get(toolIcons[m]);
    tool->onColor = col_fixcol[toolIconColours[m]];
    tool->repaint();
}

void SetupView::refreshDots()
{
    if (ae::Cchannel* s = selectedStrip()) feeddots::refresh(dots, *s);
}

// Compares the button with each known one in turn; what is left over can only be a preview, found
// by its index and opened on the matching page.
void SetupView::buttonClicked(juce::Button* b)
{
    if (b == headers[inputHeader].get())
        pages::open(Page::input);
    else if (b == headers[mainHeader].get())
        pages::open(Page::mainSends);
    else if (b == headers[eqHeader].get() || b == eqButton.get())
        pages::open(Page::eq);
    else if (b == headers[filterHeader].get())
        pages::openFrom(Page::filter);
    else if (b == headers[tagsHeader].get())
        juce::CallOutBox::launchAsynchronously(std::make_unique<TagEditor>(false), b->getScreenBounds(),
                                               nullptr);
    else if (b == headers[nameHeader].get())
    {
        // The editor is given the selected index before it is moved into the call-out box, which
        // owns it from then on.
        auto editor = std::make_unique<SetupIconColName>();
        editor->setChannel(CE->selidx->getPos());
        juce::CallOutBox::launchAsynchronously(std::move(editor), b->getScreenBounds(), nullptr);
    }
    else if (b == sourceButton.get())
        CE->popup->setPos(sourcePopup, false, 0);
    else if (b == dotArea.get())
        feeddots::configure(*b);
    else
    {
        for (int k = 0; k < 5; k++)
            if (b == previews[static_cast<size_t>(k)].get()) pages::open(previewPages[k]);
    }
}

// Places everything with a fixed position. The pan and the previews are absent because
// stripChanged() and previewSection() place them.
void SetupView::resized()
{
    using layout::Overlap;
    // The source button lies over the source tile it opens, the EQ button over the graphs.
    const juce::Rectangle<int> source = sourceTile->getBounds().withPosition(16, 70);
    layout::apply({
        {"source", *sourceTile, source, Overlap::group1},
        {"source button", *sourceButton, source, Overlap::group1},
        {"source picker", *sourcePicker, getLocalBounds(), Overlap::cover},
        {"phantom", *phantom, {140, 80}},
        {"source mute", *sourceMute, {40, 194}},
        {"gain", *gain, {204, 82}},
        {"trim", *trim, {204, 138}},
        {"remote", *remote, {140, 64}},
        {"tags", *tags, {362, 64}},
        {"main faders", *mainFaders, {900, 250}},
        {"solo bus caption", *soloBusCaption, {814, 344, 100, 20}},
        {"solo safe caption", *soloSafeCaption, {814, 344, 100, 20}},
        {"solo bus", *soloBusSwitch, {816, 372}},
        {"solo safe", *soloSafeSwitch, {816, 372}},
        {"low cut", *loCut, {804, 56}},
        {"high cut", *hiCut, {804, 100}},
        {"tool", *tool, {804, 144}},
        {"filter graph", *fltGraph, {350, 232}, Overlap::group2},
        {"eq graph", *eqGraph, {350, 232}, Overlap::group2},
        {"eq button", *eqButton, {350, 232, 432, 200}, Overlap::group2},
        {"channel caption", *captions[0], {20, 54}},
        {"aux caption", *captions[1], {20, 166}},
        {"bus caption", *captions[2], {20, 206}},
        {"main caption", *captions[3], {20, 264}},
        {"feed area", *dotArea, {10, 48, 160, 248}},
        {"rta settings", *eqSetup, getLocalBounds(), Overlap::cover},
    });
    for (int k = 0; k < 6; k++)
        layout::apply({{"header", *headers[static_cast<size_t>(k)], headerBounds[k]}});
    // The dots start at the same x as their captions.
    feeddots::place(dots, 20);
}

void SetupView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    // The header's visibility stands for the whole filter section, so its title bar and panel are
    // left out together when the strip is not an input channel.
    const bool filter = headers[filterHeader]->isVisible();
    g.setColour(juce::Colour(col_greyscale[1]));
    for (int k = 0; k < 6; k++)
        if (k != filterHeader || filter) g.fillRect(headerBounds[k]);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 48, 340, 384);
    g.fillRect(350, 48, 432, 94);
    g.fillRect(350, 232, 432, 200);
    g.fillRect(790, 232, 148, 200);
    if (filter) g.fillRect(790, 48, 148, 136);
    if (remote->isVisible())
    {
        g.setColour(juce::Colour(remoteColour));
        g.fillRoundedRectangle(remote->getBounds().toFloat(), 8.0f);
    }
    // The warning is painted straight onto the page, in the area beside the source mute button,
    // and has no component of its own; whoever changes msMode must therefore repaint.
    if (!msMode) return;
    g.drawImageAt(gui_modules::Pictures::get("exclamationX16Y16_png"), 150, 196);
    g.setColour(juce::Colour(warningColour));
    g.setFont(fonts::plain(16.0f));
    g.drawText("M/S MODE", 184, 194, 140, 18, juce::Justification::centred, false);
    g.drawText("NOT SUPPORTED", 184, 210, 140, 18, juce::Justification::centred, false);
}
