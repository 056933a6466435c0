#pragma once

// The editor online with the simulated console, its meter packets streaming over loopback UDP:
// the GUI benchmarks' meters fed as the real link feeds them (run inside scripts/netns).

#include "../link_fixture.h"
#include "gui_bench_util.h"
#include "link/UdpConnection.h"
#include "link/meter_handler.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/control/ce.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <string>

namespace guibench
{

class ConsoleMeters : private juce::MessageListener
{
public:
    // The console sends one packet every `periodMs`, with new strip and DCA levels in each where
    // `moving` (as a console with signal sends them), else the same levels each time.
    explicit ConsoleMeters(int periodMs = 20, bool moving = false)
    {
        ruv::svr = &server;
        ruv::udp = &udp;
        ruv::mtr = &meters;
        if (!sim.ok()) return;
        udp.initialiseSocket("127.0.0.1", sim.udpPort);
        sim.cmd("meters " + std::to_string(periodMs) + " 1 " + (moving ? "1" : "0"));
        CcontrolEngine::setOnline(false);
        if (!server.handler.connectToSocket("127.0.0.1", sim.tcpPort, 500)) return;
        CcontrolEngine::setOnline(true);
        ruv::setMeterUdpPort();
        ruv::subscribeDefaultMeters();
        connected = true;
    }
    ~ConsoleMeters() override
    {
        ruv::disconnectConsole();
        ruv::svr = nullptr;
        ruv::udp = nullptr;
        ruv::mtr = nullptr;
        // The benchmarks run online, as the editor with a console does.
        CcontrolEngine::setOnline(true);
    }

    // The benchmark's figures: after 25 packets have brought the subscription in step with the
    // screen, the cost of 100 more, and the subscription then.
    void measure(benchmark::State& state)
    {
        if (!connected)
        {
            state.SkipWithError("no simulated console");
            return;
        }
        load(25);
        for (auto _ : state)
        {
            const Load l = load(100);
            if (l.cpuMsPerPacket == 0.0) state.SkipWithError("the packets stopped");
            state.counters["msg_thread_load_pct"] = l.percent;
            state.counters["cpu_ms_per_packet"] = l.cpuMsPerPacket;
        }
        state.counters["meters_subscribed"] = subscribed();
        state.counters["subscriptions_sent"] = subscriptions();
    }

private:
    // Runs the message loop (which also paints the windows) until `packets` more packets have
    // arrived: the message thread's CPU time over the wall time, and per packet. Zero when the
    // packets stop coming for 5 s.
    Load load(int packets)
    {
        const int until = datagrams + packets;
        const double cpu0 = threadCpuSeconds();
        const double wall0 = juce::Time::getMillisecondCounterHiRes();
        int seen = datagrams;
        double lastArrival = wall0;
        while (datagrams < until)
        {
            framework_messages::dispatchNext(false);
            const double now = juce::Time::getMillisecondCounterHiRes();
            if (datagrams != seen)
            {
                seen = datagrams;
                lastArrival = now;
            }
            else if (now - lastArrival > 5000.0)
                return {0.0, 0.0};
        }
        const double cpu = threadCpuSeconds() - cpu0;
        const double wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
        return {100.0 * cpu / wall, 1000.0 * cpu / packets};
    }

    // Meters in the subscription the editor last sent.
    int subscribed() const { return meters.getEntryCount(); }
    // Full subscriptions the console has received.
    int subscriptions()
    {
        const std::string log = sim.cmd("meterlog");
        int full = 0;
        for (auto at = log.find("full"); at != std::string::npos; at = log.find("full", at + 4)) ++full;
        return full;
    }

    // Counts each datagram on its way to the server, on the message thread as the link posts it.
    void handleMessage(const juce::Message& message) override
    {
        ++datagrams;
        server.handleMessage(message);
    }

    vexotest::SimProcess sim{linkbench::consoleExecutable()};
    ruv::VexoServer server;
    UdpConnection udp{this, true};
    ruv::MeterHandler meters{&server};
    int datagrams = 0;
    bool connected = false;
};

} // namespace guibench
