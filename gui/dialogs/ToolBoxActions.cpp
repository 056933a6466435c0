/*
 * Carries out the tool's copy and initialise on the strips a selection names; both return how many
 * strips that was, 0 meaning nothing was done. Copying builds one scope and applies it to each
 * target. Initialising marks the targets in the console scopes and runs initialize_console, and
 * for buses, mains and matrices runs it a second time for the strips that feed them.
 */
#include "gui/dialogs/ToolBoxActions.h"

#include "core/ncl_par.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chinput.h"
#include "model/audio/ae_stripcopy.h"
#include "model/control/ce_scopes.h"
#include "model/control/consoleinit.h"

#include <vector>

namespace
{
constexpr int numKinds = ToolBoxSelection::numKinds;

// A mask shorter than expected reads as unselected past its end.
bool marked(const std::string& mask, size_t i)
{
    return i < mask.size() && mask[i] == '+';
}

ae::Cchannel* stripOf(int kind, int j)
{
    return CaudioEngine::stripAt(ToolBoxSelection::firstStrip[kind] + j);
}

// The selected tiles that name a strip of the destination kind, less the one of `skipped`.
std::vector<int> destinations(const ToolBoxSelection& selection, const ae::Cchannel* skipped)
{
    // Holds tile numbers rather than strips, because init also uses them as positions in the scope
    // strings.
    std::vector<int> tiles;
    if (selection.destKind < 0 || selection.destKind >= numKinds) return tiles;
    for (int j = 0; j < ToolBoxSelection::stripsOfKind[selection.destKind]; ++j)
    {
        ae::Cchannel* d = selection.destSelected[(size_t)j] ? stripOf(selection.destKind, j) : nullptr;
        if (d != nullptr && d != skipped) tiles.push_back(j);
    }
    return tiles;
}

template <size_t N> void takeFlags(std::array<bool, N>& flags, const std::string& mask, bool shown)
{
    for (size_t i = 0; i < N; ++i) flags[i] = shown && marked(mask, i);
}

ae::CstripCopy copyScope(const ToolBoxSelection& selection)
{
    // A category needs both its dot shown and its '+': page 0 marks GATE even for buses, where the
    // dot is hidden, and that mark must not be copied.
    ae::CstripCopy scope;
    for (size_t c = 0; c < scope.categories.size(); ++c)
        scope.categories[c] = selection.categoryShown[c] && marked(selection.contents, c);
    takeFlags(scope.mainSends, selection.mainSends, selection.mainSendsShown);
    takeFlags(scope.sends, selection.sends, selection.sendsShown);
    takeFlags(scope.feeds, selection.feeds, selection.feedsShown);
    return scope;
}

ncl::Cpar* kindScope(ce::Cscopes& scopes, int kind)
{
    // Listed in the order of the strip kinds; kind is not checked here, so it must be 0 to 4.
    ncl::Cpar* const byKind[] = {scopes.ch, scopes.aux, scopes.bus, scopes.main, scopes.mtx};
    return byKind[kind];
}
} // namespace

namespace toolbox_actions
{
int paste(const ToolBoxSelection& selection)
{
    ae::Cchannel* s = CaudioEngine::stripAt(selection.source);
    if (s == nullptr) return 0;
    const std::vector<int> tiles = destinations(selection, s);
    const int n = (int)tiles.size();
    const ae::CstripCopy scope = copyScope(selection);
    int k = 0;
    for (int j : tiles)
    {
        // A single target gets 0; several are numbered from 1, so three tiles get 1, 2 and 3.
        if (n > 1) ++k;
        scope.apply(*s, *stripOf(selection.destKind, j), k);
    }
    return n;
}

int init(const ToolBoxSelection& selection, ce::Cscopes& scopes)
{
    // Nothing is skipped, as the source's tile is a valid target here.
    const std::vector<int> tiles = destinations(selection, nullptr);
    if (tiles.empty()) return 0;
    const int d = selection.destKind;

    scopes.init();
    for (int j : tiles) kindScope(scopes, d)->setStrChr(j, '+');
    scopes.contents->setString(selection.contents.c_str());
    scopes.mainsend->setString(selection.mainSends.c_str());
    scopes.bussend->setString(selection.sends.c_str());
    initialize_console(&scopes);

    if (marked(selection.contents, ae::CstripCopy::CONN) && (d == ae::CH || d == ae::AUX))
        for (int j : tiles) stripOf(d, j)->in->grp->setPos(0);

    if (d == ae::CH || d == ae::AUX) return (int)tiles.size();
    // The sends that feed the reset strips are reset in the feeding strips as well.
    scopes.init();
    for (size_t f = 0; f < ae::CstripCopy::numFeeds; ++f)
    {
        if (!marked(selection.feeds, f)) continue;
        // Finds the kind whose range holds strip f by trying the last kind first, which needs
        // firstStrip to ascend. Strip firstStrip[BUS] + 3 sets character 3 of the bus scope.
        for (int kind = numKinds - 1; kind >= 0; --kind)
            if ((int)f >= ToolBoxSelection::firstStrip[kind])
            {
                kindScope(scopes, kind)->setStrChr((int)f - ToolBoxSelection::firstStrip[kind], '+');
                break;
            }
    }
    for (int j : tiles)
    {
        // Matrices follow the 16 buses in the bussend string: matrix tile 2 marks character 18,
        // bus tile 2 character 2.
        if (d == ae::MAIN)
            scopes.mainsend->setStrChr(j, '+');
        else
            scopes.bussend->setStrChr(d == ae::MTX ? 16 + j : j, '+');
    }
    initialize_console(&scopes);
    return (int)tiles.size();
}
} // namespace toolbox_actions
