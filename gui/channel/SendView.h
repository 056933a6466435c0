#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The bus and matrix send page (home page 8). Only its page-local state is here so far: the send it
// shows, which follows the control engine's send page.
class SendView : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SendView(int w, int h);

    void listener_callback(int id, ncl::Cnode* node) override;

    // The send shown, counted within the send page: "BUS" 1..16 or "MATRIX" 1..8.
    static const std::unique_ptr<ncl::CparInt> sendidx;

private:
    void followSendPage();

    ncl::Clistener pageListener;
};
