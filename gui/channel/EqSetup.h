#pragma once

#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ncl
{
class Cpar;
}

// Stand-in for the analyser settings popup, which is not built yet: the EQ pages add it hidden over
// the whole page and show it while the top bar's set-up tool is chosen; it shows its title and a
// CLOSE that ends the tool.
class EqSetup : public juce::Component, private juce::Button::Listener
{
public:
    EqSetup(ncl::Cpar* display, ncl::Cpar* colour, ncl::Cpar* tap, bool eqControls);

    // Would read the settings again; the stand-in has none to read.
    void refresh() {}
    // Shown, over everything else of the page, exactly while the set-up tool is chosen.
    void followTool();

    void resized() override;
    void paint(juce::Graphics& g) override;

    ncl::Cpar* const display;
    ncl::Cpar* const colour;
    ncl::Cpar* const tap;
    gui_modules::TextLabel title;
    gui_modules::IconButton close;

private:
    void buttonClicked(juce::Button*) override;
};
