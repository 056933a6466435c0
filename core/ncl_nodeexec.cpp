/*
 * Interprets a stream of commands that walk the parameter tree and set, reset or query its nodes,
 * in a text form or a byte-coded form. Both share a state machine and a stack of nodes: a name,
 * number or hash moves the current node, and a value goes through applyValue() and drops back one
 * level. Input may arrive in pieces, since a partly read token stays in the object. The first
 * error is kept until finish(), which also closes the last token. Records are collected whole,
 * checked as they arrive and passed to the receiver registered for their node.
 */
#include "core/ncl_nodeexec.h"

#include "core/binarystream.h"
#include "core/ncl_node.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/sdlconsole.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace ncl
{
namespace
{
const char* const errorTexts[] = {
    "OK",          "NODE NOT FOUND", "NODE IS PAR",     "NODE IS NOT PAR", "STRING TOO LONG", "STACK EMPTY",
    "VALUE ERROR", "DEPTH EXCEEDED", "INCOMPLETE DATA", "BUFFER OVERFLOW", "READ ONLY",
};

// A '/' is not among them, so inside a name it is stored like a letter; it returns to the base at
// the start of a token or after an error.
bool isNameEnd(char c)
{
    return c == '#' || c == '*' || c == ',' || c == '.' || c == '=' || c == '?' || c == '@';
}

struct Receiver
{
    Cnode* node;
    RecordReceiver fn;
    void* context;
    const char* logText;
};

std::mutex receiverLock;
// Never destroyed: a tree deleted while the process exits still takes its receivers out.
std::vector<Receiver>& receivers()
{
    static auto* list = new std::vector<Receiver>;
    return *list;
}
} // namespace

const char* Cnodeexec::errorString(int e)
{
    // The low byte is the code and the rest a position: 5 << 8 | 1 = 1281 gives errorTexts[1].
    const int code = e & 0xff;
    return code <= READ_ONLY ? errorTexts[code] : "UNKNOWN";
}

const char* Cnode::errorString(int e)
{
    return Cnodeexec::errorString(e);
}

// Keeps at most one receiver per node; a null fn just removes the old one. The context and logText
// pointers are stored as they are, so both must stay valid until the receiver is removed.
void Cnodeexec::setRecordReceiver(Cnode* node, RecordReceiver fn, void* context, const char* logText)
{
    std::lock_guard<std::mutex> guard(receiverLock);
    auto& list = receivers();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->node == node)
        {
            list.erase(it);
            break;
        }
    if (fn) list.push_back({node, fn, context, logText});
}

Cnodeexec::Cnodeexec(Cnode* base_, int source_, bool binary_, bool readOnly_, Ctextstream* textOut_,
                     Cbinarystream* binOut_)
    : base(base_), textOut(textOut_), binOut(binOut_), source(source_), binary(binary_), readOnly(readOnly_)
{
    init();
}

Cnodeexec::~Cnodeexec() = default;

void Cnodeexec::init()
{
    error = 0;
    state = S_START;
    depth = 0;
    counter = 0;
    escape = 0;
    quoted = false;
    widthAlias = false;
    length = 0;
    expected = 0;
    // The bottom slot holds the base from here on, so dropping to depth 0 lands there.
    stack[0] = base;
    currentNode = base;
    refusedRecordLength = 0;
    refusedRecordHead = false;
    findHint = -1;
    halted.store(false, std::memory_order_relaxed);
    freeRecord();
}

void Cnodeexec::fail(int code)
{
    // The first error wins. Its position is cut to 23 bits, so that shifted up by 8 it still fits
    // in a positive int.
    if (error != 0) return;
    // The position is diagnostic only; it wraps instead of overflowing on a long-lived stream.
    error = code == STACK_EMPTY ? code : static_cast<int>(((counter & 0x7fffffu) << 8) | code);
}

void Cnodeexec::toBase()
{
    depth = 0;
    stack[0] = base;
    currentNode = base;
    state = S_START;
}

