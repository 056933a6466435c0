#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ae
{
class Cdynamics;
}

// The slot of the gate and dynamics page that shows an emulation model's own editor. The container
// of those editors derives from it and registers its factory; until then the slot is an empty
// panel that only remembers its block.
class DynModelPage : public juce::Component
{
public:
    using Factory = std::unique_ptr<DynModelPage> (*)(int w, int h);

    // Shows the editor of the block's current model, bound to the block.
    virtual void setParams(ae::Cdynamics* block) { bound = block; }
    ae::Cdynamics* block() const { return bound; }

    // Builds the registered container, or the empty slot when none is registered.
    static std::unique_ptr<DynModelPage> create(int w, int h);
    static inline Factory factory = nullptr;

private:
    ae::Cdynamics* bound = nullptr;
};
