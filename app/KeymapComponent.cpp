/*
 * Carries out the editor's keyboard commands and keeps the user's key map file. perform() looks an
 * id up in the command table and then acts on the shared model or on the main component; ids
 * without a case of their own go on to the SD card or window commands. A key map is restored by
 * checking the file's entries against the registered commands and handing the rest to the
 * framework, so the commands must be registered before readKeyMap() runs.
 */
#include "app/KeymapComponent.h"

#include "app/AppCommands.h"
#include "app/ChannelSection.h"
#include "app/FaderSection.h"
#include "app/MainComponent.h"
#include "app/VEXOEditApplication.h"
#include "core/file_aside.h"
#include "core/regular_file.h"
#include "core/sdlconsole.h"
#include "core/user_folders.h"
#include "core/user_notice.h"
#include "gui/base/Page.h"
#include "gui/base/ViewState.h"
#include "gui/dialogs/SetupIconColName.h"
#include "library/libaction.h"
#include "model/audio/ae.h"
#include "model/audio/ae_cards.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_lookup.h"
#include "model/audio/ae_sdrecorder.h"
#include "model/control/ce.h"

namespace
{

using namespace appcmd;

constexpr int userLayerIndex = 9;
constexpr int lastLayerIndex = 10;

// Step values of the console's transport enumerations.
constexpr int actionStop = 1;
constexpr int playerPlay = 2;
constexpr int playerPause = 3;
constexpr int playerNext = 4;
constexpr int playerPrev = 5;
constexpr int playerStatePlay = 1;
constexpr int recorderRec = 2;
constexpr int sdStop = 0;
constexpr int sdPlayPause = 1;
constexpr int sdPlay = 2;
constexpr int sdStatePlay = 2;

// Show playback steps of the editor's own library.
enum Goopt
{
    goGo = 0,
    goPrev = 2,
    goNext = 3,
    goGoPrev = 4,
    goGoNext = 5
};
constexpr int libraryActionGo = 3;

// Reads the models without a null test, so callers rely on perform() having returned early while
// AE or CE is null.
ae::Cchannel* selectedChannel()
{
    return AE->strips[CE->selidx->getPos()];
}

// Blocks that a model may not have built read as absent, and their commands do nothing.
void clickAt(ncl::Cnode* top, const char* path)
{
    if (ncl::Cpar* p = ae::parAt(top, path)) p->click();
}

void setAt(ncl::Cnode* top, const char* path, int step)
{
    if (ncl::Cpar* p = ae::parAt(top, path)) p->setPos(step);
}

// The fader keys act on the level that the master target names: a send of the selected strip, or
// its fader. A strip without that send is left alone.
void stepLevel(int direction)
{
    ae::Cchannel* strip = selectedChannel();
    const int b = CE->local->busmaster->getPos();
    const int k = strip->kind;
    const bool fine = CE->guiprefs->fdrfine->getPos() > 0;
    ncl::CparLevel* send = nullptr;
    // Which level is meant depends on the target b and the strip's kind. For kinds up to BUS, 0 to
    // 15 picks sends[b] and 16 to 19 picks mains[b - 16], so 17 is mains[1]. For kinds up to MAIN,
    // 20 to 27 picks sends[b - 4], so 20 is sends[16]. Anything else clears toSend and means the
    // fader. A missing send leaves send null while toSend stays true, which keeps the key from
    // moving the fader instead.
    bool toSend = true;
    if (k <= ae::BUS && b <= 15)
        send = strip->sends[b] != nullptr ? strip->sends[b]->lvl : nullptr;
    else if (k <= ae::BUS && b <= 19)
        send = strip->mains[b - 16] != nullptr ? strip->mains[b - 16]->lvl : nullptr;
    else if (k <= ae::MAIN && b >= 20 && b <= 27)
        send = strip->sends[b - 4] != nullptr ? strip->sends[b - 4]->lvl : nullptr;
    else
        toSend = false;

    if (toSend)
    {
        if (send != nullptr) send->step(direction * (fine ? 1 : 2));
    }
    else
    {
        // A fader press is six times a send press: 12 steps against 2, or 6 against 1 in fine
        // mode.
        strip->fdr->step(direction * (fine ? 6 : 12));
    }
}

// The console's show (through its library node) steps its own scene cursor and is told to go by
// number. Playback of the editor's own show belongs to the library actions, which have none yet.
void stepShow(Goopt opt)
{
    if (viewState().library.mediasw->getPos() != 0) return;
    ce::Clibrary* lib = CCE->lib;
    if (opt == goNext || opt == goGoNext) lib->scenenum->step(1);
    if (opt == goPrev || opt == goGoPrev) lib->scenenum->step(-1);
    if (opt == goGo || opt == goGoNext || opt == goGoPrev)
    {
        // The go number is the cursor position plus one, so position 4 sends 5. It is written
        // before the action that uses it. goNext and goPrev never get here: they only move the
        // cursor.
        lib->actionidx->setInt(lib->scenenum->getPos() + 1);
        lib->action->setPos(libraryActionGo);
    }
}

void sdPlayPauseToggle(int card)
{
    const bool playing = AE->cards->status[card]->state->getPos() == sdStatePlay;
    // Only a playing card gets sdPlayPause; any other state gets a plain sdPlay.
    AE->cards->ctl[card]->control->setPos(playing ? sdPlayPause : sdPlay);
}

void runSdCommand(juce::CommandID id)
{
    // The second card's ids lie sdCardStride above the first card's, in the same order. Taking the
    // stride off lets one switch serve both: sd1Stop + sdCardStride gives card 1 and the case
    // sd1Stop.
    const int card = id >= sd1PrevSession + sdCardStride ? 1 : 0;
    switch (id - card * sdCardStride)
    {
    case sd1PrevSession:
        ae::prevSession(card);
        break;
    case sd1NextSession:
        ae::nextSession(card);
        break;
    case sd1PlayPause:
        sdPlayPauseToggle(card);
        break;
    case sd1Stop:
        AE->cards->ctl[card]->control->setPos(sdStop);
        break;
    case sd1PrevMarker:
        ae::prevMarker(card);
        break;
    case sd1NextMarker:
        ae::nextMarker(card);
        break;
    default:
        break;
    }
}

} // namespace

