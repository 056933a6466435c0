/*
 * Builds one fader column with every widget it can need, then points those widgets at whatever the
 * current slot names. setNode() takes the slot, and resolve() turns its type, index and
 * destination into a call to one of the set methods. Parameter changes come back through
 * listener_callback(), where the id decides how much is redone: a full resolve, the meter layout,
 * the dots or just a repaint. stripIndex, dcaIndex and sendTarget hold the current mode, with -1
 * for none, and the solo clicks, meters, dots and painting all branch on them.
 */
#include "app/FaderChannelStrip.h"

#include "app/FaderStripParts.h"
#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/routing/TagEditor.h"
#include "gui/strips/StripModel.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_tagging.h"
#include "model/control/ce.h"
#include "model/control/ce_config.h"
#include "model/control/ce_fader.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <framework/FrameworkButtons.h>

using namespace fader_strip_parts;

namespace
{

// The fader spans y 140 to 420 and the meters y 216 to 416, so the meters stay within the fader's
// height.
constexpr int faderHeight = 280;
constexpr int faderY = 140;
constexpr int meterY = 216;
constexpr int meterHeight = 200;
constexpr uint32_t soloColour = colours::lemon;

// Gives the effect parameter field something to bind to at construction. It is null while the
// engine or its first effect unit does not exist.
ncl::Cpar* firstFxSlot()
{
    if (AE == nullptr || AE->fx == nullptr || AE->fx->units[0] == nullptr) return nullptr;
    return AE->fx->units[0]->slots[0];
}

ncl::Cpar* firstSendOn()
{
    auto* s = CaudioEngine::stripAt(0);
    return s != nullptr && s->sends[0] != nullptr ? s->sends[0]->on : nullptr;
}

// Zero-based index of the selected strip, or 0 while there is no control engine.
int selectedStripIndex()
{
    return CE != nullptr ? CE->selidx->getPos() : 0;
}

// The member pointer lets one null-checked test serve several options; an option counts as off
// while the configuration does not exist.
bool configOn(ncl::CparBool* ce::Cconfig::*member)
{
    return CE != nullptr && CE->cfg != nullptr && strips::isOn(CE->cfg->*member);
}

// The strip that solos the talkback: 39 with CH40, 47 with AUX8, none with OFF.
int talkbackStrip()
{
    switch (ae::stepOf(AE, "cfg.talk.assign"))
    {
    case 1:
        return 39;
    case 2:
        return 47;
    default:
        return -1;
    }
}

} // namespace

