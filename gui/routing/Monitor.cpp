/*
 * Lays out the monitoring and talkback page and ties its controls to the audio configuration. Two
 * selectors, `monsel` and `tbsel`, choose the monitor output and the talk channel that the shared
 * controls show; a change reaches listener_callback(), which rebinds the controls to the other
 * node. Presses on the talk destinations and the EQ thumbnail pass through those children to the
 * page's own mouse handlers, so one drag can set several destinations. Painting adds the panels,
 * the group frames and a level marker beneath the children.
 */
#include "gui/routing/Monitor.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_equalizer.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <algorithm>
#include <memory>

using gui_modules::Pictures;

namespace
{
constexpr uint32_t talkLit = colours::mustard;
constexpr uint32_t talkOn = colours::amber;
constexpr int soloButtonCount = 7;
constexpr int talkTop = 4, soloTop = 104, columnPitch = 47;

// Lit and unlit colours of the solo column; the text is grey.
struct SoloButton
{
    const char* caption;
    int position; // a fixed position of "mon", or -1 for a toggle
    uint32_t lit, unlit;
};
// The toggles must stay last and in this order: the constructor matches entry k with element k - 3
// of its own `toggles` array.
const SoloButton soloButtonTable[soloButtonCount] = {
    {"PHONES", 0, colours::olive, colours::unlitOlive},  {"SPEAKER", 1, colours::olive, colours::unlitOlive},
    {"PH+SPK", 2, colours::olive, colours::unlitOlive},  {"DIM", -1, colours::green, colours::unlitGreen},
    {"MUTE", -1, colours::coral, colours::unlitCoral},   {"MONO", -1, colours::ochre, colours::unlitOchre},
    {"LR SWAP", -1, colours::ochre, colours::unlitOchre}};

// Destination k: its kind and 0-based number, and where its box lies.
struct Destination
{
    const char* kind;
    int number;
    juce::Point<int> at;
};
// Numbers the destinations through: 0 to 15 are buses in four rows of four, 16 to 23 matrices in
// two rows of four, and the rest mains in one row. For example, k = 18 gives matrix number 2,
// shown as 3, in column 2 of the first row, at x 382, y 300.
Destination destination(int k)
{
    if (k < 16) return {"BUS", k, {302 + 40 * (k % 4), 128 + 36 * (k / 4)}};
    if (k < 24) return {"MTX", k - 16, {302 + 40 * ((k - 16) % 4), 300 + 36 * ((k - 16) / 4)}};
    return {"MAIN", k - 24, {302 + 40 * (k - 24), 398}};
}

struct DestGroup
{
    const char* heading;
    juce::Rectangle<int> box;
};
// Each frame has to enclose the boxes that destination() places. The last bus row starts at 236
// and is 32 high, so it ends at 268, inside the first frame's bottom at 272.
const DestGroup destGroups[3] = {{"TALK TO BUS", {296, 100, 168, 172}},
                                 {"TALK TO MATRIX", {296, 272, 168, 100}},
                                 {"TALK TO MAIN", {296, 370, 168, 64}}};

// Encoders of the monitor area: parameter, encoder type and indicator colour (0 default).
enum MonitorEncoder
{
    srcLevel,
    srcMix,
    dimEncoder,
    pflDim,
    bandSolo,
    limiter
};
using EncoderStyle = gui_modules::Encoder::Style;
// Indexed by `MonitorEncoder`, like the array in encoderParam(); a new encoder needs an entry at
// the same place in each, and one more in the loops that run to 6.
constexpr EncoderStyle encoderStyles[6] = {EncoderStyle::barFromLeft,  EncoderStyle::barFromLeft,
                                           EncoderStyle::barFromRight, EncoderStyle::barFromRight,
                                           EncoderStyle::barFromLeft,  EncoderStyle::barFromRight};

ncl::Cpar* encoderParam(const ae::Cmoncfg& m, int k)
{
    // Same order as `MonitorEncoder`. rebindMonitor() walks this by plain number, so a swapped
    // entry would put a parameter under the wrong encoder's style and position.
    ncl::Cpar* const pars[6] = {m.srclvl, m.srcmix, m.dim, m.pfldim, m.eqbdtrim, m.lim};
    return pars[k];
}

const char* const delayScaleTexts[5] = {"100", "75", "50", "25", "0.1 m"};

int vexoModel()
{
    return CE != nullptr && CE->guiprefs != nullptr ? CE->guiprefs->vexoModel->getPos() : 0;
}

void roundedPanel(juce::Graphics& g, juce::Rectangle<int> r, uint32_t colour)
{
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(r.toFloat(), 2.0f);
}
} // namespace