void KeymapComponent::getAllCommands(juce::Array<juce::CommandID>& ids)
{
    for (const Command& c : commands()) ids.add(c.id);
}

void KeymapComponent::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const Command* c = find(id);
    if (c == nullptr) return;
    info.setInfo(c->name, "", categoryNames[c->category], 0);
    // resetToDefaultMappings() takes the default keys from here, so the key map file, which stores
    // differences, depends on them.
    info.addDefaultKeypress(c->key.getKeyCode(), c->key.getModifiers());
}

// The argument is a step of 1 or -1, or one of FaderSection's firstStrip and lastStrip values,
// which travel through the same parameter.
void KeymapComponent::selectStrip(int step)
{
    if (owner != nullptr) owner->getFaderSection()->setActiveChannelStrip(step);
}

void KeymapComponent::editNameAndColour()
{
    if (owner == nullptr) return;
    auto editor = std::make_unique<SetupIconColName>();
    editor->setChannel(CE->selidx->getPos());
    juce::CallOutBox::launchAsynchronously(std::move(editor),
                                           owner->getTopLevelComponent()->getScreenBounds(), nullptr);
}

void KeymapComponent::runWindowCommand(juce::CommandID id)
{
    // Each block of windows has consecutive ids, so the offset from its first id is the window's
    // index: toggleFx1 + 15 is effect window 15. toggleVirtualSurface is tested on its own and is
    // surface 6, after the 0 to 5 of the block before it. The recorder commands do nothing without
    // a connected console.
    if (owner == nullptr) return;
    if (id >= toggleCustomControls1 && id < toggleCustomControls1 + 4)
        owner->showCustomControlWindow(id - toggleCustomControls1, true);
    else if (id >= toggleLeftSurface && id < toggleLeftSurface + 6)
        owner->showSurfaceWindow(id - toggleLeftSurface, true);
    else if (id == toggleVirtualSurface)
        owner->showSurfaceWindow(6, true);
    else if (id >= toggleFx1 && id < toggleFx1 + 16)
        owner->showFxWindow(id - toggleFx1, true);
    else if (id == toggleUsbRecorder && CcontrolEngine::isOnline())
        owner->showUsbRecorder(true);
    else if (id == toggleSdRecorder && CcontrolEngine::isOnline())
        owner->showSdRecorder(true);
}

