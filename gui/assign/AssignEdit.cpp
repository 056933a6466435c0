/*
 * Runs the custom controls page, where the selection is three shared parameters: layer, block and
 * control. Widgets write to these parameters or to those of the edited element, and the listeners
 * bring every change back through listener_callback. A new selection goes through followElement,
 * which moves the mode and slot listeners to the newly selected element, and then setParams, which
 * chooses the lists for the two value columns from the element's mode. Since the page follows
 * parameters and not clicks, changes made elsewhere update it too. Callbacks and clicks must
 * arrive on the message thread.
 */
#include "gui/assign/AssignEdit.h"
#include "gui/assign/UserLayers.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/assign/AssignBlock.h"
#include "gui/assign/AssignChannelTable.h"
#include "gui/assign/AssignColorSelect.h"
#include "gui/assign/AssignParamTable.h"
#include "gui/assign/AssignSelection.h"
#include "gui/assign/AssignTargetTable.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/RadioSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoListBox.h"
#include "model/control/ce.h"
#include "model/control/ce_daw_control.h"

#include <framework/FrameworkButtons.h>

namespace
{
using gui_modules::ActionButton;
using gui_modules::IconButton;
using gui_modules::Pictures;
using gui_modules::TextLabel;

// The PAGE entry that jumps to the send page shows the sends in column 2.
constexpr int sendsPageEntry = 13;
// Width in pixels of one block's frame in the jack picture, which holds the frames side by side.
constexpr int gpioJackFrame = 45;

// Mode positions that setParams treats specially when the selected control is the encoder. The
// same numbers mean other functions on a button: 4 is encSsnd here but btnIns2 below, so a mode is
// only meaningful together with the kind of control.
enum EncoderType
{
    encFdr = 1,
    encPan = 2,
    encSsnd = 4,
    encFsnd = 5,
    encFx = 6
};
// Mode positions for the controls other than the encoder; they are compared only when the selected
// control is not 0.
enum ButtonType
{
    btnMute = 1,
    btnSolo = 2,
    btnIns1 = 3,
    btnIns2 = 4,
    btnSof = 7,
    btnFxpar = 9,
    btnChpage = 12,
    btnPage = 13,
    btnFstart = 18
};

int layerStep()
{
    return CE->cclayer->getPos();
}

ncl::CparInt& selectedBlock()
{
    return assignBlock();
}

// Position 0 is the encoder and any other position a button. This is the shared parameter itself,
// so setting it also notifies its listeners.
ncl::CparInt& selectedControl()
{
    return assignParam();
}

// Captions let mouse clicks through, so they never take a press from what lies beneath them.
std::unique_ptr<TextLabel> caption(int w, int h, float font, const char* t)
{
    auto l = std::make_unique<TextLabel>(w, h, font, colours::lightGrey, t, juce::Justification::centred);
    l->setInterceptsMouseClicks(false, false);
    return l;
}

std::unique_ptr<IconButton> pageArrow(const char* picture)
{
    return std::make_unique<IconButton>(36, 36, Pictures::get(picture), "", IconButton::Style::nameBelow,
                                        colours::lightGrey, userLayers::noBackground, colours::midGrey);
}

juce::String shownName(ncl::Cpar* p)
{
    return juce::String::fromUTF8(p->shownName());
}

// Tells whether column 1 lists strips or plain values. Mode 7 gives strips on a button (btnSof)
// but values on an encoder, which is why the kind of control must be passed along with the mode.
bool stripListFirst(bool encoder, int m)
{
    if (encoder) return m == encFdr || m == encPan || m == encSsnd || m == encFsnd;
    return m == btnMute || m == btnSolo || m == btnIns1 || m == btnIns2 || m == btnSof || m == btnChpage ||
           m == btnFstart;
}

} // namespace

