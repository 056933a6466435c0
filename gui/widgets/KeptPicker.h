#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gui_modules
{

// A picker that its page builds at the first opening and keeps: each opening shows it in a new
// call-out box, which is deleted when dismissed while the picker stays for the next opening.
template <class Picker> class KeptPicker
{
public:
    KeptPicker() = default;
    KeptPicker(const KeptPicker&) = delete;
    KeptPicker& operator=(const KeptPicker&) = delete;
    ~KeptPicker() { close(); }

    // The picker, built now if it was not.
    Picker& get()
    {
        if (picker == nullptr) picker = std::make_unique<Picker>();
        return *picker;
    }
    // Shows the picker in a call-out box pointing at `screenArea`.
    Picker& open(juce::Rectangle<int> screenArea)
    {
        close();
        auto* box = new juce::CallOutBox(get(), screenArea, nullptr);
        box->setVisible(true);
        box->enterModalState(true, nullptr, true);
        return *picker;
    }
    // Dismisses the box that shows the picker, if one does.
    void close()
    {
        if (picker == nullptr) return;
        if (auto* box = picker->template findParentComponentOfClass<juce::CallOutBox>())
        {
            box->removeChildComponent(picker.get());
            box->dismiss();
        }
    }
    bool isBuilt() const { return picker != nullptr; }

private:
    std::unique_ptr<Picker> picker;
};

} // namespace gui_modules
