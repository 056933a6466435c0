/*
 * Shows the selected channel's main controls: pan and width, mute, solo, fader and meters, with a
 * left panel holding either the output delay or the sends to the four mains. Widgets are created
 * without parameters and then bound to lookups that fetch the matching node from a strip. On a new
 * selection stripChanged() sets what bindings do not cover, such as captions, meter indices and
 * visibility. Four listeners keep the delay's colours and texts and the level marker up to date
 * between selections.
 */
#include "gui/channel/MainView.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/channel/DelayTexts.h"
#include "gui/channel/MainStrip.h"
#include "gui/channel/StripParts.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/Fader.h"
#include "gui/widgets/FaderScale.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/Pan.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_outdly.h"
#include "model/audio/ae_solocfg.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"

namespace
{
// Indexed by a strip's kind, so the order here must match the numbering of the kinds in the audio
// model.
const char* const stripKindNames[] = {"CHANNEL", "AUX", "BUS", "MAIN", "MATRIX"};

// Decides which of the two left panels appears. The kind is tested as well as the pointer, so
// another kind of strip shows its sends even if it has a delay.
bool hasOutputDelay(const ae::Cchannel& s)
{
    return (s.kind == ae::MAIN || s.kind == ae::MTX) && s.dly != nullptr;
}

// The output delay the page shows: mains' and matrices' only.
ae::Coutdly* outputDelay(ae::Cchannel& s)
{
    return hasOutputDelay(s) ? s.dly : nullptr;
}

std::unique_ptr<gui_modules::TextLabel>
mainViewLabel(int w, int h, float size, uint32_t colour, const char* text,
              juce::Justification justification = juce::Justification::centred)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, size, colour, text, justification);
}
} // namespace

