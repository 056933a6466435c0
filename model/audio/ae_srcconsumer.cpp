/*
 * Moves an input from one signal source to another. The connection is recorded on both sides, in
 * the consumer's provider and in the source's doubly linked list, and both change under one lock.
 * Parameters then follow the new source where the connection's role allows it, and the router is
 * updated last.
 */
#include "model/audio/ae_srcconsumer.h"

#include "core/online_state.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"

namespace ae
{

Csrcconsumer::Csrcconsumer(int kind_, int index_, bool main_, int rtrSlot_, ncl::Cpar* mode_,
                           ncl::Cpar* altSelect_, ncl::Cpar* phantom_, ncl::Cpar* gain_)
    : kind(kind_), index(index_), main(main_), rtrSlot(rtrSlot_), mode(mode_), altSelect(altSelect_),
      phantom(phantom_), gain(gain_)
{
}

bool Csrcconsumer::altSelected() const
{
    return altSelect != nullptr && altSelect->nonZero;
}

bool Csrcconsumer::isActive() const
{
    // With no alternative switch altSelected is false, so a main connection is active; once the
    // switch is non-zero both sides are true and it is not.
    return main != altSelected();
}

void Csrcconsumer::assign_provider(Csource* source)
{
    Csource* current = provider.load();
    if (source == current) return;
    // The two pointers differ here, so at least one is non-null and supplies the io node, even
    // when disconnecting.
    Cio* io = (source != nullptr ? source : current)->io;
    const juce::ScopedLock guard(io->consumerLock());
    // The message and the update thread both assign: the one that took the lock second sees the
    // other's provider.
    current = provider.load();
    if (source == current) return;

    if (current != nullptr)
    {
        // The source's own pointer moves only when this is the head; the neighbours must be joined
        // before next and prev are overwritten below.
        if (current->consumers == this) current->consumers = next;
        if (prev != nullptr) prev->next = next;
        if (next != nullptr) next->prev = prev;
    }
    provider.store(source);
    prev = nullptr;
    next = nullptr;
    if (source != nullptr)
    {
        next = source->consumers;
        if (next != nullptr) next->prev = this;
        source->consumers = this;
    }

    const bool offlineMain = !ncl::isOnline() && main;
    if (offlineMain)
    {
        if (mode != nullptr && !altSelected())
            mode->setPos(source != nullptr ? source->mode->getPos() : 0, true, 0);
        if (gain != nullptr && source != nullptr && source->internal)
        {
            gain->enable(false);
            if (phantom != nullptr) phantom->enable(false);
        }
        else if (gain != nullptr && source != nullptr)
        {
            gain->enable(true);
            if (phantom != nullptr) phantom->enable(true);
            // The range is copied before the position, so that the same position stands for the
            // same gain.
            gain->copyDef(source->g);
            gain->setPos(source->g->getPos(), true, 0);
            if (phantom != nullptr) phantom->setPos(source->vph->getPos(), true, 0);
        }
        else if (gain != nullptr)
        {
            // A plain gain, as the console shows one without a source.
            gain->defineLinFloat(gain->name, gain->shownName(), gain->flags.load(), -3.0f, 45.5f, 0.5f,
                                 "%.1f", ncl::Cpar::noDefault);
            gain->set(0.0f, true, 0);
        }
    }
    else if (mode != nullptr && altSelected())
        mode->setPos(source != nullptr ? source->mode->getPos() : 0, true, 0);

    // The guard is still held, so no other assignment under this lock relinks the lists during the
    // call.
    io->updateIORouter();
}

} // namespace ae
