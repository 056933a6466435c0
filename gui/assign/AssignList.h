#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VexoScrollBar;
namespace ce
{
class CuserControlElement;
}

// The element the custom-controls editor edits: the selected control of the selected block of the
// selected layer of the console's user controls.
ce::CuserControlElement* selectedAssignElement();

// What the editor's seven-row lists share: the first row shown in an offset parameter with a scroll
// bar over it, the parameter the list edits, and the row of its current step. Both listeners report
// with id 0, so any change of either refreshes the rows. A click writes the row's step.
class AssignList : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int rows = 7;
    static constexpr int pitch = 48;

    AssignList(int width, int height, int offsetMax, int barLength);
    ~AssignList() override;

    void mouseDown(const juce::MouseEvent& e) override;

    ncl::Cpar* bound() const { return static_cast<ncl::Cpar*>(boundListener.get_par()); }
    int offset() const { return offsetPar->getPos(); }
    ncl::CparInt& offsetParam() { return *offsetPar; }
    VexoScrollBar& scrollBar() { return *bar; }
    int selectedRow() const { return selected; }
    int rowCount() const { return count; }

protected:
    // Moves the list to `par` with `entries` rows and offsets 0..maxOffset.
    void rebind(ncl::Cpar* par, int entries, int maxOffset);
    // Scrolls so that the bound step shows, or refreshes at once.
    void show(bool scrollToValue);
    void markSelected();
    // The black row boxes below `count` and the frame of the selected row.
    void paintRows(juce::Graphics& g, int boxWidth);

    std::unique_ptr<ncl::CparInt> offsetPar;
    ncl::Clistener offsetListener;
    ncl::Clistener boundListener;
    std::unique_ptr<VexoScrollBar> bar;
    int selected = 0;
    int count = 0;
};
