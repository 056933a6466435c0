/*
 * Moves a cursor through the show's scene list and recalls scenes, one chain of linked scenes at a
 * time. The link flag of a record ties it to the record after it. Scenes are either recalled at
 * once by scene_go_internal, which holds sceneiolock, sends the MIDI messages and starts wav
 * files, or requested by sceneGoExternal, which only sets parameters of CCE's library. The cursor
 * and all indices count from 0, while actidx, actionidx and loaded take index + 1, so that 0 in
 * actidx means no scene is active.
 */
#include "library/libaction.h"
#include "library/libpreset_load.h"
#include "model/audio/ae.h"
#include "model/control/ce.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int snapType = 0;
constexpr int wavType = 1;
constexpr int fxType = 2;
constexpr int snipType = 3;
constexpr int maxPath = 255;
constexpr int actionGo = 3;
constexpr int playPlay = 2;

bool hasShow(const ce::Clibrary* lib)
{
    return lib->actshow->textCopy()[0] != '\0';
}

int cursorOf(const ce::Clibrary* lib)
{
    return lib->scenenum->getPos();
}

void setCursor(ce::Clibrary* lib, int k)
{
    lib->scenenum->setPos(k);
}

// Walks back to the first record whose predecessor has no link. With links on records 3 and 4, k =
// 5 gives 3.
int chainStart(const ce::Clibrary* lib, int k)
{
    while (k > 0 && lib->records[k - 1].link) --k;
    return k;
}

bool isChainStart(const ce::Clibrary* lib, int k)
{
    return k == 0 || !lib->records[k - 1].link;
}

// The cursor's scene limited to the list.
int limited(const ce::Clibrary* lib)
{
    const int c = cursorOf(lib);
    // An empty list gives -1, for which prevSteps and nextSteps both return false.
    return c >= lib->sceneCount ? lib->sceneCount - 1 : c;
}

// Moves the cursor to the previous chain start that is not skipped; true when one was found.
bool prevSteps(ce::Clibrary* lib)
{
    const int k = limited(lib);
    if (k <= 0)
    {
        setCursor(lib, 0);
        return false;
    }
    const int s = chainStart(lib, k);
    // From inside a chain the cursor first drops to the chain's own start, and it stays there when
    // no earlier start qualifies.
    setCursor(lib, s);
    if (s == 0) return false;
    for (int j = s - 1; j >= 0; --j)
    {
        if (!lib->records[j].skip && isChainStart(lib, j))
        {
            setCursor(lib, j);
            return true;
        }
        if (j == 0) break;
    }
    return false;
}

// Moves the cursor to the next chain start that is not skipped. The remaining members of the
// current chain are no chain starts, so the search passes them. When nothing is found the cursor
// stays, brought back into the list if it lay beyond the end.
bool nextSteps(ce::Clibrary* lib)
{
    const int k = limited(lib);
    if (k < 0) return false;
    setCursor(lib, k);
    for (int j = k + 1; j < lib->sceneCount; ++j)
        if (!lib->records[j].skip && isChainStart(lib, j))
        {
            setCursor(lib, j);
            return true;
        }
    return false;
}

// Whether the active scene (1-based a) lies in the chain of the cursor.
bool activeInCursorChain(const ce::Clibrary* lib, int a)
{
    const int c = cursorOf(lib);
    if (a - 1 == c) return true;
    const int n = lib->sceneCount;
    if (n == 0) return false;
    // With links on 4 and 5 and the cursor on 5, s becomes 4 and e becomes 6, so an active scene a
    // of 5, 6 or 7 lies in the chain.
    const int s = chainStart(lib, c < n ? c : n - 1);
    int e = s;
    while (e < n - 1 && lib->records[e].link) ++e;
    return a - 1 >= s && a - 1 <= e;
}

// Recalls scene k and the scenes linked after it. A skipped scene is passed over, but its link
// still leads on. A wav scene sets libnext to 1, which ends the loop, so this call does not recall
// the scenes linked behind it.
void goLoop(int k, bool quiet)
{
    const ce::Clibrary* lib = CE->lib;
    for (; k >= 0 && k < lib->sceneCount; ++k)
    {
        if (!lib->records[k].skip) LibAction::scene_go_internal(k, true, true, quiet);
        if (AE->libnext->getPos() != 0 || k >= lib->sceneCount - 1 || !lib->records[k].link) break;
    }
}

