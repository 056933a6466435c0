/*
 * Runs a simulated console as a process, with one TCP port for the editor and another for text
 * commands. The reader thread passes the editor's bytes through the deframer to received():
 * channel 1 feeds the decoder, other channels go to registered receivers. The decoder's answers
 * leave through AnswerStream and sendAnswer(), and model changes are batched by onChange().
 * clientLock guards the socket and the framer, connLock the replacing of a connection. start()
 * must succeed before run(), and both belong on the same thread, which becomes the message thread.
 */
#include "sim_console.h"

#include "core/binarystream.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "library/consoleinit_loader.h"
#include "model/audio/ae.h"
#include "model/audio/ae_sysconfig.h"
#include "model/audio/aedrv_dummy.h"
#include "model/control/consoleinit.h"
#include "resources/snapshots/default_snapshot_parser.h"
#include "sim_hex.h"
#include "sim_udp_console.h"

#include <framework/FrameworkMessages.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace vexosim
{

namespace
{
// Built on first use, because extensions register from static objects in other source files, whose
// order of construction is not fixed.
std::vector<Extension::Start>& extensions()
{
    static std::vector<Extension::Start> list;
    return list;
}

// The sockets are left non-blocking by their reads, so a large block is written in parts.
bool writeAll(int handle, const void* data, size_t size, const std::atomic<bool>& quit)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // would end the process.
        const auto n = ::send(handle, bytes + done, size - done, MSG_NOSIGNAL);
        if (n > 0)
        {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        {
            pollfd p{handle, POLLOUT, 0};
            // A timeout returns 0 with no event bits and counts as a reason to go on, so a slow
            // reader is waited for in steps of 100 ms until it takes more, hangs up or quit is
            // set.
            if (::poll(&p, 1, 100) >= 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 && !quit)
                continue;
        }
        return false;
    }
    return true;
}

void changeCallback(void* ctx, ncl::Cpar* par)
{
    static_cast<SimConsole*>(ctx)->onChange(par);
}

// Appends to a vector it does not own; `out` must be set before the first byte is put.
class Bytes : public Cbinarystream
{
public:
    void putbyte(unsigned char b) override { out->push_back(b); }
    std::vector<unsigned char>* out = nullptr;
};
} // namespace

Extension::Extension(Start start)
{
    extensions().push_back(start);
}

// The body must watch for the thread's exit signal itself, since stopThread() only asks and then
// waits for up to its timeout before using force.
class SimConsole::Loop : public juce::Thread
{
public:
    Loop(const char* name, std::function<void()> b) : juce::Thread(name), body(std::move(b)) {}
    void run() override { body(); }

private:
    std::function<void()> body;
};

// Answers of the console's decoder, sent as one block when it flushes.
class SimConsole::AnswerStream : public Cbinarystream
{
public:
    explicit AnswerStream(SimConsole& c) : console(c) {}
    void putbyte(unsigned char b) override { pending.push_back(b); }
    void flush() override
    {
        // Runs before the emptiness test, because it may clear the answer altogether, and then
        // nothing is sent.
        closeAsTold();
        if (!pending.empty()) console.sendAnswer(pending.data(), static_cast<int>(pending.size()));
        pending.clear();
    }

private:
    // The answer in `pending` ends with its closing byte; the chosen way of ending it.
    void closeAsTold()
    {
        const bool closed = !pending.empty() && pending.back() == Cbinarystream::T_END;
        // Set by RequestLog while the decoder parses the request that this answer belongs to.
        const Asked what = console.asked.load();
        switch (console.ends.load())
        {
        case Ends::all:
            return;
        // Everything is answered except a request for a node that was not found.
        case Ends::known:
            if (what == Asked::missing) pending.clear();
            return;
        // Only the answer to a data request for the root goes out; definitions of the root count
        // as `other` and are dropped.
        case Ends::promised:
            if (what != Asked::root) pending.clear();
            return;
        case Ends::never:
        case Ends::held:
            if (!closed) return;
            // The content still goes out, one byte shorter. In the held mode the closing bytes
            // kept back are counted as well.
            pending.pop_back();
            if (console.ends.load() == Ends::held) console.heldEnds++;
            return;
        case Ends::twice:
            if (closed) pending.push_back(Cbinarystream::T_END);
            return;
        }
    }

private:
    SimConsole& console;
    std::vector<unsigned char> pending;
};

