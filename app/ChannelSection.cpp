#include "app/ChannelSection.h"

#include "app/ChannelStrip.h"
#include "app/MainComponent.h"
#include "app/TopView.h"
#include "core/colors.h"
#include "gui/assign/AssignEdit.h"
#include "gui/assign/FaderAssign.h"
#include "gui/channel/HomeView.h"
#include "gui/channel/MonEqView.h"
#include "gui/dialogs/GuiLibraryUi.h"
#include "gui/fx/EffectView.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/library/Library.h"
#include "gui/routing/InputEdit.h"
#include "gui/routing/MeterView.h"
#include "gui/routing/Monitor.h"
#include "gui/routing/MuteGroupsView.h"
#include "gui/routing/OutputEdit.h"
#include "gui/routing/SourceEdit.h"
#include "gui/setup/Setup.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

FxSlotSelect* fxslotselect = nullptr;

int ChannelSection::curswitch = -1;

namespace
{
struct PageButton
{
    const char* caption;
    const char* icon;
    int page;
};

// The ROUTING button's page is 16 plus the routing sub-page.
const PageButton pageButtonTable[ChannelSection::numPageButtons] = {
    {"HOME", "mainHome", 0},          {"MIXVIEW", "mainMixview", 24}, {"EFFECTS", "mainFX", 14},
    {"METERS", "mainMeters", 15},     {"ROUTING", "mainRouting", 16}, {"SETUP", "mainSetup", 19},
    {"MONITOR", "mainMonitor", 22},   {"LIBRARY", "mainLib", 20},     {"ASSIGN", "mainAssign", 27},
    {"CC EDIT", "pan_SX16Y16LA", 21},
};

enum Row
{
    home,
    mixview,
    effects,
    meters,
    routing,
    setupRow,
    monitorRow,
    libraryRow,
    assign,
    ccedit
};

struct AreaButton
{
    const char* caption;
    int x;
};
const AreaButton areaButtonTable[ChannelSection::numAreaButtons] = {{"L", 8}, {"C", 36}, {"R", 64}, {"C", 8},
                                                                    {"R", 8}, {"E", 36}, {"V", 64}};

juce::Colour grey(int n)
{
    return juce::Colour(col_greyscale[n]);
}

int pageIndex()
{
    return CE->pageidx->getPos();
}

void bringModalsToFront()
{
    juce::ModalComponentManager::getInstance()->bringModalComponentsToFront(false);
}
} // namespace

ChannelSection::ChannelSection(MainComponent* owner) : owner(owner)
{
    for (auto& b : pageButtons) b = std::make_unique<juce::ImageButton>();
    setOpaque(true);

    alertwin = new AlertWin(AlertWin::ALERT);
    busyscreen = new BusyScreen();
    fxslotselect = new FxSlotSelect();
    libraryUi = std::make_unique<GuiLibraryUi>();

    setup = std::make_unique<Setup>(owner);
    addChildComponent(*setup);
    topView = std::make_unique<TopView>(owner);
    addAndMakeVisible(*topView);
    homeView = std::make_unique<HomeView>(owner);
    addAndMakeVisible(*homeView);
    effectView = std::make_unique<EffectView>(owner);
    sourceEdit = std::make_unique<SourceEdit>();
    outputEdit = std::make_unique<OutputEdit>();
    inputEdit = std::make_unique<InputEdit>();
    meterView = std::make_unique<MeterView>();
    monitor = std::make_unique<Monitor>();
    monEqView = std::make_unique<MonEqView>();
    muteGroupsView = std::make_unique<MuteGroupsView>();
    faderAssign = std::make_unique<FaderAssign>();
    library = std::make_unique<Library>();
    assignEdit = std::make_unique<AssignEdit>();
    for (juce::Component* view : std::initializer_list<juce::Component*>{
             effectView.get(), sourceEdit.get(), outputEdit.get(), inputEdit.get(), meterView.get(),
             monitor.get(), monEqView.get(), muteGroupsView.get(), faderAssign.get(), library.get(),
             assignEdit.get()})
        addChildComponent(view);

    // The first callback shows the page even when the start-up left the index unchanged, which
    // sends no change message.
    pageListener.assign(CE->pageidx);
    selListener.reassign(CE->selidx);
    modelListener.reassign(CE->guiprefs->vexoModel);
    for (int k = 0; k < numAreaButtons; k++)
        windowListeners[static_cast<size_t>(k)] =
            std::make_unique<ncl::Clistener>(this, CE->guiprefs->windows[k + 1]->actpage, 3);

    for (int j = 0; j < numPageButtons; j++)
    {
        auto& b = *pageButtons[static_cast<size_t>(j)];
        b.addListener(this);
        b.setClickingTogglesState(true);
        const juce::Image icon = shell::picture(pageButtonTable[j].icon);
        b.setImages(true, true, true, icon, 1.0f, grey(6), icon, 0.8f, grey(6), icon, 1.0f, grey(8));
        addAndMakeVisible(b);
        auto& caption = captions[static_cast<size_t>(j)];
        caption = std::make_unique<shell::TextLabel>(56, 40, 14.0f, col_greyscale[6],
                                                     pageButtonTable[j].caption, 33, true);
        addAndMakeVisible(*caption);
    }

    for (int k = 0; k < numAreaButtons; k++)
    {
        auto& b = areaButtons[static_cast<size_t>(k)];
        b = std::make_unique<shell::TxtButton>(24, 26, areaButtonTable[k].caption, false);
        b->setClickingTogglesState(true);
        shell::setFill(*b, 0xFFFAC536, 0xFF373737);
        b->setTextColor(0xFF373737, 0xFFCBCBCB);
        b->addListener(this);
        addChildComponent(*b);
    }

    addChildComponent(alertwin);
    addChildComponent(busyscreen);
    addChildComponent(fxslotselect);

    listener_callback(2, nullptr);
    listener_callback(3, nullptr);

    month = juce::Time::getCurrentTime().getMonth() + 1;
}

