#pragma once

#include "model/audio/ae_nodeowner.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace ae
{
class Ciooutnode;
class Csource;
class Csrcconsumer;

// The "io" node: every source and output of the console and the router between them.
class Cio : public ncl::Cnode, private Cnodeowner
{
public:
    static constexpr int numOutputGroups = 11;
    static constexpr int numOutputs = 374;
    // Index of the expansion-card output group, whose long name follows the fitted card.
    static constexpr int outputGroupCard = 7;
    static constexpr int outputGroupAux = 1;
    static constexpr int outputGroupLink = 5;
    static constexpr int outputGroupUsb = 6;
    // Node table: sources by id, the AES50 sources again, outputs by number, the AES50 outputs again.
    static constexpr int aes50Count = 144;
    static constexpr int tableOutputs = 541 + aes50Count;
    static constexpr int tableSize = tableOutputs + numOutputs + aes50Count;

    // The 11 short output-group names, then the 11 long ones.
    static const char* outpgrpstrings[2 * numOutputGroups];
    static const int outpcmax[numOutputGroups];
    static int outpcreal[numOutputGroups];
    static const int outpoffs[numOutputGroups];

    static constexpr int routerSize = 512;
    static constexpr unsigned polarityBit = 0x8000;
    // Update bits of the io node.
    static constexpr unsigned updAltSwitch = 1;
    static constexpr unsigned updRouter = 2;
    static constexpr unsigned updGains = 4;
    static constexpr unsigned updRouterOut = 8;

    Cio();

    // Update thread: router rebuild, then the router and head-amp hand-over to the driver, then the
    // alternative-input switching of the channels.
    void update(unsigned bits) override;
    // The alternative-input switch set by the console is followed at once, on the thread that
    // takes the console's values: the console's later values for the inputs then come after it,
    // as they did on the console. A local change is followed on the update thread.
    void update_direct(unsigned bits) override;
    // Queue a router rebuild, or a head-amp hand-over, on the update thread.
    void updateIORouter();
    void updateGains();
    // Head-amp word of a router input, handed over with the next updateGains pass.
    void setHAWord(int input, uint32_t word);
    // Guards the sources' consumer lists: the engine's lock, or the node's own outside an engine.
    juce::CriticalSection& consumerLock();

    Csource* source(int id) const;
    Ciooutnode* output(int number) const;
    // The router input that carries no signal on the current console model.
    int offIndex() const;

    // Applies the console model: real counts and available flags, then the router inputs of the
    // off, local and aux sources.
    void setAllAvailFlags(bool full);
    void setAllRtrIdxs(bool full);
    // The USB sources and outputs below n are available (the USB audio configuration's stream
    // count); a later change of the console model keeps it.
    void setUsbStreams(int n);

    // Meter tables in 1/256 dB, filled from the console's meter packets; offline they hold -120 dB
    // and let the clip holds run out.
    void setRouterInLevel(int input, int level);
    void setRouterOutLevel(int output, int level);
    void getRouterInLevel(int input, int* level, bool* clip, int meterGroup);
    void getRouterOutLevel(int output, int* level, bool* clip, int meterGroup);

    ncl::CparBool* altsw = nullptr;
    ncl::CparBool* autoaltovr = nullptr;
    ncl::Cnode* in = nullptr;
    ncl::Cnode* out = nullptr;
    ncl::Cnode* table[tableSize] = {};
    std::vector<int> inLevels = std::vector<int>(512, -30720);
    std::vector<int> outLevels = std::vector<int>(512, -30720);
    std::vector<int> inClipHold = std::vector<int>(512, 0);
    std::vector<int> outClipHold = std::vector<int>(512, 0);
    // Written on the update thread only.
    std::vector<uint32_t> haWords = std::vector<uint32_t>(routerSize, 0);
    std::vector<int> router = std::vector<int>(routerSize, 0);
    std::vector<uint8_t> used = std::vector<uint8_t>(routerSize, 0);

private:
    void rebuildRouter();
    // Both slots of a consumer from its provider.
    void routeConsumer(const Csrcconsumer* consumer, int off);
    void handOverRouter();
    void handOverGains();
    // Sets the inputs that follow the switch, with the source of the write that moved it.
    void switchAltInputs(int source);

    Csource* offSource = nullptr;
    std::vector<int> routerSent = std::vector<int>(routerSize, 0);
    std::vector<uint32_t> haSent = std::vector<uint32_t>(routerSize, 0);
    juce::CriticalSection spareLock;
    // Read by the update thread, set by the console-model switch.
    std::atomic<bool> fullModel{true};
    std::atomic<int> usbStreams{48};
    // A local change of the switch waits for the update thread; one from the console, followed
    // at once, makes that wait pointless.
    std::atomic<bool> altSwitchQueued{false};
};

} // namespace ae
