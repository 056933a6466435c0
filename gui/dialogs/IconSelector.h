#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/base/ViewState.h"
#include "gui/widgets/IconButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace gui_modules
{

// The channel icon picker: a column of the seven icon groups beside a 5 x 5 grid of the shown
// group's icons. A click on an icon writes its number (group x 100 + index) to the bound parameter.
class IconSelector : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    static constexpr int groups = ViewState::iconGroups;
    static constexpr int cells = 25;
    static constexpr int columns = 5;

    IconSelector();
    ~IconSelector() override;

    // moveGroup: show the group of the parameter's icon. A null parameter unbinds the picker.
    void setParam(ncl::Cpar* par, bool moveGroup);

    // Click area of cell k, and the frame drawn around it when it holds the bound icon.
    static juce::Rectangle<int> cellBounds(int k);
    static juce::Rectangle<int> outlineBounds(int k);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::array<std::unique_ptr<IconButton>, groups> groupButtons;
    std::array<std::unique_ptr<jButton>, cells> cellButtons;

private:
    ncl::Cpar* boundParam() const { return static_cast<ncl::Cpar*>(iconListener.get_par()); }

    ncl::Clistener iconListener{this, nullptr, 0};
    ncl::Clistener groupListener{this, viewState().iconSelector.areapar.get(), 1};
};

} // namespace gui_modules
