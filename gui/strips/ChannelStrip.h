#pragma once

#include "core/ncl_listener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ActiveField;
class DcaAssignField;
class FaderField;
class HomeField;
class InField;
class InsField;
class MainField;
class SendField;
class SourceField;
namespace gui_modules
{
class jButton;
}

// The upper half of a console column: small fields summarising one strip's processing, stacked
// in its processing order. A click on a field opens the matching channel page and selects the
// strip; Ctrl or the right button switches the clicked block instead.
// Mix mode stands above a fader strip and follows a fader slot; home mode shows the edited
// channel beside the channel pages, with a highlight on the field of the page being edited.
class ChannelStrip : public juce::Component, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    static constexpr int fieldCount = 10;
    static constexpr int rowCount = 9;

    // Heights by [home mode][entry]: top field, input, gate, dynamics, EQ, insert 1, fader field,
    // insert 2, main, sends.
    static const int field_h[2][fieldCount];
    // Home-mode y of the same entries, by [busRows].
    static const int field_y[2][fieldCount];

    ChannelStrip(int width, int height, int slotIndex, bool homeMode);
    ~ChannelStrip() override;

    // Follows a fader slot (ce::Cfader) and shows what it names.
    void setNode(ncl::Cnode* slot);
    void setChannel(int stripIndex);
    void setDca(int dca);
    void setS2Bus(int source, int target);
    void setFx(int parameter, int unit);
    // Home mode: highlights the field of page 0..8.
    void setActField(int page);

    void buttonClicked(juce::Button* button) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int getStripIndex() const { return stripIndex; }
    int getDcaIndex() const { return dcaIndex; }
    int getFxUnit() const { return fxUnit; }
    bool isHomeMode() const { return homeMode; }
    bool hasBusRows() const { return busRows; }
    // The row of each field, by field number (= the channel page it opens).
    const std::array<int, fieldCount>& getFieldOrder() const { return fieldOrder; }

    // The field order of the home-mode strip, or the default order while there is none.
    static std::array<int, fieldCount> homeFieldOrder();

    SourceField* getSourceField() const { return sourceField.get(); }
    HomeField* getHomeField() const { return homeField.get(); }
    FaderField* getFaderField() const { return faderField.get(); }
    InField* getInField() const { return inField.get(); }
    InsField* getInsField(int k) const { return insFields[static_cast<size_t>(k)].get(); }
    MainField* getMainField() const { return mainField.get(); }
    SendField* getSendField() const { return sendField.get(); }
    DcaAssignField* getDcaField() const { return dcaField.get(); }
    ActiveField* getActiveField() const { return activeField.get(); }
    gui_modules::jButton* getClickArea(int row) const { return clickAreas[static_cast<size_t>(row)].get(); }
    // The field shown for a field number 0..8, or null where the strip has none.
    juce::Component* fieldFor(int field) const;

private:
    void resolveSlot();
    void hideFields();
    void setRows();
    void placeHighlight(int page);
    void layoutMix();
    void layoutHome();
    void clickField(int field, bool toggle);
    int pageIndex() const;

    int stripIndex = -1;
    int dcaIndex = -1;
    int fxUnit = -1;
    const bool homeMode;
    std::array<int, fieldCount> fieldOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool busRows = false;

    std::unique_ptr<HomeField> homeField;
    std::unique_ptr<FaderField> faderField;
    std::unique_ptr<SourceField> sourceField;
    std::unique_ptr<InField> inField;
    std::array<std::unique_ptr<InsField>, 2> insFields;
    std::unique_ptr<MainField> mainField;
    std::unique_ptr<SendField> sendField;
    std::unique_ptr<DcaAssignField> dcaField;
    std::unique_ptr<ActiveField> activeField;
    std::array<std::unique_ptr<gui_modules::jButton>, rowCount> clickAreas;

    ncl::Clistener slotListener{this, nullptr, -1};
    ncl::Clistener selListener{this, nullptr, 0};
    ncl::Clistener procListener{this, nullptr, 1};
    ncl::Clistener fxListener{this, nullptr, 2};
    ncl::Clistener tapListener{this, nullptr, 3};
};
