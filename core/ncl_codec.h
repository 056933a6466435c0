#pragma once

// Small helpers shared by the tree's text, byte-coded and JSON codecs.

#include "core/ncl_par.h"
#include "core/textstream.h"

namespace ncl
{
template <typename F> void forEachChild(Cnode* node, F&& f)
{
    Cnode* c = node->firstChild;
    if (!c) return;
    do
    {
        f(c);
        c = c->next;
    } while (c != node->firstChild);
}

// The key of a child in text commands, dumps, descriptions and JSON: its name, or its number when
// it has no name. A numbered model slot is keyed by the name its current model gave it (the
// byte-coded protocol and the path hash use the number).
inline void writeKey(Cnode* n, Ctextstream* out)
{
    if (n->name && n->name[0])
        out->write(n->name);
    else
        out->fmt("%d", n->index);
}

// Text equality with letters A-Z equal in either case, as enumeration texts are matched.
inline bool sameText(const char* a, const char* b)
{
    for (;; a++, b++)
    {
        const char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
        const char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
        if (x != y) return false;
        if (!x) return true;
    }
}

// The short text of step i of an enumeration definition, or the empty text.
inline const char* shortText(const Cpardef& d, int i)
{
    const auto* texts = static_cast<const char* const*>(d.texts);
    return i >= 0 && i < d.steps && texts != nullptr && texts[i] != nullptr ? texts[i] : "";
}

// Whether an enumeration's short text at `step` selects that step again when read back: an empty
// text, or one that an earlier step already has, does not.
inline bool enumTextSelects(const Cpardef& d, int step)
{
    const char* text = shortText(d, step);
    if (!text[0]) return false;
    for (int i = 0; i < step; i++)
        if (sameText(text, shortText(d, i))) return false;
    return true;
}
} // namespace ncl
