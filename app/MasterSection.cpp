/*
 * Builds and runs the master column: the send targets, the solo meters, monitor, talkback and mute
 * group buttons, and a strip with fader for the current target. Clicks on targets do not change
 * the display themselves; they write to the model, and listener_callback then lights the button
 * and points the strips. targetStrip remembers which strip is the target and isCompact whether the
 * column is folded. Two numberings meet here: bus master positions, which run buses, mains,
 * matrices, and strip numbers, where those groups start at 48, 64 and 68. The constructor creates
 * the widgets before it connects the main listeners, because the callbacks use them.
 */
#include "app/MasterSection.h"

#include "app/FaderChannelStrip.h"
#include "app/GuiScale.h"
#include "app/GuiScaleSelect.h"
#include "app/MainComponent.h"
#include "app/TavixHost.h"
#include "core/colors.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelSelect.h"
#include "gui/dialogs/SetupIconColName.h"
#include "gui/strips/ChannelStrip.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/Meter.h"
#include "gui/widgets/MeterScale.h"
#include "gui/widgets/RadioButton.h"
#include "gui/widgets/VexoListBox.h"
#include "library/libaction.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_stat.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/locals.h"

#include <framework/FrameworkButtons.h>

namespace
{
// The values from scaleId to namesPrefId also serve as indices into listeners and into the
// constructor's table of nodes, so their order must match that table. The later ids may be shared
// by several listeners.
enum MasterListenerId
{
    scaleId = 0,
    compactId,
    busmasterId,
    mainFaderId,
    selectionId,
    meterSourceId,
    talkAssignId,
    modelId,
    namesPrefId,
    mainNamesId,
    matrixNamesId,
    busNamesId,
    colourId,
    windowId
};

// Strip numbers: 48 to 63 are the buses, 64 to 67 the mains and 68 to 75 the matrices.
constexpr int firstBusStrip = 48;
constexpr int firstMainStrip = 64;
constexpr int firstMatrixStrip = 68;
constexpr int rackModel = 1;
// The four custom control windows sit at consecutive entries of guiprefs->windows, starting here.
constexpr int firstCustomWindow = 10;
constexpr uint32_t targetLit = colours::lightGrey;
constexpr uint32_t targetUnlit = colours::nearBlack;
constexpr uint32_t ccLit = colours::amber;
constexpr uint32_t ccUnlit = colours::midGrey;

bool on(ncl::Cpar* p)
{
    return p->getPos() > 0;
}

// Read afresh on each call, as the model preference can change at run time and moves or hides
// several controls.
bool rack()
{
    return CE->guiprefs->vexoModel->getPos() == rackModel;
}

// The stored name when the preference asks for names and one is set.
juce::String nameOr(ncl::CparStr* name, const juce::String& fallback, int& inset)
{
    // A null name counts as unset. The inset goes back through the reference: with names switched
    // on, a bus called Vox gives that text with inset 1, an unnamed one its fallback, such as B3,
    // with inset 4.
    const std::string text = name != nullptr ? name->textCopy() : std::string();
    const bool useName = on(CE->guiprefs->busbtnnames) && !text.empty();
    inset = useName ? 1 : 4;
    return useName ? juce::String::fromUTF8(text.c_str()) : fallback;
}

// The target buttons share radio group 1. JUCE switches off the other members under the same
// parent when one is toggled on, so lightOnly needs to touch just the new one.
std::unique_ptr<shell::TxtButton> makeTarget(int w)
{
    auto b = std::make_unique<shell::TxtButton>(w, 28, "", shell::TxtButton::Fill::filled);
    b->setRadioGroupId(1);
    // Fill and text use the same two colours in opposite order, which keeps the caption readable
    // in both states.
    shell::setFill(*b, targetLit, targetUnlit);
    b->setTextColor(targetUnlit, targetLit);
    return b;
}

void lightOnly(juce::Button& lit)
{
    framework_buttons::setLit(lit, true);
}
} // namespace

