/*
 * Declares a JUCE component that sits between the user and the ncl model. Button clicks arrive
 * through buttonClicked and model nodes report through listener_callback, so a change can start
 * from either side. The section owns its child widgets through unique_ptr, and the accessors lend
 * them out by reference, valid no longer than the section itself. The plain state kept beside the
 * widgets is the folded flag and the strip number of the current target.
 */
#pragma once

#include "app/ShellWidgets.h"
#include "core/ncl_listener.h"
#include "gui/routing/TalkButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// Forward declarations are enough here because the header holds these classes only through
// pointers and references; code that calls into them needs their full headers.
class ChannelStrip;
class FaderChannelStrip;
class MainComponent;
namespace gui_modules
{
class Encoder;
class Meter;
class MeterScale;
class RadioButton;
class jButton;
} // namespace gui_modules

// The column at the main window's right edge: snapshot load and save, the scale selector, custom
// control windows, main meter, monitor and talkback choices, the master target (MAIN LR, mains,
// matrices, buses) whose strips it shows, and the mute groups. Compact, only RESIZE and the strips.
class MasterSection : public juce::Component,
                      public ncl::ClistenCallbackHandler,
                      public juce::Button::Listener
{
public:
    // Steps of `busmaster`.
    static constexpr int mainLR = 28;
    // The step ranges lie end to end: 16 to 19 match the four mButtons, 20 to 27 the eight
    // mxButtons, and mainLR follows at 28. Below them, 0 to 15 match the sixteen bButtons.
    // Resizing one of those arrays therefore means moving these constants too.
    static constexpr int firstMain = 16;
    static constexpr int firstMatrix = 20;

    explicit MasterSection(MainComponent* owner);
    // Must be defined where the forward-declared widget classes are complete, since destroying the
    // unique_ptr members needs their full types.
    ~MasterSection() override;

    void setCompactMode();
    void mainSelect(int n);
    void busSelect(int n);
    void mtxSelect(int n);
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // Shown folded: only RESIZE and the master strips.
    bool compact() const { return isCompact; }
    int getTargetStrip() const { return targetStrip; }
    shell::TxtButton& getResizeButton() const { return *resizeButton; }
    shell::TxtButton& getMainButton() const { return *mainButton; }
    // The index is not checked: n must be 0 to 3 here, and below the size of the matching array in
    // the accessors that follow. A negative n turns into a huge size_t.
    shell::TxtButton& getMButton(int n) const { return *mButtons[static_cast<size_t>(n)]; }
    shell::TxtButton& getMxButton(int n) const { return *mxButtons[static_cast<size_t>(n)]; }
    shell::TxtButton& getBButton(int n) const { return *bButtons[static_cast<size_t>(n)]; }
    shell::TxtButton& getMuteButton(int n) const { return *muteButtons[static_cast<size_t>(n)]; }
    TalkButton& getTalkButton(int n) const { return *talkButtons[static_cast<size_t>(n)]; }
    gui_modules::RadioButton& getMonitorButton(int n) const
    {
        return *monitorButtons[static_cast<size_t>(n)];
    }
    gui_modules::Meter& getMeter(int n) const { return *meters[static_cast<size_t>(n)]; }
    const shell::TextLabel& getMeterLabel() const { return *meterLabel; }
    gui_modules::Encoder& getSpeakerLevel() const { return *speakerLevel; }
    ChannelStrip& getMasterStrip() const { return *masterStrip; }
    FaderChannelStrip& getMasterFader() const { return *masterFader; }

private:
    void showTarget();
    void pointStrips(int strip);
    void targetClicked(int step, int strip, bool alwaysSelect);
    void setBusmaster(int step, int soloStrip);
    void updateMainCaption();
    void updateTargetCaptions();
    void updateMeterLabel();
    void updateCustomControls();
    void applyScale();
    void openMuteGroupEditor(int group);
    // Takes over ownership of the content, so the caller's pointer is empty after the std::move.
    void launch(std::unique_ptr<juce::Component> content, juce::Component& at);

    MainComponent* const owner;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    std::unique_ptr<shell::TxtButton> loadButton, saveButton, resizeButton;
    std::unique_ptr<gui_modules::Encoder> speakerLevel;
    std::array<std::unique_ptr<gui_modules::RadioButton>, 3> monitorButtons;
    std::array<std::unique_ptr<shell::IconButton>, 4> ccButtons;
    std::array<std::unique_ptr<gui_modules::Meter>, 2> meters;
    std::unique_ptr<gui_modules::MeterScale> meterScale;
    std::unique_ptr<shell::TextLabel> meterLabel;
    std::unique_ptr<gui_modules::jButton> meterSourceButton;
    std::array<std::unique_ptr<TalkButton>, 2> talkButtons;
    std::unique_ptr<shell::IconButton> mainFaderPicker;
    std::unique_ptr<shell::TxtButton> mainButton;
    std::array<std::unique_ptr<shell::TxtButton>, 4> mButtons;
    std::array<std::unique_ptr<shell::TxtButton>, 8> mxButtons;
    std::array<std::unique_ptr<shell::TxtButton>, 16> bButtons;
    std::array<std::unique_ptr<shell::TxtButton>, 8> muteButtons;
    std::unique_ptr<ChannelStrip> masterStrip;
    std::unique_ptr<FaderChannelStrip> masterFader;
    bool isCompact = false;
    // A strip number, on another scale than the busmaster steps: it starts at 64, while the
    // highest step named above is 28.
    int targetStrip = 64;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MasterSection)
};
