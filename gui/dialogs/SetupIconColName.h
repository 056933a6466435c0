#pragma once

#include "core/ncl_listener.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/dialogs/IconSelector.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ae
{
class Cchannel;
class Cgroup;
} // namespace ae

// The editor of a strip's, a DCA's or a mute group's name, icon and colour, shown by its opener in a
// call-out box. Every change goes straight into the model. An input or aux channel whose
// customization link is on edits its active source instead of itself.
class SetupIconColName : public juce::Component,
                         public ncl::ClistenCallbackHandler,
                         public juce::Button::Listener,
                         public juce::TextEditor::Listener
{
public:
    enum class Target
    {
        none,
        strip,
        dca,
        muteGroup
    };

    static constexpr int swatchCount = 18;
    static constexpr int nameLength = 16;
    static constexpr int muteGroupNameLength = 8;

    SetupIconColName();
    ~SetupIconColName() override;

    void setChannel(int stripIndex);
    void setDca(int dca);
    void setMuteGroup(int group);

    static juce::Rectangle<int> swatchBounds(int j);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override {}
    void textEditorFocusLost(juce::TextEditor&) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    const std::unique_ptr<AlertWin> confirmBox;
    gui_modules::IconSelector iconPicker;
    ncl::Cpar* nameParam = nullptr;
    gui_modules::TextLabel numberLabel;
    juce::TextEditor nameEditor;
    gui_modules::IconButton clearButton;
    gui_modules::IconButton prevButton;
    gui_modules::IconButton nextButton;
    gui_modules::IconButton lightButton;
    gui_modules::IconButton linkButton;
    gui_modules::IconButton allButton;
    gui_modules::IconButton noneButton;
    gui_modules::IconButton closeButton;
    gui_modules::IconSwitch monSwitch;
    gui_modules::TextLabel soloLabel;
    gui_modules::TextLabel busLabel;
    gui_modules::TextLabel linkNote;
    std::array<std::unique_ptr<gui_modules::jButton>, swatchCount> swatches;
    ae::Cchannel* targetStrip = nullptr;
    ae::Cgroup* targetDca = nullptr;
    int targetIndex = -1;
    Target target = Target::none;

private:
    // The colour being edited: the one the colour listener watches.
    ncl::Cpar* editedColour() const;
    bool linkOn() const;
    void showLinkNote();
    void edit(ncl::Cpar* name, ncl::Cpar* icon, ncl::Cpar* colour);
    void commitName();
    void step(int delta);
    void askLink(int code);
    void setAllLinks(int pos);

    ncl::Clistener colourListener{this, nullptr, 0};
    ncl::Clistener nameListener{this, nullptr, 3};
    ncl::Clistener iconListener{this, nullptr, 1};
    ncl::Clistener linkListener{this, nullptr, 2};

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
