/*
 * Builds the remote-control page, keeps its controls in step with the local preferences and hands
 * the chosen MIDI devices to the CMidiCom object. The preferences hold the state: a control or
 * list changes a parameter, a listener reports it to listener_callback, and a handler there
 * updates the page, the linked parameters and the surfaces. getMidiDevices matches stored names to
 * present devices and leaves deviceCount, which activate passes on, so a scan must come before the
 * activate that should see its result. In the arrays of two, index 0 is the master and 1 the
 * extender.
 */
#include "gui/setup/SetupRemote.h"

#include "core/colors.h"
#include "core/thread_check.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"
#include "link/MidiCom.h"
#include "link/midi_remote_mc.h"
#include "model/audio/ae.h"
#include "model/audio/ae_globals.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_faderlayer.h"

#include <cstring>

#include <framework/FrameworkButtons.h>

// Both functions ask the framework at each call, so a rescan sees devices plugged in since the
// last one.
SetupRemote::Devices SetupRemote::devices{[] { return juce::MidiInput::getAvailableDevices(); },
                                          [] { return juce::MidiOutput::getAvailableDevices(); }};
// Empty until it is set, so buttonClicked tests it before the call.
std::function<void(bool)> SetupRemote::showTavixModeWindow;

// A layer parameter holds 0 for following the editor and 1 to 11 for these names, so value v shows
// entry v - 1: 5 gives "AUX".
const char* const SetupRemote::layernames[numLayers] = {"CH 1-16", "CH 17-32", "CH 33-A8", "CH 1-40",
                                                        "AUX",     "BUSES",    "MAIN|MTX", "DCA",
                                                        "ALL",     "USER 1",   "USER 2"};

namespace
{
// The numbers are the positions in the constructor's watched array, so both must change together.
// Each master id is directly followed by its extender id, because the callback gets the surface by
// subtraction, and the first two ids are used as surface numbers as they stand.
enum RemoteListenerId
{
    masterLayerId = 0,
    extenderLayerId = 1,
    masterNameId = 2,
    extenderNameId = 3,
    linkId = 4,
    remoteExtenderId = 5,
    enabledId = 6,
    editorLayerId = 7,
    masterBankId = 8,
    extenderBankId = 9,
    tavixWindowId = 10
};

// Source ids run from 1 to this number inclusive.
constexpr int sourceCount = 540;
// The slots a layer can hold.
constexpr int maxUserSlots = 96;
// Index into the preferences' windows; the actpage of that entry lights the encoder assign button.
constexpr int tavixWindow = 30;
// Shown for layer value 0, both on the layer buttons and as the first row of the layer list.
const char* const followSelected = "FOLLOW SELECTED (Edit)";

// CE and its guiprefs must exist before the page is built, as the constructor already reads them
// through here.
Clocalprefs& remotePrefs()
{
    return *CE->guiprefs;
}

// The stored device name of a surface: 0 gives the master's, any other number the extender's.
ncl::CparStr* nameOf(int surface)
{
    return surface == 0 ? remotePrefs().tavix1 : remotePrefs().tavix2;
}

// The layer setting of a surface, where 0 means the layer selected in the editor and not the first
// layer.
ncl::CparInt* layerOf(int surface)
{
    return surface == 0 ? remotePrefs().fdrLayer1 : remotePrefs().fdrLayer2;
}

// Any position other than 0 counts as on, so a window's page number can be tested here as well as
// a plain switch.
bool switchedOn(ncl::Cpar* p)
{
    return p->getPos() != 0;
}

std::unique_ptr<gui_modules::TextLabel> remoteLabel(int w, int h, float font, const juce::String& text,
                                                    juce::Justification j)
{
    return std::make_unique<gui_modules::TextLabel>(w, h, font, col_greyscale[6], text, j);
}

// The image stays empty here; visibilityChanged supplies the list icon when the page is first
// shown.
std::unique_ptr<gui_modules::MultiButton> remoteListButton(const char* caption)
{
    auto b = std::make_unique<gui_modules::MultiButton>(228, 40, juce::Image(), caption,
                                                        gui_modules::MultiButton::Strip::shown,
                                                        gui_modules::MultiButton::ValueSize::small);
    b->backColor = col_greyscale[1];
    return b;
}

// These buttons are bound to no parameter: buttonClicked handles the press and
// setFdrBankSelectState decides whether they are lit.
std::unique_ptr<gui_modules::TxtButton> bankButton(const char* caption)
{
    auto b = std::make_unique<gui_modules::TxtButton>(32, 32, caption, false);
    b->onColor = col_fixcol[16];
    b->offColor = colours::midGrey;
    b->setTextColor(col_greyscale[0], col_greyscale[0]);
    return b;
}
} // namespace

