/*
 * Declares a tile that stands for one input by its index and knows nothing of the other tiles, so
 * whoever owns them must keep their selected states in step.
 */
#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Csource;
}
namespace gui_modules
{
class TextLabel;
}

// One of the four inputs a matrix's direct input can take; a click picks it for the selected matrix.
class MtxDirectSource : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    MtxDirectSource(int index, int colour, int icon, const char* name, const char* shortName,
                    ae::Csource* source);
    ~MtxDirectSource() override;

    void select(bool on);
    bool isSelected() const { return selected; }

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> shortLabel;

private:
    const int index;
    const uint32_t colour;
    const int icon;
    // Not owned, and may be null; the tile then shows the colour, icon and name it was constructed
    // with.
    ae::Csource* const source;
    // Starts lit, until select(false) is called.
    bool selected = true;
    ncl::Clistener nameListener;
};
