/*
 * Builds the audio set-up page and keeps it in step with the audio model. Most switches and lists
 * work on model parameters directly. Source solo and talkback go through local choices instead, so
 * that applyChoice() can ask about customising the target strip before the model changes;
 * listeners on the model copy outside changes back into the choices. The clock deviation follows
 * its listeners, while the input dots and AES50 counters are polled by refresh() on a tick that is
 * attached only while the page is showing. The constructor records where each widget goes, and
 * resized() applies those places.
 */
#include "gui/setup/SetupAudio.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "core/user_ui.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/setup/SetupAutoEdit.h"
#include "gui/widgets/CallOutPlace.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"

#include <cstring>

namespace
{
// These ids tell listener_callback() which listener fired. The three clock listeners share one id,
// since each leads to the same redraw of the deviation.
constexpr int clockListenerId = 4;
constexpr int srcSoloListenerId = 6;
constexpr int srcSoloChoiceListenerId = 7;
constexpr int talkListenerId = 10;
constexpr int talkChoiceListenerId = 11;
constexpr int tickListenerId = 99;

// The step of the module entry of the sync sources, whose row names the fitted module.
constexpr int moduleSource = 6;
constexpr int aes50ClearIconSize = 18;

const char* const altSwitchTexts[] = {"MAIN", "ALT"};
const char* const portNames[SetupAudio::numPorts] = {"A:", "B:", "C:"};
constexpr int portY[SetupAudio::numPorts] = {300, 328, 356};

// How a listen or talkback channel is customised: colour and icon steps and its name.
struct Customisation
{
    int colour;
    int icon;
    const char* name;
    const char* title;
    // The question for choice 1 and choice 2.
    const char* question[2];
};

const Customisation sourceListen{
    6,
    601,
    "SRC SOLO",
    "SET SOURCE LISTEN CHANNEL",
    {"DO YOU WANT TO SET CH39 CUSTOMIZATION?", "DO YOU WANT TO SET AUX7 CUSTOMIZATION?"}};
const Customisation talkbackMic{
    8,
    604,
    "TALKBACK",
    "SET TALKBACK MIC CHANNEL",
    {"DO YOU WANT TO SET CH40 CUSTOMIZATION?", "DO YOU WANT TO SET AUX8 CUSTOMIZATION?"}};

bool isCustomised(ae::Cchannel& strip, const Customisation& c)
{
    // Colour, icon and name must all match. The link and the LED, which customise() also resets,
    // are not compared, so a strip that differs only in those is taken as customised and no
    // question is asked.
    return strip.col->getPos() == c.colour && strip.icon->getPos() == c.icon &&
           strip.namePar->textCopy() == c.name;
}

void customise(ae::Cchannel& strip, const Customisation& c)
{
    // A strip may have no link parameter; the other four are taken to exist.
    if (strip.clink != nullptr) strip.clink->setPos(0);
    strip.col->setPos(c.colour);
    strip.namePar->setString(c.name);
    strip.icon->setPos(c.icon);
    strip.led->setPos(0);
}

// A switch of the PREFERENCES column: its caption (null: the parameter's long name, else its name)
// and width, and its parameter.
struct PrefRow
{
    const char* caption;
    int width;
    // A function instead of a pointer, so that the model is read when the page is built and not
    // while this table is initialised at program start.
    ncl::Cpar* (*par)();
};

// The order decides the grouping: the constructor leaves a gap before the fifth row, so a row
// added among the first four pushes one of them into the lower panel.
const PrefRow prefRows[] = {
    {nullptr, 240, []() -> ncl::Cpar* { return AE->cfg->dcamgrp; }},
    {nullptr, 260, []() -> ncl::Cpar* { return CCE->cfg->muteovr; }},
    {nullptr, 240, []() -> ncl::Cpar* { return AE->globals->startmute; }},
    {nullptr, 240, []() -> ncl::Cpar* { return AE->io->autoaltovr; }},
    {"EXCLUSIVE SOLO (Edit)", 260, []() -> ncl::Cpar* { return CE->cfg->soloexcl; }},
    {"SOLO FOLLOWS SELECT (Edit)", 260, []() -> ncl::Cpar* { return CE->cfg->solofsel; }},
    {"SELECT FOLLOWS SOLO (Edit)", 260, []() -> ncl::Cpar* { return CE->cfg->selfsolo; }},
    {"BUS SoF ACTIVATES SOLO (Edit)", 260, []() -> ncl::Cpar* { return CE->cfg->sof2solo; }},
};

// A row of the SOLO SYSTEM column: caption, its y, the switch's width, x and colours.
struct SoloRow
{
    const char* caption;
    int y;
    int width;
    int x;
    uint32_t colours[3];
};

std::unique_ptr<gui_modules::TextLabel> label(int w, int h, float font, const juce::String& text,
                                              juce::Justification j = juce::Justification::centred,
                                              uint32_t colour = col_greyscale[6])
{
    return std::make_unique<gui_modules::TextLabel>(w, h, font, colour, text, j);
}

std::unique_ptr<gui_modules::MultiButton> listButton(int w, const char* caption, ncl::Cpar* par)
{
    auto b = std::make_unique<gui_modules::MultiButton>(w, 40, juce::Image(), caption,
                                                        gui_modules::MultiButton::Strip::shown,
                                                        gui_modules::MultiButton::ValueSize::small);
    b->setParam(par, nullptr);
    return b;
}

juce::String parameterName(ncl::Cpar* par)
{
    return juce::String::fromUTF8(par->shownName());
}

} // namespace

