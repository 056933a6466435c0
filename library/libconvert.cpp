/*
 * Brings documents of older versions to the current form, in place. The version is read from the
 * document's type text, and the dispatcher at the end uses it to choose the steps. Versions up to
 * 5 first get one early step on the audio section alone; the steps after that take the whole
 * document, since several move values between sections, and they run in rising order because a
 * later step can read what an earlier one wrote. Missing strips and values are mostly skipped,
 * while some new settings are given fixed values.
 */
#include "library/libconvert.h"

#include "core/json_text.h"
#include "library/libjson_path.h"
#include "library/scope_groups.h"

#include <cstring>

using namespace libjson;

namespace
{

constexpr int stripTagLimit = 80;
constexpr int monitorTagLimit = 23;
constexpr int scopeTextLimit = 23;

// Appends a tag to a comma-separated list only when the whole tag still fits: a cut tag could
// name another group ("#D12" cut to "#D1").
void appendTag(std::string& list, const std::string& tag, size_t limit)
{
    // The extra character is the comma. With 76 characters in the list and a limit of 80, "#D12"
    // would make 81 and is left out, but a later "#D1" makes exactly 80 and still goes in.
    const size_t extra = (list.empty() ? 0 : 1) + tag.size();
    if (list.size() + extra > limit) return;
    if (!list.empty()) list += ',';
    list += tag;
}

// Splits at ',' and skips empty pieces.
template <class F> void forEachPiece(const std::string& in, F&& f)
{
    size_t start = 0;
    // A trailing comma leaves start equal to the size, which yields one empty piece that is
    // skipped; the next step passes the size and ends the loop. "a,,b" gives "a" and "b".
    while (start <= in.size())
    {
        size_t end = in.find(',', start);
        if (end == std::string::npos) end = in.size();
        if (end > start) f(in.substr(start, end - start));
        start = end + 1;
    }
}

// Folds only the ASCII letters, so the result does not depend on the locale. A null text equals
// nothing, which lets callers pass a failed lookup straight in.
bool equalsIgnoreCase(const std::string* s, const char* t)
{
    if (s == nullptr) return false;
    const size_t n = std::strlen(t);
    if (s->size() != n) return false;
    for (size_t i = 0; i < n; i++)
    {
        char a = (*s)[i];
        char b = t[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// The comparison is exact, case included, and a group without a name matches no piece.
bool nameEquals(const LibJson& doc, const char* kind, int k, const std::string& piece)
{
    const std::string* name = text(at(doc, {"ae_data", kind, num(k), "name"}));
    return name != nullptr && *name == piece;
}

std::string taken(const std::string& s, size_t limit)
{
    return s.size() > limit ? s.substr(0, limit) : s;
}

// The value also stays at its old place. With objectOnly, a value that is not an object is not
// carried over.
void copyIfPresent(LibJson& doc, Keys from, Keys to, bool objectOnly)
{
    const LibJson* v = at(doc, from);
    if (!present(v) || (objectOnly && !v->is_object())) return;
    // Copied before set changes the tree, because v points into the same document.
    LibJson copy = *v;
    set(doc, to, std::move(copy));
}

// Sends "1" to "8" move to the keys "MX1" to "MX8" with "pre" off. On a main strip the numbered
// entries are then removed; on a bus they stay and are reset, so the old levels do not act under
// the numbers as well.
void convertBusSends(LibJson& bus, bool main)
{
    LibJson* send = field(bus, "send");
    if (send == nullptr || !send->is_object()) return;
    for (int m = 1; m <= 8; m++)
    {
        const std::string mx = "MX" + num(m);
        const LibJson* old = field(*send, num(m));
        LibJson copy = old != nullptr ? *old : LibJson();
        set(*send, {mx}, std::move(copy));
        set(*send, {mx, "pre"}, false);
        if (main) remove(*send, num(m));
    }
    // This reset has to follow the copy loop, which still reads the old numbered values.
    if (main) return;
    for (int m = 1; m <= 8; m++)
    {
        set(*send, {num(m), "on"}, false);
        set(*send, {num(m), "lvl"}, -144);
        set(*send, {num(m), "pre"}, false);
    }
}

// Strips are numbered from 1, and those absent from the document are passed over, so f can rely on
// getting an object.
template <class F> void forStrips(LibJson& doc, const char* kind, int count, F&& f)
{
    for (int n = 1; n <= count; n++)
        if (LibJson* strip = objectAt(doc, {"ae_data", kind, num(n)})) f(*strip);
}

} // namespace

// Takes at most two characters after the first dot: "snapshot.11" gives 11 and "snapshot.7" gives
// 7. A missing or unreadable number gives 99 or more, which libConvertToCurrent leaves
// unconverted.
int libFileVersion(const LibJson& doc)
{
    const std::string* type = text(field(doc, "type"));
    if (type == nullptr) return 99;
    const size_t dot = type->find('.');
    if (dot == std::string::npos || dot + 1 >= type->size()) return 99;
    int version = 99;
    const char first = (*type)[dot + 1];
    if (first >= '1' && first <= '9') version = first - '0';
    if (dot + 2 < type->size())
    {
        const char second = (*type)[dot + 2];
        if (second >= '0' && second <= '9') version = version * 10 + (second - '0');
    }
    return version;
}

void libConvertV3(LibJson& obj)
{
    for (const scopegroups::Group& g : scopegroups::sources)
    {
        // The groups are walked in table order and the walk ends at OSC, so the order of the table
        // decides which sources get "pol".
        if (std::strcmp(g.name, "OSC") == 0) break;
        LibJson* group = objectAt(obj, {"io", "in", g.name});
        if (group == nullptr) continue;
        for (int n = 1; n <= g.size; n++)
            if (LibJson* source = objectAt(*group, {num(n)})) (*source)["pol"] = false;
    }
}

// Kind -1 stands for the whole audio section and calls this function again for each bus as kind 2
// and each main as kind 3. Only those two kinds have sends to convert.
void libConvertV2(LibJson& obj, int kind)
{
    if (kind == -1)
    {
        for (int n = 1; n <= 16; n++)
            if (LibJson* bus = objectAt(obj, {"bus", num(n)})) libConvertV2(*bus, 2);
        for (int n = 1; n <= 4; n++)
            if (LibJson* main = objectAt(obj, {"main", num(n)})) libConvertV2(*main, 3);
    }
    else if (kind == 2 || kind == 3)
        convertBusSends(obj, kind == 3);
    // The nested calls reach this too; there it looks for "io" inside the strip and changes
    // nothing if there is none.
    libConvertV3(obj);
}

// Kind -1 stands for the whole audio section, 0 for a channel and 1 for an aux. Other kinds are
// left unchanged.
void libConvertV5(LibJson& obj, int kind)
{
    if (kind == -1)
    {
        for (int n = 1; n <= 40; n++)
            if (LibJson* ch = objectAt(obj, {"ch", num(n)})) libConvertV5(*ch, 0);
        for (int n = 1; n <= 8; n++)
            if (LibJson* aux = objectAt(obj, {"aux", num(n)})) libConvertV5(*aux, 1);
        if (LibJson* cfg = objectAt(obj, {"cfg"}))
        {
            // The former switch becomes a text: false or 0 gives "OFF", while true, another
            // number, another kind or no entry at all gives "2-4".
            const LibJson* old = field(*cfg, "mainlink");
            bool off = false;
            if (old != nullptr)
            {
                if (old->is_boolean())
                    off = !old->get<bool>();
                else if (old->is_number())
                {
                    const double d = number(*old);
                    // Only NaN differs from itself, so the second test makes NaN count as off.
                    off = d == 0.0 || d != d;
                }
            }
            remove(*cfg, "mainlink");
            (*cfg)["mainlink"] = off ? "OFF" : "2-4";
        }
        return;
    }
    if (kind == 0)
    {
        LibJson* s = objectAt(obj, {"in", "set"});
        if (s == nullptr) return;
        const LibJson* dly = field(*s, "dly");
        // A delay that is missing or of another kind, such as an object, counts as 0 instead of
        // reaching number().
        const bool readable = dly != nullptr && (dly->is_number() || dly->is_boolean() || dly->is_string());
        // The switch is derived from the length: 0.5 gives "dlyon" 1, while 0.005 lies under the
        // threshold of 0.01 and gives 0. The length itself is written back as a float either way.
        const float d = readable ? static_cast<float>(number(*dly)) : 0.0f;
        (*s)["dlyon"] = d >= 0.01f ? 1 : 0;
        (*s)["dly"] = jsonFloat(d);
        return;
    }
    if (kind == 1)
    {
        set(obj, {"dyn", "on"}, 0);
        set(obj, {"eq", "3g"}, 0);
        set(obj, {"eq", "4g"}, 0);
    }
}

// Replaces group names by numbered tags and keeps other pieces as they are. The two kinds are
// searched separately, so if dca 3 and mgrp 2 share a name, that name becomes "#D3,#M2". Within a
// kind the lowest number wins when names repeat.
void libConvertV6tags(const LibJson& doc, const std::string& in, std::string& out)
{
    out.clear();
    forEachPiece(in,
                 [&](const std::string& piece)
                 {
                     bool matched = false;
                     for (int k = 1; k <= 16; k++)
                         if (nameEquals(doc, "dca", k, piece))
                         {
                             appendTag(out, "#D" + num(k), stripTagLimit);
                             matched = true;
                             break;
                         }
                     for (int j = 1; j <= 8; j++)
                         if (nameEquals(doc, "mgrp", j, piece))
                         {
                             appendTag(out, "#M" + num(j), stripTagLimit);
                             matched = true;
                             break;
                         }
                     if (!matched) appendTag(out, piece, stripTagLimit);
                 });
}

// Works on the whole document, as the tags in the strips can be resolved only with the dca and
// mgrp names stored beside them.
void libConvertV6(LibJson& doc)
{
    if (!doc.is_object()) return;
    for (int n = 1; n <= 56; n++)
        copyIfPresent(doc, {"ae_data", "io", "user", num(n)}, {"ae_data", "io", "in", "USR", num(n), "user"},
                      true);
    for (int n = 1; n <= 3; n++)
        copyIfPresent(doc, {"ae_data", "cfg", "osc", num(n)}, {"ae_data", "io", "in", "OSC", num(n), "osc"},
                      true);
    copyIfPresent(doc, {"ce_data", "user", "usrmode"}, {"ce_data", "cfg", "usrmode"}, false);
    copyIfPresent(doc, {"ce_data", "user", "tapflash"}, {"ce_data", "cfg", "tapflash"}, false);
    set(doc, {"ae_data", "cfg", "amix", "x"}, true);
    set(doc, {"ae_data", "cfg", "amix", "y"}, true);
    // Only ch, aux and bus strips get this value; the tag pass below covers main and mtx as well.
    for (const auto& [kind, count] : {std::pair{"ch", 40}, std::pair{"aux", 8}, std::pair{"bus", 16}})
        for (int n = 1; n <= count; n++)
            for (int m = 1; m <= 4; m++) set(doc, {"ae_data", kind, num(n), "main", num(m), "pre"}, false);

    for (const auto& [kind, count] : {std::pair{"ch", 40}, std::pair{"aux", 8}, std::pair{"bus", 16},
                                      std::pair{"main", 4}, std::pair{"mtx", 8}})
        for (int n = 1; n <= count; n++)
        {
            LibJson* strip = objectAt(doc, {"ae_data", kind, num(n)});
            const std::string* tags = strip != nullptr ? text(field(*strip, "tags")) : nullptr;
            if (tags == nullptr || tags->empty()) continue;
            std::string out;
            // Input and output are limited separately because a replacement can be longer than the
            // name: a group called "A" turns into "#D1".
            libConvertV6tags(doc, taken(*tags, stripTagLimit), out);
            (*strip)["tags"] = out;
        }

    for (const scopegroups::Group& g : scopegroups::sources)
        for (int n = 1; n <= g.size; n++)
        {
            LibJson* source = objectAt(doc, {"ae_data", "io", "in", g.name, num(n)});
            const std::string* tags = source != nullptr ? text(field(*source, "tags")) : nullptr;
            if (tags == nullptr || tags->empty()) continue;
            std::string out;
            // Source tags are matched against mgrp names only, so a dca name in them stays as
            // text.
            forEachPiece(taken(*tags, stripTagLimit),
                         [&](const std::string& piece)
                         {
                             for (int j = 1; j <= 8; j++)
                                 if (nameEquals(doc, "mgrp", j, piece))
                                 {
                                     appendTag(out, "#M" + num(j), stripTagLimit);
                                     // Leaves only this piece's call, so the name is not added
                                     // again below; the next piece goes on as usual.
                                     return;
                                 }
                             appendTag(out, piece, stripTagLimit);
                         });
            (*source)["tags"] = out;
        }

    std::string a, b;
    // Collects the groups by name for the two monitors: "MON LVL" goes into both lists, "MON A"
    // into a and "MON B" into b. With dca 3 called "MON LVL" and mgrp 1 called "MON B", a becomes
    // "#D3" and b becomes "#D3,#M1".
    const auto monitorTags = [&](const char* kind, const char* prefix, int count)
    {
        for (int k = 1; k <= count; k++)
        {
            const std::string* name = text(at(doc, {"ae_data", kind, num(k), "name"}));
            if (name == nullptr) continue;
            const std::string tag = prefix + num(k);
            if (*name == "MON LVL" || *name == "MON A") appendTag(a, tag, monitorTagLimit);
            if (*name == "MON LVL" || *name == "MON B") appendTag(b, tag, monitorTagLimit);
        }
    };
    // Both calls append to the same two lists, so the dca tags come first and are the ones kept
    // when the limit is reached.
    monitorTags("dca", "#D", 16);
    monitorTags("mgrp", "#M", 8);
    set(doc, {"ae_data", "cfg", "mon", "1", "tags"}, a);
    set(doc, {"ae_data", "cfg", "mon", "2", "tags"}, b);
}

void libConvertV7(LibJson& doc)
{
    if (!doc.is_object()) return;
    for (const char* key : {"clkrate", "clksrc", "startmute", "usbacfg", "lkcfg"})
        copyIfPresent(doc, {"ae_data", "cfg", key}, {"ae_globals", key}, false);
    // These entries are carried over only as objects; the plain settings in the neighbouring lists
    // may be of other kinds.
    for (const char* key : {"harmt", "custsync"})
        copyIfPresent(doc, {"ae_data", "cfg", key}, {"ae_globals", key}, true);
    copyIfPresent(doc, {"ae_data", "cfg", "muteovr"}, {"ce_data", "cfg", "muteovr"}, false);
    for (const char* key : {"eqdecay", "eqdet", "eqrange", "eqgain", "eqauto"})
        copyIfPresent(doc, {"ce_data", "cfg", "rta", key}, {"ae_data", "cfg", "rta", key}, false);
    for (const char* key : {"mtrsfc", "mtrpage"})
        copyIfPresent(doc, {"ce_data", "cfg", key}, {"ae_data", "cfg", "mtr", key}, true);
    for (const char* key : {"mainmtr", "mainpos"})
        copyIfPresent(doc, {"ce_data", "cfg", key}, {"ae_data", "cfg", "mtr", key}, false);
    // "tapflash" may have been placed in the ce_data cfg by libConvertV6 just before, so that step
    // must run first for version 6 and older.
    for (const char* key : {"fdrsel", "fdrres", "fdrspd", "mousetchdis", "mousespd", "tapflash", "srcdisp",
                            "lockmtr", "timefmt", "datefmt", "filesort"})
        copyIfPresent(doc, {"ce_data", "cfg", key}, {"ce_globals", key}, false);

    LibJson* scopes = objectAt(doc, {"scopes"});
    if (scopes == nullptr) return;
    for (const auto& [from, to] : {std::pair{"filters", "contents"}, std::pair{"mainflt", "mainsend"},
                                   std::pair{"sendflt", "bussend"}})
    {
        // A scope text of another kind is skipped.
        const std::string* old = text(field(*scopes, from));
        if (old == nullptr) continue;
        std::string inverted = taken(*old, scopeTextLimit);
        // The new texts mark the opposite of the old ones: a plus becomes a blank and every other
        // character a plus, so plus, blank, plus turns into blank, plus, blank. The length is
        // kept, and so is each character's position.
        for (char& c : inverted) c = c == '+' ? ' ' : '+';
        (*scopes)[to] = inverted;
    }
}

void libConvertV8(LibJson& doc)
{
    if (!doc.is_object()) return;
    // The single setting is given to both A and B, so both start with the former value.
    if (const LibJson* indiv = at(doc, {"ae_data", "cfg", "talk", "indiv"}); present(indiv))
    {
        const LibJson copy = *indiv;
        set(doc, {"ae_data", "cfg", "talk", "A", "indiv"}, copy);
        set(doc, {"ae_data", "cfg", "talk", "B", "indiv"}, copy);
    }
    for (const char* x : {"A", "B"})
    {
        LibJson* talk = objectAt(doc, {"ae_data", "cfg", "talk", x});
        if (talk == nullptr) continue;
        // The former switch becomes a number: 20 if it was on and 0 if not. An entry that is
        // absent stays absent.
        if (LibJson* mondim = field(*talk, "mondim"); present(mondim)) *mondim = truthy(mondim) ? 20 : 0;
        for (int m = 1; m <= 8; m++) (*talk)["MX" + num(m)] = false;
    }
    for (const auto& [kind, count] : {std::pair{"main", 4}, std::pair{"mtx", 8}})
        for (int n = 1; n <= count; n++)
        {
            LibJson* dly = objectAt(doc, {"ae_data", kind, num(n), "dly"});
            const LibJson* m = dly != nullptr ? field(*dly, "m") : nullptr;
            // Without a value in "m" neither "dly" nor "mode" is written, so the mode "M" appears
            // only together with the value it belongs to.
            if (!present(m)) continue;
            LibJson copy = *m;
            (*dly)["dly"] = std::move(copy);
            (*dly)["mode"] = "M";
        }
}

void libConvertV9(LibJson& doc)
{
    forStrips(doc, "ch", 40,
              [](LibJson& ch)
              {
                  if (LibJson* tapwid = field(ch, "tapwid"))
                  {
                      // Only a number equal to 150 is changed to 100. The kind is tested first, so
                      // a text such as "150" is left alone.
                      const bool is150 = (tapwid->is_number_integer() && number(*tapwid) == 150.0) ||
                                         (tapwid->is_number_float() && tapwid->get<double>() == 150.0);
                      if (is150) *tapwid = 100;
                  }
                  // A channel with a filter section gets both slopes set, replacing values already
                  // there; one without the section gets none.
                  if (LibJson* flt = field(ch, "flt"); present(flt))
                  {
                      set(*flt, {"lcs"}, 24);
                      set(*flt, {"hcs"}, 12);
                  }
              });
}

// Converts one strip on its own, so it needs no surrounding document.
void libConvertV10dyn(LibJson& strip)
{
    // One old model name splits in two by its place: "D241" becomes "D241C" in dyn and "D241G" in
    // gate.
    if (LibJson* mdl = at(strip, {"dyn", "mdl"}); equalsIgnoreCase(text(mdl), "D241")) *mdl = "D241C";
    if (LibJson* mdl = at(strip, {"gate", "mdl"}); equalsIgnoreCase(text(mdl), "D241")) *mdl = "D241G";
    // Only the WARM gate model takes its mix under the new key "wmix"; other models are not
    // touched.
    if (LibJson* gate = objectAt(strip, {"gate"});
        gate != nullptr && equalsIgnoreCase(text(field(*gate, "mdl")), "WARM"))
        if (const LibJson* mix = field(*gate, "mix"); present(mix))
        {
            LibJson copy = *mix;
            (*gate)["wmix"] = std::move(copy);
        }
    LibJson* xo = objectAt(strip, {"dynxo"});
    if (xo == nullptr) return;
    (*xo)["q"] = jsonFloat(0.4f);
    // Looked up after "q" was written, so the pointer is not held across a change to the members
    // of xo.
    LibJson* type = field(*xo, "type");
    if (!present(type)) return;
    // The HI and LO types merge into S6 and S12, and the sign of the depth keeps them apart:
    // "HI12" with depth 6 becomes "S12" with -6, while "LO12" with 6 becomes "S12" with 6.
    const auto negateDepth = [&]()
    {
        // A depth of another kind than a number is left as it is.
        if (LibJson* depth = field(*xo, "depth"); depth != nullptr && depth->is_number())
            *depth = jsonFloat(-static_cast<float>(number(*depth)));
    };
    // The tests are not chained, but at most one applies, since no new name equals an old name
    // tested further down.
    if (equalsIgnoreCase(text(type), "PC")) *type = "PEAK";
    if (equalsIgnoreCase(text(type), "LO6")) *type = "S6";
    if (equalsIgnoreCase(text(type), "LO12")) *type = "S12";
    if (equalsIgnoreCase(text(type), "HI6"))
    {
        *type = "S6";
        negateDepth();
    }
    if (equalsIgnoreCase(text(type), "HI12"))
    {
        *type = "S12";
        negateDepth();
    }
}

void libConvertV10(LibJson& doc)
{
    for (const auto& [kind, count] :
         {std::pair{"ch", 40}, std::pair{"bus", 16}, std::pair{"main", 4}, std::pair{"mtx", 8}})
        forStrips(doc, kind, count, [](LibJson& strip) { libConvertV10dyn(strip); });
}

void libConvertToCurrent(LibJson& doc, int version)
{
    // Version 11 and the 99 of an unreadable type fall outside the range, so such documents pass
    // through unchanged.
    if (!doc.is_object() || version < 1 || version > 10) return;
    LibJson* ae_data = objectAt(doc, {"ae_data"});
    if (ae_data != nullptr)
    {
        // At most one of these three branches runs. libConvertV2 calls libConvertV3 itself, so
        // version 2 needs no second call here.
        if (version <= 2)
            libConvertV2(*ae_data, -1);
        else if (version == 3)
            libConvertV3(*ae_data);
        else if (version <= 5)
            libConvertV5(*ae_data, -1);
    }
    // Each test holds for its own version and the older ones, so the document enters at its
    // version and runs through to the end: version 8 gets the V8, V9 and V10 steps, in that order.
    if (version <= 6) libConvertV6(doc);
    if (version <= 7) libConvertV7(doc);
    if (version <= 8) libConvertV8(doc);
    if (version <= 9) libConvertV9(doc);
    libConvertV10(doc);
}