// `index` counts from 0 and is shown from 1. The listener starts unattached, and setParam() comes
// last because its refresh colours the labels.
TalkDestBox::TalkDestBox(const char* kind, int index, ncl::Cpar* par)
    : kindLabel(36, 12, 12.0f, colours::ashGrey, kind, juce::Justification::centred),
      numberLabel(36, 20, 18.0f, colours::midGrey, juce::String(index + 1), juce::Justification::centred),
      listener(this, nullptr, 0)
{
    setName(juce::String(kind) + " " + juce::String(index + 1));
    addAndMakeVisible(kindLabel);
    addAndMakeVisible(numberLabel);
    // Lets presses through to `Monitor`, whose mouse handlers hit-test the boxes. If a box took
    // the press itself, a drag could not go on to its neighbours.
    setInterceptsMouseClicks(false, false);
    setSize(36, 32);
    setParam(par);
}

void TalkDestBox::resized()
{
    layout::apply({{"kind", kindLabel, {0, 2}}, {"number", numberLabel, {0, 14}}});
}

TalkDestBox::~TalkDestBox()
{
    // Detaches from the parameter before the labels that the callback uses are destroyed.
    listener.reassign(nullptr);
}

// Moves the box to another parameter, as happens when the other talk channel is selected. Null is
// allowed: the box then shows as off and ignores set_state().
void TalkDestBox::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    // Refreshes by hand, because the new parameter may hold another value than the one shown.
    listener_callback(0, par);
}

ncl::Cpar* TalkDestBox::getParam() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

bool TalkDestBox::is_on() const
{
    const ncl::Cpar* par = getParam();
    return par != nullptr && par->nonZero;
}

void TalkDestBox::set_state(bool on)
{
    // Writes the parameter only. The colours are left to listener_callback(), so the box looks the
    // same whether the change came from here or from elsewhere.
    if (ncl::Cpar* par = getParam()) par->setPos(on ? 1 : 0);
}

// Serves both the listener and setParam(). It ignores its arguments and reads the state back
// through is_on(), which copes with a null parameter.
void TalkDestBox::listener_callback(int, ncl::Cnode*)
{
    const bool on = is_on();
    fill = on ? colours::mustard : colours::panelGrey;
    kindLabel.setColour(juce::Label::textColourId, juce::Colour(on ? colours::black : colours::ashGrey));
    numberLabel.setColour(juce::Label::textColourId, juce::Colour(on ? colours::black : colours::midGrey));
    repaint();
}

void TalkDestBox::paint(juce::Graphics& g)
{
    roundedPanel(g, getLocalBounds(), fill);
    g.setColour(juce::Colours::black);
    g.drawHorizontalLine(13, 2.0f, static_cast<float>(getWidth() - 3));
}

TalkOverlay::TalkOverlay()
{
    setName("TalkOverlay");
    setInterceptsMouseClicks(false, false);
}

