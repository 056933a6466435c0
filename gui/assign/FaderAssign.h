#pragma once

#include "gui/assign/FaderBank.h"
#include "gui/assign/FaderDrop.h"
#include "gui/assign/FaderSlots.h"
#include "gui/assign/PickerElements.h"
#include "gui/dialogs/AlertWin.h"
#include "gui/widgets/CallOuts.h"
#include "gui/widgets/IconButton.h"

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <bitset>
#include <memory>

class FaderPicker;
class NameEditor;

// The fader-layer editor page: the slot tiles of the selected area and layer at the bank position,
// the strip of small slots for the whole layer and the frame that moves the bank.
class FaderAssign : public juce::Component,
                    public ncl::ClistenCallbackHandler,
                    public juce::Button::Listener,
                    public ElementDropTarget
{
public:
    static constexpr int slots = 96;
    static constexpr int pickerKinds = 7;
    // Picker kinds, the step of fdrtypidx.
    enum PickerKind
    {
        channels,
        buses,
        dcas,
        midi,
        busSends,
        fxPars,
        busToBus
    };

    FaderAssign();
    ~FaderAssign() override;

    // Reloads the selected layer; with `fromLayer` the bank moves to the layer's stored position.
    void init(bool fromLayer);

    void checkInsertOrOverwrite(int x, int y, bool) override;
    void moveFader(int x, int y, int type, int i, int dst, int from);
    void setNewFader(bool inBand, int type, int index) override;
    void setSomeFaders(bool inBand, int type) override;
    bool isSelected(int element) const override { return selected.test(static_cast<size_t>(element & 127)); }
    void toggleSelected(int element) override { selected.flip(static_cast<size_t>(element & 127)); }
    void setFramePos(int x);
    void setActiveSlots();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    // Whether the console model has the fader area (models 0 FULL, 1 RACK, 2 COMPACT).
    static bool areaOnModel(int model, int area);
    // The rows of the "FX" list: each unit's number and the short name of its model.
    static juce::StringArray unitTexts();

    int initCount = 0;
    const FaderBank& bank() const { return frameBank; }
    const FaderDrop& dropState() const { return drop; }
    FaderSlot& tile(int j) { return *tiles[j]; }
    SmallSlot& smallSlot(int j) { return *small[j]; }
    juce::TextButton& bankToggle() { return toggle; }
    juce::TextButton& sectionButton() { return section; }
    juce::TextButton& layerButton() { return layerChoice; }
    gui_modules::IconButton& editButton() { return editName; }
    // The layer name editor the Edit button opened, while it exists.
    NameEditor* layerNameEditor() const;
    gui_modules::IconButton& initAllButton() { return initAll; }
    AlertWin& initAllAlert() { return initAlert; }
    juce::TextButton& pickerButton(int kind) { return kindButtons[static_cast<size_t>(kind)]; }
    // The picker of a kind once shown, else null.
    FaderPicker* picker(int kind) const { return pickers[static_cast<size_t>(kind)].get(); }

    // The picker kind, the send destination of the bus-send lists (buses, matrices, mains), the
    // effect unit and the MIDI channel of new entries.
    std::unique_ptr<ncl::CparInt> fdrtypidx;
    std::unique_ptr<ncl::CparEnum> fdrbusidx;
    std::unique_ptr<ncl::CparEnum> fdrfxidx;
    std::unique_ptr<ncl::CparEnum> midiChannel;

private:
    int area() const;
    int layerIndex() const;
    int strips() const;
    ce::ClayerEdit edit();
    void repaintRow();
    int destinationFor(int type) const;
    void showPicker();
    void refreshPicker();
    void openList(juce::Button& at, ncl::Cpar* par, int rowHeight, const juce::StringArray& texts = {});

    std::array<std::unique_ptr<FaderSlot>, slots> tiles;
    std::array<std::unique_ptr<SmallSlot>, slots> small;
    FrameSlots frame{this};
    juce::TextButton section{"SECTION"};
    juce::TextButton layerChoice{"LAYER"};
    gui_modules::IconButton editName;
    juce::TextButton toggle;
    std::array<juce::TextButton, pickerKinds> kindButtons;
    gui_modules::IconButton initAll;
    // Its own box: a confirmation meant for another page can never reset the layers.
    AlertWin initAlert{AlertWin::CONFIRM};
    std::array<std::unique_ptr<FaderPicker>, pickerKinds> pickers;
    int activeKind = -1;
    std::bitset<128> selected;
    FaderBank frameBank;
    FaderDrop drop;
    int count = 0;
    std::unique_ptr<ncl::Clistener> areaListener;
    std::unique_ptr<ncl::Clistener> layerListener;
    std::unique_ptr<ncl::Clistener> bankListener;
    std::unique_ptr<ncl::Clistener> editorLayerListener;
    ncl::Clistener kindListener;
    ncl::Clistener busListener;
    ncl::Clistener fxListener;
    std::array<std::unique_ptr<ncl::Clistener>, 16> modelListeners;
    juce::Component::SafePointer<NameEditor> nameEditor;
    // Last: a name editor still open goes before the page it answers.
    CallOuts nameBoxes;
};