// The file of a scene: absolute as it is, else below the show's folder; empty when too long.
std::string scenePath(const ce::Clibrary* lib, const ce::SceneRecord& r)
{
    const std::string file = r.file;
    std::string path = file;
    // With the show at /a/b.show, the file x.snap becomes /a/x.snap.
    if (!(file[0] == '/' || (file.size() > 1 && file[1] == ':')))
    {
        const std::string show = lib->actshow->textCopy();
        const size_t slash = show.rfind('/');
        path = (slash == std::string::npos ? std::string() : show.substr(0, slash + 1)) + file;
    }
    return path.size() <= maxPath ? path : std::string();
}

bool readDoc(const std::string& path, LibFileKind kind, LibJson& doc, bool quiet)
{
    if (path.empty() || path[0] != '/') return false;
    return libReadSnapshotFile(juce::File(path), kind, doc, LibParseReport::Snapshot, quiet) ==
           LibReadResult::Ok;
}

bool recallScene(const ce::SceneRecord& r, const std::string& path, bool quiet)
{
    // Only full paths name a file here; a drive-letter path has none on this system.
    const juce::File file = !path.empty() && path[0] == '/' ? juce::File(path) : juce::File();
    LibJson doc;
    switch (r.type)
    {
    case snapType:
        // Only a file that was recalled becomes the active one, which UPDATE takes as holding the
        // console's state; after a failure the last one recalled stays active.
        if (!readDoc(path, LibFileKind::SnapshotPage, doc, quiet) ||
            !LibAction::load_snapshot(doc, nullptr, LibAction::loadscopes, LibAction::LOAD_SCOPED, quiet,
                                      false))
            return false;
        if (!CcontrolEngine::isOnline()) CCE->lib->active->setString("", -1, false, 0);
        CE->lib->active->setString(path.c_str(), -1, false, 0);
        return true;
    case fxType:
        return file != juce::File() && libLoadFxpreset(file, r.targets[0] - 1, quiet) != 0;
    case snipType:
        // A snippet passes no scopes, so only the safes hold parts of it back, and it does not
        // become the active file.
        return readDoc(path, LibFileKind::Snippet, doc, quiet) &&
               LibAction::load_snapshot(doc, nullptr, nullptr, LibAction::LOAD_SCOPED_GLOBALS, quiet, false);
    // scene_go_internal keeps wav scenes away from here. The first target counts from 1 in the
    // record and is handed on from 0; the other targets go along as stored.
    default:
        return file != juce::File() &&
               libLoadChannel(file, r.type - ce::Clibrary::firstChannelType, r.targets[0] - 1, r.scopeContent,
                              r.scopeMain, r.scopeSend, r.scopeFeed, r.targets + 1, quiet) != 0;
    }
}
// The scene id a tag "#n" or "#m.n" names (0: none) and the "$activeid" it sets.
struct SceneTag
{
    int id = 0;
    int activeid = 0;
};

// "#300" gives id 300 and activeid 0, since 300 is above 128. "#2.5" gives id (2 - 1) * 128 + 5 =
// 133 and activeid 5. Reading stops at the first other character, so "#12a" counts as 12, and a
// tag that ends in '#' or '.' gives 0 for both.
SceneTag sceneTag(const char* tag)
{
    SceneTag out;
    if (tag == nullptr || tag[0] != '#') return out;
    long number = 0;
    long major = -1;
    char last = '#';
    for (int i = 1; i <= 10 && tag[i] != '\0'; ++i)
    {
        const char ch = tag[i];
        // The cap lies above both accepted ranges, so a long number is refused instead of
        // overflowing into one that looks valid.
        if (ch >= '0' && ch <= '9')
            number = std::min(number * 10 + (ch - '0'), 100000L);
        else if (ch == '.')
        {
            major = number;
            number = 0;
        }
        else
            break;
        last = ch;
    }
    if (last == '#' || last == '.') return out;
    out.activeid = number >= 1 && number <= 128 ? static_cast<int>(number) : 0;
    if (major < 0)
        out.id = number >= 1 && number <= 16384 ? static_cast<int>(number) : 0;
    else if (major >= 1 && major <= 128 && number >= 1 && number <= 128)
        out.id = static_cast<int>((major - 1) * 128 + number);
    return out;
}

} // namespace