// Creates the controls first, then the listeners, and last runs the change handlers once, since
// those handlers use nearly every control.
SetupRemote::SetupRemote(MainComponent*)
{
    VEXO_MESSAGE_THREAD_ONLY();
    setName("SetupRemote");
    const auto centred = juce::Justification::centred;
    const auto left = juce::Justification::centredLeft;
    headings[0] = remoteLabel(280, 36, 20.0f, "TAVIX MACKIE CONTROL (Edit)", centred);
    headings[1] = remoteLabel(280, 36, 18.0f, "MIDI REMOTE INTERFACE(S)", centred);
    headings[2] = remoteLabel(280, 36, 18.0f, "CONTROLLED FADER LAYER", left);
    headings[3] = remoteLabel(236, 36, 20.0f, "HA REMOTE", centred);
    for (auto& h : headings) addAndMakeVisible(*h);

    enableButton =
        std::make_unique<gui_modules::TxtButton>(80, 36, remotePrefs().midiEnabled, "ENABLE", "", false);
    addAndMakeVisible(*enableButton);
    rescanButton = std::make_unique<gui_modules::TxtButton>(80, 32, "RESCAN", true);
    rescanButton->onColor = col_fixcol[16];
    rescanButton->offColor = colours::lightGrey;
    rescanButton->addListener(this);
    addAndMakeVisible(*rescanButton);

    deviceButtons[0] = remoteListButton("TAVIX (MASTER)");
    deviceButtons[1] = remoteListButton("TAVIX EXTENDER");
    layerButtons[0] = remoteListButton("FADER LAYER (MASTER)");
    layerButtons[1] = remoteListButton("FADER LAYER (EXTENDER)");
    for (auto* b :
         {deviceButtons[0].get(), deviceButtons[1].get(), layerButtons[0].get(), layerButtons[1].get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    // Bound straight to the preference, so no button listener is needed; the page reacts through
    // remoteExtenderId.
    extenderSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        40, 36, remotePrefs().midiTvk2act, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*extenderSwitch);

    encoderAssign = std::make_unique<gui_modules::IconButton>(
        36, 32, juce::Image(), "", gui_modules::IconButton::Style::iconOnly, colours::lightGrey,
        gui_modules::IconButton::noBackground, colours::midGrey);
    encoderAssign->onColor = colours::amber;
    encoderAssign->offColor = colours::midGrey;
    // The toggle state has already changed when buttonClicked runs, so it can be passed on as the
    // wanted state of the window.
    encoderAssign->setClickingTogglesState(true);
    encoderAssign->addListener(this);
    addAndMakeVisible(*encoderAssign);

    for (int k = 0; k < 2; ++k)
    {
        plus8[k] =
            std::make_unique<gui_modules::TxtButton>(32, 32, remotePrefs().midiFdrOffs, "+8", "", false);
        // Both +8 buttons are bound to the one offset parameter, with radio positions 1 and 2. The
        // position 0 that linkChanged sets when the link goes off matches neither.
        plus8[k]->radioPos = k + 1;
        plus8[k]->altPos = 0;
        plus8[k]->onColor = col_fixcol[16];
        plus8[k]->offColor = colours::midGrey;
        plus8[k]->setTextColor(col_greyscale[0], col_greyscale[0]);
        // Run by hand because the button got its parameter in the constructor, before its radio
        // position and colours were set.
        plus8[k]->listener_callback(0, remotePrefs().midiFdrOffs);
        addAndMakeVisible(*plus8[k]);
        left8[k] = bankButton("< 8");
        right8[k] = bankButton("8 >");
        for (auto* b : {left8[k].get(), right8[k].get()})
        {
            b->addListener(this);
            // Added hidden; linkChanged, run at the end of the constructor, decides which arrows
            // appear.
            addChildComponent(*b);
        }
    }
    linkButton = std::make_unique<gui_modules::IconButton>(
        32, 32, juce::Image(), "", gui_modules::IconButton::Style::iconOnly, colours::black, colours::midGrey,
        colours::midGrey);
    // The link button has no button listener either: a change of the parameter arrives through
    // linkId.
    linkButton->setParam(remotePrefs().midiFdrLink);
    linkButton->onColor = colours::amber;
    linkButton->offColor = colours::black;
    addAndMakeVisible(*linkButton);

    fdrValueLabel = remoteLabel(260, 36, 18.0f, "SHOW TAVIX FADER VALUE", left);
    addAndMakeVisible(*fdrValueLabel);
    fdrValueSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, remotePrefs().midiFdrValue, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*fdrValueSwitch);

    for (int j = 0; j < 3; ++j)
    {
        // Port names are stored text that may not be valid UTF-8, so they pass through shownText
        // before they are drawn.
        portLabels[j] = remoteLabel(400, 32, 18.0f, shownText(AE->globals->harmtPort[j]->shownName()), left);
        haRemote[j] = std::make_unique<gui_modules::OnOffSwitch>(
            44, 36, AE->globals->harmtPort[j], gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
        custSync[j] = std::make_unique<gui_modules::OnOffSwitch>(
            44, 36, AE->globals->custsyncPort[j], gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
        addAndMakeVisible(*portLabels[j]);
        addAndMakeVisible(*haRemote[j]);
        addAndMakeVisible(*custSync[j]);
    }
    clearAll = std::make_unique<gui_modules::ActionButton>(100, 32, juce::Image(), "CLEAR|ALL", false);
    clearAll->backColor = col_greyscale[1];
    clearAll->addListener(this);
    addAndMakeVisible(*clearAll);

    // The order must match RemoteListenerId, as the index in this array becomes the listener's id.
    ncl::Cnode* watched[] = {remotePrefs().fdrLayer1,
                             remotePrefs().fdrLayer2,
                             remotePrefs().tavix1,
                             remotePrefs().tavix2,
                             remotePrefs().midiFdrLink,
                             remotePrefs().midiTvk2act,
                             remotePrefs().midiEnabled,
                             remotePrefs().surface[Clocalprefs::numSurfaces]->layer,
                             CE->local->midi[0]->channel,
                             CE->local->midi[1]->channel,
                             remotePrefs().windows[tavixWindow]->actpage};
    for (int id = 0; id < static_cast<int>(std::size(watched)); ++id)
        listeners.push_back(std::make_unique<ncl::Clistener>(this, watched[id], id));

    // The same handlers that serve later changes set the first state. extenderChanged comes last
    // because it scans the devices: until then deviceCount is 0, and its closing activate is the
    // first to pass on the real count.
    layerChanged(0);
    layerChanged(1);
    linkChanged();
    extenderChanged();
}

// Members go in reverse order of declaration, so the question and the listeners are gone before
// the controls their callbacks touch.
SetupRemote::~SetupRemote() = default;

// Looks the object up afresh at each call and gives null when there is none or it is of another
// type, so callers test the result each time.
CMidiCom* SetupRemote::com() const
{
    return dynamic_cast<CMidiCom*>(midiCom.load());
}

juce::String SetupRemote::shownText(const char* text)
{
    if (text == nullptr) return {};
    const size_t length = std::strlen(text);
    if (juce::CharPointer_UTF8::isValidString(text, static_cast<int>(length)))
        return juce::String::fromUTF8(text);
    juce::String shown;
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        shown +=
            c >= 0x20 && c < 0x7F ? static_cast<juce::juce_wchar>(c) : static_cast<juce::juce_wchar>('?');
    }
    return shown;
}

// The extender's name is tested first, so a name holding both texts counts as an extender. Case is
// ignored, and a placeholder such as "select..." gives 0.
unsigned SetupRemote::surfaceType(const juce::String& name)
{
    if (name.containsIgnoreCase("Tavix-Ext")) return 2;
    return name.containsIgnoreCase("Tavix One") ? 1u : 0u;
}

// Takes the first output whose name equals the given one exactly, case included. The result tells
// whether such an output is listed.
bool SetupRemote::setMidiOutput(int slot, const juce::String& name)
{
    for (const juce::MidiDeviceInfo& info : devices.outputs())
    {
        if (info.name != name) continue;
        if (CMidiCom* c = com()) c->setMidiOutputDevice(slot, info);
        return true;
    }
    return false;
}

// Walks the present inputs and compares each with the stored name of both surfaces. A surface is
// found when an output of the same name exists too; one that is not found loses its stored name
// and shows a placeholder. names is refilled in input order and later feeds the device list.
int SetupRemote::getMidiDevices()
{
    names.clear();
    bool missing[2] = {true, true};
    int count = 0;
    const bool extender = switchedOn(remotePrefs().midiTvk2act);
    for (const juce::MidiDeviceInfo& info : devices.inputs())
    {
        names.add(info.name);
        for (int slot = 0; slot < 2; ++slot)
        {
            // With the extender off, slot 1 stays marked missing, so the loop below clears its
            // name and labels it "deactivated!".
            if (slot == 1 && !extender) continue;
            // Compared in the drawn form, because the list offers names in that form. A stored
            // name with invalid bytes thus matches through its '?' characters.
            if (info.name != shownText(nameOf(slot)->textCopy().c_str())) continue;
            if (CMidiCom* c = com()) c->setMidiInputDevice(slot, info);
            deviceButtons[slot]->value = info.name;
            // An input without an output of the same name does not count, and its surface stays
            // missing although the input was handed over.
            if (setMidiOutput(slot, info.name))
            {
                ++count;
                missing[slot] = false;
            }
        }
    }
    for (int slot = 0; slot < 2; ++slot)
    {
        if (!missing[slot]) continue;
        // The name is a watched parameter: a change here also reaches listener_callback, which
        // switches MIDI off and scans again.
        nameOf(slot)->setString("");
        deviceButtons[slot]->value = slot == 1 && !extender ? "deactivated!" : "select...";
        deviceButtons[slot]->repaint();
    }
    CMidiCom* c = com();
    // MIDI can be enabled only when the master has a device; an extender alone is not enough.
    enableButton->setEnabled(c != nullptr && c->getMidiDevice(0));
    // Kept for activate, which may run many times between two scans.
    deviceCount = count;
    return count;
}

// Tells both surfaces how many devices work, or 0 while MIDI is off. Types are read from the names
// on the device buttons, so these must be up to date; while MIDI is off the last types are kept
// and passed along.
void SetupRemote::activate()
{
    const bool enabled = switchedOn(remotePrefs().midiEnabled);
    if (enabled)
        for (int k = 0; k < 2; ++k)
        {
            types[k] = surfaceType(deviceButtons[k]->value);
            setFdrBankSelectState(k);
        }
    CMidiCom* c = com();
    if (c == nullptr) return;
    for (int k = 0; k < 2; ++k) c->surface(k).mc_activate(enabled ? deviceCount : 0, types[k]);
}

// Lights the left arrow when the bank does not start at slot 0, and the right arrow when a slot
// past the eight shown has a fader type above 0. With bank 8 and a layer of 40 slots, slots 16 to
// 39 are searched, and a typed fader in slot 20 lights the right arrow.
void SetupRemote::setFdrBankSelectState(int surface)
{
    const int bank = CE->local->midi[surface]->channel->getPos();
    // Combines the surface's own setting with the layer selected in the editor. An index below 0
    // or past the area's layers leaves the right arrow unlit.
    const int layer = Tavix::layerIndex(layerOf(surface)->getPos(),
                                        remotePrefs().surface[Clocalprefs::numSurfaces]->layer->getPos());
    bool beyond = false;
    ce::CfaderArea* area = CCE->faderareas[ce::CfaderAreas::veditArea];
    if (layer >= 0 && area != nullptr && layer < area->layerCount)
        if (ce::CfaderLayer* l = area->layer(layer))
        {
            // The slots past the eight shown; the bound is exclusive, as a layer has no slot `count`.
            const int end = juce::jmin(l->count, maxUserSlots);
            // The search ends at the first typed fader, as one is enough to make the next bank
            // worth reaching.
            for (int slot = bank + 8; slot < end && !beyond; ++slot)
                beyond = l->fader(slot)->type->getPos() > 0;
        }
    framework_buttons::setLit(*left8[surface], bank != 0);
    framework_buttons::setLit(*right8[surface], beyond);
}

// Shows the name of the layer and passes the change on. Values outside the table are clamped, so
// 14 shows the last name, "USER 2".
void SetupRemote::layerChanged(int surface)
{
    const int value = layerOf(surface)->getPos();
    layerButtons[surface]->value = value == 0
                                       ? juce::String(followSelected)
                                       : juce::String(layernames[juce::jlimit(1, numLayers, value) - 1]);
    layerButtons[surface]->repaint();
    if (switchedOn(remotePrefs().midiFdrLink))
    {
        // While linked the master's layer wins, even if the extender's was the one that changed.
        // The copy may bring the listener back here for surface 1, which then finds both layers
        // equal.
        remotePrefs().fdrLayer2->setPos(remotePrefs().fdrLayer1->getPos());
        layerButtons[1]->repaint();
    }
    activate();
}

// Chooses between the +8 buttons and the bank arrows, which share the same places. Linked with an
// extender shows +8 on both rows; unlinked with an extender shows arrows on both; without an
// extender the master alone has arrows, linked or not. Unlinking also resets the offset to 0.
void SetupRemote::linkChanged()
{
    const bool linked = switchedOn(remotePrefs().midiFdrLink);
    const bool extender = switchedOn(remotePrefs().midiTvk2act);
    layerButtons[1]->setEnabled(!linked);
    if (linked)
        remotePrefs().fdrLayer2->setPos(remotePrefs().fdrLayer1->getPos());
    else
        remotePrefs().midiFdrOffs->setPos(0);
    for (int k = 0; k < 2; ++k)
    {
        plus8[k]->setVisible(linked && extender);
        const bool arrows = extender ? !linked : k == 0;
        left8[k]->setVisible(arrows);
        right8[k]->setVisible(arrows);
    }
    // The caption beside the rows is painted text that depends on the link, so the page itself
    // must be redrawn.
    repaint();
    activate();
}

// Shows or hides the extender's controls, then scans again, since the switch decides whether slot
// 1 is looked for at all.
void SetupRemote::extenderChanged()
{
    const bool extender = switchedOn(remotePrefs().midiTvk2act);
    deviceButtons[1]->setEnabled(extender);
    layerButtons[1]->setVisible(extender);
    linkButton->setVisible(extender);
    linkChanged();
    // Done before the scan, so that the scan can give slot 1 its device again when the extender is
    // on.
    if (!switchedOn(remotePrefs().midiEnabled))
        if (CMidiCom* c = com()) c->removeMidiDevice(1);
    getMidiDevices();
    repaint();
    // The activate inside linkChanged still used the count of the previous scan; this one passes
    // on the new count.
    activate();
}

// Linked surfaces share one bank: the changed one's position is copied to the other, and the
// arrows of both are worked out again.
void SetupRemote::bankChanged(int surface)
{
    const int other = 1 - surface;
    if (switchedOn(remotePrefs().midiFdrLink))
    {
        CE->local->midi[other]->channel->setPos(CE->local->midi[surface]->channel->getPos());
        setFdrBankSelectState(other);
    }
    setFdrBankSelectState(surface);
}

void SetupRemote::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    // These two ids are 0 and 1, the surface numbers themselves.
    case masterLayerId:
    case extenderLayerId:
        layerChanged(id);
        break;
    case masterNameId:
    case extenderNameId:
        // Another device switches MIDI off until ENABLE is pressed again.
        remotePrefs().midiEnabled->setPos(0);
        getMidiDevices();
        deviceButtons[id - masterNameId]->repaint();
        break;
    case linkId:
        linkChanged();
        break;
    case remoteExtenderId:
        extenderChanged();
        break;
    case enabledId:
    {
        CMidiCom* c = com();
        // Enabling is taken back when the master has no device. This comes before activate, which
        // reads the preference again and then passes 0 devices.
        if (switchedOn(remotePrefs().midiEnabled) && (c == nullptr || !c->getMidiDevice(0)))
            remotePrefs().midiEnabled->setPos(0);
        getMidiDevices();
        activate();
        break;
    }
    case editorLayerId:
        // Only a surface set to follow the editor is concerned. Its value stays 0, so the
        // parameter is made to notify by hand, which leads back to layerChanged for that surface.
        for (ncl::CparInt* layer : {remotePrefs().fdrLayer1, remotePrefs().fdrLayer2})
            if (layer->getPos() == 0) layer->notify();
        break;
    case masterBankId:
    case extenderBankId:
        bankChanged(id - masterBankId);
        break;
    case tavixWindowId:
        // Follows the window's own state, so the button is also right when the window is opened or
        // closed elsewhere.
        framework_buttons::setLit(*encoderAssign, switchedOn(remotePrefs().windows[tavixWindow]->actpage));
        break;
    default:
        break;
    }
}

