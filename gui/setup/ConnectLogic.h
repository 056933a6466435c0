#pragma once

#include "core/ncl_listener.h"
#include "gui/setup/ReconnectSeries.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class BusySection;

// The console that the connection page has chosen: the texts of its discovery row.
struct ConsoleChoice
{
    juce::String model;
    juce::String name;
    juce::String address;
    juce::String firmware;
};

// Going online and offline with the chosen console. The connection state lives in the control
// engine's local parameters ("_local" setup.network, "tryreconnect") and preferences, so that the
// status views and the window title follow it by listening. The TCP connect and the full dump run
// on a worker thread under the busy overlay; everything else runs on the message thread.
class ConnectLogic : private ncl::ClistenCallbackHandler
{
public:
    enum class Phase
    {
        offline,
        connecting,
        online
    };

    // The answers of the question "Synchronize (recommended)": its first and second buttons.
    enum SyncAnswer
    {
        noSync = 0,
        mixerToPc = 1,
        pcToMixer = 2
    };

    // Its questions and messages go to the registered user interface (core/user_ui.h).
    ConnectLogic();
    ~ConnectLogic() override;

    ConnectLogic(const ConnectLogic&) = delete;
    ConnectLogic& operator=(const ConnectLogic&) = delete;

    // The firmware rule: a first character above '3', or '3' with a third character above '0'.
    static bool firmwareAccepted(const juce::String& firmware);

    void setActiveConsole(const ConsoleChoice& choice) { active = choice; }
    const ConsoleChoice& activeConsole() const { return active; }

    // Connects to the active console when the status allows it and its firmware is accepted.
    void connect_device();
    // The same for a connection that the page makes by itself: it continues the series of automatic
    // reconnections, which any other connection ends.
    void reconnect_device();
    // Opens the connection and, once it stands, goes online and synchronises.
    void goonline();
    void gooffline();
    // The SYNCHRONIZE button: only while online.
    void synchronize();

    Phase phase() const { return state; }

    // Set by the page: whether its discovery list has rows (the offline status depends on it).
    std::function<bool()> hasRows;
    // Runs after each change of phase, for the page's buttons.
    std::function<void(Phase)> onPhaseChanged;
    // Runs when the online steps are done, the synchronisation included: the console's answer to
    // the data request has all arrived, or the console has taken the dump.
    std::function<void()> onSynchronised;
    // Runs when the user has asked to connect again after a loss: the page connects the
    // remembered console if it is listed already.
    std::function<void()> onReconnectAsked;

    // A box about a lost connection is open: the page asks nothing else meanwhile.
    bool lossBoxOpen() const { return lossBox; }
    // Closes the message about a loss or a failed attempt, when one is open; a question about a
    // loss stays for the user to answer.
    void closeLossMessage();

    // The automatic reconnections after the latest losses; the page shows why and how many.
    const ReconnectSeries& reconnectSeries() const { return series; }
    // The user connects, goes offline or scans by hand: the series ends.
    void endReconnectSeries();
    // Whether an automatic reconnection may start now; when it may not, `retry` runs on the message
    // thread once the wait is over (one retry pending at a time).
    bool reconnectDue(std::function<void()> retry);
    // Runs after each change of the series.
    std::function<void()> onSeriesChanged;

    // The millisecond clock and the delayed calls of the reconnection waits; tests set their own.
    using Clock = uint32_t (*)();
    using Scheduler = std::function<void(int ms, std::function<void()> fn)>;
    void setClock(Clock c) { clock = c; }
    void setScheduler(Scheduler s) { schedule = std::move(s); }

private:
    void listener_callback(int id, ncl::Cnode* node) override;
    static bool lostHook(const char* why);

    void connectActive(bool automatic);
    void connected(bool made);
    // The connection could not be made: told, or with AUTO CONNECT part of the series.
    void attemptFailed();
    // The one message box about a loss, which an automatic reconnection closes.
    void showLossMessage(const juce::String& title, const juce::String& text);
    // What runs when a box about a loss has gone.
    std::function<void()> lossClosed();
    void afterMeterPort();
    void synchroniseOnConnect();
    void startDump(std::function<void()> then);
    // Runs fn once the console has answered everything sent so far, unless the attempt has ended.
    void afterConsole(std::function<void()> fn);
    void afterSync();
    // Goes offline after a loss and shows the one box about it, with `why` when there is one;
    // true when that box shows the reason. A loss that continues a series of automatic
    // reconnections shows none: the page shows the reason and the attempts.
    bool connectionLost(const char* why = nullptr);
    void seriesChanged();
    void setPhase(Phase p);
    // The busy overlay while the connection is made or the editor's state is sent.
    void setBusy(bool on);
    void makeConsoleParamsWritable();
    void cardNames();
    void consoleModelText();
    void modelChanged();
    // Runs fn on the message thread after ms, unless the attempt has ended meanwhile.
    void later(int ms, std::function<void()> fn);
    void runOnWorker(std::function<void()> work, std::function<void()> then);

    std::unique_ptr<BusySection> busy;
    ConsoleChoice active;
    // The console of the running attempt.
    ConsoleChoice target;
    Phase state = Phase::offline;
    // Counts connection attempts; results of an earlier attempt are dropped.
    unsigned attempt = 0;
    bool workerBusy = false;
    bool lossBox = false;
    // The title of the open loss message; empty for the question.
    juce::String lossTitle;
    std::thread worker;
    // Cleared when the logic goes; posted callbacks check it first.
    std::shared_ptr<std::atomic<bool>> alive;
    std::unique_ptr<ncl::Clistener> statusListener;
    std::unique_ptr<ncl::Clistener> modelTextListener;
    std::unique_ptr<ncl::Clistener> modelListener;
    // The model text last written offline for the chosen model; empty once the console was asked.
    juce::String ownModelText;
    ReconnectSeries series;
    // The attempt of the series that this connection is, when it is one.
    bool seriesAttempt = false;
    // The page connects by itself, not the user.
    bool automaticAttempt = false;
    bool retryPending = false;
    Clock clock;
    Scheduler schedule;
};
