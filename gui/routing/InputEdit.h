#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/routing/SourceSelector.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/IconSwitch.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/TxtButton.h"
#include "gui/widgets/VexoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
class Csource;
} // namespace ae

// A 56 x 56 tile of one input strip: its name, colour and icon, and the source of its main or
// alternative input. A click makes the strip the edited one.
class InputChBox : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    // index: 0..39 input channels, 40..47 aux.
    explicit InputChBox(int index);
    ~InputChBox() override;

    // Which of the strip's inputs the tile shows; refreshes as a connection change.
    void setAlt(bool alt);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    const int index;
    uint32_t colour = 0;
    int icon = 0;
    bool noSource = true;
    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel sourceLabel;
    gui_modules::jButton button;

private:
    enum ListenerId
    {
        connId = 0,
        colId = 1,
        nameId = 2,
        iconId = 3,
        sourceId = 4
    };

    ae::Cchannel* const strip;
    bool alt = false;
    ncl::Clistener connListener;
    ncl::Clistener colListener;
    ncl::Clistener nameListener;
    ncl::Clistener iconListener;
    ncl::Clistener sourceListener;
};

// The "CHANNEL INPUT" page: the 48 input strips as tiles and a source selector that assigns the
// edited strip's main or alternative input, guarded by the routing unlock flag.
class InputEdit : public juce::Component, public juce::MessageListener, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int numStrips = 48;

    InputEdit();
    ~InputEdit() override;

    // The default name of a channel fed by a source without a name: "LCL 5", "A 1/2".
    static juce::String defaultName(const ae::Csource& s);
    // The tile's source text: "LCL5", "A1/2", "BUS 1".
    static juce::String tileText(const ae::Csource& s);
    // Where strip j's tile sits on the page.
    static juce::Point<int> tilePosition(int j);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void handleMessage(const juce::Message& m) override;

    // The edited strip's current source (main or alternative), or null.
    ae::Csource* currentSource() const;

    ncl::CparEnum mainAlt{nullptr};
    ncl::CparBool autoIncrement{nullptr, "", nullptr, 0};
    ncl::CparInt group{nullptr, "", nullptr, 0, 0, 16};
    ncl::CparInt index{nullptr, "", nullptr, 0, 1, 64};
    SourceSelector selector;
    gui_modules::TextLabel title;
    std::array<std::unique_ptr<gui_modules::TxtButton>, 2> mainAltButtons;
    std::unique_ptr<gui_modules::IconButton> autoButton;
    std::unique_ptr<gui_modules::IconSwitch> lockSwitch;
    std::array<std::unique_ptr<InputChBox>, numStrips> tiles;

private:
    enum ListenerId
    {
        mainAltId = 0,
        inpidxId = 1,
        selidxId = 2,
        unlockId = 3,
        autoId = 4
    };

    ae::Cchannel* editedStrip() const;
    bool unlocked() const;
    // Group and index follow the current source; when locked the selector's group view jumps to it.
    void followSource(bool rearm);
    void copyCustomisation(ae::Cchannel& strip, ae::Csource& source);

    ncl::Clistener mainAltListener;
    ncl::Clistener inpidxListener;
    ncl::Clistener unlockListener;
    ncl::Clistener selidxListener;
    ncl::Clistener autoListener;
};
