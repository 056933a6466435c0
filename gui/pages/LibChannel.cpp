/*
 * Runs the library page for channel presets: it picks a target strip, chooses which parts of it a
 * preset covers, and saves, loads or updates presets and channel scenes. The choices live in one
 * shared set of parameters, not in the page; listeners on them lead to refresh, which works out
 * the buttons, the dots and the sliding pre/post panel. updateSelection fills the choices and
 * keeps a copy in `reference`, against which changed() decides whether there is anything to
 * update. Questions to the user are answered in callbacks, which carry on the load or save.
 */
#include "gui/pages/LibChannel.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/dialogs/SnapshotScopeSubSelect.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/library/FileBrowser.h"
#include "gui/library/LibraryParts.h"
#include "gui/pages/LibFileParts.h"
#include "gui/pages/LibPresetParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"
#include "model/audio/ae_insert.h"

using namespace libpreset;

namespace
{
// Tells listener_callback which node changed. Several nodes share chanCaptionId and scopeId;
// shownId is the one id for which refresh also redoes the visibility of the dots.
enum ChannelPresetListenerId
{
    chanCaptionId = -1,
    selectedId = 1,
    targetId = 2,
    scopeId = 3,
    shownId = 4
};

constexpr juce::uint32 barGrey = colours::unlitGrey;
constexpr int numStrips = ae::Cchannel::stripCount;
// Index of the PRE flag in the content string; POST follows at 8, so `contentPre + i` serves both
// rows. It must agree with the bits of those two dots in the table below.
constexpr int contentPre = 7;

// Preset file types of the kinds, as the browser numbers them.
constexpr FileItem::FType presetTypes[5] = {11, 12, 13, 14, 15};
// Position of the library's mode switch at which this page is the one on show; fillScene asks for
// it.
constexpr int chanTab = 6;

// The values index the `bound` array in the constructor, so both must keep the same order.
enum Binding
{
    content,
    mainsend,
    send,
    feed
};

// One scope dot: its looks, its place on the page, and the string it edits. `bit` is the
// character's index in that string; -1 marks the rows that stand for a whole string, whose
// characters are edited in a popup.
struct DotRow
{
    const char* caption;
    const char* icon;
    int x;
    int y;
    Binding binding;
    int bit;
};

// By dot index.
constexpr DotRow dotRows[LibChannel::numDots] = {
    {"CONN", "connection_SX16Y16LA_png", 8, 124, content, 0},
    {"IN", "settings_SX16Y16LA_png", 64, 176, content, 1},
    {"FILTER", "filter_SX16Y16LA_png", 116, 176, content, 2},
    {"DELAY", "delay_SX16Y16LA_png", 168, 176, content, 3},
    {"GATE", "gate_SX16Y16LA_png", 220, 176, content, 4},
    {"DYN", "comp_SX16Y16LA_png", 272, 176, content, 5},
    {"PRE", "insert_SX16Y16LA_png", 8, 196, content, 7},
    {"POST", "insert_SX16Y16LA_png", 8, 248, content, 8},
    {"EQ", "eq_SX16Y16LA_png", 324, 176, content, 6},
    {"CUST", "customization_SX16Y16LA_png", 116, 124, content, 10},
    {"TAGS", "tags_SX16Y16LA_png", 168, 124, content, 11},
    {"MAIN", "faders_SX16Y16LA_png", 380, 124, mainsend, -1},
    {"SEND", "sends_SX16Y16LA_png", 324, 124, send, -1},
    {"CONFIG", "configuration_SX16Y16LA_png", 64, 124, content, 9},
    {"FDR", "fader_SX16Y16LA_png", 432, 176, content, 13},
    {"MUTE", "mute_SX16Y16LA_png", 484, 176, content, 14},
    {"PAN", "pan_SX16Y16LA_png", 380, 176, content, 12},
    {"FEED", "sends_SX16Y16LA_png", 272, 124, feed, -1},
};

} // namespace

// The string lengths are 15, 4, 24 and 48, one character per choice, and setAll must write the
// same lengths. For the fx slots and models 0 means none, so a slot or model index is the position
// minus one.
LibChannel::Scope::Scope()
    : chidx(std::make_unique<ncl::CparInt>(nullptr, "", "", 0, 1, numStrips)),
      content(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 15)),
      mainsend(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 4)),
      send(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 24)),
      feed(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 48)), fx{std::make_unique<ncl::CparInt>(
                                                                           nullptr, "", "", 0, 0, 16),
                                                                       std::make_unique<ncl::CparInt>(
                                                                           nullptr, "", "", 0, 0, 16)},
      mdl{std::make_unique<ncl::CparInt>(nullptr, "", "", 0, 0, 999),
          std::make_unique<ncl::CparInt>(nullptr, "", "", 0, 0, 999)}
{
}

LibChannel::Scope& LibChannel::scope()
{
    // Shared with the library view for the program's life.
    static Scope* s = new Scope();
    return *s;
}

