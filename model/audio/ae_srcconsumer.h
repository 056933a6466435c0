#pragma once

#include <atomic>

namespace ncl
{
class Cpar;
}

namespace ae
{
class Csource;

// One input that takes a source: a channel's main or alternative connection, or an effect unit's
// external input. Owned by the object that embeds it.
class Csrcconsumer
{
public:
    Csrcconsumer(int kind, int index, bool main, int rtrSlot, ncl::Cpar* mode = nullptr,
                 ncl::Cpar* altSelect = nullptr, ncl::Cpar* phantom = nullptr, ncl::Cpar* gain = nullptr);

    // Connects the consumer to a source, or to none with null; nothing happens when it is already
    // connected to that source. Offline the mode, gain and phantom of a main connection follow the
    // new source; the router is rebuilt.
    void assign_provider(Csource* source);
    // The main connection while the alternative is not selected, or the alternative one while it is.
    bool isActive() const;
    bool altSelected() const;

    const int kind;    // 0 channel input, 1 effect unit
    const int index;   // input channel 0..39, aux 40..47, or effect unit 0..15
    const bool main;   // the main connection (always for an effect unit)
    const int rtrSlot; // left router output slot; the right one is the next
    ncl::Cpar* const mode;
    ncl::Cpar* const altSelect;
    ncl::Cpar* const phantom;
    ncl::Cpar* const gain;
    // Written under the engine's consumer lock; read without it by the early check of an assignment.
    std::atomic<Csource*> provider{nullptr};
    Csrcconsumer* next = nullptr;
    Csrcconsumer* prev = nullptr;
};

} // namespace ae