bool KeymapComponent::perform(juce::CommandID id)
{
    const Command* c = find(id);
    if (c == nullptr) return false;
    // A command from the table counts as handled even before the models exist, so the framework
    // does not offer it to another target.
    if (AE == nullptr || CE == nullptr) return true;

    ncl::Cpar* layer = CE->guiprefs->surface[8]->layer;
    const int page = CE->pageidx->getPos();
    switch (id)
    {
    case showHome:
    case showMixview:
    case showEffects:
    case showMeters:
    case showRouting:
    case showSetup:
    case showMonitor:
    case showLibrary:
    case showAssign:
    case showCcEdit:
        // The distance from showHome indexes pages::buttons(), so these ids must stay consecutive
        // and in the order of that table; showHome itself is entry 0.
        CE->pageidx->setPos(pages::number(pages::buttons()[static_cast<size_t>(id - showHome)].page));
        break;
    case stripPagesUp:
        if (owner != nullptr && pages::canPageStrip(page, -1))
            owner->getChannelSection()->toggleChannelStrip(-1);
        break;
    case stripPagesDown:
        if (owner != nullptr && pages::canPageStrip(page, 1))
            owner->getChannelSection()->toggleChannelStrip(1);
        break;
    case toggleMasterWidth:
        CE->guiprefs->maincompact->click();
        break;
    case openSave:
        LibAction::saveSnapshot(true);
        break;
    case openLoad:
        LibAction::loadSnapshot(true);
        break;
    case nextStrip:
        selectStrip(1);
        break;
    case prevStrip:
        selectStrip(-1);
        break;
    case firstStrip:
        selectStrip(FaderSection::firstStrip);
        break;
    case lastStrip:
        selectStrip(FaderSection::lastStrip);
        break;
    case nextLayer:
        if (layer->getPos() < lastLayerIndex) layer->step(1);
        break;
    case prevLayer:
        layer->step(-1);
        break;
    case userLayer1:
        layer->setPos(userLayerIndex);
        break;
    case userLayer2:
        layer->setPos(userLayerIndex + 1);
        break;
    case editNameAndColor:
        editNameAndColour();
        break;
    case toggleMute:
        selectedChannel()->mute->click();
        break;
    case toggleSolo:
        selectedChannel()->solo->click();
        break;
    case toggleEq:
        clickAt(selectedChannel(), "eq.on");
        break;
    case toggleGate:
        clickAt(selectedChannel(), "gate.on");
        break;
    case toggleComp:
        clickAt(selectedChannel(), "dyn.on");
        break;
    case toggleIns1:
        clickAt(selectedChannel(), "preins.on");
        break;
    case toggleIns2:
        clickAt(selectedChannel(), "postins.on");
        break;
    case faderUp:
        stepLevel(1);
        break;
    case faderDown:
        stepLevel(-1);
        break;
    case sceneNext:
        stepShow(goNext);
        break;
    case scenePrev:
        stepShow(goPrev);
        break;
    case sceneGo:
        stepShow(goGo);
        break;
    case goSceneNext:
        stepShow(goGoNext);
        break;
    case goScenePrev:
        stepShow(goGoPrev);
        break;
    case usbStop:
        setAt(AE, "play.$action", actionStop);
        setAt(AE, "rec.$action", actionStop);
        break;
    case usbPlayPause:
        setAt(AE, "play.$action",
              ae::stepOf(AE, "play.$actstate") == playerStatePlay ? playerPause : playerPlay);
        break;
    case usbPrev:
        setAt(AE, "play.$action", playerPrev);
        break;
    case usbNext:
        setAt(AE, "play.$action", playerNext);
        break;
    case usbRec:
        setAt(AE, "rec.$action", recorderRec);
        break;
    case increaseSize:
        CE->guiprefs->guiscale->adjust(0.005f, false);
        break;
    case decreaseSize:
        CE->guiprefs->guiscale->adjust(-0.005f, false);
        break;
    case resetSize:
        CE->guiprefs->guiscale->set(1.0f);
        break;
    case talkbackA:
        clickAt(AE, "cfg.talk.A.$on");
        break;
    case talkbackB:
        clickAt(AE, "cfg.talk.B.$on");
        break;
    default:
        // The SD commands are told apart by their table category rather than by id; whatever else
        // has no case above is tried as a window command.
        if (c->category == sd1Recorder || c->category == sd2Recorder)
            runSdCommand(id);
        else
            runWindowCommand(id);
        break;
    }
    return true;
}

