#include "gui/channel/InputView.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/DelayTexts.h"
#include "gui/channel/InputSourceSelect.h"
#include "gui/channel/MtxDirectSource.h"
#include "gui/channel/SetupViewSendDot.h"
#include "gui/channel/StripParts.h"
#include "gui/routing/SourceBox.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FaderScale.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/PhantomButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TrimBalance.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_mtxdirect.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

using stripparts::inputFilter;
using stripparts::sourcedInput;

namespace
{
const char* const mainAltTexts[] = {"MAIN", "ALT", nullptr};
const char* const autoTexts[] = {"INDIVIDUAL", "GLOBAL", nullptr};

struct ToolButtonLook
{
    const char* picture;
    unsigned lit;
};
const ToolButtonLook toolButtonLooks[] = {{"tiltX16Y16_png", colours::cyan},
                                          {"sonicmaxX16Y16_png", colours::amber},
                                          {"allpass1X24Y24_png", colours::lemon},
                                          {"allpass2X24Y24_png", colours::lemon}};

bool takesSources(const ae::Cchannel& s)
{
    return (s.kind == ae::CH || s.kind == ae::AUX) && s.in != nullptr;
}

// A matrix's direct input.
ae::Cmtxdirect* directInput(ae::Cchannel& s)
{
    return s.kind == ae::MTX ? s.dir : nullptr;
}

// The delay the page shows: an input's own, or a bus's output delay; null members where none.
struct DelayPars
{
    ncl::CparBool* on = nullptr;
    ncl::CparEnum* unit = nullptr;
    ncl::CparLinFloat* value = nullptr;
};

DelayPars delayOf(const ae::Cchannel& s)
{
    if (s.in != nullptr && s.in->dly != nullptr) return {s.in->dlyon, s.in->dlymode, s.in->dly};
    if (s.kind == ae::BUS && s.dly != nullptr) return {s.dly->on, s.dly->mode, s.dly->dly};
    return {};
}

template <auto member> ncl::Cnode* delayNode(ae::Cchannel& s)
{
    return delayOf(s).*member;
}

std::unique_ptr<gui_modules::TextLabel>
inputLabel(int w, int h, float size, uint32_t colour, const char* text,
           juce::Justification justification = juce::Justification::centred)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, size, colour, text, justification);
}

std::unique_ptr<gui_modules::IconButton> inputIconButton(int w, const char* picture, const char* caption,
                                                         unsigned lit,
                                                         unsigned captionColour = col_greyscale[8])
{
    auto b = std::make_unique<gui_modules::IconButton>(
        w, 64, gui_modules::Pictures::get(picture), caption, gui_modules::IconButton::Style::iconAboveName,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    b->onColor = lit;
    b->offColor = col_greyscale[5];
    b->name.setColour(juce::Label::textColourId, juce::Colour(captionColour));
    return b;
}

ae::Csource* sourceOf(int id)
{
    return id > 0 ? AE->io->source(id) : nullptr;
}
} // namespace