// The widgets start on the parameters of strip 0 and the first effect unit, and listeners given
// null here follow nothing until they are reassigned. The slot number doubles as the first strip
// index: slot 5 starts on strip 5, while a slot at or beyond stripCount starts on -1, no strip.
// The busmaster, selection and fine-drag listeners are bound here, provided that their owners
// already exist.
FaderChannelStrip::FaderChannelStrip(int width, int height, int slot, bool master)
    : numberLabel(width, 20, 18.0f, grey(5), "IDX", juce::Justification::centred,
                  gui_modules::TextLabel::Weight::plain),
      emptyLabel(width, 20, 11.0f, grey(5), "EMPTY", juce::Justification::centred,
                 gui_modules::TextLabel::Weight::plain),
      chInfo(width, 48, false), dcaInfo(width, 48), sendInfo(width, 48, 0), fxPar(width, 48, firstFxSlot()),
      fxInfo(width, height - 50, true), midiField(width, 48), midiFader(width, height - 50, true),
      solo(width - 4, 32, stripPar(0, &ae::Cchannel::solo), stripPar(0, &ae::Cchannel::sololed), "SOLO"),
      fader(width - 16, faderHeight, 3, stripPar(0, &ae::Cchannel::fdr), true, true),
      onButton(width - 8, 32, firstSendOn(), firstSendOn(), "ON"),
      mute(width - 4, 32, stripPar(0, &ae::Cchannel::mute), stripPar(0, &ae::Cchannel::emute), "MUTE"),
      stripIndex(slot < ae::Cchannel::stripCount ? slot : -1), slotIndex(slot), masterMode(master),
      slotListener(this, nullptr, slotId), tagsListener(this, nullptr, tagsId),
      fdrListener(this, nullptr, fdrId), sendOnListener(this, nullptr, resolveId),
      busmasterListener(this, CE != nullptr && CE->local != nullptr ? CE->local->busmaster : nullptr,
                        resolveId),
      targetColourListener(this, nullptr, colourId), soloLedListener(this, nullptr, colourId),
      tapListener(this, nullptr, meterId), monoListener(this, nullptr, meterId),
      selectionListener(this, CE != nullptr ? CE->selidx : nullptr, selectionId),
      fineListener(this, CE != nullptr && CE->guiprefs != nullptr ? CE->guiprefs->fdrfine : nullptr, fineId)
{
    // paint() fills the whole strip: the section behind it need not be painted or searched for
    // what it hides when only a meter of the strip changed.
    setOpaque(true);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(emptyLabel);
    // addChildComponent() adds a widget hidden. The fields that suit only some kinds of slot start
    // this way.
    addChildComponent(chInfo);
    addChildComponent(dcaInfo);
    addChildComponent(sendInfo);
    addChildComponent(fxPar);
    addChildComponent(fxInfo);
    addChildComponent(midiField);
    addChildComponent(midiFader);

    // The button's own click handling is off because a solo click needs more than a toggle:
    // buttonClicked() passes it to clickSolo(), which applies exclusive solo and the talkback
    // rule.
    solo.clickEnabled = false;
    solo.setColor(soloColour, 0);
    solo.addListener(this);
    addAndMakeVisible(solo);

    dcaArea.addListener(this);
    addAndMakeVisible(dcaArea);
    for (int j = 0; j < 16; ++j)
    {
        // A missing DCA still gets its dot, with colour 0 and a listener that follows nothing, so
        // the arrays never hold a null entry.
        auto* dca = CaudioEngine::dcaAt(j);
        auto dot = std::make_unique<gui_modules::SquaredButton>(
            juce::String(), juce::Colour(chColor(dca != nullptr ? strips::stepOf(dca->col) : 0)));
        dot->setButtonText(juce::String(j + 1));
        dot->addListener(this);
        addChildComponent(*dot);
        dcaDots[static_cast<size_t>(j)] = std::move(dot);
        // The ids run from 10 to 25. DCA 4 has j = 3 and reports as 13, and listener_callback()
        // gets the index back by subtracting dcaColourId.
        dcaColourListeners[static_cast<size_t>(j)] =
            std::make_unique<ncl::Clistener>(this, dca != nullptr ? dca->col : nullptr, dcaColourId + j);
    }

    mgrpArea.addListener(this);
    addAndMakeVisible(mgrpArea);

    for (auto& m : meters)
    {
        m = std::make_unique<gui_modules::Meter>(3, meterHeight, gui_modules::Meter::Type::leds32,
                                                 gui_modules::Meter::Source::stripOutput,
                                                 gui_modules::Meter::Orientation::vertical);
        m->backColour = getBackground();
        addChildComponent(*m);
    }
    // Marks the second meter as the other side of the pair; layoutMeters() puts it on the right
    // and hides it for a mono strip.
    meters[1]->side = true;

    fader.leftMargin = 20;
    fader.rightMargin = 20;
    fader.fillColour = col_fixcol[14];
    fader.boxColour = grey(7);
    fader.quarterLine = true;
    // Turns off the reset on double click, so that two quick clicks cannot make the level jump.
    fader.setDoubleClickReturnValue(false, 0.0);
    addAndMakeVisible(fader);

    sofLabel.setFont(fonts::plain(16.0f));
    sofLabel.setJustificationType(juce::Justification::centred);
    sofLabel.setColour(juce::Label::textColourId, juce::Colour(grey(8)));
    sofLabel.setText("SOF", juce::dontSendNotification);
    addAndMakeVisible(sofLabel);

    routeLabel.setFont(fonts::plain(16.0f));
    routeLabel.setJustificationType(juce::Justification::centred);
    routeLabel.setBorderSize(juce::BorderSize<int>(1));
    routeLabel.setColour(juce::Label::textColourId, juce::Colour(grey(5)));
    routeLabel.setText(" ", juce::dontSendNotification);
    addAndMakeVisible(routeLabel);

    onButton.setVisible(false);
    addChildComponent(onButton);

    for (int j = 0; j < 8; ++j)
    {
        auto dot = std::make_unique<gui_modules::SquaredButton>(juce::String(), juce::Colour(col_fixcol[12]));
        dot->setButtonText(juce::String(j + 1));
        dot->addListener(this);
        addChildComponent(*dot);
        mgrpDots[static_cast<size_t>(j)] = std::move(dot);
    }
    // Sets the unlit look and the text colours, which both kinds of dot share. It runs after both
    // loops because it dereferences every dot.
    const auto dotColours = [](gui_modules::SquaredButton& dot)
    {
        dot.setColour(juce::TextButton::buttonColourId, juce::Colour(grey(2)));
        dot.setColour(juce::TextButton::textColourOnId, juce::Colour(grey(0)));
        dot.setColour(juce::TextButton::textColourOffId, juce::Colour(grey(5)));
    };
    for (auto& d : dcaDots) dotColours(*d);
    for (auto& d : mgrpDots) dotColours(*d);

    mute.setColor(col_fixcol[12], 0);
    addAndMakeVisible(mute);

    if (auto* s = CaudioEngine::stripAt(stripIndex)) tagsListener.reassign(s->tags);
    // Called by hand to set the dots from the tags just bound, without waiting for a change. The
    // handler ignores the node, so null is fine.
    listener_callback(tagsId, nullptr);
    // Must come after all dots exist: setting the size runs resized(), which dereferences each of
    // them.
    setSize(width, height);
}