// There is no bounds check here: callers first make sure that depth is below stackSize - 1. A null
// node is pushed too; it stands for a path that was not found, and values under it are dropped.
void Cnodeexec::push(Cnode* n)
{
    stack[++depth] = n;
    currentNode = n;
}

// After a value the group is current again, so "a.x=1,y=2" sets both x and y in a. At depth 0 this
// stays at the base, whereas up() reports an error there.
void Cnodeexec::pop()
{
    if (depth > 0) depth--;
    currentNode = stack[depth];
    state = S_START;
}

void Cnodeexec::up()
{
    if (depth == 0)
    {
        fail(STACK_EMPTY);
        return;
    }
    depth--;
    currentNode = stack[depth];
}

Cnode* Cnodeexec::lookup(Cnode* in, const char* text, int len)
{
    Cnode* n = in->find(text, len);
    return n && storedOnly && n->isNoStore() ? nullptr : n;
}

Cnode* Cnodeexec::lookup(Cnode* in, int index)
{
    Cnode* n = in->find(index);
    return n && storedOnly && n->isNoStore() ? nullptr : n;
}

void Cnodeexec::applyValue(int kind, int i, float f, bool resend)
{
    // A null node drops the value silently: a name that was not found has set its error already,
    // and an unknown hash sets none.
    if (currentNode)
    {
        if (currentNode->isNode())
            fail(NODE_IS_NOT_PAR);
        else if (readOnly)
            fail(READ_ONLY);
        else
        {
            auto* par = static_cast<Cpar*>(currentNode);
            // A resend writes nothing: the root is just told of the parameter.
            if (resend)
            {
                if (par->root) par->root->chg_notify(par, source);
            }
            else if (!(watcher == nullptr ? writeValue(par, kind, i, f) : writeWatched(par, kind, i, f)))
                fail(VALUE_ERROR);
        }
    }
    pop();
}

inline bool Cnodeexec::writeValue(Cpar* par, int kind, int i, float f)
{
    switch (kind)
    {
    case V_INT:
        par->set(static_cast<float>(i), forced, source);
        return true;
    case V_FLOAT:
        par->set(f, forced, source);
        return true;
    case V_RAW:
        par->setRaw(f, forced, source);
        return true;
    case V_CLICK:
        par->click();
        return true;
    case V_STEP:
        par->step(i);
        return true;
    default:
        buffer[length] = 0;
        return par->setString(reinterpret_cast<const char*>(buffer), length, forced, source, widthAlias);
    }
}

// Out of line, so that the unwatched road keeps no registers for the call to the watcher.
[[gnu::noinline]] bool Cnodeexec::writeWatched(Cpar* par, int kind, int i, float f)
{
    // A value the owner of the stream holds back is dropped.
    return !watcher->accepts(par) || writeValue(par, kind, i, f);
}

void Cnodeexec::initCurrent(Cnode* n)
{
    if (!n) return;
    if (readOnly)
        fail(READ_ONLY); // "@" writes every default below the node
    else
        n->init();
}

int Cnodeexec::finish()
{
    if (binary)
    {
        // An unfinished token is given up here. S_ERROR survives, so whatever is fed in later
        // still needs a root or hash token to resume.
        if (state != S_START && state != S_ERROR && state != S_RECORD_END) fail(INCOMPLETE_DATA);
        freeRecord();
        if (state != S_ERROR) state = S_START;
    }
    else
    {
        // The comma ends a name or value that the text left open, so "x=5" is applied without a
        // trailing one. A pending backslash is forgotten first, or it would turn this comma into
        // data.
        escape = 0;
        exec_str(',', false);
    }
    const int e = error;
    error = 0;
    return e;
}

// ---- text mode ----

