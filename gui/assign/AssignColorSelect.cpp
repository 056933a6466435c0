/*
 * Builds and draws the pop-up that sets one block's colour and light. The swatches keep no
 * selection of their own: a press writes the swatch's colour index to the bound colour parameter,
 * the listener on that parameter repaints the pop-up, and each swatch then compares its index with
 * the parameter to decide whether it is framed. A change made elsewhere therefore shows here by
 * the same path. The light button is bound straight to its own parameter and needs no handling in
 * this class.
 */
#include "gui/assign/AssignColorSelect.h"
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;
constexpr int swatchSize = 72;
} // namespace

// Holds each index from 0 to 17 exactly once, so every swatch has its own colour and at most one
// is framed. The order is the order on screen, six to a row: swatch 7 is the second of the second
// row and shows colour 10.
const int AssignColorSelect::swatchColour[swatches] = {12, 6, 13, 1, 0, 2,  11, 10, 8,
                                                       14, 9, 7,  5, 4, 15, 3,  16, 17};

AssignColorframe::AssignColorframe(int width, int height, int index, AssignColorSelect* o)
    : colourIndex(index), owner(o)
{
    setSize(width, height);
}

void AssignColorframe::mouseDown(const juce::MouseEvent&)
{
    // With no parameter bound the press does nothing.
    if (ncl::Cpar* c = owner->colour()) c->setPos(colourIndex);
}

void AssignColorframe::paint(juce::Graphics& g)
{
    const auto inner = getLocalBounds().reduced(4);
    g.setColour(juce::Colour(cc_chcolors[colourIndex]));
    g.fillRect(inner);
    ncl::Cpar* c = owner->colour();
    // The frame goes on after the fill because its black inner border overlaps the coloured area.
    if (c == nullptr || c->getPos() != colourIndex) return;
    g.setColour(juce::Colour(colours::mustard));
    g.drawRoundedRectangle(getLocalBounds().toFloat(), 3.0f, 3.0f);
    g.setColour(juce::Colours::black);
    g.drawRect(inner, 2);
}

AssignColorSelect::AssignColorSelect(int x, ncl::Cpar* colourPar, ncl::Cpar* lightPar)
    : arrowX(x), title(std::make_unique<gui_modules::TextLabel>(456, 64, 24.0f, colours::lightGrey, "COLOR",
                                                                juce::Justification::centred)),
      close(std::make_unique<IconButton>(112, 36, Pictures::get("doneButtonX16Y16_png"), "CLOSE",
                                         IconButton::Style::nameLeftIconRight, colours::lightGrey,
                                         userLayers::noBackground, colours::midGrey)),
      light(std::make_unique<IconButton>(120, 48, Pictures::get("chnlightX24Y24_png"), " LIGHT",
                                         IconButton::Style::nameBeside, colours::lightGrey,
                                         userLayers::noBackground, colours::midGrey))
{
    title->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*title);
    close->onColor = colours::lightGrey;
    close->offColor = colours::lightGrey;
    layout::apply({{"close", *close, {336, 14}}});
    // Only the close button reports to this class.
    close->addListener(this);
    addAndMakeVisible(*close);
    light->onColor = col_fixcol[16];
    light->offColor = col_greyscale[5];
    layout::apply({{"light", *light, {12, 8}}});
    light->setParam(lightPar);
    addAndMakeVisible(*light);
    for (int j = 0; j < swatches; ++j)
    {
        auto& f = frames[static_cast<size_t>(j)];
        f = std::make_unique<AssignColorframe>(swatchSize, swatchSize, swatchColour[j], this);
        // Column is j % 6 and row is j / 6: swatch 7 lands at x 12 + 72 = 84, y 80 + 72 = 152. The
        // third row ends at y 296, just inside the height of 304.
        layout::apply({{"colour", *f, {12 + swatchSize * (j % 6), 80 + swatchSize * (j / 6)}}});
        addAndMakeVisible(*f);
    }
    listener.reassign(colourPar);
    setSize(456, 304);
}

// Defined here because the header only forward-declares the widget classes, and the owning
// pointers need the complete types to delete them.
AssignColorSelect::~AssignColorSelect() = default;

ncl::Cpar* AssignColorSelect::colour() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

void AssignColorSelect::listener_callback(int, ncl::Cnode*)
{
    // Repaints the whole pop-up, since a new choice changes two swatches: the one losing the frame
    // and the one gaining it.
    repaint();
}

void AssignColorSelect::buttonClicked(juce::Button* b)
{
    if (b != close.get()) return;
    closer.close();
}

void AssignColorSelect::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    g.setColour(juce::Colours::black);
    g.fillRect(0.0f, 64.0f, w, 4.0f);
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRoundedRectangle(0.0f, 0.0f, w, 64.0f, 3.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(8.0f, 76.0f, 440.0f, 152.0f, 3.0f);
    // The last argument fills the picture's opaque shape with the current colour, so the arrow
    // comes out black. An arrowX of 0 or less leaves it out.
    if (arrowX > 0) g.drawImageAt(Pictures::get("triangleDown_png"), arrowX, getHeight() - 25, true);
}