FaderChannelStrip::~FaderChannelStrip() = default;

void FaderChannelStrip::setNode(ncl::Cnode* node, int, int column)
{
    if (node == nullptr) return;
    slotIndex = column;
    // A node of another class leaves slot null; resolve() then returns at once and the strip keeps
    // showing what it showed.
    slot = dynamic_cast<ce::Cfader*>(node);
    slotListener.reassign(node);
    resolve();
    // Must follow resolve(), because framed() decides from the strip index and send target that
    // the new slot brings.
    bindTargetColour();
    repaint();
}

// True when the slot has index 0, which means the selected strip for channel, bus and send slots.
// A DCA slot with index 0 passes too; resolving it again just shows it as empty once more.
bool FaderChannelStrip::followsSelection() const
{
    return slot != nullptr && slot->i->getPos() == 0 && slot->type->getPos() > ce::Cfader::OFF;
}

void FaderChannelStrip::resolve()
{
    if (slot == nullptr) return;
    const int type = slot->type->getPos();
    const int i = slot->i->getPos();
    const int dst = slot->dst->getPos();
    switch (type)
    {
    case ce::Cfader::OFF:
        setEmpty(slotIndex);
        break;
    case ce::Cfader::CH:
        // Slots count from 1 and strips from 0: index 5 shows strip 4, and index 0 shows the
        // selected strip.
        setChannel(i == 0 ? selectedStripIndex() : i - 1);
        break;
    // Index 1 gives strip 48 and index 28 gives strip 75. An index above targetCount leaves the
    // slot empty.
    case ce::Cfader::BUS:
        // Bus slots number buses, mains and matrices 1..28 after the 48 channels and aux.
        if (i > targetCount)
            setEmpty(slotIndex);
        else
            setChannel(i == 0 ? selectedStripIndex() : i + 47);
        break;
    case ce::Cfader::DCA:
        // A DCA slot names its DCA from 1; 0 names none.
        if (i == 0)
            setEmpty(slotIndex);
        else
            setDca(i - 1);
        break;
    case ce::Cfader::MIDI:
        setMidiCC(slot);
        break;
    case ce::Cfader::SEND:
        // setSend() takes a 1-based source, so the zero-based selection is raised by one: selected
        // strip 11 is passed as 12, just as a slot with index 12 would be. SENDS differs from SEND
        // only in the last argument.
        setSend(i == 0 ? selectedStripIndex() + 1 : i, dst, false, true);
        break;
    case ce::Cfader::FX:
        setFx(i, dst);
        break;
    case ce::Cfader::SENDS:
        setSend(i == 0 ? selectedStripIndex() + 1 : i, dst, false, false);
        break;
    default:
        // An unknown type shows as an empty slot, so the widgets of the previous slot do not
        // linger.
        setEmpty(slotIndex);
        break;
    }
    repaint();
}