// Builds in a fixed order: widgets, then child and listener registration, layout, the listeners on
// the parameters, and last a first refresh made by hand. That refresh uses nearly everything
// created before it, so new members it touches must be made earlier.
AssignEdit::AssignEdit()
{
    setName("AssignEdit");
    title = caption(400, 44, 24.0f, "CUSTOM CONTROLS");
    layerName = caption(324, 44, 24.0f, "");
    function = caption(268, 44, 24.0f, "FUNCTION");
    for (auto& h : headings) h = caption(268, 44, 24.0f, "");
    settings = caption(159, 32, 18.0f, "SETTINGS");
    control = caption(159, 32, 18.0f, "CONTROL");
    left = pageArrow("arrowLX16Y16_png");
    right = pageArrow("arrowRX16Y16_png");
    layerButton = std::make_unique<gui_modules::MultiButton>(
        132, 36, Pictures::get("actionArrowDownX12Y12_png"), "LAYER", false, 0);
    layerButton->backColor = col_greyscale[1];
    // The list has a parameter of its own, apart from the layer, because list entries and layer
    // positions are numbered differently; userLayers converts between them in listener_callback.
    listPar = std::make_unique<ncl::CparEnum>(nullptr);
    listPar->defineEnum("", nullptr, 0, userLayers::listEntries, userLayers::listNames, false);
    layerButton->setParam(listPar.get(), nullptr);
    for (int b = 0; b < blocks; ++b) blockList[static_cast<size_t>(b)] = std::make_unique<AssignBlock>(b);
    clear = std::make_unique<ActionButton>(124, 40, Pictures::get("dangerX24Y24_png"), "CLR ALL", false);
    colour = std::make_unique<ActionButton>(124, 40, Pictures::get("chncolorX24Y24_png"), "COLOR", false);
    name = std::make_unique<ActionButton>(124, 40, Pictures::get("editX16Y16_png"), "NAME", false);
    // The USER, GPIO and DAW switches are all built on the one layer parameter, each with its own
    // layer position. A layer they select reaches the page through layerListener, so buttonClicked
    // has no branch for them.
    user = std::make_unique<gui_modules::RadioSwitch>(56, 36, userLayers::user, "USER", CE->cclayer,
                                                      colours::lightGrey);
    gpio = std::make_unique<gui_modules::RadioSwitch>(56, 36, userLayers::gpio, "GPIO", CE->cclayer,
                                                      colours::lightGrey);
    static const char* const dawNames[dawLayers] = {"DAW 1", "DAW 2", "DAW 3", "DAW 4"};
    for (int n = 0; n < dawLayers; ++n)
        dawSwitches[static_cast<size_t>(n)] = std::make_unique<gui_modules::RadioSwitch>(
            80, 36, userLayers::firstDaw + n, dawNames[n], CE->cclayer, colours::lightGrey);
    gpioModeButton = std::make_unique<gui_modules::MultiButton>(136, 40, Pictures::get("listboxX4Y16_png"),
                                                                "GPIO MODE", false, 0);
    targets = std::make_unique<AssignTargetTable>(268, 338);
    for (int c = 0; c < 2; ++c)
    {
        strips[static_cast<size_t>(c)] = std::make_unique<AssignChannelTable>(268, 338, c);
        values[static_cast<size_t>(c)] = std::make_unique<AssignParamTable>(268, 338, c);
    }
    fxParams = std::make_unique<AssignFxParamTable>(268, 338, 1);

    for (juce::Component* c : std::initializer_list<juce::Component*>{
             title.get(), layerName.get(), function.get(), headings[0].get(), headings[1].get(),
             settings.get(), control.get(), left.get(), right.get(), layerButton.get(), clear.get(),
             colour.get(), name.get(), user.get(), gpio.get(), targets.get()})
        addAndMakeVisible(c);
    for (auto& b : blockList) addAndMakeVisible(*b);
    for (auto& d : dawSwitches) addChildComponent(*d);
    // These start hidden. The lists share places on the page and setParams decides which of them
    // show; the GPIO mode button waits for its layer.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{gpioModeButton.get(), strips[0].get(), strips[1].get(),
                                                 values[0].get(), values[1].get(), fxParams.get()})
        addChildComponent(c);
    for (juce::Button* b :
         std::initializer_list<juce::Button*>{left.get(), right.get(), layerButton.get(), clear.get(),
                                              colour.get(), name.get(), gpioModeButton.get()})
        b->addListener(this);

    using layout::Overlap;
    // Components that occupy the same rectangle carry the same Overlap group: COLOR with GPIO
    // MODE, and the alternative lists of each column. Within a group the visibility code must keep
    // at most one showing at a time.
    layout::apply({
        {"title", *title, {400, 4, 400, 44}},
        {"layer", *layerButton, {16, 8, 132, 36}},
        {"user", *user, {156, 8, 56, 36}},
        {"gpio", *gpio, {216, 8, 56, 36}},
        {"left", *left, {280, 8, 36, 36}},
        {"right", *right, {324, 8, 36, 36}},
        {"daw 1", *dawSwitches[0], {808, 8, 80, 36}},
        {"daw 2", *dawSwitches[1], {894, 8, 80, 36}},
        {"daw 3", *dawSwitches[2], {980, 8, 80, 36}},
        {"daw 4", *dawSwitches[3], {1066, 8, 80, 36}},
        {"layer name", *layerName, {6, 54, 324, 44}},
        {"function", *function, {336, 54, 268, 44}},
        {"heading 1", *headings[0], {610, 54, 268, 44}},
        {"heading 2", *headings[1], {884, 54, 268, 44}},
        {"block 1", *blockList[0], {8, 102, 80, 200}},
        {"block 2", *blockList[1], {88, 102, 80, 200}},
        {"block 3", *blockList[2], {168, 102, 80, 200}},
        {"block 4", *blockList[3], {248, 102, 80, 200}},
        {"settings", *settings, {6, 310, 159, 32}},
        {"color", *colour, {22, 344, 124, 40}, Overlap::group1},
        {"gpio mode", *gpioModeButton, {16, 344, 136, 40}, Overlap::group1},
        {"clear all", *clear, {22, 392, 124, 40}},
        {"control", *control, {170, 310, 159, 32}},
        {"name", *name, {186, 344, 124, 40}},
        {"function list", *targets, {336, 100, 268, 338}},
        {"strip list 1", *strips[0], {610, 100, 268, 338}, Overlap::group2},
        {"value list 1", *values[0], {610, 100, 268, 338}, Overlap::group2},
        {"strip list 2", *strips[1], {884, 100, 268, 338}, Overlap::group3},
        {"value list 2", *values[1], {884, 100, 268, 338}, Overlap::group3},
        {"effect parameter list", *fxParams, {884, 100, 268, 338}, Overlap::group3},
    });

    // Selects the first button before the page's own listeners exist, so this change cannot call
    // back into a half-built page.
    selectedControl().setPos(1);
    layerListener = std::make_unique<ncl::Clistener>(this, CE->cclayer, layerId);
    blockListener = std::make_unique<ncl::Clistener>(this, &assignBlock(), blockId);
    elementListener = std::make_unique<ncl::Clistener>(this, &assignParam(), elementId);
    // The mode and slot listeners start unbound; followElement ties them to the selected element
    // and moves them at each new selection.
    modeListener = std::make_unique<ncl::Clistener>(this, nullptr, modeId);
    for (int i = 0; i < 3; ++i)
        slotListeners[static_cast<size_t>(i)] = std::make_unique<ncl::Clistener>(this, nullptr, slot1Id + i);
    listListener = std::make_unique<ncl::Clistener>(this, listPar.get(), listId);
    modelListener = std::make_unique<ncl::Clistener>(this, CE->guiprefs->vexoModel, modelId);
    // Without a DAW object the listener stays unbound and showDawSwitches keeps the four switches
    // hidden.
    dawListener = std::make_unique<ncl::Clistener>(this, CE->daw != nullptr ? CE->daw->on : nullptr, dawId);
    showDawSwitches();
    // Fills the page as if the layer had just changed. It must come after the mode and slot
    // listeners are created, because followElement reassigns them without a null check.
    listener_callback(layerId, nullptr);
    setLayers();
    user->setVisible(CE->guiprefs->vexoModel->getPos() == userLayers::modelFull);
}