bool Cnodeexec::exec_str(char c, bool resend)
{
    if (binary) return false;
    counter++;
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80) return true;
    switch (state)
    {
    // Text is skipped up to the next '/'. As finish() clears the error but not this state, further
    // skipped text sets an error again.
    case S_ERROR:
        if (c == '/')
            toBase();
        else
            fail(DEPTH_EXCEEDED);
        return true;
    case S_NAME:
        return textName(c);
    case S_BEFORE_VALUE:
        if (c == ' ') return true;
        length = 0;
        state = S_VALUE;
        textValue(c, resend);
        return true;
    case S_VALUE:
        textValue(c, resend);
        return true;
    default:
        return textStart(c);
    }
}

void Cnodeexec::beginValue()
{
    if (currentNode && currentNode->isNode())
    {
        fail(NODE_IS_NOT_PAR);
        currentNode = nullptr; // the value goes nowhere
    }
    state = S_BEFORE_VALUE;
}

bool Cnodeexec::textStart(char c)
{
    switch (c)
    {
    case ' ':
    case ',':
        return true;
    case '/':
        toBase();
        return true;
    case '.':
        up();
        return true;
    case '=':
        beginValue();
        return true;
    case '@':
        initCurrent(currentNode);
        return true;
    // Returning false leaves these characters to the caller, with the current node already in
    // place.
    case '?':
    case '#':
    case '*':
        return false;
    default:
        length = 0;
        currentNode = stack[depth];
        state = S_NAME;
        return textName(c);
    }
}

bool Cnodeexec::textName(char c)
{
    // Spaces vanish from names, so "a b" reads as "ab".
    if (c == ' ') return true;
    if (!isNameEnd(c))
    {
        if (length >= nameSize)
        {
            state = S_ERROR;
            fail(STRING_TOO_LONG);
            return true;
        }
        buffer[length++] = static_cast<unsigned char>(c);
        return true;
    }
    state = S_START;
    // push() writes one slot above depth, so that slot must still exist.
    if (depth >= stackSize - 1)
    {
        state = S_ERROR;
        fail(DEPTH_EXCEEDED);
        return true;
    }
    Cnode* found = nullptr;
    widthAlias = false;
    if (currentNode)
    {
        const char* name = reinterpret_cast<const char*>(buffer);
        found = lookup(currentNode, name, length);
        // A bandwidth may be given where a Q is meant: "xw" stands for "xq", "bw" for "q".
        if (!found && length == 2 && (buffer[1] == 'w' || buffer[1] == 'W'))
        {
            // "bw" is looked up as "q" and "3w" as "3q". widthAlias then travels with the value to
            // setString().
            const bool bw = buffer[0] == 'b' || buffer[0] == 'B';
            const char alias[2] = {bw ? 'q' : name[0], 'q'};
            found = bw ? lookup(currentNode, alias, 1) : lookup(currentNode, alias, 2);
            widthAlias = found != nullptr;
        }
        if (!found) fail(NODE_NOT_FOUND);
    }
    // The path cannot go on below a parameter. The null level pushed here silences the rest of it
    // until a '/' or leading dots climb out.
    if (found && !found->isNode() && c == '.')
    {
        fail(NODE_IS_PAR);
        push(nullptr);
        return true;
    }
    push(found);
    switch (c)
    {
    case '#':
    case '*':
    case '?':
        return false;
    case '=':
        beginValue();
        break;
    case '@':
        initCurrent(found);
        break;
    default:
        break;
    }
    return true;
}

void Cnodeexec::textValue(char c, bool resend)
{
    // A backslash and two hex digits give one byte: "\41" stores 4 * 16 + 1 = 65, an 'A'. A
    // character after the backslash that is no hex digit is stored as itself, which is how a quote
    // mark gets into a value.
    if (escape == 1)
    {
        const int h = Ctextstream::hexValue(c);
        if (h >= 0)
        {
            hexDigit = static_cast<unsigned char>(h);
            escape = 2;
        }
        else
        {
            store(static_cast<unsigned char>(c));
            escape = 0;
        }
        return;
    }
    if (escape == 2)
    {
        escape = 0;
        const int l = Ctextstream::hexValue(c);
        if (l >= 0)
        {
            store(static_cast<unsigned char>(hexDigit * 16 + l));
            return;
        }
    }
    // Quote marks toggle the mode and are not stored. Between them commas and spaces belong to the
    // value, so 'a, b' is kept whole.
    if (c == '\'')
        quoted = !quoted;
    else if (c == ' ' && !quoted)
        return;
    else if (c == '\\')
        escape = 1;
    else if (c == ',' && !quoted)
        applyValue(V_TEXT, 0, 0, resend);
    else
        store(static_cast<unsigned char>(c));
}

