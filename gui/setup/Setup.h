#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/library/SnapshotScopeEdit.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TabField.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class MainComponent;
class ConnectPage;
class SetupGeneral;
class SetupAudio;
class SetupRemote;

namespace ce
{
class Cscopes;
}

// The one connection page; null until the set-up window has built it. The link's discovery replies
// reach the page through it.
extern ConnectPage* connectPage;

// The set-up window: four tabs over the connection, general, audio and remote pages, and the tool
// buttons that initialise the console and edit or reset the key mappings.
class Setup : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // The application's command manager, whose key mappings the two key buttons edit; set by the
    // application, as this layer cannot reach it.
    static juce::ApplicationCommandManager* commandManager;

    static constexpr int numTabs = 4;

    explicit Setup(MainComponent* main);
    ~Setup() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;

    // Page k of the tabs (0 connection .. 3 remote).
    juce::Component* page(int k) const;

    std::unique_ptr<gui_modules::TabField> tabs[numTabs];
    std::unique_ptr<ConnectPage> connect;
    std::unique_ptr<SetupGeneral> general;
    std::unique_ptr<SetupAudio> audio;
    std::unique_ptr<SetupRemote> remote;
    std::unique_ptr<ce::Cscopes> scopes;
    std::unique_ptr<gui_modules::IconButton> initConsole;
    std::unique_ptr<gui_modules::IconButton> shortcutKeys;
    std::unique_ptr<gui_modules::IconButton> initKeys;
    // The window is built hidden at start; its pictures are decoded when it is first shown.
    bool picturesAttached = false;
    // Never shown: the scope editor clicks it to confirm the initialisation.
    gui_modules::jButton trigger;
    // The INIT CONSOLE scope editor while its call-out is open; it watches `scopes`.
    juce::Component::SafePointer<SnapshotScopeEdit> scopeEditor;

private:
    void showTab();
    void openKeymapEditor();
    void askResetKeys();

    ncl::Clistener tabListener;
};

// The key-mapping editor of the application's commands, shown in a call-out.
class KeymapEditor : public juce::Component
{
public:
    explicit KeymapEditor(juce::KeyPressMappingSet& mappings);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::KeyMappingEditorComponent editor;
};
