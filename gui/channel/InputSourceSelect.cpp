#include "gui/channel/InputSourceSelect.h"

#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/routing/SourceBox.h"
#include "gui/routing/SourceBoxSmall.h"
#include "gui/routing/SourceSelector.h"
#include "gui/strips/ChInfoField.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

namespace
{
constexpr int channelTileX = 44;
constexpr int channelTileY = 354;
constexpr int sourceTileX = 212;
constexpr int sourceTileY = 348;
const juce::Rectangle<int> copyStrip{2, 316, 340, 116};

// A name for a channel after an unnamed source: its group and number (a pair for a stereo source).
juce::String madeUpName(const ae::Csource& src)
{
    const juce::String group = juce::String::fromUTF8(ae::Csource::grpnamestrings[src.grp]);
    const int i = src.grpIndex;
    if (src.internal) return src.grp == 0 ? juce::String() : group + " " + juce::String(i / 2 + 1);
    if (src.mode != nullptr && src.mode->getPos() != 0)
    {
        const int j = i | 1;
        return group + " " + juce::String(j) + "/" + juce::String(j + 1);
    }
    return group + " " + juce::String(i + 1);
}
} // namespace

InputSourceSelect::InputSourceSelect(int w, int h, bool compactLayout)
    : compact(compactLayout), sourceListener(this, nullptr, sourceId)
{
    setName("InputSourceSelect");
    title = std::make_unique<gui_modules::TextLabel>(340, 36, 18.0f, col_greyscale[8], "",
                                                     juce::Justification::centred);
    copyTitle = std::make_unique<gui_modules::TextLabel>(340, 36, 18.0f, col_greyscale[8],
                                                         "COPY CUSTOMIZATION", juce::Justification::centred);
    mainBox = std::make_unique<SourceBox>(0, false);
    altBox = std::make_unique<SourceBox>(0, false);
    mainArea = std::make_unique<gui_modules::jButton>();
    altArea = std::make_unique<gui_modules::jButton>();
    selector = std::make_unique<SourceSelector>(SourceSelector::InputPopup, nullptr, false);
    channelTile = std::make_unique<ChInfoField>(76, 56, true);
    sourceTile = std::make_unique<SourceBoxSmall>(0, false);
    addAndMakeVisible(*title);
    addAndMakeVisible(*copyTitle);
    addChildComponent(*mainBox);
    addChildComponent(*altBox);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             mainArea.get(), altArea.get(), selector.get(), channelTile.get(), sourceTile.get()})
        addAndMakeVisible(c);
    channelTile->setInterceptsMouseClicks(false, false);
    sourceTile->setInterceptsMouseClicks(false, false);
    mainArea->addListener(this);
    altArea->addListener(this);
    setSize(w, h);
}

InputSourceSelect::~InputSourceSelect()
{
    sourceListener.reassign(nullptr);
}

ae::Cchannel* InputSourceSelect::selectedInput() const
{
    ae::Cchannel* s = strip;
    return s != nullptr && (s->kind == ae::CH || s->kind == ae::AUX) && s->in != nullptr ? s : nullptr;
}

void InputSourceSelect::followStrip(ae::Cchannel* s)
{
    strip = s;
    bindSource();
}

void InputSourceSelect::bindSource()
{
    ae::Cchannel* s = selectedInput();
    if (s == nullptr)
    {
        sourceListener.reassign(nullptr);
        selector->setParams(nullptr, nullptr);
        if (strip != nullptr) channelTile->setChannel(strip->stripPos);
        return;
    }
    ae::Cchinput& in = *s->in;
    sourceListener.assign(in.id[alternative ? 1 : 0]);
    selector->setParams(alternative ? in.altgrp : in.grp, alternative ? in.altin : in.in);
    channelTile->setChannel(s->stripPos);
}

void InputSourceSelect::setSource(bool alt)
{
    alternative = alt;
    mainBox->setVisible(!alt);
    altBox->setVisible(alt);
    mainArea->setVisible(!alt);
    altArea->setVisible(alt);
    title->setText(alt ? "SELECT ALT INPUT" : "SELECT MAIN INPUT", juce::dontSendNotification);
    // Let the selector show the chosen source's group again.
    selector->groupFollow = true;
    bindSource();
    repaint();
}

void InputSourceSelect::listener_callback(int id, ncl::Cnode*)
{
    ae::Cchannel* s = selectedInput();
    if (s == nullptr) return;
    ae::Cchinput& in = *s->in;
    if (id == sourceId)
    {
        const int chosen = in.id[alternative ? 1 : 0]->getPos();
        (alternative ? altBox : mainBox)->setSource(chosen, nullptr);
        sourceTile->setSource(chosen, nullptr);
    }
}

void InputSourceSelect::buttonClicked(juce::Button*)
{
    // The overview page opens the compact layout through the pop-up selector, the input page the full
    // one through the picker: each closes through its own.
    (compact ? CE->popup : CE->popup2)->setPos(0);
}

