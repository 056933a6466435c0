#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace ae
{
class Cchannel;
class Csource;
} // namespace ae
namespace gui_modules
{
class TextLabel;
}

// The input source of an input channel or aux: its name and colour, its icon, and its connector
// group and number (for internal sources such as a bus: the pair number and the group).
class SourceField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    // The two captions under the name: "CONN" above "IDX".
    struct Labels
    {
        juce::String conn;
        juce::String idx;
        uint32_t connColour = 0;
        uint32_t idxColour = 0;
    };

    // The OFF entry and the groups BUS, MAIN, MTX, SEND and MON are the console's own signals.
    static bool isInternalGroup(int group);
    // Captions of a source of group `group` (index into the source group names), 0-based `index`
    // within its group and channel mode `mode` (0 M, 1 ST, 2 M/S).
    static Labels labelsFor(int group, int index, int mode);
    // Colour of the source's channel icon.
    static uint32_t iconColour(int group, int mode);

    SourceField(int w, int h);
    ~SourceField() override;

    void setChannel(int strip);
    // An id above 0 is looked up in the source table; otherwise `source` is shown (none for OFF).
    void setSource(int id, ae::Csource* source);
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The source-id parameter in effect (main or alternative input), or null.
    ncl::Cnode* getIdParam() const { return idListener.get_par(); }
    // An input channel or aux without a source: drawn as a cleared input.
    bool showsClearedInput() const;
    ae::Csource* shownSource() const { return source; }
    // The source's name, drawn on its colour band.
    const juce::String& displayText() const { return text; }

    std::unique_ptr<gui_modules::TextLabel> conn;
    std::unique_ptr<gui_modules::TextLabel> idx;

private:
    ncl::Cpar* activeIdParam() const;
    bool hasInput() const;

    void showSource();

    ae::Cchannel* strip = nullptr;
    ae::Csource* source = nullptr;
    juce::String text;
    juce::Image clearIcon;
    ncl::Clistener sourceListener{this, nullptr, 0};
    ncl::Clistener altListener{this, nullptr, 1};
    ncl::Clistener idListener{this, nullptr, 2};
};
