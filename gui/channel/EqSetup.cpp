#include "gui/channel/EqSetup.h"

#include "core/colors.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"

EqSetup::EqSetup(ncl::Cpar* d, ncl::Cpar* c, ncl::Cpar* t, bool eqControls)
    : display(d), colour(c), tap(t),
      title(400, 44, 24.0f, col_greyscale[8], eqControls ? "EQ/RTA SETTINGS" : "RTA SETTINGS",
            juce::Justification::centred, false),
      close(96, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE", 5, col_greyscale[8],
            col_greyscale[2], col_greyscale[6])
{
    setName("EqSetup");
    addAndMakeVisible(title);
    addAndMakeVisible(close);
    close.addListener(this);
}

void EqSetup::resized()
{
    title.setTopLeftPosition((getWidth() - title.getWidth()) / 2, 6);
    close.setTopLeftPosition(getWidth() - 206, 10);
}

void EqSetup::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
}

void EqSetup::buttonClicked(juce::Button*)
{
    CE->tool->setPos(0);
}

void EqSetup::followTool()
{
    const bool shown = CE->tool->getPos() == 1;
    if (shown) refresh();
    setVisible(shown);
    if (shown) toFront(false);
}