// Offers the names found by the last scan and stores the pick as text, since a row number would
// point to another device once the list changes.
void SetupRemote::openDeviceList(int surface)
{
    auto list = std::make_unique<gui_modules::VexoListBox>(280, 40, 0, nameOf(surface), 0,
                                                           gui_modules::VexoListBox::Mode::byText);
    // The box has a fixed maximum of rows, so names beyond it are not offered.
    list->rows = juce::jmin(names.size(), gui_modules::VexoListBox::maxRows);
    list->setParam(nameOf(surface), true, list->rows, nullptr);
    list->setStringArray(names);
    // A device serves one surface; the master's list leaves out the extender's only while it is used.
    const int other = 1 - surface;
    if (other == 0 || switchedOn(remotePrefs().midiTvk2act))
    {
        const int taken = names.indexOf(shownText(nameOf(other)->textCopy().c_str()));
        if (nameOf(other)->textCopy().size() > 0 && taken >= 0) list->setEntryEnable(taken, false);
    }
    // The call-out box takes ownership of the list and outlives this call; with no parent given,
    // the area is in screen coordinates.
    juce::CallOutBox::launchAsynchronously(std::move(list), deviceButtons[surface]->getScreenBounds(),
                                           nullptr);
}

void SetupRemote::openLayerList(int surface)
{
    // Static, so the pointers stay valid while the box is open, after this method has returned.
    // Row n stands for layer value n: row 0 follows the editor and row 1 is "CH 1-16".
    static const char* texts[numLayers + 1] = {followSelected};
    for (int k = 0; k < numLayers; ++k) texts[k + 1] = layernames[k];
    auto list = std::make_unique<gui_modules::VexoListBox>(240, 40, numLayers + 1, layerOf(surface), 0, 0);
    list->setParam(layerOf(surface), true, numLayers + 1, texts);
    juce::CallOutBox::launchAsynchronously(std::move(list), layerButtons[surface]->getScreenBounds(),
                                           nullptr);
}