void TalkOverlay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(0.5f));
    if (AE == nullptr || AE->cfg->talk->assign->getPos() != 0) return;
    g.setColour(juce::Colour(talkLit));
    // The final `true` uses the image as a mask filled with the current colour, so the icon takes
    // `talkLit` set just above.
    g.drawImage(Pictures::get("exclamationSX10Y10_png"), juce::Rectangle<float>(38.0f, 244.0f, 12.0f, 12.0f),
                juce::RectanglePlacement::stretchToFit, true);
    g.setFont(fonts::plain(18.0f));
    g.drawText("TALKBACK", 62, 234, 100, 24, juce::Justification::centred, false);
    g.drawText("DISABLED", 62, 254, 100, 24, juce::Justification::centred, false);
}

MonTagBox::MonTagBox()
{
    setName("MonTagBox");
    setSize(288, 36);
}

// Draws the tags down each column of two before moving right: slot 3 lies at x 72, y 20. A slot
// with colour 0 or an empty text is skipped but keeps its place, so the other tags do not shift.
void MonTagBox::paint(juce::Graphics& g)
{
    if (getParam() == nullptr) return;
    const juce::Image arrow = Pictures::get("arrowTagS_png");
    g.setFont(fonts::plain(12.0f));
    for (int j = 0; j < slots; j++)
    {
        const uint32_t c = colour(j);
        if (c == 0 || text(j)[0] == '\0') continue;
        const int x = 72 * (j / 2);
        const int y = 20 * (j % 2);
        g.setColour(juce::Colour(c));
        g.fillRect(x + 12, y, 56, 16);
        // Drawn as a mask in the tag's colour, so that the arrow tip and the rectangle look like
        // one shape.
        g.drawImage(arrow, juce::Rectangle<float>(static_cast<float>(x), static_cast<float>(y), 12.0f, 16.0f),
                    juce::RectanglePlacement::stretchToFit, true);
        g.setColour(juce::Colour(col_greyscale[1]));
        g.drawText(juce::String::fromUTF8(text(j)), x + 12, y, 100, 16, juce::Justification::centredLeft,
                   false);
    }
}

