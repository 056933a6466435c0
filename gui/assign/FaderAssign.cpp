/*
 * Edits the faders of one layer of a chosen area. The area and layer positions held by the control
 * engine decide what init() loads into the tiles and into frameBank, which then tells
 * setFramePos() which tiles and small slots to show and where. Pickers offer the elements to add,
 * and a drop passes through the shared drop object, which gets the layer wrapped in the ClayerEdit
 * made by edit(). Changes of area, layer, picker kind, destination and FX model arrive in
 * listener_callback(), which reloads the page or refreshes the picker.
 */
#include "gui/assign/FaderAssign.h"

#include "gui/assign/FaderPickers.h"
#include "gui/assign/LayerNameEdit.h"
#include "gui/dialogs/NameEditor.h"

#include <algorithm>

#include "gui/base/Layout.h"
#include "gui/widgets/Pictures.h"
#include "gui/widgets/VexoListBox.h"

#include "core/colors.h"
#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/locals.h"
#include "model/fx/ae_fx.h"

#include <framework/FrameworkButtons.h>

namespace
{
constexpr int tileY = FaderDrop::tileY;
constexpr uint32_t missingAreaText = colours::dimGrey;
// The bank toggle's captions: the upper half of the layer while on, the start of it while off.
constexpr const char* bankToggleUpper = "49.. 96";
constexpr const char* bankToggleLower = "1.. 56";

// layerChanged also serves the bank position, and choiceChanged serves both the bus and the FX
// list, as each pair needs the same reaction.
enum PageListenerId
{
    areaChanged = 0,
    layerChanged = 1,
    kindChanged = 2,
    editorLayerChanged = 4,
    choiceChanged = 11,
    modelChanged = 12
};

// A position in this table is not yet a destination: ce::sendDestination() converts it, so the
// order has to match what that function expects. "MTX 1", for example, is position 16.
const char* const busSendNames[] = {"BUS 1",  "BUS 2",  "BUS 3",  "BUS 4",  "BUS 5",  "BUS 6",  "BUS 7",
                                    "BUS 8",  "BUS 9",  "BUS 10", "BUS 11", "BUS 12", "BUS 13", "BUS 14",
                                    "BUS 15", "BUS 16", "MTX 1",  "MTX 2",  "MTX 3",  "MTX 4",  "MTX 5",
                                    "MTX 6",  "MTX 7",  "MTX 8",  "MAIN 1", "MAIN 2", "MAIN 3", "MAIN 4"};
const char* const unitNames[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                 "9", "10", "11", "12", "13", "14", "15", "16"};
const char* const midiChannelNames[] = {"CH 1",  "CH 2",  "CH 3",  "CH 4",  "CH 5",  "CH 6",
                                        "CH 7",  "CH 8",  "CH 9",  "CH 10", "CH 11", "CH 12",
                                        "CH 13", "CH 14", "CH 15", "CH 16"};
// Captions of the picker buttons, by picker kind.
const char* const kindCaptions[] = {"CHANNELS", "BUS", "DCA", "MIDI CC", "BUS SENDS", "FX", "BUS -> BUS"};

// The array size sets the number of entries, so a table can grow without a second count to change.
template <size_t n> std::unique_ptr<ncl::CparEnum> enumeration(const char* const (&texts)[n])
{
    auto p = std::make_unique<ncl::CparEnum>(nullptr);
    p->defineEnum("", nullptr, 0, static_cast<int>(n), texts, false);
    return p;
}

// Null when there is no engine or the area is out of range, which callers take as nothing to show
// or edit. The layer index goes to the area as it is.
ce::CfaderLayer* layerOf(CcontrolEngine* engine, int area, int layer)
{
    if (engine == nullptr || area < 0 || area >= ce::CfaderAreas::areaCount) return nullptr;
    return engine->faderareas[area]->layer(layer);
}

} // namespace