// The frame around the fader takes the sends-on-fader target's colour: follow that colour exactly
// while the frame is drawn.
void FaderChannelStrip::bindTargetColour()
{
    const int b = busmaster();
    // Targets start at strip 48, so target 2 follows the colour of strip 50. Without a frame the
    // listener is set to null, and colour changes of the target cause no repaints.
    targetColourListener.reassign(framed() ? stripPar(48 + b, &ae::Cchannel::col) : nullptr);
}

// Tells whether the strip can send to the current sends-on-fader target. Strips in send mode are
// excluded, as is a target outside 0 to targetCount - 1, so a true result also guarantees that
// strip 48 + busmaster() is a proper target for the callers.
bool FaderChannelStrip::framed() const
{
    if (stripIndex < 0 || sendTarget >= 0) return false;
    auto* s = CaudioEngine::stripAt(stripIndex);
    if (s == nullptr) return false;
    const int b = busmaster();
    if (b < 0 || b >= targetCount) return false;
    // A main strip is framed only for matrix targets, a matrix strip for none, and strips of other
    // kinds for any valid target.
    return s->kind == ae::MAIN ? b >= firstMatrix : s->kind != ae::MTX;
}

void FaderChannelStrip::setMeterSource(int source)
{
    for (auto& m : meters) m->source = source;
}

void FaderChannelStrip::refreshDots()
{
    // The tags are read from the listener, so it must be reassigned before this runs. Without a
    // tag parameter the dots stay as they are.
    auto* tags = dynamic_cast<ae::CparTag*>(tagsListener.get_par());
    if (tags == nullptr) return;
    for (size_t j = 0; j < dcaDots.size(); ++j)
    {
        auto* dca = CaudioEngine::dcaAt(static_cast<int>(j));
        // A dot is lit when the strip's tags contain the group's hash; a group that does not exist
        // stays unlit.
        framework_buttons::setLit(*dcaDots[j], dca != nullptr && tags->findhash(dca->tagHash));
    }
    for (size_t j = 0; j < mgrpDots.size(); ++j)
    {
        auto* group = AE != nullptr ? AE->mgrps[j] : nullptr;
        framework_buttons::setLit(*mgrpDots[j], group != nullptr && tags->findhash(group->tagHash));
    }
    repaint();
}

