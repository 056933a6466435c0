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
int shortLength(const char* s)
{
    return s ? static_cast<int>(strnlen(s, 255)) : 0;
}

const char* shortText(const Cpar* p, int i)
{
    return p->texts ? p->textTable()[i] : nullptr;
}

const char* longText(const Cpar* p, int i)
{
    return p->longTexts ? p->longTable()[i] : nullptr;
}

float tableValue(const Cpar* p, int i)
{
    return p->texts ? p->valueTable()[i] : 0.0f;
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
uint32_t typePartSize(const Cnode* node)
{
    if (node->isNode()) return 0;
    const auto* p = static_cast<const Cpar*>(node);
    const int s = p->steps;
    uint32_t size = 0;
    switch (p->getType())
    {
    case T_LIN:
    case T_LOG:
    case T_INT:
        return p->getType() == T_INT ? 8 : 12;
    case T_ENUM:
        size = 2;
        for (int i = 0; i < s; i++) size += 2 + shortLength(shortText(p, i)) + shortLength(longText(p, i));
        return size;
    case T_FENUM:
        size = 2;
        for (int i = 0; i < s; i++) size += 5 + shortLength(longText(p, i));
        return size;
    case T_STR:
        return 2;
    default:
        return 0;
    }
}

void putTypePart(Cbinarystream* out, const Cpar* p)
{
    const int s = p->steps;
    switch (p->getType())
    {
    case T_LIN:
        putFloatBE(out, p->minValue);
        putFloatBE(out, s < 1 ? p->minValue + p->stepSize : p->minValue + (s - 1) * p->stepSize);
        out->putwordBE(static_cast<uint32_t>(s));
        break;
    case T_LOG:
        putFloatBE(out, p->minValue);
        putFloatBE(out, p->minValue * std::exp((s < 2 ? 1 : s - 1) * p->stepSize));
        out->putwordBE(static_cast<uint32_t>(s));
        break;
    case T_INT:
    {
        const int min = static_cast<int>(std::floor(p->minValue + 0.5f));
        out->putwordBE(static_cast<uint32_t>(min));
        out->putwordBE(static_cast<uint32_t>(s + min - 1));
        break;
    }
    case T_ENUM:
        out->puthalfBE(static_cast<uint16_t>(s));
        for (int i = 0; i < s; i++)
        {
            putCounted(out, shortText(p, i));
            putCounted(out, longText(p, i));
        }
        break;
    case T_FENUM:
        out->puthalfBE(static_cast<uint16_t>(s));
        for (int i = 0; i < s; i++)
        {
            putFloatBE(out, tableValue(p, i));
            putCounted(out, longText(p, i));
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
    const int n = shortLength(node->name);
    const int m = shortLength(node->longName);
    const uint32_t len = 14 + n + m + typePartSize(node);
    out->putbyte(Cbinarystream::T_RECORD);
    if (len > 0xffff)
    {
        out->puthalfBE(0);
        out->putwordBE(len);
    }
    else
        out->puthalfBE(static_cast<uint16_t>(len));
    out->putwordBE(node->parent ? node->parent->hash : 0);
    out->putwordBE(node->hash);
    out->puthalfBE(static_cast<uint16_t>(node->index));
    putCounted(out, node->name);
    putCounted(out, node->longName);
    const uint32_t flags = node->flags.load(std::memory_order_relaxed);
    out->puthalfBE(static_cast<uint16_t>(((flags >> 16) & 0xff) | (flags & F_READONLY ? 0x200 : 0)));
    if (!node->isNode()) putTypePart(out, static_cast<const Cpar*>(node));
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
    switch (getType())
    {
    case T_ENUM:
    {
        // A short text that would select another step (empty, or shared with an earlier step)
        // goes as the step number, which the receiver applies as an integer.
        const int i = stepIndex.load(std::memory_order_relaxed);
        if (i >= 0 && i < steps && !enumTextSelects(this, i))
            out->putInt(i);
        else
            out->putString(i >= 0 && i < steps ? shortText(this, i) : nullptr);
        break;
    }
    case T_INT:
        out->putInt(
            static_cast<int>(std::floor(stepIndex.load(std::memory_order_relaxed) + minValue + 0.5f)));
        break;
    case T_STR:
    {
        const std::string copy = textCopy();
        out->putData(static_cast<int>(copy.size()), reinterpret_cast<const unsigned char*>(copy.data()));
        break;
    }
    default:
        out->putFloat(value.load(std::memory_order_relaxed));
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
                     if (!c->isEnabled() || c->isHidden() || (c->isNoStore() && !withNoStore)) return;
                     if (hashes)
                     {
                         c->dump(out, true, withNoStore);
                         return;
                     }
                     if (c->index <= 0 && (!c->name || !c->name[0])) return; // no token can address it
                     c->getName(out);
                     c->dump(out, false, withNoStore);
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
                     if (c->isEnabled() && !c->isHidden()) c->describe(out, 1);
                 });
}

void Cpar::describe(Cbinarystream* out, int self)
{
    if (out) putRecord(out, this);
}

} // namespace ncl
