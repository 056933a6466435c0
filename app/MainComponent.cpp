/*
 * Puts together the main window's content and routes events between its parts. The constructor
 * builds the panels and the contents of the extra windows, attaches listeners to the shared model
 * and ends with setSize(), which runs the first layout. Clicks on the layer and fold buttons write
 * model parameters, and listener_callback() brings such changes back to relight buttons, lay out
 * again or follow the console's page. Keyboard commands are forwarded to the keymap child, so the
 * constructor must have finished before registersKeyCommands() is called. The destructor works in
 * a set order, because several parts hold plain pointers to others.
 */
#include "app/MainComponent.h"

#include "app/AppMain.h"
#include "app/ChannelSection.h"
#include "app/ExtraWindows.h"
#include "app/FaderSection.h"
#include "app/FxParUnitTile.h"
#include "app/KeymapComponent.h"
#include "app/MainViewport.h"
#include "app/MasterSection.h"
#include "app/MousePad.h"
#include "app/StartupProbe.h"
#include "app/SurfaceFaderStrip.h"
#include "app/TavixHost.h"
#include "app/UserControlLibrary.h"
#include "app/VEXOEditApplication.h"
#include "core/colors.h"
#include "gui/assign/Ckzt_user.h"
#include "gui/assign/CustomControl.h"
#include "gui/assign/TvkControl.h"
#include "gui/assign/VexoSurface.h"
#include "gui/base/IdleSteps.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/channel/InsertView.h"
#include "gui/channel/ModelPickersAhead.h"
#include "gui/dialogs/UserChannelSelect.h"
#include "gui/fx/EffectView.h"
#include "gui/fx/FxControl.h"
#include "gui/recorder/RecorderControl.h"
#include "gui/recorder/UsbRecorder.h"
#include "gui/setup/SetupRemote.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

namespace
{
constexpr int editorArea = 7;
// These two ids share listener_callback() with the layer names, which use 0 to numLayers - 1. The
// switch there tests them first, so a layer with the same number would never get its new name.
constexpr int titleListener = 12;
constexpr int layerListener = 11;

ncl::CparStr* layerName(int k)
{
    ce::CfaderArea* area = CCE->faderareas[editorArea];
    if (area == nullptr || k >= area->layerCount || area->layer(k) == nullptr) return nullptr;
    return area->layer(k)->name;
}

void setImages(juce::ImageButton& b, const juce::Image& normal, const juce::Image& down)
{
    // The first argument, false, keeps the size that resized() gives the button. The down picture
    // also shows while the button is toggled on, which is how the fold arrow turns round while the
    // button is lit; hovering only dims the normal picture to 0.8.
    b.setImages(false, true, true, normal, 1.0f, juce::Colours::transparentBlack, normal, 0.8f,
                juce::Colours::transparentBlack, down, 1.0f, juce::Colours::transparentBlack);
}

} // namespace

// Edit and Move: a 44 x 48 icon button of the left column with its caption under the icon.
std::unique_ptr<shell::IconButton> MainComponent::makeColumnButton(const char* picture, const char* caption)
{
    auto button = std::make_unique<shell::IconButton>(44, 48, shell::picture(picture), caption,
                                                      shell::IconButton::Style::nameBelow, colours::lightGrey,
                                                      shell::IconButton::noBackground, colours::midGrey);
    shell::setFill(*button, colours::amber, colours::lightGrey);
    shell::setCaptionColour(*button, colours::lightGrey);
    button->iconWidth = button->iconHeight = 32;
    button->iconTop = 1;
    button->addListener(this);
    addAndMakeVisible(*button);
    return button;
}

