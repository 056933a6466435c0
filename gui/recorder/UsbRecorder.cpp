/*
 * Builds and runs the panel for the four-track USB recorder and player, with the playlist beside
 * them. The constructor places the controls and attaches listeners to the parameters of the two
 * audio objects; buttons write action parameters, and the resulting state comes back through
 * listener_callback(). That callback enables buttons, fills the labels and stores digits and reel
 * counters, which paint() then turns into pictures. The audio objects are fetched from AE on each
 * use and are not owned here.
 */
#include "gui/recorder/UsbRecorder.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/recorder/PlayList.h"
#include "gui/recorder/RecorderCard.h"
#include "gui/recorder/UsbTimeBar.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/audio/ae_recorder_texts.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"

namespace
{
using gui_modules::ActionButton;
using Pics = gui_modules::Pictures;

// Commands count from 1 and states from 0, so the two are not interchangeable: playPlay is 2 while
// playerPlaying is 1.
enum PlayerAction
{
    playStop = 1,
    playPlay = 2,
    playPause = 3,
    playNext = 4,
    playPrev = 5
};
// paint() uses these values as indexes into its icon list, so a change of order here needs the
// same change there.
enum PlayerStatus
{
    playerStopped,
    playerPlaying,
    playerPaused,
    playerError
};
enum RecorderAction
{
    recStopAction = 1,
    recRecAction = 2,
    recPauseAction = 3,
    recNewFileAction = 4
};
// Also the index into the recorder's icon list in paint().
enum RecorderStatus
{
    recorderStopped,
    recorderRecording,
    recorderPaused,
    recorderError
};

constexpr int usbRecorderWindow = 10;
constexpr auto usbMeterType = gui_modules::Meter::Type::leds16;
// The ladder of 16 LEDs at a 9 px pitch and its captions, which end inside the meter boxes above the
// REC and PLAY rows.
constexpr int usbMeterHeight = 16 * 9;
// Six pixels taller than the 144 of the meters: a scale begins 5 pixels above its meters and ends
// 1 below them, which leaves room for the outer captions.
constexpr int usbScaleHeight = 150;
// First of four consecutive meter indexes, 385 to 388; the recorder's run from 368 to 371 in the
// same way.
constexpr int playerReturns = 385;
constexpr int recorderOutputs = 368;
// Both reel counters run from 0 to 23. It has to stay a multiple of twice the 12 wheel pictures,
// or the wheels would jump when a counter wraps.
constexpr int recorderReelFrames = 24;
constexpr int speedHigh = 1;
constexpr uint32_t coralRed = colours::coral;
constexpr const char* emptyListText = "*PLEASE CREATE AN ACTIVE PLAYLIST ON THE MIXER TO PLAY AUDIO FILES";

// AE and its player are used without a null test, so both must exist before a UsbRecorder is built
// and for as long as it receives callbacks. The same goes for the recorder below.
ae::Caudioplayer& usbPlayer()
{
    return *AE->player;
}

ae::Caudiorecorder& usbRecorder()
{
    return *AE->recorder;
}

// The caller owns the returned button. The owner component only refers to it as a child, so the
// pointer has to be stored for the button to stay on the panel.
std::unique_ptr<ActionButton> actionButton(juce::Component& owner, juce::Button::Listener* listener,
                                           const char* name, int w, const char* picture, const char* text,
                                           int x, int y)
{
    auto b = std::make_unique<ActionButton>(w, 48, Pics::get(picture), text, false);
    layout::apply({{name, *b, {x, y}}});
    b->addListener(listener);
    owner.addAndMakeVisible(*b);
    return b;
}

// Hours, tens of minutes, minutes, tens of seconds, seconds of s seconds.
std::array<int, 5> clockDigits(int s)
{
    // 3725 seconds give 1, 0, 2, 0, 5, read as 1:02:05. Hours have a single digit, so the ten
    // digit pictures cover times up to 35999 seconds.
    return {s / 3600, (s % 3600) / 600, (s % 600) / 60, (s % 60) / 10, s % 10};
}

// The final true makes the picture a mask filled with the current colour, so callers have to set
// the colour first; the picture's own colours don't appear.
void drawFrame(juce::Graphics& g, const char* strip, int frames, int frame, int x, int y)
{
    const juce::Image image = Pics::get(strip);
    const juce::Rectangle<int> r = Pics::frameRect(image, frames, frame);
    g.drawImage(image, x, y, r.getWidth(), r.getHeight(), r.getX(), r.getY(), r.getWidth(), r.getHeight(),
                true);
}
} // namespace

