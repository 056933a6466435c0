/*
 * Shows four control blocks for one user-control layer and lets the user change that layer. The
 * layer preference drives the display: the arrows and the list write to it, and its listener then
 * updates the arrows, title, list choice, mode and slot listeners and the blocks. The USER switch
 * is bound to the same preference. The choice parameter mirrors the layer for the list, and
 * shownChoice tells a pick in the list from that mirroring. The constructor has to build the
 * widgets before it runs the layer callback for the first display.
 */
#include "gui/assign/CustomControl.h"
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/assign/AssignSelection.h"
#include "gui/assign/CCBlock.h"
#include "gui/base/Layout.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoListBox.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;

// The pin preferences of the custom-control windows follow those of the other windows.
constexpr int firstPinWindow = 11;

std::unique_ptr<IconButton> windowArrow(const char* picture)
{
    auto b = std::make_unique<IconButton>(36, 36, Pictures::get(picture), "", IconButton::Style::nameBelow,
                                          colours::lightGrey, userLayers::noBackground, colours::midGrey);
    return b;
}
} // namespace

CustomControl::CustomControl(int w, sfc::Ckzt_user* s) : window(w), set(s)
{
    setName("CustomControl");
    for (int k = 0; k < blocks; ++k) blockList[static_cast<size_t>(k)] = std::make_unique<CCBlock>(k, w, set);
    layerListener = std::make_unique<ncl::Clistener>(this, layerPreference(), layerId);
    // The mode and slot listeners start without a parameter, because the element they watch is
    // known only once the callback has looked it up.
    modeListener = std::make_unique<ncl::Clistener>(this, nullptr, modeId);
    // These get ids 4 to 6, one per slot. The callback has no case of its own for them, so a slot
    // change only repaints.
    for (int i = 0; i < 3; ++i)
        slotListeners[static_cast<size_t>(i)] = std::make_unique<ncl::Clistener>(this, nullptr, slot1Id + i);

    titleLabel = std::make_unique<gui_modules::TextLabel>(648, 44, 24.0f, colours::lightGrey, "16",
                                                          juce::Justification::centred);
    pin = std::make_unique<IconButton>(36, 36, Pictures::get("pin32_32_png"), "", IconButton::Style::iconOnly,
                                       colours::lightGrey, userLayers::noBackground, colours::midGrey);
    pin->onColor = colours::amber;
    pin->offColor = colours::midGrey;
    pin->iconWidth = 32;
    pin->iconHeight = 32;
    pin->setParam(CE->guiprefs->winontop[firstPinWindow + w]);
    layer = std::make_unique<gui_modules::MultiButton>(132, 36, Pictures::get("actionArrowDownX12Y12_png"),
                                                       "LAYER", false, 0);
    layer->backColor = col_greyscale[1];
    // Position 0 here is entry 1 of the full list, so the callback subtracts or adds one when it
    // converts between the two.
    choice = std::make_unique<ncl::CparEnum>(nullptr);
    // The list without the GPIO layer.
    choice->defineEnum("", nullptr, 0, userLayers::listEntries - 1, userLayers::listNames + 1, false);
    layer->setParam(choice.get(), nullptr);
    user = std::make_unique<gui_modules::RadioSwitch>(56, 36, userLayers::user, "USER", layerPreference(),
                                                      colours::lightGrey);
    left = windowArrow("arrowLX16Y16_png");
    right = windowArrow("arrowRX16Y16_png");
    for (juce::Button* b : {static_cast<juce::Button*>(left.get()), static_cast<juce::Button*>(right.get()),
                            static_cast<juce::Button*>(layer.get())})
        b->addListener(this);

    // The title is added first so that the buttons added after it lie in front.
    for (juce::Component* c :
         {static_cast<juce::Component*>(titleLabel.get()), static_cast<juce::Component*>(pin.get()),
          static_cast<juce::Component*>(layer.get()), static_cast<juce::Component*>(user.get()),
          static_cast<juce::Component*>(left.get()), static_cast<juce::Component*>(right.get())})
        addAndMakeVisible(c);
    for (auto& b : blockList) addAndMakeVisible(*b);
    // The title spans the bar; the bar's buttons lie over it.
    layout::apply({
        {"title", *titleLabel, {0, 6, 648, 44}},
        {"pin", *pin, {8, 8, 36, 36}, layout::Overlap::group1},
        {"layer", *layer, {52, 8, 132, 36}, layout::Overlap::group1},
        {"user", *user, {496, 8, 56, 36}, layout::Overlap::group1},
        {"left", *left, {558, 8, 36, 36}, layout::Overlap::group1},
        {"right", *right, {598, 8, 36, 36}, layout::Overlap::group1},
        {"block 1", *blockList[0], {6, 54, 154, 196}},
        {"block 2", *blockList[1], {166, 54, 154, 196}},
        {"block 3", *blockList[2], {326, 54, 154, 196}},
        {"block 4", *blockList[3], {486, 54, 154, 196}},
    });
    titleLabel->setInterceptsMouseClicks(false, false);

    choiceListener = std::make_unique<ncl::Clistener>(this, choice.get(), choiceId);
    modelListener = std::make_unique<ncl::Clistener>(this, CE->guiprefs->vexoModel, modelId);
    pinListener = std::make_unique<ncl::Clistener>(this, CE->guiprefs->winontop[firstPinWindow + w], pinId);
    // Run by hand to fill the title, arrows, choice and blocks from the stored layer. It uses the
    // widgets and listeners made above, so it cannot move further up.
    listener_callback(layerId, nullptr);
    user->setVisible(userLayers::stepOf(CE->guiprefs->vexoModel) == userLayers::modelFull);
    repaint();
}

