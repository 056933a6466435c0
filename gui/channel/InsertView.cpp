/*
 * Builds and runs the page for one of a strip's two inserts, picked once by the constructor's
 * firstInsert flag. Changes in the model arrive in listener_callback, where a new unit, status or
 * mode runs controls, then editorAndFields, then refresh, each step narrower than the one before.
 * Clicks mostly write model parameters or open a picker, and the page redraws itself when its
 * listeners hear the result. CE->fxsel holds the zero-based unit shown in the editor, and
 * CE->popup2 opens and closes the slot picker; both are shared state outside the page. Since
 * editorAndFields reads fxsel, controls has to set it first.
 */
#include "gui/channel/InsertView.h"

#include "core/colors.h"
#include "core/user_ui.h"
#include "gui/base/Layout.h"
#include "gui/base/ViewState.h"
#include "gui/channel/AmixField.h"
#include "gui/channel/ExtFxSourceSelect.h"
#include "gui/fx/FxModel.h"
#include "gui/fx/FxSelect.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Encoder.h"
#include "gui/widgets/IconButton.h"
#include "gui/widgets/MultiButton.h"
#include "gui/widgets/MultiSwitch.h"
#include "gui/widgets/OnOffSwitch.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/TxtButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <framework/FrameworkButtons.h>

namespace
{
// The model's mode of a unit whose mix applies (3) and of an external insert (4).
constexpr int mixMode = 3;
constexpr int externalMode = 4;
// Index of the first effect unit's entry in guiprefs->windows; the other units follow it in order.
constexpr int firstFxWindow = 14;
// The value of CE->popup2 at which a visible page shows the slot picker; other values hide it.
constexpr int slotPickerOpen = 2;
constexpr int encoderType = 0;
constexpr int keepEncoderType = 13;
constexpr unsigned custLinked = colours::midGrey;
constexpr unsigned custUnlinked = colours::lightGrey;

// Indexed by a strip's kind in askReassign, so the order has to follow the values of kind, and a
// new kind needs an entry here.
const char* const insertKindNames[] = {"CH", "AUX", "BUS", "MAIN", "MATRIX"};

// An insert without a mode parameter counts as an effect insert, as does one whose mode is 0. With
// mode at 2 this is false and automixMode is true.
bool fxMode(const ae::Cinsert& ins)
{
    return ins.mode == nullptr || ins.mode->getPos() == 0;
}

bool automixMode(const ae::Cinsert& ins)
{
    return ins.mode != nullptr && ins.mode->getPos() > 0;
}

// Only status 1 counts as usable. The status parameter is read without a null check, so an insert
// must have one, unlike mode, which may be absent.
bool statusOk(const ae::Cinsert& ins)
{
    return ins.stat->getPos() == 1;
}

// Clamps the unit to 0 to 15, so the index stays between 14 and 29. Unit 3 gives window 17, and a
// unit of -1 gives window 14 instead of reading before the effect windows.
ncl::CparBool* fxWindowOpen(int unit)
{
    return CE->guiprefs->windows[firstFxWindow + juce::jlimit(0, 15, unit)]->actpage;
}

std::unique_ptr<gui_modules::IconButton>
insertIconButton(int w, int h, const char* picture, const char* caption, gui_modules::IconButton::Style type)
{
    return std::make_unique<gui_modules::IconButton>(w, h, gui_modules::Pictures::get(picture), caption, type,
                                                     colours::lightGrey,
                                                     gui_modules::IconButton::noBackground, colours::midGrey);
}
} // namespace