MasterSection::MasterSection(MainComponent* owner) : owner(owner)
{
    setName("MasterSection");
    // These go in first, so that each sits at the index equal to its id, and without a node, so
    // that no callback arrives before the widgets exist. Anything appended earlier would shift the
    // indices used further down.
    for (int id = scaleId; id <= namesPrefId; id++)
        listeners.push_back(std::make_unique<ncl::Clistener>(this, nullptr, id));
    guiscale::setScaleOld(CE->guiprefs->guiscale->value.load());

    loadButton = std::make_unique<shell::TxtButton>(52, 32, "LOAD", shell::TxtButton::Fill::outlined);
    saveButton = std::make_unique<shell::TxtButton>(52, 32, "SAVE", shell::TxtButton::Fill::outlined);
    resizeButton = std::make_unique<shell::TxtButton>(60, 32, "RESIZE", shell::TxtButton::Fill::outlined);
    for (auto* b : {loadButton.get(), saveButton.get(), resizeButton.get()}) b->addListener(this);
    addAndMakeVisible(*loadButton);
    addAndMakeVisible(*saveButton);
    addAndMakeVisible(*resizeButton);

    speakerLevel = std::make_unique<gui_modules::Encoder>(120, 36, gui_modules::Encoder::Style::barFromLeft,
                                                          AE->cfg->mon[1]->lvl);
    speakerLevel->setParam(AE->cfg->mon[1]->lvl, gui_modules::Encoder::Style::barFromLeft, false, "Speaker");
    addAndMakeVisible(*speakerLevel);

    // The three buttons work on one parameter, each with its own position k. They are bound to it
    // directly and have no branch in buttonClicked.
    for (int k = 0; k < 3; k++)
    {
        auto& b = monitorButtons[static_cast<size_t>(k)];
        b = std::make_unique<gui_modules::RadioButton>(112, 32, k, "", "",
                                                       gui_modules::RadioButton::Name::fullWidth);
        b->setParam(AE->cfg->solo->mon);
        shell::setFill(*b, colours::lime, col_greyscale[2]);
        b->nameLabel.setColour(juce::Label::textColourId, shell::grey(5));
        addAndMakeVisible(*b);
    }
    for (int k = 0; k < 4; k++)
    {
        auto& b = ccButtons[static_cast<size_t>(k)];
        b = std::make_unique<shell::IconButton>(
            56, 28, shell::picture("pan_SX16Y16LA"), ("CC" + juce::String(k + 1)).toRawUTF8(),
            shell::IconButton::Style::nameBesideBare, ccLit, shell::IconButton::noBackground, ccUnlit);
        // JUCE flips the toggle before it reports the click, so buttonClicked reads the new state.
        b->setClickingTogglesState(true);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    for (int k = 0; k < 2; k++)
    {
        auto& m = meters[static_cast<size_t>(k)];
        m = std::make_unique<gui_modules::Meter>(8, 112, gui_modules::Meter::Type::leds37Fine,
                                                 gui_modules::Meter::Source::stripOutput,
                                                 gui_modules::Meter::Orientation::vertical);
        m->side = k == 1;
        m->backColour = col_greyscale[3];
        addAndMakeVisible(*m);
    }
    // The captions end five pixels short of their 30-pixel labels; the scale stops at the left meter
    // so that it does not lie in front of it, and the meter paints its changed LEDs alone.
    meterScale = std::make_unique<gui_modules::MeterScale>(28, 120, gui_modules::Meter::Type::leds37Fine,
                                                           gui_modules::MeterScale::Captions::column);
    meterScale->setColor(col_greyscale[6]);
    addAndMakeVisible(*meterScale);
    meterLabel =
        std::make_unique<shell::TextLabel>(32, 16, 12.0f, col_greyscale[6], "SOLO",
                                           juce::Justification::centred, shell::TextLabel::Weight::plain);
    addAndMakeVisible(*meterLabel);
    meterSourceButton = std::make_unique<gui_modules::jButton>();
    meterSourceButton->addListener(this);
    addAndMakeVisible(*meterSourceButton);

    for (int k = 0; k < 2; k++)
    {
        auto& b = talkButtons[static_cast<size_t>(k)];
        b = std::make_unique<TalkButton>(36, 36, k, shell::picture(k == 0 ? "talkA" : "talkB"), "");
        b->onColor = colours::amber;
        b->offColor = colours::midGrey;
        addAndMakeVisible(*b);
    }

    mainFaderPicker = std::make_unique<shell::IconButton>(24, 28, shell::picture("listboxX4Y16"), "",
                                                          shell::IconButton::Style::iconOnly, targetLit,
                                                          shell::IconButton::noBackground, colours::midGrey);
    mainFaderPicker->addListener(this);
    addAndMakeVisible(*mainFaderPicker);
    mainButton = makeTarget(87);
    mainButton->addListener(this);
    addAndMakeVisible(*mainButton);
    for (int n = 0; n < 4; n++)
    {
        auto& b = mButtons[static_cast<size_t>(n)];
        b = makeTarget(54);
        b->addListener(this);
        addAndMakeVisible(*b);
        // A listener per name keeps the captions current when a main is renamed; the matrices and
        // buses below do the same.
        listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->mains[n]->namePar, mainNamesId));
    }
    for (int n = 0; n < 8; n++)
    {
        auto& b = mxButtons[static_cast<size_t>(n)];
        b = makeTarget(54);
        b->addListener(this);
        addAndMakeVisible(*b);
        listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->matrices[n]->namePar, matrixNamesId));
    }
    for (int n = 0; n < 16; n++)
    {
        auto& b = bButtons[static_cast<size_t>(n)];
        b = makeTarget(54);
        b->addListener(this);
        addAndMakeVisible(*b);
        listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->buses[n]->namePar, busNamesId));
    }
    // Covers the strips from the first bus upwards, whose colours paint() draws as frames around
    // the target buttons.
    for (int strip = firstBusStrip; strip < ae::Cchannel::stripCount; strip++)
        listeners.push_back(std::make_unique<ncl::Clistener>(this, AE->strips[strip]->col, colourId));
    for (int k = 0; k < 8; k++)
    {
        auto& b = muteButtons[static_cast<size_t>(k)];
        b = std::make_unique<shell::TxtButton>(24, 24, AE->mgrps[k]->mute, juce::String(k + 1), "",
                                               shell::TxtButton::Fill::filled);
        // The button shows the group's mute, but the click is dealt with in buttonClicked, where a
        // right click has to open the editor instead.
        b->clickEnabled = false;
        shell::setFill(*b, col_fixcol[12], colours::nearBlack);
        b->setTextColor(colours::nearBlack, colours::midGrey);
        b->addListener(this);
        addAndMakeVisible(*b);
    }

    masterStrip = std::make_unique<ChannelStrip>(64, 432, 60, false);
    masterFader = std::make_unique<FaderChannelStrip>(64, 488, 60, true);
    addAndMakeVisible(*masterStrip);
    addAndMakeVisible(*masterFader);

    // Must stay in the order of the enum, since the loop below uses the id as the index on both
    // sides.
    ncl::Cnode* fixed[] = {CE->guiprefs->guiscale,
                           CE->guiprefs->maincompact,
                           CE->local->busmaster,
                           CCE->cfg->mfdr,
                           CE->selidx,
                           AE->cfg->mtr->mainmtr,
                           AE->cfg->talk->assign,
                           CE->guiprefs->vexoModel,
                           CE->guiprefs->busbtnnames};
    // The widgets are in place by now, so callbacks can reach them.
    for (int id = scaleId; id <= namesPrefId; id++) listeners[static_cast<size_t>(id)]->assign(fixed[id]);
    // Further nodes that affect the meters reuse the meter id, so they are appended here rather
    // than given an indexed place.
    for (ncl::Cnode* node : std::initializer_list<ncl::Cnode*>{AE->cfg->mtr->mainpos, AE->cfg->mtr->mtrsfc})
        listeners.push_back(std::make_unique<ncl::Clistener>(this, node, meterSourceId));
    for (int k = 0; k < 4; k++)
        listeners.push_back(std::make_unique<ncl::Clistener>(
            this, CE->guiprefs->windows[firstCustomWindow + k]->actpage, windowId));

    // Gives the column a defined start: layout first, then the first main as target. The two
    // direct callbacks fill in the captions and the CC lights, and the first of them moves the
    // target to the main button if the bus master already stands there.
    setCompactMode();
    targetStrip = firstMainStrip;
    lightOnly(*mButtons[0]);
    pointStrips(targetStrip);
    repaint();
    listener_callback(namesPrefId, nullptr);
    listener_callback(windowId, nullptr);
}