// Defined here, where the types that the header only declares are complete, as their unique_ptr
// members need for deletion.
CustomControl::~CustomControl() = default;

ncl::Cpar* CustomControl::layerPreference() const
{
    return CE->guiprefs->customcontrol[window];
}

void CustomControl::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    // The bar ends at x = 640 like the fourth block (486 + 154), and at y = 48, six pixels above
    // the blocks.
    g.fillRect(6, 6, 634, 42);
}

// The arrows redraw nothing themselves: the new position comes back through layerListener. The
// call-out box takes ownership of the list, and it gets screen coordinates because it has no
// parent component.
void CustomControl::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    ncl::Cpar* preference = layerPreference();
    const int p = userLayers::stepOf(preference);
    if (b == left.get() || b == right.get())
        preference->setPos(userLayers::arrowTarget(p, b == right.get()));
    else if (b == layer.get())
        juce::CallOutBox::launchAsynchronously(makeLayerList(), layer->getScreenBounds(), nullptr);
}

std::unique_ptr<juce::Component> CustomControl::makeLayerList()
{
    return userLayers::makeLayerList(choice.get(), 1, userLayers::stepOf(CE->guiprefs->vexoModel));
}

void CustomControl::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const int p = userLayers::stepOf(layerPreference());
    switch (id)
    {
    case layerId:
    {
        framework_buttons::setLit(*left, p > 5);
        framework_buttons::setLit(*right, p > 5);
        titleLabel->setText(userLayers::title(p), juce::dontSendNotification);
        // shownChoice is assigned before setPos() runs, so the callback for the choice finds the
        // two equal and does not write back to the layer. For entry 4 both become 3.
        if (p >= userLayers::user && userLayers::entryOfLayer(p) >= 0)
            choice->setPos(shownChoice = userLayers::entryOfLayer(p) - 1);
        ncl::CparInt& element = assignParam();
        // Below firstNumbered, element 0 is replaced by 1, and the gpio layer accepts only 1. This
        // comes before the fall-through because the next case looks up the element with this
        // position.
        if (p < userLayers::firstNumbered &&
            (element.getPos() == 0 || (p == userLayers::gpio && element.getPos() != 1)))
            element.setPos(1);
        [[fallthrough]];
    }
    // A layer change runs this too, since another layer means another element, other slots and
    // other block contents.
    case modeId:
    {
        const int b = assignBlock().getPos();
        ce::CuserControlElement* e = CCE->user->element(p, b, assignParam().getPos());
        // The listeners move to the selected element within layer p, so that later changes of its
        // mode or slots reach this callback.
        modeListener->reassign(e->mode);
        for (int i = 0; i < 3; ++i) slotListeners[static_cast<size_t>(i)]->reassign(e->slot[i]);
        for (auto& block : blockList) block->showLayer(p);
        break;
    }
    case choiceId:
    {
        // Only a choice in the list moves the layer, not the list following the layer.
        const int c = choice->getPos();
        // Position c is entry c + 1, so picking position 0 sets the layer of entry 1. The return
        // skips the repaint, which the layer callback does itself.
        if (c != shownChoice) layerPreference()->setPos(userLayers::layerOfEntry(c + 1));
        return;
    }
    case modelId:
        user->setVisible(userLayers::stepOf(CE->guiprefs->vexoModel) == userLayers::modelFull);
        break;
    case pinId:
        // Window 2 uses pin preference 11 + 2 = 13. Without a parent, getTopLevelComponent()
        // returns this component itself, and then nothing is set.
        if (auto* top = getTopLevelComponent(); top != this && top->isOnDesktop())
            top->setAlwaysOnTop(userLayers::stepOf(CE->guiprefs->winontop[firstPinWindow + window]) > 0);
        break;
    default:
        break;
    }
    repaint();
}