juce::File KeymapComponent::keyMapFile()
{
    return userfolders::editorFolder().getChildFile("vexo_edit.keys");
}

void KeymapComponent::readKeyMap()
{
    // A missing file is the first start, an empty one holds nothing to keep; a device or a FIFO in
    // its place is refused like a damaged file.
    const juce::File file = keyMapFile();
    if (readKeyMap(*getGlobalCommandManager()->getKeyMappings(), file) || !file.exists() ||
        (fio::isRegularFile(file) && file.getSize() == 0))
        return;
    // Reached only for something that exists, could not be used and is not a plain empty file. An
    // empty result means it was not moved, and the notice then says it was left as it is.
    const juce::File aside = set_file_aside(file);
    cns->fmt("Key map %s could not be read; the default keys are in use.\n",
             file.getFullPathName().toRawUTF8());
    notice::tellOnce("key-map", notice::Kind::Warning, "KEY MAP DAMAGED, DEFAULT KEYS IN USE",
                     aside != juce::File() ? "KEPT AS " + aside.getFileName() : "LEFT AS IT IS");
}

bool KeymapComponent::writeKeyMap()
{
    const juce::File file = keyMapFile();
    return notice::reportSave(writeKeyMap(*getGlobalCommandManager()->getKeyMappings(), file), "KEY MAP",
                              file.getParentDirectory().getFullPathName());
}

const XmlBounds KeymapComponent::keyMapBounds{256 * 1024, 8};

bool KeymapComponent::readKeyMap(juce::KeyPressMappingSet& keys, const juce::File& file)
{
    const std::unique_ptr<juce::XmlElement> xml = readBoundedXml(file, keyMapBounds);
    return xml != nullptr && applyKeyMap(keys, *xml);
}

bool KeymapComponent::applyKeyMap(juce::KeyPressMappingSet& keys, const juce::XmlElement& xml)
{
    if (!xml.hasTagName("KEYMAPPINGS")) return false;
    // The file is the user's to edit: a mapping for a command that no longer exists is dropped
    // rather than handed to the framework, which would refuse it with an assertion. The entries are
    // linked in at the front, from the last one: appending walks the whole list each time.
    juce::XmlElement known(xml.getTagName());
    // The attributes go along because restoreFromXml() reads from them whether the entries are
    // laid over the defaults or over an empty set.
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        known.setAttribute(xml.getAttributeName(i), xml.getAttributeValue(i));
    std::vector<const juce::XmlElement*> entries;
    for (auto* entry : xml.getChildIterator())
    {
        // Ids are stored as hexadecimal text. Only MAPPING entries are checked; others, such as
        // UNMAPPING, go through unchanged.
        const juce::CommandID id = entry->getStringAttribute("commandId").getHexValue32();
        if (entry->hasTagName("MAPPING") && keys.getCommandManager().getCommandForID(id) == nullptr) continue;
        entries.push_back(entry);
    }
    // Going backwards keeps the file's order: for a, b, c the list grows as c, then b c, then a b
    // c. The entries are copied, since known deletes its children and xml keeps its own.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        known.prependChildElement(new juce::XmlElement(**it));
    return keys.restoreFromXml(known);
}

bool KeymapComponent::writeKeyMap(juce::KeyPressMappingSet& keys, const juce::File& file)
{
    // The argument true asks for the differences from the defaults only, so a later change of a
    // default key still reaches users who never touched that one.
    const std::unique_ptr<juce::XmlElement> xml = keys.createXml(true);
    if (xml == nullptr) return false;
    // The result is not tested here: if the folder cannot be made, writeTo() fails and returns
    // false.
    file.getParentDirectory().createDirectory();
    return xml->writeTo(file);
}
