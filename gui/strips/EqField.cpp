/*
 * Draws a small EQ curve for one strip, with the filters either folded into it or shown by a
 * second graph on the same spot. setChannel() binds the graphs and the listener on the EQ's on
 * parameter, then listener_callback() picks which graph presents the filters.
 */
#include "gui/strips/EqField.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/EqGraph.h"
#include "gui/widgets/FilterGraph.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chfilter.h"
#include "model/audio/ae_equalizer.h"

EqField::EqField(int w, int h) : onListener(this, nullptr, 1)
{
    // paint() fills the whole field.
    setOpaque(true);
    eqGraph = std::make_unique<gui_modules::EqGraph>(w - 8, h - 8, nullptr,
                                                     gui_modules::EqGraph::Style::thumbnail, nullptr);
    addAndMakeVisible(*eqGraph);
    filterGraph = std::make_unique<gui_modules::FilterGraph>(w - 8, h - 8, nullptr,
                                                             gui_modules::FilterGraph::Handles::none);
    addChildComponent(*filterGraph);
    // Both graphs must exist by now, since setSize() calls resized(), which dereferences them.
    setSize(w, h);
}

EqField::~EqField() = default;

void EqField::resized()
{
    // The filter curve lies on the EQ curve.
    layout::apply({
        {"eq", *eqGraph, {4, 4}},
        {"filter", *filterGraph, {4, 4}},
    });
}

ncl::Cpar* EqField::onParam() const
{
    return dynamic_cast<ncl::Cpar*>(onListener.get_par());
}

void EqField::setChannel(int n)
{
    strip = CaudioEngine::stripAt(n);
    eqGraph->setEqNode(strip != nullptr ? strip->eq : nullptr);
    filterGraph->setNode(strip != nullptr && strip->kind == ae::CH ? strip->flt : nullptr);
    onListener.reassign(strip != nullptr && strip->eq != nullptr ? strip->eq->on : nullptr);
    // Runs last, as the callback reads both strip and the listener's new binding.
    listener_callback(1, nullptr);
}

void EqField::listener_callback(int, ncl::Cnode*)
{
    // Filters are shown for strips of kind CH alone. With the EQ on, their node goes to the EQ
    // graph and the separate graph hides; with it off, the reverse.
    const bool input = strip != nullptr && strip->kind == ae::CH;
    const bool eqOn = strips::isOn(onParam());
    eqGraph->setFilterNode(eqOn && input ? strip->flt : nullptr);
    filterGraph->setVisible(!eqOn && input);
}

void EqField::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(strips::grey(2)));
    g.setColour(juce::Colours::black);
    g.fillRect(4, 4, getWidth() - 8, getHeight() - 8);
}