LibChannelPrePost::LibChannelPrePost(LibChannel& o) : owner(o)
{
    setOpaque(true);
    for (int i = 0; i < 2; ++i)
    {
        auto& frame = slotFrames[static_cast<size_t>(i)];
        frame = std::make_unique<FxSlotFrame>(286, 88, i, nullptr,
                                              FxSlotFrame::Options{false, true, false, true});
        frame->notifyLevel = 2;
        auto& label = modelLabels[static_cast<size_t>(i)];
        label = std::make_unique<gui_modules::TextLabel>(158, 16, 12.0f, colours::lightGrey, "",
                                                         juce::Justification::centred, false);
        addAndMakeVisible(*frame);
        addAndMakeVisible(*label);
    }
    // The two rows lie 94 apart, and paint draws their previews at the same 0 and 94; move them
    // together.
    layout::apply({{"pre slot", *slotFrames[0], {240, 0}},
                   {"post slot", *slotFrames[1], {240, 94}},
                   {"pre model", *modelLabels[0], {24, 2}},
                   {"post model", *modelLabels[1], {24, 96}}});
}

void LibChannelPrePost::paint(juce::Graphics& g)
{
    // The panel is declared opaque, so it has to fill its whole area itself.
    g.fillAll(juce::Colour(colours::black));
    // A negative code marks a row with nothing to preview.
    for (int i = 0; i < 2; ++i)
        if (owner.getPreview(i) >= 0) paintPreview(g, i == 0 ? 0 : 94, owner.getPreview(i));
}

LibChannel::LibChannel(int w, int h, juce::File (*base)())
    : presetName(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 64)),
      presetShown(std::make_unique<ncl::CparBool>(nullptr, "", "", 0)),
      saveButton(124, 48, picture("saveX24Y24_png"), "SAVE", false),
      scopeButton(124, 48, picture("updatescopeX24Y24_png"), "UPDATE|SCOPE", false),
      loadButton(124, 48, picture("loadX24Y24_png"), "LOAD", false),
      sceneButton(124, 48, picture("updateX24Y24_png"), "UPDATE|SCENE", false),
      chanBox(0, nullptr, 0, nullptr),
      noneButton(52, 52, picture("selectNoneX16Y16_png"), "NONE", gui_modules::IconButton::Style::nameBelow,
                 colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      allButton(52, 52, picture("selectAllX16Y16_png"), "ALL", gui_modules::IconButton::Style::nameBelow,
                colours::lightGrey, gui_modules::IconButton::noBackground, colours::midGrey),
      prePost(*this), baseFolder(base)
{
    // The parameters may already hold values from earlier use, as they outlive the page; the
    // constructor sets the target strip and most of the strings anew.
    Scope& sc = scope();
    addAndMakeVisible(saveButton);
    addChildComponent(scopeButton);
    addAndMakeVisible(loadButton);
    addChildComponent(sceneButton);
    addAndMakeVisible(chanBox);
    // Clicks pass through the box to the page, where mouseDown tests the whole area of box and
    // arrow.
    chanBox.setInterceptsMouseClicks(false, false);
    // Without a selection to read, the page starts on the first strip, position 0.
    const int selected = CE != nullptr && CE->selidx != nullptr ? CE->selidx->getPos() : 0;
    chanBox.setChannel(selected);
    sc.chidx->setPos(selected);
    // In the order of Binding, whose values pick from it.
    ncl::Cpar* bound[4] = {sc.content.get(), sc.mainsend.get(), sc.send.get(), sc.feed.get()};
    for (int i = 0; i < numDots; ++i)
    {
        const DotRow& r = dotRows[i];
        auto& d = dots[static_cast<size_t>(i)];
        d = std::make_unique<SnapshotScopeDot>(48, r.caption, picture(r.icon), true);
        d->configure(bound[r.binding], nullptr, r.bit, true);
        // Dots start hidden; refresh shows those that suit the preset's kind once one is selected.
        addChildComponent(*d);
        layout::apply({{"scope dot", *d, {r.x, r.y}}});
    }
    for (gui_modules::IconButton* b : {&noneButton, &allButton})
    {
        // On and off look alike, since these two buttons carry out an action and hold no state.
        b->onColor = colours::lightGrey;
        b->offColor = colours::lightGrey;
        b->name.setColour(juce::Label::textColourId, juce::Colour(colours::lightGrey));
        b->frame = {8.0f, 1.0f, 36.0f, 36.0f};
        b->iconWidth = 32;
        b->iconHeight = 32;
        b->iconTop = 1;
        addChildComponent(*b);
    }
    layout::apply({{"save", saveButton, {8, 4}},
                   {"update scope", scopeButton, {140, 4}},
                   {"load", loadButton, {8, 64}},
                   {"update scene", sceneButton, {140, 64}},
                   {"strip", chanBox, {372, 30}},
                   {"none", noneButton, {432, 124}},
                   {"all", allButton, {484, 124}},
                   {"fx targets", prePost, {0, panelHidden, w, 186}, layout::Overlap::cover}});
    for (juce::Button* b : {static_cast<juce::Button*>(&saveButton), static_cast<juce::Button*>(&scopeButton),
                            static_cast<juce::Button*>(&loadButton), static_cast<juce::Button*>(&sceneButton),
                            static_cast<juce::Button*>(&noneButton), static_cast<juce::Button*>(&allButton)})
        b->addListener(this);
    // '+' is on and a blank is off. The leading blank leaves character 0, the CONN dot, off while
    // the rest start on.
    sc.content->setString(" ++++++++++++++");
    sc.mainsend->setString("++++");
    sc.send->setString("++++++++++++++++++++++++");
    addChildComponent(prePost);
    prePost.toFront(false);

    // Listeners are made only after the starting values are written, so those writes do not call
    // back into a page that is still being set up.
    auto listen = [this](ncl::Cnode* node, int id)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id)); };
    if (CE != nullptr && CE->lib != nullptr) listen(CE->lib->actshow, chanCaptionId);
    listen(media(), chanCaptionId);
    if (CE != nullptr && CE->selidx != nullptr) listen(CE->selidx, selectedId);
    listen(sc.chidx.get(), targetId);
    for (ncl::Cpar* p :
         {static_cast<ncl::Cpar*>(sc.content.get()), static_cast<ncl::Cpar*>(sc.mainsend.get()),
          static_cast<ncl::Cpar*>(sc.send.get()), static_cast<ncl::Cpar*>(sc.feed.get()),
          static_cast<ncl::Cpar*>(sc.fx[0].get()), static_cast<ncl::Cpar*>(sc.fx[1].get()),
          static_cast<ncl::Cpar*>(sc.mdl[0].get()), static_cast<ncl::Cpar*>(sc.mdl[1].get())})
        listen(p, scopeId);
    listen(presetShown.get(), shownId);
    setSize(w, h);
    // Nothing has changed since the listeners were made, so the caption and the first refresh are
    // asked for by hand.
    listener_callback(chanCaptionId, nullptr);
    listener_callback(shownId, nullptr);
}

