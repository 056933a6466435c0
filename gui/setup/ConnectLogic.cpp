#include "gui/setup/ConnectLogic.h"

#include "core/ncl_par.h"
#include "core/thread_check.h"
#include "core/user_ui.h"
#include "gui/dialogs/AlertUi.h"
#include "link/meter_handler.h"
#include "link/vexo_handler.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/audio/ae_config.h"
#include "model/audio/ae_insert.h"
#include "model/audio/ae_stat.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/meter_requests.h"
#include "model/audio/midi_surfaces.h"
#include "model/control/ce.h"
#include "model/control/locals.h"

#include <juce_events/juce_events.h>

namespace
{
// Waits between the first link steps, so that the console takes them in order.
constexpr int stepGapMs = 50;
// Strips 1..48 (input channels and aux) can be renamed and coloured from the editor while online.
constexpr int customisableStrips = 48;
constexpr int linkInputChannels = 40;
constexpr int linkBusSends = 16;

enum ConnectListenerId
{
    linkStatusId = 0,
    modelTextId = 6,
    modelId = 7
};

ConnectLogic* current = nullptr;

Csetnetwork* network()
{
    return CE->local->setup->network;
}

Clocalprefs* prefs()
{
    return CE->guiprefs;
}

bool isSet(ncl::Cpar* par)
{
    return par != nullptr && par->getPos() != 0;
}

ncl::Cpar* parAt(ncl::Cnode* from, const char* path)
{
    if (from == nullptr) return nullptr;
    ncl::Cnode* node = from->seek(path);
    return node != nullptr && !node->isNode() ? static_cast<ncl::Cpar*>(node) : nullptr;
}

void writable(ncl::Cnode* node)
{
    if (node != nullptr) node->readonly(false);
}

void notifyNode(ncl::Cnode* node)
{
    if (node != nullptr) node->notify();
}

// Rows by card type: input group, output group.
const char* const cardInputNames[] = {"", "VLIVE PLAY", "VDANTE IN", "VMADI IN", "VDWSG IN"};
const char* const cardOutputNames[] = {"", "VLIVE REC", "VDANTE OUT", "VMADI OUT", "VDWSG OUT"};
const char* const cardTypeNames[] = {"NO CARD", "VEXO LIVE", "VEXO DANTE", "VEXO MADI", "VEXO DWSG"};
constexpr int cardTypes = 5;
const char* const offlineCardName = "EXP CARD";

void checkPlayers()
{
    MidiSurfaces* surfaces = midiCom.load();
    if (surfaces == nullptr || surfaces->tavix[0] == nullptr) return;
    for (int source = 0; source < 3; source++) surfaces->tavix[0]->check_player(source);
}

// The analyser's reported source, tap and decay become what the dump asked of it: the console
// reports them only when they change, so an analyser already set that way says nothing. They are
// written as the link's decoder writes the console's reports, so that they are not sent back as
// changes to values that only the console sets.
void takeAskedAnalyser()
{
    ae::Crtacfg* rta = AE->cfg->rta;
    const int asConsole = ruv::svr != nullptr ? ruv::svr->handler.id + 1 : 0;
    // The reported source's steps start at 1: step (asked value - 1) holds the asked value.
    rta->src->setPos(static_cast<int>(rta->rtasrc->value.load()) - 1, false, asConsole);
    rta->tap->setPos(rta->rtatap->getPos(), false, asConsole);
    rta->dec->setPos(rta->rtadecay->getPos(), false, asConsole);
}

// The reason, when there is one, on a line of its own above the box's own message.
juce::String withReason(const juce::String& reason, const juce::String& message)
{
    return reason.isEmpty() ? message : reason + "\n" + message;
}
} // namespace

ConnectLogic::ConnectLogic()
    : alive(std::make_shared<std::atomic<bool>>(true)), clock(&juce::Time::getMillisecondCounter),
      schedule([](int ms, std::function<void()> fn) { juce::Timer::callAfterDelay(ms, std::move(fn)); })
{
    current = this;
    ncl::ClistenCallbackHandler* handler = this;
    ruv::setConsoleLostHook(&ConnectLogic::lostHook);
    statusListener = std::make_unique<ncl::Clistener>(handler, network()->status, linkStatusId);
    modelTextListener = std::make_unique<ncl::Clistener>(handler, AE->syscfg->cnsmdl, modelTextId);
    modelListener = std::make_unique<ncl::Clistener>(handler, prefs()->vexoModel, modelId);
    cardNames();
}

