/*
 * Backs the library page that saves an effect unit as a preset, loads a preset into a unit and
 * re-targets effect scenes. A selection arrives in updateSelection, which sets the target unit,
 * preview code and button states. All actions then read the target from the shared fxidx(), a step
 * index, while scene records store the same unit one higher. Listeners refresh the caption and
 * unit frame, and answers from the name editor and the unit popup come back as messages. Questions
 * finish in callbacks, so loading and overwriting are split into an asking and a doing method.
 */
#include "gui/pages/LibFx.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Layout.h"
#include "gui/dialogs/NameEditor.h"
#include "gui/fx/FxSlotSelect.h"
#include "gui/library/FileBrowser.h"
#include "gui/library/LibraryParts.h"
#include "gui/pages/LibFileParts.h"
#include "gui/pages/LibPresetParts.h"
#include "gui/widgets/CallbackEvent.h"
#include "library/libaction.h"

using namespace libpreset;

namespace
{
enum FxPresetListenerId
{
    // Ids handed back to listener_callback; the page also passes them itself to force a refresh.
    fxCaptionId = -1,
    unitId = 1
};

constexpr FileItem::FType fxPresetType = 9;
constexpr int infoLength = 23;
constexpr int fxTab = 5;
// The unit frame moves 100 pixels to the right when a model preview has to fit beside it.
const juce::Point<int> framePlain(140, 160), frameBesidePreview(240, 160);

// The preset's model name, or its info text, as the library reads it.
juce::String infoOf(const juce::String& name, ncl::Cpar* unit)
{
    // One byte more than the text length leaves room for the terminator. A non-null `unit`
    // receives the unit stored in the preset; null leaves the target alone.
    char buffer[infoLength + 1] = {};
    Cstrref info(buffer, infoLength + 1, true);
    LibAction::extract_fx_data(name.toRawUTF8(), &info, unit);
    return juce::String::fromUTF8(buffer);
}

} // namespace

ncl::CparInt& LibFx::fxidx()
{
    // Shared with the library view for the program's life.
    static ncl::CparInt* unit = new ncl::CparInt(nullptr, "", "", 0, 1, 16);
    // Allocated once and never deleted, so the target outlives each page that listens to it.
    return *unit;
}

LibFx::LibFx(int w, int h, juce::File (*base)())
    : presetName(std::make_unique<ncl::CparStr>(nullptr, "", "", 0, 64)),
      saveButton(124, 48, picture("saveX24Y24_png"), "SAVE", false),
      loadButton(124, 48, picture("loadX24Y24_png"), "LOAD", false),
      sceneButton(124, 48, picture("updateX24Y24_png"), "UPDATE|SCENE", false),
      unitFrame(286, 88, fxidx().getPos(), nullptr, FxSlotFrame::Options{false, true, false, true}),
      modelLabel(158, 18, 14.0f, colours::lightGrey, "", juce::Justification::centred, false),
      baseFolder(base)
{
    unitFrame.notifyLevel = 1;
    addAndMakeVisible(saveButton);
    addAndMakeVisible(loadButton);
    // Added hidden, since it applies only while an effect scene is selected.
    addChildComponent(sceneButton);
    addAndMakeVisible(unitFrame);
    addAndMakeVisible(modelLabel);
    layout::apply({{"save", saveButton, {8, 4}},
                   {"load", loadButton, {8, 64}},
                   {"update scene", sceneButton, {240, 64}},
                   {"unit", unitFrame, {framePlain.x, framePlain.y}},
                   {"model", modelLabel, {24, 162}}});
    for (juce::Button* b : {static_cast<juce::Button*>(&saveButton), static_cast<juce::Button*>(&loadButton),
                            static_cast<juce::Button*>(&sceneButton)})
        b->addListener(this);
    loadButton.setEnabled(false);
    auto listen = [this](ncl::Cnode* node, int id)
    { listeners.push_back(std::make_unique<ncl::Clistener>(this, node, id)); };
    if (CE != nullptr && CE->lib != nullptr) listen(CE->lib->actshow, fxCaptionId);
    listen(media(), fxCaptionId);
    listen(&fxidx(), unitId);
    setSize(w, h);
    // Sets the SAVE caption at once instead of waiting for the first change of a listened
    // parameter.
    listener_callback(fxCaptionId, nullptr);
}

LibFx::~LibFx()
{
    // Stops callbacks before the members they touch are destroyed.
    listeners.clear();
}

