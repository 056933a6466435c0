// The audio clip page of the library view: what a clip's fields and counters show, the transport
// states and the buttons that write them, and the local player, pulled block by block as the
// output device would (there is none here).
#include "clip_wav_fixture.h"
#include "library_test_env.h"

#include "gui/base/ViewState.h"
#include "gui/library/LibClip.h"
#include "model/audio/ae.h"
#include "model/audio/ae_audioplayer.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <cstring>
#include <string>

namespace
{
using cliptest::WavShape;

// The waveform pixels down the middle column of a drawn view's waveform area: their runs (one per channel
// band) and their count (a few for silence, half the view for the test tone).
struct Column
{
    int runs = 0;
    int pixels = 0;
    bool heard() const { return pixels > 10; }
};

Column drawnColumn(juce::Component& view)
{
    const juce::Image image = view.createComponentSnapshot(view.getLocalBounds());
    const int x = image.getWidth() / 2;
    Column column;
    bool inRun = false;
    // Above the scroll bar, whose thumb is blue too.
    for (int y = 0; y < image.getHeight() - 18; ++y)
    {
        // Light blue: blue well above red, unlike the white of the empty view's text.
        const juce::Colour c = image.getPixelAt(x, y);
        const bool wave = c.getBlue() > 0xC0 && c.getBlue() - c.getRed() > 0x20;
        column.runs += wave && !inRun ? 1 : 0;
        column.pixels += wave ? 1 : 0;
        inRun = wave;
    }
    return column;
}

// A clip of a length of its own: more than 512 samples for each pixel of the view, or, `short`, a
// few seconds, fewer than the view has pixels for the thumbnail's samples (where the framework would
// draw from the file itself).
WavShape clipShape(int channels, int n, bool shortClip = false)
{
    return {8000, channels, 16, shortClip ? 16000 + 100 * n : 300000 + 1000 * n};
}

// Writes the clip with its tone or silent, at the same size and time either way: the file's name
// for the thumbnail cache stays the same, and only a read of the file shows which it holds.
void writeClip(const juce::File& file, const WavShape& shape, bool tone)
{
    ASSERT_TRUE(cliptest::writeWav(file, shape));
    if (!tone)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        constexpr size_t header = 44;
        std::memset(static_cast<char*>(bytes.getData()) + header, 0, bytes.getSize() - header);
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    }
    ASSERT_TRUE(file.setLastModificationTime(juce::Time(2020, 0, 1, 12, 0)));
}

class ClipPage : public librarytest::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        AudioPlayer::openDevice = false;
        viewState().library.mediasw->setPos(1);
        state()->setPos(LibClip::stopState);
        guitest::pump();
        page = std::make_unique<LibClip>(538, 308, nullptr);
    }
    void TearDown() override
    {
        page.reset();
        state()->setPos(LibClip::stopState);
        AudioPlayer::openDevice = true;
        LibraryTest::TearDown();
    }
    static ncl::Cpar* state() { return CE->local->actstate; }

    // Writes `name` in the sandbox and selects and loads it as the view does.
    void load(const char* name, const WavShape& shape, juce::int64 cutAt = -1)
    {
        const juce::File f = home.getChildFile(name);
        ASSERT_TRUE(cliptest::writeWav(f, shape, cutAt));
        open(f.getFullPathName());
    }
    void open(const juce::String& path)
    {
        page->updateSelection(nullptr, nullptr, path);
        page->loadAudiofile();
    }
    void setState(int s)
    {
        state()->setPos(s);
        guitest::pump();
    }
    // Pulls blocks from the transport as the device callback would; returns how many it took. A
    // block that finds nothing read ahead yet moves nothing, and is pulled again.
    int pull(int blocks)
    {
        auto& t = page->player.transport;
        if (!prepared) t.prepareToPlay(blockSize, 48000.0);
        prepared = true;
        juce::AudioBuffer<float> buffer(2, blockSize);
        for (int i = 0; i < blocks; ++i)
        {
            const auto before = t.getNextReadPosition();
            const auto deadline = juce::Time::getMillisecondCounter() + 10000;
            do
            {
                if (!t.isPlaying()) return i;
                juce::AudioSourceChannelInfo info(&buffer, 0, blockSize);
                t.getNextAudioBlock(info);
                if (t.getNextReadPosition() != before) break;
                juce::Thread::sleep(1);
            } while (juce::Time::getMillisecondCounter() < deadline);
        }
        return blocks;
    }
    std::vector<int> enabled() const
    {
        return {page->playButton.isEnabled(), page->pauseButton.isEnabled(), page->stopButton.isEnabled()};
    }
    static std::vector<int> glyphs(const std::array<uint8_t, 5>& a) { return {a.begin(), a.end()}; }
    static std::vector<int> glyphs(const std::array<uint8_t, 6>& a) { return {a.begin(), a.end()}; }

    // Shows six clips in turn, each written anew before it shows, and reads what the view draws.
    void showsOfSixClips(bool shortClips);

    static constexpr int blockSize = 512;
    std::unique_ptr<LibClip> page;
    bool prepared = false;
};

