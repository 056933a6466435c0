#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ncl
{
class Cpar;
}

// The source picker of an external-loop effect's return, over the insert page: a dimmed layer that
// a press outside the selector closes.
class ExtFxSourceSelect : public juce::Component
{
public:
    static constexpr int selectorX = 448;

    ExtFxSourceSelect();

    // Binds the selector to the unit's external group and input.
    void setParams(ncl::Cpar* group, ncl::Cpar* index);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;

    // Where the source selector (type 2, at selectorX) joins: it is handed the pair to bind and
    // refreshes itself.
    std::function<void(ncl::Cpar* group, ncl::Cpar* index)> bindSelector;
};
