/*
 * Keeps one effect unit's window in step with the unit: the strip it sits on, its model page, its
 * meters and the window's title and height. follow() binds the listeners and release() unbinds
 * them; the following flag tells which state holds and gates the callbacks. Changes of model or
 * place go through readPlace(), which fetches the strip and insert, fills the labels, shows or
 * clears the editor and then sizes the window to the page. Colour, name, icon and selection
 * messages update a cached value or label, or just repaint. Without a strip, paint() shows the
 * model's picture dimmed instead of the page.
 */
#include "gui/fx/FxControl.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxPageTable.h"
#include "gui/fx/FxSelect.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TextLabel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

// Helpers of this file only, named so that the batched build keeps them apart from others.
namespace fxcontrol_parts
{
const char* const prePostTxt[] = {"PRE", "POST", nullptr};
const char* const chtypeTxt[] = {"CH", "AUX", "BUS", "MAIN", "MATRIX"};
// The window-list entry of unit 0's window; its always-on-top flag is the next one.
constexpr int firstFxWindow = 14;
constexpr int positionSwitchType = 5;
constexpr auto fxButtonType = gui_modules::IconButton::Style::nameLeftIconRight;
constexpr auto pinButtonType = gui_modules::IconButton::Style::iconOnly;
constexpr auto meterType = gui_modules::Meter::Type::leds19;
constexpr uint32_t selectedFrame = colours::mustard;
constexpr uint32_t iconArea = colours::unlitGrey;
const juce::Rectangle<int> channelArea(0, 40, 70, 64);

// The model pictures by model code, one 1096 x 336 frame each.
const char* const modelPictures[fxpages::numCodes] = {
    "NONE_png",    "EXT_png",     "HALL_png",       "ROOM_png",   "CHAMBER_png", "PLATE_png",
    "CONCERT_png", "AMBI_png",    "VROOM_png",      "VREV_png",   "VPLATE_png",  "GATED_png",
    "REVERSE_png", "SHIMMER_png", "SPRING_png",     "CHORUS_png", "FLANGER_png", "DIMCRS_png",
    "STDL_png",    "TAPDL_png",   "TAPEDL_png",     "OILCAN_png", "BBDDL_png",   "DELREV_png",
    "PITCH_png",   "DPITCH_png",  "ZRV3_png",       "BPLATE_png", "LIMITER_png", "DES2_png",
    "PBASS_png",   "ENHANCE_png", "EXCITER_png",    "ROTARY_png", "PHASER_png",  "PANNER_png",
    "RACKAMP_png", "GEQ_png",     "DOUBLE_png",     "PCORR_png",  "TAPE_png",    "UKROCK_png",
    "ANGEL_png",   "JAZZC_png",   "DELUXE_png",     "MOOD_png",   "SUB_png",     "C5CMB_png",
    "BODY_png",    "SUBM_png",    "VIMG_png",       "SPKPRO_png", "DEQ3_png",    "SOUL_png",
    "E88F_png",    "E84_png",     "F110_png",       "PULSAR_png", "MACH4_png",   "PIA_png",
    "EVEN_CH_png", "SOUL_CH_png", "VINTAGE_CH_png", "BUS_CH_png", "MASTER_png"};

// The flags run on from the entry after firstFxWindow, one for each unit: unit 3 uses entry 14 + 1
// + 3 = 18.
ncl::Cpar* onTopFlag(int unit)
{
    return CE->guiprefs->winontop[firstFxWindow + 1 + unit];
}

// An insert without a mode parameter counts as being in effect mode, as does position 0.
bool fxModeInsert(const ae::Cinsert& ins)
{
    return ins.mode == nullptr || ins.mode->getPos() == 0;
}

// Status 1 is the one that lets the page and the FX button show; any other position hides them.
bool insertOk(const ae::Cinsert& ins)
{
    return ins.stat->getPos() == 1;
}

// A position above 0 takes the strip's post insert, otherwise its pre insert. Callers must allow
// for a null result, as windowHeight() and readPlace() do.
ae::Cinsert* insertOf(const ae::Cfxunit& fx, ae::Cchannel& s)
{
    return fx.a_pos->getPos() > 0 ? s.postins : s.preins;
}
} // namespace fxcontrol_parts
using namespace fxcontrol_parts;