// Defined here because the header only forward-declares the classes its owning pointers hold.
AssignEdit::~AssignEdit() = default;

void AssignEdit::setLayers()
{
    for (auto& b : blockList) b->setLayer();
}

// Steps 3 to 6 of a layer change: the listeners, the function list and the columns follow the
// edited control.
void AssignEdit::followElement()
{
    ce::CuserControlElement* e = selectedAssignElement();
    modeListener->reassign(e->mode);
    // All three slots are followed although only the first two have a column; a change in the
    // third still refreshes the page.
    for (int i = 0; i < 3; ++i) slotListeners[static_cast<size_t>(i)]->reassign(e->slot[i]);
    targets->setParam(e->mode->getPos() != 0);
    // A newly selected element may have its values far down the lists, so this call scrolls to
    // them. The callers' later setParams(false) refreshes without moving the lists.
    setParams(true);
    if (layerStep() == userLayers::gpio)
        gpioModeButton->setParam(CE == nullptr ? nullptr : CCE->gpiocfg[selectedBlock().getPos()]->mode,
                                 nullptr);
}

// Only the id matters; the node is ignored, which lets the constructor and clearLayer call this
// with a null node to force a refresh.
void AssignEdit::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const int c = layerStep();
    switch (id)
    {
    case layerId:
        // Both arrows light from layer position 6 upwards; at 5 and below they are dark.
        framework_buttons::setLit(*left, c > 5);
        framework_buttons::setLit(*right, c > 5);
        layerName->setText(userLayers::title(c), juce::dontSendNotification);
        colour->setVisible(c >= userLayers::firstNumbered);
        gpioModeButton->setVisible(c == userLayers::gpio);
        // shownListPosition is assigned before setPos runs, since it is part of the argument. When
        // the list's own listener then reports the change, both numbers agree and the layer is
        // left alone. Setting them the other way round would make the list look as if the user had
        // chosen from it.
        if (userLayers::entryOfLayer(c) >= 0)
            listPar->setPos(shownListPosition = userLayers::entryOfLayer(c));
        // Layers below the first numbered one cannot stay on the encoder, and the GPIO layer
        // accepts only control 1. This correction comes before followElement, which would
        // otherwise bind the listeners to an element the page should not edit.
        if ((c < userLayers::firstNumbered && selectedControl().getPos() == 0) || c == userLayers::gpio)
            selectedControl().setPos(1);
        followElement();
        setLayers();
        setParams(false);
        break;
    case blockId:
    case elementId:
        followElement();
        setParams(false);
        break;
    // A new function changes which lists apply, so the columns are rebuilt with scrolling and the
    // blocks are refreshed as well.
    case modeId:
        setParams(true);
        setLayers();
        setParams(false);
        break;
    // A new value within the same function must not scroll, or the list would jump under the
    // user's finger.
    case slot1Id:
    case slot2Id:
    case slot3Id:
        setParams(false);
        break;
    case listId:
    {
        // Only a choice in the list moves the layer, not the list following the layer.
        const int p = listPar->getPos();
        if (p != shownListPosition) CE->cclayer->setPos(userLayers::layerOfEntry(p));
        // Nothing is left to redraw: if the layer moved, its own listener refreshes the page.
        return;
    }
    case dawId:
        showDawSwitches();
        return;
    case modelId:
        setLayers();
        user->setVisible(CE->guiprefs->vexoModel->getPos() == userLayers::modelFull);
        break;
    default:
        break;
    }
    repaint();
}