ae::Cchannel* SetupAudio::targetStrip(bool talkback, int choice)
{
    // CH39 or AUX7 carry the source solo, CH40 or AUX8 the talkback microphone.
    const int offset = talkback ? 1 : 0;
    // Talkback with choice 1 gives strips[39], which is CH40, and with choice 2 aux[7], which is
    // AUX8. Choice 0 has no strip and must be handled by the caller, as it would fall through to
    // the aux here.
    return choice == 1 ? AE->strips[38 + offset] : AE->aux[6 + offset];
}

SetupAudio::SetupAudio()
    : srcSoloChoice(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2)),
      talkChoice(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2)),
      srcSoloListener(this, AE->cfg->solo->srcsolo, srcSoloListenerId),
      srcSoloChoiceListener(this, srcSoloChoice.get(), srcSoloChoiceListenerId),
      talkListener(this, AE->cfg->talk->assign, talkListenerId),
      talkChoiceListener(this, talkChoice.get(), talkChoiceListenerId),
      tickListener(this, nullptr, tickListenerId)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("SetupAudio");
    for (ncl::Cnode* n : {static_cast<ncl::Cnode*>(AE->stat->lock), static_cast<ncl::Cnode*>(AE->stat->ppm),
                          static_cast<ncl::Cnode*>(AE->globals->clksrc)})
        clockListeners.push_back(std::make_unique<ncl::Clistener>(this, n, clockListenerId));

    // put() adds a widget and notes its rectangle, but sets no bounds; resized() does that from
    // the finished list. The order of the calls is also the stacking order, with later widgets in
    // front.
    std::vector<Placed> places;
    auto put = [&](juce::Component& c, juce::Rectangle<int> at, layout::Overlap o = layout::Overlap::none)
    {
        addAndMakeVisible(c);
        places.push_back({&c, at, o});
    };
    auto heading = [&](juce::Rectangle<int> at, const char* text,
                       juce::Justification j = juce::Justification::centred,
                       uint32_t colour = col_greyscale[6])
    {
        headings.push_back(label(at.getWidth(), at.getHeight(), 20.0f, text, j, colour));
        put(*headings.back(), at);
    };
    auto caption = [&](juce::Rectangle<int> at, const juce::String& text)
    {
        captions.push_back(
            label(at.getWidth(), at.getHeight(), 18.0f, text, juce::Justification::centredLeft));
        put(*captions.back(), at);
    };
    auto onOff = [&](juce::Point<int> at, ncl::Cpar* par)
    {
        switches.push_back(std::make_unique<gui_modules::OnOffSwitch>(
            44, 36, par, gui_modules::OnOffSwitch::Off::atZero, colours::mustard));
        put(*switches.back(), {at.x, at.y, 44, 36});
    };

    // AUDIO CLOCK and INPUT SELECT.
    heading({0, 6, 196, 36}, "AUDIO CLOCK");
    clockRate = listButton(132, "CLOCK RATE", AE->globals->clkrate);
    put(*clockRate, {32, 56, 132, 40});
    deviation = label(80, 20, 14.0f, {}, juce::Justification::centredRight);
    // Lies over the lower half of the CLOCK RATE button, y 76 to 96 within 56 to 96, so it has to
    // be added after the button to be seen.
    put(*deviation, {56, 76, 80, 20});
    syncSource = listButton(132, "SYNC SOURCE", AE->globals->clksrc);
    put(*syncSource, {32, 104, 132, 40});
    // Called by hand to give the label its first text and visibility without waiting for a clock
    // change. The label must exist by now.
    listener_callback(clockListenerId, nullptr);
    heading({0, 156, 196, 36}, "INPUT SELECT");
    altSwitch = std::make_unique<gui_modules::MultiSwitch>(132, 32, gui_modules::MultiSwitch::Layout::row2,
                                                           AE->io->altsw, altSwitchTexts, false);
    altSwitch->setColors(col_fixcol[14], col_fixcol[7], 1, 1, 1);
    put(*altSwitch, {32, 206, 132, 32});
    channelCaption = label(196, 16, 14.0f, "CHANNEL");
    put(*channelCaption, {0, 252, 196, 16});
    for (int j = 0; j < numDots; ++j)
    {
        const bool aux = j >= 40;
        // Dots 0 to 39 are channels 1 to 40, and the dots from 40 on are the auxes, numbered from
        // 1 again: j = 42 is aux 3.
        dots[static_cast<size_t>(j)] = std::make_unique<SetupAudioAutoDot>(aux ? j - 39 : j + 1);
        // Channels stand in rows of eight, the auxes in one row below. For j = 13 the column is 5
        // and the row 1, giving x = 118 and y = 284; for j = 42, x = 58 and y = 364.
        const int x = aux ? 18 + 20 * (j - 40) : 18 + 20 * (j % 8);
        const int y = aux ? 364 : 268 + 16 * (j / 8);
        put(*dots[static_cast<size_t>(j)], {x, y, 18, 14}, layout::Overlap::group1);
    }
    auxCaption = label(196, 16, 14.0f, "AUX");
    put(*auxCaption, {0, 348, 196, 16});
    editorButton.addListener(this);
    // Added after the captions and dots, so it lies in front of them and a click anywhere on the
    // panel reaches it. The shared overlap group marks the overlap with the dots as intended.
    put(editorButton, {0, 250, 196, 138}, layout::Overlap::group1);

    // PREFERENCES.
    heading({204, 6, 256, 36}, "PREFERENCES");
    mainLink = listButton(112, "MAIN LINK", AE->cfg->mainlink);
    put(*mainLink, {448, 4, 112, 40});
    for (int r = 0; r < static_cast<int>(std::size(prefRows)); ++r)
    {
        const PrefRow& row = prefRows[r];
        ncl::Cpar* par = row.par();
        // Rows are 40 apart, with 12 more from the fifth on: row 3 is at 120 and row 4 at 172.
        // This puts four rows in each of the two panels that paint() fills.
        const int y = 40 * r + (r >= 4 ? 12 : 0);
        caption({212, y + 56, row.width, 32},
                row.caption != nullptr ? juce::String(row.caption) : parameterName(par));
        onOff({504, y + 54}, par);
    }

    // SOLO SYSTEM.
    heading({568, 6, 376, 36}, "SOLO SYSTEM");
    ae::Csolocfg& solo = *AE->cfg->solo;
    const uint32_t pre = col_fixcol[8];
    const uint32_t post = col_fixcol[4];
    const SoloRow soloRows[] = {
        {"SOLO MODE", 56, 198, 714, {colours::olive, colours::olive, colours::lemon}},
        {"CHANNEL SOLO", 112, 112, 800, {pre, post, 1}},
        {"BUS SOLO", 156, 112, 800, {pre, post, 1}},
        {"MAIN SOLO", 200, 112, 800, {pre, post, 1}},
        {"MATRIX SOLO", 244, 112, 800, {pre, post, 1}},
        {"SOURCE SOLO", 302, 198, 714, {colours::dimGrey, colours::steelBlue, 1}},
        {"TALKBACK", 346, 198, 714, {colours::dimGrey, colours::steelBlue, 1}},
    };
    // Runs parallel to soloRows, so a row added or moved there must be added or moved here and in
    // textsOf. The last two entries are the local choices, not the model, which lets applyChoice()
    // hold a change back until its question is answered.
    ncl::Cpar* const soloPars[] = {solo.mode,   solo.chtap,          solo.bustap,     solo.maintap,
                                   solo.mtxtap, srcSoloChoice.get(), talkChoice.get()};
    // The position texts come from the model's parameters in all seven rows, including the two
    // whose switch works on a local choice.
    ncl::Cpar* const textsOf[] = {solo.mode,   solo.chtap,   solo.bustap,          solo.maintap,
                                  solo.mtxtap, solo.srcsolo, AE->cfg->talk->assign};
    for (size_t r = 0; r < std::size(soloRows); ++r)
    {
        const SoloRow& row = soloRows[r];
        caption({580, row.y, 180, 32}, row.caption);
        // The width also tells the number of positions: 198 is for three, 112 for two.
        const auto layoutOf =
            row.width > 112 ? gui_modules::MultiSwitch::Layout::row3 : gui_modules::MultiSwitch::Layout::row2;
        soloSwitches.push_back(std::make_unique<gui_modules::MultiSwitch>(
            row.width, 32, layoutOf, soloPars[r], textsOf[r]->textTable(), false));
        soloSwitches.back()->setColors(row.colours[0], row.colours[1], row.colours[2], 1, 1);
        put(*soloSwitches.back(), {row.x, row.y, row.width, 32});
    }

    // USB AUDIO, AUTOMIX and AES50 PORTS.
    heading({932, 6, 164, 36}, "USB AUDIO");
    usbConfig = listButton(132, "IN/OUT", AE->globals->usbacfg);
    put(*usbConfig, {948, 56, 132, 40});
    heading({932, 114, 164, 36}, "AUTOMIX");
    caption({940, 162, 164, 32}, "X ENABLE");
    onOff({1040, 162}, AE->cfg->amix->x);
    caption({940, 202, 164, 32}, "Y ENABLE");
    onOff({1040, 202}, AE->cfg->amix->y);
    // Only 120 wide, ending at 1056, to leave room for the CLEAR button at 1058.
    heading({936, 250, 120, 36}, "AES50 PORTS", juce::Justification::centredLeft, colours::lightGrey);
    clearButton = std::make_unique<gui_modules::IconButton>(
        36, 36, juce::Image(), "CLEAR", gui_modules::IconButton::Style::nameBelow, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    // A small icon over a small caption, so that neither crowds the heading beside it.
    clearButton->iconWidth = aes50ClearIconSize;
    clearButton->iconHeight = aes50ClearIconSize;
    clearButton->name.setFont(fonts::plain(12.0f));
    clearButton->addListener(this);
    put(*clearButton, {1058, 248, 36, 36});
    const auto leftText = juce::Justification::centredLeft;
    const auto rightText = juce::Justification::centredRight;
    for (int p = 0; p < numPorts; ++p)
    {
        PortCounters& c = ports[static_cast<size_t>(p)];
        const int y = portY[p];
        c.port = label(64, 24, 18.0f, portNames[p], leftText, colours::lightGrey);
        put(*c.port, {940, y, 64, 24});
        c.corrected = label(40, 24, 18.0f, "0", rightText, colours::midGrey);
        put(*c.corrected, {960, y, 40, 24});
        c.corCaption = label(24, 16, 12.0f, "COR", leftText, colours::midGrey);
        put(*c.corCaption, {1002, y + 6, 24, 16});
        c.uncorrected = label(40, 24, 18.0f, "0", rightText, colours::midGrey);
        put(*c.uncorrected, {1028, y, 40, 24});
        c.uncCaption = label(24, 16, 12.0f, "UNC", leftText, colours::midGrey);
        put(*c.uncCaption, {1070, y + 6, 24, 16});
    }
    // `places` is empty after the move, so a put() below this line would add a widget that
    // resized() never places.
    placesOf = std::move(places);
    for (auto* b : {clockRate.get(), syncSource.get(), mainLink.get(), usbConfig.get()}) b->addListener(this);
    // Fills the dots and counters before the first tick; all of them have to be built by now.
    refresh();

    // Brings the switches to the model's state. Choice and model are then equal, so applyChoice()
    // returns without asking.
    srcSoloChoice->setPos(AE->cfg->solo->srcsolo->getPos());
    talkChoice->setPos(AE->cfg->talk->assign->getPos());
}

