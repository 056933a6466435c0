#pragma once

namespace ce
{
class Cscopes;
}

// Marks the model's parameters that a scope set selects: the snippet page's record focus and its
// adding and removing of items. Only what the set selects is touched; a part the model lacks is
// skipped. Each mark operation is idempotent, so the order of work does not matter.
namespace snippetscope
{
enum HelpOpt
{
    // The record focus: a later change of these parameters marks them for the snippet.
    recordFocus = 0,
    // The snippet mark itself, added or removed.
    addItems = 1,
    removeItems = 2
};

void scope_helper(ce::Cscopes* scopes, HelpOpt opt);
} // namespace snippetscope