// Keeps what the editor asked for: found by the decoder as it parses, so that bytes inside a value
// that happen to look like a request are never taken for one.
class SimConsole::RequestLog : public ncl::Cnodeexec::Watcher
{
public:
    explicit RequestLog(SimConsole& c) : console(c) {}
    bool accepts(ncl::Cpar*) override { return true; }
    void replyClosed() override {}
    void requested(ncl::Cnode* node, bool definitions) override
    {
        // The null test comes first. The root counts as `root` only when its data is asked for,
        // not its definitions.
        console.asked =
            node == nullptr ? Asked::missing : (node == AE && !definitions ? Asked::root : Asked::other);
        // The dash stays for a node that was not found. A hash of 0x1a2b is logged as "data
        // 00001a2b", so the column has a fixed width.
        char target[16] = "-";
        if (node == AE)
            std::snprintf(target, sizeof target, "root");
        else if (node != nullptr)
            std::snprintf(target, sizeof target, "%08x", static_cast<unsigned>(node->hash));
        const juce::ScopedLock sl(console.logLock);
        console.requests += std::string(definitions ? "defs " : "data ") + target + "\n";
    }

private:
    SimConsole& console;
};

SimConsole::SimConsole(const Options& o)
    : opts(o), deframer([this](int channel, unsigned char b) { received(channel, b); })
{
}

SimConsole::~SimConsole()
{
    // Set before the listeners close: closing wakes the waiting loops, which then see quit and
    // return.
    quit = true;
    listener.close();
    controlListener.close();
    if (acceptThread) acceptThread->stopThread(4000);
    if (controlThread) controlThread->stopThread(4000);
    // Comes after the accept thread has stopped, so no new connection can take the place of the
    // dropped one. It also ends the reader, which uses the decoder deleted below.
    dropClient();
    if (AE != nullptr)
    {
        AE->set_chg_callback(1, this, nullptr);
        decoder.reset();
        delete AE;
    }
}

bool SimConsole::start()
{
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    if (AEDRV == nullptr) CdummyAudioEngine::initialize();
    CaudioEngine::initialize();
    AE->start();
    AE->exec("@");
    AE->wait_idle();
    // A console leaves its factory ready to mix: in the state a first start of the editor gives,
    // recalled from the same default snapshot.
    setDefaultSnapshotParser(&parseDefaultSnapshot);
    installConsoleInitLoader();
    initialize_console(nullptr);
    // No USB stick: no play list.
    setPlayList({});
    AE->wait_idle();
    // Read once the recall has settled and before an editor can connect; answerModelText()
    // restores this text later.
    modelText = AE->syscfg->cnsmdl->getString(false);

    answers = std::make_unique<AnswerStream>(*this);
    decoder = std::make_unique<ncl::Cnodeexec>(AE, 1, true, false, nullptr, answers.get());
    requestLog = std::make_unique<RequestLog>(*this);
    decoder->setWatcher(requestLog.get());
    decoder->init();
    // Registered only now, so the changes made by the factory set-up are not batched for sending.
    // The slot is the number given to the decoder, so what the editor sets is not echoed to it.
    AE->set_chg_callback(1, this, &changeCallback);

    if (!listener.createListener(opts.tcpPort, "127.0.0.1")) return false;
    if (!controlListener.createListener(opts.controlPort, "127.0.0.1")) return false;
    // Read back because a requested port of 0 lets the system choose one; takeConnections() needs
    // the real number to listen there again.
    boundTcpPort = listener.getBoundPort();
    boundControlPort = controlListener.getBoundPort();

    // Extensions start before the threads do, so the receivers they register are in place when the
    // first byte arrives.
    for (auto start : extensions()) start(*this);

    acceptThread = std::make_unique<Loop>("sim accept", [this] { acceptLoop(); });
    controlThread = std::make_unique<Loop>("sim control", [this] { controlLoop(); });
    acceptThread->startThread();
    controlThread->startThread();
    std::printf("READY tcp=%d control=%d udp=%d\n", boundTcpPort, boundControlPort, simUdpPort());
    // Output to a pipe is buffered, so without the flush a parent process waiting for the READY
    // line could wait forever.
    std::fflush(stdout);
    return true;
}

void SimConsole::run()
{
    while (!quit)
    {
        while (framework_messages::dispatchNext(true))
        {
        }
        juce::Thread::sleep(1);
    }
}

juce::String SimConsole::peerAddress() const
{
    const juce::ScopedLock sl(clientLock);
    return client != nullptr ? peer : juce::String();
}

void SimConsole::setChannelReceiver(int channel, Receiver receiver)
{
    // A receiver set for channel 1 is stored but not called, since received() gives that channel
    // to the decoder.
    if (channel < 0 || channel > 15) return;
    const juce::ScopedLock sl(receiverLock);
    receivers[channel] = std::move(receiver);
}

void SimConsole::setClosedReceiver(std::function<void()> receiver)
{
    const juce::ScopedLock sl(receiverLock);
    closedReceiver = std::move(receiver);
}

void SimConsole::connectionClosed()
{
    std::function<void()> r;
    {
        const juce::ScopedLock sl(receiverLock);
        // Copied so that the call below runs without the lock and a slow receiver does not block
        // those who want to replace it.
        r = closedReceiver;
    }
    if (r) r();
}

