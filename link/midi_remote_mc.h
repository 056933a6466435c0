#pragma once

#include "core/ncl_listener.h"
#include "link/mc_wire.h"
#include "link/surface_clock.h"
#include "link/tap_tempo.h"
#include "model/audio/midi_surfaces.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CMidiCom;
class Cmidinode;
class SurfaceHost;
class SurfaceUserControl;
class SurfaceUserControls;
namespace ce
{
class Cfader;
}
namespace ae
{
class Cchannel;
}

// Drives one Tavix surface (or extender) over Mackie Control so that it works the model like the
// mouse: eight strips with fader, V-pot, buttons, two LCD lines, a backlight and a meter, a master
// fader, mode, page and transport buttons, a jog wheel and a twelve-digit display.
//
// All its state and every send belong to the message thread: input from the surface comes there
// through the device manager, and calls from other threads (the model's status calls) are posted
// there. It writes the model with source 0, like a mouse edit.
class Tavix : public TavixStatus,
              public ncl::ClistenCallbackHandler,
              private SurfaceClock::Client,
              private juce::AsyncUpdater
{
public:
    static constexpr int stripCount = 8;
    static constexpr int masterFader = 8;
    static constexpr int noStrip = -1;
    // Calls from other threads waiting for the message thread; more are dropped.
    static constexpr int postedLimit = 1024;
    // A posted call that only brings the surface up to date: a newer one with the same key takes
    // the place of one still waiting, as only the latest state matters.
    static constexpr int noRefresh = 0;
    enum
    {
        refreshTransportLeds = 1,
        refreshPlayerLeds,
        refreshPlayer,
        refreshTransportNumber,
        refreshSolo,
        refreshPhantom,
        refreshClearSolo
    };
    static constexpr int refreshKey(int kind, int arg = 0) { return kind << 16 | (arg & 0xFFFF); }

    // Encoder modes.
    enum
    {
        modeGain,
        modeTrim,
        modePan,
        modeCustom,
        modeEq,
        modeNone
    };

    Tavix(unsigned index, CMidiCom& com, SurfaceHost* host, std::unique_ptr<SurfaceClock> clock);
    ~Tavix() override;

    // The number of connected surfaces (0 deactivates) and the device type (2: an extender).
    void mc_activate(int mode, unsigned type);
    void mc_message(const unsigned char* data, int length);
    void mc_button_push(int note);

    // Status calls: any thread; they do nothing while the surface is inactive.
    int check_channel(int idx) override;
    void check_solo(int idx, int solo) override;
    void set_phantom(int idx) override;
    void check_clrsolo(bool any) override;
    void check_player(int src) override;
    void check_playerleds(int src) override;
    void set_transportnumber(int src, bool selection) override;
    void set_transportleds() override;
    void check_selidx(int idx);

    void listener_callback(int id, ncl::Cnode* node) override;
    void timerCallback(int id) override;

    int getEncoderMode() const { return encoderMode; }
    int getTransportSource() const { return transportSource; }
    // The tap-tempo average of a strip in 1/100 ms.
    unsigned getTapAverage(int s) const { return strips[s].tap.average; }
    // The model strip shown at strip s (76 + n for DCA n), -1 for none.
    int shownStrip(int s) const { return shown[s].load(std::memory_order_relaxed); }

    // Maps a layer preference (0: the editor's layer, n: layer n - 1) to a layer of the editor's own
    // fader area, -1 for none.
    static int layerIndex(int preference, int editorLayer);
    // The model strip of a fader slot's type and index; -1 outside the tables.
    static int stripOfSlot(int type, int i);
    // The step an encoder turn of `delta` makes on a parameter of `steps` steps.
    static int acceleratedStep(int delta, int steps);
    // The top line of a send's strip: the source's name joined to the destination text and number.
    static juce::String sendCaption(const juce::String& source, const char* destination, int number);

private:
    struct StripListeners
    {
        StripListeners(ncl::ClistenCallbackHandler* h, int s);

        ncl::Clistener vpot;
        ncl::Clistener eqSource;
        ncl::Clistener slot;
        ncl::Clistener colourSwitch;
        ncl::Clistener colourIndex;
        ncl::Clistener name;
        ncl::Clistener rec;
        ncl::Clistener mute;
        ncl::Clistener fkey;
        ncl::Clistener fader;
    };

    struct Strip
    {
        uint32_t colour = 0;
        int muteLed = -1;
        int recLed = -1;
        int soloLed = -1;
        bool invertedMute = false;
        bool width = false;
        bool valueDisplay = false;
        // Sends-on-fader mode shows the strip's send, whose pan is the V-pot.
        bool sendView = false;
        int recHold = 0;
        int vpotHold = 0;
        sfc::TapTempo tap;
    };

    // Wire format.
    void sendLed(int note, int value);
    void sendFader(int s, int value);
    void sendRing(int s, int value);
    void sendMeter(int s, int level);
    void sendDigits(int first, const char* text, int count);
    void sendLine(int s, bool bottom, const juce::String& text);
    void sendLines(int s, const juce::String& top, const juce::String& bottom);
    void sendColours();
    void setColour(int s, uint32_t colour);

    // Activation.
    void mc_initialize();
    void unbindAll();

    // Threads: runs `call` now on the message thread, else posts it there, in place of a waiting
    // call with the same `refresh` key.
    bool onMessageThread(std::function<void()> call, int refresh = noRefresh);
    void handleAsyncUpdate() override;

    // Banks and strips.
    Cmidinode& midi() const;
    ce::Cfader* faderSlot(int s) const;
    int getFaderbankChannel(int s);
    void updateFaderBank();
    void updateChannelStrip(int s);
    void showChannel(int s, int idx);
    void showDca(int s, int idx);
    void showMidiSlot(int s, ce::Cfader* f);
    void showSendSlot(int s, ce::Cfader* f, bool sends);
    void showFxSlot(int s, ce::Cfader* f);
    void clearStrip(int s);
    void bindColour(int s, ncl::Cpar* ledSwitch, ncl::Cpar* colourIndex, ncl::Cpar* name);
    void bindFader(int s, ncl::Cnode* p);
    void bindMute(int s, ncl::Cnode* p, bool inverted);
    void bindRec(int s, ncl::Cnode* p);
    void soloLed(int s, int solo);
    void set_masterfader();
    void mc_movefader(int s, int value14);
    void set_meterleds();
    void mc_sends2fdrswitch();
    void updateSofLeds();
    void clearAllSolos();

    // Encoders.
    void mc_encmodeswitch();
    void updateEncoderBank();
    void updateEncoder(int s, int idx);
    void updateEncoderModeLeds();
    // EQ mode: binds the V-pots to the selected strip's EQ by its model.
    void bindEqBank();
    // The top line of V-pot s in EQ mode: the parameter's name, and on the first strip the strip's.
    juce::String eqLabel(int s, ncl::Cpar* p) const;
    // EQ mode's pushes, releases (short: before the hold fired) and holds of V-pot s.
    void eqPush(int s);
    void eqRelease(int s, bool shortPush);
    void eqHold(int s);
    // Turns the band selector of the console's own EQ past the bands a crossover covers; false for
    // another model.
    bool eqBandTurn(int delta);
    // Sets the selected band's gain to 0 and back.
    void toggleBandGain();
    // Strip 4's colour: red while the band's gain is held at 0.
    uint32_t bandGainColour(const ncl::Cpar* gain) const;
    void bindVpot(int s, ncl::Cnode* p);
    void showVpot(int s, ncl::Cpar* p);
    void set_encoder(int s, ncl::Cpar* p);
    void set_pan(int s, ncl::Cpar* p);
    void set_width(int s, int delta);
    void mc_encoder(int s, int delta);
    void mc_encoder_hold(int s);
    void vpotPush(int s);
    void vpotRelease(int s);
    const char* modeLabel() const;
    void showValue(int s, ncl::Cpar* p, const char* label, bool bottomOnly);
    void bindCustomControls();
    void customElement(int e);
    void customRec(int s);
    ncl::Cpar* customVpot(SurfaceUserControl* encoder);

    // Buttons and transport.
    void mc_button_release(int note);
    void stripButton(int note, int h);
    void recAction(int s, int h);
    void soloAction(int h);
    void muteAction(int s, int h);
    void selectAction(int h);
    void encoderButton(int note);
    void tapStep(int s, SurfaceUserControl* control);
    void pageButton(int page);
    void mc_talkbutton_press(int k);
    void transportButton(int note);
    void navigationButton(int note);
    void mc_jogweel(int delta);
    void mc_recorderswitch();
    void update_7seg();
    void updatePagebuttonLeds();

    // Listeners and timers.
    void stripReaction(int s, ncl::Cnode* node);
    void muteReaction(int s);
    void recReaction(int s);
    void colourReaction(int s);
    void faderFeedback(int j, ncl::Cnode* node);
    void tick();

    const unsigned index;
    CMidiCom& com;
    SurfaceHost* const host;
    std::unique_ptr<SurfaceClock> clock;
    std::unique_ptr<SurfaceUserControls> userControls;

    int activationMode = 0;
    bool active = false;
    bool initialised = false;
    unsigned char deviceId = mcwire::deviceId;
    int encoderMode = modePan;
    int savedMode = modePan;
    bool sends2fdr = false;
    int bankStep = 8;
    bool nextBank = false;
    int transportSource = 0;
    // The first slot V-pot 2 works on the eight-band EQ: its two pages start at 0 and 4.
    int eqPage = 0;
    // The gain a push of V-pot 5 set to 0, and the parameter it belongs to; 0 for none.
    float savedBandGain = 0.0f;
    const ncl::Cpar* savedBandGainOf = nullptr;
    bool modeDisplay = false;
    bool sourceDisplay = false;
    int lastSof = -1;
    int lastSelect = -1;
    int fader[stripCount + 1] = {};
    Strip strips[stripCount];
    std::atomic<int> shown[stripCount];

    ncl::Clistener channelListener{this, nullptr, -1};
    ncl::Clistener encoderListener{this, nullptr, -2};
    ncl::Clistener sends2fdrListener{this, nullptr, -3};
    ncl::Clistener sofmasterListener{this, nullptr, -4};
    ncl::Clistener mfdrListener{this, nullptr, -4};
    ncl::Clistener offsetListener{this, nullptr, -4};
    ncl::Clistener selListener{this, nullptr, -5};
    ncl::Clistener tapflashListener{this, nullptr, -6};
    ncl::Clistener talkAListener{this, nullptr, -7};
    ncl::Clistener talkBListener{this, nullptr, -8};
    ncl::Clistener pageListener{this, nullptr, -9};
    ncl::Clistener bandListener{this, nullptr, -10};
    // The selected strip's EQ model: another model rebuilds the EQ bank.
    ncl::Clistener eqModelListener{this, nullptr, -10};
    ncl::Clistener tickListener{this, nullptr, 99};
    ncl::Clistener customSetListener{this, nullptr, -11};
    ncl::Clistener masterListener{this, nullptr, 16};
    std::unique_ptr<ncl::Clistener> customListeners[4];
    std::unique_ptr<StripListeners> rows[stripCount];

    struct Posted
    {
        int refresh;
        std::function<void()> call;
    };
    std::mutex postedLock;
    std::vector<Posted> posted;
};