InputView::InputView(int w, int h)
    : pickerListener(this, CE->popup2, pickerId), delayListener(this, nullptr, delayId),
      delayOnListener(this, nullptr, delayId), mainListener(this, nullptr, mainSourceId),
      altListener(this, nullptr, altSourceId), toolListener(this, nullptr, toolId),
      sourceListener(this, nullptr, sourceStateId), altSwitchListener(this, nullptr, altSwitchId),
      directInListener(this, nullptr, directId), directOnListener(this, nullptr, directId),
      modeListener(this, nullptr, modeId), unitListener(this, nullptr, delayUnitId),
      tickListener(this, CE->tick, tickId)
{
    setName("InputView");
    overlay = std::make_unique<InputSourceSelect>(w, h, false);
    addChildComponent(*overlay);

    feeddots::create(dots);
    for (auto& d : dots) addChildComponent(*d);
    const char* const feedTexts[] = {"CHANNEL", "AUX", "BUS", "MAIN"};
    for (int k = 0; k < 4; k++)
    {
        auto& t = feedTitles[static_cast<size_t>(k)];
        t = inputLabel(k < 3 ? 214 : 144, 16, 14.0f, col_greyscale[6], feedTexts[k]);
        addChildComponent(*t);
    }
    feedArea = std::make_unique<gui_modules::jButton>();
    feedArea->addListener(this);
    addChildComponent(*feedArea);

    const uint32_t text = colours::lightGrey;
    inputTitle = inputLabel(340, 36, 18.0f, text, "CHANNEL INPUT");
    trimTitle = inputLabel(420, 36, 18.0f, text, "TRIM & BALANCE");
    selectTitle = inputLabel(167, 36, 18.0f, text, "INPUT SELECT");
    enableTitle = inputLabel(120, 36, 18.0f, text, "ENABLE", juce::Justification::centredLeft);
    delayTitle = inputLabel(256, 36, 18.0f, text, "DELAY (POST)");
    for (auto& l : delayScale) l = inputLabel(40, 24, 12.0f, text, "", juce::Justification::centredRight);

    filter =
        std::make_unique<gui_modules::TxtButton>(256, 36, "FILTER", gui_modules::TxtButton::Fill::filled);
    filter->setTextColor(colours::nearWhite, colours::midGrey);
    filter->addListener(this);
    lowCut = inputIconButton(64, "locutX16Y16_png", "LOCUT", col_fixcol[14]);
    highCut = inputIconButton(64, "hicutX16Y16_png", "HICUT", col_fixcol[14]);
    tool = inputIconButton(64, "favX16Y16_png", "TOOL", col_fixcol[17]);

    mainAlt = std::make_unique<gui_modules::MultiSwitch>(156, 36, gui_modules::MultiSwitch::Layout::row2,
                                                         nullptr, mainAltTexts, false);
    mainAlt->setColors(col_fixcol[14], col_fixcol[7], 1, 1, 1);
    // The boxes go in before their click areas, which lie over them.
    mainBox = std::make_unique<SourceBox>(1, true);
    altBox = std::make_unique<SourceBox>(2, true);
    addAndMakeVisible(*mainBox);
    addAndMakeVisible(*altBox);
    mainArea = std::make_unique<gui_modules::jButton>();
    altArea = std::make_unique<gui_modules::jButton>();
    mainArea->addListener(this);
    altArea->addListener(this);
    gain = std::make_unique<gui_modules::Fader>(56, 160, gui_modules::FaderStyle::besideScale, nullptr, false,
                                                true);
    gain->fillColour = col_fixcol[16];
    gain->backColour = col_greyscale[1];
    phantom = std::make_unique<gui_modules::PhantomButton>(48, 88);
    remote = inputLabel(48, 16, 14.0f, colours::black, "AES X");
    autoSwitch = std::make_unique<gui_modules::MultiSwitch>(
        112, 72, gui_modules::MultiSwitch::Layout::stacked2, nullptr, autoTexts, false);
    autoSwitch->setColors(colours::steelBlue, colours::mustard, 1, 1, 1);
    trim = std::make_unique<gui_modules::TrimBalance>(276, 366, nullptr);
    invert = inputIconButton(56, "invertX24Y24_png", "INVERT", col_fixcol[13]);
    mono = inputIconButton(56, "monoX24Y24_png", "MONO", colours::steelBlue);

    meterScale = std::make_unique<gui_modules::MeterScale>(30, 264, gui_modules::Meter::Type::leds37,
                                                           gui_modules::MeterScale::Captions::column);
    meterScale->setColor(col_greyscale[6]);
    meterL = std::make_unique<gui_modules::Meter>(13, 256, gui_modules::Meter::Type::leds37,
                                                  gui_modules::Meter::Source::stripInput,
                                                  gui_modules::Meter::Orientation::vertical);
    meterR = std::make_unique<gui_modules::Meter>(13, 256, gui_modules::Meter::Type::leds37,
                                                  gui_modules::Meter::Source::stripInput,
                                                  gui_modules::Meter::Orientation::vertical);
    meterR->side = true;
    lrLabel = inputLabel(32, 16, 12.0f, text, "L    R");
    inLabel = inputLabel(32, 16, 12.0f, text, "IN");

    directOn = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    const int aes = ae::Csource::grpoffset[11];
    tiles[0] = std::make_unique<MtxDirectSource>(1, colours::olive, 0, "", "AES", AE->io->source(aes));
    tiles[1] = std::make_unique<MtxDirectSource>(2, colours::olive, 602, "PHONES", "PH", nullptr);
    tiles[2] = std::make_unique<MtxDirectSource>(3, colours::olive, 503, "SPEAKERS", "SPK", nullptr);
    tiles[3] = std::make_unique<MtxDirectSource>(4, colours::lemon, 12, "SOLO BUS", "S", nullptr);
    directInvert =
        inputIconButton(56, "invertX24Y24_png", "INVERT", colours::springGreen, colours::lightGrey);
    directFader = std::make_unique<gui_modules::Fader>(64, 298, gui_modules::FaderStyle::besideScale, nullptr,
                                                       false, true);
    directFader->fillColour = colours::amber;
    directFader->backColour = col_greyscale[1];
    directScale = std::make_unique<gui_modules::FaderScale>(30, 298, 2);
    directScale->setColor(colours::lightGrey);

    delayOn = inputIconButton(64, "delayX24Y24_png", "DELAY", col_fixcol[15]);
    delayUnit = std::make_unique<gui_modules::MultiSwitch>(
        96, 160, gui_modules::MultiSwitch::Layout::stacked4, nullptr, stripparts::delayUnitTexts, true);
    delayUnit->setColors(colours::slateBlue, 1, 1, 1, 1);
    delayFader = std::make_unique<gui_modules::Fader>(64, 236, gui_modules::FaderStyle::marginInBackground,
                                                      nullptr, false, true);
    delayFader->fillColour = col_fixcol[15];
    delayFader->backColour = col_greyscale[1];

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             inputTitle.get(),  trimTitle.get(),   selectTitle.get(), enableTitle.get(), delayTitle.get(),
             filter.get(),      lowCut.get(),      highCut.get(),     tool.get(),        mainAlt.get(),
             mainArea.get(),    altArea.get(),     gain.get(),        phantom.get(),     autoSwitch.get(),
             trim.get(),        invert.get(),      mono.get(),        meterScale.get(),  meterL.get(),
             meterR.get(),      lrLabel.get(),     inLabel.get(),     directOn.get(),    directInvert.get(),
             directFader.get(), directScale.get(), delayOn.get(),     delayUnit.get(),   delayFader.get()})
        addAndMakeVisible(c);
    addChildComponent(*remote);
    for (auto& l : delayScale) addAndMakeVisible(*l);
    for (auto& t : tiles) addAndMakeVisible(*t);
    overlay->toFront(false);

    setSize(w, h);
    using stripbind::nodeOf;
    bind(mainListener,
         [](ae::Cchannel& s) -> ncl::Cnode* { return takesSources(s) ? s.in->id[0] : nullptr; });
    bind(altListener, [](ae::Cchannel& s) -> ncl::Cnode* { return takesSources(s) ? s.in->id[1] : nullptr; });
    bind(altSwitchListener, nodeOf<sourcedInput, &ae::Cchinput::altsrc>);
    bind(modeListener, nodeOf<sourcedInput, &ae::Cchinput::mode>);
    bind(*mainAlt, nodeOf<sourcedInput, &ae::Cchinput::altsrc>);
    bind(*autoSwitch, nodeOf<sourcedInput, &ae::Cchinput::srcauto>);
    bind(*phantom, nodeOf<sourcedInput, &ae::Cchinput::vph>);
    bind(*mono, [](ae::Cchannel& s) -> ncl::Cnode* { return takesSources(s) ? nullptr : s.busmono; });
    bind(*invert, nodeOf<&ae::Cchannel::in, &ae::Cchinput::inv>);
    bind(*delayFader, delayNode<&DelayPars::value>);
    bind(*delayOn, delayNode<&DelayPars::on>);
    bind(*delayUnit, delayNode<&DelayPars::unit>);
    bind(delayListener, delayNode<&DelayPars::value>);
    bind(delayOnListener, delayNode<&DelayPars::on>);
    bind(unitListener, delayNode<&DelayPars::unit>);
    bind(directInListener, nodeOf<directInput, &ae::Cmtxdirect::in>);
    bind(directOnListener, nodeOf<directInput, &ae::Cmtxdirect::on>);
    bind(*directOn, nodeOf<directInput, &ae::Cmtxdirect::on>);
    bind(*directInvert, nodeOf<directInput, &ae::Cmtxdirect::inv>);
    bind(*directFader, nodeOf<directInput, &ae::Cmtxdirect::lvl>);
    bind(toolListener, nodeOf<inputFilter, &ae::Cchfilter::mdl>);
    bind(*lowCut, nodeOf<inputFilter, &ae::Cchfilter::lc>);
    bind(*highCut, nodeOf<inputFilter, &ae::Cchfilter::hc>);
    bind(*tool, nodeOf<inputFilter, &ae::Cchfilter::tf>);
    follow(*overlay);
    followSelection();
    listener_callback(delayUnitId, nullptr);
}

