/*
 * Stacks one strip's summary fields in processing order and turns clicks on them into page
 * changes, selection or block switching. setNode() watches a fader slot, and resolveSlot() hands
 * what it names to one of the set methods, which leave at most one of strip, DCA and FX index set.
 * setRows() writes fieldOrder, the row of each field, which the layouts, the highlight and the
 * click lookup share, so it has to run before resized(). Home mode takes its positions from
 * field_y, mix mode from an even row pitch.
 */
#include "gui/strips/ChannelStrip.h"

#include "core/ncl_par.h"
#include "gui/base/Layout.h"
#include "gui/base/Page.h"
#include "gui/strips/DcaAssignField.h"
#include "gui/strips/DynField.h"
#include "gui/strips/EqField.h"
#include "gui/strips/FaderField.h"
#include "gui/strips/HomeField.h"
#include "gui/strips/InField.h"
#include "gui/strips/InsField.h"
#include "gui/strips/MainField.h"
#include "gui/strips/SendField.h"
#include "gui/strips/SourceField.h"
#include "gui/strips/StripModel.h"
#include "gui/widgets/VexoButton.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_insert.h"
#include "model/control/ce.h"
#include "model/control/ce_fader.h"
#include "model/fx/ae_fx.h"

namespace
{
// These numbers index fieldOrder and, in clickField(), name the page to open. The fader field has
// no number here, yet it is entry 6 of field_h and field_y, so from insert 2 on the table entry is
// the field number plus one.
enum Field
{
    topField = 0,
    inputField = 1,
    gateField = 2,
    dynField = 3,
    eqField = 4,
    ins1Field = 5,
    ins2Field = 6,
    mainSendsField = 7,
    sendsField = 8
};

constexpr int sendsPage = pages::number(Page::sends);
// Rows 42 high at a pitch of 48 leave gaps of 6; row 8 starts at 2 + 48 * 8 = 386.
constexpr int mixRowPitch = 48;
constexpr int mixRowTop = 2;
constexpr int rowHeight = 42;
constexpr int dcaSlotCount = 16;
constexpr int fxUnitCount = 16;

// The home-mode strip, whose field rows the channel-page stepping follows.
ChannelStrip* homeStrip = nullptr;

int mixRowY(int row)
{
    return mixRowTop + mixRowPitch * row;
}

// The field that a letter of the processing order stands for.
int fieldOfLetter(char c)
{
    // Only these four blocks can change places; insert 2 has no letter. For any other character
    // the -1 makes setRows() leave the order entry alone.
    switch (c)
    {
    case 'G':
        return gateField;
    case 'D':
        return dynField;
    case 'E':
        return eqField;
    case 'I':
        return ins1Field;
    default:
        return -1;
    }
}
} // namespace

// Entry 6 is 0 in the mix row because only home mode builds a fader field.
const int ChannelStrip::field_h[2][fieldCount] = {{42, 42, 42, 42, 42, 42, 0, 42, 42, 42},
                                                  {26, 42, 42, 42, 42, 42, 10, 42, 42, 42}};

// The two rows differ only in entries 5 and 6. Normally row 5 stands at 226 and the fader field
// follows at 274; with bus rows the fader field moves up to 226, between rows 4 and 5, and row 5
// drops to 242.
const int ChannelStrip::field_y[2][fieldCount] = {{0, 34, 82, 130, 178, 226, 274, 290, 338, 386},
                                                  {0, 34, 82, 130, 178, 242, 226, 290, 338, 386}};