// Needs `AE` and `CE` with their configuration in place, as both are read here without a check.
// Many controls start with a null parameter, because what they show depends on the selected output
// or talk channel; the callbacks run at the end bind them.
Monitor::Monitor()
    : modeLabel(120, 20, 14.0f, col_greyscale[6], "SWITCH MODE", juce::Justification::centredLeft),
      modeSwitch(92, 108, gui_modules::MultiSwitch::Layout::stacked3, nullptr, ae::Ctalkbackch::tbmodestrings,
                 false),
      dimLabel(176, 20, 14.0f, col_greyscale[6], "AUTO DIM", juce::Justification::centredLeft),
      busDim(176, 36, EncoderStyle::barFromRight, nullptr),
      monDim(176, 36, EncoderStyle::barFromRight, nullptr),
      sendLevelsLabel(176, 20, 14.0f, col_greyscale[6], "USE SEND LEVELS", juce::Justification::centredLeft),
      sendLevels(44, 32, nullptr, gui_modules::OnOffSwitch::Off::atZero, talkLit),
      talkLevel(176, 36, EncoderStyle::barFromLeft, AE->cfg->talk->lvl),
      heading(300, 28, 18.0f, col_greyscale[7], "PHONES SETTINGS", juce::Justification::centredLeft),
      levelLabel(80, 20, 14.0f, col_greyscale[6], "LEVEL", juce::Justification::centred),
      source(176, 36, Pictures::get("listboxX4Y16_png"), "SOURCE", false, 0),
      directIn(176, 36, Pictures::get("listboxX4Y16_png"), "DIRECT IN", false, 0),
      eqLabel(40, 20, 14.0f, col_greyscale[6], "EQ", juce::Justification::centredLeft),
      eqThumb(124, 56, nullptr, gui_modules::EqGraph::Style::thumbnail, nullptr),
      delayFader(64, 200, gui_modules::FaderStyle::marginInBackground, nullptr, false, true),
      invert(64, 64, Pictures::get("invertX24Y24_png"), "INVERT",
             gui_modules::IconButton::Style::iconAboveName, colours::lightGrey,
             gui_modules::IconButton::noBackground, colours::midGrey),
      delayOn(64, 64, Pictures::get("delayX24Y24_png"), "DELAY",
              gui_modules::IconButton::Style::iconAboveName, colours::lightGrey,
              gui_modules::IconButton::noBackground, colours::midGrey),
      meterScale(30, 330, gui_modules::Meter::Type::leds37, gui_modules::MeterScale::Captions::column),
      lrLabel(32, 15, 11.0f, col_greyscale[6], "L    R", juce::Justification::centredLeft),
      levelFader(64, 268, gui_modules::FaderStyle::besideScale, nullptr, true, false), levelScale(30, 268, 2)
{
    setName("Monitor");
    ae::Caeconfig& cfg = *AE->cfg;
    monselListener.reassign(viewState().monitor.monsel.get());
    // Output 0 is only a starting point for this listener and `levelActListener`; rebindMonitor()
    // moves both to the selected output.
    delayListener.reassign(cfg.mon[0]->dly->on);
    tbselListener.reassign(viewState().monitor.tbsel.get());
    assignListener.reassign(cfg.talk->assign);
    levelActListener.reassign(cfg.mon[0]->lvlact);
    modelListener.reassign(CE->guiprefs->vexoModel);

    const juce::Image arrowUp = Pictures::get("barArrowUpX16Y8_png");
    for (int k = 0; k < 2; k++)
    {
        auto& t = talkButtons[static_cast<size_t>(k)];
        t = std::make_unique<TalkButton>(52, 44, k, arrowUp, k == 0 ? "TALK A" : "TALK B");
        t->onColor = talkOn;
        t->offColor = colours::unlitAmber;
        addAndMakeVisible(*t);
    }

    for (int k = 0; k < soloButtonCount; k++)
    {
        const SoloButton& s = soloButtonTable[k];
        ae::Csolocfg& solo = *cfg.solo;
        ncl::Cpar* const toggles[4] = {solo.dim, solo.mute, solo.mono, solo.flip};
        auto& b = soloButtons[static_cast<size_t>(k)];
        b = std::make_unique<gui_modules::IconButton>(52, 44, juce::Image(), s.caption,
                                                      gui_modules::IconButton::Style::iconAboveName, s.lit,
                                                      s.unlit, colours::midGrey);
        // The first three buttons share the parameter `solo.mon`, each with its own position: 0
        // phones, 1 speaker, 2 both. The other buttons each get a parameter of their own.
        if (s.position >= 0)
        {
            b->radioPos = s.position;
            b->fixedPos = true;
            b->fixedPosValue = s.position;
            b->setParam(solo.mon);
        }
        else
        {
            // DIM is entry 3 and takes `toggles[0]`; LR SWAP is entry 6 and takes `toggles[3]`.
            b->setParam(toggles[k - 3]);
        }
        addAndMakeVisible(*b);
    }

    for (int k = 0; k < 2; k++)
    {
        auto& t = talkTabs[static_cast<size_t>(k)];
        t = std::make_unique<gui_modules::TabField>(
            160, 50, viewState().monitor.tbsel.get(), k, k == 0 ? "TALK A" : "TALK B",
            Pictures::get(k == 0 ? "talkA_png" : "talkB_png"), talkLit);
        // Both tabs share one selector parameter, and each stands for its own position in it.
        t->fixedPos = true;
        t->fixedPosValue = k;
        addAndMakeVisible(*t);
    }
    addAndMakeVisible(modeLabel);
    addAndMakeVisible(modeSwitch);
    addAndMakeVisible(dimLabel);
    addAndMakeVisible(busDim);
    addAndMakeVisible(monDim);
    addAndMakeVisible(sendLevelsLabel);
    addAndMakeVisible(sendLevels);
    for (int k = 0; k < destinations; k++)
    {
        const Destination d = destination(k);
        auto& b = destBoxes[static_cast<size_t>(k)];
        // Bound to talk channel 0 for now; the `tbselId` call below rebinds the boxes to the
        // channel that is selected.
        b = std::make_unique<TalkDestBox>(d.kind, d.number, cfg.talk->ch[0]->dest[k]);
        addAndMakeVisible(*b);
    }
    talkLevel.indicatorColour = talkOn;
    // Added hidden, since the `modelId` callback decides whether this model shows it.
    addChildComponent(talkLevel);
    // Added after the talkback controls, because later children are drawn on top and the overlay
    // has to dim them.
    addAndMakeVisible(overlay);

    for (int k = 0; k < 2; k++)
    {
        auto& t = monitorTabs[static_cast<size_t>(k)];
        t = std::make_unique<gui_modules::TabField>(
            160, 50, viewState().monitor.monsel.get(), k, k == 0 ? "PHONES" : "SPEAKERS",
            Pictures::get(k == 0 ? "headphonesX24Y24_png" : "channel_mainX25Y25LA_png"), talkLit);
        t->fixedPos = true;
        t->fixedPosValue = k;
        addAndMakeVisible(*t);
    }
    addAndMakeVisible(heading);
    addAndMakeVisible(levelLabel);

    addAndMakeVisible(tagBox);
    source.addListener(this);
    addAndMakeVisible(source);
    for (int k = 0; k < 6; k++)
    {
        auto& e = encoders[static_cast<size_t>(k)];
        e = std::make_unique<gui_modules::Encoder>(176, 36, encoderStyles[k], nullptr);
        addAndMakeVisible(*e);
    }
    encoders[dimEncoder]->indicatorColour = col_fixcol[14];
    encoders[pflDim]->indicatorColour = col_fixcol[14];
    encoders[bandSolo]->indicatorColour = col_fixcol[15];
    directIn.addListener(this);
    addAndMakeVisible(directIn);
    addAndMakeVisible(eqLabel);
    // Lets a press on the thumbnail reach mouseDown(), which opens the EQ page.
    eqThumb.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(eqThumb);
    delayFader.leftMargin = 26;
    delayFader.rightMargin = 26;
    delayFader.backColour = col_greyscale[1];
    addAndMakeVisible(delayFader);
    for (size_t k = 0; k < delayScale.size(); k++)
    {
        delayScale[k] = std::make_unique<gui_modules::TextLabel>(
            36, 16, 12.0f, col_greyscale[6], delayScaleTexts[k], juce::Justification::centredRight);
        addAndMakeVisible(*delayScale[k]);
    }
    for (auto* b : {&invert, &delayOn})
    {
        b->iconWidth = 36;
        b->iconHeight = 36;
        b->onColor = col_fixcol[15];
        b->offColor = col_greyscale[5];
        addAndMakeVisible(*b);
    }
    for (int k = 0; k < 2; k++)
    {
        auto& m = meters[static_cast<size_t>(k)];
        m = std::make_unique<gui_modules::Meter>(13, 330, gui_modules::Meter::Type::leds37,
                                                 gui_modules::Meter::Source::monitor,
                                                 gui_modules::Meter::Orientation::vertical);
        // The second meter is the right side. The side stays fixed, while rebindMonitor() changes
        // which output both meters read.
        m->side = k == 1;
        addAndMakeVisible(*m);
    }
    meterScale.setColor(col_greyscale[6]);
    addAndMakeVisible(meterScale);
    addAndMakeVisible(lrLabel);
    // The level cannot be moved here on most models, so its value shows in the cap, not on hover.
    levelFader.leftMargin = 26;
    levelFader.rightMargin = 26;
    levelFader.fillColour = colours::olive;
    levelFader.backColour = 0;
    addAndMakeVisible(levelFader);
    levelScale.setColor(col_greyscale[6]);
    addAndMakeVisible(levelScale);

    // Brings the controls to the current state once all of them exist. `delayId` and `levelActId`
    // are not needed here, because the `monselId` case already recolours the delay and repaints
    // the level marker.
    for (int id : {monselId, tbselId, assignId, modelId}) listener_callback(id, nullptr);
    // Has to stay at the end: the size change calls resized(), which dereferences all the child
    // pointers created above.
    setSize(1230, 440);
}