MainComponent::MainComponent(juce::DocumentWindow* window) : window(window)
{
    const juce::Image foldRight = shell::picture("foldMainRight");
    const juce::Image foldLeft = shell::picture("foldMainLeft");
    setOpaque(true);

    appmain();

    // Static, because only a plain pointer to it is handed over; the destructor takes that pointer
    // back by passing null.
    static UserControlLibrary userControlLibrary;
    sfc::setUserControlActions(&userControlLibrary);
    VexoSurface::makeStrip = [](int j) { return std::make_unique<SurfaceFaderStrip>(j); };
    FxParSelect::makeUnitTile = [] { return std::make_unique<FxParUnitTile>(); };
    for (int k = 0; k < 7; k++) pSurface[static_cast<size_t>(k)] = std::make_unique<VexoSurface>(k, this);
    for (int k = 0; k < 4; k++)
    {
        // The section stays owned here while its CustomControl gets a plain pointer, so the
        // destructor must drop the custom controls before the sections.
        userSections[static_cast<size_t>(k)] = std::make_unique<sfc::Ckzt_user>(this, k);
        pCustomControl[static_cast<size_t>(k)] =
            std::make_unique<CustomControl>(k, userSections[static_cast<size_t>(k)].get());
    }
    pRecorderControl = std::make_unique<RecorderControl>(1280, 620);
    pUsbRecorder = std::make_unique<UsbRecorder>();
    tavixHost = std::make_unique<TavixHost>(this, *this);
    idleWork = std::make_unique<IdleSteps>(modelPickersAhead());
    // These three callbacks belong to the classes, not to single views, and capture this; the
    // destructor clears them before anything else goes.
    InsertView::showFxWindow = [this](int k, bool show) { showFxWindow(k, show); };
    EffectView::showFxWindow = [this](int k, bool show) { showFxWindow(k, show); };
    SetupRemote::showTavixModeWindow = [this](bool show) { showTavixModeWindow(show); };

    compactListener.reassign(CE->guiprefs->maincompact);
    gammaListener.reassign(CE->guiprefs->GAMMA);
    pageListener.reassign(CCE->pageidx);
    selListener.reassign(CCE->selidx);
    sendpageListener.reassign(CCE->sendpage);
    soloListener.reassign(AE->stat->solo);
    sipListener.reassign(AE->stat->sip);
    shownPageListener.reassign(CE->pageidx);

    editButton = makeColumnButton("layerconfigX24Y24", "Edit");
    moveButton = makeColumnButton("icon_move", "Move");
    moveButton->setClickingTogglesState(true);

    clrSoloButton = std::make_unique<shell::TxtButton>(80, 32, "CLR SOLO", shell::TxtButton::Fill::outlined);
    shell::setFill(*clrSoloButton, colours::lemon, colours::black);
    clrSoloButton->setTextColor(col_greyscale[5], colours::midGrey);
    clrSoloButton->addListener(this);
    addAndMakeVisible(*clrSoloButton);

    for (int k = 0; k < numLayers; k++)
    {
        auto& b = layerButtons[static_cast<size_t>(k)];
        b = std::make_unique<shell::TxtButton>(80, 34, "", shell::TxtButton::Fill::filled);
        b->addListener(this);
        b->setRadioGroupId(1);
        shell::setFill(*b, colours::amber, colours::nearBlack);
        b->setTextColor(colours::nearBlack, colours::lightGrey);
        ncl::CparStr* name = layerName(k);
        b->setText(name != nullptr ? juce::String(name->getString(false)) : juce::String(), 4);
        addAndMakeVisible(*b);
        // The layer number is the listener's id, so a renamed layer comes back in
        // listener_callback() as the index of its button.
        heapListeners.push_back(std::make_unique<ncl::Clistener>(this, name, k));
    }

    channelSection = std::make_unique<ChannelSection>(this);
    viewport = std::make_unique<MainViewport>(this);
    masterSection = std::make_unique<MasterSection>(this);
    faderSection = std::make_unique<FaderSection>();

    addAndMakeVisible(*channelSection);
    addAndMakeVisible(*viewport);
    addAndMakeVisible(*masterSection);
    // Only a first parent: setViewedComponent() below moves the section into the viewport.
    channelSection->addAndMakeVisible(*faderSection);

    foldButton = std::make_unique<juce::ImageButton>();
    addAndMakeVisible(*foldButton);
    framework_buttons::setLit(*foldButton, CE->guiprefs->maincompact->getPos() > 0);
    foldButton->setClickingTogglesState(true);
    foldButton->addListener(this);
    setImages(*foldButton, foldRight, foldLeft);

    faderSection->setOpaque(true);
    masterSection->setOpaque(true);
    masterSection->setAlwaysOnTop(true);
    foldButton->setAlwaysOnTop(true);

    // The viewport shows the fader section, which sets its own width from its strips.
    faderSection->setSize(6336, 952);

    // The section keeps its own owner; the viewport only shows it.
    viewport->setViewedComponent(faderSection.get(), false);
    viewport->setWantsKeyboardFocus(false);
    viewport->setViewPosition(0, 0);
    viewport->setScrollBarsShown(false, true);
    viewport->setScrollBarThickness(15);
    auto& bar = viewport->getHorizontalScrollBar();
    bar.setColour(juce::ScrollBar::thumbColourId, shell::grey(6).withAlpha(0.3f));
    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    bar.setColour(juce::ScrollBar::trackColourId, shell::grey(6));
    viewport->setScrollOnDragEnabled(true);

    heapListeners.push_back(
        std::make_unique<ncl::Clistener>(this, FaderSection::layerParam(), layerListener));
    heapListeners.push_back(
        std::make_unique<ncl::Clistener>(this, CE->local->setup->network->status, titleListener));

    framework_buttons::setLit(*layerButtons[static_cast<size_t>(currentLayer())], true);

    faderSection->initFaderSection();

    viewport->toFront(false);
    foldButton->toFront(false);

    keymap = std::make_unique<KeymapComponent>(this);
    addChildComponent(*keymap);
    channelSection->toFront(false);

    setWantsKeyboardFocus(true);

    // The first resized() runs from here and uses the panels and buttons made above, so this has
    // to stay behind their creation.
    setSize(1400, 1000);
}