UsbRecorder::UsbRecorder()
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("UsbRecorder");
    ae::Caudioplayer& p = usbPlayer();
    ae::Caudiorecorder& r = usbRecorder();
    list = std::make_unique<PlayList>(548, 534, p);
    layout::apply({{"play list", *list, {8, 56}}});
    addAndMakeVisible(*list);
    repeat = std::make_unique<gui_modules::IconButton>(
        44, 44, Pics::get("refreshX24Y24_png"), "REPEAT", gui_modules::IconButton::Style::nameBelow,
        colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey);
    repeat->setParam(p.repeat);
    repeat->iconWidth = 28;
    repeat->iconHeight = 28;
    layout::apply({{"repeat", *repeat, {512, 8}}});
    addAndMakeVisible(*repeat);
    listeners.push_back(
        std::make_unique<ncl::Clistener>(this, CE->guiprefs->winontop[usbRecorderWindow], onTopId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.updated, songsId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.actstate, playerStateId));

    player[play] = actionButton(*this, this, "play", 120, "playX24Y24_png3", "PLAY", 572, 446);
    player[pause] = actionButton(*this, this, "pause", 120, "pauseX24Y24_png3", "PAUSE", 700, 446);
    player[stop] = actionButton(*this, this, "stop", 120, "stopX24Y24_png3", "STOP", 828, 446);
    player[previous] = actionButton(*this, this, "previous", 56, "prevX24Y24_png", "", 956, 446);
    player[next] = actionButton(*this, this, "next", 56, "nextX24Y24_png", "", 1020, 446);

    scales.push_back(std::make_unique<gui_modules::MeterScale>(30, usbScaleHeight, usbMeterType,
                                                               gui_modules::MeterScale::Captions::column));
    layout::apply({{"player scale", *scales.back(), {570, 272}}});
    for (int j = 0; j < 4; ++j)
    {
        meters.push_back(std::make_unique<gui_modules::Meter>(13, usbMeterHeight, usbMeterType,
                                                              gui_modules::Meter::Source::source,
                                                              gui_modules::Meter::Orientation::vertical));
        meters.back()->index = playerReturns + j;
        meters.back()->side = (j % 2) == 1;
        layout::apply({{"player meter", *meters.back(), {606 + 17 * j, 277}}});
    }
    for (int k = 0; k < 4; ++k)
    {
        info[static_cast<size_t>(k)] = std::make_unique<gui_modules::TextLabel>(
            48, 32, 16.0f, colours::black, "", juce::Justification::centred);
        // A grid of two by two: 0 and 1 on top, 2 and 3 below. paint() draws the boxes behind
        // these labels from the same coordinates, so both places have to change together.
        layout::apply(
            {{"format info", *info[static_cast<size_t>(k)], {k % 2 == 0 ? 966 : 1018, k < 2 ? 279 : 315}}});
        addAndMakeVisible(*info[static_cast<size_t>(k)]);
    }
    bar = std::make_unique<UsbTimeBar>(504, 68);
    layout::apply({{"time bar", *bar, {572, 514}}});
    addAndMakeVisible(*bar);
    // Position and total share one id because the remaining time depends on both.
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.pos, timeId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.total, timeId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.actlist, listId));
    for (ncl::Cnode* n : std::initializer_list<ncl::Cnode*>{p.format, p.channels, p.resolution, p.rate})
        listeners.push_back(std::make_unique<ncl::Clistener>(this, n, formatId));

    recorder[rec] = actionButton(*this, this, "rec", 120, "recordX24Y24_png2", "REC", 572, 194);
    recorder[recPause] = actionButton(*this, this, "rec pause", 120, "pauseX24Y24_png3", "PAUSE", 700, 194);
    recorder[recStop] = actionButton(*this, this, "rec stop", 120, "stopX24Y24_png3", "STOP", 828, 194);
    recorder[newFile] =
        actionButton(*this, this, "new file", 120, "createItemX16Y16_png", "NEW|FILE", 956, 194);
    recorder[recStop]->setEnabled(false);
    recorder[newFile]->setEnabled(false);

    scales.push_back(std::make_unique<gui_modules::MeterScale>(30, usbScaleHeight, usbMeterType,
                                                               gui_modules::MeterScale::Captions::column));
    layout::apply({{"recorder scale", *scales.back(), {570, 19}}});
    for (int j = 0; j < 4; ++j)
    {
        meters.push_back(std::make_unique<gui_modules::Meter>(13, usbMeterHeight, usbMeterType,
                                                              gui_modules::Meter::Source::routerOutput,
                                                              gui_modules::Meter::Orientation::vertical));
        meters.back()->index = recorderOutputs + j;
        layout::apply({{"recorder meter", *meters.back(), {606 + 17 * j, 24}}});
    }
    // Up to here the scales and meters of both rows were only collected and placed; this makes
    // them children of the panel.
    for (auto& s : scales) addAndMakeVisible(*s);
    for (auto& m : meters) addAndMakeVisible(*m);

    channels =
        std::make_unique<gui_modules::MultiSwitch>(108, 36, 5, r.channels, r.channels->longTable(), false);
    resolution = std::make_unique<gui_modules::MultiSwitch>(108, 36, 5, r.resolution,
                                                            r.resolution->longTable(), false);
    layout::apply({{"channels", *channels, {964, 20}}, {"resolution", *resolution, {964, 64}}});
    addAndMakeVisible(*channels);
    addAndMakeVisible(*resolution);

    fileLabel = std::make_unique<gui_modules::TextLabel>(436, 28, 24.0f, colours::black, "",
                                                         juce::Justification::centredLeft);
    folderLabel = std::make_unique<gui_modules::TextLabel>(436, 20, 16.0f, colours::black, "",
                                                           juce::Justification::centredLeft);
    layout::apply({{"file", *fileLabel, {23, 24}}, {"folder", *folderLabel, {24, 8}}});
    addAndMakeVisible(*fileLabel);
    addAndMakeVisible(*folderLabel);

    listeners.push_back(std::make_unique<ncl::Clistener>(this, r.time, recTimeId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, r.actstate, recStateId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->syscfg->usbspd_act, speedId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->meterTrigger, meterId));
    listeners.push_back(std::make_unique<ncl::Clistener>(this, p.actfile, fileId));
    // Brings the panel in line with the current state without waiting for a change. It has to come
    // after all controls are made, because these cases use the buttons, switches and labels
    // directly. The null node is fine, as the callback ignores that argument.
    for (int id : {playerStateId, recorderInitId, songsId, formatId, speedId, fileId})
        listener_callback(id, nullptr);
    setSize(1200, 700);
}

