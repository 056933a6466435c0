/*
 * Builds the RESIZE pop-up and turns a press on one of its buttons into a new stored scale. The
 * constructor makes one button for each row of a table. buttonClicked finds the pressed button by
 * pointer and takes its index as the choice: the first ones stand for the fixed sizes, the last
 * two for a fit to the owner's current width or height.
 */
#include "app/GuiScaleSelect.h"

#include "app/GuiScale.h"
#include "app/MainComponent.h"
#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

namespace
{
struct ButtonRow
{
    const char* caption;
    int height;
    int y;
};
constexpr ButtonRow rows[GuiScaleSelect::numButtons] = {
    {"Small", 32, 3}, {"Standard", 32, 39},      {"Large", 32, 75},
    {"XL", 32, 111},  {"Window Width", 40, 162}, {"Window Height", 40, 206}};
// Indices below scaling.size() are the fixed sizes, so the rows must keep the order of scaling; 4
// is the first index after them, and 5 falls to the height fit.
constexpr int fitWidthButton = 4;
} // namespace

GuiScaleSelect::GuiScaleSelect(MainComponent* owner) : owner(owner)
{
    for (size_t k = 0; k < buttons.size(); k++)
    {
        auto& b = buttons[k];
        b = std::make_unique<shell::TxtButton>(76, rows[k].height, "", shell::TxtButton::Fill::filled);
        b->setText(rows[k].caption, 4);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    setAlwaysOnTop(true);
    // Comes last because the size change calls resized(), which dereferences every button.
    setSize(80, 248);
}

GuiScaleSelect::~GuiScaleSelect() = default;

void GuiScaleSelect::resized()
{
    for (size_t k = 0; k < buttons.size(); k++)
        layout::apply({{rows[k].caption, *buttons[k], {2, rows[k].y}}});
}

void GuiScaleSelect::buttonClicked(juce::Button* button)
{
    ncl::CparLinFloat* stored = CE->guiprefs->guiscale;
    for (size_t k = 0; k < buttons.size(); k++)
    {
        if (button != buttons[k].get()) continue;
        if (k < scaling.size())
        {
            const float f = scaling[k];
            // The same size again still re-applies it, which resets the window.
            if (stored->value.load() == f)
                stored->notify();
            else
                stored->set(f);
            if (auto* window = dynamic_cast<juce::ResizableWindow*>(owner->getTopLevelComponent()))
                window->setFullScreen(false);
            owner->setSize(guiscale::baseWidth, guiscale::baseHeight);
        }
        else
        {
            const float global = juce::Desktop::getInstance().getGlobalScaleFactor();
            const float s = k == fitWidthButton ? guiscale::fitWidth(owner->getWidth(), global)
                                                : guiscale::fitHeight(owner->getHeight(), global);
            // The fitted scale is recorded as the last applied one before it is stored, so an
            // apply run by the change finds old and new equal.
            guiscale::setScaleOld(s);
            stored->set(s);
        }
    }
    closer.close();
}

void GuiScaleSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[1]));
    g.setColour(juce::Colour(colours::nearWhite));
    g.setFont(fonts::bold(14.0f));
    g.drawText("Fit current:", juce::Rectangle<int>(2, 144, getWidth() - 4, 18),
               juce::Justification::centred);
}