Monitor::~Monitor()
{
    // Detaches the listeners first, so that no parameter change can call back into a page whose
    // members are being destroyed.
    for (ncl::Clistener* l : {&monselListener, &delayListener, &tbselListener, &assignListener,
                              &levelActListener, &modelListener})
        l->reassign(nullptr);
}

// Looks the output up afresh at each call, so callers follow the selector. Any position other than
// 1 counts as output 0, the phones.
ae::Cmoncfg* Monitor::output() const
{
    return AE->cfg->mon[viewState().monitor.monsel->getPos() == 1 ? 1 : 0];
}

// Follows the tab selector in the same way: position 1 is TALK B, anything else TALK A.
ae::Ctalkbackch* Monitor::talkChannel() const
{
    return AE->cfg->talk->ch[viewState().monitor.tbsel->getPos() == 1 ? 1 : 0];
}

void Monitor::resized()
{
    using layout::Overlap;
    layout::apply({
        {"switch mode caption", modeLabel, {84, 60}},
        {"switch mode", modeSwitch, {84, 82}},
        {"auto dim caption", dimLabel, {84, 200}},
        {"bus dim", busDim, {84, 222}},
        {"monitor dim", monDim, {84, 262}},
        {"send levels caption", sendLevelsLabel, {84, 308}},
        {"send levels", sendLevels, {84, 330}},
        {"talk level", talkLevel, {84, 384}},
        // Dims the talkback column while talkback is not assigned; clicks pass through it.
        {"talkback overlay", overlay, {72, 0, 408, getHeight()}},
        {"heading", heading, {500, 56}},
        {"tags", tagBox, {500, 88}},
        {"source", source, {500, 128}},
        {"source level", *encoders[srcLevel], {500, 170}},
        {"source mix", *encoders[srcMix], {500, 210}},
        {"dim", *encoders[dimEncoder], {500, 250}},
        {"pfl dim", *encoders[pflDim], {500, 290}},
        {"band solo", *encoders[bandSolo], {500, 330}},
        {"limiter", *encoders[limiter], {500, 370}},
        {"direct in", directIn, {708, 88}},
        {"eq caption", eqLabel, {714, 181}},
        {"eq", eqThumb, {756, 163}},
        {"invert", invert, {708, 236}},
        {"delay on", delayOn, {708, 316}},
        {"delay", delayFader, {800, 230}},
        {"meter scale", meterScale, {930, 88}},
        {"meter left", *meters[0], {964, 88}},
        {"meter right", *meters[1], {980, 88}},
        {"meter caption", lrLabel, {962, 420}},
        {"level caption", levelLabel, {1016, 140}},
        {"level scale", levelScale, {1100, 160}},
        {"level", levelFader, {1024, 160}},
    });
    for (int k = 0; k < 2; k++)
        layout::apply({
            {"talk", *talkButtons[static_cast<size_t>(k)], {10, talkTop + 48 * k}},
            {"talk tab", *talkTabs[static_cast<size_t>(k)], {80 + 168 * k, 0}},
            {"monitor tab", *monitorTabs[static_cast<size_t>(k)], {496 + 168 * k, 0}},
        });
    for (int k = 0; k < soloButtonCount; k++)
        layout::apply({{"solo", *soloButtons[static_cast<size_t>(k)], {10, soloTop + columnPitch * k}}});
    for (int k = 0; k < destinations; k++)
    {
        // Uses the same function as the constructor, so that a box's caption and its place cannot
        // drift apart.
        const juce::Point<int> at = destination(k).at;
        layout::apply({{"talk destination", *destBoxes[static_cast<size_t>(k)], {at.x, at.y}}});
    }
    for (size_t k = 0; k < delayScale.size(); k++)
        layout::apply({{"delay scale", *delayScale[k], {772, 232 + 44 * static_cast<int>(k)}}});
}