// The order matters: widgets first, then the bindings and followers, then followSelection() to
// fill them, and setSize() last, because the resized() it leads to dereferences every widget.
MainView::MainView(int width, int height)
    : delayOnListener(this, nullptr, delayId), delayModeListener(this, nullptr, delayModeId),
      delayListener(this, nullptr, delayId), levelListener(this, nullptr, levelId)
{
    setName("MainView");
    pan = std::make_unique<gui_modules::Pan>(520, 428, 0, nullptr, nullptr);
    widthEncoder =
        std::make_unique<gui_modules::Encoder>(120, 36, gui_modules::Encoder::Style::symmetricWidth, nullptr);
    widthEncoder->indicatorColour = colours::lime;
    panEncoder = std::make_unique<gui_modules::Encoder>(
        120, 36, gui_modules::Encoder::Style::dotWithCentreMark, nullptr);
    panEncoder->indicatorColour = col_greyscale[8];
    channelLabel = mainViewLabel(108, 36, 18.0f, col_greyscale[6], "CHN");
    levelLabel = mainViewLabel(108, 36, 18.0f, col_greyscale[6], "LEVEL");
    solo = std::make_unique<gui_modules::MuteSoloButton>(80, 36, nullptr, nullptr, "SOLO");
    solo->setColor(col_fixcol[15], col_fixcol[15]);
    // The page decides what a click on SOLO does, for exclusive solo.
    solo->clickEnabled = false;
    solo->addListener(this);
    mute = std::make_unique<gui_modules::MuteSoloButton>(80, 36, nullptr, nullptr, "MUTE");
    mute->setColor(col_fixcol[12], col_fixcol[12]);
    fader = std::make_unique<gui_modules::Fader>(64, 364, gui_modules::FaderStyle::besideScale, nullptr,
                                                 false, true);
    fader->leftMargin = 26;
    fader->rightMargin = 26;
    fader->fillColour = col_fixcol[14];
    // Fully transparent, so that the column and the level marker drawn by this page's paint() show
    // behind the fader.
    fader->backColour = 0;
    faderScale = std::make_unique<gui_modules::FaderScale>(30, 364, 2);
    faderScale->setColor(col_greyscale[6]);
    meterL = std::make_unique<gui_modules::Meter>(13, 256, gui_modules::Meter::Type::leds37,
                                                  gui_modules::Meter::Source::stripOutput,
                                                  gui_modules::Meter::Orientation::vertical);
    meterR = std::make_unique<gui_modules::Meter>(13, 256, gui_modules::Meter::Type::leds37,
                                                  gui_modules::Meter::Source::stripOutput,
                                                  gui_modules::Meter::Orientation::vertical);
    // Both meters are given the same strip index; this flag is what makes the second one show the
    // right side.
    meterR->side = true;
    meterScale = std::make_unique<gui_modules::MeterScale>(30, 264, gui_modules::Meter::Type::leds37,
                                                           gui_modules::MeterScale::Captions::column);
    meterScale->setColor(col_greyscale[6]);
    lrLabel = mainViewLabel(32, 15, 11.0f, col_greyscale[6], "L    R");
    delayFader = std::make_unique<gui_modules::Fader>(64, 346, gui_modules::FaderStyle::marginInBackground,
                                                      nullptr, false, true);
    delayFader->leftMargin = 26;
    delayFader->rightMargin = 26;
    delayFader->fillColour = col_fixcol[15];
    delayFader->backColour = col_greyscale[1];
    // The labels start with the texts for delay mode 0; delayScaled() replaces them for the
    // strip's actual mode.
    for (size_t k = 0; k < delayScale.size(); k++)
        delayScale[k] = mainViewLabel(36, 24, 12.0f, col_greyscale[6], delaytexts::scale(0)[k],
                                      juce::Justification::centredRight);
    delayUnit = std::make_unique<gui_modules::MultiSwitch>(
        104, 160, gui_modules::MultiSwitch::Layout::stacked4, nullptr, stripparts::delayUnitTexts, true);
    delayOn = std::make_unique<gui_modules::IconButton>(
        64, 64, gui_modules::Pictures::get("delayX24Y24_png"), "DELAY",
        gui_modules::IconButton::Style::iconAboveName, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    delayOn->iconWidth = 36;
    delayOn->iconHeight = 36;
    delayOn->onColor = col_fixcol[15];
    delayOn->offColor = col_greyscale[5];
    delayTitle = mainViewLabel(280, 36, 18.0f, col_greyscale[6], "OUTPUT DELAY");
    sendsTitle = mainViewLabel(280, 36, 18.0f, col_greyscale[6], "MAIN SENDS");

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             pan.get(), widthEncoder.get(), panEncoder.get(), channelLabel.get(), levelLabel.get(),
             solo.get(), mute.get(), fader.get(), faderScale.get(), meterL.get(), meterR.get(),
             meterScale.get(), lrLabel.get(), delayFader.get(), delayUnit.get(), delayOn.get(),
             delayTitle.get(), sendsTitle.get()})
        addAndMakeVisible(c);
    for (auto& l : delayScale) addAndMakeVisible(*l);
    // Each main strip is registered as a follower before followSelection(), so it receives the
    // selected strip from this page and shows or hides itself.
    for (int n = 0; n < 4; n++)
    {
        auto& m = mains[static_cast<size_t>(n)];
        m = std::make_unique<MainStrip>(60, 384, n);
        addAndMakeVisible(*m);
        follow(*m);
    }
    using stripbind::nodeOf;
    bind(*widthEncoder, [](ae::Cchannel& s) -> ncl::Cnode* { return s.wid; });
    bind(*panEncoder, [](ae::Cchannel& s) -> ncl::Cnode* { return s.pan; });
    bind(*fader, [](ae::Cchannel& s) -> ncl::Cnode* { return s.fdr; });
    // The fader edits fdr, while this listener watches efdr, the value the marker is drawn from.
    // The two are separate nodes, so the marker can move without the fader.
    bind(levelListener, [](ae::Cchannel& s) -> ncl::Cnode* { return s.efdr; });
    bind(*delayFader, nodeOf<outputDelay, &ae::Coutdly::dly>);
    bind(*delayOn, nodeOf<outputDelay, &ae::Coutdly::on>);
    bind(*delayUnit, nodeOf<outputDelay, &ae::Coutdly::mode>);
    // The same nodes as the three delay controls above: those show and edit the values, while
    // these listeners let the page update the fader's colour, the unit texts and the scale.
    bind(delayListener, nodeOf<outputDelay, &ae::Coutdly::dly>);
    bind(delayOnListener, nodeOf<outputDelay, &ae::Coutdly::on>);
    bind(delayModeListener, nodeOf<outputDelay, &ae::Coutdly::mode>);
    followSelection();
    setSize(width, height);
}