// The shared parameters outlive this page, so the timer and the listeners go first, before the
// members that their callbacks use are destroyed.
LibChannel::~LibChannel()
{
    stopTimer();
    listeners.clear();
}

// Takes over what the browser has selected: a channel preset file, a channel scene, or neither.
// The first two load their choices into the shared parameters and into `reference`, so that
// changed() starts from what is stored; otherwise the page goes back to showing the strip's own
// inserts.
void LibChannel::updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path)
{
    Scope& sc = scope();
    presetSelected = false;
    presetPath = path.substring(0, 255);
    auto showPreset = [this](bool on)
    {
        // Writes only on a real change, so picking one preset after another does not report the
        // same state again.
        if ((presetShown->getPos() != 0) != on) presetShown->setPos(on ? 1 : 0);
    };
    if (file != nullptr && file->type >= presetTypes[0] && file->type <= presetTypes[4])
    {
        presetSelected = true;
        presetName->setString(file->name.toRawUTF8());
        // The file types run in the order of the kinds, so the distance from the first is the
        // kind: type 13 gives 13 - 11 = 2.
        chType = file->type - presetTypes[0];
        ncl::Cpar* fx[2] = {sc.fx[0].get(), sc.fx[1].get()};
        ncl::Cpar* mdl[2] = {sc.mdl[0].get(), sc.mdl[1].get()};
        // The target strip is not handed over here, so picking a file leaves the chosen strip as
        // it is.
        LibAction::extract_channel_data(file->filename.toRawUTF8(), nullptr, nullptr, sc.content.get(),
                                        sc.mainsend.get(), sc.send.get(), sc.feed.get(), fx, mdl);
        reference = ce::SceneRecord{};
        // The limits 16, 6, 26 and 50 are those changed() reads back with; they exceed the 15, 4,
        // 24 and 48 characters of the parameters, so no choice is cut off.
        copyCut(text(*sc.content), reference.scopeContent, 16);
        copyCut(text(*sc.mainsend), reference.scopeMain, 6);
        copyCut(text(*sc.send), reference.scopeSend, 26);
        copyCut(text(*sc.feed), reference.scopeFeed, 50);
        for (int i = 0; i < 2; ++i)
        {
            // Layout of `targets`: 0 is the strip, 1 and 2 the pre and post fx slots, 3 and 4
            // their models.
            reference.targets[1 + i] = sc.fx[static_cast<size_t>(i)]->getPos();
            reference.targets[3 + i] = sc.mdl[static_cast<size_t>(i)]->getPos();
        }
        showPreset(true);
        // A file has its stored scope to update, a scene its record, so one of the two buttons
        // shows at a time.
        sceneButton.setVisible(false);
        scopeButton.setVisible(true);
    }
    else if (scene != nullptr && scene->type >= firstChannelScene && scene->type < firstChannelScene + 5)
    {
        presetSelected = true;
        presetName->setString(fixed(scene->name, sizeof scene->name).toRawUTF8());
        chType = scene->type - firstChannelScene;
        if (chType == ae::AUX)
        {
            // Aux strips have no post insert.
            scene->targets[2] = 0;
            scene->targets[4] = 0;
        }
        // The record counts strips from 1 and the parameter from 0: a stored 5 selects position 4.
        sc.chidx->setPos(scene->targets[0] - 1);
        sc.content->setString(fixed(scene->scopeContent, sizeof scene->scopeContent).toRawUTF8());
        sc.mainsend->setString(fixed(scene->scopeMain, sizeof scene->scopeMain).toRawUTF8());
        sc.send->setString(fixed(scene->scopeSend, sizeof scene->scopeSend).toRawUTF8());
        sc.feed->setString(fixed(scene->scopeFeed, sizeof scene->scopeFeed).toRawUTF8());
        for (int i = 0; i < 2; ++i)
        {
            sc.fx[static_cast<size_t>(i)]->setPos(scene->targets[1 + i]);
            sc.mdl[static_cast<size_t>(i)]->setPos(scene->targets[3 + i]);
        }
        // Copied after the aux targets were cleared, so that clearing does not count as a change.
        reference = *scene;
        showPreset(true);
        sceneButton.setVisible(true);
        scopeButton.setVisible(false);
    }
    else
    {
        showPreset(false);
        sceneButton.setVisible(false);
        scopeButton.setVisible(false);
    }
    // While this is null the target follows the console's selected strip; a held scene keeps its
    // own target.
    sceneItem = scene;
    // Refreshes set off by the writes above may have seen the earlier scene or reference, so the
    // buttons are worked out again now that all is in place. The second call is needed because
    // going from one preset to another leaves presetShown unchanged, while the dots on show depend
    // on chType.
    refresh(scopeId);
    refresh(shownId);
}

