#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/CloseOnRelease.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace gui_modules
{

// 0 picks an enumeration entry by its position, 3 picks a text for a string parameter.
using VexoListBoxMode = int32_t;

// The pop-up picker: a column of text rows bound to one parameter, shown in a call-out box that
// owns it. A click on an enabled row writes the choice and closes the call-out box.
class VexoListBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int maxRows = 40;
    static constexpr int none = -1;

    enum class Mode : VexoListBoxMode
    {
        byPosition = 0,
        byText = 3
    };

    // count 0: as many rows as the parameter has steps (from `offset` on).
    VexoListBox(int width, int rowHeight, int count, ncl::Cpar* par, VexoListBoxMode mode);
    // Row j stands for step offset + j of the parameter (mode 0).
    VexoListBox(int width, int rowHeight, int count, ncl::Cpar* par, int offset, VexoListBoxMode mode);
    VexoListBox(int width, int rowHeight, int count, ncl::Cpar* par, int offset, Mode mode)
        : VexoListBox(width, rowHeight, count, par, offset, static_cast<VexoListBoxMode>(mode))
    {
    }

    void setParam(ncl::Cpar* par, bool resize, int count, const char** texts);
    void setEntryEnable(int row, bool enable);
    void setStringArray(juce::StringArray strings);

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // Pages may rewrite a row's text after construction.
    std::array<std::unique_ptr<juce::Label>, maxRows> labels;
    bool enabled[maxRows];
    ncl::Clistener listener;
    VexoListBoxMode mode;
    int rows = 0;
    int labelsCreated = 0;
    int rowHeight;
    int entries = 0;
    int current = 0;
    // The step of the first row.
    int offset = 0;
    uint32_t highlightColor;
    uint32_t currentTextColor;

private:
    ncl::Cpar* param() const;
    void createLabels(int width);
    void recolour();

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};

} // namespace gui_modules
