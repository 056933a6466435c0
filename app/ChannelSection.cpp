/*
 * Builds and runs the column of page and surface buttons, the top bar and the page area. A click
 * on a page button does not switch the view itself: it sets the control engine's page index, whose
 * listener leads through listener_callback to showPage, which brings up the view and lights the
 * button. Surface buttons instead ask the owner to show or hide a window, and their lights follow
 * the windows' own nodes. The section lies behind the mix view while that page shows and in front
 * for other pages, except that an open alert keeps it in front.
 */
#include "app/ChannelSection.h"

#include "app/MainComponent.h"
#include "app/TopView.h"
#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/AlertUi.h"
#include "gui/dialogs/BusyScreen.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/strips/ChannelStrip.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

// -1 means that no page has been stored yet; buttonClicked fills it in when a page button leads to
// another page.
int ChannelSection::curswitch = -1;

namespace
{
struct AreaButton
{
    const char* caption;
    int x;
};
// In the order of the surface windows, entry k belonging to windows[k + 1] in the preferences.
// Entries 0, 3 and 4 share x = 8, 1 and 5 share 36, and 2 and 6 share 64.
const AreaButton areaButtonTable[ChannelSection::numAreaButtons] = {{"L", 8}, {"C", 36}, {"R", 64}, {"C", 8},
                                                                    {"R", 8}, {"E", 36}, {"V", 64}};

int pageIndex()
{
    return CE->pageidx->getPos();
}

void bringModalsToFront()
{
    juce::ModalComponentManager::getInstance()->bringModalComponentsToFront(false);
}
} // namespace

ChannelSection::ChannelSection(MainComponent* owner) : owner(owner), pageViews(*this, owner)
{
    for (auto& b : pageButtons) b = std::make_unique<juce::ImageButton>();
    // A promise to cover every pixel, which paint keeps with its fillAll.
    setOpaque(true);

    alertBox = std::make_unique<AlertWin>(AlertWin::ALERT);
    busyScreen = std::make_unique<BusyScreen>();
    fxSlotSelect = std::make_unique<FxSlotSelect>();
    // A plain pointer to the picker; the section keeps ownership and clears the pointer in its
    // destructor.
    fxslotselect = fxSlotSelect.get();
    // What every layer shows the user goes through the alert box. A box shows over any page and any
    // window: the section comes in front of the mix view while one is open, and the main window in
    // front of the windows popped out of it.
    alertUi = std::make_unique<AlertUi>(*alertBox, busyScreen.get(),
                                        [this](bool raise)
                                        {
                                            if (!raise)
                                            {
                                                // On other pages the section belongs in front
                                                // anyway, so only the mix view gets its place back.
                                                if (pageIndex() == pages::number(Page::mixView)) toBack();
                                                return;
                                            }
                                            toFront(false);
                                            // getTopLevelComponent returns the section itself
                                            // while it has no parent, so no window is raised
                                            // before it sits in one.
                                            if (juce::Component* window = getTopLevelComponent();
                                                window != this && window->isOnDesktop())
                                                window->toFront(false);
                                        });

    pageViews.buildAtStart();
    topView = std::make_unique<TopView>(owner);
    addAndMakeVisible(*topView);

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
        const pages::Button& button = pages::buttons()[static_cast<size_t>(j)];
        auto& b = *pageButtons[static_cast<size_t>(j)];
        b.addListener(this);
        b.setClickingTogglesState(true);
        const juce::Image icon = shell::picture(button.icon);
        b.setImages(true, true, true, icon, 1.0f, shell::grey(6), icon, 0.8f, shell::grey(6), icon, 1.0f,
                    shell::grey(8));
        addAndMakeVisible(b);
        auto& caption = captions[static_cast<size_t>(j)];
        caption = std::make_unique<shell::TextLabel>(56, 40, 14.0f, col_greyscale[6], button.caption,
                                                     juce::Justification::centredLeft,
                                                     shell::TextLabel::Weight::bold);
        addAndMakeVisible(*caption);
    }

    for (int k = 0; k < numAreaButtons; k++)
    {
        auto& b = areaButtons[static_cast<size_t>(k)];
        b = std::make_unique<shell::TxtButton>(24, 26, areaButtonTable[k].caption,
                                               shell::TxtButton::Fill::filled);
        b->setClickingTogglesState(true);
        shell::setFill(*b, colours::amber, colours::unlitGrey);
        b->setTextColor(colours::unlitGrey, colours::lightGrey);
        b->addListener(this);
        addChildComponent(*b);
    }

    // Added last and hidden, so that they lie above the earlier children once shown.
    addChildComponent(*alertBox);
    addChildComponent(*busyScreen);
    addChildComponent(*fxSlotSelect);

    // Run by hand once so that visibility and lights match the current values before any change
    // arrives; both need the area buttons made above.
    listener_callback(2, nullptr);
    listener_callback(3, nullptr);

    // getMonth counts from 0, so December becomes 12, the value paint compares with.
    month = juce::Time::getCurrentTime().getMonth() + 1;
}