// Asks first and clears in the answer's callback, so nothing has changed yet when this method
// returns. The question is kept in a member to last until it is answered.
void SetupRemote::clearAllRemotes()
{
    // The answer may come after the page is gone; the pointer then reads as null and the callback
    // does nothing.
    juce::Component::SafePointer<SetupRemote> self(this);
    question = userUi().ask(
        UserUi::CONFIRM, {"CLEAR HA REMOTE", "", "ALL SOURCE HA REMOTE SWITCHES WILL BE SET TO OFF"},
        [self](UserUi::Answer answer)
        {
            if (self == nullptr || answer != UserUi::confirmed) return;
            // Ids without a source, and sources without a remote switch, are skipped.
            for (int id = 1; id <= sourceCount; ++id)
                if (ae::Csource* s = AE->io->source(id); s != nullptr && s->rmt != nullptr) s->rmt->setPos(0);
        });
}

// Opens the lists and passes arrow presses to the surface object as its own button codes. The
// arrows do not move the bank here: the page follows when the channel parameter changes, through
// bankChanged.
void SetupRemote::buttonClicked(juce::Button* button)
{
    for (int k = 0; k < 2; ++k)
    {
        if (button == deviceButtons[k].get()) openDeviceList(k);
        if (button == layerButtons[k].get()) openLayerList(k);
        CMidiCom* c = com();
        // Skips just the arrows of this surface; the lists above open with MIDI off too, so a
        // device can be chosen before enabling.
        if (c == nullptr || !switchedOn(remotePrefs().midiEnabled)) continue;
        // Bank left and bank right of that surface.
        if (button == left8[k].get()) c->surface(k).mc_button_push(46);
        if (button == right8[k].get()) c->surface(k).mc_button_push(47);
    }
    if (button == rescanButton.get())
    {
        // Runs before the scan, which then hands the devices found to the freshly initialised
        // object.
        if (CMidiCom* c = com()) c->init();
        getMidiDevices();
        for (auto& b : deviceButtons) b->repaint();
    }
    else if (button == encoderAssign.get())
    {
        if (showTavixModeWindow) showTavixModeWindow(encoderAssign->getToggleState());
    }
    else if (button == clearAll.get())
        clearAllRemotes();
}

