/*
 * Builds the controls for one send and keeps them consistent with each other. The switches and the
 * encoder are handed the send's parameters directly, while three listeners with one shared id lead
 * to a single callback that works out the dependencies again from the current values. The mode
 * decides whether the mute option is greyed, the pan link whether the pan can be moved, and the
 * target's mono flag whether the pan is shown. A null send is accepted and leaves the controls
 * without parameters.
 */
#include "gui/channel/SendOptions.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/channel/SendModel.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"

namespace
{
constexpr int tapMode = 0;
// Indexed by the mode's position, as are the colours below, so both must keep the order of the
// mode constants in SendModel.h.
const char* const modeTexts[3] = {"TAP", "POST", "GROUP"};
const uint32_t sendModeColours[3] = {colours::red, colours::green, colours::azure};

std::unique_ptr<gui_modules::TextLabel> optionCaption(int w, float font, const char* text)
{
    return std::make_unique<gui_modules::TextLabel>(w, 36, font, colours::lightGrey, text,
                                                    juce::Justification::centredLeft);
}
} // namespace

// Indexed by the pan link's position; SendStrip::reactLink colours positions 1 and 2 on the same
// understanding.
const char* const SendOptions::panlinkopts[3] = {"OFF", "ON", "REV"};

// The order counts: widgets first, then the size, then the listener bindings, and last a callback
// made by hand. That callback sets the first state, reading the parameters back from the
// listeners, so it must follow the bindings.
SendOptions::SendOptions(int width, int height, ae::Cchsend* s, unsigned int index)
    : send(s), sendIndex(index), modeListener(this, nullptr, 0), monoListener(this, nullptr, 0),
      linkListener(this, nullptr, 0)
{
    setName("SendOptions");
    title = optionCaption(width - 108, 24.0f, "SEND OPTIONS");
    close = std::make_unique<gui_modules::IconButton>(
        100, 36, gui_modules::Pictures::get("doneButtonX16Y16_png"), "CLOSE",
        gui_modules::IconButton::Style::nameBeside, colours::lightGrey, colours::black, colours::midGrey);
    close->addListener(this);
    modeCaption = optionCaption(312, 18.0f, "MODE");
    for (int p = 0; p < 3; p++)
        modes[static_cast<size_t>(p)] = std::make_unique<gui_modules::RadioSwitch>(
            80, 36, p, modeTexts[p], send != nullptr ? send->mode : nullptr, sendModeColours[p]);
    ignoreMuteCaption = optionCaption(212, 18.0f, "IGNORE CHANNEL MUTE");
    ignoreMute = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, send != nullptr ? send->pon : nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::lemon);
    panLinkCaption = optionCaption(212, 18.0f, "LINK PAN TO CHANNEL");
    panLink = std::make_unique<gui_modules::MultiSwitch>(156, 36, gui_modules::MultiSwitch::Layout::row3,
                                                         send != nullptr ? send->plink : nullptr, panlinkopts,
                                                         false);
    panLink->setColors(colours::dimGrey, colours::leafGreen, colours::red, 1, 1);
    pan =
        std::make_unique<gui_modules::Encoder>(width - 16, 36, gui_modules::Encoder::Style::dotWithCentreMark,
                                               send != nullptr ? send->pan : nullptr);
    pan->indicatorColour = colours::white;
    // A double click returns the pan to its middle step; the division is whole, so 100 and 101
    // steps both give 50.
    if (send != nullptr && send->pan != nullptr)
        pan->setDoubleClickReturnValue(true, static_cast<double>(send->pan->steps() / 2));

    addAndMakeVisible(*title);
    addAndMakeVisible(*close);
    addAndMakeVisible(*modeCaption);
    for (auto& m : modes) addAndMakeVisible(*m);
    addAndMakeVisible(*ignoreMuteCaption);
    addAndMakeVisible(*ignoreMute);
    addAndMakeVisible(*panLinkCaption);
    addAndMakeVisible(*panLink);
    addAndMakeVisible(*pan);
    // Calls resized, which dereferences the widgets, so they must all exist by now.
    setSize(width, height);

    if (send != nullptr)
    {
        modeListener.reassign(send->mode);
        linkListener.reassign(send->plink);
    }
    // The mono flag belongs to the bus or matrix that is fed, not to the send: send 18 looks at
    // buses[22]. Where there is no target the listener stays unbound and the pan stays visible.
    if (ae::Cchannel* target = sendmodel::target(static_cast<int>(sendIndex)))
        monoListener.reassign(target->busmono);
    listener_callback(0, nullptr);
}

// Runs while the widgets still exist: no control of this panel is left as the active one, and the
// listeners are bound to nothing before the members go.
SendOptions::~SendOptions()
{
    gui_modules::setActiveControl(nullptr);
    for (ncl::Clistener* l : {&modeListener, &monoListener, &linkListener}) l->reassign(nullptr);
}

// A missing mode counts as not TAP and greys the mute switch; a missing link or mono flag leaves
// the pan enabled and visible. For example, POST with link REV and mono off gives a greyed mute
// switch and a pan that is shown but disabled.
void SendOptions::listener_callback(int id, ncl::Cnode*)
{
    if (id != 0) return;
    const auto* mode = static_cast<ncl::Cpar*>(modeListener.get_par());
    const bool tap = mode != nullptr && mode->getPos() == tapMode;
    ignoreMuteCaption->setColour(juce::Label::textColourId,
                                 juce::Colour(tap ? colours::lightGrey : colours::dimGrey));
    ignoreMute->setGreyed(!tap);
    const auto* link = static_cast<ncl::Cpar*>(linkListener.get_par());
    pan->setEnabled(link == nullptr || link->getPos() == 0);
    const auto* mono = static_cast<ncl::Cpar*>(monoListener.get_par());
    pan->setVisible(mono == nullptr || mono->getPos() == 0);
}

void SendOptions::buttonClicked(juce::Button* b)
{
    if (b != close.get()) return;
    closer.close();
}

void SendOptions::resized()
{
    const int w = getWidth();
    // The captions reach under the switches of their rows.
    layout::apply({
        {"title", *title, {4, 4, w - 108, 36}},
        {"close", *close, {w - 106, 4}},
        {"mode caption", *modeCaption, {8, 52, 312, 36}, layout::Overlap::group1},
        {"ignore mute caption", *ignoreMuteCaption, {8, 92, 212, 36}},
        {"ignore mute", *ignoreMute, {316, 92}},
        {"pan link caption", *panLinkCaption, {8, 132, 212, 36}, layout::Overlap::group2},
        {"pan link", *panLink, {204, 132}, layout::Overlap::group2},
        {"pan", *pan, {8, 186}},
    });
    // The switches start at x = 124, 202 and 280. At 80 wide and 78 apart, neighbours share two
    // pixels, and all three lie over the mode caption.
    for (int p = 0; p < 3; p++)
        layout::apply(
            {{"mode", *modes[static_cast<size_t>(p)], {124 + 78 * p, 52}, layout::Overlap::group1}});
}

// The black bar backs the title row, which ends at y = 40; the line at 176 divides the switch rows
// from the pan at 186.
void SendOptions::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::panelGrey));
    g.setColour(juce::Colours::black);
    g.fillRect(0, 0, getWidth(), 44);
    g.fillRect(0, 176, getWidth(), 4);
}