void FaderChannelStrip::layoutMeters()
{
    auto& m1 = *meters[0];
    auto& m2 = *meters[1];
    layout::apply({{"right meter", m2, {58, meterY, 3, meterHeight}}});
    // With neither a strip nor a DCA there is no level to show, whatever metersOn says.
    if (stripIndex < 0 && dcaIndex < 0)
    {
        m1.setVisible(false);
        m2.setVisible(false);
        return;
    }
    // Limited to 0 or 1 because it is used as an offset into the meter sources: tap 1 selects
    // source 1 for a strip and source 11 for a DCA.
    const int tap = juce::jlimit(0, 1, strips::stepOf(static_cast<ncl::Cpar*>(tapListener.get_par())));
    if (dcaIndex >= 0)
    {
        setMeterSource(10 + tap);
        layout::apply({{"left meter", m1, {53, meterY, 3, meterHeight}}});
        m1.setVisible(metersOn);
        m2.setVisible(metersOn);
        return;
    }
    // Two kinds of parameter can tell mono from stereo. An enum means mono at position 0, while a
    // two-step switch means mono when it is on. Anything else, including no parameter, counts as
    // stereo.
    const auto* monoPar = static_cast<ncl::Cpar*>(monoListener.get_par());
    const bool mono = monoPar != nullptr &&
                      (monoPar->getType() == ncl::T_ENUM ? monoPar->getPos() == 0
                                                         : monoPar->steps() == 2 && monoPar->getPos() > 0);
    setMeterSource(tap);
    if (mono)
    {
        // The stereo pair covers x 53 to 61. A single meter 4 wide at x 55 keeps the same centre,
        // 57.
        layout::apply({{"mono meter", m1, {55, meterY, 4, meterHeight}}});
        m1.setVisible(metersOn);
        m2.setVisible(false);
    }
    else
    {
        layout::apply({{"left meter", m1, {53, meterY, 3, meterHeight}}});
        m1.setVisible(metersOn);
        m2.setVisible(metersOn);
    }
}

void FaderChannelStrip::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case slotId:
        resolve();
        repaint();
        break;
    case tagsId:
        refreshDots();
        break;
    case fdrId:
        // Only the band of the fader is repainted, since the level mark that paint() draws lies
        // within it.
        repaint(0, fader.getY(), getWidth(), fader.getHeight());
        break;
    case resolveId:
        // Resolve first, then bind: the frame depends on the mode that resolve() sets.
        resolve();
        bindTargetColour();
        break;
    case colourId:
        repaint();
        break;
    case meterId:
        layoutMeters();
        break;
    case selectionId:
        // Slots with an index of their own ignore a change of selection, which saves resolving
        // every column each time another strip is selected.
        if (followsSelection())
        {
            resolve();
            bindTargetColour();
        }
        break;
    case fineId:
        // The size has not changed; this is called for its last step, which sets the drag
        // sensitivity from the fine option.
        resized();
        break;
    default:
        if (id >= dcaColourId && id < dcaColourId + 16)
        {
            const int j = id - dcaColourId;
            auto* dca = CaudioEngine::dcaAt(j);
            // Only the lit colour changes here. Whether the dot is lit depends on the tags and is
            // left to refreshDots().
            dcaDots[static_cast<size_t>(j)]->setColour(
                juce::TextButton::buttonOnColourId,
                juce::Colour(chColor(dca != nullptr ? strips::stepOf(dca->col) : 0)));
        }
        break;
    }
}

// Guards the dot and area clicks: once it is true, buttonClicked() uses the strip and its tags
// without further null checks.
bool FaderChannelStrip::showsChannelWithTags() const
{
    if (sendTarget >= 0) return false;
    auto* s = CaudioEngine::stripAt(stripIndex);
    return s != nullptr && s->tags != nullptr;
}

void FaderChannelStrip::openTagEditor(juce::Component& at)
{
    // Returns at once; the call-out box owns the editor and deletes it when dismissed. With no
    // parent component the area must be in screen coordinates. The editor is given no strip, so
    // callers select the strip first.
    juce::CallOutBox::launchAsynchronously(std::make_unique<TagEditor>(false), at.getScreenBounds(), nullptr);
}