// The caller must hold clientLock, so that the client cannot be replaced during the write.
bool SimConsole::writeLocked(const std::vector<unsigned char>& bytes)
{
    return client != nullptr && writeAll(client->getRawSocketHandle(), bytes.data(), bytes.size(), quit);
}

bool SimConsole::sendOnChannel(int channel, const void* data, int size)
{
    const juce::ScopedLock sl(clientLock);
    if (client == nullptr) return false;
    std::vector<unsigned char> framed;
    // Encoded under the same lock as the write: the framer keeps state between blocks, so they
    // must leave in the order they were encoded.
    framer.encode(channel, static_cast<const unsigned char*>(data), size, framed);
    return writeLocked(framed);
}

bool SimConsole::sendAnswer(const void* data, int size)
{
    const int part = paceBytes.load();
    if (part <= 0) return sendOnChannel(1, data, size);
    // Held across all parts and pauses, so nothing else gets between them. With 10 bytes and a
    // part of 4, the blocks are 4, 4 and 2 bytes.
    const juce::ScopedLock sl(clientLock);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int at = 0; at < size; at += part)
    {
        std::vector<unsigned char> framed;
        framer.encode(1, bytes + at, std::min(part, size - at), framed);
        if (!writeLocked(framed)) return false;
        juce::Thread::sleep(paceMs.load());
    }
    return true;
}

bool SimConsole::sendRaw(const void* data, int size)
{
    const juce::ScopedLock sl(clientLock);
    const auto* p = static_cast<const unsigned char*>(data);
    // Bypasses the framer, so the caller supplies any channel framing itself.
    return writeLocked(std::vector<unsigned char>(p, p + size));
}

void SimConsole::dropClient()
{
    const juce::ScopedLock cl(connLock);
    if (readThread) readThread->signalThreadShouldExit();
    {
        const juce::ScopedLock sl(clientLock);
        // Shut down but not yet destroyed: this wakes the reader, which still holds a raw pointer
        // to the socket.
        if (client != nullptr) ::shutdown(client->getRawSocketHandle(), SHUT_RDWR);
    }
    // Waits without clientLock, because the reader may need that lock to send an answer before it
    // can finish.
    if (readThread) readThread->stopThread(4000);
    readThread.reset();
    // Releases whoever waits for the reader to confirm a pause, as that reader will not signal
    // again.
    pauseTaken.signal();
    {
        const juce::ScopedLock sl(clientLock);
        client.reset();
    }
    // Runs even when there was no client, and the reader also calls it as it ends, so the receiver
    // must cope with repeated calls.
    connectionClosed();
}

void SimConsole::refuseConnections()
{
    // Closing the listener ends the accept loop (the framework wakes it with a connection of its own,
    // which is not the editor's); the editor's connects are then refused.
    refusing = true;
    listener.close();
    if (acceptThread) acceptThread->stopThread(4000);
    acceptThread.reset();
    dropClient();
}

bool SimConsole::takeConnections()
{
    if (acceptThread != nullptr) return true;
    refusing = false;
    if (!listener.createListener(boundTcpPort, "127.0.0.1")) return false;
    acceptThread = std::make_unique<Loop>("sim accept", [this] { acceptLoop(); });
    acceptThread->startThread();
    return true;
}

void SimConsole::acceptLoop()
{
    while (!quit && !juce::Thread::currentThreadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> s(listener.waitForNextConnection());
        if (s == nullptr || quit || refusing) return;
        // The newest connection wins: the old client and its reader are gone before the new socket
        // is installed.
        dropClient();
        const juce::ScopedLock cl(connLock);
        {
            const juce::ScopedLock sl(clientLock);
            client = std::move(s);
            peer = client->getHostName();
            framer.reset();
        }
        // Done while no reader runs; half a message left from the last connection would otherwise
        // be joined to the first bytes of this one.
        deframer.reset();
        decoder->init();
        connections++;
        readThread = std::make_unique<Loop>("sim reader", [this] { readLoop(); });
        readThread->startThread();
    }
}