InputView::~InputView()
{
    for (ncl::Clistener* l : {&pickerListener, &delayListener, &delayOnListener, &mainListener, &altListener,
                              &toolListener, &sourceListener, &altSwitchListener, &directInListener,
                              &directOnListener, &modeListener, &unitListener, &tickListener})
        l->reassign(nullptr);
}

void InputView::listener_callback(int id, ncl::Cnode*)
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    switch (id)
    {
    case pickerId:
        picker(*s);
        break;
    case delayId:
    case delayUnitId:
        delayShown(*s, id);
        break;
    case mainSourceId:
        if (takesSources(*s)) mainSource(*s, true);
        break;
    case altSourceId:
        if (takesSources(*s)) altBox->setSource(s->in->id[1]->getPos(), nullptr);
        break;
    case sourceStateId:
        if (takesSources(*s)) mainSource(*s, false);
        break;
    case toolId:
        toolModel(*s);
        break;
    case altSwitchId:
        repaint(2, 106, 340, 326);
        break;
    case directId:
        direct(*s);
        break;
    case modeId:
        meterLayout(*s);
        break;
    case tickId:
        if (--feedCountdown <= 0)
        {
            feedCountdown = feedRefreshTicks;
            feeddots::refresh(dots, *s);
        }
        break;
    default:
        break;
    }
}