MasterSection::~MasterSection()
{
    // Ends the callbacks while the widgets they use still exist.
    listeners.clear();
}

void MasterSection::setCompactMode()
{
    // The owner may report the column as folded although the preference is off, when a wide page
    // needs the room. Without an owner the preference alone decides.
    isCompact = owner != nullptr ? owner->masterFolded() : on(CE->guiprefs->maincompact);
    const bool full = !isCompact;
    const bool isRack = rack();
    // The resize button, the strip and the fader are missing from these lists on purpose of
    // layout: they stay visible in the folded column.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             loadButton.get(), saveButton.get(), meterScale.get(), meterLabel.get(), meterSourceButton.get(),
             mainFaderPicker.get(), mainButton.get(), meters[0].get(), meters[1].get()})
        c->setVisible(full);
    for (auto* group : {&monitorButtons})
        for (auto& b : *group) b->setVisible(full);
    for (auto& b : ccButtons) b->setVisible(full);
    for (auto& b : talkButtons) b->setVisible(full);
    for (auto& b : mButtons) b->setVisible(full);
    for (auto& b : mxButtons) b->setVisible(full);
    for (auto& b : bButtons) b->setVisible(full);
    for (auto& b : muteButtons) b->setVisible(full);
    speakerLevel->setVisible(full && isRack);

    // The rack's monitor buttons are 68 pixels wide instead of 112, so they get the short
    // captions.
    static const char* const captions[2][3] = {{"PHONES", "SPEAKER", "PH+SPK"}, {"P", "S", "PS"}};
    for (int k = 0; k < 3; k++)
    {
        auto& b = *monitorButtons[static_cast<size_t>(k)];
        b.nameLabel.setText(captions[isRack ? 1 : 0][k], juce::dontSendNotification);
    }
    // A change of model moves controls without changing the section's size, so the layout has to
    // be run by hand.
    resized();
}