// Hides every list and blanks both headings first, then shows only what the mode needs, so each
// early return leaves a consistent page. For example, encoder mode 5 gives all strips in column 1
// and the send strips in column 2, while encoder mode 6 gives a value list and, if slot 2 is
// enabled, the effect parameters.
void AssignEdit::setParams(bool s)
{
    for (juce::Component* t : std::initializer_list<juce::Component*>{
             strips[0].get(), strips[1].get(), values[0].get(), values[1].get(), fxParams.get()})
        t->setVisible(false);
    for (auto& h : headings) h->setText("", juce::dontSendNotification);
    ce::CuserControlElement* e = selectedAssignElement();
    const bool encoder = selectedControl().getPos() == 0;
    const int m = e->mode->getPos();
    // Mode 0 is a control without a function: both columns stay empty.
    if (m == 0) return;
    ncl::Cpar* slot1 = e->slot[0];
    ncl::Cpar* slot2 = e->slot[1];
    if (stripListFirst(encoder, m))
    {
        // This mode offers only the send strips, so the list starts at the first of them; the
        // other strip modes list as many strips as slot 1 has steps, from strip 0.
        if (encoder && m == encSsnd)
            strips[0]->setParam(s, userLayers::sendStrips, userLayers::firstSendStrip);
        else
            strips[0]->setParam(s, slot1->steps(), 0);
        strips[0]->setVisible(true);
    }
    else
    {
        values[0]->setParam(s, m, encoder, false);
        values[0]->setVisible(true);
    }
    headings[0]->setText(shownName(slot1), juce::dontSendNotification);
    // Column 2 shows sends in two cases: encoder mode 5, and a button in mode 13 whose slot 1
    // stands at entry 13. The second depends on a value and not just the mode, so picking another
    // page in column 1 can swap the list in column 2; the slot listeners make that happen. The
    // heading is fixed text here, and slot 2's enabled state is not consulted.
    if ((encoder && m == encFsnd) || (!encoder && m == btnPage && slot1->getPos() == sendsPageEntry))
    {
        strips[1]->setParam(s, userLayers::sendStrips, userLayers::firstSendStrip);
        strips[1]->setVisible(true);
        headings[1]->setText(encoder ? "SEND BUS" : "SEND", juce::dontSendNotification);
        return;
    }
    // A disabled slot 2 means the function takes a single value, so column 2 remains hidden with a
    // blank heading.
    if (!slot2->isEnabled()) return;
    if ((encoder && m == encFx) || (!encoder && m == btnFxpar))
    {
        // The parameters on offer depend on the effect, so the list is filled from slot 1's
        // current position.
        fxParams->setParam(s, slot1->getPos(), encoder);
        fxParams->setVisible(true);
    }
    else
    {
        values[1]->setParam(s, m, encoder, true);
        values[1]->setVisible(true);
    }
    headings[1]->setText(shownName(slot2), juce::dontSendNotification);
}

