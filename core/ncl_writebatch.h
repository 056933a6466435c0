#pragma once

namespace ncl
{
class Cpar;
class Croot;

// Values written one after another by one reader of a stream (a dump from the console is
// thousands of them) are stored under one hold of processLock instead of one each, so the lock's
// cache line does not move between that reader and the worker threads for every value. What a
// write sets off once stored (change flags, the direct update, the update queue, the tree's change
// messages) may take other locks, so it runs after the lock is let go, in the order of the writes.
// The holder calls nothing that takes processLock between store() and flush().
class Cwritebatch
{
public:
    Cwritebatch() = default;
    Cwritebatch(const Cwritebatch&) = delete;
    Cwritebatch& operator=(const Cwritebatch&) = delete;
    ~Cwritebatch() { flush(); }

    // Stores a position as Cpar::updf() does; the caller has checked that the parameter is
    // writable and not a string.
    void store(Cpar* par, float position, int source);
    // Lets the lock go and runs what the stored writes set off.
    void flush();

    // Writes stored under one hold at most, which bounds how long another writer waits.
    static constexpr int capacity = 64;

private:
    struct Entry
    {
        Cpar* par;
        bool changed;
    };
    Entry entries[capacity];
    Croot* wakeRoots[capacity];
    int count = 0;
    int wakeCount = 0;
    bool locked = false;
};

} // namespace ncl