SetupAudio::~SetupAudio()
{
    // The parent keeps a plain pointer to its listeners and can outlive this page.
    if (watched != nullptr) watched->removeComponentListener(this);
}

void SetupAudio::resized()
{
    for (const auto& [widget, at, overlap] : placesOf)
        layout::apply({{widget->getName().isEmpty() ? "setup audio" : widget->getName().toRawUTF8(), *widget,
                        at, overlap}});
}

void SetupAudio::visibilityChanged()
{
    // Comes before the early return, since the tick has to be detached on hiding too.
    updateTicking();
    if (!isVisible() || picturesAttached) return;
    picturesAttached = true;
    const juce::Image list = gui_modules::Pictures::get("listboxX4Y16_png");
    for (auto* b : {clockRate.get(), syncSource.get(), mainLink.get(), usbConfig.get()}) b->icon = list;
    clearButton->icon = gui_modules::Pictures::get("clearIconSX16Y16_png");
    repaint();
}

void SetupAudio::parentHierarchyChanged()
{
    // Leaves the old parent before joining the new one. The parent is watched because hiding it
    // changes what isShowing() returns here without a call to this page's visibilityChanged().
    if (watched != nullptr) watched->removeComponentListener(this);
    watched = getParentComponent();
    if (watched != nullptr) watched->addComponentListener(this);
    updateTicking();
}