void InputView::stripChanged(ae::Cchannel* strip)
{
    if (strip == nullptr) return;
    ae::Cchannel& s = *strip;
    const bool sources = takesSources(s);
    if (sources)
    {
        mainSource(s, true);
        altBox->setSource(s.in->id[1]->getPos(), nullptr);
        layout::apply({
            {"main source area", *mainArea, mainBox->getBounds(), layout::Overlap::group2},
            {"alt source area", *altArea, altBox->getBounds(), layout::Overlap::group3},
        });
    }
    else
    {
        CE->popup2->setPos(0);
        sourceListener.reassign(nullptr);
        gain->setParam(nullptr);
        for (juce::Component* c :
             std::initializer_list<juce::Component*>{gain.get(), phantom.get(), remote.get()})
            c->setVisible(false);
    }
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             mainBox.get(), altBox.get(), mainArea.get(), altArea.get(), mainAlt.get(), autoSwitch.get(),
             inputTitle.get(), selectTitle.get()})
        c->setVisible(sources);
    mono->setVisible(!sources);

    trim->setParam(&s);

    const DelayPars d = delayOf(s);
    const bool delay = d.value != nullptr;
    if (delay)
        delayTitle->setText(s.kind == ae::AUX ? "DELAY (PRE)" : "DELAY (POST)", juce::dontSendNotification);
    for (juce::Component* c : std::initializer_list<juce::Component*>{delayTitle.get(), delayFader.get(),
                                                                      delayOn.get(), delayUnit.get()})
        c->setVisible(delay);
    for (auto& l : delayScale) l->setVisible(delay);

    const bool matrix = directInput(s) != nullptr;
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             enableTitle.get(), directOn.get(), directInvert.get(), directFader.get(), directScale.get()})
        c->setVisible(matrix);
    for (auto& t : tiles) t->setVisible(matrix);
    if (matrix) direct(s);

    const bool input = inputFilter(s) != nullptr;
    if (input) toolModel(s);
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{filter.get(), lowCut.get(), highCut.get(), tool.get()})
        c->setVisible(input);

    const bool feeds = feeddots::show(dots, s);
    for (int k = 0; k < 3; k++) feedTitles[static_cast<size_t>(k)]->setVisible(feeds);
    feedTitles[3]->setVisible(s.kind == ae::MTX);
    feedArea->setVisible(feeds);

    meterL->index = s.stripPos;
    meterR->index = s.stripPos;
    feeddots::refresh(dots, s);
    if (delay) delayShown(s, channelId);
    meterLayout(s);
    repaint();
}

