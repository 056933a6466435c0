/*
 * Turns three signals into a call of `quit` on the message thread. onSignal() writes a byte to the
 * pipe, the event loop finds the read end readable and calls received().
 */
#include "app/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<int> wakeEnd{-1};
// The signals that quit, with what each did before.
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(handledSignals)]{};

// Only what is safe in a signal handler: one write to the pipe.
void onSignal(int)
{
    const int saved = errno;
    const int fd = wakeEnd.load();
    if (fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}
} // namespace

QuitSignals::QuitSignals(std::function<void()> quitAction) : quit(std::move(quitAction))
{
    // On failure both ends stay -1, no handler is installed, and the destructor has nothing to
    // undo.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeEnd = pipeEnds[1];
    juce::LinuxEventLoop::registerFdCallback(pipeEnds[0], [this](int) { received(); });
    struct sigaction action
    {
    };
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t k = 0; k < std::size(handledSignals); ++k)
        sigaction(handledSignals[k], &action, &previousActions[k]);
}

QuitSignals::~QuitSignals()
{
    if (pipeEnds[0] < 0) return;
    // The former actions come back before the ends are closed, so a signal that comes later no
    // longer reaches onSignal().
    for (size_t k = 0; k < std::size(handledSignals); ++k)
        sigaction(handledSignals[k], &previousActions[k], nullptr);
    wakeEnd = -1;
    juce::LinuxEventLoop::unregisterFdCallback(pipeEnds[0]);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

void QuitSignals::received()
{
    char bytes[16];
    // Emptying the pipe joins several waiting signals into one quit; the non-blocking read ends
    // the loop once nothing is left.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0)
    {
    }
    if (quit) quit();
}
