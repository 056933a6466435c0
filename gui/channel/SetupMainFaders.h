/*
 * Declares a column of four status boxes that follow one strip's main sends, with one listener per
 * box.
 */
#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextStatusBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
}

// The four main-assignment boxes of the overview: each main send's state as a colour.
class SetupMainFaders : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SetupMainFaders(int boxSize, int height);
    ~SetupMainFaders() override;

    // `strip`: 0..75.
    void setChannel(int strip);
    void listener_callback(int id, ncl::Cnode* node) override;
    void resized() override;

    const gui_modules::TextStatusBox& box(int j) const { return *boxes[static_cast<size_t>(j)]; }

private:
    // Needs a non-null strip; the callers check it.
    void refresh(int j);

    std::array<std::unique_ptr<gui_modules::TextStatusBox>, 4> boxes;
    // Listener j has id j and watches the main send shown in boxes[j].
    std::array<std::unique_ptr<ncl::Clistener>, 4> listeners;
    ae::Cchannel* strip = nullptr;
};
