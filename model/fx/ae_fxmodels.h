#pragma once

namespace ncl
{
class Cnode;
class Cpar;
} // namespace ncl

namespace dsp
{
class Cdsp_fxproc;
}

namespace ae
{

// The four callbacks of an effect model. Any of them may be absent from a model row; the unit then
// skips the call.

// Defines slots[n], slots[n + 1], ... in order and advances n once per slot defined.
using FxPardef = void (*)(ncl::Cpar** slots, int& n);
// Applies the model's default settings, as text commands on the unit node or by setting slots.
using FxInit = void (*)(ncl::Cpar** slots, ncl::Cnode* unit);
// Loads the initial coefficients into the cleared arrays and posts them with the initial flag set.
// tbl is null for reduced units.
using FxAlginit = void (*)(int unit, float* cf, float* cd, unsigned* tbl);
// Recomputes the coefficients that depend on the changed slots (bits: merged update codes) and posts
// the changed ranges with the initial flag clear. tbl is null for reduced units.
using FxParchg = void (*)(int unit, ncl::Cpar** slots, unsigned bits, float* cf, float* cd, unsigned* tbl);

// The DSP block of effect unit 0..15, where the callbacks post their words: in a unit's own
// callbacks its own block; elsewhere that of the unit built last under the number, null when none
// lives.
dsp::Cdsp_fxproc* fxproc(int unit);

// Whether the units mirror a console: it then applies defaults and preset recalls itself and sends
// the values, so the editor's copies only follow.
bool fxMirrorsConsole();

} // namespace ae