void SetupAudio::componentVisibilityChanged(juce::Component&)
{
    updateTicking();
}

void SetupAudio::updateTicking()
{
    const bool shown = isShowing();
    // An attached tick parameter doubles as the "ticking" state. Returning when nothing changed
    // keeps repeated notifications from resetting the countdown.
    if (shown == (tickListener.get_par() != nullptr)) return;
    // The first tick after the page shows refreshes it.
    countdown = 0;
    // With no parameter the listener is idle, so a hidden page costs no ticks.
    tickListener.reassign(shown ? CE->tick : nullptr);
}

void SetupAudio::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    const juce::Colour bar(col_greyscale[1]);
    const juce::Colour panel(col_greyscale[2]);
    const juce::Rectangle<int> bars[] = {{0, 6, 196, 36},    {0, 156, 196, 36}, {204, 6, 356, 36},
                                         {568, 6, 356, 36},  {932, 6, 166, 36}, {932, 114, 166, 36},
                                         {932, 250, 166, 36}};
    // The solo panel grows with its rows: seven give 44 * 7 + 32 = 340, which ends it at y 388,
    // level with the panels beside it.
    const int soloRows = static_cast<int>(soloSwitches.size());
    const juce::Rectangle<int> panels[] = {
        {0, 48, 196, 104},   {0, 198, 196, 48},    {0, 250, 196, 138},
        {204, 48, 356, 168}, {204, 220, 356, 168}, {568, 48, 356, 44 * soloRows + 32},
        {932, 48, 166, 60},  {932, 156, 166, 88},  {932, 292, 166, 96}};
    g.setColour(bar);
    for (const auto& r : bars) g.fillRect(r);
    g.setColour(panel);
    for (const auto& r : panels) g.fillRect(r);
    g.setColour(bar);
    // A darker field behind the dots, inside the panel just filled, so it must be drawn after it.
    g.fillRect(8, 254, 180, 130);
    g.setColour(juce::Colour(col_greyscale[0]));
    // Two lines in the background colour split the solo panel: one below SOLO MODE, the other
    // between MATRIX SOLO and SOURCE SOLO. They would vanish if drawn before the panels.
    g.fillRect(568, 96, 356, 4);
    g.fillRect(568, 288, 356, 4);
}