// Acts on the id alone and reads the values from the model, which is why the constructor may pass
// a null node.
void Monitor::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case monselId:
        rebindMonitor();
        recolourDelay();
        // Covers the whole travel of the level marker that paint() draws: its top runs from y 170
        // at full level to 413 at zero, and it is 4 high, so 170 + 247 = 417 is its lowest edge.
        repaint(1016, 170, 80, 247);
        break;
    case delayId:
        recolourDelay();
        break;
    case tbselId:
        rebindTalkback();
        break;
    case assignId:
        overlay.setVisible(AE->cfg->talk->assign->getPos() == 0);
        overlay.repaint();
        break;
    case modelId:
        rebindMonitor();
        // The talk level is offered on the rack model only, and has to follow a change of model
        // while the page exists.
        talkLevel.setVisible(vexoModel() == rackModel);
        break;
    case levelActId:
        repaint(1016, 170, 80, 247);
        break;
    default:
        break;
    }
}

// Points the talkback controls at the selected talk channel. The destination boxes refresh
// themselves inside setParam().
void Monitor::rebindTalkback()
{
    ae::Ctalkbackch& t = *talkChannel();
    modeSwitch.setParam(t.mode);
    busDim.setParam(t.busdim, 13, false, nullptr);
    monDim.setParam(t.mondim, 13, false, nullptr);
    sendLevels.setParam(t.indiv);
    for (int k = 0; k < destinations; k++) destBoxes[static_cast<size_t>(k)]->setParam(t.dest[k]);
}