ChannelSection::~ChannelSection()
{
    // Goes first, while the box, the busy screen and the section it refers to still exist.
    alertUi.reset();
    fxslotselect = nullptr;
}

// A page missing from the table falls back to the home button, so paint still has a row to
// highlight.
int ChannelSection::rowOfPage(int page)
{
    const pages::Row* row = pages::find(page);
    return static_cast<int>(row != nullptr ? row->button : PageButton::home);
}

// triggerClick only posts the click, so a box open on entry still counts as visible at the end of
// this call, where the mix view case tests it.
void ChannelSection::showPage(int page)
{
    // An open question is answered with its cancel. Only an open one: a click on the hidden button
    // would also leave the framework polling it ten times a second until the box next shows.
    if (alertBox->isVisible()) alertBox->cancelButton->triggerClick();

    const pages::Row* row = pageViews.show(page);
    for (int j = 0; j < numPageButtons; j++)
    {
        // A page can belong to a button without lighting it: the table's lit flag decides here,
        // while paint marks the row through rowOfPage in either case.
        const bool lit = row != nullptr && row->lit && static_cast<int>(row->button) == j;
        framework_buttons::setLit(*pageButtons[static_cast<size_t>(j)], lit);
        captions[static_cast<size_t>(j)]->setColour(juce::Label::textColourId,
                                                    lit ? shell::grey(8) : shell::grey(6));
    }

    // A notice still showing (one told while the editor started, before its first page) keeps the
    // section in front: the box takes it back once the notice is closed.
    if (page != pages::number(Page::mixView))
        toFront(true);
    else if (!alertBox->isVisible())
        toBack();
    repaint();
}

// The ids are those given to the listeners: 0 page index, 1 selection index, 2 surface model, 3 a
// window's page. Id 1 has no case, so a new selection only brings open modal components back to
// the front.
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
        // Model 0 shows entries 0, 1, 2, model 1 shows 4, 5, 6 and model 2 shows 3, 5, 6, so no
        // two visible buttons share a place.
        const bool visible[numAreaButtons] = {mdl == 0, mdl == 0, mdl == 0, mdl == 2,
                                              mdl == 1, mdl != 0, mdl != 0};
        for (int k = 0; k < numAreaButtons; k++) areaButtons[static_cast<size_t>(k)]->setVisible(visible[k]);
        CE->set_realfader_areas();
        repaint();
        break;
    }
    case 3:
        // All the window listeners share this id and the node is ignored, so every light is
        // refreshed.
        for (int k = 0; k < numAreaButtons; k++)
            framework_buttons::setLit(*areaButtons[static_cast<size_t>(k)],
                                      CE->guiprefs->windows[k + 1]->actpage->getPos() > 0);
        break;
    default:
        break;
    }
}