FaderAssign::FaderAssign()
    : fdrtypidx(std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 1, 8)),
      fdrbusidx(enumeration(busSendNames)), fdrfxidx(enumeration(unitNames)),
      midiChannel(enumeration(midiChannelNames)),
      editName(44, 48, gui_modules::Pictures::get("layerconfigX24Y24_png"), "Edit",
               gui_modules::IconButton::Style::iconAboveName, colours::lightGrey, 0, colours::lightGrey),
      initAll(44, 48, gui_modules::Pictures::get("resetX24Y24_png"), "Init All",
              gui_modules::IconButton::Style::iconAboveName, colours::lightGrey, 0, colours::lightGrey),
      kindListener(this, fdrtypidx.get(), kindChanged), busListener(this, fdrbusidx.get(), choiceChanged),
      fxListener(this, fdrfxidx.get(), choiceChanged)
{
    setName("FaderAssign");
    fdrtypidx->setPos(channels);
    for (int j = 0; j < slots; ++j)
    {
        tiles[j] = std::make_unique<FaderSlot>(FaderDrop::tileWidth, FaderDrop::tileHeight, j, this);
        // A tile past the first bank takes its place when a bank shows it: where its index alone
        // would put it lies beyond the tile row, under the master section.
        if (j < frameBank.strips())
        {
            tiles[j]->setHome(FaderDrop::tileX(j), tileY);
            addAndMakeVisible(*tiles[j]);
        }
        else
        {
            // Stays hidden until setActiveSlots() finds it in the shown bank and gives it a place.
            addChildComponent(*tiles[j]);
        }
        small[j] = std::make_unique<SmallSlot>(j);
        layout::apply({{"small slot", *small[j], {frameBank.smallSlotX(j), FaderBank::smallSlotY}}});
        addChildComponent(*small[j]);
    }
    layout::apply({{"frame", frame, {0, FaderBank::frameY, frameBank.frameWidth(), FaderBank::frameHeight}}});
    // Added after the small slots so that it lies in front of them.
    addAndMakeVisible(frame);

    for (juce::Button* b : {static_cast<juce::Button*>(&section), static_cast<juce::Button*>(&layerChoice),
                            static_cast<juce::Button*>(&editName)})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }

    // This button flips its own state on a click, and buttonClicked() reads the new state. The
    // picker buttons below do not flip, since showPicker() lights them from the current kind.
    toggle.setClickingTogglesState(true);
    toggle.setColour(juce::TextButton::buttonOnColourId, juce::Colour(col_fixcol[16]));
    toggle.setColour(juce::TextButton::buttonColourId, juce::Colour(col_greyscale[7]));
    toggle.setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    toggle.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    toggle.setButtonText(bankToggleLower);
    toggle.addListener(this);
    addChildComponent(toggle);

    for (int k = 0; k < pickerKinds; ++k)
    {
        auto& b = kindButtons[static_cast<size_t>(k)];
        b.setButtonText(kindCaptions[k]);
        b.setClickingTogglesState(false);
        b.setColour(juce::TextButton::buttonOnColourId, juce::Colour(col_fixcol[16]));
        b.setColour(juce::TextButton::textColourOffId, juce::Colour(col_greyscale[6]));
        b.addListener(this);
        addAndMakeVisible(b);
    }
    initAll.addListener(this);
    addChildComponent(initAll);
    initAlert.confirmButton->addListener(this);
    initAlert.cancelButton->addListener(this);
    addChildComponent(initAlert);

    // The units share one id, so the callback tells them apart by the node. A unit that does not
    // exist leaves its listener empty.
    for (int u = 0; u < ae::fxUnitCount; ++u)
        if (AE != nullptr && AE->fx != nullptr && AE->fx->units[u] != nullptr)
            modelListeners[static_cast<size_t>(u)] =
                std::make_unique<ncl::Clistener>(this, AE->fx->units[u]->mdl, modelChanged);

    if (CE != nullptr)
    {
        areaListener = std::make_unique<ncl::Clistener>(this, CE->local->areaid, areaChanged);
        layerListener = std::make_unique<ncl::Clistener>(this, CE->local->layerid, layerChanged);
        // A move of the bank reloads the page just as a layer change does.
        bankListener = std::make_unique<ncl::Clistener>(this, CE->ofs, layerChanged);
        // Entries of surface lie one above the area index, hence the + 1 here and in the callback.
        editorLayerListener = std::make_unique<ncl::Clistener>(
            this, CE->guiprefs->surface[ce::CfaderAreas::veditArea + 1]->layer, editorLayerChanged);
    }
}

