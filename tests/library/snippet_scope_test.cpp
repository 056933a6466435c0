// Which parameters a scope set marks for a snippet: each case sets a few strings of a fresh set and
// checks the marked parameters, and that nothing else is marked.
#include "core/ncl_par.h"
#include "library/lib_fixture.h"
#include "library/snippet_scope.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"
#include "model/audio/ae_chsend.h"
#include "model/control/ce.h"
#include "model/control/ce_faderarea.h"
#include "model/control/ce_scopes.h"
#include "model/control/ce_usercontrol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using snippetscope::scope_helper;

// Parameters at or below `node` that carry `bit`.
int marked(ncl::Cnode* node, unsigned bit = ncl::F_CHANGED)
{
    // Null counts as zero, so a missing node can be passed straight in.
    if (node == nullptr) return 0;
    if (!node->isNode()) return (node->flags.load() & bit) != 0 ? 1 : 0;
    int n = 0;
    // The children form a ring whose last next leads back to firstChild. The loop therefore tests
    // after each step, and a node without children skips it.
    if (ncl::Cnode* c = node->firstChild) do
        {
            n += marked(c, bit);
            c = c->next;
        } while (c != node->firstChild);
    return n;
}

// Enabled, storable parameters at or below `node`: what a mark of the whole node reaches.
int markable(ncl::Cnode* node)
{
    // A disabled node ends the descent, so enabled parameters below it are not counted either.
    if (node == nullptr || !node->isEnabled()) return 0;
    if (!node->isNode()) return 1;
    int n = 0;
    if (ncl::Cnode* c = node->firstChild) do
        {
            // The no-store test is made on children, which drops a no-store child with all that
            // lies below it. The node passed in is not tested itself.
            if (!c->isNoStore()) n += markable(c);
            c = c->next;
        } while (c != node->firstChild);
    return n;
}

// The console mirror lies below the audio engine; the editor's own control engine stands apart.
int allMarked(unsigned bit = ncl::F_CHANGED)
{
    return marked(AE, bit) + marked(CE, bit);
}

// The input settings a strip has of those the input content names.
int inputSettings(ae::Cchannel* s)
{
    int n = 0;
    for (const char* key : {"srcauto", "altsrc", "inv", "trim", "bal"})
    {
        // A seek that hands back the strip itself is taken as "no such setting". Without this test
        // markable would add the whole strip to the count.
        ncl::Cnode* p = s->seek((std::string("in.set.") + key).c_str());
        if (p != s) n += markable(p);
    }
    return n;
}

void fill(ncl::CparStr* s, const std::string& text)
{
    s->setString(text.c_str(), -1, true, 0);
}

// Selects positions 0 to n - 1: plus(4) is "++++".
std::string plus(int n)
{
    return std::string(static_cast<size_t>(n), '+');
}

// Selects position i alone, counted from 0: bit(2) is two blanks and a plus.
std::string bit(int i)
{
    return std::string(static_cast<size_t>(i), ' ') + "+";
}

// The engine member is built before SetUp runs and outlives TearDown, so both calls of clear()
// find the trees in place.
class SnippetScope : public ::testing::Test
{
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear()
    {
        // The casts give both roots one type, which a braced list in a range-for needs.
        for (ncl::Cnode* root : {static_cast<ncl::Cnode*>(AE), static_cast<ncl::Cnode*>(CE)})
        {
            // Both kinds of mark must go, since F_CHANGED and F_TRACKING are counted separately
            // and leftovers would add to the next case's total.
            root->flag(false);
            root->recflag(false);
        }
    }

    vexotest::ScopedEngine engine{true};
    ce::Cscopes scopes{nullptr, false, false};
};

ae::Cchannel* mainStrip()
{
    return AE->mains[0];
}

ae::Cchannel* matrixStrip()
{
    return AE->matrices[0];
}

