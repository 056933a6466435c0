/*
 * Holds the scenes of a show and publishes them through parameter nodes. The list is refreshed in
 * two ways: updateListPars derives the labels and the enumeration from records already present,
 * while updateSceneListPars parses a received byte list into the records and raises updated. Both
 * use setRanges to fit the scene-number parameters to the new count. The pointers in texts lead
 * into the records themselves, so that array has to stay in place while they are used.
 */
#include "model/control/ce_library.h"

#include "core/ncl_root.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ce
{

namespace
{

const char* const emptyText = "";

const char* const actionstrings[7] = {"IDLE", "GOPREV", "GONEXT", "GO", "PREV", "NEXT", "GOTAG"};

// Copies at most cap - 1 of n bytes and terminates right after them.
void copyCut(char* dst, size_t cap, const char* src, size_t n)
{
    // cap must be at least 1, since cap - 1 would otherwise wrap round to a huge size.
    n = std::min(n, cap - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

const char* const Clibrary::typestrings[numTypes] = {"SNAP", "WAV", "FX",   "SNIP", "CHN",
                                                     "AUX",  "BUS", "MAIN", "MTX"};

Clibrary::Clibrary(ncl::Cnode* parent)
    : Cnode(parent, "lib", nullptr, 0), records(std::make_unique<SceneRecord[]>(capacity))
{
    // Each element needs a valid pointer before the enumeration is built over the array.
    std::fill(std::begin(texts), std::end(texts), emptyText);
    scenes = enumPar(this, "$scenes", nullptr, ncl::F_FORCENOTIFY, 0, texts, true);
    updated = boolPar(nullptr, "updated", "UPDATED", 0);
    actidx = intPar(this, "$actidx", nullptr, 0, 0, 0);
    active = strPar(this, "$active", "ACTIVE SCENE", 0, 256);
    actshow = strPar(this, "$actshow", "ACTIVE SHOW", 0, 256);
    action = enumPar(this, "$action", nullptr, ncl::F_FORCENOTIFY | 1, 7, actionstrings, false);
    actionidx = intPar(this, "$actionidx", nullptr, 0, 0, 16384);
    scenenum = intPar(nullptr, "", nullptr, 0, 1, 1);
    activeid = intPar(this, "$activeid", nullptr, 0, 0, 128);
    loaded = intPar(nullptr, "", nullptr, 0, 0, 0);
    playend = own(new ncl::CparTrigger(nullptr, "playend", nullptr, 2));
}

void Clibrary::update(unsigned) {}

ncl::CparInt* Clibrary::mediaswitch()
{
    // Created on the first call and shared by all callers; the static keeps ownership, and the
    // switch starts at 1, the editor's own library.
    static const std::unique_ptr<ncl::CparInt> sw = []
    {
        auto par = std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2);
        par->setPos(1);
        return par;
    }();
    return sw.get();
}

void Clibrary::setRanges(int n)
{
    // The cursor is read before its range is redefined, then cut to the new top: 7 becomes 5 when
    // 5 scenes remain.
    const int cursor = actidx->getPos();
    actidx->defineInt(actidx->name, actidx->longName, actidx->flags.load(), 0, n);
    actidx->setPos(std::min(cursor, n), true);
    const int recalled = loaded->getPos();
    loaded->defineInt(loaded->name, loaded->longName, loaded->flags.load(), 0, n);
    loaded->setPos(std::min(recalled, n), true);
    const int number = scenenum->getPos();
    // An empty show still gets a valid range for the scene number, 1..1.
    const int last = std::max(n, 1);
    scenenum->defineInt(scenenum->name, scenenum->longName, scenenum->flags.load(), 1, last);
    scenenum->setPos(std::min(number, last - 1), true);
}

void Clibrary::updateListPars()
{
    const int n = sceneCount;
    for (int i = 0; i < n; i++)
    {
        SceneRecord& r = records[i];
        texts[i] = r.name;
        const char* label = r.type >= 0 && r.type < numTypes ? typestrings[r.type] : emptyText;
        std::strcpy(r.typetext, label);
        if (r.skip) std::strcat(r.typetext, ",S");
        if (r.link) std::strcat(r.typetext, ",L");
        if (r.error) std::strcat(r.typetext, ",E");
        texts[n + i] = r.typetext;
    }
    // Names occupy 0..n-1 and type texts n..2n-1; resetting the rest drops pointers left by a
    // longer list.
    std::fill(texts + 2 * n, std::end(texts), emptyText);
    scenes->defineEnum(scenes->name, scenes->longName, scenes->flags.load(), n, texts, true);
    scenes->notify();
    if (root != nullptr) root->chg_notify(scenes, 0);
    setRanges(n);
}

void Clibrary::updateSceneListPars(unsigned count, const char* data, size_t size)
{
    const int wanted = static_cast<int>(std::min<unsigned>(count, capacity));
    size_t at = 0;
    int n = 0;
    // An entry that does not fit whole in the payload ends the list.
    for (; n < wanted; n++)
    {
        if (data == nullptr || at >= size) break;
        const size_t nameLength = static_cast<unsigned char>(data[at]);
        // The name and the length byte of the type text must both fit: with size 10 and at 0, a
        // name of 8 bytes passes and one of 9 ends the list.
        if (size - at - 1 < nameLength + 1) break;
        const char* nameBytes = data + at + 1;
        at += 1 + nameLength;
        const size_t typeLength = static_cast<unsigned char>(data[at]);
        if (size - at - 1 < typeLength) break;
        const char* typeBytes = data + at + 1;
        // Steps by the full length although copyCut may shorten the text, so the next entry is
        // read from its true start.
        at += 1 + typeLength;

        SceneRecord& r = records[n];
        copyCut(r.name, sizeof r.name, nameBytes, nameLength);
        texts[n] = r.name;
        if (typeLength == 0)
        {
            r.skip = 0;
            r.link = 0;
            continue;
        }
        copyCut(r.typetext, sizeof r.typetext, typeBytes, typeLength);
        for (int t = 0; t < numTypes; t++)
            if (std::strstr(r.typetext, typestrings[t]) != nullptr)
            {
                r.type = t;
                break;
            }
        const char* comma = std::strchr(r.typetext, ',');
        // The tail includes the comma: "SNIP,L" gives ",L" of length 2, so link becomes 1 and skip
        // 0.
        const size_t tail = comma == nullptr ? 0 : std::strlen(comma);
        const char last = tail > 0 ? comma[tail - 1] : 0;
        if (comma == nullptr || comma == r.typetext)
        {
            r.skip = 0;
            r.link = 0;
        }
        else if (tail == 2)
        {
            r.skip = last == 'S';
            r.link = last == 'L';
        }
        else if (tail == 4)
        {
            r.skip = 1;
            r.link = 1;
        }
    }
    // n counts only entries read whole, even when the loop ended early.
    sceneCount = n;
    updated->setInt(1);
    setRanges(n);
}

} // namespace ce