// Parameter changes from the dots, popups, slot selector and target picker all arrive here, so
// those places only write the parameter and leave the redrawing to refresh.
void LibChannel::listener_callback(int id, ncl::Cnode*)
{
    Scope& sc = scope();
    switch (id)
    {
    case chanCaptionId:
        saveButton.setText(media()->getPos() == 2 ? "SAVE|+ADD" : "SAVE");
        break;
    case selectedId:
        // A scene brings its own target strip, which a new selection on the console must not
        // replace.
        if (sceneItem == nullptr && CE != nullptr && CE->selidx != nullptr)
            sc.chidx->setPos(CE->selidx->getPos());
        break;
    case targetId:
        chanBox.setChannel(sc.chidx->getPos());
        refresh(id);
        break;
    default:
        refresh(id);
        break;
    }
}

// Works out all that depends on the choices. The order matters: the fx slots are set first, then
// compared, then the preview rows are filled, and last, for shownId alone, the dots are shown or
// hidden.
void LibChannel::refresh(int id)
{
    Scope& sc = scope();
    const int target = sc.chidx->getPos();
    ae::Cchannel* s = stripAt(target);
    if (presetShown->getPos() == 0)
    {
        // The post insert counts as free for an fx slot where it has no mode parameter or its mode
        // stands at 0; in another mode the post slot is shown as none.
        const bool postFree = s != nullptr && s->postins != nullptr &&
                              (s->postins->mode == nullptr || s->postins->mode->getPos() == 0);
        sc.fx[0]->setPos(s != nullptr && s->preins != nullptr ? s->preins->ins->getPos() : 0);
        sc.fx[1]->setPos(postFree ? s->postins->ins->getPos() : 0);
        sc.mdl[0]->setPos(0);
        sc.mdl[1]->setPos(0);
    }
    const bool differs = changed();
    // Updating a scene needs both a held scene and a difference from its stored choices.
    sceneButton.setEnabled(sceneItem != nullptr && differs);
    scopeButton.setEnabled(differs);
    // A preset loads only onto a strip of its own kind: a file of type 12 is kind 1, so the button
    // stays off while kindOf(target) gives anything else.
    loadButton.setEnabled(presetSelected && kindOf(target) == chType);
    for (int i = 0; i < 2; ++i)
    {
        fillRow(i);
        // With no preview left in either row the open panel has nothing to show and slides away.
        // On the first pass row 1 still has its earlier code, so the second pass settles it.
        if (prePost.isVisible() && previewCode[0] < 0 && previewCode[1] < 0)
            slide(panelHidden);
        else
            repaint();
    }
    // The other ids change values but not which dots belong to the preset, so visibility is left
    // alone.
    if (id != shownId) return;
    const bool shown = presetShown->getPos() != 0;
    for (int i = 0; i < feedDot; ++i) dots[static_cast<size_t>(i)]->setVisible(shown);
    dots[feedDot]->setVisible(false);
    if (shown)
    {
        // Exceptions by kind, applied over the common setting above. They match what the strips
        // offer: AUX has no post insert, and sendsAvailable gives MTX no sends.
        dots[postDot]->setVisible(chType != ae::AUX);
        dots[feedDot]->setVisible(chType == ae::BUS);
        dots[mainDot]->setVisible(chType <= ae::BUS);
        dots[sendDot]->setVisible(chType != ae::MTX);
    }
    noneButton.setVisible(shown);
    allButton.setVisible(shown);
}

// Fills one preview row, 0 for pre and 1 for post. A row shows only when a model is stored, the
// content flag for its insert is on, and there is a unit to look the model up in; otherwise its
// code becomes -1.
void LibChannel::fillRow(int i)
{
    Scope& sc = scope();
    const size_t k = static_cast<size_t>(i);
    const int model = sc.mdl[k]->getPos();
    FxSlotFrame& frame = *prePost.slotFrames[k];
    gui_modules::TextLabel& label = *prePost.modelLabels[k];
    // The first unit serves as the source of model codes and names for both rows, whichever slot
    // is chosen.
    ae::Cfxunit* first = unitAt(0);
    if (model > 0 && sc.content->isSet(contentPre + i) && first != nullptr)
    {
        // Positions count from 1 with 0 as none, so position 3 shows slot 2, and none is passed as
        // -1.
        frame.setFxSlot(sc.fx[k]->getPos() - 1, false);
        frame.setVisible(true);
        previewCode[k] = first->getModelCode(model - 1);
        // The stored model may lie beyond the unit's list, as the parameter allows up to 999; the
        // name is then left empty instead of being read past the end.
        const char* name = model - 1 < first->mdl->steps() ? first->mdl->getEnum(model - 1, false) : nullptr;
        label.setText(juce::String::fromUTF8(name != nullptr ? name : ""), juce::dontSendNotification);
        label.setVisible(previewCode[k] >= 0);
    }
    else
    {
        // paint, refresh and mouseDown all take a negative code to mean that the row is empty.
        previewCode[k] = -1;
        frame.setVisible(false);
        label.setVisible(false);
    }
}

