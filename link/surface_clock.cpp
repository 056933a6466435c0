/*
 * Runs a surface driver on the framework's millisecond counter and timers, and hands it the audio
 * engine's tick node. Timer expiries pass through timerCallback to the client given to setClient.
 */
#include "link/surface_clock.h"

#include "model/audio/ae.h"

namespace
{

class FrameworkClock : public SurfaceClock, private juce::MultiTimer
{
public:
    ~FrameworkClock() override
    {
        // Stopped while timerCallback still resolves to this class; ids from timerCount up would
        // be missed here.
        for (int id = 0; id < timerCount; id++) juce::MultiTimer::stopTimer(id);
    }

    void setClient(Client* c) override { client = c; }
    juce::uint32 now() override { return juce::Time::getMillisecondCounter(); }
    // Framework timers repeat until stopped, so one-shot use needs a stopTimer from the client's
    // callback.
    void startTimer(int id, int ms) override { juce::MultiTimer::startTimer(id, ms); }
    void stopTimer(int id) override { juce::MultiTimer::stopTimer(id); }
    bool isTimerRunning(int id) override { return juce::MultiTimer::isTimerRunning(id); }
    ncl::Cnode* tickNode() override { return AE != nullptr ? AE->tickTrigger : nullptr; }

private:
    // The driver's timer ids are 0..10.
    static constexpr int timerCount = 11;

    void timerCallback(int id) override
    {
        if (client != nullptr) client->timerCallback(id);
    }

    Client* client = nullptr;
};

} // namespace

std::unique_ptr<SurfaceClock> SurfaceClock::makeFrameworkClock()
{
    return std::make_unique<FrameworkClock>();
}