FaderAssign::~FaderAssign() = default;

// Only the alert follows the page size; the other controls have fixed places.
void FaderAssign::resized()
{
    // The tiles, small slots and frame move with the bank and are placed by it.
    layout::apply({
        {"section", section, {12, 8, 104, 40}},
        {"layer", layerChoice, {12, 52, 104, 40}},
        {"bankToggle", toggle, {8, 360, 32, 40}},
        // Init All's caption band and Edit's icon meet over two rows.
        {"initAll", initAll, {120, 2, 44, 48}, layout::Overlap::group1},
        {"edit", editName, {120, 48, 44, 48}, layout::Overlap::group1},
        {"initAlert", initAlert, layout::At(0, 0, getWidth(), getHeight()), layout::Overlap::cover},
        {"channels", kindButtons[channels], {12, 100, 104, 32}},
        {"buses", kindButtons[buses], {12, 136, 50, 32}},
        {"dcas", kindButtons[dcas], {66, 136, 50, 32}},
        {"busSends", kindButtons[busSends], {12, 172, 104, 40}},
        {"busToBus", kindButtons[busToBus], {12, 216, 104, 40}},
        {"fxPars", kindButtons[fxPars], {12, 260, 104, 40}},
        {"midi", kindButtons[midi], {12, 304, 104, 40}},
    });
}

int FaderAssign::area() const
{
    return CE != nullptr ? CE->local->areaid->getPos() : 0;
}

int FaderAssign::layerIndex() const
{
    return CE != nullptr ? CE->local->layerid->getPos() : 0;
}

// Without an engine the page assumes 12 strips.
int FaderAssign::strips() const
{
    return CCE != nullptr ? CCE->faderareas[area()]->physical : 12;
}

bool FaderAssign::areaOnModel(int model, int area)
{
    // Per model, the areas its surface has; the editor's own area is always there.
    static constexpr bool present[3][ce::CfaderAreas::areaCount] = {
        {true, true, true, false, false, false, false, true},
        {false, false, false, false, true, true, true, true},
        {false, false, false, true, false, true, true, true},
    };
    // An unknown model or area counts as present, so nothing is dimmed for it. Model 1 with area 3
    // reads false, and that area is dimmed in the section list.
    if (model < 0 || model > 2 || area < 0 || area >= ce::CfaderAreas::areaCount) return true;
    return present[model][area];
}

// Callers check layerOf() first, as the layer pointer passed on here may be null. The callback
// exists only for the editor's own area. It takes the layer index by value, so it resets the count
// of the layer being edited even if the selection moves on.
ce::ClayerEdit FaderAssign::edit()
{
    const int l = layerIndex();
    std::function<void()> changed;
    if (area() == ce::CfaderAreas::veditArea)
        changed = [l]
        {
            if (CE != nullptr) CE->local->resetLayerCount(l);
        };
    return {layerOf(CCE, area(), l), std::move(changed)};
}

