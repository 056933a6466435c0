#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SourceSelector;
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
    ~ExtFxSourceSelect() override;

    // Binds the selector to the unit's external group and input; it opens on the bound group.
    void setParams(ncl::Cpar* group, ncl::Cpar* index);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent&) override;
    void resized() override;

    const std::unique_ptr<SourceSelector> selector;
};