// Tells whether the choices on the page differ from those stored in the selected preset or scene.
// For a scene, another target strip alone is enough.
bool LibChannel::changed() const
{
    Scope& sc = scope();
    const int target = sc.chidx->getPos();
    if (sceneItem != nullptr && sceneItem->targets[0] - 1 != target) return true;
    if (text(*sc.content) != fixed(reference.scopeContent, 16) ||
        text(*sc.mainsend) != fixed(reference.scopeMain, 6) ||
        text(*sc.send) != fixed(reference.scopeSend, 26))
        return true;
    // Feeds belong to BUS strips, and copyChoices stores them only there, so a feed string left
    // over from another preset must not count for other kinds.
    if (chType == ae::BUS && text(*sc.feed) != fixed(reference.scopeFeed, 50)) return true;
    for (int i = 0; i < 2; ++i)
        if (sc.fx[static_cast<size_t>(i)]->getPos() != reference.targets[1 + i]) return true;
    // Models count for scenes only: updateScope hands the two fx slots to the file but no models.
    if (sceneItem != nullptr)
        for (int i = 0; i < 2; ++i)
            if (sc.mdl[static_cast<size_t>(i)]->getPos() != reference.targets[3 + i]) return true;
    return false;
}

// Sets where the panel is to go and takes the first step at once. Called during a slide, it turns
// the panel round from where it is.
void LibChannel::slide(int target)
{
    panelTarget = target;
    if (target == panelShown) prePost.toFront(false);
    step();
}

void LibChannel::step()
{
    // The slide ends only on an exact match, so the distance between panelHidden and panelShown
    // must be a multiple of panelStep; otherwise the panel would pass its target and swing around
    // it.
    if (panelY == panelTarget)
    {
        stopTimer();
        return;
    }
    panelY += panelY < panelTarget ? panelStep : -panelStep;
    startTimer(slideMs);
    layout::apply({{"fx targets", prePost, {0, panelY}, layout::Overlap::cover}});
    // Hidden only on reaching the resting place, so it stays visible all the way down.
    prePost.setVisible(panelY != panelHidden);
    repaint();
}

void LibChannel::timerCallback()
{
    step();
}

// Names the fx units that a load would take from other strips, for the question in loadNow. An
// empty result means that nothing is taken and no question is needed.
juce::String LibChannel::fxInUseText(int targetStrip)
{
    Scope& sc = scope();
    juce::String message;
    for (int i = 0; i < 2; ++i)
    {
        const int unit = sc.fx[static_cast<size_t>(i)]->getPos();
        ae::Cfxunit* u = unitAt(unit - 1);
        // Passed over where no slot is chosen, the load does not cover this insert, or the unit
        // does not exist.
        if (unit <= 0 || !sc.content->isSet(contentPre + i) || u == nullptr) continue;
        const int holder = u->a_chn->getPos();
        // The holder counts from 1 with 0 as nobody: holder 5 is strip 4. A unit already on the
        // target strip is not taken from anyone.
        if (holder <= 0 || holder - 1 == targetStrip) continue;
        if (message.isNotEmpty()) message << " AND  ";
        message << stripText(holder - 1) << "  " << (u->a_pos->getPos() == 0 ? "PRE FX " : "POST FX ");
    }
    if (message.isNotEmpty()) message << " WILL BE REMOVED";
    // Cut to 79 characters, so long strip texts can lose the end of the sentence.
    return message.substring(0, 79);
}

juce::String LibChannel::loadText(int targetStrip)
{
    return (stripText(targetStrip) + " " + quotedName(targetStrip) + " WILL BE UPDATED").substring(0, 63);
}

// Asks first where the user wants loads confirmed. A confirmed load can still lead to a second
// question in loadNow, about fx units held by other strips.
void LibChannel::load()
{
    if (!confirmLoads())
    {
        loadNow();
        return;
    }
    question = userUi().ask(UserUi::CONFIRM, {"LOAD CHANNEL", loadText(scope().chidx->getPos())},
                            [this](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) loadNow();
                            });
}

void LibChannel::loadNow()
{
    const juce::String inUse = fxInUseText(scope().chidx->getPos());
    // Reads the parameters when it runs, not when it is made, so after a question the load uses
    // the choices as they stand at the answer.
    auto run = [this]
    {
        Scope& sc = scope();
        int targets[2] = {sc.fx[0]->getPos(), sc.fx[1]->getPos()};
        const juce::File file(presetPath);
        // Goes by the bare file name; the folder part of presetPath is dropped.
        LibAction::load_channel(file.getFileName().toRawUTF8(), chType, sc.chidx->getPos(),
                                sc.content->textCopy().c_str(), sc.mainsend->textCopy().c_str(),
                                sc.send->textCopy().c_str(), sc.feed->textCopy().c_str(), targets, false);
    };
    if (inUse.isEmpty())
    {
        run();
        return;
    }
    question = userUi().ask(UserUi::CONFIRM, {"FX ENGINE IN USE", inUse},
                            [run](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) run();
                            });
}

