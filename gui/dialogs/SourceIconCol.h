#pragma once

#include "core/ncl_listener.h"
#include "gui/dialogs/IconSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ae
{
class Csource;
}

// The order in which colour pickers show the channel colours: swatch k holds colour step
// cc_chcol_idx2col[k].
extern const int cc_chcol_idx2col[18];

// The source page's ICON/COLOR tab: the icon picker and a column of the 18 channel colours in
// picker order, the edited source's framed.
class SourceIconCol : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int swatches = 18;

    SourceIconCol();
    ~SourceIconCol() override;

    // moveGroup: the picker follows the source's icon group also while shown.
    void setSrc(ae::Csource* source, bool moveGroup);
    ae::Csource* getSrc() const { return src; }

    // The swatch 0..17 under a point, or -1.
    static int swatchAt(juce::Point<int> p);
    static juce::Rectangle<int> swatchBounds(int k);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    gui_modules::IconSelector icons;

private:
    ae::Csource* src = nullptr;
    ncl::Clistener colListener{this, nullptr, 0};
};

// Dims the right half of the source page while its selector shows another group than the edited
// source's.
class SourceEditOvl : public juce::Component
{
public:
    SourceEditOvl() { setSize(552, 440); }
    void paint(juce::Graphics& g) override;
};
