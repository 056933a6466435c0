#pragma once

#include "core/ncl_node.h"

namespace ncl
{

// Receives the callbacks of its listeners on the message thread; the id tells them apart.
class ClistenCallbackHandler
{
public:
    virtual ~ClistenCallbackHandler() = default;
    virtual void listener_callback(int id, Cnode* node);
};

// Binds one node to a handler: whenever the node or any node below it is notified, the handler's
// listener_callback(id, node) runs on the message thread. (Un)registering takes the message-manager
// lock, so it may be done from any thread, but not from one the message thread is waiting for.
class Clistener : public juce::ChangeListener
{
public:
    Clistener(ClistenCallbackHandler* handler, Cnode* node, int id);
    ~Clistener() override;

    Clistener(const Clistener&) = delete;
    Clistener& operator=(const Clistener&) = delete;

    void insert();
    void remove();
    // Moves to another node without a callback.
    void reassign(Cnode* node);
    // Moves to another node and asks for one callback.
    void assign(Cnode* node);
    Cnode* get_par() const { return node; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    Cnode* node = nullptr;
    int id = 0;
    bool registered = false;
    ClistenCallbackHandler* const handler;

private:
    void attach();
    void detach();
};

} // namespace ncl