void Cnodeexec::store(unsigned char c)
{
    if (length < bufferSize) buffer[length++] = c;
}

// ---- byte-coded mode ----

bool Cnodeexec::exec_bin(unsigned char b, bool resend)
{
    if (!binary) return false;
    counter++;
    switch (state)
    {
    case S_ERROR:
        // Root and hash tokens set the position afresh, so they can resume without knowing what
        // was lost before them.
        if (b != Cbinarystream::T_ROOT && b != Cbinarystream::T_HASH)
        {
            fail(DEPTH_EXCEEDED);
            return true;
        }
        state = S_START;
        return binStart(b, resend);
    case S_BYTES:
        binByte(b, resend);
        return true;
    case S_RECORD:
        if (recordFill < recordLength) record[recordFill++] = b;
        // The check runs after every byte, so it has to cope with a partly filled record. It comes
        // before the completion test so that a record failing on its last byte is not delivered.
        if (!recordHeadFits())
            refuseRecord(0);
        else if (recordFill == recordLength)
            recordDone();
        return true;
    case S_RECORD_END:
        // A definitions reply closes with 0xDE; anything else is the next token.
        state = S_START;
        if (b == Cbinarystream::T_END)
        {
            if (watcher != nullptr) watcher->replyClosed();
            return true;
        }
        return binStart(b, resend);
    default:
        return binStart(b, resend);
    }
}

void Cnodeexec::collect(unsigned char tok, int count, bool text)
{
    // The count must be at least 1, because binByte() takes a byte before it tests what is left.
    token = tok;
    expected = count;
    accumulator = 0;
    length = 0;
    inText = text;
    state = S_BYTES;
}

bool Cnodeexec::binStart(unsigned char b, bool resend)
{
    // The range of the byte tells its kind: up to 0x3F it is the value itself, up to 0x7F a child
    // number, up to 0xBF a short text and up to 0xCF a name. So 0x05 sets the current parameter to
    // 5.
    if (b <= 0x3F)
    {
        applyValue(V_INT, b, 0, resend);
        return true;
    }
    if (b <= 0x7F)
    {
        enterIndex(b - Cbinarystream::T_INDEX);
        return true;
    }
    if (b <= 0xCF)
    {
        collect(b, b <= 0xBF ? b - Cbinarystream::T_SHORTSTR : b - Cbinarystream::T_NAME, true);
        return true;
    }
    switch (b)
    {
    case Cbinarystream::T_EMPTYSTR:
        length = 0;
        applyValue(V_TEXT, 0, 0, resend);
        return true;
    case Cbinarystream::T_LONGSTR:
    case Cbinarystream::T_STEP:
        collect(b, 1, false);
        return true;
    case Cbinarystream::T_LONGINDEX:
    case Cbinarystream::T_INT16:
    case Cbinarystream::T_RECORD:
        collect(b, 2, false);
        return true;
    case Cbinarystream::T_INT32:
    case Cbinarystream::T_FLOAT:
    case Cbinarystream::T_RAW:
    case Cbinarystream::T_HASH:
        collect(b, 4, false);
        return true;
    case Cbinarystream::T_CLICK:
        applyValue(V_CLICK, 0, 0, resend);
        return true;
    case Cbinarystream::T_ROOT:
        toBase();
        return true;
    case Cbinarystream::T_UP:
        up();
        return true;
    case Cbinarystream::T_DATAREQ:
        request(false);
        return true;
    case Cbinarystream::T_DEFREQ:
        request(true);
        return true;
    case Cbinarystream::T_FILLER:
        return true;
    case Cbinarystream::T_END:
        // Not a token: it closes a reply of the peer.
        if (watcher != nullptr) watcher->replyClosed();
        return false;
    default: // 0xE1-0xFF are not tokens
        return false;
    }
}

