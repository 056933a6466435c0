#include "core/json_text.h"
#include "core/ncl_codec.h"
#include "core/ncl_nodeexec.h"
#include "core/ncl_par.h"
#include "core/sdlconsole.h"
#include "core/strings.h"

#include <algorithm>
#include <cfloat>

namespace ncl
{
namespace
{
using Json = nlohmann::ordered_json;

constexpr int maxKey = 31;

std::string keyOf(Cnode* n)
{
    Cstr<maxKey + 1> key;
    writeKey(n, &key);
    return key.c_str();
}

Json valueOf(Cpar* p)
{
    const Cpar::State st = p->state();
    switch (st.def->type)
    {
    case T_INT:
        if (st.def->steps == 2) return st.nonZero;
        return static_cast<int>(st.value);
    case T_ENUM:
    {
        // A short text that would not select its own step again goes as the step number.
        const int step = st.stepIndex;
        if (!enumTextSelects(*st.def, step)) return step;
        return shortText(*st.def, step);
    }
    case T_STR:
        return p->textCopy();
    default:
        return jsonFloat(st.value);
    }
}

// A file may only reach stored nodes below the node it is applied to: a key that climbs, jumps to
// the root, stays on the node or passes a "$" or "~" node is treated as a path that leads nowhere.
Cnode* seekBelow(Cnode* node, const std::string& key)
{
    if (key.empty() || key[0] == '/' || key[0] == '.') return nullptr;
    Cnode* target = node->seek(key.c_str());
    if (!target || target == node) return nullptr;
    for (Cnode* n = target; n != node; n = n->parent)
        if (!n || n->isNoStore()) return nullptr;
    return target;
}

void reportMissing(Cnode* node, const std::string& key)
{
    if (!cns) return;
    Cstr<128> path;
    node->getPath(&path, false);
    cns->fmt("EXECJSON: path not found: %s.%s\n", path.c_str(), key.c_str());
}
} // namespace

bool Cnode::jsonobject(Json& obj, const char* key, bool onlyChanged)
{
    if (!obj.is_object() && !obj.is_null()) return false;
    Json* target = &obj;
    if (key)
    {
        obj[key] = Json::object();
        target = &obj[key];
    }
    bool wrote = false;
    forEachChild(this,
                 [&](Cnode* c)
                 {
                     if (!c->isEnabled() || c->isNoStore()) return;
                     const std::string k = keyOf(c);
                     if (!c->isNode())
                     {
                         auto* p = static_cast<Cpar*>(c);
                         if (onlyChanged && !(p->flags.load() & F_CHANGED)) return;
                         (*target)[k] = valueOf(p);
                         wrote = true;
                     }
                     else if (c->jsonobject(*target, k.c_str(), onlyChanged))
                         wrote = true;
                     else if (onlyChanged)
                         target->erase(k);
                 });
    return wrote;
}

bool Cnode::execjson(const Json& v, int source, bool markOnly)
{
    if (v.is_null() || ((v.is_object() || v.is_array()) && v.empty())) return true;
    if (v.is_object())
    {
        bool ok = true;
        for (const auto& [key, value] : v.items())
        {
            Cnode* target = seekBelow(this, key);
            if (!target)
            {
                reportMissing(this, key);
                ok = false;
                continue;
            }
            if (!target->execjson(value, source, markOnly)) ok = false;
        }
        return ok;
    }
    if (!isNode())
    {
        auto* p = static_cast<Cpar*>(this);
        if (markOnly)
        {
            flag(true);
            return true;
        }
        if (v.is_number())
        {
            // a double beyond the float range goes in as the largest float; the position clamps it
            const double d = std::clamp(v.get<double>(), -double(FLT_MAX), double(FLT_MAX));
            p->set(static_cast<float>(d), false, source);
            return true;
        }
        if (v.is_boolean())
        {
            p->set(v.get<bool>() ? 1.0f : 0.0f, false, source);
            return true;
        }
        if (v.is_string())
            return p->setString(v.get_ref<const std::string&>().c_str(), -1, false, source, false);
        return false;
    }
    if (!v.is_string()) return false;
    if (markOnly) return true;
    // A subtree stored as a text command; like the keys, it reaches only stored nodes.
    Cnodeexec parser(this, source);
    parser.setStoredOnly(true);
    for (char c : v.get_ref<const std::string&>())
    {
        if (!c) break;
        parser.exec_str(c);
    }
    return parser.finish() == 0;
}

} // namespace ncl
