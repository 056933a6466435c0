/*
 * Writes a tree as text: dump gives its stored values as key=value commands, describe a listing of
 * the children with their types and ranges. dumpNode recurses over the nodes and passes each
 * parameter to one shared ValueWriter, which reads the display text back before choosing what to
 * write. A dump leaves out no-store children but keeps hidden ones; Cnode::describe does the
 * opposite and stays on one level.
 */
#include "core/ncl_codec.h"
#include "core/ncl_par.h"
#include "core/strings.h"

#include <cmath>

namespace ncl
{
namespace
{
bool isContinuous(const Cpardef& d)
{
    return (d.type == T_LIN && d.steps < 1) || (d.type == T_LOG && d.steps < 2);
}

// Writes the dump text of a parameter's value. Display formats are often coarser than the step
// grid (a "%.0f" over 1..1000 ms in 121 steps), so each number is read back on a scratch copy of
// the definition, and a value that would not come back on its own step is written as "#<step>"
// (or, for a parameter without steps, with more decimals).
class ValueWriter
{
public:
    void write(Cpar* p, Ctextstream* out)
    {
        const unsigned type = p->getType();
        // T_INT and T_STR skip the read-back and are written as getString gives them.
        if (type == T_LIN || type == T_LOG || type == T_LEVEL || type == T_ENUM || type == T_FENUM)
        {
            Cstr<320> text;
            p->getString(&text, false, false, false);
            scratch.shareDef(p);
            // Cleared on the scratch alone, since the test is about the text and not about whether
            // the parameter may be changed.
            scratch.flags &= ~(F_DISABLED | F_READONLY);
            const bool read = scratch.setString(text.c_str(), text.len(), true, 0, false);
            if (isContinuous(scratch.def()))
            {
                // Without steps there is no index to compare, so the positions must agree within
                // 1e-6; otherwise the value is written with six decimals.
                if (!read || std::fabs(scratch.position.load() - p->position.load()) > 1e-6f)
                {
                    out->fmt("%.6f", static_cast<double>(p->value.load()));
                    return;
                }
            }
            else if (!read || scratch.stepIndex.load() != p->stepIndex.load())
            {
                // With "%.0f" on a T_LOG of 1 to 1000 in 121 steps, step 1 is about 1.06 and
                // prints as "1", which reads back as step 0, so "#1" is written.
                out->fmt("#%d", p->stepIndex.load());
                return;
            }
        }
        p->getString(out, false, false, true);
    }

private:
    // Reused for the whole dump; shareDef gives it the current parameter's definition before each
    // test.
    Cpar scratch{nullptr};
};

void dumpNode(Cnode* node, Ctextstream* out, bool newlines, ValueWriter& values)
{
    if (!node->isEnabled()) return;
    if (!node->isNode())
    {
        out->putchr('=');
        values.write(static_cast<Cpar*>(node), out);
        return;
    }
    bool wroteAny = false;
    bool wroteNode = false;
    forEachChild(node,
                 [&](Cnode* c)
                 {
                     if (!c->isEnabled() || c->isNoStore()) return;
                     if (c->isNode())
                     {
                         if (newlines) out->putchr('\n');
                         writeKey(c, out);
                         out->putchr('.');
                         dumpNode(c, out, newlines, values);
                         // The second dot ends the node: a node "eq" holding only on=1 comes out
                         // as "eq.on=1,.".
                         out->putchr('.');
                         wroteNode = true;
                     }
                     else
                     {
                         // Parameters ahead of the first child node stay on the current line;
                         // those after one start a new line.
                         if (newlines && wroteNode) out->putchr('\n');
                         writeKey(c, out);
                         dumpNode(c, out, newlines, values);
                         out->putchr(',');
                     }
                     wroteAny = true;
                 });
    // A node with nothing to store still gets a comma, so an empty "eq" gives "eq.,.".
    if (!wroteAny) out->putchr(',');
}

void writeList(const Cpardef& d, Ctextstream* out)
{
    out->write("list [");
    const auto* shorts = static_cast<const char* const*>(d.texts);
    for (int i = 0; i < d.steps; i++)
    {
        if (i > 0) out->write(", ");
        // texts holds string pointers for T_ENUM but floats for T_FENUM, so the type must be
        // tested before an entry is read.
        if (d.type == T_ENUM)
            out->write(shorts != nullptr && shorts[i] != nullptr ? shorts[i] : "");
        else
            out->fmt(d.format ? d.format : "%.2f",
                     static_cast<double>(d.texts ? static_cast<const float*>(d.texts)[i] : 0.0f));
    }
    out->write("]");
}

void writeRange(Cpar* p, Ctextstream* out, const char* kind)
{
    out->write(kind);
    out->write(" [");
    p->getMinMaxString(out, false, false);
    out->write(" .. ");
    p->getMinMaxString(out, true, true);
    out->write("]");
}
} // namespace

void Cnode::dump(Ctextstream* out, bool newlines)
{
    if (!out) return;
    ValueWriter values;
    dumpNode(this, out, newlines, values);
}

void Cnode::describe(Ctextstream* out, bool values)
{
    if (!out) return;
    forEachChild(this,
                 [&](Cnode* c)
                 {
                     if (!c->isEnabled() || c->isHidden()) return;
                     Cstr<32> key;
                     writeKey(c, &key);
                     out->fmt("  %15s", key.c_str());
                     if (c->isNode())
                         out->write("(node)\n");
                     else
                         c->describe(out, values);
                 });
}

void Cpar::describe(Ctextstream* out, bool withValue)
{
    if (!out) return;
    if (withValue)
    {
        Cstr<320> text;
        getString(&text, false, false, false);
        out->fmt("%15s", text.c_str());
        // Both strings are five characters wide, which keeps the columns aligned.
        out->write(isRO() ? " r/o " : "     ");
    }
    const Cpardef& d = def();
    switch (d.type)
    {
    case T_LIN:
        writeRange(this, out, "lin");
        out->fmt(", %d steps", d.steps);
        break;
    case T_LOG:
        writeRange(this, out, "log");
        out->fmt(", %d steps", d.steps);
        break;
    case T_LEVEL:
        writeRange(this, out, "fader");
        out->write(", 1024 steps");
        break;
    case T_INT:
        // No step count is printed, as the two ends already give it: -6 to 6 is 13 steps.
        writeRange(this, out, "int");
        break;
    case T_ENUM:
    case T_FENUM:
        writeList(d, out);
        break;
    case T_STR:
        out->fmt("string [%d]", d.steps);
        break;
    default:
        break;
    }
    out->putchr('\n');
}

} // namespace ncl