ConnectLogic::~ConnectLogic()
{
    *alive = false;
    if (current == this)
    {
        current = nullptr;
        ruv::setConsoleLostHook(nullptr);
    }
    if (worker.joinable()) worker.join();
}

bool ConnectLogic::firmwareAccepted(const juce::String& firmware)
{
    const char* text = firmware.toRawUTF8();
    const auto first = static_cast<unsigned char>(text[0]);
    if (first > '3') return true;
    if (first != '3' || text[1] == 0) return false;
    return static_cast<unsigned char>(text[2]) > '0';
}

void ConnectLogic::connect_device()
{
    VEXO_MESSAGE_THREAD_ONLY();
    connectActive(false);
}

void ConnectLogic::reconnect_device()
{
    VEXO_MESSAGE_THREAD_ONLY();
    connectActive(true);
}

void ConnectLogic::connectActive(bool automatic)
{
    if (state != Phase::offline || workerBusy) return;
    Csetnetwork* net = network();
    if (net->status->getPos() != 1)
    {
        gooffline();
        CE->local->tryreconnect->setPos(0);
        return;
    }
    net->console->setString(active.model.toRawUTF8());
    net->version->setString(active.firmware.toRawUTF8());
    net->ipaddr->setString(active.address.toRawUTF8());
    net->connect->setPos(1);
    if (!automatic) endReconnectSeries();
    automaticAttempt = automatic;
    seriesAttempt = automatic && series.active();
    if (seriesAttempt)
    {
        series.attempted();
        seriesChanged();
    }
    if (firmwareAccepted(active.firmware))
        goonline();
    else
    {
        gooffline();
        userUi().message(UserUi::Icon::warning, "Incompatible Mixer Firmware!",
                         "Please update to the latest version", "Ok");
    }
    CE->local->tryreconnect->setPos(0);
}

void ConnectLogic::goonline()
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (state != Phase::offline || workerBusy) return;
    ++attempt;
    setPhase(Phase::connecting);
    setBusy(true);
    // The page may choose another row meanwhile; this attempt keeps its console.
    target = active;
    const juce::String address = target.address;
    auto made = std::make_shared<bool>(false);
    const unsigned thisAttempt = attempt;
    runOnWorker([address, made] { *made = ruv::connectConsole(address); },
                [this, made, thisAttempt]
                {
                    setBusy(false);
                    if (thisAttempt == attempt)
                        connected(*made);
                    else if (*made)
                        // Went offline while connecting: close what the worker opened.
                        ruv::disconnectConsole();
                });
}

void ConnectLogic::connected(bool made)
{
    if (!made)
    {
        attemptFailed();
        return;
    }
    CcontrolEngine::setOnline(true);
    if (seriesAttempt)
    {
        series.connected(clock());
        seriesChanged();
    }
    makeConsoleParamsWritable();
    const int model = target.model == "vexo-compact" ? 2 : (target.model == "vexo-rack" ? 1 : 0);
    prefs()->vexoModel->setPos(model);
    prefs()->ipaddr->setString(target.address.toRawUTF8());
    prefs()->ipname->setString(target.name.toRawUTF8());
    network()->status->setPos(2);
    setPhase(Phase::online);
    ruv::setMeterUdpPort();
    later(stepGapMs, [this] { afterMeterPort(); });
}

void ConnectLogic::attemptFailed()
{
    // Online only with a connection that stands.
    gooffline();
    const juce::String title = juce::translate("No connection");
    const juce::String why = juce::translate("The console does not answer at ") + target.address;
    if (!automaticAttempt || !isSet(prefs()->autoconnect))
    {
        endReconnectSeries();
        userUi().message(UserUi::Icon::warning, title, why);
        return;
    }
    // A console that answers discovery but takes no connection yet (one that is starting) is tried
    // again after the series' wait, as one that was lost; the first failure tells, the page the rest.
    const bool told = series.active() || lossBox;
    CE->local->tryreconnect->setPos(1);
    series.failed(why, clock());
    seriesChanged();
    if (!told) showLossMessage(title, why);
    // Status 0 empties the discovery list; the console is connected when it is listed again.
    network()->status->setPos(0);
}