// Detaches the page's own listeners before its widgets are destroyed, since the callback uses
// them.
MainView::~MainView()
{
    for (ncl::Clistener* l : {&delayOnListener, &delayModeListener, &delayListener, &levelListener})
        l->reassign(nullptr);
}

// The delay time and its ON switch share delayId, as both are shown by delayShown(). The default
// case is the level, for which only the marker's column is repainted. The delay cases test the
// strip again, because the selected one may have no output delay to read.
void MainView::listener_callback(int id, ncl::Cnode*)
{
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    switch (id)
    {
    case delayId:
        if (hasOutputDelay(*s)) delayShown(*s);
        break;
    case delayModeId:
        if (hasOutputDelay(*s)) delayScaled(*s, true);
        break;
    default:
        repaint(markerArea());
        break;
    }
}

void MainView::stripChanged(ae::Cchannel* strip)
{
    // With nothing selected the page keeps what it last showed.
    if (strip == nullptr) return;
    ae::Cchannel& s = *strip;
    pan->setParams(s.wid, s.pan);
    // Sets the value a double click, or a click with Alt held, returns to. Width goes to five
    // sixths of its steps and pan to the middle: with 120 steps that is 100 and 60. Multiplying
    // before dividing keeps the integer result accurate.
    widthEncoder->setDoubleClickReturnValue(true, s.wid->steps() * 5 / 6, juce::ModifierKeys::altModifier);
    panEncoder->setDoubleClickReturnValue(true, s.pan->steps() / 2, juce::ModifierKeys::altModifier);
    mute->setParams(s.mute, s.emute, s.muteovr, false);
    solo->setParams(s.solo, s.sololed, nullptr, false);

    // The delay controls and the sends occupy the same area. Only the sends' title is switched
    // here, because each MainStrip hides itself when the strip has no send to its main.
    const bool delay = hasOutputDelay(s);
    sendsTitle->setVisible(!delay);
    for (juce::Component* c : std::initializer_list<juce::Component*>{delayTitle.get(), delayFader.get(),
                                                                      delayOn.get(), delayUnit.get()})
        c->setVisible(delay);
    for (auto& l : delayScale) l->setVisible(delay);

    // Indices count from 0 within a kind and captions from 1, so the aux with index 0 reads "AUX
    // 1".
    channelLabel->setText(juce::String(stripKindNames[s.kind]) + " " + juce::String(s.kindIndex + 1),
                          juce::dontSendNotification);
    // The meters find their strip by position, not through a bound node, so they must be told at
    // each selection.
    meterL->index = s.stripPos;
    meterR->index = s.stripPos;
    // Brings colour, unit texts and scale up to date at once, without waiting for a delay
    // parameter to change. The fader's range is left alone here, as the mode itself has not
    // changed.
    if (delay)
    {
        delayShown(s);
        delayScaled(s, false);
    }
    repaint();
}

// Reads the delay's value directly and passes it with the mode, so the unit switch can show the
// same time in all its units.
void MainView::delayShown(ae::Cchannel& s)
{
    const uint32_t colour = delaytexts::faderColour(s.dly->on->getPos() > 0);
    delayFader->fillColour = colour;
    delayFader->boxColour = colour;
    delayFader->repaint();
    delaytexts::showInAllUnits(*delayUnit, s.dly->mode->getPos(), s.dly->dly->value.load());
}

