/*
 * Declares a page that owns its child widgets through unique_ptr and hears the model through a set
 * of ncl listeners. Changes come in through one listener_callback, where an id from ListenerId
 * tells which part of the page is concerned, while button presses come in through buttonClicked.
 * stripChanged takes the strip to show, and the private section methods split the page's work by
 * area. The public accessors hand out the children as references, so a caller can reach a widget
 * but the page keeps the ownership.
 */
#pragma once

#include "core/colors.h"
#include "core/ncl_listener.h"
#include "core/ncl_par.h"
#include "gui/channel/ChannelPage.h"
#include "gui/channel/FeedDots.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

// Forward declarations are enough here because the header only holds pointers and references to
// these types. A source file that creates or destroys the page needs the full definitions.
class EqSetup;
class InputSourceSelect;
class SetupMainFaders;
class SetupTagBox;
class SetupViewSendDot;
class SourceBox;
namespace ae
{
class Cchannel;
class Csource;
} // namespace ae
namespace gui_modules
{
class Encoder;
class EqGraph;
class FilterGraph;
class IconButton;
class IconSwitch;
class MuteSoloButton;
class Pan;
class PhantomButton;
class TextLabel;
class TxtButton;
class jButton;
} // namespace gui_modules

// The channel set-up overview (home page 0): the selected strip's source, filters, tags, EQ,
// main assignment, pan, solo and active blocks on one page, and for buses, mains and matrices the
// dots of every send that feeds them. Headings and previews lead to the pages that edit them.
class SetupView : public ChannelPage, public ncl::ClistenCallbackHandler, public juce::Button::Listener
{
public:
    // The values must stay distinct: a single callback serves the listeners, and the number is
    // what separates one kind of change from another.
    enum ListenerId
    {
        popupId = 1,
        inputId = 3,
        filterModelId = 5,
        soloModeId = 8,
        eqOnId = 9,
        bandId = 11,
        eqModelId = 12,
        previewId = 13,
        sourceId = 14,
        toolId = 20,
        tickId = 99
    };
    static constexpr int dotCount = feeddots::count;
    static constexpr int dotRefreshTicks = 5;
    SetupView(int w, int h);
    // Defined out of line because the unique_ptr members point to types that are incomplete here,
    // and deleting them needs the complete types.
    ~SetupView() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void listener_callback(int id, ncl::Cnode* node) override;
    void buttonClicked(juce::Button* b) override;

    // The index is not checked: i must lie within dots, and a negative i turns into a huge size_t
    // in the cast.
    SetupViewSendDot& dot(int i) const { return *dots[static_cast<size_t>(i)]; }
    // Valid for k from 0 to 3, the size of captions, again without a check.
    gui_modules::TextLabel& dotCaption(int k) const { return *captions[static_cast<size_t>(k)]; }
    gui_modules::jButton& dotButton() const { return *dotArea; }
    SetupTagBox& tagBox() const { return *tags; }
    SetupMainFaders& mainBoxes() const { return *mainFaders; }
    // 0 gate, 1 dynamics, 2 insert 1, 3 insert 2, 4 EQ.
    gui_modules::IconButton& preview(int k) const { return *previews[static_cast<size_t>(k)]; }
    gui_modules::IconSwitch& soloBus() const { return *soloBusSwitch; }
    gui_modules::IconSwitch& soloSafe() const { return *soloSafeSwitch; }
    gui_modules::IconButton& toolButton() const { return *tool; }
    gui_modules::FilterGraph& filterGraph() const { return *fltGraph; }
    // Valid for k from 0 to 5, the size of headers.
    gui_modules::TxtButton& header(int k) const { return *headers[static_cast<size_t>(k)]; }
    EqSetup& rtaSettings() const { return *eqSetup; }
    SourceBox& sourceBox() const { return *sourceTile; }
    gui_modules::jButton& sourceBoxButton() const { return *sourceButton; }
    InputSourceSelect& inputSourcePopup() const { return *sourcePicker; }
    bool msWarning() const { return msMode; }
    int countdown() const { return dotCountdown; }

private:
    void stripChanged(ae::Cchannel* strip) override;
    void inputSection();
    void popupSection();
    void sourceControls();
    void previewSection();
    void soloSection();
    void graphSection();
    void toolCaption();
    void refreshDots();

    std::array<std::unique_ptr<gui_modules::TxtButton>, 6> headers;
    std::unique_ptr<SourceBox> sourceTile;
    std::unique_ptr<gui_modules::jButton> sourceButton;
    std::unique_ptr<gui_modules::PhantomButton> phantom;
    std::unique_ptr<gui_modules::MuteSoloButton> sourceMute;
    std::unique_ptr<gui_modules::Encoder> gain;
    std::unique_ptr<gui_modules::Encoder> trim;
    std::unique_ptr<gui_modules::TextLabel> remote;
    std::unique_ptr<SetupTagBox> tags;
    std::unique_ptr<SetupMainFaders> mainFaders;
    std::unique_ptr<gui_modules::Pan> pan;
    std::unique_ptr<gui_modules::TextLabel> soloBusCaption;
    std::unique_ptr<gui_modules::TextLabel> soloSafeCaption;
    std::unique_ptr<gui_modules::IconSwitch> soloBusSwitch;
    std::unique_ptr<gui_modules::IconSwitch> soloSafeSwitch;
    std::unique_ptr<gui_modules::IconButton> loCut;
    std::unique_ptr<gui_modules::IconButton> hiCut;
    std::unique_ptr<gui_modules::IconButton> tool;
    std::unique_ptr<gui_modules::FilterGraph> fltGraph;
    std::unique_ptr<gui_modules::EqGraph> eqGraph;
    std::unique_ptr<gui_modules::jButton> eqButton;
    // Five entries, in the order given at preview(), so k runs from 0 to 4.
    std::array<std::unique_ptr<gui_modules::IconButton>, 5> previews;
    std::array<std::unique_ptr<gui_modules::TextLabel>, 4> captions;
    feeddots::Dots dots;
    std::unique_ptr<gui_modules::jButton> dotArea;
    std::unique_ptr<EqSetup> eqSetup;
    std::unique_ptr<InputSourceSelect> sourcePicker;

    // Starts at a full interval of 5, not at 0.
    int dotCountdown = dotRefreshTicks;
    bool msMode = false;
    uint32_t remoteColour = colours::darkMustard;
    // A borrowed pointer that the page does not delete. It is null at first, so it needs a check
    // before use.
    ae::Csource* source = nullptr;

    // The listeners stand after the widgets on purpose of lifetime: C++ destroys members in
    // reverse order, so they go first, while the widgets still exist. Keep new listeners below the
    // widgets too.
    ncl::Clistener popupListener;
    ncl::Clistener inputListener;
    // The resolved source ids stand outside the tree, so the "in" node does not hear them change.
    std::array<ncl::Clistener, 2> sourceIdListeners;
    ncl::Clistener filterModelListener;
    ncl::Clistener lcListener;
    ncl::Clistener hcListener;
    ncl::Clistener soloModeListener;
    ncl::Clistener eqOnListener;
    ncl::Clistener bandListener;
    ncl::Clistener eqModelListener;
    // One slot more than there are previews, so a loop over one array must not borrow the other's
    // bound. The slots start out null.
    std::array<std::unique_ptr<ncl::Clistener>, 6> previewListeners;
    ncl::Clistener sourceListener;
    ncl::Clistener toolListener;
    ncl::Clistener tickListener;
};
