/*
 * Shows a tall frame through a shorter page window and slides it between the parameter screen and
 * the faders. The frame owns a browse index and a load request that stand apart from the unit's
 * slots: dragging moves the first, and LOAD raises the second, which the frame's callback turns
 * into writes to the unit's preset and load parameters. The page listens to the view and tab
 * parameters, places the keys, chooses the visible screen page and steps the frame by timer. The
 * frame is bound before the page attaches its view listener, because the first callback already
 * acts on the frame.
 */
#include "gui/fx/FxZRV3Reverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxZRV3Preset.h"
#include "gui/fx/FxZRV3Screen.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"

#include <algorithm>

using gui_modules::Pictures;

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace zrv3reverb_parts
{
constexpr int zrvPresetSlot = 0, zrvLoadSlot = 1;
// DECAY, LO DAMP, HI DCY, HI CUT, REV LVL, ER LVL.
constexpr int zrvFaderSlots[FxZRV3Frame::faders] = {13, 26, 20, 27, 16, 9};
constexpr const char* zrvFaderCap = "ZRV3_FaderKnob04X30Y38_png";
constexpr int zrvUpperButtonY = 283, zrvLowerButtonY = 564;
constexpr int zrvFaderX = 79, zrvFaderPitch = 107, zrvFaderY = 312;
constexpr int zrvListColumnWidth = 180, zrvListRowHeight = 22;

// The keys' rows: VIEW on the unit's view, LOAD on the page's own load request, and PRESETS, a key
// drawn as LOAD is, between the two, that the frame answers by opening the preset list.
// The load request is the frame's own parameter, numbered past the unit's 32 slots.
constexpr int zrvLoadRequest = 32;
constexpr int zrvListButtonY = 440;
// These indexes must follow the order of zrvRows, because the key accessors cast the widget found
// at each one to a button.
constexpr int zrvScrollRow = 0, zrvLoadRow = 1, zrvListRow = 2, zrvFirstFaderRow = 3;

// Fader j stands at 79 + 107 * j in the frame's own coordinates, so the last of the six is at x =
// 614.
constexpr PageRow zrvFader(int j)
{
    // The faders' names stand below them in labels of their own, which follow the unit's parameters.
    return fxFader(zrvFaderCap, 64, 294, 46, 4, zrvFaderX + zrvFaderPitch * j, zrvFaderY, zrvFaderSlots[j],
                   "-");
}

// The heights given for VIEW and LOAD are only starting places; FxZRV3Reverb::listener_callback
// moves both keys whenever the view changes.
const PageRow zrvRows[] = {
    fxToggle("ZRV3_ScrollButton1_2X37Y20H74_png", 88, 56, litSecond, FxZRV3Frame::buttonX, zrvUpperButtonY,
             FxZRV3Reverb::viewSlot, "VIEW"),
    fxToggle("ZRV3_LoadButton1_2X37Y20H74_png", 88, 56, litFirst, FxZRV3Frame::buttonX, zrvLowerButtonY,
             zrvLoadRequest, "LOAD"),
    fxToggle("ZRV3_LoadButton1_2X37Y20H74_png", 88, 56, litFirst, FxZRV3Frame::buttonX, zrvListButtonY,
             PageRow::unbound, "PRESETS"),
    zrvFader(0),
    zrvFader(1),
    zrvFader(2),
    zrvFader(3),
    zrvFader(4),
    zrvFader(5),
};

// Makes a parameter the page owns itself, with max as its upper end: 1 for the load request, 3 for
// the tab.
std::unique_ptr<ncl::CparInt> zrvLocalPar(int max)
{
    return std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, max);
}
} // namespace zrv3reverb_parts
using namespace zrv3reverb_parts;

FxZRV3Frame::FxZRV3Frame(int w, int h, ncl::Cpar* tab)
    : browse(zrvLocalPar(1)), loadRequest(zrvLocalPar(1)), background(Pictures::get("ZRV3RGB_png")),
      rows(*this, zrvRows, captioner)
{
    setOpaque(true);
    screen = std::make_unique<FxZRV3Screen>(976, 248, tab);
    addAndMakeVisible(*screen);
    for (auto& name : faderNames)
    {
        name = std::make_unique<gui_modules::TextLabel>(100, 20, 16.0f, col_greyscale[0], "TEST",
                                                        juce::Justification::centred);
        addAndMakeVisible(*name);
    }
    display = std::make_unique<FxZRV3Preset>(200, 200);
    addAndMakeVisible(*display);
    listButton().addListener(this);
    // Added after the display so that it lies on top of it. The display lets clicks through, and
    // this area takes the drags.
    dragArea = std::make_unique<gui_modules::FxActiveButton>(144, 176, juce::Image());
    addAndMakeVisible(*dragArea);
    // Dragged, it moves through the list of presets that LOAD then loads.
    captioner.name(*dragArea, "BROWSE");
    captioner.setGround(background);
    // The size comes last because resized() dereferences the screen, the display, the drag area
    // and the name labels, which must all exist by then.
    setSize(w, h);
}

