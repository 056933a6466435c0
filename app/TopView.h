#pragma once

#include "app/MainSoFFrame.h"
#include "app/ShellWidgets.h"
#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class MainComponent;
namespace ae
{
class Cchannel;
}
namespace gui_modules
{
class TextStatusBox;
}

// The bar above the pages: what the selected channel or the page edits, the channel's safe, the
// library's show and scene or the player's file, the network state and the page's context buttons,
// with the sends-on-fader frame over its name area.
class TopView : public juce::Component,
                public ncl::ClistenCallbackHandler,
                public juce::Button::Listener,
                public juce::Timer
{
public:
    static constexpr int holdMs = 750;

    // A picture of the card and USB area: drawn whole with its top left at `at`, or, for a frame of
    // 0 or more, that frame of a strip of frames of the size of `at`; a tint of 0 draws it as it is.
    struct MediaPicture
    {
        juce::String picture;
        juce::Rectangle<int> at;
        int frame;
        uint32_t tint;
    };
    // What the card and USB area shows: nothing while offline.
    static std::vector<MediaPicture> mediaPictures();

    explicit TopView(MainComponent* owner);
    ~TopView() override;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    MainSoFFrame& getSoFFrame() { return *frame; }
    const shell::TextLabel& getNumberLabel() const { return *numberLabel; }
    const shell::TextLabel& getNameLabel() const { return *nameLabel; }
    const shell::TextLabel& getFirstLine() const { return *firstLine; }
    const shell::TextLabel& getSecondLine() const { return *secondLine; }
    shell::IconButton& getLockButton() const { return *lockButton; }
    shell::IconButton& getGlobalButton() const { return *globalButton; }
    shell::IconButton& getRoutingButton(int k) const { return *routingButtons[static_cast<size_t>(k)]; }
    // Channel initialise, channel copy, page set-up.
    shell::IconButton& getToolButton(int k) const { return *toolButtons[static_cast<size_t>(k)]; }
    // Mix view, fader layers, mute groups.
    shell::IconButton& getMixButton(int k) const { return *mixButtons[static_cast<size_t>(k)]; }
    uint32_t getChannelColour() const { return channelColour; }
    bool isAltCapable() const { return altCapable != 0; }
    bool isAltActive() const { return altActive != 0; }
    int getSavedPage() const { return savedPage; }
    gui_modules::TextStatusBox& getStatusBox(int k) const { return *statusBoxes[static_cast<size_t>(k)]; }

private:
    void pageChange();
    void channelChange();
    void bindSlots();
    void releaseByPage();
    void sourceChange();
    void channelName(ae::Cchannel* strip);
    void paintNameArea(juce::Graphics& g, int p);
    void paintMedia(juce::Graphics& g);
    static MediaPicture usbPicture();
    void lockUpdate();
    void nameUpdate();
    void textLines();
    void globalUpdate();
    void statusTexts();
    void networkUpdate();
    void openCustomization();
    void openCard();
    void launch(std::unique_ptr<juce::Component> content, juce::Component& at);

    MainComponent* const owner;
    const juce::Rectangle<float> nameArea{4, 4, 448, 40};
    uint32_t channelColour;
    // The selected channel has an alternative input, and it is switched on.
    uint8_t altCapable = 0;
    uint8_t altActive = 0;
    int savedPage = -1;
    juce::Point<int> pressAt;
    std::unique_ptr<shell::TextLabel> numberLabel, nameLabel, firstLine, secondLine;
    // Where the scene lines stand: the first lower while a next scene shows under it, the second
    // right of the name area while the scene box takes its place.
    int firstLineY = 20;
    bool secondLineHigh = false;
    std::unique_ptr<shell::IconButton> lockButton, globalButton, prevButton, nextButton;
    std::array<std::unique_ptr<shell::IconButton>, 3> routingButtons;
    std::array<std::unique_ptr<shell::IconButton>, 3> toolButtons;
    std::array<std::unique_ptr<shell::IconButton>, 3> mixButtons;
    // CLK, INT, ports A, B, C, LK and MSD.
    std::array<std::unique_ptr<gui_modules::TextStatusBox>, 7> statusBoxes;
    std::unique_ptr<MainSoFFrame> frame;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
    ncl::Clistener colourSlot{this, nullptr, 4};
    ncl::Clistener nameSlot{this, nullptr, 5};
    ncl::Clistener iconSlot{this, nullptr, 6};
    ncl::Clistener sourceSlot{this, nullptr, 4};
    ncl::Clistener altSlot{this, nullptr, 4};
    ncl::Clistener lockSlot{this, nullptr, 11};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TopView)
};