// Most fields are added hidden, and setChannel(), setDca() and the other set methods decide later
// which of them show.
ChannelStrip::ChannelStrip(int width, int height, int slotIndex, bool home) : homeMode(home)
{
    const int w = width;
    const auto& heights = field_h[homeMode ? 1 : 0];
    if (homeMode)
    {
        homeField = std::make_unique<HomeField>(w, heights[0]);
        addAndMakeVisible(*homeField);
        faderField = std::make_unique<FaderField>(w, heights[6]);
        addChildComponent(*faderField);
    }
    else
    {
        sourceField = std::make_unique<SourceField>(w, heights[0]);
        addChildComponent(*sourceField);
    }
    inField = std::make_unique<InField>(w, heights[1]);
    addChildComponent(*inField);
    gateStatus = std::make_unique<DynField>(w, heights[2], true);
    dynStatus = std::make_unique<DynField>(w, heights[3], false);
    eqThumbnail = std::make_unique<EqField>(w, heights[4]);
    addChildComponent(*gateStatus);
    addChildComponent(*dynStatus);
    addChildComponent(*eqThumbnail);
    insFields[0] = std::make_unique<InsField>(w, heights[5], false);
    // Table entry 7, not field number 6, because entry 6 is the fader field; main and sends shift
    // in the same way.
    insFields[1] = std::make_unique<InsField>(w, heights[7], true);
    for (auto& f : insFields) addChildComponent(*f);
    mainField = std::make_unique<MainField>(w, heights[8], false);
    addChildComponent(*mainField);
    sendField = std::make_unique<SendField>(w, heights[9]);
    addChildComponent(*sendField);
    dcaField = std::make_unique<DcaAssignField>(w, height);
    addChildComponent(*dcaField);
    if (homeMode)
    {
        activeField = std::make_unique<ActiveField>(w, rowHeight);
        addAndMakeVisible(*activeField);
    }
    // Created last so that they lie over the fields and take their clicks.
    for (auto& area : clickAreas)
    {
        area = std::make_unique<gui_modules::jButton>();
        area->addListener(this);
        addAndMakeVisible(*area);
    }

    // Only records the index, or -1 when it is out of range; the fields get their strip through
    // setChannel().
    stripIndex = slotIndex >= 0 && slotIndex < ae::Cchannel::stripCount ? slotIndex : -1;
    // Only the home strip reacts to the selection.
    if (homeMode && CE != nullptr) selListener.reassign(CE->selidx);
    // The home strip built last is the one homeFieldOrder() answers for.
    if (homeMode) homeStrip = this;
    // Outside the home view paint() fills the whole strip.
    setOpaque(!homeMode);
    // Comes last because it triggers resized(), whose layouts dereference the fields, the click
    // areas and, in home mode, the highlight.
    setSize(width, height);
}

ChannelStrip::~ChannelStrip()
{
    // Clears the pointer only if it still names this strip, so destroying an older home strip does
    // not unregister a newer one.
    if (homeStrip == this) homeStrip = nullptr;
    for (auto& area : clickAreas) area->removeListener(this);
}

std::array<int, ChannelStrip::fieldCount> ChannelStrip::homeFieldOrder()
{
    if (homeStrip != nullptr) return homeStrip->fieldOrder;
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

juce::Component* ChannelStrip::fieldFor(int field) const
{
    // Goes by field number, not table entry: 6 is insert 2, and the fader field cannot be reached
    // here. The top field depends on the mode.
    switch (field)
    {
    case topField:
        return homeMode ? static_cast<juce::Component*>(homeField.get()) : sourceField.get();
    case inputField:
        return inField.get();
    case gateField:
        return gateStatus.get();
    case dynField:
        return dynStatus.get();
    case eqField:
        return eqThumbnail.get();
    case ins1Field:
        return insFields[0].get();
    case ins2Field:
        return insFields[1].get();
    case mainSendsField:
        return mainField.get();
    case sendsField:
        return sendField.get();
    default:
        return nullptr;
    }
}

int ChannelStrip::pageIndex() const
{
    return CE != nullptr ? CE->pageidx->getPos() : 0;
}

void ChannelStrip::setNode(ncl::Cnode* slot)
{
    slotListener.reassign(slot);
    resolveSlot();
}

void ChannelStrip::resolveSlot()
{
    // No slot, or a node whose parent is not a fader slot, counts as OFF and ends in the hidden
    // state below.
    auto* slot = dynamic_cast<ce::Cfader*>(slotListener.get_par());
    const int type = slot != nullptr ? slot->type->getPos() : ce::Cfader::OFF;
    const int i = slot != nullptr ? slot->i->getPos() : 0;
    const int dst = slot != nullptr ? slot->dst->getPos() : 0;
    const int selected = CE != nullptr ? CE->selidx->getPos() : 0;
    // Slot numbers beyond the strip tables (layer files and the console may hold any) show
    // nothing rather than another strip.
    int strip = -1;
    switch (type)
    {
    case ce::Cfader::CH:
        // Slot numbers count from 1 and strips from 0, while 0 stands for the selected strip: i =
        // 1 gives strip 0.
        strip = i == 0 ? selected : i - 1;
        break;
    case ce::Cfader::BUS:
        // Buses 1 to 28 map to strips 48 to 75; a higher number gives -1 and hides the column.
        strip = i == 0 ? selected : i <= 28 ? i + 47 : -1;
        break;
    case ce::Cfader::DCA:
        // A slot number of 0 passes -1, which setDca() turns into DCA 0.
        setDca(i - 1);
        return;
    case ce::Cfader::SEND:
        setS2Bus(i, dst);
        return;
    case ce::Cfader::FX:
        setFx(i, dst);
        return;
    default:
        break;
    }
    if (CaudioEngine::stripAt(strip) != nullptr)
    {
        setChannel(strip);
        return;
    }
    // Reached for OFF, unknown types and strips that do not exist. The slot listener stays
    // attached, so the next change of the slot can bring the column back.
    procListener.reassign(nullptr);
    fxListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    stripIndex = dcaIndex = fxUnit = -1;
    setVisible(false);
}

void ChannelStrip::hideFields()
{
    // The source field is null in home mode and the fader field in mix mode, hence the null check.
    // Home field and highlight are not in the list and stay visible.
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             sourceField.get(), faderField.get(), inField.get(), gateStatus.get(), dynStatus.get(),
             eqThumbnail.get(), insFields[0].get(), insFields[1].get(), mainField.get(), sendField.get(),
             dcaField.get()})
        if (c != nullptr) c->setVisible(false);
}