// Whole tokens inside the block are taken in one step: a dump is nearly all hash tokens followed by
// value tokens. A token the block ends inside goes byte by byte, as does everything else.
void Cnodeexec::exec_bin(const unsigned char* data, size_t size, bool resend)
{
    if (!binary) return;
    const Croot::Cqueue_batch batch(base != nullptr ? base->root : nullptr);
    size_t i = 0;
    // The halted flag is looked at before each step; once it is set, the rest of the block is
    // dropped.
    while (i < size && !halted.load(std::memory_order_relaxed))
    {
        const unsigned char b = data[i];
        // The short cuts apply between tokens. They advance counter as far as the bytewise route
        // would, so error positions agree.
        if (state == S_START)
        {
            if (b <= 0x3F)
            {
                counter++;
                i++;
                applyValue(V_INT, b, 0, resend);
                continue;
            }
            // Relies on the tokens from T_INT32 to T_HASH each having four bytes, high byte first:
            // 00 00 01 02 gives 258. Five bytes must be left, the token included.
            if (b >= Cbinarystream::T_INT32 && b <= Cbinarystream::T_HASH && size - i >= 5)
            {
                counter += 5;
                token = b;
                inText = false;
                accumulator = static_cast<uint32_t>(data[i + 1]) << 24 |
                              static_cast<uint32_t>(data[i + 2]) << 16 |
                              static_cast<uint32_t>(data[i + 3]) << 8 | data[i + 4];
                i += 5;
                tokenDone(resend);
                continue;
            }
            const size_t textLength = static_cast<size_t>(b - Cbinarystream::T_SHORTSTR);
            // Strictly greater, because the token byte itself comes first: a text of 3 bytes needs
            // 4 in the block.
            if (b > Cbinarystream::T_SHORTSTR && b <= Cbinarystream::T_NAME && size - i > textLength)
            {
                length = static_cast<int>(textLength);
                counter += static_cast<uint32_t>(length) + 1;
                std::memcpy(buffer, data + i + 1, static_cast<size_t>(length));
                i += static_cast<size_t>(length) + 1;
                applyValue(V_TEXT, 0, 0, resend);
                continue;
            }
        }
        exec_bin(b, resend);
        i++;
    }
}

void Cnodeexec::binByte(unsigned char b, bool resend)
{
    if (inText)
        buffer[length++] = b; // at most 256 bytes, the size of the buffer
    else
        accumulator = (accumulator << 8) | b;
    if (--expected > 0) return;
    // Must come before tokenDone(), which sets another state when more bytes are to follow, as for
    // a long text or a record.
    state = S_START;
    tokenDone(resend);
}