FxControl::FxControl(int n, MainComponent*, juce::DocumentWindow* w) : unit(n), window(w)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("FxControl");
    setOpaque(true);
    using gui_modules::IconButton;
    using gui_modules::Pictures;
    using gui_modules::TextLabel;

    pin = std::make_unique<IconButton>(34, 34, Pictures::get("pin32_32_png"), "", pinButtonType,
                                       colours::lightGrey, IconButton::noBackground, colours::midGrey);
    pin->onColor = colours::amber;
    pin->offColor = colours::midGrey;
    // The pin shares the flag that onTopListener follows, and it is that listener's callback which
    // changes the window.
    pin->setParam(onTopFlag(unit));
    addAndMakeVisible(*pin);

    onSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        38, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addChildComponent(*onSwitch);

    position = std::make_unique<gui_modules::MultiSwitch>(
        64, 16, static_cast<gui_modules::MultiSwitch::SwitchType>(positionSwitchType), nullptr, prePostTxt,
        false);
    position->setColors(colours::red, colours::green, 1, 1, 1);
    // It shows where the unit sits; the insert picker moves it.
    for (int p = 0; p < 2; ++p) position->setEnabled(p, false);
    addChildComponent(*position);

    nameLabel =
        std::make_unique<TextLabel>(64, 16, 14.0f, colours::black, "NAME", juce::Justification::centred);
    numberLabel =
        std::make_unique<TextLabel>(64, 16, 12.0f, colours::lightGrey, "NUMB", juce::Justification::centred);
    addAndMakeVisible(*nameLabel);
    addAndMakeVisible(*numberLabel);

    editor = std::make_unique<FxModel>(editorWidth, tallPageHeight, false);
    addChildComponent(*editor);

    scale = std::make_unique<gui_modules::MeterScale>(30, 180, meterType,
                                                      gui_modules::MeterScale::Captions::column);
    scale->setColor(col_greyscale[6]);
    addAndMakeVisible(*scale);
    for (auto* m : {&leftMeter, &rightMeter})
    {
        *m = std::make_unique<gui_modules::Meter>(8, 176, meterType, gui_modules::Meter::Source::effectOutput,
                                                  gui_modules::Meter::Orientation::vertical);
        (*m)->index = unit;
        (*m)->side = m == &rightMeter;
        addAndMakeVisible(**m);
    }

    fxButton =
        std::make_unique<IconButton>(68, 32, Pictures::get("actionArrowDownX12Y12_png"), "FX", fxButtonType,
                                     colours::lightGrey, col_greyscale[3], colours::midGrey);
    fxButton->addListener(this);
    addAndMakeVisible(*fxButton);

    // All children must exist by now, since this first pass fills labels, binds switches and sets
    // up the editor.
    follow();
}

FxControl::~FxControl()
{
    release();
}

void FxControl::setWindow(juce::DocumentWindow* w)
{
    window = w;
}

void FxControl::follow()
{
    const ae::Cfxunit* fx = FxModelBase::unitAt(unit);
    // With no unit the flag stays false, so a later change of parent tries again.
    if (fx == nullptr) return;
    // Set before the call below, as listener_callback drops what comes while it is false.
    following = true;
    modelListener.reassign(fx->mdl);
    placeListener.reassign(fx->a_chn);
    positionListener.reassign(fx->a_pos);
    onTopListener.reassign(onTopFlag(unit));
    selectionListener.reassign(CE->selidx);
    // Called by hand as a model change, which reads the strip, page and window in one go and then
    // sets the FX button.
    listener_callback(modelId, nullptr);
}

void FxControl::release()
{
    // A closed window's content keeps nothing of the unit or its strip bound.
    following = false;
    // A listener added to the class belongs in this list too, or it stays bound after release.
    for (ncl::Clistener* l : {&modelListener, &placeListener, &positionListener, &colourListener,
                              &nameListener, &iconListener, &onTopListener, &selectionListener})
        l->reassign(nullptr);
    onSwitch->setParam(nullptr);
    position->setParam(nullptr);
    editor->clear();
    strip = nullptr;
    insert = nullptr;
    // Before the content can title or size a window again, setWindow() must supply it, as
    // applyWindow() returns at null.
    window = nullptr;
}

