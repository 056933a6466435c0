#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A 58-pixel strip of the devices the console reports on one AES50 port, as pictures.
class AesDevChain : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int maxDevices = 7;

    explicit AesDevChain(int width);

    // 0, 1, 2 for ports A, B, C; other values leave the chain where it is.
    void setPort(int port);
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int getCount() const { return count; }
    juce::String getLetters() const { return juce::String(letters, static_cast<size_t>(count)); }
    ncl::Cnode* getWatched() const { return listener.get_par(); }

private:
    ncl::Clistener listener;
    int count = 0;
    char letters[maxDevices + 1] = {};
};

// The picture of an AES50 device by its index 0..28; an empty image for any other.
juce::Image aesdevicon(int index);
