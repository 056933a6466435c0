#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/dialogs/SnapshotScopeDot.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ce
{
class Cscopes;
}
// The editor of one whole scope set: rows of dots that clicks and drags set and clear, compared in
// the recall and safes modes with the console's safes. Shown by its opener in a call-out box.
class SnapshotScopeEdit : public juce::Component,
                          public ncl::ClistenCallbackHandler,
                          public juce::Button::Listener
{
public:
    // 0 plain scope, 1 the console's safes, 2 recall, 3 console initialisation.
    using EditMode = int;
    // 0 the action posts nothing; 1 and 2 post the action code to the owner.
    using EditType = int;

    static constexpr int numDots = 170;
    static constexpr int maxDots = 180;

    explicit SnapshotScopeEdit(juce::Button* opener);
    ~SnapshotScopeEdit() override;

    // A null text hides the action button and changes nothing else.
    void set_action_btn(const char* text, juce::Image image, juce::Component* owner, int code, EditType type);
    void set_cancel_btn(juce::Component* owner, int code);
    void set_close_btn(juce::Component* owner, int code);
    // Binds every dot to scopes (null unbinds them all) and applies the mode; may run again.
    void configure(ce::Cscopes* scopes, EditMode mode);

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    SnapshotScopeDot* dot(int i) const { return i >= 0 && i < dotCount ? dots[i].get() : nullptr; }
    int getDotCount() const { return dotCount; }
    bool contentsShown() const { return showContents; }
    EditMode getMode() const { return mode; }

    // Positions in the dot array.
    int customDot = 0;
    int mainSendDot = 0;
    int busSendDot = 0;
    int firstAreaDot = 0;
    int firstContentsDot = 0;
    int firstSourceDot = 0;
    int firstOutputDot = 0;
    int firstSetupDot = 0;

    std::unique_ptr<gui_modules::IconButton> noneButton;
    std::unique_ptr<gui_modules::IconButton> allButton;
    std::unique_ptr<gui_modules::IconButton> contentsNoneButton;
    std::unique_ptr<gui_modules::IconButton> contentsAllButton;
    std::unique_ptr<gui_modules::IconButton> closeButton;
    std::unique_ptr<gui_modules::ActionButton> actionButton;
    std::unique_ptr<gui_modules::IconButton> noGlobButton;
    std::unique_ptr<SnapshotScopeSubSelect> popup;

private:
    // Which string of a scope set a dot stands for, and its character (-1: the whole string).
    struct Binding
    {
        int row;
        int group;
        int bit;
        bool contents;
    };

    int addDot(std::unique_ptr<SnapshotScopeDot> d, int x, int y, Binding binding);
    static ncl::Cpar* stringOf(ce::Cscopes* set, const Binding& b);
    void setAll(int from, bool on);
    SnapshotScopeDot* dotAt(juce::Point<int> p) const;
    int popupKind(int i) const;
    int actionX() const;
    void endModal();

    juce::Component::SafePointer<juce::Button> opener;
    ncl::Clistener noGlobListener;
    std::array<std::unique_ptr<SnapshotScopeDot>, maxDots> dots;
    std::array<juce::Point<int>, maxDots> places;
    std::array<Binding, maxDots> bindings{};
    int dotCount = 0;
    ce::Cscopes* scopes = nullptr;
    EditMode mode = 0;
    juce::Component* closeOwner = nullptr;
    int closeCode = 0;
    int actionCode = 0;
    juce::Component::SafePointer<juce::Component> actionOwner;
    EditType editType = 0;
    bool dragValue = false;
    bool dragging = false;
    bool showContents = true;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
