#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ae
{
class Cgroup;
}
namespace gui_modules
{
class TextLabel;
}

// One member of a DCA in the member matrix: a strip (index 0..75) or a monitor output (76, 77).
// Ctrl-click or right-click toggles the member's tag; any other press goes to the matrix.
class DcaDot : public juce::Component
{
public:
    DcaDot(int w, int h, int number, int index);
    DcaDot(int number, int index);
    ~DcaDot() override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    void setGroup(ae::Cgroup* g) { group = g; }
    // Returns whether the colour changed (and repaints then).
    bool setColour(uint32_t argb);
    uint32_t getColour() const { return colour; }
    int getIndex() const { return index; }
    gui_modules::TextLabel& getLabel() { return *label; }

private:
    uint32_t colour;
    std::unique_ptr<gui_modules::TextLabel> label;
    int index;
    ae::Cgroup* group = nullptr;
};

// The members of one DCA as a matrix of dots, lit in the member's colour. A plain click opens the
// channel multi-select window for the DCA.
class DcaAssignField : public juce::Component, public ncl::ClistenCallbackHandler
{
public:
    static constexpr int dotCount = 78;

    DcaAssignField(int w, int h);
    ~DcaAssignField() override;

    // dca 0..15.
    void setDca(int dca);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    // Id 0: the control engine's 100 ms tick; id 1: refresh at once.
    void listener_callback(int id, ncl::Cnode* node) override;

    ae::Cgroup* getGroup() const { return group; }
    // Whether the field follows the control engine's tick: only while it shows.
    bool followsTick() const { return tickListener->get_par() != nullptr; }
    DcaDot& getDot(int j) { return *dots[static_cast<size_t>(j)]; }
    gui_modules::TextLabel& getCaption(int k) { return *captions[static_cast<size_t>(k)]; }

private:
    void refresh();

    ae::Cgroup* group = nullptr;
    std::array<std::unique_ptr<DcaDot>, dotCount> dots;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 6> captions;
    int countdown = 0;
    std::unique_ptr<ncl::Clistener> tickListener;
};