ChannelSection::~ChannelSection()
{
    libraryUi.reset();
    delete alertwin;
    alertwin = nullptr;
    delete busyscreen;
    busyscreen = nullptr;
    delete fxslotselect;
    fxslotselect = nullptr;
}

juce::Component* ChannelSection::viewForPage(int page) const
{
    if (page <= 13) return homeView.get();
    switch (page)
    {
    case 14:
        return effectView.get();
    case 15:
        return meterView.get();
    case 16:
        return inputEdit.get();
    case 17:
        return sourceEdit.get();
    case 18:
        return outputEdit.get();
    case 19:
        return setup.get();
    case 20:
        return library.get();
    case 21:
        return assignEdit.get();
    case 22:
        return monitor.get();
    case 23:
        return monEqView.get();
    case 26:
        return muteGroupsView.get();
    case 27:
        return faderAssign.get();
    default:
        return nullptr;
    }
}

int ChannelSection::rowOfPage(int page)
{
    switch (page)
    {
    case 14:
        return effects;
    case 15:
        return meters;
    case 16:
    case 17:
    case 18:
        return routing;
    case 19:
        return setupRow;
    case 20:
        return libraryRow;
    case 21:
        return ccedit;
    case 22:
    case 23:
        return monitorRow;
    case 24:
        return mixview;
    case 26:
    case 27:
        return assign;
    default:
        return home;
    }
}

void ChannelSection::showPage(int page)
{
    alertwin->cancelButton->triggerClick();

    if (page == 27) faderAssign->init(false);
    juce::Component* shown = viewForPage(page);
    for (juce::Component* view : std::initializer_list<juce::Component*>{
             homeView.get(), effectView.get(), meterView.get(), inputEdit.get(), sourceEdit.get(),
             outputEdit.get(), setup.get(), library.get(), assignEdit.get(), monitor.get(), monEqView.get(),
             muteGroupsView.get(), faderAssign.get()})
        view->setVisible(view == shown);

    const bool lit[numPageButtons] = {
        page <= 13, page == 24, page == 14, page == 15, page >= 16 && page <= 18,
        page == 19, page == 22, page == 20, page == 27, page == 21};
    for (int j = 0; j < numPageButtons; j++)
    {
        pageButtons[static_cast<size_t>(j)]->setToggleState(lit[j], juce::dontSendNotification);
        captions[static_cast<size_t>(j)]->setColour(juce::Label::textColourId, lit[j] ? grey(8) : grey(6));
    }

    if (page == 24)
        toBack();
    else
        toFront(true);
    repaint();
}

void ChannelSection::listener_callback(int id, ncl::Cnode*)
{
    bringModalsToFront();
    switch (id)
    {
    case 0:
        showPage(pageIndex());
        break;
    case 2:
    {
        mdl = CE->guiprefs->vexoModel->getPos();
        const bool visible[numAreaButtons] = {mdl == 0, mdl == 0, mdl == 0, mdl == 2,
                                              mdl == 1, mdl != 0, mdl != 0};
        for (int k = 0; k < numAreaButtons; k++) areaButtons[static_cast<size_t>(k)]->setVisible(visible[k]);
        CE->set_realfader_areas();
        repaint();
        break;
    }
    case 3:
        for (int k = 0; k < numAreaButtons; k++)
            areaButtons[static_cast<size_t>(k)]->setToggleState(
                CE->guiprefs->windows[k + 1]->actpage->getPos() > 0, juce::dontSendNotification);
        break;
    default:
        break;
    }
}