// Keeps a pointer to member, preins or postins, so the rest of the class can work on its insert
// without asking which one it is. The unit, status and mode listeners share insertId because a
// change in one of them calls for the same full update in controls. Listeners given a null node
// get theirs later, through bind or reassign; those on popup2, recpopup and tick have theirs from
// the start.
InsertView::InsertView(int w, int h, bool firstInsert, MainComponent* mainComponent)
    : first(firstInsert), insertPart(firstInsert ? &ae::Cchannel::preins : &ae::Cchannel::postins),
      owner(mainComponent), insListener(this, nullptr, insertId), statListener(this, nullptr, insertId),
      modeListener(this, nullptr, insertId), modelListener(this, nullptr, modelId),
      pickerListener(this, CE->popup2, pickerId), panelListener(this, CE->recpopup, panelId),
      tapListener(this, nullptr, tapId), custListener(this, nullptr, custId),
      windowListener(this, nullptr, windowId), tickListener(this, CE->tick, tickId)
{
    setName(firstInsert ? "InsertView 1" : "InsertView 2");

    onSwitch = std::make_unique<gui_modules::OnOffSwitch>(
        44, 36, nullptr, gui_modules::OnOffSwitch::Off::atZero, colours::mustard);
    addAndMakeVisible(*onSwitch);

    processor = std::make_unique<gui_modules::MultiButton>(
        180, 36, gui_modules::Pictures::get("arrowRX16Y16_png"), "FX PROCESSOR",
        gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::small);
    processor->backColor = col_greyscale[1];
    processor->addListener(this);
    addAndMakeVisible(*processor);

    // The labels begin at the fourth entry of modestrings, so a change in the order of that table
    // also changes this switch.
    modeSwitch = std::make_unique<gui_modules::MultiSwitch>(240, 36, gui_modules::MultiSwitch::Layout::row3,
                                                            nullptr, ae::Cinsert::modestrings + 3, false);
    modeSwitch->setColors(colours::steelBlue, colours::skyBlue, colours::green, 1, 1);
    addChildComponent(*modeSwitch);

    // The automix enables come from the console configuration, not from a strip, so they are set
    // once here and need no rebinding when the selection changes.
    ae::Cautomix* amix = AE->cfg->amix;
    xEnable = std::make_unique<gui_modules::TxtButton>(80, 36, amix->x, amix->x->shownName(), "",
                                                       gui_modules::TxtButton::Fill::filled);
    yEnable = std::make_unique<gui_modules::TxtButton>(80, 36, amix->y, amix->y->shownName(), "",
                                                       gui_modules::TxtButton::Fill::filled);
    xEnable->onColor = col_fixcol[14];
    yEnable->onColor = col_fixcol[13];
    for (auto* b : {xEnable.get(), yEnable.get()})
    {
        b->offColor = col_greyscale[5];
        b->setTextColor(col_greyscale[0], colours::midGrey);
        addAndMakeVisible(*b);
    }

    fxType = std::make_unique<gui_modules::MultiButton>(
        180, 36, gui_modules::Pictures::get("actionArrowDownX12Y12_png"), "FX TYPE",
        gui_modules::MultiButton::Strip::shown, gui_modules::MultiButton::ValueSize::small);
    fxType->backColor = col_greyscale[1];
    fxType->addListener(this);
    addAndMakeVisible(*fxType);

    // Only the page of the second insert has automix fields; on the other page these pointers stay
    // null, and later code must test first or the pointer. Strip 0 is just a starting value, as
    // editorAndFields sets the channel before it shows a field.
    if (!first)
        for (int j = 0; j < fieldCount; j++)
        {
            auto& field = fields[static_cast<size_t>(j)];
            field = std::make_unique<AmixField>(64, 380, j, CaudioEngine::stripAt(0));
            addChildComponent(*field);
        }

    // Both encoders start without a parameter and hidden. editorAndFields gives them one once the
    // insert has a suitable unit.
    mixEncoder = std::make_unique<gui_modules::Encoder>(120, 36, encoderType, nullptr);
    secondEncoder = std::make_unique<gui_modules::Encoder>(120, 36, encoderType, nullptr);
    addChildComponent(*mixEncoder);
    addChildComponent(*secondEncoder);

    reset =
        insertIconButton(120, 36, "resetX16Y16_png", "RESET", gui_modules::IconButton::Style::nameBesideBare);
    smallReset = insertIconButton(36, 36, "resetX16Y16_png", "", gui_modules::IconButton::Style::iconOnly);
    for (auto* b : {reset.get(), smallReset.get()})
    {
        b->addListener(this);
        addChildComponent(*b);
    }

    editor = std::make_unique<FxModel>(w, 380, true);
    addChildComponent(*editor);

    popOut =
        insertIconButton(120, 32, "popoutX24Y24_png", "POP OUT", gui_modules::IconButton::Style::nameBeside);
    popOut->onColor = colours::amber;
    popOut->offColor = colours::midGrey;
    popOut->name.setColour(juce::Label::textColourId, juce::Colour(colours::midGrey));
    // The button flips its own state before buttonClicked runs, so the handler reads the wanted
    // state, not the old one.
    popOut->setClickingTogglesState(true);
    popOut->addListener(this);
    addChildComponent(*popOut);

    setCust = insertIconButton(120, 36, "customization_SX16Y16LA_png", "SET CUST",
                               gui_modules::IconButton::Style::nameBesideBare);
    setCust->addListener(this);
    addAndMakeVisible(*setCust);

    extSource = std::make_unique<ExtFxSourceSelect>();
    addChildComponent(*extSource);

    using ae::Cinsert;
    // Each of these two nodes is bound twice: once to the widget that shows or edits it, and once
    // to a listener that updates the rest of the page.
    const auto unitChoice = insertPart.node(&Cinsert::ins);
    const auto insertMode = insertPart.node(&Cinsert::mode);
    bind(*onSwitch, insertPart.node(&Cinsert::on));
    bind(*processor, unitChoice);
    bind(insListener, unitChoice);
    bind(statListener, insertPart.node(&Cinsert::stat));
    bind(modeListener, insertMode);
    bind(*modeSwitch, insertMode);
    // The link belongs to the strip, not to the insert, hence the hand-written lookup. It yields
    // null when the strip lacks this insert, so the listener does not follow a strip the page
    // can't show.
    bind(custListener,
         [this](ae::Cchannel& s) -> ncl::Cnode* { return insertPart.of(&s) != nullptr ? s.clink : nullptr; });
    // Placed after the widgets and binds because a change of strip leads through stripChanged into
    // controls, which uses nearly all of them.
    followSelection();
    // Setting the size calls resized, which dereferences the widgets, so they must exist by now.
    setSize(w, h);
}