void FxControl::parentHierarchyChanged()
{
    // The window lends its place to the content: gone, it leaves nothing to follow for.
    const bool inWindow = getParentComponent() != nullptr;
    // The hook runs for changes further up the hierarchy too; comparing with the flag makes
    // repeated calls do nothing.
    if (!inWindow && following)
        release();
    else if (inWindow && !following)
        follow();
}

// Works out the needed height from the parameters and the page table alone, without touching the
// editor. Its tests must agree with those in readPlace(), or the height given here differs from
// the one applyWindow() sets.
int FxControl::windowHeight() const
{
    const ae::Cfxunit* fx = FxModelBase::unitAt(unit);
    ae::Cchannel* s = fx != nullptr ? CaudioEngine::stripAt(fx->a_chn->getPos() - 1) : nullptr;
    if (s == nullptr || fx->a_chn->getPos() == 0) return height;
    const ae::Cinsert* ins = insertOf(*fx, *s);
    if (ins == nullptr || !fxModeInsert(*ins) || !insertOk(*ins) || fx->mdl->getPos() <= 0) return height;
    // The window's fixed parts keep their size: a page 100 px taller than pageHeight gives height
    // + 100, a shorter one height.
    return height - pageHeight + std::max(pageHeight, fxpages::height(fx->getModelCode(-1)));
}

void FxControl::readPlace()
{
    ae::Cfxunit* fx = FxModelBase::unitAt(unit);
    // Place 0 means no strip; places from 1 on are the strip index plus one, so place 5 is strip
    // 4.
    const int c = fx != nullptr ? fx->a_chn->getPos() : 0;
    ae::Cchannel* s = c > 0 ? CaudioEngine::stripAt(c - 1) : nullptr;
    int shown = 0;
    if (s != nullptr)
    {
        strip = s;
        insert = insertOf(*fx, *s);
        // These three belong to the strip, not the unit, so they move when the unit is placed
        // elsewhere; the current values are read at once below.
        colourListener.reassign(s->actCol);
        nameListener.reassign(s->actName);
        iconListener.reassign(s->actIcon);
        colour = chColor(s->actCol->getPos());
        iconIndex = s->actIcon->getPos();
        nameLabel->setText(s->actName->getString(false), juce::dontSendNotification);
        // The kind picks one of the five names and the index is 0-based: kind 1 with index 2 reads
        // "AUX 3".
        numberLabel->setText(juce::String(chtypeTxt[s->kind]) + " " + juce::String(s->kindIndex + 1),
                             juce::dontSendNotification);
        onSwitch->setParam(insert != nullptr ? insert->on : nullptr);
        onSwitch->setVisible(insert != nullptr);
        position->setParam(fx->a_pos);
        position->setVisible(true);
        // The page shows for an insert in effect mode with status 1 and a model above 0. What
        // setParams returns decides the visibility and is the page height handed to applyWindow().
        if (insert != nullptr && fxModeInsert(*insert) && fx->mdl->getPos() > 0 && insertOk(*insert))
            shown = editor->setParams(insert->on, unit);
        else
            editor->clear();
        editor->setVisible(shown > 0);
    }
    else
    {
        strip = nullptr;
        insert = nullptr;
        onSwitch->setParam(nullptr);
        onSwitch->setVisible(false);
        position->setParam(nullptr);
        position->setVisible(false);
        for (ncl::Clistener* l : {&colourListener, &nameListener, &iconListener}) l->reassign(nullptr);
        iconIndex = 0;
        colour = colours::black;
        nameLabel->setText("NONE", juce::dontSendNotification);
        numberLabel->setText("", juce::dontSendNotification);
        editor->clear();
        editor->setVisible(false);
        const int code = fx != nullptr ? fx->getModelCode(-1) : fxpages::none;
        // The picture is fetched anew when the code changes, not on each call; a code outside the
        // table gives an empty image, which paint() skips.
        if (code != pictureCode)
        {
            pictureCode = code;
            picture = code >= 0 && code < fxpages::numCodes ? gui_modules::Pictures::get(modelPictures[code])
                                                            : juce::Image();
        }
    }
    // Comes after the editor is set, since the window's height depends on whether it took a page.
    applyWindow(shown);
    repaint();
}

