#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class Ctextstream;
class Cbinarystream;

namespace ncl
{
class Cnode;
class Cpar;

// Receiver of the payload of a definition record sent by the peer: `count` is the record's
// 16-bit count, `payload`/`size` the bytes after it (never more than the record holds).
using RecordReceiver = void (*)(void* context, Cnode* node, unsigned count, const unsigned char* payload,
                                int size);

// Parser of the text command language and of the byte-coded node protocol. One instance
// reads one command stream at a time, a character or byte per call; its state persists between
// calls so a token may arrive split.
class Cnodeexec
{
public:
    enum Code
    {
        OK = 0,
        NODE_NOT_FOUND = 1,
        NODE_IS_PAR = 2,
        NODE_IS_NOT_PAR = 3,
        STRING_TOO_LONG = 4,
        STACK_EMPTY = 5,
        VALUE_ERROR = 6,
        DEPTH_EXCEEDED = 7,
        INCOMPLETE_DATA = 8,
        BUFFER_OVERFLOW = 9,
        READ_ONLY = 10,
    };
    static constexpr int stackSize = 8;
    // Names longer than this are refused; values are kept up to the longest string a parameter
    // holds (and a string token carries), so no stored text is cut on its way back.
    static constexpr int nameSize = 128;
    static constexpr int bufferSize = 256;
    // Longest definition record taken. The longest a peer makes is a list: the scene list of a
    // show, 1000 entries of at most 2 + 255 + 255 bytes, about 512 kB with its head. A longer
    // length is a stream out of step: the parser goes into the error state (BUFFER OVERFLOW) and
    // recordRefused() tells the owner of the stream.
    static constexpr uint32_t maxRecordLength = 1024 * 1024;
    // Node names are 1 to 16 characters; a record's name length says so.
    static constexpr int maxRecordNameLength = 16;

    // The owner of a peer's stream, told on the decoding thread of what the peer's bytes do.
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        // A value for par is about to be written: false drops it.
        virtual bool accepts(Cpar* par) = 0;
        // A reply of the peer has closed with its 0xDE.
        virtual void replyClosed() = 0;
        // The peer asked for node's values, or its definitions; node is null when none was found.
        virtual void requested(Cnode* /*node*/, bool /*definitions*/) {}
    };

    Cnodeexec(Cnode* base, int source, bool binary = false, bool readOnly = false,
              Ctextstream* textOut = nullptr, Cbinarystream* binOut = nullptr);
    ~Cnodeexec();
    Cnodeexec(const Cnodeexec&) = delete;
    Cnodeexec& operator=(const Cnodeexec&) = delete;

    void init();
    // Text mode: false for "?", "#" and "*" left to the caller, and always in byte-coded mode.
    bool exec_str(char c, bool resend = false);
    // Byte-coded mode: false for bytes that are not tokens (0xDE, 0xE1-0xFF) and in text mode.
    bool exec_bin(unsigned char b, bool resend = false);
    // Byte-coded mode: a block of bytes, as exec_bin of each in turn, and quicker.
    void exec_bin(const unsigned char* data, size_t size, bool resend = false);
    // From any thread: the block being decoded ends at the next token, and blocks are ignored
    // until init(). For a stream that is being given up while a block of it waits.
    void halt() { halted.store(true, std::memory_order_relaxed); }
    // Completes the command; returns the error word and clears it.
    int finish();

    Cnode* current() const { return stack[depth]; }
    // A definition record that cannot be one was announced since init(): longer than
    // maxRecordLength (refusedLength() gives its length), or with a head or entries no record has.
    bool recordRefused() const { return refusedRecordLength != 0 || refusedRecordHead; }
    uint32_t refusedLength() const { return refusedRecordLength; }
    bool isBinary() const { return binary; }
    void setBinary(bool on) { binary = on; }
    // Names that lead to "$" or "~" nodes are not found: for commands that come from files.
    void setStoredOnly(bool on) { storedOnly = on; }
    // Set before decoding starts; null for none.
    void setWatcher(Watcher* w) { watcher = w; }
    // Values are written over read-only, for a peer whose state is the truth (the console while
    // online): read-only guards the user's own edits, and a value refused would be lost.
    void setForced(bool on) { forced = on; }