// With fromLayer the bank jumps to the one stored in the layer; without it the user's bank is
// kept. Either way the tiles are refilled, and showPicker() clears the marked elements. When there
// is no layer, only initCount changes.
void FaderAssign::init(bool fromLayer)
{
    ++initCount;
    ce::CfaderLayer* layer = layerOf(CCE, area(), layerIndex());
    if (layer == nullptr) return;
    layerChoice.setButtonText(juce::String::fromUTF8(layer->name->getString(false)));
    count = layer->count;
    for (int j = 0; j < slots; ++j)
    {
        // Tiles past the end of the layer get null: with a count of 20, that is tile 20 and up.
        tiles[j]->setNode(j < count ? layer->fader(j) : nullptr);
    }
    // A re-entry keeps the bank where the user left it, upper half of the strip included.
    frameBank.load(strips(), count);
    if (fromLayer)
    {
        // The offset counts faders and the bank moves in groups of four, so offset 8 selects group
        // 2.
        CCE->ofs->setPos(layer->ofs->getPos());
        frameBank.select(CE->ofs->getPos() / 4);
    }
    // The value -1000 keeps the frame where it is and only lays everything out again.
    setFramePos(-1000);
    showPicker();
    repaint();
}

// A tile is placed by its position in the bank, not by its index, and before it becomes visible.
// Hidden tiles keep their last place.
void FaderAssign::setActiveSlots()
{
    for (int j = 0; j < slots; ++j)
    {
        const bool shown = frameBank.tileShown(j);
        if (shown) tiles[j]->setHome(FaderDrop::tileX(frameBank.tilePosition(j)), tileY);
        tiles[j]->setVisible(shown);
    }
}

// The bank has to move first, because the tiles, frame, small slots and toggle are all set from
// it. Values of -1000 and below move nothing.
void FaderAssign::setFramePos(int x)
{
    if (x > -1000) frameBank.moveFrame(x);
    setActiveSlots();
    layout::apply({{"frame",
                    frame,
                    {frameBank.frameX(), frame.getY(), frameBank.frameWidth(), FaderBank::frameHeight}}});
    for (int j = 0; j < slots; ++j)
    {
        layout::apply({{"small slot", *small[j], {frameBank.smallSlotX(j), FaderBank::smallSlotY}}});
        small[j]->setVisible(frameBank.smallSlotShown(j));
    }
    const bool editorArea = area() == ce::CfaderAreas::veditArea;
    toggle.setVisible(editorArea);
    initAll.setVisible(editorArea);
    // Set from the bank, so the button and its caption agree with it even when the move did not
    // come from the toggle.
    framework_buttons::setLit(toggle, frameBank.isShifted());
    toggle.setButtonText(frameBank.isShifted() ? bankToggleUpper : bankToggleLower);
    repaint();
}

// Hands the pointer position to drop and redraws the row, where paint() marks the place from
// drop.gap or drop.target.
void FaderAssign::checkInsertOrOverwrite(int x, int y, bool)
{
    drop.track(x, y, strips());
    repaintRow();
}

void FaderAssign::moveFader(int, int y, int type, int i, int dst, int from)
{
    if (layerOf(CCE, area(), layerIndex()) == nullptr) return;
    // Refreshed before each drop, as the bank may have moved since the last one.
    drop.group = frameBank.group();
    ce::ClayerEdit e = edit();
    if (drop.dropTile(e, y, {type, i, dst}, from)) repaintRow();
}

// What the destination means depends on the type: an FX unit, a MIDI channel or, for all other
// types, the send destination of the chosen bus.
int FaderAssign::destinationFor(int type) const
{
    if (type == ce::Cfader::FX) return fdrfxidx->getPos();
    if (type == ce::Cfader::MIDI) return midiChannel->getPos();
    return ce::sendDestination(fdrbusidx->getPos());
}

void FaderAssign::setNewFader(bool inBand, int type, int index)
{
    if (layerOf(CCE, area(), layerIndex()) == nullptr) return;
    drop.group = frameBank.group();
    ce::ClayerEdit e = edit();
    drop.dropElement(e, inBand, {type, index, destinationFor(type)});
    repaintRow();
}