// Compares the text with every row of unit 1's model list and keeps going after a hit: if rows 3
// and 7 both match, the code of row 7 is returned.
int LibFx::previewFor(const juce::String& info)
{
    ae::Cfxunit* first = unitAt(0);
    if (first == nullptr) return -1;
    int code = -1;
    for (int r = 0; r < first->mdl->steps(); ++r)
        if (const char* row = first->mdl->getEnum(r, false);
            row != nullptr && info == juce::String::fromUTF8(row))
            code = first->getModelCode(r);
    return code;
}

void LibFx::updateSelection(const FileItem* file, ce::SceneRecord* scene, const juce::String& path)
{
    presetPath = path.substring(0, 255);
    // Cleared first, so a selection that is no effect preset or scene leaves no old preview
    // behind.
    previewCode = -1;
    juce::String info;
    if (file != nullptr && file->type == fxPresetType)
    {
        presetName->setString(file->name.toRawUTF8());
        // Selecting a preset file also makes its stored unit the target.
        info = infoOf(file->filename, &fxidx());
        previewCode = previewFor(info);
        sceneButton.setVisible(false);
        sceneItem = nullptr;
        // Loading is offered only when the model was found in unit 1's list.
        loadButton.setEnabled(previewCode >= 0);
    }
    else if (scene != nullptr && scene->type == fxScene)
    {
        presetName->setString(fixed(scene->name, sizeof scene->name).toRawUTF8());
        // Scene targets count from 1 and the parameter from 0: target 5 becomes position 4.
        fxidx().setPos(scene->targets[0] - 1);
        info = fixed(scene->info, sizeof scene->info);
        previewCode = previewFor(info);
        sceneButton.setVisible(true);
        sceneItem = scene;
        loadButton.setEnabled(previewCode >= 0);
    }
    else
    {
        sceneButton.setVisible(false);
        // May be null or a scene of another type, which is why listener_callback checks the type
        // again.
        sceneItem = scene;
        loadButton.setEnabled(false);
    }
    modelLabel.setText(previewCode >= 0 ? info : juce::String(), juce::dontSendNotification);
    const juce::Point<int> at = previewCode >= 0 ? frameBesidePreview : framePlain;
    layout::apply({{"unit", unitFrame, {at.x, at.y}}});
    // Called directly because the selected scene can change while the target unit stays the same.
    listener_callback(unitId, nullptr);
    repaint();
}

void LibFx::listener_callback(int id, ncl::Cnode*)
{
    if (id == fxCaptionId)
    {
        saveButton.setText(media()->getPos() == 2 ? "SAVE|+ADD" : "SAVE");
        return;
    }
    const int unit = fxidx().getPos();
    unitFrame.setFxSlot(unit, false);
    // Enabled only if an update would change something: with a stored target of 5, position 4
    // disables the button and position 6 enables it.
    sceneButton.setEnabled(sceneItem != nullptr && sceneItem->type == fxScene &&
                           sceneItem->targets[0] - 1 != unit);
}

juce::String LibFx::loadText(int unit)
{
    ae::Cfxunit* u = unitAt(unit);
    // Position 0 means the unit is not inserted, so strip indexes start one lower: position 1 is
    // strip 0.
    const int strip = u != nullptr ? u->a_chn->getPos() - 1 : 0;
    const char* insert = u != nullptr && u->a_pos->getPos() == 0 ? "PRE" : "POST";
    return (stripText(strip) + " " + quotedName(strip) + " INSERT " + insert + " WILL BE UPDATED")
        .substring(0, 63);
}

void LibFx::load()
{
    const int unit = fxidx().getPos();
    ae::Cfxunit* u = unitAt(unit);
    // Asks only when the unit is inserted on a strip and load confirmation is on; otherwise loads
    // straight away.
    if (u == nullptr || u->a_chn->getPos() <= 0 || !confirmLoads())
    {
        loadNow();
        return;
    }
    question = userUi().ask(UserUi::CONFIRM, {"LOAD FX PRESET", loadText(unit)},
                            [this](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) loadNow();
                            });
}

void LibFx::loadNow()
{
    LibAction::load_fxpreset(juce::File(presetPath).getFileName().toRawUTF8(), fxidx().getPos(), false);
}