MainComponent::~MainComponent()
{
    InsertView::showFxWindow = nullptr;
    EffectView::showFxWindow = nullptr;
    SetupRemote::showTavixModeWindow = nullptr;
    sfc::setUserControlActions(nullptr);
    // A component unhooks itself from its parent when deleted, so the fader section may go before
    // the viewport that shows it. The mouse pad, a child of the fader section, can outlive it: the
    // base class detaches children without deleting them.
    faderSection.reset();
    masterSection.reset();
    viewport.reset();
    channelSection.reset();

    // The windows go first and the contents made for them after, so none of these windows is left
    // showing a deleted content.
    for (auto& w : surface) w.reset();
    for (auto& w : customcontrol) w.reset();
    for (auto& w : effectcontrol) w.reset();
    sdrecorder.reset();
    usbrecorder.reset();

    for (auto& content : pEffect) content.reset();
    for (auto& content : pSurface) content.reset();
    for (auto& content : pCustomControl) content.reset();
    pRecorderControl.reset();
    pUsbRecorder.reset();
    // The Tavix window may still be open until the application shuts down; it shows its content
    // without owning it.
    pTvkControl.reset();

    for (auto it = userSections.rbegin(); it != userSections.rend(); ++it) it->reset();
    mousePad.reset();
    for (auto it = layerButtons.rbegin(); it != layerButtons.rend(); ++it) it->reset();
    clrSoloButton.reset();
    moveButton.reset();
    editButton.reset();
    foldButton.reset();
    heapListeners.clear();
}

void MainComponent::parentHierarchyChanged()
{
    // The keys reach the window that has the focus, which is often the window itself (no child
    // focused, at the first moment and after a pop-up has closed): its own key listener catches them.
    juce::Component* top = getTopLevelComponent();
    // This runs on any change above the component, so the same window must not get the listener
    // twice. A new window takes it over from the old one, if there was one and it still exists.
    if (top == keyWindow.getComponent()) return;
    juce::KeyListener* keys = getGlobalCommandManager()->getKeyMappings();
    if (keyWindow != nullptr) keyWindow->removeKeyListener(keys);
    keyWindow = top;
    top->addKeyListener(keys);
}

juce::Viewport* MainComponent::getViewport() const
{
    return viewport.get();
}

int MainComponent::currentLayer()
{
    return FaderSection::currentLayer();
}

// Folded by preference, or by need: on a full-width page the open section must not cover the page
// area. At a width of 1400 it would start at 1400 - 196 = 1204, so it folds when pageAreaRight()
// is greater than 1204. The preference itself is left untouched, so a wider window opens the
// section again.
bool MainComponent::masterFolded() const
{
    if (CE->guiprefs->maincompact->getPos() > 0) return true;
    // The page area starts at the same x in the section as in this component.
    return pages::fullWidth(CE->pageidx->getPos()) && getWidth() - 196 < pages::pageAreaRight();
}

void MainComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool folded = masterFolded();
    if (folded != masterSection->compact()) masterSection->setCompactMode();
    const int masterWidth = folded ? 74 : 196;
    // At 1400 by 1000 the open section starts at 1204 and the fader area is 1400 - 96 - 196 = 1108
    // wide and 950 high; folded, that is 1326 and 1230. At a width of 250 the open section would
    // start at 54, so the maximum holds it at 96, the left column's edge, and the fader area gets
    // width 0.
    const int masterX = std::max(96, w - masterWidth);
    using layout::Overlap;
    // The channel section reaches under the fader area and the master section, which stand over it
    // on purpose; the fold button sits on the master section's left edge. In a window narrower than
    // the left column and the master section the fader area has no width (a negative one would keep
    // its old size).
    layout::apply({
        {"channel section", *channelSection, {0, 0, 6336, 488}, Overlap::group1},
        {"fader area",
         *viewport,
         {96, 48, std::max(0, w - 96 - masterWidth), h > 1000 ? 950 : h - 50},
         Overlap::group1},
        {"master section", *masterSection, {masterX, 0, masterWidth, 1000}, Overlap::group1},
        {"fold", *foldButton, {masterX - 20, 6, 21, 40}, Overlap::group1},
        {"edit", *editButton, {4, 492}},
        {"move", *moveButton, {44, 492}},
        {"clear solo", *clrSoloButton, {8, 543}},
    });
    for (int k = 0; k < numLayers; k++)
        layout::apply({{"layer", *layerButtons[static_cast<size_t>(k)], {8, 582 + 38 * k}}});
}

void MainComponent::paint(juce::Graphics& g)
{
    noteFirstPaint();
    // Only now that the window shows: the pickers come after the first paint, never before it.
    idleWork->start();
    g.fillAll(shell::grey(3));
    g.setColour(shell::grey(2));
    g.fillRect(clrSoloButton->getBounds());
}

bool MainComponent::keyPressed(const juce::KeyPress& key)
{
    // buttonClicked() stores in lastbank the layer being left: after a click from layer 2 to 5,
    // Escape returns to 2, and a second Escape stays there. Other keys return false so that they
    // travel on to the window's key listener.
    if (key != juce::KeyPress::escapeKey) return false;
    FaderSection::layerParam()->setPos(CE->local->lastbank->getPos());
    return true;
}

void MainComponent::removeMousePad()
{
    mousePad.reset();
}

void MainComponent::buttonClicked(juce::Button* button)
{
    if (button == moveButton.get())
    {
        // The button toggles itself before its listeners are called, so this is already the new
        // state. The old pad is dropped in both cases, and a new one covers the whole fader
        // section, in front of the strips.
        const bool on = moveButton->getToggleState();
        removeMousePad();
        if (on)
        {
            mousePad = std::make_unique<MousePad>(currentLayer());
            faderSection->addAndMakeVisible(*mousePad);
            mousePad->setBounds(faderSection->getLocalBounds());
            mousePad->toFront(false);
            CE->layeredit->setPos(1);
            shell::setCaptionColour(*moveButton, colours::nearBlack);
        }
        else
        {
            shell::setCaptionColour(*moveButton, colours::lightGrey);
        }
        moveButton->repaint();
        return;
    }

    removeMousePad();
    framework_buttons::setLit(*moveButton, false);
    shell::setCaptionColour(*moveButton, colours::lightGrey);
    moveButton->repaint();

    if (button == editButton.get())
    {
        FaderSection::layerParam()->notify();
        auto editor = std::make_unique<UserChannelSelect>(this, currentLayer());
        juce::CallOutBox::launchAsynchronously(std::move(editor), editButton->getScreenBounds(), nullptr);
        CE->layeredit->setPos(1);
    }
    else if (button == clrSoloButton.get())
    {
        AE->cfg->solo->clearall();
    }
    else if (button == foldButton.get())
    {
        // The fold button only stores its state; the parameter's listener then runs the layout, as
        // it does when the toggleMasterWidth key command changes the same parameter.
        CE->guiprefs->maincompact->setPos(foldButton->getToggleState() ? 1 : 0);
    }
    else
    {
        for (int k = 0; k < numLayers; k++)
        {
            auto& b = layerButtons[static_cast<size_t>(k)];
            if (button != b.get()) continue;
            const auto mods = juce::ModifierKeys::getCurrentModifiers();
            // A lit button means layer k is already shown. That click, a right click on any layer,
            // or a Ctrl click on layer 8 scrolls the strips back to the left end without changing
            // the layer.
            if (b->getToggleState() || mods.isRightButtonDown() || (k == 8 && mods.isCtrlDown()))
            {
                viewport->setViewPosition(0, 0);
                return;
            }
            framework_buttons::setLit(*b, true);
            CE->local->lastbank->setPos(currentLayer());
            FaderSection::layerParam()->setPos(k);
            return;
        }
    }
}

