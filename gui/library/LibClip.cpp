/*
 * Drives a tape-deck page around one shared transport state. A button click only writes that
 * state; the listener callback then reaches followState(), which enables the buttons and starts,
 * stops or rewinds the local player. When the player changes by itself, transportChanged() writes
 * the state back, so both ways end in the same handler. Selecting a file merely stores its path,
 * and loadAudiofile() has to follow before that file can play. Ticks and console counters feed
 * updateCounters(), and paint() draws from the digits and the reel step kept in the members.
 */
#include "gui/library/LibClip.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/ce.h"

#include <cmath>

using gui_modules::picture;

namespace
{
// Ids given to the listeners and handed back to listener_callback(); counterId has no case of its
// own and lands in the default branch.
enum ClipListenerId
{
    clipStateId = -1,
    gainId = 1,
    counterId = 5,
    tickId = 9
};

constexpr juce::uint32 titleGrey = colours::dimGrey;
constexpr juce::uint32 lit = colours::lightGrey;
constexpr juce::uint32 unlit = colours::midGrey;
constexpr juce::uint32 yellow = colours::amber;
constexpr juce::uint32 green = colours::springGreen;
constexpr juce::uint32 red = colours::coral;
// The left reel holds a frame for two steps and the right one for a single step, so 24 steps bring
// both back to where they began.
constexpr int reelSteps = 24;
constexpr int reelFrames = 12;
constexpr int reelSize = 72;
constexpr int audioClipType = 8;

// Parts repainted on their own. The reel and counter areas must enclose what paint() draws at its
// fixed places, so change them together: the last small digit ends at 275 + 10 = 285, just inside
// the counter's right edge of 286.
const juce::Rectangle<int> lampArea(126, 8, 40, 48), reelArea(126, 67, 165, 85),
    counterArea(178, 10, 108, 56);
// Left edges of the digits, with a wider step after the hours and the minutes: 26 pixels from 181
// to 207, but 18 from 207 to 225.
constexpr int elapsedX[5] = {181, 207, 225, 251, 269};
constexpr int remainingX[6] = {203, 215, 233, 245, 263, 275};

gui_modules::IconButton::Style iconLeft()
{
    return gui_modules::IconButton::Style::nameBeside;
}

// Looked up anew at each use, and null when CE or its local part is missing, so callers test it
// first.
ncl::Cpar* state()
{
    return CE != nullptr && CE->local != nullptr ? CE->local->actstate : nullptr;
}

ae::Caudioplayer* consolePlayer()
{
    return AE != nullptr ? AE->player : nullptr;
}

bool localCounters()
{
    return viewState().library.mediasw->getPos() != 0;
}

// Splits seconds into h, mm, ss after limiting them to what the counter can show: 3725 gives 1, 0,
// 2, 0, 5, and a negative time gives zeros.
std::array<uint8_t, 5> digitsOf(int s)
{
    s = juce::jlimit(0, LibClip::maxCounted, s);
    return {static_cast<uint8_t>(s / 3600), static_cast<uint8_t>(s % 3600 / 600),
            static_cast<uint8_t>(s % 600 / 60), static_cast<uint8_t>(s % 60 / 10),
            static_cast<uint8_t>(s % 10)};
}
} // namespace

juce::String LibClip::rateText(int rate)
{
    if (rate == 48000) return "48k";
    if (rate == 44100) return "44k1";
    return juce::String(rate);
}

std::array<uint8_t, 5> LibClip::elapsedGlyphs(int seconds)
{
    return digitsOf(seconds);
}

// 75 seconds give the minus sign, then 0, 0, 1, 1, 5. A position past the end makes the time left
// negative and is shown like none left.
std::array<uint8_t, 6> LibClip::remainingGlyphs(int seconds)
{
    if (seconds <= 0) return {unlitGlyph, 0, 0, 0, 0, 0};
    const auto d = digitsOf(seconds);
    return {minusGlyph, d[0], d[1], d[2], d[3], d[4]};
}

// The factor is ln(10) / 20, which turns the power of ten into exp(): -6 dB gives exp(-0.69),
// about 0.5.
float LibClip::gainFactor(float dB)
{
    return dB <= -98.0f ? 0.0f : std::exp(dB * 0.115129255f);
}