UsbRecorder::~UsbRecorder() = default;

// The player's format, also while no file is active: the fields never stand empty.
void UsbRecorder::showFormat()
{
    ae::Caudioplayer& p = usbPlayer();
    // The order decides the box for each text, and paint() relies on the rate being at index 2
    // when it colours that box.
    const juce::String texts[] = {p.format->getString(false), p.channels->getString(true),
                                  p.rate->getString(true), p.resolution->getString(true)};
    for (size_t k = 0; k < info.size(); ++k) info[k]->setText(texts[k], juce::dontSendNotification);
}

void UsbRecorder::showFile()
{
    ae::Caudioplayer& p = usbPlayer();
    const std::string path = p.actfile->textCopy();
    if (path.empty())
    {
        fileLabel->setText("", juce::dontSendNotification);
        // The hint is for a playlist without songs; with songs but no active file the line stays
        // empty.
        folderLabel->setText(p.count() == 0 ? emptyListText : "", juce::dontSendNotification);
        return;
    }
    const ae::UsbPath shown = ae::parseUsbPath(path.c_str(), path.size());
    fileLabel->setText(juce::String(shown.name), juce::dontSendNotification);
    folderLabel->setText(juce::String(shown.folder), juce::dontSendNotification);
}

// Most cases end in a repaint of the whole panel. The meter trigger returns early instead, since
// it only moves the reels.
void UsbRecorder::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    ae::Caudioplayer& p = usbPlayer();
    ae::Caudiorecorder& r = usbRecorder();
    switch (id)
    {
    case onTopId:
        // Until the panel sits in a window it is its own top-level component, and there is nothing
        // to keep on top.
        if (auto* top = getTopLevelComponent(); top != this && top->isOnDesktop())
            top->setAlwaysOnTop(CE->guiprefs->winontop[usbRecorderWindow]->getPos() > 0);
        break;
    case playerStateId:
    {
        const int state = p.actstate->getPos();
        // Pause needs a playing file, while stop also ends a pause. In the error state both are
        // off.
        player[pause]->setEnabled(state == playerPlaying);
        player[stop]->setEnabled(state == playerPlaying || state == playerPaused);
        break;
    }
    case recorderInitId:
    case recStateId:
    {
        const int state = r.actstate->getPos();
        // Stop is offered in every state but stopped, so also after an error, whereas a new file
        // needs a recording that runs or is paused.
        recorder[recStop]->setEnabled(state != recorderStopped);
        recorder[rec]->setEnabled(state != recorderRecording);
        recorder[recPause]->setEnabled(state == recorderRecording);
        recorder[newFile]->setEnabled(state == recorderRecording || state == recorderPaused);
        break;
    }
    case songsId:
    {
        // Previous and next need at least two songs. The file lines are refreshed as well, because
        // the hint for an empty list depends on the count.
        const bool several = p.count() > 1;
        player[previous]->setEnabled(several);
        player[next]->setEnabled(several);
        showFile();
        break;
    }
    case timeId:
    {
        const int s = p.pos->getPos();
        playerTime = clockDigits(s);
        const int left = static_cast<int>(ae::timeLeft(p.total->getPos(), s));
        // The first entry picks a picture after the ten digits: 10 while at least a second is
        // left, 11 with zeros otherwise. With 125 seconds left the entries are 10, 0, 0, 2, 0, 5.
        if (left < 1)
            remaining = {11, 0, 0, 0, 0, 0};
        else
        {
            const auto d = clockDigits(left);
            remaining = {10, d[0], d[1], d[2], d[3], d[4]};
        }
        break;
    }
    case formatId:
        showFormat();
        break;
    case fileId:
        showFormat();
        showFile();
        break;
    case listId:
        showFile();
        break;
    case recTimeId:
        recorderTime = clockDigits(r.time->getPos());
        break;
    case speedId:
    {
        // The first two choices of both switches can be picked only at this speed; the other
        // choices are left as they are.
        const bool high = AE->syscfg->usbspd_act->getPos() == speedHigh;
        for (auto* s : {channels.get(), resolution.get()})
            for (int k = 0; k < 2; ++k) s->setEnabled(k, high);
        break;
    }
    case meterId:
        // A hidden panel neither turns its reels nor repaints.
        if (!isShowing()) return;
        if (r.actstate->getPos() == recorderRecording)
            recorderReels = (recorderReels + 1) % recorderReelFrames;
        if (p.actstate->getPos() == playerPlaying) playerReels = (playerReels + 1) % recorderReelFrames;
        // Just the two areas around the reels are redrawn, which spares a full repaint on each
        // meter trigger.
        repaint(690, 70, 170, 110);
        repaint(690, 324, 170, 110);
        return;
    default:
        break;
    }
    repaint();
}

