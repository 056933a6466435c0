/*
 * Converts between a normalized position, the value it stands for and its step index, under a
 * shared definition that gives type, range and step count. Numeric writes, whatever form they
 * arrive in, are turned into a position, stored together with the derived fields under
 * processLock, queued for sending, and then run through the reactions before being announced. Text
 * takes its own way through a locked buffer and queues after its reactions. Readers take no lock:
 * they repeat their read when a write count shows that a writer was at work. Definitions are
 * interned, so comparing pointers is enough to tell whether one has changed.
 */
#include "core/ncl_par.h"

#include "core/ncl_root.h"
#include "core/online_state.h"
#include "core/strings.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

namespace ncl
{

namespace
{
float clampPosition(float p)
{
    if (!(p > 0.0f)) // also NaN
        return 0.0f;
    return p > 1.0f ? 1.0f : p;
}

// A step count or index from a value that may come from outside (huge, infinite or NaN).
int toStep(double x)
{
    // Both bounds fit an int, so the cast is defined for huge input too. NaN fails the comparison
    // and ends at the lower bound.
    if (!(x > -1e9)) return -1000000000;
    return x < 1e9 ? static_cast<int>(x) : 1000000000;
}

// a is counted and need not be terminated, b must be. Only ASCII letters are folded. A null b
// matches nothing, so callers can pass a text the definition does not have.
bool equalNoCase(const char* a, int la, const char* b)
{
    if (b == nullptr) return false;
    int i = 0;
    for (; i < la; ++i)
    {
        char x = a[i];
        char y = b[i];
        if (y == '\0') return false;
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return b[i] == '\0';
}

// Holds processLock; the uncontended take stays inline on the write road, which takes the lock for
// every value.
class ProcessHold
{
public:
    ProcessHold()
    {
        if (!processLock.tryEnter()) processLock.enter();
    }
    ~ProcessHold() { processLock.exit(); }
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;
};

const Cpardef* initialDefinition()
{
    // Built once, on first use, and interned like every later definition, so that pointer
    // comparisons hold for a new parameter as well.
    static const Cpardef* const d = []
    {
        Cpardef initial;
        initial.type = T_INT;
        return Cpardef::intern(initial);
    }();
    return d;
}
} // namespace

namespace
{
// The value law, inlined into the write road.
inline Cpar::Values law(const Cpardef& d, float p)
{
    // p must already lie in 0 to 1. Adding 0.5 before the truncating cast rounds to the nearest
    // step.
    const int s = d.steps;
    int idx = 0;
    float v = 0.0f;
    switch (d.type)
    {
    case T_LIN:
        // No steps means a continuous value, with stepSize holding the whole range. With steps, 0
        // to 10 in steps of 0.5 has s = 21: p = 0.33 gives 20 * 0.33 + 0.5 = 7.1, index 7, value
        // 3.5.
        if (!d.detent)
        {
            idx = s <= 1 ? 0 : static_cast<int>((s - 1) * p + 0.5);
            v = s < 1 ? d.minValue + p * d.stepSize : d.minValue + static_cast<float>(idx) * d.stepSize;
        }
        else
        {
            // The middle 8 % of the travel snaps to exactly 0, and the 46 % on either side is
            // stretched over half of the steps. For -12 to 12 in steps of 0.5, s is 49: p = 0.23
            // gives index 12 and -6, p = 0.77 gives index 36 and 6.
            const bool centre = p >= 0.46 && p <= 0.54;
            if (centre)
                idx = static_cast<int>((s - 1) * 0.5 + 0.5);
            else if (p < 0.46)
                idx = static_cast<int>((s - 1) * p * 0.5 / 0.46 + 0.5);
            else
                idx = static_cast<int>((p - 0.54) * (s - 1) * 0.5 / 0.46 + (s - 1) / 2 + 0.5);
            v = centre ? 0.0f : d.minValue + static_cast<float>(idx) * d.stepSize;
        }
        break;
    case T_LOG:
        // stepSize is a logarithm, so equal steps multiply the value. 20 to 20000 with 4 steps has
        // stepSize ln 10: p = 0.34 gives index 1 and 200. Below 2 steps the value runs
        // continuously.
        idx = static_cast<int>((s - 1) * p + 0.5);
        v = s < 2 ? d.minValue * std::exp(p * d.stepSize)
                  : d.minValue * std::exp(static_cast<float>(idx) * d.stepSize);
        break;
    case T_LEVEL:
        // Four straight segments that meet at -10, -30 and -60, with a jump to -144 at the bottom.
        // The value follows p itself and is not rounded to the index: p = 0.75 gives 0 and index
        // 767.
        idx = static_cast<int>(1023 * p + 0.5);
        if (p >= 0.5f)
            v = 40.0f * p - 30.0f;
        else if (p >= 0.25f)
            v = 80.0f * p - 50.0f;
        else if (p >= 0.0625f)
            v = 160.0f * p - 70.0f;
        else if (p >= 1.0f / 1024.0f)
            v = 480.0f * p - 90.0f;
        else
            v = -144.0f;
        break;
    case T_INT:
    case T_ENUM:
        // For 5 to 9, s is 5: p = 0.6 gives 4 * 0.6 + 0.5 = 2.9, index 2, value 7.
        idx = s < 2 ? 0 : static_cast<int>((s - 1) * p + 0.5);
        v = std::floor(d.minValue) + static_cast<float>(idx);
        break;
    case T_FENUM:
        idx = s < 2 ? 0 : static_cast<int>((s - 1) * p + 0.5);
        // For this type texts points at a table of floats, not of strings. Without a table the
        // value is 0.
        v = d.texts != nullptr && idx < s ? static_cast<const float*>(d.texts)[idx] : 0.0f;
        break;
    default:
        break;
    }
    return {v, idx < 0 ? 0 : idx};
}

} // namespace

// A parameter is a T_INT until it is defined, so readers can follow the definition pointer from
// the start.
Cpar::Cpar(Cnode* parentNode) : Cnode(parentNode, "", nullptr, T_INT), definition(initialDefinition()) {}

Cpar::Cpar(Cnode* parentNode, int idx)
    : Cnode(parentNode, idx, nullptr, T_INT), definition(initialDefinition())
{
}

Cpar::~Cpar() = default;

// Held per thread: a recorder set on one thread sees nothing of the definitions made on another.
thread_local Cpar::Recorder* Cpar::recorder = nullptr;
thread_local int Cpar::reacting = 0;

void Cpar::notifyFrom(int source)
{
    // The reactions run first, as the argument, and the code they return is what gets announced.
    announce(reactFrom(source));
}

unsigned Cpar::reactFrom(int source)
{
    // Saved and put back because a reaction may write other parameters, which come through here
    // again with a source of their own.
    const int outer = reacting;
    reacting = source;
    const unsigned code = react();
    reacting = outer;
    return code;
}

void Cpar::update(unsigned bits)
{
    // The bits travel up the tree through the parents; a parameter without a parent drops them.
    if (parent != nullptr) parent->update(bits);
}

void Cpar::update_direct(unsigned bits)
{
    if (parent != nullptr) parent->update_direct(bits);
}

Cpar::State Cpar::state() const
{
    // An odd count means that a write is in progress. The fields are taken as one set only if the
    // count was even and is the same after reading them; otherwise the read starts over.
    for (int tries = 0;; tries++)
    {
        const uint32_t before = writes.load(std::memory_order_acquire);
        if ((before & 1) == 0)
        {
            State s{definition.load(relaxed), position.load(relaxed), value.load(relaxed),
                    stepIndex.load(relaxed), nonZero.load(relaxed)};
            // Keeps the relaxed loads above from moving past the second look at the count, which
            // would let a mixed set of fields through.
            std::atomic_thread_fence(std::memory_order_acquire);
            if (writes.load(relaxed) == before) return s;
        }
        // A writer holds processLock for a few instructions; one that was preempted is waited for.
        if (tries > 64) std::this_thread::yield();
    }
}

inline void Cpar::publish(const Cpardef* d)
{
    // Compared before the store overwrites the old pointer. The caller holds processLock.
    const bool redefined = definition.load(relaxed) != d;
    {
        const Publish mark(*this);
        // The definition and the values computed under it change inside one mark, so state()
        // cannot pair new values with an old definition.
        definition.store(d, std::memory_order_release);
        recalc(*d);
    }
    if (redefined) treeChanged();
}

void Cpar::amend(const std::function<void(Cpardef&)>& change)
{
    // Reported before the change is tried, so also for one that turns out to alter nothing.
    if (recorder != nullptr) recorder->unrecordable();
    for (;;)
    {
        const Cpardef* base = &def();
        Cpardef d = *base;
        change(d);
        // Gains that mirror another parameter amend on every change of their source, mostly to the
        // definition they have already: nothing to publish then.
        if (d == *base) return;
        // Interned outside the lock, which stays short; a redefinition meanwhile is amended anew.
        const Cpardef* amended = Cpardef::intern(d);
        const ProcessHold lock;
        // Another thread redefined the parameter after base was read. The lock is released on the
        // way round, and the change is applied afresh to the newer definition.
        if (definition.load(relaxed) != base) continue;
        publish(amended);
        return;
    }
}

// Common part of the definitions.
void Cpar::define(const char* parName, const char* parLongName, unsigned parFlags, Cpardef d)
{
    // The unit is derived from the flags, so whatever d carried there is overwritten.
    d.unit = parFlags & F_UNIT;
    // Owners redefine to the definition in place often (the unused slots of every model switch):
    // no lookup then, and the value fields computed under it stand.
    const Cpardef* current = definition.load(std::memory_order_acquire);
    const Cpardef* interned = *current == d ? current : Cpardef::intern(d);
    apply(parName, parLongName, parFlags, interned);
    // Recorded with the interned pointer, which adopt() can later apply without another lookup.
    if (recorder != nullptr) recorder->defined(*this, {interned, parName, parLongName, parFlags, 0});
}

void Cpar::apply(const char* parName, const char* parLongName, unsigned parFlags, const Cpardef* interned)
{
    const ProcessHold lock;
    const unsigned old = flags.load(relaxed);
    // The type bits come from the definition and not from the caller, tracking survives a
    // redefinition, and F_FIRSTSEND makes the next write go out even if it changes nothing.
    // F_CHANGED is taken from parFlags, so a redefinition without it clears it.
    const unsigned f =
        (parFlags & ~(F_TYPE | F_TRACKING)) | interned->type | (old & F_TRACKING) | F_FIRSTSEND;
    // A dump shows the name and leaves out what is disabled.
    const bool reshaped = name.load(relaxed) != parName || ((old ^ f) & F_DISABLED) != 0;
    // The root's counts follow the bits and the name ("$" and "~" are not counted); most
    // redefinitions carry neither bit.
    const bool countsMove = root != nullptr && ((old | f) & (F_CHANGED | F_TRACKING)) != 0;
    // Asked before the new name is stored and again afterwards, since a rename can move the
    // parameter into or out of the counted ones.
    const bool counted = countsMove && !isNoStore();
    // Readers load the names with acquire; the strings they point at never change.
    name.store(parName, std::memory_order_release);
    longName.store(parLongName, std::memory_order_release);
    flags.store(f, relaxed);
    if (countsMove)
    {
        const bool countedNow = !isNoStore();
        for (const unsigned bit : {F_CHANGED, F_TRACKING})
        {
            const int before = counted && (old & bit) != 0 ? 1 : 0;
            const int after = countedNow && (f & bit) != 0 ? 1 : 0;
            if (before == after) continue;
            uint32_t& count = bit == F_CHANGED ? root->changedCount : root->trackedCount;
            // Adding the largest uint32_t wraps round and so subtracts one.
            count += after > before ? 1u : static_cast<uint32_t>(-1);
        }
    }
    // Every stored definition is interned, so equal definitions are one pointer. The value fields
    // follow the definition in place already; another one is published with the values recomputed
    // under it.
    jassert(interned == Cpardef::intern(*interned));
    if (interned != definition.load(relaxed)) publish(interned);
    if (reshaped) treeChanged();
}

void Cpar::adopt(const Cslotrec& r)
{
    // Goes past define(), so nothing is recorded again. r.def must be an interned definition,
    // because apply() compares it by pointer.
    apply(r.name, r.longName, r.flags, r.def);
}

void Cpar::setRecorder(Recorder* r)
{
    recorder = r;
}

namespace
{
// The default of a linear or logarithmic definition, unless it is the marker of none.
void takeDefault(Cpardef& d, float def)
{
    // Whatever lies within 1e-7 of the marker counts as no default. The value is then set to 0, so
    // that definitions without a default compare equal, and init() writes 0 for them.
    d.hasDefault = std::fabs(def - Cpar::noDefault) >= 1e-7f;
    d.defaultValue = d.hasDefault ? def : 0.0f;
}
} // namespace

// A step of 0 asks for a continuous value. A negative step on a range symmetric about 0 asks for a
// centre detent; on any other range its sign is ignored.
void Cpar::defineLinFloat(const char* parName, const char* parLongName, unsigned parFlags, float min,
                          float max, float step, const char* fmt, float def)
{
    Cpardef d;
    d.type = T_LIN;
    d.minValue = min;
    d.format = fmt;
    d.detent = min == -max && step < 0.0f;
    if (step == 0.0f)
    {
        d.steps = 0;
        d.stepSize = max - min;
    }
    else
    {
        // One more than the number of intervals, plus a half so that a quotient just under a whole
        // number still rounds up to it: 0 to 1 in steps of 0.1 gives 11.5 and so 11 steps.
        d.steps = toStep(std::fabs((max - min) / step) + 1.5);
        d.stepSize = std::fabs(step);
        // A descending range gets a negative step, so that minValue plus index times stepSize
        // still runs towards max.
        if (min > max) d.stepSize = -d.stepSize;
    }
    takeDefault(d, def);
    define(parName, parLongName, parFlags, d);
}

void Cpar::defineLogFloat(const char* parName, const char* parLongName, unsigned parFlags, float min,
                          float max, int count, const char* fmt, float def)
{
    Cpardef d;
    d.type = T_LOG;
    d.minValue = min;
    d.format = fmt;
    d.steps = count;
    // max / min must be positive, so both ends are nonzero and of the same sign. With 20 to 20000
    // and a count of 4, span is ln 1000 and each of the 3 intervals is ln 10.
    const float span = std::log(max / min);
    d.stepSize = count >= 2 ? span / static_cast<float>(count - 1) : span;
    takeDefault(d, def);
    define(parName, parLongName, parFlags, d);
}

void Cpar::defineLevel(const char* parName, const char* parLongName, unsigned parFlags)
{
    Cpardef d;
    d.type = T_LEVEL;
    // Matches the factor 1023 in the value law, which gives indices 0 to 1023.
    d.steps = 1024;
    define(parName, parLongName, parFlags | U_DB, d);
}

void Cpar::defineInt(const char* parName, const char* parLongName, unsigned parFlags, int min, int max)
{
    Cpardef d;
    d.type = T_INT;
    d.minValue = static_cast<float>(min);
    // Both ends are included: 5 to 9 makes 5 steps.
    d.steps = max - min + 1;
    define(parName, parLongName, parFlags, d);
}

void Cpar::defineEnum(const char* parName, const char* parLongName, unsigned parFlags, int count,
                      const char* const* table, bool withLong)
{
    Cpardef d;
    d.type = T_ENUM;
    d.steps = count;
    d.texts = table;
    // Long texts follow the short ones in the same array: with a count of 3, entries 0 to 2 are
    // short and 3 to 5 long. The tables are kept by pointer and must outlive the definition.
    d.longTexts = withLong && table != nullptr ? table + count : nullptr;
    define(parName, parLongName, parFlags, d);
}

void Cpar::defineFenum(const char* parName, const char* parLongName, unsigned parFlags, int count,
                       const float* values, const char* fmt, const char* const* labels)
{
    Cpardef d;
    d.type = T_FENUM;
    d.steps = count;
    d.texts = values;
    d.longTexts = labels;
    d.format = fmt;
    define(parName, parLongName, parFlags, d);
}

// Each call brings a fresh zeroed buffer, so text held before is dropped. The extra byte is for
// the terminator.
void Cpar::defineStr(const char* parName, const char* parLongName, unsigned parFlags, int maxLength)
{
    if (maxLength < 0) maxLength = 0;
    auto buffer = std::make_unique<char[]>(static_cast<size_t>(maxLength) + 1);
    auto ref = std::make_unique<Cstrref>(buffer.get(), maxLength + 1, true);
    Cpardef d;
    d.type = T_STR;
    d.steps = maxLength;
    {
        // The allocations are done by now, which keeps the locks short. processLock is taken
        // before textLock here and in the other text writers; the reverse order could deadlock.
        const ProcessHold lock;
        const juce::SpinLock::ScopedLockType textGuard(textLock);
        textBuffer = std::move(buffer);
        textRef = std::move(ref);
        text = textRef.get();
        // 0 is the hash of empty text, as in setText().
        textHash.store(0, relaxed);
    }
    define(parName, parLongName, parFlags, d);
}

void Cpar::setDefault(float v)
{
    amend(
        [v](Cpardef& d)
        {
            d.defaultValue = v;
            d.hasDefault = true;
        });
}

void Cpar::setEndTexts(const char* first, const char* last)
{
    // setString() accepts these texts as names for the two ends of the travel, positions 0 and 1.
    amend(
        [first, last](Cpardef& d)
        {
            d.firstText = first;
            d.lastText = last;
        });
}

Cpar::Values Cpar::valuesAt(const Cpardef& d, float p)
{
    return law(d, p);
}

// The caller holds processLock inside a Publish mark, or builds the parameter alone.
void Cpar::recalcFIB()
{
    recalc(*definition.load(relaxed));
}

inline void Cpar::recalc(const Cpardef& d)
{
    Values x{0.0f, 0};
    // Text has no position: its length serves as the step index, so nonZero means that it is not
    // empty.
    if (d.type == T_STR)
        x.stepIndex = text != nullptr ? text->len() : 0;
    else
        x = law(d, position.load(relaxed));
    value.store(x.value, relaxed);
    stepIndex.store(x.stepIndex, relaxed);
    // Follows the index and not the value: a parameter from 5 to 9 standing at 5 is not nonZero.
    nonZero.store(x.stepIndex > 0, relaxed);
}

// The inverse of law(). The result may lie outside 0 to 1 or be NaN; updf() clamps it.
float Cpar::valueToPosition(const Cpardef& d, float v) const
{
    if (std::isnan(v)) v = 0.0f;
    const int s = d.steps;
    const float minValue = d.minValue;
    const float stepSize = d.stepSize;
    switch (d.type)
    {
    case T_LEVEL:
        // The segments of the level law solved for p: -20 gives 30 / 80 = 0.375. At -90 and below
        // the position is 0, which reads back as -144.
        if (v >= -10.0f) return (v + 30.0f) / 40.0f;
        if (v >= -30.0f) return (v + 50.0f) / 80.0f;
        if (v >= -60.0f) return (v + 70.0f) / 160.0f;
        if (v >= -90.0f) return (v + 90.0f) / 480.0f;
        return 0.0f;
    case T_LIN:
        if (d.detent)
        {
            // Undoes the detent stretch: for -12 to 12 in steps of 0.5, a value of 6 is step 36,
            // 12 above the centre step 24, and gives 12 * 0.92 / 48 + 0.54 = 0.77.
            const int l = toStep((v - minValue) / stepSize + 0.5);
            const int c = (s - 1) / 2;
            if (l == c) return 0.5f;
            if (l < c) return static_cast<float>(l * 0.92 / (s - 1));
            return static_cast<float>((l - c) * 0.92 / (s - 1) + 0.54);
        }
        if (stepSize == 0.0f) return 0.0f;
        if (s < 2) return (v - minValue) / stepSize;
        // Snaps to the nearest step first: 3.3 on 0 to 10 in steps of 0.5 becomes step 7 of 20,
        // position 0.35, and is stored as 3.5.
        return std::floor((v - minValue) / stepSize + 0.5f) / static_cast<float>(s - 1);
    case T_LOG:
        if (stepSize == 0.0f) return 0.0f;
        // A v whose sign differs from minValue gives NaN here, which clamping turns into position
        // 0.
        if (s < 2) return std::log(v / minValue) / stepSize;
        return std::floor(std::log(v / minValue) / stepSize + 0.5f) / static_cast<float>(s - 1);
    case T_INT:
    case T_ENUM:
        if (s < 2) return 0.0f;
        // Not rounded here, as the law rounds when the position is stored: 7.4 on 5 to 9 gives
        // position 0.6 and the value 7.
        return (v - minValue) / static_cast<float>(s - 1);
    case T_FENUM:
    {
        if (s < 2 || d.texts == nullptr) return 0.0f;
        const auto* table = static_cast<const float*>(d.texts);
        int best = 0;
        float distance = 1e37f;
        for (int i = 0; i < s; ++i)
        {
            const float e = std::fabs(table[i] - v);
            // Strictly less, so the earlier entry wins a tie: 3 in a table of 1, 2, 4 picks index
            // 1 and position 0.5.
            if (e < distance)
            {
                distance = e;
                best = i;
            }
        }
        return static_cast<float>(best) / static_cast<float>(s - 1);
    }
    default:
        // Types without a numeric law, such as text, stay where they are.
        return position.load(relaxed);
    }
}

// A refused write is answered to its writer alone, so that it can show the true value again.
void Cpar::refuse(int source)
{
    // Passes source as it is, whereas a change that was stored is queued with -source; the sign
    // tells the two apart.
    if (isEnabled() && root != nullptr && !isOnline()) root->chg_notify(this, source);
}

// The refusal of set(): a write of the value that is already there is silently ignored.
void Cpar::refuseUnlessEqual(float p, bool force, int source)
{
    if (!force && isRO())
    {
        // p is clamped first, since the stored position was clamped too and a write beyond the end
        // may equal it.
        if (clampPosition(p) != position.load(relaxed)) refuse(source);
        return;
    }
    updf(p, source);
}

void Cpar::set(float v, bool force, int source)
{
    if (!force && isRO())
    {
        if (v != value.load(relaxed)) refuse(source);
        return;
    }
    const Cpardef& d = def();
    if (d.type == T_STR) return;
    updf(valueToPosition(d, v), source);
}

void Cpar::setPos(int idx, bool force, int source)
{
    const Cpardef& d = def();
    if (d.type == T_STR) return;
    if (!force && isRO())
    {
        if (idx != stepIndex.load(relaxed))
        {
            refuse(source);
            return;
        }
        // An index that is already there is let through on a read-only parameter, so that a
        // pending first send or a forced notification still happens. force keeps set() below from
        // refusing it.
        force = true;
    }
    // Detent steps are not evenly spaced over the travel: index 12 of 49 as 12 / 48 = 0.25 would
    // read back as index 13. Going through the value finds the right position.
    if (d.detent)
    {
        set(static_cast<float>(idx) * d.stepSize + d.minValue, force, source);
        return;
    }
    if (d.steps > 1) updf(static_cast<float>(idx) / static_cast<float>(d.steps - 1), source);
}

// Unlike set() and setPos(), this refuses a read-only write even when it would change nothing.
void Cpar::setRaw(float p, bool force, int source)
{
    if (!force && isRO())
    {
        refuse(source);
        return;
    }
    updf(p, source);
}

void Cpar::setInt(int v, bool force, int source)
{
    switch (getType())
    {
    case T_INT:
        // An integer is given by its value and becomes an index: 7 on a range of 5 to 9 is index
        // 2. The enumerations below take the index itself.
        setPos(v - static_cast<int>(std::lround(minValue())), force, source);
        break;
    case T_ENUM:
    case T_FENUM:
        setPos(v, force, source);
        break;
    default:
        break;
    }
}

// The common end of the numeric writes. It does not look at read-only, so a caller must have
// settled that before.
void Cpar::updf(float p, int source)
{
    p = clampPosition(p);
    unsigned code = 0;
    {
        // The change reaches the change thread, which sends it, only once its direct reactions ran:
        // a model switch redefines its block's slots there, and the console's answer to the switch
        // must find them redefined. The update thread and the listeners hear of it afterwards, so
        // that the hold costs the change no more than the reactions.
        const Croot::Cqueue_batch held(root);
        // The return drops the hold as well; without a change there is nothing to react to or
        // announce.
        if (!storePosition(p, source)) return;
        code = reactFrom(source);
    }
    announce(code);
}

bool Cpar::storePosition(float p, int source)
{
    bool changed;
    bool wake = false;
    {
        // The change is queued under the same hold of the lock as the value is stored, and the
        // definition read there is the one the value is computed under.
        const ProcessHold lock;
        const Cpardef& d = *definition.load(relaxed);
        if (d.type == T_STR) return false;
        const Values x = law(d, p);
        const float oldValue = value.load(relaxed);
        const int oldIndex = stepIndex.load(relaxed);
        const bool moved = position.load(relaxed) != p;
        {
            // The four fields change inside one mark, so that state() sees either all old or all
            // new ones.
            const Publish mark(*this);
            position.store(p, relaxed);
            value.store(x.value, relaxed);
            stepIndex.store(x.stepIndex, relaxed);
            nonZero.store(x.stepIndex > 0, relaxed);
        }
        // The switch state follows the step index.
        changed = oldValue != x.value || oldIndex != x.stepIndex;
        if (changed || moved) treeChanged();
        const unsigned f = flags.load(relaxed);
        // An equal write counts as a change if it is the first since a definition or if the
        // parameter asks for every write. F_FIRSTSEND is used up by it, F_FORCENOTIFY stays.
        if (changed || (f & (F_FIRSTSEND | F_FORCENOTIFY)) != 0)
        {
            changed = true;
            flags.store(f & ~F_FIRSTSEND, relaxed);
            if (isEnabled() && !isHidden() && root != nullptr) wake = root->chg_queue(this, -source);
        }
    }
    // Done after processLock is released, and only when the queue asked for it.
    if (wake) root->chg_wake();
    flagit();
    return changed;
}

// Tail of a string write: notify first, then the change queue.
void Cpar::endStringWrite(bool changed, int source)
{
    flagit();
    {
        // The lock covers the read and the write back of the flags, so that a bit set by another
        // thread in between is not lost.
        const ProcessHold lock;
        const unsigned f = flags.load(relaxed);
        if (!changed && (f & (F_FIRSTSEND | F_FORCENOTIFY)) == 0) return;
        flags.store(f & ~F_FIRSTSEND, relaxed);
    }
    notifyFrom(source);
    if (isEnabled() && !isHidden() && root != nullptr) root->chg_notify(this, -source);
}

// Compare and store under processLock, so that writers on two threads never interleave in the buffer.
bool Cpar::setText(const char* s, int n, bool force, int source)
{
    // One byte of the capacity is kept for the terminator, and an embedded NUL ends the text. With
    // a capacity of 5, "abcdef" is stored as "abcd".
    int stored = n < text->cap() - 1 ? n : text->cap() - 1;
    const void* nul = std::memchr(s, '\0', static_cast<size_t>(stored));
    if (nul != nullptr) stored = static_cast<int>(static_cast<const char*>(nul) - s);
    const uint32_t h = stored > 0 ? Cstrref::hashgen(s, stored, true, Cstrref::tagSeed) : 0;
    bool same = false;
    bool refused = false;
    bool changed = false;
    {
        const ProcessHold lock;
        const int current = text->len();
        // Compares the full length offered, not the part that fits. Text that is too long is
        // therefore not the same, though changed stays false if its cut form is what the buffer
        // holds.
        if (n == current && std::memcmp(s, text->c_str(), static_cast<size_t>(n)) == 0)
            same = true;
        else if (!force && isRO())
            refused = true;
        else
        {
            changed = stored != current || std::memcmp(s, text->c_str(), static_cast<size_t>(stored)) != 0;
            const juce::SpinLock::ScopedLockType textGuard(textLock);
            text->set(s, stored);
            textHash.store(h, relaxed);
            {
                // The length is also the step index, so it is published with the new text.
                const Publish mark(*this);
                recalcFIB();
            }
            if (changed) treeChanged();
        }
    }
    if (refused)
        refuse(source);
    else
        endStringWrite(changed && !same, source);
    // True also for a refused write: the result says that the text was understood, not that it was
    // stored.
    return true;
}

// The forms are tried in a fixed order: plain text for a string parameter, then "#" and an index,
// an enumeration text, "-oo", off and on, the end texts, and last a number. A negative count means
// that s is terminated.
bool Cpar::setString(const char* s, int count, bool force, int source, bool widthAlias)
{
    if (s == nullptr) return false;
    int n = count < 0 ? static_cast<int>(std::strlen(s)) : count;
    while (n > 0 && s[n - 1] == '\0') --n;

    const Cpardef& d = def();
    const unsigned type = d.type;
    if (type == T_STR) return text != nullptr && setText(s, n, force, source);

    if (n == 0)
    {
        if (type == T_ENUM && (flags.load(relaxed) & F_FORCENOTIFY) != 0) notify();
        return false;
    }

    if (s[0] == '#')
    {
        Cstrref number(s + 1, n - 1);
        int idx = 0;
        if (!number.readi(&idx)) return false;
        // A read-only parameter is answered with a refusal only if the index differs from its own.
        if (idx == stepIndex.load(relaxed) || !isRO() || force)
            setPos(idx, force, source);
        else
            refuse(source);
        return true;
    }

    if (type == T_ENUM)
    {
        const auto* table = static_cast<const char* const*>(d.texts);
        for (int j = 0; table != nullptr && j < d.steps; ++j)
        {
            // The first match wins if two entries have the same text.
            if (!equalNoCase(s, n, table[j])) continue;
            if (j != stepIndex.load(relaxed) && isRO() && !force)
                refuse(source);
            else if (d.steps > 1)
                updf((static_cast<float>(j) - d.minValue) / static_cast<float>(d.steps - 1), source);
            return true;
        }
        if ((flags.load(relaxed) & F_FORCENOTIFY) != 0) notify();
        // Unknown text changes nothing; the writer is sent the current value again.
        if (isEnabled() && !isHidden() && root != nullptr && !isOnline()) root->chg_notify(this, source);
        return false;
    }

    if (type == T_LEVEL && n == 3 && std::memcmp(s, "-oo", 3) == 0)
    {
        set(-144.0f, force, source);
        return true;
    }

    if (type == T_LIN || type == T_LOG || type == T_LEVEL || type == T_INT || type == T_FENUM)
    {
        // Only with exactly two steps, and ahead of the end texts and numbers. The words stand for
        // the values 0 and 1, not for positions.
        if (d.steps == 2)
        {
            if (equalNoCase(s, n, "off"))
            {
                set(0.0f, force, source);
                return true;
            }
            if (equalNoCase(s, n, "on"))
            {
                set(1.0f, force, source);
                return true;
            }
        }
        // Written as a position, so it reaches the end of the travel whatever the range is.
        if (equalNoCase(s, n, d.firstText))
        {
            refuseUnlessEqual(0.0f, force, source);
            return true;
        }
        if (equalNoCase(s, n, d.lastText))
        {
            refuseUnlessEqual(1.0f, force, source);
            return true;
        }
        Cstrref number(s, n);
        float v = 0.0f;
        if (!number.readf(&v)) return false;
        // Converts between the two measures by 1.414213562 / v, so 2 becomes about 0.707. Zero is
        // left as it is, since it has no reciprocal.
        if (widthAlias && v != 0.0f) v = 1.414213562f / v;
        set(v, force, source);
        return true;
    }
    return false;
}

void Cpar::setStrChr(int i, char c, bool force, int source)
{
    if (getType() != T_STR || text == nullptr) return;
    bool same = false;
    bool refused = false;
    {
        const ProcessHold lock;
        if (i >= 0 && i < text->len() && (*text)[i] == c)
            same = true;
        else if (!force && isRO())
            refused = true;
        else
        {
            int len = 0;
            {
                const juce::SpinLock::ScopedLockType textGuard(textLock);
                text->setchr(i, c);
                len = text->len();
            }
            // Computed over the whole text with the seed setText() uses, so the same text has the
            // same hash whichever way it was written.
            textHash.store(len > 0 ? Cstrref::hashgen(text->c_str(), len, true, Cstrref::tagSeed) : 0,
                           relaxed);
            {
                const Publish mark(*this);
                recalcFIB();
            }
            treeChanged();
        }
    }
    if (refused)
    {
        if (isEnabled() && root != nullptr) root->chg_notify(this, source);
        return;
    }
    // An index outside the buffer, or on the byte kept for the terminator, does not count as a
    // change.
    endStringWrite(!same && i >= 0 && i < text->cap() - 1, source);
}

void Cpar::adjust(float delta, bool scaled)
{
    if (isRO()) return;
    float d = delta;
    if (scaled)
    {
        const Cpardef& pd = def();
        const int s = pd.steps;
        // Coarse parameters cross their travel in 384 units, and fewer with 15 steps or less: with
        // 5 steps a delta of 12 gives 12 / 384 * 16 / 5 = 0.1. Finer ones move about one step per
        // unit.
        if (s <= 201)
        {
            d = delta / 384.0f;
            if (s >= 1 && s <= 15) d *= 16.0f / static_cast<float>(s);
        }
        else if (pd.detent)
            d = delta / static_cast<float>(static_cast<int>(s * 0.5 / 0.46 + 1) - 1);
        else
            d = delta / static_cast<float>(s - 1);
    }
    // The stored position is not rounded to a step, so movements too small to reach the next step
    // add up.
    updf(position.load(relaxed) + d, 0);
}

void Cpar::step(int n)
{
    const Cpardef& d = def();
    if (isRO() || d.type == T_STR || d.steps <= 1) return;
    // May run past either end; clamping then holds the parameter at its first or last step.
    const int x = stepIndex.load(relaxed) + n;
    if (d.detent)
        set(static_cast<float>(x) * d.stepSize + d.minValue, false, 0);
    else
        updf(static_cast<float>(x) / static_cast<float>(d.steps - 1), 0);
}

void Cpar::click()
{
    const Cpardef& d = def();
    if (isRO() || d.type == T_STR || d.steps <= 1) return;
    int x = stepIndex.load(relaxed) + 1;
    // Wraps from the last step to the first, so a parameter with two steps toggles.
    if (x >= d.steps) x = 0;
    if (d.detent)
        set(static_cast<float>(x) * d.stepSize + d.minValue, false, 0);
    else
        updf(static_cast<float>(x) / static_cast<float>(d.steps - 1), 0);
}

void Cpar::init()
{
    if (!isEnabled() || isRO() || isNoStore()) return;
    const Cpardef& d = def();
    switch (d.type)
    {
    case T_ENUM:
        // The default of an enumeration is an index kept as a float.
        setPos(static_cast<int>(d.defaultValue + 0.5f), false, 0);
        break;
    // Integers go to 0 or to the nearest end of a range without it: 5 to 9 starts at 5.
    case T_INT:
        set(0.0f, false, 0);
        break;
    case T_LIN:
    case T_LOG:
        set(d.defaultValue, false, 0);
        break;
    case T_STR:
        setString("", -1, false, 0, false);
        break;
    case T_LEVEL:
    case T_FENUM:
        // The bottom of the travel: -144 for a level, the first table entry for a value list.
        updf(0.0f, 0);
        break;
    default:
        break;
    }
}

} // namespace ncl

namespace ncl
{

CparInt::CparInt(Cnode* parentNode, const char* parName, const char* parLongName, unsigned parFlags, int min,
                 int max)
    : Cpar(parentNode)
{
    // Runs through define(), so a recorder active on the constructing thread sees this parameter
    // too.
    defineInt(parName, parLongName, parFlags, min, max);
}

CparStr::CparStr(Cnode* parentNode, const char* parName, const char* parLongName, unsigned parFlags,
                 int maxLength)
    : Cpar(parentNode)
{
    // Creates the buffer that text writes need, which the base constructor does not.
    defineStr(parName, parLongName, parFlags, maxLength);
}

} // namespace ncl
