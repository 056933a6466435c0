#pragma once

#include "gui/assign/AssignList.h"

#include <array>

namespace gui_modules
{
class TextLabel;
}

// The function types of the edited element, seven rows at a time, each on its type's colour.
class AssignTargetTable : public AssignList
{
public:
    AssignTargetTable(int width, int height);
    ~AssignTargetTable() override;

    // Follows the edited element's "mode"; with `scrollToValue` its type shows.
    void setParam(bool scrollToValue);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    // The row colour of function type k.
    static uint32_t rowColour(bool encoder, int k);
    gui_modules::TextLabel& row(int j) const { return *labels[static_cast<size_t>(j)]; }

private:
    bool encoder() const;

    std::array<std::unique_ptr<gui_modules::TextLabel>, rows> labels;
};
