#pragma once

#include "sim_framing.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ncl
{
class Cnodeexec;
class Cpar;
} // namespace ncl

// A console for the editor to talk to, in a process of its own: its tree is the model's own AE
// (the model keeps its roots in globals, so one process holds one console). It serves the link on
// 127.0.0.1, applies what the editor sends on channel 1, answers its requests and sends the
// changes it makes itself. Tests steer it over a line-based control port (see sim_control.cpp).
namespace vexosim
{

struct Options
{
    int tcpPort = 2222;
    int udpPort = 2222;
    // 0: the system picks one; the chosen ports are printed on the first output line.
    int controlPort = 0;
};

class SimConsole
{
public:
    using Receiver = std::function<void(const unsigned char* data, int size)>;

    explicit SimConsole(const Options& options);
    ~SimConsole();

    // Builds the tree and opens the ports; false when a port cannot be had.
    bool start();
    // Serves until a "quit" command; the calling thread becomes the message thread.
    void run();

    const Options& options() const { return opts; }
    int tcpPort() const { return boundTcpPort; }
    int controlPort() const { return boundControlPort; }
    // The editor's address while one is connected, else empty.
    juce::String peerAddress() const;

    // Bytes that arrive on a channel other than 1 go to its receiver, on the reader thread.
    void setChannelReceiver(int channel, Receiver receiver);
    // Runs when the editor's connection ends: closed by the editor, lost, or dropped here.
    void setClosedReceiver(std::function<void()> receiver);
    // Frames and writes one block to the editor; false when none is connected.
    bool sendOnChannel(int channel, const void* data, int size);
    // The same for an answer to the editor's request: in parts of `paceBytes` with a pause of
    // `paceMs` after each while pacing is set, nothing else in between, as over a slow line.
    bool sendAnswer(const void* data, int size);
    // Raw bytes to the editor, unframed (hostile-peer tests).
    bool sendRaw(const void* data, int size);
    // Ends the editor's connection.
    void dropClient();
    // Ends the editor's connection and refuses new ones, as a console that is starting does, while
    // discovery still answers; takeConnections() listens again on the same port.
    void refuseConnections();
    bool takeConnections();

    // The control commands; the answer lines, without the closing ".".
    std::string command(const std::string& line);

    void onChange(ncl::Cpar* par);

private:
    class Loop;

    void acceptLoop();
    void readLoop();
    void controlLoop();
    void serveControl(juce::StreamingSocket& s);
    void received(int channel, unsigned char byte);
    void answerModelText();
    void connectionClosed();
    bool writeLocked(const std::vector<unsigned char>& bytes);

    Options opts;
    int boundTcpPort = 0;
    int boundControlPort = 0;

    juce::StreamingSocket listener;
    juce::StreamingSocket controlListener;
    std::unique_ptr<juce::StreamingSocket> client;
    juce::String peer;
    mutable juce::CriticalSection clientLock;
    Framer framer;
    Deframer deframer;

    // Serialises replacing and dropping the editor's connection.
    juce::CriticalSection connLock;
    std::unique_ptr<Loop> acceptThread;
    std::unique_ptr<Loop> readThread;
    std::unique_ptr<Loop> controlThread;

    class AnswerStream;
    std::unique_ptr<AnswerStream> answers;
    class RequestLog;
    std::unique_ptr<RequestLog> requestLog;
    std::unique_ptr<ncl::Cnodeexec> decoder;
    Receiver receivers[16];
    std::function<void()> closedReceiver;
    juce::CriticalSection receiverLock;

    // What arrived: the channel-1 bytes since the last "clear", and every raw byte counted.
    juce::CriticalSection logLock;
    std::vector<unsigned char> channel1;
    // The editor's requests since the last "clear" as the decoder took them, one line each:
    // "data root", "data <hash>", "defs <hash>" ("-" for a hash the tree does not know).
    std::string requests;
    std::atomic<long long> rawBytes{0};
    // Socket reads that brought bytes: on loopback, about one per write of the editor.
    std::atomic<long long> rawChunks{0};
    // Steady-clock nanoseconds at which the last chunk arrived.
    std::atomic<long long> lastRxNs{0};
    // The byte count after each of the latest reads and when that read returned, oldest first.
    struct Arrival
    {
        long long raw;
        long long ns;
    };
    static constexpr size_t arrivalsKept = 1024;
    juce::CriticalSection arrivalLock;
    std::deque<Arrival> arrivals;
    // When the byte count first reached `raw`; 0 while it has not.
    long long arrivalOf(long long raw);
    std::atomic<int> connections{0};

    // The console's own model text: a write of it from the editor ("ModelRequest" among them) is
    // answered with it, as a console answers the model request. Control commands set it.
    juce::CriticalSection modelLock;
    std::string modelText;

    // Changes of one batch of the console's own tree, sent together at its end.
    juce::CriticalSection batchLock;
    std::vector<unsigned char> batch;

    // How answers are closed ("ends" command): each with its 0xDE, or as a console that leaves some
    // of them open or unanswered.
public:
    enum class Ends
    {
        all,      // every answer, closed once
        known,    // no answer at all for a node the tree lacks
        promised, // only the values of the whole tree are answered
        never,    // every answer, never closed
        held,     // every answer, closed only when the test releases the end bytes
        twice     // every answer, closed twice
    };

private:
    // What the request being answered asked for, as the decoder found it.
    enum class Asked
    {
        missing,
        root,
        other
    };
    std::atomic<Ends> ends{Ends::all};
    std::atomic<Asked> asked{Asked::other};
    std::atomic<int> heldEnds{0};

    std::atomic<bool> paused{false};
    // The reader has seen the pause, so nothing more is read until "resume", or has ended.
    juce::WaitableEvent pauseTaken{true};
    std::atomic<int> paceBytes{0};
    std::atomic<int> paceMs{0};
    std::atomic<bool> quit{false};
    std::atomic<bool> refusing{false};
};

// Additions (UDP discovery, meters) register one of these at static initialisation; each
// function runs once the console has started.
struct Extension
{
    using Start = void (*)(SimConsole& console);
    explicit Extension(Start start);
};

// Puts a play list of these names on the console's player, as a console reads one from its USB
// stick, and announces it to the editor, which then asks for it.
void setPlayList(const std::vector<std::string>& names);

// Entry of the console mode: "--sim-console [--tcp-port N] [--udp-port N] [--control-port N]".
int runSimConsole(int argc, char** argv);

} // namespace vexosim