void InputView::picker(ae::Cchannel& s)
{
    const int value = CE->popup2->getPos();
    if (value > 0 && takesSources(s))
    {
        overlay->setSource(value > 1);
        overlay->setVisible(true);
        overlay->toFront(false);
        return;
    }
    overlay->setVisible(false);
}

void InputView::delayShown(ae::Cchannel& s, int id)
{
    const DelayPars d = delayOf(s);
    if (d.value == nullptr) return;
    const uint32_t colour = delaytexts::faderColour(d.on->getPos() > 0);
    delayFader->fillColour = colour;
    delayFader->backColour = colour;
    delayFader->repaint();
    const int unit = d.unit->getPos();
    delaytexts::showInAllUnits(*delayUnit, unit, d.value->value.load());
    if (id == delayId) return;
    delaytexts::rescale(*d.value, delayScale, unit);
    if (id == delayUnitId) delayFader->setRange(0.0, static_cast<double>(d.value->steps()), 1.0);
}

void InputView::mainSource(ae::Cchannel& s, bool rebind)
{
    ae::Csource* src = sourceOf(s.in->id[0]->getPos());
    if (rebind)
    {
        mainBox->setSource(s.in->id[0]->getPos(), nullptr);
        const bool external = src != nullptr && !src->internal;
        gain->setParam(external ? s.in->g : nullptr);
        sourceListener.reassign(external ? src : nullptr);
    }
    if (src == nullptr || src->internal || src->ha == nullptr || src->ha->getPos() < 1)
    {
        gain->setVisible(false);
        phantom->setVisible(false);
        remote->setVisible(false);
    }
    else
    {
        const bool remoteActive = src->ract != nullptr && src->ract->getPos() > 0;
        const bool active = !remoteActive && src->ha->getPos() != 1;
        gain->setVisible(true);
        phantom->setVisible(true);
        gain->fillColour = active ? colours::mustard : colours::midGrey;
        gain->backColour = active ? colours::white : colours::midGrey;
        gain->repaint();
        if (src->rmt != nullptr)
        {
            remote->setText(juce::String::fromUTF8(src->rmt->getString(false)), juce::dontSendNotification);
            remote->setVisible(src->rmt->getPos() != 0);
            remoteFill = remoteActive ? colours::mustard : colours::darkMustard;
        }
        else
        {
            remote->setVisible(false);
        }
    }
    repaint(remote->getBounds().expanded(2));
}

void InputView::toolModel(ae::Cchannel& s)
{
    if (s.flt == nullptr || s.flt->mdl == nullptr) return;
    const int m = juce::jlimit(0, 3, s.flt->mdl->getPos());
    tool->icon = gui_modules::Pictures::get(toolButtonLooks[m].picture);
    tool->onColor = toolButtonLooks[m].lit;
    if (tool->name.isVisible())
        tool->name.setText(juce::String::fromUTF8(ae::Cchfilter::toolstrings[4 + m]),
                           juce::dontSendNotification);
    tool->repaint();
}

