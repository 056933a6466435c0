#pragma once

#include "core/colors.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <memory>

namespace gui_modules
{

// A filled box with a centred caption that stands for one position of a shared parameter: a click
// always writes that position, so a row of them selects one and never deselects it.
class RadioSwitch : public VexoButton
{
public:
    RadioSwitch(int width, int height, int pos, const char* text, ncl::Cpar* par, unsigned onFill);

    void listener_callback(int id, ncl::Cnode* node) override;

    uint32_t offFill = colours::panelGrey;
    uint32_t onFill;
    std::unique_ptr<TextLabel> label;

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    void followLit();
};

} // namespace gui_modules
