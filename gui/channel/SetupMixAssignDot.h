#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Cchannel;
class Cchmain;
class Cchsend;
} // namespace ae

// One tile of the feed configuration dialog: the state of one strip's send to the strip being
// configured, and whether the tile is selected. The dialog handles the mouse.
class SetupMixAssignDot : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // Mode codes: 0 tap ignoring the mute, 1 pre (or tap), 2 tap behind the fader, 3 post, 4 group.
    enum ModeCode
    {
        tapIgnoringMute,
        preFader,
        tapAfterFader,
        postFader,
        groupMode
    };

    explicit SetupMixAssignDot(ae::Cchannel* strip);
    ~SetupMixAssignDot() override;

    // n: send 0..23 of the strip.
    void configure_send(int n);
    // n: main send 0..3 of the strip.
    void configure_main(int n);
    // Hidden, and watching none of the strip's sends.
    void release();
    bool is_on() const { return selected; }
    void set_state(bool on);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    ae::Cchannel* getStrip() const { return strip; }
    ae::Cchsend* getSend() const { return send; }
    ae::Cchmain* getMain() const { return main; }
    int modeCode() const { return mode; }
    bool sendOn() const { return on; }
    bool panShown() const { return showPan; }
    int levelLength() const { return level; }

private:
    static void draw_text(juce::Graphics& g, int x, int y, int w, int h, float size, uint32_t colour,
                          const juce::String& text, bool centred);

    ae::Cchannel* const strip;
    ae::Cchsend* send = nullptr;
    ae::Cchmain* main = nullptr;
    ncl::Clistener sendListener;
    ncl::Clistener tapListener;
    ncl::Clistener monoListener;
    bool selected = false;
    bool on = false;
    bool hasPre = false;
    bool showPan = false;
    int mode = postFader;
    int level = 0;
    int panX = 0;
    int link = 0;
    uint32_t stripColour = colours::midGrey;
    gui_modules::TextLabel shortName;
    gui_modules::TextLabel name;
};