FxZRV3Frame::~FxZRV3Frame()
{
    // Callbacks are cut off first, so that neither a click nor a parameter change reaches a frame
    // that is being taken apart.
    listButton().removeListener(this);
    for (auto* l : {&loadListener, &viewListener, &presetListener}) l->reassign(nullptr);
}

gui_modules::FxButton& FxZRV3Frame::scrollButton() const
{
    return static_cast<gui_modules::FxButton&>(rows.widget(zrvScrollRow));
}

gui_modules::FxButton& FxZRV3Frame::loadButton() const
{
    return static_cast<gui_modules::FxButton&>(rows.widget(zrvLoadRow));
}

gui_modules::FxButton& FxZRV3Frame::listButton() const
{
    return static_cast<gui_modules::FxButton&>(rows.widget(zrvListRow));
}

ncl::Cpar* FxZRV3Frame::preset() const
{
    return params != nullptr ? params[zrvPresetSlot] : nullptr;
}

ncl::Cpar* FxZRV3Frame::view() const
{
    return params != nullptr ? params[FxZRV3Reverb::viewSlot] : nullptr;
}

// Null slots unbind everything. The order matters: browse gets its range before the display and
// the drag area are bound to it, and the callbacks run by hand come after both.
void FxZRV3Frame::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    params = slots;
    ncl::Cpar* p = preset();
    // The last index is one less than the number of steps, so 100 presets give 99. The max keeps a
    // parameter without steps at 0 instead of -1.
    browse->defineInt("", nullptr, 0, 0, p != nullptr ? std::max(p->steps() - 1, 0) : 1);
    screen->setParams(ins, slots);
    rows.bind(
        [&](int param) -> ncl::Cpar*
        {
            if (slots == nullptr) return nullptr;
            // The request's number lies past the slot array, so it has to be caught before slots
            // is indexed.
            return param == zrvLoadRequest ? loadRequest.get() : slots[param];
        });
    display->setParam(slots != nullptr ? browse.get() : nullptr, p,
                      slots != nullptr ? slots[zrvLoadSlot] : nullptr, view());
    bindPageWidget(*dragArea, slots != nullptr ? browse.get() : nullptr);
    for (size_t j = 0; j < faderNames.size(); ++j)
    {
        ncl::Cpar* f = slots != nullptr ? slots[zrvFaderSlots[j]] : nullptr;
        faderNames[j]->setText(f != nullptr ? juce::String::fromUTF8(f->shownName()) : juce::String("TEST"),
                               juce::dontSendNotification);
    }
    loadListener.reassign(slots != nullptr ? loadRequest.get() : nullptr);
    listener_callback(loadId, loadListener.get_par());
    viewListener.reassign(view());
    // Run by hand to set the drag area's visibility and move browse to the current preset, which
    // is why the preset listener below needs no such call.
    listener_callback(viewId, viewListener.get_par());
    presetListener.reassign(p);
}

void FxZRV3Frame::listener_callback(int id, ncl::Cnode*)
{
    if (params == nullptr) return;
    switch (id)
    {
    case loadId:
        // Clearing the request further down is itself a change of this parameter; a callback at
        // position 0 ends here instead of loading again.
        if (loadRequest->getPos() == 0) return;
        display->loadPreset();
        display->repaint();
        // Back to 0, so that the next press of LOAD is a change again.
        loadRequest->setPos(0, false, 0);
        break;
    case viewId:
        // Browsing by drag is possible only with VIEW off; without a view parameter the area stays
        // hidden.
        dragArea->setVisible(view() != nullptr && view()->getPos() == 0);
        display->setActivePos();
        display->repaint();
        break;
    case presetId:
        // When the preset changes elsewhere, browse follows it and the middle line shows the
        // preset now in use.
        browse->setPos(preset() != nullptr ? preset()->getPos() : 0, false, 0);
        break;
    default:
        break;
    }
}

void FxZRV3Frame::buttonClicked(juce::Button* button)
{
    if (button != &listButton()) return;
    auto list = std::make_unique<PresetListBox>(zrvListColumnWidth, zrvListRowHeight, preset(),
                                                params != nullptr ? params[zrvLoadSlot] : nullptr);
    // The call-out takes ownership of the list. With no parent component given it opens on the
    // desktop, which is why the key's bounds are passed in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(list), listButton().getScreenBounds(), nullptr);
}