std::unique_ptr<juce::Component> AssignEdit::makeLayerList()
{
    return userLayers::makeLayerList(listPar.get(), 0, CE->guiprefs->vexoModel->getPos());
}

// Works on the layer selected at the moment of the call, not the one shown when the question was
// asked. It clears each block's light and colour along with its elements.
void AssignEdit::clearLayer()
{
    ce::CuserControlLayer* layer = CCE->user->layer(layerStep());
    for (int b = 0; b < blocks; ++b)
    {
        ce::CuserControlBlock* block = layer->block(b);
        block->led->setPos(0);
        block->col->setPos(0);
        for (ce::CuserControlElement* e : block->elements) e->init();
    }
    // Refreshes the whole page once at the end, in case some of the reset values were already at
    // their defaults.
    listener_callback(layerId, nullptr);
}

void AssignEdit::buttonClicked(juce::Button* b)
{
    VEXO_MESSAGE_THREAD_ONLY();
    const int c = layerStep();
    if (b == clear.get())
    {
        // The answer reaches this question only: a later question of any other page never
        // reaches CLR ALL, and an answer given while the page is away changes nothing.
        juce::Component::SafePointer<AssignEdit> page(this);
        // Keeping the returned question is what keeps it open. Pressing the button again replaces
        // the stored question with the new one.
        clearQuestion = userUi().ask(UserUi::CONFIRM, {"RESET ALL CONTROLS", "ARE YOU SURE?"},
                                     [page](UserUi::Answer answer)
                                     {
                                         if (page == nullptr) return;
                                         if (answer == UserUi::confirmed && page->isShowing())
                                             page->clearLayer();
                                     });
    }
    else if (b == name.get())
        juce::CallOutBox::launchAsynchronously(makeNameEditor(), name->getScreenBounds(), nullptr);
    else if (b == colour.get() && c >= userLayers::firstNumbered)
        juce::CallOutBox::launchAsynchronously(makeColourSelect(), colour->getScreenBounds(), nullptr);
    else if (b == layerButton.get())
        juce::CallOutBox::launchAsynchronously(makeLayerList(), layerButton->getScreenBounds(), nullptr);
    else if (b == left.get() || b == right.get())
        CE->cclayer->setPos(userLayers::arrowTarget(c, b == right.get()));
    else if (b == gpioModeButton.get())
        juce::CallOutBox::launchAsynchronously(makeGpioModeList(), gpioModeButton->getScreenBounds(),
                                               nullptr);
}