// The question's callback captures this page, so the question is let go first. The listeners are
// then taken off their nodes while the widgets their callbacks use still exist.
InsertView::~InsertView()
{
    resetQuestion.reset();
    for (ncl::Clistener* l : {&insListener, &statListener, &modeListener, &modelListener, &pickerListener,
                              &panelListener, &tapListener, &custListener, &windowListener, &tickListener})
        l->reassign(nullptr);
}

// Gives null when the selected strip has no insert at this position. Look it up afresh for each
// event instead of storing it, since the selection can change in between.
ae::Cinsert* InsertView::insert() const
{
    return insertPart.of(selectedStrip());
}

bool InsertView::isAvailable() const
{
    return insert() != nullptr;
}

// The insert stores its unit one-based, with 0 for none: position 5 gives units[4], while 0 or a
// position above numFxUnits gives null.
ae::Cfxunit* InsertView::unit(const ae::Cinsert& ins) const
{
    const int p = ins.ins->getPos();
    return p > 0 && p <= CaudioEngine::numFxUnits ? AE->fx->units[p - 1] : nullptr;
}

// With an insert present the full update in channelChanged does the work. Without one, the three
// listeners that controls and editorAndFields assign by hand must also be released by hand, as no
// bind follows the selection for them.
void InsertView::stripChanged(ae::Cchannel*)
{
    ae::Cinsert* ins = insert();
    if (ins != nullptr)
    {
        channelChanged(*ins);
        return;
    }
    // The bound insert's unit and editor belong to the previous strip.
    modelListener.reassign(nullptr);
    windowListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    editor->clear();
    setVisible(false);
}

// Hides the page when the strip has no such insert. The panel, tap, window and tick ids fall to
// the default case, which only brings the pop-out lamp up to date.
void InsertView::listener_callback(int id, ncl::Cnode*)
{
    ae::Cinsert* ins = insert();
    if (ins == nullptr)
    {
        setVisible(false);
        return;
    }
    switch (id)
    {
    case insertId:
        controls(*ins);
        break;
    case modelId:
        editorAndFields(*ins);
        break;
    case pickerId:
        picker(*ins);
        break;
    case custId:
        refresh(true);
        break;
    default:
        refresh(false);
        break;
    }
}

void InsertView::channelChanged(ae::Cinsert& ins)
{
    // Closes a slot picker opened for the previous strip; pickerListener hears the change and
    // hides it.
    CE->popup2->setPos(0);
    if (fxslotselect != nullptr && fxslotselect->isVisible()) fxslotselect->setInsert(ins.ins);
    controls(ins);
    // controls already ends in a refresh, but without the customization colour, which depends on
    // the new strip's link.
    refresh(true);
}

