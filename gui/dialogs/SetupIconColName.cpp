/*
 * Edits the name, icon and colour of a channel strip or DCA, or just the name of a mute group.
 * setChannel, setDca or setMuteGroup picks the target and calls edit, which points the name field,
 * the icon picker and the swatches at one set of parameters. While a strip is linked, that set
 * belongs to its active source instead of the strip. Typed names are written by commitName, which
 * has to run before the target changes. Parameter changes come back through listener_callback,
 * where the id selects what is refreshed.
 */
#include "gui/dialogs/SetupIconColName.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "gui/base/Fonts.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ChannelIcons.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/dialogs/SourceIconCol.h"
#include "gui/widgets/EntryField.h"
#include "gui/widgets/Pictures.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_groups.h"
#include "model/audio/ae_io.h"
#include "model/audio/ae_solocfg.h"
#include "model/audio/ae_source.h"
#include "model/control/ce.h"

namespace
{
using gui_modules::IconButton;
using gui_modules::Pictures;

// Input channels and aux: the strips that can link their customization to a source.
constexpr int linkableStrips = 48;
// Highest valid indexes; step stops at them and does not wrap round.
constexpr int lastDca = ae::Cgroup::dcaCount - 1;
constexpr int lastMuteGroup = ae::Cgroup::mgrpCount - 1;

// JUCE components cannot be copied. Returning by value works because the unnamed result is built
// directly in the member being initialised, so keep it as a single return expression.
IconButton makeButton(int w, int h, const char* picture, const char* text, IconButton::Style style)
{
    return IconButton(w, h, Pictures::get(picture), text, style, colours::lightGrey,
                      gui_modules::IconButton::noBackground, colours::midGrey);
}

// Buttons without a caption pass false and keep their lit text colour. The callback is run by hand
// because the colours change after construction.
void setColours(IconButton& b, uint32_t colour, bool withText)
{
    b.onColor = colour;
    b.offColor = colour;
    if (withText) b.litTextColor = colour;
    b.listener_callback(0, nullptr);
}

void setPicture(IconButton& b, int size)
{
    b.iconWidth = size;
    b.iconHeight = size;
    b.iconTop = 1;
}

// Null without an engine or for an index out of range, which setMuteGroup takes as nothing to
// edit.
ae::Cgroup* muteGroupAt(int m)
{
    return AE != nullptr && m >= 0 && m <= lastMuteGroup ? AE->mgrps[m] : nullptr;
}

// The source that feeds the strip now: the main input's, or the alternative one's while ALT is on.
ae::Csource* activeSource(const ae::Cchannel& s)
{
    // A strip without an input or an ALT switch has no active source; setChannel then unbinds the
    // editing widgets.
    if (s.in == nullptr || s.in->altsrc == nullptr || AE == nullptr) return nullptr;
    const ncl::Cpar* id = s.in->id[s.in->altsrc->getPos() > 0 ? 1 : 0];
    return id != nullptr ? AE->io->source(id->getPos()) : nullptr;
}

// A missing parameter counts as off.
bool isOn(const ncl::Cpar* p)
{
    return p != nullptr && p->getPos() > 0;
}
} // namespace