void MainComponent::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case -1:
        framework_buttons::setLit(*foldButton, CE->guiprefs->maincompact->getPos() > 0);
        resized();
        return;
    case -2:
        color_setColors(CE->guiprefs->GAMMA->value);
        repaint();
        return;
    case -3:
        linkPages();
        return;
    case -5:
        if (masterFolded() != masterSection->compact()) resized();
        return;
    case -4:
        showSolo();
        return;
    case layerListener:
        framework_buttons::setLit(*layerButtons[static_cast<size_t>(currentLayer())], true);
        return;
    case titleListener:
        updateTitle();
        return;
    default:
        break;
    }
    if (id >= 0 && id < numLayers)
    {
        ncl::CparStr* name = layerName(id);
        if (name != nullptr) layerButtons[static_cast<size_t>(id)]->setText(name->getString(false), 4);
        listener_callback(layerListener, nullptr);
    }
}

void MainComponent::linkPages()
{
    if (CE->guiprefs->pagesync->getPos() == 0 || !CcontrolEngine::isOnline()) return;
    // Send page and selected strip follow the console even when the rules below stop the page
    // itself from following.
    CE->sendpage->setPos(CCE->sendpage->getPos());
    CE->selidx->setPos(CCE->selidx->getPos());
    const int own = CE->pageidx->getPos();
    const int console = CCE->pageidx->getPos();
    // With homesync on, the page follows only from one channel page to another, so an editor on a
    // different kind of page stays there. With it off, the editor follows to every console page
    // except those marked notFollowed.
    if (CE->guiprefs->homesync->getPos() > 0)
    {
        if (!pages::isChannelPage(own) || !pages::isChannelPage(console)) return;
    }
    else if (pages::has(console, pages::notFollowed))
    {
        return;
    }
    // Open modal pop-ups are closed before the page changes under them, and are left open when
    // both sides already show the same page.
    if (own != console) juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    CE->pageidx->setPos(console);
}

void MainComponent::showSolo()
{
    const bool anySolo = AE->stat->solo->getPos() > 0 || AE->stat->sip->getPos() > 0;
    const uint32_t yellow = col_fixcol[15];
    // Nothing here lights CLR SOLO as a toggle, so the state is carried by its off colour: yellow
    // while solo or sip is above 0, grey otherwise.
    const uint32_t off = anySolo ? yellow : col_greyscale[5];
    shell::setFill(*clrSoloButton, yellow, off);
    clrSoloButton->setTextColor(yellow, off);
    clrSoloButton->repaint();
    // The pointer is loaded once, so the null test and the loop use the same object.
    if (MidiSurfaces* surfaces = midiCom.load())
        for (TavixStatus* s : surfaces->tavix) s->check_clrsolo(anySolo);
}

void MainComponent::updateTitle()
{
    auto* prefs = CE->guiprefs;
    if (CcontrolEngine::isOnline())
        window->setName(juce::String("VEXO Edit") + " [" + prefs->ipname->getString(false) +
                        ", IP: " + prefs->ipaddr->getString(false) + "]");
    else
        window->setName(juce::String("VEXO Edit") + "[Mixer: (Not Connected)]");
    window->repaint();
}

juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void MainComponent::getAllCommands(juce::Array<juce::CommandID>& ids)
{
    keymap->getAllCommands(ids);
}

void MainComponent::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    keymap->getCommandInfo(id, info);
}

bool MainComponent::perform(const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    return keymap->perform(info.commandID);
}

void MainComponent::registersKeyCommands()
{
    auto* manager = getGlobalCommandManager();
    // The order matters. Both targets register first, because the defaults are read from the
    // registered commands and readKeyMap() drops a mapping whose command is unknown. The user's
    // file comes last, since resetToDefaultMappings() would wipe out what it restored.
    // setFirstCommandTarget() makes key commands try this component before the application.
    manager->registerAllCommandsForTarget(this);
    manager->registerAllCommandsForTarget(juce::JUCEApplication::getInstance());
    manager->getKeyMappings()->resetToDefaultMappings();
    manager->setFirstCommandTarget(this);
    KeymapComponent::readKeyMap();
}
