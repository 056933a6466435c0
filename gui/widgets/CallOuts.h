#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The call-out boxes one owner launched, with their contents. The owner keeps this after the
// parameters its editors are bound to, so that the boxes still open go first: an editor left open
// never outlives what it edits or the owner it answers.
class CallOuts
{
public:
    CallOuts() = default;
    ~CallOuts() { closeAll(); }
    CallOuts(const CallOuts&) = delete;
    CallOuts& operator=(const CallOuts&) = delete;

    // A modal box on the desktop pointing at `area`; dismissing it deletes the box, and its content
    // goes at the next launch or with this.
    juce::CallOutBox& launch(std::unique_ptr<juce::Component> content, juce::Rectangle<int> area)
    {
        forget();
        auto* box = new juce::CallOutBox(*content, area, nullptr);
        box->setVisible(true);
        box->enterModalState(true, nullptr, true);
        open.push_back({std::move(content), box});
        return *box;
    }

    // Deletes the boxes still open and every content.
    void closeAll()
    {
        for (Open& o : open) delete o.box.getComponent();
        open.clear();
    }

    // Boxes still on screen.
    int count()
    {
        forget();
        return static_cast<int>(open.size());
    }

private:
    struct Open
    {
        std::unique_ptr<juce::Component> content;
        juce::Component::SafePointer<juce::CallOutBox> box;
    };

    void forget()
    {
        std::erase_if(open, [](const Open& o) { return o.box == nullptr; });
    }

    std::vector<Open> open;
};