void SetupAudio::showDeviation()
{
    // Position 0 of the clock source hides the deviation; every later position shows it.
    const bool external = AE->globals->clksrc->getPos() > 0;
    deviation->setVisible(external);
    if (!external) return;
    const int ppm = static_cast<int>(AE->stat->ppm->value.load());
    // The sign is written for positive values too: 12 reads "+12 ppm" and 0 reads "+0 ppm".
    deviation->setText(juce::String::formatted("%+d ppm", ppm), juce::dontSendNotification);
    // Crimson while the lock parameter is 0.
    const uint32_t colour = AE->stat->lock->getPos() != 0 ? col_greyscale[6] : colours::crimson;
    deviation->setColour(juce::Label::textColourId, juce::Colour(colour));
}

// Carries a local choice into the model, asking first when the target strip does not have the
// matching colour, icon and name. While the question is open the switch already shows the new
// choice and the model keeps the old one.
void SetupAudio::applyChoice(bool talkback)
{
    ncl::Cpar* model = talkback ? static_cast<ncl::Cpar*>(AE->cfg->talk->assign) : AE->cfg->solo->srcsolo;
    ncl::CparInt* choice = talkback ? talkChoice.get() : srcSoloChoice.get();
    const int c = choice->getPos();
    // Ends the echo: a model change is copied into the choice, whose listener comes back here and
    // finds both equal.
    if (c == model->getPos()) return;
    const Customisation& cust = talkback ? talkbackMic : sourceListen;
    ae::Cchannel* strip = c == 0 ? nullptr : targetStrip(talkback, c);
    // Choice 0 has no strip to customise, and a strip that already matches needs no question, so
    // both go straight to the model.
    if (strip == nullptr || isCustomised(*strip, cust))
    {
        model->setPos(c);
        return;
    }
    // The answer arrives after this method has returned. `choice` belongs to the page, so the page
    // is checked before it is read; `cust` refers to a constant of this file and stays valid.
    juce::Component::SafePointer<SetupAudio> self(this);
    userUi().askBox(UserUi::Icon::question, juce::translate(cust.title),
                    juce::translate(cust.question[c - 1]), {juce::translate("YES"), juce::translate("NO")},
                    [self, choice, model, strip, &cust, c](int answer)
                    {
                        // A choice moved on while the question was open is not applied late.
                        if (self == nullptr || choice->getPos() != c) return;
                        // Only YES changes the strip. Any other answer still sets the model below:
                        // picking AUX7 and answering NO makes it the source solo channel with its
                        // own name, colour and icon kept.
                        if (answer == 1) customise(*strip, cust);
                        model->setPos(c);
                    });
}