void FxZRV3Frame::resized()
{
    layout::apply({{"screen", *screen, {60, 23}},
                   {"preset display", *display, {790, 382}},
                   {"preset browser", *dragArea, {816, 376}, layout::Overlap::group1}});
    // A label is 100 wide and a fader 64, so starting 18 further left centres the name: fader 0 at
    // x = 79 has its label at 61.
    for (size_t j = 0; j < faderNames.size(); ++j)
        layout::apply({{"fader name",
                        *faderNames[j],
                        {zrvFaderX + zrvFaderPitch * static_cast<int>(j) - 18, getHeight() - 20}}});
}

void FxZRV3Frame::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void FxZRV3Frame::paintOverChildren(juce::Graphics& g)
{
    captioner.paint(g);
}

// The frame starts one step of 48 short of its VIEW off position. A first callback with VIEW off
// therefore still makes a move, and that move passes through the branch that hides the screen's
// pages.
FxZRV3Reverb::FxZRV3Reverb()
    : tab(zrvLocalPar(3)), currentY(96 - pageHeight), targetY(48 - pageHeight),
      tabListener(this, tab.get(), viewId)
{
    frame = std::make_unique<FxZRV3Frame>(pageWidth, 2 * pageHeight - 48, tab.get());
    addAndMakeVisible(*frame);
    layout::apply({{"frame", *frame, {0, 0}}});
}

FxZRV3Reverb::~FxZRV3Reverb()
{
    stopTimer();
    viewListener.reassign(nullptr);
    tabListener.reassign(nullptr);
}

void FxZRV3Reverb::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    frame->setParams(ins, slots);
    FxModelBase::setParams(ins, slots);
    // A first callback follows, so the frame slides to the unit's view.
    viewListener.assign(bound(viewSlot));
}

// The tab listener uses viewId too, so a change of tab also arrives here. That is why the view is
// read from viewListener and not from node, which may be the tab.
void FxZRV3Reverb::listener_callback(int id, ncl::Cnode* node)
{
    if (id != viewId)
    {
        FxModelBase::listener_callback(id, node);
        return;
    }
    ncl::Cpar* view = dynamic_cast<ncl::Cpar*>(viewListener.get_par());
    if (view == nullptr) return;
    const bool on = view->getPos() != 0;
    // VIEW and LOAD trade places, so VIEW stays with the part of the frame being shown.
    layout::apply(
        {{"scroll", frame->scrollButton(), {FxZRV3Frame::buttonX, on ? zrvUpperButtonY : zrvLowerButtonY}},
         {"load", frame->loadButton(), {FxZRV3Frame::buttonX, on ? zrvLowerButtonY : zrvUpperButtonY}}});
    // At 0 the tops of frame and window meet. At 48 - pageHeight the bottoms meet, since the frame
    // is 2 * pageHeight - 48 tall.
    targetY = on ? 0 : slideStep - pageHeight;
    // The chosen page appears before the slide begins, so it is seen moving in. With VIEW off,
    // hiding waits until the slide has ended.
    if (on)
        for (int j = 0; j < FxZRV3Screen::tabs; ++j)
            frame->screen->pages[static_cast<size_t>(j)]->setVisible(j == tab->getPos());
    // The first step is taken at once, and it starts the timer if more are needed. After a mere
    // change of tab with the frame at rest, this only stops the timer.
    timerCallback();
}

void FxZRV3Reverb::timerCallback()
{
    if (currentY == targetY)
    {
        // The slide has ended: nothing runs until the view changes again.
        stopTimer();
        return;
    }
    // Clamping to the target keeps a distance that is no multiple of 48 from overshooting: 100
    // pixels take steps of 48, 48 and 4. A target changed in mid-slide simply turns the frame
    // round from where it is.
    if (currentY < targetY)
        currentY = std::min(currentY + slideStep, targetY);
    else
    {
        currentY = std::max(currentY - slideStep, targetY);
        ncl::Cpar* view = dynamic_cast<ncl::Cpar*>(viewListener.get_par());
        if (currentY == targetY && view != nullptr && view->getPos() == 0)
            for (auto& p : frame->screen->pages) p->setVisible(false);
    }
    layout::apply({{"frame", *frame, {0, currentY}}});
    // A running timer is left alone, since starting it again would begin its interval anew.
    if (currentY == targetY)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(slideMs);
}

void FxZRV3Reverb::resized()
{
    layout::apply({{"frame", *frame, {0, currentY}}});
}