// Relabels the scale for the current mode. After a mode change the parameter may have another
// number of steps, so the fader is given the range again, one slider unit per step: 500 steps give
// 0..500.
void MainView::delayScaled(ae::Cchannel& s, bool modeChanged)
{
    delaytexts::rescale(*s.dly->dly, delayScale, s.dly->mode->getPos());
    if (modeChanged) delayFader->setRange(0.0, static_cast<double>(s.dly->dly->steps()), 1.0);
}

// Switching solo off touches this strip alone. Switching it on may first clear the others,
// depending on the exclusive solo setting.
void MainView::buttonClicked(juce::Button* b)
{
    if (b != solo.get()) return;
    ae::Cchannel* s = selectedStrip();
    if (s == nullptr) return;
    if (s->solo->getPos() > 0)
    {
        s->solo->setPos(0, false, 0);
        return;
    }
    // Clearing has to come before setPos(1); the other way round it would also clear the solo just
    // set.
    if (CE->cfg->soloexcl->getPos() > 0) AE->cfg->solo->clearall();
    s->solo->setPos(1);
}

// Covers the fader plus 8 pixels on either side: with the fader at 946 and 64 wide, that is 938 to
// 1018, the same column paint() uses for the marker. Change both together, or parts of an old
// marker stay on screen.
juce::Rectangle<int> MainView::markerArea() const
{
    return {fader->getX() - 8, fader->getY(), 80, fader->getHeight()};
}

void MainView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(2, 6, 280, 36);
    g.fillRect(2, 48, 280, 386);
    g.fillRect(814, 6, 216, 36);
    g.fillRect(814, 48, 216, 386);
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(938, 60, 80, 368);
    if (const ae::Cchannel* s = selectedStrip(); s != nullptr && s->efdr != nullptr)
    {
        // The position is scaled to the fader's height less 25 pixels and counted up from 15 above
        // its bottom edge. With the fader at 60 and 364 high, the scale is 339, and p = 100 puts
        // the marker at 60 + 364 - 15 - 100 = 309.
        const int p = s->efdr->getPos(fader->getHeight() - 25);
        g.setColour(juce::Colour(col_fixcol[14]));
        g.fillRoundedRectangle(938.0f, static_cast<float>(fader->getY() + fader->getHeight() - 15 - p), 80.0f,
                               4.0f, 2.0f);
    }
    meterL->repaint();
    meterR->repaint();
}

// The two titles share one position, and the delay controls lie where the main strips go; this
// works because stripChanged() and the strips' own hiding leave one group visible.
void MainView::resized()
{
    layout::apply({
        {"sends title", *sendsTitle, {2, 6}},
        {"delay title", *delayTitle, {2, 6}},
        {"delay", *delayFader, {64, 64}},
        {"delay unit", *delayUnit, {144, 64}},
        {"delay on", *delayOn, {164, 348}},
        {"pan", *pan, {288, 6}},
        {"width", *widthEncoder, {288, 6}},
        {"pan value", *panEncoder, {688, 6}},
        {"channel", *channelLabel, {814, 6}},
        {"level caption", *levelLabel, {922, 6}},
        {"mute", *mute, {826, 60}},
        {"solo", *solo, {826, 388}},
        {"meter scale", *meterScale, {814, 104}},
        {"meter left", *meterL, {852, 108}},
        {"meter right", *meterR, {871, 108}},
        {"meter caption", *lrLabel, {852, 364}},
        {"fader scale", *faderScale, {912, 59}},
        {"fader", *fader, {946, 60}},
    });
    // Strips 60 wide at a pitch of 68 start at 8, 76, 144 and 212, so the last ends at 272, inside
    // the left panel's edge at 282.
    for (int n = 0; n < 4; n++) layout::apply({{"main", *mains[static_cast<size_t>(n)], {8 + 68 * n, 52}}});
    // The labels stand 64 apart beginning at 64, and end at 60, just left of the delay fader.
    for (size_t k = 0; k < delayScale.size(); k++)
        layout::apply({{"delay scale", *delayScale[k], {24, 64 * static_cast<int>(k + 1)}}});
}