// A token whose bytes are all in: token, accumulator (a number) or buffer and length (a text).
void Cnodeexec::tokenDone(bool resend)
{
    const uint32_t v = accumulator;
    float f;
    std::memcpy(&f, &v, 4);
    switch (token)
    {
    case Cbinarystream::T_LONGSTR:
        // A long text takes two stages: its first byte is the length less one, so 0xFF announces
        // 256, and then the text is collected under the same token with inText set.
        if (!inText)
        {
            collect(Cbinarystream::T_LONGSTR, static_cast<int>(v & 0xff) + 1, true);
            return;
        }
        applyValue(V_TEXT, 0, 0, resend);
        return;
    case Cbinarystream::T_LONGINDEX:
        // The number is sent less one, so 0 stands for child 1.
        enterIndex(static_cast<int>(v & 0xffff) + 1);
        return;
    case Cbinarystream::T_INT16:
        applyValue(V_INT, static_cast<int16_t>(v), 0, resend);
        return;
    case Cbinarystream::T_INT32:
        applyValue(V_INT, static_cast<int32_t>(v), 0, resend);
        return;
    case Cbinarystream::T_FLOAT:
        applyValue(V_FLOAT, 0, f, resend);
        return;
    case Cbinarystream::T_RAW:
        applyValue(V_RAW, 0, f, resend);
        return;
    case Cbinarystream::T_STEP:
        applyValue(V_STEP, static_cast<int8_t>(v), 0, resend);
        return;
    case Cbinarystream::T_HASH:
    {
        // A hash goes straight to its node from any depth. The node is placed at depth 1, so the
        // pop() after a value returns to the base. An unknown hash leaves null there without an
        // error.
        Croot* r = base ? base->root : nullptr;
        depth = 1;
        stack[1] = r ? r->find(v, findHint) : nullptr;
        currentNode = stack[1];
        return;
    }
    case Cbinarystream::T_RECORD:
        if (!inText && v == 0 && !longRecord)
        {
            // a zero length announces a four-byte length
            collect(Cbinarystream::T_RECORD, 4, false);
            // Keeps a second zero from asking for yet another length, and tells beginRecord()
            // which form was used.
            longRecord = true;
            return;
        }
        beginRecord(v);
        return;
    default:
        if (token >= 0xC0)
            enterName();
        else
            applyValue(V_TEXT, 0, 0, resend);
        return;
    }
}

void Cnodeexec::enterChild(Cnode* found, bool missed)
{
    // The callers pass missed as false when the parent was already null, so one bad path gives one
    // error.
    if (missed) fail(NODE_NOT_FOUND);
    push(found);
}

void Cnodeexec::enterIndex(int index)
{
    if (depth >= stackSize - 1)
    {
        fail(DEPTH_EXCEEDED);
        state = S_ERROR;
        return;
    }
    Cnode* found = currentNode ? lookup(currentNode, index) : nullptr;
    enterChild(found, currentNode && !found);
}

void Cnodeexec::enterName()
{
    if (depth >= stackSize - 1)
    {
        fail(DEPTH_EXCEEDED);
        state = S_ERROR;
        return;
    }
    Cnode* found = currentNode ? lookup(currentNode, reinterpret_cast<const char*>(buffer), length) : nullptr;
    enterChild(found, currentNode && !found);
}

void Cnodeexec::request(bool definitions)
{
    if (watcher != nullptr) watcher->requested(currentNode, definitions);
    if (binOut)
    {
        Cnode* n = currentNode;
        if (definitions)
        {
            if (n) n->describe(binOut, 0);
        }
        else if (n && n->isEnabled())
        {
            if (n->isNode())
                n->dump(binOut, true, true);
            else
            {
                n->getHash(binOut);
                static_cast<Cpar*>(n)->get(binOut);
            }
        }
        // Written even when there was no node to answer for, so that the peer still sees the reply
        // end.
        binOut->putbyte(Cbinarystream::T_END);
        binOut->flush();
    }
    pop();
}

void Cnodeexec::beginRecord(uint32_t len)
{
    // The long form is written only for lengths that do not fit two bytes; no record is shorter
    // than its fixed fields.
    const bool fits = longRecord ? len > 0xffff : len >= 14;
    longRecord = false;
    // An oversized length is passed on for refuseRecord() to remember; one that does not suit its
    // form passes 0, which marks the head as refused instead.
    if (len > maxRecordLength || !fits)
    {
        refuseRecord(len > maxRecordLength ? len : 0);
        return;
    }
    recordLength = len;
    recordFill = 0;
    listEntries = 0;
    listAt = 0;
    listChecked = 0;
    record.assign(len, 0);
    state = S_RECORD;
    if (len == 0) recordDone();
}

