#include "core/json_text.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Json = nlohmann::ordered_json;
using Members = Json::object_t;

// Merges the repeated keys of a complete object: a key keeps its first place and takes its last
// value, as the JSON library's own reader does it.
void mergeRepeatedKeys(Members& members)
{
    const size_t n = members.size();
    auto at = [&](size_t i) -> Members::Container::value_type&
    { return *(members.begin() + static_cast<std::ptrdiff_t>(i)); };
    std::vector<size_t> firstOf(n);
    bool repeated = false;
    // Small objects are compared pair by pair; larger ones go through a table of their keys' hashes.
    if (n <= 16)
    {
        for (size_t i = 0; i < n; ++i)
        {
            firstOf[i] = i;
            for (size_t j = 0; j < i; ++j)
                if (at(j).first == at(i).first)
                {
                    firstOf[i] = j;
                    repeated = true;
                    break;
                }
        }
    }
    else
    {
        size_t size = 32;
        while (size < 2 * n) size *= 2;
        constexpr size_t empty = static_cast<size_t>(-1);
        std::vector<size_t> table(size, empty);
        const std::hash<std::string> hash;
        for (size_t i = 0; i < n; ++i)
        {
            size_t slot = hash(at(i).first) & (size - 1);
            while (table[slot] != empty && at(table[slot]).first != at(i).first)
                slot = (slot + 1) & (size - 1);
            if (table[slot] == empty) table[slot] = i;
            firstOf[i] = table[slot];
            repeated = repeated || firstOf[i] != i;
        }
    }
    if (!repeated) return;
    for (size_t i = 0; i < n; ++i)
        if (firstOf[i] != i) at(firstOf[i]).second = std::move(at(i).second);
    Members::Container kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (firstOf[i] == i) kept.emplace_back(at(i).first, std::move(at(i).second));
    members.Container::swap(kept);
}

// Builds the document from the parser's events. The JSON library's own builder adds each member
// through the ordered object's insert, which first looks for the key member by member, so that an
// object of n keys costs n^2; here a member goes straight to the end of its object, and repeated keys
// are merged once the object is complete.
class DocumentBuilder
{
public:
    DocumentBuilder(Json& root, int nestingLimit) : root(root), nestingLimit(nestingLimit) {}

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool v) { return put(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return put(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return put(v) != nullptr; }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v) != nullptr; }
    bool string(Json::string_t& v) { return put(std::move(v)) != nullptr; }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool end_object()
    {
        if (levels.empty()) return false;
        mergeRepeatedKeys(*levels.back()->get_ptr<Members*>());
        levels.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array()
    {
        if (levels.empty()) return false;
        levels.pop_back();
        return true;
    }
    bool key(Json::string_t& k)
    {
        pendingKey = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool open(Json&& container)
    {
        if (static_cast<int>(levels.size()) >= nestingLimit) return false;
        Json* placed = put(std::move(container));
        if (placed == nullptr) return false;
        levels.push_back(placed);
        return true;
    }

    Json* put(Json&& v)
    {
        if (levels.empty())
        {
            root = std::move(v);
            return &root;
        }
        Json& parent = *levels.back();
        if (parent.is_array())
        {
            auto& items = *parent.get_ptr<Json::array_t*>();
            items.push_back(std::move(v));
            return &items.back();
        }
        auto& members = *parent.get_ptr<Members*>();
        members.Container::emplace_back(std::move(pendingKey), std::move(v));
        return &members.Container::back().second;
    }

    Json& root;
    const int nestingLimit;
    std::vector<Json*> levels;
    std::string pendingKey;
};
} // namespace

std::string jsonText(const Json& doc)
{
    const std::string lf = doc.dump(2, ' ', false, Json::error_handler_t::replace);
    std::string out;
    out.reserve(lf.size() + lf.size() / 8);
    // Raw line feeds occur only as line ends: inside strings they are escaped.
    for (char c : lf)
    {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool jsonParse(const char* text, size_t size, Json& out, int nestingLimit)
{
    out = nullptr;
    if (!text) return false;
    DocumentBuilder builder(out, nestingLimit);
    if (!Json::sax_parse(text, text + size, &builder, nlohmann::json::input_format_t::json, true))
    {
        out = nullptr;
        return false;
    }
    return true;
}

double jsonFloat(float v)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, v);
    *res.ptr = 0;
    return std::strtod(buf, nullptr);
}
