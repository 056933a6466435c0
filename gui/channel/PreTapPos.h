#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The compact view of an input channel's send tap: the block before the tap, the tap's number and
// the block after it, with the process order applied to the four movable blocks.
class PreTapPos : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // Block b lies between tap b and tap b + 1; blocks 1..4 follow the process order.
    static const char* const processTxt[8];
    // Taps from this one on take the signal behind the fader.
    static constexpr int firstPostTap = 6;

    // The name of a movable block by its process-order letter, or null for another letter.
    static const char* blockName(char letter);
    // The name of block b (0..7) under the process order `order` (null: the fixed names).
    static const char* blockText(int b, const char* order);

    PreTapPos(int width, int height, ncl::Cpar* ptap);
    ~PreTapPos() override;

    void setParam(ncl::Cpar* ptap);
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    int tap() const { return current; }
    const gui_modules::TextLabel& leftLabel() const { return left; }
    const gui_modules::TextLabel& numberLabel() const { return number; }
    const gui_modules::TextLabel& rightLabel() const { return right; }

private:
    void refresh(ncl::Cpar* ptap);

    ncl::Clistener listener;
    int current = 0;
    gui_modules::TextLabel left;
    gui_modules::TextLabel number;
    gui_modules::TextLabel right;
};