void ChannelStrip::setChannel(int n)
{
    auto* s = CaudioEngine::stripAt(n);
    if (s == nullptr)
    {
        setS2Bus(0, 0);
        return;
    }
    fxListener.reassign(nullptr);
    // Has to be set before setRows(), which looks the strip up through it.
    stripIndex = n;
    tapListener.reassign(s->ptap);
    dcaIndex = fxUnit = -1;
    dcaField->setVisible(false);

    if (sourceField != nullptr)
    {
        sourceField->setVisible(true);
        sourceField->setChannel(n);
    }
    inField->setChannel(n);
    inField->setVisible(true);
    // Only strips of kind CH show a gate. After hideFields(), showing it again is left to its
    // setChannel(), as it is for dynamics, insert 2 and sends.
    if (s->kind == ae::CH)
        gateStatus->setChannel(n);
    else
        gateStatus->setVisible(false);
    if (s->dyn != nullptr)
        dynStatus->setChannel(n);
    else
        dynStatus->setVisible(false);
    eqThumbnail->setChannel(n);
    eqThumbnail->setVisible(true);
    insFields[0]->setChannel(n);
    insFields[0]->setVisible(true);
    if (faderField != nullptr)
    {
        faderField->setChannel(n);
        faderField->setVisible(true);
    }
    mainField->setChannel(n);
    mainField->setVisible(true);
    if (s->kind == ae::AUX || s->postins == nullptr)
        insFields[1]->setVisible(false);
    else
        insFields[1]->setChannel(n);
    if (s->kind == ae::MTX)
        sendField->setVisible(false);
    else
        sendField->setChannel(n);

    // Only for kind CH does setRows() read the order from proc; the other kinds have a fixed
    // order, so there is nothing to follow.
    procListener.reassign(s->kind == ae::CH ? s->proc : nullptr);
    setRows();
    setVisible(true);
    // Called by hand because the size has not changed, so JUCE would not lay out the fields again
    // although their rows may have moved.
    resized();
    if (homeMode) placeHighlight(pageIndex());
}

void ChannelStrip::setRows()
{
    // These entries keep their own number as row. Fields 2 to 5 are left out because the letters
    // below place them.
    for (int f : {0, 1, 6, 7, 8, 9}) fieldOrder[static_cast<size_t>(f)] = f;
    auto* s = CaudioEngine::stripAt(stripIndex);
    const ae::Ectype kind = s != nullptr ? s->kind : ae::CH;
    busRows = kind == ae::BUS || kind == ae::MAIN || kind == ae::MTX;
    const char* order = "GDEI";
    if (busRows)
        order = "GDIE";
    else if (kind == ae::CH && s->proc != nullptr)
    {
        const int step = s->proc->getPos();
        // The range check keeps a bad position from reading past the table; the default order then
        // stands.
        if (step >= 0 && step < 24) order = ae::Cchannel::seqstrings[step];
    }
    // The first letter gets row 2, after the top and input rows. "GDIE" puts insert 1 (field 5) in
    // row 4 and the EQ (field 4) in row 5, while "GDEI" leaves each field in the row of its own
    // number.
    for (int pos = 0; pos < 4; pos++)
    {
        const int field = fieldOfLetter(order[pos]);
        if (field >= 0) fieldOrder[static_cast<size_t>(field)] = 2 + pos;
    }
}

