#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ae
{
class CparTag;
}

// The overview's tag display: up to eight tags of a strip, each as a coloured arrow with its text.
class SetupTagBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int slots = 8;
    // Room for 15 characters and the end.
    static constexpr size_t textSize = 16;

    SetupTagBox();
    ~SetupTagBox() override;

    void setParam(ae::CparTag* tags);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    const char* text(int j) const { return texts[static_cast<size_t>(j)].data(); }
    uint32_t colour(int j) const { return colours[static_cast<size_t>(j)]; }
    ae::CparTag* getParam() const { return bound; }

private:
    void refresh();

    ae::CparTag* bound = nullptr;
    ncl::Clistener listener;
    std::array<std::array<char, textSize>, slots> texts{};
    std::array<uint32_t, slots> colours{};
};
