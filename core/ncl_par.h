#pragma once

#include "core/ncl_node.h"
#include "core/ncl_pardef.h"
#include "core/tree_generation.h"

#include <functional>
#include <memory>
#include <string>

class Cstrref;

namespace ncl
{

// The order of the parameters' atomic fields: each is whole on its own, and readers that need several
// together check a write counter around them.
inline constexpr auto relaxed = std::memory_order_relaxed;

// One definition call as made once and kept for replay: the interned definition it made, the names
// and the flags it was given, and the slot of the owner's list it was made on.
struct Cslotrec
{
    const Cpardef* def;
    const char* name;
    const char* longName;
    unsigned flags;
    int slot;
};

// A typed parameter: the master value is a normalised position 0..1; value, step index and switch
// state follow from it by the law of the type in the flags word. Owners define a parameter once in
// their constructor (and may redefine model slots later); every accepted write takes the
// notification road of Cnode and, in a started tree, the change queue of the root.
//
// Sources: 0 is a local write that every change callback hears; n (1..31) is the writer owning
// callback slot n, which is not told of its own accepted writes; 32 is the root's command parser.
//
// Value fields are atomics so that readers on other threads always see a whole value; writes of one
// parameter are serialised by processLock. The definition is one immutable object (Cpardef),
// replaced as a whole by a redefinition. state() reads the definition with the value it was
// computed under, so that no value is ever read under another definition.
class Cpar : public Cnode
{
public:
    // Marker of a definition without a default value.
    static constexpr float noDefault = -123456.0f;

    explicit Cpar(Cnode* parent);
    Cpar(Cnode* parent, int index);
    ~Cpar() override;

    void describe(Ctextstream* out, bool value) override;
    void describe(Cbinarystream* out, int self) override;
    void init() override;
    void update(unsigned bits) override;
    void update_direct(unsigned bits) override;

    void defineLinFloat(const char* name, const char* longName, unsigned flags, float min, float max,
                        float step, const char* format, float def = noDefault);
    void defineLogFloat(const char* name, const char* longName, unsigned flags, float min, float max,
                        int steps, const char* format, float def = noDefault);
    void defineLevel(const char* name, const char* longName, unsigned flags);
    void defineInt(const char* name, const char* longName, unsigned flags, int min, int max);
    void defineEnum(const char* name, const char* longName, unsigned flags, int count,
                    const char* const* texts, bool withLong);
    void defineFenum(const char* name, const char* longName, unsigned flags, int count, const float* values,
                     const char* format, const char* const* labels);
    void defineStr(const char* name, const char* longName, unsigned flags, int maxLength);
    // Redefines as the recorded definition call did: names, flags, first send, the root's counts and
    // the value fields follow exactly as they did then.
    void adopt(const Cslotrec& r);

    // Hears the definition calls made on its thread while it is set, in order, so that an owner can
    // record a model's slot definitions once on scratch slots.
    class Recorder
    {
    public:
        virtual ~Recorder() = default;
        virtual void defined(Cpar& p, const Cslotrec& r) = 0;
        // A definition change that a replay of define calls would not repeat.
        virtual void unrecordable() = 0;
    };
    static void setRecorder(Recorder* r);

    // The source of the write whose reactions (update_direct) run now on this thread, 0 outside
    // one. A value that a node sets in reaction to one from the console is set the same way by the
    // console itself: written with this source, it is not sent back to cross the console's own.
    static int reactionSource() { return reacting; }

    void set(float v, bool force = false, int source = 0);
    void setPos(int index, bool force = false, int source = 0);
    void setRaw(float position, bool force = false, int source = 0);
    void setInt(int v, bool force = false, int source = 0);
    bool setString(const char* text, int count = -1, bool force = false, int source = 0,
                   bool widthAlias = false);
    void setStrChr(int i, char c, bool force = false, int source = 0);
    void adjust(float delta, bool scaled);
    void step(int n);
    void click();
    // Writes a position without the read-only test.
    void updf(float position, int source);
    // Recomputes value, step index and switch state from the position (writers hold processLock).
    void recalcFIB();
    // The value law: the value and step index of a position under a definition (not for strings).
    struct Values
    {
        float value;
        int stepIndex;
    };
    static Values valuesAt(const Cpardef& d, float position);