// Sets the header from the insert's mode, unit and status, then passes on to editorAndFields. The
// effect type button needs a unit, effect mode and status 1 together; if one is missing, the
// button is hidden and the model listener released.
void InsertView::controls(ae::Cinsert& ins)
{
    const bool fx = fxMode(ins);
    ae::Cfxunit* u = unit(ins);
    if (u != nullptr && fx && statusOk(ins))
    {
        fxType->setParam(u->mdl, nullptr);
        modelListener.reassign(u->mdl);
        // Only a visible page moves the shared choice, so a hidden one does not pull it away.
        // Position 3 in the insert becomes 2 here, because fxsel counts from zero.
        if (isVisible()) CE->fxsel->setPos(ins.ins->getPos() - 1);
        fxType->setVisible(true);
    }
    else
    {
        modelListener.reassign(nullptr);
        fxType->setVisible(false);
    }
    modeSwitch->setVisible(ins.mode != nullptr);
    processor->setVisible(fx);
    xEnable->setVisible(automixMode(ins));
    yEnable->setVisible(automixMode(ins));
    // The first insert's page shows this button in every mode, the second only while it holds an
    // effect.
    setCust->setVisible(first || fx);
    editorAndFields(ins);
}

// Chooses what fills the page below the header and which encoders and reset button stand in it.
// Outside effect mode the unit counts as absent even if one is still chosen, so the encoders,
// resets and editor are hidden.
void InsertView::editorAndFields(ae::Cinsert& ins)
{
    ae::Cfxunit* u = fxMode(ins) ? unit(ins) : nullptr;
    const bool ok = statusOk(ins);
    const int m = u != nullptr ? u->getMode() : 0;
    if (u != nullptr)
    {
        mixEncoder->setParam(u->fxmix, keepEncoderType, false, nullptr);
        // A double click with Alt held sets the mix to its maximum.
        mixEncoder->setDoubleClickReturnValue(true, mixEncoder->getMaximum(),
                                              juce::ModifierKeys::altModifier);
        if (m == externalMode && ok) secondEncoder->setParam(u->slots[3], keepEncoderType, false, nullptr);
        mixEncoder->setVisible((m == mixMode || m == externalMode) && ok);
    }
    else
    {
        mixEncoder->setVisible(false);
    }
    // With status 1, mode 3 shows the mix encoder and the large reset, while mode 4 shows both
    // encoders and the small reset. Other modes show only the large reset.
    const bool external = u != nullptr && m == externalMode && ok;
    secondEncoder->setVisible(external);
    smallReset->setVisible(external);
    // The large reset gives way to the second encoder; without a unit there is nothing to reset.
    reset->setVisible(u != nullptr && !external);

    if (!first)
    {
        // Packs the automix channels into the fields from the left. If channels 2, 5 and 9 have a
        // mode above 0, they take fields 0, 1 and 2, and the remaining fields are hidden. Channels
        // without a second insert or a mode parameter are skipped, and filling stops when the
        // fields run out.
        size_t used = 0;
        if (automixMode(ins) && ok)
            for (int c = 0; c < automixChannels && used < fields.size(); c++)
            {
                const ae::Cinsert* other = CaudioEngine::stripAt(c)->postins;
                if (other == nullptr || other->mode == nullptr || other->mode->getPos() == 0) continue;
                fields[used]->setChannel(c);
                fields[used++]->setVisible(true);
            }
        for (size_t j = used; j < fields.size(); j++) fields[j]->setVisible(false);
        repaint();
    }

    if (u != nullptr && u->mdl->getPos() > 0 && ok)
    {
        // The editor and its window go by fxsel, not by u, so fxsel must already hold this
        // insert's unit.
        const int k = CE->fxsel->getPos();
        editor->setParams(ins.on, k);
        editor->setVisible(true);
        tapListener.reassign(editor->tap);
        windowListener.reassign(fxWindowOpen(k));
        popOut->setVisible(true);
    }
    else
    {
        // A unit taken away keeps no widget of this page bound to it.
        editor->clear();
        editor->setVisible(false);
        popOut->setVisible(false);
        tapListener.reassign(nullptr);
        windowListener.reassign(nullptr);
    }
    refresh(false);
}