void LibAction::scene_go_internal(int index, bool recall, bool linked, bool quiet)
{
    const juce::ScopedLock lock(sceneiolock);
    // goLoop reads libnext after this call, so a 1 left by an earlier wav scene must not survive,
    // not even when the call returns early.
    AE->libnext->setInt(0);
    ce::Clibrary* lib = CE->lib;
    if (!hasShow(lib) || index < 0 || index >= lib->sceneCount) return;
    if (recall) lib->actidx->setPos(index + 1);
    // Made once and kept. Each snapshot recall fills it anew from the file, and load_snapshot then
    // uses it as the filter.
    if (loadscopes == nullptr) loadscopes = new ce::Cscopes(nullptr, false, false);
    ce::SceneRecord& r = lib->records[index];
    const std::string path = scenePath(lib, r);
    uint8_t failed = 0;
    if (recall && r.type != wavType)
    {
        failed = recallScene(r, path, quiet) ? 0 : 1;
        // The list is refreshed only when the result differs from the last one.
        if (failed != r.error)
        {
            r.error = failed;
            lib->updateListPars();
        }
    }
    // The show moves on to a scene that could not be recalled, but the last one that was stays
    // the one named as loaded.
    if (recall && failed == 0) lib->loaded->setPos(index + 1);
    CE->midi->send_scene_change(index);
    const SceneTag tag = sceneTag(r.tag);
    if (tag.id != 0) CE->midi->send_scene_id(tag.id);
    // Set on each go, so a scene without a usable tag puts it back to 0.
    lib->activeid->setPos(tag.activeid);
    if (r.miditx[0] != '\0') CE->midi->send_midi_string(r.miditx);
    if (r.type == wavType)
    {
        // The play action is set last, so the file and libnext are in place when it starts.
        AE->playfile->setString(path.c_str(), -1, false, 0);
        AE->libnext->setInt(linked ? 1 : 0);
        AE->playaction->setPos(playPlay);
    }
}

void LibAction::scene_go(Goopt opt, bool quiet)
{
    ce::Clibrary* lib = CE->lib;
    const int c = cursorOf(lib);
    const int a = lib->actidx->getPos();
    switch (opt)
    {
    case GO:
        goLoop(c, quiet);
        break;
    case PREV:
        prevSteps(lib);
        break;
    case NEXT:
        nextSteps(lib);
        break;
    // GOPREV and GONEXT step only when the active scene lies in the cursor's chain. If the cursor
    // was moved elsewhere in the meantime, they recall from the cursor without stepping.
    case GOPREV:
        if (!activeInCursorChain(lib, a))
            goLoop(c, quiet);
        else if (prevSteps(lib))
            goLoop(cursorOf(lib), quiet);
        break;
    case GONEXT:
        if (c == 0 && a == 0)
            goLoop(0, quiet);
        else if (!activeInCursorChain(lib, a))
            goLoop(c, quiet);
        else if (nextSteps(lib))
            goLoop(cursorOf(lib), quiet);
        break;
    }
}

// Goes to the first scene whose tag gives this id and runs on from there, so members of its chain
// that come before it are not recalled. Tag 0 matches nothing, because sceneTag answers 0 for no
// id.
void LibAction::scene_go_tag(int tag, bool quiet)
{
    ce::Clibrary* lib = CE->lib;
    for (int i = 0; i < lib->sceneCount; ++i)
        if (sceneTag(lib->records[i].tag).id == tag && tag != 0)
        {
            setCursor(lib, i);
            scene_go(GO, quiet);
            return;
        }
}

void LibAction::sceneGoExternal(int index, bool setcursor)
{
    ce::Clibrary* lib = CCE->lib;
    // The index is set before the action, so whoever acts on the action finds its scene.
    lib->actionidx->setInt(index + 1);
    lib->action->setPos(actionGo);
    if (setcursor) setCursor(lib, index);
}

// PREV and NEXT only move the cursor. GOPREV and GONEXT step without asking which scene is active,
// unlike scene_go, and then request a scene from the chain they reached. At most one scene is
// requested: the first from the cursor on that is not skipped.
void LibAction::sceneGoMixer(Goopt opt)
{
    ce::Clibrary* lib = CCE->lib;
    if (opt == PREV || opt == GOPREV)
    {
        if (!prevSteps(lib) || opt == PREV) return;
    }
    else if (opt == NEXT || opt == GONEXT)
    {
        if (!nextSteps(lib) || opt == NEXT) return;
    }
    bool requested = false;
    for (int k = cursorOf(lib); k >= 0 && k < lib->sceneCount; ++k)
    {
        if (!requested && !lib->records[k].skip)
        {
            sceneGoExternal(k, true);
            requested = true;
        }
        if (AE->libnext->getPos() != 0 || k >= lib->sceneCount - 1 || !lib->records[k].link) break;
    }
}
