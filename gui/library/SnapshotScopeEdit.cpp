/*
 * Edits which parts of a show a set of scopes takes in, on a page of dots that stand for single
 * bits or for whole groups. The constructor makes the dots once and gives each a binding;
 * configure() then ties them to the parameters of a set through stringOf(), and may be called
 * again for another set or mode. Presses and drags write into the dots, while a group dot opens a
 * popup laid over the page. Call configure() with null before the shown set goes away, since the
 * page holds on to its parameters.
 */
#include "gui/library/SnapshotScopeEdit.h"

#include "core/colors.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/ScopeEditParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "gui/widgets/Pictures.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"

#include <utility>

using namespace scope_edit_parts;

namespace
{
// Tells which parameter of the set a dot belongs to; stringOf() turns it into the pointer.
enum Row
{
    rowCh,
    rowAux,
    rowBus,
    rowMain,
    rowMtx,
    rowDca,
    rowMute,
    rowFx,
    rowSource,
    rowOutput,
    rowArea,
    rowCustom,
    rowSetup,
    rowContents,
    rowMainSend,
    rowBusSend
};

// Serves both as a bit of the setup parameter and as the distance of the SAFES dot from
// firstSetupDot, so that dot must stay fourth in its group.
constexpr int safesBit = 3;
constexpr int veditArea = 7;
constexpr int editW = 1260;
constexpr int editH = 740;

// The bit need not follow the order of the table: EQ is 6 but comes after 7 and 8. A bit of -1
// marks a dot for a whole group, and popupKind() has a number for those.
struct IconDot
{
    const char* caption;
    const char* icon;
    int x;
    int y;
    int row;
    int bit;
};

// The contents dots, in array order.
constexpr IconDot contentsDots[] = {
    {"CONN", "connection_SX16Y16LA_png", 1010, 400, rowContents, 0},
    {"IN", "settings_SX16Y16LA_png", 1066, 400, rowContents, 1},
    {"FILTER", "filter_SX16Y16LA_png", 1122, 400, rowContents, 2},
    {"DELAY", "delay_SX16Y16LA_png", 1178, 400, rowContents, 3},
    {"GATE", "gate_SX16Y16LA_png", 1010, 456, rowContents, 4},
    {"DYN", "comp_SX16Y16LA_png", 1066, 456, rowContents, 5},
    {"INS1", "insert_SX16Y16LA_png", 1122, 456, rowContents, 7},
    {"INS2", "insert_SX16Y16LA_png", 1178, 456, rowContents, 8},
    {"EQ", "eq_SX16Y16LA_png", 1010, 512, rowContents, 6},
    {"CUST", "customization_SX16Y16LA_png", 1010, 344, rowContents, 10},
    {"TAGS", "tags_SX16Y16LA_png", 1066, 344, rowContents, 11},
    {"MAIN", "faders_SX16Y16LA_png", 1122, 512, rowMainSend, -1},
    {"SEND", "sends_SX16Y16LA_png", 1178, 512, rowBusSend, -1},
    {"CONFIG", "configuration_SX16Y16LA_png", 1178, 568, rowContents, 9},
    {"FDR", "fader_SX16Y16LA_png", 1010, 568, rowContents, 13},
    {"MUTE", "mute_SX16Y16LA_png", 1066, 568, rowContents, 14},
    {"PAN", "pan_SX16Y16LA_png", 1066, 512, rowContents, 12},
};

struct Panel
{
    int x;
    int y;
    int w;
    int h;
    const char* title;
};

constexpr Panel panels[] = {{16, 16, 456, 710, "CHANNEL"},  {510, 16, 456, 142, "SOURCE"},
                            {510, 177, 456, 142, "OUTPUT"}, {510, 338, 456, 226, "DCA"},
                            {510, 584, 456, 142, "FX"},     {1004, 99, 232, 198, "CONFIGURATION"}};
// Kept apart from the other panels because it disappears together with its dots in mode 1.
constexpr Panel contentsPanel = {1004, 316, 232, 310, "CONTENTS"};
constexpr Panel subHeadings[] = {{16, 332, 456, 24, "AUX"},
                                 {16, 416, 456, 24, "BUS"},
                                 {16, 556, 456, 24, "MAIN"},
                                 {16, 640, 456, 24, "MATRIX"},
                                 {510, 478, 456, 24, "MUTEGROUP"}};

void paintPanel(juce::Graphics& g, const Panel& p)
{
    const juce::Rectangle<int> r(p.x, p.y, p.w, p.h);
    g.setColour(juce::Colour(colours::black));
    g.fillRect(r);
    g.setColour(juce::Colour(colours::ashGrey));
    g.drawRoundedRectangle(r.toFloat(), 2.0f, 2.0f);
    g.fillRect(p.x + 1, p.y + 1, p.w - 2, 23);
    drawTitle(g, p.title, {p.x + 1, p.y, p.w - 2, 24});
}

} // namespace