    // Reading as text, ranges and definition copy. A string parameter's text comes back as its live
    // buffer (owners keep such pointers); a reader on another thread than the writers takes
    // textCopy(), a whole copy under the text lock.
    const char* getString(bool longForm);
    std::string textCopy() const;
    const char* getEnum(int index, bool shortOnly);
    void getString(Ctextstream* out, bool withUnit, bool display, bool quoted);
    void getUnitString(Ctextstream* out);
    void getMinMaxString(Ctextstream* out, bool max, bool withUnit);
    int getPos() const { return stepIndex.load(std::memory_order_relaxed); }
    int getPos(int n) const;
    bool isSet(int i) const;
    bool isAllSet() const;
    bool isNoneSet() const;
    Cstrref* getStrRef() const;
    unsigned getStrHash() const;
    // Copies src's definition but for the default, which stays this parameter's own.
    void copyDef(Cpar* src);
    // Takes src's definition whole, default included: for scratch copies that read values back.
    void shareDef(const Cpar* src);

    // The value token of the byte-coded protocol.
    void get(Cbinarystream* out);

    // The current definition, whole.
    const Cpardef& def() const { return *definition.load(std::memory_order_acquire); }
    // The definition with the value, step and switch state computed under it, read together.
    struct State
    {
        const Cpardef* def;
        float position;
        float value;
        int stepIndex;
        bool nonZero;
    };
    State state() const;

    // The type and unit of the current definition (the flags word carries them too).
    unsigned getType() const { return def().type; }
    unsigned getUnit() const { return def().unit; }
    int steps() const { return def().steps; }
    float minValue() const { return def().minValue; }
    float stepSize() const { return def().stepSize; }
    float defaultValue() const { return def().defaultValue; }
    bool hasDefault() const { return def().hasDefault; }
    bool detent() const { return def().detent; }
    const char* format() const { return def().format; }
    const char* firstText() const { return def().firstText; }
    const char* lastText() const { return def().lastText; }
    // Typed views of the text tables.
    const char* const* textTable() const { return static_cast<const char* const*>(def().texts); }
    const float* valueTable() const { return static_cast<const float*>(def().texts); }
    const char* const* longTable() const { return static_cast<const char* const*>(def().longTexts); }

    // Owners give a default, or texts for the first and last steps, after the definition.
    void setDefault(float v);
    void setEndTexts(const char* first, const char* last);

    std::atomic<float> value{0.0f};
    std::atomic<int> stepIndex{0};
    std::atomic<bool> nonZero{false};
    Cstrref* text = nullptr;
    std::atomic<uint32_t> textHash{0};
    std::atomic<float> position{0.0f};
    // Change queue: the link, touched under processLock, and the slots still to be told (not 0
    // while queued), which producers merge into and the change thread takes without the lock.
    Cpar* chgNext = nullptr;
    std::atomic<uint32_t> chgMask{0};

private:
    // Marks a write of the definition or the value fields: the count is odd while it runs. The
    // writer holds processLock, so there is one at a time, and state() can tell a read that a
    // write overlapped.
    class Publish
    {
    public:
        explicit Publish(Cpar& p) : par(p), before(p.writes.load(std::memory_order_relaxed))
        {
            par.writes.store(before + 1, std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_release);
        }
        ~Publish() { par.writes.store(before + 2, std::memory_order_release); }
        Publish(const Publish&) = delete;
        Publish& operator=(const Publish&) = delete;

    private:
        Cpar& par;
        const uint32_t before;
    };