// Builds the widgets without anything to edit; one of setChannel, setDca or setMuteGroup has to
// follow. The parts that apply only to some targets start hidden.
SetupIconColName::SetupIconColName()
    : confirmBox(std::make_unique<AlertWin>(AlertWin::CONFIRM)),
      numberLabel(68, 40, 30.0f, col_greyscale[0], {}, juce::Justification::centred, false),
      clearButton(makeButton(56, 56, "clearIconX16Y16_png", "CLEAR", IconButton::Style::nameBelow)),
      prevButton(makeButton(32, 32, "arrowLX16Y16_png", nullptr, IconButton::Style::iconOnly)),
      nextButton(makeButton(32, 32, "arrowRX16Y16_png", nullptr, IconButton::Style::iconOnly)),
      lightButton(makeButton(128, 48, "chnlightX24Y24_png", " LIGHT", IconButton::Style::nameBeside)),
      linkButton(makeButton(480, 48, "customization_SX16Y16LA_png", " LINK CUSTOMIZATION TO SOURCE",
                            IconButton::Style::nameBeside)),
      allButton(makeButton(48, 48, "selectAllX16Y16_png", "ALL", IconButton::Style::nameBelow)),
      noneButton(makeButton(48, 48, "selectNoneX16Y16_png", "NONE", IconButton::Style::nameBelow)),
      closeButton(makeButton(48, 56, "doneButtonX16Y16_png", "CLOSE", IconButton::Style::nameBelow)),
      monSwitch(96, 48, Pictures::get("headphonesX24Y24_png"), Pictures::get("monitorX24Y24_png"), 3),
      soloLabel(48, 24, 20.0f, col_greyscale[6], "SOLO", juce::Justification::centred, false),
      busLabel(48, 24, 20.0f, col_greyscale[6], "BUS", juce::Justification::centred, false),
      linkNote(670, 18, 16.0f, col_greyscale[6],
               "* CUSTOMIZATION LINK IS ENABLED, ICON/COLOR SELECT ARE ASSIGNED TO THE SELECTED SOURCE",
               juce::Justification::centredLeft, false)
{
    for (IconButton* b : {&clearButton, &closeButton})
    {
        setColours(*b, col_greyscale[6], true);
        setPicture(*b, 32);
    }
    setColours(prevButton, col_greyscale[6], false);
    setColours(nextButton, col_greyscale[6], false);
    for (IconButton* b : {&allButton, &noneButton})
    {
        setColours(*b, col_greyscale[5], true);
        setPicture(*b, 28);
    }
    // These two show a state, so their on and off colours differ, unlike those of the buttons
    // above.
    for (IconButton* b : {&lightButton, &linkButton})
    {
        b->onColor = col_fixcol[16];
        b->offColor = col_greyscale[5];
    }
    monSwitch.onColor = colours::lime;
    monSwitch.offColor = col_greyscale[5];

    gui_modules::setUpEntryField(nameEditor, nameLength, charbuffer, this);

    addAndMakeVisible(iconPicker);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(nameEditor);
    for (IconButton* b : {&clearButton, &prevButton, &nextButton, &closeButton, &allButton, &noneButton})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    // The editor does not listen to these two, and buttonClicked has no branch for them. They are
    // tied to their parameters by setParam when a target is set.
    addAndMakeVisible(lightButton);
    addAndMakeVisible(linkButton);
    // Hidden at first: setDca brings up the switch and its labels in LIVE solo mode, and
    // showLinkNote the note for a linked strip.
    addChildComponent(monSwitch);
    addChildComponent(soloLabel);
    addChildComponent(busLabel);
    addChildComponent(linkNote);
    for (auto& s : swatches)
    {
        s = std::make_unique<gui_modules::jButton>();
        s->addListener(this);
        addAndMakeVisible(*s);
    }
    confirmBox->confirmButton->addListener(this);
    confirmBox->cancelButton->addListener(this);
    addChildComponent(*confirmBox);
    setOpaque(true);
    // Comes last because setSize calls resized, which dereferences the swatches and the confirm
    // box.
    setSize(748, 616);
}

SetupIconColName::~SetupIconColName()
{
    // A click outside the box closes it without the field losing the focus first: a typed name
    // is kept all the same.
    if (nameParam != nullptr && nameEditor.getText() != juce::String::fromUTF8(nameParam->getString(false)))
        commitName();
    // The field loses the focus while it goes: that must not reach a half-destroyed editor.
    nameEditor.removeListener(this);
    for (IconButton* b : {&clearButton, &prevButton, &nextButton, &closeButton, &allButton, &noneButton})
        b->removeListener(this);
    for (auto& s : swatches) s->removeListener(this);
    confirmBox->confirmButton->removeListener(this);
    confirmBox->cancelButton->removeListener(this);
}

juce::Rectangle<int> SetupIconColName::swatchBounds(int j)
{
    // Swatches run down in columns of six: number 8 is row 2 of column 1, at x = 526 + 72 = 598
    // and y = 152 + 144 = 296.
    return {526 + 72 * (j / 6), 152 + 72 * (j % 6), 64, 64};
}

ncl::Cpar* SetupIconColName::editedColour() const
{
    // The listener's parameter doubles as the record of which colour is being edited. It is null
    // when edit was given none, so callers have to test it.
    return static_cast<ncl::Cpar*>(colourListener.get_par());
}

bool SetupIconColName::linkOn() const
{
    return targetStrip != nullptr && isOn(targetStrip->clink);
}

void SetupIconColName::showLinkNote()
{
    linkNote.setVisible(target == Target::strip && linkOn());
}

// A null parameter unbinds its widget. The picker is also moved to the group of the new icon. The
// text in the name field is not refreshed here; the three callers do that afterwards through
// listener_callback.
void SetupIconColName::edit(ncl::Cpar* name, ncl::Cpar* icon, ncl::Cpar* colour)
{
    nameParam = name;
    iconPicker.setParam(icon, true);
    colourListener.reassign(colour);
    iconListener.assign(icon);
    nameListener.reassign(name);
}

