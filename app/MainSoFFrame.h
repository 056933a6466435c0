#pragma once

#include "app/ShellWidgets.h"
#include "core/colors.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

// The warning frame over the top bar's name area: sends on faders, the talkback and source-solo
// channels and talkback to the selected bus, and on demand the active scene's name. Clicks go
// through to the bar.
class MainSoFFrame : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr uint32_t red = colours::coral;
    static constexpr uint32_t amber = colours::amber;
    static constexpr uint32_t yellow = colours::lemon;

    // What paint draws, worked out from the flags.
    struct Look
    {
        // 0 for no frame.
        uint32_t frame = 0;
        // Empty for no badge.
        const char* badge = "";
        uint32_t badgeColour = 0;
        bool talking = false;
        bool sceneBox = false;
    };

    MainSoFFrame();
    ~MainSoFFrame() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    Look look() const;
    const shell::TextLabel& sceneLabel() const { return *scene; }

private:
    void updateFlags();
    void updateScene(bool consoleLoaded);

    std::unique_ptr<shell::TextLabel> scene;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    uint8_t sof = 0;
    uint8_t talkbackChannel = 0;
    uint8_t talking = 0;
    uint8_t busTalk = 0;
    uint8_t sourceSolo = 0;
    uint8_t sceneShown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainSoFFrame)
};
