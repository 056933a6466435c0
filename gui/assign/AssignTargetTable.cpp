/*
 * Shows the function types of the edited element as seven labels on coloured boxes. setParam binds
 * the element's mode parameter and calls show; listener_callback sizes the bar for an encoder or a
 * button, limits the offset, reads the type names and marks the current one. paint takes its
 * colours from the same offset, so text and colour stay in step while scrolling.
 */
#include "gui/assign/AssignTargetTable.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoScrollBar.h"
#include "model/control/ce_usercontrol.h"

namespace
{
constexpr int typeOffsets = 32;
constexpr uint32_t sendRed = colours::sendRed;
constexpr uint32_t spillRed = colours::spillRed;
constexpr uint32_t fxPurple = colours::fxPurple;
constexpr uint32_t dawBrown = colours::dawBrown;
constexpr uint32_t recorderGreen = colours::recorderGreen;
constexpr uint32_t sceneBlue = colours::showDarkBlue;
constexpr uint32_t usbBlue = colours::usbBlue;
} // namespace

AssignTargetTable::AssignTargetTable(int width, int height)
    : AssignList(width, height, typeOffsets, ce::CuserControlElement::encoderModes)
{
    for (int j = 0; j < rows; ++j)
    {
        auto& l = labels[static_cast<size_t>(j)];
        l = std::make_unique<gui_modules::TextLabel>(204, 42, 18.0f, colours::lightGrey, "",
                                                     juce::Justification::centredLeft);
        layout::apply({{"target", *l, {12, 4 + pitch * j}}});
        // Leaves the clicks to the list's mouseDown.
        l->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*l);
    }
}

AssignTargetTable::~AssignTargetTable() = default;

bool AssignTargetTable::encoder() const
{
    ncl::Cpar* mode = bound();
    // The control kind is told by the number of steps alone, so this relies on encoderModes and
    // buttonModes being different. An unbound list counts as a button.
    return mode != nullptr && mode->steps() == ce::CuserControlElement::encoderModes;
}

void AssignTargetTable::setParam(bool scrollToValue)
{
    ncl::Cpar* mode = selectedAssignElement()->mode;
    // typeOffsets is just a generous upper bound; listener_callback pulls the offset back to what
    // the bar allows.
    rebind(mode, mode->steps(), typeOffsets);
    show(scrollToValue);
}

uint32_t AssignTargetTable::rowColour(bool enc, int k)
{
    // The two kinds number their types separately: 7 is brown for an encoder but red for a button.
    // Types not listed stay black.
    if (enc) switch (k)
        {
        case 4:
        case 5:
            return sendRed;
        case 6:
            return fxPurple;
        case 7:
            return dawBrown;
        case 11:
        case 12:
            return recorderGreen;
        default:
            return colours::black;
        }
    switch (k)
    {
    case 7:
        return sendRed;
    case 8:
        return spillRed;
    case 9:
        return fxPurple;
    case 10:
    case 11:
        return dawBrown;
    case 19:
    case 20:
        return sceneBlue;
    case 26:
        return usbBlue;
    default:
        return k >= 27 && k <= 32 ? recorderGreen : colours::black;
    }
}

void AssignTargetTable::listener_callback(int, ncl::Cnode*)
{
    ncl::Cpar* mode = bound();
    bar->setMaxPosition(encoder() ? ce::CuserControlElement::encoderModes
                                  : ce::CuserControlElement::buttonModes);
    // Must come after the bar has its new length, which sets this limit, and before the rows are
    // filled from the offset.
    if (offset() > bar->getMaxOffset()) offsetPar->setPos(bar->getMaxOffset());
    for (int j = 0; j < rows; ++j)
    {
        const int k = offset() + j;
        const char* t = mode != nullptr && k < mode->steps() ? mode->getEnum(k, false) : nullptr;
        labels[static_cast<size_t>(j)]->setText(t != nullptr ? juce::String::fromUTF8(t) : juce::String(),
                                                juce::dontSendNotification);
    }
    bar->setBarPosition(offset());
    markSelected();
    repaint();
}

void AssignTargetTable::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
    // Unlike paintRows, which stops at count and paints black, this draws all seven boxes, each in
    // the colour of the type it holds.
    for (int j = 0; j < rows; ++j)
    {
        g.setColour(juce::Colour(rowColour(encoder(), offset() + j)));
        g.fillRect(4, 4 + pitch * j, 212, 42);
    }
    if (selected >= 0 && selected < rows)
    {
        g.setColour(juce::Colour(colours::mustard));
        g.drawRoundedRectangle(4.0f, 4.0f + static_cast<float>(pitch * selected), 212.0f, 42.0f, 2.0f, 3.0f);
    }
}
