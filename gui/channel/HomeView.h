#pragma once

#include "core/ncl_listener.h"
#include "gui/base/PageViews.h"
#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ChannelStrip;
class MainComponent;
class SetupProcess;
class SetupSendTap;
class ToolBox;
namespace gui_modules
{
class IconButton;
}

// The channel editor area: the selected channel's strip with its process blocks and tap line at the
// left, and at the right the channel page chosen by the page index, built the first time it shows.
class HomeView : public ChannelPage, public ncl::ClistenCallbackHandler
{
public:
    // What the listener ids watch.
    enum ListenerId
    {
        pageId,
        tapId,
        toolId = 3,
        procId
    };
    static constexpr int blockCount = 5;

    explicit HomeView(MainComponent* owner);
    ~HomeView() override;

    // Shows channel page 0..13; other numbers are not pages of this area.
    void showPage(int page);
    // The page's view once it has been built, else null.
    juce::Component* pageView(int page) const;
    int shownPage() const { return shown; }

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    ChannelStrip& getStrip() const { return *strip; }
    SetupProcess& getBlock(int type) const { return *blocks[static_cast<size_t>(type)]; }
    gui_modules::IconButton& getSetupButton() const { return *setupButton; }
    SetupSendTap& getSendTap() const { return *sendTap; }
    ToolBox& getToolBox() const { return *toolBox; }
    bool hasBusRows() const { return busRows; }
    // The height of the send tap beside the strip, or -1 where the channel has none.
    int tapHeight() const;

private:
    void catchUpPage();
    void pageChanged();
    void stripChanged(ae::Cchannel* strip) override;
    void placeByOrder();
    void toolChanged();

    std::unique_ptr<ChannelStrip> strip;
    bool busRows = false;
    int shown = pages::noPage;
    PageViews views;
    // After the views, so that they go first.
    ncl::Clistener pageListener;
    ncl::Clistener tapListener;
    ncl::Clistener toolListener;
    ncl::Clistener procListener;
    std::array<std::unique_ptr<SetupProcess>, blockCount> blocks;
    std::unique_ptr<gui_modules::IconButton> setupButton;
    std::unique_ptr<SetupSendTap> sendTap;
    std::unique_ptr<ToolBox> toolBox;
};
