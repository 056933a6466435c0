#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/widgets/TextLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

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
    void resized() override;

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
