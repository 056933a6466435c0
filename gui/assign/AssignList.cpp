/*
 * Gives the editor's lists their scrolling, clicking and row frames. A derived list calls rebind
 * and then show, which leads to its own listener_callback; that refills the rows and calls
 * markSelected for the frame paintRows draws. Clicks and scrolling return by the same route, since
 * both write a parameter the list listens to.
 */
#include "gui/assign/AssignList.h"

#include "core/colors.h"
#include "gui/assign/AssignSelection.h"
#include "gui/base/Layout.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/control/ce.h"

ce::CuserControlElement* selectedAssignElement()
{
    return CCE->user->element(CE->cclayer->getPos(), assignBlock().getPos(), assignParam().getPos());
}

// offsetListener takes the raw pointer of offsetPar, so offsetPar must stay declared before it.
AssignList::AssignList(int width, int height, int offsetMax, int barLength)
    : offsetPar(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, offsetMax)),
      offsetListener(this, offsetPar.get(), 0), boundListener(this, nullptr, 0)
{
    bar = std::make_unique<VexoScrollBar>(32, height, offsetPar.get(), barLength, 1, rows);
    layout::apply({{"scroll bar", *bar, {width - 40, 0}}});
    addAndMakeVisible(*bar);
    setSize(width, height);
}

AssignList::~AssignList() = default;

void AssignList::rebind(ncl::Cpar* par, int entries, int maxOffset)
{
    boundListener.reassign(par);
    count = entries;
    bar->setMaxPosition(entries);
    offsetPar->defineInt("", nullptr, 0, 0, std::max(0, maxOffset));
}

void AssignList::show(bool scrollToValue)
{
    ncl::Cpar* p = bound();
    if (scrollToValue && p != nullptr)
    {
        // Step 10 gives offset 4 and lands in the last row, while steps 0 to 6 give 0. A changed
        // offset refreshes through its listener; an unchanged one needs the direct call below.
        const int target = std::max(p->getPos(), rows - 1) - (rows - 1);
        if (offsetPar->getPos() != target)
        {
            offsetPar->setPos(target);
            return;
        }
    }
    listener_callback(0, nullptr);
}

void AssignList::markSelected()
{
    ncl::Cpar* p = bound();
    // Step 3 at offset 5 gives -2, for which paintRows draws no frame.
    selected = (p != nullptr ? p->getPos() : 0) - offset();
}

void AssignList::mouseDown(const juce::MouseEvent& e)
{
    // At y = 110 and offset 4, (110 - 8) / 48 is 2, so step 6 is written.
    if (ncl::Cpar* p = bound()) p->setPos(offset() + (e.y - 8) / pitch);
}

void AssignList::paintRows(juce::Graphics& g, int boxWidth)
{
    g.fillAll(juce::Colour(colours::panelGrey));
    const int shown = std::min(count, rows);
    g.setColour(juce::Colours::black);
    for (int j = 0; j < shown; ++j) g.fillRect(4, 4 + pitch * j, boxWidth, 42);
    if (selected >= 0 && selected < shown)
    {
        g.setColour(juce::Colour(colours::mustard));
        g.drawRoundedRectangle(4.0f, 4.0f + static_cast<float>(pitch * selected),
                               static_cast<float>(boxWidth), 42.0f, 2.0f, 3.0f);
    }
}