void FaderAssign::setSomeFaders(bool inBand, int type)
{
    if (layerOf(CCE, area(), layerIndex()) == nullptr) return;
    drop.group = frameBank.group();
    std::vector<int> elements;
    // Elements are collected in ascending order, whatever the order of marking. The marks are
    // cleared only if dropSelected() returns true; otherwise they stay for another try.
    for (int k = 0; k < 128; ++k)
        if (selected.test(static_cast<size_t>(k))) elements.push_back(k);
    ce::ClayerEdit e = edit();
    if (drop.dropSelected(e, inBand, elements, type, destinationFor(type))) selected.reset();
    repaintRow();
}

// Marks are plain element numbers that mean something else in another picker, so each call clears
// them, also when init() reloads the page. The old picker is hidden before activeKind changes, and
// refreshPicker() relies on the new value.
void FaderAssign::showPicker()
{
    selected.reset();
    const int kind = fdrtypidx->getPos();
    if (activeKind >= 0 && pickers[static_cast<size_t>(activeKind)])
        pickers[static_cast<size_t>(activeKind)]->setVisible(false);
    activeKind = kind;
    auto& p = pickers[static_cast<size_t>(kind)];
    // A picker is made on first use with the page's size at that moment, then kept and only shown
    // or hidden. The page therefore needs its size before this runs.
    if (!p)
    {
        switch (kind)
        {
        case channels:
            p = std::make_unique<ChnSelect>(getWidth(), getHeight(), this);
            break;
        case buses:
            p = std::make_unique<BusSelect>(getWidth(), getHeight(), this);
            break;
        case dcas:
            p = std::make_unique<DcaSelect>(getWidth(), getHeight(), this);
            break;
        case midi:
            p = std::make_unique<MidiSelect>(getWidth(), getHeight(), this);
            break;
        case busSends:
            p = std::make_unique<S2BusSelect>(getWidth(), getHeight(), this);
            break;
        case fxPars:
            p = std::make_unique<FxParSelect>(getWidth(), getHeight(), this);
            break;
        default:
            p = std::make_unique<B2BusSelect>(getWidth(), getHeight(), this);
            break;
        }
        addChildComponent(*p);
    }
    p->setVisible(true);
    for (int k = 0; k < pickerKinds; ++k)
        framework_buttons::setLit(kindButtons[static_cast<size_t>(k)], k == kind);
    p->checkIfVisible();
    refreshPicker();
    repaint();
}

// Only the FX and send pickers take a destination here; for the others the casts give null. The
// three captions are set whichever picker is active, and the two bus buttons show the same bus
// because they share fdrbusidx.
void FaderAssign::refreshPicker()
{
    if (activeKind < 0) return;
    FaderPicker* p = pickers[static_cast<size_t>(activeKind)].get();
    if (auto* fx = dynamic_cast<FxParSelect*>(p)) fx->setFxIdx(fdrfxidx->getPos());
    if (auto* sends = dynamic_cast<SendPicker*>(p)) sends->setIdx(ce::sendDestination(fdrbusidx->getPos()));
    kindButtons[busSends].setButtonText(fdrbusidx->getEnum(fdrbusidx->getPos(), false));
    kindButtons[busToBus].setButtonText(fdrbusidx->getEnum(fdrbusidx->getPos(), false));
    kindButtons[midi].setButtonText(midiChannel->getEnum(midiChannel->getPos(), false));
}

juce::StringArray FaderAssign::unitTexts()
{
    // A row holds at most this many characters.
    constexpr int rowLength = 23;
    juce::StringArray texts;
    for (int u = 0; u < ae::fxUnitCount; ++u)
    {
        ncl::Cpar* model = AE != nullptr && AE->fx != nullptr && AE->fx->units[u] != nullptr
                               ? AE->fx->units[u]->mdl
                               : nullptr;
        const char* name = model != nullptr ? model->getEnum(model->getPos(), true) : nullptr;
        // The cut includes the number, so the prefix "10: " leaves 19 characters for the name. A
        // unit without a model shows its number alone.
        texts.add(
            juce::String::formatted("%d: %s", u + 1, name != nullptr ? name : "").substring(0, rowLength));
    }
    return texts;
}

