#include "core/json_text.h"

#include <charconv>
#include <cstdlib>

std::string jsonText(const nlohmann::ordered_json& doc)
{
    const std::string lf = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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

bool jsonParse(const char* text, size_t size, nlohmann::ordered_json& out, int nestingLimit)
{
    bool tooDeep = false;
    auto limit = [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&)
    {
        const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                           event == nlohmann::ordered_json::parse_event_t::array_start;
        if (opens && depth >= nestingLimit) tooDeep = true;
        return !tooDeep;
    };
    if (!text) return false;
    out = nlohmann::ordered_json::parse(text, text + size, limit, false);
    if (out.is_discarded() || tooDeep)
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