LibClip::LibClip(int w, int h, FileBrowser* b)
    : browser(b), gain(std::make_unique<ncl::CparLinFloat>(nullptr)),
      playButton(48, 48, picture("playX24Y24_png3"), "PLAY", iconLeft(), lit,
                 gui_modules::IconButton::noBackground, unlit),
      pauseButton(48, 48, picture("pauseX24Y24_png3"), "PAUSE", iconLeft(), lit,
                  gui_modules::IconButton::noBackground, unlit),
      stopButton(48, 48, picture("stopX24Y24_png3"), "STOP", iconLeft(), lit,
                 gui_modules::IconButton::noBackground, unlit),
      formatLabel(48, 32, 18.0f, colours::black, "", juce::Justification::centred, false),
      channelsLabel(48, 32, 18.0f, colours::black, "", juce::Justification::centred, false),
      rateLabel(48, 32, 18.0f, colours::black, "", juce::Justification::centred, false),
      bitsLabel(48, 32, 18.0f, colours::black, "", juce::Justification::centred, false),
      gainEncoder(100, 36, 0, nullptr), tickListener(this, nullptr, tickId)
{
    gain->defineLinFloat("gain", "GAIN", 0x10000, -60.0f, 0.0f, 0.1f, "%.1f");
    const float g = player.transport.getGain();
    // The logarithm of zero is minus infinity, so a gain of practically nothing is entered as
    // -127; a transport gain of 1 gives 0 dB.
    gain->set(g <= 0.0000005f ? -127.0f : 20.0f * std::log10(g));
    // The encoder was built without a parameter and receives it only here, once the gain has its
    // range and value.
    gainEncoder.setParam(gain.get(), gui_modules::Encoder::Style::keep, false, nullptr);
    gainEncoder.indicatorColour = yellow;
    gainEncoder.nameLabel.setColour(juce::Label::textColourId, juce::Colour(yellow));
    for (auto* b : {&playButton, &pauseButton, &stopButton})
    {
        addAndMakeVisible(*b);
        b->addListener(this);
        b->setEnabled(false);
    }
    for (auto* l : {&formatLabel, &channelsLabel, &rateLabel, &bitsLabel}) addAndMakeVisible(*l);
    addAndMakeVisible(gainEncoder);
    addAndMakeVisible(player);
    layout::apply({{"play", playButton, {338, 114}},
                   {"pause", pauseButton, {396, 114}},
                   {"stop", stopButton, {454, 114}},
                   {"format", formatLabel, {410, 8}},
                   {"channels", channelsLabel, {462, 8}},
                   {"rate", rateLabel, {410, 44}},
                   {"bits", bitsLabel, {462, 44}},
                   {"gain", gainEncoder, {300, 8}},
                   {"player", player, {0, 180, w, 124}}});
    player.onTransportChange = [this](bool playing) { transportChanged(playing); };

    auto listen = [this](ncl::Cnode* node, int id)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id)); };
    listen(gain.get(), gainId);
    listen(state(), clipStateId);
    if (ae::Caudioplayer* console = consolePlayer())
    {
        listen(console->pos, counterId);
        listen(console->total, counterId);
    }
    // Applies the state as it stands now, since the listeners report only later changes; this sets
    // the buttons for the first time.
    listener_callback(clipStateId, nullptr);
    setSize(w, h);
}

// Cuts every route back into the page before its members are destroyed: the tick, the other
// listeners, then the player's callback, which holds `this`.
LibClip::~LibClip()
{
    tickListener.reassign(nullptr);
    listeners.clear();
    player.onTransportChange = nullptr;
}

// Keeps at most 255 characters of the path and opens nothing; the player holds its former clip
// until loadAudiofile().
void LibClip::updateSelection(const FileItem*, ce::SceneRecord*, const juce::String& p)
{
    path = p.substring(0, 255);
}