void UsbRecorder::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    ae::Caudioplayer& p = usbPlayer();
    ae::Caudiorecorder& r = usbRecorder();
    const int recState = r.actstate->getPos();
    if (b == player[play].get())
    {
        // The index goes first, so that it is in place when the play action is set. It counts from
        // 1: the entry at position 0 is sent as 1.
        p.actionidx->setInt(p.selected->getPos() + 1);
        p.action->setPos(playPlay);
    }
    else if (b == player[pause].get())
        p.action->setPos(playPause);
    else if (b == player[stop].get())
        p.action->setPos(playStop);
    else if (b == player[previous].get())
        p.action->setPos(playPrev);
    else if (b == player[next].get())
        p.action->setPos(playNext);
    else if (b == recorder[rec].get())
    {
        // REC is dropped while a recording already runs, whatever the button shows at that moment.
        // NEW FILE below has a similar check, matching the states in which the callback enables
        // it.
        if (recState != recorderRecording) r.action->setPos(recRecAction);
    }
    else if (b == recorder[recPause].get())
        r.action->setPos(recPauseAction);
    else if (b == recorder[recStop].get())
        r.action->setPos(recStopAction);
    else if (b == recorder[newFile].get())
    {
        if (recState == recorderRecording || recState == recorderPaused) r.action->setPos(recNewFileAction);
    }
}

