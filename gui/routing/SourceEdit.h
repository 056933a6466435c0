#pragma once

#include "core/ncl_listener.h"
#include "gui/dialogs/SourceIconCol.h"
#include "gui/routing/DirSourceSelector.h"
#include "gui/routing/SourceSelector.h"
#include "gui/routing/SourceSelectorOvl.h"
#include "gui/widgets/TabField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ncl
{
class Cpar;
}

namespace ae
{
class Csource;
}

class SourceControl;
class TagEditor;

// The source page: a selector of the console's input sources on the left, and on the right the
// edited source's settings, icon and colour, and tags. Changes of the edited source are copied to
// the other marked sources of its group. The page follows the selected input or aux channel to the
// source that feeds it.
class SourceEdit : public juce::Component, public juce::MessageListener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numFollowed = 11;

    enum ListenerId
    {
        srcidxId = 0,
        selidxId = 1,
        tabidxId = 2,
        popupId = 3,
        firstFollowId = 10
    };
    enum Tab
    {
        settingsTab = 0,
        iconColorTab = 1,
        tagsTab = 2
    };

    SourceEdit();
    ~SourceEdit() override;

    // The parameter of a source that follow listener `firstFollowId + k` watches, or null.
    static ncl::Cpar* followedPar(ae::Csource& s, int k);

    // Whether input j of the edited group is marked. Marks are those of the group the selector
    // shows, so none count while it shows another group.
    bool isMarked(int j) const;
    ae::Csource* editedSource() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void handleMessage(const juce::Message& message) override;

    SourceSelector selector{SourceSelector::SourcePage, nullptr, true};
    std::unique_ptr<SourceControl> control;
    std::unique_ptr<SourceIconCol> iconCol;
    std::unique_ptr<TagEditor> tagEditor;
    std::array<std::unique_ptr<gui_modules::TabField>, 3> tabs;
    SourceEditOvl overlay;
    // The picker of the strip a user signal 1..24 taps.
    DirSourceSelector tapPicker{1400, 440, 0};
    // The picker of the input a user patch (user signals 25..56) returns.
    SourceSelectorOvl patchPicker{SourceSelector::UserPatch, 400, 0};

private:
    void sourceChanged();
    void tabChanged();
    void channelFollow();
    void copyToMarked(int k);
    void userSignalPicker();

    int displayedGroupMark = 0;
    ncl::Clistener srcidxListener;
    ncl::Clistener selidxListener;
    ncl::Clistener tabidxListener;
    ncl::Clistener popupListener;
    std::array<std::unique_ptr<ncl::Clistener>, numFollowed> followListeners;
};