// Polls the model in place of a listener for every dot and counter. It runs once from the
// constructor and then from the tick.
void SetupAudio::refresh()
{
    for (int j = 0; j < numDots; ++j)
    {
        // The same split as in the constructor: the first 40 dots read the channel strips, the
        // rest the auxes.
        ae::Cchannel* strip = j < 40 ? AE->strips[j] : AE->aux[j - 40];
        dots[static_cast<size_t>(j)]->set(strip->in->altsrc->getPos() != 0,
                                          strip->in->srcauto->getPos() != 0);
    }
    for (int p = 0; p < numPorts; ++p)
    {
        const ae::Ciostat& stat = *AE->stat->ports[p];
        const int corrected = static_cast<int>(stat.errorsc->value.load());
        const int uncorrected = static_cast<int>(stat.errorsu->value.load());
        PortCounters& c = ports[static_cast<size_t>(p)];
        c.corrected->setText(juce::String(corrected), juce::dontSendNotification);
        // Any count above zero is coloured: corrected errors mustard, uncorrected ones coral.
        c.corrected->setColour(juce::Label::textColourId,
                               juce::Colour(corrected > 0 ? colours::mustard : colours::midGrey));
        c.uncorrected->setText(juce::String(uncorrected), juce::dontSendNotification);
        c.uncorrected->setColour(juce::Label::textColourId,
                                 juce::Colour(uncorrected > 0 ? colours::coral : colours::midGrey));
    }
}

