#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class Meter;
class TextStatusBox;
} // namespace gui_modules

// Input status of a strip: phantom power, phase and trim, filters, delay, bus mono and matrix
// direct input as status boxes, and a two-bar input meter.
class InField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    InField(int w, int h);
    ~InField() override;

    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // In creation order, so later boxes lie above earlier ones at the same place.
    std::unique_ptr<gui_modules::TextStatusBox> phantom;
    std::unique_ptr<gui_modules::TextStatusBox> phase;
    std::unique_ptr<gui_modules::TextStatusBox> sourceMute;
    std::unique_ptr<gui_modules::TextStatusBox> lowCut;
    std::unique_ptr<gui_modules::TextStatusBox> trim;
    std::unique_ptr<gui_modules::TextStatusBox> highCut;
    std::unique_ptr<gui_modules::TextStatusBox> toolFilter;
    std::unique_ptr<gui_modules::TextStatusBox> delay;
    std::unique_ptr<gui_modules::TextStatusBox> busMono;
    std::unique_ptr<gui_modules::TextStatusBox> direct;
    std::unique_ptr<gui_modules::Meter> meters[2];

private:
    void resolveSource();
    void showPhaseAndTrim();
    void showToolFilter();
    void showDirect();
    void showLeftMeter();

    ae::Cchannel* strip = nullptr;
    ncl::Clistener toolListener;
    ncl::Clistener inputListener;
    ncl::Clistener modeListener;
    ncl::Clistener directListener;
    ncl::Clistener sourceMuteListener;
};