void MasterSection::pointStrips(int strip)
{
    masterStrip->setChannel(strip);
    masterFader->setChannel(strip);
}

// 0 to 3 choose a main; 4 stands for the main button, whose fader is whatever the mfdr setting
// assigns to it.
void MasterSection::mainSelect(int n)
{
    if (n < 4)
    {
        targetStrip = firstMainStrip + n;
        lightOnly(*mButtons[static_cast<size_t>(n)]);
        pointStrips(targetStrip);
    }
    else
    {
        // Assignments 1 to 12 are strips 64 to 75, so 2 gives strip 65, and 0 counts as the first
        // main. 13 to 28 are DCAs 0 to 15, which need setDca because they are not strips. From 29
        // on, the strip is a - 29, so 29 is strip 0.
        const int a = CCE->cfg->mfdr->getPos();
        targetStrip = a > 1 ? a + 63 : firstMainStrip;
        if (a < 13)
            pointStrips(targetStrip);
        else if (a < 29)
        {
            masterStrip->setDca(a - 13);
            masterFader->setDca(a - 13);
        }
        else
            pointStrips(a - 29);
        lightOnly(*mainButton);
    }
    repaint();
}

// Called from showTarget once the bus master has changed. Calling it alone would leave the display
// and the model apart.
void MasterSection::busSelect(int n)
{
    targetStrip = firstBusStrip + n;
    lightOnly(*bButtons[static_cast<size_t>(n)]);
    pointStrips(targetStrip);
    repaint();
}

void MasterSection::mtxSelect(int n)
{
    targetStrip = firstMatrixStrip + n;
    lightOnly(*mxButtons[static_cast<size_t>(n)]);
    pointStrips(targetStrip);
    repaint();
}

// Turns the bus master position back into a kind and a number within it. Position 5 lies in the
// bus range, so it lights the sixth bus button and points the strips at strip 53.
void MasterSection::showTarget()
{
    const int b = CE->local->busmaster->getPos();
    if (b < firstMain)
        busSelect(b);
    else if (b < firstMatrix)
        mainSelect(b - firstMain);
    else if (b < mainLR)
        mtxSelect(b - firstMatrix);
    else
        mainSelect(4);

    // Passes the target on to the first MIDI surface when its first fader layer setting is 0.
    // Positions above 27 are no send target and just switch sends off; sofmaster then keeps its
    // last value.
    Cmidinode* midi = CE->local->midi[0];
    if (on(CE->guiprefs->midiEnabled) && CE->guiprefs->fdrLayer1->getPos() == 0)
    {
        if (b > 27)
            midi->sends2fdr->setPos(0);
        else
        {
            midi->sends2fdr->setPos(1);
            midi->sofmaster->setPos(b);
        }
    }
}

