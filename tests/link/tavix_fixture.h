#pragma once

// Two Tavix surfaces on in-memory ports and test clocks over a fresh model, with a host that
// records application commands and hands out a user-control set whose controls the tests set up.

#include "core/ncl_test_util.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "link/surface_host.h"
#include "midi_memory_ports.h"
#include "model/ae_instance.h"
#include "model/audio/ae_lookup.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "surface_test_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace miditest
{

inline std::string hex(const Bytes& b)
{
    std::string s;
    for (unsigned char c : b)
    {
        char t[4];
        std::snprintf(t, sizeof t, "%02X", c);
        if (!s.empty()) s += ' ';
        s += t;
    }
    return s;
}

// The LCD message that writes `seven` characters into strip s's top or bottom line.
inline std::string lcdLine(int s, bool bottom, const char* seven)
{
    Bytes b = {0xF0, 0x00, 0x00, 0x66, 0x14, 0x12, static_cast<unsigned char>(s * 7 + (bottom ? 56 : 0))};
    for (int i = 0; i < 7; i++) b.push_back(static_cast<unsigned char>(seven[i]));
    b.push_back(0xF7);
    return hex(b);
}

inline bool has(const std::vector<std::string>& all, const std::string& m)
{
    return std::find(all.begin(), all.end(), m) != all.end();
}

inline std::vector<std::string> hexAll(const std::vector<Bytes>& all)
{
    std::vector<std::string> out;
    for (const Bytes& b : all) out.push_back(hex(b));
    return out;
}

class FakeUserControl : public SurfaceUserControl
{
public:
    int getMode() override { return mode; }
    juce::String getCaption() override { return caption; }
    ncl::Cpar* getLedState() override { return ledState; }
    unsigned getTapPeriod() override { return tapPeriod; }
    ncl::Cpar* getTarget() override { return target; }
    int getIndexG() override { return g; }
    int getIndexH() override { return h; }
    ncl::Cpar* getValue() override { return value; }
    void button_pressed(int event) override { presses.push_back(event); }
    bool button_tap(unsigned intervalMs) override
    {
        taps.push_back(intervalMs);
        return takesTaps;
    }

    int mode = 0;
    juce::String caption;
    ncl::Cpar* ledState = nullptr;
    unsigned tapPeriod = 0;
    ncl::Cpar* target = nullptr;
    int g = 0;
    int h = 0;
    ncl::Cpar* value = nullptr;
    bool takesTaps = true;
    std::vector<int> presses;
    std::vector<unsigned> taps;
};

class FakeUserControls : public SurfaceUserControls
{
public:
    void selectSet(int s) override { set = s; }
    ncl::Cnode* getElement(int) override { return nullptr; }
    ncl::Cpar* getElementLed(int) override { return nullptr; }
    ncl::Cpar* getElementColour(int) override { return nullptr; }
    SurfaceUserControl* getControl(int section, int control) override { return &controls[section][control]; }

    int set = 0;
    FakeUserControl controls[4][3];
};

class FakeHost : public SurfaceHost
{
public:
    void invokeCommand(int command) override
    {
        commands.push_back({command, juce::MessageManager::getInstance()->isThisTheMessageThread()});
    }
    std::unique_ptr<SurfaceUserControls> makeUserControls(int index) override
    {
        indexes.push_back(index);
        auto set = std::make_unique<FakeUserControls>();
        made.push_back(set.get());
        return set;
    }

    std::vector<std::pair<int, bool>> commands;
    std::vector<int> indexes;
    std::vector<FakeUserControls*> made;
};

// Builds the message thread before the engine, so that the engine's timers belong to it.
struct MessageThread
{
    MessageThread()
    {
        ncltest::becomeMessageThread();
        ncltest::pump();
    }
};

inline juce::MidiDeviceInfo device(const char* name, const char* identifier)
{
    return juce::MidiDeviceInfo(name, identifier);
}

class Surfaces : private MessageThread
{
public:
    explicit Surfaces(bool started = false) : engine(started)
    {
        // The tests tick the surfaces themselves.
        engine->stopTimer();
        com = std::make_unique<CMidiCom>(ports, &host,
                                         [this]
                                         {
                                             auto clock = std::make_unique<ManualClock>();
                                             clocks.push_back(clock.get());
                                             return clock;
                                         });
        for (int slot = 0; slot < 2; slot++) clocks[static_cast<size_t>(slot)]->ticked = &com->surface(slot);
    }

    ~Surfaces()
    {
        com.reset();
        ncltest::pump();
    }

    // Opens slot `slot` with input "in<slot>" and output "out<slot>" named `name`.
    void connect(int slot, const char* name = "Tavix")
    {
        const juce::String n(slot);
        com->setMidiInputDevice(slot, device(name, ("in" + n).toRawUTF8()));
        com->setMidiOutputDevice(slot, device(name, ("out" + n).toRawUTF8()));
    }

    Tavix& surface(int slot) { return com->surface(slot); }
    ManualClock& clock(int slot) { return *clocks[static_cast<size_t>(slot)]; }

    // Lets the model's change messages reach the surfaces.
    void settle() { ncltest::pump(); }

    void activate(int slot, int mode = 1, unsigned type = 0)
    {
        surface(slot).mc_activate(mode, type);
        settle();
    }

    std::vector<Bytes> sent(int slot) { return ports.takeBytes("out" + std::to_string(slot)); }
    std::vector<std::string> sentHex(int slot) { return hexAll(sent(slot)); }

    void feed(int slot, Bytes bytes)
    {
        ports.feed("in" + juce::String(slot), std::move(bytes));
        settle();
    }
    void press(int slot, int note) { feed(slot, {0x90, static_cast<unsigned char>(note), 0x7F}); }
    void release(int slot, int note) { feed(slot, {0x90, static_cast<unsigned char>(note), 0x00}); }

    // Layer k of the editor's own fader area; slot j of it.
    static ce::CfaderLayer* layer(int k) { return CCE->faderareas[ce::CfaderAreas::veditArea]->layer(k); }
    static ce::Cfader* slot(int k, int j) { return layer(k)->fader(j); }
    // Empties layer k and fills its first slots with `type` and the indexes from `first` on.
    static void fill(int k, int count, ce::Cfader::Etype type, int first)
    {
        CCE->clearFaderLayer(k);
        for (int j = 0; j < count; j++) slot(k, j)->assign(type, first + j);
    }
    // The editor's fader section shows layer k.
    static void showLayer(int k) { CE->guiprefs->surface[Clocalprefs::numSurfaces]->layer->setPos(k); }

    vexotest::ScopedEngine engine;
    MemoryMidiPorts ports;
    FakeHost host;
    std::vector<ManualClock*> clocks;
    std::unique_ptr<CMidiCom> com;
};

} // namespace miditest

namespace miditest
{

// A parameter at a path of the audio engine: the talkback, player, recorder and SD-card nodes the
// surface reads by name.
inline ncl::Cpar* aeAt(const char* path)
{
    return ae::parAt(AE, path);
}

} // namespace miditest