// Checks the name before anything is written. An empty name is ignored without a word, a refused
// one raises an alert, and one already in the folder asks before it is replaced.
void LibChannel::savePreset(const juce::String& name)
{
    if (name.isEmpty()) return;
    const int target = scope().chidx->getPos();
    // The extension comes from the kind of the target strip being saved, not from the preset that
    // happens to be selected.
    const juce::String file = name + FileBrowser::getExtension(presetTypes[kindOf(target)], false);
    if (!NameEditor::acceptsName(NameEditor::EditBrowserEntry, name))
    {
        userUi().alert(UserUi::ERROR, {"FILE I/O ERROR", "WRONG FILE NAME"}, true);
        return;
    }
    if (baseFolder().getChildFile(file).existsAsFile())
    {
        askToOverwrite(file);
        return;
    }
    writePreset(file);
}

void LibChannel::askToOverwrite(const juce::String& file)
{
    question = userUi().ask(UserUi::CONFIRM,
                            {"PRESET EXISTS", "OVERWRITE EXISTING PRESET?", "THIS ACTION CANNOT BE UNDONE"},
                            [this, file](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) writePreset(file);
                            });
}

void LibChannel::writePreset(const juce::String& file)
{
    // A failed write raises its own alert and adds no scene.
    if (LibAction::save_channel(file.toRawUTF8(), scope().chidx->getPos()) != 1) return;
    // The save call takes the bare file name, but the scene record keeps the full path.
    if (showEdited()) addEntry(baseFolder().getChildFile(file).getFullPathName());
}

// Adds a scene for a preset just saved to the scene list. If no record can be inserted it stops
// here, and the preset file remains.
void LibChannel::addEntry(const juce::String& path)
{
    int at = 0;
    ce::SceneRecord* added = insertScene(at);
    if (added == nullptr) return;
    ce::SceneRecord& r = *added;
    Scope& sc = scope();
    const int target = sc.chidx->getPos();
    const int kind = kindOf(target);
    const juce::File file(path);
    copyCut(file.getFileNameWithoutExtension(), r.name, 64);
    copyCut(path, r.file, sizeof r.file);
    // The reverse of the step in updateSelection, which takes firstChannelScene off again to get
    // the kind.
    r.type = kind + firstChannelScene;
    ncl::Cpar* fx[2] = {sc.fx[0].get(), sc.fx[1].get()};
    ncl::Cpar* mdl[2] = {sc.mdl[0].get(), sc.mdl[1].get()};
    // Reads the choices back from the new file, so the scene holds what the file stores. This also
    // replaces the choices shown on the page.
    LibAction::extract_channel_data(file.getFileName().toRawUTF8(), nullptr, nullptr, sc.content.get(),
                                    sc.mainsend.get(), sc.send.get(), sc.feed.get(), fx, mdl);
    ae::Cchannel* s = stripAt(target);
    if (s != nullptr && s->actName != nullptr) copyCut(text(*s->actName), r.info, sizeof r.info);
    copyChoices(r);
    // Reported only once the record is complete, so whoever reads it in response finds all its
    // fields filled.
    sceneInserted(at);
    libfileparts::sceneAdded(*this);
}