TEST_F(SnippetScope, MarksExactlyWhatTheSetSelects)
{
    // The range is half open: from 16 to 24 covers sends 16 to 23.
    const auto sends = [](ae::Cchannel* s, int from, int to)
    {
        int n = 0;
        for (int b = from; b < to; ++b) n += markable(s->sends[b]);
        return n;
    };
    // The expected value is a function because it runs after the marking: it can look at single
    // parameters on the way, and it takes its count from the tree instead of a fixed number.
    const struct Case
    {
        const char* what;
        std::function<void(ce::Cscopes&)> scope;
        // The parameters expected marked, and their count must be all that is marked.
        std::function<int()> expected;
    } cases[] = {
        {"no kind bit marks nothing, whatever the contents",
         [](ce::Cscopes& s)
         {
             // Contents and sends only say what to mark on a strip; with no strip string filled
             // there is nothing to apply them to.
             fill(s.contents, plus(15));
             fill(s.mainsend, plus(4));
             fill(s.bussend, plus(24));
         },
         [] { return 0; }},
        {"a main with every bus-send bit gets its matrix sends only",
         [](ce::Cscopes& s)
         {
             fill(s.main, bit(0));
             fill(s.bussend, plus(24));
         },
         [&]
         {
             // The total alone could come out right with the wrong sends marked, so the first and
             // last of the range are also checked by themselves.
             EXPECT_EQ(marked(mainStrip()->sends[16]), markable(mainStrip()->sends[16]));
             EXPECT_EQ(marked(mainStrip()->sends[23]), markable(mainStrip()->sends[23]));
             return sends(mainStrip(), 16, 24);
         }},
        {"a matrix gets no send",
         [](ce::Cscopes& s)
         {
             fill(s.mtx, bit(0));
             fill(s.bussend, plus(24));
         },
         [] { return 0; }},
        {"an input channel with one bus-send bit gets that send",
         [](ce::Cscopes& s)
         {
             // Bit 2 of the channels is strips[2] and bit 5 of the sends is sends[5]. A mark on
             // another strip's send 5 would raise the total and fail the case.
             fill(s.ch, bit(2));
             fill(s.bussend, bit(5));
         },
         [] { return markable(AE->strips[2]->sends[5]); }},
        {"the input content of a matrix is its direct input",
         [](ce::Cscopes& s)
         {
             fill(s.mtx, bit(0));
             fill(s.contents, bit(1));
         },
         []
         {
             ncl::Cnode* dir = matrixStrip()->seek("dir");
             // These two checks keep the case from passing emptily: a seek that returned the strip
             // would compare the wrong node, and a count of 0 would match an unmarked one.
             EXPECT_NE(dir, matrixStrip());
             EXPECT_GT(markable(dir), 0);
             EXPECT_EQ(marked(dir), markable(dir));
             return markable(dir) + inputSettings(matrixStrip());
         }},
        {"the input content of a channel is its input settings",
         [](ce::Cscopes& s)
         {
             fill(s.ch, bit(0));
             fill(s.contents, bit(1));
         },
         []
         {
             for (const char* key : {"srcauto", "altsrc", "inv", "trim", "bal"})
                 EXPECT_EQ(marked(AE->strips[0]->seek((std::string("in.set.") + key).c_str())), 1) << key;
             return inputSettings(AE->strips[0]);
         }},
        {"a fader-area layer bit marks the layer and the area's selection",
         [](ce::Cscopes& s) { fill(s.area[0], bit(1)); },
         []
         {
             ce::CfaderArea* area = CCE->faderareas[0];
             EXPECT_EQ(marked(area->sel), 1);
             // The extra 1 is the area's selection parameter, which markable of the layer does not
             // include.
             return markable(area->layer(1)) + 1;
         }},
        {"custom bits 0..5 leave the user selection alone", [](ce::Cscopes& s) { fill(s.custom, plus(6)); },
         []
         {
             EXPECT_EQ(marked(CCE->user->sel), 0);
             int n = 0;
             // Bits 0 to 5 map to layers 0 to 5 of the user controls, with nothing added for the
             // selection.
             for (int c = 0; c < 6; ++c) n += markable(CCE->user->layer(c));
             return n;
         }},
        {"custom bit 6 marks the user selection too", [](ce::Cscopes& s) { fill(s.custom, bit(6)); },
         []
         {
             EXPECT_EQ(marked(CCE->user->sel), 1);
             return markable(CCE->user->layer(6)) + 1;
         }},
        {"an effect unit bit marks the whole unit", [](ce::Cscopes& s) { fill(s.fx, bit(3)); },
         [] { return markable(AE->seek("fx.4")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new set for each case, so no string filled by an earlier case still selects something.
        ce::Cscopes s{nullptr, false, false};
        c.scope(s);
        scope_helper(&s, snippetscope::addItems);
        // Equality with the total is what shows that nothing else is marked: one stray parameter
        // makes the left side larger.
        EXPECT_EQ(allMarked(), c.expected());
        // Adding items must leave the focus mark untouched.
        EXPECT_EQ(allMarked(ncl::F_TRACKING), 0);
        clear();
    }
}

TEST_F(SnippetScope, RemovingWithTheSameSetLeavesNoMarkAndTheFocusUsesItsOwnMark)
{
    // Several kinds are selected together, but no string filled here covers the aux strips; the
    // last check of the test relies on that.
    fill(scopes.ch, plus(40));
    fill(scopes.bus, plus(16));
    fill(scopes.contents, plus(15));
    fill(scopes.mainsend, plus(4));
    fill(scopes.bussend, plus(24));
    fill(scopes.fx, plus(16));
    fill(scopes.custom, plus(31));
    fill(scopes.setup, plus(3));
    fill(scopes.area[2], plus(4));
    scope_helper(&scopes, snippetscope::addItems);
    // A large lower bound proves that the set really marked something, so the zero after removal
    // means the marks were taken away.
    EXPECT_GT(allMarked(), 1000);
    scope_helper(&scopes, snippetscope::removeItems);
    EXPECT_EQ(allMarked(), 0);

    // The set is unchanged and no F_CHANGED mark is left at this point, so a mark of that kind
    // found next could only come from recordFocus.
    scope_helper(&scopes, snippetscope::recordFocus);
    EXPECT_EQ(allMarked(), 0);
    EXPECT_GT(allMarked(ncl::F_TRACKING), 1000);
    // One fader inside the selection and one outside it show that the focus follows the set and
    // does not simply cover the whole console.
    EXPECT_EQ(marked(AE->strips[0]->seek("fdr"), ncl::F_TRACKING), 1);
    EXPECT_EQ(marked(AE->aux[0]->seek("fdr"), ncl::F_TRACKING), 0);
}
} // namespace
