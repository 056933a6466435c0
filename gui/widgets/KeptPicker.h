#pragma once

#include "gui/widgets/PickerLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>

namespace gui_modules
{

// Shows `content` in a call-out box that points at `opener` and stays inside the window that holds
// the opener: the framework would fit it to the whole screen, past the window's edges. Content
// larger than the window is shown smaller. The box is deleted when dismissed; the content stays
// the caller's.
inline juce::CallOutBox& openInsideWindow(juce::Component& content, juce::Component& opener,
                                          juce::LookAndFeel* look = nullptr)
{
    content.setTransform({});
    const juce::Rectangle<int> target = opener.getScreenBounds();
    auto* box = new juce::CallOutBox(content, target, nullptr);
    if (look != nullptr) box->setLookAndFeel(look);
    const juce::Component* window = opener.getTopLevelComponent();
    if (window != nullptr && window->isOnDesktop())
    {
        const juce::Rectangle<int> area = window->getScreenBounds();
        // The scaled box's size rounds outwards, and the framework's placing may leave it a pixel
        // or two past the far edges: a little slack and a last nudge keep it inside.
        const int border = box->getBorderSize();
        const float scale = std::min({1.0f, (area.getWidth() - 2) / float(content.getWidth() + 2 * border),
                                      (area.getHeight() - 2) / float(content.getHeight() + 2 * border)});
        if (scale < 1.0f) content.setTransform(juce::AffineTransform::scale(scale));
        box->updatePosition(target, area);
        box->setBounds(box->getBounds().constrainedWithin(area));
    }
    box->setVisible(true);
    box->enterModalState(true, nullptr, true);
    return *box;
}

// A picker built once and kept for every opening: each opening shows it in a new call-out box,
// which is deleted when dismissed while the picker stays. The pages that open a picker of one kind
// share one, built ahead of them while the editor is idle (buildAhead) or else by the first of them
// to open it, and kept while any of them or the hold on it lives; each opening configures it for
// the strip or unit it opens for.
template <class Picker> class KeptPicker
{
public:
    KeptPicker() = default;
    KeptPicker(const KeptPicker&) = delete;
    KeptPicker& operator=(const KeptPicker&) = delete;
    ~KeptPicker() { close(); }

    // Shows the picker in a call-out box pointing at `opener`, inside the opener's window, once
    // `configure` has prepared it for this opening.
    template <class Configure> Picker& open(juce::Component& opener, Configure configure)
    {
        Kept& k = get();
        if (auto* other = k.picker.template findParentComponentOfClass<juce::CallOutBox>()) release(*other);
        configure(k.picker);
        box = &openInsideWindow(k.picker, opener, &k.look);
        return k.picker;
    }
    // Builds the picker that the openers share, unless one is built, with the pictures it shows
    // and its box's shadow ready, so that its first opening costs what any other does. Returns the
    // picker, which lives at least as long as what this returns.
    static std::shared_ptr<void> buildAhead()
    {
        std::shared_ptr<Kept> k = shared().lock();
        if (k == nullptr)
        {
            k = std::make_shared<Kept>();
            shared() = k;
        }
        k->picker.readyPictures();
        k->look.prepareShadow({k->picker.getWidth(), k->picker.getHeight()});
        return std::shared_ptr<void>(k, &k->picker);
    }
    // The picker that the openers share and the look of its boxes, or null while none is built.
    static const Picker* built()
    {
        const std::shared_ptr<Kept> k = shared().lock();
        return k != nullptr ? &k->picker : nullptr;
    }
    static const PickerLook* builtLook()
    {
        const std::shared_ptr<Kept> k = shared().lock();
        return k != nullptr ? &k->look : nullptr;
    }

    // Dismisses the box that this opener showed the picker in, if it still does.
    void close()
    {
        auto* b = box.getComponent();
        if (b != nullptr && kept != nullptr && kept->picker.getParentComponent() == b) release(*b);
        box = nullptr;
    }

private:
    // What the openers share; the look outlives the picker that uses it.
    struct Kept
    {
        PickerLook look;
        Picker picker;
    };

    // The picker, built now if nothing built it before.
    Kept& get()
    {
        if (kept == nullptr)
        {
            kept = shared().lock();
            if (kept == nullptr)
            {
                kept = std::make_shared<Kept>();
                shared() = kept;
            }
        }
        return *kept;
    }
    void release(juce::CallOutBox& b)
    {
        b.removeChildComponent(&kept->picker);
        b.dismiss();
    }
    static std::weak_ptr<Kept>& shared()
    {
        static std::weak_ptr<Kept> one;
        return one;
    }

    std::shared_ptr<Kept> kept;
    juce::Component::SafePointer<juce::CallOutBox> box;
};

} // namespace gui_modules