void ChannelStrip::setDca(int d)
{
    procListener.reassign(nullptr);
    fxListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    // An index out of range shows DCA 0 rather than nothing.
    if (d < 0 || d >= dcaSlotCount) d = 0;
    stripIndex = fxUnit = -1;
    dcaIndex = d;
    hideFields();
    dcaField->setDca(d);
    dcaField->setVisible(true);
    // Raised above the click areas too, so that clicks reach the matrix and not buttonClicked().
    dcaField->toFront(false);
    setVisible(true);
}

// Neither argument is used: the column stays visible but blank. With no strip index set, a click
// on it selects nothing.
void ChannelStrip::setS2Bus(int, int)
{
    procListener.reassign(nullptr);
    fxListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    stripIndex = dcaIndex = fxUnit = -1;
    hideFields();
    setVisible(true);
}

void ChannelStrip::setFx(int, int unit)
{
    procListener.reassign(nullptr);
    tapListener.reassign(nullptr);
    ae::Cfxunit* fx = nullptr;
    if (AE != nullptr && AE->fx != nullptr && unit >= 0 && unit < fxUnitCount) fx = AE->fx->units[unit];
    // A missing unit detaches the listener and leaves fxUnit at -1. A change of the node followed
    // here only causes a repaint.
    fxListener.reassign(fx != nullptr ? fx->a_chn : nullptr);
    fxUnit = fx != nullptr ? unit : -1;
    stripIndex = dcaIndex = -1;
    hideFields();
    setVisible(true);
}

void ChannelStrip::setActField(int page)
{
    if (homeMode) placeHighlight(page);
}

void ChannelStrip::placeHighlight(int page)
{
    if (!homeMode || page < 0 || page >= rowCount) return;
    // Turns the page into its row and the row into a table entry, skipping the fader field at 6.
    // With bus rows the EQ page, 4, lies in row 5 at y 242; page 6 lies in row 6, entry 7, at y
    // 290.
    const int k = fieldOrder[static_cast<size_t>(page)];
    const auto& y = field_y[busRows ? 1 : 0];
    // A frame over the field; it takes no clicks.
    layout::apply({{"highlight",
                    *activeField,
                    {0, y[k <= 5 ? k : k + 1], getWidth(), k == 0 ? 26 : rowHeight},
                    layout::Overlap::group1}});
}

void ChannelStrip::resized()
{
    if (homeMode)
        layoutHome();
    else
        layoutMix();
}

// The fields stand in the rows of the processing order; the click areas lie over the rows, and the
// DCA matrix over the whole strip in place of the fields.
void ChannelStrip::layoutMix()
{
    using layout::Overlap;
    // Only the position is given, as the fields got their sizes in the constructor. An EQ in row 5
    // lands at 2 + 48 * 5 = 242.
    const auto at = [&](int field) { return layout::At(0, mixRowY(fieldOrder[static_cast<size_t>(field)])); };
    layout::apply({
        {"source", *sourceField, at(topField), Overlap::group1},
        {"input", *inField, at(inputField), Overlap::group1},
        {"gate", *gateStatus, at(gateField), Overlap::group1},
        {"dynamics", *dynStatus, at(dynField), Overlap::group1},
        {"eq", *eqThumbnail, at(eqField), Overlap::group1},
        {"insert 1", *insFields[0], at(ins1Field), Overlap::group1},
        {"insert 2", *insFields[1], at(ins2Field), Overlap::group1},
        {"main", *mainField, at(mainSendsField), Overlap::group1},
        {"sends", *sendField, at(sendsField), Overlap::group1},
        {"dca", *dcaField, getLocalBounds(), Overlap::group1},
    });
    // The click areas stay put whatever the processing order; buttonClicked() finds out which
    // field lies in the row.
    for (int r = 0; r < rowCount; r++)
        layout::apply({{"row",
                        *clickAreas[static_cast<size_t>(r)],
                        {0, mixRowY(r), getWidth(), rowHeight},
                        Overlap::group1}});
}