void ConnectLogic::showLossMessage(const juce::String& title, const juce::String& text)
{
    lossBox = true;
    lossTitle = title;
    userUi().message(UserUi::Icon::warning, title, text, {}, lossClosed());
}

std::function<void()> ConnectLogic::lossClosed()
{
    return [this, token = alive]
    {
        if (!token->load()) return;
        lossBox = false;
        // A console listed again while the box was open is connected now.
        if (state == Phase::offline && isSet(CE->local->tryreconnect) && onReconnectAsked) onReconnectAsked();
    };
}

void ConnectLogic::closeLossMessage()
{
    if (lossBox && lossTitle.isNotEmpty()) AlertUi::closeMessage(lossTitle);
}

void ConnectLogic::afterMeterPort()
{
    ruv::subscribeDefaultMeters();
    later(stepGapMs, [this] { synchroniseOnConnect(); });
}

void ConnectLogic::synchroniseOnConnect()
{
    Clocalprefs* p = prefs();
    const auto gap = [this] { later(stepGapMs, [this] { afterSync(); }); };
    // A synchronisation ends when the console has taken the dump or sent all of its answer: a
    // change made before that would otherwise be overwritten by an older value still on its way.
    const auto synced = [this] { afterConsole([this] { afterSync(); }); };
    if (isSet(p->autosync))
    {
        network()->sync->setPos(1);
        if (isSet(p->syncdir) && seriesAttempt && series.wholeStatePushed())
        {
            // The console was given the whole state once for this cause and has kept it: it gets
            // what the editor changed since, and its answer brings what it changed itself.
            ruv::sendOfflineChanges();
            ruv::requestData();
            synced();
        }
        else if (isSet(p->syncdir))
        {
            // Pushed once the console has taken it: a dump into a link that died unnoticed is sent
            // again at the next attempt.
            const bool ofSeries = seriesAttempt;
            startDump(
                [this, ofSeries]
                {
                    afterConsole(
                        [this, ofSeries]
                        {
                            if (ofSeries) series.statePushed();
                            afterSync();
                        });
                });
        }
        else
        {
            ruv::requestData();
            synced();
        }
        return;
    }
    const unsigned thisAttempt = attempt;
    auto valid = [this, thisAttempt, token = alive] { return token->load() && thisAttempt == attempt; };
    // 1: the first button, 2: the second, 0: cancel or a closed box.
    userUi().askBox(
        UserUi::Icon::question, juce::translate("Synchronize (recommended)"),
        juce::translate("Do you want to transfer current settings?"),
        {juce::translate("Mixer -> PC"), juce::translate("PC -> Mixer"), juce::translate("Cancel")},
        [this, valid, gap, synced](int answer)
        {
            if (!valid()) return;
            if (answer == mixerToPc)
            {
                prefs()->syncdir->setPos(0);
                network()->sync->setPos(1);
                ruv::requestData();
                synced();
            }
            else if (answer == pcToMixer)
                userUi().askBox(UserUi::Icon::question, juce::translate("Synchronize from PC"),
                                juce::translate("Mixer parameters will be set to current Edit settings!"),
                                {juce::translate("Continue"), juce::translate("Cancel")},
                                [this, valid, gap, synced](int go)
                                {
                                    if (!valid()) return;
                                    if (go == 0)
                                    {
                                        gap();
                                        return;
                                    }
                                    prefs()->syncdir->setPos(1);
                                    network()->sync->setPos(1);
                                    startDump(synced);
                                });
            else
                gap();
        });
}

void ConnectLogic::afterConsole(std::function<void()> fn)
{
    const unsigned thisAttempt = attempt;
    ruv::afterConsoleCaughtUp(
        [this, fn, thisAttempt, token = alive]
        {
            if (token->load() && thisAttempt == attempt) fn();
        });
}

void ConnectLogic::startDump(std::function<void()> then)
{
    setBusy(true);
    const unsigned thisAttempt = attempt;
    runOnWorker([] { ruv::dumpAllData(); },
                [this, then, thisAttempt]
                {
                    setBusy(false);
                    if (thisAttempt == attempt && then) then();
                });
}