void InputView::direct(ae::Cchannel& s)
{
    const bool on = s.dir->on->getPos() > 0;
    const int in = s.dir->in->getPos();
    for (int k = 0; k < tileCount; k++) tiles[static_cast<size_t>(k)]->select(on && in == k + 1);
    directFader->fillColour = on ? colours::white : colours::midGrey;
    directFader->backColour = on ? colours::skyBlue : colours::midGrey;
    directFader->repaint();
    repaint(916, 56, 96, 280);
}

void InputView::meterLayout(ae::Cchannel& s)
{
    const bool stereo =
        s.kind >= ae::BUS || (s.in != nullptr && s.in->mode != nullptr && s.in->mode->getPos() != 0);
    inLabel->setVisible(!stereo);
    lrLabel->setVisible(stereo);
    meterR->setVisible(stereo);
    // A mono input's one meter stands where the stereo pair's middle is.
    layout::apply({
        {"meter scale", *meterScale, {stereo ? 662 : 672, 58}},
        {"meter left", *meterL, {stereo ? 700 : 710, 62}},
    });
}

void InputView::buttonClicked(juce::Button* b)
{
    if (b == filter.get())
        pages::openFrom(Page::filter);
    else if (b == mainArea.get())
    {
        CE->popup2->setPos(1);
    }
    else if (b == altArea.get())
    {
        CE->popup2->setPos(2);
    }
    else if (b == feedArea.get())
    {
        feeddots::configure(*b);
    }
}

void InputView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    const ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    const juce::Colour panel(colours::panelGrey);
    if (takesSources(*s))
    {
        g.setColour(panel);
        g.fillRect(2, 6, 340, 36);
        g.fillRect(2, 48, 340, 52);
        g.setColour(juce::Colour(col_greyscale[5]));
        g.fillRect(32, 74, 52, 2);
        g.fillRect(32, 74, 2, 20);
        g.fillRect(258, 74, 52, 2);
        g.fillRect(308, 74, 2, 20);
        g.setColour(juce::Colour(col_greyscale[2]));
        g.fillRect(2, 106, 167, 326);
        g.fillRect(175, 106, 167, 167);
        g.setColour(juce::Colour(col_greyscale[5]));
        if (s->in->altsrc->getPos() > 0)
            g.drawRect(175, 106, 167, 167, 4);
        else
            g.drawRect(2, 106, 167, 326, 4);
        g.setColour(panel);
        g.fillRect(175, 279, 167, 36);
        g.fillRect(175, 321, 167, 110);
        if (remote->isVisible())
        {
            g.setColour(juce::Colour(remoteFill));
            g.fillRoundedRectangle(remote->getBounds().toFloat(), 7.0f);
        }
    }
    else
    {
        g.setColour(panel);
        g.fillRect(64, 6, 214, 36);
        g.fillRect(64, 48, 214, 264);
        g.setColour(juce::Colour(colours::lightGrey));
        g.setFont(fonts::plain(24.0f));
        const char* feed = s->kind == ae::BUS    ? "BUS FEED"
                           : s->kind == ae::MAIN ? "MAIN FEED"
                                                 : "MATRIX FEED";
        g.drawText(feed, 64, 6, 214, 36, juce::Justification::centred);
    }
    g.setColour(panel);
    g.fillRect(348, 6, 420, 36);
    g.fillRect(348, 48, 420, 382);
    if (s->kind == ae::CH)
    {
        g.fillRect(774, 6, 256, 36);
        g.fillRect(774, 48, 256, 82);
    }
    if (s->kind <= ae::BUS)
    {
        g.fillRect(774, 136, 256, 36);
        g.fillRect(774, 178, 256, 252);
    }
    if (s->kind == ae::MTX && s->dir != nullptr)
    {
        g.fillRect(774, 6, 256, 36);
        g.fillRect(774, 48, 256, 382);
        g.setColour(juce::Colour(colours::lightGrey));
        g.setFont(fonts::plain(24.0f));
        g.drawText("DIRECT INPUT", 774, 6, 256, 36, juce::Justification::centred);
        g.setColour(juce::Colour(col_greyscale[0]));
        for (auto& t : tiles)
            g.fillRoundedRectangle(static_cast<float>(t->getX() - 4), static_cast<float>(t->getY() - 4),
                                   88.0f, 64.0f, 2.0f);
        const int in = s->dir->in->getPos();
        if (in >= 1 && in <= tileCount)
        {
            const auto& t = *tiles[static_cast<size_t>(in - 1)];
            g.setColour(juce::Colour(s->dir->on->getPos() > 0 ? colours::mustard : colours::darkMustard));
            g.drawRoundedRectangle(static_cast<float>(t.getX() - 2), static_cast<float>(t.getY() - 2), 84.0f,
                                   60.0f, 2.0f, 2.0f);
        }
    }
    meterL->repaint();
    meterR->repaint();
}

