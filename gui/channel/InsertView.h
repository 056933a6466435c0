#pragma once

#include "core/ncl_listener.h"
#include "core/user_ui.h"
#include "gui/channel/ChannelPage.h"
#include "gui/widgets/KeptPicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class AmixField;
class ExtFxSourceSelect;
class FxModel;
class FxSelect;
class MainComponent;
namespace ae
{
class Cinsert;
class Cfxunit;
} // namespace ae
namespace ncl
{
class CparInt;
}
namespace gui_modules
{
class Encoder;
class IconButton;
class MultiButton;
class MultiSwitch;
class OnOffSwitch;
class TxtButton;
} // namespace gui_modules

// The page of insert 1 or insert 2 of the selected channel: the effects unit in the insert, its
// model, mix and editor, or (insert 2 of an input channel) the automix groups and their channels.
class InsertView : public ChannelPage,
                   public juce::Button::Listener,
                   public juce::MessageListener,
                   public ncl::ClistenCallbackHandler
{
public:
    enum ListenerId
    {
        insertId = 1,
        modelId = 2,
        pickerId = 3,
        panelId = 4,
        tapId = 8,
        custId = 9,
        windowId = 10,
        tickId = 11
    };
    static constexpr int fieldCount = 16;
    // Input channels 1..40 can be automixed.
    static constexpr int automixChannels = 40;

    InsertView(int w, int h, bool firstInsert, MainComponent* owner);
    ~InsertView() override;

    // Whether the selected channel has this insert; the home area shows the page only then.
    bool isAvailable() const;
    bool isFirst() const { return first; }
    MainComponent* getOwner() const { return owner; }
    // This insert of the selected channel, or null.
    ae::Cinsert* insert() const;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Opens (true) or closes the window of effects unit k; the main component joins it.
    static inline std::function<void(int k, bool show)> showFxWindow;

    std::unique_ptr<gui_modules::OnOffSwitch> onSwitch;
    std::unique_ptr<gui_modules::MultiButton> processor;
    std::unique_ptr<gui_modules::MultiSwitch> modeSwitch;
    std::unique_ptr<gui_modules::TxtButton> xEnable;
    std::unique_ptr<gui_modules::TxtButton> yEnable;
    std::unique_ptr<gui_modules::MultiButton> fxType;
    std::array<std::unique_ptr<AmixField>, fieldCount> fields;
    std::unique_ptr<gui_modules::Encoder> mixEncoder;
    std::unique_ptr<gui_modules::Encoder> secondEncoder;
    std::unique_ptr<gui_modules::IconButton> reset;
    std::unique_ptr<gui_modules::IconButton> smallReset;
    std::unique_ptr<FxModel> editor;
    std::unique_ptr<gui_modules::IconButton> popOut;
    std::unique_ptr<gui_modules::IconButton> setCust;
    std::unique_ptr<ExtFxSourceSelect> extSource;

private:
    void stripChanged(ae::Cchannel* strip) override;
    void channelChanged(ae::Cinsert& ins);
    void controls(ae::Cinsert& ins);
    void editorAndFields(ae::Cinsert& ins);
    void picker(ae::Cinsert& ins);
    void refresh(bool custColour);
    void pickerAnswer(ae::Cinsert& ins, int kind, int unit);
    void askReassign(ae::Cinsert& ins, int unit);
    ae::Cfxunit* unit(const ae::Cinsert& ins) const;

    const bool first;
    // The first or the second insert of a strip.
    const stripbind::StripBlock<ae::Cinsert> insertPart;
    MainComponent* const owner;
    // The reset question while it is open.
    std::unique_ptr<UserUi::Question> resetQuestion;
    gui_modules::KeptPicker<FxSelect> modelPicker;
    ncl::Clistener insListener;
    ncl::Clistener statListener;
    ncl::Clistener modeListener;
    ncl::Clistener modelListener;
    ncl::Clistener pickerListener;
    ncl::Clistener panelListener;
    // The embedded editor's tap parameter.
    ncl::Clistener tapListener;
    ncl::Clistener custListener;
    ncl::Clistener windowListener;
    ncl::Clistener tickListener;
};