// Uses the same ranges as mainSelect, with i as the zero-based assignment. Assignment 7 gives i =
// 6, which is matrices[2] and the fallback MTX.3; assignment 0 is captioned like the first main.
void MasterSection::updateMainCaption()
{
    const int a = CCE->cfg->mfdr->getPos();
    const int i = a > 0 ? a - 1 : 0;
    int inset = 4;
    juce::String caption;
    if (a <= 4)
        caption = nameOr(AE->mains[i]->namePar, "MAIN." + juce::String(a > 0 ? a : 1), inset);
    else if (a <= 12)
        caption = nameOr(AE->matrices[i - 4]->namePar, "MTX." + juce::String(i - 3), inset);
    else if (a <= 28)
        caption = nameOr(AE->dcas[i - 12]->namePar, "DCA." + juce::String(i - 11), inset);
    else
    {
        // Strips follow from 29 on: 29 to 68 are channels, 69 to 76 aux inputs and the rest buses.
        // Assignment 70 gives i = 69, so strip 41 and AUX.2; assignment 77 gives strip 48 and
        // BUS.1.
        const char* prefix = a <= 68 ? "CH." : a <= 76 ? "AUX." : "BUS.";
        const int number = a <= 68 ? i - 27 : a <= 76 ? i - 67 : i - 75;
        caption = nameOr(AE->strips[i - 28]->actName, prefix + juce::String(number), inset);
    }
    mainButton->setText(caption, static_cast<unsigned>(inset));
}

// Rewrites the captions of all 28 targets, whichever name changed, because the callback does not
// look at the node.
void MasterSection::updateTargetCaptions()
{
    int inset = 4;
    for (int n = 0; n < 4; n++)
    {
        const juce::String c = nameOr(AE->mains[n]->namePar, "M" + juce::String(n + 1), inset);
        mButtons[static_cast<size_t>(n)]->setText(c, static_cast<unsigned>(inset));
    }
    for (int n = 0; n < 8; n++)
    {
        const juce::String c = nameOr(AE->matrices[n]->namePar, "MX" + juce::String(n + 1), inset);
        mxButtons[static_cast<size_t>(n)]->setText(c, static_cast<unsigned>(inset));
    }
    for (int n = 0; n < 16; n++)
    {
        const juce::String c = nameOr(AE->buses[n]->namePar, "B" + juce::String(n + 1), inset);
        bButtons[static_cast<size_t>(n)]->setText(c, static_cast<unsigned>(inset));
    }
}

void MasterSection::updateMeterLabel()
{
    // The numbers choose what the meters read (solo, monitor, a strip before or after its fader);
    // their LED ladder stays as built.
    auto setMeters = [this](gui_modules::Meter::Source source, int index)
    {
        for (auto& m : meters)
        {
            m->source = static_cast<gui_modules::Meter::MeterSource>(source);
            m->index = index;
            m->repaint();
        }
    };
    // An active solo overrides the chosen source, and the meters keep their index. This section's
    // listeners do not watch the solo state, so a change of solo alone has to trigger this method
    // from outside.
    if (on(AE->stat->solo))
    {
        setMeters(gui_modules::Meter::Source::solo, meters[0]->index);
        meterLabel->setText("SOLO", juce::dontSendNotification);
        return;
    }
    const int s = AE->cfg->mtr->mainmtr->getPos();
    const int p = AE->cfg->mtr->mainpos->getPos();
    // Sources 0 to 11 are the mains and matrices, 12 and 13 the two monitor sides, and higher
    // values the selected channel. Source 5, for example, reads strip 69, the second matrix.
    if (s == 12 || s == 13)
    {
        setMeters(gui_modules::Meter::Source::monitor, s - 12);
        meterLabel->setText(s == 12 ? "MON.A" : "MON.B", juce::dontSendNotification);
        return;
    }
    const int strip = s < 12 ? firstMainStrip + s : CE->selidx->getPos();
    ae::Cchannel* ch = AE->strips[strip];
    // Position 2 reads after the fader and 0 leaves the choice to the setting for the strip's
    // kind. Other positions read before the fader.
    bool post = p == 2;
    if (p == 0)
    {
        const auto* sfc = AE->cfg->mtr->mtrsfc;
        // Indexed by the strip's kind, so the entries must keep the order of that enum. The first
        // two kinds share the input setting.
        ncl::CparEnum* byKind[] = {sfc->in, sfc->in, sfc->bus, sfc->main, sfc->mtx};
        post = byKind[static_cast<int>(ch->kind)]->getPos() == 1;
    }
    setMeters(post ? gui_modules::Meter::Source::stripOutput : gui_modules::Meter::Source::stripInput, strip);
    // Loaded once, so that the null test and the text use the same pointer.
    const char* longName = ch->longName.load();
    meterLabel->setText(longName != nullptr && longName[0] != 0 ? longName : "?", juce::dontSendNotification);
}

// The lights follow the open marks of the windows rather than the clicks, so a window opened from
// elsewhere lights its button too.
void MasterSection::updateCustomControls()
{
    for (int k = 0; k < 4; k++)
    {
        auto& b = *ccButtons[static_cast<size_t>(k)];
        const bool open = on(CE->guiprefs->windows[firstCustomWindow + k]->actpage);
        framework_buttons::setLit(b, open);
        shell::setCaptionColour(b, open ? col_greyscale[3] : ccUnlit);
    }
}

