#pragma once

#include "gui/fx/FxModelBase.h"
#include "gui/models/PictureRows.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace gui_modules
{
class DynEqGraph;
class FxRadioButton;
class TextLabel;
class jButton;
} // namespace gui_modules
namespace ncl
{
class CparInt;
}

// The loudspeaker processor's page: crossover filters, dynamic EQ band and limiter in three
// sections chosen by tabs, beside the response of the whole chain; the limiter section shows its
// input, reduction and output ladders and a marker at its threshold. The crossover types are
// picked from pop-up lists. The tabs and each section's knobs, switches and selectors are tables of
// rows; the crossover types' texts and pickers, the response graph, the ladders and the threshold
// marker are its own.
class FxSpeakerPro : public FxModelBase, public juce::Button::Listener
{
public:
    static constexpr int sectionId = 0, thresholdId = 1, hpTypeId = 2, lpTypeId = 3, unitId = 4;
    enum Section
    {
        filter,
        dynamicEq,
        limiter,
        sections
    };
    // The ladders of the limiter section.
    enum Ladder
    {
        input,
        reduction,
        output,
        ladders
    };
    static constexpr int markerX = 265, markerTopY = 67;
    // The slots of the model.
    enum Slot
    {
        hpf,
        hptype,
        lpf,
        lptype,
        tiltf,
        tiltg,
        phaseSlot,
        invertSlot,
        dist,
        pos,
        dyneq,
        deqthr,
        deqratio,
        deqatt,
        deqrel,
        deqfilt,
        deqg,
        deqf,
        deqq,
        deqmode,
        lim,
        limthr,
        limrms,
        limrel
    };

    FxSpeakerPro();
    ~FxSpeakerPro() override;

    void setParams(ncl::Cpar* ins, ncl::Cpar** params) override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    int section() const;
    ncl::CparInt& sectionSelector() const { return *sectionPar; }
    // The 24 x 186 column of a ladder.
    static juce::Rectangle<int> ladderArea(int ladder);

    // The control of `slot` in its section's table (null for none); the selector of filter `f`
    // (0..5); tab `s`.
    juce::Component* control(int slot) const;
    gui_modules::FxRadioButton& filterSelector(int f) const;
    gui_modules::FxRadioButton& tab(int s) const;

    // Filter section.
    std::unique_ptr<gui_modules::TextLabel> hpTypeLabel, lpTypeLabel;
    std::unique_ptr<gui_modules::jButton> hpTypePicker, lpTypePicker;
    std::unique_ptr<gui_modules::DynEqGraph> graph;
    // Limiter section.
    std::unique_ptr<gui_modules::TextLabel> thresholdMarker;
    // Display state: the ladders' counts (before they are held to 0..31).
    std::array<int, ladders> counts{};
    // Where the threshold marker sits.
    int markerY = markerTopY;

protected:
    void meterTick(ae::Cfxunit& unit) override;

private:
    // Shows the page's own widget `c` only in section `s`.
    void place(juce::Component& c, int s);
    void showSection();
    static std::vector<gui_models::MeterLegend> ladderLegends();
    void moveMarker();
    void showTypeText(gui_modules::TextLabel& label, int slot);
    // The response's live part and, in the limiter section, the ladders.
    void meterStep(ae::Cfxunit* unit);

    ncl::Cpar** unitSlots = nullptr;
    juce::Image background, deqOverlay, limiterOverlay, greenLed, redLed;
    const std::unique_ptr<ncl::CparInt> sectionPar;
    PictureRows tabTable;
    std::array<std::unique_ptr<PictureRows>, sections> tables;
    // The page's own widgets and the section each shows in.
    std::vector<std::pair<juce::Component*, int>> members;
    // Declared last: released before the widgets and the selector they reach.
    ncl::Clistener unitListener{this, nullptr, unitId};
    ncl::Clistener sectionListener{this, nullptr, sectionId};
    ncl::Clistener hpTypeListener{this, nullptr, hpTypeId};
    ncl::Clistener lpTypeListener{this, nullptr, lpTypeId};
    ncl::Clistener thresholdListener{this, nullptr, thresholdId};
};