void SetupIconColName::setChannel(int stripIndex)
{
    // The target fields are set first, as the methods called further down, such as linkOn and
    // showLinkNote, read them.
    target = Target::strip;
    targetIndex = stripIndex;
    targetStrip = CaudioEngine::stripAt(stripIndex);
    targetDca = nullptr;
    ae::Cchannel* s = targetStrip;
    numberLabel.setText(s != nullptr ? s->shownName() : "?", juce::dontSendNotification);
    lightButton.setParam(s != nullptr ? s->led : nullptr);

    ncl::Cpar* clink = s != nullptr ? s->clink : nullptr;
    linkListener.reassign(clink);
    linkButton.setParam(clink);
    // A strip without a link parameter has nothing to link, so the whole row of link buttons goes.
    for (IconButton* b : {&linkButton, &allButton, &noneButton}) b->setVisible(clink != nullptr);

    if (s == nullptr)
        edit(nullptr, nullptr, nullptr);
    else if (linkOn() && (s->kind == ae::CH || s->kind == ae::AUX))
    {
        // With the link on, name, icon and colour are edited on the source. If no source is
        // active, everything is unbound, and the strip's own values are not edited in its place.
        ae::Csource* src = activeSource(*s);
        if (src != nullptr)
            edit(src->name, src->icon, src->col);
        else
            edit(nullptr, nullptr, nullptr);
    }
    else
        edit(s->namePar, s->icon, s->col);

    repaint();
    showLinkNote();
    // Called directly to fill the field with the new target's name, without waiting for that name
    // to change.
    listener_callback(3, nameParam);
}

void SetupIconColName::setDca(int dca)
{
    target = Target::dca;
    targetIndex = dca;
    targetStrip = nullptr;
    targetDca = CaudioEngine::dcaAt(dca);
    ae::Cgroup* g = targetDca;
    // DCAs are counted from 0 in the code and from 1 on screen: index 0 reads "D1".
    numberLabel.setText("D" + juce::String(dca + 1), juce::dontSendNotification);
    lightButton.setParam(g != nullptr ? g->led : nullptr);
    // The list type is spelled out because these pointers have different types, from which a
    // common one cannot be deduced.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&linkButton, &allButton, &noneButton, &linkNote})
        c->setVisible(false);

    // The choice between solo and bus appears only if the solo mode is LIVE when this runs. In the
    // other modes the switch stays as hidden as the constructor left it.
    if (g != nullptr && AE->cfg->solo->mode->getPos() == ae::Csolocfg::LIVE)
    {
        monSwitch.setParam(g->mon);
        for (juce::Component* c : std::initializer_list<juce::Component*>{&monSwitch, &soloLabel, &busLabel})
            c->setVisible(true);
    }

    if (g != nullptr)
        edit(g->namePar, g->icon, g->col);
    else
        edit(nullptr, nullptr, nullptr);
    repaint();
    listener_callback(3, nameParam);
}

void SetupIconColName::setMuteGroup(int group)
{
    target = Target::muteGroup;
    targetIndex = group;
    targetStrip = nullptr;
    targetDca = nullptr;
    // Mute group names have a length limit of their own, which replaces the one set in the
    // constructor.
    nameEditor.setInputRestrictions(muteGroupNameLength, charbuffer);
    numberLabel.setText("MGRP " + juce::String(group + 1), juce::dontSendNotification);
    // A mute group has only a name here, so light, link and icon controls go.
    for (juce::Component* c : std::initializer_list<juce::Component*>{&lightButton, &linkButton, &allButton,
                                                                      &noneButton, &linkNote, &iconPicker})
        c->setVisible(false);

    ae::Cgroup* g = muteGroupAt(group);
    edit(g != nullptr ? g->namePar : nullptr, nullptr, nullptr);
    // Leaves just the top row. The swatches are not hidden, but their first row starts at y = 152
    // and so falls outside a box 72 pixels high.
    setSize(676, 72);
    // setSize calls resized only when the size really changes, which it does not when stepping
    // from one mute group to the next.
    resized();
    repaint();
    listener_callback(3, nameParam);
}

// Writes the field to whatever nameParam points at now. Return, focus loss, stepping and the
// destructor all come through here.
void SetupIconColName::commitName()
{
    if (nameParam == nullptr) return;
    // A line feed may arrive with a name from the console; a console name never keeps one.
    const auto text = nameEditor.getText().removeCharacters("\r\n");
    nameParam->setString(text.toRawUTF8(), -1, true, 0);
}