// The resize button stays lit as a reminder while the scale differs from 1.
void MasterSection::applyScale()
{
    const float s = CE->guiprefs->guiscale->value.load();
    guiscale::apply(*owner, s);
    framework_buttons::setLit(*resizeButton, s != 1.0f);
}

void MasterSection::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case scaleId:
        applyScale();
        break;
    case compactId:
    case talkAssignId:
    case modelId:
        setCompactMode();
        break;
    case busmasterId:
        showTarget();
        break;
    // The caption changes in any case, but the strips are pointed anew only while the main button
    // is the target; otherwise they would jump away from a bus in use.
    case mainFaderId:
        updateMainCaption();
        if (CE->local->busmaster->getPos() == mainLR) mainSelect(4);
        break;
    case selectionId:
        // The host may not exist, in which case there are no MIDI surfaces to tell about the
        // selection.
        if (TavixHost* tavix = owner->getTavixHost())
            for (int k = 0; k < 2; k++) tavix->getMidiCom().surface(k).check_selidx(CE->selidx->getPos());
        // The amber frame depends on whether the selected strip is the target, and the meters may
        // follow the selection, so both are refreshed.
        repaint();
        updateMeterLabel();
        break;
    case meterSourceId:
        updateMeterLabel();
        break;
    case namesPrefId:
        updateMainCaption();
        if (CE->local->busmaster->getPos() == mainLR) mainSelect(4);
        updateTargetCaptions();
        break;
    case mainNamesId:
    case matrixNamesId:
    case busNamesId:
        updateTargetCaptions();
        break;
    // The coloured frames are drawn in the unfolded column alone.
    case colourId:
        if (!compact()) repaint();
        break;
    case windowId:
        updateCustomControls();
        break;
    default:
        break;
    }
}

// Choosing the current target again returns to the main button: with the bus master at 5, a click
// on the sixth bus sends it to mainLR. soloStrip then becomes -1, so that no strip is soloed on
// the way back.
void MasterSection::setBusmaster(int step, int soloStrip)
{
    const bool sof2solo = on(CE->cfg->sof2solo);
    if (CE->local->busmaster->getPos() == step)
    {
        step = mainLR;
        soloStrip = -1;
    }
    CE->local->busmaster->setPos(step);
    if (!sof2solo) return;
    // With solo tied to the sends, the old solos go first so that just the new target is heard.
    AE->cfg->solo->clearall();
    if (soloStrip >= 0) AE->strips[soloStrip]->solo->setPos(1);
}

// The selection moves along only if the user had the old target selected. With strip 48 as target
// and selected, a click on the third bus selects strip 50; with strip 3 selected it stays there.
// alwaysSelect skips that test.
void MasterSection::targetClicked(int step, int strip, bool alwaysSelect)
{
    // Has to come before setBusmaster, whose change leads to a new targetStrip and would spoil the
    // comparison.
    if (alwaysSelect || targetStrip == CE->selidx->getPos()) CE->selidx->setPos(strip);
    setBusmaster(step, strip);
}

// The call-out box takes over the content and deletes itself when dismissed. With no parent given,
// JUCE expects screen coordinates, hence getScreenBounds.
void MasterSection::launch(std::unique_ptr<juce::Component> content, juce::Component& at)
{
    juce::CallOutBox::launchAsynchronously(std::move(content), at.getScreenBounds(), nullptr);
}

void MasterSection::openMuteGroupEditor(int group)
{
    auto editor = std::make_unique<SetupIconColName>();
    editor->setMuteGroup(group);
    launch(std::move(editor), *muteButtons[static_cast<size_t>(group)]);
}

