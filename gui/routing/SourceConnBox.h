#pragma once

#include "core/ncl_listener.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ae
{
class Cchannel;
}

// One use of a source found by the connection scan.
struct SourceConn
{
    enum Kind
    {
        mainInput = 0,
        altInput = 1,
        fxReturn = 3,
        output = 4
    };
    Kind kind = mainInput;
    // The strip 0..47, the effect unit 0..15 or the output 0..373.
    int index = 0;
};

// The first `max` uses of source `id` in strip, effect-unit and output order; channels and effect
// units also count the stereo partner when `stereo` is set. The strip carrying the source solo is
// left out. Returns how many were written.
int findSourceConnections(int id, bool stereo, SourceConn* out, int max);

// A tile naming one use of the edited source; a click goes to the page where that use is edited.
class SourceConnBox : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int width = 92;
    static constexpr int height = 64;

    SourceConnBox();
    ~SourceConnBox() override;

    void setChannel(int strip, bool alternative);
    void setFx(int unit);
    void setOut(int output);
    void set(const SourceConn& conn);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;

    SourceConn::Kind kind = SourceConn::mainInput;
    int index = 0;
    gui_modules::TextLabel nameLabel;
    gui_modules::TextLabel numberLabel;
    gui_modules::TextLabel thirdLabel;

private:
    void channelRefresh();
    bool channelKind() const { return kind == SourceConn::mainInput || kind == SourceConn::altInput; }

    ae::Cchannel* strip = nullptr;
    int iconId = 0;
    uint32_t colour = 0;
    ncl::Clistener colListener{this, nullptr, 0};
    ncl::Clistener nameListener{this, nullptr, 0};
    ncl::Clistener iconListener{this, nullptr, 0};
};
