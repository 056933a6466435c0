#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "core/user_ui.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SnapshotScopeDot.h"
#include "gui/fx/FxSlotFrame.h"
#include "gui/library/LibraryPage.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class LibChannel;

// The sliding panel of the channel preset page: for the pre and the post insert, the preset's
// effect model and the effect unit it goes to.
class LibChannelPrePost : public juce::Component
{
public:
    explicit LibChannelPrePost(LibChannel& owner);
    void paint(juce::Graphics& g) override;

    LibChannel& owner;
    std::array<std::unique_ptr<FxSlotFrame>, 2> slotFrames;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 2> modelLabels;
};

// The CHAN page of the library view: saves one strip as a channel preset, loads a preset into a
// strip, and edits what a load restores (the scope) and which effect units the preset's insert
// effects go to, for a preset file or a channel scene of the editor's show.
class LibChannel : public LibraryPage,
                   public ncl::ClistenCallbackHandler,
                   public juce::MessageListener,
                   public juce::Button::Listener,
                   public juce::Timer
{
public:
    static constexpr int numDots = 18;
    static constexpr int panelShown = 120;
    static constexpr int panelHidden = 306;
    static constexpr int panelStep = 31;
    static constexpr int slideMs = 50;
    // Dots that stand for a whole scope string.
    static constexpr int mainDot = 11, sendDot = 12, feedDot = 17, preDot = 6, postDot = 7;

    // The page's choices, shared with the library view's ADD.
    struct Scope
    {
        Scope();
        // Target strip: step index 0..75.
        const std::unique_ptr<ncl::CparInt> chidx;
        const std::unique_ptr<ncl::CparStr> content;
        const std::unique_ptr<ncl::CparStr> mainsend;
        const std::unique_ptr<ncl::CparStr> send;
        const std::unique_ptr<ncl::CparStr> feed;
        // Effect unit 1..16 of the pre [0] and post [1] insert, 0 none.
        const std::array<std::unique_ptr<ncl::CparInt>, 2> fx;
        // Insert model stored in the preset: row n-1 of unit 1's model list, 0 none.
        const std::array<std::unique_ptr<ncl::CparInt>, 2> mdl;
    };
    static Scope& scope();

    LibChannel(int w, int h, juce::File (*baseFolder)());
    ~LibChannel() override;

    void updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path) override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& message) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // Line 2 of the FX ENGINE IN USE question for the current choices and target strip; empty when
    // no chosen unit is inserted on another strip.
    static juce::String fxInUseText(int targetStrip);
    // The SEND popup's availability: a space marks a send the preset's kind does not have.
    static juce::String sendsAvailable(int kind);
    // Line 2 of the LOAD CHANNEL question.
    static juce::String loadText(int targetStrip);
    // Saves the target strip under `name` (no extension) in the library folder; a saved preset is
    // added to the editor's show while it is edited.
    void savePreset(const juce::String& name);
    // Adds a saved preset as a scene after the show's cursor.
    void addEntry(const juce::String& path);
    // What the library view's ADD of the channel preset at `path` takes from this page: the target
    // strip, the scopes and the effect units. Away from this page the preset's stored ones are read
    // into the page's choices first.
    static void fillScene(ce::SceneRecord& scene, const juce::String& path);

    int getPanelY() const { return panelY; }
    int getPanelTarget() const { return panelTarget; }
    int getPreview(int i) const { return previewCode[static_cast<size_t>(i)]; }
    int getPresetType() const { return chType; }

    const std::unique_ptr<ncl::CparStr> presetName;
    const std::unique_ptr<ncl::CparBool> presetShown;
    gui_modules::ActionButton saveButton;
    gui_modules::ActionButton scopeButton;
    gui_modules::ActionButton loadButton;
    gui_modules::ActionButton sceneButton;
    ChannelSelBox chanBox;
    std::array<std::unique_ptr<SnapshotScopeDot>, numDots> dots;
    gui_modules::IconButton noneButton;
    gui_modules::IconButton allButton;
    LibChannelPrePost prePost;

private:
    // The target strip, the scopes and the effect units and models of the page's choices.
    static void copyChoices(ce::SceneRecord& scene);
    void slide(int target);
    void step();
    void refresh(int id);
    void fillRow(int i);
    bool changed() const;
    void load();
    void loadNow();
    void askToOverwrite(const juce::String& file);
    void writePreset(const juce::String& file);
    void updateScope();
    void updateScene();
    void setAll(char c);
    SnapshotScopeDot* dotAt(juce::Point<int> p) const;
    void openStrings(int dot);

    juce::File (*const baseFolder)();
    juce::String presetPath;
    int chType = 0;
    // The insert whose unit the FX slot popup chooses: 0 pre, 1 post.
    int fxTarget = 0;
    ce::SceneRecord* sceneItem = nullptr;
    ce::SceneRecord reference{};
    bool presetSelected = false;
    std::array<int, 2> previewCode{-1, -1};
    int panelY = panelHidden;
    int panelTarget = panelHidden;
    bool dragState = false;
    bool dragging = false;
    std::unique_ptr<UserUi::Question> question;
    std::string sendAvail;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    // The page's editors go before the parameters they edit.
    CallOuts callOuts;
};