// Finds the button by its address and leaves at the first match. Target clicks just write to the
// model; lights and strips follow through the listeners.
void MasterSection::buttonClicked(juce::Button* button)
{
    if (button == loadButton.get()) return LibAction::loadSnapshot(true);
    if (button == saveButton.get()) return LibAction::saveSnapshot(true);
    if (button == resizeButton.get()) return launch(std::make_unique<GuiScaleSelect>(owner), *resizeButton);
    if (button == meterSourceButton.get())
        return launch(std::make_unique<gui_modules::VexoListBox>(196, 40, 0, AE->cfg->mtr->mainmtr, 0,
                                                                 gui_modules::VexoListBox::Mode::byPosition),
                      *meterSourceButton);
    if (button == mainFaderPicker.get())
    {
        auto picker = std::make_unique<ChannelSelect>(nullptr, 2);
        // The picker edits the assignment itself, and the listener on mfdr updates caption and
        // strips.
        picker->setParam(CCE->cfg->mfdr);
        return launch(std::move(picker), *mainFaderPicker);
    }
    // Does not go through setBusmaster: a second click must not toggle anything, and no strip is
    // soloed here. The selection also stays where it is.
    if (button == mainButton.get())
    {
        CE->local->busmaster->setPos(mainLR);
        if (on(CE->cfg->sof2solo)) AE->cfg->solo->clearall();
        return;
    }
    for (int k = 0; k < 4; k++)
        if (button == ccButtons[static_cast<size_t>(k)].get())
            return owner->showCustomControlWindow(k, button->getToggleState());
    for (int k = 0; k < 8; k++)
        if (button == muteButtons[static_cast<size_t>(k)].get())
        {
            // Right button or ctrl opens the group's editor instead of muting it.
            if (juce::ModifierKeys::currentModifiers.isPopupMenu()) return openMuteGroupEditor(k);
            return AE->mgrps[k]->mute->click();
        }
    // A main becomes the selected channel on every click, whereas matrices and buses take the
    // selection along only from the previous target.
    for (int n = 0; n < 4; n++)
        if (button == mButtons[static_cast<size_t>(n)].get())
            return targetClicked(firstMain + n, firstMainStrip + n, true);
    for (int n = 0; n < 8; n++)
        if (button == mxButtons[static_cast<size_t>(n)].get())
            return targetClicked(firstMatrix + n, firstMatrixStrip + n, false);
    for (int n = 0; n < 16; n++)
        if (button == bButtons[static_cast<size_t>(n)].get())
            return targetClicked(n, firstBusStrip + n, false);
}

void MasterSection::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(shell::grey(3));
    g.setColour(shell::grey(5));
    g.fillRect(0, 0, 4, h);
    g.setColour(shell::grey(0));
    g.fillRect(4, 0, w - 4, 48);
    // Marks the strip column when the target is also the selected channel. It is drawn before the
    // early return, so it shows in the folded column too.
    if (targetStrip == CE->selidx->getPos())
    {
        g.setColour(juce::Colour(colours::amber));
        g.drawRect(w - 72, 48, 72, 936, 2);
    }
    // What follows belongs to the wide left part; in a narrow column the widths counted back from
    // w would turn negative.
    if (isCompact || w <= 52) return;

    g.setColour(shell::grey(1));
    g.fillRect(4, 48, w - 76, 354);
    g.setColour(shell::grey(3));
    g.fillRect(6, 48, w - 80, 32);
    g.fillRect(6, 372, w - 80, 32);
    g.setColour(shell::grey(2));
    g.fillRoundedRectangle(8, 84, 68, 136, 3);
    // The dividers take their height from the buttons below them, so they move along if resized()
    // places those differently. With the matrices at 514, the bar covers 502 to 510.
    for (const auto* first : {mxButtons[0].get(), bButtons[0].get()})
    {
        const int y = first->getY();
        g.setColour(shell::grey(1));
        g.fillRect(6, y - 12, w - 80, 8);
        g.setColour(shell::grey(4));
        g.fillRoundedRectangle(14, static_cast<float>(y - 9), static_cast<float>(w - 96), 2, 2);
    }
    g.setColour(shell::grey(6));
    g.setFont(fonts::plain(16.0f));
    g.drawText("CC / MONITOR", 4, 48, w - 70, 32, juce::Justification::centred);
    g.drawText("BUS SENDS", 4, 404, w - 72, 32, juce::Justification::centred);
    g.drawText("MUTE GROUPS", 0, 910, w - 66, 18, juce::Justification::centred);

    auto frame = [&g](const juce::Component& b, int strip)
    {
        // The colour is limited to 0 to 17 before it is used as an index into the colour table.
        const int col = juce::jlimit(0, 17, AE->strips[strip]->col->getPos());
        g.setColour(juce::Colour(cc_chcolors[col]));
        // Drawn two pixels outside the button, in the gap between neighbours, since the button
        // would paint over anything within its own bounds.
        g.drawRect(b.getBounds().expanded(2), 2);
    };
    for (int n = 0; n < 4; n++) frame(*mButtons[static_cast<size_t>(n)], firstMainStrip + n);
    for (int n = 0; n < 8; n++) frame(*mxButtons[static_cast<size_t>(n)], firstMatrixStrip + n);
    for (int n = 0; n < 16; n++) frame(*bButtons[static_cast<size_t>(n)], firstBusStrip + n);
    const juce::Rectangle<int> main = mainButton->getBounds();
    g.setColour(juce::Colour(colours::midGrey));
    g.drawVerticalLine(main.getRight(), static_cast<float>(main.getY()),
                       static_cast<float>(main.getBottom()));
    // Encloses the main button and its picker as one control: from x = 7 it reaches 121, one pixel
    // past the picker, which ends at 120. The vertical line above divides the two.
    g.drawRect(main.getX() - 1, main.getY() - 1, 114, main.getHeight() + 2, 2);
}

