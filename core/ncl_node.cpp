/*
 * Links the nodes of the parameter tree into circular sibling lists, finds them by name, number or
 * dotted path, writes such paths back out, and changes their flag bits. The tree is built through
 * add(); setRoot() then hands the nodes their root, which absolute paths, change counts and queued
 * updates rely on. Flag changes are made under processLock, while reads go without it. A
 * notification runs the node's own hook first, then queues its parent and sends change messages up
 * to the top.
 */
#include "core/ncl_node.h"

#include "core/ncl_par.h"
#include "core/ncl_root.h"
#include "core/textstream.h"
#include "core/tree_generation.h"

namespace ncl
{

juce::SpinLock processLock;
juce::CriticalSection eventLock;

namespace
{
bool sameLetter(char a, char b)
{
    if (a == b) return true;
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    return a == b && a >= 'A' && a <= 'Z';
}

bool nameMatches(const char* name, const char* text, int len)
{
    // The text need not end at len, since it may be one component of a longer path, but the name
    // must. Text "ab" with len 2 matches the name "AB" but not "abc", whose name[2] is not the
    // end.
    for (int i = 0; i < len; ++i)
        if (name[i] == '\0' || !sameLetter(name[i], text[i])) return false;
    return name[len] == '\0';
}

// The decimal value of a text of digits only, or -1.
int readIndex(const char* text, int len)
{
    // Leading zeros are accepted, so "007" gives 7. The limit is tested after each digit, so v
    // stays far below the range of a long long.
    long long v = 0;
    for (int i = 0; i < len; ++i)
    {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
        if (v > 0x7fffffff) return -1;
    }
    return static_cast<int>(v);
}

void writeComponent(const Cnode* n, Ctextstream* out, bool slashes)
{
    // The dotted form prefers a number, the slashed form a name that is not empty.
    if (n->index > 0 && !(slashes && n->name != nullptr && n->name[0] != '\0'))
        out->fmt("%d", n->index);
    else if (n->name != nullptr)
        out->write(n->name);
}

void writeChain(const Cnode* n, Ctextstream* out, bool slashes)
{
    // The recursion climbs to the node just below the top and writes on the way back, so the top
    // itself adds no more than the leading '/'. A node c in b below the top gives "/b.c", or
    // "/b/c" with slashes.
    const Cnode* p = n->parent;
    if (p != nullptr && p->parent != nullptr)
    {
        writeChain(p, out, slashes);
        out->putchr(slashes ? '/' : '.');
    }
    else
    {
        out->putchr('/');
    }
    writeComponent(n, out, slashes);
}
} // namespace

Cnode::Cnode() = default;

Cnode::Cnode(Cnode* parentNode, const char* nodeName, const char* nodeLongName, unsigned nodeFlags)
    : name(nodeName), longName(nodeLongName), flags(nodeFlags)
{
    if (parentNode != nullptr) parentNode->add(this);
}

Cnode::Cnode(Cnode* parentNode, int nodeIndex, const char* nodeLongName, unsigned nodeFlags)
    : longName(nodeLongName), index(nodeIndex), flags(nodeFlags)
{
    if (parentNode != nullptr) parentNode->add(this);
}

Cnode::~Cnode() = default;

const char* Cnode::shownName() const
{
    // Loaded once: a model switch on another thread may rename the node between two loads.
    if (const char* shown = longName.load(); shown != nullptr && shown[0] != '\0') return shown;
    if (name != nullptr && name[0] != '\0') return name;
    return "?";
}

// Children come first, so initfunc() runs once the subtree below has been initialised.
void Cnode::init()
{
    Cnode* c = firstChild;
    if (c != nullptr)
    {
        do
        {
            if (c->isEnabled() && !c->isNoStore()) c->init();
            c = c->next;
        } while (c != firstChild);
    }
    initfunc();
}

void Cnode::update(unsigned) {}

void Cnode::update_direct(unsigned) {}

void Cnode::initfunc() {}

void Cnode::add(Cnode* child)
{
    if (child == nullptr || child->parent != nullptr) return;
    child->parent = this;
    if (firstChild == nullptr)
    {
        firstChild = child;
        child->next = child;
        child->prev = child;
    }
    else
    {
        // The list is circular, so firstChild->prev is the last child and appending needs no walk.
        Cnode* last = firstChild->prev;
        child->prev = last;
        child->next = firstChild;
        last->next = child;
        firstChild->prev = child;
    }
    treeChanged();
}

Cnode* Cnode::find(int idx)
{
    if (idx <= 0 || firstChild == nullptr) return nullptr;
    Cnode* c = firstChild;
    do
    {
        if (c->index == idx && c->isEnabled()) return c;
        c = c->next;
    } while (c != firstChild);
    return nullptr;
}

Cnode* Cnode::find(const char* text, int len)
{
    if (text == nullptr || firstChild == nullptr) return nullptr;
    if (len < 0) len = static_cast<int>(strlen(text));
    if (len == 0) return nullptr;
    // Each child is tried by name and then by number, so the first one in list order that matches
    // either way wins. Text that is no number gives -1, which the index > 0 test rules out.
    const int number = readIndex(text, len);
    Cnode* c = firstChild;
    do
    {
        if (c->isEnabled())
        {
            if (c->name != nullptr && nameMatches(c->name, text, len)) return c;
            if (c->index > 0 && c->index == number) return c;
        }
        c = c->next;
    } while (c != firstChild);
    return nullptr;
}

Cnode* Cnode::seek(const char* path)
{
    if (path == nullptr) return nullptr;
    Cnode* n = this;
    if (*path == '/')
    {
        n = root;
        while (*path == '/') ++path;
    }
    // Each leading dot climbs one parent: "..a.b" goes up two levels, then down to a and b.
    // Climbing past the top gives null.
    while (n != nullptr && *path == '.')
    {
        n = n->parent;
        ++path;
    }
    while (n != nullptr && *path != '\0')
    {
        const char* end = path;
        while (*end != '\0' && *end != '.') ++end;
        // Empty components are skipped, so a doubled or trailing dot changes nothing.
        if (end > path) n = n->find(path, static_cast<int>(end - path));
        path = *end == '.' ? end + 1 : end;
    }
    return n;
}

void Cnode::getName(Ctextstream* out)
{
    // A numbered slot that a definition gave a name is known by that name.
    if (name != nullptr && (name[0] != '\0' || index <= 0))
        out->write(name);
    else
        out->fmt("%d", index);
}

void Cnode::getLongName(Ctextstream* out)
{
    if (longName != nullptr)
        out->write(longName);
    else
        getName(out);
}

void Cnode::getPath(Ctextstream* out, bool slashes)
{
    if (root == nullptr || root == this || parent == nullptr)
    {
        out->putchr('/');
        return;
    }
    writeChain(this, out, slashes);
}

// Takes no lock itself: enable(), readonly() and countFlag() hold processLock around it, and as a
// juce::SpinLock is not re-entrant, locking again here would spin forever.
void Cnode::setFlagBits(unsigned mask, bool on)
{
    if (on)
        flags.fetch_or(mask, std::memory_order_relaxed);
    else
        flags.fetch_and(~mask, std::memory_order_relaxed);
}

void Cnode::enable(bool on)
{
    if (isEnabled() == on) return;
    {
        const juce::SpinLock::ScopedLockType lock(processLock);
        setFlagBits(F_DISABLED, !on);
    }
    treeChanged();
}

void Cnode::readonly(bool on)
{
    if (isRO() == on) return;
    const juce::SpinLock::ScopedLockType lock(processLock);
    setFlagBits(F_READONLY, on);
}

// Sets or clears a changed or tracking bit of a parameter and moves the root's count with it.
void Cnode::countFlag(unsigned bit, bool on)
{
    const juce::SpinLock::ScopedLockType lock(processLock);
    const bool was = (flags.load(std::memory_order_relaxed) & bit) != 0;
    // Without this test, setting a bit twice would count the parameter twice.
    if (was == on) return;
    setFlagBits(bit, on);
    if (root == nullptr || isNoStore()) return;
    uint32_t& count = bit == F_CHANGED ? root->changedCount : root->trackedCount;
    // Adding 0xffffffff wraps around to minus one: 5 becomes 4.
    count += on ? 1u : static_cast<uint32_t>(-1);
}

void Cnode::flag(bool on)
{
    if (!isEnabled()) return;
    if (!isNode())
    {
        countFlag(F_CHANGED, on);
        return;
    }
    Cnode* c = firstChild;
    if (c == nullptr) return;
    do
    {
        // Setting passes over no-store children, while clearing reaches them too.
        if (c->isEnabled() && !(on && c->isNoStore())) c->flag(on);
        c = c->next;
    } while (c != firstChild);
}

void Cnode::flagit()
{
    const unsigned f = flags.load(std::memory_order_relaxed);
    if ((f & F_DISABLED) != 0 || (f & F_TRACKING) == 0) return;
    if (!isNode())
    {
        countFlag(F_CHANGED, true);
        return;
    }
    Cnode* c = firstChild;
    if (c == nullptr) return;
    do
    {
        if (c->isEnabled() && !c->isNoStore()) c->flag(true);
        c = c->next;
    } while (c != firstChild);
}

void Cnode::recflag(bool on)
{
    if (!isNode())
    {
        countFlag(F_TRACKING, on);
        return;
    }
    Cnode* c = firstChild;
    if (c == nullptr) return;
    do
    {
        c->recflag(on);
        c = c->next;
    } while (c != firstChild);
}

void Cnode::notify()
{
    announce(react());
}

unsigned Cnode::react()
{
    if (!isEnabled()) return noReaction;
    const unsigned code = getUpdateCode();
    update_direct(code);
    return code;
}

void Cnode::announce(unsigned code)
{
    // An update code fits in 16 bits, so noReaction cannot be mistaken for one.
    if (code == noReaction) return;
    if (root != nullptr && parent != nullptr) root->upd_notify(parent, code);
    for (Cnode* n = this; n != nullptr; n = n->parent) n->sendChangeMessage();
}

void Cnode::setRoot(Croot* r)
{
    r->nodeCount++;
    if (r->hashes != nullptr) r->addhash(this);
    root = r;
    Cnode* c = firstChild;
    if (c == nullptr) return;
    do
    {
        c->setRoot(r);
        c = c->next;
    } while (c != firstChild);
}

// Returns 0 or a code that errorString() can turn into text: 1 for no match, 2 for a group copied
// onto a parameter, 3 for the reverse. A child that fails does not stop the walk; the last failure
// is the one returned.
int Cnode::copy(Cnode* src, bool force)
{
    if (src == nullptr) return 1;
    if (!src->isNode())
    {
        if (isNode()) return 3;
        auto* from = static_cast<Cpar*>(src);
        auto* to = static_cast<Cpar*>(this);
        // The target's type decides: a text target takes the source's text, any other takes the
        // raw position without going through a value.
        if (to->getType() == T_STR)
            to->setString(from->getString(false), -1, force, 0, false);
        else
            to->setRaw(from->position.load(std::memory_order_relaxed), force, 0);
        return 0;
    }
    if (!isNode()) return 2;
    int result = 0;
    Cnode* c = src->firstChild;
    if (c == nullptr) return 0;
    do
    {
        if (c->isEnabled())
        {
            Cnode* match = c->index > 0 ? find(c->index) : find(c->name ? c->name.load() : "", -1);
            const int r = match != nullptr ? match->copy(c, force) : 1;
            if (r != 0) result = r;
        }
        c = c->next;
    } while (c != src->firstChild);
    return result;
}

} // namespace ncl