// Given texts replace the labels of the first rows, while an empty array leaves the list's own.
// The call-out box owns the list and outlasts this call, so no choice is returned here; it is made
// in par.
void FaderAssign::openList(juce::Button& at, ncl::Cpar* par, int rowHeight, const juce::StringArray& texts)
{
    auto list = std::make_unique<gui_modules::VexoListBox>(144, rowHeight, 0, par, 0, 0);
    for (int k = 0; k < texts.size() && k < list->rows; ++k)
        if (auto& label = list->labels[static_cast<size_t>(k)])
            label->setText(texts[k], juce::dontSendNotification);
    juce::CallOutBox::launchAsynchronously(std::move(list), at.getScreenBounds(), nullptr);
}

void FaderAssign::repaintRow()
{
    repaint(0, 330, getWidth(), 84);
}

void FaderAssign::buttonClicked(juce::Button* b)
{
    if (b == &initAll)
    {
        initAlert.init(AlertWin::CONFIRM, false);
        initAlert.setText("INIT FADER LAYERS", "INITIALIZE VEXO EDIT FADER LAYERS");
        initAlert.setVisible(true);
        // Pickers are added on first use, after the alert, so the alert has to be raised above
        // them.
        initAlert.toFront(false);
    }
    else if (b == initAlert.confirmButton.get() || b == initAlert.cancelButton.get())
    {
        // Both buttons close the alert. Only the confirm button goes on to reset the editor's
        // layers, each together with its count.
        initAlert.setVisible(false);
        if (b == initAlert.confirmButton.get() && CCE != nullptr && CE != nullptr)
            for (int l = 0; l < ce::CfaderAreas::veditLayers; ++l)
            {
                CCE->initVEditFaderLayer(l);
                CE->local->resetLayerCount(l);
            }
    }
    else if (b == &toggle)
    {
        // showUpper() changes only the bank; setFramePos() then brings the tiles, frame and
        // caption into line with it.
        frameBank.showUpper(toggle.getToggleState());
        setFramePos(-1000);
    }
    else if (auto k = std::find_if(kindButtons.begin(), kindButtons.end(), [b](auto& t) { return &t == b; });
             k != kindButtons.end())
    {
        // The place in kindButtons is the picker kind. Setting it lets the kind listener switch
        // the picker, and kinds that need a destination also open a list for it.
        const int kind = static_cast<int>(k - kindButtons.begin());
        fdrtypidx->setPos(kind);
        if (kind == busSends || kind == busToBus)
            openList(*b, fdrbusidx.get(), 24);
        else if (kind == fxPars)
            openList(*b, fdrfxidx.get(), 40, unitTexts());
        else if (kind == midi)
            openList(*b, midiChannel.get(), 40);
    }
    else if (b == &editName)
        nameEditor = editLayerName(nameBoxes, editName, this, area(), layerIndex());
    else if (b == &layerChoice && CCE != nullptr && CE != nullptr)
    {
        const ce::CfaderArea* a = CCE->faderareas[area()];
        auto list =
            std::make_unique<gui_modules::VexoListBox>(164, 40, a->layerCount, CE->local->layerid, 0, 0);
        // Each row gets the name of its layer. The loop ends at the smaller of the layer count and
        // the number of rows.
        for (int l = 0; l < a->layerCount && l < list->rows; ++l)
            list->labels[static_cast<size_t>(l)]->setText(
                juce::String::fromUTF8(a->layer(l)->name->getString(false)), juce::dontSendNotification);
        juce::CallOutBox::launchAsynchronously(std::move(list), b->getScreenBounds(), nullptr);
    }
    else if (b == &section && CE != nullptr)
    {
        auto list = std::make_unique<gui_modules::VexoListBox>(144, 40, 0, CE->local->areaid, 0, 0);
        const int model = CE->guiprefs->vexoModel->getPos();
        // Areas the console model lacks are dimmed but keep their row, so that a row number stays
        // equal to the area index.
        for (int a = 0; a < ce::CfaderAreas::areaCount; ++a)
            if (!areaOnModel(model, a) && list->labels[a] != nullptr)
                list->labels[a]->setColour(juce::Label::textColourId, juce::Colour(missingAreaText));
        juce::CallOutBox::launchAsynchronously(std::move(list), b->getScreenBounds(), nullptr);
    }
}

