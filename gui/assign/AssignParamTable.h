#pragma once

#include "gui/assign/AssignList.h"

#include <array>

namespace gui_modules
{
class TextLabel;
}

// The value list of one value slot (column 0: slot 1, column 1: slot 2) of the edited element, with
// rows worded by the function type.
class AssignParamTable : public AssignList
{
public:
    AssignParamTable(int width, int height, int column);
    ~AssignParamTable() override;

    void setParam(bool scrollToValue, int functionType, bool encoder, bool secondColumn);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    gui_modules::TextLabel& row(int j) const { return *labels[static_cast<size_t>(j)]; }

protected:
    AssignParamTable(int width, int height, int column, int offsetMax);
    void setRow(int j, const juce::String& text, bool greyed, bool keepColour);

    const int column;
    std::array<std::unique_ptr<gui_modules::TextLabel>, rows> labels;

private:
    int functionType = 0;
    bool encoder = false;
    bool secondColumn = false;
};

// The parameters of one effect unit as a value list of slot 2 of the edited element.
class AssignFxParamTable : public AssignParamTable
{
public:
    AssignFxParamTable(int width, int height, int column);

    void setParam(bool scrollToValue, int unit, bool encoder);
    void listener_callback(int id, ncl::Cnode* node) override;

private:
    int unit = 0;
    bool encoder = false;
};