void InputSourceSelect::drop(bool sourceDrag, int position)
{
    ae::Cchannel* s = selectedInput();
    if (s == nullptr) return;
    ae::Csource* src = AE->io->source(s->in->id[alternative ? 1 : 0]->getPos());
    if (src == nullptr) return;
    if (sourceDrag && position <= onChannel)
    {
        if (src->icon != nullptr) s->icon->setPos(src->icon->getPos());
        if (src->col != nullptr) s->col->setPos(src->col->getPos());
        // Copies: the update thread may rewrite these texts meanwhile.
        const std::string name = src->name != nullptr ? src->name->textCopy() : std::string();
        if (!name.empty())
            s->namePar->setString(name.c_str());
        else
            s->namePar->setString(madeUpName(*src).toRawUTF8());
    }
    else if (!sourceDrag && position > onSource && !src->internal)
    {
        if (src->icon != nullptr) src->icon->setPos(s->actIcon->getPos());
        if (src->col != nullptr) src->col->setPos(s->actCol->getPos());
        if (src->name != nullptr) src->name->setString(s->actName->textCopy().c_str());
    }
}

void InputSourceSelect::mouseDown(const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (p.y < 344 || p.y > 419) return;
    if (p.x >= 40 && p.x <= 123)
    {
        drag = Drag::channel;
        dragPos = 32;
        channelTile->toFront(false);
    }
    else if (p.x >= 208 && p.x <= 291)
    {
        drag = Drag::source;
        dragPos = 248;
        sourceTile->toFront(false);
    }
}

void InputSourceSelect::mouseDrag(const juce::MouseEvent& e)
{
    if (drag == Drag::none) return;
    const bool channel = drag == Drag::channel;
    dragPos = juce::jlimit(8, 260, e.getDistanceFromDragStartX() + (channel ? channelTileX : sourceTileX));
    if (channel)
        layout::apply({{"channel tile", *channelTile, {dragPos, channelTileY}}});
    else
        layout::apply({{"source tile", *sourceTile, {dragPos, sourceTileY}}});
    repaint(copyStrip);
}

void InputSourceSelect::mouseUp(const juce::MouseEvent&)
{
    if (drag != Drag::none) drop(drag == Drag::source, dragPos);
    drag = Drag::none;
    resized();
    repaint(copyStrip);
}

void InputSourceSelect::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]).withAlpha(COL_overlayopacity));
    for (const int y : {6, 274})
    {
        g.setColour(juce::Colour(col_greyscale[2]));
        g.fillRect(2, y, 340, 36);
        g.setColour(juce::Colour(col_greyscale[0]));
        g.fillRect(2, y + 38, 340, 6);
    }
    g.setColour(juce::Colour(col_greyscale[5]));
    if (compact)
        g.drawRect(12, 66, 120, 120, 5);
    else
        g.drawRect(alternative ? 198 : 24, 128, 120, 120, 5);
    g.setColour(juce::Colour(col_greyscale[3]));
    g.fillRect(copyStrip);
    g.setColour(juce::Colour(col_greyscale[6]));
    g.setFont(fonts::plain(14.0f));
    g.drawText("CHANNEL", 6, 322, 156, 24, juce::Justification::centred);
    g.drawText("SOURCE", 174, 322, 156, 24, juce::Justification::centred);
    const juce::Image left = gui_modules::Pictures::get("arrowLX16Y16_png");
    const juce::Image right = gui_modules::Pictures::get("arrowRX16Y16_png");
    g.drawImageAt(left, 130, 364);
    g.drawImageAt(left, 138, 364);
    g.drawImageAt(right, 162, 364);
    g.drawImageAt(right, 170, 364);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRoundedRectangle(40.0f, 344.0f, 84.0f, 76.0f, 4.0f);
    g.fillRoundedRectangle(208.0f, 344.0f, 84.0f, 76.0f, 4.0f);
}

void InputSourceSelect::resized()
{
    using layout::Overlap;
    // Each source box has a click area over it; in the compact layout the main and the alternative
    // box share one place, one of them showing.
    const juce::Point<int> mainAt = compact ? juce::Point<int>(16, 70) : juce::Point<int>(28, 132);
    const juce::Point<int> altAt = compact ? juce::Point<int>(16, 70) : juce::Point<int>(202, 132);
    layout::apply({
        {"title", *title, {2, 6}},
        {"copy title", *copyTitle, {2, 274}},
        {"main source", *mainBox, {mainAt.x, mainAt.y}, Overlap::group1},
        {"alt source", *altBox, {altAt.x, altAt.y}, Overlap::group1},
        {"selector", *selector, {348, 0}},
        {"channel tile", *channelTile, {channelTileX, channelTileY}},
        {"source tile", *sourceTile, {sourceTileX, sourceTileY}},
    });
    layout::apply({
        {"main source area", *mainArea, mainBox->getBounds(), Overlap::group1},
        {"alt source area", *altArea, altBox->getBounds(), Overlap::group1},
    });
}