// Points the output controls, meters and listeners at the selected output. It also runs on a
// change of model, because the model decides what the level fader does.
void Monitor::rebindMonitor()
{
    ae::Cmoncfg& m = *output();
    for (int k = 0; k < 6; k++)
        encoders[static_cast<size_t>(k)]->setParam(encoderParam(m, k), 13, false, nullptr);
    // Double-clicking returns the mix to four fifths of its step count, rounded down: with 101
    // steps, 404 / 5 gives 80.
    encoders[srcMix]->setDoubleClickReturnValue(true, static_cast<double>(4 * m.srcmix->steps() / 5));

    // Only the speaker output on the rack model has a level that can be set here. Otherwise the
    // fader shows `lvlmeter` and does not react to the mouse, and its cap takes another grey to
    // tell the two cases apart.
    const bool rackSpeakers = vexoModel() == rackModel && m.monitorIndex == 1;
    levelFader.setParam(rackSpeakers ? m.lvl : m.lvlmeter);
    levelFader.interactive = rackSpeakers;
    levelFader.boxColour = col_greyscale[rackSpeakers ? 8 : 6];

    eqThumb.setEqNode(m.eq);
    source.setParam(m.src, nullptr);
    directIn.setParam(m.dirin, nullptr);
    delayFader.setParam(m.dly->m);
    delayOn.setParam(m.dly->on);
    invert.setParam(m.inv);
    tagBox.setParam(m.tags);
    heading.setText(m.monitorIndex == 1 ? "SPEAKERS SETTINGS" : "PHONES SETTINGS",
                    juce::dontSendNotification);
    // These two must move along with the controls; otherwise the delay colour and the level marker
    // would keep following the output shown before.
    delayListener.reassign(m.dly->on);
    levelActListener.reassign(m.lvlact);
    for (int k = 0; k < 2; k++) meters[static_cast<size_t>(k)]->index = m.monitorIndex;
    repaint();
}

// Colours the delay fader by whether the selected output's delay is on. It is called on a change
// of output as well as of the switch, since the two outputs can differ.
void Monitor::recolourDelay()
{
    const uint32_t colour = output()->dly->on->nonZero ? colours::lemon : colours::midGrey;
    delayFader.fillColour = colour;
    delayFader.boxColour = colour;
    delayFader.repaint();
}