void UsbRecorder::paint(juce::Graphics& g)
{
    ae::Caudioplayer& p = usbPlayer();
    ae::Caudiorecorder& r = usbRecorder();
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    for (const juce::Rectangle<int>& band : {juce::Rectangle<int>(8, 8, 548, 44),
                                             {564, 8, 520, 174},
                                             {564, 186, 520, 64},
                                             {564, 261, 520, 174},
                                             {564, 438, 520, 64},
                                             {564, 506, 520, 84}})
        g.fillRect(band);
    // Dark boxes behind the meters and scales, which are child components and so are painted on
    // top later.
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(572, 16, 106, 157);
    g.fillRect(572, 269, 106, 157);
    g.setColour(juce::Colour(colours::skyBlue));
    g.fillRoundedRectangle(8.0f, 8.0f, 500.0f, 44.0f, 3.0f);
    g.setFont(fonts::plain(24.0f));
    g.setColour(juce::Colour(colours::dimGrey));
    g.drawText("4-TRACK RECORDER", 850, 148, 224, 28, juce::Justification::centredRight, true);
    g.drawText("4-TRACK PLAYER", 850, 402, 224, 28, juce::Justification::centredRight, true);

    g.drawImageAt(Pics::get("tapepath_png"), 702, 138);
    g.drawImageAt(Pics::get("tapepath_png"), 702, 392);
    // Halving the counter holds each picture of the left wheel for two triggers, while the right
    // wheel moves on every trigger and turns twice as fast. At a count of 5 the left shows picture
    // 2 and the right picture 0, from (5 + 7) % 12. Over 24 counts the left makes one turn and the
    // right two, so both wrap without a jump.
    drawFrame(g, "wheelsH72_png", 12, recorderReels / 2, 696, 80);
    drawFrame(g, "wheelsH72_png", 12, (recorderReels + 7) % 12, 776, 80);
    drawFrame(g, "wheelsH72_png", 12, playerReels / 2, 696, 334);
    drawFrame(g, "wheelsH72_png", 12, (playerReels + 6) % 12, 776, 334);

    static const char* const recIcons[] = {"stopX24Y24_png3", "recordX24Y24_png3", "pauseX24Y24_png3",
                                           "errorX24Y24_png2"};
    static const char* const playIcons[] = {"stopX24Y24_png3", "playX24Y24_png3", "pauseX24Y24_png3",
                                            "errorX24Y24_png2"};
    // Keeps the index inside the four icons: a state above 3 shows the error icon, a negative one
    // the stop icon.
    const int recState = std::clamp(r.actstate->getPos(), 0, 3);
    const int playState = std::clamp(p.actstate->getPos(), 0, 3);
    g.setColour(juce::Colour(recState == 0 ? colours::amber : coralRed));
    g.drawImageAt(Pics::get(recIcons[recState]), 685, 10, true);
    // Set before the icon is drawn, since it is filled with this colour. Playing and paused share
    // the green, while the recorder above uses one colour for every state but stopped.
    g.setColour(juce::Colour(playState == 0             ? colours::amber
                             : playState == playerError ? coralRed
                                                        : colours::springGreen));
    g.drawImageAt(Pics::get(playIcons[playState]), 685, 263, true);

    g.setColour(juce::Colour(coralRed));
    // Digits of one pair are 18 pixels apart and groups 26, which leaves room between hours,
    // minutes and seconds. The smaller row below does the same with 12 and 18.
    const int xs[] = {745, 771, 789, 815, 833};
    for (int k = 0; k < 5; ++k)
    {
        drawFrame(g, "font28_10H16_png", 10, recorderTime[static_cast<size_t>(k)], xs[k], 20);
        drawFrame(g, "font28_10H16_png", 10, playerTime[static_cast<size_t>(k)], xs[k], 273);
    }
    const int rx[] = {767, 779, 797, 809, 827, 839};
    for (int k = 0; k < 6; ++k)
        drawFrame(g, "font16_12H10_png", 12, remaining[static_cast<size_t>(k)], rx[k], 307);

    const bool active = !p.actfile->textCopy().empty();
    // The rate box turns red when exactly one of two things holds: the file's rate is at position
    // 1, or the console runs at 48k. Without an active file the comparison is skipped, because the
    // rate shown then belongs to no file.
    const bool rateOff = active && (p.rate->getPos() == 1) != recorder::consoleAt48k();
    for (int k = 0; k < 4; ++k)
    {
        g.setColour(juce::Colour(k == 2 && rateOff ? coralRed : colours::midGrey));
        g.fillRoundedRectangle(k % 2 == 0 ? 966.0f : 1018.0f, k < 2 ? 279.0f : 315.0f, 48.0f, 32.0f, 3.0f);
    }
}

juce::String UsbRecorder::fileName() const
{
    return fileLabel->getText();
}

// Returns the line as displayed, so with no active file and an empty playlist this is the hint
// text and not a folder.
juce::String UsbRecorder::folder() const
{
    return folderLabel->getText();
}

// k has to be 0 to 3, in the order set by showFormat(): format, channels, rate, resolution.
juce::String UsbRecorder::infoText(int k) const
{
    return info[static_cast<size_t>(k)]->getText();
}
