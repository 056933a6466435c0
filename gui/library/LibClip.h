#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/library/LibClipPlayer.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FileBrowser;

// The CLIP page of the library view: a small tape deck that previews the library's audio clips on
// this computer and, in MIXER mode, counts the console player's time. The transport state is the
// editor's "$actstate": the buttons write it, the local playback follows it and writes it back
// when it starts or ends by itself.
class LibClip : public LibraryPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    enum State
    {
        stopState = 0,
        playState = 1,
        pauseState = 2,
        errorState = 3
    };
    // The glyphs of the digit strips: 10 the minus sign, 11 unlit.
    static constexpr uint8_t minusGlyph = 10, unlitGlyph = 11;
    // The counters have one hours digit.
    static constexpr int maxCounted = 9 * 3600 + 59 * 60 + 59;

    LibClip(int w, int h, FileBrowser* browser);
    ~LibClip() override;

    void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) override;
    // Loads the selected clip into the player.
    void loadAudiofile();

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;

    // "48k", "44k1", else the rate in Hz.
    static juce::String rateText(int rate);
    // Hours, tens of minutes, minutes, tens of seconds, seconds of `seconds` (from 0 to 9:59:59).
    static std::array<uint8_t, 5> elapsedGlyphs(int seconds);
    // The minus sign and the digits of a time left, or the unlit sign and zeros when none is.
    static std::array<uint8_t, 6> remainingGlyphs(int seconds);
    // The transport's gain for a level in dB; silence at -98 dB and below.
    static float gainFactor(float dB);

    int getLength() const { return length; }
    int getReelStep() const { return reelStep; }
    const std::array<uint8_t, 5>& getElapsed() const { return elapsed; }
    const std::array<uint8_t, 6>& getRemaining() const { return remaining; }
    bool ticking() const { return tickListener.node != nullptr; }

    FileBrowser* const browser;
    const std::unique_ptr<ncl::CparLinFloat> gain;
    gui_modules::IconButton playButton;
    gui_modules::IconButton pauseButton;
    gui_modules::IconButton stopButton;
    gui_modules::TextLabel formatLabel;
    gui_modules::TextLabel channelsLabel;
    gui_modules::TextLabel rateLabel;
    gui_modules::TextLabel bitsLabel;
    gui_modules::Encoder gainEncoder;
    AudioPlayer player;

private:
    void followState();
    void updateCounters();
    void transportChanged(bool playing);
    static void write(ncl::Cpar* p, int value);

    juce::String path;
    int reelStep = 0;
    int length = 0;
    std::array<uint8_t, 5> elapsed{};
    std::array<uint8_t, 6> remaining{unlitGlyph, 0, 0, 0, 0, 0};
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    // The 100 ms tick, heard only while the page shows.
    ncl::Clistener tickListener;
};
