#pragma once

#include "gui/fx/FxModelBase.h"

#include <array>
#include <memory>

namespace gui_modules
{
class Encoder;
class Meter;
class MeterScale;
class TextLabel;
} // namespace gui_modules

// The page of an external effect loop: which router outputs carry the unit's send (with its input
// meters and trim), the loop's mode, and the source its return comes from (with the output meters).
// It draws its panel itself. While on screen it follows the routing at every 100 ms tick; hidden, it
// scans nothing and catches up when it shows again. It has no table of rows: its trim is an encoder,
// its mode keys are boxes it paints, and its labels show the routing, none a kind the page engine makes.
class FxExternal : public FxModelBase, public juce::MessageListener
{
public:
    static constexpr int groupListenerId = 0, modeListenerId = 1, tickId = 9;
    // The router outputs' source group that carries the effect sends.
    static constexpr int sendGroup = 17;
    static inline const juce::Rectangle<int> modeBoxes{448, 120, 200, 168};
    static constexpr int modeBoxHeight = 56;
    static inline const juce::Rectangle<int> connectors{168, 111, 160, 97};

    explicit FxExternal(bool framed);
    ~FxExternal() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void handleMessage(const juce::Message& message) override;
    void visibilityChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Finds the router outputs that carry the shown unit's send and shows them.
    void setConnection();
    // The source id of return group `group`'s input `input` (0-based): 0 for none or out of range.
    static int returnSource(int group, int input);
    // The first router output (0-based index) fed by `unit`'s left or right send, or -1.
    static int sendOutput(int unit, bool right);

    const bool framed;
    // The return's source id, 0 for none; the router outputs carrying the send, 1-based, 0 for none.
    int source = 0;
    int leftOutput = 0, rightOutput = 0;

    std::array<std::unique_ptr<gui_modules::TextLabel>, 4> headings;
    // Input left and right, output left and right.
    std::array<std::unique_ptr<gui_modules::Meter>, 4> meters;
    std::array<std::unique_ptr<gui_modules::MeterScale>, 2> scales;
    std::unique_ptr<gui_modules::Encoder> trim;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 3> modeLabels;
    // The left and right send outputs' numbers within their groups, then their group names.
    std::array<std::unique_ptr<gui_modules::TextLabel>, 2> numberLabels, groupLabels;
    std::unique_ptr<juce::Component> returnTile;

private:
    int modeStep() const;
    void showSendOutput(int side, int output);

    juce::Image assigned, unassigned;
    std::array<juce::Image, 3> modeIcons;
    ncl::Clistener groupListener{this, nullptr, groupListenerId};
    ncl::Clistener inputListener{this, nullptr, groupListenerId};
    ncl::Clistener modeListener{this, nullptr, modeListenerId};
    // Declared last: released before anything its callback reaches.
    ncl::Clistener tickListener{this, nullptr, tickId};
};
