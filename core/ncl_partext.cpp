#include "core/ncl_par.h"

#include "core/ncl_root.h"
#include "core/strings.h"

#include <cmath>

namespace ncl
{

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

bool hasText(const char* s)
{
    return s != nullptr && s[0] != '\0';
}
} // namespace

const char* Cpar::getString(bool longForm)
{
    const int s = steps;
    int idx = stepIndex.load(relaxed);
    if (idx > s - 1) idx = s - 1;
    switch (getType())
    {
    case T_ENUM:
        if (idx < 0 || texts == nullptr) return "";
        if (longForm && longTexts != nullptr && hasText(longTable()[idx])) return longTable()[idx];
        return textTable()[idx] != nullptr ? textTable()[idx] : "";
    case T_FENUM:
        if (idx < 0 || longTexts == nullptr || longTable()[idx] == nullptr) return "";
        return longTable()[idx];
    case T_STR:
        return text != nullptr ? text->c_str() : "";
    default:
        return "";
    }
}

juce::SpinLock Cpar::textLock;

std::string Cpar::textCopy() const
{
    if (getType() != T_STR || text == nullptr) return {};
    const juce::SpinLock::ScopedLockType guard(textLock);
    return std::string(text->c_str(), static_cast<size_t>(text->len()));
}

const char* Cpar::getEnum(int idx, bool shortOnly)
{
    const int s = steps;
    if (idx > s - 1) idx = s - 1;
    switch (getType())
    {
    case T_INT:
        return idx != 0 ? "ON" : "OFF";
    case T_ENUM:
        if (idx < 0 || texts == nullptr) return "";
        if (!shortOnly && longTexts != nullptr && hasText(longTable()[idx])) return longTable()[idx];
        return textTable()[idx] != nullptr ? textTable()[idx] : "";
    case T_FENUM:
        if (idx < 0 || longTexts == nullptr || longTable()[idx] == nullptr) return "";
        return longTable()[idx];
    default:
        return "";
    }
}

void Cpar::getUnitString(Ctextstream* out)
{
    static const char* const units[] = {"", " dB", " %", " ms", " Hz", " m", " s", " ft"};
    const unsigned u = getUnit() >> 16;
    if (u >= 1 && u <= 7) out->write(units[u]);
}

void Cpar::getString(Ctextstream* out, bool withUnit, bool display, bool quoted)
{
    const unsigned type = getType();
    const int idx = stepIndex.load(relaxed);
    const double v = value.load(relaxed);
    if (display && (type == T_LIN || type == T_LOG || type == T_LEVEL || type == T_INT))
    {
        if (firstText != nullptr && idx == 0)
        {
            out->write(firstText);
            return;
        }
        if (lastText != nullptr && idx == steps - 1)
        {
            out->write(lastText);
            return;
        }
    }
    switch (type)
    {
    case T_LIN:
    case T_LOG:
        out->fmt(format != nullptr ? format : "%.2f", v);
        break;
    case T_LEVEL:
        if (v > -90.0)
            out->fmt("%.1f", v);
        else
            out->write("-oo");
        break;
    case T_INT:
        if (display && steps == 2)
            out->write(nonZero.load(relaxed) ? "ON" : "OFF");
        else
            out->fmt("%d", static_cast<int>(v));
        break;
    case T_ENUM:
        out->write(getEnum(idx, !display), -1, quoted);
        break;
    case T_FENUM:
    {
        const char* label = getString(false);
        if (display && hasText(label))
            out->write(label);
        else
            out->fmt(format != nullptr ? format : "%.2f", v);
        break;
    }
    case T_STR:
        if (text != nullptr)
        {
            const std::string copy = textCopy();
            out->write(copy.c_str(), static_cast<int>(copy.size()), quoted);
        }
        break;
    default:
        return;
    }
    if (withUnit) getUnitString(out);
}

void Cpar::getMinMaxString(Ctextstream* out, bool max, bool withUnit)
{
    const int s = steps;
    const char* fmt = format != nullptr ? format : "%.2f";
    switch (getType())
    {
    case T_LIN:
    {
        double v = minValue;
        if (max) v = s < 1 ? minValue + stepSize : minValue + static_cast<float>(s - 1) * stepSize;
        out->fmt(fmt, v);
        break;
    }
    case T_LOG:
    {
        double v = minValue;
        if (max) v = minValue * std::exp(s < 2 ? stepSize : static_cast<float>(s - 1) * stepSize);
        out->fmt(fmt, v);
        break;
    }
    case T_LEVEL:
        out->write(max ? "10.0" : "-oo");
        break;
    case T_INT:
        out->fmt("%.f", static_cast<double>(max ? static_cast<float>(s) + minValue - 1.0f : minValue));
        break;
    case T_ENUM:
        out->write(getEnum(max ? (s - 1 < 0 ? 0 : s - 1) : 0, false));
        break;
    case T_FENUM:
    {
        const int last = s - 1 < 0 ? 0 : s - 1;
        if (longTexts != nullptr)
            out->write(getEnum(max ? last : 0, false));
        else if (texts != nullptr && s > 0)
            out->fmt(fmt, static_cast<double>(valueTable()[max ? last : 0]));
        break;
    }
    default:
        return;
    }
    if (withUnit) getUnitString(out);
}

int Cpar::getPos(int n) const
{
    const int s = steps;
    if (getType() == T_STR || n <= 1 || s <= 1) return 0;
    const int p = static_cast<int>(static_cast<float>(stepIndex.load(relaxed)) / static_cast<float>(s - 1) *
                                       static_cast<float>(n - 1) +
                                   0.5f);
    return p < 0 ? 0 : (p > n - 1 ? n - 1 : p);
}

bool Cpar::isSet(int i) const
{
    if (getType() != T_STR || text == nullptr) return false;
    const juce::SpinLock::ScopedLockType guard(textLock);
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
    const juce::SpinLock::ScopedLockType lock(processLock);
    const unsigned own = flags.load(relaxed);
    const unsigned keep = F_UPDATE | F_TRACKING;
    const unsigned f = (own & keep) | (src->flags.load(relaxed) & ~keep);
    flags.store(f, relaxed);
    if (((own ^ f) & F_CHANGED) != 0 && root != nullptr && !isNoStore())
        root->changedCount += (f & F_CHANGED) != 0 ? 1u : static_cast<uint32_t>(-1);
    minValue = src->minValue;
    stepSize = src->stepSize;
    steps = src->steps;
    texts = src->texts;
    // The long texts belong to the table: keeping the old ones would index past a shorter table.
    longTexts = src->longTexts;
    format = src->format;
    firstText = src->firstText;
    lastText = src->lastText;
    detent = src->detent;
    recalcFIB();
}

} // namespace ncl
