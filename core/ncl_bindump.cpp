/*
 * Writes a tree's values and definitions to a byte stream. Cnode::dump walks the children and ends
 * in Cpar::get for each parameter it keeps, addressed either by hash or by names and numbers.
 * describe writes definition records through putRecord, which puts the record's length first, so
 * typePartSize must agree byte for byte with what putTypePart writes.
 */
#include "core/binarystream.h"
#include "core/ncl_codec.h"
#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/strings.h"

#include <cmath>
#include <cstring>

namespace ncl
{
namespace
{
// Capped at 255 so that the length fits the single byte in front of the text; a null text counts
// as empty.
int shortLength(const char* s)
{
    return s ? static_cast<int>(strnlen(s, 255)) : 0;
}

const char* recordText(const void* table, int i)
{
    return table != nullptr ? static_cast<const char* const*>(table)[i] : nullptr;
}

float tableValue(const Cpardef& d, int i)
{
    return d.texts != nullptr ? static_cast<const float*>(d.texts)[i] : 0.0f;
}

// Length byte and text, for the texts of a definition record.
void putCounted(Cbinarystream* out, const char* s)
{
    const int n = shortLength(s);
    out->putbyte(static_cast<unsigned char>(n));
    out->copy(s, n);
}

void putFloatBE(Cbinarystream* out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    out->putwordBE(bits);
}

// Size and writer of the type part of a definition record.
uint32_t typePartSize(const Cpardef& d)
{
    const int s = d.steps;
    uint32_t size = 0;
    switch (d.type)
    {
    // Two floats and a step count make 12 bytes; T_INT sends only its two end values, 8 bytes.
    case T_LIN:
    case T_LOG:
    case T_INT:
        return d.type == T_INT ? 8 : 12;
    case T_ENUM:
        size = 2;
        for (int i = 0; i < s; i++)
            size += 2 + shortLength(recordText(d.texts, i)) + shortLength(recordText(d.longTexts, i));
        return size;
    case T_FENUM:
        size = 2;
        // The five bytes per step are the four of the float and the length byte of the long text.
        for (int i = 0; i < s; i++) size += 5 + shortLength(recordText(d.longTexts, i));
        return size;
    case T_STR:
        return 2;
    default:
        return 0;
    }
}

void putTypePart(Cbinarystream* out, const Cpardef& d)
{
    const int s = d.steps;
    switch (d.type)
    {
    case T_LIN:
        putFloatBE(out, d.minValue);
        // With steps, the upper end lies s - 1 steps above the lower: minimum 0, step size 0.5 and
        // 21 steps give 10. Without steps, stepSize is the whole span.
        putFloatBE(out, s < 1 ? d.minValue + d.stepSize : d.minValue + (s - 1) * d.stepSize);
        out->putwordBE(static_cast<uint32_t>(s));
        break;
    case T_LOG:
        putFloatBE(out, d.minValue);
        // stepSize is a natural-log increment here, so the upper end is the minimum times e to the
        // (s - 1) * stepSize. Below two steps, one stepSize covers the whole range.
        putFloatBE(out, d.minValue * std::exp((s < 2 ? 1 : s - 1) * d.stepSize));
        out->putwordBE(static_cast<uint32_t>(s));
        break;
    case T_INT:
    {
        const int min = static_cast<int>(std::floor(d.minValue + 0.5f));
        out->putwordBE(static_cast<uint32_t>(min));
        // Both ends are included: minimum -6 with 13 steps ends at 6.
        out->putwordBE(static_cast<uint32_t>(s + min - 1));
        break;
    }
    case T_ENUM:
        out->puthalfBE(static_cast<uint16_t>(s));
        for (int i = 0; i < s; i++)
        {
            putCounted(out, recordText(d.texts, i));
            putCounted(out, recordText(d.longTexts, i));
        }
        break;
    case T_FENUM:
        out->puthalfBE(static_cast<uint16_t>(s));
        for (int i = 0; i < s; i++)
        {
            putFloatBE(out, tableValue(d, i));
            putCounted(out, recordText(d.longTexts, i));
        }
        break;
    case T_STR:
        out->puthalfBE(static_cast<uint16_t>(s));
        break;
    default:
        break;
    }
}

void putRecord(Cbinarystream* out, Cnode* node)
{
    // The record is written from one definition, whatever a redefinition does meanwhile.
    const Cpardef* d = node->isNode() ? nullptr : &static_cast<const Cpar*>(node)->def();
    const char* name = node->name;
    const char* longName = node->longName;
    const int n = shortLength(name);
    const int m = shortLength(longName);
    // The 14 fixed bytes are two hashes (8), the index (2), two length bytes and the flag halfword
    // (2); the tag and the length field do not count. A T_LIN named "gain" without a long name
    // gives 14 + 4 + 0 + 12 = 30.
    const uint32_t len = 14 + n + m + (d != nullptr ? typePartSize(*d) : 0);
    out->putbyte(Cbinarystream::T_RECORD);
    if (len > 0xffff)
    {
        // Zero cannot be a real length, as a record has at least 14 bytes, so it marks that a
        // 32-bit length follows.
        out->puthalfBE(0);
        out->putwordBE(len);
    }
    else
        out->puthalfBE(static_cast<uint16_t>(len));
    out->putwordBE(node->parent ? node->parent->hash : 0);
    out->putwordBE(node->hash);
    out->puthalfBE(static_cast<uint16_t>(node->index));
    putCounted(out, name);
    putCounted(out, longName);
    const uint32_t flags = node->flags.load(std::memory_order_relaxed);
    const uint32_t kind = d != nullptr ? d->type | d->unit : flags & (F_TYPE | F_UNIT);
    // The low byte carries bits 16 to 23 of the type and unit; read-only goes in bit 9.
    out->puthalfBE(static_cast<uint16_t>(((kind >> 16) & 0xff) | (flags & F_READONLY ? 0x200 : 0)));
    if (d != nullptr) putTypePart(out, *d);
}

} // namespace

void Cnode::getName(Cbinarystream* out)
{
    if (index > 0)
        out->putNode(index);
    else
        out->putNode(name);
}

void Cnode::getHash(Cbinarystream* out)
{
    out->putHash(hash);
}

void Cpar::get(Cbinarystream* out)
{
    if (!isEnabled()) return;
    // The token is written from the value and the definition it was computed under.
    const State st = state();
    const Cpardef& d = *st.def;
    switch (d.type)
    {
    case T_ENUM:
    {
        // A short text that would select another step (empty, or shared with an earlier step)
        // goes as the step number, which the receiver applies as an integer.
        const int i = st.stepIndex;
        if (i >= 0 && i < d.steps && !enumTextSelects(d, i))
            out->putInt(i);
        else
            out->putString(i >= 0 && i < d.steps ? recordText(d.texts, i) : nullptr);
        break;
    }
    case T_INT:
        out->putInt(static_cast<int>(std::floor(st.stepIndex + d.minValue + 0.5f)));
        break;
    case T_STR:
    {
        const std::string copy = textCopy();
        out->putData(static_cast<int>(copy.size()), reinterpret_cast<const unsigned char*>(copy.data()));
        break;
    }
    default:
        out->putFloat(st.value);
        break;
    }
}

void Cnode::dump(Cbinarystream* out, bool hashes, bool withNoStore)
{
    if (!out || !isEnabled()) return;
    if (!isNode())
    {
        if (hashes) getHash(out);
        static_cast<Cpar*>(this)->get(out);
        return;
    }
    if (!hashes && root == this) out->putbyte(Cbinarystream::T_ROOT);
    forEachChild(this,
                 [&](Cnode* c)
                 {
                     // Tested before the name is written, so a child that is left out leaves no
                     // address without a value, and a node takes its whole subtree with it.
                     if (!c->isEnabled() || c->isHidden() || (c->isNoStore() && !withNoStore)) return;
                     if (hashes)
                     {
                         // With hashes the list is flat: a parameter's hash addresses it alone, so
                         // nodes write nothing of their own.
                         c->dump(out, true, withNoStore);
                         return;
                     }
                     if (c->index <= 0 && (!c->name || !c->name[0])) return; // no token can address it
                     c->getName(out);
                     c->dump(out, false, withNoStore);
                     // Closes the level that the node's name opened; a parameter opens none.
                     if (c->isNode()) out->putbyte(Cbinarystream::T_UP);
                 });
}

void Cnode::describe(Cbinarystream* out, int self)
{
    if (!out) return;
    if (self)
    {
        putRecord(out, this);
        return;
    }
    forEachChild(this,
                 [&](Cnode* c)
                 {
                     // Goes one level down only, since a child called with self set writes its own
                     // record and stops. No-store children are included, unlike in a dump without
                     // withNoStore.
                     if (c->isEnabled() && !c->isHidden()) c->describe(out, 1);
                 });
}

void Cpar::describe(Cbinarystream* out, int self)
{
    if (out) putRecord(out, this);
}

} // namespace ncl