// Handles presses that the EQ thumbnail and the destination boxes let through. The EQ area is
// tested first and ends the search.
void Monitor::mouseDown(const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    if (at.x >= eqLeft && at.x <= eqRight && at.y >= eqTop && at.y <= eqBottom)
    {
        pages::open(Page::monitorEq);
        return;
    }
    for (auto& b : destBoxes)
        if (b->getBounds().contains(at))
        {
            // The first box pressed sets the value for the whole drag: starting on a lit box gives
            // 0, so the drag switches off the boxes it crosses, and starting on an unlit one
            // switches them on.
            dragValue = b->is_on() ? 0 : 1;
            b->set_state(dragValue != 0);
            dragging = 1;
            return;
        }
}

void Monitor::mouseDrag(const juce::MouseEvent& e)
{
    // Only a press that began on a destination box sets `dragging`, so a drag from elsewhere
    // leaves the destinations alone.
    if (dragging != 0) paintOver(e.getPosition());
}

// Writes the drag's value instead of toggling, so several mouse moves within one box leave it in
// the same state.
void Monitor::paintOver(juce::Point<int> at)
{
    for (auto& b : destBoxes)
        if (b->getBounds().contains(at)) b->set_state(dragValue != 0);
}

void Monitor::mouseUp(const juce::MouseEvent&)
{
    dragging = 0;
}

void Monitor::buttonClicked(juce::Button* b)
{
    // Taken at the time of the click, so the list or selector opened below edits the output now
    // selected.
    ae::Cmoncfg& m = *output();
    if (b == &source)
    {
        // The call-out box takes ownership of the list. With no parent component given, the area
        // it points to has to be in screen coordinates.
        juce::CallOutBox::launchAsynchronously(
            std::make_unique<gui_modules::VexoListBox>(176, 24, 0, m.src, 0, 0), source.getScreenBounds(),
            nullptr);
    }
    else if (b == &directIn)
    {
        auto select = std::make_unique<ChannelSelect>(nullptr, 3);
        select->setParam(m.dirin);
        juce::CallOutBox::launchAsynchronously(std::move(select), directIn.getScreenBounds(), nullptr);
    }
}

void Monitor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    roundedPanel(g, {6, 4, 60, getHeight()}, colours::panelGrey);
    roundedPanel(g, {76, 50, 196, 386}, colours::panelGrey);
    roundedPanel(g, {492, 50, 612, 386}, colours::panelGrey);
    for (const DestGroup& d : destGroups)
    {
        g.setColour(juce::Colours::black);
        // The black fill cuts the group out of the page, and the heading strip of 23 then goes
        // over its top; the boxes begin at 28 below it.
        g.fillRect(d.box);
        g.setColour(juce::Colour(colours::ashGrey));
        g.fillRect(d.box.withHeight(23));
        g.drawRoundedRectangle(d.box.toFloat().reduced(1.0f), 2.0f, 2.0f);
        g.setColour(juce::Colour(colours::lightGrey));
        g.setFont(fonts::plain(16.0f));
        g.drawText(d.heading, d.box.withHeight(23), juce::Justification::centred, false);
    }
    g.setColour(juce::Colour(colours::nearBlack));
    g.fillRect(708, 164, 176, 54);
    g.setColour(juce::Colour(colours::midGrey));
    g.drawRect(708, 164, 176, 54, 2);

    const ncl::Cpar* act = output()->lvlact;
    // Scales the level's position to 243 pixels of travel. With 101 steps, position 50 gives 50 *
    // 243 / 100 = 121, so the marker is drawn at y 292. The std::max keeps a parameter with a
    // single step from dividing by zero.
    const int p = act->getPos() * 243 / std::max(1, act->steps() - 1);
    // Drawn beneath the children and 80 wide against the fader's 64, so the marker shows for 8
    // pixels on either side of the fader.
    roundedPanel(g, {1016, 413 - p, 80, 4}, colours::olive);
}