// Checked as each field arrives, so that bytes out of step are caught within the head (at most 287
// bytes) instead of being swallowed up to the length they happen to announce.
bool Cnodeexec::recordHeadFits()
{
    // Byte 10 holds n, the length of a first text; m and a second text follow, then two flag bytes
    // and the type part at t. With n = 3 and m = 5, m sits at byte 14, the flags at 20 and 21, and
    // t is 22, so a T_INT record is 30 bytes long.
    const unsigned char* r = record.data();
    const uint32_t len = recordLength;
    // Each length byte is read once it has arrived. Until then the answer is true, which means no
    // more than that nothing is wrong so far.
    if (recordFill <= 10) return true;
    const uint32_t n = r[10];
    if (n > static_cast<uint32_t>(maxRecordNameLength) || 14 + n > len) return false;
    if (recordFill <= 11 + n) return true;
    const uint32_t m = r[11 + n];
    if (14 + n + m > len) return false;
    if (recordFill < 14 + n + m) return true;
    // Type in bits 4-7, read-only in bit 9; no other bit is written.
    const uint32_t flags = static_cast<uint32_t>(r[12 + n + m]) << 8 | r[13 + n + m];
    const uint32_t type = flags >> 4 & 0xf;
    if ((flags & 0xfd00u) != 0 || type > (T_STR >> 20)) return false;
    // The type part: fixed by the type, or a count and entries.
    const uint32_t t = 14 + n + m;
    switch (type << 20)
    {
    case T_LIN:
    case T_LOG:
        return len == t + 12;
    case T_INT:
        return len == t + 8;
    case T_STR:
        return len == t + 2;
    case T_ENUM:
    case T_FENUM:
        return len >= t + 2 && listFits(t, type << 20 == T_FENUM);
    default:
        return len == t;
    }
}

// Checked as each entry arrives, so that bytes out of step are caught at the count when its entries
// cannot fill the length (or cannot fit in it), and otherwise within the first entry that cannot be
// one, instead of being swallowed up to the length they happen to announce.
bool Cnodeexec::listFits(uint32_t t, bool floats)
{
    const unsigned char* r = record.data();
    const uint32_t len = recordLength;
    if (recordFill < t + 2) return true;
    const uint64_t count = static_cast<uint64_t>(r[t]) << 8 | r[t + 1];
    const uint64_t body = len - t - 2;
    // An entry is a float and a label, or a text and a long text, each text at most 255 bytes.
    const uint64_t shortestEntry = floats ? 4 + 1 : 2 * 1;
    const uint64_t longestEntry = floats ? 4 + 1 + 255 : 2 * (1 + 255);
    // For two float entries the body must have 10 to 520 bytes, for two text entries 4 to 1024.
    if (body < count * shortestEntry || body > count * longestEntry) return false;
    // listAt is the start of the first unfinished entry and survives between calls, so each new
    // byte resumes there and not at the start of the list. Zero means the list has not begun.
    if (listAt == 0)
    {
        listAt = t + 2;
        listChecked = listAt;
    }
    for (; listEntries < count; listEntries++)
    {
        // The entry's first part: a float that is a number, or the short text.
        uint32_t at = listAt;
        if (floats)
        {
            if (at + 4 >= len) return false;
            if (recordFill < at + 4) return true;
            // Skips a float that was already checked, as the entry is visited again for each byte
            // of its label.
            if (listChecked < at + 4)
            {
                const uint32_t bits = static_cast<uint32_t>(r[at]) << 24 |
                                      static_cast<uint32_t>(r[at + 1]) << 16 |
                                      static_cast<uint32_t>(r[at + 2]) << 8 | r[at + 3];
                float v;
                std::memcpy(&v, &bits, 4);
                if (!std::isfinite(v)) return false;
                listChecked = at + 4;
            }
            at += 4;
        }
        else
        {
            const Fit first = textFits(at);
            // A text that is still arriving is no error: true means wait for more.
            if (first != Fit::whole) return first == Fit::partly;
            at += 1 + r[at];
        }
        // Its label or long text.
        const Fit second = textFits(at);
        if (second != Fit::whole) return second == Fit::partly;
        listAt = at + 1 + r[at];
    }
    // The record ends with its last entry.
    return listAt == len;
}