void LibClip::loadAudiofile()
{
    if (player.load(path))
    {
        // Whole seconds only: a clip of 0.6 seconds has length 0, though it is loaded and can be
        // played.
        length = static_cast<int>(player.transport.getLengthInSeconds());
        formatLabel.setText("WAV", juce::dontSendNotification);
        channelsLabel.setText(juce::String(player.numChannels) + "-CH", juce::dontSendNotification);
        bitsLabel.setText(juce::String(player.bitsPerSample) + " bit", juce::dontSendNotification);
        rateLabel.setText(rateText(player.sampleRate), juce::dontSendNotification);
        playButton.setEnabled(true);
        // A hidden page leaves the timer off here; visibilityChanged() looks at `length` when the
        // page shows.
        if (isVisible()) player.thumbnail.startTimerHz(40);
    }
    else
    {
        length = 0;
        for (auto* l : {&formatLabel, &channelsLabel, &rateLabel, &bitsLabel})
            l->setText({}, juce::dontSendNotification);
        playButton.setEnabled(false);
    }
    pauseButton.setEnabled(false);
    stopButton.setEnabled(false);
    listener_callback(counterId, nullptr);
}

void LibClip::visibilityChanged()
{
    // A hidden page hears no tick and runs no timer; the counters catch up when it shows.
    const bool shown = isVisible();
    tickListener.reassign(shown && CE != nullptr ? CE->tick : nullptr);
    if (shown && length > 0)
        player.thumbnail.startTimerHz(40);
    else
        player.thumbnail.stopTimer();
    if (shown) updateCounters();
}

void LibClip::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case clipStateId:
        followState();
        break;
    case gainId:
        player.transport.setGain(gainFactor(gain->value.load()));
        break;
    case tickId:
        // The reels turn only while the state is play. With a step every 100 ms, the left one goes
        // round its frames in 2.4 seconds, the right one in 1.2.
        if (state() != nullptr && state()->getPos() == playState)
        {
            reelStep = (reelStep + 1) % reelSteps;
            repaint(reelArea);
        }
        updateCounters();
        break;
    default:
        updateCounters();
        break;
    }
}

// The one place where the state becomes action. Pause keeps the position, while stop and error
// rewind to 0; error leaves only STOP enabled. With no state object, or a value not listed, the
// page behaves as stopped.
void LibClip::followState()
{
    const int s = state() != nullptr ? state()->getPos() : stopState;
    auto& transport = player.transport;
    switch (s)
    {
    case playState:
        playButton.setEnabled(false);
        pauseButton.setEnabled(true);
        stopButton.setEnabled(true);
        transport.start();
        break;
    case pauseState:
        playButton.setEnabled(true);
        pauseButton.setEnabled(false);
        stopButton.setEnabled(true);
        player.stop();
        break;
    case errorState:
        playButton.setEnabled(false);
        pauseButton.setEnabled(false);
        stopButton.setEnabled(true);
        player.stop();
        transport.setPosition(0);
        break;
    default:
        // A clip shorter than a second counts no whole second, and plays again all the same.
        playButton.setEnabled(player.readerSource != nullptr);
        pauseButton.setEnabled(false);
        stopButton.setEnabled(false);
        player.stop();
        transport.setPosition(0);
        break;
    }
    repaint(lampArea);
}

// Writes only when state and transport disagree, which keeps the two from answering each other
// endlessly. After a pause the state is already pauseState, so the transport's stop is ignored;
// when a clip runs out it is still playState, and writing stopState makes followState() rewind.
void LibClip::transportChanged(bool playing)
{
    ncl::Cpar* s = state();
    if (s == nullptr) return;
    if (!playing && s->getPos() == playState)
    {
        write(s, stopState);
        player.repaint();
    }
    else if (playing && s->getPos() != playState)
        write(s, playState);
}

// Counts the local clip if the switch says so or there is no console player, otherwise the
// console's values. At 75 of 200 seconds the counters read 0:01:15 and -0:02:05.
void LibClip::updateCounters()
{
    ae::Caudioplayer* console = consolePlayer();
    const bool local = localCounters() || console == nullptr;
    const int g = local ? static_cast<int>(player.transport.getCurrentPosition())
                        : static_cast<int>(console->pos->value.load());
    const int total = local ? length : static_cast<int>(console->total->value.load());
    const auto e = elapsedGlyphs(g);
    const auto r = remainingGlyphs(total - g);
    // Ticks come faster than the digits change, so the area is repainted only when a glyph
    // differs.
    if (e == elapsed && r == remaining) return;
    elapsed = e;
    remaining = r;
    repaint(counterArea);
}