// Loads the pictures when the page is first shown and not in the constructor; the flag keeps later
// showings from repeating it.
void SetupRemote::visibilityChanged()
{
    if (!isVisible() || picturesAttached) return;
    picturesAttached = true;
    const juce::Image list = gui_modules::Pictures::get("listboxX4Y16_png");
    for (auto& b : deviceButtons) b->icon = list;
    for (auto& b : layerButtons) b->icon = list;
    encoderAssign->icon = gui_modules::Pictures::get("popoutX24Y24_png");
    linkButton->icon = gui_modules::Pictures::get("sdLinkX24Y24_png");
    clearAll->icon = gui_modules::Pictures::get("clearIconX16Y16_png");
    repaint();
}

void SetupRemote::resized()
{
    using layout::Overlap;
    // The +8 button at x 304 lies across both arrows at 284 and 324. Each row has its own overlap
    // group for this, and linkChanged keeps the two kinds from being visible together.
    layout::apply({
        {"heading", *headings[0], {6, 6}},
        {"enable", *enableButton, {292, 6}},
        {"interfaces", *headings[1], {16, 54}},
        {"rescan", *rescanButton, {284, 56}},
        {"master device", *deviceButtons[0], {48, 102}},
        {"extender device", *deviceButtons[1], {48, 154}},
        {"extender switch", *extenderSwitch, {4, 156}},
        {"encoder assign", *encoderAssign, {304, 140}},
        {"controlled layer", *headings[2], {48, 204}},
        {"master layer", *layerButtons[0], {48, 242}},
        {"extender layer", *layerButtons[1], {48, 294}},
        {"master +8", *plus8[0], {304, 246}, Overlap::group1},
        {"extender +8", *plus8[1], {304, 298}, Overlap::group2},
        {"master < 8", *left8[0], {284, 246}, Overlap::group1},
        {"extender < 8", *left8[1], {284, 298}, Overlap::group2},
        {"master 8 >", *right8[0], {324, 246}, Overlap::group1},
        {"extender 8 >", *right8[1], {324, 298}, Overlap::group2},
        {"link", *linkButton, {8, 272}},
        {"fader value caption", *fdrValueLabel, {24, 350}},
        {"fader value", *fdrValueSwitch, {298, 350}},
        {"ha remote", *headings[3], {380, 6}},
        {"clear all", *clearAll, {600, 8}},
    });
    // Rows are 48 apart. The switches start 2 higher than the names because they are 36 high and
    // not 32, so both centre on y 112 in the first row.
    for (int j = 0; j < 3; ++j)
        layout::apply({
            {"port", *portLabels[j], {404, 96 + 48 * j}},
            {"ha remote", *haRemote[j], {550, 94 + 48 * j}},
            {"custom sync", *custSync[j], {650, 94 + 48 * j}},
        });
}