void MasterSection::resized()
{
    using layout::Overlap;
    // The strip, the fader and the resize button hang on the right edge, so they remain in view in
    // the folded column; the rest is placed from the left.
    const int w = getWidth();
    // The row at 330 is used twice: by the talkback buttons off the rack and by the speaker level
    // on it. setCompactMode shows the level on the rack alone, so the two do not meet.
    const bool isRack = rack();
    // The meter source button is a click area over the solo meters and their scale. On the rack the
    // talkback buttons sit right of the narrower monitor buttons.
    layout::apply({
        {"load", *loadButton, {10, 10}},
        {"save", *saveButton, {70, 10}},
        {"resize", *resizeButton, {w - 66, 10}},
        {"speaker level", *speakerLevel, {4, 330}},
        {"meter scale", *meterScale, {72, 88}, Overlap::group1},
        {"left meter", *meters[0], {100, 94}, Overlap::group1},
        {"right meter", *meters[1], {110, 94}, Overlap::group1},
        {"meter source", *meterSourceButton, {72, 88, 56, meterScale->getHeight()}, Overlap::group1},
        {"meter label", *meterLabel, {92, 208}},
        {"talk a", *talkButtons[0], isRack ? layout::At(82, 236) : layout::At(22, 330)},
        {"talk b", *talkButtons[1], isRack ? layout::At(82, 280) : layout::At(72, 330)},
        {"main fader picker", *mainFaderPicker, {96, 376}},
        {"main", *mainButton, {8, 376}},
        {"master strip", *masterStrip, {w - 68, 52}},
        {"master fader", *masterFader, {w - 68, 492}},
    });
    for (size_t k = 0; k < monitorButtons.size(); k++)
        layout::apply(
            {{"monitor", *monitorButtons[k], {8, 228 + 32 * static_cast<int>(k), isRack ? 68 : 112, 32}}});
    for (size_t k = 0; k < ccButtons.size(); k++)
        layout::apply({{"custom control", *ccButtons[k], {14, 90 + 32 * static_cast<int>(k)}}});
    // The send targets in two columns: mains, matrices, then buses.
    auto column = [](size_t n) { return 8 + 58 * static_cast<int>(n % 2); };
    // Integer division puts two buttons in a row. The sixth bus, n = 5, lands in the right column
    // at 66 and two rows down, at 654 + 64 = 718.
    auto row = [](size_t n) { return 32 * static_cast<int>(n / 2); };
    for (size_t n = 0; n < mButtons.size(); n++)
        layout::apply({{"main target", *mButtons[n], {column(n), 438 + row(n)}}});
    for (size_t n = 0; n < mxButtons.size(); n++)
        layout::apply({{"matrix target", *mxButtons[n], {column(n), 514 + row(n)}}});
    for (size_t n = 0; n < bButtons.size(); n++)
        layout::apply({{"bus target", *bButtons[n], {column(n), 654 + row(n)}}});
    // Two rows of four: the sixth group, k = 5, sits at x = 38 in the lower row at 958.
    for (size_t k = 0; k < muteButtons.size(); k++)
        layout::apply(
            {{"mute group", *muteButtons[k], {10 + 28 * static_cast<int>(k % 4), k < 4 ? 930 : 958}}});
}

void MasterSection::mouseDrag(const juce::MouseEvent& e)
{
    // Drags that began on a child component are ignored, so that moving a control cannot fold the
    // column.
    if (e.eventComponent != this) return;
    const int dx = e.getDistanceFromDragStartX();
    // More than three pixels to the right folds, more than three to the left unfolds, and smaller
    // moves do nothing. Just the preference is written; its listener calls setCompactMode, where
    // the owner can still keep the column folded.
    if (dx > 3)
        CE->guiprefs->maincompact->setPos(1);
    else if (dx < -3)
        CE->guiprefs->maincompact->setPos(0);
}