void ConnectLogic::afterSync()
{
    if (isSet(prefs()->syncdir))
    {
        takeAskedAnalyser();
        // The console keeps these values to itself; the editor's copy asks for them.
        for (const char* path :
             {"play.$pos", "play.$total", "play.$actlist", "play.$actidx", "play.$format", "play.$channels",
              "play.$resolution", "play.$rate", "play.$song", "play.$actfile", "play.$actstate", "rec.$time",
              "rec.$actstate", "rec.$actfile"})
            ruv::requestParam(parAt(AE, path));
        ruv::requestParam(AE->syscfg->usbspd_act);
        for (ae::Ciostat* port : AE->stat->ports)
        {
            ruv::requestParam(port->stat);
            ruv::requestParam(port->dev);
        }
        ruv::requestParam(AE->stat->lk_stat);
        ruv::requestParam(AE->stat->lk_devices);
    }
    CE->pageidx->notify();
    CE->selidx->notify();
    prefs()->maincompact->notify();
    cardNames();
    ruv::requestParam(parAt(AE, "cards.$type"));
    ruv::requestParam(AE->syscfg->opt_mod);
    if (ncl::Cnode* songs = AE->seek("play.$songs")) ruv::requestNode(songs);
    if (ncl::Cnode* scenes = CCE != nullptr ? CCE->seek("lib.$scenes") : nullptr) ruv::requestNode(scenes);
    // Whatever text follows is the console's answer.
    ownModelText.clear();
    AE->syscfg->cnsmdl->setString("ModelRequest");
    checkPlayers();
    if (onSynchronised) onSynchronised();
}

void ConnectLogic::gooffline()
{
    VEXO_MESSAGE_THREAD_ONLY();
    // Steps still pending from the attempt are dropped.
    ++attempt;
    const bool wasConnecting = state == Phase::connecting;
    CcontrolEngine::setOnline(false);
    Csetnetwork* net = network();
    net->status->setPos(hasRows && hasRows() ? 1 : 0);
    net->connect->setPos(0);
    net->sync->setPos(0);
    // A connect still running is closed by its own completion.
    if (!wasConnecting) ruv::disconnectConsole();
    setPhase(Phase::offline);
    cardNames();
    notifyNode(AE->seek("cards.$type"));
    AE->syscfg->opt_mod->setPos(0);
    checkPlayers();
}

void ConnectLogic::synchronize()
{
    VEXO_MESSAGE_THREAD_ONLY();
    if (network()->status->getPos() != 2 || state != Phase::online) return;
    if (isSet(prefs()->syncdir))
        startDump({});
    else
        ruv::requestData();
    network()->sync->setPos(1);
}

void ConnectLogic::listener_callback(int id, ncl::Cnode*)
{
    if (id == linkStatusId)
    {
        // The meter time-out reports a silent console as status 1 while online.
        if (state == Phase::online && network()->status->getPos() == 1)
            ruv::consoleLost(ruv::MeterHandler::silentReason);
    }
    else if (id == modelTextId)
        consoleModelText();
    else if (id == modelId)
        modelChanged();
}

bool ConnectLogic::lostHook(const char* why)
{
    return current != nullptr && current->connectionLost(why);
}

bool ConnectLogic::connectionLost(const char* why)
{
    if (state != Phase::online) return false;
    Clocalprefs* p = prefs();
    // One box at a time: a loss while the box about the last one is still open adds none.
    bool show = isSet(p->showdisconnect) && !lossBox;
    const juce::String reason = why != nullptr ? juce::String(why) : juce::String();
    auto closed = lossClosed();
    // One box for a series of automatic reconnections: the page keeps the reason and the attempts,
    // and a later loss of the series tells nothing more.
    bool toldBefore = false;
    if (isSet(p->autoconnect))
    {
        CE->local->tryreconnect->setPos(1);
        series.lost(reason, clock());
        seriesChanged();
        toldBefore = series.lossCount() > 1;
        show = show && !toldBefore;
        if (show)
            showLossMessage(juce::translate("    Lost connection!"),
                            withReason(reason, juce::translate("Auto reconnect is active.")));
    }
    else if (show)
    {
        endReconnectSeries();
        lossBox = true;
        lossTitle.clear();
        userUi().askBox(UserUi::Icon::question, juce::translate("       Lost connection!"),
                        withReason(reason, juce::translate("         Try to reconnect?")),
                        {juce::translate("Try reconnect"), juce::translate("Cancel")},
                        [this, closed, token = alive](int again)
                        {
                            if (token->load() && again != 0) CE->local->tryreconnect->setPos(1);
                            closed();
                        });
    }
    else
        endReconnectSeries();
    gooffline();
    // Status 0 empties the discovery list; the remembered console is found again from scratch.
    network()->status->setPos(0);
    return toldBefore || (show && why != nullptr);
}