// Accepts null, which lets buttonClicked() pass on a missing console or state unchecked.
void LibClip::write(ncl::Cpar* p, int value)
{
    if (p != nullptr) p->setPos(value, false, 0);
}

// Touches no transport directly; the state's listener does the work. PLAY and STOP set libnext to
// 0 before they write the state, while PAUSE leaves it alone.
void LibClip::buttonClicked(juce::Button* b)
{
    ae::Caudioplayer* console = consolePlayer();
    ncl::Cpar* next = console != nullptr ? console->libnext : nullptr;
    if (b == &playButton)
    {
        write(next, 0);
        write(state(), playState);
    }
    else if (b == &pauseButton)
        write(state(), pauseState);
    else if (b == &stopButton)
    {
        write(next, 0);
        write(state(), stopState);
    }
}

void LibClip::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(0, 0, getWidth(), 173);
    g.setColour(juce::Colour(titleGrey));
    g.setFont(fonts::plain(24.0f));
    g.drawText("4-TRACK PLAYER", 290, 80, 220, 28, juce::Justification::centredRight, true);
    g.setColour(juce::Colours::black);
    g.fillRect(8, 8, 106, 157);
    g.fillRect(328, 106, 184, 64);
    g.drawImageAt(picture("tapepath_png"), 138, 131);

    const juce::Image reels = picture("wheelsH72_png");
    // At step 10 the left reel shows frame 5 and the right one (10 + 6) % 12 = 4, so the two do
    // not turn in unison.
    const int leftFrame = reelStep / 2, rightFrame = (reelStep + 6) % reelFrames;
    g.drawImage(reels, 132, 73, reelSize, reelSize, leftFrame * reelSize, 0, reelSize, reelSize);
    g.drawImage(reels, 212, 73, reelSize, reelSize, rightFrame * reelSize, 0, reelSize, reelSize);

    struct Lamp
    {
        const char* picture;
        juce::uint32 colour;
    };
    static const Lamp lamps[4] = {{"stopX24Y24_png3", yellow},
                                  {"playX24Y24_png3", green},
                                  {"pauseX24Y24_png3", green},
                                  {"errorX24Y24_png2", red}};
    // The lamps are in the order of the State values; the limit keeps other values inside the
    // array.
    const Lamp& lamp = lamps[juce::jlimit(0, 3, state() != nullptr ? state()->getPos() : 0)];
    g.setColour(juce::Colour(lamp.colour));
    g.drawImageAt(picture(lamp.picture), 121, 2, true);

    g.setColour(juce::Colour(red));
    const juce::Image big = picture("font28_10H16_png");
    // A glyph's number times its width is its place in the strip: a 7 starts at pixel 112 here,
    // and the small strip's minus sign, number 10, at pixel 100.
    for (size_t i = 0; i < elapsed.size(); ++i)
        g.drawImage(big, elapsedX[i], 12, 16, 29, elapsed[i] * 16, 0, 16, 29, true);
    const juce::Image small = picture("font16_12H10_png");
    for (size_t i = 0; i < remaining.size(); ++i)
        g.drawImage(small, remainingX[i], 46, 10, 16, remaining[i] * 10, 0, 10, 16, true);

    // True when the console has a file whose rate class differs from the driver's. The limit of
    // 46000 lies between 44100 and 48000, so a driver at 48000 expects position 1. Without a
    // console, file or driver there is no warning.
    const bool otherRate = []
    {
        ae::Caudioplayer* console = consolePlayer();
        if (console == nullptr || console->actfile->textCopy().empty() || AEDRV == nullptr) return false;
        return console->rate->getPos() != (AEDRV->fs.load() >= 46000.0f ? 1 : 0);
    }();
    struct Box
    {
        float x, y;
        bool warn;
    };
    // The boxes lie exactly behind the four labels, which are child components and so are drawn
    // later; only the rate's box can turn red.
    const Box boxes[4] = {{410, 8, false}, {462, 8, false}, {462, 44, false}, {410, 44, otherRate}};
    for (const Box& box : boxes)
    {
        g.setColour(juce::Colour(box.warn ? red : unlit));
        g.fillRoundedRectangle(box.x, box.y, 48.0f, 32.0f, 3.0f);
    }
}