// Opens or closes the shared slot picker to match popup2. Each InsertView listens to popup2, so
// the visibility test keeps a hidden page from taking the picker over. The picker is given this
// page, and its answer comes back through handleMessage.
void InsertView::picker(ae::Cinsert& ins)
{
    if (isVisible() && fxslotselect != nullptr)
    {
        if (CE->popup2->getPos() == slotPickerOpen)
        {
            fxslotselect->configure(ins.ins->getPos(), 1, this, false);
            fxslotselect->setInsert(ins.ins);
            fxslotselect->setVisible(true);
            fxslotselect->toFront(true);
        }
        else
        {
            fxslotselect->setVisible(false);
        }
    }
    refresh(false);
}

// Updates the pop-out lamp on each call, including on ticks, so it follows a window opened or
// closed elsewhere. The customization colour is redone only on request, and a strip without a link
// gets the unlinked colour.
void InsertView::refresh(bool custColour)
{
    if (custColour)
    {
        const ae::Cchannel* s = selectedStrip();
        setCust->onColor =
            s != nullptr && s->clink != nullptr && s->clink->getPos() > 0 ? custLinked : custUnlinked;
        setCust->repaint();
    }
    framework_buttons::setLit(*popOut, fxWindowOpen(CE->fxsel->getPos())->getPos() > 0);
}

void InsertView::buttonClicked(juce::Button* b)
{
    ae::Cinsert* ins = insert();
    if (ins == nullptr) return;
    if (b == processor.get())
    {
        // Only the parameter is set here; picker shows the window once pickerListener reports the
        // change.
        CE->popup2->setPos(slotPickerOpen);
    }
    else if (b == fxType.get())
    {
        modelPicker.open(*fxType,
                         [](FxSelect& p) { p.configure(viewState().insertView.category.get(), -1); });
    }
    else if (b == popOut.get())
    {
        // The callback is optional, and without it the click opens nothing.
        if (showFxWindow) showFxWindow(CE->fxsel->getPos(), popOut->getToggleState());
    }
    else if (b == setCust.get())
    {
        // Writes the strip's icon and name from the insert's unit: icon 6 and the model's name
        // when there is one, icon 0 otherwise. Outside effect mode the strip is left alone.
        if (!fxMode(*ins)) return;
        ae::Cchannel* s = selectedStrip();
        if (ae::Cfxunit* u = unit(*ins))
        {
            s->icon->setPos(6);
            s->namePar->setString(u->mdl->getString(false));
        }
        else
        {
            s->icon->setPos(0);
            s->namePar->setString("");
        }
    }
    else if (b == reset.get() || b == smallReset.get())
    {
        // The answer comes later, when another strip may be selected, so the insert and its unit
        // are looked up again. Nothing is reset unless the answer is the confirmed one and the
        // insert still has a unit.
        resetQuestion = userUi().ask(UserUi::CONFIRM, {"RESET FX PROCESSOR", "ARE YOU SURE?"},
                                     [this](UserUi::Answer answer)
                                     {
                                         resetQuestion.reset();
                                         ae::Cinsert* now = insert();
                                         if (answer != UserUi::confirmed || now == nullptr) return;
                                         if (ae::Cfxunit* u = unit(*now)) u->fxinit();
                                     });
    }
}

// Takes the slot picker's answers and ignores other messages. Removal writes 0, the value for no
// unit; values 1 to 3 lead to pickerAnswer, provided the sender really is a slot picker. The popup
// is closed after each answer, even one that changed nothing.
void InsertView::handleMessage(const juce::Message& message)
{
    const auto* event = dynamic_cast<const CallbackEvent*>(&message);
    if (event == nullptr || event->type != FxSlotSelect::answerType) return;
    const auto* slots = dynamic_cast<const FxSlotSelect*>(event->sender);
    if (ae::Cinsert* ins = insert())
    {
        if (event->value == FxSlotSelect::removeAnswer)
            ins->ins->setPos(0);
        else if (event->value >= 1 && event->value <= 3 && slots != nullptr)
            pickerAnswer(*ins, event->value, slots->chosenUnit());
    }
    CE->popup2->setPos(0);
}