void ChannelStrip::layoutHome()
{
    using layout::Overlap;
    const auto& y = field_y[busRows ? 1 : 0];
    // Entries 1 to 5 go through the processing order. Entries 6 to 9 map to themselves, so the
    // fader field can be looked up in the same way although it has no field number.
    const auto at = [&](int entry) { return layout::At(0, y[fieldOrder[static_cast<size_t>(entry)]]); };
    // From the fader field on, the entries count the fader field, so each field sits one entry
    // further down.
    layout::apply({
        {"home", *homeField, {0, 2}, Overlap::group1},
        {"input", *inField, at(inputField), Overlap::group1},
        {"gate", *gateStatus, at(gateField), Overlap::group1},
        {"dynamics", *dynStatus, at(dynField), Overlap::group1},
        {"eq", *eqThumbnail, at(eqField), Overlap::group1},
        {"insert 1", *insFields[0], at(ins1Field), Overlap::group1},
        {"fader", *faderField, at(6), Overlap::group1},
        {"insert 2", *insFields[1], at(7), Overlap::group1},
        {"main", *mainField, at(8), Overlap::group1},
        {"sends", *sendField, at(9), Overlap::group1},
        {"dca", *dcaField, getLocalBounds(), Overlap::group1},
    });
    // There is no click area for the fader field, so from row 6 on the table entry is one higher.
    // Row 0 is only 26 high because row 1 already starts at 34.
    for (int j = 0; j < rowCount; j++)
        layout::apply({{"row",
                        *clickAreas[static_cast<size_t>(j)],
                        {0, y[j < 6 ? j : j + 1], getWidth(), j == 0 ? 26 : rowHeight},
                        Overlap::group1}});
    // The frame has to follow whenever busRows or the order has changed the rows.
    placeHighlight(pageIndex());
    toFront(false);
}

void ChannelStrip::buttonClicked(juce::Button* button)
{
    for (int a = 0; a < rowCount; a++)
    {
        // The area's index is a row, so fieldOrder is searched backwards for the field in it. On a
        // bus strip a click in row 5 finds field 4, the EQ.
        if (clickAreas[static_cast<size_t>(a)].get() != button) continue;
        for (int p = 0; p < rowCount; p++)
        {
            if (fieldOrder[static_cast<size_t>(p)] != a) continue;
            const auto mods = juce::ModifierKeys::getCurrentModifiers();
            clickField(p, mods.isCtrlDown() || mods.isRightButtonDown());
            return;
        }
        return;
    }
}

void ChannelStrip::clickField(int p, bool toggle)
{
    auto* s = CaudioEngine::stripAt(stripIndex);
    const juce::Component* field = fieldFor(p);
    // A field hidden for this kind of strip still has a click area over its row, so for fields
    // other than the top one a click counts only while the field shows.
    const bool visible = field != nullptr && field->isVisible();
    if (toggle)
    {
        // Gate, dynamics, EQ and the inserts switch their block's "on".
        ae::Cinsert* insert = s == nullptr     ? nullptr
                              : p == ins1Field ? s->preins
                              : p == ins2Field ? s->postins
                                               : nullptr;
        ncl::Cpar* on = p == gateField      ? gateStatus->onParam()
                        : p == dynField     ? dynStatus->onParam()
                        : p == eqField      ? eqThumbnail->onParam()
                        : insert != nullptr ? insert->on
                                            : nullptr;
        // Switching a block returns here, so it changes neither page nor selection.
        if (visible && on != nullptr) on->click();
        return;
    }
    // The top field opens its page without the visibility test.
    if (p == topField)
        strips::setPage(pages::number(Page::channelSetup));
    else if (p < sendsField)
    {
        if (visible) strips::setPage(p);
    }
    else if (visible)
    {
        // A second click on the sends of the selected strip clicks sendpage instead of opening the
        // page again. The test comes before the selection below, so it still sees which strip was
        // selected before this click.
        if (CE != nullptr && pageIndex() == sendsPage && CE->selidx->getPos() == stripIndex)
            CE->sendpage->click();
        else
            strips::setPage(sendsPage);
    }
    // Only mix strips select on a click; the home strip leaves the selection alone.
    if (!homeMode && stripIndex >= 0) strips::selectStrip(stripIndex);
}

void ChannelStrip::listener_callback(int id, ncl::Cnode*)
{
    switch (id)
    {
    case -1:
        resolveSlot();
        break;
    case 0:
        if (homeMode) placeHighlight(pageIndex());
        break;
    case 1:
        // The new order has to be in fieldOrder before the layout reads it.
        setRows();
        resized();
        break;
    case 2:
        repaint();
        break;
    case 3:
        // Matrix strips have no sends field, and setting a channel on it must not bring it into
        // play for them.
        if (auto* s = CaudioEngine::stripAt(stripIndex); s != nullptr && s->kind != ae::MTX)
            sendField->setChannel(stripIndex);
        break;
    default:
        break;
    }
}

void ChannelStrip::paint(juce::Graphics& g)
{
    // Matches setOpaque() in the constructor: a mix strip must cover its whole area, while a home
    // strip lets its parent show through.
    if (!homeMode) g.fillAll(juce::Colour(strips::grey(3)));
}
