#pragma once

#include "gui/channel/ChannelPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace gui_modules
{
class Encoder;
class IconButton;
class MultiButton;
class MultiSwitch;
class OnOffSwitch;
class TextLabel;
} // namespace gui_modules
namespace ncl
{
class Cpar;
}

// The analyser settings over an EQ-type page: a dimmed cover with a panel of the analyser's source,
// range, decay, detector and gain and the owner graph's display; on the channel EQ page also the
// type of the EQ's low and high band, of the strip its page hands it. Its owner shows it while the tool
// selector is 1.
class EqSetup : public juce::Component, public juce::Button::Listener, public StripFollower
{
public:
    // size/mode, colour, analyser source (or null) and whether the band types are offered.
    EqSetup(ncl::Cpar* sizeMode, ncl::Cpar* colour, ncl::Cpar* source, bool bands);
    ~EqSetup() override;

    // Shown, over everything else of its owner, exactly while the tool selector is 1.
    void followTool();

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* b) override;
    void followStrip(ae::Cchannel* strip) override;

    juce::Rectangle<int> panel() const { return panelArea; }
    juce::String title() const;
    bool hasSourceRow() const { return sourceSwitch != nullptr; }
    gui_modules::MultiSwitch* sourceRow() const { return sourceSwitch.get(); }
    gui_modules::MultiButton* loBand() const { return lo.get(); }
    gui_modules::MultiButton* hiBand() const { return hi.get(); }
    gui_modules::IconButton& closeButton() const { return *close; }
    gui_modules::MultiButton& sizeButton() const { return *size; }
    gui_modules::MultiButton& colourButton() const { return *colourPick; }
    // The top of the range row: the rows move up without a source row.
    int rangeRowY() const;

private:
    void bandRefresh(const ae::Cchannel* strip);
    void openList(juce::Button& at, ncl::Cpar* par, int width);
    int rowY(int row) const;

    const bool bandFlag;
    ncl::Cpar* const sizePar;
    ncl::Cpar* const colourPar;
    ncl::Cpar* leq = nullptr;
    ncl::Cpar* heq = nullptr;
    juce::Rectangle<int> panelArea;
    std::unique_ptr<gui_modules::TextLabel> titleLabel;
    std::unique_ptr<gui_modules::IconButton> close;
    std::unique_ptr<gui_modules::MultiButton> lo;
    std::unique_ptr<gui_modules::MultiButton> hi;
    std::unique_ptr<gui_modules::MultiSwitch> sourceSwitch;
    std::unique_ptr<gui_modules::MultiSwitch> range;
    std::unique_ptr<gui_modules::MultiSwitch> decay;
    std::unique_ptr<gui_modules::MultiSwitch> detector;
    std::unique_ptr<gui_modules::OnOffSwitch> autoGain;
    std::unique_ptr<gui_modules::Encoder> gain;
    std::unique_ptr<gui_modules::MultiButton> size;
    std::unique_ptr<gui_modules::MultiButton> colourPick;
    std::vector<std::unique_ptr<gui_modules::TextLabel>> labels;
};
