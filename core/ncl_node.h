#pragma once

#include <juce_events/juce_events.h>
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>

class Ctextstream;
class Cbinarystream;

namespace ncl
{
class Croot;
class Cpar;
class Cnodeexec;

// Guards every flags word, both queues of a root and its callback slots; held a few instructions.
extern juce::SpinLock processLock;
// Held by a worker thread for one whole drain of its queue, so the two drains never overlap.
extern juce::CriticalSection eventLock;

// The flags word of every node (plain constants, so that model code can OR them freely).
inline constexpr unsigned F_UPDATE = 0xffffu;       // update code handed to the owner's update hooks
inline constexpr unsigned F_UNIT = 0xfu << 16;      // one of the U_ codes
inline constexpr unsigned F_TYPE = 0xfu << 20;      // one of the T_ codes
inline constexpr unsigned F_DISABLED = 1u << 24;    // invisible to lookup and walks, never notifies
inline constexpr unsigned F_READONLY = 1u << 25;    // writes without force are refused
inline constexpr unsigned F_FIRSTSEND = 1u << 26;   // the next write notifies even when nothing changed
inline constexpr unsigned F_FORCENOTIFY = 1u << 27; // every write notifies (triggers)
inline constexpr unsigned F_CHANGED = 1u << 28;     // changed while tracking was on
inline constexpr unsigned F_TRACKING = 1u << 29;    // change tracking is on

inline constexpr unsigned U_NONE = 0;
inline constexpr unsigned U_DB = 1u << 16;
inline constexpr unsigned U_PCT = 2u << 16;
inline constexpr unsigned U_MS = 3u << 16;
inline constexpr unsigned U_HZ = 4u << 16;
inline constexpr unsigned U_M = 5u << 16;
inline constexpr unsigned U_S = 6u << 16;
inline constexpr unsigned U_FT = 7u << 16;

inline constexpr unsigned T_NODE = 0;
inline constexpr unsigned T_LIN = 1u << 20;
inline constexpr unsigned T_LOG = 2u << 20;
inline constexpr unsigned T_LEVEL = 3u << 20;
inline constexpr unsigned T_INT = 4u << 20;
inline constexpr unsigned T_ENUM = 5u << 20;
inline constexpr unsigned T_FENUM = 6u << 20;
inline constexpr unsigned T_STR = 7u << 20;

// A named or numbered node of the parameter tree. Children are kept in a circular sibling list in
// construction order. Nodes are built by their owners' constructors and never unlinked; a tree that
// is started (Croot::start) gets a root pointer and a path hash in every node.
//
// The flags word is changed only under processLock and read without a lock, hence atomic.
class Cnode : public juce::ChangeBroadcaster
{
public:
    Cnode();
    Cnode(Cnode* parent, const char* name, const char* longName, unsigned flags);
    Cnode(Cnode* parent, int index, const char* longName, unsigned flags);
    ~Cnode() override;

    Cnode(const Cnode&) = delete;
    Cnode& operator=(const Cnode&) = delete;

    virtual void describe(Ctextstream* out, bool values);
    virtual void describe(Cbinarystream* out, int self);
    virtual void init();
    virtual void update(unsigned bits);
    virtual void update_direct(unsigned bits);
    virtual void initfunc();

    // Appends an orphan as last child; a node that already has a parent is left alone.
    void add(Cnode* child);

    Cnode* find(int index);
    Cnode* find(const char* text, int len = -1);
    Cnode* seek(const char* path);

    void getName(Ctextstream* out);
    void getLongName(Ctextstream* out);
    void getPath(Ctextstream* out, bool slashes);
    void getName(Cbinarystream* out);
    void getHash(Cbinarystream* out);

    bool isEnabled() const { return (flags.load(std::memory_order_relaxed) & F_DISABLED) == 0; }
    bool isNode() const { return (flags.load(std::memory_order_relaxed) & F_TYPE) == 0; }
    bool isRO() const { return (flags.load(std::memory_order_relaxed) & F_READONLY) != 0; }
    bool is_readonly() const { return isRO(); }
    bool isNoStore() const { return name != nullptr && (name[0] == '$' || name[0] == '~'); }
    bool isHidden() const { return name != nullptr && name[0] == '~'; }
    unsigned getType() const { return flags.load(std::memory_order_relaxed) & F_TYPE; }
    unsigned getUnit() const { return flags.load(std::memory_order_relaxed) & F_UNIT; }
    unsigned getUpdateCode() const { return flags.load(std::memory_order_relaxed) & F_UPDATE; }

    void enable(bool on);
    void readonly(bool on);

    void flag(bool on);
    void flagit();
    void recflag(bool on);

    // update_direct now, the parent queued for update, change messages up to the top of the tree.
    void notify();
    // notify() in two steps: react() runs update_direct and returns the update code (noReaction
    // for a disabled node), announce() queues the update and sends the change messages.
    static constexpr unsigned noReaction = ~0u;
    unsigned react();
    void announce(unsigned code);
    void setRoot(Croot* root);
    int copy(Cnode* src, bool force);

    static const char* errorString(int e);

    int exec(const char* text, int len = -1, int source = 0, Ctextstream* out = nullptr,
             bool readOnly = false);
    int execbin(const unsigned char* data, int len, int source = 0, Cbinarystream* out = nullptr,
                bool readOnly = false);
    void dump(Ctextstream* out, bool newlines);
    void dump(Cbinarystream* out, bool hashes, bool withNoStore);

    // JSON import and export of the subtree.
    bool jsonobject(nlohmann::ordered_json& obj, const char* name, bool onlyChanged);
    bool execjson(const nlohmann::ordered_json& v, int source, bool markOnly);

    // What the node is shown as: its long name, else its name, else "?".
    const char* shownName() const;

    // How many listeners (Clistener) are registered with this node itself; message thread.
    int listenerCount() const { return listeners; }

    // A model switch renames parameters on the thread that applies it while others read them.
    std::atomic<const char*> name{nullptr};
    std::atomic<const char*> longName{nullptr};
    int index = 0;
    std::atomic<uint32_t> flags{0};
    Croot* root = nullptr;
    Cnode* parent = nullptr;
    Cnode* firstChild = nullptr;
    Cnode* next = this;
    Cnode* prev = this;
    uint32_t hash = 0;
    // Update queue: the link, touched under processLock once the node is in a worker's queue (a
    // producer that sets bit 31 owns it until then), and the pending bits (bit 31 while queued),
    // which producers merge into and the update thread takes without the lock.
    Cnode* updNext = nullptr;
    std::atomic<uint32_t> updBits{0};

protected:
    friend class Clistener;
    // Kept by Clistener as it registers and unregisters, under the message-manager lock.
    int listeners = 0;

    void setFlagBits(unsigned mask, bool on);
    void countFlag(unsigned bit, bool on);
};

} // namespace ncl