void SetupAudio::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case clockListenerId:
        showDeviation();
        break;
    case srcSoloListenerId:
        // Moves the switch when the model was changed elsewhere. The choice listener then calls
        // applyChoice(), which finds no difference and stops.
        srcSoloChoice->setPos(AE->cfg->solo->srcsolo->getPos());
        break;
    case srcSoloChoiceListenerId:
        applyChoice(false);
        break;
    case talkListenerId:
        talkChoice->setPos(AE->cfg->talk->assign->getPos());
        break;
    case talkChoiceListenerId:
        applyChoice(true);
        break;
    case tickListenerId:
        // Starting from 0, the first tick gives -1 and refreshes at once. After that the countdown
        // runs from refreshTicks to 0, so a refresh comes every refreshTicks ticks.
        if (!isShowing() || --countdown > 0) break;
        countdown = refreshTicks;
        refresh();
        break;
    default:
        break;
    }
}

void SetupAudio::buttonClicked(juce::Button* button)
{
    if (button == &editorButton)
    {
        launchInWindow(std::make_unique<SetupAutoEdit>(), editorButton);
        return;
    }
    if (button == clearButton.get())
    {
        // Only requests the clearing, on all ports together; the counters on the page follow with
        // a later refresh().
        for (ae::Ciostat* port : AE->stat->ports) port->clrerr->setPos(1);
        return;
    }
    struct List
    {
        gui_modules::MultiButton* button;
        int width;
        ncl::Cpar* par;
    };
    // Ties each list button to the width of its list and the parameter the list sets. A new list
    // button needs an entry here as well as a listener in the constructor.
    const List lists[] = {{clockRate.get(), 96, AE->globals->clkrate},
                          {syncSource.get(), 144, AE->globals->clksrc},
                          {mainLink.get(), 108, AE->cfg->mainlink},
                          {usbConfig.get(), 132, AE->globals->usbacfg}};
    for (const List& l : lists)
    {
        if (button != l.button) continue;
        // One entry for each step of the parameter. The list is built anew at each opening, so the
        // adjustments below use the state at that moment.
        auto list = std::make_unique<gui_modules::VexoListBox>(l.width, 40, l.par->steps(), l.par, 0, 0);
        if (l.par == AE->globals->clksrc)
        {
            // The module row shows the name of the fitted module, and is disabled while the module
            // parameter is at 0.
            ncl::Cpar* module = AE->syscfg->opt_mod;
            list->labels[moduleSource]->setText(
                juce::String::fromUTF8(module->getEnum(module->getPos(), true)), juce::dontSendNotification);
            list->setEntryEnable(moduleSource, module->getPos() != 0);
            const ncl::CparBool* cardSync = AE->cards->sync;
            // The card can be chosen only when it has a sync parameter and that is on; a null one
            // counts as off.
            list->setEntryEnable(ae::Cglobals::clockSourceCard,
                                 cardSync != nullptr && cardSync->getPos() != 0);
        }
        launchInWindow(std::move(list), *l.button);
    }
}