// Builds the page without a set: the dots are unbound and the listener watches nothing until
// configure(). The order of the addDot() calls matters, because later code finds groups by a first
// index and an offset from it.
SnapshotScopeEdit::SnapshotScopeEdit(juce::Button* openerButton)
    : opener(openerButton), noGlobListener(this, nullptr, 0)
{
    auto textDot = [](const char* caption, int i)
    { return std::make_unique<SnapshotScopeDot>(caption, i, false); };
    auto iconDot = [](const char* caption, const char* icon)
    {
        return std::make_unique<SnapshotScopeDot>(SnapshotScopeDot::size, caption,
                                                  gui_modules::Pictures::get(icon), false);
    };

    for (int i = 0; i < 40; ++i)
        addDot(textDot("CH", i), 22 + step * (i % 8), 44 + step * (i / 8) + 4 * (i / 16),
               {rowCh, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("AUX", i), 22 + step * i, 360, {rowAux, 0, i, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("BUS", i), 22 + step * (i % 8), 444 + step * (i / 8), {rowBus, 0, i, false});
    for (int i = 0; i < 4; ++i) addDot(textDot("MAIN", i), 22 + step * i, 584, {rowMain, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("MTX", i), 22 + step * i, 668, {rowMtx, 0, i, false});
    // Noted before the loop, so that source i is found at firstSourceDot + i. These dots get no
    // caption here, as configure() takes it from the parameter's name.
    firstSourceDot = dotCount;
    for (int i = 0; i < ce::Cscopes::numSources; ++i)
        addDot(std::make_unique<SnapshotScopeDot>("SRC", nullptr, false), 516 + step * (i % 8),
               44 + step * (i / 8), {rowSource, i, -1, false});
    firstOutputDot = dotCount;
    for (int i = 0; i < ce::Cscopes::numOutputs; ++i)
        addDot(std::make_unique<SnapshotScopeDot>("OUT", nullptr, false), 516 + step * (i % 8),
               205 + step * (i / 8), {rowOutput, i, -1, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("DCA", i), 516 + step * (i % 8), 366 + step * (i / 8), {rowDca, 0, i, false});
    for (int i = 0; i < 8; ++i) addDot(textDot("MUTE", i), 516 + step * i, 506, {rowMute, 0, i, false});
    for (int i = 0; i < 16; ++i)
        addDot(textDot("FX", i), 516 + step * (i % 8), 612 + step * (i / 8), {rowFx, 0, i, false});

    firstSetupDot = dotCount;
    addDot(iconDot("CONFIG", "audioeng_SX16Y16LA_png"), 1010, 127, {rowSetup, 0, 1, false});
    addDot(iconDot("SFC", "console_SX16Y16_png"), 1066, 127, {rowSetup, 0, 0, false});
    addDot(iconDot("PREFS", "configuration_SX16Y16LA_png"), 1122, 127, {rowSetup, 0, 2, false});
    addDot(iconDot("SAFES", "lockMX16Y16_png"), 1178, 127, {rowSetup, 0, safesBit, false});
    customDot = addDot(iconDot("CC", "pan_SX16Y16LA_png"), 1178, 183, {rowCustom, 0, -1, false});

    // The area captions are the console's area names as they stand now.
    constexpr juce::Point<int> areaPlaces[ce::Cscopes::numAreas] = {{1010, 183}, {1066, 183}, {1122, 183},
                                                                    {1010, 239}, {1066, 239}, {1122, 239},
                                                                    {1178, 239}, {1178, 127}};
    firstAreaDot = dotCount;
    for (int a = 0; a < ce::Cscopes::numAreas; ++a)
    {
        const ce::CfaderArea* area = consoleArea(a);
        // With no such area, or an area without a name, the caption falls back to the fixed area
        // strings.
        const char* caption =
            area != nullptr && area->name != nullptr ? area->name.load() : ce::CfaderAreas::areaidxstrings[a];
        addDot(iconDot(caption, "layers_SX16Y16_png"), areaPlaces[a].x, areaPlaces[a].y,
               {rowArea, a, -1, false});
    }

    // These dots have to be added last: configure() and setAll() treat everything from here to
    // dotCount as contents.
    firstContentsDot = dotCount;
    for (const IconDot& c : contentsDots)
    {
        const int i = addDot(iconDot(c.caption, c.icon), c.x, c.y, {c.row, 0, c.bit, true});
        if (c.row == rowMainSend) mainSendDot = i;
        if (c.row == rowBusSend) busSendDot = i;
    }

    noneButton = makeSelectButton(56, "selectNoneX16Y16_png", "NONE", colours::lightGrey);
    allButton = makeSelectButton(56, "selectAllX16Y16_png", "ALL", colours::lightGrey);
    contentsNoneButton = makeSelectButton(52, "selectNoneX16Y16_png", "NONE", colours::midGrey);
    contentsAllButton = makeSelectButton(52, "selectAllX16Y16_png", "ALL", colours::midGrey);
    closeButton = makeCloseButton();
    for (auto* b : {noneButton.get(), allButton.get(), contentsNoneButton.get(), contentsAllButton.get(),
                    closeButton.get()})
    {
        b->addListener(this);
        addAndMakeVisible(*b);
    }

    actionButton = std::make_unique<gui_modules::ActionButton>(
        144, 56, gui_modules::Pictures::get("doneButtonX16Y16_png"), "", true);
    actionButton->addListener(this);
    // Stays hidden until set_action_btn() gives it a text.
    addChildComponent(*actionButton);

    noGlobButton = std::make_unique<gui_modules::IconButton>(
        52, 52, gui_modules::Pictures::get("global_offX24Y24LA_png"), "NO GLOB",
        gui_modules::IconButton::Style::nameBelow, colours::lightGrey, gui_modules::IconButton::noBackground,
        colours::midGrey);
    noGlobButton->onColor = colours::paleRed;
    noGlobButton->offColor = colours::midGrey;
    noGlobButton->iconWidth = noGlobButton->iconHeight = 40;
    noGlobButton->iconTop = 1;
    noGlobButton->listener_callback(0, nullptr);
    addChildComponent(*noGlobButton);

    // The popup covers everything, so it comes last.
    popup = std::make_unique<SnapshotScopeSubSelect>(false);
    addChildComponent(*popup);

    // Has to follow the making of the buttons and the popup, because the size change runs
    // resized(), which uses them.
    setSize(editW, editH);
}

SnapshotScopeEdit::~SnapshotScopeEdit() = default;

// Takes over the dot and files it under the same index in places, bindings and dots. The returned
// index is what the first-index and single-dot fields are built on.
int SnapshotScopeEdit::addDot(std::unique_ptr<SnapshotScopeDot> d, int x, int y, Binding binding)
{
    const int i = dotCount++;
    places[i] = {x, y};
    bindings[i] = binding;
    addAndMakeVisible(*d);
    dots[i] = std::move(d);
    return i;
}

// Gives null for a missing set, which lets configure() unbind the dots or leave out the comparison
// without a separate path. The group picks among sources, outputs and areas.
ncl::Cpar* SnapshotScopeEdit::stringOf(ce::Cscopes* set, const Binding& b)
{
    if (set == nullptr) return nullptr;
    switch (b.row)
    {
    case rowCh:
        return set->ch;
    case rowAux:
        return set->aux;
    case rowBus:
        return set->bus;
    case rowMain:
        return set->main;
    case rowMtx:
        return set->mtx;
    case rowDca:
        return set->dca;
    case rowMute:
        return set->mute;
    case rowFx:
        return set->fx;
    case rowSource:
        return set->source[b.group];
    case rowOutput:
        return set->output[b.group];
    case rowArea:
        return set->area[b.group];
    case rowCustom:
        return set->custom;
    case rowSetup:
        return set->setup;
    case rowContents:
        return set->contents;
    case rowMainSend:
        return set->mainsend;
    case rowBusSend:
        return set->bussend;
    default:
        return nullptr;
    }
}

// A null text hides the button and leaves the other settings as they were. Otherwise owner, code
// and type are kept for buttonClicked(), which posts the code to the owner for edit types 1 and 2.
void SnapshotScopeEdit::set_action_btn(const char* text, juce::Image image, juce::Component* owner, int code,
                                       EditType type)
{
    if (text == nullptr)
    {
        actionButton->setVisible(false);
        return;
    }
    actionButton->setText(text);
    actionButton->icon = std::move(image);
    actionCode = code;
    actionOwner = owner;
    editType = type;
    actionButton->setVisible(true);
    actionButton->repaint();
}

// Turns the close button into a cancel button, and set_close_btn() turns it back. A hidden label
// keeps its old text, but the icon changes in either case.
void SnapshotScopeEdit::set_cancel_btn(juce::Component* owner, int code)
{
    if (closeButton->name.isVisible()) closeButton->name.setText("CANCEL", juce::dontSendNotification);
    closeButton->icon = gui_modules::Pictures::get("clearIconX16Y16_png");
    closeButton->repaint();
    closeOwner = owner;
    closeCode = code;
}

void SnapshotScopeEdit::set_close_btn(juce::Component* owner, int code)
{
    if (closeButton->name.isVisible()) closeButton->name.setText("CLOSE", juce::dontSendNotification);
    closeButton->icon = gui_modules::Pictures::get("doneButtonX16Y16_png");
    closeButton->repaint();
    closeOwner = owner;
    closeCode = code;
}

// Ties the page to a set, or lets go of it when given null. The safes serve as comparison in mode
// 1, and in mode 2 as long as noglob is 0; with noglob at 1 in mode 2, or in mode 3, the dots get
// none. Without a control engine there are no safes to compare with.
void SnapshotScopeEdit::configure(ce::Cscopes* set, EditMode editMode)
{
    scopes = set;
    mode = editMode;

    ce::Cscopes* safes = CCE == nullptr ? nullptr : CCE->safes;
    ce::Cscopes* compare = nullptr;
    if (set != nullptr && (mode == 1 || (mode == 2 && set->noglob->getPos() == 0))) compare = safes;

    for (int i = 0; i < dotCount; ++i)
    {
        const Binding& b = bindings[i];
        ncl::Cpar* par = stringOf(set, b);
        ncl::Cpar* cmp = stringOf(compare, b);
        if (b.row == rowSource || b.row == rowOutput)
            dots[i]->configure(par != nullptr && par->name != nullptr ? par->name.load() : "", par, cmp,
                               false);
        else
            dots[i]->configure(par, cmp, b.bit, b.contents);
    }

    // The SAFES dot and the last area's dot lie at the same place, 1178 by 127, so these two
    // conditions have to stay opposite.
    dots[firstSetupDot + safesBit]->setVisible(mode == 3);
    dots[firstAreaDot + veditArea]->setVisible(mode != 3);

    showContents = mode != 1;
    for (int i = firstContentsDot; i < dotCount; ++i) dots[i]->setVisible(showContents);
    contentsNoneButton->setVisible(showContents);
    contentsAllButton->setVisible(showContents);

    noGlobButton->setParam(set == nullptr ? nullptr : set->noglob);
    noGlobButton->setVisible(set != nullptr && mode == 2);
    // The action button's place follows the mode.
    resized();

    // A change of noglob alters the comparison chosen above, so the listener has to move along
    // with the set.
    noGlobListener.reassign(set == nullptr ? nullptr : set->noglob);
    if (set == nullptr)
    {
        // Nothing may stay bound to a set that is going away.
        popup->configure(0, 0, nullptr, nullptr, 0, nullptr);
        popup->setVisible(false);
    }
    repaint();
}

// Noglob has changed: the same set and mode go through configure() again, which picks the
// comparison afresh.
void SnapshotScopeEdit::listener_callback(int, ncl::Cnode*)
{
    configure(scopes, mode);
}

// Makes room for NO GLOB in mode 2. At a width of 1260 that button starts at 1180; the action
// button, 144 wide, then ends at 1008 + 144 = 1152, whereas from its other place at 1048 it would
// reach 1192.
int SnapshotScopeEdit::actionX() const
{
    return getWidth() - (mode == 2 ? 252 : 212);
}

void SnapshotScopeEdit::resized()
{
    using layout::Overlap;
    for (int i = 0; i < dotCount; ++i) layout::apply({{"dot", *dots[i], {places[i].x, places[i].y}}});
    layout::apply({
        {"none", *noneButton, {994, 20}},
        {"all", *allButton, {1054, 20}},
        {"contents none", *contentsNoneButton, {1122, 344}},
        {"contents all", *contentsAllButton, {1178, 344}},
        {"close", *closeButton, {getWidth() - 141, 30}},
        {"action", *actionButton, {actionX(), getHeight() - 80}},
        {"no glob", *noGlobButton, {getWidth() - 80, getHeight() - 80}},
        {"item selection", *popup, getLocalBounds(), Overlap::cover},
    });
}

void SnapshotScopeEdit::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(col_greyscale[0]));
    g.setColour(juce::Colour(col_greyscale[2]));
    g.fillRect(990, 16, 270, 64);
    g.setColour(juce::Colour(col_greyscale[0]));
    g.fillRect(0, 0, 11, h);
    g.fillRect(w - 11, 0, 11, h);
    g.fillRect(1110, 16, 4, 64);

    for (const Panel& p : panels) paintPanel(g, p);
    if (showContents) paintPanel(g, contentsPanel);
    // Drawn after the panels, whose black fill would otherwise hide these headings.
    for (const Panel& s : subHeadings)
    {
        g.setColour(juce::Colour(colours::ashGrey));
        g.fillRect(s.x, s.y, s.w, s.h);
        drawTitle(g, s.title, {s.x + 1, s.y, 454, 24});
    }
}

// Looks at visible dots alone: where two dots share one place, the hidden one must not answer.
SnapshotScopeDot* SnapshotScopeEdit::dotAt(juce::Point<int> p) const
{
    for (int i = 0; i < dotCount; ++i)
        if (dots[i]->isVisible() && dots[i]->getBounds().contains(p)) return dots[i].get();
    return nullptr;
}

// Gives the popup its kind: 1 to 3 for the single group dots, then ranges from 8, 100 and 200. The
// third area gives 8 + 2 = 10 and the sixth source 100 + 5 = 105. A 0 means that the dot is no
// group.
int SnapshotScopeEdit::popupKind(int i) const
{
    if (i == customDot) return 1;
    if (i == mainSendDot) return 2;
    if (i == busSendDot) return 3;
    if (i >= firstAreaDot && i < firstAreaDot + ce::Cscopes::numAreas) return 8 + i - firstAreaDot;
    if (i >= firstSourceDot && i < firstSourceDot + ce::Cscopes::numSources) return 100 + i - firstSourceDot;
    if (i >= firstOutputDot && i < firstOutputDot + ce::Cscopes::numOutputs) return 200 + i - firstOutputDot;
    return 0;
}

// A group dot opens the popup and starts no drag. Another dot is flipped, and its new state
// becomes the value that the drag spreads.
void SnapshotScopeEdit::mouseDown(const juce::MouseEvent& e)
{
    SnapshotScopeDot* d = dotAt(e.getPosition());
    if (d == nullptr) return;
    if (d->isGroup())
    {
        // The search needs no bound, because dotAt() took its pointer from this same array.
        int i = 0;
        while (dots[i].get() != d) ++i;
        popup->configure(d->getX() - 36, d->getY(), d->getPar(), d->getCompare(), popupKind(i), nullptr);
        popup->setVisible(true);
        return;
    }
    dragValue = !d->is_on();
    d->set_state(dragValue);
    dragging = true;
}

// Writes one value rather than flipping, so a dot crossed twice in a drag keeps the state of the
// first pass.
void SnapshotScopeEdit::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    for (int i = 0; i < dotCount; ++i)
        if (dots[i]->isVisible() && dots[i]->getBounds().contains(e.getPosition()))
            dots[i]->set_state(dragValue);
}

void SnapshotScopeEdit::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

// Skips hidden dots, so the contents in mode 1, and whichever of the SAFES and last area dots is
// hidden, are left as they are.
void SnapshotScopeEdit::setAll(int from, bool on)
{
    for (int i = from; i < dotCount; ++i)
        if (dots[i]->isVisible()) dots[i]->set_state(on);
}

void SnapshotScopeEdit::endModal()
{
    closer.close();
}

// NONE and ALL start from 0 and so take in the contents dots that are showing; the contents pair
// starts at firstContentsDot.
void SnapshotScopeEdit::buttonClicked(juce::Button* button)
{
    if (button == noneButton.get() || button == allButton.get())
        setAll(0, button == allButton.get());
    else if (button == contentsNoneButton.get() || button == contentsAllButton.get())
        setAll(firstContentsDot, button == contentsAllButton.get());
    else if (button == closeButton.get())
        endModal();
    else if (button == actionButton.get())
    {
        // In JUCE triggerClick() and postMessage() both queue their work, so endModal() is called
        // before the opener or the owner reacts.
        if (opener != nullptr) opener->triggerClick();
        if (editType == 1 || editType == 2)
            if (auto* owner = dynamic_cast<juce::MessageListener*>(actionOwner.getComponent()))
                owner->postMessage(new CallbackEvent(0, actionCode, this));
        endModal();
    }
}
