#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/ActionButton.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ce
{
class Cscopes;
}

// One square dot over one character of a scope string, or over the whole string (a group dot). It
// only shows the state; its owner hit-tests and calls set_state.
class SnapshotScopeDot : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int size = 52;

    // Text dot showing index + 1.
    SnapshotScopeDot(const char* caption, int index, bool border);
    // Text dot showing `text`.
    SnapshotScopeDot(const char* caption, const char* text, bool border);
    // Icon dot of dotSize x dotSize with the caption at the bottom.
    SnapshotScopeDot(int dotSize, const char* caption, juce::Image icon, bool border);
    ~SnapshotScopeDot() override;

    void configure(const char* caption, ncl::Cpar* par, ncl::Cpar* compare, int index, bool contents);
    void configure(const char* caption, const char* text, ncl::Cpar* par, ncl::Cpar* compare, int index,
                   bool contents);
    // A group dot showing `text`.
    void configure(const char* text, ncl::Cpar* par, ncl::Cpar* compare, bool contents);
    void configure(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contents);

    bool is_on() const;
    void set_state(bool on);

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    ncl::Cpar* getPar() const;
    ncl::Cpar* getCompare() const;
    int getIndex() const { return bitIndex; }
    // 0 not in scope, 1 partly, 2 in scope, 3 in scope but partly blocked by the console's safes,
    // 4 all blocked (safe), 5 partly safe.
    int getState() const { return state; }
    bool isGroup() const { return bitIndex < 0; }
    bool isContents() const { return contents; }

    std::unique_ptr<gui_modules::TextLabel> caption;
    // Absent on icon dots.
    std::unique_ptr<gui_modules::TextLabel> value;

private:
    void bind(ncl::Cpar* par, ncl::Cpar* compare, int index, bool contentColours);
    int computeState() const;

    ncl::Clistener mainListener;
    ncl::Clistener compareListener;
    juce::Image icon;
    int bitIndex = -1;
    int state = 0;
    bool contents = false;
    bool groupMark = false;
    const bool border;
};

// The popup over a group dot: one dot per character of the group's string (up to 68).
class SnapshotScopeSubSelect : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int numDots = 68;

    // modal: shown inside a modal parent, which CLOSE and a press outside the box end; otherwise
    // those hide the popup.
    explicit SnapshotScopeSubSelect(bool modal);
    ~SnapshotScopeSubSelect() override;

    // Lays the popup out at (x, y) for `par`; kind selects captions and placement (1 custom,
    // 2 main sends, 3 bus/matrix sends, 4 a 68-character send string, 8..15 fader area kind-8,
    // 100+ source group kind-99, 200+ output group kind-200). avail may be null.
    void configure(int x, int y, ncl::Cpar* par, ncl::Cpar* compare, int kind, const char* avail);

    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    // The box as laid out by configure (the header band is above it).
    juce::Rectangle<int> box() const;
    const char* getTitle() const { return title; }

    std::array<std::unique_ptr<SnapshotScopeDot>, numDots> dots;
    std::unique_ptr<gui_modules::IconButton> noneButton;
    std::unique_ptr<gui_modules::IconButton> allButton;
    std::unique_ptr<gui_modules::IconButton> closeButton;

private:
    void close();
    SnapshotScopeDot* dotAt(juce::Point<int> p) const;

    int boxX = 0;
    int boxY = 0;
    int boxW = 456;
    int boxH = 80;
    const char* title = "";
    bool dragValue = false;
    bool dragging = false;
    const bool modal;
};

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
};