// The editor's layer is followed only while its own area is being edited. Setting layerid then
// leads on to init() through layerChanged.
void FaderAssign::listener_callback(int id, ncl::Cnode* node)
{
    if (id == kindChanged)
        showPicker();
    else if (id == choiceChanged)
        refreshPicker();
    else if (id == modelChanged && activeKind == fxPars)
    {
        // Each unit's model reports under the same id, but only that of the chosen unit matters:
        // with unit 2 chosen, a change of unit 5 is ignored.
        const auto* unit = AE != nullptr && AE->fx != nullptr ? AE->fx->units[fdrfxidx->getPos()] : nullptr;
        if (unit != nullptr && node == unit->mdl) refreshPicker();
    }
    // The cases above work without an engine; those below need one.
    if (CE == nullptr) return;
    if (id == areaChanged)
    {
        // The page takes over the layer that the new area is on. init() is also called directly,
        // so the page reloads even if both areas are on, say, layer 2.
        CE->local->layerid->setPos(CE->guiprefs->surface[area() + 1]->layer->getPos());
        init(true);
    }
    else if (id == layerChanged)
        init(true);
    else if (id == editorLayerChanged && area() == ce::CfaderAreas::veditArea)
        CE->local->layerid->setPos(CE->guiprefs->surface[area() + 1]->layer->getPos());
}

NameEditor* FaderAssign::layerNameEditor() const
{
    return nameEditor.getComponent();
}

void FaderAssign::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(6, 2, 116, 344);
    g.setColour(juce::Colour(colours::halfBright(col_fixcol[14])));
    // Three panels with six pixels between them: 42 + 344 = 386, and the next begins at 392.
    for (int x : {42, 392, 742}) g.fillRect(x, 350, 344, 60);
    g.setColour(juce::Colour(col_fixcol[14]));
    // Negative values mean no mark, and a gap wins over a target. A gap shows as a thin bar left
    // of the tile, a target as a field behind the whole tile.
    if (drop.gap >= 0)
        g.fillRoundedRectangle(static_cast<float>(FaderDrop::tileX(drop.gap) - 4), 342.0f, 4.0f, 76.0f, 3.0f);
    else if (drop.target >= 0)
        g.fillRoundedRectangle(static_cast<float>(FaderDrop::tileX(drop.target) - 4), 352.0f, 88.0f, 56.0f,
                               3.0f);
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRoundedRectangle(5.0f, 414.0f, static_cast<float>(getWidth() - 5), 26.0f, 2.0f);
    const ce::CfaderLayer* shown = layerOf(CE, area(), layerIndex());
    if (shown == nullptr) return;
    const int s = strips();
    g.setColour(juce::Colour(col_fixcol[14]));
    // Each fader takes 22 pixels, so offset 8 starts at 188 and 12 strips are 264 wide. Strips are
    // counted in fours; with 9 of them, 40 is added to 176, which gives 216.
    g.drawRoundedRectangle(static_cast<float>(22 * shown->ofs->getPos() + 12), 417.0f,
                           static_cast<float>(88 * (s / 4) + (s == 9 ? 40 : 0)), 20.0f, 2.0f, 2.0f);
}
