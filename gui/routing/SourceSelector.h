#pragma once

#include "core/ncl_listener.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/routing/AesDevChain.h"
#include "gui/routing/LkOptionbox.h"
#include "gui/routing/SourceBoxSmall.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/MuteSoloButton.h"
#include "gui/widgets/MyViewport.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cgroup;
class CparTag;
} // namespace ae

class SourceSelector;

// The 64 tiles of the shown group; it takes every click and drag over them.
class SourceBoxes : public juce::Component
{
public:
    static constexpr int numTiles = 64;

    SourceBoxes(SourceSelector& owner, ae::Cgroup* muteGroup, bool compact);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The first visible tile holding the point, or -1.
    int tileAt(juce::Point<int> p) const;
    // Around the owner's assigned tile (the pair of a two-channel channel source), or empty.
    juce::Rectangle<int> assignedFrame() const;

    std::array<std::unique_ptr<SourceBoxSmall>, numTiles> tiles;

private:
    SourceSelector& owner;
    ae::Cgroup* const muteGroup;
    bool dragMarking = false;
};

// The tags of the edited source, up to six, mute-group tags by their group's name.
class SourceTagBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    SourceTagBox();
    void setParam(ae::CparTag* tags);
    void paint(juce::Graphics& g) override;
    void listener_callback(int id, ncl::Cnode* node) override;

    std::array<juce::String, 8> texts;
    std::array<uint32_t, 8> colours{};

private:
    ae::CparTag* tags = nullptr;
    ncl::Clistener listener;
};

class SourceSelectorViewport : public juce::MyViewport
{
public:
    explicit SourceSelectorViewport(SourceSelector& owner) : owner(owner) {}
    void visibleAreaChanged(const juce::Rectangle<int>& area) override;

private:
    SourceSelector& owner;
};

// Picks one of the console's input sources from a grid of source tiles, one source group at a time.
// A tile click writes the owner's index, group and index parameters again; the mute-group variant
// toggles the source's membership instead. The owner (the parent, a message listener) hears of a
// pick by CallbackEvent(6, 1) and, on the source page, of a shown-group change by (6, 3).
class SourceSelector : public juce::Component,
                       public ncl::ClistenCallbackHandler,
                       public juce::MessageListener,
                       public juce::Button::Listener
{
public:
    enum SourceSelectType
    {
        InputPopup = 0,
        InputPage = 1,
        ExtFx = 2,
        UserPatch = 3,
        SourcePage = 4,
        OutputPage = 5,
        MuteGroup = 6
    };
    static constexpr int ownerEvent = 6;

    SourceSelector(SourceSelectType type, ae::Cgroup* muteGroup, bool multiSelection);
    ~SourceSelector() override;

    // Opens a channel-input picker for a target's group and index parameters in a call-out box at
    // `at`; the box owns it. Returns the selector.
    static SourceSelector* openFor(ncl::Cpar* group, ncl::Cpar* index, juce::Component& at);

    void setParams(ncl::Cpar* group, ncl::Cpar* index);
    void select(int index);
    void preselect();
    bool is_tagged(int index) const;
    void deselectAll();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message&) override {}

    // The shown group (1..18), its size and first id.
    int shownGroup() const;
    int count() const;
    int first() const;
    // The step of the index parameter while the owner's group is shown and the index is valid, else -1.
    int assignedIndex() const;
    ncl::Cpar* devParam() const { return dev; }

    const SourceSelectType type;
    ae::Cgroup* const muteGroup;
    const bool multiSelection;
    const int groupOffset;
    bool groupFollow = true;

    gui_modules::jButton groupButton;
    gui_modules::TextLabel groupCaption;
    gui_modules::TextLabel groupName;
    std::unique_ptr<SourceTagBox> tagBox;
    std::unique_ptr<gui_modules::MuteSoloButton> soloButton;
    std::unique_ptr<gui_modules::MultiSwitch> modeSwitch;
    std::unique_ptr<gui_modules::IconButton> noneButton;
    std::unique_ptr<gui_modules::IconButton> renameButton;
    std::unique_ptr<gui_modules::TextLabel> copyCaption;
    std::array<std::unique_ptr<gui_modules::TxtButton>, 2> copyButtons;
    SourceBoxes grid;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    std::unique_ptr<gui_modules::Meter> meter;
    std::unique_ptr<gui_modules::MeterScale> scale;
    SourceSelectorViewport viewport;
    std::unique_ptr<gui_modules::ActionButton> unassignButton;
    std::unique_ptr<AlertWin> alert;
    // Without a mute group only.
    std::unique_ptr<LkOptionbox> optionBox;
    std::unique_ptr<AesDevChain> devChain;

private:
    enum ListenerId
    {
        groupId = 0,
        indexId = 1,
        devId = 2,
        statusId = 3,
        soloId = 4,
        modeId = 5,
        unlockId = 6,
        copyId = 7
    };

    void currentSourceRefresh();
    void groupRefresh(bool rebindStatus);
    void sourceSoloFollow();
    void notifyOwner(int value, juce::Component* sender);
    bool assignedGroupShown() const;
    void unassignAll();

    std::unique_ptr<ncl::CparInt> ownDev;
    ncl::Cpar* dev = nullptr;
    ncl::Cpar* groupPar = nullptr;
    ncl::Cpar* indexPar = nullptr;
    ncl::Clistener groupListener;
    ncl::Clistener indexListener;
    ncl::Clistener devListener;
    ncl::Clistener cardListener;
    ncl::Clistener modelListener;
    ncl::Clistener statusListener;
    ncl::Clistener soloListener;
    ncl::Clistener modeListener;
    std::unique_ptr<ncl::Clistener> unlockListener;
    std::unique_ptr<ncl::Clistener> copyListener;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