int ChannelSection::pageOfButton(int j) const
{
    if (j == routing) return 16 + CE->sendsel->getPos();
    return pageButtonTable[j].page;
}

void ChannelSection::buttonClicked(juce::Button* button)
{
    for (int j = 0; j < numPageButtons; j++)
    {
        if (button != pageButtons[static_cast<size_t>(j)].get()) continue;
        const int target = pageOfButton(j);
        const int page = pageIndex();
        if (page != curswitch && page != target) curswitch = page;
        CE->pageidx->setPos(button->getToggleState() ? target : curswitch);
        return;
    }
    for (int k = 0; k < numAreaButtons; k++)
        if (button == areaButtons[static_cast<size_t>(k)].get())
            owner->showSurfaceWindow(k, button->getToggleState());
}

void ChannelSection::mouseDown(const juce::MouseEvent& e)
{
    if (e.x > 96 || e.y < 52) return;
    for (int j = 0; j < numPageButtons; j++)
    {
        if (e.y <= 89 + 38 * j)
        {
            pageButtons[static_cast<size_t>(j)]->triggerClick();
            return;
        }
    }
}

void ChannelSection::toggleChannelStrip(int step)
{
    const int page = pageIndex();
    if (page < 0 || page > 9) return;
    const auto fieldOrder = ChannelStrip::homeFieldOrder();
    const int row = fieldOrder[static_cast<size_t>(page)];
    if (row > 9) return;
    for (int distance : {step, 2 * step})
    {
        for (int j = 0; j < 10; j++)
        {
            if (fieldOrder[static_cast<size_t>(j)] == row + distance)
            {
                CE->pageidx->setPos(j);
                return;
            }
        }
    }
}

void ChannelSection::paint(juce::Graphics& g)
{
    const int h = getHeight();
    g.fillAll(grey(1));
    g.setColour(grey(3));
    g.fillRect(0, 1, 96, h - 1);
    g.setColour(grey(2));
    g.fillRoundedRectangle(4.0f, static_cast<float>(h - 54), 88.0f, 54.0f, 3.0f);
    g.setColour(grey(1));
    g.fillRect(0, 48, 96, 2);

    const auto& row = *pageButtons[static_cast<size_t>(rowOfPage(pageIndex()))];
    const juce::Colour accent(col_fixcol[16]);
    g.setColour(accent.withAlpha(0.25f));
    g.fillRect(0, row.getY(), 96, row.getHeight());
    g.setColour(accent);
    g.fillRect(0, row.getY(), 4, row.getHeight());

    const int model = CE->guiprefs->vexoModel->getPos();
    static const char* const logos[3] = {"logo_full", "logo_rack", "logo_compact"};
    g.drawImageAt(shell::picture(logos[juce::jlimit(0, 2, model)]), 16, 6);

    g.setColour(grey(6));
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    g.drawText("SURFACE", 0, h - 18, 96, 16, juce::Justification::centred);

    if (month == 12) g.drawImageAt(shell::picture("xmashat"), 63, model != 0 ? -2 : 2);
}

void ChannelSection::resized()
{
    const int h = getHeight();
    topView->setBounds(96, 1, 1230, 48);
    for (juce::Component* view : std::initializer_list<juce::Component*>{
             homeView.get(), effectView.get(), meterView.get(), inputEdit.get(), sourceEdit.get(),
             outputEdit.get(), setup.get(), library.get(), assignEdit.get(), monitor.get(), monEqView.get(),
             muteGroupsView.get()})
        view->setBounds(96, 48, 1230, 440);
    faderAssign->setBounds(96, 48, 1240, 440);
    for (int j = 0; j < numPageButtons; j++)
    {
        pageButtons[static_cast<size_t>(j)]->setBounds(2, 52 + 38 * j, 36, 36);
        captions[static_cast<size_t>(j)]->setBounds(38, 52 + 38 * j, 56, 38);
    }
    for (int k = 0; k < numAreaButtons; k++)
        areaButtons[static_cast<size_t>(k)]->setTopLeftPosition(areaButtonTable[k].x, h - 48);
    alertwin->setBounds(96, 48, 1230, 440);
    busyscreen->setBounds(96, 48, 1230, 440);
    fxslotselect->setBounds(96, 48, 1154, 440);
}