// Fills a scene record made from a preset file: its info text from the file, and its choices from
// the shared parameters.
void LibChannel::fillScene(ce::SceneRecord& r, const juce::String& path)
{
    Scope& sc = scope();
    char buffer[64] = {};
    // The info text is written into `buffer` and read from there below. The buffer starts zeroed,
    // so a file without info leaves the text empty.
    Cstrref info(buffer, sizeof buffer, true);
    const juce::String name = juce::File(path).getFileName();
    // On this page its own choices stand; elsewhere the preset's stored ones are taken.
    if (viewState().library.modesw->getPos() == chanTab)
        LibAction::extract_channel_data(name.toRawUTF8(), nullptr, &info, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    else
    {
        ncl::Cpar* fx[2] = {sc.fx[0].get(), sc.fx[1].get()};
        ncl::Cpar* mdl[2] = {sc.mdl[0].get(), sc.mdl[1].get()};
        // Here the target parameter is handed over too, so the preset's stored strip can replace
        // the chosen one, unlike in updateSelection.
        LibAction::extract_channel_data(name.toRawUTF8(), sc.chidx.get(), &info, sc.content.get(),
                                        sc.mainsend.get(), sc.send.get(), sc.feed.get(), fx, mdl);
    }
    copyCut(juce::String::fromUTF8(buffer), r.info, sizeof r.info);
    copyChoices(r);
}

// Writes the shared choices into a record, for addEntry and fillScene alike; the strip is stored
// counting from 1, so position 0 becomes 1.
void LibChannel::copyChoices(ce::SceneRecord& r)
{
    Scope& sc = scope();
    const int target = sc.chidx->getPos();
    r.targets[0] = target + 1;
    copyCut(text(*sc.content), r.scopeContent, 16);
    copyCut(text(*sc.mainsend), r.scopeMain, 6);
    copyCut(text(*sc.send), r.scopeSend, 26);
    // For the other kinds the record's feed string is left as it was.
    if (kindOf(target) == ae::BUS) copyCut(text(*sc.feed), r.scopeFeed, 50);
    for (int i = 0; i < 2; ++i)
    {
        r.targets[1 + i] = sc.fx[static_cast<size_t>(i)]->getPos();
        r.targets[3 + i] = sc.mdl[static_cast<size_t>(i)]->getPos();
    }
}

// Stores the page's choices in the selected preset file. If that fails, `reference` stays as it
// was, so the button remains enabled and the user can try again.
void LibChannel::updateScope()
{
    Scope& sc = scope();
    int targets[2] = {sc.fx[0]->getPos(), sc.fx[1]->getPos()};
    const juce::File file(presetPath);
    if (LibAction::update_channel_scope(file.getFileName().toRawUTF8(), sc.content->textCopy().c_str(),
                                        sc.mainsend->textCopy().c_str(), sc.send->textCopy().c_str(),
                                        sc.feed->textCopy().c_str(), targets) != 1)
        return;
    // The stored choices become the new baseline, after which changed() finds no difference and
    // the refresh turns the button off.
    copyCut(text(*sc.content), reference.scopeContent, 16);
    copyCut(text(*sc.mainsend), reference.scopeMain, 6);
    copyCut(text(*sc.send), reference.scopeSend, 26);
    copyCut(text(*sc.feed), reference.scopeFeed, 50);
    reference.targets[1] = targets[0];
    reference.targets[2] = targets[1];
    refresh(scopeId);
}

// Writes the choices straight into the held scene record, then makes that record the new baseline.
void LibChannel::updateScene()
{
    if (sceneItem == nullptr) return;
    Scope& sc = scope();
    ce::SceneRecord& r = *sceneItem;
    r.targets[0] = sc.chidx->getPos() + 1;
    copyCut(text(*sc.content), r.scopeContent, 16);
    copyCut(text(*sc.mainsend), r.scopeMain, 6);
    copyCut(text(*sc.send), r.scopeSend, 26);
    copyCut(text(*sc.feed), r.scopeFeed, 50);
    r.targets[1] = sc.fx[0]->getPos();
    r.targets[2] = sc.fx[1]->getPos();
    libfileparts::sceneAdded(*this);
    reference = r;
    refresh(scopeId);
}

// Sets every choice at once, '+' for on or a blank for off. Blanks also clear the PRE and POST
// flags at 7 and 8, so both preview rows empty and an open fx panel slides away.
void LibChannel::setAll(char c)
{
    Scope& sc = scope();
    sc.content->setString(juce::String::repeatedString(juce::String::charToString(c), 15).toRawUTF8());
    sc.mainsend->setString(juce::String::repeatedString(juce::String::charToString(c), 4).toRawUTF8());
    sc.send->setString(juce::String::repeatedString(juce::String::charToString(c), 24).toRawUTF8());
    sc.feed->setString(juce::String::repeatedString(juce::String::charToString(c), 48).toRawUTF8());
}

void LibChannel::buttonClicked(juce::Button* b)
{
    if (b == &loadButton)
        load();
    else if (b == &noneButton)
        setAll(' ');
    else if (b == &allButton)
        setAll('+');
    else if (b == &scopeButton)
        updateScope();
    else if (b == &sceneButton)
        updateScene();
    else if (b == &saveButton)
    {
        // Only opens the name editor. The save itself starts in handleMessage, with the name read
        // from presetName.
        openSaveEditor(callOuts, this, saveButton, presetName.get(), "SAVE CHANNEL");
    }
}

// Takes the name editor's answer and the slot messages. The latter mean two things: while the
// selector is hidden, a click on a pre or post frame opens it; while it is visible, the message is
// its answer.
void LibChannel::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr) return;
    if (e->type == 4 && e->value == 2) savePreset(text(*presetName));
    if (e->type != FxSlotSelect::answerType || fxslotselect == nullptr) return;
    Scope& sc = scope();
    if (!fxslotselect->isVisible())
    {
        // Without a preset the slots mirror the strip's own inserts, so there is nothing to
        // choose.
        if (presetShown->getPos() == 0) return;
        // Remembered for the answer, whose sender is a tile of the selector and no longer tells
        // which row asked.
        fxTarget = e->sender == prePost.slotFrames[1].get() ? 1 : 0;
        fxslotselect->configure(sc.fx[static_cast<size_t>(fxTarget)]->getPos(), FxSlotSelect::channelPreset,
                                this, false);
        fxslotselect->setVisible(true);
        fxslotselect->toFront(true);
        return;
    }
    // Closed on any answer; one that is neither a tile's upper zone nor the removal changes
    // nothing.
    fxslotselect->setVisible(false);
    const auto* tile = dynamic_cast<const FxSlotFrame*>(e->sender);
    if (e->value == FxSlotFrame::upperZone && tile != nullptr)
        sc.fx[static_cast<size_t>(fxTarget)]->setPos(tile->fxSlot + 1);
    else if (e->value == FxSlotSelect::removeAnswer)
        sc.fx[static_cast<size_t>(fxTarget)]->setPos(0);
}

SnapshotScopeDot* LibChannel::dotAt(juce::Point<int> p) const
{
    for (const auto& d : dots)
        if (d->isVisible() && d->getBounds().contains(p)) return d.get();
    return nullptr;
}