TEST_F(ClipPage, AClipShowsItsFormatChannelsBitsAndRate)
{
    const struct
    {
        WavShape shape;
        const char* rate;
        const char* channels;
        const char* bits;
    } cases[] = {{{48000, 2, 24, 4800}, "48k", "2-CH", "24 bit"},
                 {{44100, 1, 16, 4410}, "44k1", "1-CH", "16 bit"},
                 {{96000, 2, 16, 9600}, "96000", "2-CH", "16 bit"},
                 {{22050, 1, 8, 2205}, "22050", "1-CH", "8 bit"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        load("clip.wav", c.shape);
        EXPECT_EQ(page->formatLabel.getText(), "WAV");
        EXPECT_EQ(page->rateLabel.getText(), c.rate);
        EXPECT_EQ(page->channelsLabel.getText(), c.channels);
        EXPECT_EQ(page->bitsLabel.getText(), c.bits);
        EXPECT_EQ(enabled(), (std::vector<int>{1, 0, 0}));
    }
}

TEST_F(ClipPage, AFileNoFormatReadsLeavesPlayDisabledAndTheFieldsEmpty)
{
    const WavShape good{48000, 2, 16, 48000};
    struct Case
    {
        const char* what;
        std::function<juce::String(const juce::File&)> make;
    };
    const Case cases[] = {
        {"cut inside the header", [&](const juce::File& f)
         { return cliptest::writeWav(f, good, 30) ? f.getFullPathName() : juce::String(); }},
        {"no sample at all",
         [&](const juce::File& f) {
             return cliptest::writeWav(f, {48000, 2, 16, 0}) ? f.getFullPathName() : juce::String();
         }},
        {"text named .wav",
         [](const juce::File& f) {
             return f.replaceWithText("not audio at all, only words") ? f.getFullPathName() : juce::String();
         }},
        {"missing file", [](const juce::File& f) { return f.getSiblingFile("none.wav").getFullPathName(); }},
        {"relative path", [](const juce::File&) { return juce::String("clip.wav"); }},
        {"network address", [](const juce::File&) { return juce::String("http://127.0.0.1:9/clip.wav"); }},
    };
    const juce::File target = home.getChildFile("bad.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load("good.wav", good);
        ASSERT_EQ(page->getLength(), 1);
        open(c.make(target));
        EXPECT_EQ(page->getLength(), 0);
        EXPECT_EQ(enabled(), (std::vector<int>{0, 0, 0}));
        for (auto* l : {&page->formatLabel, &page->channelsLabel, &page->rateLabel, &page->bitsLabel})
            EXPECT_EQ(l->getText(), "");
        EXPECT_EQ(page->player.readerSource, nullptr);
        EXPECT_EQ(page->player.thumbnail.thumbnail.getTotalLength(), 0.0);
        EXPECT_EQ(drawnColumn(page->player.thumbnail).pixels, 0);
        // STOP keeps PLAY off without a clip.
        setState(LibClip::stopState);
        EXPECT_FALSE(page->playButton.isEnabled());
    }
    // A relative name never resolves against the working folder, even where the file is.
    const juce::File cwd = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE(home.setAsCurrentWorkingDirectory());
    load("clip.wav", good);
    open("clip.wav");
    EXPECT_EQ(page->getLength(), 0);
    cwd.setAsCurrentWorkingDirectory();
}

TEST_F(ClipPage, TheStatesSetTheButtonsAndTheTransport)
{
    load("clip.wav", {48000, 2, 16, 48000 * 4});
    const struct
    {
        int state;
        std::vector<int> buttons;
        bool playing;
        bool atStart;
    } cases[] = {{LibClip::playState, {0, 1, 1}, true, false}, {LibClip::pauseState, {1, 0, 1}, false, false},
                 {LibClip::playState, {0, 1, 1}, true, false}, {LibClip::stopState, {1, 0, 0}, false, true},
                 {LibClip::playState, {0, 1, 1}, true, false}, {LibClip::errorState, {0, 0, 1}, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        setState(c.state);
        EXPECT_EQ(enabled(), c.buttons);
        EXPECT_EQ(page->player.transport.isPlaying(), c.playing);
        if (c.playing) pull(20);
        const double at = page->player.transport.getCurrentPosition();
        if (c.atStart)
            EXPECT_EQ(at, 0.0);
        else
            EXPECT_GT(at, 0.0);
    }
}

TEST_F(ClipPage, PauseKeepsThePositionAndPlayGoesOnFromIt)
{
    load("clip.wav", {48000, 2, 16, 48000 * 4});
    setState(LibClip::playState);
    ASSERT_EQ(pull(40), 40);
    setState(LibClip::pauseState);
    const double paused = page->player.transport.getCurrentPosition();
    EXPECT_NEAR(paused, 40.0 * blockSize / 48000.0, 0.001);
    guitest::settle();
    EXPECT_EQ(page->player.transport.getCurrentPosition(), paused);
    setState(LibClip::playState);
    pull(10);
    EXPECT_NEAR(page->player.transport.getCurrentPosition(), 50.0 * blockSize / 48000.0, 0.001);
}

// A quarter of a second: a clip that counts no whole second plays again too.
TEST_F(ClipPage, PlayingToTheEndReturnsToStopAtTheStartWithPlayEnabled)
{
    load("clip.wav", {48000, 2, 16, 12000});
    setState(LibClip::playState);
    const int taken = pull(1000);
    EXPECT_LT(taken, 1000);
    EXPECT_TRUE(guitest::pumpUntil([&] { return state()->getPos() == LibClip::stopState; }));
    guitest::pump();
    EXPECT_EQ(page->player.transport.getCurrentPosition(), 0.0);
    EXPECT_EQ(enabled(), (std::vector<int>{1, 0, 0}));
}

TEST_F(ClipPage, TheButtonsWriteTheStateAndClearTheConsoleChain)
{
    load("clip.wav", {48000, 2, 16, 48000});
    ncl::Cpar* next = AE->player->libnext;
    struct Case
    {
        gui_modules::IconButton* button;
        int state;
        bool clearsNext;
    };
    const Case cases[] = {{&page->playButton, LibClip::playState, true},
                          {&page->pauseButton, LibClip::pauseState, false},
                          {&page->playButton, LibClip::playState, true},
                          {&page->stopButton, LibClip::stopState, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        next->setPos(1);
        guitest::clickAndWait(*c.button);
        guitest::pump();
        EXPECT_EQ(state()->getPos(), c.state);
        EXPECT_EQ(next->getPos(), c.clearsNext ? 0 : 1);
    }
}

TEST_F(ClipPage, TheCountersShowTheElapsedAndRemainingTime)
{
    const struct
    {
        int seconds;
        std::vector<int> digits;
    } elapsed[] = {{0, {0, 0, 0, 0, 0}},     {59, {0, 0, 0, 5, 9}},    {3725, {1, 0, 2, 0, 5}},
                   {35999, {9, 5, 9, 5, 9}}, {36000, {9, 5, 9, 5, 9}}, {43200, {9, 5, 9, 5, 9}},
                   {-5, {0, 0, 0, 0, 0}}};
    for (const auto& c : elapsed)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(glyphs(LibClip::elapsedGlyphs(c.seconds)), c.digits);
        std::vector<int> left{LibClip::minusGlyph};
        left.insert(left.end(), c.digits.begin(), c.digits.end());
        if (c.seconds > 0)
        {
            EXPECT_EQ(glyphs(LibClip::remainingGlyphs(c.seconds)), left);
        }
    }
    for (int r : {0, -1, -3725})
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(glyphs(LibClip::remainingGlyphs(r)),
                  (std::vector<int>{LibClip::unlitGlyph, 0, 0, 0, 0, 0}));
    }
}

TEST_F(ClipPage, InMixerModeTheCountersFollowTheConsolePlayer)
{
    load("clip.wav", {48000, 2, 16, 48000 * 2});
    const struct
    {
        int media;
        float pos, total;
        std::vector<int> elapsed, remaining;
    } cases[] = {{0, 3725.0f, 3725.0f, {1, 0, 2, 0, 5}, {LibClip::unlitGlyph, 0, 0, 0, 0, 0}},
                 {0, 3725.0f, 3800.0f, {1, 0, 2, 0, 5}, {LibClip::minusGlyph, 0, 0, 1, 1, 5}},
                 {0, 10.0f, 4.0f, {0, 0, 0, 1, 0}, {LibClip::unlitGlyph, 0, 0, 0, 0, 0}},
                 // The library folder's counters are the local clip's, whatever the console plays.
                 {1, 3725.0f, 3800.0f, {0, 0, 0, 0, 0}, {LibClip::minusGlyph, 0, 0, 0, 0, 2}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.media);
        viewState().library.mediasw->setPos(c.media);
        AE->player->pos->set(c.pos, true);
        AE->player->total->set(c.total, true);
        guitest::pump();
        EXPECT_EQ(glyphs(page->getElapsed()), c.elapsed);
        EXPECT_EQ(glyphs(page->getRemaining()), c.remaining);
    }
    AE->player->pos->set(0.0f, true);
    AE->player->total->set(0.0f, true);
}

TEST_F(ClipPage, ATwelveHourClipNeverCountsPastTheDigitStrips)
{
    // Eight samples a second keep twelve hours small.
    load("long.wav", {8, 1, 8, 8 * 12 * 3600});
    ASSERT_EQ(page->getLength(), 12 * 3600);
    page->setVisible(true);
    for (double at : {0.0, 3600.0, 11.0 * 3600, 12.0 * 3600 - 1})
    {
        SCOPED_TRACE(at);
        page->player.transport.setPosition(at);
        page->listener_callback(5, nullptr);
        for (uint8_t g : page->getElapsed()) EXPECT_LE(g, 9);
        for (size_t i = 1; i < page->getRemaining().size(); ++i) EXPECT_LE(page->getRemaining()[i], 9);
        EXPECT_LE(page->getRemaining()[0], LibClip::unlitGlyph);
        // Painting reads the glyphs from the strips.
        page->createComponentSnapshot(page->getLocalBounds());
    }
    EXPECT_EQ(glyphs(page->getElapsed()), (std::vector<int>{9, 5, 9, 5, 9}));
}

TEST_F(ClipPage, TheGainLawAndTheGainControl)
{
    const struct
    {
        float dB, gain;
    } law[] = {{-127.0f, 0.0f},  {-98.0f, 0.0f},   {-97.9f, 1.274e-5f},
               {-60.0f, 0.001f}, {-6.0f, 0.5012f}, {0.0f, 1.0f}};
    for (const auto& c : law)
    {
        SCOPED_TRACE(c.dB);
        EXPECT_NEAR(LibClip::gainFactor(c.dB), c.gain, c.gain * 1e-3f + 1e-9f);
    }
    // The control starts from the transport's gain and moves it.
    EXPECT_FLOAT_EQ(page->gain->value.load(), 0.0f);
    page->gain->set(-6.0f);
    guitest::pump();
    EXPECT_NEAR(page->player.transport.getGain(), 0.5012f, 1e-4f);
}

TEST_F(ClipPage, OnlyAShownPageHearsTheTickAndRunsTheWaveformTimer)
{
    load("clip.wav", {48000, 2, 16, 48000 * 4});
    setState(LibClip::playState);
    const struct
    {
        bool shown;
        int reelAfter;
    } cases[] = {{false, 0}, {true, 1}, {false, 1}, {true, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        page->setVisible(c.shown);
        EXPECT_EQ(page->ticking(), c.shown);
        EXPECT_EQ(page->player.thumbnail.isTimerRunning(), c.shown);
        CE->tick->click();
        guitest::pump();
        EXPECT_EQ(page->getReelStep(), c.reelAfter);
    }
    // The reel turns only while playing, and wraps after 24 steps.
    setState(LibClip::pauseState);
    CE->tick->click();
    guitest::pump();
    EXPECT_EQ(page->getReelStep(), 2);
    setState(LibClip::playState);
    for (int i = 0; i < 22; ++i)
    {
        CE->tick->click();
        guitest::pump();
    }
    EXPECT_EQ(page->getReelStep(), 0);
}

TEST_F(ClipPage, TheWaveformIsBuiltAndAClickMovesThePosition)
{
    load("clip.wav", {48000, 2, 16, 48000 * 3});
    auto& view = page->player.thumbnail;
    ASSERT_TRUE(guitest::pumpUntil([&] { return view.thumbnail.isFullyLoaded(); }));
    EXPECT_DOUBLE_EQ(view.thumbnail.getTotalLength(), 3.0);
    EXPECT_EQ(view.visibleRange(), juce::Range<double>(0.0, 3.0));
    EXPECT_EQ(view.thumbnail.getNumChannels(), 2);
    EXPECT_EQ(drawnColumn(view).runs, 2);

    // A click at a third of the width moves there; the release starts the playback.
    page->setVisible(true);
    const int x = view.getWidth() / 3;
    guitest::press(view, juce::ModifierKeys::leftButtonModifier);
    view.mouseDown(guitest::mouseEvent(view, x, 10));
    EXPECT_NEAR(page->player.transport.getCurrentPosition(), 3.0 * x / view.getWidth(), 0.01);
    view.mouseUp(guitest::mouseEvent(view, x, 10));
    EXPECT_TRUE(guitest::pumpUntil([&] { return state()->getPos() == LibClip::playState; }));
    EXPECT_EQ(enabled(), (std::vector<int>{0, 1, 1}));

    // While the view follows the playing transport, a click does not move it.
    view.setFollowsTransport(true);
    const double before = page->player.transport.getCurrentPosition();
    view.mouseDown(guitest::mouseEvent(view, 2 * x, 10));
    EXPECT_EQ(page->player.transport.getCurrentPosition(), before);
}

// Before each show the clip's file is written with the other content than its thumbnail was last
// built from, at the same name, size and time: a thumbnail read from the file draws the new
// content, one taken from the cache the old. Long clips and clips of a few seconds alike.
TEST_F(ClipPage, TheLastFiveThumbnailsAreKeptAndAShownClipIsReadOnce)
{
    for (bool shortClips : {false, true})
    {
        SCOPED_TRACE(shortClips ? "clips of a few seconds" : "long clips");
        showsOfSixClips(shortClips);
    }
}

void ClipPage::showsOfSixClips(bool shortClips)
{
    constexpr int clips = DemoThumbnailComp::cachedThumbnails + 1;
    ASSERT_EQ(clips, 6);
    page->setVisible(true);
    std::vector<juce::File> files;
    std::vector<bool> built(clips, false);
    for (int i = 0; i < clips; ++i)
        files.push_back(home.getChildFile((shortClips ? "short" : "clip") + juce::String(i) + ".wav"));
    auto& view = page->player.thumbnail;
    const struct
    {
        int clip;
        bool read;
    } shows[] = {{0, true},
                 {1, true},
                 {2, true},
                 {3, true},
                 {4, true},
                 {0, false},
                 {5, true},
                 // The sixth clip took the place of the one used longest ago.
                 {2, false},
                 {3, false},
                 {4, false},
                 {5, false},
                 {0, false},
                 {1, true},
                 {1, false}};
    for (const auto& show : shows)
    {
        SCOPED_TRACE(juce::String(show.clip) + (show.read ? " read" : " kept"));
        const auto at = static_cast<size_t>(show.clip);
        const bool tone = !built[at];
        const WavShape shape = clipShape(1, show.clip, shortClips);
        writeClip(files[at], shape, tone);
        open(files[at].getFullPathName());
        ASSERT_TRUE(guitest::pumpUntil([&] { return view.thumbnail.isFullyLoaded(); }));
        guitest::pump();
        EXPECT_DOUBLE_EQ(view.thumbnail.getTotalLength(), shape.frames / 8000.0);
        EXPECT_EQ(drawnColumn(view).heard(), show.read ? tone : built[at]);
        built[at] = drawnColumn(view).heard();
        // The cache tells its entries' ages in milliseconds.
        juce::Thread::sleep(3);
    }
}

// The same name written anew between two shows is read again: the drawn waveform is the file's.
TEST_F(ClipPage, TheDrawnWaveformFollowsTheFile)
{
    page->setVisible(true);
    auto& view = page->player.thumbnail;
    for (int channels : {1, 2, 1, 2})
    {
        SCOPED_TRACE(channels);
        load("clip.wav", clipShape(channels, channels));
        ASSERT_TRUE(guitest::pumpUntil([&] { return view.thumbnail.isFullyLoaded(); }));
        guitest::pump();
        EXPECT_EQ(view.thumbnail.getNumChannels(), channels);
        EXPECT_EQ(drawnColumn(view).runs, channels);
        EXPECT_TRUE(drawnColumn(view).heard());
        juce::Thread::sleep(3);
    }
}

TEST_F(ClipPage, SelectingAClipInTheViewShowsItOnTheClipPage)
{
    ASSERT_TRUE(cliptest::writeWav(home.getChildFile("a.wav"), {44100, 1, 16, 44100 * 3}));
    ASSERT_TRUE(home.getChildFile("b.snap").replaceWithText("{}"));
    Library view;
    view.browser.reload(false);
    viewState().library.modesw->setPos(2);
    guitest::pump();
    select(view, "a.wav");
    guitest::pump();
    EXPECT_EQ(viewState().library.modesw->getPos(), 4);
    LibClip& clip = view.libClip();
    EXPECT_TRUE(clip.isVisible());
    EXPECT_TRUE(clip.ticking());
    EXPECT_EQ(clip.rateLabel.getText(), "44k1");
    EXPECT_EQ(clip.getLength(), 3);
    EXPECT_EQ(glyphs(clip.getRemaining()), (std::vector<int>{LibClip::minusGlyph, 0, 0, 0, 0, 3}));
    // Another tab hides the page, which then hears no tick.
    viewState().library.modesw->setPos(2);
    guitest::pump();
    EXPECT_FALSE(clip.isVisible());
    EXPECT_FALSE(clip.ticking());
}
} // namespace