int ChannelSection::pageOfButton(int j) const
{
    const pages::Button& button = pages::buttons()[static_cast<size_t>(j)];
    // ROUTING returns to the routing sub-page last used.
    if (button.button == PageButton::routing) return pages::routingPage(CE->sendsel->getPos());
    return pages::number(button.page);
}

// The framework has already flipped the toggle state when this runs, so true means switched on.
// From page A, a click on B's button stores A in curswitch and sets B; a second click finds page
// equal to target, keeps A and returns there.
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

// Handles clicks in the column that reach the section itself. Rows are 38 high from y = 52: y =
// 130 is past 127, the end of row 1, but not past 165, so button 2 is clicked. Below 431 nothing
// happens.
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

// Finds the current page's row, then the page whose row lies one step away. From row 3 with step 1
// it tries row 4, then row 5, so a single missing row is passed over. When neither exists the page
// stays as it is.
void ChannelSection::toggleChannelStrip(int step)
{
    // The home strip's fields stand for the pages with the same numbers.
    const auto fieldOrder = ChannelStrip::homeFieldOrder();
    const int fields = static_cast<int>(fieldOrder.size());
    const int page = pageIndex();
    if (page < 0 || page >= fields) return;
    const int row = fieldOrder[static_cast<size_t>(page)];
    if (row >= fields) return;
    for (int distance : {step, 2 * step})
    {
        for (int j = 0; j < fields; j++)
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
    g.fillAll(shell::grey(1));
    g.setColour(shell::grey(3));
    g.fillRect(0, 1, 96, h - 1);
    g.setColour(shell::grey(2));
    g.fillRoundedRectangle(4.0f, static_cast<float>(h - 54), 88.0f, 54.0f, 3.0f);
    g.setColour(shell::grey(1));
    g.fillRect(0, 48, 96, 2);

    // Taken from the button's bounds, so the highlight follows whatever resized sets.
    const auto& row = *pageButtons[static_cast<size_t>(rowOfPage(pageIndex()))];
    const juce::Colour accent(col_fixcol[16]);
    g.setColour(accent.withAlpha(0.25f));
    g.fillRect(0, row.getY(), 96, row.getHeight());
    g.setColour(accent);
    g.fillRect(0, row.getY(), 4, row.getHeight());

    const int model = CE->guiprefs->vexoModel->getPos();
    static const char* const logos[3] = {"logo_full", "logo_rack", "logo_compact"};
    g.drawImageAt(shell::picture(logos[juce::jlimit(0, 2, model)]), 16, 6);

    g.setColour(shell::grey(6));
    g.setFont(fonts::plain(14.0f));
    g.drawText("SURFACE", 0, h - 18, 96, 16, juce::Justification::centred);

    if (month == 12) g.drawImageAt(shell::picture("xmashat"), 63, model != 0 ? -2 : 2);
}

void ChannelSection::resized()
{
    using layout::Overlap;
    const int h = getHeight();
    // The alert box, the busy screen and the effect slot picker cover the page area while they show.
    layout::apply({
        {"top bar", *topView, {96, 1, 1230, 48}},
        {"alert", *alertBox, {96, 48, 1230, 440}, Overlap::cover},
        {"busy", *busyScreen, {96, 48, 1230, 440}, Overlap::cover},
        {"effect slot picker", *fxSlotSelect, {96, 48, 1154, 440}, Overlap::cover},
    });
    pageViews.layOut();
    for (size_t j = 0; j < pageButtons.size(); j++)
    {
        // mouseDown repeats this spacing in its row test, so both have to change together.
        const int y = 52 + 38 * static_cast<int>(j);
        layout::apply({
            {"page", *pageButtons[j], {2, y, 36, 36}},
            {"page caption", *captions[j], {38, y, 56, 38}},
        });
    }
    // The areas' buttons of the other surface models share their places; one model's show.
    for (size_t k = 0; k < areaButtons.size(); k++)
        layout::apply({{"surface area", *areaButtons[k], {areaButtonTable[k].x, h - 48}, Overlap::group1}});
}
