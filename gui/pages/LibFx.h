#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The FX page of the library view: saves one effect unit as an effect preset, loads a preset into
// a unit, shows which effect model a preset holds and re-targets an effect scene of the editor's
// show to another unit.
class LibFx : public LibraryPage,
              public ncl::ClistenCallbackHandler,
              public juce::MessageListener,
              public juce::Button::Listener
{
public:
    // The target unit, step index 0..15; shared with the library view's ADD.
    static ncl::CparInt& fxidx();

    LibFx(int w, int h, juce::File (*baseFolder)());
    ~LibFx() override;

    void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void paint(juce::Graphics& g) override;

    // The preview row of unit 1's model whose long name is `info` (the last that matches), or -1.
    static int previewFor(const juce::String& info);
    // Line 2 of the LOAD FX PRESET question for unit `unit`.
    static juce::String loadText(int unit);
    // What the library view's ADD of the effect preset at `path` takes from this page: the target
    // unit and the preset's model name. Away from this page the preset's own unit becomes the target.
    static void fillScene(ce::SceneRecord& scene, const juce::String& path);
    // Saves the target unit under `name` (no extension); a saved preset joins the edited show.
    void savePreset(const juce::String& name);

    int getPreview() const { return previewCode; }

    const std::unique_ptr<ncl::CparStr> presetName;
    gui_modules::ActionButton saveButton;
    gui_modules::ActionButton loadButton;
    gui_modules::ActionButton sceneButton;
    FxSlotFrame unitFrame;
    gui_modules::TextLabel modelLabel;

private:
    void load();
    void loadNow();
    void writePreset(const juce::String& file);
    void addEntry(const juce::String& path);

    juce::File (*const baseFolder)();
    juce::String presetPath;
    ce::SceneRecord* sceneItem = nullptr;
    int previewCode = -1;
    std::unique_ptr<UserUi::Question> question;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    // The page's editors go before the parameters they edit.
    CallOuts callOuts;
};
