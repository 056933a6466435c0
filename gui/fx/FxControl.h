#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "gui/widgets/KeptPicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class FxModel;
class FxSelect;
class MainComponent;
namespace ae
{
class Cchannel;
class Cinsert;
} // namespace ae
namespace gui_modules
{
class IconButton;
class Meter;
class MeterScale;
class MultiSwitch;
class OnOffSwitch;
class TextLabel;
} // namespace gui_modules

// An effect unit's window content: where the unit sits (the strip whose insert holds it, the
// insert's switch and position), the unit's output meters, its model picker and its editor page.
// It lives for the whole run; while its window is closed it follows and binds nothing.
class FxControl : public juce::Component, public juce::Button::Listener, public ncl::ClistenCallbackHandler
{
public:
    enum ListenerId
    {
        modelId = 1,
        placeId = 2,
        colourId = 3,
        nameId = 4,
        iconId = 5,
        onTopId = 7,
        selectionId = 8
    };
    static constexpr int width = 1184;
    // The window's height around a page of the usual height; a taller page adds its extra rows.
    static constexpr int height = 372;
    static constexpr int editorX = 80, editorY = 4;
    static constexpr int editorWidth = 1096;
    static constexpr int pageHeight = 336;
    static constexpr int tallPageHeight = 408;

    FxControl(int unit, MainComponent*, juce::DocumentWindow* window);
    ~FxControl() override;

    void setWindow(juce::DocumentWindow* w);
    // The window height the unit's page needs as the tree stands now.
    int windowHeight() const;

    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    // The strip that holds the unit and the insert in use; null when none.
    ae::Cchannel* holder() const { return strip; }
    ae::Cinsert* insertInUse() const { return insert; }
    // Whether it follows the tree (its window is open, or it was just built).
    bool isFollowing() const { return following; }

    const int unit;
    std::unique_ptr<FxModel> editor;
    std::unique_ptr<gui_modules::TextLabel> nameLabel;
    std::unique_ptr<gui_modules::TextLabel> numberLabel;
    std::unique_ptr<gui_modules::Meter> leftMeter;
    std::unique_ptr<gui_modules::Meter> rightMeter;
    std::unique_ptr<gui_modules::MeterScale> scale;
    std::unique_ptr<gui_modules::IconButton> pin;
    std::unique_ptr<gui_modules::MultiSwitch> position;
    std::unique_ptr<gui_modules::IconButton> fxButton;
    std::unique_ptr<gui_modules::OnOffSwitch> onSwitch;

private:
    // Re-derives the strip, the insert and the page from the unit's place; returns the page height.
    void readPlace();
    void applyFxButtonRule();
    void applyWindow(int pageShown);
    void follow();
    void release();

    juce::Component::SafePointer<juce::DocumentWindow> window;
    ae::Cchannel* strip = nullptr;
    ae::Cinsert* insert = nullptr;
    int iconIndex = 0;
    uint32_t colour = colours::black;
    bool following = false;
    // The unit's model picture, shown dimmed while the unit is in no insert.
    juce::Image picture;
    int pictureCode = -1;
    gui_modules::KeptPicker<FxSelect> modelPicker;

    ncl::Clistener modelListener{this, nullptr, modelId};
    ncl::Clistener placeListener{this, nullptr, placeId};
    // A unit moved between the two inserts of one strip keeps its strip number.
    ncl::Clistener positionListener{this, nullptr, placeId};
    ncl::Clistener colourListener{this, nullptr, colourId};
    ncl::Clistener nameListener{this, nullptr, nameId};
    ncl::Clistener iconListener{this, nullptr, iconId};
    ncl::Clistener onTopListener{this, nullptr, onTopId};
    ncl::Clistener selectionListener{this, nullptr, selectionId};
};