// Here u counts from zero while the insert stores u + 1, so choosing unit 4 while it is free
// writes 5. A unit whose a_chn is 0 is free and assigned at once, one already in this insert is
// left as it is, and one held elsewhere needs confirmation. fxsel is set first because the
// callback in askReassign reads the chosen unit from it.
void InsertView::pickerAnswer(ae::Cinsert& ins, int, int u)
{
    if (u < 0 || u >= CaudioEngine::numFxUnits) return;
    CE->fxsel->setPos(u);
    if (AE->fx->units[u]->a_chn->getPos() == 0)
        ins.ins->setPos(u + 1);
    else if (ins.ins->getPos() - 1 != u)
        askReassign(ins, u);
}

// Asks before a unit is taken from another insert. a_chn is one-based, so 1 means strip 0, and
// a_pos above 0 means the second insert. Kind 0 with kindIndex 11 and a_pos 1 reads "CH 12 POST".
// If the holder can't be found, no question is asked and nothing changes.
void InsertView::askReassign(ae::Cinsert& ins, int u)
{
    const ae::Cfxunit& fx = *AE->fx->units[u];
    const ae::Cchannel* other = CaudioEngine::stripAt(fx.a_chn->getPos() - 1);
    if (other == nullptr) return;
    const bool post = fx.a_pos->getPos() > 0;
    const juce::String message =
        juce::String::formatted("FX WILL BE REMOVED FROM %s %d %s", insertKindNames[other->kind],
                                other->kindIndex + 1, post ? "POST" : "PRE");
    // The other strip's insert is looked up when the answer comes: an aux has no insert 2, whatever
    // the console reports as the unit's position.
    ae::Cinsert* here = &ins;
    const int otherPos = other->stripPos;
    userUi().askBox(UserUi::Icon::question, "FX PROCESSOR IN USE! WOULD YOU LIKE TO REASSIGN IT?", message,
                    {"Confirm", "Cancel"},
                    [here, otherPos, post](int result)
                    {
                        if (result == 0)
                        {
                            // A result of 0 leaves both inserts unchanged and takes back the
                            // choice pickerAnswer made, so fxsel again matches the unit of this
                            // insert.
                            CE->fxsel->setPos(here->ins->getPos() - 1);
                            return;
                        }
                        const ae::Cchannel* from = CaudioEngine::stripAt(otherPos);
                        // The old insert is cleared before the new one is set, so the unit is not
                        // assigned to two inserts at once.
                        if (ae::Cinsert* old = post ? from->postins : from->preins) old->ins->setPos(0);
                        here->ins->setPos(CE->fxsel->getPos() + 1);
                    });
}

// Draws the header band from y 6 to y 50, which frames the row of 36 high controls that resized
// puts at y 10.
void InsertView::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(2, 6, getWidth() - 2, 44);
}

void InsertView::resized()
{
    using layout::Overlap;
    // The second encoder of an external insert takes the large reset's place; the automix enables
    // take the effect type's; the effect editor covers the page below the header.
    layout::apply({
        {"on", *onSwitch, {16, 10}},
        {"processor", *processor, {82, 10}},
        {"mix", *mixEncoder, {274, 10}},
        {"second", *secondEncoder, {400, 10}, Overlap::group1},
        {"reset", *reset, {408, 10}, Overlap::group1},
        {"small reset", *smallReset, {1096, 10}},
        {"mode", *modeSwitch, {536, 10}},
        {"effect type", *fxType, {780, 10}, Overlap::group2},
        {"automix x", *xEnable, {796, 10}, Overlap::group2},
        {"automix y", *yEnable, {884, 10}, Overlap::group2},
        {"set customization", *setCust, {968, 10}},
        {"pop out", *popOut, {180, 58}},
        {"effect editor", *editor, {2, 54}, Overlap::cover},
        {"external source", *extSource, getLocalBounds(), Overlap::cover},
    });
    // Fields are 64 wide at a step of 68, leaving a gap of 4: field 0 stands at x 2, field 1 at x
    // 70. The null test is needed on the first insert's page, where no field was created.
    for (size_t j = 0; j < fields.size(); j++)
        if (fields[j] != nullptr)
            layout::apply({{"automix", *fields[j], {2 + 68 * static_cast<int>(j), 54}}});
}
