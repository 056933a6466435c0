#include "gui/fx/FxZRV3Reverb.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/fx/FxZRV3Preset.h"
#include "gui/fx/FxZRV3Screen.h"
#include "gui/models/PageWidgets.h"
#include "gui/widgets/FxActiveButton.h"
#include "gui/widgets/FxButton.h"
#include "gui/widgets/FxFader.h"
#include "gui/widgets/IconButton.h"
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
constexpr int zrvUpperButtonY = 283, zrvLowerButtonY = 564;
constexpr int zrvFaderX = 79, zrvFaderPitch = 107, zrvFaderY = 312;
constexpr auto zrvListStyle = gui_modules::IconButton::Style::nameBelow;
constexpr int zrvListColumnWidth = 180, zrvListRowHeight = 22;

std::unique_ptr<ncl::CparInt> zrvLocalPar(int max)
{
    return std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, max);
}
} // namespace zrv3reverb_parts
using namespace zrv3reverb_parts;

FxZRV3Frame::FxZRV3Frame(int w, int h, ncl::Cpar* tab)
    : browse(zrvLocalPar(1)), loadRequest(zrvLocalPar(1)), background(Pictures::get("ZRV3RGB_png"))
{
    setOpaque(true);
    screen = std::make_unique<FxZRV3Screen>(976, 248, tab);
    addAndMakeVisible(*screen);
    scrollButton = std::make_unique<gui_modules::FxButton>(
        88, 56, Pictures::get("ZRV3_ScrollButton1_2X37Y20H74_png"), gui_modules::FxButton::Frames::offThenOn,
        gui_modules::FxButton::Role::key, gui_modules::FxButton::Strip::sideBySide);
    addAndMakeVisible(*scrollButton);
    loadButton = std::make_unique<gui_modules::FxButton>(
        88, 56, Pictures::get("ZRV3_LoadButton1_2X37Y20H74_png"), gui_modules::FxButton::Frames::onThenOff,
        gui_modules::FxButton::Role::key, gui_modules::FxButton::Strip::sideBySide);
    addAndMakeVisible(*loadButton);
    // The page moves these two by the view.
    layout::apply({{"scroll", *scrollButton, {buttonX, zrvUpperButtonY}},
                   {"load", *loadButton, {buttonX, zrvLowerButtonY}}});
    const juce::Image knob = Pictures::get("ZRV3_FaderKnob04X30Y38_png");
    for (size_t j = 0; j < faderRow.size(); ++j)
    {
        faderRow[j] = std::make_unique<gui_modules::FxFader>(64, 294, knob, 46, 0, true, 4, 0);
        addAndMakeVisible(*faderRow[j]);
        faderNames[j] = std::make_unique<gui_modules::TextLabel>(100, 20, 16.0f, col_greyscale[0], "TEST",
                                                                 juce::Justification::centred);
        addAndMakeVisible(*faderNames[j]);
    }
    display = std::make_unique<FxZRV3Preset>(200, 200);
    addAndMakeVisible(*display);
    listButton = std::make_unique<gui_modules::IconButton>(
        40, 40, Pictures::get("listboxX4Y16_png"), "", zrvListStyle, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    listButton->onColor = col_greyscale[6];
    listButton->offColor = col_fixcol[16];
    listButton->iconWidth = 8;
    listButton->iconHeight = 32;
    listButton->iconTop = 1;
    listButton->addListener(this);
    addAndMakeVisible(*listButton);
    dragArea = std::make_unique<gui_modules::FxActiveButton>(144, 176, juce::Image());
    addAndMakeVisible(*dragArea);
    captioner.setGround(background);
    captioner.name(*scrollButton, "VIEW");
    captioner.name(*loadButton, "LOAD");
    captioner.name(*listButton, "PRESETS");
    // The faders' names stand above them in labels of their own.
    for (auto& fader : faderRow) captioner.name(*fader, "-");
    setSize(w, h);
}

FxZRV3Frame::~FxZRV3Frame()
{
    listButton->removeListener(this);
    for (auto* l : {&loadListener, &viewListener, &presetListener}) l->reassign(nullptr);
}

ncl::Cpar* FxZRV3Frame::preset() const
{
    return params != nullptr ? params[zrvPresetSlot] : nullptr;
}

ncl::Cpar* FxZRV3Frame::view() const
{
    return params != nullptr ? params[FxZRV3Reverb::viewSlot] : nullptr;
}

void FxZRV3Frame::setParams(ncl::Cpar* ins, ncl::Cpar** slots)
{
    params = slots;
    ncl::Cpar* p = preset();
    browse->defineInt("", nullptr, 0, 0, p != nullptr ? std::max(p->steps() - 1, 0) : 1);
    screen->setParams(ins, slots);
    bindPageWidget(*scrollButton, view());
    bindPageWidget(*loadButton, slots != nullptr ? loadRequest.get() : nullptr);
    display->setParam(slots != nullptr ? browse.get() : nullptr, p,
                      slots != nullptr ? slots[zrvLoadSlot] : nullptr, view());
    if (slots != nullptr)
        dragArea->setParam(browse.get());
    else
    {
        dragArea->listener.reassign(nullptr);
        dragArea->param = nullptr;
    }
    for (size_t j = 0; j < faderRow.size(); ++j)
    {
        ncl::Cpar* f = slots != nullptr ? slots[zrvFaderSlots[j]] : nullptr;
        faderRow[j]->setParam(f);
        faderNames[j]->setText(f != nullptr ? juce::String::fromUTF8(f->shownName()) : juce::String("TEST"),
                               juce::dontSendNotification);
    }
    loadListener.reassign(slots != nullptr ? loadRequest.get() : nullptr);
    listener_callback(loadId, loadListener.get_par());
    viewListener.reassign(view());
    listener_callback(viewId, viewListener.get_par());
    presetListener.reassign(p);
}

void FxZRV3Frame::listener_callback(int id, ncl::Cnode*)
{
    if (params == nullptr) return;
    switch (id)
    {
    case loadId:
        if (loadRequest->getPos() == 0) return;
        display->loadPreset();
        display->repaint();
        loadRequest->setPos(0, false, 0);
        break;
    case viewId:
        dragArea->setVisible(view() != nullptr && view()->getPos() == 0);
        display->setActivePos();
        display->repaint();
        break;
    case presetId:
        browse->setPos(preset() != nullptr ? preset()->getPos() : 0, false, 0);
        break;
    default:
        break;
    }
}

void FxZRV3Frame::buttonClicked(juce::Button* button)
{
    if (button != listButton.get()) return;
    auto list = std::make_unique<PresetListBox>(zrvListColumnWidth, zrvListRowHeight, preset(),
                                                params != nullptr ? params[zrvLoadSlot] : nullptr);
    juce::CallOutBox::launchAsynchronously(std::move(list), listButton->getScreenBounds(), nullptr);
}

void FxZRV3Frame::resized()
{
    layout::apply({{"screen", *screen, {60, 23}},
                   {"preset display", *display, {790, 382}},
                   {"preset list", *listButton, {980, 448}},
                   {"preset browser", *dragArea, {816, 376}, layout::Overlap::group1}});
    for (size_t j = 0; j < faderRow.size(); ++j)
    {
        const int x = zrvFaderX + zrvFaderPitch * static_cast<int>(j);
        layout::apply({{"fader", *faderRow[j], {x, zrvFaderY}},
                       {"fader name", *faderNames[j], {x - 18, getHeight() - 20}}});
    }
}

void FxZRV3Frame::paint(juce::Graphics& g)
{
    g.drawImageAt(background, 0, 0);
}

void FxZRV3Frame::paintOverChildren(juce::Graphics& g)
{
    captioner.paint(g);
}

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
    layout::apply(
        {{"scroll", *frame->scrollButton, {FxZRV3Frame::buttonX, on ? zrvUpperButtonY : zrvLowerButtonY}},
         {"load", *frame->loadButton, {FxZRV3Frame::buttonX, on ? zrvLowerButtonY : zrvUpperButtonY}}});
    targetY = on ? 0 : slideStep - pageHeight;
    if (on)
        for (int j = 0; j < FxZRV3Screen::tabs; ++j)
            frame->screen->pages[static_cast<size_t>(j)]->setVisible(j == tab->getPos());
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
    if (currentY == targetY)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(slideMs);
}

void FxZRV3Reverb::resized()
{
    layout::apply({{"frame", *frame, {0, currentY}}});
}
