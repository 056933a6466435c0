#include "core/ncl_listener.h"

#include "core/ncl_par.h"

namespace ncl
{

void ClistenCallbackHandler::listener_callback(int, Cnode*) {}

Clistener::Clistener(ClistenCallbackHandler* h, Cnode* n, int listenerId)
    : node(n), id(listenerId), handler(h)
{
    if (node != nullptr) attach();
}

Clistener::~Clistener()
{
    detach();
}

// The broadcaster's listener list belongs to the message thread.
void Clistener::attach()
{
    const juce::MessageManagerLock lock;
    node->addChangeListener(this);
    node->listeners++;
    registered = true;
    if (auto* trigger = dynamic_cast<CparTrigger*>(node)) trigger->listenerAdded();
}

void Clistener::detach()
{
    if (!registered) return;
    const juce::MessageManagerLock lock;
    node->removeChangeListener(this);
    node->listeners--;
    registered = false;
    if (auto* trigger = dynamic_cast<CparTrigger*>(node)) trigger->listenerRemoved();
}

void Clistener::insert()
{
    if (node != nullptr && !registered) attach();
}

void Clistener::remove()
{
    detach();
}

void Clistener::reassign(Cnode* n)
{
    if (n == node) return;
    // One lock over the move, so that a callback never sees a node it is not registered with.
    const juce::MessageManagerLock lock;
    detach();
    node = n;
    if (node != nullptr) attach();
}

void Clistener::assign(Cnode* n)
{
    if (n == node) return;
    reassign(n);
    if (node != nullptr) node->sendChangeMessage();
}

void Clistener::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (handler != nullptr) handler->listener_callback(id, node);
}

} // namespace ncl