// The editor is tied to the name of the control selected when it is built; a later selection does
// not move it to another control.
std::unique_ptr<NameEditor> AssignEdit::makeNameEditor()
{
    auto editor = std::make_unique<NameEditor>(false, 16, false);
    juce::Image done = Pictures::get("doneButtonX16Y16_png");
    editor->configure(selectedAssignElement()->name, "CONTROL NAME", "DONE", &done, nullptr, 520, 112, this,
                      NameEditor::EditControlName, 0, 0);
    return editor;
}

std::unique_ptr<AssignColorSelect> AssignEdit::makeColourSelect() const
{
    ce::CuserControlBlock* block = CCE->user->layer(layerStep())->block(selectedBlock().getPos());
    // The 0 for arrowX leaves out the pop-up's own arrow. The colour and light parameters are
    // those of the block selected now.
    return std::make_unique<AssignColorSelect>(0, block->col, block->led);
}

std::unique_ptr<gui_modules::VexoListBox> AssignEdit::makeGpioModeList() const
{
    // The selected block's position doubles as the connector index, so block 2 edits the mode in
    // gpiocfg[2].
    return std::make_unique<gui_modules::VexoListBox>(136, 40, 0,
                                                      CCE->gpiocfg[selectedBlock().getPos()]->mode, 0,
                                                      gui_modules::VexoListBox::Mode::byPosition);
}

void AssignEdit::showDawSwitches()
{
    const bool on = CE->daw != nullptr && CE->daw->on->getPos() != 0;
    // The four switches appear and vanish together; hiding them does not change the selected
    // layer.
    for (auto& d : dawSwitches) d->setVisible(on);
}

void AssignEdit::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(colours::panelGrey));
    for (const juce::Rectangle<int>& r : {juce::Rectangle<int>(6, 4, 1146, 44),
                                          {6, 54, 324, 40},
                                          {336, 54, 268, 40},
                                          {610, 54, 268, 40},
                                          {884, 54, 268, 40},
                                          {6, 100, 324, 204},
                                          {6, 310, 159, 128},
                                          {170, 310, 159, 128}})
        g.fillRect(r);
    // The rest draws the connector pictures, which belong to the GPIO layer alone.
    if (layerStep() != userLayers::gpio) return;
    const juce::Image jacks = Pictures::get("gpiojacksH45X13LA_png");
    const bool compact = CE->guiprefs->vexoModel->getPos() == userLayers::modelCompact;
    for (int b = 0; b < blocks; ++b)
    {
        if (!blockList[static_cast<size_t>(b)]->isVisible()) continue;
        // On the compact model the third and fourth connectors are drawn dimmed.
        g.setColour(juce::Colour(b >= 2 && compact ? colours::dimGrey : colours::midGrey));
        // Block b takes the frame starting at 45 * b: for b = 2 that is x 90 in the picture, drawn
        // at x 36 + 160 = 196 on the page. Blocks stand 80 pixels apart, matching their layout in
        // the constructor.
        const juce::Image frame =
            jacks.getClippedImage({gpioJackFrame * b, 0, gpioJackFrame, jacks.getHeight()});
        // The picture serves as a mask filled with the colour set above, so one image covers both
        // the normal and the dimmed look.
        g.drawImageAt(frame, 36 + 80 * b, 244, true);
    }
}
