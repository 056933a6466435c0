#pragma once

// The entry points that only the message thread may call say so with VEXO_MESSAGE_THREAD_ONLY() on
// their first line. Builds with VEXO_CHECK_THREADS (the default, which the tests use) report a call
// from another thread with the function's name and abort, so a test that makes one fails; other
// builds compile the check away.
namespace threads
{
// True on the message thread, and on any thread while no message manager exists (plain model
// tests and tools run without one).
bool onMessageThread();
// Reports `where` as called off the message thread and aborts.
[[noreturn]] void failOffMessageThread(const char* where);
} // namespace threads

#if VEXO_CHECK_THREADS
#define VEXO_MESSAGE_THREAD_ONLY()                                                                           \
    do                                                                                                       \
    {                                                                                                        \
        if (!threads::onMessageThread()) threads::failOffMessageThread(__func__);                            \
    } while (false)
#else
#define VEXO_MESSAGE_THREAD_ONLY()                                                                           \
    do                                                                                                       \
    {                                                                                                        \
    } while (false)
#endif
