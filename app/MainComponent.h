#pragma once

#include "app/ShellWidgets.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ChannelSection;
class FaderSection;
class IdleSteps;
class KeymapComponent;
class MainViewport;
class MasterSection;
class MousePad;
class TavixHost;
namespace sfc
{
class Ckzt_user;
}

// The main window's content: runs the model's start-up, owns the sections and the extra
// windows, and keeps the left column, the title and the palette in step with the model.
class MainComponent : public juce::Component,
                      public juce::Button::Listener,
                      public ncl::ClistenCallbackHandler,
                      public juce::ApplicationCommandTarget
{
public:
    static constexpr int numLayers = 11;

    explicit MainComponent(juce::DocumentWindow* window);
    ~MainComponent() override;

    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void buttonClicked(juce::Button* button) override;
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    void getAllCommands(juce::Array<juce::CommandID>& ids) override;
    bool perform(const juce::ApplicationCommandTarget::InvocationInfo& info) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    void registersKeyCommands();

    // Extra windows: each show call toggles its window (a closed one opens only when show is set).
    void showSurfaceWindow(int k, bool show);
    void showCustomControlWindow(int k, bool show);
    void showSdRecorder(bool show);
    void showUsbRecorder(bool show);
    void showFxWindow(int k, bool show);
    void showTavixModeWindow(bool show);
    void showSomeWindows();
    void closeSomeWindows();
    void saveWindowsStates(bool clear);

    ChannelSection* getChannelSection() const { return channelSection.get(); }
    FaderSection* getFaderSection() const { return faderSection.get(); }
    MasterSection* getMasterSection() const { return masterSection.get(); }
    juce::Viewport* getViewport() const;
    juce::Button* getFoldButton() const { return foldButton.get(); }
    shell::IconButton* getEditButton() const { return editButton.get(); }
    shell::IconButton* getMoveButton() const { return moveButton.get(); }
    shell::TxtButton* getClrSoloButton() const { return clrSoloButton.get(); }
    shell::TxtButton* getLayerButton(int k) const { return layerButtons[static_cast<size_t>(k)].get(); }
    MousePad* getMousePad() const { return mousePad.get(); }
    TavixHost* getTavixHost() const { return tavixHost.get(); }
    // What the editor builds once the user first leaves it idle after its first paint.
    IdleSteps& getIdleWork() const { return *idleWork; }
    // The master section is folded: by the user's choice, or while a page that reaches across the
    // whole page area shows in a window too narrow for both.
    bool masterFolded() const;

private:
    std::unique_ptr<shell::IconButton> makeColumnButton(const char* picture, const char* caption);

    // The layer of the main window's fader area, as an index 0..10.
    static int currentLayer();
    void removeMousePad();
    void linkPages();
    void showSolo();
    void updateTitle();

    juce::DocumentWindow* const window;
    // The top-level window that the key mappings listen to.
    juce::Component::SafePointer<juce::Component> keyWindow;
    std::unique_ptr<KeymapComponent> keymap;
    ncl::Clistener compactListener{this, nullptr, -1};
    ncl::Clistener gammaListener{this, nullptr, -2};
    ncl::Clistener pageListener{this, nullptr, -3};
    ncl::Clistener selListener{this, nullptr, -3};
    ncl::Clistener sendpageListener{this, nullptr, -3};
    ncl::Clistener soloListener{this, nullptr, -4};
    ncl::Clistener sipListener{this, nullptr, -4};
    ncl::Clistener shownPageListener{this, nullptr, -5};
    std::unique_ptr<ChannelSection> channelSection;
    std::unique_ptr<FaderSection> faderSection;
    std::unique_ptr<MasterSection> masterSection;
    std::unique_ptr<MainViewport> viewport;
    std::unique_ptr<juce::ImageButton> foldButton;
    std::unique_ptr<shell::IconButton> editButton;
    std::unique_ptr<shell::IconButton> moveButton;
    std::unique_ptr<shell::TxtButton> clrSoloButton;
    std::array<std::unique_ptr<shell::TxtButton>, numLayers> layerButtons;
    std::unique_ptr<MousePad> mousePad;
    std::array<std::unique_ptr<sfc::Ckzt_user>, 4> userSections;
    std::vector<std::unique_ptr<ncl::Clistener>> heapListeners;
    std::unique_ptr<IdleSteps> idleWork;
    // The MIDI surfaces, gone first.
    std::unique_ptr<TavixHost> tavixHost;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};