void ConnectLogic::endReconnectSeries()
{
    seriesAttempt = false;
    if (!series.active()) return;
    series.clear();
    seriesChanged();
}

bool ConnectLogic::reconnectDue(std::function<void()> retry)
{
    const uint32_t left = series.active() ? series.remainingMs(clock()) : 0;
    if (left == 0) return true;
    if (!retryPending)
    {
        retryPending = true;
        schedule(static_cast<int>(left),
                 [this, retry = std::move(retry), token = alive]
                 {
                     if (!token->load()) return;
                     retryPending = false;
                     if (retry) retry();
                 });
    }
    return false;
}

void ConnectLogic::seriesChanged()
{
    if (onSeriesChanged) onSeriesChanged();
}

void ConnectLogic::setBusy(bool on)
{
    if (on && busy == nullptr)
        busy = std::make_unique<BusySection>();
    else if (!on)
        busy.reset();
}

void ConnectLogic::setPhase(Phase p)
{
    state = p;
    if (onPhaseChanged) onPhaseChanged(p);
}

void ConnectLogic::makeConsoleParamsWritable()
{
    for (int s = 0; s < customisableStrips; s++)
    {
        ae::Cchannel* strip = AE->strips[s];
        if (strip == nullptr) continue;
        for (ncl::Cnode* par : std::initializer_list<ncl::Cnode*>{strip->col, strip->namePar, strip->icon,
                                                                  strip->pan, strip->wid})
            writable(par);
        if (s < linkInputChannels && strip->postins != nullptr) writable(strip->postins->find("ins"));
        for (int b = 0; b < linkBusSends; b++)
            if (ae::Cchsend* send = strip->sends[b])
            {
                writable(send->find("pan"));
                writable(send->find("mode"));
            }
    }
}

void ConnectLogic::cardNames()
{
    if (!CcontrolEngine::isOnline())
    {
        AE->setCardName(offlineCardName, offlineCardName, offlineCardName);
        return;
    }
    ncl::Cpar* type = parAt(AE, "cards.$type");
    const int t = type != nullptr ? juce::jlimit(0, cardTypes - 1, type->getPos()) : 0;
    AE->setCardName(cardTypeNames[t], cardOutputNames[t], cardInputNames[t]);
}

void ConnectLogic::consoleModelText()
{
    const juce::String text = juce::String::fromUTF8(AE->syscfg->cnsmdl->getString(false));
    // The text this editor wrote for its own choice may be told late, after going online chose the
    // console's model: it says nothing of the console.
    if (text == ownModelText) return;
    // Only a model text moves the model: the request text and unknown texts leave it as it is.
    for (int pos = 2; pos >= 0; pos--)
        if (text == Clocalprefs::vexoModelStrings[3 + pos])
        {
            if (prefs()->vexoModel->getPos() != pos) prefs()->vexoModel->setPos(pos);
            return;
        }
}

void ConnectLogic::modelChanged()
{
    if (CcontrolEngine::isOnline()) return;
    const int pos = juce::jlimit(0, 2, prefs()->vexoModel->getPos());
    const char* text = Clocalprefs::vexoModelStrings[3 + pos];
    ownModelText = text;
    if (juce::String::fromUTF8(AE->syscfg->cnsmdl->getString(false)) != text)
        AE->syscfg->cnsmdl->setString(text);
}

void ConnectLogic::later(int ms, std::function<void()> fn)
{
    const unsigned thisAttempt = attempt;
    juce::Timer::callAfterDelay(ms,
                                [this, fn, thisAttempt, token = alive]
                                {
                                    if (token->load() && thisAttempt == attempt) fn();
                                });
}

void ConnectLogic::runOnWorker(std::function<void()> work, std::function<void()> then)
{
    if (worker.joinable()) worker.join();
    workerBusy = true;
    worker = std::thread(
        [this, work, then, token = alive]
        {
            work();
            juce::MessageManager::callAsync(
                [this, then, token]
                {
                    if (!token->load()) return;
                    workerBusy = false;
                    then();
                });
        });
}