void FxControl::applyWindow(int pageShown)
{
    if (window == nullptr) return;
    const ae::Cfxunit* fx = FxModelBase::unitAt(unit);
    window->setName("FX" + juce::String(unit + 1) + ": " + (fx != nullptr ? fx->mdl->getString(true) : ""));
    // A tall page grows the window by its extra rows, so that it shows whole.
    const int h = height - pageHeight + std::max(pageHeight, pageShown);
    // Equal lower and upper limits fix the size, so both must move with the page.
    window->setResizeLimits(width, h, width, h);
    window->setSize(width, h);
}

void FxControl::applyFxButtonRule()
{
    if (insert == nullptr) return;
    fxButton->setVisible(fxModeInsert(*insert) && insertOk(*insert));
}

void FxControl::listener_callback(int id, ncl::Cnode*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    // A message still on its way after release() ends here, before it can bind or read the unit
    // again.
    if (!following) return;
    switch (id)
    {
    case modelId:
        readPlace();
        applyFxButtonRule();
        break;
    case placeId:
        readPlace();
        break;
    case colourId:
        if (strip != nullptr) colour = chColor(strip->actCol->getPos());
        repaint();
        break;
    case nameId:
        if (strip != nullptr)
            nameLabel->setText(strip->actName->getString(false), juce::dontSendNotification);
        break;
    case iconId:
        if (strip != nullptr) iconIndex = strip->actIcon->getPos();
        repaint();
        break;
    case onTopId:
        if (window != nullptr) window->setAlwaysOnTop(onTopFlag(unit)->getPos() > 0);
        applyFxButtonRule();
        break;
    case selectionId:
        // paint() compares the selection with this unit's strip to draw the frame, so a repaint is
        // enough.
        repaint();
        break;
    default:
        break;
    }
}

void FxControl::buttonClicked(juce::Button* b)
{
    if (b != fxButton.get()) return;
    modelPicker.open(*fxButton,
                     [this](FxSelect& p) { p.configure(viewState().fxWindow.category.get(), unit); });
}

void FxControl::mouseDown(const juce::MouseEvent& e)
{
    const ae::Cfxunit* fx = FxModelBase::unitAt(unit);
    if (fx == nullptr || !channelArea.contains(e.getPosition())) return;
    const int c = fx->a_chn->getPos();
    if (c == 0) return;
    CE->selidx->setPos(c - 1);
    editor->triggerRta();
}

void FxControl::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(col_greyscale[3]));
    // The panel behind the scale and meters ends 42 px above the bottom edge, 4 px clear of the FX
    // button at h - 38.
    g.fillRoundedRectangle(juce::Rectangle<int>(10, 126, 60, h - 168).toFloat(), 3.0f);
    g.setColour(juce::Colour(col_greyscale[5]));
    g.drawRoundedRectangle(juce::Rectangle<int>(1, 1, w - 2, h - 2).toFloat(), 3.0f, 2.0f);
    g.setColour(juce::Colour(colour));
    g.fillRect(8, 44, 64, 16);
    if (strip != nullptr)
    {
        g.setColour(juce::Colour(iconArea));
        g.fillRect(8, 60, 64, 46);
        drawChnIconS_W(g, 24, 60, iconIndex, colours::lightGrey);
        const ae::Cfxunit* fx = FxModelBase::unitAt(unit);
        if (fx != nullptr && fx->a_chn->getPos() - 1 == CE->selidx->getPos())
        {
            g.setColour(juce::Colour(selectedFrame));
            g.drawRect(4, 40, 72, h - 44, 2);
        }
        // With a strip the picture is not drawn: the editor covers that area, or it stays black.
        return;
    }
    if (picture.isValid()) g.drawImageAt(picture, editorX, editorY);
    g.setColour(juce::Colour(colours::black).withAlpha(0.5f));
    g.fillRect(editorX, editorY, editorWidth, pageHeight);
}

void FxControl::resized()
{
    // The FX button hangs from the bottom edge, so it moves down when a tall page grows the
    // window; the rest is placed from the top.
    const int h = getHeight();
    layout::apply({
        {"pin", *pin, {4, 4}},
        {"on", *onSwitch, {38, 3}},
        {"name", *nameLabel, {8, 44}},
        {"number", *numberLabel, {8, 88}},
        {"position", *position, {8, 108}},
        {"meter scale", *scale, {8, 126}},
        {"left meter", *leftMeter, {38, 130}},
        {"right meter", *rightMeter, {53, 130}},
        {"fx", *fxButton, {6, h - 38}},
        {"editor", *editor, {editorX, editorY}},
    });
}
