#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/BoundValue.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace gui_modules
{

// A row or column of two to five labelled cells bound to one parameter: the cell of the current
// position is highlighted in that position's colour and a press on a cell selects its position.
class MultiSwitch : public juce::Component, public ncl::ClistenCallbackHandler, public BoundValue
{
public:
    // Cells and layout: 0, 1, 2 two to four cells stacked (top = position 0); 5, 6, 7, 8 two to five
    // cells side by side (left = position 0). 3 and 4 are not used.
    using SwitchType = int;
    // The layouts by name; pages still passing a number move to these.
    enum class Layout : int
    {
        stacked2 = 0,
        stacked3 = 1,
        stacked4 = 2,
        row2 = 5,
        row3 = 6,
        row4 = 7,
        row5 = 8
    };

    MultiSwitch(int width, int height, SwitchType type, ncl::Cpar* par, const char* const* texts,
                bool twoLineRequested);
    MultiSwitch(int width, int height, Layout layout, ncl::Cpar* par, const char* const* texts,
                bool twoLineRequested)
        : MultiSwitch(width, height, static_cast<SwitchType>(layout), par, texts, twoLineRequested)
    {
    }
    ~MultiSwitch() override;

    void setParam(ncl::Cpar* par);
    void bindParam(ncl::Cpar* par) override { setParam(par); }
    ncl::Cpar* boundParam() const override { return static_cast<ncl::Cpar*>(listener.get_par()); }
    void setParamAndText(ncl::Cpar* par, const char* const* texts);
    void setText(const char* const* texts);
    void setAuxText(int cell, const char* text);
    // c0 is taken as it is; a later argument of 1 repeats the colour before it.
    void setColors(unsigned c0, unsigned c1, unsigned c2, unsigned c3, unsigned c4);
    // A disabled position ignores presses and shows its caption greyed.
    void setEnabled(int position, bool on);
    using juce::Component::setEnabled;

    void listener_callback(int id, ncl::Cnode* node) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    bool isVertical() const;

    // x, y, width, height.
    int32_t highlight[4] = {};
    ncl::Clistener listener;
    SwitchType type;
    // 0..4 the cells' main labels, 5..9 their second lines in the two-line form.
    std::unique_ptr<TextLabel> labels[10];
    uint32_t colors[5];
    int32_t count;
    int32_t current = 0;
    bool posEnabled[5];
    bool twoLine = false;
};

} // namespace gui_modules