void SimConsole::readLoop()
{
    juce::StreamingSocket* s = nullptr;
    {
        const juce::ScopedLock sl(clientLock);
        s = client.get();
    }
    unsigned char buffer[4096];
    while (s != nullptr && !juce::Thread::currentThreadShouldExit())
    {
        // Unread bytes stay in the socket during a pause, and the signal tells the waiting side
        // that no read is under way.
        if (paused)
        {
            pauseTaken.signal();
            juce::Thread::sleep(2);
            continue;
        }
        // The short timeout lets an idle reader notice the exit signal and a pause.
        const int ready = s->waitUntilReady(true, 50);
        if (ready < 0) break;
        if (ready == 0) continue;
        const int n = s->read(buffer, sizeof(buffer), false);
        if (n <= 0) break;
        lastRxNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
        rawBytes += n;
        rawChunks++;
        {
            const juce::ScopedLock sl(arrivalLock);
            // Stored before the bytes are decoded, so code that handles them can already look up
            // their arrival.
            arrivals.push_back({rawBytes.load(), lastRxNs.load()});
            if (arrivals.size() > arrivalsKept) arrivals.pop_front();
        }
        deframer.feed(buffer, n);
    }
    // A real console stops what it streams to an editor that has gone.
    connectionClosed();
}

long long SimConsole::arrivalOf(long long raw)
{
    const juce::ScopedLock sl(arrivalLock);
    // Entries hold running totals. After chunks of 100 and 50 bytes they are 100 and 150, so
    // position 120 gives the second chunk's time and 151 gives 0. If the matching entry has been
    // dropped, the oldest one kept answers.
    for (const Arrival& a : arrivals)
        if (a.raw >= raw) return a.ns;
    return 0;
}

void SimConsole::received(int channel, unsigned char byte)
{
    if (channel == 1)
    {
        {
            const juce::ScopedLock sl(logLock);
            channel1.push_back(byte);
        }
        decoder->exec_bin(byte, false);
        answerModelText();
        return;
    }
    Receiver r;
    {
        const juce::ScopedLock sl(receiverLock);
        r = receivers[channel & 15];
    }
    if (r) r(&byte, 1);
}

void SimConsole::answerModelText()
{
    const juce::ScopedLock sl(modelLock);
    ncl::CparStr* text = AE->syscfg->cnsmdl;
    // Checked after every byte on channel 1, so it writes only when the text differs from the one
    // saved at the start.
    if (std::strcmp(text->getString(false), modelText.c_str()) != 0) text->setString(modelText.c_str());
}

void SimConsole::onChange(ncl::Cpar* par)
{
    const juce::ScopedLock sl(batchLock);
    // The root itself in place of a parameter marks the end of a batch. It is not a Cpar, so this
    // test must come before any use of par's members. Without a client the batch is discarded.
    if (reinterpret_cast<ncl::Cnode*>(par) == static_cast<ncl::Cnode*>(AE))
    {
        if (!batch.empty()) sendOnChannel(1, batch.data(), static_cast<int>(batch.size()));
        batch.clear();
        return;
    }
    if (par->root != AE) return;
    Bytes out;
    out.out = &batch;
    // Each change is the parameter's hash followed by its value, appended to the shared batch.
    out.putHash(par->hash);
    par->get(&out);
}

void SimConsole::controlLoop()
{
    while (!quit && !juce::Thread::currentThreadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> s(controlListener.waitForNextConnection());
        if (s == nullptr || quit || refusing) return;
        // Serves one control connection until it closes; the next one waits until then.
        serveControl(*s);
    }
}

void SimConsole::serveControl(juce::StreamingSocket& s)
{
    std::string line;
    char c = 0;
    while (!quit && !juce::Thread::currentThreadShouldExit())
    {
        const int ready = s.waitUntilReady(true, 100);
        if (ready < 0) return;
        if (ready == 0) continue;
        if (s.read(&c, 1, false) <= 0) return;
        if (c != '\n')
        {
            line += c;
            continue;
        }
        // The dot and newline mark the end of the answer, so the other side knows when to stop
        // reading; an empty answer is just that mark.
        std::string answer = command(line) + ".\n";
        line.clear();
        if (!writeAll(s.getRawSocketHandle(), answer.data(), answer.size(), quit)) return;
    }
}

int runSimConsole(int argc, char** argv)
{
    Options o;
    // Each option needs a value after it, so one that comes last is ignored. The branches step
    // over the value with ++i, while an unknown word is skipped alone.
    for (int i = 1; i + 1 < argc; i++)
    {
        const juce::String a(argv[i]);
        if (a == "--tcp-port")
            o.tcpPort = juce::String(argv[++i]).getIntValue();
        else if (a == "--udp-port")
            o.udpPort = juce::String(argv[++i]).getIntValue();
        else if (a == "--control-port")
            o.controlPort = juce::String(argv[++i]).getIntValue();
        else if (a == "--moving-levels")
            setMeterPacing(20, 1, juce::String(argv[++i]).getIntValue() != 0);
    }
    int rc = 0;
    {
        // The inner block destroys the console, and with it its threads, before the framework is
        // shut down below.
        SimConsole console(o);
        if (console.start())
            console.run();
        else
        {
            std::fprintf(stderr, "sim console: ports not available\n");
            rc = 2;
        }
    }
    // The framework's timer thread must end before the statics it uses go.
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return rc;
}

} // namespace vexosim
