#pragma once

#include "gui/dialogs/SnapshotScopeDot.h"
#include "gui/widgets/CloseOnRelease.h"
#include "gui/widgets/IconButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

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
    void resized() override;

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

    // Where dot j of the shown string goes.
    juce::Point<int> dotPlace(int j) const;

    int shownKind = 0;
    int shownDots = 0;
    int boxX = 0;
    int boxY = 0;
    int boxW = 456;
    int boxH = 80;
    const char* title = "";
    bool dragValue = false;
    bool dragging = false;
    const bool modal;

    // A press that closes the pop-up closes it on the release.
    CloseOnRelease closer{*this};
};