void FaderChannelStrip::buttonClicked(juce::Button* b)
{
    // Handled before the tag check, because SOLO also works for DCAs, sends and other slots that
    // have no channel tags.
    if (b == &solo)
    {
        clickSolo();
        return;
    }
    if (!showsChannelWithTags()) return;
    auto* s = CaudioEngine::stripAt(stripIndex);
    if (b == &dcaArea || b == &mgrpArea)
    {
        strips::selectStrip(stripIndex);
        openTagEditor(*b);
        return;
    }
    const auto mods = juce::ModifierKeys::currentModifiers;
    // Ctrl or the right button switches the strip's membership of the group directly; a plain
    // click selects the strip and opens the editor.
    const bool toggle = mods.isCtrlDown() || mods.isRightButtonDown();
    // One loop covers both arrays: j from 0 to 15 is a DCA dot, and from 16 to 23 a mute group
    // dot, so j = 18 is mute group 3 at index 2.
    for (size_t j = 0; j < dcaDots.size() + mgrpDots.size(); ++j)
    {
        const bool isDca = j < dcaDots.size();
        auto* dot = isDca ? dcaDots[j].get() : mgrpDots[j - dcaDots.size()].get();
        if (b != dot) continue;
        ae::Cgroup* group = isDca ? CaudioEngine::dcaAt(static_cast<int>(j))
                                  : (AE != nullptr ? AE->mgrps[j - dcaDots.size()] : nullptr);
        if (toggle)
        {
            if (group != nullptr) s->tags->toggle(group, true, true);
        }
        else
        {
            strips::selectStrip(stripIndex);
            // The box points at the whole area and not at the small dot, the same as for a click
            // on the area itself.
            openTagEditor(isDca ? static_cast<juce::Component&>(dcaArea)
                                : static_cast<juce::Component&>(mgrpArea));
        }
        return;
    }
}

void FaderChannelStrip::clickSoloOfStrip(int strip)
{
    auto* s = CaudioEngine::stripAt(strip);
    if (s == nullptr || s->solo == nullptr) return;
    // Read before clearall(), which may clear this solo too; read afterwards, a soloed strip would
    // look unsoloed and be switched on again instead of off.
    const bool wasSoloed = strips::isOn(s->solo);
    const bool exclusive = configOn(&ce::Cconfig::soloexcl);
    if (strip == talkbackStrip())
    {
        // The talkback channel is soloed by the talkback itself; its button only ever unsolos.
        if (exclusive) AE->cfg->solo->clearall();
        s->solo->setPos(0, false, 0);
        return;
    }
    // With exclusive solo the others are cleared even when this click only unsolos the strip.
    if (exclusive) AE->cfg->solo->clearall();
    if (wasSoloed)
    {
        s->solo->setPos(0, false, 0);
        return;
    }
    s->solo->setPos(1, false, 0);
    // Selection follows only when a solo is switched on; unsoloing leaves it where it was.
    if (configOn(&ce::Cconfig::selfsolo)) strips::selectStrip(strip);
}

void FaderChannelStrip::clickSolo()
{
    // A strip comes first, then a DCA, then the free solo target. The strip branch returns even
    // when it switches nothing, so a send without a solo strip never falls through to the other
    // two.
    if (stripIndex >= 0)
    {
        // In send mode SOLO shows the send's source or target strip; the click switches that one.
        const int target = sendTarget >= 0 ? soloStrip : stripIndex;
        if (target >= 0 && solo.isVisible()) clickSoloOfStrip(target);
        return;
    }
    if (dcaIndex >= 0)
    {
        auto* dca = CaudioEngine::dcaAt(dcaIndex);
        if (dca == nullptr) return;
        // Read before clearall() for the same reason as in clickSoloOfStrip().
        const bool wasSoloed = strips::isOn(dca->solo);
        if (configOn(&ce::Cconfig::soloexcl)) AE->cfg->solo->clearall();
        dca->solo->setPos(wasSoloed ? 0 : 1, false, 0);
        return;
    }
    if (!solo.isVisible() || soloTarget == nullptr) return;
    // Unlike strips and DCAs, switching this solo off leaves the other solos alone even in
    // exclusive mode.
    if (strips::isOn(soloTarget))
    {
        soloTarget->setPos(0, false, 0);
        return;
    }
    if (configOn(&ce::Cconfig::soloexcl)) AE->cfg->solo->clearall();
    soloTarget->setPos(1, false, 0);
}

