#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/routing/AesDevChain.h"
#include "gui/routing/LkOptionbox.h"
#include "gui/routing/OutputBoxSmall.h"
#include "gui/routing/SourceSelector.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/MyViewport.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace ae
{
class Ciooutnode;
class Csource;
} // namespace ae

class OutputEdit;

// The tiles of the shown output group; it frames the edited output's tile.
class OutputBoxes : public juce::Component
{
public:
    static constexpr int numTiles = 64;

    explicit OutputBoxes(OutputEdit& owner);
    void paint(juce::Graphics& g) override;
    void resized() override;

    std::array<std::unique_ptr<OutputBoxSmall>, numTiles> tiles;

private:
    OutputEdit& owner;
};

// The "OUTPUT GROUP" page: the outputs of one group as tiles and a source selector that routes a
// source to the edited output, guarded by the routing unlock flag.
class OutputEdit : public juce::Component,
                   public juce::MessageListener,
                   public ncl::ClistenCallbackHandler,
                   public juce::Button::Listener
{
public:
    OutputEdit();
    ~OutputEdit() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void handleMessage(const juce::Message& m) override;

    // The shown output group, 0..10.
    int shownGroup() const;
    int shownCount() const;
    // The shown group when the edited output was chosen.
    int editedGroup() const { return editGroup; }
    // The left edges of the output pairs that carry a headphone mark in the shown group.
    std::vector<int> headphoneMarks() const;

    ncl::CparInt selectorGroup{nullptr, "", nullptr, 0, 0, 18};
    ncl::CparInt selectorInput{nullptr, "", nullptr, 0, 1, 64};
    ncl::CparBool autoIncrement{nullptr, "", nullptr, 0};
    SourceSelector selector;
    gui_modules::TextLabel title;
    gui_modules::TextLabel groupName;
    gui_modules::jButton groupButton;
    OutputBoxes grid;
    juce::MyViewport viewport;
    std::unique_ptr<gui_modules::IconButton> autoButton;
    std::unique_ptr<gui_modules::IconSwitch> lockSwitch;
    std::unique_ptr<LkOptionbox> optionBox;
    std::unique_ptr<AesDevChain> devChain;

private:
    enum ListenerId
    {
        outidxId = 0,
        outputId = 1,
        groupId = 2,
        unlockId = 3,
        statusId = 4,
        autoId = 5
    };

    ae::Ciooutnode* editedOutput() const;
    ae::Csource* routedSource() const;
    bool unlocked() const;
    // The selector's parameters follow the edited output's source; when locked its group view
    // jumps there.
    void followRouting();
    void selectorVisibility();
    void groupRefresh(bool rebindStatus);

    int editGroup = 0;
    ncl::Clistener outputListener;
    ncl::Clistener statusListener;
    ncl::Clistener outidxListener;
    ncl::Clistener outgroupListener;
    ncl::Clistener unlockListener;
    ncl::Clistener cardListener;
    ncl::Clistener autoListener;
};
