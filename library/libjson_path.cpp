/*
 * Finds, changes and converts values in JSON documents whose shape is not known in advance. The
 * path walkers build on field, which answers null for a wrong kind, so a caller can name several
 * steps and test once. The pointers lead into the document and must be fetched again after a
 * member is added to or removed from the same object, since an ordered document keeps its members
 * in a vector.
 */
#include "library/libjson_path.h"

#include "core/json_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace libjson
{

const LibJson* field(const LibJson& obj, const std::string& key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

LibJson* field(LibJson& obj, const std::string& key)
{
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const LibJson* at(const LibJson& obj, Keys keys)
{
    const LibJson* v = &obj;
    for (const auto& k : keys)
        if ((v = field(*v, k)) == nullptr) return nullptr;
    return v;
}

LibJson* at(LibJson& obj, Keys keys)
{
    LibJson* v = &obj;
    for (const auto& k : keys)
        if ((v = field(*v, k)) == nullptr) return nullptr;
    return v;
}

const LibJson* objectAt(const LibJson& obj, Keys keys)
{
    const LibJson* v = at(obj, keys);
    return v != nullptr && v->is_object() ? v : nullptr;
}

LibJson* objectAt(LibJson& obj, Keys keys)
{
    LibJson* v = at(obj, keys);
    return v != nullptr && v->is_object() ? v : nullptr;
}

bool present(const LibJson* v)
{
    return v != nullptr && !v->is_null();
}

const std::string* text(const LibJson* v)
{
    return v != nullptr && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

bool set(LibJson& obj, Keys keys, LibJson value)
{
    LibJson* v = &obj;
    // Once a step has to create a member, all later ones are created too, so a refusal can only
    // come before the first change. An empty path replaces obj itself.
    for (const auto& k : keys)
    {
        if (v->is_null()) *v = LibJson::object();
        if (!v->is_object()) return false;
        v = &(*v)[k];
    }
    *v = std::move(value);
    return true;
}

void remove(LibJson& obj, const std::string& key)
{
    if (!obj.is_object()) return;
    auto it = obj.find(key);
    if (it != obj.end()) obj.erase(it);
}

double number(const LibJson& v)
{
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    // Tested before the signed case, because is_number_integer also holds for unsigned values and
    // would misread those above the int64 range.
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string())
    {
        const std::string& s = v.get_ref<const std::string&>();
        LibJson parsed;
        if (jsonParse(s.data(), s.size(), parsed, 1) && parsed.is_number()) return number(parsed);
    }
    return 0.0;
}

int integer(const LibJson* v)
{
    if (v == nullptr || !(v->is_number() || v->is_boolean())) return 0;
    const double d = number(*v);
    // NaN would pass through the clamp, and casting it to int is undefined. Otherwise 2.9 gives 2,
    // -2.9 gives -2, and 3e9 is held at 2147483647.
    if (d != d) return 0;
    return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

bool truthy(const LibJson* v)
{
    if (v == nullptr || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return number(*v) != 0.0;
    return true;
}

std::string num(int n)
{
    return std::to_string(n);
}

} // namespace libjson