void SetupIconColName::textEditorReturnKeyPressed(juce::TextEditor&)
{
    commitName();
}

void SetupIconColName::textEditorFocusLost(juce::TextEditor&)
{
    commitName();
}

void SetupIconColName::step(int delta)
{
    // The typed name has to be stored while nameParam still belongs to the target being left.
    commitName();
    if (target == Target::strip)
    {
        if (CE == nullptr) return;
        // Strips follow the console's channel selection: the selection is moved first and its
        // resulting position is shown, so the limits are those of selidx.
        CE->selidx->step(delta);
        setChannel(CE->selidx->getPos());
        return;
    }
    // DCAs and mute groups stop at either end: from index 0 a delta of -1 gives -1, which matches
    // neither branch, and the target stays.
    const int next = targetIndex + delta;
    if (target == Target::dca && next >= 0 && next <= lastDca)
        setDca(next);
    else if (target == Target::muteGroup && next >= 0 && next <= lastMuteGroup)
        setMuteGroup(next);
}

void SetupIconColName::askLink(int code)
{
    const bool enable = code == 1;
    confirmBox->setText(enable ? "ENABLE CUSTOMIZATION LINK" : "DISABLE CUSTOMIZATION LINK",
                        "FOR ALL INPUT AND AUX CHANNELS");
    confirmBox->line3Label->setText(enable ? "CUSTOMIZATION WILL BE COPIED FROM ACTIVE SOURCE" : "",
                                    juce::dontSendNotification);
    // The answer arrives later in buttonClicked, which reads the question from this code: 1
    // enables, 2 disables, and 0 means that none is open.
    confirmBox->alertCode = code;
    confirmBox->setVisible(true);
    confirmBox->toFront(false);
}

void SetupIconColName::setAllLinks(int pos)
{
    // Covers the linkable strips only, and skips those that do not exist or have no link
    // parameter.
    for (int i = 0; i < linkableStrips; ++i)
        if (auto* s = CaudioEngine::stripAt(i); s != nullptr && s->clink != nullptr)
            s->clink->setPos(pos, false, 0);
}

void SetupIconColName::buttonClicked(juce::Button* b)
{
    if (b == &clearButton)
    {
        // Clears the parameter at once instead of waiting for a commit. The field is then emptied
        // without reporting a change, and takes the focus for a new name.
        if (nameParam != nullptr) nameParam->setString("", -1, false, 0);
        nameEditor.setText({}, false);
        nameEditor.grabKeyboardFocus();
    }
    else if (b == &nextButton)
        step(1);
    else if (b == &prevButton)
        step(-1);
    else if (b == &closeButton)
        closer.close();
    else if (b == &allButton)
        askLink(1);
    else if (b == &noneButton)
        askLink(2);
    else if (b == confirmBox->confirmButton.get() || b == confirmBox->cancelButton.get())
    {
        // Code 1 sets the links to 1 and code 2 sets them to 0. Cancel skips this, and both
        // buttons then hide the box and reset the code.
        if (b == confirmBox->confirmButton.get() && confirmBox->alertCode != 0)
            setAllLinks(confirmBox->alertCode == 1 ? 1 : 0);
        confirmBox->setVisible(false);
        confirmBox->alertCode = 0;
    }
    else if (target == Target::strip || target == Target::dca)
    {
        // Whatever button is left can only be a swatch. Mute groups are kept out by the condition,
        // and without a colour parameter the loop does not start.
        auto* colour = editedColour();
        // The table turns a swatch's place into the colour number that is stored. paint uses the
        // same table, so place and colour stay in step.
        for (int j = 0; j < swatchCount && colour != nullptr; ++j)
            if (b == swatches[static_cast<size_t>(j)].get()) colour->setPos(cc_chcol_idx2col[j], false, 0);
    }
}

void SetupIconColName::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case 0:
        repaint();
        if (target == Target::strip) showLinkNote();
        break;
    case 1:
        // Just the square in which paint draws the icon, at 80, 12 and 48 pixels a side; the two
        // have to be moved together.
        repaint(80, 12, 48, 48);
        break;
    case 2:
        if (target != Target::strip) break;
        showLinkNote();
        // The target is set up afresh, because the link decides whether the strip's or the
        // source's parameters are edited.
        setChannel(targetIndex);
        break;
    case 3:
        // The false keeps the field from reporting this as a change of its own.
        if (nameParam != nullptr)
            nameEditor.setText(juce::String::fromUTF8(nameParam->getString(false)), false);
        break;
    default:
        break;
    }
}

