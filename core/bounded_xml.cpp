#include "core/bounded_xml.h"

#include "core/regular_file.h"

#include <cstring>

namespace
{
// Strict UTF-8: no NUL, no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const unsigned char* p, size_t size)
{
    size_t i = 0;
    while (i < size)
    {
        const unsigned char c = p[i];
        if (c == 0) return false;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        int length = 0;
        unsigned lowest = 0;
        unsigned code = 0;
        if ((c & 0xE0) == 0xC0)
        {
            length = 2;
            lowest = 0x80;
            code = c & 0x1F;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            length = 3;
            lowest = 0x800;
            code = c & 0x0F;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            length = 4;
            lowest = 0x10000;
            code = c & 0x07;
        }
        else
            return false;
        if (size - i < static_cast<size_t>(length)) return false;
        for (int k = 1; k < length; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = code << 6 | (p[i + k] & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

bool startsWith(const char* text, size_t size, size_t at, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return size - at >= n && std::memcmp(text + at, prefix, n) == 0;
}

// Position just past `end` from `at` on, or `size` + 1 when it never comes.
size_t skipPast(const char* text, size_t size, size_t at, const char* end)
{
    const size_t n = std::strlen(end);
    for (size_t i = at; i + n <= size; ++i)
        if (std::memcmp(text + i, end, n) == 0) return i + n;
    return size + 1;
}

// Depth of element nesting, by a scan of the markup alone; false when it goes past the limit, when
// a declaration other than a comment or character data appears, or when markup is left open.
bool nestingWithin(const char* text, size_t size, int maxDepth)
{
    int depth = 0;
    size_t i = 0;
    while (i < size)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (startsWith(text, size, i, "<!--"))
            i = skipPast(text, size, i + 4, "-->");
        else if (startsWith(text, size, i, "<![CDATA["))
            i = skipPast(text, size, i + 9, "]]>");
        else if (startsWith(text, size, i, "<?"))
            i = skipPast(text, size, i + 2, "?>");
        else if (startsWith(text, size, i, "<!"))
            return false;
        else
        {
            const bool closing = startsWith(text, size, i, "</");
            // To the end of the tag; '>' inside a quoted attribute value does not end it.
            char quote = 0;
            size_t j = i + 1;
            for (; j < size; ++j)
            {
                if (quote != 0)
                {
                    if (text[j] == quote) quote = 0;
                }
                else if (text[j] == '"' || text[j] == '\'')
                    quote = text[j];
                else if (text[j] == '>')
                    break;
            }
            if (j >= size) return false;
            if (closing)
                --depth;
            else if (text[j - 1] != '/' && ++depth > maxDepth)
                return false;
            i = j + 1;
        }
        if (i > size) return false;
    }
    return true;
}

// A processing instruction only at the start, where the XML declaration stands. The framework's
// parser loops for ever on one followed by text inside an element, and whether it reads one as inside
// depends on how it recovers from other errors; no file the editor reads has one anywhere else.
bool processingInstructionOnlyFirst(const char* text, size_t size)
{
    size_t first = 0;
    while (first < size && juce::CharacterFunctions::isWhitespace(text[first])) ++first;
    for (size_t i = first + 1; i + 1 < size; ++i)
        if (text[i] == '<' && text[i + 1] == '?') return false;
    return true;
}
} // namespace

bool xmlWithinBounds(const char* text, size_t size, const XmlBounds& bounds)
{
    if (text == nullptr || size > bounds.maxBytes) return false;
    return validUtf8(reinterpret_cast<const unsigned char*>(text), size) &&
           processingInstructionOnlyFirst(text, size) && nestingWithin(text, size, bounds.maxDepth);
}

std::unique_ptr<juce::XmlElement> parseBoundedXml(const char* text, size_t size, const XmlBounds& bounds)
{
    if (!xmlWithinBounds(text, size, bounds)) return nullptr;
    juce::XmlDocument document(juce::String::fromUTF8(text, static_cast<int>(size)));
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> readBoundedXml(const juce::File& file, const XmlBounds& bounds)
{
    juce::MemoryBlock bytes;
    if (fio::readRegularFile(file, bounds.maxBytes, bytes) != fio::ReadStatus::Ok) return nullptr;
    return parseBoundedXml(static_cast<const char*>(bytes.getData()), bytes.getSize(), bounds);
}
