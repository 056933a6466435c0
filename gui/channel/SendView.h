#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class PreTapPos;
class SendStrip;
namespace gui_modules
{
class Encoder;
class EqGraph;
class TextLabel;
class jButton;
} // namespace gui_modules

// The bus and matrix send page (home page 8): the selected strip's sends to the 16 buses or the 8
// matrices in 16 slots, under a header with an input channel's tap point, tap width and tap EQ.
class SendView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    enum ListenerId
    {
        procId = 1,
        monoId = 2,
        modeId = 3,
        pageId = 10
    };
    static constexpr int slots = 16;

    SendView(int w, int h);
    ~SendView() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    SendStrip& slot(int j) const { return *strips[static_cast<size_t>(j)]; }
    PreTapPos& tapDisplay() const { return *tapPos; }
    gui_modules::Encoder& tapWidth() const { return *tapWid; }
    gui_modules::EqGraph& tapEq() const { return *eqGraph; }
    gui_modules::jButton& tapButton() const { return *leftBox; }
    gui_modules::jButton& eqButton() const { return *rightBox; }
    // The title the header shows for the selected strip and send page.
    juce::String title() const;
    // The send the page's own listeners follow: 0..23.
    int currentSend() const;

private:
    void stripChanged(ae::Cchannel* strip) override;
    void followSendPage();
    void rebuild();
    void tapRefresh();
    void bindCurrentSend();
    bool inputSelected() const;

    std::unique_ptr<gui_modules::TextLabel> tapCaption;
    std::unique_ptr<PreTapPos> tapPos;
    std::unique_ptr<gui_modules::Encoder> tapWid;
    std::unique_ptr<gui_modules::TextLabel> eqCaption;
    std::unique_ptr<gui_modules::EqGraph> eqGraph;
    std::array<std::unique_ptr<SendStrip>, slots> strips;
    std::unique_ptr<gui_modules::jButton> leftBox;
    std::unique_ptr<gui_modules::jButton> rightBox;
    ncl::Clistener pageListener;
    ncl::Clistener procListener;
    ncl::Clistener modeListener;
    ncl::Clistener linkListener;
    ncl::Clistener monoListener;
    ncl::Clistener sendListener;
};