// The places depend on the target as well as on the size, as the number label is wider for "MGRP"
// texts. CLOSE keeps to the right edge: x is 692 in the full width of 748 and 620 in the mute
// group's 676.
void SetupIconColName::resized()
{
    using layout::Overlap;
    // NONE, ALL and the monitor switch lie on the link button's free right end.
    layout::apply({
        {"number", numberLabel, {8, 16, target == Target::muteGroup ? 120 : 68, 40}},
        {"name", nameEditor, {136, 18, 280, 36}},
        {"clear", clearButton, {424, 12}},
        {"previous", prevButton, {496, 21}},
        {"next", nextButton, {580, 21}},
        {"close", closeButton, {getWidth() - 56, 12}},
        {"icons", iconPicker, {28, 164}},
        {"link", linkButton, {16, 80}, Overlap::group1},
        {"none", noneButton, {394, 80}, Overlap::group1},
        {"all", allButton, {450, 80}, Overlap::group1},
        {"light", lightButton, {532, 80}},
        {"link note", linkNote, {4, 592}},
        {"solo", soloLabel, {350, 80}},
        {"bus", busLabel, {350, 104}},
        {"monitor", monSwitch, {406, 80}, Overlap::group1},
        {"confirm", *confirmBox, getLocalBounds(), Overlap::cover},
    });
    for (int j = 0; j < swatchCount; ++j)
        layout::apply({{"colour", *swatches[static_cast<size_t>(j)], swatchBounds(j)}});
}

void SetupIconColName::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[1]));
    g.fillRect(4, 4, 740, 64);

    // For a strip the header shows actIcon, and further down actCol, not the parameters being
    // edited. A DCA has its own icon and colour shown.
    const ncl::Cpar* icon = targetStrip != nullptr ? targetStrip->actIcon
                            : targetDca != nullptr ? targetDca->icon
                                                   : nullptr;
    // Icon number 0 leaves the place empty.
    if (target != Target::muteGroup && icon != nullptr && icon->getPos() != 0)
        drawChnIconM_W(g, 80, 12, icon->getPos(), col_greyscale[8]);

    uint32_t colour = cc_chcolors[8];
    // The plate of a mute group spans x from 12 to 124 and takes up the room of the icon, which it
    // does not have. For the other targets it ends at 72.
    int colourWidth = 112;
    if (target != Target::muteGroup)
    {
        colourWidth = 60;
        if (targetStrip != nullptr)
        {
            colour = chColor(targetStrip->actCol->getPos());
            const ncl::Cpar* id = targetStrip->in != nullptr ? targetStrip->in->id[0] : nullptr;
            // A strip whose main input is set to source 0 gets its plate at half brightness,
            // whatever the alternative input holds.
            if (id != nullptr && id->getPos() == 0) colour = colours::halfBright(colour);
        }
        else if (targetDca != nullptr)
            colour = chColor(targetDca->col->getPos());
    }
    g.setColour(juce::Colour(colour));
    g.fillRoundedRectangle(12.0f, 20.0f, static_cast<float>(colourWidth), 32.0f, 4.0f);

    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(4, 72, 506, 64);
    g.fillRect(514, 72, 232, 64);
    g.drawRect(4, 140, 506, 448, 4);
    g.drawRect(514, 140, 232, 448, 4);

    const char* kind = target == Target::strip       ? "CH"
                       : target == Target::dca       ? "DCA"
                       : target == Target::muteGroup ? "MGRP"
                                                     : "";
    g.setColour(juce::Colour(col_greyscale[6]));
    g.setFont(fonts::plain(22.0f));
    g.drawText(kind, 522, 22, 54, 24, juce::Justification::centred, false);

    // The palette is drawn for strips and DCAs only, the same targets for which buttonClicked
    // accepts a swatch.
    if (target != Target::strip && target != Target::dca) return;
    const ncl::Cpar* edited = editedColour();
    // Without a colour parameter, -1 is meant to match no swatch, so that none is framed.
    const int current = edited != nullptr ? edited->getPos() : -1;
    for (int j = 0; j < swatchCount; ++j)
    {
        const auto r = swatchBounds(j);
        g.setColour(juce::Colour(cc_chcolors[cc_chcol_idx2col[j]]));
        g.fillRect(r);
        if (cc_chcol_idx2col[j] != current) continue;
        g.setColour(juce::Colour(col_fixcol[16]));
        g.drawRoundedRectangle(r.expanded(2).toFloat(), 4.0f, 3.0f);
        // A dark rim inside the highlight sets it off from the swatch's own colour.
        g.setColour(juce::Colour(col_greyscale[0]));
        g.drawRect(r, 2);
    }
}