void LibChannel::mouseDown(const juce::MouseEvent& e)
{
    dragging = false;
    // Converted to page coordinates, so the tests below hold whichever component first received
    // the event.
    const juce::Point<int> p = e.getEventRelativeTo(this).getPosition();
    SnapshotScopeDot* d = dotAt(p);
    // A dot for a whole string opens its popup; a single one flips and starts a drag that carries
    // its new state to others.
    if (d != nullptr && d->isGroup())
        openStrings(d == dots[mainDot].get() ? mainDot : d == dots[sendDot].get() ? sendDot : feedDot);
    else if (d != nullptr)
    {
        dragState = !d->is_on();
        d->set_state(dragState);
        dragging = true;
    }
    // Covers the strip box and its arrow as paint draws them, from x 366 and y 24 to 91, with the
    // gap between them.
    if (p.x >= 366 && p.x <= 513 && p.y >= 24 && p.y <= 91)
    {
        // The strip box and its arrow pick the target strip.
        auto select = std::make_unique<ChannelSelect>(nullptr, 0);
        select->setParam(scope().chidx.get());
        juce::CallOutBox::launchAsynchronously(std::move(select), chanBox.getScreenBounds(), nullptr);
    }
    else if (p.x >= 270 && p.x <= 349 && p.y >= 82 && p.y <= 113)
    {
        if (prePost.isVisible()) slide(panelHidden);
    }
    else if ((previewCode[0] >= 0 || previewCode[1] >= 0) && p.y >= 264 && p.y <= 299 && p.x > 63 &&
             p.x < getWidth() - 4)
        slide(panelShown);
}

// One character per send, '+' where the kind has it: MAIN has only the last 8 of the 24, MTX none,
// and the rest all.
juce::String LibChannel::sendsAvailable(int kind)
{
    const juce::String sends = juce::String::repeatedString("+", 24);
    if (kind == ae::MAIN) return juce::String::repeatedString(" ", 16) + juce::String::repeatedString("+", 8);
    if (kind == ae::MTX) return juce::String::repeatedString(" ", 24);
    return sends;
}

// Opens the popup for one of the three whole-string dots. It is given the shared parameter itself,
// so its edits come back through the listeners.
void LibChannel::openStrings(int dot)
{
    Scope& sc = scope();
    auto popup = std::make_unique<SnapshotScopeSubSelect>(true);
    if (dot == mainDot)
    {
        popup->configure(4, 4, sc.mainsend.get(), nullptr, 2, nullptr);
        popup->setSize(472, 166);
    }
    else if (dot == sendDot)
    {
        // Kept in a member because the popup gets a bare pointer to the characters and stays open
        // after this method returns.
        sendAvail = sendsAvailable(chType).toStdString();
        popup->configure(4, 4, sc.send.get(), nullptr, 3, sendAvail.c_str());
        popup->setSize(472, 282);
    }
    else
    {
        popup->configure(4, 4, sc.feed.get(), nullptr, 4, nullptr);
        popup->setSize(472, 454);
    }
    callOuts.launch(std::move(popup), dots[static_cast<size_t>(dot)]->getScreenBounds());
}

void LibChannel::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging) return;
    // Sets the state fixed at the press instead of flipping, so crossing a dot twice in one drag
    // does not undo it.
    if (SnapshotScopeDot* d = dotAt(e.getEventRelativeTo(this).getPosition())) d->set_state(dragState);
}

void LibChannel::mouseUp(const juce::MouseEvent&)
{
    dragging = false;
}

// Draws the ground under the child components and the parts that are not components: the arrow
// boxes, the closing tab and the opening bar. Their coordinates are repeated in mouseDown, so
// change both together.
void LibChannel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(colours::panelGrey));
    g.fillRect(0, 0, 332, 56);
    g.fillRect(0, 60, 332, 56);
    g.fillRect(0, 120, getWidth(), 186);
    g.setColour(juce::Colour(colours::midGrey));
    g.drawRoundedRectangle(366.0f, 24.0f, 108.0f, 68.0f, 2.0f, 2.0f);
    g.setColour(juce::Colour(barGrey));
    g.fillRect(478, 24, 30, 68);
    g.setColour(juce::Colour(colours::midGrey));
    g.drawRoundedRectangle(478.0f, 24.0f, 30.0f, 68.0f, 2.0f, 2.0f);
    const juce::Image down = picture("actionArrowDownX12Y12_png");
    g.setColour(juce::Colour(colours::lightGrey));
    g.drawImageAt(down, 480, 46, true);
    // Goes by the target, not the position: the closing tab shows from the start of the upward
    // slide and gives way to the bar as soon as the panel starts down.
    if (panelTarget == panelShown && prePost.isVisible())
    {
        g.setColour(juce::Colour(colours::black));
        g.fillRect(270, 82, 80, 32);
        g.setColour(juce::Colour(colours::midGrey));
        g.drawRoundedRectangle(270.0f, 82.0f, 80.0f, 32.0f, 2.0f, 2.0f);
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawImageAt(down, 298, 86, true);
    }
    else if (previewCode[0] >= 0 || previewCode[1] >= 0)
    {
        g.setColour(juce::Colour(colours::midGrey));
        // Frames the PRE and POST dots, which stand at x 8, y 196 and 248 and are 48 in size: they
        // end at 296, within the frame's 300.
        g.drawRoundedRectangle(4.0f, 192.0f, 56.0f, 108.0f, 2.0f, 2.0f);
        g.setColour(juce::Colour(barGrey));
        g.fillRect(64, 264, getWidth() - 68, 36);
        g.setColour(juce::Colour(colours::midGrey));
        g.drawRoundedRectangle(64.0f, 264.0f, static_cast<float>(getWidth() - 68), 36.0f, 2.0f, 2.0f);
        g.setColour(juce::Colour(colours::lightGrey));
        g.drawImageAt(picture("barArrowUpX16Y8_png"), (getWidth() - 64) / 2 + 48, 274, true);
    }
}