// Draws the panels, the two-line captions and the bracket that ties both layer rows to the link
// button. Link and extender are read at each paint, so their handlers must call repaint.
void SetupRemote::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(0, 6, 372, 36);
    g.fillRect(380, 6, 336, 36);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(0, 48, 372, 50);
    g.fillRect(0, 48, 372, 290);
    g.fillRect(0, 344, 372, 48);
    g.fillRect(380, 48, 336, 188);
    g.setColour(juce::Colour(colours::lightGrey));
    g.setFont(fonts::plain(14.0f));
    const bool linked = switchedOn(remotePrefs().midiFdrLink);
    struct Text
    {
        const char* text;
        int x, y, w;
    };
    for (const Text t :
         {Text{"ENABLE", 520, 56, 104}, Text{"HA REMOTE", 520, 72, 104}, Text{"ENABLE", 620, 56, 104},
          Text{"CUST SYNC", 620, 72, 104}, Text{"ENCODER", 292, 102, 64}, Text{"ASSIGN", 292, 120, 64},
          Text{linked ? "LAYER" : "FADER", 292, 206, 56}, Text{linked ? "OFFSET" : "BANK", 292, 224, 56}})
        g.drawText(t.text, t.x, t.y, t.w, 16, juce::Justification::centred, false);
    // The bracket belongs to the extender and is drawn last; anything added below this line would
    // vanish with the extender off.
    if (!switchedOn(remotePrefs().midiTvk2act)) return;
    g.setColour(juce::Colour(colours::midGrey));
    g.fillRect(24, 256, 16, 2);
    g.fillRect(24, 256, 2, 12);
    g.fillRect(24, 308, 2, 12);
    g.fillRect(24, 320, 16, 2);
}