void FaderChannelStrip::resized()
{
    const int w = getWidth();
    // The rows below the fader are placed from its actual height: at 280 the ON button starts at y
    // 420 and the mute group area at y 422.
    const int fh = fader.getHeight();
    using layout::Overlap;
    // One slot kind's fields show at a time: the channel, DCA and effect heads share the top, the
    // DCA and mute group areas are click areas behind their dots, and SOF and the route caption lie
    // over MUTE, which shows in their place.
    layout::apply({
        {"number", numberLabel, {0, 4}},
        {"empty", emptyLabel, {0, 24}},
        {"channel head", chInfo, {0, 0}, Overlap::group1},
        {"dca head", dcaInfo, {0, 0}, Overlap::group1},
        {"effect head", fxInfo, {0, 50}, Overlap::group1},
        {"midi fader", midiFader, {0, 50}, Overlap::group1},
        {"solo", solo, {2, 50}, Overlap::group1},
        {"dca area", dcaArea, {2, 84, w - 4, 56}, Overlap::group2},
        {"mute group area", mgrpArea, {2, fh + 142, w - 4, 30}, Overlap::group2},
        {"fader", fader, {2, faderY}},
        {"sof", sofLabel, {0, 454, w, 18}, Overlap::group3},
        {"route", routeLabel, {0, 468, w, 20}, Overlap::group3},
        {"on", onButton, {4, fh + 140}, Overlap::group2},
        {"mute", mute, {2, 454}, Overlap::group3},
    });
    // Lays the dots out four to a row, 14 pixels apart. Index 6 falls in column 2 of row 1: its
    // DCA dot sits at x 33, y 99, and its mute group dot, with a fader height of 280, at x 33, y
    // 438.
    for (size_t j = 0; j < dcaDots.size(); ++j)
    {
        const int col = 5 + 14 * static_cast<int>(j % 4);
        const int row = static_cast<int>(j / 4);
        layout::apply({{"dca", *dcaDots[j], {col, 86 + 13 * row, 12, 11}, Overlap::group2}});
        if (j < mgrpDots.size())
            layout::apply(
                {{"mute group", *mgrpDots[j], {col, fh + 144 + 14 * row, 12, 12}, Overlap::group2}});
    }
    const bool fine = CE != nullptr && CE->guiprefs != nullptr && strips::isOn(CE->guiprefs->fdrfine);
    // The value is the distance in pixels for a full-range drag, so fine mode halves the speed:
    // 560 pixels instead of 280.
    fader.setMouseDragSensitivity(fine ? 2 * fh : fh);
}

uint32_t FaderChannelStrip::getBackground() const
{
    // Columns 0 to 3 get grey 3, columns 4 to 7 grey 2, columns 8 to 11 grey 3 again, and so on.
    return grey(((slotIndex / 4) & 1) != 0 ? 2 : 3);
}

void FaderChannelStrip::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(getBackground()));
    g.setColour(juce::Colour(grey(0)));
    g.fillRect(0, 48, w, 5);

    // A strip shows either the target's frame or the mark at its efdr position, not both; in send
    // mode, or without a strip, neither is drawn.
    if (stripIndex >= 0 && sendTarget < 0)
    {
        if (framed())
        {
            g.setColour(
                juce::Colour(chColor(strips::stepOf(stripPar(48 + busmaster(), &ae::Cchannel::col)))));
            g.drawRect(0, faderY, w, getHeight() - faderY, 2);
        }
        else if (auto* s = CaudioEngine::stripAt(stripIndex); s != nullptr && s->efdr != nullptr)
        {
            // The mark's travel is 25 pixels shorter than the fader. With a height of 280,
            // position 0 puts it at y 405 and position 255 at y 150, inside the band that the
            // fader listener repaints.
            const int fh = fader.getHeight();
            const int y = fader.getY() + fh - 15 - s->efdr->getPos(fh - 25);
            g.setColour(juce::Colour(col_fixcol[14]));
            g.fillRoundedRectangle(juce::Rectangle<int>(0, y, w - 12, 3).toFloat(), 2.0f);
        }
    }
}
