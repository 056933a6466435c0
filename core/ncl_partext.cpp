/*
 * Renders a parameter's value, step index and range as text, and carries definitions from one
 * parameter to another. Readers that need the definition and the value together take one state()
 * snapshot and work only from it, while those that need the definition alone take def(). Step
 * texts are looked up in one helper, which the getters and the range text share. String contents
 * are read under textLock in textCopy() and the flag tests, whereas the pointer getters hand out
 * the live text. The two copy methods at the end write under processLock and differ in what the
 * receiving parameter keeps.
 */
#include "core/ncl_par.h"

#include "core/ncl_root.h"
#include "core/strings.h"

#include <cmath>

namespace ncl
{

namespace
{
bool hasText(const char* s)
{
    return s != nullptr && s[0] != '\0';
}
} // namespace

namespace
{
// The text of step idx of an enumeration or float enumeration under d, as getString and getEnum
// give it; idx is clamped to the last step.
const char* stepText(const Cpardef& d, int idx, bool longForm)
{
    // With no steps this gives -1, which the idx < 0 tests below turn into an empty text.
    if (idx > d.steps - 1) idx = d.steps - 1;
    // For T_FENUM this table holds floats, so only the T_ENUM case may read through shorts.
    const auto* shorts = static_cast<const char* const*>(d.texts);
    const auto* longs = static_cast<const char* const*>(d.longTexts);
    switch (d.type)
    {
    case T_ENUM:
        if (idx < 0 || shorts == nullptr) return "";
        // A null or empty long text falls back to the short one, so a long table may have gaps.
        if (longForm && longs != nullptr && hasText(longs[idx])) return longs[idx];
        return shorts[idx] != nullptr ? shorts[idx] : "";
    case T_FENUM:
        if (idx < 0 || longs == nullptr || longs[idx] == nullptr) return "";
        return longs[idx];
    default:
        return "";
    }
}
} // namespace

const char* Cpar::getString(bool longForm)
{
    const State st = state();
    if (st.def->type == T_STR) return text != nullptr ? text->c_str() : "";
    return stepText(*st.def, st.stepIndex, longForm);
}

juce::SpinLock Cpar::textLock;

std::string Cpar::textCopy() const
{
    if (getType() != T_STR || text == nullptr) return {};
    // Characters and length are read under one hold of the lock, so they belong to the same text.
    const juce::SpinLock::ScopedLockType guard(textLock);
    return std::string(text->c_str(), static_cast<size_t>(text->len()));
}

const char* Cpar::getEnum(int idx, bool shortOnly)
{
    const Cpardef& d = def();
    // An integer has no table: index 0 reads OFF and every other index ON, whatever the range.
    if (d.type == T_INT) return idx != 0 ? "ON" : "OFF";
    return stepText(d, idx, !shortOnly);
}

namespace
{
void writeUnit(Ctextstream* out, unsigned unit)
{
    static const char* const units[] = {"", " dB", " %", " ms", " Hz", " m", " s", " ft"};
    // The unit code sits in bits 16 and up: 0x20000 gives 2, which writes " %". Code 0 and codes
    // above 7 write nothing.
    const unsigned u = unit >> 16;
    if (u >= 1 && u <= 7) out->write(units[u]);
}
} // namespace

void Cpar::getUnitString(Ctextstream* out)
{
    writeUnit(out, def().unit);
}

void Cpar::getString(Ctextstream* out, bool withUnit, bool display, bool quoted)
{
    // One read of the definition and the value under it: the text is whole for one definition.
    const State st = state();
    const Cpardef& d = *st.def;
    const unsigned type = d.type;
    const int idx = st.stepIndex;
    const double v = st.value;
    // An end text replaces number and unit alike, since these branches return before the unit is
    // written. With a single step, index 0 is both ends and the first text wins.
    if (display && (type == T_LIN || type == T_LOG || type == T_LEVEL || type == T_INT))
    {
        if (d.firstText != nullptr && idx == 0)
        {
            out->write(d.firstText);
            return;
        }
        if (d.lastText != nullptr && idx == d.steps - 1)
        {
            out->write(d.lastText);
            return;
        }
    }
    switch (type)
    {
    case T_LIN:
    case T_LOG:
        out->fmt(d.format != nullptr ? d.format : "%.2f", v);
        break;
    case T_LEVEL:
        // Values of -90 and below read as -oo; the unit still follows if asked for.
        if (v > -90.0)
            out->fmt("%.1f", v);
        else
            out->write("-oo");
        break;
    case T_INT:
        if (display && d.steps == 2)
            out->write(st.nonZero ? "ON" : "OFF");
        else
            out->fmt("%d", static_cast<int>(v));
        break;
    case T_ENUM:
        out->write(stepText(d, idx, display), -1, quoted);
        break;
    case T_FENUM:
    {
        const char* label = stepText(d, idx, false);
        // Only a display read gets the label; otherwise the number is written even where a label
        // exists.
        if (display && hasText(label))
            out->write(label);
        else
            out->fmt(d.format != nullptr ? d.format : "%.2f", v);
        break;
    }
    case T_STR:
        if (text != nullptr)
        {
            // Copied first so that the spin lock is released before the stream is called.
            const std::string copy = textCopy();
            out->write(copy.c_str(), static_cast<int>(copy.size()), quoted);
        }
        break;
    default:
        return;
    }
    if (withUnit) writeUnit(out, d.unit);
}

void Cpar::getMinMaxString(Ctextstream* out, bool max, bool withUnit)
{
    const Cpardef& d = def();
    const int s = d.steps;
    const float minValue = d.minValue;
    const float stepSize = d.stepSize;
    const char* fmt = d.format != nullptr ? d.format : "%.2f";
    switch (d.type)
    {
    case T_LIN:
    {
        double v = minValue;
        // Minimum 0, step 0.5 and 21 steps give 0 + 20 * 0.5 = 10.
        if (max) v = s < 1 ? minValue + stepSize : minValue + static_cast<float>(s - 1) * stepSize;
        out->fmt(fmt, v);
        break;
    }
    case T_LOG:
    {
        double v = minValue;
        // The step size is a natural logarithm of a ratio: minimum 20, step 2.3026 and 4 steps
        // give 20 * exp(6.9078), about 20000.
        if (max) v = minValue * std::exp(s < 2 ? stepSize : static_cast<float>(s - 1) * stepSize);
        out->fmt(fmt, v);
        break;
    }
    case T_LEVEL:
        out->write(max ? "10.0" : "-oo");
        break;
    case T_INT:
        // Minimum -12 with 25 steps gives 25 - 12 - 1 = 12.
        out->fmt("%.f", static_cast<double>(max ? static_cast<float>(s) + minValue - 1.0f : minValue));
        break;
    case T_ENUM:
        out->write(stepText(d, max ? (s - 1 < 0 ? 0 : s - 1) : 0, true));
        break;
    case T_FENUM:
    {
        const int last = s - 1 < 0 ? 0 : s - 1;
        if (d.longTexts != nullptr)
            out->write(stepText(d, max ? last : 0, true));
        else if (d.texts != nullptr && s > 0)
            out->fmt(fmt, static_cast<double>(static_cast<const float*>(d.texts)[max ? last : 0]));
        break;
    }
    default:
        return;
    }
    if (withUnit) writeUnit(out, d.unit);
}

int Cpar::getPos(int n) const
{
    const State st = state();
    const int s = st.def->steps;
    // One step would divide by zero below.
    if (st.def->type == T_STR || n <= 1 || s <= 1) return 0;
    // Rescales the step index to n positions, rounding to nearest: index 64 of 128 steps on 11
    // positions is 64 / 127 * 10 + 0.5 = 5.54, so 5.
    const int p = static_cast<int>(
        static_cast<float>(st.stepIndex) / static_cast<float>(s - 1) * static_cast<float>(n - 1) + 0.5f);
    return p < 0 ? 0 : (p > n - 1 ? n - 1 : p);
}

bool Cpar::isSet(int i) const
{
    if (getType() != T_STR || text == nullptr) return false;
    const juce::SpinLock::ScopedLockType guard(textLock);
    // The bound is tested under the same lock as the read, because a writer may change the length.
    return i >= 0 && i < text->len() && (*text)[i] == '+';
}

bool Cpar::isAllSet() const
{
    if (getType() != T_STR || text == nullptr) return false;
    const juce::SpinLock::ScopedLockType guard(textLock);
    return text->isall();
}

bool Cpar::isNoneSet() const
{
    // Without a text nothing is set, so this answers true where isAllSet() answers false.
    if (getType() != T_STR || text == nullptr) return true;
    const juce::SpinLock::ScopedLockType guard(textLock);
    return text->isnone();
}

Cstrref* Cpar::getStrRef() const
{
    return getType() == T_STR ? text : nullptr;
}

unsigned Cpar::getStrHash() const
{
    return getType() == T_STR ? textHash.load(relaxed) : 0;
}

void Cpar::copyDef(Cpar* src)
{
    if (src == nullptr || src == this) return;
    // Everything but the default, which stays this parameter's own. The long texts go with the
    // table: keeping the old ones would index past a shorter table.
    const Cpardef from = src->def();
    amend(
        [&from](Cpardef& d)
        {
            const float ownDefault = d.defaultValue;
            const bool ownHasDefault = d.hasDefault;
            d = from;
            d.defaultValue = ownDefault;
            d.hasDefault = ownHasDefault;
        });
    const juce::SpinLock::ScopedLockType lock(processLock);
    const unsigned own = flags.load(relaxed);
    const unsigned keep = F_UPDATE | F_TRACKING;
    const unsigned f = (own & keep) | (src->flags.load(relaxed) & ~keep);
    flags.store(f, relaxed);
    // The count moves only when the copied flags flip F_CHANGED. Adding the unsigned -1 subtracts
    // one by wrapping in 32-bit arithmetic.
    if (((own ^ f) & F_CHANGED) != 0 && root != nullptr && !isNoStore())
        root->changedCount += (f & F_CHANGED) != 0 ? 1u : static_cast<uint32_t>(-1);
}

void Cpar::shareDef(const Cpar* src)
{
    if (src == nullptr || src == this) return;
    // Called before processLock is taken, so the recorder does not run under it.
    if (recorder != nullptr) recorder->unrecordable();
    const juce::SpinLock::ScopedLockType lock(processLock);
    // Unlike copyDef(), this keeps F_CHANGED as well, so the root's count needs no correction.
    const unsigned keep = F_UPDATE | F_TRACKING | F_CHANGED;
    flags.store((flags.load(relaxed) & keep) | (src->flags.load(relaxed) & ~keep), relaxed);
    // Spans both the pointer store and the recalculation, so state() can detect a read that falls
    // between them. Declared after the lock, it is destroyed first, and the write count is even
    // again before processLock is released.
    const Publish mark(*this);
    // Both parameters now point at one interned object, which outlives src.
    definition.store(&src->def(), std::memory_order_release);
    recalcFIB();
}

} // namespace ncl