// A text of a list entry: its length byte at `at`, then names or labels as the console shows them,
// which hold no control character.
Cnodeexec::Fit Cnodeexec::textFits(uint32_t at)
{
    const unsigned char* r = record.data();
    if (at >= recordLength) return Fit::no;
    if (recordFill <= at) return Fit::partly;
    // With a length byte of 3 at 40, the text ends before 44. If recordFill is 42, byte 41 is
    // checked and the answer is partly; the next call goes on from listChecked, which is then 42.
    const uint32_t end = at + 1 + r[at];
    if (end > recordLength) return Fit::no;
    const uint32_t arrived = std::min(end, recordFill);
    for (uint32_t i = std::max(at + 1, listChecked); i < arrived; i++)
        if (r[i] < 0x20 || r[i] == 0x7f) return Fit::no;
    listChecked = std::max(listChecked, arrived);
    return arrived < end ? Fit::partly : Fit::whole;
}

void Cnodeexec::refuseRecord(uint32_t len)
{
    // Swallowing it would take what follows; only a root or hash token resumes.
    fail(BUFFER_OVERFLOW);
    if (len != 0)
        refusedRecordLength = len;
    else
        refusedRecordHead = true;
    freeRecord();
    state = S_ERROR;
}

void Cnodeexec::recordDone()
{
    const uint32_t len = recordLength;
    const unsigned char* r = record.data();
    Croot* root = base ? base->root : nullptr;
    // Every field is checked against the stored length before it is read.
    if (!record.empty() && len >= 12 && root)
    {
        const uint32_t n = r[10];
        if (11 + n < len)
        {
            const uint32_t m = r[11 + n];
            const uint32_t t = n + m + 14;
            if (t + 2 <= len)
            {
                const uint32_t hash =
                    (uint32_t(r[4]) << 24) | (uint32_t(r[5]) << 16) | (uint32_t(r[6]) << 8) | r[7];
                const unsigned count = (unsigned(r[t]) << 8) | r[t + 1];
                Cnode* node = root->find(hash);
                // Copied out under the lock and called after its release, so a receiver can itself
                // call setRecordReceiver() without a deadlock.
                Receiver rec{};
                if (node)
                {
                    std::lock_guard<std::mutex> guard(receiverLock);
                    for (const auto& e : receivers())
                        if (e.node == node) rec = e;
                }
                if (rec.fn)
                {
                    // The data points into record, which is freed below, so a receiver must copy
                    // whatever it wants to keep.
                    rec.fn(rec.context, node, count, r + t + 2, static_cast<int>(len - t - 2));
                    if (rec.logText && cns) cns->write(rec.logText);
                }
            }
        }
    }
    freeRecord();
    state = S_RECORD_END;
}

void Cnodeexec::freeRecord()
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<unsigned char>().swap(record);
    recordLength = 0;
    recordFill = 0;
    longRecord = false;
}

int Cnode::exec(const char* text, int len, int source, Ctextstream* out, bool readOnly)
{
    Cnodeexec parser(this, source, false, readOnly, out, nullptr);
    // Stops at len or at a zero byte, whichever comes first; with a negative len the zero byte
    // alone ends the text.
    if (text)
        for (int i = 0; (len < 0 || i < len) && text[i]; i++) parser.exec_str(text[i]);
    return parser.finish();
}

int Cnode::execbin(const unsigned char* data, int len, int source, Cbinarystream* out, bool readOnly)
{
    if (!data || len <= 0) return 0;
    Cnodeexec parser(this, source, true, readOnly, nullptr, out);
    // A token cut off by the end of the data is reported by finish() as incomplete.
    for (int i = 0; i < len; i++) parser.exec_bin(data[i]);
    return parser.finish();
}

} // namespace ncl
