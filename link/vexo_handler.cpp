/*
 * Carries the node protocol between the editor's tree and the console. Bytes that arrive on the
 * node channel go to the decoder, whose answers leave through a buffering stream; changes in the
 * tree arrive through the root's change callback and leave as packets. Requests, change packets
 * and the dump are queued and reported to the reply order under one lock, sendOrder, so the two
 * sequences agree. After a loss the same callback slot only collects parameters, to be sent or
 * forgotten later.
 */
#include "link/vexo_handler.h"

#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sdlconsole.h"
#include "link/vexo_requests.h"
#include "link/vexo_server.h"
#include "model/audio/ae.h"
#include "model/audio/ae_sysconfig.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"

#include <string>

namespace ruv
{

juce::CriticalSection tcptxlock;

namespace
{
// A growable byte stream: change packets and the dump are built here before they are sent.
class Cpacket : public Cbinarystream
{
public:
    void putbyte(unsigned char b) override { bytes.push_back(b); }
    std::vector<unsigned char> bytes;
};

void dumpAt(ncl::Cnode* top, const char* path, Cbinarystream* out)
{
    if (top == nullptr) return;
    if (ncl::Cnode* n = top->seek(path)) n->dump(out, true, false);
}

// Siblings form a ring: the last child's next is the first child again. The loop therefore tests
// after the step, and the check for a null first child has to come before it.
void dumpChildren(ncl::Cnode* node, Cbinarystream* out)
{
    if (node == nullptr || node->firstChild == nullptr) return;
    ncl::Cnode* c = node->firstChild;
    do
    {
        c->dump(out, true, false);
        c = c->next;
    } while (c != node->firstChild);
}
} // namespace

Cnrpbinarystream::Cnrpbinarystream(VexoConnector* h, int ch) : handler(h), channel(ch) {}

void Cnrpbinarystream::putbyte(unsigned char b)
{
    pending.push_back(b);
}

// When waitForRoom fails the answer is dropped, and pending is emptied in either case, so the next
// answer never starts with bytes left over from this one.
void Cnrpbinarystream::flush()
{
    if (!pending.empty() && handler->waitForRoom())
        handler->data_tx(channel, pending.data(), static_cast<int>(pending.size()));
    pending.clear();
    handler->data_tx_flush();
}

// id + 1 is 1, the source number under which decoded values are written and also the slot of the
// change callback; the two must stay equal.
VexoHandler::VexoHandler(VexoServer* s) : server(s), root(AE), stream(this, nodeChannel)
{
    decoder = std::make_unique<ncl::Cnodeexec>(root, id + 1, true, false, nullptr, &stream);
    decoder->init();
    decoder->setWatcher(&order);
    decoder->setForced(true);
}

VexoHandler::~VexoHandler()
{
    disconnect(4000, silently);
    stopSending();
    // CaudioEngine's destructor clears AE, so the comparison tells whether the tree kept in root
    // still exists before it is touched.
    if (root != nullptr && AE == root) root->set_chg_callback(id + 1, this, nullptr);
}

void VexoHandler::connected()
{
    {
        const std::lock_guard<std::mutex> guard(sendOrder);
        order.reset();
    }
    decoder->init();
    if (root != nullptr) root->set_chg_callback(id + 1, this, &VexoHandler::callback_wrapper);
}

void VexoHandler::disconnected()
{
    if (root != nullptr)
    {
        // Clearing the slot waits for a drain that may still send; what changes afterwards is noted.
        root->set_chg_callback(id + 1, this, nullptr);
        root->set_chg_callback(id + 1, this, &VexoHandler::offline_wrapper);
    }
    {
        const std::lock_guard<std::mutex> sent(sendOrder);
        const std::lock_guard<std::mutex> noted(offlineLock);
        offlineChanges.merge(sentChanges);
        sentChanges.clear();
    }
    // The console went away on its own, or the editor gave it up: the editor goes offline as if
    // the user had asked.
    if (!isClosing())
    {
        const char* why = lossReason() != nullptr ? lossReason() : closedByConsole;
        // A new connection made before this runs has overtaken the loss.
        juce::MessageManager::callAsync(
            [why]
            {
                if (svr == nullptr || !svr->handler.isConnected()) consoleLost(why);
            });
    }
}

void VexoHandler::data_rx(int channel, unsigned char byte)
{
    if (channel != nodeChannel) return;
    order.heard();
    decoder->exec_bin(byte, false);
    checkDecoder();
}

void VexoHandler::data_rx(int channel, const unsigned char* data, size_t size)
{
    if (channel != nodeChannel) return;
    order.heard();
    decoder->exec_bin(data, size, false);
    checkDecoder();
}

void VexoHandler::abortWaits()
{
    VexoConnector::abortWaits();
    decoder->halt();
}

// Runs after each decoded block. A nonzero refused length means a record that was too long, zero
// means bytes that are no record at all. A loss reason that is already set is not replaced.
void VexoHandler::checkDecoder()
{
    if (!decoder->recordRefused() || lossReason() != nullptr) return;
    const uint32_t length = decoder->refusedLength();
    if (cns != nullptr)
        cns->write((length != 0 ? "console link: definition record of " + std::to_string(length) +
                                      " bytes (at most " + std::to_string(ncl::Cnodeexec::maxRecordLength) +
                                      "), connection ended\n"
                                : std::string("console link: bytes that are no definition record, connection "
                                              "ended\n"))
                       .c_str());
    abandon(length != 0 ? unreadable : outOfStep);
}

// givenUp is a running total and toldGivenUp the part already logged: going from 3 to 5 logs 2. A
// total below the logged one means the count has started again, so going from 5 to 1 logs 1. The
// timer stops when nothing is outstanding, and queueRequest starts it again.
void VexoHandler::AnswerWatch::timerCallback()
{
    const bool outstanding = order.expire();
    const uint64_t givenUp = order.givenUpCount();
    if (givenUp < toldGivenUp) toldGivenUp = 0;
    if (givenUp > toldGivenUp && cns != nullptr)
        cns->write(("console link: " + std::to_string(givenUp - toldGivenUp) + " requests unanswered after " +
                    std::to_string(ReplyOrder::silenceLimitMs) + " ms of silence or " +
                    std::to_string(ReplyOrder::answerLimitMs) + " ms in all, given up\n")
                       .c_str());
    toldGivenUp = givenUp;
    if (!outstanding) stopTimer();
}

void VexoHandler::callback_wrapper(void* ctx, ncl::Cpar* par)
{
    static_cast<VexoHandler*>(ctx)->ncl_cb(par);
}

// Queues the parameter's hash followed by its value. Parameters are not flushed one by one: a
// batch of 20 changes queues 20 packets and is flushed once, when the root arrives.
void VexoHandler::ncl_cb(ncl::Cpar* par)
{
    if (par == nullptr || root == nullptr) return;
    // The end of a batch comes as the root in place of a parameter.
    if (reinterpret_cast<ncl::Cnode*>(par) == static_cast<ncl::Cnode*>(root))
    {
        data_tx_flush();
        return;
    }
    if (par->root != root) return;
    // Sized to the value: a long text must reach the console whole, or its decoder loses step.
    Cpacket packet;
    // The lock is taken before the value is read, so that of two packets for one parameter the
    // later one cannot carry the older value.
    const std::lock_guard<std::mutex> guard(sendOrder);
    packet.putHash(par->hash);
    par->get(&packet);
    order.changeSent(par);
    sentChanges.insert(par);
    data_tx(nodeChannel, packet.bytes.data(), static_cast<int>(packet.bytes.size()));
}

void VexoHandler::offline_wrapper(void* ctx, ncl::Cpar* par)
{
    auto* self = static_cast<VexoHandler*>(ctx);
    if (par == nullptr || self->root == nullptr || par->root != self->root) return;
    if (reinterpret_cast<ncl::Cnode*>(par) == static_cast<ncl::Cnode*>(self->root)) return;
    const std::lock_guard<std::mutex> guard(self->offlineLock);
    // Only the pointer is kept and the value is read when it is sent, so ten moves of one fader
    // while offline become one packet with the last position.
    self->offlineChanges.insert(par);
}

void VexoHandler::sendOfflineChanges()
{
    std::unordered_set<ncl::Cpar*> pars;
    {
        // The set is swapped out and offlineLock released before sendOrder is taken.
        // disconnected() holds sendOrder while it takes offlineLock, so nesting them the other way
        // round here could deadlock.
        const std::lock_guard<std::mutex> guard(offlineLock);
        pars.swap(offlineChanges);
    }
    if (pars.empty()) return;
    const std::lock_guard<std::mutex> guard(sendOrder);
    Cpacket out;
    for (ncl::Cpar* par : pars)
    {
        out.putHash(par->hash);
        par->get(&out);
        order.changeSent(par);
        // Noted again as sent, so that these values are offered once more if this connection is
        // lost too.
        sentChanges.insert(par);
    }
    data_tx(nodeChannel, out.bytes.data(), static_cast<int>(out.bytes.size()));
    data_tx_flush();
}

void VexoHandler::forgetOfflineChanges()
{
    const std::lock_guard<std::mutex> guard(offlineLock);
    offlineChanges.clear();
}

void VexoHandler::queueRequest(const unsigned char* bytes, int len)
{
    // Counted before the bytes are queued, so that the reply cannot arrive ahead of its count.
    order.requestSent();
    data_tx(nodeChannel, bytes, len);
    // startTimer on a running timer begins its period anew, so requests less than 250 ms apart
    // would keep postponing the check.
    if (!answerWatch.isTimerRunning()) answerWatch.startTimer(AnswerWatch::periodMs);
}

void VexoHandler::sendRequest(const unsigned char* bytes, int len)
{
    const std::lock_guard<std::mutex> guard(sendOrder);
    queueRequest(bytes, len);
    data_tx_flush();
}

// The caller holds sendOrder, which is why data_dump uses this and not sendSyncRequest: std::mutex
// is not recursive. Without a system configuration nothing is queued or counted.
void VexoHandler::queueSyncRequest()
{
    if (root == nullptr || AE == nullptr || AE->syscfg == nullptr) return;
    Cpacket request;
    request.putHash(AE->syscfg->opt_mod->hash);
    request.putbyte(Cbinarystream::T_DATAREQ);
    queueRequest(request.bytes.data(), static_cast<int>(request.bytes.size()));
}

void VexoHandler::sendSyncRequest()
{
    const std::lock_guard<std::mutex> guard(sendOrder);
    queueSyncRequest();
    data_tx_flush();
}

// Each parameter is a counted request of its own, so three parameters add three awaited replies.
// It locks sendOrder itself, so it must not be reached from code that already holds that lock.
void VexoHandler::requestAgain(const std::vector<ncl::Cpar*>& pars)
{
    const std::lock_guard<std::mutex> guard(sendOrder);
    for (ncl::Cpar* par : pars)
    {
        const unsigned char request[] = {Cbinarystream::T_HASH,
                                         static_cast<unsigned char>(par->hash >> 24),
                                         static_cast<unsigned char>(par->hash >> 16),
                                         static_cast<unsigned char>(par->hash >> 8),
                                         static_cast<unsigned char>(par->hash),
                                         Cbinarystream::T_DATAREQ};
        queueRequest(request, sizeof request);
    }
    data_tx_flush();
}

void VexoHandler::afterReplies(std::function<void()> fn)
{
    order.afterReplies(std::move(fn));
}

void VexoHandler::putchr(char) {}

// Locks tcptxlock first and sendOrder inside it. A path that seek does not find adds nothing to
// the block, and the parts under CCE are left out while there is no such engine.
void VexoHandler::data_dump()
{
    const juce::ScopedLock dumpLock(tcptxlock);
    if (root == nullptr) return;
    forgetOfflineChanges();
    // The change thread waits meanwhile: a change packet queued before the dump could carry a newer
    // value than the dump read, which the console would then overwrite.
    const std::lock_guard<std::mutex> guard(sendOrder);
    Cpacket out;
    root->dump(&out, true, false);
    dumpAt(root, "$syscfg.usbh_spd", &out);
    if (CCE != nullptr)
    {
        for (auto* area : CCE->faderareas)
            if (area != nullptr) area->dump(&out, true, false);
        dumpChildren(CCE->find("user"), &out);
        dumpAt(CCE, "cfg.mfdr", &out);
    }
    dumpAt(root, "$stat.usbstate", &out);
    dumpAt(root, "cards.$type", &out);
    dumpAt(root, "cards.vlive.1.$stat.sdstate", &out);
    dumpAt(root, "cards.vlive.2.$stat.sdstate", &out);
    dumpAt(root, "cards.vlive.1.$stat.sessions", &out);
    dumpAt(root, "cards.vlive.2.$stat.sessions", &out);
    dumpAt(CCE, "lib.$actshow", &out);
    // One block: change packets of the change thread go before or after it, never inside.
    data_tx(nodeChannel, out.bytes.data(), static_cast<int>(out.bytes.size()));
    order.dumpSent();
    queueSyncRequest();
    data_tx_flush();
}

void dumpAllData()
{
    if (svr != nullptr) svr->handler.data_dump();
}

} // namespace ruv