void InputView::resized()
{
    using layout::Overlap;
    // The click areas lie over the source boxes they open.
    const juce::Rectangle<int> mainSource = mainBox->getBounds().withPosition(28, 132);
    const juce::Rectangle<int> altSource = altBox->getBounds().withPosition(202, 132);
    layout::apply({
        {"source picker", *overlay, getLocalBounds(), Overlap::cover},
        {"input title", *inputTitle, {2, 6}},
        {"trim title", *trimTitle, {348, 6}},
        {"input select title", *selectTitle, {175, 279}},
        {"direct enable title", *enableTitle, {784, 60}},
        {"delay title", *delayTitle, {774, 136}},
        {"filter", *filter, {774, 6}},
        {"low cut", *lowCut, {788, 60}},
        {"high cut", *highCut, {866, 60}},
        {"tool", *tool, {944, 60}},
        {"delay on", *delayOn, {928, 360}},
        {"delay unit", *delayUnit, {912, 188}},
        {"delay", *delayFader, {824, 188}},
        {"main or alt", *mainAlt, {92, 56}},
        {"feed area", *feedArea, {64, 48, 214, 264}},
        {"main source", *mainBox, mainSource, Overlap::group2},
        {"main source area", *mainArea, mainSource, Overlap::group2},
        {"alt source", *altBox, altSource, Overlap::group3},
        {"alt source area", *altArea, altSource, Overlap::group3},
        {"gain", *gain, {30, 260}},
        {"phantom", *phantom, {96, 280}},
        {"remote", *remote, {96, 260}},
        {"auto select", *autoSwitch, {202, 340}},
        {"trim and balance", *trim, {356, 56}},
        {"invert", *invert, {704, 348}},
        {"mono", *mono, {640, 348}},
        {"meter caption stereo", *lrLabel, {700, 320}},
        {"meter caption mono", *inLabel, {700, 320}},
        {"meter right", *meterR, {718, 62}},
        {"direct on", *directOn, {860, 60}},
        {"direct invert", *directInvert, {936, 348}},
        // The scale's right edge touches the fader.
        {"direct level", *directFader, {822, 112}, Overlap::group1},
        {"direct scale", *directScale, {793, 113}, Overlap::group1},
    });
    for (size_t j = 0; j < delayScale.size(); j++)
        layout::apply({{"delay scale", *delayScale[j], {780, 187 + 42 * static_cast<int>(j)}}});
    feeddots::place(dots, 100);
    const int feedTitleY[] = {54, 166, 206, 264};
    for (int k = 0; k < 4; k++)
        layout::apply({{"feed title", *feedTitles[static_cast<size_t>(k)], {64, feedTitleY[k]}}});
    for (int k = 0; k < tileCount; k++)
        layout::apply({{"direct source", *tiles[static_cast<size_t>(k)], {924, 64 + 68 * k}}});
}