    static const char* errorString(int e);

    // Payload receivers of definition records, by the node the record names. Later subsystems
    // (play list, string lists, scene list) register here; null `fn` removes the entry.
    // `logText`, when given, is written to the console stream after each delivery.
    static void setRecordReceiver(Cnode* node, RecordReceiver fn, void* context,
                                  const char* logText = nullptr);

private:
    enum State
    {
        S_ERROR = -1,
        S_START = 0,
        S_NAME = 1,
        S_BEFORE_VALUE = 2,
        S_VALUE = 3,
        S_BYTES = 4,      // byte-coded: the bytes announced by a token
        S_RECORD = 5,     // byte-coded: the body of a definition record
        S_RECORD_END = 6, // byte-coded: after a record, where its closing 0xDE may come
    };
    enum ValueKind
    {
        V_TEXT,
        V_INT,
        V_FLOAT,
        V_RAW,
        V_CLICK,
        V_STEP,
    };

    void fail(int code);
    void toBase();
    void push(Cnode* n);
    void pop();
    void up();
    Cnode* lookup(Cnode* in, const char* text, int len);
    Cnode* lookup(Cnode* in, int index);
    void applyValue(int kind, int i, float f, bool resend);
    // Writes one value to par; false when its text is not accepted.
    bool writeValue(Cpar* par, int kind, int i, float f);
    // The same for a stream with a watcher, which may hold the value back.
    bool writeWatched(Cpar* par, int kind, int i, float f);
    void initCurrent(Cnode* n);

    bool textStart(char c);
    bool textName(char c);
    void textValue(char c, bool resend);
    void beginValue();
    void store(unsigned char c);

    bool binStart(unsigned char b, bool resend);
    void binByte(unsigned char b, bool resend);
    void tokenDone(bool resend);
    void collect(unsigned char tok, int count, bool text);
    void enterChild(Cnode* found, bool missed);
    void enterIndex(int index);
    void enterName();
    void request(bool definitions);
    void beginRecord(uint32_t len);
    // Whether the record, as far as it has come, can be what its head says; the stream is out of
    // step when it cannot.
    bool recordHeadFits();
    // The entries of a list record whose count is at t, as far as they have come.
    bool listFits(uint32_t t, bool floats);
    enum class Fit
    {
        no,
        partly, // sound as far as it has come
        whole,
    };
    Fit textFits(uint32_t at);
    void refuseRecord(uint32_t len);
    void recordDone();
    void freeRecord();

    Cnode* base;
    Cnode* stack[stackSize] = {};
    Cnode* currentNode = nullptr;
    Ctextstream* textOut;
    Cbinarystream* binOut;
    int source;
    int state = S_START;
    int depth = 0;
    uint32_t counter = 0; // bytes fed since init, for the error position
    int escape = 0;
    int error = 0;
    int length = 0;
    int expected = 0;
    uint32_t accumulator = 0;
    unsigned char buffer[bufferSize + 1] = {};
    bool binary;
    bool quoted = false;
    bool widthAlias = false;
    unsigned char hexDigit = 0;
    bool readOnly;
    bool storedOnly = false;
    bool forced = false;

    // byte-coded mode: the token being collected and the definition record in transit
    unsigned char token = 0;
    bool inText = false;
    bool longRecord = false;
    uint32_t recordLength = 0;
    uint32_t recordFill = 0;
    // A list record's entries checked so far, where the next one starts (0: not yet known), and the
    // offset up to which the bytes of its entries have been looked at.
    uint32_t listEntries = 0;
    uint32_t listAt = 0;
    uint32_t listChecked = 0;
    uint32_t refusedRecordLength = 0;
    bool refusedRecordHead = false;
    // Where in the tree the last hash token led, for the next one.
    int findHint = -1;
    std::vector<unsigned char> record;
    std::atomic<bool> halted{false};
    Watcher* watcher = nullptr;
};

} // namespace ncl
