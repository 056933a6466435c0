#pragma once

#include <functional>

// SIGTERM (a session that ends, a service stopping the editor), SIGINT (Ctrl-C in its terminal) and
// SIGHUP (its terminal closed) quit the editor as its close button does: the handler only wakes the
// message thread through a pipe that the event loop watches, and `quit` runs there. While an
// instance lives it holds the three signals; at most one instance exists at a time.
class QuitSignals
{
public:
    explicit QuitSignals(std::function<void()> quit);
    ~QuitSignals();

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void received();

    std::function<void()> quit;
    int pipeEnds[2] = {-1, -1};
};