    void define(const char* name, const char* longName, unsigned flags, Cpardef d);
    // The part of a definition after the build: names, flags, counts and the publish of an interned
    // definition.
    void apply(const char* name, const char* longName, unsigned flags, const Cpardef* interned);
    // Moves the trees' change count; a parameter outside any tree (a scratch copy that reads a
    // value back) changes none. Every caller holds processLock.
    void treeChanged() const
    {
        if (parent != nullptr) treeChangedLocked();
    }
    // Publishes an interned definition and recomputes the value fields under it; the caller holds
    // processLock.
    void publish(const Cpardef* d);
    // Recomputes the value fields under d, the definition in place (recalcFIB's callers).
    void recalc(const Cpardef& d);
    // Publishes the current definition as `change` amends it.
    void amend(const std::function<void(Cpardef&)>& change);
    float valueToPosition(const Cpardef& d, float v) const;
    void refuse(int source);
    void refuseUnlessEqual(float p, bool force, int source);
    void endStringWrite(bool changed, int source);
    bool setText(const char* s, int n, bool force, int source);

    // Guards every string parameter's buffer between its writers and readers on other threads. Held
    // only around copies, never while calling out.
    static juce::SpinLock textLock;
    static thread_local Recorder* recorder;
    static thread_local int reacting;
    // Runs notify() with `source` as the reaction source.
    void notifyFrom(int source);
    // Runs react() with `source` as the reaction source; returns the update code for announce().
    unsigned reactFrom(int source);
    // Stores position p and queues the change; whether the value changed (or must be sent anyway).
    bool storePosition(float p, int source);

    std::unique_ptr<char[]> textBuffer;
    std::unique_ptr<Cstrref> textRef;
    std::atomic<const Cpardef*> definition;
    // Odd while a writer stores the definition or the value fields.
    std::atomic<uint32_t> writes{0};
};

// Typed parameters: owners declare members by kind.
class CparInt : public Cpar
{
public:
    CparInt(Cnode* parent, const char* name, const char* longName, unsigned flags, int min, int max);
};

class CparStr : public Cpar
{
public:
    CparStr(Cnode* parent, const char* name, const char* longName, unsigned flags, int maxLength);
};

class CparBool : public Cpar
{
public:
    CparBool(Cnode* parent, const char* name, const char* longName, unsigned flags) : Cpar(parent)
    {
        defineInt(name, longName, flags, 0, 1);
    }
};

// Every write reaches the listeners, changed or not. A clock that writes a trigger can run only
// while the trigger has listeners: it learns when the first one comes and the last one goes.
class CparTrigger : public Cpar
{
public:
    CparTrigger(Cnode* parent, const char* name, const char* longName, unsigned flags) : Cpar(parent)
    {
        defineInt(name, longName, flags | F_FORCENOTIFY, 0, 1);
    }

    // Called with true for the first listener, false when the last one goes; under the message
    // manager's lock, which every change of listeners holds.
    std::function<void(bool listened)> onListened;
    bool isListened() const { return listeners > 0; }
    // Kept by Clistener.
    void listenerAdded()
    {
        if (listeners++ == 0 && onListened) onListened(true);
    }
    void listenerRemoved()
    {
        if (--listeners == 0 && onListened) onListened(false);
    }

private:
    int listeners = 0;
};

// Defined by the owner after construction.
class CparLinFloat : public Cpar
{
public:
    using Cpar::Cpar;
};

class CparLogFloat : public Cpar
{
public:
    using Cpar::Cpar;
};

class CparLevel : public Cpar
{
public:
    using Cpar::Cpar;
};

class CparEnum : public Cpar
{
public:
    using Cpar::Cpar;
};

class CparFenum : public Cpar
{
public:
    using Cpar::Cpar;
};

// A numbered slot that its owner redefines with whatever type the current model needs.
class CparVar : public Cpar
{
public:
    CparVar(Cnode* parent, int index) : Cpar(parent, index) {}
};

} // namespace ncl
