#pragma once

#include "app/ShellWidgets.h"
#include "core/ncl_listener.h"
#include "gui/base/PageViews.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AlertUi;
class AlertWin;
class BusyScreen;
class FxSlotSelect;
class MainComponent;
class TopView;

// The upper part of the main window: the page buttons, the surface-area buttons, the top bar and
// the page area, which shows the view of the control engine's page index as the page table says.
class ChannelSection : public juce::Component,
                       public ncl::ClistenCallbackHandler,
                       public juce::Button::Listener
{
public:
    static constexpr int numPageButtons = 10;
    static constexpr int numAreaButtons = 7;

    explicit ChannelSection(MainComponent* owner);
    ~ChannelSection() override;

    // Steps the channel page by the rows of the home strip's fields.
    void toggleChannelStrip(int step);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::ImageButton* getPageButton(int j) const { return pageButtons[static_cast<size_t>(j)].get(); }
    shell::TextLabel* getCaption(int j) const { return captions[static_cast<size_t>(j)].get(); }
    shell::TxtButton* getAreaButton(int k) const { return areaButtons[static_cast<size_t>(k)].get(); }
    // The view of a page index once it has been built, else null.
    juce::Component* viewForPage(int page) const { return pageViews.builtView(page); }
    TopView* getTopView() const { return topView.get(); }
    AlertWin* getAlertBox() const { return alertBox.get(); }
    BusyScreen* getBusyScreen() const { return busyScreen.get(); }

    // The page a page button returns to when it is clicked off.
    static int curswitch;

private:
    // The row highlighted for a page index: the page button it belongs to.
    static int rowOfPage(int page);
    void showPage(int page);
    int pageOfButton(int j) const;

    MainComponent* const owner;
    std::unique_ptr<TopView> topView;
    PageViews pageViews;
    std::array<std::unique_ptr<juce::ImageButton>, numPageButtons> pageButtons;
    std::array<std::unique_ptr<shell::TextLabel>, numPageButtons> captions;
    std::array<std::unique_ptr<shell::TxtButton>, numAreaButtons> areaButtons;
    // The alert box and the busy overlay, which the rest of the window reaches through the user
    // interface (alertUi), and the effect-slot picker, reached through fxslotselect.
    std::unique_ptr<AlertWin> alertBox;
    std::unique_ptr<BusyScreen> busyScreen;
    std::unique_ptr<FxSlotSelect> fxSlotSelect;
    std::unique_ptr<AlertUi> alertUi;
    int month = 1;
    int mdl = -1;

    ncl::Clistener pageListener{this, nullptr, 0};
    ncl::Clistener selListener{this, nullptr, 1};
    ncl::Clistener modelListener{this, nullptr, 2};
    std::array<std::unique_ptr<ncl::Clistener>, numAreaButtons> windowListeners;
};