void LibFx::savePreset(const juce::String& name)
{
    if (name.isEmpty()) return;
    const juce::String file = name + FileBrowser::getExtension(fxPresetType, false);
    // The name is checked before it is used to look up a file in the folder.
    if (!NameEditor::acceptsName(NameEditor::EditBrowserEntry, name))
    {
        userUi().alert(UserUi::ERROR, {"FILE I/O ERROR", "WRONG FILE NAME"}, true);
        return;
    }
    if (!baseFolder().getChildFile(file).existsAsFile())
    {
        writePreset(file);
        return;
    }
    question = userUi().ask(UserUi::CONFIRM,
                            {"PRESET EXISTS", "OVERWRITE EXISTING PRESET?", "THIS ACTION CANNOT BE UNDONE"},
                            [this, file](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) writePreset(file);
                            });
}

void LibFx::writePreset(const juce::String& file)
{
    // A failed write raises its own alert and adds no scene.
    if (LibAction::save_fxpreset(file.toRawUTF8(), fxidx().getPos()) != 1) return;
    if (showEdited()) addEntry(baseFolder().getChildFile(file).getFullPathName());
}

void LibFx::fillScene(ce::SceneRecord& r, const juce::String& path)
{
    // On this page the user's chosen unit must survive, so null is passed; elsewhere the preset's
    // own unit is read into fxidx().
    const bool onPage = viewState().library.modesw->getPos() == fxTab;
    copyCut(infoOf(juce::File(path).getFileName(), onPage ? nullptr : &fxidx()), r.info, sizeof r.info);
    // Must follow infoOf, which may just have changed the target.
    r.targets[0] = fxidx().getPos() + 1;
}

void LibFx::addEntry(const juce::String& path)
{
    int at = 0;
    ce::SceneRecord* r = insertScene(at);
    // Without a new record there is nothing to fill or announce.
    if (r == nullptr) return;
    const juce::File file(path);
    copyCut(file.getFileNameWithoutExtension(), r->name, sizeof r->name);
    copyCut(path, r->file, sizeof r->file);
    r->type = fxScene;
    r->targets[0] = fxidx().getPos() + 1;
    copyCut(infoOf(file.getFileName(), nullptr), r->info, sizeof r->info);
    // Announced only after every field is filled, so that whoever reacts finds a complete scene.
    sceneInserted(at);
    libfileparts::sceneAdded(*this);
}

void LibFx::buttonClicked(juce::Button* b)
{
    if (b == &loadButton)
        load();
    else if (b == &sceneButton && sceneItem != nullptr)
    {
        sceneItem->targets[0] = fxidx().getPos() + 1;
        libfileparts::sceneAdded(*this);
        // The stored target now equals the chosen one, so this refresh disables the button again.
        listener_callback(unitId, nullptr);
    }
    else if (b == &saveButton)
    {
        // The typed name comes back through handleMessage, which passes it to savePreset.
        openSaveEditor(callOuts, this, saveButton, presetName.get(), "SAVE FX PRESET");
    }
}

void LibFx::handleMessage(const juce::Message& message)
{
    const auto* e = dynamic_cast<const CallbackEvent*>(&message);
    if (e == nullptr) return;
    if (e->type == 4 && e->value == 2) savePreset(text(*presetName));
    if (e->type != FxSlotSelect::answerType || fxslotselect == nullptr) return;
    // The same message type serves both ways: while the popup is hidden it opens it, and while it
    // is visible it is the answer and closes it.
    if (!fxslotselect->isVisible())
    {
        fxslotselect->configure(fxidx().getPos() + 1, 2, this, true);
        fxslotselect->setVisible(true);
        fxslotselect->toFront(true);
        return;
    }
    fxslotselect->setVisible(false);
    const auto* tile = dynamic_cast<const FxSlotFrame*>(e->sender);
    // Only a hit in a tile's upper zone changes the target; any other answer just closes the
    // popup.
    if (e->value == FxSlotFrame::upperZone && tile != nullptr) fxidx().setPos(tile->fxSlot);
}

void LibFx::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(colours::black));
    g.setColour(juce::Colour(colours::panelGrey));
    // Two bands with a 4 pixel gap lie behind the button rows: SAVE spans 4 to 52 within 0 to 56,
    // LOAD 64 to 112 within 60 to 116.
    g.fillRect(0, 0, getWidth(), 56);
    g.fillRect(0, 60, getWidth(), 56);
    if (previewCode < 0) return;
    paintPreview(g, 160, previewCode);
}
